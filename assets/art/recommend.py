"""Art of the recommendation banner (its panel, close button and the picture
that ships with the app) and of the more-apps board (the hanging signboard
and its default icon)."""

import math

from lib import figures
from lib.draw import Canvas, darker, lighter, rgba, vertical_gradient
from lib.palette import PALETTE as P

OUT = P["outline"]
ADS = "plugs/ads/images/"
MORE = "moreapp/"

AD_PANEL = (1060, 720)
# The close button sits at (1000, 680) in the panel's space (origin bottom-left).
AD_CLOSE_CENTRE = (1000, AD_PANEL[1] - 680)
AD_CLOSE = 96
AD_PICTURE = (900, 560)

BOARD = (240, 540)  # shown at scale 0.5
BOARD_ANCHOR = (0.52, 0.67)
ICON_CENTRE = (120, BOARD[1] - 130)  # the icon's menu item sits at (120, 130) in the board's space
ICON = 180
BOARD_SCALE = 0.5


def ad_panel():
    w, h = AD_PANEL
    c = Canvas(w, h, scale=2)
    c.rounded_rect((0, 0, w, h), 50, P["blue"], OUT, 6)
    c.rounded_rect((14, 14, w - 14, h - 14), 40, lighter(P["sky"], 0.5), None, 0)
    pw, ph = AD_PICTURE
    px0, py0 = (w - pw) / 2, (h - ph) / 2
    c.rounded_rect((px0 - 12, py0 - 12, px0 + pw + 12, py0 + ph + 12), 24, P["white"], OUT, 4)
    c.rounded_rect((40, 10, 420, 64), 26, P["orange"], OUT, 4)
    c.text((230, 37), "Try this!  推荐", 30, P["white"], OUT, 3)
    for x, y in ((30, h - 40), (w - 40, h - 40), (w / 2, h - 30)):
        c.star(x, y, 18, P["yellow"], OUT, 3)
    return c.image()


def ad_close():
    s = AD_CLOSE
    c = Canvas(s, s)
    c.circle(s / 2, s / 2, s / 2 - 1, P["red"], OUT, 4)
    c.circle(s / 2, s / 2 - 3, s / 2 - 9, lighter(P["red"], 0.1), None, 0)
    k = s * 0.22
    for a, b in (((s / 2 - k, s / 2 - k), (s / 2 + k, s / 2 + k)), ((s / 2 + k, s / 2 - k), (s / 2 - k, s / 2 + k))):
        c.line([a, b], OUT, 16)
        c.line([a, b], P["white"], 9)
    return c.image()


def ad_picture():
    """The picture that ships with the app: another learning game, colours."""
    w, h = AD_PICTURE
    c = Canvas(w, h, scale=2)
    c.paste(vertical_gradient(w, h, (255, 250, 230), (255, 222, 200)), (0, 0))
    shapes = [(P["red"], "circle"), (P["yellow"], "star"), (P["blue"], "square"), (P["green"], "triangle")]
    for i, (col, kind) in enumerate(shapes):
        cx, cy, r = 130 + i * 120, 330 + (i % 2) * 40, 52
        if kind == "circle":
            c.circle(cx, cy, r, col, OUT, 4)
        elif kind == "star":
            c.star(cx, cy, r * 1.15, col, OUT, 4)
        elif kind == "square":
            c.rounded_rect((cx - r, cy - r, cx + r, cy + r), 12, col, OUT, 4)
        else:
            c.polygon([(cx, cy - r), (cx + r, cy + r * 0.8), (cx - r, cy + r * 0.8)], col, OUT, 4)
    c.text((300, 110), "Colours & Shapes", 56, P["purple"], OUT, 5)
    c.text((300, 185), "颜色和形状", 44, P["orange"], OUT, 4)
    figures.child(c, (620, 120, 800, 500), fat=False, wave=True, shirt=P["pink"], girl=True)
    c.rounded_rect((260, 460, 560, 536), 38, P["green"], OUT, 5)
    c.text((410, 498), "Get it!  下载", 34, P["white"], OUT, 3)
    return c.image().convert("RGB")


def more_board():
    w, h = BOARD
    c = Canvas(w, h)
    pivot = (w * BOARD_ANCHOR[0], h * (1 - BOARD_ANCHOR[1]))
    plank_top = h - 290
    c.line([(pivot[0], 0), pivot], P["bark"], 8)
    for x in (34, w - 34):
        c.line([(x, plank_top + 8), pivot], P["bark"], 8)
    c.circle(*pivot, 14, P["gold"], OUT, 4)
    c.rounded_rect((4, plank_top, w - 4, h - 4), 34, P["wood_dark"], OUT, 5)
    c.rounded_rect((14, plank_top + 8, w - 14, h - 16), 26, P["wood"], None, 0)
    c.text((w / 2, plank_top + 34), "More 更多", 30, P["yellow"], OUT, 3)
    ix, iy = ICON_CENTRE
    c.rounded_rect((ix - ICON / 2 - 8, iy - ICON / 2 - 8, ix + ICON / 2 + 8, iy + ICON / 2 + 8), 34,
                   darker(P["wood"], 0.25), None, 0)
    return c.image()


def more_icon():
    s = ICON
    c = Canvas(s, s)
    c.rounded_rect((0, 0, s, s), 40, P["purple"], OUT, 5)
    c.rounded_rect((6, 6, s - 6, s / 2), 34, rgba(P["white"], 60), None, 0)
    cols = (P["red"], P["yellow"], P["green"], P["sky"])
    for i, col in enumerate(cols):
        x = 34 + (i % 2) * 62
        y = 30 + (i // 2) * 62
        c.rounded_rect((x, y, x + 50, y + 50), 14, col, OUT, 4)
    c.circle(s - 40, s - 40, 30, P["orange"], OUT, 4)
    c.line([(s - 40, s - 56), (s - 40, s - 24)], P["white"], 8)
    c.line([(s - 56, s - 40), (s - 24, s - 40)], P["white"], 8)
    return c.image()


def build(ctx):
    ctx.image(ADS + "Ad_bg.png", ad_panel())
    ctx.image(ADS + "Ad_no.png", ad_close())
    ctx.image(ADS + "banner.jpg", ad_picture())
    ctx.image(MORE + "more_board.png", more_board())
    ctx.image(MORE + "more_icon_default.png", more_icon())
    ctx.touch_target("banner close button", AD_CLOSE, AD_CLOSE, "plugs/ads/images/Ad_no.png")
    ctx.touch_target("banner picture", *AD_PICTURE, "plugs/ads/images/banner.jpg (downloaded pictures vary)")
    shown = round(ICON * BOARD_SCALE)
    ctx.touch_target("more-apps icon", shown, shown, "moreapp/more_icon_default.png on the board at scale 0.5")
