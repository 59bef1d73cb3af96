#!/usr/bin/env python3
"""Packs folders of sprites into engine sprite atlases, or into packed atlases.

    pack_atlas.py --in DIR --out DIR [--padding N] [--max-width W] [--quiet]
    pack_atlas.py --packed --in DIR --out DIR (--scrambler PROGRAM [--secrets FILE] | --plain) [...]

Every folder below --in that holds PNG files becomes one atlas at the same relative path
below --out: the folder "Atlas/Goods" gives Atlas/Goods.png (the sheet) and
Atlas/Goods.atlas.json (the named rectangles). Each sprite is named after its file without
".png"; a "<file>.png.meta.json" beside it (the art tool writes one for nine-slice sprites)
gives its border and pivot. The sheet uses one pixels-per-unit value for every sprite: the
first sidecar's, else 100.

With --packed, every folder directly below --in becomes a packed atlas of the game's own form:
OUT/<Name>.txt, the Base64 text of the sheet PNG, and OUT/<Name>_Data.txt, the sprite list as
{"sprites":[{"name","x","y","width","height","pivotX","pivotY","borderLeft","borderBottom",
"borderRight","borderTop"}]} with (x, y) the lower-left corner counted from the sheet's
lower-left corner. Both are scrambled by the game's own tool ("PROGRAM text --in A --out B",
that is cove-tables), so the text key is the game's.

Packing is deterministic (tallest first, then by name, in shelves) and files whose content
did not change are left untouched, so later build steps see no new time stamps."""

import argparse
import base64
import importlib.util
import io
import json
import os
import subprocess
import sys
import tempfile


def _ensure_pillow():
    if importlib.util.find_spec("PIL") is not None:
        return
    # A private Python (pyenv, venv) may shadow the system one that has python3-pil.
    system = "/usr/bin/python3"
    if os.path.realpath(sys.executable) != os.path.realpath(system) and os.path.exists(system) \
            and not os.environ.get("COVE_ATLAS_REEXEC"):
        os.environ["COVE_ATLAS_REEXEC"] = "1"
        os.execv(system, [system] + sys.argv)
    sys.stderr.write("pack_atlas: error: Pillow is missing; install python3-pil (scripts/setup.sh)\n")
    sys.exit(2)


class PackError(Exception):
    pass


def _write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except OSError:
        pass
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True


def _read_meta(png_path):
    meta_path = png_path + ".meta.json"
    if not os.path.exists(meta_path):
        return {}
    try:
        with open(meta_path, encoding="utf-8") as f:
            meta = json.load(f)
    except (OSError, ValueError) as ex:
        raise PackError("%s: unreadable sidecar (%s)" % (meta_path, ex))
    if not isinstance(meta, dict):
        raise PackError("%s: the sidecar is no JSON object" % meta_path)
    return meta


def shelf_pack(sizes, padding, max_width):
    """Places (name, w, h) boxes in shelves; returns ({name: (x, y)}, sheet_w, sheet_h)."""
    order = sorted(sizes, key=lambda s: (-s[2], -s[1], s[0]))
    widest = max((s[1] for s in order), default=1)
    width = max(widest + 2 * padding, 1)
    area = sum((s[1] + padding) * (s[2] + padding) for s in order)
    # Aim for a roughly square sheet, never narrower than the widest sprite.
    while width * width < area and width < max_width:
        width *= 2
    width = max(min(width, max_width), widest + 2 * padding)
    places, x, y, shelf = {}, padding, padding, 0
    for name, w, h in order:
        if x + w + padding > width and x > padding:
            x, y, shelf = padding, y + shelf + padding, 0
        places[name] = (x, y)
        x += w + padding
        shelf = max(shelf, h)
    return places, width, y + shelf + padding


def build_sheet(folder, padding, max_width):
    """Packs the PNGs of one folder into one sheet.

    Returns (png bytes, sheet width, sheet height, pixels per unit, placed) where placed lists
    (name, x, y, w, h, meta) with (x, y) the top-left corner, y counted down; None when the
    folder holds no PNG."""
    from PIL import Image

    names = sorted(f[:-4] for f in os.listdir(folder) if f.endswith(".png"))
    if not names:
        return None
    images, metas = {}, {}
    for name in names:
        path = os.path.join(folder, name + ".png")
        try:
            with Image.open(path) as img:
                images[name] = img.convert("RGBA")
        except OSError as ex:
            raise PackError("%s: not an image (%s)" % (path, ex))
        metas[name] = _read_meta(path)
    places, width, height = shelf_pack([(n, images[n].width, images[n].height) for n in names], padding,
                                       max_width)
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    ppu = None
    placed = []
    for name in names:
        x, y = places[name]
        img = images[name]
        sheet.paste(img, (x, y))
        meta = metas[name]
        if ppu is None and "pixelsPerUnit" in meta:
            ppu = meta["pixelsPerUnit"]
        placed.append((name, x, y, img.width, img.height, meta))
    buf = io.BytesIO()
    sheet.save(buf, format="PNG", optimize=False, compress_level=9)
    return buf.getvalue(), width, height, ppu if ppu is not None else 100, placed


def pack_folder(folder, out_base, padding, max_width):
    """Packs the PNGs of one folder into out_base.png and out_base.atlas.json; returns the files written."""
    built = build_sheet(folder, padding, max_width)
    if built is None:
        return []
    png, _, _, ppu, placed = built
    sprites = []
    for name, x, y, w, h, meta in placed:
        entry = {"name": name, "rect": [x, y, w, h]}
        if "pivot" in meta:
            entry["pivot"] = meta["pivot"]
        if "border" in meta:
            entry["border"] = meta["border"]
        sprites.append(entry)
    stem = os.path.basename(out_base)
    doc = {"texture": stem, "pixelsPerUnit": ppu, "sprites": sprites}
    written = []
    if _write_if_changed(out_base + ".png", png):
        written.append(out_base + ".png")
    text = json.dumps(doc, indent=1, ensure_ascii=False) + "\n"
    if _write_if_changed(out_base + ".atlas.json", text.encode("utf-8")):
        written.append(out_base + ".atlas.json")
    return written


def _number(value, what, path):
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        raise PackError("%s: %s is no number" % (path, what))
    return value


def packed_texts(folder, padding, max_width):
    """The two readable texts of a packed atlas: (Base64 of the sheet PNG, AtlasMetaData JSON),
    or None for a folder without PNGs. Sprite records count y up from the sheet's bottom edge
    and carry the sidecar's border as borderLeft/Bottom/Right/Top."""
    built = build_sheet(folder, padding, max_width)
    if built is None:
        return None
    png, _, height, _, placed = built
    sprites = []
    for name, x, y, w, h, meta in placed:
        where = os.path.join(folder, name + ".png.meta.json")
        pivot = meta.get("pivot", [0.5, 0.5])
        border = meta.get("border", [0, 0, 0, 0])
        if not isinstance(pivot, list) or len(pivot) != 2:
            raise PackError("%s: pivot must be [x, y]" % where)
        if not isinstance(border, list) or len(border) != 4:
            raise PackError("%s: border must be [left, bottom, right, top]" % where)
        pivot = [_number(v, "pivot", where) for v in pivot]
        border = [_number(v, "border", where) for v in border]
        sprites.append({"name": name, "x": x, "y": height - y - h, "width": w, "height": h,
                        "pivotX": pivot[0], "pivotY": pivot[1],
                        "borderLeft": border[0], "borderBottom": border[1],
                        "borderRight": border[2], "borderTop": border[3]})
    data = json.dumps({"sprites": sprites}, ensure_ascii=False, separators=(",", ":"))
    return base64.b64encode(png).decode("ascii"), data


def run_scrambler(scrambler, secrets, text, is_json):
    """The text scrambled by the game's own tool (cove-tables text), as bytes."""
    with tempfile.TemporaryDirectory(prefix="pack-atlas-") as tmp:
        src = os.path.join(tmp, "in.txt")
        dst = os.path.join(tmp, "out.txt")
        with open(src, "wb") as f:
            f.write(text.encode("utf-8"))
        cmd = [scrambler, "text", "--in", src, "--out", dst]
        if is_json:
            cmd.append("--json")
        if secrets:
            cmd += ["--secrets", secrets]
        done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if done.returncode != 0 or not os.path.exists(dst):
            raise PackError("the scrambler failed (%s): %s" % (" ".join(cmd),
                                                              done.stderr.decode("utf-8", "replace").strip()))
        with open(dst, "rb") as f:
            return f.read()


def pack_packed_tree(src, out, scrambler=None, secrets=None, padding=2, max_width=2048):
    """Packs every folder of PNGs directly below src into a packed atlas of the same name:
    out/<Name>.txt (the sheet) and out/<Name>_Data.txt (the sprite list), both scrambled by
    `scrambler`, or readable when it is None. Returns (atlases, files written)."""
    atlases, written = [], []
    for root, dirs, files in os.walk(src):
        dirs.sort()
        if not any(f.endswith(".png") for f in files):
            continue
        rel = os.path.relpath(root, src)
        if rel == ".":
            raise PackError("%s: sprites must sit in a folder named after their atlas" % src)
        if os.sep in rel or (os.altsep and os.altsep in rel):
            raise PackError("%s: a packed atlas is one folder directly below %s" % (root, src))
        texts = packed_texts(root, padding, max_width)
        for suffix, text, is_json in (("", texts[0], False), ("_Data", texts[1], True)):
            data = run_scrambler(scrambler, secrets, text, is_json) if scrambler else text.encode("utf-8")
            path = os.path.join(out, rel + suffix + ".txt")
            if _write_if_changed(path, data):
                written.append(path)
        atlases.append(rel)
    return atlases, written


def pack_tree(src, out, padding=2, max_width=2048):
    """Packs every folder of PNGs below src; returns (atlases, files written)."""
    atlases, written = [], []
    for root, dirs, files in os.walk(src):
        dirs.sort()
        if not any(f.endswith(".png") for f in files):
            continue
        rel = os.path.relpath(root, src)
        if rel == ".":
            raise PackError("%s: sprites must sit in a folder named after their atlas" % src)
        out_base = os.path.join(out, rel)
        written += pack_folder(root, out_base, padding, max_width)
        atlases.append(rel.replace(os.sep, "/"))
    return atlases, written


def main(argv=None):
    ap = argparse.ArgumentParser(prog="pack_atlas", description="Pack folders of sprites into atlases.")
    ap.add_argument("--in", dest="src", required=True, metavar="DIR")
    ap.add_argument("--out", required=True, metavar="DIR")
    ap.add_argument("--padding", type=int, default=2)
    ap.add_argument("--max-width", type=int, default=2048)
    ap.add_argument("--packed", action="store_true",
                    help="write packed atlases (scrambled Base64 sheet + sprite list) instead of engine atlases")
    ap.add_argument("--scrambler", metavar="PROGRAM", help="the game's text scrambler (cove-tables)")
    ap.add_argument("--secrets", metavar="FILE", help="settings file with the text key, passed to the scrambler")
    ap.add_argument("--plain", action="store_true", help="packed atlases left readable (for review only)")
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args(argv)
    if args.padding < 0 or args.max_width < 16:
        sys.stderr.write("pack_atlas: error: padding must be >= 0 and max-width >= 16\n")
        return 1
    if args.packed and not args.scrambler and not args.plain:
        # A packed atlas shipped readable would not load: say so instead of writing one.
        sys.stderr.write("pack_atlas: error: --packed needs --scrambler PROGRAM (or --plain)\n")
        return 1
    _ensure_pillow()
    src, out = os.path.abspath(args.src), os.path.abspath(args.out)
    try:
        if args.packed:
            atlases, written = pack_packed_tree(src, out, None if args.plain else args.scrambler, args.secrets,
                                                args.padding, args.max_width)
        else:
            atlases, written = pack_tree(src, out, args.padding, args.max_width)
    except PackError as ex:
        sys.stderr.write("pack_atlas: error: %s\n" % ex)
        return 1
    if not args.quiet:
        print("pack_atlas: %d atlases, %d files written" % (len(atlases), len(written)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
