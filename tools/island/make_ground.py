#!/usr/bin/env python3
"""Writes the island's ground block and resource regions from a recorded seed.

    python3 tools/island/make_ground.py [--root REPO]

Output (tilemap templates in axis cells, the cell (x, y) of the tilemap being the axis cell):
  assets/Resources/MapObj/TileBase/Ground/Green_8_8.prefab.json   one block of grass, -4 ... 3
  assets/Resources/MapObj/TileBase/Region/Region_Tree_<n>.prefab.json
  assets/Resources/MapObj/TileBase/Region/Region_Stone_<n>.prefab.json   n = 3, 4
The regions cover the whole 40 x 40 map; a cell carries a tree or a stone, never both. Trees grow
in clumps (a smoothed noise field), stones lie scattered. The first-start building's cells and
the middle of the start block stay clear, so a new island opens on a walkable centre.
The same seed always gives the same bytes.
"""
import argparse
import json
import os
import random

SEED = 20270105
HALF = 20  # the map runs -20 ... 19 on both axes
REGIONS = (3, 4)
TREE_SHARE = 0.16
STONE_SHARE = 0.05
START_TREES = 7
START_STONES = 4
# The first-start building (2 x 2 at (-2, 1)) and the start block's middle stay free.
KEEP_CLEAR = {(x, y) for x in range(-2, 0) for y in range(1, 3)} | \
             {(x, y) for x in range(-1, 2) for y in range(-2, 1)}


def field(rnd):
    """A smooth noise field in 0 ... 1 over the map: a few random blobs summed."""
    blobs = [(rnd.uniform(-HALF, HALF), rnd.uniform(-HALF, HALF), rnd.uniform(2.5, 5.5)) for _ in range(28)]
    out = {}
    for x in range(-HALF, HALF):
        for y in range(-HALF, HALF):
            v = 0.0
            for bx, by, r in blobs:
                d2 = (x - bx) ** 2 + (y - by) ** 2
                v += max(0.0, 1.0 - d2 / (r * r))
            out[(x, y)] = v
    top = max(out.values()) or 1.0
    return {k: v / top for k, v in out.items()}


def region(n):
    rnd = random.Random(SEED * 10 + n)
    f = field(rnd)
    cells = [(x, y) for x in range(-HALF, HALF) for y in range(-HALF, HALF) if (x, y) not in KEEP_CLEAR]
    trees, stones = set(), set()
    for c in cells:
        if rnd.random() < f[c] * TREE_SHARE * 3.2:
            trees.add(c)
    for c in cells:
        if c not in trees and rnd.random() < STONE_SHARE * (1.2 - f[c]):
            stones.add(c)
    # The start block is all a new player sees: give it a few of each to work.
    start = [c for c in cells if -4 <= c[0] < 4 and -4 <= c[1] < 4]
    rnd.shuffle(start)
    for c in start:
        if sum(1 for t in trees if t in start) >= START_TREES:
            break
        if c not in stones:
            trees.add(c)
    for c in start:
        if sum(1 for t in stones if t in start) >= START_STONES:
            break
        if c not in trees:
            stones.add(c)
    return sorted(trees), sorted(stones)


def tilemap_template(name, tile, cells, comment):
    return {
        "name": name,
        "comment": comment,
        "components": [{"type": "Tilemap", "tileAnchor": [0, 0, 0], "palette": [tile],
                        "tiles": [[x, y, 0] for x, y in cells]}],
    }


def write(path, data):
    text = json.dumps(data, ensure_ascii=False, indent=1, sort_keys=False) + "\n"
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    args = ap.parse_args()
    base = os.path.join(args.root, "assets", "Resources", "MapObj", "TileBase")
    block = [(x, y) for y in range(-4, 4) for x in range(-4, 4)]
    write(os.path.join(base, "Ground", "Green_8_8.prefab.json"),
          tilemap_template("Green_8_8", "MapObj/TileBase/Tiles/Grass", block,
                           "One 8 x 8 block of grass at cells -4 ... 3; copied to every unlocked block. "
                           "Written by tools/island/make_ground.py."))
    for n in REGIONS:
        trees, stones = region(n)
        write(os.path.join(base, "Region", "Region_Tree_%d.prefab.json" % n),
              tilemap_template("Region_Tree_%d" % n, "MapObj/TileBase/Tiles/TreeMark", trees,
                               "Tree cells of resource region %d over the whole map (axis cells). "
                               "Written by tools/island/make_ground.py from seed %d." % (n, SEED)))
        write(os.path.join(base, "Region", "Region_Stone_%d.prefab.json" % n),
              tilemap_template("Region_Stone_%d" % n, "MapObj/TileBase/Tiles/StoneMark", stones,
                               "Stone cells of resource region %d over the whole map (axis cells). "
                               "Written by tools/island/make_ground.py from seed %d." % (n, SEED)))


if __name__ == "__main__":
    main()
