#!/usr/bin/env python3
"""Quick self-check of Resources/ against what the game loads.

- every file the shell, menu, parents' page, video end screen, flashcards,
  banner and more-apps board name exists, and every frame they name is in
  the sheet they load it from;
- the panel layout and the flashcard deck hold what the code expects;
- every sprite sheet and particle file under Resources/ is well formed;
- the manifest agrees with the files on disk, and the touch targets that
  must be (play button, parents, activities, swipe card) are at least a
  child's fingertip; smaller ones are noted.

    python3 assets/check_resources.py      # exit status 1 and one line per problem
"""

import os
import sys

ASSETS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, ASSETS)

import build  # noqa: E402,F401  (hands over to the system python when Pillow is missing)

import hashlib  # noqa: E402
import json  # noqa: E402
import plistlib  # noqa: E402
from pathlib import Path, PurePosixPath  # noqa: E402

from PIL import Image  # noqa: E402

RESOURCES = Path(ASSETS).parent / "Resources"
MIN_TOUCH = 88  # design units; about 8 mm on a 5-inch phone at 1280 units across

FILES = [
    "Loading/image/loading.png",
    "UnitMenu/image/blackBg.png",
    "UnitMenu/image/bg.jpg",
    "UnitMenu/image/zi.png",
    "UnitMenu/image/anniou1.png",
    "UnitMenu/image/dianshi0001.png",
    "UnitMenu/image/niou.png",
    "UnitMenu/image/btnBg.png",
    "UnitMenu/image/m_learn.png",
    "UnitMenu/image/m_listen.png",
    "UnitMenu/image/m_practice.png",
    "UnitMenu/image/m_play.png",
    "UnitMenu/image/unitMenu.plist",
    "UnitMenu/image/UnitMenuList.plist",
    "UnitMenu/image/tvendbg.jpg",
    "UnitMenu/image/xiaoban.png",
    "UnitMenu/image/endtvback.png",
    "UnitMenu/image/endtvresume.png",
    "studyTarget/image/CFstudyImg-ipad.jpg",
    "PublicImage/pubback.png",
    "FlashCard/image/flashcardbg-ipad.jpg",
    "FlashCard/image/flashcardToolImg-ipad.plist",
    "FlashCard/image/bigAndSmallImgOne-ipad.plist",
    "FlashCard/image/bigAndSmallImgTwo-ipad.plist",
    "FlashCard/image/BigAndSmallFlashCard.plist",
    "plugs/ads/images/Ad_bg.png",
    "plugs/ads/images/Ad_no.png",
    "plugs/ads/images/banner.jpg",
    "moreapp/more_board.png",
    "moreapp/more_icon_default.png",
    "CompeteGame/image/whitebob.plist",
    "CompeteGame/image/yellowbob.plist",
    "CompeteGame/image/greenbob.plist",
]

MENU_SHEET = "UnitMenu/image/unitMenu.plist"
MENU_FRAMES = ([f"btn{n}begin.png" for n in range(5)] + [f"btn{n}end.png" for n in range(5)]
               + [f"aword{n}.png" for n in range(5)] + [f"bword{n}.png" for n in range(5)]
               + ["showBegin.png", "showEnd.png", "hiddenBegin.png", "hiddenEnd.png"])
FLASH_TOOLS = "FlashCard/image/flashcardToolImg-ipad.plist"
FLASH_ONE = "FlashCard/image/bigAndSmallImgOne-ipad.plist"
FLASH_TWO = "FlashCard/image/bigAndSmallImgTwo-ipad.plist"
FLASH_TOOL_FRAMES = ["cardbg.png", "flashPreBtn.png", "flashNexBtn.png", "englishBtn.png", "chineseBtn.png"]
# The ways into every screen and through the cards: a child who misses these cannot play at all, so
# they must be a fingertip wide (smaller targets elsewhere are only noted).
REQUIRED_TARGETS = ["flashcard swipe area (top card)", "menu television play button", "menu parents button",
                    "menu activity button learn", "menu activity button listen", "menu activity button practice",
                    "menu activity button play"]
PARTICLE_KEYS = {
    "texture", "maxParticles", "duration", "emissionRate", "lifespan", "lifespanVariance", "angle", "angleVariance",
    "speed", "speedVariance", "gravityX", "gravityY", "sourcePositionVarianceX", "sourcePositionVarianceY",
    "startSize", "startSizeVariance", "endSize", "startColorRed", "startColorGreen", "startColorBlue",
    "startColorAlpha", "endColorRed", "endColorGreen", "endColorBlue", "endColorAlpha", "rotationStart",
    "rotationEnd", "additive",
}


class Checker:
    def __init__(self):
        self.problems = []
        self.notes = []
        self._sheets = {}

    def fail(self, message):
        self.problems.append(message)

    def plist(self, rel):
        try:
            return plistlib.loads((RESOURCES / rel).read_bytes())
        except (OSError, plistlib.InvalidFileException, ValueError) as e:
            self.fail(f"{rel}: cannot be read as a property list ({e})")
            return None

    def sheet_frames(self, rel):
        """Frame name -> (x, y, w, h), after checking the sheet and its texture."""
        if rel in self._sheets:
            return self._sheets[rel]
        frames = {}
        data = self.plist(rel)
        if isinstance(data, dict):
            texture = data.get("texture")
            tex_path = RESOURCES / PurePosixPath(rel).parent / str(texture)
            if not isinstance(texture, str) or not tex_path.is_file():
                self.fail(f"{rel}: texture {texture!r} is missing")
                size = None
            else:
                with Image.open(tex_path) as img:
                    size = img.size
            for name, f in (data.get("frames") or {}).items():
                try:
                    x, y, w, h = (int(f[k]) for k in ("x", "y", "w", "h"))
                except (KeyError, TypeError, ValueError):
                    self.fail(f"{rel}: frame {name} lacks x, y, w or h")
                    continue
                if w <= 0 or h <= 0 or x < 0 or y < 0 or (size and (x + w > size[0] or y + h > size[1])):
                    self.fail(f"{rel}: frame {name} ({x}, {y}, {w}, {h}) lies outside its {size} texture")
                frames[name] = (x, y, w, h)
            if not frames:
                self.fail(f"{rel}: no frames")
        self._sheets[rel] = frames
        return frames

    # -- the named files -----------------------------------------------------------
    def files(self):
        for rel in FILES:
            if not (RESOURCES / rel).is_file():
                self.fail(f"missing file {rel}")

    def menu(self):
        frames = self.sheet_frames(MENU_SHEET)
        for name in MENU_FRAMES:
            if name not in frames:
                self.fail(f"{MENU_SHEET}: missing frame {name}")
        layout = self.plist("UnitMenu/image/UnitMenuList.plist")
        sprites = layout.get("publicSprite") if isinstance(layout, dict) else None
        if not isinstance(sprites, list):
            self.fail("UnitMenuList.plist: no publicSprite array")
            return
        by_tag = {}
        for i, e in enumerate(sprites):
            keys = {"name", "x", "y", "flipx", "flipy", "hidden", "tag", "z"}
            if not isinstance(e, dict) or not keys <= set(e):
                self.fail(f"UnitMenuList.plist: entry {i} lacks some of {sorted(keys)}")
                continue
            if e["name"] not in frames:
                self.fail(f"UnitMenuList.plist: entry {i} names {e['name']}, not in {MENU_SHEET}")
            if e["tag"]:
                by_tag.setdefault(int(e["tag"]), []).append(e)
        expected = {103 + n: f"btn{n}begin.png" for n in range(5)}
        expected.update({3 + n: f"aword{n}.png" for n in range(5)})
        expected.update({98: "hiddenBegin.png", 99: "showBegin.png"})
        for tag, name in sorted(expected.items()):
            found = by_tag.get(tag, [])
            if len(found) != 1 or found[0]["name"] != name:
                self.fail(f"UnitMenuList.plist: tag {tag} should be one sprite showing {name}")
        toggles = [e for t in (98, 99) for e in by_tag.get(t, [])]
        if toggles and sum(not e["hidden"] for e in toggles) != 1:
            self.fail("UnitMenuList.plist: exactly one of the toggle pictures (98, 99) should start visible")
        for e in toggles:
            if not (0 <= e["x"] <= 150 and 130 <= e["y"] <= 280):
                self.fail(f"UnitMenuList.plist: toggle picture {e['tag']} at ({e['x']}, {e['y']}) is outside "
                          "the 150 x 150 hit area at (0, 130)")

    def flashcards(self):
        tools = self.sheet_frames(FLASH_TOOLS)
        one = self.sheet_frames(FLASH_ONE)
        two = self.sheet_frames(FLASH_TWO)
        for name in FLASH_TOOL_FRAMES:
            if name not in tools:
                self.fail(f"{FLASH_TOOLS}: missing frame {name}")
        deck = self.plist("FlashCard/image/BigAndSmallFlashCard.plist")
        pages = deck.get("info") if isinstance(deck, dict) else None
        if not isinstance(pages, list) or len(pages) < 12:
            self.fail("BigAndSmallFlashCard.plist: info must hold at least twelve pages")
            return
        card = tools.get("cardbg.png")
        for page, e in enumerate(pages[:12]):
            # The second picture sheet is loaded only on leaving page 4.
            available = {**tools, **one} if page <= 4 else {**tools, **one, **two}
            word = page % 4 in (0, 1)
            pic_keys = ["wordImg"] if word else ["sentenceImg"]
            text_keys = ["wordE", "wordC"] if word else ["sentenceE", "sentenceC"]
            for key in pic_keys + text_keys + ["img_x", "img_y", "word_x", "word_y"]:
                if key not in e:
                    self.fail(f"deck page {page}: missing {key}")
            if any(k not in e for k in pic_keys + text_keys):
                continue
            names = [e[k] for k in text_keys]
            names += [e["wordImg"]] if word else [f"{e['sentenceImg']}{i}.png" for i in (1, 2)]
            for name in names:
                if name not in available:
                    self.fail(f"deck page {page}: frame {name} is in no sheet loaded by then")
            if card and all(k in e for k in ("img_x", "img_y", "word_x", "word_y")):
                self._on_top_card(page, e, names, available, card)

    def _on_top_card(self, page, e, names, available, card):
        """Picture and text must lie on the top card, which lands at (615, 465) at scale 1.05."""
        cw, ch = card[2] * 1.05, card[3] * 1.05
        left, right, bottom, top = 615 - cw / 2, 615 + cw / 2, 465 - ch / 2, 465 + ch / 2
        for name in names:
            if name not in available:
                continue
            w, h = available[name][2:]
            text = name in (e.get("wordE"), e.get("wordC"), e.get("sentenceE"), e.get("sentenceC"))
            x = (e["word_x"] if text else e["img_x"]) + 130
            y = e["word_y"] if text else e["img_y"]
            if x - w / 2 < left or x + w / 2 > right or y - h / 2 < bottom or y + h / 2 > top:
                self.fail(f"deck page {page}: {name} at ({x}, {y}) sticks out of the top card")

    # -- everything under Resources/ -------------------------------------------------
    def all_plists(self, manifest):
        for entry in manifest["files"]:
            if entry["kind"] == "sheet":
                self.sheet_frames(entry["path"])
            elif entry["kind"] == "particles":
                data = self.plist(entry["path"])
                if not isinstance(data, dict):
                    continue
                unknown = set(data) - PARTICLE_KEYS
                if unknown:
                    self.fail(f"{entry['path']}: keys the engine does not read: {sorted(unknown)}")
                tex = data.get("texture")
                if tex and not (RESOURCES / PurePosixPath(entry["path"]).parent / tex).is_file():
                    self.fail(f"{entry['path']}: texture {tex} is missing")

    def manifest_agrees(self, manifest):
        for entry in manifest["files"]:
            p = RESOURCES / entry["path"]
            if not p.is_file():
                self.fail(f"manifest lists {entry['path']}, which is not under Resources/")
            elif hashlib.sha256(p.read_bytes()).hexdigest() != entry["sha256"]:
                self.fail(f"{entry['path']} differs from the manifest; run `make assets`")
        listed = {e["path"] for e in manifest["files"]}
        for p in sorted(RESOURCES.rglob("*")):
            rel = p.relative_to(RESOURCES).as_posix()
            if p.is_file() and rel not in listed:
                self.fail(f"Resources/{rel} is not in the manifest")
        targets = {t["name"]: t for t in manifest["touch_targets"]}
        for name in REQUIRED_TARGETS:
            if name not in targets:
                self.fail(f"touch target {name!r} not recorded")
        for t in targets.values():
            if min(t["width"], t["height"]) >= MIN_TOUCH:
                continue
            message = f"touch target {t['name']!r} is {t['width']} x {t['height']}, under {MIN_TOUCH}"
            if t["name"] in REQUIRED_TARGETS:
                self.fail(message)
            else:
                self.notes.append(message)  # small on purpose (labels, little things to drag)


def main():
    manifest_path = Path(ASSETS) / "manifest"
    if not manifest_path.is_file():
        print("check_resources: assets/manifest is missing; run `make assets`")
        return 1
    manifest = json.loads(manifest_path.read_text(encoding="utf-8"))
    c = Checker()
    c.files()
    c.menu()
    c.flashcards()
    c.all_plists(manifest)
    c.manifest_agrees(manifest)
    for note in c.notes:
        print(f"check_resources: note: {note}")
    for problem in c.problems:
        print(f"check_resources: {problem}")
    print(f"check_resources: {len(c.problems)} problem(s)")
    return 1 if c.problems else 0


if __name__ == "__main__":
    sys.exit(main())
