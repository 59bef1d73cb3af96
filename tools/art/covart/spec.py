"""Reading and checking art lists.

A list file is a JSON array of entries, or an object {"defaults": {...}, "entries": [...]}
whose defaults apply to every entry that does not set the key itself. Every problem is
reported with the file and the entry it is in; nothing is drawn from a list with errors."""

import json
import re
import string

from . import cards, colors, glyphs, world

SHAPES = ["roundrect", "rect", "circle", "badge", "icon", "bar", "gradient", "vignette", "glyph-only",
          "card_face", "card_back", "card_special"] + list(world.RENDERERS)

STYLES = {
    # style: (gloss, lip, inner_line, ring, inset)
    "button": (True, True, False, False, False),
    "panel": (False, False, True, False, False),
    "flat": (False, False, False, False, False),
    "badge": (True, False, False, True, False),
    "track": (False, False, False, False, True),
}

BODY = dict(radius=28, outline_width=6, shadow=8)
# Per-shape defaults; an entry's own keys win.
SHAPE_DEFAULTS = {
    "roundrect": dict(BODY, style="button"),
    "rect": dict(BODY, radius=0, style="flat"),
    "circle": dict(BODY, style="button"),
    "badge": dict(BODY, style="badge"),
    "icon": dict(BODY, style="button"),
    "bar": dict(BODY, style="button"),
    "gradient": dict(radius=0, outline_width=0, shadow=0, style="flat"),
    "vignette": dict(radius=0, outline_width=0, shadow=0, style="flat"),
    "glyph-only": dict(radius=0, outline_width=0, shadow=0, style="flat"),
    "card_face": dict(radius=16, outline_width=3, shadow=0, style="flat", fill="#FFFFFF", outline="#B5B5B5"),
    "card_back": dict(radius=16, outline_width=3, shadow=0, style="flat", fill="#2F6FD6", outline="#B5B5B5"),
    "card_special": dict(radius=16, outline_width=3, shadow=0, style="flat", fill="#FFFFFF", outline="#B5B5B5"),
}
# World art draws its own shading and shadows.
SHAPE_DEFAULTS.update({k: dict(radius=0, outline_width=0, shadow=0, style="flat") for k in world.RENDERERS})

DEFAULT_FILL = {
    "roundrect": "green", "rect": "cream", "circle": "red", "badge": "gold", "icon": "cream", "bar": "green",
    "gradient": None, "vignette": None, "glyph-only": None,
}

# Island item families: one hue each, a glyph and the shape they sit on.
FAMILIES = {
    "crop": ("#7BC950", "wheat"),
    "animal": ("#FFEFC9", "egg"),
    "meat": ("#E8695A", "drumstick"),
    "fish": ("#3AA7E0", "fish"),
    "dish": ("#F5A623", "bowl"),
    "tool": ("#8FA1B1", "hammer"),
    "recipe": ("#EBD9AE", "scroll"),
}
FAMILY_ALIASES = {"crops": "crop", "animal_product": "animal", "animal_products": "animal", "meats": "meat",
                  "dishes": "dish", "tools": "tool", "recipes": "recipe"}
FAMILY_OUTLINE = {"animal": "#B88A4A", "recipe": "#A0763C"}

KEYS = {
    "name", "size", "shape", "fill", "outline", "outline_width", "radius", "shadow", "pad", "border", "pivot",
    "ppu", "supersample", "text", "text_color", "text_outline", "text_outline_width", "text_size", "text_pos",
    "text_shadow", "text_offset", "bold", "glyph", "glyph_color", "glyph_outline", "glyph_outline_width",
    "glyph_scale", "glyph_rotate", "glyph_offset", "glyph_shadow", "label", "family", "style", "gloss", "lip",
    "inner_line", "ring", "inset", "gradient", "suit", "rank", "special", "overlay", "direction", "center", "edge",
    "strength", "noise", "comment", "cards", "variant", "cell", "cells",
}

SUIT_ALIASES = {"spades": "spade", "hearts": "heart", "clubs": "club", "diamonds": "diamond"}
RANK_NAMES = {"A": 1, "J": 11, "Q": 12, "K": 13}

_NAME = re.compile(r"^[\w\-. ]+(/[\w\-. ]+)*$", re.UNICODE)


class ListError(Exception):
    pass


class Problems:
    def __init__(self):
        self.lines = []

    def add(self, where, message):
        self.lines.append("%s: %s" % (where, message))


def _is_num(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


class _Entry:
    """Checks one raw entry key by key, collecting problems instead of stopping at the first."""

    def __init__(self, raw, where, problems):
        self.raw, self.where, self.p = raw, where, problems
        self.ok = True

    def bad(self, msg):
        self.p.add(self.where, msg)
        self.ok = False

    def colour(self, key, value):
        try:
            return colors.parse(value)
        except colors.ColourError as ex:
            self.bad('%s in "%s" (%s)' % (ex, key, colors.HELP))
            return (0, 0, 0, 255)

    def opt_colour(self, key, allow_false=False):
        v = self.raw.get(key)
        if v is None:
            return None
        if v is False and allow_false:
            return False
        return self.colour(key, v)

    def number(self, key, default, lo=None, hi=None):
        v = self.raw.get(key, default)
        if v is None:
            return None
        if not _is_num(v):
            self.bad('"%s" must be a number, got %s' % (key, json.dumps(v, ensure_ascii=False)))
            return default
        if (lo is not None and v < lo) or (hi is not None and v > hi):
            self.bad('"%s" must be between %s and %s, got %s' % (key, lo, hi, v))
            return default
        return float(v)

    def flag(self, key, default):
        v = self.raw.get(key, default)
        if not isinstance(v, bool):
            self.bad('"%s" must be true or false' % key)
            return default
        return v

    def text(self, key):
        v = self.raw.get(key)
        if v is None:
            return None
        if not isinstance(v, str):
            self.bad('"%s" must be a string' % key)
            return None
        return v

    def pair(self, key, default):
        v = self.raw.get(key, default)
        if not (isinstance(v, list) and len(v) == 2 and all(_is_num(x) for x in v)):
            self.bad('"%s" must be [x, y]' % key)
            return tuple(default)
        return (float(v[0]), float(v[1]))

    def choice(self, key, default, allowed):
        v = self.raw.get(key, default)
        if v not in allowed:
            self.bad('unknown %s %s; known: %s' % (key, json.dumps(v, ensure_ascii=False), ", ".join(allowed)))
            return default
        return v


def check_entry(raw, where, problems):
    """Returns the entry with every field present and typed, or None (problems recorded)."""
    c = _Entry(raw, where, problems)
    for key in sorted(raw):
        if key not in KEYS:
            c.bad('unknown key "%s"' % key)
    e = {}
    name = raw.get("name")
    if not isinstance(name, str) or not name:
        c.bad('missing "name"')
        name = "?"
    elif not _NAME.match(name) or any(part in (".", "..") for part in name.split("/")):
        c.bad('bad name "%s": use letters, digits, "_", "-", "." and "/" between folders' % name)
    e["name"] = name

    family = raw.get("family")
    if family is not None:
        family = FAMILY_ALIASES.get(family, family)
        if family not in FAMILIES:
            c.bad('unknown family %s; known: %s' % (json.dumps(raw.get("family"), ensure_ascii=False),
                                                    ", ".join(FAMILIES)))
            family = None
    e["family"] = family

    shape = raw.get("shape", "icon" if family else None)
    if shape is None:
        c.bad('missing "shape"; known shapes: %s' % ", ".join(SHAPES))
        return None
    if shape not in SHAPES:
        c.bad('unknown shape %s; known shapes: %s' % (json.dumps(shape, ensure_ascii=False), ", ".join(SHAPES)))
        return None
    e["shape"] = shape
    defaults = SHAPE_DEFAULTS[shape]

    size = raw.get("size")
    if size is None and shape.startswith("card_"):
        size = [200, 280]
    if size is None:
        c.bad('missing "size" ([width, height] in pixels)')
        size = [1, 1]
    elif not (isinstance(size, list) and len(size) == 2 and all(isinstance(v, int) and not isinstance(v, bool)
                                                                 and 1 <= v <= 4096 for v in size)):
        c.bad('"size" must be [width, height], whole pixels from 1 to 4096, got %s' % json.dumps(size))
        size = [1, 1]
    e["size"] = tuple(size)

    fill = raw.get("fill")
    if fill is None and family:
        fill = FAMILIES[family][0]
    if fill is None:
        fill = defaults.get("fill", DEFAULT_FILL.get(shape))
    e["fill_given"] = "fill" in raw
    if fill is None:
        e["fill"] = []
    elif isinstance(fill, list):
        if not fill:
            c.bad('"fill" list is empty')
        e["fill"] = [c.colour("fill", v) for v in fill] or [(0, 0, 0, 255)]
    else:
        e["fill"] = [c.colour("fill", fill)]
    if shape == "gradient" and len(e["fill"]) < 1:
        c.bad('"gradient" needs "fill": [colour, colour, ...]')

    outline = raw.get("outline", FAMILY_OUTLINE.get(family) if family else None)
    if outline is None:
        outline = defaults.get("outline")
    e["outline_given"] = "outline" in raw
    e["outline"] = c.colour("outline", outline) if outline is not None else None
    e["outline_width"] = c.number("outline_width", defaults["outline_width"], 0, 64)
    e["radius"] = c.number("radius", defaults["radius"], 0, 2048)
    e["pad"] = c.number("pad", None, 0, 1024)

    sh = raw.get("shadow", defaults["shadow"])
    e["shadow"] = _shadow(c, sh)

    style = c.choice("style", defaults["style"], list(STYLES))
    gloss, lip, inner_line, ring, inset = STYLES[style]
    e["style"] = style
    e["gloss"] = c.flag("gloss", gloss)
    e["lip"] = c.flag("lip", lip)
    e["inner_line"] = c.flag("inner_line", inner_line)
    e["ring"] = c.flag("ring", ring)
    e["inset"] = c.flag("inset", inset)
    e["gradient"] = c.flag("gradient", style != "flat" or shape in ("roundrect", "circle", "badge", "icon", "bar"))

    e["text"] = c.text("text")
    e["label"] = c.text("label")
    e["text_color"] = c.opt_colour("text_color")
    e["text_outline"] = c.opt_colour("text_outline", allow_false=True)
    e["text_outline_width"] = c.number("text_outline_width", None, 0, 1)
    e["text_size"] = c.number("text_size", None, 4, 1024)
    e["text_pos"] = c.choice("text_pos", "center", ["center", "top", "bottom"])
    e["text_shadow"] = c.flag("text_shadow", True)
    e["text_offset"] = c.pair("text_offset", [0, 0])
    e["bold"] = c.number("bold", 0.02, 0, 0.3)

    glyph = raw.get("glyph", FAMILIES[family][1] if family and "glyph" not in raw else None)
    if glyph is not None:
        if not isinstance(glyph, str) or glyphs.resolve(glyph) is None:
            c.bad('unknown glyph %s; known: %s' % (json.dumps(glyph, ensure_ascii=False), ", ".join(glyphs.main_names())))
            glyph = None
    e["glyph"] = glyph
    e["glyph_color"] = c.opt_colour("glyph_color")
    e["glyph_outline"] = c.opt_colour("glyph_outline", allow_false=True)
    e["glyph_outline_width"] = c.number("glyph_outline_width", None, 0, 64)
    e["glyph_scale"] = c.number("glyph_scale", None, 0.05, 2)
    e["glyph_rotate"] = c.number("glyph_rotate", 0, -360, 360)
    e["glyph_offset"] = c.pair("glyph_offset", [0, 0])
    e["glyph_shadow"] = c.flag("glyph_shadow", True)

    e["supersample"] = c.number("supersample", None, 1, 8)
    if e["supersample"] is not None:
        e["supersample"] = int(e["supersample"])
    e["ppu"] = c.number("ppu", 100, 1, 10000)
    e["pivot"] = c.pair("pivot", [0.5, 0.5])
    e["border"] = _border(c, raw.get("border"))

    suit = raw.get("suit")
    if suit is not None:
        suit = SUIT_ALIASES.get(suit, suit)
        if suit not in cards.SUITS:
            c.bad('unknown suit %s; known: %s' % (json.dumps(raw.get("suit")), ", ".join(cards.SUITS)))
            suit = None
    e["suit"] = suit
    e["rank"] = _rank(c, raw.get("rank"))
    if shape == "card_face" and (suit is None) != (e["rank"] is None) and c.ok:
        c.bad('a card face needs both "suit" and "rank" (or neither, for a blank body)')
    special = raw.get("special")
    if shape == "card_special":
        if special not in cards.SPECIALS:
            c.bad('unknown special %s; known: %s' % (json.dumps(special), ", ".join(cards.SPECIALS)))
    e["special"] = special
    e["overlay"] = c.flag("overlay", False)
    e["direction"] = c.choice("direction", "vertical", ["vertical", "horizontal", "radial"])
    e["center"] = c.opt_colour("center")
    e["edge"] = c.opt_colour("edge")
    e["strength"] = c.number("strength", 1.0, 0, 4)
    e["noise"] = c.number("noise", 0.0, 0, 1)

    if shape in world.VARIANTS:
        e["variant"] = c.choice("variant", world.VARIANTS[shape][0], world.VARIANTS[shape])
        cell = raw.get("cell", e["size"][1])
        if not (_is_num(cell) or (isinstance(cell, list) and len(cell) == 2 and all(_is_num(v) for v in cell))):
            c.bad('"cell" must be a height in pixels or [width, height]')
            cell = e["size"][1]
        e["cell"] = cell
        e["cells"] = c.pair("cells", [1, 1])
    if shape == "glyph-only" and not e["glyph"] and not e["text"]:
        c.bad('"glyph-only" needs a "glyph" or a "text"')
    return e if c.ok else None


def _shadow(c, v):
    if v is False or v is None or v == 0:
        return None
    if v is True:
        v = 8
    if _is_num(v):
        if v < 0 or v > 256:
            c.bad('"shadow" must be between 0 and 256')
            return None
        return dict(blur=float(v), dx=0.0, dy=round(v * 0.5), colour=(40, 24, 8, 95))
    if isinstance(v, dict):
        unknown = sorted(set(v) - {"blur", "dx", "dy", "color", "opacity"})
        if unknown:
            c.bad('unknown "shadow" key(s): %s' % ", ".join(unknown))
        blur, dx, dy = v.get("blur", 8), v.get("dx", 0), v.get("dy", 4)
        if not all(_is_num(x) for x in (blur, dx, dy)):
            c.bad('"shadow" blur, dx and dy must be numbers')
            return None
        col = c.colour("shadow.color", v.get("color", "#28180800"))
        op = v.get("opacity")
        if op is not None:
            if not _is_num(op) or not 0 <= op <= 1:
                c.bad('"shadow" opacity must be between 0 and 1')
                op = 0.37
            col = colors.with_alpha(col, op * 255)
        elif "color" not in v:
            col = (40, 24, 8, 95)
        return dict(blur=float(blur), dx=float(dx), dy=float(dy), colour=col)
    c.bad('"shadow" must be false, a blur in pixels or {"blur", "dx", "dy", "color", "opacity"}')
    return None


def _border(c, v):
    if v is None:
        return None
    if v == "auto":
        return "auto"
    if isinstance(v, list) and len(v) == 4 and all(isinstance(x, int) and not isinstance(x, bool) and x >= 0
                                                   for x in v):
        w, h = c.raw.get("size", [0, 0]) if isinstance(c.raw.get("size"), list) else (0, 0)
        if _is_num(w) and _is_num(h) and (v[0] + v[2] > w or v[1] + v[3] > h) and w and h:
            c.bad('"border" %s is larger than the image %sx%s' % (v, w, h))
        return list(v)
    c.bad('"border" must be [left, bottom, right, top] in whole pixels, or "auto"')
    return None


def _rank(c, v):
    if v is None:
        return None
    if isinstance(v, str) and v.upper() in RANK_NAMES:
        return RANK_NAMES[v.upper()]
    if isinstance(v, str) and v.isdigit():
        v = int(v)
    if isinstance(v, int) and not isinstance(v, bool) and 1 <= v <= 13:
        return v
    c.bad('"rank" must be 1-13, "A", "J", "Q" or "K", got %s' % json.dumps(v))
    return None


# --- generators --------------------------------------------------------------------

CARD_FIELDS = ("suit", "Suit", "rank", "label", "colour", "color", "suit_colour", "suit_color", "suit_index")
_TEMPLATED = ("name", "text", "label", "glyph", "text_color", "glyph_color", "fill", "outline")


def expand_cards(raw, where, problems):
    """One entry per card from {"cards": {"name": "...{suit}_{rank}", "suits": [...], "ranks": [...]}, ...}."""
    gen = raw["cards"]
    if not isinstance(gen, dict):
        problems.add(where, '"cards" must be an object with "name", and optionally "suits" and "ranks"')
        return []
    unknown = sorted(set(gen) - {"name", "suits", "ranks", "suit_names"})
    if unknown:
        problems.add(where, 'unknown "cards" key(s): %s' % ", ".join(unknown))
        return []
    template = gen.get("name", "Card/card_{suit}_{rank}")
    suits = gen.get("suits", list(cards.SUITS))
    ranks = gen.get("ranks", list(range(1, 14)))
    suit_names = gen.get("suit_names", {})
    if not isinstance(template, str) or not isinstance(suits, list) or not isinstance(ranks, list) \
            or not isinstance(suit_names, dict):
        problems.add(where, '"cards": "name" is a string, "suits" and "ranks" are lists, "suit_names" an object')
        return []
    for key in _TEMPLATED:
        v = template if key == "name" else raw.get(key)
        if isinstance(v, str):
            for _, field, _, _ in string.Formatter().parse(v):
                if field is not None and field not in CARD_FIELDS:
                    problems.add(where, 'unknown placeholder {%s} in "%s"; known: %s'
                                 % (field, key, ", ".join(CARD_FIELDS)))
                    return []
    base = {k: v for k, v in raw.items() if k != "cards"}
    base.setdefault("shape", "card_face")
    out = []
    for si, suit in enumerate(suits):
        s = SUIT_ALIASES.get(suit, suit) if isinstance(suit, str) else suit
        if s not in cards.SUITS:
            problems.add(where, 'unknown suit %s in "cards"; known: %s' % (json.dumps(suit), ", ".join(cards.SUITS)))
            return []
        shown = suit_names.get(s, s)
        for rank in ranks:
            r = _rank(_Entry({}, where, problems), rank)
            if r is None:
                return []
            colour = cards.suit_colour(s)
            fields = {
                "suit": shown, "Suit": shown[:1].upper() + shown[1:], "rank": r, "label": cards.rank_label(r),
                "colour": "Red" if colour == cards.RED else "Black", "suit_index": si,
                "suit_colour": "#%02X%02X%02X" % colour[:3],
            }
            fields["color"], fields["suit_color"] = fields["colour"], fields["suit_colour"]
            entry = dict(base, name=template)
            for key in _TEMPLATED:
                if isinstance(entry.get(key), str):
                    entry[key] = entry[key].format(**fields)
            if entry["shape"] in ("card_face",):
                entry.setdefault("suit", s)
                entry.setdefault("rank", r)
            out.append(entry)
    return out


def load(paths):
    """Reads and checks every list; returns the entries in order or raises ListError with all problems."""
    problems = Problems()
    entries, seen = [], {}
    for path in paths:
        try:
            with open(path, encoding="utf-8") as f:
                doc = json.load(f)
        except OSError as ex:
            problems.add(path, "cannot read: %s" % ex.strerror)
            continue
        except ValueError as ex:
            problems.add(path, "not valid JSON: %s" % ex)
            continue
        defaults = {}
        if isinstance(doc, dict):
            unknown = sorted(set(doc) - {"defaults", "entries", "comment"})
            defaults = doc.get("defaults", {})
            doc = doc.get("entries")
            if unknown:
                problems.add(path, 'unknown top-level key(s): %s' % ", ".join(unknown))
            if not isinstance(defaults, dict):
                problems.add(path, '"defaults" must be an object')
                defaults = {}
        if not isinstance(doc, list):
            problems.add(path, 'expected a list of entries, or {"defaults": {...}, "entries": [...]}')
            continue
        for i, raw in enumerate(doc):
            where = "%s: entry %d" % (path, i + 1)
            if not isinstance(raw, dict):
                problems.add(where, "an entry must be an object")
                continue
            if isinstance(raw.get("name"), str):
                where += ' ("%s")' % raw["name"]
            raw = dict(defaults, **raw)
            expanded = expand_cards(raw, where, problems) if "cards" in raw else [raw]
            for item in expanded:
                w = where if item is raw else '%s: entry %d card "%s"' % (path, i + 1, item.get("name"))
                e = check_entry(item, w, problems)
                key = item.get("name")
                if e is None:
                    if isinstance(key, str) and key not in seen:
                        seen[key] = (w, None)  # still reserve it, so a second use is reported too
                    continue
                if key in seen:
                    if seen[key][1] == item:
                        continue  # the same card twice from a generator (e.g. one rank image per colour)
                    problems.add(w, 'name "%s" is already used by %s' % (key, seen[key][0]))
                    continue
                seen[key] = (w, item)
                entries.append(e)
    if problems.lines:
        raise ListError("\n".join(problems.lines))
    return entries
