"""Tall/short contest art: garden backdrop and ground strip, rain clouds,
the five tree pictures, rain, lightning, the result words and the cloud
curtain.

- Clouds are menu items at (450, 676) and (834, 676) with the timer board
  (129 x 100 at x 625) between them: 220 x 150 keeps all three apart.
- Trees rise 10 per growth step while the ground strip (z above the trees,
  solid up to y 140) hides their feet: the young tree (240 tall) stands at
  y 99 to 209, the bigger one (380) at 227, the full-grown ones (400) at 237
  to 327. So every tree keeps its foot under the ground, its top stays under
  the clouds, and a later step never has a lower top than an earlier one.
- The curtain is drawn twice as large. Closed, halves at x 386 and 898 cover
  the stage; its opaque body spans 2 x 390 on screen.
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
CLOUD = (220, 150)
GROUND = (1024, 150)
GROUND_SOLID = 140  # the strip is opaque from its bottom up to this height
TREE_SIZES = {1: (150, 240), 2: (300, 380), 3: (320, 400), 4: (320, 400), 5: (320, 400)}
LIGHTNING = (140, 220)
RAINDROP = (24, 36)
CURTAIN = (420, 400)
CURTAIN_BODY = 390  # half width, on screen (scale 2), of the part that hides everything


def backdrop():
    W, H = 1280, 768
    c = Canvas(W, H, ss=2)
    c.vgrad(0, 0, W, 560, "sky", kit.lighter("sky", 0.6))
    c.circ(640, 250, 70, kit.lighter("yellow", 0.2), 0)
    c.blob([("e", 200, 640, 520, 230), ("e", 1100, 650, 520, 240)], kit.lighter("grass", 0.2), 5)
    c.blob([("e", 640, 700, 700, 200)], "grass", 5)
    for x, y, s in ((90, 470, 0.8), (1190, 480, 0.9), (300, 520, 0.6), (1000, 525, 0.6)):
        kit.round_tree(c, x, y, 40 * s, 14 * s, 110 * s, 90 * s, ow=3)
    c.rrect(-10, 640, W + 10, H + 10, 0, "grass", 0)
    return kit.squash_x(c.image(), 1.25)


def ground():
    w, h = GROUND
    vw = round(w * 1.25)
    c = Canvas(vw, h, ss=2)
    top = h - GROUND_SOLID
    c.rrect(-10, top + 22, vw + 10, h + 10, 0, "bark", 0)
    rng = random.Random(2202)
    for _ in range(60):
        c.ell(rng.uniform(0, vw), rng.uniform(top + 40, h - 6), rng.uniform(6, 12), rng.uniform(4, 7), kit.darker("bark", 0.2), 0)
    blades = [("r", -10, top, vw + 10, top + 30, 0)]
    for x in range(-10, vw + 20, 22):
        tip = top - 10 + (x * 7 % 9)
        blades.append(("p", [(x - 12, top + 4), (x + 2, tip), (x + 12, top + 4)]))
    c.blob(blades, "grass", 4)
    c.stroke([(-10, top + 30), (vw + 10, top + 30)], kit.darker("grass", 0.2), 4)
    return kit.squash_x(c.image(), 1.25)


def rain_cloud(pressed):
    w, h = CLOUD
    c = Canvas(w, h)
    colour = kit.darker("grey_light", 0.15) if pressed else "grey_light"
    kit.cloud(c, w / 2, h / 2 + 4, w - 16, h - 22, colour, 5)
    fx, fy = w / 2, h / 2 + 16
    kit.eye(c, fx - 24, fy - 6, 9, white=False, closed=pressed)
    kit.eye(c, fx + 24, fy - 6, 9, white=False, closed=pressed)
    if pressed:
        c.ell(fx, fy + 14, 10, 8, "ink", 3)
    else:
        kit.smile(c, fx, fy + 14, 26, 6, 3.5)
    kit.cheek(c, fx - 40, fy + 6, 8)
    kit.cheek(c, fx + 40, fy + 6, 8)
    return c.image()


def tree(n):
    w, h = TREE_SIZES[n]
    c = Canvas(w, h)
    base = h - 2
    if n == 1:  # a young tree: a long thin stem, most of it under the ground
        c.stroke([(w / 2, base), (w / 2, 56)], "bark", 12, 4)
        c.stroke([(w / 2, 90), (w / 2 + 26, 76)], "bark", 6, 3)
        c.ell(w / 2 + 34, 72, 16, 9, "leaf", 3)
        c.blob([("e", w / 2, 44, 48, 36), ("e", w / 2 - 24, 54, 26, 20), ("e", w / 2 + 24, 54, 26, 20)], "leaf", 4)
        c.ell(w / 2 - 14, 34, 12, 8, kit.lighter("leaf", 0.4), 0)
    elif n == 2:
        kit.round_tree(c, w / 2, base, 230, 30, 240, 150, ow=4)
    elif n == 3:
        kit.round_tree(c, w / 2, base, 220, 38, 300, 190, ow=4, fruit="red")
    elif n == 4:
        # the tip stays inside the picture: a pointed top cut flat reads as a broken tree
        kit.pine_tree(c, w / 2, base, 150, 34, 290, 226, ow=4)
    else:
        kit.round_tree(c, w / 2, base, 220, 38, 300, 190, leaf="leaf_dark", ow=4, blossom=True)
    return c.image()


def lightning():
    w, h = LIGHTNING
    c = Canvas(w, h)
    bolt = [(78, 4), (22, 118), (62, 118), (36, 216), (120, 84), (76, 84), (108, 4)]
    c.poly(bolt, "yellow", 5)
    c.poly([(84, 16), (46, 104), (70, 104)], kit.lighter("yellow", 0.6), 0)
    return c.image()


def raindrop():
    w, h = RAINDROP
    c = Canvas(w, h)
    pts = kit.bez((w / 2, 2), (w / 2 + 2, 10), (w - 3, 18), (w - 3, 24), 10)
    pts += kit.ellipse_pts(w / 2, 24, w / 2 - 3, h - 26 - 2, 20, 0, 180)[1:]
    pts += kit.bez((3, 24), (3, 18), (w / 2 - 2, 10), (w / 2, 2), 10)
    c.poly(pts, "sky", 2.5)
    c.ell(w / 2 - 4, 24, 2.5, 4, "white", 0)
    return c.image()


def curtain():
    """A bank of rain clouds: staggered rows of puffy clouds, each lit from above
    with a grey-blue underside, over a stormy body and with cloud puffs along
    both edges, so two halves meeting in the middle read as clouds closing in."""
    w, h = CURTAIN
    c = Canvas(w, h, ss=3)
    body = CURTAIN_BODY / 2  # picture pixels
    stormy = kit.mix("sky", "grey", 0.7)
    under = kit.mix("sky", "grey_light", 0.55)
    rim = kit.darker("grey", 0.2)
    c.vgrad(w / 2 - body, 0, w / 2 + body, h, kit.mix("sky", "grey", 0.45), stormy)
    # puffs along the leading edges, under the clouds and whole inside the picture
    edge_rng = random.Random(2207)
    margin = w / 2 - body
    for side in (-1, 1):
        y = 0.0
        while y < h + 20:
            r = edge_rng.uniform(margin + 6, margin + 16)
            x = w / 2 + side * (body + margin - r - 1)
            c.circ(x, y, r, under, 3.5, oc=rim)
            c.circ(x - r * 0.1, y - r * 0.14, r * 0.72, "cloud", 0)
            y += r * edge_rng.uniform(1.2, 1.6)
    rng = random.Random(2206)
    rows = 5
    for i in range(rows + 1):
        y = h * i / rows + rng.uniform(-6, 6)
        shift = 0.5 if i % 2 else 0.0
        for k in range(-1, 3):
            x = w / 2 - body + (k + shift + 0.5) * (2 * body) / 2 + rng.uniform(-14, 14)
            cw, ch = rng.uniform(190, 230), rng.uniform(110, 130)
            if x + cw / 2 < w / 2 - body or x - cw / 2 > w / 2 + body:
                continue
            x = min(max(x, cw / 2 + 3), w - cw / 2 - 3)  # a cloud cut by the frame ends flat
            c.blob(kit.cloud_shapes(x, y, cw, ch), under, 3.5, oc=rim)
            c.blob(kit.cloud_shapes(x - cw * 0.05, y - ch * 0.12, cw * 0.82, ch * 0.7), "cloud", 0)
            c.ell(x - cw * 0.2, y - ch * 0.32, cw * 0.1, ch * 0.07, "white", 0)
    return c.image()


def build(ctx):
    kit.setup(ctx)
    ctx.image(IMAGE + "s22bg1-ipad.jpg", backdrop())
    ctx.image(IMAGE + "s22bg2-ipad.png", ground())
    ctx.image(IMAGE + "s22cloud1-ipad.png", rain_cloud(False))
    ctx.image(IMAGE + "s22cloud2-ipad.png", rain_cloud(True))
    for n in TREE_SIZES:
        ctx.image(IMAGE + "s22tree%d-ipad.png" % n, tree(n))
    ctx.image(IMAGE + "s22lightning-ipad.png", lightning())
    ctx.image(IMAGE + "s22raindrop-ipad.png", raindrop())
    for word in ("tall", "short"):
        for side in ("left", "right"):
            ctx.image(IMAGE + "s22%s%s-ipad.png" % (word, side), common.word_badge(word, side))
    ctx.image(IMAGE + "s24cloudclouse-ipad.png", curtain())
    ctx.touch_target("CompeteGame s22cloud1-ipad.png", CLOUD[0], CLOUD[1], "rain cloud menu items at (450, 676) and (834, 676)")
