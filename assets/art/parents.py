"""The parents' page: what the game teaches, in English and Chinese."""

from lib import figures, icons
from lib.context import TEXT_JPEG
from lib.draw import Canvas, canvas_for_stretch, darker, fit_text_size, lighter, vertical_gradient
from lib.palette import PALETTE as P

OUT = P["outline"]

PAIRS = [("big", "small", "大", "小"), ("tall", "short", "高", "矮"), ("fat", "thin", "胖", "瘦")]
ACTIVITIES = [
    ("movie", "Watch", "a cartoon about opposites", "看动画"),
    ("learn", "Learn", "twelve word and sentence cards", "学单词和句子"),
    ("listen", "Listen", "remember the pictures in order", "听一听, 按顺序点"),
    ("practice", "Practice", "sort things at the sea and beach", "分一分"),
    ("play", "Play", "two-player tapping contests", "两人比赛"),
]


def pair_picture(c, box, kind):
    x0, y0, x1, y1 = box
    w = x1 - x0
    if kind == "big":
        figures.apple(c, (x0, y0 + 10, x0 + w * 0.62, y1))
        figures.apple(c, (x0 + w * 0.68, y1 - (y1 - y0) * 0.4, x1, y1))
    elif kind == "tall":
        figures.tree(c, (x0 + w * 0.05, y0, x0 + w * 0.45, y1), tall=True)
        figures.tree(c, (x0 + w * 0.5, y1 - (y1 - y0) * 0.5, x1, y1), tall=False)
    else:
        figures.child(c, (x0, y0, x0 + w * 0.58, y1), fat=True)
        figures.child(c, (x0 + w * 0.6, y0, x1, y1), fat=False)


def page():
    w, h = 1280, 768
    c = Canvas(w, h, scale=4)
    c.paste(vertical_gradient(w, h, (255, 244, 214), (255, 226, 190)), (0, 0))
    # polka dots
    for i in range(40):
        x, y = (i * 197) % w, (i * 113) % h
        c.circle(x, y, 14, lighter(P["peach"], 0.5), None, 0)
    c.rounded_rect((140, 24, 1140, 128), 50, P["purple"], OUT, 5)
    c.text((640, 62), "For Parents", 48, P["white"], OUT, 5)
    c.text((640, 106), "家长须知 · 学习目标", 28, P["yellow"], OUT, 3)

    c.rounded_rect((40, 150, 1240, 440), 36, P["white"], OUT, 4)
    c.text((640, 186), "Your child learns three pairs of opposites, in English and Chinese", 28, P["navy"], None, 0)
    c.text((640, 222), "孩子将用英语和汉语认识三组反义词", 26, P["grey_dark"], None, 0)
    for i, (a, b, ca, cb) in enumerate(PAIRS):
        x = 70 + i * 390
        c.rounded_rect((x, 246, x + 360, 426), 26, lighter(P["sky"], 0.55), OUT, 3)
        pair_picture(c, (x + 16, 262, x + 180, 414), a)
        c.text((x + 270, 290), f"{a}", 36, P["red"], OUT, 3)
        c.text((x + 270, 334), f"{b}", 36, P["blue"], OUT, 3)
        c.text((x + 270, 386), f"{ca} / {cb}", 36, P["ink"], None, 0)

    c.rounded_rect((40, 460, 1240, 748), 36, P["white"], OUT, 4)
    for i, (kind, name, what, chinese) in enumerate(ACTIVITIES):
        col, row = i % 2, i // 2
        x = 70 + col * 600
        y = 480 + row * 88
        c.rounded_rect((x, y, x + 76, y + 76), 20, lighter(P["yellow"], 0.5), OUT, 3)
        icons.ACTIVITY_ICONS[kind](c, (x + 12, y + 12, x + 64, y + 64))
        c.text((x + 92, y + 22), name, 30, P["orange"], OUT, 2, anchor="lm")
        line = f"{what}  {chinese}"
        c.text((x + 92, y + 56), line, min(fit_text_size(line, 470, 30), 22), P["ink"], None, 0, anchor="lm")
    return canvas_for_stretch(c)


def build(ctx):
    ctx.image("studyTarget/image/CFstudyImg-ipad.jpg", page(), jpeg=TEXT_JPEG)
