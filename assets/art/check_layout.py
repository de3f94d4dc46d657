#!/usr/bin/env python3
"""Checks the listen game, sea-and-beach and contest art against the places
the game puts it: sizes decide every touch, so boxes are computed from the
real image and frame sizes under Resources/ and the positions, scales and
turns the screens use.

    python3 assets/art/check_layout.py [--resources DIR]

Prints one line per problem and exits 1 if there is any. run(resources)
returns the list of problems, for tests.
"""

import math
import os
import plistlib
import sys
from pathlib import Path

SYSTEM_PYTHON = "/usr/bin/python3"

try:
    from PIL import Image
except ImportError:  # a pyenv or venv python3 without Debian's python3-pil
    if __name__ == "__main__" and os.path.exists(SYSTEM_PYTHON) and os.path.realpath(sys.executable) != SYSTEM_PYTHON:
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON] + sys.argv)
    raise

REPO = Path(__file__).resolve().parents[2]
STAGE = (0.0, 0.0, 1280.0, 768.0)
MIN_FINGER = 120  # design units

# -- geometry ----------------------------------------------------------------------


def box(x, y, w, h, sx=1.0, sy=None, deg=0.0, anchor=(0.5, 0.5)):
    """Axis-aligned box (x0, y0, x1, y1), y up, of a w x h sprite at (x, y)."""
    sy = sx if sy is None else sy
    w, h = w * abs(sx), h * abs(sy)
    if deg:
        a = math.radians(deg)
        w, h = w * abs(math.cos(a)) + h * abs(math.sin(a)), w * abs(math.sin(a)) + h * abs(math.cos(a))
        anchor = (0.5, 0.5)
    x0, y0 = x - anchor[0] * w, y - anchor[1] * h
    return (x0, y0, x0 + w, y0 + h)


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def inside(inner, outer, slack=0.0):
    return inner[0] >= outer[0] - slack and inner[1] >= outer[1] - slack and inner[2] <= outer[2] + slack and inner[3] <= outer[3] + slack


def off_stage(b):
    return not overlap(b, STAGE)


def fmt(b):
    return "(%.0f, %.0f)-(%.0f, %.0f)" % b


# -- art access ------------------------------------------------------------------------


class Art:
    def __init__(self, resources):
        self.root = Path(resources)
        self.frames = {}  # name -> (sheet path, x, y, w, h)
        self.textures = {}
        self.images = {}
        for folder in ("ListenGame", "TreeAndSandLayer", "CompeteGame"):
            for plist in sorted((self.root / folder).rglob("*.plist")):
                data = plistlib.loads(plist.read_bytes())
                if "frames" not in data:
                    continue  # particle files
                tex = plist.parent / data["texture"]
                for name, f in data["frames"].items():
                    self.frames[name] = (tex, int(f["x"]), int(f["y"]), int(f["w"]), int(f["h"]))

    def frame(self, name):
        tex, x, y, w, h = self.frames[name]
        if tex not in self.textures:
            self.textures[tex] = Image.open(tex).convert("RGBA")
        return self.textures[tex].crop((x, y, x + w, y + h))

    def image(self, rel):
        if rel not in self.images:
            self.images[rel] = Image.open(self.root / rel).convert("RGBA")
        return self.images[rel]

    def size(self, name):
        """Size of a frame (bare name) or an image file (path with a folder)."""
        if "/" in name:
            return self.image(name).size
        return self.frames[name][3:5]

    def picture(self, name):
        return self.image(name) if "/" in name else self.frame(name)


def visible(img, x, y, sx=1.0, sy=None, threshold=40):
    """Box on stage of the clearly visible pixels of img placed at (x, y)."""
    sy = sx if sy is None else sy
    bb = img.getchannel("A").point(lambda v: 255 if v > threshold else 0).getbbox()
    if bb is None:  # nothing to see: a point, so containment checks still run
        return (x, y, x, y)
    w, h = img.size
    x0 = x + (bb[0] - w / 2) * sx
    x1 = x + (bb[2] - w / 2) * sx
    y1 = y + (h / 2 - bb[1]) * sy
    y0 = y + (h / 2 - bb[3]) * sy
    return (x0, y0, x1, y1)


def covers_stage(sprites, step=8):
    """True when every sampled stage point is under an opaque pixel of one of
    the sprites (img, x, y, sx, sy, flip_x, flip_y). Returns the first bare
    point or None."""
    loaded = [(img.getchannel("A").load(), img.size, x, y, sx, sy, fx, fy) for img, x, y, sx, sy, fx, fy in sprites]
    for py in range(step // 2, 768, step):
        for px in range(step // 2, 1280, step):
            hit = False
            for alpha, (w, h), x, y, sx, sy, fx, fy in loaded:
                u = (px - x) / sx + w / 2
                v = h / 2 - (py - y) / sy
                if fx:
                    u = w - u
                if fy:
                    v = h - v
                if 0 <= u < w and 0 <= v < h and alpha[int(u), int(v)] >= 250:
                    hit = True
                    break
            if not hit:
                return (px, py)
    return None


class Report:
    def __init__(self):
        self.problems = []
        self.checked = 0

    def check(self, ok, message):
        self.checked += 1
        if not ok:
            self.problems.append(message)
        return ok


def seen(art, rep, name, x, y, sx=1.0, sy=None):
    """visible() of a frame or image, reporting a picture that shows nothing."""
    img = art.picture(name)
    rep.check(img.getchannel("A").getbbox() is not None, "%s shows nothing" % name)
    return visible(img, x, y, sx, sy)


def same_size(art, rep, names, what):
    sizes = {art.size(n) for n in names}
    rep.check(len(sizes) == 1, "%s: frames differ in size %s" % (what, sorted(sizes)))


# -- listen game ------------------------------------------------------------------------

FOUR = {11: (440, 600), 12: (440, 300), 13: (840, 600), 14: (840, 300)}
SIX = {11: (240, 600), 12: (640, 600), 13: (1040, 600), 14: (240, 300), 15: (640, 300), 16: (1040, 300)}
PICTURES = {
    "big": "s23bigapple.png",
    "small": "s23smallapple.png",
    "tall": "s23talltree.png",
    "short": "s23shorttree.png",
    "fat": "s23fatboy.png",
    "thin": "s23thinboy.png",
}
# layout -> word on boards (four: 11-14; six: 11-16); small apples stand 50 higher
FOUR_LAYOUTS = {
    1: ("big", "small", "thin", "fat"),
    2: ("thin", "tall", "fat", "short"),
    3: ("tall", "short", "big", "small"),
}
SIX_LAYOUTS = {
    1: ("tall", "small", "fat", "short", "big", "thin"),
    2: ("short", "big", "tall", "fat", "thin", "small"),
    3: ("tall", "fat", "small", "thin", "big", "short"),
}
START = ("ok.png", 1045, 205, 0.8, 20)  # frame, x, y, scale, wobble in degrees


def check_listen(art, rep):
    bw, bh = art.size("s23board.png")
    for label, boards in (("four boards", FOUR), ("six boards", SIX)):
        boxes = {t: box(x, y, bw, bh, 1.25, 1.0) for t, (x, y) in boards.items()}
        for t, b in boxes.items():
            rep.check(inside(b, STAGE), "listen %s: board %d %s leaves the stage" % (label, t, fmt(b)))
        tags = sorted(boxes)
        for i, a in enumerate(tags):
            for b in tags[i + 1:]:
                rep.check(not overlap(boxes[a], boxes[b]), "listen %s: boards %d and %d overlap" % (label, a, b))

    name, x, y, scale, wobble = START
    w, h = art.size(name)
    rep.check(min(w, h) * scale >= MIN_FINGER * 0.95, "listen: start button %dx%d at scale %.1f is small for a finger" % (w, h, scale))
    for deg in range(-wobble, wobble + 1, 5):
        sb = box(x, y, w, h, scale, deg=deg)
        for t, (bx, by) in FOUR.items():
            rep.check(
                not overlap(sb, box(bx, by, bw, bh, 1.25, 1.0)),
                "listen: start button turned %d degrees %s reaches level-1 board %d" % (deg, fmt(sb), t),
            )

    word_names = {w: "s23%s.png" % w for w in PICTURES}
    for layouts, boards in ((FOUR_LAYOUTS, FOUR), (SIX_LAYOUTS, SIX)):
        for layout, words in layouts.items():
            for tag, word in zip(sorted(boards), words):
                bx, by = boards[tag]
                py = by + 50 if word == "small" else by
                pic = seen(art, rep, PICTURES[word], bx, py)
                board_box = box(bx, by, bw, bh, 1.25, 1.0)
                inner = (board_box[0] + 12, board_box[1] + 12, board_box[2] - 12, board_box[3] - 12)
                rep.check(inside(pic, inner), "listen layout %d: %s on board %d shows at %s, off its board's panel" % (layout, PICTURES[word], tag, fmt(pic)))
                wy = 700 if by == 600 else 200
                wb = seen(art, rep, word_names[word], bx, wy)
                rep.check(not overlap(wb, pic), "listen layout %d: word %s at (%d, %d) covers its picture" % (layout, word, bx, wy))
                rep.check(inside(wb, STAGE), "listen: word %s at (%d, %d) leaves the stage" % (word, bx, wy))

    lw, lh = art.size("s23lightwide.png")
    light = box(0, 0, lw, lh, 0.9, 1.1)
    board = box(0, 0, bw, bh, 1.25, 1.0)
    rep.check(inside(board, light) and light[2] - board[2] >= 10 and light[3] - board[3] >= 10, "listen: highlight %s does not show around a board %s" % (fmt(light), fmt(board)))
    for boards in (FOUR, SIX):
        for name, x, y in [("s23ear%d.png" % i, 400, 85) for i in (1, 2)] + [("s23hand%d.png" % i, 880, 85) for i in (1, 2, 3)]:
            pb = box(x, y, *art.size(name))
            for t, (bx, by) in boards.items():
                rep.check(not overlap(pb, box(bx, by, bw, bh, 1.25, 1.0)), "listen: prompt %s covers board %d" % (name, t))
    same_size(art, rep, ["s23ear1.png", "s23ear2.png"], "listen ear")
    same_size(art, rep, ["s23hand%d.png" % i for i in (1, 2, 3)], "listen hand")


# -- win celebration and backdrops -----------------------------------------------------------

BACKDROPS = [
    "ListenGame/image/ipad/s23bg-ipad.png",
    "ListenGame/image/winLayer/winbg-ipad.png",
    "TreeAndSandLayer/image/ipad/s24bgsea1-ipad.png",
    "TreeAndSandLayer/image/ipad/s24bgsea2-ipad.png",
    "TreeAndSandLayer/image/ipad/s24bgseaside-ipad.png",
    "CompeteGame/image/s22bg1-ipad.jpg",
    "CompeteGame/image/s22bigbg-ipad.jpg",
    "CompeteGame/image/s22fatbg1-ipad.png",
]
TURNING = ["ListenGame/image/winLayer/win%d-ipad.png" % i for i in (2, 3, 4, 5)]


def check_backdrops(art, rep):
    for rel in BACKDROPS:
        w, h = art.size(rel)
        rep.check(inside(STAGE, box(640, 384, w, h, 1.25, 1.0)), "%s (%dx%d at X scale 1.25) does not fill the stage" % (rel, w, h))
        if rel.endswith(".png"):
            rep.check(covers_stage([(art.image(rel), 640, 384, 1.25, 1.0, False, False)], step=16) is None, "%s has see-through holes" % rel)
    corner = math.hypot(640, 384)
    widest = max(min(art.size(rel)) for rel in TURNING)
    rep.check(widest / 2 >= corner, "win: no turning picture reaches the stage corners (%.0f from the centre)" % corner)
    same_size(art, rep, ["winlion%d.png" % i for i in (1, 2, 3, 4)], "win lion")
    lion = box(640, 400, *art.size("winlion1.png"))
    rep.check(inside(lion, STAGE), "win: lion %s leaves the stage" % fmt(lion))


# -- sea and beach -------------------------------------------------------------------------

# tag: (object frame, starts left, outline frame, outline start, outline end, anim stem, frames)
THINGS = {
    51: ("s24shellthree1.png", False, "s24shellline6.png", (-760, 121), (264, 121), "s24shellthreebig", 3),
    52: ("s24shellthree0.png", True, "s24shellline5.png", (1998, 83), (974, 83), "s24shellthreesmall", 3),
    55: ("s24shellfour1.png", False, "s24shellline8.png", (1764, 306), (740, 306), "s24shellfourbig", 3),
    56: ("s24shellfour0.png", True, "s24shellline7.png", (-909, 469), (115, 469), "s24shellfoursmall", 3),
    59: ("s24shelltwo1.png", False, "s24shellline4.png", (1996, 493), (972, 493), "s24shelltwobig", 3),
    60: ("s24shelltwo0.png", True, "s24shellline3.png", (-931, 157), (93, 157), "s24shelltwosmall", 3),
    62: ("s24shellone1.png", False, "s24shellline2.png", (-666, 348), (358, 348), "s24shellonebig", 3),
    63: ("s24shellone0.png", True, "s24shellline1.png", (2118, 273), (1094, 273), "s24shellonesmall", 3),
    66: ("s24coraltwo1.png", False, "s24coralline4.png", (2108, 330), (1084, 330), "s24coraltwotall", 2),
    67: ("s24coraltwo0.png", True, "s24coralline3.png", (1893, 162), (869, 162), "s24coraltwoshort", 2),
    70: ("s24coralone1.png", False, "s24coralline2.png", (-731, 350), (290, 250), "s24coralonetall", 2),
    71: ("s24coralone0.png", True, "s24coralline1.png", (-502, 145), (522, 145), "s24coraloneshort", 2),
    74: ("s24fishtwo0.png", True, "s24fishline3.png", (2024, 492), (1000, 492), "s24fishtwofat", 3),
    75: ("s24fishtwo1.png", False, "s24fishline4.png", (1936, 385), (912, 385), "s24fishtwothin", 3),
    78: ("s24fishthree0.png", True, "s24fishline5.png", (-637, 229), (387, 229), "s24fishthreefat", 3),
    79: ("s24fishthree1.png", False, "s24fishline6.png", (1797, 155), (773, 155), "s24fishthreethin", 3),
    82: ("s24fishfour0.png", True, "s24fishline7.png", (2138, 215), (1114, 215), "s24fishfourfat", 3),
    83: ("s24fishfour1.png", False, "s24fishline8.png", (-845, 52), (179, 52), "s24fishfourthin", 3),
    86: ("s24fishone0.png", True, "s24fishline1.png", (-826, 403), (198, 403), "s24fishonefat", 3),
    87: ("s24fishone1.png", False, "s24fishline2.png", (-548, 513), (476, 513), "s24fishonethin", 3),
    90: ("s24crabone1.png", False, "s24crabline2.png", (1684, 344), (660, 344), "s24crabonebig", 2),
    91: ("s24crabone0.png", True, "s24crabline1.png", (-806, 259), (218, 259), "s24crabonesmall", 2),
    94: ("s24crabthree1.png", False, "s24crabline6.png", (-805, 414), (219, 414), "s24crabthreebig", 2),
    95: ("s24crabthree0.png", True, "s24crabline5.png", (2149, 345), (1125, 345), "s24crabthreesmall", 2),
    98: ("s24crabtwo1.png", False, "s24crabline4.png", (-693, 87), (331, 87), "s24crabtwobig", 3),
    99: ("s24crabtwo0.png", True, "s24crabline3.png", (1568, 226), (544, 226), "s24crabtwosmall", 3),
    102: ("s24crabfour1.png", False, "s24crabline8.png", (1995, 196), (971, 196), "s24crabfourbig", 2),
    103: ("s24crabfour0.png", True, "s24crabline7.png", (1796, 64), (772, 64), "s24crabfoursmall", 2),
    106: ("s24treetwo0.png", False, "s24treeline3.png", (1873, 125), (849, 125), "s24treetwoshort", 2),
    107: ("s24treetwo1.png", True, "s24treeline4.png", (1981, 389), (957, 389), "s24treetwotall", 2),
    110: ("s24treeone1.png", True, "s24treeline2.png", (-608, 381), (416, 381), "s24treeonetall", 2),
    111: ("s24treeone0.png", False, "s24treeline1.png", (-784, 129), (240, 129), "s24treeoneshort", 2),
    114: ("s24peopletwo0.png", True, "s24peopleline3.png", (2120, 246), (1096, 246), "s24peopletwofat", 2),
    115: ("s24peopletwo1.png", False, "s24peopleline4.png", (1842, 368), (818, 368), "s24peopletwothin", 2),
    118: ("s24peopleone0.png", True, "s24peopleline1.png", (-831, 200), (193, 200), "s24peopleonefat", 2),
    119: ("s24peopleone1.png", False, "s24peopleline2.png", (-621, 386), (403, 386), "s24peopleonethin", 2),
}
LEVELS = [
    ("shells", [51, 52, 55, 56, 59, 60, 62, 63]),
    ("corals", [66, 67, 70, 71]),
    ("fish", [74, 75, 78, 79, 82, 83, 86, 87]),
    ("crabs", [90, 91, 94, 95, 98, 99, 102, 103]),
    ("trees", [106, 107, 110, 111]),
    ("people", [114, 115, 118, 119]),
]
# the beach props that share the stage with the people
PROPS = [("s24ball.png", (666, 320)), ("s24bucket.png", (804, 83))]
PLATES = {True: (440, 690), False: (840, 690)}
BOXES = {
    51: ("left", (449, 162)), 52: ("right", (854, 106)), 55: ("right", (631, 391)), 56: ("left", (212, 528)),
    59: ("right", (794, 531)), 60: ("left", (213, 208)), 62: ("left", (514, 433)), 63: ("right", (981, 329)),
    66: ("right", (900, 514)), 67: ("right", (706, 281)), 70: ("left", (460, 485)), 71: ("left", (703, 242)),
    74: ("right", (827, 527)), 75: ("right", (717, 459)), 78: ("left", (538, 313)), 79: ("left", (899, 219)),
    82: ("right", (964, 297)), 83: ("left", (302, 116)), 86: ("left", (364, 525)), 87: ("right", (273, 545)),
    90: ("left", (829, 442)), 91: ("right", (106, 327)), 94: ("left", (429, 503)), 95: ("right", (996, 408)),
    98: ("left", (494, 207)), 99: ("right", (417, 285)), 102: ("right", (802, 280)), 103: ("right", (645, 128)),
    106: ("left", (1000, 275)), 107: ("right", (692, 505)), 110: ("left", (630, 518)), 111: ("left", (419, 254)),
    114: ("right", (886, 405)), 115: ("right", (642, 504)), 118: ("left", (339, 398)), 119: ("left", (580, 520)),
}
ON_PLATE_TIP = 25  # the tallest things may poke this far above the stage on their plate


def check_seabeach(art, rep):
    wave = art.image("TreeAndSandLayer/image/ipad/s24wave-ipad.png")
    bare = covers_stage([(wave, 640, 384, 1.25, 1.25, False, False)])
    rep.check(bare is None, "sea/beach: the surf at the middle of the stage leaves %s bare" % (bare,))
    rep.check(off_stage(box(640, -480, *wave.size, 1.25)), "sea/beach: the surf shows before it comes in")
    for tag, (obj, left, line, start, end, stem, n) in THINGS.items():
        size = art.size(obj)
        rep.check(art.size(line) == size, "sea/beach %d: outline %s is %s, its object %s is %s" % (tag, line, art.size(line), obj, size))
        for i in range(1, n + 1):
            name = "%s%d.png" % (stem, i)
            rep.check(art.size(name) == size, "sea/beach %d: placed frame %s is %s, not the object's %s" % (tag, name, art.size(name), size))
        rep.check(inside(box(*end, *size), STAGE), "sea/beach %d: outline at %s leaves the stage" % (tag, end))
        rep.check(off_stage(box(*start, *size)), "sea/beach %d: outline shows before its pair arrives, at %s" % (tag, start))
        obj_start = (-584 if left else 1864, 690)
        rep.check(off_stage(box(*obj_start, *size)), "sea/beach %d: %s shows before it arrives" % (tag, obj))
        on_plate = box(*PLATES[left], *size)
        rep.check(on_plate[3] <= 768 + ON_PLATE_TIP and on_plate[1] >= 0, "sea/beach %d: %s on its plate pokes %.0f above the stage" % (tag, obj, on_plate[3] - 768))
        kind, pos = BOXES[tag]
        for name in ("s24box%s.png" % kind,):
            rep.check(inside(box(*pos, *art.size(name)), STAGE), "sea/beach %d: its speech box at %s leaves the stage" % (tag, pos))

    for level, tags in LEVELS:
        placed = [(str(t), box(*THINGS[t][4], *art.size(THINGS[t][0]))) for t in tags]
        if level == "people":
            placed += [(name, box(*pos, *art.size(name))) for name, pos in PROPS]
        for i, (a, ba) in enumerate(placed):
            for b, bb in placed[i + 1:]:
                rep.check(not overlap(ba, bb), "sea/beach %s: %s and %s overlap where they are placed" % (level, a, b))
        for i in range(0, len(tags), 2):  # one pair on the plates
            a, b = tags[i], tags[i + 1]
            ba = box(*PLATES[THINGS[a][1]], *art.size(THINGS[a][0]))
            bb = box(*PLATES[THINGS[b][1]], *art.size(THINGS[b][0]))
            rep.check(not overlap(ba, bb), "sea/beach: pair %d/%d overlaps on the plates" % (a, b))
            rep.check(THINGS[a][1] != THINGS[b][1], "sea/beach: pair %d/%d starts on one side" % (a, b))
            check_pair(art, rep, level, THINGS[a], THINGS[b])


def check_pair(art, rep, level, a, b):
    """The word pairs must read at a glance: compare the visible content."""
    va = seen(art, rep, a[0], 0, 0)
    vb = seen(art, rep, b[0], 0, 0)
    wa, ha = va[2] - va[0], va[3] - va[1]
    wb, hb = vb[2] - vb[0], vb[3] - vb[1]
    word_a = a[5][len("s24"):]
    first = next(w for w in ("big", "small", "tall", "short", "fat", "thin") if word_a.endswith(w))
    if first in ("small", "short", "thin"):
        wa, ha, wb, hb = wb, hb, wa, ha  # make a the big / tall / fat one
    if level in ("shells", "crabs"):
        ok = wa >= 1.5 * wb and ha >= 1.5 * hb
    elif level in ("corals", "trees"):
        ok = ha >= 1.5 * hb
    else:
        ok = wa * ha >= 1.4 * wb * hb
    rep.check(ok, "sea/beach %s: %s and %s do not differ enough (%dx%d vs %dx%d)" % (level, a[0], b[0], wa, ha, wb, hb))


# -- contests --------------------------------------------------------------------------------

I = "CompeteGame/image/"
CLOUDS = [(450, 676), (834, 676)]
TIMER = (625, 721)
SWITCHES = [(59, 57), (161, 57)]
BOB = (5, -9)  # furthest a switch button moves: 3 + 2 right, 5 + 4 down
# growth step -> (tree picture, y); picture 0 means the full-grown one (3, 4 or 5)
TREE_X = {"left": (426, 428), "right": (845, 847)}


def tree_at(g):
    if g <= 11:
        return 1, 99 + 10 * g
    if g <= 14:
        return 2, 227
    return 0, 77 + 10 * max(16, g)


def ground_solid(img):
    """Height from the bottom up to which every column of the strip is opaque."""
    a = img.getchannel("A").load()
    w, h = img.size
    solid = h
    for x in range(w):
        n = 0
        for y in range(h - 1, -1, -1):
            if a[x, y] < 250:
                break
            n += 1
        solid = min(solid, n)
    return solid


def check_tallshort(art, rep):
    cw, ch = art.size(I + "s22cloud1-ipad.png")
    rep.check(art.size(I + "s22cloud2-ipad.png") == (cw, ch), "tall/short: the pressed cloud differs in size")
    rep.check(min(cw, ch) >= MIN_FINGER, "tall/short: cloud %dx%d is small for a finger" % (cw, ch))
    clouds = [box(x, y, cw, ch) for x, y in CLOUDS]
    timer = box(*TIMER, *art.size(I + "s22middle-ipad.png"))
    rep.check(not overlap(*clouds), "tall/short: the clouds overlap")
    for c in clouds:
        rep.check(not overlap(c, timer), "tall/short: a cloud %s runs under the timer board %s" % (fmt(c), fmt(timer)))
    pw, ph = art.size(I + "s22prompt-ipad.png")
    rep.check(min(pw, ph) * 0.6 >= MIN_FINGER, "contests: prompt %dx%d at scale 0.6 is small for a finger" % (pw, ph))
    rep.check(not overlap(box(*CLOUDS[0], pw, ph), box(*CLOUDS[1], pw, ph)), "tall/short: the two prompts overlap at full size")

    gw, gh = art.size(I + "s22bg2-ipad.png")
    solid_top = 75 - gh / 2 + ground_solid(art.image(I + "s22bg2-ipad.png"))
    cloud_bottom = min(c[1] for c in clouds)
    for final in (3, 4, 5):
        last_top = -1e9
        for g in range(0, 27):
            n, y = tree_at(g)
            n = n or final
            name = I + "s22tree%d-ipad.png" % n
            w, h = art.size(name)
            for side, (x1, x2) in TREE_X.items():
                x = x1 if n == 1 else x2
                b = box(x, y, w, h)
                rep.check(b[1] <= solid_top, "tall/short: tree %d at y %d shows its foot (%.0f) above the ground (%.0f)" % (n, y, b[1], solid_top))
            vis = seen(art, rep, name, 0, y)
            rep.check(vis[3] < cloud_bottom, "tall/short: tree %d at y %d reaches into the clouds" % (n, y))
            top = y + h / 2
            rep.check(top >= last_top, "tall/short: step %d gives a lower tree top (%.0f) than the step before (%.0f)" % (g, top, last_top))
            last_top = top
            rep.check(not overlap(box(TREE_X["left"][1], y, w, h), box(TREE_X["right"][1], y, w, h)), "tall/short: trees %d overlap" % n)

    cur = art.image(I + "s24cloudclouse-ipad.png")
    bare = covers_stage([(cur, 386, 384, 2, 2, False, False), (cur, 898, 384, 2, 2, True, False)])
    rep.check(bare is None, "tall/short: the opening curtain leaves %s bare" % (bare,))
    bare = covers_stage([(cur, 386, 384, 2, 2, False, False), (cur, 898, 384, 2, 2, False, True)])
    rep.check(bare is None, "tall/short: the closed curtain leaves %s bare" % (bare,))
    rep.check(off_stage(box(-512, 384, *cur.size, 2)), "tall/short: the left curtain shows when open")
    for word, y, final_x, start_x in (("tall", 594, 76, -76), ("short", 594, 76, -76)):
        for side in ("left", "right"):
            w, h = art.size(I + "s22%s%s-ipad.png" % (word, side))
            fx, sx = (final_x, start_x) if side == "left" else (1280 - final_x, 1280 - start_x)
            rep.check(inside(box(fx, y, w, h), STAGE), "tall/short: word %s %s leaves the stage" % (word, side))
            rep.check(off_stage(box(sx, y, w, h)), "tall/short: word %s %s shows before it slides in" % (word, side))


BS_SETS = {
    1: ((458, 378), (810, 405)),
    2: ((442, 346), (892, 405)),
    3: ((416, 402), (828, 422)),
}
BS_BALLOONS = {
    1: ("s22BSch1Bubble.png", "s22BSch1Bubble.png"),
    2: ("s22BSch2LeftBubble.png", "s22BSch2RightBubble.png"),
    3: ("s22BSch3LeftBubble.png", "s22BSch3RightBubble.png"),
}


def check_bigsmall(art, rep):
    pw, ph = art.size(I + "s22prompt-ipad.png")
    for n, (lp, rp) in BS_SETS.items():
        boxes = []
        for side, pos in (("left", lp), ("right", rp)):
            names = ["s22BSch%d%s%d.png" % (n, side, f) for f in (1, 2, 3)]
            same_size(art, rep, names, "big/small set %d %s child" % (n, side))
            w, h = art.size(names[0])
            rep.check(min(w, h) >= MIN_FINGER, "big/small set %d: %s child %dx%d is small for a finger" % (n, side, w, h))
            b = box(*pos, w, h)
            rep.check(inside(b, STAGE), "big/small set %d: %s child %s leaves the stage" % (n, side, fmt(b)))
            boxes.append(b)
        rep.check(not overlap(*boxes), "big/small set %d: the children overlap" % n)
        rep.check(not overlap(box(*lp, pw, ph), box(*rp, pw, ph)), "big/small set %d: the prompts overlap at full size" % n)
        for name in BS_BALLOONS[n]:
            rep.check(art.size(name)[1] == 550, "big/small: balloon %s is not 550 tall, where the bee aims at half of it" % name)
    same_size(art, rep, ["s22bee1.png", "s22bee2.png"], "big/small bee")
    for word in ("big", "small"):
        for side, fx, sx in (("left", 76, -76), ("right", 1204, 1352)):
            w, h = art.size("s22%s%s.png" % (word, side))
            rep.check(inside(box(fx, 594, w, h), STAGE), "big/small: word %s %s leaves the stage" % (word, side))
            rep.check(off_stage(box(sx, 594, w, h)), "big/small: word %s %s shows before it slides in" % (word, side))
    cur = art.image(I + "s22clourbubles-ipad.png")
    # the next children come on stage 2 s into the 5 s rise from -600 to 1500
    y = -600 + (1500 + 600) * 2 / 5
    bare = covers_stage([(cur, 640, y, 2, 2, False, False)])
    rep.check(bare is None, "big/small: the bubble curtain at y %.0f leaves %s bare while the children change" % (y, bare))


FT_MICE = {1: ((318, 476), (924, 469)), 2: ((331, 476), (887, 469)), 3: ((331, 476), (908, 469))}
DISHES = [(161, 237), (326, 244), (498, 232), (764, 232), (926, 225), (1097, 232)]
BITES = {"left": (330, 390), "right": (910, 390)}


def check_fatthin(art, rep):
    dishes = []
    for i, pos in enumerate(DISHES, 1):
        w, h = art.size("s22dfeed%d.png" % i)
        rep.check(min(w, h) >= MIN_FINGER, "fat/thin: dish %d is %dx%d, small for a finger" % (i, w, h))
        dishes.append(box(*pos, w, h))
    for i in range(len(dishes)):
        for j in range(i + 1, len(dishes)):
            rep.check(not overlap(dishes[i], dishes[j]), "fat/thin: dishes %d and %d overlap" % (i + 1, j + 1))
    for n, (lp, rp) in FT_MICE.items():
        for side_no, side, pos in ((1, "left", lp), (2, "right", rp)):
            names = ["s22ch%d.%d.png" % (n, side_no)] + ["s22ch%d.%d%s.png" % (n, side_no, s) for s in ("eat1", "eat2", "eat3", "fat1", "fat3")]
            same_size(art, rep, names, "fat/thin set %d %s mouse" % (n, side))
            w, h = art.size(names[0])
            lowered = box(pos[0], pos[1] - 32, w, h)
            bx, by = BITES[side]
            rep.check(lowered[0] <= bx <= lowered[2] and lowered[1] <= by <= lowered[3], "fat/thin set %d: the %s bite lands outside its mouse" % (n, side))
    tw, th = art.size(I + "s22fatbg2-ipad.png")
    table = box(645, 187, tw, th, 1.3, 1.0)
    rep.check(table[0] <= 0 and table[2] >= 1280, "fat/thin: the table %s does not span the stage" % fmt(table))
    for side_no, (side, pos) in enumerate((("left", FT_MICE[1][0]), ("right", FT_MICE[1][1])), 1):
        w, h = art.size("s22ch1.%d.png" % side_no)
        for dy in (0, -32):
            edge = pos[1] + dy - h / 2
            rep.check(edge <= table[3], "fat/thin: the %s mouse's lower edge (%.0f) shows above the table (%.0f)" % (side, edge, table[3]))
    door = art.image(I + "s24door-ipad.png")
    bare = covers_stage([(door, 320, 384, 2.5, 2, True, False), (door, 960, 384, 2.5, 2, False, False)])
    rep.check(bare is None, "fat/thin: the closed doors leave %s bare" % (bare,))
    rep.check(off_stage(box(-704, 384, *door.size, 2.5, 2)) and off_stage(box(1984, 384, *door.size, 2.5, 2)), "fat/thin: an open door shows")
    for word in ("fat", "thin"):
        for side, fx, sx in (("left", 76, -124), ("right", 1207, 1407)):
            w, h = art.size("s22%s%s.png" % (word, side))
            rep.check(inside(box(fx, 465, w, h), STAGE), "fat/thin: word %s %s leaves the stage" % (word, side))
            rep.check(off_stage(box(sx, 465, w, h)), "fat/thin: word %s %s shows before it slides in" % (word, side))


def check_switches(art, rep):
    for a, b in (("s22labbuble-ipad.png", "s22labmouse-ipad.png"), ("s22labtree-ipad.png", "s22labmouse-ipad.png"), ("s22labtree-ipad.png", "s22labbuble-ipad.png")):
        wa, ha = art.size(I + a)
        wb, hb = art.size(I + b)
        left = box(SWITCHES[0][0] + BOB[0], SWITCHES[0][1] + BOB[1], wa, ha)
        right = box(*SWITCHES[1], wb, hb)
        rep.check(not overlap(left, right), "contests: switch buttons %s and %s touch when bobbing" % (a, b))
        rep.check(left[1] >= 0 and box(SWITCHES[1][0] + BOB[0], SWITCHES[1][1] + BOB[1], wb, hb)[1] >= 0, "contests: a bobbing switch button leaves the stage")
        for i, pos in enumerate(DISHES, 1):
            d = box(*pos, *art.size("s22dfeed%d.png" % i))
            for sp in SWITCHES:
                rep.check(not overlap(d, box(sp[0] + BOB[0], sp[1] + BOB[1], wb, hb)), "fat/thin: dish %d meets a switch button" % i)


def run(resources=None):
    art = Art(resources or REPO / "Resources")
    rep = Report()
    for check in (check_listen, check_backdrops, check_seabeach, check_tallshort, check_bigsmall, check_fatthin, check_switches):
        try:
            check(art, rep)
        except (KeyError, FileNotFoundError) as e:
            rep.check(False, "%s: missing art %s" % (check.__name__, e))
    return rep


def main(argv=None):
    import argparse

    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--resources", metavar="DIR", help="check DIR instead of Resources/")
    args = ap.parse_args(argv)
    rep = run(args.resources)
    for p in rep.problems:
        print("check_layout: " + p)
    print("check_layout: %d checks, %d problems" % (rep.checked, len(rep.problems)))
    return 1 if rep.problems else 0


if __name__ == "__main__":
    sys.exit(main())
