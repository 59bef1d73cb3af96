"""Tests of pack_atlas.py: python3 -m unittest pack_atlas_test (needs Pillow)."""

import base64
import io
import json
import os
import shutil
import stat
import sys
import tempfile
import unittest

import pack_atlas

try:
    from PIL import Image
except ImportError:  # pragma: no cover
    Image = None


@unittest.skipIf(Image is None, "Pillow is missing")
class PackAtlasTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="pack-atlas-")
        self.src = os.path.join(self.dir, "src")
        self.out = os.path.join(self.dir, "out")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def sprite(self, rel, size, color, meta=None):
        path = os.path.join(self.src, rel + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        Image.new("RGBA", size, color).save(path)
        if meta is not None:
            with open(path + ".meta.json", "w") as f:
                json.dump(meta, f)

    def load(self, rel):
        with open(os.path.join(self.out, rel + ".atlas.json")) as f:
            doc = json.load(f)
        return doc, Image.open(os.path.join(self.out, rel + ".png")).convert("RGBA")

    def test_each_folder_becomes_an_atlas_holding_every_sprite_where_its_rect_says(self):
        colors = {"CoinIcon": (255, 200, 61, 255), "DiamondIcon": (61, 199, 255, 255), "Ads": (245, 166, 35, 255)}
        sizes = {"CoinIcon": (40, 40), "DiamondIcon": (30, 50), "Ads": (64, 20)}
        for name, color in colors.items():
            self.sprite("Atlas/Goods/" + name, sizes[name], color)
        self.sprite("Atlas/Props/PregameProps_0", (10, 10), (1, 2, 3, 255))
        atlases, _ = pack_atlas.pack_tree(self.src, self.out, padding=2)
        self.assertEqual(atlases, ["Atlas/Goods", "Atlas/Props"])
        doc, sheet = self.load("Atlas/Goods")
        self.assertEqual(doc["texture"], "Goods")
        self.assertEqual(doc["pixelsPerUnit"], 100)
        rects = {s["name"]: s["rect"] for s in doc["sprites"]}
        self.assertEqual(set(rects), set(colors))
        boxes = []
        for name, (x, y, w, h) in rects.items():
            self.assertEqual((w, h), sizes[name])
            self.assertLessEqual(x + w, sheet.width)
            self.assertLessEqual(y + h, sheet.height)
            self.assertEqual(sheet.getpixel((x, y)), colors[name])
            self.assertEqual(sheet.getpixel((x + w - 1, y + h - 1)), colors[name])
            boxes.append((x, y, x + w, y + h))
        for i, a in enumerate(boxes):
            for b in boxes[i + 1:]:
                self.assertTrue(a[2] <= b[0] or b[2] <= a[0] or a[3] <= b[1] or b[3] <= a[1], (a, b))

    def test_sidecars_give_border_pivot_and_pixels_per_unit(self):
        self.sprite("Atlas/UIAdorn/Tab", (120, 60), (9, 9, 9, 255),
                    {"border": [20, 10, 20, 10], "pivot": [0.5, 0.5], "pixelsPerUnit": 100})
        self.sprite("Atlas/UIAdorn/Icon", (50, 50), (9, 9, 9, 255))
        pack_atlas.pack_tree(self.src, self.out)
        doc, _ = self.load("Atlas/UIAdorn")
        by_name = {s["name"]: s for s in doc["sprites"]}
        self.assertEqual(by_name["Tab"]["border"], [20, 10, 20, 10])
        self.assertNotIn("border", by_name["Icon"])

    def test_the_same_input_gives_the_same_bytes_and_writes_nothing_again(self):
        for i in range(12):
            self.sprite("A/S%02d" % i, (10 + 7 * i, 30 - i), (i * 20, 0, 0, 255))
        _, written = pack_atlas.pack_tree(self.src, self.out)
        self.assertEqual(len(written), 2)
        with open(os.path.join(self.out, "A.png"), "rb") as f:
            first = f.read()
        _, written = pack_atlas.pack_tree(self.src, self.out)
        self.assertEqual(written, [])
        with open(os.path.join(self.out, "A.png"), "rb") as f:
            self.assertEqual(f.read(), first)

    def test_sprites_outside_an_atlas_folder_and_bad_sidecars_are_refused(self):
        self.sprite("Loose", (4, 4), (0, 0, 0, 255))
        with self.assertRaises(pack_atlas.PackError):
            pack_atlas.pack_tree(self.src, self.out)
        os.remove(os.path.join(self.src, "Loose.png"))
        self.sprite("A/Bad", (4, 4), (0, 0, 0, 255))
        with open(os.path.join(self.src, "A/Bad.png.meta.json"), "w") as f:
            f.write("[1, 2")
        with self.assertRaises(pack_atlas.PackError):
            pack_atlas.pack_tree(self.src, self.out)


    def packed(self, name):
        with open(os.path.join(self.out, name + ".txt"), "rb") as f:
            image = Image.open(io.BytesIO(base64.b64decode(f.read(), validate=True))).convert("RGBA")
        with open(os.path.join(self.out, name + "_Data.txt"), encoding="utf-8") as f:
            return image, json.load(f)

    def test_packed_atlases_hold_the_sheet_and_records_counted_from_the_bottom(self):
        colors = {"Wood": (150, 90, 40, 255), "Stone": (120, 120, 120, 255), "Panel": (9, 200, 9, 255)}
        sizes = {"Wood": (40, 40), "Stone": (30, 50), "Panel": (64, 24)}
        for name, color in colors.items():
            meta = {"border": [4, 4, 4, 4], "pivot": [0.5, 0.5], "pixelsPerUnit": 100} if name == "Panel" else None
            self.sprite("BpImg/" + name, sizes[name], color, meta)
        atlases, written = pack_atlas.pack_packed_tree(self.src, self.out)
        self.assertEqual(atlases, ["BpImg"])
        self.assertEqual(sorted(os.path.basename(p) for p in written), ["BpImg.txt", "BpImg_Data.txt"])
        sheet, doc = self.packed("BpImg")
        self.assertEqual(set(doc), {"sprites"})
        by_name = {s["name"]: s for s in doc["sprites"]}
        self.assertEqual(set(by_name), set(colors))
        for name, s in by_name.items():
            self.assertEqual((s["width"], s["height"]), sizes[name])
            # The record's y is the bottom edge, counted up from the sheet's bottom.
            top = sheet.height - s["y"] - s["height"]
            self.assertGreaterEqual(top, 0)
            self.assertEqual(sheet.getpixel((s["x"], top)), colors[name], name)
            self.assertEqual(sheet.getpixel((s["x"] + s["width"] - 1, top + s["height"] - 1)), colors[name], name)
            self.assertEqual((s["pivotX"], s["pivotY"]), (0.5, 0.5))
        panel = by_name["Panel"]
        self.assertEqual([panel[k] for k in ("borderLeft", "borderBottom", "borderRight", "borderTop")], [4, 4, 4, 4])
        self.assertEqual(by_name["Wood"]["borderLeft"], 0)

    def write_scrambler(self, body):
        path = os.path.join(self.dir, "scrambler.py")
        with open(path, "w") as f:
            f.write("#!%s\n%s" % (sys.executable, body))
        os.chmod(path, os.stat(path).st_mode | stat.S_IEXEC)
        return path

    def test_packed_texts_go_through_the_game_scrambler(self):
        log = os.path.join(self.dir, "calls.txt")
        scrambler = self.write_scrambler(
            "import sys\n"
            "a = sys.argv[1:]\n"
            "open(%r, 'a').write(' '.join(x for x in a if not x.startswith('/')) + '\\n')\n"
            "src, dst = a[a.index('--in') + 1], a[a.index('--out') + 1]\n"
            "open(dst, 'wb').write(open(src, 'rb').read()[::-1])\n" % log)
        self.sprite("Test/Icon", (8, 8), (1, 2, 3, 255))
        pack_atlas.pack_packed_tree(self.src, self.out, scrambler=scrambler, secrets="/k/secrets.json")
        with open(os.path.join(self.out, "Test_Data.txt"), "rb") as f:
            doc = json.loads(f.read()[::-1].decode("utf-8"))
        self.assertEqual(doc["sprites"][0]["name"], "Icon")
        with open(os.path.join(self.out, "Test.txt"), "rb") as f:
            base64.b64decode(f.read()[::-1], validate=True)
        with open(log) as f:
            calls = sorted(f.read().split("\n")[:-1])
        self.assertEqual(calls, ["text --in --out --json --secrets", "text --in --out --secrets"])
        # Unchanged input: the scrambled files are not written again.
        _, written = pack_atlas.pack_packed_tree(self.src, self.out, scrambler=scrambler)
        self.assertEqual(written, [])

    def test_packed_mode_refuses_nested_folders_and_a_failing_scrambler(self):
        self.sprite("Outer/Inner/Icon", (4, 4), (0, 0, 0, 255))
        with self.assertRaises(pack_atlas.PackError):
            pack_atlas.pack_packed_tree(self.src, self.out)
        shutil.rmtree(os.path.join(self.src, "Outer"))
        self.sprite("Test/Icon", (4, 4), (0, 0, 0, 255))
        failing = self.write_scrambler("import sys\nsys.stderr.write('no key')\nsys.exit(1)\n")
        with self.assertRaises(pack_atlas.PackError) as caught:
            pack_atlas.pack_packed_tree(self.src, self.out, scrambler=failing)
        self.assertIn("no key", str(caught.exception))
        self.assertFalse(os.path.exists(os.path.join(self.out, "Test.txt")))

    def test_packed_mode_needs_a_scrambler_unless_plain(self):
        self.sprite("Test/Icon", (4, 4), (0, 0, 0, 255))
        self.assertEqual(pack_atlas.main(["--packed", "--in", self.src, "--out", self.out, "--quiet"]), 1)
        self.assertFalse(os.path.exists(self.out))
        self.assertEqual(pack_atlas.main(["--packed", "--plain", "--in", self.src, "--out", self.out, "--quiet"]), 0)
        self.assertTrue(os.path.exists(os.path.join(self.out, "Test_Data.txt")))


if __name__ == "__main__":
    unittest.main()
