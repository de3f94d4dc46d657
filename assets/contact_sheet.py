#!/usr/bin/env python3
"""Draws contact sheets of every picture under Resources/: one PNG per asset
folder in build/contact-sheets/, each picture (and each frame of each sprite
sheet) as a labelled tile, so a person can look the art over in one go.

    python3 assets/contact_sheet.py [folder-word ...]
"""

import os
import sys

ASSETS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, ASSETS)

import build  # noqa: E402  (hands over to the system python when Pillow is missing)

import json  # noqa: E402
import math  # noqa: E402
import plistlib  # noqa: E402
from pathlib import Path, PurePosixPath  # noqa: E402

from PIL import Image, ImageDraw  # noqa: E402

from lib.fonts import font, needs_cjk  # noqa: E402

REPO = Path(ASSETS).parent
RESOURCES = REPO / "Resources"
OUT_DIR = REPO / "build" / "contact-sheets"
TILE = 240
LABEL_H = 40
COLUMNS = 6
SHEET_BG = (236, 238, 242)


def checkerboard(w, h, cell=12):
    img = Image.new("RGB", (w, h), (255, 255, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, cell):
        for x in range(0, w, cell):
            if (x // cell + y // cell) % 2:
                d.rectangle((x, y, x + cell - 1, y + cell - 1), fill=(214, 218, 224))
    return img


def pictures_by_folder(manifest):
    """folder -> list of (label, PIL image), standalone images and sheet frames alike."""
    groups = {}
    for entry in manifest["files"]:
        path = entry["path"]
        folder = str(PurePosixPath(path).parent)
        if entry["kind"] == "image":
            groups.setdefault(folder, []).append((PurePosixPath(path).name, lambda p=path: Image.open(RESOURCES / p)))
        elif entry["kind"] == "sheet":
            sheet = plistlib.loads((RESOURCES / path).read_bytes())
            texture_path = RESOURCES / PurePosixPath(path).parent / sheet["texture"]
            stem = PurePosixPath(path).stem
            for name in sorted(sheet["frames"]):
                f = sheet["frames"][name]
                box = (f["x"], f["y"], f["x"] + f["w"], f["y"] + f["h"])
                groups.setdefault(folder, []).append(
                    (f"{stem}: {name}", lambda t=texture_path, b=box: Image.open(t).crop(b)))
    return groups


def tile(label, img):
    img = img.convert("RGBA")
    w, h = img.size
    scale = min(1.0, (TILE - 8) / max(w, h))
    thumb = img.resize((max(1, int(w * scale)), max(1, int(h * scale))), Image.LANCZOS)
    out = Image.new("RGB", (TILE, TILE + LABEL_H), (255, 255, 255))
    board = checkerboard(TILE, TILE)
    board.paste(thumb, ((TILE - thumb.width) // 2, (TILE - thumb.height) // 2), thumb)
    out.paste(board, (0, 0))
    d = ImageDraw.Draw(out)
    text = label if len(label) <= 34 else "..." + label[-31:]
    d.text((TILE / 2, TILE + 12), text, font=font(13, needs_cjk(text)), fill=(30, 30, 40), anchor="mm")
    d.text((TILE / 2, TILE + 30), f"{w} x {h}", font=font(12), fill=(110, 110, 120), anchor="mm")
    return out


def contact_sheet(folder, items):
    rows = math.ceil(len(items) / COLUMNS)
    cols = min(COLUMNS, len(items))
    gap = 10
    header = 44
    sheet = Image.new("RGB", (cols * (TILE + gap) + gap, header + rows * (TILE + LABEL_H + gap) + gap), SHEET_BG)
    d = ImageDraw.Draw(sheet)
    d.text((gap, 12), f"{folder}  ({len(items)} pictures)", font=font(20), fill=(30, 30, 40))
    for i, (label, loader) in enumerate(items):
        x = gap + (i % COLUMNS) * (TILE + gap)
        y = header + (i // COLUMNS) * (TILE + LABEL_H + gap)
        with loader() as img:
            sheet.paste(tile(label, img), (x, y))
    return sheet


def main(argv):
    manifest_path = Path(ASSETS) / "manifest"
    if not manifest_path.exists():
        sys.exit("contact_sheet: assets/manifest is missing; run `make assets` first")
    manifest = json.loads(manifest_path.read_text(encoding="utf-8"))
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    for folder, items in sorted(pictures_by_folder(manifest).items()):
        if argv and not any(word in folder for word in argv):
            continue
        out = OUT_DIR / (folder.replace("/", "_") + ".png")
        contact_sheet(folder, items).save(out)
        print(f"contact_sheet: {out.relative_to(REPO)} ({len(items)} pictures)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
