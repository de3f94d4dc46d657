"""Sea-and-beach backdrops and the surf that carries the scene to the beach.

Backdrops are drawn at their on-screen size (1280 x 768) and stored at
1024 x 768 because the game stretches them 1.25 in x. The surf is stored at
1024 x 768 and shown at scale 1.25 both ways (1280 x 960): centred on the
stage it covers everything, at y -480 it is just out of sight.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import listen_kit as kit  # noqa: E402
from listen_kit import Canvas  # noqa: E402

FOLDER = "TreeAndSandLayer/image/ipad/"
W, H = 1280, 768


def seaweed(c, x, base, height, colour, phase=0.0):
    pts = []
    for i in range(13):
        t = i / 12
        pts.append((x + 14 * math.sin(t * 5 + phase), base - height * t))
    c.stroke(pts, colour, 16, 4)


def rock(c, x, y, w, h, colour="grey"):
    c.blob([("e", x, y, w / 2, h / 2), ("e", x + w * 0.25, y + h * 0.1, w * 0.35, h * 0.4)], colour, 4)
    c.ell(x - w * 0.15, y - h * 0.2, w * 0.12, h * 0.1, kit.lighter(colour, 0.4), 0)


def underwater(top, bottom, plants, seed):
    c = Canvas(W, H, ss=2)
    c.vgrad(0, 0, W, H, top, bottom)
    # light from the surface
    rays = c.layer()
    for k, x in enumerate((180, 470, 760, 1050)):
        rays.poly([(x - 40, 0), (x + 40, 0), (x + 160 + 40 * k % 3, H), (x + 20, H)], kit.col("white", 40), 0)
    c.over(rays)
    # surface ripples along the top
    for x in range(0, W + 80, 80):
        c.arc(x, 14, 40, 10, 0, 180, kit.col("white", 140), 4)
    rng = random.Random(seed)
    for _ in range(26):
        x, y, r = rng.uniform(20, W - 20), rng.uniform(60, 560), rng.uniform(5, 13)
        c.circ(x, y, r, kit.col("white", 80), 0)
        c.stroke(kit.ellipse_pts(x, y, r, r, 24), kit.col("white", 200), 2.5)
        c.circ(x - r * 0.35, y - r * 0.35, r * 0.25, kit.col("white", 220), 0)
    # sea floor
    c.blob([("e", 300, H + 30, 520, 120), ("e", 980, H + 40, 560, 130), ("r", -20, H - 40, W + 20, H + 20, 0)], "sand", 4)
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(H - 50, H - 6)
        c.circ(x, y, rng.uniform(2, 4), kit.darker("sand", 0.15), 0)
    for x, hgt, colour in plants:
        seaweed(c, x, H - 30, hgt, colour, x * 0.01)
    rock(c, 1200, H - 50, 120, 70)
    rock(c, 70, H - 44, 100, 60, kit.darker("grey", 0.1))
    c.ell(640, H - 20, 60, 12, kit.darker("sand", 0.1), 0)
    return kit.squash_x(c.image(), 1.25)


def seaside():
    c = Canvas(W, H, ss=2)
    c.vgrad(0, 0, W, 260, kit.lighter("sky", 0.1), kit.lighter("sky", 0.65))
    c.circ(1150, 70, 52, "yellow", 4)
    for x, y, w in ((220, 70, 170), (720, 50, 140)):
        kit.cloud(c, x, y, w, w * 0.45, "cloud", 4)
    c.rrect(-20, 230, W + 20, 330, 0, "sea", 0)
    for x in range(0, W + 60, 60):
        c.arc(x, 250, 24, 6, 0, 180, kit.col("white", 170), 3)
    c.rrect(-20, 310, W + 20, H + 20, 0, "sand", 0)
    c.blob([("e", 640, 960, 1000, 560)], kit.lighter("sand", 0.25), 0)
    # wet sand and foam where the sea meets the beach
    c.stroke([(x, 318 + 8 * math.sin(x / 60)) for x in range(-20, W + 40, 20)], kit.col("white", 230), 12)
    rng = random.Random(2424)
    for _ in range(70):
        x, y = rng.uniform(0, W), rng.uniform(360, H - 8)
        c.circ(x, y, rng.uniform(2, 4), kit.darker("sand", 0.14), 0)
    # a starfish and a few pebbles
    kit.star(c, 1210, 700, 26, "orange", 3)
    kit.star(c, 70, 420, 20, "pink", 3, deg=-70)
    for x, y in ((560, 740), (1180, 420), (40, 730)):
        c.ell(x, y, 16, 9, "grey_light", 3)
    return kit.squash_x(c.image(), 1.25)


def surf():
    w, h = 1024, 768
    c = Canvas(w, h, ss=2)
    crest = 90  # the foam edge: above the stage while the wave covers it
    body = [(0, h + 10), (0, crest)]
    for x in range(0, w + 1, 8):
        body.append((x, crest + 14 * math.sin(x / 40.0)))
    body.append((w, h + 10))
    c.poly(body, "sea", 0)
    c.vgrad(0, crest + 40, w, h, kit.lighter("sea", 0.1), kit.darker("sea", 0.25))
    for k in range(4):
        y = 230 + 140 * k
        c.stroke([(x, y + 18 * math.sin(x / 70.0 + k)) for x in range(-10, w + 20, 16)], kit.lighter("sea", 0.35), 10)
    foam = []
    for i in range(26):
        x = i * w / 25
        foam.append(("e", x, crest + 14 * math.sin(x / 40.0), 30, 26))
    c.blob(foam, "white", 4)
    rng = random.Random(7)
    for _ in range(60):
        c.circ(rng.uniform(0, w), rng.uniform(crest + 40, h), rng.uniform(4, 10), kit.col("white", 150), 0)
    img = c.image()
    return img


def build(ctx):
    kit.setup(ctx)
    sea_plants = [(120, 180, "leaf"), (170, 120, "leaf_dark"), (1080, 200, "leaf"), (1130, 140, "lime"), (640, 90, "leaf_dark")]
    coral_plants = [(90, 220, "teal"), (150, 150, "lime"), (1110, 230, "teal"), (1170, 160, "leaf"), (600, 110, "lime"), (700, 80, "teal")]
    ctx.image(FOLDER + "s24bgsea1-ipad.png", underwater(kit.lighter("sea", 0.35), kit.darker("sea", 0.3), sea_plants, 2401))
    ctx.image(FOLDER + "s24bgsea2-ipad.png", underwater(kit.lighter("teal", 0.4), kit.darker("teal", 0.3), coral_plants, 2402))
    ctx.image(FOLDER + "s24bgseaside-ipad.png", seaside())
    ctx.image(FOLDER + "s24wave-ipad.png", surf())
