"""Main menu art: the meadow backdrop, the title, the television with its
play button, the parents button, the four floating activity buttons, and the
hidden bottom panel (its bar, its sheet of buttons and words, and the layout
file that places them)."""

import math

from lib import icons
from lib.draw import Canvas, button, darker, fit_text_size, lighter, pressed, rgba, squash_for_stretch, \
    vertical_gradient
from lib.palette import PALETTE as P

OUT = P["outline"]
DIR = "UnitMenu/image/"

TV_SIZE = (460, 380)
# The play button sits at (611, 361) on a television centred at (637, 385): the
# screen's centre is 26 units left of and 24 units below the set's centre.
TV_SCREEN_CENTRE = (TV_SIZE[0] / 2 - 26, TV_SIZE[1] / 2 + 24)
PLAY_BUTTON = 90  # shown at scale 1.45 to 1.6: 130 to 144 units
PARENTS_BUTTON = (200, 100)
ACTIVITY_BUTTON = (160, 172)

# activity -> (label, Chinese label, bubble colour); the buttons speak both languages, as the
# rest of the menu does
ACTIVITIES = {
    "learn": ("Learn", "学一学", P["sky"]),
    "listen": ("Listen", "听一听", P["pink"]),
    "practice": ("Practice", "练一练", P["teal"]),
    "play": ("Play", "比一比", P["yellow"]),
}

# The panel: button n carries tag 103 + n and triggers what tag does on the
# menu (movie, learn, listen, practice, play); its word has tag 3 + n.
PANEL_ITEMS = [
    ("movie", "Movie", P["orange"]),
    ("learn", "Learn", P["sky"]),
    ("listen", "Listen", P["pink"]),
    ("practice", "Practice", P["teal"]),
    ("play", "Play", P["yellow"]),
]
PANEL_BUTTON = (120, 110)
PANEL_WORD = (150, 46)
PANEL_TOGGLE = (110, 110)
PANEL_BUTTON_Y = 140
PANEL_WORD_Y = 56
PANEL_FIRST_X = 300
PANEL_STEP_X = 170
TOGGLE_CENTRE = (75, 205)  # inside the 150 x 150 hit area at (0, 130)


# -- backdrop ------------------------------------------------------------------
def backdrop():
    w, h = 1280, 768
    c = Canvas(w, h, scale=2)
    c.paste(vertical_gradient(w, h, (120, 200, 250), (205, 236, 255)), (0, 0))
    # sun with rays, top left, clear of the parents button
    sun = (96, 92)
    c.circle(*sun, 88, rgba(P["yellow"], 70), None, 0)
    for i in range(12):
        a = math.radians(i * 30 + 15)
        c.line([(sun[0] + 66 * math.cos(a), sun[1] + 66 * math.sin(a)),
                (sun[0] + 96 * math.cos(a), sun[1] + 96 * math.sin(a))], P["gold"], 9)
    c.circle(*sun, 54, P["yellow"], OUT, 4)
    for cx, cy, s in ((330, 110, 0.9), (1000, 200, 0.8), (860, 70, 0.6)):
        cloud(c, cx, cy, s)
    # hills
    c.ellipse((-300, 420, 700, 1100), lighter(P["grass"], 0.15), OUT, 4)
    c.ellipse((500, 400, 1600, 1150), P["grass"], OUT, 4)
    c.rect((-10, 600, w + 10, h + 10), darker(P["grass"], 0.08), None, 0)
    c.line([(-10, 600), (w + 10, 600)], OUT, 4)
    # little trees on the hills
    for x, y, s in ((120, 470, 1.0), (240, 450, 0.8), (1030, 455, 0.9), (1180, 480, 1.1)):
        c.rounded_rect((x - 6 * s, y, x + 6 * s, y + 50 * s), 3, P["bark"], OUT, 3)
        c.circle(x, y - 10 * s, 34 * s, P["leaf"], OUT, 3)
    # flowers along the meadow
    for i in range(18):
        x = 30 + i * 72 + (i % 3) * 11
        y = 660 + (i * 37) % 80
        col = (P["red"], P["yellow"], P["pink"], P["white"])[i % 4]
        for k in range(5):
            a = math.radians(k * 72)
            c.circle(x + 9 * math.cos(a), y + 9 * math.sin(a), 7, col, OUT, 2)
        c.circle(x, y, 6, P["orange"], OUT, 2)
    return c.image()


def cloud(c, cx, cy, s=1.0):
    parts = [("ellipse", (cx - 90 * s, cy - 20 * s, cx + 90 * s, cy + 40 * s)),
             ("ellipse", (cx - 60 * s, cy - 55 * s, cx + 10 * s, cy + 15 * s)),
             ("ellipse", (cx - 15 * s, cy - 70 * s, cx + 65 * s, cy + 10 * s))]
    c.blob(parts, P["cloud"], OUT, 3)


def black_veil():
    from PIL import Image

    # Semi-transparent: the video end screen keeps it over its backdrop as a veil.
    return Image.new("RGBA", (1024, 768), (0, 0, 0, 150))


# -- title and television ---------------------------------------------------------
def title():
    w, h = 620, 136
    c = Canvas(w, h)
    word = "Opposites"
    colours = [P["red"], P["orange"], P["yellow"], P["green"], P["teal"], P["blue"], P["purple"], P["pink"], P["red"]]
    size = 78
    x = 36
    for i, ch in enumerate(word):
        from lib.draw import text_size

        cw, _ = text_size(ch, size, stroke=6)
        y = 52 + (6 if i % 2 else -4)
        c.text((x + cw / 2, y), ch, size, colours[i], OUT, 6)
        x += cw - 6
    c.rounded_rect((150, 96, 470, 134), 19, P["white"], OUT, 3)
    c.text((310, 115), "大小 · 高矮 · 胖瘦", 26, P["navy"], None, 0)
    return c.image()


def television():
    w, h = TV_SIZE
    c = Canvas(w, h)
    ow = 5
    # antennas
    c.line([(200, 70), (130, 8)], OUT, 7)
    c.line([(220, 70), (300, 12)], OUT, 7)
    c.circle(130, 10, 9, P["red"], OUT, 3)
    c.circle(300, 12, 9, P["red"], OUT, 3)
    # legs
    for x in (90, 370):
        c.polygon([(x - 18, 340), (x + 18, 340), (x + 10 + (x - 230) * 0.05, 378), (x - 10 + (x - 230) * 0.05, 378)],
                  P["wood_dark"], OUT, 4)
    # cabinet
    c.rounded_rect((8, 64, w - 8, 350), 40, P["wood_dark"], OUT, ow)
    c.rounded_rect((18, 70, w - 18, 336), 34, P["wood"], None, 0)
    c.rounded_rect((30, 78, w - 30, 110), 14, rgba(lighter(P["wood"], 0.35), 140), None, 0)
    # screen: a little landscape behind the play button
    sx, sy = TV_SCREEN_CENTRE
    sw, sh = 300, 222
    box = (sx - sw / 2, sy - sh / 2, sx + sw / 2, sy + sh / 2)
    c.rounded_rect((box[0] - 10, box[1] - 10, box[2] + 10, box[3] + 10), 30, P["grey_dark"], OUT, 4)
    screen = Canvas(sw, sh)
    screen.paste(vertical_gradient(sw, sh, (150, 215, 250), (220, 242, 255)), (0, 0))
    screen.ellipse((-60, 140, 200, 330), P["grass"], OUT, 3)
    screen.ellipse((120, 150, 380, 340), lighter(P["grass"], 0.2), OUT, 3)
    screen.circle(250, 50, 26, P["yellow"], OUT, 3)
    cloud(screen, 80, 70, 0.45)
    from PIL import Image, ImageDraw

    mask = Image.new("L", (sw, sh), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, sw - 1, sh - 1), 24, fill=255)
    shot = screen.image()
    shot.putalpha(mask)
    c.paste(shot, (box[0], box[1]))
    c.rounded_rect(box, 24, None, OUT, 4)
    c.pieslice((box[0] + 10, box[1] + 8, box[0] + 140, box[1] + 90), 180, 270, rgba(P["white"], 90), None, 0)
    # control panel on the right
    px = (box[2] + w - 8) / 2
    for ky, col in ((130, P["red"]), (195, P["yellow"])):
        c.circle(px, ky, 20, col, OUT, 4)
        c.line([(px, ky - 14), (px, ky - 4)], OUT, 4)
    for gy in range(250, 320, 14):
        c.line([(px - 22, gy), (px + 22, gy)], darker(P["wood"], 0.35), 5)
    return c.image()


def play_button():
    s = PLAY_BUTTON
    c = Canvas(s, s)
    c.circle(s / 2, s / 2, s / 2 - 1, P["red"], OUT, 4)
    c.ellipse((14, 10, s - 24, s * 0.45), rgba(P["white"], 90), None, 0)
    r = s * 0.24
    cx, cy = s / 2 + 4, s / 2
    c.polygon([(cx - r * 0.8, cy - r), (cx - r * 0.8, cy + r), (cx + r, cy)], P["white"], OUT, 3)
    return c.image()


def parents_button():
    w, h = PARENTS_BUTTON
    c = Canvas(w, h)
    c.rounded_rect((0, 0, w, h), 30, darker(P["purple"], 0.2), OUT, 4)
    c.rounded_rect((4, 4, w - 4, h - 10), 26, P["purple"], None, 0)
    # a grown-up and a child holding hands
    c.circle(40, 32, 13, P["skin"], OUT, 3)
    c.rounded_rect((26, 46, 54, 84), 10, P["yellow"], OUT, 3)
    c.circle(70, 50, 10, P["skin"], OUT, 3)
    c.rounded_rect((60, 61, 80, 84), 8, P["lime"], OUT, 3)
    c.text((142, 38), "Parents", fit_text_size("Parents", 104, 34), P["white"], OUT, 3)
    c.text((142, 72), "家长", 26, P["yellow"], OUT, 3)
    return c.image()


def activity_button(kind):
    label, chinese, colour = ACTIVITIES[kind]
    w, h = ACTIVITY_BUTTON
    c = Canvas(w, h)
    r = 70
    cx, cy = w / 2, r + 4
    c.circle(cx, cy, r, lighter(colour, 0.3), OUT, 5)
    c.circle(cx, cy, r - 12, P["white"], None, 0)
    icons.ACTIVITY_ICONS[kind](c, (cx - 46, cy - 48, cx + 46, cy + 42))
    c.ellipse((cx - r * 0.72, cy - r * 0.8, cx - r * 0.38, cy - r * 0.5), rgba(P["white"], 200), None, 0)
    c.rounded_rect((8, h - 66, w - 8, h - 4), 24, colour, OUT, 4)
    c.text((w / 2, h - 47), label, fit_text_size(label, w - 40, 28), P["white"], OUT, 3)
    c.text((w / 2, h - 20), chinese, 22, P["navy"], P["white"], 3)
    return c.image()


# -- panel ---------------------------------------------------------------------
def panel_bar():
    c = Canvas(1280, 200, scale=2)
    c.rounded_rect((6, 30, 1274, 196), 40, P["wood_dark"], OUT, 5)
    c.rounded_rect((16, 38, 1264, 180), 32, P["wood"], None, 0)
    for y in (80, 130):
        c.line([(40, y), (1240, y)], darker(P["wood"], 0.12), 4)
    c.rounded_rect((40, 44, 1240, 64), 10, rgba(lighter(P["wood"], 0.4), 150), None, 0)
    return squash_for_stretch(c.image())


def panel_button(kind, colour):
    w, h = PANEL_BUTTON
    c = Canvas(w, h)
    c.rounded_rect((0, 0, w, h), 30, darker(colour, 0.25), OUT, 4)
    c.rounded_rect((4, 4, w - 4, h - 10), 26, P["white"], None, 0)
    c.rounded_rect((10, 10, w - 10, h - 16), 22, lighter(colour, 0.55), None, 0)
    icons.ACTIVITY_ICONS[kind](c, (24, 14, w - 24, h - 22))
    return c.image()


def panel_word(text, fill):
    w, h = PANEL_WORD
    c = Canvas(w, h)
    c.text((w / 2, h / 2), text, fit_text_size(text, w - 8, h - 4), fill, OUT)
    return c.image()


def toggle_picture(direction, colour):
    w, h = PANEL_TOGGLE
    c = Canvas(w, h)
    c.circle(w / 2, h / 2, w / 2 - 2, colour, OUT, 4)
    c.circle(w / 2, h / 2 - 4, w / 2 - 12, lighter(colour, 0.3), None, 0)
    icons.arrow(c, (w * 0.27, h * 0.25, w * 0.73, h * 0.72), direction)
    return c.image()


def panel_frames():
    frames = {}
    for n, (kind, word, colour) in enumerate(PANEL_ITEMS):
        img = panel_button(kind, colour)
        frames[f"btn{n}begin.png"] = img
        frames[f"btn{n}end.png"] = pressed(img)
        frames[f"aword{n}.png"] = panel_word(word, P["white"])
        frames[f"bword{n}.png"] = panel_word(word, P["yellow"])
    show = toggle_picture("up", P["green"])
    hide = toggle_picture("down", P["orange"])
    frames["showBegin.png"] = show
    frames["showEnd.png"] = pressed(show)
    frames["hiddenBegin.png"] = hide
    frames["hiddenEnd.png"] = pressed(hide)
    return frames


def panel_layout():
    """Entries of "publicSprite", in the order the menu adds them."""

    def entry(name, x, y, tag, z, hidden=False):
        return {"name": name, "x": x, "y": y, "flipx": False, "flipy": False, "hidden": hidden, "tag": tag, "z": z}

    sprites = []
    for n in range(len(PANEL_ITEMS)):
        x = PANEL_FIRST_X + n * PANEL_STEP_X
        sprites.append(entry(f"btn{n}begin.png", x, PANEL_BUTTON_Y, 103 + n, 1))
        sprites.append(entry(f"aword{n}.png", x, PANEL_WORD_Y, 3 + n, 1))
    tx, ty = TOGGLE_CENTRE
    # The panel starts hidden, so the picture offering to show it is the one visible.
    sprites.append(entry("hiddenBegin.png", tx, ty, 98, 2, hidden=True))
    sprites.append(entry("showBegin.png", tx, ty, 99, 2))
    return {"publicSprite": sprites}


def build(ctx):
    ctx.image(DIR + "bg.jpg", backdrop())
    ctx.image(DIR + "blackBg.png", black_veil())
    ctx.image(DIR + "zi.png", title())
    ctx.image(DIR + "dianshi0001.png", television())
    ctx.image(DIR + "niou.png", play_button())
    ctx.image(DIR + "anniou1.png", parents_button())
    for kind in ACTIVITIES:
        ctx.image(DIR + f"m_{kind}.png", activity_button(kind))
    ctx.image(DIR + "btnBg.png", panel_bar())
    ctx.sheet(DIR + "unitMenu.plist", panel_frames())
    ctx.plist(DIR + "UnitMenuList.plist", panel_layout())

    ctx.touch_target("menu television play button", round(PLAY_BUTTON * 1.45), round(PLAY_BUTTON * 1.45),
                     "UnitMenu/image/niou.png 90 px at scale 1.45 (pulses to 1.6: 144 units)")
    ctx.touch_target("menu parents button", *PARENTS_BUTTON, "UnitMenu/image/anniou1.png at (1159, 714)")
    for kind in ACTIVITIES:
        ctx.touch_target(f"menu activity button {kind}", *ACTIVITY_BUTTON,
                         f"UnitMenu/image/m_{kind}.png; selected image at scale 0.9")
    ctx.touch_target("menu panel buttons", *PANEL_BUTTON, "btn%dbegin.png, panel hidden but still touchable")
    ctx.touch_target("menu panel words", *PANEL_WORD, "aword%d.png under each panel button")
