"""Art the three contests share: the pulsing prompt, the timer board, the
switch buttons and the result word badges.

- The prompt is the first touch target of a side (tall/short tests its box),
  shown between scale 0.6 and 1.0: 240 px gives 144 at its smallest and keeps
  the two sides' prompts (384 apart at the clouds, 352 at the nearest
  children) apart at full size.
- The timer board holds its countdown label at (64.5, 50) in fat/thin, so it
  is 129 x 100 with the label in the middle.
- Switch buttons stand 102 apart and bob up to 5 right and 9 down, so 92 px
  keeps them apart and on the stage.
- Result words end 76 from the screen edge and start 76 (fat/thin 124)
  beyond it, so badges are 140 wide.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import listen_kit as kit  # noqa: E402
from listen_kit import Canvas  # noqa: E402

IMAGE = "CompeteGame/image/"
PROMPT = 240
MIDDLE = (129, 100)
SWITCH = 92
WORD = (140, 100)
WORD_COLOURS = {"big": "red", "small": "blue", "tall": "green", "short": "orange", "fat": "purple", "thin": "teal"}


def prompt():
    s = PROMPT
    c = Canvas(s, s)
    c.circ(s / 2, s / 2, s / 2 - 10, kit.col("white", 70), 0)
    c.stroke(kit.ellipse_pts(s / 2, s / 2, s / 2 - 12, s / 2 - 12, 72), "white", 12, 4)
    c.stroke(kit.ellipse_pts(s / 2, s / 2, s / 2 - 44, s / 2 - 44, 72), kit.col("white", 200), 6)
    # a finger tapping the middle
    x, y = s / 2 + 6, s / 2 + 4
    c.blob([("r", x - 10, y - 2, x + 12, y + 60, 11), ("r", x - 16, y + 40, x + 52, y + 96, 22)], "skin", 4)
    for k in range(3):
        c.rrect(x + 12 + 12 * k, y + 26 + 3 * k, x + 25 + 12 * k, y + 50, 6, "skin", 3)
    c.ell(x + 1, y + 8, 6, 5, kit.lighter("skin", 0.5), 0)
    for a in (-150, -90, -30):
        r0, r1 = 22, 40
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        c.stroke([(x + r0 * ca, y - 6 + r0 * sa), (x + r1 * ca, y - 6 + r1 * sa)], "yellow", 6, 3)
    return c.image()


def middle_board():
    w, h = MIDDLE
    c = Canvas(w, h)
    c.rrect(3, 5, w - 3, h - 3, 20, kit.darker("wood", 0.25), 0)
    c.rrect(3, 3, w - 3, h - 6, 20, "wood", 4)
    c.rrect(14, 13, w - 14, h - 16, 12, "cream", 3)
    for x in (9, w - 9):
        c.circ(x, h / 2, 3, "wood_dark", 0)
    return c.image()


# What each switch button starts, as the child and the parent read it: the contest's picture, its
# pair in Chinese and, small, in English.
SWITCH_LABELS = {"tree": ("高矮", "tall/short"), "balloons": ("大小", "big/small"), "mouse": ("胖瘦", "fat/thin")}


def switch_button(icon, label):
    s = SWITCH
    chinese, english = label
    c = Canvas(s, s)
    c.circ(s / 2, s / 2 + 2, s / 2 - 4, kit.darker("yellow", 0.3), 4)
    c.circ(s / 2, s / 2 - 1, s / 2 - 8, "yellow", 4)
    # the picture, smaller, in the upper half
    pic = Canvas(s, s)
    icon(pic, s / 2, s / 2)
    small = pic.image((round(s * 0.56), round(s * 0.56)))
    c.paste(small, s / 2 - small.width / 2, 7)
    # the words on a band across the lower half
    c.rrect(7, s * 0.56, s - 7, s * 0.9, 10, "white", 3)
    c.fit_stack(s / 2, s * 0.73, [(chinese, 1.0), (english, 0.55)], s - 22, s * 0.3, "ink", gap=0.05, start=24)
    return c.image()


def icon_tree(c, x, y):
    kit.round_tree(c, x, y + 30, 22, 10, 46, 40, ow=3)


def icon_balloons(c, x, y):
    for dx, dy, colour in ((-13, -8, "red"), (13, -10, "blue"), (0, -20, "green")):
        c.stroke([(x + dx, y + dy + 14), (x, y + 30)], "outline", 2)
        c.ell(x + dx, y + dy, 11, 14, colour, 3)


def icon_mouse(c, x, y):
    for s in (-1, 1):
        c.circ(x + s * 17, y - 14, 12, "grey", 3)
        c.circ(x + s * 17, y - 14, 6, "pink", 0)
    c.ell(x, y + 4, 24, 21, "grey", 3)
    kit.eye(c, x - 9, y, 4, white=False)
    kit.eye(c, x + 9, y, 4, white=False)
    c.circ(x, y + 12, 4, "pink", 2)


def word_badge(word, side):
    """Badge with the word over its Chinese; its point faces the middle of the screen."""
    w, h = WORD
    c = Canvas(w, h)
    colour = WORD_COLOURS[word]
    if side == "left":
        point = [(w - 26, 30), (w - 4, 50), (w - 26, 70)]
        box = (4, 8, w - 18, h - 8)
    else:
        point = [(26, 30), (4, 50), (26, 70)]
        box = (18, 8, w - 4, h - 8)
    c.blob([("r", *box, 24), ("p", point)], colour, 4)
    c.rrect(box[0] + 7, box[1] + 6, box[2] - 7, box[3] - 6, 18, "white", 0)
    c.fit_stack((box[0] + box[2]) / 2, h / 2, [(word, 1.0), (kit.CHINESE[word], 0.9)], box[2] - box[0] - 22, h - 40,
                colour, stroke=3, gap=0.04, start=44)
    return c.image()


def build(ctx):
    kit.setup(ctx)
    ctx.image(IMAGE + "s22prompt-ipad.png", prompt())
    ctx.image(IMAGE + "s22middle-ipad.png", middle_board())
    ctx.image(IMAGE + "s22labtree-ipad.png", switch_button(icon_tree, SWITCH_LABELS["tree"]))
    ctx.image(IMAGE + "s22labbuble-ipad.png", switch_button(icon_balloons, SWITCH_LABELS["balloons"]))
    ctx.image(IMAGE + "s22labmouse-ipad.png", switch_button(icon_mouse, SWITCH_LABELS["mouse"]))
    ctx.touch_target("CompeteGame s22prompt-ipad.png", PROMPT, PROMPT, "shown at scale 0.6-1.0: 144-240 on screen")
    ctx.touch_target("CompeteGame switch buttons", SWITCH, SWITCH, "s22labtree/s22labbuble/s22labmouse at (59, 57) and (161, 57), 102 apart, bobbing")
