"""Glyphs of the island's items: materials, tools, produce, animal goods, meats and dishes.

Drawn like the glyphs of glyphs.py (unit box, y down, "main" is the glyph colour, details
only on the top pass), and merged into its table, so lists name them like any other glyph."""

import math

from .curves import arc_points as _arc, leaf_points


def _leaf(bx, by, angle, length, width):
    return leaf_points(bx, by, angle, length, width, n=20)


GREEN = "#5DAE3C"
DARK_GREEN = "#3F7F2A"
WOOD = "#B07A45"
STEEL = "#D5DEE6"


# --- materials ---------------------------------------------------------------------------
def g_log(p):
    p.rot += math.radians(-20)
    p.rrect(-0.92, -0.42, 0.6, 0.42, 0.16, "main")
    p.ellipse(0.6, 0.0, 0.32, 0.42, "#E9C48A")
    if p.outline is None:
        p.ellipse(0.6, 0.0, 0.2, 0.27, "#C9975A")
        p.ellipse(0.6, 0.0, 0.08, 0.11, "#E9C48A")
        p.line([(-0.7, -0.14), (0.1, -0.14)], 0.07, "dark")
        p.line([(-0.5, 0.16), (0.28, 0.16)], 0.07, "dark")


def g_rock(p):
    p.poly([(-0.92, 0.62), (-0.78, -0.1), (-0.36, -0.62), (0.2, -0.74), (0.7, -0.38), (0.94, 0.2),
            (0.78, 0.66)], "main", 0.1)
    if p.outline is None:
        p.poly([(-0.5, -0.22), (-0.26, -0.5), (0.16, -0.56), (-0.12, -0.3)], "light", 0.04)
        p.line([(0.1, 0.1), (0.4, 0.32), (0.66, 0.28)], 0.06, "dark")


def g_drop(p):
    pts = [(0.0, -0.96)] + _arc(0.0, 0.28, 0.64, -30, 210) + [(0.0, -0.96)]
    p.poly(pts, "main", 0.03)
    if p.outline is None:
        p.arc(0.0, 0.28, 0.42, 110, 170, 0.12, "white")


# --- tools -------------------------------------------------------------------------------
def _handle(p, x0, y0, x1, y1, w=0.17):
    p.line([(x0, y0), (x1, y1)], w, WOOD)


def g_axe(p):
    _handle(p, -0.55, 0.92, 0.32, -0.62)
    p.poly([(0.02, -0.72), (0.5, -0.98), (0.96, -0.38), (0.58, -0.08), (0.3, -0.4)], "main", 0.05)
    if p.outline is None:
        p.line([(0.56, -0.84), (0.88, -0.4)], 0.08, "white")


def g_pick(p):
    _handle(p, -0.62, 0.92, 0.36, -0.4)
    p.line(_arc(0.22, 0.28, 1.0, 212, 318), 0.2, "main")
    if p.outline is None:
        p.line(_arc(0.22, 0.28, 1.0, 240, 290), 0.07, "white")


def g_hoe(p):
    _handle(p, -0.72, 0.9, 0.5, -0.62)
    p.poly([(0.26, -0.78), (0.72, -0.42), (0.86, -0.64), (0.46, -0.98)], "main", 0.05)
    p.poly([(0.62, -0.58), (0.96, -0.2), (0.62, 0.02), (0.36, -0.4)], "main", 0.05)


def g_sickle(p):
    _handle(p, -0.7, 0.92, -0.28, 0.36, 0.2)
    blade = _arc(0.12, -0.12, 0.78, 150, 370) + _arc(0.3, -0.04, 0.52, 345, 160)
    p.poly(blade, "main", 0.03)
    if p.outline is None:
        p.line(_arc(0.12, -0.12, 0.66, 200, 300), 0.06, "white")


def g_watering_can(p):
    p.line([(0.4, 0.06), (0.96, -0.52)], 0.16, "main")
    p.poly([(0.82, -0.72), (1.0, -0.36), (0.88, -0.28), (0.7, -0.64)], "main", 0.04)
    p.rrect(-0.72, -0.3, 0.5, 0.82, 0.14, "main")
    p.line(_arc(-0.12, -0.3, 0.44, 180, 360), 0.14, "main", caps=False)
    if p.outline is None:
        p.rrect(-0.6, 0.0, 0.38, 0.16, 0.06, "light")
        p.circle(-0.14, 0.46, 0.1, "dark")


def g_fishing_rod(p):
    p.line([(-0.86, 0.9), (0.7, -0.86)], 0.12, WOOD)
    p.line([(0.7, -0.86), (0.74, 0.1)], 0.04, "#F5F5F5")
    p.circle(-0.58, 0.58, 0.16, "main")
    p.circle(0.74, 0.28, 0.2, "#E5533D")
    if p.outline is None:
        p.rrect(0.54, 0.26, 0.94, 0.34, 0.04, "white")


# --- produce -----------------------------------------------------------------------------
def _stem_leaf(p, x, y):
    p.line([(x, y + 0.1), (x + 0.06, y - 0.22)], 0.1, DARK_GREEN)
    p.poly(_leaf(x + 0.04, y - 0.12, -30, 0.5, 0.2), GREEN, 0.02)


def g_fruit(p):
    """A round fruit with a stem and a leaf (apples, tomatoes, oranges, peaches)."""
    p.circle(0.0, 0.16, 0.78, "main")
    _stem_leaf(p, 0.0, -0.6)
    if p.outline is None:
        p.ellipse(-0.34, -0.14, 0.16, 0.24, "white", 30)


def g_berries(p):
    """Three small berries (blueberries, cherries)."""
    for x, y in ((-0.38, 0.3), (0.38, 0.3), (0.0, -0.16)):
        p.circle(x, y, 0.42, "main")
    if p.outline is None:
        for x, y in ((-0.38, 0.3), (0.38, 0.3), (0.0, -0.16)):
            p.circle(x - 0.14, y - 0.14, 0.09, "white")
    p.poly(_leaf(0.0, -0.56, -60, 0.5, 0.18), GREEN, 0.02)


def g_grapes(p):
    for x, y in ((-0.42, -0.32), (0.0, -0.32), (0.42, -0.32), (-0.22, 0.08), (0.22, 0.08), (0.0, 0.46)):
        p.circle(x, y, 0.3, "main")
    if p.outline is None:
        for x, y in ((-0.42, -0.32), (0.0, -0.32), (0.42, -0.32), (-0.22, 0.08), (0.22, 0.08), (0.0, 0.46)):
            p.circle(x - 0.1, y - 0.1, 0.07, "light")
    p.line([(0.0, -0.6), (0.12, -0.92)], 0.09, DARK_GREEN)
    p.poly(_leaf(0.08, -0.72, -10, 0.62, 0.24), GREEN, 0.02)


def g_carrot(p):
    p.poly([(-0.46, -0.44), (0.46, -0.44), (0.06, 0.96), (-0.06, 0.96)], "main", 0.12)
    for a in (-120, -90, -60):
        p.poly(_leaf(0.0, -0.5, a, 0.5, 0.14), GREEN, 0.02)
    if p.outline is None:
        for y in (-0.12, 0.2, 0.5):
            p.line([(-0.28 + y * 0.18, y), (-0.06, y)], 0.05, "dark")


def g_corn(p):
    p.ellipse(0.0, -0.06, 0.4, 0.86, "main")
    if p.outline is None:
        for row in range(7):
            y = -0.68 + row * 0.2
            for x in (-0.18, 0.0, 0.18):
                p.circle(x, y, 0.06, "dark")
    p.poly(_leaf(-0.1, 0.9, -100, 1.2, 0.26), GREEN, 0.02)
    p.poly(_leaf(0.1, 0.9, -80, 1.1, 0.24), GREEN, 0.02)


def g_cabbage(p):
    p.circle(0.0, 0.1, 0.86, "main")
    if p.outline is None:
        p.circle(0.0, 0.2, 0.58, "light")
        p.circle(0.0, 0.3, 0.32, "main")
        p.line([(0.0, 0.96), (0.0, -0.2)], 0.06, "dark")
        p.arc(-0.6, 0.2, 0.5, -60, 60, 0.05, "dark")
        p.arc(0.6, 0.2, 0.5, 120, 240, 0.05, "dark")


def g_pumpkin(p):
    p.ellipse(-0.42, 0.18, 0.46, 0.66, "main")
    p.ellipse(0.42, 0.18, 0.46, 0.66, "main")
    p.ellipse(0.0, 0.18, 0.5, 0.72, "main")
    p.rrect(-0.1, -0.82, 0.1, -0.46, 0.05, DARK_GREEN)
    if p.outline is None:
        p.arc(0.0, 0.18, 0.62, 100, 260, 0.05, "dark")
        p.arc(0.0, 0.18, 0.62, -80, 80, 0.05, "dark")


def g_eggplant(p):
    p.ellipse(0.1, 0.22, 0.46, 0.76, "main", -30)
    p.poly([(-0.52, -0.46), (0.0, -0.2), (0.1, -0.5), (0.28, -0.84), (-0.12, -0.7)], GREEN, 0.06)
    if p.outline is None:
        p.ellipse(-0.06, 0.06, 0.1, 0.32, "light", -30)


def g_pepper(p):
    p.poly([(-0.42, -0.5), (0.42, -0.5), (0.5, -0.1), (0.18, 0.7), (-0.04, 0.96), (-0.12, 0.6),
            (-0.5, -0.1)], "main", 0.1)
    p.rrect(-0.4, -0.66, 0.4, -0.46, 0.08, GREEN)
    p.line([(0.0, -0.62), (0.12, -0.94)], 0.1, DARK_GREEN)
    if p.outline is None:
        p.line([(-0.22, -0.3), (-0.16, 0.3)], 0.08, "light")


def g_strawberry(p):
    p.poly([(-0.78, -0.34), (0.78, -0.34)] + _arc(0.0, -0.34, 0.78, 0, 60)[1:] + [(0.0, 0.96)]
           + _arc(0.0, -0.34, 0.78, 120, 180)[:-1], "main", 0.12)
    for a in (-150, -110, -70, -30):
        p.poly(_leaf(0.0, -0.4, a, 0.44, 0.14), GREEN, 0.02)
    if p.outline is None:
        for x, y in ((-0.36, -0.06), (0.0, -0.08), (0.36, -0.06), (-0.18, 0.26), (0.18, 0.26), (0.0, 0.56)):
            p.ellipse(x, y, 0.05, 0.08, "#FFE68A")


def g_melon(p):
    p.circle(0.0, 0.06, 0.88, "main")
    if p.outline is None:
        for dx in (-0.5, 0.0, 0.5):
            p.line([(dx * 0.6, -0.8), (dx, 0.06), (dx * 0.6, 0.92)], 0.1, "dark")
        p.ellipse(-0.4, -0.36, 0.14, 0.2, "light", 30)


def g_potato(p):
    p.poly([(-0.86, 0.1), (-0.6, -0.46), (0.0, -0.6), (0.7, -0.42), (0.9, 0.1), (0.56, 0.56), (-0.2, 0.62),
            (-0.7, 0.46)], "main", 0.16)
    if p.outline is None:
        for x, y in ((-0.4, -0.1), (0.2, -0.24), (0.46, 0.2), (-0.1, 0.3)):
            p.circle(x, y, 0.06, "dark")


def g_pod(p):
    p.poly(_leaf(-0.9, 0.5, -30, 1.95, 0.36), "main", 0.03)
    if p.outline is None:
        for t in (0.25, 0.5, 0.75):
            x, y = -0.9 + 1.95 * t * math.cos(math.radians(-30)), 0.5 + 1.95 * t * math.sin(math.radians(-30))
            p.circle(x, y, 0.17, "light")
    p.line([(-0.9, 0.5), (-0.98, 0.8)], 0.08, DARK_GREEN)


def g_mushroom(p):
    p.rrect(-0.26, -0.1, 0.26, 0.9, 0.18, "#FFF3D6")
    p.poly(_arc(0.0, 0.0, 0.9, 180, 360) + [(0.9, 0.04), (-0.9, 0.04)], "main", 0.1)
    if p.outline is None:
        for x, y, r in ((-0.46, -0.34, 0.13), (0.1, -0.6, 0.11), (0.44, -0.26, 0.12)):
            p.circle(x, y, r, "white")


def g_sunflower(p):
    for i in range(12):
        a = i * 30
        p.ellipse(0.56 * math.cos(math.radians(a)), 0.56 * math.sin(math.radians(a)), 0.34, 0.14, "main", a)
    p.circle(0.0, 0.0, 0.42, "#7A4A24")
    if p.outline is None:
        for x, y in ((-0.14, -0.12), (0.14, -0.1), (0.0, 0.14), (-0.16, 0.16), (0.18, 0.16)):
            p.circle(x, y, 0.05, "#4A2A12")


def g_cotton(p):
    p.poly([(-0.5, 0.5), (0.0, 0.96), (0.5, 0.5)], DARK_GREEN, 0.06)
    for x, y, r in ((-0.42, 0.06, 0.4), (0.42, 0.06, 0.4), (0.0, -0.36, 0.44), (0.0, 0.26, 0.4)):
        p.circle(x, y, r, "main")
    if p.outline is None:
        p.arc(0.0, -0.36, 0.3, 200, 260, 0.06, "dark")


def g_pineapple(p):
    p.ellipse(0.0, 0.28, 0.56, 0.68, "main")
    for a in (-130, -90, -50):
        p.poly(_leaf(0.0, -0.34, a, 0.62, 0.14), GREEN, 0.02)
    if p.outline is None:
        for k in (-0.5, -0.16, 0.18, 0.52):
            p.line([(-0.5, k + 0.22), (0.5, k - 0.22)], 0.05, "dark")
            p.line([(-0.5, k - 0.22), (0.5, k + 0.22)], 0.05, "dark")


def g_cane(p):
    for x, tilt in ((-0.36, -0.08), (0.0, 0.0), (0.36, 0.08)):
        p.line([(x - tilt, 0.96), (x + tilt, -0.7)], 0.22, "main", caps=False)
    if p.outline is None:
        for x, tilt in ((-0.36, -0.08), (0.0, 0.0), (0.36, 0.08)):
            for t in (0.25, 0.55, 0.85):
                y = 0.96 - 1.66 * t
                cx = x - tilt + 2 * tilt * t
                p.line([(cx - 0.11, y), (cx + 0.11, y)], 0.06, "dark", caps=False)
    p.poly(_leaf(0.0, -0.66, -130, 0.5, 0.14), GREEN, 0.02)
    p.poly(_leaf(0.0, -0.66, -50, 0.5, 0.14), GREEN, 0.02)


def g_onion(p):
    p.poly(_arc(0.0, 0.22, 0.72, -60, 240) + [(0.0, -0.78)], "main", 0.06)
    p.line([(0.0, -0.74), (0.0, -0.98)], 0.1, GREEN)
    if p.outline is None:
        p.arc(0.0, 0.5, 0.9, 230, 310, 0.05, "dark")
        p.line([(-0.1, 0.92), (0.0, 0.98), (0.1, 0.92)], 0.05, "dark")


# --- animal goods ------------------------------------------------------------------------
def g_bottle(p):
    p.rrect(-0.5, -0.34, 0.5, 0.94, 0.16, "main")
    p.rrect(-0.26, -0.74, 0.26, -0.3, 0.06, "main")
    p.rrect(-0.32, -0.96, 0.32, -0.72, 0.08, "#5AA9E6")
    if p.outline is None:
        p.rrect(-0.5, 0.12, 0.5, 0.52, 0.0, "#5AA9E6")
        p.ellipse(-0.26, -0.08, 0.07, 0.16, "white")


def g_yarn(p):
    p.circle(0.0, 0.0, 0.84, "main")
    if p.outline is None:
        for a, r in ((200, 0.7), (220, 0.5), (240, 0.3)):
            p.arc(0.36, 0.36, r + 0.3, a, a + 80, 0.07, "dark")
        p.arc(-0.3, -0.3, 0.9, 10, 80, 0.07, "dark")
    p.line([(0.6, 0.6), (0.82, 0.9), (0.98, 0.84)], 0.07, "dark")


def g_feather(p):
    p.poly(_leaf(-0.72, 0.84, -55, 1.96, 0.42), "main", 0.03)
    p.line([(-0.86, 0.98), (0.4, -0.76)], 0.07, "dark")
    if p.outline is None:
        for t in (0.3, 0.5, 0.7):
            x, y = -0.86 + 1.26 * t, 0.98 - 1.74 * t
            p.line([(x, y), (x + 0.3, y + 0.08)], 0.05, "dark")


def g_truffle(p):
    p.poly([(-0.8, 0.2), (-0.66, -0.4), (-0.2, -0.74), (0.4, -0.66), (0.84, -0.2), (0.76, 0.44), (0.26, 0.8),
            (-0.4, 0.74)], "main", 0.16)
    if p.outline is None:
        for x, y in ((-0.36, -0.2), (0.2, -0.3), (0.36, 0.22), (-0.2, 0.34), (0.0, 0.0)):
            p.circle(x, y, 0.08, "light")


def g_fluff(p):
    for x, y, r in ((-0.4, 0.1, 0.46), (0.4, 0.1, 0.46), (0.0, -0.3, 0.5), (0.0, 0.36, 0.46)):
        p.circle(x, y, r, "main")
    if p.outline is None:
        p.arc(0.0, -0.3, 0.32, 200, 270, 0.06, "dark")
        p.arc(0.4, 0.1, 0.3, 280, 350, 0.06, "dark")


# --- meats -------------------------------------------------------------------------------
def g_steak(p):
    p.poly([(-0.92, -0.1), (-0.6, -0.62), (0.1, -0.7), (0.8, -0.44), (0.94, 0.16), (0.56, 0.64), (-0.2, 0.66),
            (-0.8, 0.4)], "#FFF1E0", 0.1)
    p.poly([(-0.74, -0.06), (-0.5, -0.46), (0.1, -0.52), (0.66, -0.32), (0.76, 0.12), (0.46, 0.48), (-0.16, 0.5),
            (-0.64, 0.3)], "main", 0.06)
    if p.outline is None:
        p.line([(-0.4, -0.1), (0.0, 0.1), (0.4, -0.06)], 0.05, "light")
        p.line([(-0.2, 0.28), (0.26, 0.26)], 0.05, "light")


def g_chop(p):
    p.line([(0.3, -0.1), (0.92, -0.8)], 0.2, "#FFF8EE")
    p.circle(0.86, -0.92, 0.12, "#FFF8EE")
    p.circle(1.0, -0.72, 0.12, "#FFF8EE")
    p.ellipse(-0.22, 0.24, 0.7, 0.56, "#FFF1E0", -20)
    p.ellipse(-0.24, 0.26, 0.56, 0.44, "main", -20)
    if p.outline is None:
        p.ellipse(-0.4, 0.12, 0.16, 0.08, "light", -20)


def g_bacon(p):
    for y, c in ((-0.44, "main"), (0.0, "#FFF1E0"), (0.44, "main")):
        pts = [(-0.92 + 1.84 * i / 12, y + 0.12 * math.sin(i * math.pi / 3)) for i in range(13)]
        p.line(pts, 0.36, c)


# --- dishes ------------------------------------------------------------------------------
def g_plate(p):
    """A plate with a heap of food on it (stir-fries, fried rice, salads)."""
    p.ellipse(0.0, 0.42, 0.96, 0.42, "#F4F8FB")
    if p.outline is None:
        p.ellipse(0.0, 0.38, 0.72, 0.28, "#DCE6EE")
    p.poly(_arc(0.0, 0.36, 0.66, 180, 360) + [(0.66, 0.4), (-0.66, 0.4)], "main", 0.08)
    if p.outline is None:
        for x, y, c in ((-0.28, 0.0, "#7BC950"), (0.2, -0.12, "#E5533D"), (0.0, 0.2, "light"), (0.36, 0.16, "#7BC950")):
            p.circle(x, y, 0.1, c)


def g_cake(p):
    p.rrect(-0.82, -0.2, 0.82, 0.8, 0.1, "main")
    p.rrect(-0.9, -0.36, 0.9, -0.06, 0.14, "#FFF3D6")
    if p.outline is None:
        p.rrect(-0.82, 0.26, 0.82, 0.38, 0.0, "#FFF3D6")
        for x in (-0.5, 0.0, 0.5):
            p.circle(x, -0.36, 0.14, "#E5533D")
    p.line([(0.0, -0.5), (0.0, -0.9)], 0.09, "#7EC8F0")
    p.ellipse(0.0, -0.98, 0.06, 0.1, "#FFC83D")


def g_bread(p):
    p.poly(_arc(0.0, -0.1, 0.86, 180, 360) + [(0.86, 0.0), (0.74, 0.7), (-0.74, 0.7), (-0.86, 0.0)], "main", 0.1)
    if p.outline is None:
        for x in (-0.4, 0.0, 0.4):
            p.line([(x - 0.12, -0.56), (x + 0.12, -0.24)], 0.08, "light")


def g_pot(p):
    p.poly([(-0.84, -0.2), (0.84, -0.2), (0.7, 0.78), (-0.7, 0.78)], "main", 0.1)
    p.rrect(-1.0, -0.34, 1.0, -0.14, 0.08, "dark")
    if p.outline is None:
        for x in (-0.36, 0.0, 0.36):
            p.line([(x, -0.5), (x + 0.1, -0.72), (x, -0.94)], 0.07, "#FFFFFF")


def g_skewer(p):
    p.line([(-0.92, 0.92), (0.92, -0.92)], 0.08, WOOD)
    for t, c in ((-0.5, "main"), (0.0, "#7BC950"), (0.5, "main")):
        p.circle(t, -t, 0.3, c)
    if p.outline is None:
        p.circle(-0.58, 0.42, 0.08, "light")
        p.circle(0.42, -0.58, 0.08, "light")


def g_cup(p):
    p.poly([(-0.62, -0.6), (0.62, -0.6), (0.46, 0.86), (-0.46, 0.86)], "main", 0.08)
    p.line(_arc(0.6, 0.06, 0.3, -80, 80), 0.12, "main")
    if p.outline is None:
        p.rrect(-0.56, -0.56, 0.56, -0.4, 0.04, "light")
    p.line([(0.16, -0.56), (0.36, -1.0)], 0.09, "#E5533D")


def g_dumpling(p):
    p.poly(_arc(0.0, 0.3, 0.92, 180, 360) + [(0.92, 0.36), (0.6, 0.62), (-0.6, 0.62), (-0.92, 0.36)], "main", 0.1)
    if p.outline is None:
        for x in (-0.5, -0.2, 0.1, 0.4):
            p.arc(x + 0.1, -0.36, 0.14, 200, 340, 0.06, "dark")


def g_pie(p):
    p.ellipse(0.0, 0.3, 0.96, 0.5, "main")
    if p.outline is None:
        p.ellipse(0.0, 0.22, 0.76, 0.34, "light")
        for x in (-0.4, 0.0, 0.4):
            p.line([(x - 0.16, 0.04), (x + 0.16, 0.4)], 0.07, "main")
    p.rrect(-0.9, 0.36, 0.9, 0.64, 0.12, "dark")


GLYPHS = {
    "log": (g_log, "#A8733F", False),
    "rock": (g_rock, "#9AA3AC", False),
    "drop": (g_drop, "#3AA7E0", False),
    "axe": (g_axe, STEEL, False),
    "pick": (g_pick, STEEL, False),
    "hoe": (g_hoe, STEEL, False),
    "sickle": (g_sickle, STEEL, False),
    "watering_can": (g_watering_can, "#4CB944", False),
    "fishing_rod": (g_fishing_rod, "#5A6B78", False),
    "fruit": (g_fruit, "#E5533D", False),
    "berries": (g_berries, "#4A6CD4", False),
    "grapes": (g_grapes, "#7E57C2", False),
    "carrot": (g_carrot, "#F5862B", False),
    "corn": (g_corn, "#FFD54F", False),
    "cabbage": (g_cabbage, "#A5D86E", False),
    "pumpkin": (g_pumpkin, "#F5862B", False),
    "eggplant": (g_eggplant, "#7E3FA0", False),
    "pepper": (g_pepper, "#E53935", False),
    "strawberry": (g_strawberry, "#E53935", False),
    "melon": (g_melon, "#4CAF50", False),
    "potato": (g_potato, "#C9975A", False),
    "pod": (g_pod, "#8BC34A", False),
    "mushroom": (g_mushroom, "#E5533D", False),
    "sunflower": (g_sunflower, "#FFC83D", False),
    "cotton": (g_cotton, "#FFFFFF", False),
    "pineapple": (g_pineapple, "#F2B63D", False),
    "cane": (g_cane, "#9CCC65", False),
    "onion": (g_onion, "#D7A86E", False),
    "bottle": (g_bottle, "#FFFFFF", False),
    "yarn": (g_yarn, "#F4EEE0", False),
    "feather": (g_feather, "#FFFFFF", False),
    "truffle": (g_truffle, "#6D4C41", False),
    "fluff": (g_fluff, "#F8E1E7", False),
    "steak": (g_steak, "#C62828", False),
    "chop": (g_chop, "#D84B4B", False),
    "bacon": (g_bacon, "#E57373", False),
    "plate": (g_plate, "#F2C94C", False),
    "cake": (g_cake, "#F8BBD0", False),
    "bread": (g_bread, "#D9A05B", False),
    "pot": (g_pot, "#8D6E63", False),
    "skewer": (g_skewer, "#C8662F", False),
    "cup": (g_cup, "#F5E0B8", False),
    "dumpling": (g_dumpling, "#FFF3D6", False),
    "pie": (g_pie, "#D9A05B", False),
}
