"""The video end screen: a little theatre backdrop and the signboard that
drops in with its back and watch-again buttons."""

import math

from lib import icons
from lib.draw import Canvas, darker, lighter, rgba, squash_for_stretch, vertical_gradient
from lib.palette import PALETTE as P

OUT = P["outline"]
DIR = "UnitMenu/image/"
BOARD = (550, 360)
# The two button menus sit at (165, 197) and (384, 197) in the board's space
# (origin bottom-left).
BUTTON_CENTRES = [(165, BOARD[1] - 197), (384, BOARD[1] - 197)]
BUTTON = (170, 150)


def backdrop():
    w, h = 1280, 768
    c = Canvas(w, h, scale=2)
    c.paste(vertical_gradient(w, h, (60, 40, 110), (120, 70, 150)), (0, 0))
    for i in range(30):
        x, y = (i * 233 + 40) % w, (i * 71 + 30) % 420
        c.star(x, y, 10 + (i % 3) * 4, P["yellow"], None, 0)
    # stage floor
    c.rect((-10, 600, w + 10, h + 10), P["wood"], OUT, 4)
    for x in range(-40, w + 80, 120):
        c.line([(x, 600), (x - 60, h)], P["wood_dark"], 3)
    # spotlight
    c.polygon([(560, -10), (720, -10), (980, 640), (300, 640)], rgba(P["white"], 28), None, 0)
    c.ellipse((300, 590, 980, 690), rgba(P["white"], 50), None, 0)
    # curtains
    for side in (-1, 1):
        x_edge = 0 if side < 0 else w
        for k in range(4):
            x0 = x_edge - side * (20 + k * 60)
            pts = [(x_edge, -10), (x0 - side * 70, -10)]
            for t in range(11):
                y = t * 75
                pts.append((x0 - side * (70 - 40 * math.sin(t * 0.9)), y))
            pts.append((x_edge, h + 10))
            c.polygon(pts, darker(P["red"], 0.1 * (k % 2)), OUT, 3)
    c.rect((-10, -10, w + 10, 60), darker(P["red"], 0.15), OUT, 4)
    for x in range(20, w, 80):
        c.pieslice((x - 40, 20, x + 40, 100), 0, 180, P["red"], OUT, 3)
    c.line([(0, 58), (w, 58)], P["gold"], 8)
    return squash_for_stretch(c.image())


def signboard():
    """Ropes on top, the buttons on the upper plank, the title below them."""
    w, h = BOARD
    c = Canvas(w, h)
    for x in (110, w - 110):
        c.line([(x, 0), (x, 84)], P["bark"], 8)
        c.line([(x - 5, 0), (x - 5, 84)], lighter(P["bark"], 0.3), 2)
        c.circle(x, 80, 12, P["gold"], OUT, 3)
    c.rounded_rect((10, 70, w - 10, h - 6), 44, P["wood_dark"], OUT, 5)
    c.rounded_rect((22, 80, w - 22, h - 20), 34, P["wood"], None, 0)
    for y in (160, 250):
        c.line([(40, y), (w - 40, y)], darker(P["wood"], 0.1), 4)
    ty = h - 62
    c.rounded_rect((80, ty - 32, w - 80, ty + 32), 30, P["cream"], OUT, 4)
    c.text((w / 2 - 40, ty), "The End!", 40, P["orange"], OUT, 4)
    c.text((w / 2 + 120, ty), "看完啦", 30, P["navy"], None, 0)
    c.star(46, ty, 22, P["yellow"], OUT, 3)
    c.star(w - 46, ty, 22, P["yellow"], OUT, 3)
    return c.image()


def board_button(kind):
    w, h = BUTTON
    colour = P["orange"] if kind == "back" else P["green"]
    c = Canvas(w, h)
    c.rounded_rect((0, 0, w, h), 36, darker(colour, 0.25), OUT, 5)
    c.rounded_rect((5, 5, w - 5, h - 13), 30, colour, None, 0)
    c.rounded_rect((18, 10, w - 18, 40), 14, rgba(P["white"], 90), None, 0)
    if kind == "back":
        icons.house(c, (w / 2 - 40, 16, w / 2 + 40, 92))
        label, chinese = "Menu", "返回"
    else:
        icons.replay(c, (w / 2 - 44, 10, w / 2 + 44, 98))
        label, chinese = "Again", "再看"
    c.text((w / 2, 116), f"{label} {chinese}", 26, P["white"], OUT, 3)
    return c.image()


def build(ctx):
    ctx.image(DIR + "tvendbg.jpg", backdrop())
    ctx.image(DIR + "xiaoban.png", signboard())
    ctx.image(DIR + "endtvback.png", board_button("back"))
    ctx.image(DIR + "endtvresume.png", board_button("again"))
    ctx.touch_target("video end back button", *BUTTON, "UnitMenu/image/endtvback.png on the signboard")
    ctx.touch_target("video end watch-again button", *BUTTON, "UnitMenu/image/endtvresume.png on the signboard")
