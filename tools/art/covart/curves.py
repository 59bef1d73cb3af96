"""Point lists of the curves the glyph tables share: arcs and pointed leaves."""

import math


def arc_points(x, y, r, a0, a1, steps=None):
    n = steps or max(8, int(abs(a1 - a0) / 4))
    return [(x + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             y + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def leaf_points(bx, by, angle, length, width, n=24):
    """A pointed leaf from its base along `angle` degrees."""
    a = math.radians(angle)
    c, s = math.cos(a), math.sin(a)
    side1, side2 = [], []
    for i in range(n + 1):
        t = i / n
        u = t * length
        v = width * math.sin(math.pi * t) ** 0.85 * (1.0 - 0.25 * t)
        side1.append((u, -v))
        side2.append((u, v))
    pts = side1 + side2[::-1][1:-1]
    return [(bx + u * c - v * s, by + u * s + v * c) for u, v in pts]
