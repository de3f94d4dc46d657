"""Shared screen art: the loading picture and the back button every activity
uses."""

from lib import figures, icons
from lib.draw import Canvas, darker, lighter, rgba
from lib.palette import PALETTE as P

OUT = P["outline"]
LOADING_SIZE = (560, 320)
# The loading screen draws its yellow "loading..." label at (770, 410) over a
# picture centred at (640, 384): 130 right of and 26 above the picture's centre.
LABEL_CENTRE = (LOADING_SIZE[0] / 2 + 130, LOADING_SIZE[1] / 2 - 26)
# The back button stands as high as (50, 730): 38 below the stage's top edge. Its visible disc
# keeps inside that (70 across), while the picture, and so the touch box, stays a fingertip wide.
BACK_BUTTON = 96
BACK_DISC = 70


def loading_picture():
    w, h = LOADING_SIZE
    c = Canvas(w, h)
    c.rounded_rect((0, 0, w, h), 44, P["sky"], OUT, 5)
    c.rounded_rect((12, 12, w - 12, h - 12), 34, lighter(P["sky"], 0.45), None, 0)
    c.rounded_rect((12, h - 90, w - 12, h - 12), 34, P["grass"], None, 0)
    c.rect((12, h - 90, w - 12, h - 50), P["grass"], None, 0)
    c.line([(14, h - 90), (w - 14, h - 90)], OUT, 4)
    figures.apple(c, (40, 70, 210, h - 60), with_face=True)
    figures.apple(c, (200, h - 150, 270, h - 60), with_face=True, mood="open")
    lx, ly = LABEL_CENTRE
    c.rounded_rect((lx - 100, ly - 30, lx + 100, ly + 30), 30, P["navy"], OUT, 4)
    for i in range(5):
        x = lx - 72 + i * 36
        c.circle(x, ly + 68, 11, (P["red"], P["orange"], P["yellow"], P["green"], P["blue"])[i], OUT, 3)
    return c.image()


def back_button():
    s, d = BACK_BUTTON, BACK_DISC
    c = Canvas(s, s)
    m = (s - d) / 2
    c.circle(s / 2, s / 2, d / 2 - 2, darker(P["orange"], 0.2), OUT, 4)
    c.circle(s / 2, s / 2 - 2, d / 2 - 7, P["orange"], None, 0)
    c.ellipse((m + d * 0.24, m + d * 0.14, m + d * 0.56, m + d * 0.34), rgba(P["white"], 110), None, 0)
    icons.arrow(c, (m + d * 0.22, m + d * 0.27, m + d * 0.78, m + d * 0.71), "left")
    return c.image()


def build(ctx):
    ctx.image("Loading/image/loading.png", loading_picture())
    ctx.image("PublicImage/pubback.png", back_button())
    ctx.touch_target("back button", BACK_BUTTON, BACK_BUTTON,
                     "PublicImage/pubback.png, every activity; a %d disc in a %d box" % (BACK_DISC, BACK_BUTTON))
