"""Vector glyphs drawn from a few primitives in a unit box ([-1, 1] on both axes, y down).

Each glyph is drawn twice by the same function: once with every primitive grown by
the outline width and painted in the outline colour, then normally on top. Holes
(colour None) erase what is under them, shrunk by the outline in the first pass,
so rings and keyholes get an inner outline for free."""

import math

from PIL import Image, ImageDraw, ImageFilter

from . import colors
from .curves import arc_points, leaf_points

ERASE = (0, 0, 0, 0)


class Pen:
    def __init__(self, img, cx, cy, size, palette, rotate=0.0, grow=0.0, outline=None):
        self.img = img
        self.d = ImageDraw.Draw(img)
        self.cx, self.cy = cx, cy
        self.half = size / 2.0
        self.palette = palette
        self.rot = math.radians(rotate)
        self.grow = grow  # in unit coordinates
        self.outline = outline
        self.k = 1.0  # extra zoom a glyph may set for itself

    # --- transforms --------------------------------------------------------------
    def P(self, x, y):
        x, y = x * self.k, y * self.k
        if self.rot:
            c, s = math.cos(self.rot), math.sin(self.rot)
            x, y = x * c - y * s, x * s + y * c
        return (self.cx + x * self.half, self.cy + y * self.half)

    def L(self, v):
        return v * self.half * self.k

    def col(self, c):
        if c is None:
            return ERASE
        if self.outline is not None:
            return self.outline
        if c in self.palette:
            return self.palette[c]
        return colors.parse(c)

    # --- primitives --------------------------------------------------------------
    def poly(self, pts, c, soft=0.0):
        """A filled polygon; `soft` rounds its corners (and grows it) by that radius."""
        ppts = [self.P(x, y) for x, y in pts]
        fill = self.col(c)
        g = self.grow if self.outline is not None else 0.0
        self.d.polygon(ppts, fill=fill)
        if c is None:
            if g > 0:
                self._stroke_closed(ppts, self.L(2 * g), self.outline)
            return
        r = soft + g
        if r > 0:
            self._stroke_closed(ppts, self.L(2 * r), fill)

    def _stroke_closed(self, ppts, width, fill):
        self._thick(ppts + ppts[:1], width, fill)

    def _dot(self, p, r, fill):
        if r > 0:
            self.d.ellipse((p[0] - r, p[1] - r, p[0] + r, p[1] + r), fill=fill)

    def circle(self, x, y, r, c):
        g = self.grow if self.outline is not None else 0.0
        rr = r - g if c is None else r + g
        if rr > 0:
            self._dot(self.P(x, y), self.L(rr), self.col(c))

    def ring(self, x, y, ro, ri, c):
        self.circle(x, y, ro, c)
        self.circle(x, y, ri, None)

    def line(self, pts, w, c, caps=True):
        """A polyline of width w with round joins (and round ends unless caps is False)."""
        g = self.grow if self.outline is not None else 0.0
        width = w - 2 * g if c is None else w + 2 * g
        if width <= 0:
            return
        ppts = [self.P(x, y) for x, y in pts]
        self._thick(ppts, self.L(width), self.col(c), caps)

    def _thick(self, ppts, width, fill, caps=True):
        # Pillow's own joints leave slivers on dense curves, so draw each segment as a
        # quad and round every joint with a disc.
        r = width / 2.0
        for (x0, y0), (x1, y1) in zip(ppts, ppts[1:]):
            dx, dy = x1 - x0, y1 - y0
            n = math.hypot(dx, dy)
            if n == 0:
                continue
            ox, oy = -dy / n * r, dx / n * r
            self.d.polygon([(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy), (x0 - ox, y0 - oy)], fill=fill)
        joints = ppts if caps else ppts[1:-1]
        for p in joints:
            self._dot(p, r, fill)

    def arc(self, x, y, r, a0, a1, w, c, caps=True):
        self.line(arc_points(x, y, r, a0, a1), w, c, caps)

    def rrect(self, x0, y0, x1, y1, r, c):
        self.poly(rrect_points(x0, y0, x1, y1, r), c)

    def ellipse(self, x, y, rx, ry, c, angle=0.0):
        self.poly(ellipse_points(x, y, rx, ry, angle), c)


def rrect_points(x0, y0, x1, y1, r):
    r = max(0.0, min(r, (x1 - x0) / 2, (y1 - y0) / 2))
    if r == 0:
        return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    pts = []
    for cx, cy, a in ((x1 - r, y0 + r, 270), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
        pts += arc_points(cx, cy, r, a, a + 90, 12)
    return pts


def ellipse_points(x, y, rx, ry, angle=0.0, n=72):
    a = math.radians(angle)
    c, s = math.cos(a), math.sin(a)
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        px, py = rx * math.cos(t), ry * math.sin(t)
        pts.append((x + px * c - py * s, y + px * s + py * c))
    return pts


def star_points(r_out, r_in, n=5, start=-90.0, x=0.0, y=0.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(start + i * 180.0 / n)
        pts.append((x + r * math.cos(a), y + r * math.sin(a)))
    return pts


def _tangent_point(cx, cy, r, tx, ty, side):
    """Where a line from (tx, ty) touches circle (cx, cy, r); side picks one of the two."""
    dx, dy = tx - cx, ty - cy
    d = math.hypot(dx, dy)
    base = math.atan2(dy, dx)
    off = math.acos(min(1.0, r / d))
    a = base + off * side
    return (cx + r * math.cos(a), cy + r * math.sin(a))


def _heart(p, c, flip=1.0, scale=1.0, dy=0.0, soft=0.0):
    """A heart with its point down (flip=-1 points it up, for spades)."""
    r = 0.5 * scale
    lx, rx_, cy = -0.45 * scale, 0.45 * scale, (-0.32 * scale) * flip + dy
    tip = (0.0, 0.92 * scale * flip + dy)
    left = _tangent_point(lx, cy, r, tip[0], tip[1], flip)
    right = _tangent_point(rx_, cy, r, tip[0], tip[1], -flip)
    p.circle(lx, cy, r, c)
    p.circle(rx_, cy, r, c)
    p.poly([left, (lx, cy), (0.0, cy + 0.02 * flip), (rx_, cy), right, tip], c, soft)


# --- glyphs ------------------------------------------------------------------------

def g_star(p):
    pts = star_points(0.92, 0.44, start=-90, y=0.06)
    p.poly(pts, "main", 0.07)
    if p.outline is None:
        p.poly(star_points(0.42, 0.2, start=-90, x=-0.08, y=-0.06), "light", 0.06)


def g_heart(p):
    _heart(p, "main", dy=-0.02)
    if p.outline is None:
        p.ellipse(-0.42, -0.4, 0.2, 0.12, "light", -35)


def g_diamond(p):
    p.poly([(0, -0.96), (0.7, 0), (0, 0.96), (-0.7, 0)], "main", 0.04)


def g_club(p):
    p.circle(0, -0.47, 0.37, "main")
    p.circle(-0.48, 0.1, 0.37, "main")
    p.circle(0.48, 0.1, 0.37, "main")
    p.circle(0, 0.0, 0.3, "main")
    p.poly([(-0.08, 0.05), (0.08, 0.05), (0.16, 0.6), (0.36, 0.95), (-0.36, 0.95), (-0.16, 0.6)], "main", 0.03)


def g_spade(p):
    r, cx, cy, tip = 0.42, 0.44, 0.28, (0.0, -0.96)
    left = _tangent_point(-cx, cy, r, tip[0], tip[1], -1.0)
    right = _tangent_point(cx, cy, r, tip[0], tip[1], 1.0)
    p.circle(-cx, cy, r, "main")
    p.circle(cx, cy, r, "main")
    p.poly([left, (-cx, cy), (0.0, cy + 0.12), (cx, cy), right, tip], "main")
    p.poly([(-0.05, 0.15), (0.05, 0.15), (0.12, 0.7), (0.32, 0.97), (-0.32, 0.97), (-0.12, 0.7)], "main", 0.03)


def g_coin(p):
    p.circle(0, 0, 0.95, "main")
    if p.outline is None:
        p.circle(0, 0, 0.74, "dark")
        p.circle(0, 0.04, 0.66, "main")
        p.circle(0, -0.03, 0.64, "light")
        p.poly(star_points(0.46, 0.22, y=0.04), "dark", 0.04)
        p.poly(star_points(0.46, 0.22, y=0.0), "white", 0.04)
        p.arc(0, 0, 0.84, 200, 250, 0.1, "white")


def g_gem(p):
    top, gird, bot = -0.62, -0.14, 0.96
    p.poly([(-0.56, top), (0.56, top), (0.97, gird), (0, bot), (-0.97, gird)], "main", 0.04)
    if p.outline is None:
        p.poly([(-0.56, top), (-0.3, gird), (-0.97, gird)], "light")
        p.poly([(-0.56, top), (0.56, top), (0.3, gird), (-0.3, gird)], "white")
        p.poly([(0.56, top), (0.97, gird), (0.3, gird)], "main")
        p.poly([(-0.97, gird), (-0.3, gird), (0, bot)], "main")
        p.poly([(-0.3, gird), (0.3, gird), (0, bot)], "light")
        p.poly([(0.3, gird), (0.97, gird), (0, bot)], "dark")


def g_padlock(p):
    p.line([(-0.46, 0.1)] + arc_points(0, -0.28, 0.46, 180, 360) + [(0.46, 0.1)], 0.22, "steel", caps=False)
    p.rrect(-0.78, -0.08, 0.78, 0.96, 0.2, "main")
    if p.outline is None:
        p.rrect(-0.66, 0.0, 0.66, 0.2, 0.1, "light")
        p.circle(0, 0.38, 0.15, "dark")
        p.poly([(-0.07, 0.42), (0.07, 0.42), (0.11, 0.74), (-0.11, 0.74)], "dark", 0.02)


def g_key(p):
    p.rot += math.radians(-45)
    p.k = 1.12
    p.ring(-0.55, 0, 0.4, 0.16, "main")
    p.rrect(-0.22, -0.11, 0.95, 0.11, 0.05, "main")
    p.rrect(0.48, 0.0, 0.64, 0.4, 0.04, "main")
    p.rrect(0.74, 0.0, 0.9, 0.32, 0.04, "main")
    if p.outline is None:
        p.arc(-0.55, 0, 0.28, 200, 290, 0.07, "light")


def g_spiral(p):
    pts = []
    turns = 2.4
    n = 160
    for i in range(n + 1):
        t = i / n
        a = t * turns * 2 * math.pi
        r = 0.06 + 0.84 * t
        pts.append((r * math.cos(a), r * math.sin(a)))
    p.line(pts, 0.17, "main")


def g_tornado(p):
    rows = [(-0.72, 1.7, 0.0), (-0.38, 1.3, 0.1), (-0.04, 0.98, -0.04), (0.3, 0.66, 0.1), (0.62, 0.4, 0.02), (0.88, 0.16, 0.12)]
    for y, w, dx in rows:
        p.line([(dx - w / 2, y), (dx + w / 2, y)], 0.2, "main")


def g_bars3(p):
    for y in (-0.58, 0.0, 0.58):
        p.rrect(-0.85, y - 0.17, 0.85, y + 0.17, 0.17, "main")


RAINBOW = ["#F44336", "#FF9800", "#FFEB3B", "#4CAF50", "#2196F3", "#9C27B0"]


def g_rainbow(p):
    ro, band = 0.96, 0.095
    for i, c in enumerate(RAINBOW):
        p.ring(0, 0, ro - i * band, ro - (i + 1) * band, c)


def _vine_stem(p, c, w):
    pts = [(x / 40.0 * 1.8 - 0.9, 0.22 * math.sin((x / 40.0) * math.pi * 2.0)) for x in range(41)]
    p.line(pts, w, c)
    # Curl at the tip.
    curl = [(0.9 + 0.16 * math.cos(a) * (1 - i / 40.0), -0.0 + 0.16 * math.sin(a) * (1 - i / 40.0) - 0.16)
            for i, a in enumerate([math.pi / 2 + k * 0.16 for k in range(41)])]
    p.line(curl, w * 0.8, c)


def g_vine(p):
    _vine_stem(p, "dark", 0.1)
    for bx, by, ang in ((-0.62, -0.2, -120), (-0.2, 0.18, 60), (0.22, -0.18, -60), (0.6, 0.2, 110)):
        p.poly(leaf_points(bx, by, ang, 0.55, 0.2), "main", 0.02)
        if p.outline is None:
            a = math.radians(ang)
            p.line([(bx, by), (bx + 0.4 * math.cos(a), by + 0.4 * math.sin(a))], 0.04, "dark")


def g_tendril(p):
    """A long thin creeper for card edges: it spans the box's width and little of its height."""
    stem = [(x / 60.0 * 1.84 - 0.96, 0.07 * math.sin((x / 60.0) * math.pi * 3.0)) for x in range(61)]
    p.line(stem, 0.05, "dark")
    curl = [(0.88 + 0.09 * math.cos(a) * (1 - i / 30.0), -0.09 + 0.09 * math.sin(a) * (1 - i / 30.0))
            for i, a in enumerate([math.pi / 2 + k * 0.2 for k in range(31)])]
    p.line(curl, 0.04, "dark")
    for i, x in enumerate((-0.78, -0.46, -0.14, 0.18, 0.5)):
        y = 0.07 * math.sin(((x + 0.96) / 1.84) * math.pi * 3.0)
        ang = -60 if i % 2 == 0 else 60
        p.poly(leaf_points(x, y, ang, 0.24, 0.085), "main", 0.01)


def g_arrow(p):
    p.poly([(-0.85, -0.2), (0.1, -0.2), (0.1, -0.66), (0.92, 0), (0.1, 0.66), (0.1, 0.2), (-0.85, 0.2)], "main", 0.07)


def g_restart(p):
    """A circular arrow: an open ring whose end turns back on itself (play again)."""
    r, a0 = 0.6, -40.0
    p.arc(0, 0, r, a0 + 18, 300, 0.26, "main")
    a = math.radians(a0)
    px, py = r * math.cos(a), r * math.sin(a)
    dx, dy = math.sin(a), -math.cos(a)  # along the ring, against its growth
    nx, ny = math.cos(a), math.sin(a)
    p.poly([(px + dx * 0.5, py + dy * 0.5), (px + nx * 0.44, py + ny * 0.44),
            (px - nx * 0.44, py - ny * 0.44)], "main", 0.05)


def g_check(p):
    p.line([(-0.72, 0.02), (-0.22, 0.5), (0.76, -0.56)], 0.32, "main")


def g_cross(p):
    p.line([(-0.6, -0.6), (0.6, 0.6)], 0.34, "main")
    p.line([(0.6, -0.6), (-0.6, 0.6)], 0.34, "main")


def g_gear(p):
    teeth = 8
    for i in range(teeth):
        a = 360.0 / teeth * i
        w0, w1 = 13.0, 9.0
        pts = [_polar(0.6, a - w0), _polar(0.97, a - w1), _polar(0.97, a + w1), _polar(0.6, a + w0)]
        p.poly(pts, "main", 0.03)
    p.circle(0, 0, 0.72, "main")
    if p.outline is None:
        p.circle(0, 0, 0.5, "light")
        p.circle(0, 0, 0.42, "main")
    p.circle(0, 0, 0.24, None)


def _polar(r, deg):
    a = math.radians(deg)
    return (r * math.cos(a), r * math.sin(a))


def g_play(p):
    p.poly([(-0.5, -0.76), (0.82, 0), (-0.5, 0.76)], "main", 0.12)


def g_pause(p):
    p.rrect(-0.62, -0.78, -0.16, 0.78, 0.14, "main")
    p.rrect(0.16, -0.78, 0.62, 0.78, 0.14, "main")


def g_question(p):
    hook = arc_points(0.0, -0.38, 0.42, 185, 405)
    p.line(hook + [(0.06, 0.02), (0.02, 0.14), (0.02, 0.3)], 0.28, "main")
    p.circle(0.02, 0.74, 0.17, "main")


def g_plus(p):
    p.line([(-0.68, 0), (0.68, 0)], 0.36, "main")
    p.line([(0, -0.68), (0, 0.68)], 0.36, "main")


def g_hand(p):
    p.ellipse(-0.6, 0.32, 0.34, 0.17, "main", -50)
    p.rrect(-0.44, -0.98, -0.08, 0.3, 0.18, "main")
    p.rrect(-0.1, -0.34, 0.24, 0.2, 0.16, "main")
    p.rrect(0.2, -0.26, 0.52, 0.2, 0.15, "main")
    p.rrect(0.46, -0.14, 0.74, 0.22, 0.14, "main")
    p.rrect(-0.52, -0.04, 0.74, 0.96, 0.3, "main")
    if p.outline is None:
        p.line([(-0.08, -0.2), (-0.08, 0.12)], 0.045, "dark")
        p.line([(0.22, -0.12), (0.22, 0.14)], 0.045, "dark")
        p.line([(0.48, -0.02), (0.48, 0.16)], 0.045, "dark")
        p.rrect(-0.36, -0.9, -0.2, -0.62, 0.08, "light")


def g_lightning(p):
    p.poly([(0.18, -0.98), (-0.62, 0.14), (-0.06, 0.14), (-0.24, 0.98), (0.62, -0.2), (0.06, -0.2), (0.3, -0.98)],
           "main", 0.05)


def g_clock(p):
    p.circle(0, 0, 0.95, "main")
    if p.outline is None:
        p.circle(0, 0, 0.76, "white")
        for a in (0, 90, 180, 270):
            x, y = _polar(0.6, a)
            p.circle(x, y, 0.07, "#9AA5B1")
        p.line([(0, 0), (0, -0.5)], 0.13, "#444444")
        p.line([(0, 0), (0.36, 0.1)], 0.13, "#444444")
        p.circle(0, 0, 0.11, "main")


def g_tree(p):
    """A round-crowned tree on a short trunk: scenery on the map."""
    p.rrect(-0.14, 0.2, 0.14, 0.96, 0.06, "#8D5A2B")
    for x, y, r in ((-0.38, -0.06, 0.46), (0.38, -0.06, 0.46), (0.0, -0.42, 0.52)):
        p.circle(x, y, r, "main")
    if p.outline is None:
        p.circle(-0.16, -0.5, 0.16, "light")


def g_flower(p):
    """Five round petals round a yellow heart: scenery, nothing like the stars players earn."""
    for i in range(5):
        x, y = _polar(0.5, -90 + i * 72)
        p.circle(x, y, 0.4, "main")
    if p.outline is None:
        p.circle(0, 0, 0.32, "#FFD54F")


def g_house(p):
    p.rrect(0.38, -0.82, 0.64, -0.3, 0.04, "#9C6B3F")
    p.rrect(-0.72, -0.2, 0.72, 0.94, 0.1, "#FFF1D0")
    p.poly([(-0.98, -0.04), (0, -0.92), (0.98, -0.04)], "main", 0.08)
    if p.outline is None:
        p.rrect(-0.22, 0.3, 0.22, 0.94, 0.1, "#9C6B3F")
        p.rrect(0.34, 0.12, 0.58, 0.36, 0.05, "#7EC8F0")


def g_wheat(p):
    p.line([(0.05, 0.98), (0.0, 0.3), (0.0, -0.85)], 0.09, "dark")
    for i in range(4):
        y = 0.3 - i * 0.32
        p.ellipse(-0.2, y, 0.24, 0.12, "main", -50)
        p.ellipse(0.2, y, 0.24, 0.12, "main", 50 + 180)
    p.ellipse(0.0, -0.82, 0.13, 0.22, "main")


def g_leaf(p):
    p.line([(0.0, 0.96), (0.0, 0.05)], 0.1, "dark")
    p.poly(leaf_points(0.0, 0.1, -145, 0.9, 0.34), "main", 0.03)
    p.poly(leaf_points(0.0, -0.05, -38, 1.0, 0.38), "main", 0.03)
    if p.outline is None:
        p.line([(0.0, 0.1), (-0.55, -0.28)], 0.04, "dark")
        p.line([(0.0, -0.05), (0.62, -0.52)], 0.04, "dark")


def _egg_points(cx, cy, rx, ry, n=72):
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        y = math.sin(t)
        # Narrower at the top.
        k = 1.0 - 0.16 * (-y if y < 0 else 0) - 0.0
        pts.append((cx + rx * math.cos(t) * k, cy + ry * y))
    return pts


def g_egg(p):
    p.poly(_egg_points(0, 0.02, 0.7, 0.92), "main", 0.02)
    if p.outline is None:
        p.ellipse(-0.28, -0.38, 0.13, 0.22, "white", 20)


def g_drumstick(p):
    p.line([(0.18, 0.18), (0.66, 0.66)], 0.2, "#FFF8EE")
    p.circle(0.62, 0.84, 0.15, "#FFF8EE")
    p.circle(0.84, 0.62, 0.15, "#FFF8EE")
    p.ellipse(-0.24, -0.24, 0.68, 0.5, "main", 45)
    if p.outline is None:
        p.ellipse(-0.42, -0.42, 0.26, 0.13, "light", 45)


def g_fish(p):
    p.poly([(0.42, 0.0), (0.96, -0.5), (0.86, 0.0), (0.96, 0.5)], "dark", 0.06)
    p.poly(leaf_points(-0.86, 0.0, 0, 1.45, 0.52, 32), "main", 0.04)
    p.poly([(-0.1, -0.42), (0.2, -0.68), (0.28, -0.36)], "dark", 0.04)
    if p.outline is None:
        p.circle(-0.5, -0.08, 0.11, "white")
        p.circle(-0.48, -0.08, 0.06, "#222222")
        p.arc(-0.22, 0.0, 0.3, -50, 50, 0.05, "dark")


def g_bowl(p):
    p.circle(-0.3, -0.18, 0.36, "#FFF3D6")
    p.circle(0.25, -0.22, 0.4, "#FFF3D6")
    p.circle(0.0, -0.35, 0.34, "#FFF3D6")
    bowl = [(-0.96, -0.04), (0.96, -0.04)] + [
        (0.96 * math.cos(math.radians(a)), -0.04 + 0.86 * math.sin(math.radians(a))) for a in range(10, 171, 5)]
    p.poly(bowl, "main", 0.04)
    if p.outline is None:
        p.circle(-0.1, -0.45, 0.08, "#7BC950")
        p.circle(0.3, -0.4, 0.08, "#E5533D")
        p.line([(-0.86, 0.16), (0.86, 0.16)], 0.1, "dark")
    p.rrect(-0.5, 0.72, 0.5, 0.9, 0.08, "dark")


def g_hammer(p):
    p.rot += math.radians(45)
    p.rrect(-0.11, -0.25, 0.11, 1.08, 0.1, "#B07A45")
    p.rrect(-0.62, -0.75, 0.62, -0.3, 0.1, "main")
    if p.outline is None:
        p.rrect(-0.54, -0.7, 0.54, -0.58, 0.05, "light")


def g_scroll(p):
    p.rrect(-0.66, -0.68, 0.66, 0.7, 0.06, "#FFF8E1")
    p.rrect(-0.86, -0.9, 0.86, -0.62, 0.14, "main")
    p.rrect(-0.86, 0.64, 0.86, 0.92, 0.14, "main")
    if p.outline is None:
        for y in (-0.38, -0.12, 0.14, 0.4):
            p.line([(-0.44, y), (0.44 if y < 0.3 else 0.1, y)], 0.07, "dark")


def g_note(p):
    # Two beamed eighth notes.
    p.ellipse(-0.5, 0.62, 0.3, 0.22, "main", -20)
    p.ellipse(0.5, 0.44, 0.3, 0.22, "main", -20)
    p.line([(-0.24, 0.56), (-0.24, -0.6)], 0.16, "main", caps=False)
    p.line([(0.76, 0.38), (0.76, -0.78)], 0.16, "main", caps=False)
    p.poly([(-0.32, -0.6), (0.84, -0.96), (0.84, -0.62), (-0.32, -0.26)], "main", 0.03)


def g_speaker(p):
    # A loudspeaker with two sound waves.
    p.rrect(-0.92, -0.3, -0.5, 0.3, 0.06, "main")
    p.poly([(-0.6, -0.3), (-0.06, -0.78), (-0.06, 0.78), (-0.6, 0.3)], "main", 0.05)
    p.arc(-0.06, 0.0, 0.42, -45, 45, 0.14, "main")
    p.arc(-0.06, 0.0, 0.78, -48, 48, 0.14, "main")


def g_vibrate(p):
    # A phone between shake marks.
    p.rrect(-0.36, -0.86, 0.36, 0.86, 0.14, "main")
    if p.outline is None:
        p.rrect(-0.24, -0.66, 0.24, 0.54, 0.05, "dark")
        p.circle(0, 0.7, 0.07, "dark")
    for s in (-1, 1):
        p.line([(s * 0.56, -0.42), (s * 0.7, -0.22), (s * 0.56, 0.0), (s * 0.7, 0.22), (s * 0.56, 0.42)],
               0.1, "main")
        p.line([(s * 0.86, -0.2), (s * 0.96, 0.0), (s * 0.86, 0.2)], 0.1, "main")


# name -> (draw, natural colour, symbol). Symbols are white by default so they sit on
# any button; objects carry their own colour.
GLYPHS = {
    "star": (g_star, "#FFC83D", False),
    "heart": (g_heart, "#E5533D", False),
    "diamond": (g_diamond, "#3DC7FF", False),
    "club": (g_club, "#222222", False),
    "spade": (g_spade, "#222222", False),
    "coin": (g_coin, "#FFC83D", False),
    "gem": (g_gem, "#3DC7FF", False),
    "padlock": (g_padlock, "#FFC83D", False),
    "key": (g_key, "#FFC83D", False),
    "spiral": (g_spiral, "#FFFFFF", True),
    "tornado": (g_tornado, "#FFFFFF", True),
    "bars3": (g_bars3, "#FFFFFF", True),
    "rainbow": (g_rainbow, "#FFFFFF", False),
    "vine": (g_vine, "#6CC644", False),
    "tendril": (g_tendril, "#6CC644", False),
    "arrow": (g_arrow, "#FFFFFF", True),
    "check": (g_check, "#FFFFFF", True),
    "restart": (g_restart, "#FFFFFF", True),
    "cross": (g_cross, "#FFFFFF", True),
    "gear": (g_gear, "#A7B6C2", False),
    "play": (g_play, "#FFFFFF", True),
    "pause": (g_pause, "#FFFFFF", True),
    "question": (g_question, "#FFFFFF", True),
    "plus": (g_plus, "#FFFFFF", True),
    "hand": (g_hand, "#FFFFFF", False),
    "lightning": (g_lightning, "#FFD23F", False),
    "clock": (g_clock, "#3AA7E0", False),
    "house": (g_house, "#E5533D", False),
    "flower": (g_flower, "#FF7BAC", False),
    "tree": (g_tree, "#3E9B3A", False),
    "wheat": (g_wheat, "#FFD54F", False),
    "leaf": (g_leaf, "#8EDB5A", False),
    "egg": (g_egg, "#FFFDF6", False),
    "drumstick": (g_drumstick, "#C8662F", False),
    "fish": (g_fish, "#FF9F43", False),
    "bowl": (g_bowl, "#F4F8FB", False),
    "hammer": (g_hammer, "#78909C", False),
    "scroll": (g_scroll, "#E6C98A", False),
    "note": (g_note, "#FFFFFF", True),
    "speaker": (g_speaker, "#FFFFFF", True),
    "vibrate": (g_vibrate, "#FFFFFF", True),
}

# The island's item glyphs (itemglyphs.py) join the table.
from .itemglyphs import GLYPHS as _ITEM_GLYPHS  # noqa: E402

GLYPHS.update(_ITEM_GLYPHS)

ALIASES = {
    "lock": "padlock",
    "tendrils": "vine",
    "three_bars": "bars3",
    "clear3": "bars3",
    "ring": "rainbow",
    "rainbow_ring": "rainbow",
    "close": "cross",
    "replay": "restart",
    "x": "cross",
    "pointer": "hand",
    "finger": "hand",
    "triangle": "play",
    "bars": "pause",
    "wrench": "hammer",
    "crop": "wheat",
    "meat": "drumstick",
    "dish": "bowl",
    "recipe": "scroll",
    "hearts": "heart",
    "spades": "spade",
    "clubs": "club",
    "diamonds": "diamond",
    "music": "note",
    "sound": "speaker",
    "phone": "vibrate",
}

# Directional variants of the arrow, by rotation.
ROTATED = {"arrow_right": ("arrow", 0), "arrow_down": ("arrow", 90), "arrow_left": ("arrow", 180),
           "arrow_up": ("arrow", 270)}


def names():
    return sorted(set(GLYPHS) | set(ALIASES) | set(ROTATED))


def main_names():
    """The glyphs without their aliases, for messages."""
    return sorted(set(GLYPHS) | set(ROTATED))


def resolve(name):
    """(canonical name, extra rotation) or None."""
    if name in ROTATED:
        return ROTATED[name]
    name = ALIASES.get(name, name)
    if name in GLYPHS:
        return name, 0
    return None


def natural_colour(name):
    base, _ = resolve(name)
    return colors.parse(GLYPHS[base][1])


def palette_for(main):
    return {
        "main": main,
        "dark": colors.darker(main, 0.28),
        "light": colors.lighter(main, 0.5),
        "white": (255, 255, 255, 255),
        "steel": (0xB8, 0xC4, 0xCE, 0xFF),
    }


def default_outline(main, backdrop_outline=None):
    if colors.luma(main) > 0.86 and backdrop_outline is not None:
        return backdrop_outline
    if colors.luma(main) > 0.86:
        return (0x5A, 0x46, 0x36, 0xFF)
    return colors.darker(main, 0.48)


def draw(cv, name, cx, cy, size, main=None, outline=None, outline_w=None, rotate=0.0,
         shadow=True, palette=None):
    """Draws glyph `name` centred on (cx, cy) filling a `size`-pixel box (output pixels)."""
    base, extra = resolve(name)
    fn = GLYPHS[base][0]
    if main is None:
        main = colors.parse(GLYPHS[base][1])
    pal = palette_for(main)
    if palette:
        pal.update(palette)
    if outline is None:
        outline = default_outline(main)
    if outline_w is None:
        outline_w = max(2.0, min(6.0, size * 0.055))
    ss = cv.ss
    sx, sy, ssize = cx * ss, cy * ss, size * ss
    grow = outline_w / (size / 2.0)
    layer = Image.new("RGBA", cv.img.size, (0, 0, 0, 0))
    if outline_w > 0:
        fn(Pen(layer, sx, sy, ssize, pal, rotate + extra, grow, outline))
    fn(Pen(layer, sx, sy, ssize, pal, rotate + extra))
    if shadow:
        sh = layer.getchannel("A").point(lambda v: v * 70 // 255)
        sh = sh.filter(ImageFilter.GaussianBlur(max(1.0, size * 0.015) * ss))
        dy = int(round(max(1.5, size * 0.035) * ss))
        shifted = Image.new("L", layer.size, 0)
        shifted.paste(sh, (0, dy))
        shadow_img = Image.new("RGBA", layer.size, (40, 20, 0, 255))
        shadow_img.putalpha(shifted)
        cv.img.alpha_composite(shadow_img)
    cv.img.alpha_composite(layer)
