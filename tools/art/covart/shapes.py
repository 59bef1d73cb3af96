"""Renders one checked list entry (see spec.py) into an RGBA image."""

import math
import random
import zlib

from PIL import Image, ImageChops, ImageFilter

from . import canvas as cvs
from . import colors, glyphs

WHITE = (255, 255, 255, 255)


def shadow_extent(e):
    sh = e["shadow"]
    if not sh:
        return 0.0
    return sh["blur"] + max(abs(sh["dx"]), abs(sh["dy"]))


def body_box(e):
    w, h = e["size"]
    pad = e["pad"] if e["pad"] is not None else math.ceil(shadow_extent(e))
    return (pad, pad, w - pad, h - pad)


def auto_border(e):
    """Nine-slice border that keeps the corners, outline and shadow out of the stretch."""
    x0, y0, x1, y1 = body_box(e)
    w, h = e["size"]
    if e["shape"] == "bar":
        side = int(math.ceil(x0 + (y1 - y0) / 2.0))
        top = int(math.ceil(y0 + e["outline_width"] + 2))
        return [side, h - int(y1) + top - int(y0), side, top]
    if e["shape"] in ("circle", "badge"):
        r = min(x1 - x0, y1 - y0) / 2.0 - 4  # a round body only stretches through its middle
    else:
        r = e["radius"] if e["shape"] != "rect" else 0
    k = int(math.ceil(max(r, e["outline_width"]) + 4))
    lip = lip_height(e) if e["lip"] else 0
    return [int(x0) + k, h - int(y1) + k + int(math.ceil(lip)), w - int(x1) + k, int(y0) + k]


def lip_height(e):
    x0, y0, x1, y1 = body_box(e)
    return max(3.0, min(12.0, (y1 - y0) * 0.08))


def fill_stops(e, base):
    """The body's vertical gradient: given colours, else a gentle light-to-base ramp."""
    fill = e["fill"]
    if len(fill) > 1:
        return cvs.even_stops(fill)
    if not e["gradient"]:
        return cvs.even_stops([base])
    return [(0.0, colors.lighter(base, 0.28)), (0.55, base), (1.0, colors.darker(base, 0.06))]


def outline_colour(e):
    if e["outline"] is not None:
        return e["outline"]
    return colors.darker(e["fill"][-1])


def shape_mask(cv, kind, box, radius):
    if kind == "ellipse":
        return cv.ellipse_mask(box)
    return cv.rrect_mask(box, radius)


def inset(box, d):
    return (box[0] + d, box[1] + d, box[2] - d, box[3] - d)


def draw_body(cv, e, kind, radius=None):
    """Shadow, outline, gradient fill, lip, gloss and inner line. Returns the content box."""
    box = body_box(e)
    if radius is None:
        radius = e["radius"]
    if kind == "pill":
        kind, radius = "rrect", (box[3] - box[1]) / 2.0
    outer = shape_mask(cv, kind, box, radius)
    sh = e["shadow"]
    if sh:
        cv.drop_shadow(outer, sh["blur"], sh["dx"], sh["dy"], sh["colour"])
    ow = e["outline_width"]
    oc = outline_colour(e)
    base = e["fill"][-1]
    if ow > 0:
        cv.paint(outer, oc)
    ib = inset(box, ow)
    ir = max(0.0, radius - ow)
    inner = shape_mask(cv, kind, ib, ir)
    face = ib
    if e["lip"]:
        lip = lip_height(e)
        cv.paint(inner, colors.darker(base, 0.22))
        face = (ib[0], ib[1], ib[2], ib[3] - lip)
        inner = shape_mask(cv, kind, face, ir)
    cv.paint(inner, cv.vertical_gradient(face, fill_stops(e, base)))
    if e["inset"]:
        _inner_shadow(cv, kind, face, ir, inner, oc)
    if e["gloss"]:
        _gloss(cv, kind, face, ir, inner)
    if e["inner_line"]:
        d = max(5.0, ow * 1.4)
        lb = inset(face, d)
        lr = max(0.0, ir - d)
        ring = ImageChops.subtract(shape_mask(cv, kind, lb, lr), shape_mask(cv, kind, inset(lb, 2.5), max(0.0, lr - 2.5)))
        cv.paint(ring, colors.with_alpha(colors.darker(base, 0.12), 200))
    if e["ring"]:
        d = max(4.0, (face[2] - face[0]) * 0.07)
        lb = inset(face, d)
        t = max(2.0, (face[2] - face[0]) * 0.025)
        ring = ImageChops.subtract(shape_mask(cv, kind, lb, max(0.0, ir - d)),
                                   shape_mask(cv, kind, inset(lb, t), max(0.0, ir - d - t)))
        cv.paint(ring, colors.with_alpha(colors.darker(base, 0.18), 170))
    return face


def _gloss(cv, kind, face, radius, clip):
    x0, y0, x1, y1 = face
    w, h = x1 - x0, y1 - y0
    if kind == "ellipse":
        g = (x0 + w * 0.16, y0 + h * 0.06, x1 - w * 0.16, y0 + h * 0.5)
        m = cv.ellipse_mask(g)
    else:
        d = min(6.0, h * 0.08)
        g = (x0 + d, y0 + d * 0.6, x1 - d, y0 + h * 0.5)
        m = cv.rrect_mask(g, max(0.0, min(radius - d * 0.5, (g[3] - g[1]) / 2)))
    m = ImageChops.multiply(m, clip)
    stops = [(0.0, (255, 255, 255, 150)), (1.0, (255, 255, 255, 22))]
    cv.paint(m, cv.vertical_gradient(g, stops))


def _inner_shadow(cv, kind, face, radius, inner, colour):
    k = max(3.0, (face[3] - face[1]) * 0.18)
    shifted = shape_mask(cv, kind, (face[0], face[1] + k, face[2], face[3] + k), radius)
    band = ImageChops.subtract(inner, shifted).filter(ImageFilter.GaussianBlur(k * cv.ss * 0.3))
    cv.paint(ImageChops.multiply(band, inner), colors.with_alpha(colour, 120))


# --- content (glyph, text, label) ----------------------------------------------------

def text_style(e, backdrop, backdrop_outline):
    """Text colour and outline (or None) for a text on `backdrop`: dark text on light
    bodies, white outlined text on the rest."""
    colour = e["text_color"]
    if colour is None:
        light = backdrop is not None and colors.is_light(backdrop)
        colour = backdrop_outline if light and backdrop_outline else WHITE
    outline = e["text_outline"]
    if outline is None:
        # Light text needs an outline to read on anything; dark text stands on its own.
        outline = (backdrop_outline or (0x4A, 0x34, 0x22, 255)) if colors.luma(colour) > 0.6 else False
    return colour, (outline or None)


def draw_text_fit(cv, e, text, cx, cy, size, max_w, max_h, backdrop, backdrop_outline, rotate=0.0):
    colour, outline = text_style(e, backdrop, backdrop_outline)
    ow_ratio = e["text_outline_width"] if e["text_outline_width"] is not None else 0.1
    bold_ratio = e["bold"]
    stroke_ratio = (ow_ratio if outline else 0.0) + bold_ratio
    size = cvs.fit_text_size(text, size, max_w, max_h, stroke_ratio)
    ow = size * ow_ratio if outline else 0.0
    shadow = None
    if e["text_shadow"] and outline:
        shadow = colors.with_alpha(colors.darker(outline, 0.3), 150)
    cvs.draw_text(cv, text, cx, cy, size, colour, outline, ow, size * bold_ratio, shadow,
                  max(1.5, size * 0.07), rotate)


def draw_glyph(cv, e, name, cx, cy, size, backdrop_outline=None, rotate=0.0):
    main = e["glyph_color"]
    if main is None:
        main = glyphs.natural_colour(name)
    outline = e["glyph_outline"]
    ow = e["glyph_outline_width"]
    if outline is False:
        ow = 0
        outline = None
    if outline is None and ow != 0:
        outline = glyphs.default_outline(main, backdrop_outline)
    dx, dy = e["glyph_offset"]
    glyphs.draw(cv, name, cx + dx, cy + dy, size, main, outline, ow, e["glyph_rotate"] + rotate, e["glyph_shadow"])


def draw_content(cv, e, face, backdrop, backdrop_outline):
    x0, y0, x1, y1 = face
    w, h = x1 - x0, y1 - y0
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    tdx, tdy = e["text_offset"]
    text, glyph, label = e["text"], e["glyph"], e["label"]
    margin = max(8.0, min(e["radius"] * 0.6, h * 0.25)) if e["shape"] not in ("circle", "badge") else w * 0.12
    wide = w > h * 1.5
    pos = e["text_pos"]
    if glyph and text and wide:
        gsize = e["glyph_scale"] * h if e["glyph_scale"] else h * 0.66
        gap = max(8.0, h * 0.12)
        avail = w - 2 * margin - gsize - gap
        size = cvs.fit_text_size(text, e["text_size"] or 44, avail, h * 0.8, 0.1 + e["bold"])
        tw, _ = cvs.text_ink_size(text, size)
        left = cx - (gsize + gap + tw) / 2.0
        draw_glyph(cv, e, glyph, left + gsize / 2.0, cy, gsize, backdrop_outline)
        draw_text_fit(cv, e, text, left + gsize + gap + tw / 2.0 + tdx, cy + tdy, size, avail, h * 0.8,
                      backdrop, backdrop_outline)
        return
    bottom = label or (text if glyph else None)
    if glyph:
        top_h = h * 0.72 if bottom else h
        scale = e["glyph_scale"] or (0.9 if bottom else 0.66)
        gsize = min(w * 0.8, top_h) * scale if bottom else min(w, h) * scale
        gy = y0 + top_h / 2.0 + (h * 0.02 if bottom else 0.0)
        draw_glyph(cv, e, glyph, cx, gy, gsize, backdrop_outline)
    if bottom:
        size = e["text_size"] or max(12.0, h * 0.3)
        by = y1 - size * 0.55
        # A label must read on any family colour: white with a dark outline unless told otherwise.
        le = e if e["text_color"] is not None else dict(e, text_color=WHITE, text_outline=e["text_outline"] or (
            colors.darker(backdrop_outline, 0.25) if backdrop_outline else None))
        draw_text_fit(cv, le, bottom, cx + tdx, by + tdy, size, w - 8, size * 1.3, backdrop, backdrop_outline)
    if text and not glyph:
        size = e["text_size"] or (44 if wide or h < 200 else 64)
        if e["shape"] in ("circle", "badge"):
            size = e["text_size"] or h * 0.42
        ty = cy
        if pos == "top":
            ty = y0 + margin + size * 0.55
        elif pos == "bottom":
            ty = y1 - margin - size * 0.55
        draw_text_fit(cv, e, text, cx + tdx, ty + tdy, size, w - 2 * margin, h - margin, backdrop, backdrop_outline)


# --- shapes ----------------------------------------------------------------------

def render_body_shape(e, kind):
    w, h = e["size"]
    cv = cvs.Canvas(w, h, cvs.pick_supersample(w, h, e["supersample"]))
    face = draw_body(cv, e, kind)
    draw_content(cv, e, face, e["fill"][0], outline_colour(e))
    return cv.finish()


def render_glyph_only(e):
    w, h = e["size"]
    cv = cvs.Canvas(w, h, cvs.pick_supersample(w, h, e["supersample"]))
    pad = e["pad"] if e["pad"] is not None else 0.0
    box = (pad, pad, w - pad, h - pad)
    bw, bh = box[2] - box[0], box[3] - box[1]
    cx, cy = (box[0] + box[2]) / 2.0, (box[1] + box[3]) / 2.0
    if e["glyph"]:
        ow = e["glyph_outline_width"]
        ow = max(2.0, min(6.0, min(bw, bh) * 0.055)) if ow is None else ow
        size = min(bw, bh) * (e["glyph_scale"] or 1.0) - 2 * ow - (min(bw, bh) * 0.04 if e["glyph_shadow"] else 0)
        draw_glyph(cv, e, e["glyph"], cx, cy - (min(bw, bh) * 0.015 if e["glyph_shadow"] else 0), size)
    if e["text"]:
        colour = e["text_color"] or WHITE
        outline = e["text_outline"] or None
        ratio = e["text_outline_width"] if e["text_outline_width"] is not None else 0.1
        size = e["text_size"] or bh * 0.9
        stroke = (ratio if outline else 0.0) + e["bold"]
        size = cvs.fit_text_size(e["text"], size, bw, bh, stroke)
        shadow = colors.with_alpha(colors.darker(outline, 0.3), 150) if outline and e["text_shadow"] else None
        dx, dy = e["text_offset"]
        cvs.draw_text(cv, e["text"], cx + dx, cy + dy, size, colour, outline, size * ratio if outline else 0,
                      size * e["bold"], shadow, max(1.5, size * 0.06))
    return cv.finish()


def render_gradient(e):
    w, h = e["size"]
    stops = cvs.even_stops(e["fill"])
    d = e["direction"]
    if d == "vertical":
        img = cvs._gradient_image((w, h), stops, lambda x, y: y / max(1, h))
    elif d == "horizontal":
        img = cvs._gradient_image((h, w), stops, lambda x, y: y / max(1, w)).transpose(Image.ROTATE_270)
        img = img.transpose(Image.FLIP_LEFT_RIGHT)
    else:
        img = _radial(w, h, stops, to_corners=False)
    return _with_noise(img, e)


def _radial(w, h, stops, to_corners=True):
    """Elliptical gradient from the centre: the last stop in the corners, or at the edges' middles."""
    n = 256
    c = (n - 1) / 2.0
    data = []
    for y in range(n):
        for x in range(n):
            d = math.hypot((x - c) / c, (y - c) / c) / (math.sqrt(2.0) if to_corners else 1.0)
            data.append(min(255, int(d * 255 + 0.5)))
    g = Image.new("L", (n, n))
    g.putdata(data)
    g = g.resize((w, h), Image.BILINEAR)
    table = [cvs.sample(stops, v / 255.0) for v in range(256)]
    return Image.merge("RGBA", [g.point([table[v][k] for v in range(256)]) for k in range(4)])


def render_vignette(e):
    """A lit centre falling off to the edges; without a fill, a clear centre darkening to `edge`."""
    w, h = e["size"]
    if e["fill"]:
        base = e["fill"][-1]
        centre = e["center"] or colors.lighter(base, 0.22)
        edge = e["edge"] or colors.darker(base, 0.25 * e["strength"])
        stops = [(0.0, centre), (0.45, colors.mix(centre, base, 0.5)), (0.8, base), (1.0, edge)]
    else:
        edge = e["edge"] or (0, 0, 0, 128)
        clear = edge[:3] + (0,)
        stops = [(0.0, clear), (0.5, clear), (1.0, colors.with_alpha(edge, edge[3] * e["strength"]))]
    return _with_noise(_radial(w, h, stops), e)


def _with_noise(img, e):
    amount = e["noise"]
    if not amount:
        return img
    w, h = img.size
    # Seeded by the name so the same list always gives the same bytes.
    rnd = random.Random(zlib.crc32(e["name"].encode("utf-8")))
    n = Image.frombytes("L", (w, h), bytes(rnd.getrandbits(8) for _ in range(w * h)))
    n = n.filter(ImageFilter.GaussianBlur(0.6))
    a = int(round(amount * 255))
    light = Image.new("RGBA", (w, h), (255, 255, 255, 255))
    light.putalpha(n.point(lambda v: max(0, v - 128) * a // 128))
    dark = Image.new("RGBA", (w, h), (0, 0, 0, 255))
    dark.putalpha(n.point(lambda v: max(0, 127 - v) * a // 128))
    out = img.copy()
    alpha = out.getchannel("A")
    out.alpha_composite(light)
    out.alpha_composite(dark)
    out.putalpha(alpha)
    return out
