"""Tests of the asset build framework: sheet packing, the sheet format, and
the build context's bookkeeping.   python3 -m unittest discover assets/tests"""

import plistlib
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from PIL import Image  # noqa: E402

from lib import sheetpack  # noqa: E402
from lib.context import BuildContext, BuildError  # noqa: E402


def solid(w, h, colour):
    return Image.new("RGBA", (w, h), colour)


class SheetPackTest(unittest.TestCase):
    def test_frames_keep_their_pixels_apart_and_inside(self):
        sizes = [(120, 96), (10, 300), (64, 64), (1, 1), (500, 20), (33, 47), (64, 64)]
        frames = {f"f{i}.png": solid(w, h, (i * 30, 255 - i * 30, 7, 255)) for i, (w, h) in enumerate(sizes)}
        texture, rects = sheetpack.pack(frames)
        self.assertEqual(set(rects), set(frames))
        boxes = list(rects.items())
        for name, (x, y, w, h) in boxes:
            self.assertEqual((w, h), frames[name].size)
            self.assertTrue(x >= 2 and y >= 2 and x + w + 2 <= texture.width and y + h + 2 <= texture.height, name)
            self.assertEqual(texture.crop((x, y, x + w, y + h)).tobytes(), frames[name].tobytes(), name)
        for i, (a, (ax, ay, aw, ah)) in enumerate(boxes):
            for b, (bx, by, bw, bh) in boxes[i + 1:]:
                apart = ax + aw + 2 <= bx or bx + bw + 2 <= ax or ay + ah + 2 <= by or by + bh + 2 <= ay
                self.assertTrue(apart, f"{a} and {b} closer than the padding")

    def test_empty_and_oversized_sheets_are_refused(self):
        with self.assertRaises(ValueError):
            sheetpack.pack({})
        with self.assertRaises(ValueError):
            sheetpack.pack({"huge.png": solid(5000, 10, (0, 0, 0, 255))})

    def test_plist_is_the_engine_sheet_format(self):
        data = plistlib.loads(sheetpack.sheet_plist("unitMenu.png", {"btn0begin.png": (2, 4, 120, 96)}))
        self.assertEqual(data, {"texture": "unitMenu.png",
                                "frames": {"btn0begin.png": {"x": 2, "y": 4, "w": 120, "h": 96}}})


class BuildContextTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.ctx = BuildContext(self.dir.name)
        self.ctx.module = "test"

    def tearDown(self):
        self.dir.cleanup()

    def test_same_inputs_give_the_same_bytes(self):
        img = solid(40, 30, (10, 200, 30, 128))
        self.ctx.image("a/one.png", img)
        self.ctx.image("a/one.jpg", img)
        other = BuildContext(Path(self.dir.name) / "again")
        other.image("a/one.png", img)
        other.image("a/one.jpg", img)
        for rel in ("a/one.png", "a/one.jpg"):
            self.assertEqual((self.ctx.resources / rel).read_bytes(), (other.resources / rel).read_bytes())
            self.assertEqual(self.ctx.files[rel]["sha256"], other.files[rel]["sha256"])

    def test_png_keeps_alpha_and_jpeg_drops_it(self):
        self.ctx.image("x.png", solid(4, 4, (1, 2, 3, 50)))
        self.ctx.image("x.jpg", solid(4, 4, (1, 2, 3, 50)))
        with Image.open(self.ctx.resources / "x.png") as png:
            self.assertEqual((png.mode, png.getpixel((0, 0))[3]), ("RGBA", 50))
        with Image.open(self.ctx.resources / "x.jpg") as jpg:
            self.assertEqual(jpg.mode, "RGB")

    def test_sheet_records_texture_plist_and_frames(self):
        self.ctx.sheet("S/s.plist", {"a.png": solid(8, 9, (255, 0, 0, 255)), "b.png": solid(3, 4, (0, 0, 255, 255))})
        m = self.ctx.manifest()
        self.assertEqual([f["path"] for f in m["files"]], ["S/s.plist", "S/s.png"])
        self.assertEqual([(f["name"], f["sheet"], f["width"], f["height"]) for f in m["frames"]],
                         [("a.png", "S/s.plist", 8, 9), ("b.png", "S/s.plist", 3, 4)])

    def test_mistakes_are_refused(self):
        cases = [
            lambda: self.ctx.image("../outside.png", solid(1, 1, (0, 0, 0, 255))),
            lambda: self.ctx.image("/abs.png", solid(1, 1, (0, 0, 0, 255))),
            lambda: self.ctx.image("pic.gif", solid(1, 1, (0, 0, 0, 255))),
            lambda: self.ctx.sheet("S/not-a-plist.png", {"a.png": solid(1, 1, (0, 0, 0, 255))}),
            lambda: self.ctx.record("never/written.ogg", "sound", seconds=1.0),
        ]
        for i, case in enumerate(cases):
            with self.subTest(case=i), self.assertRaises(BuildError):
                case()

    def test_a_path_written_twice_is_an_error(self):
        self.ctx.file("d/data.plist", b"<plist/>", "data")
        with self.assertRaises(BuildError):
            self.ctx.file("d/data.plist", b"<plist/>", "data")


if __name__ == "__main__":
    unittest.main()
