"""Playing cards: faces, backs and the special-card bodies."""

from PIL import ImageChops, ImageDraw, ImageFilter

from . import canvas as cvs
from . import colors, glyphs, shapes

RED = colors.parse("#D32F2F")
BLACK = colors.parse("#222222")
SUITS = {"spade": BLACK, "heart": RED, "club": BLACK, "diamond": RED}
RANK_LABELS = {1: "A", 11: "J", 12: "Q", 13: "K"}

# Body colour and glyph of each special card.
SPECIALS = {
    "wild": ("#8E5BD6", "rainbow"),
    "clear3": ("#1FA58F", "bars3"),
    "tornado": ("#3F8FD9", "tornado"),
    "lock": ("#5B6B7A", "padlock"),
    "key": ("#E07B39", "key"),
    "vine": ("#FFFFFF", "vine"),
}


def rank_label(rank):
    return RANK_LABELS.get(rank, str(rank))


def suit_colour(suit):
    return SUITS[suit]


def _card_canvas(e):
    w, h = e["size"]
    return cvs.Canvas(w, h, cvs.pick_supersample(w, h, e["supersample"]))


def _plain_body(cv, e):
    """The card body (white with a thin grey border by default); returns the face box."""
    return shapes.draw_body(cv, e, "rrect")


def render_face(e):
    cv = _card_canvas(e)
    face = _plain_body(cv, e)
    suit, rank = e["suit"], e["rank"]
    if suit is None or rank is None:
        return cv.finish()
    x0, y0, x1, y1 = face
    w, h = x1 - x0, y1 - y0
    colour = suit_colour(suit)
    label = rank_label(rank)
    flat = {"light": colour}  # printed pips: no highlight
    corner_w = w * 0.24
    rank_size = h * 0.15
    pip_small = w * 0.14
    for rot in (0, 180):
        # The bottom-right corner is the top-left one turned half round.
        if rot == 0:
            rx, ry = x0 + w * 0.14, y0 + h * 0.105
            px, py = rx, ry + h * 0.13
        else:
            rx, ry = x1 - w * 0.14, y1 - h * 0.105
            px, py = rx, ry - h * 0.13
        size = cvs.fit_text_size(label, rank_size, corner_w, rank_size, 0.05)
        cvs.draw_text(cv, label, rx, ry, size, colour, bold=size * 0.05, rotate=rot)
        glyphs.draw(cv, suit, px, py, pip_small, colour, None, 0, rotate=rot, shadow=False, palette=flat)
    centre = w * 0.5
    glyphs.draw(cv, suit, (x0 + x1) / 2.0, (y0 + y1) / 2.0 + h * 0.02, centre, colour, None, 0, shadow=False,
                palette=flat)
    return cv.finish()


def render_back(e):
    cv = _card_canvas(e)
    fill = e["fill"][-1]
    face = _plain_body(cv, dict(e, fill=[colors.parse("#FFFFFF")], gradient=False))
    margin = max(6.0, (face[2] - face[0]) * 0.06)
    inner = shapes.inset(face, margin)
    r = max(4.0, e["radius"] - e["outline_width"] - margin)
    mask = cv.rrect_mask(inner, r)
    cv.paint(mask, cv.vertical_gradient(inner, [(0.0, colors.lighter(fill, 0.18)), (1.0, colors.darker(fill, 0.12))]))
    cv.paint(ImageChops.multiply(_lattice(cv, inner), mask), (255, 255, 255, 150))
    frame = ImageChops.subtract(cv.rrect_mask(shapes.inset(inner, 5), max(2.0, r - 5)),
                                cv.rrect_mask(shapes.inset(inner, 7.5), max(2.0, r - 7.5)))
    cv.paint(frame, (255, 255, 255, 230))
    cx, cy = (inner[0] + inner[2]) / 2.0, (inner[1] + inner[3]) / 2.0
    emblem = (inner[2] - inner[0]) * 0.42
    cv.paint(cv.ellipse_mask((cx - emblem / 2, cy - emblem / 2, cx + emblem / 2, cy + emblem / 2)),
             colors.darker(fill, 0.15))
    glyphs.draw(cv, "star", cx, cy, emblem * 0.72, colors.parse("#FFFFFF"), colors.darker(fill, 0.35),
                max(1.5, emblem * 0.04), shadow=False)
    return cv.finish()


def _lattice(cv, box):
    """Two families of diagonal lines crossing into diamonds."""
    m = cv.mask()
    if box[2] <= box[0] or box[3] <= box[1]:
        return m
    d = ImageDraw.Draw(m)
    x0, y0, x1, y1 = [v * cv.ss for v in box]
    step = max(4.0, (box[2] - box[0]) / 6.0) * cv.ss
    width = max(1, int(round(2.0 * cv.ss)))
    slope = 1.4
    span = (y1 - y0) / slope
    start = x0 - span - step
    x = start
    while x < x1 + span + step:
        d.line([(x, y0), (x + span, y1)], fill=255, width=width)
        d.line([(x + span, y0), (x, y1)], fill=255, width=width)
        x += step
    return m


def render_special(e):
    kind = e["special"]
    body, glyph = SPECIALS[kind]
    if kind == "vine":
        return _render_vine(e)
    fill = e["fill"][-1] if e["fill_given"] else colors.parse(body)
    cv = _card_canvas(e)
    e2 = dict(e, fill=[fill], outline=e["outline"] if e["outline_given"] else colors.darker(fill, 0.3))
    face = shapes.draw_body(cv, e2, "rrect")
    _glow(cv, face, fill)
    frame_inset = max(6.0, (face[2] - face[0]) * 0.05)
    fb = shapes.inset(face, frame_inset)
    fr = max(3.0, e["radius"] - e["outline_width"] - frame_inset)
    frame = ImageChops.subtract(cv.rrect_mask(fb, fr), cv.rrect_mask(shapes.inset(fb, 2.5), max(1.0, fr - 2.5)))
    cv.paint(frame, (255, 255, 255, 170))
    cx, cy = (face[0] + face[2]) / 2.0, (face[1] + face[3]) / 2.0
    size = (face[2] - face[0]) * (e["glyph_scale"] or 0.7)
    name = e["glyph"] or glyph
    main = e["glyph_color"] or glyphs.natural_colour(name)
    outline = e["glyph_outline"] if e["glyph_outline"] not in (None, False) else colors.darker(fill, 0.45)
    glyphs.draw(cv, name, cx, cy, size, main, outline, max(3.0, size * 0.05))
    return cv.finish()


def _glow(cv, face, fill):
    """A soft light patch behind the glyph so the body is not one flat colour."""
    x0, y0, x1, y1 = face
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    r = (x1 - x0) * 0.46
    m = cv.ellipse_mask((cx - r, cy - r, cx + r, cy + r))
    m = m.filter(ImageFilter.GaussianBlur(r * cv.ss * 0.35))
    cv.paint(ImageChops.multiply(m, cv.rrect_mask(face, 0)), colors.with_alpha(colors.lighter(fill, 0.45), 150))


def _vine_frame(cv, face, e):
    """Tendrils along the edges, kept off the rank corners and the centre, clipped to the card."""
    x0, y0, x1, y1 = face
    w, h = x1 - x0, y1 - y0
    main = e["glyph_color"] or glyphs.natural_colour("vine")
    layer = cvs.Canvas(cv.w, cv.h, cv.ss)
    edge = w * 0.075
    # (centre x, centre y, length, rotation): creepers round the top-right and bottom-left corners.
    # The top one starts past the middle: the rank in the top-left corner stays readable.
    placements = [
        (x0 + w * 0.74, y0 + edge, w * 0.52, 0),
        (x1 - edge, y0 + h * 0.36, h * 0.62, 90),
        (x0 + w * 0.38, y1 - edge, w * 0.8, 180),
        (x0 + edge, y1 - h * 0.36, h * 0.62, 270),
    ]
    for px, py, size, rot in placements:
        glyphs.draw(layer, "tendril", px, py, size, main, None, max(1.5, size * 0.012), rotate=rot)
    big = w * 0.34
    glyphs.draw(layer, "vine", x1 - big * 0.42, y0 + big * 0.38, big, main, None, 2.5, rotate=-45)
    glyphs.draw(layer, "vine", x0 + big * 0.42, y1 - big * 0.38, big, main, None, 2.5, rotate=135)
    r = max(0.0, e["radius"] - e["outline_width"])
    clip = cv.rrect_mask(face, r)
    layer.img.putalpha(ImageChops.multiply(layer.img.getchannel("A"), clip))
    cv.img.alpha_composite(layer.img)


def _render_vine(e):
    cv = _card_canvas(e)
    if e["overlay"]:
        w, h = e["size"]
        face = shapes.inset((0, 0, w, h), e["outline_width"])
    else:
        face = _plain_body(cv, e)
    _vine_frame(cv, face, e)
    return cv.finish()
