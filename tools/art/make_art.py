#!/usr/bin/env python3
"""Renders the game's placeholder sprites from readable JSON lists.

    make_art.py --in LIST.json [LIST.json ...] --out DIR [--sheet SHEET.png] [--only NAME ...]

Each entry becomes DIR/<name>.png; entries with a nine-slice "border" also get
DIR/<name>.png.meta.json. The lists are checked as a whole first: on any problem the
tool names the file and entry, writes nothing and exits with status 1. See README.md
for the entry keys."""

import argparse
import importlib.util
import os
import sys


def _ensure_pillow():
    if importlib.util.find_spec("PIL") is not None:
        return
    # A private Python (pyenv, venv) may shadow the system one that has python3-pil.
    system = "/usr/bin/python3"
    if os.path.realpath(sys.executable) != os.path.realpath(system) and os.path.exists(system) \
            and not os.environ.get("COVE_ART_REEXEC"):
        os.environ["COVE_ART_REEXEC"] = "1"
        os.execv(system, [system] + sys.argv)
    sys.stderr.write("make_art: error: Pillow is missing; install python3-pil (scripts/setup.sh)\n")
    sys.exit(2)


_ensure_pillow()
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from covart import canvas, render, sheet, spec  # noqa: E402


def _write_if_changed(path, data):
    """Leaves unchanged files alone so later build steps see no new time stamp."""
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


def main(argv=None):
    ap = argparse.ArgumentParser(prog="make_art", description="Render placeholder sprites from JSON lists.")
    ap.add_argument("--in", dest="inputs", nargs="+", required=True, metavar="FILE", help="art list(s)")
    ap.add_argument("--out", required=True, metavar="DIR", help="output folder")
    ap.add_argument("--sheet", metavar="FILE", help="also write a contact sheet of everything rendered")
    ap.add_argument("--only", nargs="+", metavar="NAME", help="render just these entries")
    ap.add_argument("--quiet", action="store_true", help="no summary line")
    args = ap.parse_args(argv)

    try:
        entries = spec.load(args.inputs)
    except spec.ListError as ex:
        for line in str(ex).splitlines():
            sys.stderr.write("make_art: error: %s\n" % line)
        return 1
    if args.only:
        wanted = set(args.only)
        missing = sorted(wanted - {e["name"] for e in entries})
        if missing:
            sys.stderr.write("make_art: error: no entry named %s\n" % ", ".join(missing))
            return 1
        entries = [e for e in entries if e["name"] in wanted]

    if not os.path.exists(canvas.FONT_PATH):
        sys.stderr.write("make_art: error: font %s is missing; install fonts-wqy-microhei\n" % canvas.FONT_PATH)
        return 2
    out_root = os.path.abspath(args.out)
    written = 0
    shown = []
    for e in entries:
        try:
            img = render.render(e)
        except Exception as ex:  # a drawing fault is reported against its entry, not as a trace
            sys.stderr.write('make_art: error: entry "%s": cannot draw it: %s: %s\n'
                             % (e["name"], type(ex).__name__, ex))
            return 1
        path = os.path.join(out_root, *e["name"].split("/")) + ".png"
        written += _write_if_changed(path, render.png_bytes(img))
        meta = render.sidecar(e)
        if meta is not None:
            written += _write_if_changed(path + ".meta.json", meta)
        if args.sheet:
            shown.append((e["name"], img))
    if args.sheet:
        _write_if_changed(os.path.abspath(args.sheet), render.png_bytes(sheet.make(shown)))
    if not args.quiet:
        print("make_art: %d images, %d files updated in %s" % (len(entries), written, out_root))
    return 0


if __name__ == "__main__":
    sys.exit(main())
