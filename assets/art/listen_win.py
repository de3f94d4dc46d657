"""The win celebration shared by the listen game and the sea-and-beach game:
a backdrop, four rings that turn about the stage centre (640, 384) and a
dancing lion (four frames) at (640, 400).

The turning pictures are square and centred, so turning never shows an edge:
the outermost (rays) reaches past the stage corners, 747 from the centre.
The inner rings stay outside the lion (about 190 from its centre).
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import listen_kit as kit  # noqa: E402
from listen_kit import Canvas  # noqa: E402

FOLDER = "ListenGame/image/winLayer/"
LION = (360, 380)
# The lion's frames also carry the praise, on a ribbon under its feet, so it shows above the
# turning rings; the frame grows evenly round the lion, which keeps its place at (640, 400).
LION_FRAME = (580, 560)
RIBBON = (30, 458, 550, 540)  # in the frame; on the stage from y 140 to 222, its tails to 126
PRAISE = ["Well done!", "真棒！"]
RAYS = 1500  # > 2 * 747, the centre-to-corner distance of the stage


def backdrop():
    W, H = 1280, 768
    c = Canvas(W, H, ss=2)
    bands = ("orange", "gold", "yellow", kit.lighter("yellow", 0.5), kit.lighter("yellow", 0.8))
    c.rrect(-10, -10, W + 10, H + 10, 0, "pink", 0)
    for i, colour in enumerate(bands):
        r = 820 - 150 * i
        c.ell(640, 384, r * 1.1, r * 0.8, colour, 0)
    rng = random.Random(4404)
    palette = ("red", "blue", "green", "purple", "teal", "pink", "orange")
    for _ in range(90):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        if abs(x - 640) < 260 and abs(y - 384) < 260:
            continue
        colour = palette[rng.randrange(len(palette))]
        if rng.random() < 0.5:
            c.circ(x, y, rng.uniform(5, 10), colour, 2)
        else:
            a = rng.uniform(0, 180)
            pts = kit.rot([(x - 12, y - 5), (x + 12, y - 5), (x + 12, y + 5), (x - 12, y + 5)], a, x, y)
            c.poly(pts, colour, 2)
    return kit.squash_x(c.image(), 1.25)


def rays():
    s = RAYS
    c = Canvas(s, s, ss=2)
    n = 24
    r = s * 0.71
    for i in range(0, n, 2):
        a0 = math.radians(360.0 * i / n)
        a1 = math.radians(360.0 * (i + 1) / n)
        pts = [(s / 2, s / 2), (s / 2 + r * math.cos(a0), s / 2 + r * math.sin(a0)), (s / 2 + r * math.cos(a1), s / 2 + r * math.sin(a1))]
        c.poly(pts, kit.col("white", 80), 0)
    img = c.image()
    # fade the rays out toward the edge of the square
    mask = kit.Image.new("L", (s, s), 0)
    md = kit.ImageDraw.Draw(mask)
    for k in range(60, 0, -1):
        rr = s / 2 * k / 60
        md.ellipse([s / 2 - rr, s / 2 - rr, s / 2 + rr, s / 2 + rr], fill=int(255 * min(1.0, (1 - k / 60) * 3 + 0.05)))
    a = kit.ImageChops.multiply(img.getchannel("A"), mask)
    img.putalpha(a)
    return img


def ring(size, radius, count, draw_one):
    c = Canvas(size, size, ss=3)
    for i in range(count):
        a = 360.0 * i / count
        x = size / 2 + radius * math.cos(math.radians(a))
        y = size / 2 + radius * math.sin(math.radians(a))
        draw_one(c, i, x, y, a)
    return c.image()


def star_ring():
    colours = ("yellow", "orange", "pink", "sky")

    def one(c, i, x, y, a):
        kit.star(c, x, y, 40, colours[i % 4], 4, deg=a)

    return ring(900, 390, 12, one)


def balloon_ring():
    colours = ("red", "blue", "green", "purple", "orange")

    def one(c, i, x, y, a):
        # string toward the centre, balloon outward
        ux, uy = math.cos(math.radians(a)), math.sin(math.radians(a))
        c.stroke([(x - ux * 30, y - uy * 30), (x - ux * 70 + uy * 8, y - uy * 70 - ux * 8)], "outline", 2.5)
        pts = kit.ellipse_pts(0, 0, 26, 32, 48)
        pts = kit.rot(pts, a + 90)
        c.poly(kit.shift(pts, x + ux * 4, y + uy * 4), colours[i % 5], 4)
        c.poly(kit.shift(kit.rot([(-6, 34), (6, 34), (0, 26)], a + 90), x + ux * 4, y + uy * 4), colours[i % 5], 3)
        c.circ(x + ux * 12 - uy * 10, y + uy * 12 + ux * 10, 6, "white", 0)

    return ring(700, 290, 10, one)


def heart_ring():
    colours = ("red", "pink", "purple", "yellow")

    def one(c, i, x, y, a):
        r = 14
        if i % 2:
            kit.star(c, x, y, 15, colours[i % 4], 3, deg=a)
            return
        pts = []
        for k in range(41):
            t = 2 * math.pi * k / 40
            hx = 16 * math.sin(t) ** 3
            hy = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
            pts.append((hx * r / 16, hy * r / 16))
        c.poly(kit.shift(kit.rot(pts, a + 90), x, y), colours[i % 4], 3)

    return ring(520, 225, 16, one)


def ribbon(c):
    x0, y0, x1, y1 = RIBBON
    mid = (y0 + y1) / 2
    fold = 26
    for side in (-1, 1):  # the ribbon's tails, folded behind it
        xe = x0 if side < 0 else x1
        xi = xe - side * 70
        tail = [(xi, y0 + 14), (xe + side * 0, y0 + 14), (xe - side * fold, mid + 7), (xe, y1 + 14), (xi, y1 + 14)]
        c.poly(tail, kit.darker("red", 0.25), 4)
    c.rrect(x0 + 40, y0, x1 - 40, y1, 16, "red", 4)
    c.stroke([(x0 + 52, y0 + 10), (x1 - 52, y0 + 10)], kit.lighter("red", 0.35), 3)
    c.fit_line((x0 + x1) / 2, mid + 1, PRAISE, x1 - x0 - 120, y1 - y0 - 22, "white", stroke=4, gap=0.5, start=52)


def lion(frame):
    """Frames 1-4 of a cheering lion: arms swing left-up, up, right-up, up; the praise below."""
    fw, fh = LION_FRAME
    w, h = LION
    frame_canvas = Canvas(fw, fh)
    frame_canvas.paste(lion_only(frame), (fw - w) // 2, (fh - h) // 2)
    ribbon(frame_canvas)
    return frame_canvas.image()


def lion_only(frame):
    w, h = LION
    c = Canvas(w, h)
    cx = w / 2
    arm_ends = {
        1: ((34, 70), (262, 300)),
        2: ((40, 84), (320, 84)),
        3: ((98, 300), (326, 70)),
        4: ((40, 84), (320, 84)),
    }[frame]
    tilt = {1: -6, 2: 0, 3: 6, 4: 0}[frame]
    # tail
    c.stroke(kit.bez((250, 330), (322, 330), (312, 252), (326, 224), 20), "gold", 12, 4)
    c.ell(328, 218, 16, 18, "bark", 4)  # the tuft stays inside the frame
    # legs and body
    for x in (132, 228):
        c.ell(x, 350, 40, 24, "gold", 4)
    c.ell(cx, 290, 86, 78, "gold", 4)
    c.ell(cx, 304, 50, 52, "cream", 0)
    # head: mane, ears, face
    hx, hy = cx, 150
    mane = []
    for k in range(16):
        a = math.radians(360 * k / 16 + tilt)
        mane.append(("e", hx + 96 * math.cos(a), hy + 92 * math.sin(a), 34, 34))
    mane.append(("e", hx, hy, 104, 100))
    c.blob(mane, "orange", 4)
    c.blob(mane[:-1], kit.darker("orange", 0.12), 0)
    c.ell(hx, hy, 100, 96, "orange", 0)
    for s in (-1, 1):
        ex, ey = kit.rot([(hx + s * 58, hy - 62)], tilt, hx, hy)[0]
        c.circ(ex, ey, 22, "gold", 4)
        c.circ(ex, ey, 11, "peach", 0)
    c.ell(hx, hy + 4, 76, 72, "gold", 4)
    eyes = kit.rot([(hx - 28, hy - 14), (hx + 28, hy - 14)], tilt, hx, hy)
    for ex, ey in eyes:
        kit.eye(c, ex, ey, 13, white=False)
    mx, my = kit.rot([(hx, hy + 28)], tilt, hx, hy)[0]
    c.blob([("e", mx - 20, my, 24, 18), ("e", mx + 20, my, 24, 18)], "cream", 3)
    c.poly(kit.rot([(mx - 12, my - 16), (mx + 12, my - 16), (mx, my - 2)], tilt, mx, my), "bark", 3)
    open_mouth = frame in (2, 4)
    if open_mouth:
        c.ell(mx, my + 26, 18, 14, "red", 4)
        c.ell(mx, my + 32, 9, 6, "pink", 0)
    else:
        kit.smile(c, mx, my + 24, 36, 8, 4)
    for s in (-1, 1):
        kit.cheek(c, hx + s * 50, hy + 24, 11)
    # arms, in front so raised paws show over the mane
    for (sx, sy), (ex, ey) in zip(((122, 250), (238, 250)), arm_ends):
        c.stroke([(sx, sy), ((sx + ex) / 2, (sy + ey) / 2 + 10), (ex, ey)], "gold", 34, 4)
        c.circ(ex, ey, 24, "gold", 4)
        for k in (-1, 0, 1):
            c.circ(ex + k * 10, ey - 12 if ey < 200 else ey + 12, 5, "cream", 0)
    return c.image()


def build(ctx):
    kit.setup(ctx)
    ctx.sheet(FOLDER + "s13winlionimg-ipad.plist", {"winlion%d.png" % i: lion(i) for i in (1, 2, 3, 4)})
    ctx.image(FOLDER + "winbg-ipad.png", backdrop())
    ctx.image(FOLDER + "win5-ipad.png", rays())
    ctx.image(FOLDER + "win4-ipad.png", star_ring())
    ctx.image(FOLDER + "win3-ipad.png", balloon_ring())
    ctx.image(FOLDER + "win2-ipad.png", heart_ring())
