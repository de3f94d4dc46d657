"""Listen game art: the boards, the six word pictures and words, the prompts,
the start button, the intro card and the backdrop.

Sizes follow from where the game puts things (design units = pixels):
- boards stand 400 apart in x and 300 apart in y and are stretched 1.25 in x,
  so a 192 x 180 frame shows as 240 x 180 with clear gaps;
- the word of a board shows at y 700 (top row, board at 600) or y 200 (bottom
  row, board at 300), so pictures keep within 66 of the board centre and the
  word (52 tall) only covers the board's frame;
- the start button wobbles +-20 degrees at (1045, 205), scale 0.8; a 150 px
  frame keeps even its turned box clear of the board at (840, 300).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import listen_kit as kit  # noqa: E402
from listen_kit import Canvas, col  # noqa: E402

BOARD_SCALE_X = 1.25
BOARD_VIEW = (240, 180)  # on screen
BOARD_FRAME = (round(BOARD_VIEW[0] / BOARD_SCALE_X), BOARD_VIEW[1])
START_BUTTON = 150
# A word shows above its board (y 700 over a top-row board at 600, 200 under a bottom-row one
# at 300): boards 240 wide stand 400 apart, so the word may be as wide as the board.
WORD_SIZE = (236, 62)
SMALL_APPLE_RAISE = 50  # the game places the small apple 50 above its board

WORDS = {
    "big": "red",
    "small": "blue",
    "tall": "green",
    "short": "orange",
    "fat": "purple",
    "thin": "teal",
}

ONE = "ListenGame/image/ipad/s23ImgOne-ipad.plist"
TWO = "ListenGame/image/ipad/s23ImgTwo-ipad.plist"


def board():
    w, h = BOARD_VIEW
    c = Canvas(w, h)
    c.rrect(4, 4, w - 4, h - 4, 22, "wood", 5)
    c.rrect(20, 20, w - 20, h - 20, 12, "cream", 4)
    c.rrect(26, 24, w - 26, 40, 6, kit.lighter("cream", 0.6), 0)
    for x in (12, w - 12):
        for y in (12, h - 12):
            c.circ(x, y, 4, "wood_dark", 1.5)
    # grain lines on the frame
    c.stroke([(40, 11), (90, 11)], kit.darker("wood", 0.15), 2.5)
    c.stroke([(150, h - 11), (205, h - 11)], kit.darker("wood", 0.15), 2.5)
    return kit.squash_x(c.image(), BOARD_SCALE_X)


def light():
    # drawn at scale 0.9 x 1.1 by the game: a glow of 290 x 230 on screen,
    # 25 beyond the board on every side
    vw, vh = BOARD_VIEW[0] + 50, BOARD_VIEW[1] + 50
    w, h = round(vw / 0.9), round(vh / 1.1)
    return kit.glow(w, h, "yellow", 22, alpha=255, radius=40)


def big_apple():
    c = Canvas(150, 150)
    kit.apple(c, 75, 82, 58)
    return c.image()


def small_apple():
    # drawn low in a tall frame so it shows on the board's centre although
    # the sprite stands 50 higher
    h = 2 * (SMALL_APPLE_RAISE + 42)
    c = Canvas(90, h)
    kit.apple(c, 45, h / 2 + SMALL_APPLE_RAISE + 4, 30, ow=3)
    return c.image()


# The tall tree stands beside the short one on the boards: a slender tree twice as high as it is
# wide and nearly twice the short tree's height reads as tall at a glance.
def tall_tree():
    c = Canvas(90, 140)
    kit.round_tree(c, 45, 136, 58, 16, 56, 90)
    return c.image()


def short_tree():
    c = Canvas(110, 80)
    kit.round_tree(c, 55, 76, 22, 18, 96, 46)
    return c.image()


def fat_boy():
    c = Canvas(124, 132)
    kit.person(c, 62, 7, 118, girth=1.65, shirt="orange", pants="navy")
    return c.image()


def thin_boy():
    c = Canvas(78, 132)
    # spiky hair rises above the head top: room for it inside the frame
    kit.person(c, 39, 12, 114, girth=0.7, shirt="lime", pants="blue", hair_style="spiky")
    return c.image()


def word(text, colour):
    """The English word and its Chinese on one line, as big as the box lets them be."""
    c = Canvas(WORD_SIZE[0], WORD_SIZE[1])
    w, h = WORD_SIZE
    c.rrect(6, 5, w - 6, h - 5, 24, "white", 4)
    c.fit_line(w / 2, h / 2, [text, kit.CHINESE[text]], w - 30, h - 16, colour, stroke=3, start=48)
    return c.image()


def ear(waves):
    c = Canvas(130, 120)
    # sound coming in from the left
    for i in range(waves):
        r = 26 + 16 * i
        c.arc(66, 60, r, r * 1.15, 145, 215, "blue", 6)
    ear_pts = kit.bez((78, 100), (60, 100), (62, 70), (70, 58), 12)
    ear_pts += kit.bez((70, 58), (58, 40), (62, 12), (92, 12), 12)
    ear_pts += kit.bez((92, 12), (124, 12), (128, 50), (110, 66), 12)
    ear_pts += kit.bez((110, 66), (100, 76), (104, 100), (78, 100), 12)
    c.poly(ear_pts, "skin", 4)
    c.stroke(kit.bez((80, 30), (100, 24), (112, 44), (98, 58), 12), "skin_shade", 6)
    c.stroke(kit.bez((98, 58), (88, 66), (94, 80), (84, 86), 8), "skin_shade", 5)
    return c.image()


def hand(frame):
    """A hand pointing down; frames 1-3 move it down, 3 shows the tap."""
    c = Canvas(120, 130)
    dy = (0, 7, 13)[frame - 1]
    if frame == 3:
        c.ell(48, 120, 30, 8, kit.col("yellow", 220), 3)
        for x0, x1 in ((14, 4), (82, 92)):
            c.stroke([(x0, 108), (x1, 100)], "gold", 4)
    c.blob([("r", 30, 22 + dy, 94, 74 + dy, 20)], "skin", 4)  # back of the hand
    for k in range(3):  # folded fingers
        x = 60 + 12 * k
        c.rrect(x, 56 + dy, x + 13, 82 + dy - 2 * k, 6, "skin", 3)
    c.rrect(38, 50 + dy, 58, 106 + dy, 10, "skin", 4)  # index finger
    c.ell(48, 98 + dy, 6, 5, kit.lighter("skin", 0.5), 0)  # nail
    c.ell(32, 52 + dy, 9, 16, "skin", 3)  # thumb
    c.rrect(28, 8 + dy, 94, 30 + dy, 8, "red", 4)  # cuff
    return c.image()


# The score star rests at (595, 90) beside the score the game writes at (680, 90) in Arial 70:
# "100" is 134 wide there, so its digits start at 613. The star is drawn left of its frame's
# centre, where it stays clear of every score up to 100 (and the frame stays centred on 595).
STAR_FRAME = (124, 80)
STAR_RADIUS = 32
STAR_RIGHT_OF_CENTRE = 8  # the star's rightmost point, beyond the frame's centre


def star():
    w, h = STAR_FRAME
    c = Canvas(w, h)
    # A five-pointed star's side points reach 0.95 of its radius.
    cx = w / 2 + STAR_RIGHT_OF_CENTRE - STAR_RADIUS * 0.95 - 3
    kit.star(c, cx, 43, STAR_RADIUS, "yellow", 4)
    return c.image()


def ok_button():
    s = START_BUTTON
    c = Canvas(s, s)
    c.circ(s / 2, s / 2 + 3, s / 2 - 9, kit.darker("green", 0.3), 5)  # its shadow ends above the frame's foot
    c.circ(s / 2, s / 2 - 3, s / 2 - 12, "green", 4)
    c.ell(s / 2 - 22, s / 2 - 34, 24, 12, kit.lighter("green", 0.5), 0)
    c.fit_text(s / 2, s / 2 - 2, "OK", s * 0.6, s * 0.4, "white", stroke=4, start=70)
    return c.image()


def brand_strip():
    c = Canvas(1280, 36)
    c.rrect(2, 3, 1278, 33, 14, "navy", 3)
    parts = []
    for w in ("big", "small", "tall", "short", "fat", "thin"):
        parts += [w, kit.CHINESE[w], "\u2022"]
    c.fit_line(640, 18, parts[:-1], 960, 28, "white", gap=0.4, start=20)
    for i, name in enumerate(("red", "orange", "yellow", "green", "blue", "purple")):
        c.circ(40 + 34 * i, 18, 8, name, 2)
        c.circ(1240 - 34 * i, 18, 8, name, 2)
    return c.image()


def backdrop():
    W, H = 1280, 768
    c = Canvas(W, H, ss=2)
    c.vgrad(0, 0, W, 560, "sky", kit.lighter("sky", 0.6))
    c.circ(1160, 90, 60, "yellow", 5)
    for x, y, w in ((170, 90, 190), (560, 60, 150), (890, 120, 170)):
        kit.cloud(c, x, y, w, w * 0.45, "cloud", 4)
    c.blob([("e", 250, 640, 520, 220), ("e", 1020, 660, 560, 230)], kit.lighter("grass", 0.15), 5)
    c.rrect(-20, 600, W + 20, H + 20, 0, "grass", 0)
    c.blob([("e", 640, 760, 800, 150)], kit.darker("grass", 0.08), 0)
    for x, y, colour in ((60, 700, "pink"), (140, 735, "yellow"), (1210, 705, "red"), (1130, 740, "purple"), (250, 745, "orange"), (1040, 745, "pink")):
        c.stroke([(x, y), (x, y + 26)], "leaf_dark", 4)
        for k in range(5):
            a = kit.math.radians(72 * k)
            c.circ(x + 9 * kit.math.cos(a), y + 9 * kit.math.sin(a), 7, colour, 2)
        c.circ(x, y, 5, "yellow", 2)
    return kit.squash_x(c.image(), 1.25)


def intro_card(frames):
    """The three steps of the game, each in English and Chinese, and the way to start."""
    W, H = 880, 580
    c = Canvas(W, H, ss=3)
    c.rrect(6, 10, W - 6, H - 2, 44, kit.darker("wood", 0.2), 0)
    c.rrect(6, 4, W - 6, H - 8, 44, "wood", 5)
    c.rrect(26, 24, W - 26, H - 28, 30, "cream", 4)
    c.fit_line(W / 2, 80, ["Listen and tap!", "听一听，点一点！"], W - 90, 64, "orange", stroke=4, gap=0.5, start=52)
    cy = 236  # the steps' pictures
    steps = ((150, "1", "Listen", "听一听"), (410, "2", "Remember", "记一记"), (670, "3", "Tap in order", "按顺序点"))
    for x, num, caption, chinese in steps:
        c.circ(x, cy, 92, kit.lighter("sky", 0.55), 4)
        c.circ(x - 74, cy - 74, 22, "red", 3)
        c.text(x - 74, cy - 74, num, 26, "white")
        c.fit_stack(x, 386, [(caption, 1.0), (chinese, 1.0)], 236, 84, "ink", gap=0.15, start=32)
    c.paste(frames["s23ear1.png"], 150 - 65, cy - 60)
    glow = frames["s23lightwide.png"].resize((150, 110))
    c.paste(glow, 410 - 75, cy - 55)
    b = frames["s23board.png"].resize((120, 90))
    c.paste(b, 410 - 60, cy - 45)
    c.paste(frames["s23bigapple.png"].resize((70, 70)), 410 - 35, cy - 35)
    c.paste(frames["s23hand3.png"], 670 - 60, cy - 68)
    for x in (280, 540):
        c.poly([(x - 16, cy - 14), (x + 8, cy - 14), (x + 8, cy - 26), (x + 28, cy), (x + 8, cy + 26), (x + 8, cy + 14), (x - 16, cy + 14)], "gold", 3)
    c.fit_stack(390, 492, [("Ready? Press OK", 1.0), ("准备好了吗？按 OK", 0.9)], 520, 84, "green", stroke=3, stroke_fill="white", gap=0.12, start=36)
    c.poly([(680, 476), (720, 476), (720, 462), (750, 492), (720, 522), (720, 508), (680, 508)], "green", 3)
    return c.image()


def build(ctx):
    kit.setup(ctx)
    one = {
        "s23board.png": board(),
        "s23lightwide.png": light(),
        "s23bigapple.png": big_apple(),
        "s23smallapple.png": small_apple(),
        "s23talltree.png": tall_tree(),
        "s23shorttree.png": short_tree(),
        "s23fatboy.png": fat_boy(),
        "s23thinboy.png": thin_boy(),
        "s23brand.png": brand_strip(),
    }
    two = {"s23%s.png" % w: word(w, colour) for w, colour in WORDS.items()}
    two.update({"s23ear%d.png" % i: ear(i) for i in (1, 2)})
    two.update({"s23hand%d.png" % i: hand(i) for i in (1, 2, 3)})
    two["s23star.png"] = star()
    two["ok.png"] = ok_button()
    ctx.sheet(ONE, one)
    ctx.sheet(TWO, two)
    ctx.image("ListenGame/image/ipad/s23bg-ipad.png", backdrop())
    ctx.image("ListenGame/image/ipad/s23Into-ipad.png", intro_card({**one, **two}))

    bw, bh = BOARD_VIEW
    ctx.touch_target("ListenGame s23board.png", bw, bh, "board frame %dx%d at X scale 1.25; boards 400 apart in x, 300 in y" % BOARD_FRAME)
    ctx.touch_target(
        "ListenGame ok.png",
        round(START_BUTTON * 0.8),
        round(START_BUTTON * 0.8),
        "start button frame %d at scale 0.8; its box turned 20 degrees stays clear of board 14" % START_BUTTON,
    )
