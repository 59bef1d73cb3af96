"""Isometric island world art: ground diamonds, shore faces, trees, stones and buildings.

Cells are 2:1-ish diamonds the size of the image's width (ground) or of `cells` footprint
cells (buildings). Objects stand on the footprint's centre with a soft oval shadow; their
pivot (in the sidecar) is where that centre lies, so the engine places them by it."""

import random
import zlib

from PIL import Image, ImageDraw, ImageFilter

from . import colors

SS = 4


def _rng(e):
    return random.Random(zlib.crc32(e["name"].encode("utf-8")))


def _poly(d, pts, fill, ss=SS):
    d.polygon([(x * ss, y * ss) for x, y in pts], fill=fill)


def _line(d, pts, fill, width, ss=SS):
    d.line([(x * ss, y * ss) for x, y in pts], fill=fill, width=max(1, int(width * ss)), joint="curve")


def _ellipse(d, box, fill, ss=SS):
    x0, y0, x1, y1 = box
    d.ellipse((x0 * ss, y0 * ss, x1 * ss, y1 * ss), fill=fill)


def _finish(img, w, h):
    return img.resize((w, h), Image.LANCZOS)


def _canvas(w, h):
    img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    return img, ImageDraw.Draw(img)


def _diamond(cx, cy, hw, hh):
    return [(cx, cy - hh), (cx + hw, cy), (cx, cy + hh), (cx - hw, cy)]


def _shadow(img, cx, cy, rx, ry, opacity=90):
    m = Image.new("L", img.size, 0)
    ImageDraw.Draw(m).ellipse(((cx - rx) * SS, (cy - ry) * SS, (cx + rx) * SS, (cy + ry) * SS), fill=opacity)
    m = m.filter(ImageFilter.GaussianBlur(3 * SS))
    layer = Image.new("RGBA", img.size, (30, 40, 20, 255))
    layer.putalpha(m)
    img.alpha_composite(layer)


def render_ground(e):
    """A diamond filling the image: the fill with speckle noise and a lighter top edge."""
    w, h = e["size"]
    base = e["fill"][-1] if e["fill"] else colors.parse("grass")
    img, d = _canvas(w, h)
    dia = _diamond(w / 2, h / 2, w / 2, h / 2)
    _poly(d, dia, base)
    rnd = _rng(e)
    amount = e["noise"] or 0.0
    for _ in range(int(w * h * 0.02 * amount * 10)):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        if abs(x - w / 2) / (w / 2) + abs(y - h / 2) / (h / 2) > 0.9:
            continue
        shade = colors.lighter(base, 0.12) if rnd.random() < 0.5 else colors.darker(base, 0.1)
        r = rnd.uniform(0.8, 2.2)
        _ellipse(d, (x - r, y - r * 0.6, x + r, y + r * 0.6), shade)
    top = colors.lighter(base, 0.28)
    _line(d, [(1.5, h / 2), (w / 2, 1.5), (w - 1.5, h / 2)], top, 2.5)
    return _finish(img, w, h)


def render_shore(e):
    """The sand face under a cell's two lower sides, with a foam line where it meets the sea.
    The top `cell` pixels hold the cell's diamond (drawn over by the ground); variant
    straight/corner show both faces, end_left only the lower-left, end_right the lower-right."""
    w, h = e["size"]
    ch = e["cell"]
    face = h - ch
    sand = e["fill"][-1] if e["fill"] else colors.parse("sand")
    dark = colors.darker(sand, 0.22)
    foam = (255, 255, 255, 230)
    img, d = _canvas(w, h)
    cx, cy, hw, hh = w / 2, ch / 2, w / 2, ch / 2
    _poly(d, _diamond(cx, cy, hw, hh), sand)
    left = [(cx - hw, cy), (cx, cy + hh), (cx, cy + hh + face), (cx - hw, cy + face)]
    right = [(cx, cy + hh), (cx + hw, cy), (cx + hw, cy + face), (cx, cy + hh + face)]
    variant = e["variant"]
    show_left = variant in ("straight", "corner", "end_left")
    show_right = variant in ("straight", "corner", "end_right")
    if show_left:
        _poly(d, left, sand)
        _poly(d, [(x, y + face * 0.55) for x, y in left[:2]] + left[2:][::-1][::-1], dark)
    if show_right:
        _poly(d, right, colors.darker(sand, 0.08))
        _poly(d, [(x, y + face * 0.55) for x, y in right[:2]] + [right[2], right[3]], colors.darker(sand, 0.3))
    foam_pts = []
    if show_left:
        foam_pts += [(cx - hw, cy + face), (cx, cy + hh + face)]
    if show_right:
        foam_pts += ([] if show_left else [(cx, cy + hh + face)]) + [(cx + hw, cy + face)]
    if foam_pts:
        _line(d, foam_pts, foam, 3)
    if variant == "corner":
        _ellipse(d, (cx - 5, cy + hh + face - 4, cx + 5, cy + hh + face + 3), foam)
    return _finish(img, w, h)


def render_tree(e):
    """A round canopy on a brown trunk (variant stump: the cut trunk only)."""
    w, h = e["size"]
    green = e["fill"][-1] if e["fill"] else colors.parse("#3E9B3A")
    img, d = _canvas(w, h)
    cx, foot = w / 2, h * (1 - e["pivot"][1])
    _shadow(img, cx, foot, w * 0.32, w * 0.13)
    d = ImageDraw.Draw(img)
    trunk = colors.parse("#8A5A2B")
    tw = w * 0.13
    if e["variant"] == "stump":
        top = foot - h * 0.12
        _poly(d, [(cx - tw, foot), (cx - tw, top), (cx + tw, top), (cx + tw, foot)], trunk)
        _ellipse(d, (cx - tw, top - tw * 0.45, cx + tw, top + tw * 0.45), colors.parse("#D9B27C"))
        _ellipse(d, (cx - tw * 0.5, top - tw * 0.22, cx + tw * 0.5, top + tw * 0.22), colors.parse("#B88A4A"))
        return _finish(img, w, h)
    top = foot - h * 0.34
    _poly(d, [(cx - tw, foot), (cx - tw * 0.8, top), (cx + tw * 0.8, top), (cx + tw, foot)], trunk)
    _poly(d, [(cx + tw * 0.2, foot), (cx + tw * 0.2, top), (cx + tw * 0.8, top), (cx + tw, foot)],
          colors.darker(trunk, 0.2))
    r = w * 0.42
    ccy = foot - h * 0.58
    _ellipse(d, (cx - r, ccy - r, cx + r, ccy + r), colors.darker(green, 0.25))
    _ellipse(d, (cx - r * 0.95, ccy - r * 1.0, cx + r * 0.9, ccy + r * 0.85), green)
    for ox, oy, rr in ((-0.35, -0.3, 0.45), (0.25, -0.45, 0.4), (0.1, 0.05, 0.5)):
        _ellipse(d, (cx + ox * r - rr * r, ccy + oy * r - rr * r, cx + ox * r + rr * r, ccy + oy * r + rr * r),
                 colors.lighter(green, 0.12))
    _ellipse(d, (cx - r * 0.5, ccy - r * 0.7, cx - r * 0.1, ccy - r * 0.4), colors.lighter(green, 0.35))
    return _finish(img, w, h)


def render_stone(e):
    """A grey boulder with a highlight (variant rubble: small chips)."""
    w, h = e["size"]
    grey = e["fill"][-1] if e["fill"] else colors.parse("#9AA3AB")
    img, d = _canvas(w, h)
    cx, foot = w / 2, h * (1 - e["pivot"][1])
    _shadow(img, cx, foot, w * 0.38, w * 0.13)
    d = ImageDraw.Draw(img)
    if e["variant"] == "rubble":
        for ox, s in ((-0.22, 0.12), (0.05, 0.15), (0.26, 0.1)):
            x = cx + ox * w
            _poly(d, [(x - s * w, foot), (x - s * w * 0.6, foot - s * w), (x + s * w * 0.7, foot - s * w * 0.8),
                      (x + s * w, foot)], colors.darker(grey, 0.1))
        return _finish(img, w, h)
    body = [(cx - w * 0.42, foot), (cx - w * 0.36, foot - h * 0.45), (cx - w * 0.1, foot - h * 0.75),
            (cx + w * 0.22, foot - h * 0.7), (cx + w * 0.42, foot - h * 0.35), (cx + w * 0.4, foot)]
    _poly(d, body, colors.darker(grey, 0.25))
    inner = [(cx - w * 0.38, foot - h * 0.06), (cx - w * 0.32, foot - h * 0.46), (cx - w * 0.08, foot - h * 0.72),
             (cx + w * 0.2, foot - h * 0.66), (cx + w * 0.3, foot - h * 0.4), (cx + w * 0.05, foot - h * 0.06)]
    _poly(d, inner, grey)
    _poly(d, [(cx - w * 0.22, foot - h * 0.5), (cx - w * 0.08, foot - h * 0.66), (cx + w * 0.08, foot - h * 0.6),
              (cx - w * 0.12, foot - h * 0.45)], colors.lighter(grey, 0.35))
    return _finish(img, w, h)


def render_building(e):
    """An isometric house on a footprint of `cells` [w, h] cells of `cell` [px, px]: warm walls,
    a roof in the fill colour (variant awning: a striped market awning over the front)."""
    w, h = e["size"]
    cw, chh = e["cell"] if isinstance(e["cell"], list) else (w, e["cell"])
    fx, fy = e["cells"]
    roof = e["fill"][-1] if e["fill"] else colors.parse("#D9534F")
    img, d = _canvas(w, h)
    cx, cy = w / 2, h * (1 - e["pivot"][1])
    hw, hh = cw / 2, chh / 2
    # The footprint's corners: axis x runs right-up, y left-up.
    bottom = (cx + (fy - fx) * hw / 2, cy + (fx + fy) * hh / 2)
    right = (bottom[0] + fx * hw, bottom[1] - fx * hh)
    left = (bottom[0] - fy * hw, bottom[1] - fy * hh)
    top = (left[0] + fx * hw, left[1] - fx * hh)
    # Inset a little so neighbours breathe.
    def ins(p, k=0.86):
        return (cx + (p[0] - cx) * k, cy + (p[1] - cy) * k)
    bottom, right, left, top = ins(bottom), ins(right), ins(left), ins(top)
    _shadow(img, cx, cy + hh * 0.3, (right[0] - left[0]) * 0.55, (bottom[1] - top[1]) * 0.45)
    d = ImageDraw.Draw(img)
    wall_h = h * 0.3
    wall = colors.parse("#F3D9B1")
    up = lambda p, k=1.0: (p[0], p[1] - wall_h * k)
    _poly(d, [left, bottom, up(bottom), up(left)], wall)
    _poly(d, [bottom, right, up(right), up(bottom)], colors.darker(wall, 0.15))
    # The door stands on the low-y wall (bottom to right), where construction puts the entry
    # circle: the player walks to the door and the building opens. A window on the other wall.
    door_c = colors.parse("#8A5A2B")
    mx, my = (left[0] + bottom[0]) / 2, (left[1] + bottom[1]) / 2
    dw = (bottom[0] - left[0]) * 0.16
    wx, wy = (bottom[0] + right[0]) / 2, (bottom[1] + right[1]) / 2
    _poly(d, [(wx - dw, wy + dw * 0.6), (wx + dw, wy - dw * 0.6), (wx + dw, wy - dw * 0.6 - wall_h * 0.55),
              (wx - dw, wy + dw * 0.6 - wall_h * 0.55)], door_c)
    _poly(d, [(mx - dw, my - dw * 0.6 - wall_h * 0.35), (mx + dw, my + dw * 0.6 - wall_h * 0.35),
              (mx + dw, my + dw * 0.6 - wall_h * 0.7), (mx - dw, my - dw * 0.6 - wall_h * 0.7)],
          colors.parse("#9FD3F0"))
    # Roof: a pyramid over the walls' top.
    lift = wall_h * 1.0
    tl, tb, tr, tt = up(left), up(bottom), up(right), up(top)
    over = 1.08
    ccx, ccy = (tl[0] + tr[0]) / 2, (tb[1] + tt[1]) / 2
    grow = lambda p: (ccx + (p[0] - ccx) * over, ccy + (p[1] - ccy) * over)
    tl, tb, tr, tt = grow(tl), grow(tb), grow(tr), grow(tt)
    apex = (ccx, ccy - lift)
    _poly(d, [tl, tb, apex], roof)
    _poly(d, [tb, tr, apex], colors.darker(roof, 0.2))
    _line(d, [tl, tb, tr], colors.darker(roof, 0.35), 2)
    if e["variant"] == "awning":
        # Red and white stripes over the door's wall.
        n = 6
        for i in range(n):
            a = i / n
            b = (i + 1) / n
            p0 = (bottom[0] + (right[0] - bottom[0]) * a, bottom[1] + (right[1] - bottom[1]) * a - wall_h * 0.62)
            p1 = (bottom[0] + (right[0] - bottom[0]) * b, bottom[1] + (right[1] - bottom[1]) * b - wall_h * 0.62)
            col = (255, 255, 255, 255) if i % 2 else colors.parse("#E5533D")
            _poly(d, [p0, p1, (p1[0], p1[1] + wall_h * 0.22), (p0[0], p0[1] + wall_h * 0.22)], col)
    return _finish(img, w, h)


def render_wave(e):
    """Two soft white wave crests on clear ground, for the sea around the island."""
    w, h = e["size"]
    img, d = _canvas(w, h)
    white = (255, 255, 255, 150)
    for k, (ox, oy, span) in enumerate(((0.08, 0.45, 0.5), (0.42, 0.72, 0.5))):
        pts = []
        for i in range(17):
            t = i / 16
            x = (ox + span * t) * w
            y = (oy - 0.3 * (1 - (2 * t - 1) ** 2)) * h
            pts.append((x, y))
        _line(d, pts, white, max(2.0, h * 0.12))
    return _finish(img, w, h)


RENDERERS = {
    "iso_ground": render_ground,
    "iso_shore": render_shore,
    "iso_tree": render_tree,
    "iso_stone": render_stone,
    "iso_building": render_building,
    "iso_wave": render_wave,
}

VARIANTS = {
    "iso_ground": ["plain"],
    "iso_shore": ["straight", "corner", "end_left", "end_right"],
    "iso_tree": ["tree", "stump"],
    "iso_stone": ["stone", "rubble"],
    "iso_building": ["house", "awning"],
    "iso_wave": ["wave"],
}


# Figures and small pieces share the world's drawing rules (covart/figures.py).
from . import figures as _figures  # noqa: E402

RENDERERS.update(_figures.RENDERERS)
VARIANTS.update(_figures.VARIANTS)
