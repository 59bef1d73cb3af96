"""Colour parsing and the small amount of colour arithmetic the shapes need."""

import colorsys
import re

# The game's named colours, so lists can say "green" instead of "#4CB944".
PALETTE = {
    "felt": "#1E6B47",
    "cream": "#FFF6E5",
    "brown": "#8A5A2B",
    "green": "#4CB944",
    "orange": "#F5A623",
    "red": "#E5533D",
    "gold": "#FFC83D",
    "cyan": "#3DC7FF",
    "sea": "#3AA7E0",
    "sand": "#F2D39B",
    "grass": "#7BC950",
    "soil": "#9C6B3F",
    "card_red": "#D32F2F",
    "card_black": "#222222",
    "card_back": "#2F6FD6",
    "white": "#FFFFFF",
    "black": "#000000",
    "transparent": "#00000000",
}

_HEX = re.compile(r"^#([0-9a-fA-F]{3}|[0-9a-fA-F]{4}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8})$")


class ColourError(ValueError):
    pass


HELP = "use #RGB, #RGBA, #RRGGBB, #RRGGBBAA or one of: %s" % ", ".join(sorted(PALETTE))


def parse(value):
    """Returns an (r, g, b, a) tuple for "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a palette name."""
    if isinstance(value, (list, tuple)) and len(value) == 4 and all(isinstance(v, int) for v in value):
        return tuple(value)
    if not isinstance(value, str):
        raise ColourError("colour must be a string, got %s" % _show(value))
    text = PALETTE.get(value.lower(), value)
    m = _HEX.match(text)
    if not m:
        raise ColourError("bad colour %s" % _show(value))
    digits = m.group(1)
    if len(digits) in (3, 4):
        digits = "".join(d * 2 for d in digits)
    if len(digits) == 6:
        digits += "FF"
    return tuple(int(digits[i:i + 2], 16) for i in range(0, 8, 2))


def _show(value):
    return '"%s"' % value if isinstance(value, str) else repr(value)


def with_alpha(c, alpha):
    return (c[0], c[1], c[2], max(0, min(255, int(round(alpha)))))


def _hls(c):
    return colorsys.rgb_to_hls(c[0] / 255.0, c[1] / 255.0, c[2] / 255.0)


def _from_hls(h, l, s, a):
    r, g, b = colorsys.hls_to_rgb(h, max(0.0, min(1.0, l)), max(0.0, min(1.0, s)))
    return (int(round(r * 255)), int(round(g * 255)), int(round(b * 255)), a)


def darker(c, amount=0.32):
    """The outline colour of a fill: same hue, darker and a little richer."""
    h, l, s = _hls(c)
    return _from_hls(h, l * (1.0 - amount), min(1.0, s * 1.08 + 0.04), c[3])


def lighter(c, amount=0.25):
    h, l, s = _hls(c)
    return _from_hls(h, l + (1.0 - l) * amount, s, c[3])


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def luma(c):
    return (0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]) / 255.0


def is_light(c):
    return luma(c) > 0.72
