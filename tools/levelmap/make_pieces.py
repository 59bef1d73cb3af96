#!/usr/bin/env python3
"""Writes the level map's piece templates and their table from a recorded seed.

    python3 tools/levelmap/make_pieces.py [--root REPO]

Each piece holds LEVELS_PER_PIECE buttons on a winding road, scenery kept clear of the road,
and a landscape picture shared by a run of pieces. The vertical map climbs along y, the
horizontal one runs along x; both share one layout, turned. Output:
  assets/Resources/LevelMapPrefabs/Vertical/LevelMapItem<n>.prefab.json
  assets/Resources/LevelMapPrefabs/Horizontal/LevelMapItem<n>.prefab.json
  assets/tables/TBL_LevelMap.json
The same seed always gives the same bytes.
"""
import argparse
import json
import math
import os
import random

SEED = 20261226
LEVELS = 300
LEVELS_PER_PIECE = 10
PIECES = LEVELS // LEVELS_PER_PIECE
# A piece fills a portrait view: 10.8 x 19.2 world units (100 pixels a unit at 1080 x 1920).
ACROSS = 10.8
ALONG = 19.2
PIECES_PER_LANDSCAPE = 5
LANDSCAPES = 6
# Scenery that suits each landscape (Map1 ... Map6), with a tint for the snow.
SCENERY = {
    1: ["Tree", "Tree", "Bush", "Flower", "House", "Pond"],
    2: ["Tree", "Bush", "Bush", "Flower", "Flower", "Wheat"],
    3: ["Rock", "Rock", "Bush", "Pond", "Wheat"],
    4: ["Wheat", "Wheat", "Tree", "House", "Rock"],
    5: ["Tree", "Rock", "Rock", "House", "Pond"],
    6: ["Tree", "Tree", "Tree", "Bush", "Pond", "House"],
}
TINT = {5: "#E3F0F7"}
SCALE = {"Tree": 1.1, "Bush": 1.0, "Flower": 1.0, "House": 1.0, "Pond": 1.0, "Rock": 1.0, "Wheat": 0.9}
ROAD = "#FFF1CC"


def road_x(n, i):
    """The road's offset across the map at button i of piece n: a slow wave that continues
    from piece to piece, so the last button of a piece leads on to the next piece's first."""
    k = (n - 1) * LEVELS_PER_PIECE + i
    return round(3.1 * math.sin(k * 0.78) + 0.5 * math.sin(k * 0.23), 2)


# The first piece starts its road higher, clear of the menu's Play button at the bottom.
FIRST_PIECE_START = -4.6


def along(i, n=2):
    step = ALONG / LEVELS_PER_PIECE
    last = -ALONG / 2 + step * (LEVELS_PER_PIECE - 0.5)
    if n == 1:
        return round(FIRST_PIECE_START + (last - FIRST_PIECE_START) * i / (LEVELS_PER_PIECE - 1), 2)
    return round(-ALONG / 2 + step * (i + 0.5), 2)


def text_mesh(text, colour, order, z):
    return {"type": "TextMesh", "text": text, "fontSize": 64, "characterSize": 0.09, "anchor": "MiddleCenter",
            "fontStyle": "Bold", "color": colour, "sortingOrder": order}


def button(n, i, horizontal):
    a, c = along(i, n), road_x(n, i)
    # The next button, on this piece or the first of the next.
    na = along(i + 1, n) if i + 1 < LEVELS_PER_PIECE else along(0, n + 1) + ALONG
    nc = road_x(n, i + 1)
    # One waypoint halfway, pushed outwards so the road curves between buttons.
    ma, mc = (na - a) / 2, (nc - c) / 2 + (0.6 if (i % 2) else -0.6)
    pos = [a, c, 0] if horizontal else [c, a, 0]
    way = [round(ma, 2), round(mc, 2), 0] if horizontal else [round(mc, 2), round(ma, 2), 0]
    star_y = -0.95
    stars = [{"name": "Star%d" % s, "transform": {"position": [(s - 2) * 0.5, star_y - (0.1 if s == 2 else 0), -0.02]},
              "components": [{"type": "SpriteRenderer", "sprite": "LevelMapAtlas/LevelMapBt#Star", "sortingOrder": 16}]}
             for s in (1, 2, 3)]
    return {
        "name": "LevelBt",
        "transform": {"position": pos},
        "components": [{"type": "LevelBt"}, {"type": "BoxCollider2D", "size": [1.5, 1.5]}],
        "children": [
            {"name": "Line", "components": [{"type": "LineRenderer", "useWorldSpace": True, "startWidth": 0.42,
                                             "endWidth": 0.42, "startColor": ROAD, "endColor": ROAD,
                                             "sortingOrder": -40}]},
            {"name": "Points", "children": [{"name": "P1", "transform": {"position": way}}]},
            {"name": "BtIcon", "components": [{"type": "SpriteRenderer",
                                               "sprite": "LevelMapAtlas/LevelMapBt#LevelBt_No", "sortingOrder": 10}]},
            {"name": "Num", "transform": {"position": [0, 0.02, -0.01]},
             "components": [text_mesh("", "#FFFFFF", 13, 0)],
             "children": [{"name": "Shadow", "transform": {"position": [0.04, -0.05, 0.005]},
                           "components": [text_mesh("", "#5A3A1AD0", 12, 0)]}]},
            {"name": "Panel", "children": [{"name": "NumText", "transform": {"position": [0, 0, -0.01]},
                                            "components": [{"type": "SpriteRenderer", "sortingOrder": 14}]}] + stars},
        ],
    }


def scenery(n, horizontal, rng):
    landscape = ((n - 1) // PIECES_PER_LANDSCAPE) % LANDSCAPES + 1
    kinds = SCENERY[landscape]
    placed = []
    tries = 0
    while len(placed) < 11 and tries < 400:
        tries += 1
        a = rng.uniform(-ALONG / 2 + 0.8, ALONG / 2 - 0.8)
        c = rng.uniform(-ACROSS / 2 + 0.7, ACROSS / 2 - 0.7)
        # Keep clear of the road: compare with the road between the nearest buttons.
        # The first piece's bottom lies under the menu's bottom buttons.
        if n == 1 and a < FIRST_PIECE_START - 1.0:
            continue
        near = [j for j in range(LEVELS_PER_PIECE) if abs(along(j, n) - a) < 2.2]
        if any(abs(c - road_x(n, j)) < 1.9 for j in near):
            continue
        if any((a - pa) ** 2 + (c - pc) ** 2 < 1.7 ** 2 for pa, pc, _ in placed):
            continue
        placed.append((round(a, 2), round(c, 2), rng.choice(kinds)))
    nodes = []
    for k, (a, c, kind) in enumerate(placed):
        s = SCALE[kind] * rng.choice([0.85, 1.0, 1.15])
        scale = [round(s, 2), round(s * (0.6 if kind == "Pond" else 1.0), 2), 1]
        comp = {"type": "SpriteRenderer", "sprite": "LevelMapImage/Decor/" + kind, "sortingOrder": -60 + (k % 5)}
        if landscape in TINT and kind in ("Tree", "Bush"):
            comp["color"] = TINT[landscape]
        nodes.append({"name": kind, "transform": {"position": [a, c, 0] if horizontal else [c, a, 0], "scale": scale},
                      "components": [comp]})
    return landscape, nodes


def piece(n, horizontal):
    rng = random.Random(SEED * 1000 + n)
    landscape, decor = scenery(n, horizontal, rng)
    size = [ALONG, ACROSS] if horizontal else [ACROSS, ALONG]
    return {
        "name": "LevelMapItem%d" % n,
        "comment": "Map piece %d: levels %d to %d on a winding road." % (
            n, (n - 1) * LEVELS_PER_PIECE + 1, n * LEVELS_PER_PIECE),
        "components": [{"type": "SpriteRenderer", "sprite": "LevelMapImage/Vertical/Map%d" % landscape,
                        "drawMode": "Sliced", "size": size, "sortingOrder": -100}],
        "children": [{"name": "Decor", "children": decor}] + [button(n, i, horizontal) for i in range(LEVELS_PER_PIECE)],
    }


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(data, ensure_ascii=False, indent=1) + "\n"
    if os.path.exists(path) and open(path, encoding="utf-8").read() == text:
        return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    root = ap.parse_args().root
    for folder, horizontal in (("Vertical", False), ("Horizontal", True)):
        for n in range(1, PIECES + 1):
            write(os.path.join(root, "assets/Resources/LevelMapPrefabs", folder, "LevelMapItem%d.prefab.json" % n),
                  piece(n, horizontal))
    rows = []
    for n in range(1, PIECES + 1):
        rows.append({"MapNum": n, "LevelMaxNum": n * LEVELS_PER_PIECE, "LevelCount": LEVELS_PER_PIECE,
                     "MapPosX": round((n - 1) * ALONG, 2), "MapPosY": round((n - 1) * ALONG, 2),
                     "MapSizeX": ALONG, "MapSizeY": ALONG})
    table = "[\n" + ",\n".join("  " + json.dumps(r) for r in rows) + "\n]\n"
    path = os.path.join(root, "assets/tables/TBL_LevelMap.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(table)


if __name__ == "__main__":
    main()
