"""Island figures and small world pieces: the player and robots, farm animals, crop plants in
their growth steps, the soil plot and its dry overlay, meat and fish pickups, the stink cloud.

Like the world art they stand on their pivot (the foot point) with a soft oval shadow."""

from PIL import ImageDraw

from . import colors
from . import glyphs
from . import world as w_

_poly, _line, _ellipse, _canvas, _finish, _shadow, _diamond = (
    w_._poly, w_._line, w_._ellipse, w_._canvas, w_._finish, w_._shadow, w_._diamond)

SKIN = colors.parse("#F6C9A0")
OUTLINE = colors.parse("#5A3A1E")


def _foot(e):
    w, h = e["size"]
    return w / 2, h * (1 - e["pivot"][1])


def render_figure(e):
    """A round-headed figure about one cell tall (variant robot: a metal-headed robot in its role
    colour, the entry's glyph on its chest; variant portrait: the same robot for windows)."""
    if e["variant"] == "portrait":
        return render_robot_portrait(e)
    if e["variant"] == "robot":
        return render_robot(e)
    w, h = e["size"]
    body = e["fill"][-1] if e["fill"] else colors.parse("#3D7DD8")
    img, d = _canvas(w, h)
    cx, foot = _foot(e)
    _shadow(img, cx, foot, w * 0.3, w * 0.1)
    d = ImageDraw.Draw(img)
    leg = colors.darker(body, 0.35)
    for ox in (-0.1, 0.1):
        _poly(d, [(cx + ox * w - w * 0.07, foot), (cx + ox * w - w * 0.07, foot - h * 0.22),
                  (cx + ox * w + w * 0.07, foot - h * 0.22), (cx + ox * w + w * 0.07, foot)], leg)
    _ellipse(d, (cx - w * 0.28, foot - h * 0.58, cx + w * 0.28, foot - h * 0.16), body)
    _ellipse(d, (cx - w * 0.2, foot - h * 0.54, cx + w * 0.05, foot - h * 0.4), colors.lighter(body, 0.25))
    r = w * 0.26
    hy = foot - h * 0.72
    _ellipse(d, (cx - r, hy - r, cx + r, hy + r), SKIN)
    _ellipse(d, (cx - r * 1.05, hy - r * 1.1, cx + r * 1.05, hy - r * 0.2), colors.parse("#6B4226"))
    for ox in (-0.35, 0.35):
        _ellipse(d, (cx + ox * r - 2.2, hy + r * 0.05, cx + ox * r + 2.2, hy + r * 0.35), colors.parse("#222222"))
    _line(d, [(cx - r * 0.25, hy + r * 0.55), (cx, hy + r * 0.65), (cx + r * 0.25, hy + r * 0.55)], OUTLINE, 1.5)
    return _finish(img, w, h)


def _rrect(d, box, r, fill, outline=None, width=0):
    """A rounded rectangle in output pixels, with an outline `width` pixels wide drawn outside."""
    ss = w_.SS
    x0, y0, x1, y1 = box
    if outline is not None and width > 0:
        d.rounded_rectangle(((x0 - width) * ss, (y0 - width) * ss, (x1 + width) * ss, (y1 + width) * ss),
                            radius=(r + width) * ss, fill=outline)
    d.rounded_rectangle((x0 * ss, y0 * ss, x1 * ss, y1 * ss), radius=r * ss, fill=fill)


class _GlyphCanvas:
    """What glyphs.draw needs of a canvas: the supersampled image and its factor."""

    def __init__(self, img):
        self.img, self.ss = img, w_.SS


def _draw_robot(img, e, cx, top, u, backdrop):
    """The robot of the workshop portraits, drawn for a 180 × 240 box scaled by `u` whose top
    edge is at `top`; its treads end 226 × u below it."""
    body = e["fill"][-1] if e["fill"] else colors.parse("#4CB944")
    line = colors.darker(body, 0.55)
    metal = colors.parse("#D5DEE6")
    metal_line = colors.parse("#55606B")
    d = ImageDraw.Draw(img)
    if backdrop:
        tint = colors.lighter(body, 0.55)
        _ellipse(d, (cx - 86 * u, top + 40 * u, cx + 86 * u, top + 212 * u), (tint[0], tint[1], tint[2], 150))
    _shadow(img, cx, top + 226 * u, 60 * u, 10 * u)
    d = ImageDraw.Draw(img)
    ow = 4 * u
    # Treads, arms and body.
    _rrect(d, (cx - 54 * u, top + 202 * u, cx + 54 * u, top + 226 * u), 10 * u, colors.parse("#4A5560"), metal_line, ow)
    for k in range(5):
        x = cx - 40 * u + k * 20 * u
        _ellipse(d, (x - 5 * u, top + 209 * u, x + 5 * u, top + 219 * u), colors.parse("#8C98A4"))
    for side in (-1, 1):
        x0, x1 = (cx + side * 62 * u, cx + side * 80 * u)
        _rrect(d, (min(x0, x1), top + 128 * u, max(x0, x1), top + 186 * u), 9 * u, colors.darker(body, 0.2), line, ow)
        _ellipse(d, (cx + side * 71 * u - 11 * u, top + 180 * u, cx + side * 71 * u + 11 * u, top + 202 * u), metal)
    _rrect(d, (cx - 60 * u, top + 118 * u, cx + 60 * u, top + 206 * u), 22 * u, body, line, ow)
    _rrect(d, (cx - 52 * u, top + 124 * u, cx + 8 * u, top + 136 * u), 6 * u, colors.lighter(body, 0.3))
    # Chest plate with the role glyph.
    _rrect(d, (cx - 34 * u, top + 138 * u, cx + 34 * u, top + 196 * u), 12 * u, colors.lighter(body, 0.72),
           colors.darker(body, 0.35), 3 * u)
    # Neck, head, visor, eyes, mouth, ears and antenna.
    _rrect(d, (cx - 16 * u, top + 104 * u, cx + 16 * u, top + 122 * u), 4 * u, colors.darker(metal, 0.25), metal_line, ow)
    _line(d, [(cx, top + 34 * u), (cx, top + 14 * u)], metal_line, 5 * u)
    _ellipse(d, (cx - 11 * u, top + 2 * u, cx + 11 * u, top + 24 * u), colors.parse("#E5533D"))
    _ellipse(d, (cx - 5 * u, top + 6 * u, cx + 1 * u, top + 12 * u), colors.parse("#FFB3A6"))
    for side in (-1, 1):
        _rrect(d, (min(cx + side * 58 * u, cx + side * 70 * u), top + 56 * u,
                   max(cx + side * 58 * u, cx + side * 70 * u), top + 86 * u), 5 * u, body, line, ow)
    _rrect(d, (cx - 58 * u, top + 30 * u, cx + 58 * u, top + 110 * u), 24 * u, metal, metal_line, ow)
    _rrect(d, (cx - 46 * u, top + 44 * u, cx + 46 * u, top + 92 * u), 18 * u, colors.parse("#22313F"))
    glow = colors.parse("#3DC7FF")
    for side in (-1, 1):
        ex = cx + side * 21 * u
        _ellipse(d, (ex - 12 * u, top + 56 * u, ex + 12 * u, top + 80 * u), glow)
        _ellipse(d, (ex - 6 * u, top + 60 * u, ex + 1 * u, top + 67 * u), colors.parse("#FFFFFF"))
    _line(d, [(cx - 12 * u, top + 84 * u), (cx, top + 88 * u), (cx + 12 * u, top + 84 * u)], glow, 3 * u)
    _rrect(d, (cx - 44 * u, top + 34 * u, cx - 8 * u, top + 40 * u), 3 * u, colors.parse("#FFFFFF"))
    if e.get("glyph"):
        glyphs.draw(_GlyphCanvas(img), e["glyph"], cx, top + 167 * u, 44 * u, shadow=False)


def render_robot_portrait(e):
    """A workshop portrait: the robot centred in its box on a soft disc of its role colour."""
    w, h = e["size"]
    img, _ = _canvas(w, h)
    u = min(w, h * 0.75) / 180.0
    _draw_robot(img, e, w / 2, (h - 240 * u) / 2, u, True)
    return _finish(img, w, h)


def render_robot(e):
    """A robot in the world, standing on its foot point, as wide as its box allows."""
    w, h = e["size"]
    img, _ = _canvas(w, h)
    cx, foot = _foot(e)
    u = min(w / 172.0, foot / 226.0)
    _draw_robot(img, e, cx, foot - 226 * u, u, False)
    return _finish(img, w, h)


def render_animal(e):
    """A round-bodied animal seen from the side, facing right; variant step: legs apart."""
    w, h = e["size"]
    body = e["fill"][-1] if e["fill"] else colors.parse("#FFFFFF")
    img, d = _canvas(w, h)
    cx, foot = _foot(e)
    _shadow(img, cx, foot, w * 0.36, w * 0.1)
    d = ImageDraw.Draw(img)
    leg = colors.darker(body, 0.45)
    spread = 0.1 if e["variant"] == "step" else 0.0
    for ox in (-0.2 - spread, -0.1 + spread, 0.12 - spread, 0.22 + spread):
        _poly(d, [(cx + ox * w - 2.5, foot), (cx + ox * w - 2.5, foot - h * 0.3), (cx + ox * w + 2.5, foot - h * 0.3),
                  (cx + ox * w + 2.5, foot)], leg)
    _ellipse(d, (cx - w * 0.34, foot - h * 0.72, cx + w * 0.26, foot - h * 0.2), colors.darker(body, 0.15))
    _ellipse(d, (cx - w * 0.32, foot - h * 0.72, cx + w * 0.22, foot - h * 0.26), body)
    r = w * 0.16
    hx, hy = cx + w * 0.26, foot - h * 0.66
    _ellipse(d, (hx - r, hy - r, hx + r, hy + r), body)
    _ellipse(d, (hx + r * 0.2, hy - r * 0.35, hx + r * 0.55, hy), colors.parse("#222222"))
    _ellipse(d, (hx + r * 0.5, hy + r * 0.1, hx + r * 1.25, hy + r * 0.6), colors.lighter(leg, 0.2))
    return _finish(img, w, h)


def render_plant(e):
    """One plant of a crop in growth step 1 (sprout) to 4 (ripe, with the crop's fruit colour)."""
    w, h = e["size"]
    fruit = e["fill"][-1] if e["fill"] else colors.parse("#E5533D")
    img, d = _canvas(w, h)
    cx, foot = _foot(e)
    step = int(e["variant"][-1])
    leaf = colors.parse("#4CB944")
    stem_h = h * (0.18 + 0.17 * step)
    _line(d, [(cx, foot), (cx, foot - stem_h)], colors.darker(leaf, 0.3), 2 + step * 0.5)
    for i in range(step + 1):
        y = foot - stem_h * (0.3 + 0.7 * i / max(1, step))
        side = -1 if i % 2 else 1
        lw = w * (0.14 + 0.05 * step)
        _ellipse(d, (cx + min(0, side * lw), y - lw * 0.35, cx + max(0, side * lw), y + lw * 0.35), leaf)
    if step >= 3:
        r = w * (0.1 if step == 3 else 0.17)
        col = colors.lighter(fruit, 0.35) if step == 3 else fruit
        for ox, oy in ((-0.18, 0.1), (0.2, 0.2), (0.0, -0.05)):
            x, y = cx + ox * w, foot - stem_h * (0.75 + oy)
            _ellipse(d, (x - r, y - r, x + r, y + r), col)
            _ellipse(d, (x - r * 0.5, y - r * 0.7, x - r * 0.1, y - r * 0.3), colors.lighter(col, 0.4))
    return _finish(img, w, h)


def render_soil(e):
    """A tilled soil bed on one cell with furrows (variant dry: pale cracked earth, half clear)."""
    w, h = e["size"]
    soil = e["fill"][-1] if e["fill"] else colors.parse("soil")
    img, d = _canvas(w, h)
    hw, hh = w / 2 * 0.92, h / 2 * 0.92
    if e["variant"] == "dry":
        pale = colors.parse("#D9B27C")
        _poly(d, _diamond(w / 2, h / 2, hw, hh), (pale[0], pale[1], pale[2], 200))
        crack = colors.darker(pale, 0.35)
        for x0, y0, x1, y1 in ((0.3, 0.45, 0.45, 0.55), (0.45, 0.55, 0.52, 0.4), (0.55, 0.6, 0.7, 0.5),
                               (0.4, 0.3, 0.55, 0.35), (0.6, 0.7, 0.5, 0.75)):
            _line(d, [(x0 * w, y0 * h), (x1 * w, y1 * h)], crack, 1.5)
        return _finish(img, w, h)
    _poly(d, _diamond(w / 2, h / 2 + 3, hw, hh), colors.darker(soil, 0.3))
    _poly(d, _diamond(w / 2, h / 2, hw, hh), soil)
    for k in range(1, 5):
        t = k / 5
        a = (w / 2 - hw + hw * t, h / 2 - hh * t)
        b = (w / 2 + hw * t, h / 2 + hh - hh * t)
        _line(d, [(a[0] + 4, a[1] + 3), (b[0] - 4, b[1] - 3)], colors.darker(soil, 0.2), 2)
    return _finish(img, w, h)


def render_meat(e):
    """A piece of meat on the bone."""
    w, h = e["size"]
    meat = e["fill"][-1] if e["fill"] else colors.parse("#C0392B")
    img, d = _canvas(w, h)
    cx, foot = _foot(e)
    _shadow(img, cx, foot, w * 0.32, w * 0.1)
    d = ImageDraw.Draw(img)
    bone = colors.parse("#FFF6E5")
    _line(d, [(cx + w * 0.05, foot - h * 0.4), (cx + w * 0.32, foot - h * 0.7)], bone, 6)
    for ox, oy in ((0.3, 0.78), (0.38, 0.66)):
        _ellipse(d, (cx + ox * w - 5, foot - oy * h - 5, cx + ox * w + 5, foot - oy * h + 5), bone)
    _ellipse(d, (cx - w * 0.36, foot - h * 0.62, cx + w * 0.12, foot - h * 0.08), colors.darker(meat, 0.25))
    _ellipse(d, (cx - w * 0.34, foot - h * 0.62, cx + w * 0.08, foot - h * 0.14), meat)
    _ellipse(d, (cx - w * 0.24, foot - h * 0.54, cx - w * 0.08, foot - h * 0.4), colors.lighter(meat, 0.35))
    return _finish(img, w, h)


def render_stink(e):
    """A pale green stink cloud with wavy lines."""
    w, h = e["size"]
    green = e["fill"][-1] if e["fill"] else colors.parse("#8BC34A")
    img, d = _canvas(w, h)
    for ox, oy, r in ((0.35, 0.6, 0.22), (0.55, 0.5, 0.26), (0.7, 0.65, 0.2), (0.5, 0.72, 0.2)):
        _ellipse(d, (ox * w - r * w, oy * h - r * w, ox * w + r * w, oy * h + r * w), (green[0], green[1], green[2], 150))
    for ox in (0.35, 0.55, 0.72):
        x = ox * w
        _line(d, [(x, h * 0.4), (x - 4, h * 0.28), (x + 4, h * 0.16), (x, h * 0.05)], colors.darker(green, 0.3), 2)
    return _finish(img, w, h)


RENDERERS = {
    "figure": render_figure,
    "animal": render_animal,
    "plant": render_plant,
    "soil": render_soil,
    "meat": render_meat,
    "stink": render_stink,
}

VARIANTS = {
    "figure": ["person", "robot", "portrait"],
    "animal": ["stand", "step"],
    "plant": ["step1", "step2", "step3", "step4"],
    "soil": ["bed", "dry"],
    "meat": ["plain"],
    "stink": ["plain"],
}
