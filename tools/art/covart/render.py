"""Turns checked entries into PNG bytes and nine-slice sidecars."""

import io
import json

from . import cards, shapes, world

RENDERERS = {
    "roundrect": lambda e: shapes.render_body_shape(e, "rrect"),
    "rect": lambda e: shapes.render_body_shape(e, "rrect"),
    "circle": lambda e: shapes.render_body_shape(e, "ellipse"),
    "badge": lambda e: shapes.render_body_shape(e, "ellipse"),
    "icon": lambda e: shapes.render_body_shape(e, "rrect"),
    "bar": lambda e: shapes.render_body_shape(e, "pill"),
    "gradient": shapes.render_gradient,
    "vignette": shapes.render_vignette,
    "glyph-only": shapes.render_glyph_only,
    "card_face": cards.render_face,
    "card_back": cards.render_back,
    "card_special": cards.render_special,
    **world.RENDERERS,
}


def render(entry):
    img = RENDERERS[entry["shape"]](entry)
    if img.size != tuple(entry["size"]):
        raise AssertionError("%s: drew %s, wanted %s" % (entry["name"], img.size, entry["size"]))
    return img


def png_bytes(img):
    # No text chunks and no time stamp, so the same list always gives the same file.
    buf = io.BytesIO()
    img.save(buf, "PNG", compress_level=9)
    return buf.getvalue()


def sidecar(entry):
    """The engine's import settings for a nine-slice sprite, or None when it has no border."""
    border = entry["border"]
    if border is None and entry["shape"] in world.RENDERERS:
        border = [0, 0, 0, 0]  # world art stands on its pivot, so it always carries one
    if border is None:
        return None
    if border == "auto":
        border = shapes.auto_border(entry)
    w, h = entry["size"]
    border = [max(0, min(int(b), lim)) for b, lim in zip(border, (w, h, w, h))]
    meta = {"border": border, "pivot": list(entry["pivot"]), "pixelsPerUnit": _num(entry["ppu"])}
    return (json.dumps(meta) + "\n").encode("utf-8")


def _num(v):
    return int(v) if float(v).is_integer() else v
