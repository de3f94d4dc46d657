"""Sea-and-beach sorting art: the 36 things, their drop outlines, their
placed animations, the plates, speech boxes, words, ball and bucket.

Every outline is drawn from its object's silhouette in a frame of the
object's size: the drop test uses the outline's box and the snap puts the
object where the outline was. Placed animations keep the object's size too.

Sizes come from where the things go: the objects of one level stay where
they were placed until the level is cleared, so sizes keep them apart
(see check_layout.py), and each thing on its plate (centre y 690) stays
whole on the stage: no frame is taller than 2 x (768 - 690) = 156.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import listen_kit as kit  # noqa: E402
from listen_kit import Canvas  # noqa: E402

FOLDER = "TreeAndSandLayer/image/ipad/"
NUMBERS = {"one": 1, "two": 2, "three": 3, "four": 4}

# tag, kind, variant, state digit, word, frame count of the placed animation
THINGS = [
    (51, "shell", "three", 1, "big", 3),
    (52, "shell", "three", 0, "small", 3),
    (55, "shell", "four", 1, "big", 3),
    (56, "shell", "four", 0, "small", 3),
    (59, "shell", "two", 1, "big", 3),
    (60, "shell", "two", 0, "small", 3),
    (62, "shell", "one", 1, "big", 3),
    (63, "shell", "one", 0, "small", 3),
    (66, "coral", "two", 1, "tall", 2),
    (67, "coral", "two", 0, "short", 2),
    (70, "coral", "one", 1, "tall", 2),
    (71, "coral", "one", 0, "short", 2),
    (74, "fish", "two", 0, "fat", 3),
    (75, "fish", "two", 1, "thin", 3),
    (78, "fish", "three", 0, "fat", 3),
    (79, "fish", "three", 1, "thin", 3),
    (82, "fish", "four", 0, "fat", 3),
    (83, "fish", "four", 1, "thin", 3),
    (86, "fish", "one", 0, "fat", 3),
    (87, "fish", "one", 1, "thin", 3),
    (90, "crab", "one", 1, "big", 2),
    (91, "crab", "one", 0, "small", 2),
    (94, "crab", "three", 1, "big", 2),
    (95, "crab", "three", 0, "small", 2),
    (98, "crab", "two", 1, "big", 3),
    (99, "crab", "two", 0, "small", 3),
    (102, "crab", "four", 1, "big", 2),
    (103, "crab", "four", 0, "small", 2),
    (106, "tree", "two", 0, "short", 2),
    (107, "tree", "two", 1, "tall", 2),
    (110, "tree", "one", 1, "tall", 2),
    (111, "tree", "one", 0, "short", 2),
    (114, "people", "two", 0, "fat", 2),
    (115, "people", "two", 1, "thin", 2),
    (118, "people", "one", 0, "fat", 2),
    (119, "people", "one", 1, "thin", 2),
]

SHEETS = {
    "shell": "s24allshelf-ipad.plist",
    "coral": "s24allcoral-ipad.plist",
    "fish": "s24allfish-ipad.plist",
    "crab": "s24allcrab-ipad.plist",
    "tree": "s24alltree-ipad.plist",
    "people": "s24people-ipad.plist",
}

# frame sizes by (kind, variant, word)
SIZES = {
    ("shell", "one", "big"): (174, 156),
    ("shell", "one", "small"): (96, 86),
    ("shell", "two", "big"): (130, 156),
    ("shell", "two", "small"): (76, 90),
    ("shell", "three", "big"): (180, 150),
    ("shell", "three", "small"): (92, 78),
    ("shell", "four", "big"): (166, 156),
    ("shell", "four", "small"): (86, 80),
    ("coral", "one", "tall"): (150, 156),
    ("coral", "one", "short"): (150, 100),
    ("coral", "two", "tall"): (140, 156),
    ("coral", "two", "short"): (140, 100),
    ("fish", "*", "fat"): (170, 120),
    ("fish", "*", "thin"): (170, 64),
    ("crab", "*", "big"): (200, 140),
    ("crab", "*", "small"): (110, 78),
    ("tree", "*", "tall"): (170, 156),
    ("tree", "*", "short"): (170, 100),
    ("people", "*", "fat"): (130, 156),
    ("people", "*", "thin"): (82, 156),  # room for pigtails and a wave at full height
}

# Small and thin things get clear room around them up to this size, so a
# child's finger can pick them up; the picture itself keeps its small size.
MIN_GRAB = 90

PLATE = (280, 100)
# The speech box and its word stand at the same place: the box's body is centred on its frame
# (its tail hangs below), so the word, its English and Chinese on one line, sits in the body.
BOX = (176, 116)
BOX_BODY = (8, 18, BOX[0] - 8, 98)
WORD = (150, 60)


def size_of(kind, variant, word):
    """Size of the picture itself."""
    return SIZES.get((kind, variant, word)) or SIZES[(kind, "*", word)]


def frame_size(kind, variant, word):
    """Size of the frame: the picture, padded up to MIN_GRAB."""
    w, h = size_of(kind, variant, word)
    return max(w, MIN_GRAB), max(h, MIN_GRAB)


def object_frame(kind, variant, state):
    return "s24%s%s%d.png" % (kind, variant, state)


def outline_frame(kind, variant, state):
    return "s24%sline%d.png" % (kind, 2 * NUMBERS[variant] - (0 if state else 1))


def anim_stem(kind, variant, word):
    return "s24%s%s%s" % (kind, variant, word)


# -- helpers ---------------------------------------------------------------------


def twinkle(c, x, y, r, colour="white"):
    pts = []
    for k in range(8):
        rr = r if k % 2 == 0 else r * 0.28
        a = math.radians(45 * k - 90)
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    c.poly(pts, colour, max(1.5, r * 0.12))


def little_face(c, x, y, s, happy=False):
    kit.eye(c, x - 9 * s, y, 5 * s, white=False, closed=happy)
    kit.eye(c, x + 9 * s, y, 5 * s, white=False, closed=happy)
    kit.smile(c, x, y + 10 * s, 10 * s, 3 * s, max(1.5, 2.2 * s))
    kit.cheek(c, x - 15 * s, y + 7 * s, 3.5 * s)
    kit.cheek(c, x + 15 * s, y + 7 * s, 3.5 * s)


SPARKLES = {1: [(0.82, 0.16)], 2: [(0.15, 0.22)], 3: [(0.8, 0.2), (0.2, 0.75)]}


def sparkles(c, w, h, phase, s):
    for fx, fy in SPARKLES.get(phase, []):
        twinkle(c, fx * w, fy * h, 12 * s + 3, "yellow")


# -- shells -----------------------------------------------------------------------


def scallop(c, w, h, phase, s):
    cx, base = w / 2, h - 6 * s - 2
    r = min(w * 0.46, (h - 10) * 0.7)
    top = base - h * 0.86
    fan = [(cx, base)]
    ribs = 9
    for k in range(ribs * 8 + 1):
        a = math.radians(200 + 140 * k / (ribs * 8))
        wob = 1 + 0.05 * abs(math.sin(math.pi * k / 8))
        fan.append((cx + r * wob * math.cos(a), top + r * 0.95 + r * 0.95 * wob * math.sin(a) * 0.9))
    c.poly([(cx - r * 0.3, base), (cx - r * 0.42, base - r * 0.25), (cx + r * 0.42, base - r * 0.25), (cx + r * 0.3, base)], "peach", 3 * s + 1)
    c.poly(fan, "pink", 3 * s + 1)
    for k in range(1, ribs):
        a = math.radians(200 + 140 * k / ribs)
        c.stroke([(cx, base - 4), (cx + r * 0.9 * math.cos(a), top + r * 0.95 + r * 0.86 * math.sin(a) * 0.9)], kit.darker("pink", 0.18), 2 * s + 0.5)
    little_face(c, cx, top + r * 0.9, s, happy=phase == 3)


def conch(c, w, h, phase, s):
    cx = w / 2
    ow = 3 * s + 1
    body = kit.bez((cx, 4), (cx + w * 0.5, h * 0.3), (cx + w * 0.52, h * 0.8), (cx + w * 0.12, h - 4), 20)
    body += kit.bez((cx + w * 0.12, h - 4), (cx - w * 0.3, h * 0.96), (cx - w * 0.52, h * 0.35), (cx, 4), 20)
    c.poly(body, "orange", ow)
    bands = c.layer()
    for k in range(4):  # spiral whorls
        y = h * (0.2 + 0.17 * k)
        bands.stroke(kit.bez((0, y + h * 0.1), (w * 0.3, y - h * 0.04), (w * 0.7, y - h * 0.02), (w, y - h * 0.12), 16), kit.lighter("orange", 0.5), 5 * s + 1)
    mask = c.layer()
    mask.poly(body, "white", 0)
    bands.clip_to(mask)
    c.over(bands)
    c.ell(cx + w * 0.14, h * 0.72, w * 0.18, h * 0.17, "pink", 2.5 * s + 1)
    little_face(c, cx - w * 0.1, h * 0.5, s, happy=phase == 3)


def cockle(c, w, h, phase, s):
    cx, cy = w / 2, h * 0.52
    rx, ry = w / 2 - 5 * s - 2, h / 2 - 5 * s - 2
    c.blob([("e", cx, cy, rx, ry), ("r", cx - rx * 0.3, cy + ry * 0.5, cx + rx * 0.3, cy + ry + 2, 6 * s)], "purple", 3 * s + 1)
    for k in (0.75, 0.5):
        c.arc(cx, cy + ry * 0.25, rx * k, ry * k, 190, 350, kit.lighter("purple", 0.4), 4 * s + 1)
    c.ell(cx - rx * 0.45, cy - ry * 0.45, rx * 0.2, ry * 0.14, kit.lighter("purple", 0.6), 0)
    little_face(c, cx, cy + ry * 0.05, s, happy=phase == 3)


def snail_shell(c, w, h, phase, s):
    cx, cy = w * 0.52, h * 0.5
    r = min(w, h) / 2 - 5 * s - 2
    c.blob([("e", cx, cy, r, r), ("p", [(cx - r * 0.2, cy + r * 0.95), (cx - r * 1.0, cy + r * 0.95), (cx - r * 0.85, cy + r * 0.35)])], "teal", 3 * s + 1)
    pts = []
    for k in range(120):
        t = k / 119
        a = math.radians(90 + 760 * t)
        rr = r * (0.85 - 0.75 * t)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.stroke(pts, kit.lighter("teal", 0.5), 6 * s + 1)
    c.stroke(pts, kit.darker("teal", 0.3), 2 * s + 0.5)
    little_face(c, cx, cy + r * 0.1, s, happy=phase == 3)


SHELLS = {"one": scallop, "two": conch, "three": cockle, "four": snail_shell}


# -- corals ----------------------------------------------------------------------


def branch_coral(c, w, h, phase, s, tall):
    """Antler coral; the short one is the tall one pressed down and spread."""
    sway = (0, -6, 6)[phase % 3] if phase else 0
    bx, by = w / 2, h - 10
    strokes = []

    def grow(x, y, ang, length, width, depth):
        a = math.radians(ang + sway * (3 - depth) * 0.4)
        ex, ey = x + length * math.cos(a), y + length * math.sin(a)
        strokes.append([(x, y), (ex, ey), width])
        if depth > 0:
            for da in (-22, 22):
                grow(ex, ey, ang + da, length * 0.72, width * 0.75, depth - 1)
            if depth == 3:
                grow(ex, ey, ang, length * 0.8, width * 0.75, depth - 1)

    grow(bx, by - 6, -90, h * 0.26, 20, 3)
    sx, sy = (1.0, 1.0) if tall else (1.5, 0.45)

    def t(p):
        return (bx + (p[0] - bx) * sx, by + (p[1] - by) * sy)

    c.blob([("l", [t(p0), t(p1)], wd) for p0, p1, wd in strokes], "red", 4)
    for p0, p1, wd in strokes[:1]:
        a, b2 = t(p0), t(p1)
        c.stroke([(a[0] - 4, a[1] - 10), (b2[0] - 4, b2[1] + 6)], kit.lighter("red", 0.4), 4)
    c.rrect(bx - 34, by - 8, bx + 34, by + 8, 8, "grey", 3)


def tube_coral(c, w, h, phase, s, tall):
    n = 5
    top0 = 12
    heights = (0.95, 0.7, 1.0, 0.6, 0.8) if tall else (0.8, 0.6, 0.95, 0.55, 0.75)
    tw = (w - 20) / n
    for i in range(n):
        x0 = 10 + i * tw
        hh = (h - top0 - 10) * heights[i]
        y0 = h - 8 - hh
        colour = ("purple", "pink", "purple", "pink", "purple")[i]
        c.rrect(x0 + 2, y0, x0 + tw - 2, h - 8, tw * 0.4, colour, 3.5)
        pulse = 1.0 + (0.25 if phase and (i + phase) % 2 else 0)
        c.ell(x0 + tw / 2, y0 + 8, (tw / 2 - 6) * pulse, 5 * pulse, kit.darker(colour, 0.35), 2)
    if phase:
        for k in range(2):
            bx = 10 + tw * (1.5 + 2 * k) + (phase - 1) * 6
            c.circ(bx, 10 + 8 * k, 5, kit.col("white", 200), 2)


# -- fish ----------------------------------------------------------------------------

FISH = {
    "one": ("orange", "white"),
    "two": ("blue", "yellow"),
    "three": ("yellow", "orange"),
    "four": ("green", "purple"),
}


def fish(c, w, h, variant, phase, fat):
    body_c, mark_c = FISH[variant]
    cx, cy = w * 0.56, h / 2
    rx = w * 0.36
    ry = h / 2 - 6
    swish = (0, -6, 0, 6)[phase] if phase else 0
    tail = [(cx - rx * 0.8, cy), (8, cy - ry * 0.85 + swish), (20, cy + swish * 0.5), (8, cy + ry * 0.85 + swish)]
    c.poly(tail, mark_c, 4)
    fin_top = [(cx - rx * 0.3, cy - ry * 0.8), (cx - rx * 0.05, cy - ry - 4), (cx + rx * 0.35, cy - ry * 0.75)]
    c.poly(fin_top, mark_c, 4)
    c.ell(cx, cy, rx, ry, body_c, 4)
    stripes = c.layer()
    for k in (-0.4, 0.05):
        stripes.stroke([(cx + rx * k, cy - ry - 4), (cx + rx * (k + 0.08), cy), (cx + rx * k, cy + ry + 4)], mark_c, max(7, rx * 0.16))
    mask = c.layer()
    mask.ell(cx, cy, rx - 2, ry - 2, "white", 0)
    stripes.clip_to(mask)
    c.over(stripes)
    ex = cx + rx * 0.52
    er = max(7, min(12, ry * 0.32))
    kit.eye(c, ex, cy - ry * 0.15, er, look=(0.6, 0))
    kit.smile(c, cx + rx * 0.78, cy + ry * 0.3, 12, 3, 2.5)
    c.poly([(cx - rx * 0.05, cy + ry * 0.3), (cx + rx * 0.25, cy + ry * 0.55), (cx + rx * 0.1, cy + ry * 0.1)], mark_c, 3)
    if phase:
        # bubbles stay within the body's height: rising above it, they would make the joint
        # picture taller, and a thin fish scaled down to fit would read as a small one
        for k in range(phase):
            c.circ(w - 10, cy - ry * (0.2 + 0.3 * k), 4 + k, kit.col("white", 210), 2)


# -- crabs ---------------------------------------------------------------------------

CRABS = {"one": "red", "two": "orange", "three": "purple", "four": "green"}


def crab(c, w, h, variant, phase, s):
    colour = CRABS[variant]
    cx, cy = w / 2, h * 0.62
    rx, ry = w * 0.3, h * 0.24
    ow = 3 * s + 1
    up = (0, -0.06, 0.06, -0.03)[phase] if phase else 0
    # legs
    for side in (-1, 1):
        for k in range(3):
            x0 = cx + side * rx * 0.7
            y0 = cy + ry * (0.1 + 0.25 * k)
            c.stroke([(x0, y0), (x0 + side * w * 0.14, y0 + h * 0.05), (x0 + side * w * 0.18, y0 + h * 0.16)], colour, 7 * s + 2, ow)
    # claws
    for side in (-1, 1):
        ax = cx + side * rx * 0.85
        bx, by = cx + side * w * 0.36, cy - h * (0.22 + up * (1 if side < 0 else -1))
        c.stroke([(ax, cy - ry * 0.2), (bx, by + h * 0.12)], colour, 9 * s + 2, ow)
        claw = [("e", bx, by, w * 0.1, h * 0.13)]
        c.blob(claw, colour, ow)
        c.poly([(bx - side * 2, by - h * 0.02), (bx + side * w * 0.1, by - h * 0.14), (bx + side * w * 0.12, by - h * 0.02)], kit.lighter("sand", 0.3), 0)
    # eye stalks and body
    for side in (-1, 1):
        c.stroke([(cx + side * rx * 0.35, cy - ry * 0.6), (cx + side * rx * 0.4, cy - ry * 1.35)], colour, 5 * s + 2, ow * 0.8)
    c.ell(cx, cy, rx, ry, colour, ow)
    c.ell(cx - rx * 0.4, cy - ry * 0.45, rx * 0.22, ry * 0.18, kit.lighter(colour, 0.5), 0)
    for side in (-1, 1):
        kit.eye(c, cx + side * rx * 0.4, cy - ry * 1.45, 9 * s + 1.5, ow=ow * 0.6)
    kit.smile(c, cx, cy + ry * 0.25, 22 * s, 5 * s, 2.5 * s + 0.5)


# -- palm trees ----------------------------------------------------------------------


def tree(c, w, h, variant, phase, tall):
    leaf = "leaf" if variant == "one" else "lime"
    sway = (0, -0.03, 0.03)[phase] if phase else 0
    fl = 88 if tall else 84
    height = 170 if tall else 84
    c.ell(w / 2, h - 6, 50, 7, kit.col("sand"), 0)
    kit.palm_tree(c, w / 2 - 6, h - 6, height, lean=0.1 + sway, coconuts=variant == "one", frond_len=fl, leaf=leaf)


# -- people --------------------------------------------------------------------------


def beach_kid(c, w, h, variant, phase, fat):
    girth = 1.6 if fat else 0.72
    if variant == "one":
        kit.person(c, w / 2, 4, h - 8, girth=girth, swim=True, pants="blue", hair_style="short", arms="wave" if phase else "down", phase=phase)
    else:
        kit.person(c, w / 2, 4, h - 8, girth=girth, swim=True, shirt="pink", pants="pink", hair="bark", hair_style="pigtails", arms="wave" if phase else "down", phase=phase)


def painter(kind, variant, word):
    """draw(c, w, h, phase) for one thing; phase 0 is the thing itself,
    1..N the frames of its placed animation."""
    big = word in ("big", "tall", "fat")
    if kind == "shell":
        s = 1.0 if big else 0.5

        def draw(c, w, h, ph):
            SHELLS[variant](c, w, h, ph, s)
            sparkles(c, w, h, ph, s)

        return draw, "bottom"
    if kind == "coral":
        fn = branch_coral if variant == "one" else tube_coral
        return (lambda c, w, h, ph: fn(c, w, h, ph, 1.0, big)), "bottom"
    if kind == "fish":
        return (lambda c, w, h, ph: fish(c, w, h, variant, ph, big)), "center"
    if kind == "crab":
        s = 1.0 if big else 0.55
        return (lambda c, w, h, ph: crab(c, w, h, variant, ph, s)), "bottom"
    if kind == "tree":
        return (lambda c, w, h, ph: tree(c, w, h, variant, ph, big)), "bottom"
    return (lambda c, w, h, ph: beach_kid(c, w, h, variant, ph, big)), "bottom"


def draw_all(kind, variant, word, count):
    """The thing and its animation frames, fitted alike into its frame size."""
    w, h = size_of(kind, variant, word)
    fw, fh = frame_size(kind, variant, word)
    draw, valign = painter(kind, variant, word)
    out = []
    for img in kit.fit_phases(w, h, list(range(count + 1)), draw, margin=2, valign=valign):
        frame = kit.Image.new("RGBA", (fw, fh), (0, 0, 0, 0))
        frame.paste(img, ((fw - w) // 2, (fh - h) // 2))
        out.append(frame)
    return out


# -- props -------------------------------------------------------------------------------


def plate():
    w, h = PLATE
    c = Canvas(w, h)
    c.ell(w / 2, h / 2 + 6, w / 2 - 6, h / 2 - 12, kit.darker("sky", 0.25), 4)
    c.ell(w / 2, h / 2, w / 2 - 6, h / 2 - 12, "white", 4)
    c.ell(w / 2, h / 2, w / 2 - 34, h / 2 - 26, kit.lighter("sky", 0.7), 3)
    return c.image()


def box(tail_left):
    w, h = BOX
    x0, y0, x1, y1 = BOX_BODY
    c = Canvas(w, h)
    if tail_left:
        tail = [(30, y1 - 16), (4, h - 4), (54, y1 - 8)]
    else:
        tail = [(w - 30, y1 - 16), (w - 4, h - 4), (w - 54, y1 - 8)]
    c.blob([("r", x0, y0, x1, y1, 28), ("p", tail)], "white", 4)
    return c.image()


WORD_COLOURS = {"big": "red", "small": "blue", "tall": "green", "short": "orange", "fat": "purple", "thin": "teal"}


def word(text):
    """The word and its Chinese, at the one size at which the longest pair fits, so all six read
    alike."""
    w, h = WORD
    c = Canvas(w, h)
    size = min(c.fit_size([wd, kit.CHINESE[wd]], w - 8, h - 12, stroke=3, start=44) for wd in WORD_COLOURS)
    c.fit_line(w / 2, h / 2, [text, kit.CHINESE[text]], w - 8, h - 12, WORD_COLOURS[text], stroke=3, start=size)
    return c.image()


def ball():
    c = Canvas(76, 76)
    c.circ(38, 38, 33, "white", 4)
    patches = c.layer()
    pent = [(38 + 12 * math.cos(math.radians(72 * k - 90)), 38 + 12 * math.sin(math.radians(72 * k - 90))) for k in range(5)]
    patches.poly(pent, "ink", 0)
    for k in range(5):
        a = math.radians(72 * k - 90)
        patches.stroke([(38 + 12 * math.cos(a), 38 + 12 * math.sin(a)), (38 + 26 * math.cos(a), 38 + 26 * math.sin(a))], "ink", 3)
        a2 = math.radians(72 * k - 54)
        ox, oy = 38 + 36 * math.cos(a2), 38 + 36 * math.sin(a2)
        patches.poly([(ox + 11 * math.cos(math.radians(72 * j + 72 * k - 54)), oy + 11 * math.sin(math.radians(72 * j + 72 * k - 54))) for j in range(5)], "ink", 0)
    mask = c.layer()
    mask.circ(38, 38, 31, "white", 0)
    patches.clip_to(mask)
    c.over(patches)
    c.ell(28, 24, 7, 4, kit.col("white", 200), 0)
    return c.image()


def bucket():
    c = Canvas(96, 104)
    c.arc(48, 40, 34, 34, 180, 360, "outline", 4)
    c.poly([(12, 34), (84, 34), (74, 98), (22, 98)], "yellow", 4)
    c.rrect(8, 28, 88, 42, 6, "orange", 4)
    c.circ(48, 66, 10, "red", 3)
    c.stroke([(60, 32), (80, 12)], "red", 7, 3)  # spade handle, its grip inside the picture
    c.ell(82, 11, 8, 6, "red", 3)
    return c.image()


def build(ctx):
    kit.setup(ctx)
    sheets = {kind: {} for kind in SHEETS}
    for tag, kind, variant, state, wd, count in THINGS:
        obj, *anim = draw_all(kind, variant, wd, count)
        frames = sheets[kind]
        frames[object_frame(kind, variant, state)] = obj
        frames[outline_frame(kind, variant, state)] = kit.ghost(obj)
        for i, img in enumerate(anim, 1):
            frames["%s%d.png" % (anim_stem(kind, variant, wd), i)] = img
        w, h = obj.size
        pw, ph = size_of(kind, variant, wd)
        ctx.touch_target(
            "TreeAndSandLayer tag %d %s" % (tag, object_frame(kind, variant, state)),
            w,
            h,
            "%s %s, picture %dx%d; its outline %s is the same size" % (wd, kind, pw, ph, outline_frame(kind, variant, state)),
        )
    # shared props: plates, boxes and words with the shells, beach props with the trees
    shelf = sheets["shell"]
    shelf["s24plate.png"] = plate()
    shelf["s24boxleft.png"] = box(True)
    shelf["s24boxright.png"] = box(False)
    for wd in WORD_COLOURS:
        shelf["s24%s.png" % wd] = word(wd)
    sheets["tree"]["s24ball.png"] = ball()
    sheets["tree"]["s24bucket.png"] = bucket()
    for kind, plist in SHEETS.items():
        ctx.sheet(FOLDER + plist, sheets[kind])
