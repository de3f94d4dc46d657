"""Fat/thin contest art: the kitchen backdrop, the table, three pairs of
mice (rest, eating, fat and thin looks), six dishes of food, the result
words, the sliding doors and the closed sign.

- Dishes are the players' touch targets, 165 to 266 apart along the table:
  150 x 120 keeps neighbours apart and is an easy tap.
- A bite flies to (330, 390) on the left and (910, 390) on the right while
  the mice sit 32 lower than their set's place, so each mouse is drawn with
  its mouth on that point.
- The table is drawn 1.3 times narrower than it shows, so it spans the
  stage; its top edge (y 352) hides the mice's lower edge.
- Doors are shown at 2.5 x 2 from (320, 384) and (960, 384): 258 x 386 meets
  in the middle and fills the height, and at -704 and 1984 they are out of
  sight.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import contest_common as common  # noqa: E402
import listen_kit as kit  # noqa: E402
from listen_kit import Canvas  # noqa: E402

IMAGE = common.IMAGE
MOUSE = (300, 300)
DISH = (150, 120)
TABLE = (995, 330)
TABLE_SCALE_X = 1.3
DOOR = (258, 386)
SIGN = (380, 230)
BITE_TARGETS = {"left": (330, 390), "right": (910, 390)}
LOWERED = 32
# set: (left mouse at, right mouse at)
MICE = {1: ((318, 476), (924, 469)), 2: ((331, 476), (887, 469)), 3: ((331, 476), (908, 469))}
FUR = {1: "grey", 2: None, 3: "cream"}  # set 2 is a light brown mixed at build
DISH_POSITIONS = [(161, 237), (326, 244), (498, 232), (764, 232), (926, 225), (1097, 232)]


def fur_colour(n):
    return kit.mix("wood", "white", 0.25) if FUR[n] is None else kit.col(FUR[n])


def mouth_in_frame(n, side):
    pos = MICE[n][0 if side == "left" else 1]
    tx, ty = BITE_TARGETS[side]
    dx, dy = tx - pos[0], ty - (pos[1] - LOWERED)
    return MOUSE[0] / 2 + dx, MOUSE[1] / 2 - dy


# How each look is built: body half width and centre below the mouth, body half height,
# head width factor, ear radius, paws' distance from the middle. The fat look is at least
# 1.5 times as wide as the thin one where the table lets them show.
MOUSE_SHAPES = {
    "rest": dict(body=(84, 92), body_ry=86, face=1.0, ear=40, paws=54),
    "fat": dict(body=(130, 56), body_ry=124, face=1.42, ear=42, paws=92),
    "thin": dict(body=(32, 100), body_ry=86, face=0.7, ear=28, paws=24),
}


def mouse(n, side, look):
    """look: rest | eat1 | eat2 | eat3 | fat | thin"""
    w, h = MOUSE
    c = Canvas(w, h)
    mx, my = mouth_in_frame(n, side)
    fur = fur_colour(n)
    inner = "pink"
    shape = MOUSE_SHAPES.get(look, MOUSE_SHAPES["rest"])
    face = shape["face"]
    toward = 1 if side == "left" else -1  # eyes look to the middle of the stage
    scarf = "red" if side == "left" else "blue"
    # body and paws: the table's edge is only a little below the mouth, so a fat body bulges
    # out beside the head where it shows, and a thin one stays narrower than the head
    bx, by = shape["body"]
    c.ell(mx, my + by, bx, shape["body_ry"], fur, 4)
    c.ell(mx, my + by + 10, bx * 0.62, shape["body_ry"] * 0.7, kit.lighter(fur, 0.45), 0)
    c.blob([("e", mx, my + 30, 52 * face, 14)], scarf, 4)
    c.poly([(mx + 18, my + 36), (mx + 46, my + 62), (mx + 22, my + 66)], scarf, 3)
    for s in (-1, 1):
        c.ell(mx + s * shape["paws"], my + 40, 20, 16, fur, 4)
    # ears
    hx, hy = mx, my - 46
    for s in (-1, 1):
        ex = hx + s * 64 * face
        c.circ(ex, hy - 58, shape["ear"], fur, 4)
        c.circ(ex, hy - 58, shape["ear"] * 0.6, inner, 0)
    # head with cheeks
    cheek_r = {"fat": 44, "eat2": 30, "thin": 14}.get(look, 24)
    c.blob(
        [
            ("e", hx, hy, 72 * face, 62),
            ("e", hx - 44 * face, hy + 26, cheek_r, cheek_r * 0.9),
            ("e", hx + 44 * face, hy + 26, cheek_r, cheek_r * 0.9),
        ],
        fur,
        4,
    )
    # eyes
    for s in (-1, 1):
        ex, ey = hx + s * 26 * face, hy - 12
        if look in ("eat2", "eat3"):
            kit.eye(c, ex, ey, 11, closed=True)
        else:
            kit.eye(c, ex, ey, 12, look=(toward, 0.2))
    # snout, nose, whiskers
    c.ell(mx, my - 16, 32, 22, kit.lighter(fur, 0.5), 3)
    c.circ(mx, my - 30, 9, "pink", 3)
    for s in (-1, 1):
        for k in (-1, 0, 1):
            c.stroke([(mx + s * 26, my - 18 + 5 * k), (mx + s * 66, my - 24 + 12 * k)], "outline", 2)
    # mouth at (mx, my), where the bite lands
    if look == "eat1":
        c.ell(mx, my + 2, 15, 13, "red", 3)
        c.ell(mx, my + 8, 8, 5, "pink", 0)
    elif look == "eat3":
        c.ell(mx, my, 10, 7, "red", 3)
        for k, (cx_, cy_) in enumerate(((mx - 30, my + 14), (mx + 28, my + 18), (mx + 6, my + 26))):
            c.circ(cx_, cy_, 3.5, "gold", 1.5)
    elif look == "thin":  # a wide smile: thin is no loss, both mice are glad
        kit.smile(c, mx, my + 2, 30, 9, 3.5)
        c.rrect(mx - 6, my + 1, mx + 6, my + 9, 2, "white", 2)
    else:
        kit.smile(c, mx, my, 22, 6, 3)
        c.rrect(mx - 7, my - 1, mx + 7, my + 9, 2, "white", 2)
    kit.cheek(c, hx - 46 * face, hy + 18, 9)
    kit.cheek(c, hx + 46 * face, hy + 18, 9)
    return c.image()


MOUSE_LOOKS = {
    "s22ch%d.%d.png": "rest",
    "s22ch%d.%deat1.png": "eat1",
    "s22ch%d.%deat2.png": "eat2",
    "s22ch%d.%deat3.png": "eat3",
    "s22ch%d.%dfat3.png": "fat",
    "s22ch%d.%dfat1.png": "thin",
}


# -- dishes --------------------------------------------------------------------------------


def plate(c, w, h):
    c.ell(w / 2, h - 26, w / 2 - 5, 20, "white", 4)
    c.ell(w / 2, h - 28, w / 2 - 26, 11, "grey_light", 0)


def cheese(c, w, h):
    c.poly([(30, h - 34), (w - 28, h - 34), (w - 28, h - 74), (52, h - 96)], "yellow", 4)
    c.poly([(52, h - 96), (w - 28, h - 74), (w - 40, h - 84)], kit.lighter("yellow", 0.4), 3)
    for x, y, r in ((60, h - 54, 7), (88, h - 62, 5), (104, h - 46, 6)):
        c.circ(x, y, r, kit.darker("yellow", 0.15), 0)


def cookies(c, w, h):
    for x, y in ((50, h - 46), (98, h - 46), (74, h - 66)):
        c.circ(x, y, 24, "wood", 4)
        for dx, dy in ((-8, -6), (6, -9), (2, 6), (-9, 8), (10, 4)):
            c.circ(x + dx, y + dy, 3.5, "bark", 0)


def strawberries(c, w, h):
    for x, y in ((48, h - 50), (100, h - 50), (74, h - 72)):
        pts = kit.bez((x, y + 24), (x - 30, y + 4), (x - 22, y - 20), (x, y - 18), 12)
        pts += kit.bez((x, y - 18), (x + 22, y - 20), (x + 30, y + 4), (x, y + 24), 12)
        c.poly(pts, "red", 4)
        for dx, dy in ((-8, -4), (6, -6), (0, 6), (-6, 12), (8, 8)):
            c.ell(x + dx, y + dy, 1.8, 2.6, "yellow", 0)
        c.poly([(x - 12, y - 18), (x, y - 26), (x + 12, y - 18), (x, y - 12)], "leaf", 3)


def corn(c, w, h):
    for x, ang in ((58, -18), (94, 14)):
        cob = kit.rot(kit.ellipse_pts(x, h - 62, 17, 40, 40), ang, x, h - 62)
        c.poly(cob, "yellow", 4)
        for row in range(-3, 4):
            for col in (-1, 0, 1):
                px, py = kit.rot([(x + col * 8, h - 62 + row * 10)], ang, x, h - 62)[0]
                c.circ(px, py, 3, "gold", 0)
        husk = kit.rot([(x - 18, h - 36), (x, h - 60), (x + 18, h - 36), (x, h - 24)], ang, x, h - 62)
        c.poly(husk, "leaf", 3)


def cake(c, w, h):
    c.poly([(28, h - 40), (w - 30, h - 40), (w - 30, h - 90), (28, h - 70)], kit.lighter("pink", 0.3), 4)
    c.poly([(28, h - 70), (w - 30, h - 90), (w - 30, h - 100), (28, h - 80)], "white", 3)
    c.stroke([(30, h - 56), (w - 32, h - 66)], "red", 5)
    c.circ(w - 52, h - 106, 10, "red", 3)
    c.stroke([(w - 52, h - 116), (w - 46, h - 124)], "leaf_dark", 3)


def grapes(c, w, h):
    c.stroke([(w / 2, h - 100), (w / 2 + 8, h - 110)], "bark", 4)
    c.ell(w / 2 + 20, h - 104, 12, 6, "leaf", 3)
    for row, n in enumerate((4, 3, 2, 1)):
        for k in range(n):
            x = w / 2 + (k - (n - 1) / 2) * 20
            y = h - 88 + row * 15
            c.circ(x, y, 11, "purple", 3)
            c.circ(x - 3, y - 4, 3, kit.lighter("purple", 0.6), 0)


FOODS = [cheese, cookies, strawberries, corn, cake, grapes]


def dish(n):
    w, h = DISH
    c = Canvas(w, h)
    plate(c, w, h)
    FOODS[n - 1](c, w, h)
    return c.image()


# -- set pieces ---------------------------------------------------------------------------


def table():
    w, h = TABLE
    vw = round(w * TABLE_SCALE_X)
    c = Canvas(vw, h, ss=2)
    for x in (60, vw / 2, vw - 60):
        c.rrect(x - 22, 200, x + 22, h - 2, 6, "wood_dark", 4)
    c.rrect(-10, 180, vw + 10, 236, 0, "wood", 4)
    c.rrect(-10, -4, vw + 10, 190, 0, kit.lighter("wood", 0.25), 4)
    for y in (48, 100, 150):
        c.stroke([(-10, y), (vw + 10, y)], kit.darker("wood", 0.05), 3)
    rng = random.Random(2205)
    for _ in range(24):
        x, y = rng.uniform(20, vw - 60), rng.choice((24, 74, 125, 170))
        c.stroke([(x, y), (x + rng.uniform(30, 70), y)], kit.darker("wood", 0.08), 2.5)
    c.stroke([(-10, 190), (vw + 10, 190)], kit.lighter("wood", 0.5), 5)
    return c.image((w, h))


def kitchen():
    W, H = 1280, 768
    c = Canvas(W, H, ss=2)
    c.rrect(-10, -10, W + 10, H + 10, 0, kit.lighter("yellow", 0.55), 0)
    for x in range(0, W, 80):  # wallpaper stripes
        c.rrect(x, -10, x + 36, 520, 0, kit.lighter("yellow", 0.7), 0)
    c.rrect(-10, 500, W + 10, 660, 0, kit.lighter("teal", 0.55), 4)
    c.rrect(-10, 660, W + 10, H + 10, 0, "wood_dark", 4)
    for x in range(0, W + 80, 80):
        c.stroke([(x, 660), (x - 40, H + 10)], kit.darker("wood_dark", 0.2), 3)
    # window behind the table
    c.rrect(470, 90, 810, 330, 12, "wood", 5)
    c.rrect(490, 110, 790, 310, 6, "sky", 4)
    kit.cloud(c, 570, 170, 100, 44, "cloud", 3)
    c.stroke([(640, 110), (640, 310)], "wood", 8, 3)
    c.stroke([(490, 210), (790, 210)], "wood", 8, 3)
    for s in (-1, 1):  # curtains
        x0 = 640 + s * 200
        c.poly([(x0 - 40, 76), (x0 + 40, 76), (x0 + 30 - s * 20, 340), (x0 - 30 - s * 20, 340)], "red", 4)
    c.rrect(440, 70, 840, 86, 8, "wood_dark", 3)
    # shelves with jars at the sides
    for x0 in (60, 1000):
        c.rrect(x0, 250, x0 + 220, 266, 4, "wood", 3)
        for k, colour in enumerate(("orange", "green", "purple")):
            jx = x0 + 36 + 74 * k
            c.rrect(jx - 24, 190, jx + 24, 250, 10, kit.lighter(colour, 0.35), 3)
            c.rrect(jx - 26, 180, jx + 26, 196, 4, colour, 3)
    # a clock
    c.circ(1140, 110, 46, "white", 5)
    c.stroke([(1140, 110), (1140, 80)], "ink", 5)
    c.stroke([(1140, 110), (1162, 118)], "ink", 5)
    return kit.squash_x(c.image(), 1.25)


def door():
    w, h = DOOR
    vw, vh = round(w * 2.5), h * 2
    c = Canvas(vw, vh, ss=2)
    c.rrect(0, -10, vw + 10, vh + 10, 0, "wood", 6)
    for y0, y1 in ((60, vh / 2 - 30), (vh / 2 + 30, vh - 60)):
        c.rrect(70, y0, vw - 60, y1, 20, kit.darker("wood", 0.1), 5)
        c.rrect(90, y0 + 20, vw - 80, y1 - 20, 14, kit.lighter("wood", 0.15), 0)
    c.circ(34, vh / 2, 16, "gold", 4)  # handle on the inner edge
    c.rrect(22, vh / 2 + 24, 46, vh / 2 + 80, 8, "gold", 4)
    return c.image((w, h))


def closed_sign():
    w, h = SIGN
    c = Canvas(w, h)
    c.stroke([(70, 80), (w / 2, 14)], "bark", 5)
    c.stroke([(w - 70, 80), (w / 2, 14)], "bark", 5)
    c.circ(w / 2, 14, 9, "grey", 3)
    c.rrect(10, 70, w - 10, h - 8, 22, "wood", 5)
    c.rrect(26, 86, w - 26, h - 24, 14, "cream", 4)
    c.fit_line(w / 2, (86 + h - 24) / 2, ["CLOSED", "关门"], w - 84, h - 136, "red", stroke=3, gap=0.35, start=64)
    for x in (20, w - 20):
        c.circ(x, 80, 5, "wood_dark", 0)
    return c.image()


def build(ctx):
    kit.setup(ctx)
    ctx.image(IMAGE + "s22fatbg1-ipad.png", kitchen())
    ctx.image(IMAGE + "s22fatbg2-ipad.png", table())
    for n in MICE:
        frames = {}
        for pattern, look in MOUSE_LOOKS.items():
            for side_no, side in ((1, "left"), (2, "right")):
                frames[pattern % (n, side_no)] = mouse(n, side, look)
        ctx.sheet(IMAGE + "s22ch%dPics-ipad.plist" % n, frames)
    pics = {"s22dfeed%d.png" % i: dish(i) for i in range(1, 7)}
    for word in ("fat", "thin"):
        for side in ("left", "right"):
            pics["s22%s%s.png" % (word, side)] = common.word_badge(word, side)
    ctx.sheet(IMAGE + "s22fatPics-ipad.plist", pics)
    ctx.image(IMAGE + "s24door-ipad.png", door())
    ctx.image(IMAGE + "s24close-ipad.png", closed_sign())
    ctx.touch_target("CompeteGame s22dfeed1-6.png", DISH[0], DISH[1], "dishes along the table, neighbours 165-266 apart")
