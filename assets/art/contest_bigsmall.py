"""Big/small contest art: park backdrop, three pairs of children blowing up
balloons, the balloons, the balloon bunches, the bee, the result words and
the bubble curtain.

The game hangs each balloon by its bottom (anchor 0.5, 0) at a fixed point
next to its child and grows it from scale 0.1. Each child is therefore drawn
pumping a balloon pump whose nozzle is exactly on that point, the child
standing beside it on the outer side: a balloon blown at the mouth would grow
over the child's face. The frame stays centred on the position the game
gives and holds child and pump; the child's box is the touch target.

The balloon frame is 550 tall: the bee aims at half the balloon's height
(scale * 550 * 0.5 above its bottom).

The bubble curtain rises from y -600 to 1500 in 5 s and the next children
come on stage 2 s in, at y 240: its solid body, 2 x 560 tall on screen,
then hides the whole stage.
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
CHILD_HEIGHT = 240
CHILD_HALF_WIDTH = 66  # the figure with its arms and pigtails
# From the pump's nozzle to the middle of its child, by set: as far as the two children's boxes
# stay apart, so the balloon grows a long way before it reaches a face.
PUMP_GAPS = {1: 100, 2: 140, 3: 140}
PUMP_HALF_WIDTH = 26
BALLOON = (420, 550)
BUNCH = (150, 270)
BEE = (96, 80)
CURTAIN = (680, 680)
CURTAIN_BODY = 280  # half height of the solid part, picture pixels (x2 on screen)

# set: (left child at, left balloon at, right child at, right balloon at)
SETS = {
    1: ((458, 378), (470, 330), (810, 405), (825, 372)),
    2: ((442, 346), (440, 328), (892, 405), (878, 343)),
    3: ((416, 402), (467, 386), (828, 422), (824, 481)),
}
BROWN_SKIN = None  # filled at build from the palette
PUMP_COLOURS = {"red": "yellow", "purple": "orange", "yellow": "red", "teal": "orange", "green": "yellow", "orange": "teal"}

LOOKS = {
    (1, "left"): dict(hair_style="short", shirt="red", pants="navy"),
    (1, "right"): dict(hair_style="pigtails", shirt="purple", pants="pink", hair="bark"),
    (2, "left"): dict(hair_style="bob", shirt="yellow", pants="blue", hair="ink", brown=True),
    (2, "right"): dict(hair_style="spiky", shirt="teal", pants="navy"),
    (3, "left"): dict(hair_style="short", shirt="green", pants="bark", hair="ink", brown=True),
    (3, "right"): dict(hair_style="bob", shirt="orange", pants="purple", hair="gold"),
}
BALLOON_FRAMES = {
    # no balloon shares the colour of the shirt of a child it stands by
    "s22BSch1Bubble.png": "green",
    "s22BSch2LeftBubble.png": "purple",
    "s22BSch2RightBubble.png": "pink",
    "s22BSch3LeftBubble.png": "red",
    "s22BSch3RightBubble.png": "blue",
}


def child_frame_size(n, mouth, side):
    """Frame (w, h) centred on the child's position, holding the child and the
    pump whose nozzle is at `mouth` = (dx, dy) from that position (y up)."""
    dx, dy = mouth
    figure_x = dx + (-PUMP_GAPS[n] if side == "left" else PUMP_GAPS[n])
    half_w = max(abs(figure_x) + CHILD_HALF_WIDTH, abs(dx) + PUMP_HALF_WIDTH) + 4
    half_h = max(CHILD_HEIGHT / 2, abs(dy) + 12) + 18  # spiky hair and bows rise above the head
    return int(math.ceil(2 * half_w)), int(math.ceil(2 * half_h))


def child(n, mouth, side, look, frame):
    """A child pumping up a balloon. The balloon grows from the pump's nozzle, on
    the side of the child facing the middle of the stage, so it rises beside the
    child instead of over the face."""
    w, h = child_frame_size(n, mouth, side)
    dx, dy = mouth
    c = Canvas(w, h)
    look = dict(look)
    skin = kit.mix("skin", "bark", 0.45) if look.pop("brown", False) else "skin"
    toward = 1 if side == "left" else -1  # from the child to its pump
    nx, ny = w / 2 + dx, h / 2 - dy  # the nozzle, where the balloon's knot sits
    fx = nx - toward * PUMP_GAPS[n]
    top = h / 2 - CHILD_HEIGHT / 2
    ground = top + CHILD_HEIGHT - 6
    # the pump: a barrel on a foot plate, its handle pushed down a little more each frame
    barrel = PUMP_COLOURS[(look["shirt"])]
    c.rrect(nx - PUMP_HALF_WIDTH, ground - 10, nx + PUMP_HALF_WIDTH, ground + 2, 4, "grey", 3)
    c.rrect(nx - 13, ny + 10, nx + 13, ground - 6, 6, barrel, 3.5)
    c.poly([(nx - 6, ny + 12), (nx - 3, ny), (nx + 3, ny), (nx + 6, ny + 12)], "grey", 2.5)
    grip = (fx + toward * 34, top + CHILD_HEIGHT * (0.5 + 0.04 * (frame - 1)))
    pivot = (nx - toward * 10, min(ny + 26, ground - 20))
    c.stroke([pivot, grip], "grey_dark", 6, 2)
    c.circ(pivot[0], pivot[1], 5, "grey", 2.5)
    mouth_shape = {1: "open", 2: "puff1", 3: "puff2"}[frame]
    kit.person(c, fx, top, CHILD_HEIGHT, girth=1.0, skin=skin, mouth=mouth_shape, arms="reach", hands=grip, **look)
    return c.image()


def balloon(colour):
    w, h = BALLOON
    c = Canvas(w, h, ss=2)
    cx, cy, rx, ry = w / 2, 252, w / 2 - 12, 240
    c.poly([(cx - 20, h - 4), (cx + 20, h - 4), (cx, cy + ry - 16)], kit.darker(colour, 0.15), 6)
    c.ell(cx, cy, rx, ry, colour, 8)
    c.ell(cx - rx * 0.45, cy - ry * 0.5, rx * 0.18, ry * 0.24, kit.lighter(colour, 0.6), 0)
    c.ell(cx - rx * 0.22, cy - ry * 0.72, rx * 0.07, ry * 0.06, kit.lighter(colour, 0.7), 0)
    return c.image()


def bunch():
    w, h = BUNCH
    c = Canvas(w, h)
    knot = (w / 2, h - 16)
    balloons = [(40, 70, "red"), (110, 64, "blue"), (75, 42, "yellow"), (58, 120, "green"), (100, 118, "purple")]
    for x, y, _ in balloons:
        c.stroke(kit.bez((x, y + 40), (x, y + 90), (knot[0], knot[1] - 60), knot, 12), "outline", 2.5)
    for x, y, colour in balloons:
        c.poly([(x - 6, y + 44), (x + 6, y + 44), (x, y + 36)], colour, 3)
        c.ell(x, y, 30, 38, colour, 4)
        c.ell(x - 10, y - 14, 7, 10, kit.lighter(colour, 0.6), 0)
    c.poly([(knot[0], knot[1]), (knot[0] - 16, knot[1] - 10), (knot[0] - 16, knot[1] + 8)], "red", 3)
    c.poly([(knot[0], knot[1]), (knot[0] + 16, knot[1] - 10), (knot[0] + 16, knot[1] + 8)], "red", 3)
    c.circ(knot[0], knot[1], 5, "red", 3)
    return c.image()


def bee(frame):
    w, h = BEE
    c = Canvas(w, h)
    wings_up = frame == 1
    for dx in (-8, 10):
        if wings_up:  # raised wings stay inside the picture
            c.ell(w / 2 + dx, 20, 13, 15, kit.col("white", 220), 3)
        else:
            c.ell(w / 2 + dx + (6 if dx > 0 else -6), 30, 18, 11, kit.col("white", 220), 3)
    c.poly([(w - 16, 50), (w - 5, 56), (w - 16, 60)], "ink", 2)
    c.ell(w / 2 + 6, 52, 30, 20, "yellow", 4)
    stripes = c.layer()
    for x in (w / 2 + 2, w / 2 + 18):
        stripes.rrect(x - 5, 28, x + 5, 76, 3, "ink", 0)
    mask = c.layer()
    mask.ell(w / 2 + 6, 52, 28, 18, "white", 0)
    stripes.clip_to(mask)
    c.over(stripes)
    c.circ(24, 48, 18, "yellow", 4)
    kit.eye(c, 18, 44, 6, white=False)
    kit.smile(c, 20, 56, 10, 3, 2.5)
    for ax in (20, 30):
        c.stroke([(ax, 32), (ax - 6, 14)], "outline", 2.5)
        c.circ(ax - 6, 13, 3.5, "ink", 0)
    return c.image()


def backdrop():
    W, H = 1280, 768
    c = Canvas(W, H, ss=2)
    c.vgrad(0, 0, W, 420, kit.lighter("sky", 0.05), kit.lighter("sky", 0.6))
    for x, y, w in ((150, 120, 180), (640, 70, 150), (1100, 140, 200)):
        kit.cloud(c, x, y, w, w * 0.45, "cloud", 4)
    c.blob([("e", 260, 450, 520, 140), ("e", 1040, 440, 520, 150)], kit.lighter("grass", 0.2), 5)
    c.rrect(-10, 400, W + 10, H + 10, 0, "grass", 0)
    c.blob([("e", 640, 820, 900, 260)], kit.lighter("grass", 0.12), 0)
    rng = random.Random(2203)
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(430, H - 10)
        c.stroke([(x, y), (x - 4, y - 10)], kit.darker("grass", 0.2), 3)
        c.stroke([(x, y), (x + 4, y - 10)], kit.darker("grass", 0.2), 3)
    # posts the balloon bunches are tied to (bunch bottoms at y 464 on stage)
    for x in (290, 940):
        c.rrect(x - 9, H - 464 - 6, x + 9, H - 230, 5, "wood", 4)
        c.ell(x, H - 232, 26, 8, kit.darker("grass", 0.2), 0)
    return kit.squash_x(c.image(), 1.25)


def bubble_curtain():
    w, h = CURTAIN
    c = Canvas(w, h, ss=2)
    c.rrect(-10, h / 2 - CURTAIN_BODY, w + 10, h / 2 + CURTAIN_BODY, 0, kit.lighter("sky", 0.5), 0)
    rng = random.Random(2204)
    colours = ("pink", "sky", "yellow", "lime", "purple", "orange", "teal")
    spots = []
    for row in range(13):
        for col in range(12):
            x = col * 62 + (31 if row % 2 else 0) - 20 + rng.uniform(-8, 8)
            y = h / 2 - CURTAIN_BODY - 20 + row * 50 + rng.uniform(-8, 8)
            spots.append((x, y, rng.uniform(30, 44), colours[rng.randrange(len(colours))]))
    for x, y, r, colour in spots:
        c.circ(x, y, r, kit.lighter(colour, 0.25), 3)
        c.arc(x, y, r * 0.7, r * 0.7, 200, 260, "white", 5)
        c.circ(x - r * 0.45, y - r * 0.45, r * 0.12, "white", 0)
    return c.image()


def build(ctx):
    kit.setup(ctx)
    ctx.image(IMAGE + "s22bigbg-ipad.jpg", backdrop())
    sheets = {1: {}, 2: {}, 3: {}}
    for n, (lpos, lball, rpos, rball) in SETS.items():
        for side, pos, ball in (("left", lpos, lball), ("right", rpos, rball)):
            mouth = (ball[0] - pos[0], ball[1] - pos[1])
            for f in (1, 2, 3):
                sheets[n]["s22BSch%d%s%d.png" % (n, side, f)] = child(n, mouth, side, LOOKS[(n, side)], f)
            w, h = child_frame_size(n, mouth, side)
            ctx.touch_target("CompeteGame s22BSch%d%s" % (n, side), w, h, "child at %s, pump nozzle on the balloon's foot %s" % (pos, ball))
    sheets[1]["s22BSch1Bubble.png"] = balloon(BALLOON_FRAMES["s22BSch1Bubble.png"])
    for name in ("s22BSch2LeftBubble.png", "s22BSch2RightBubble.png"):
        sheets[2][name] = balloon(BALLOON_FRAMES[name])
    for name in ("s22BSch3LeftBubble.png", "s22BSch3RightBubble.png"):
        sheets[3][name] = balloon(BALLOON_FRAMES[name])
    ctx.sheet(IMAGE + "s22Bigch1ch2Pics-ipad.plist", {**sheets[1], **sheets[2]})
    ctx.sheet(IMAGE + "s22Bigch3Pics-ipad.plist", sheets[3])
    pics = {"s22bubbles.png": bunch(), "s22bee1.png": bee(1), "s22bee2.png": bee(2)}
    for word in ("big", "small"):
        for side in ("left", "right"):
            pics["s22%s%s.png" % (word, side)] = common.word_badge(word, side)
    ctx.sheet(IMAGE + "s22BigPics-ipad.plist", pics)
    ctx.image(IMAGE + "s22clourbubles-ipad.png", bubble_curtain())
    ctx.touch_target("CompeteGame s22bubbles.png", BUNCH[0], BUNCH[1], "balloon bunches at (290, 464) and (940, 464), anchor at the bottom")
