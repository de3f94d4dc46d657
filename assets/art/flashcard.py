"""Flashcard art: the table backdrop, the card and its buttons, the twelve
pages' pictures and text pictures in two sheets, and the deck file that
places them on the top card."""

from lib import figures, icons
from lib.draw import Canvas, darker, lighter, rgba, squash_for_stretch, text_image, vertical_gradient
from lib.palette import PALETTE as P

OUT = P["outline"]
DIR = "FlashCard/image/"

CARD = (720, 540)
TOP_CARD_SCALE = 1.05
TOP_CARD_CENTRE = (615, 465)  # where the fifth card lands
DECK_X_SHIFT = 130  # the game adds this to every x it reads from the deck
PICTURE = (600, 330)
PICTURE_CENTRE = (615, 535)  # stage position of a page's picture
TEXT_CENTRE = (615, 268)  # stage position of a page's text picture
PAGE_BUTTON = 110
LANGUAGE_BUTTON = (130, 96)
LAST_PAGE_OF_FIRST_SHEET = 4  # the second sheet is loaded on leaving page 4

# One row per page, in the order of the flashcard sound table:
# (frame stem, kind, subject, target form, English text, Chinese text, text colour)
PAGES = [
    ("big", "word", "apple", "big", "big", "大", P["red"]),
    ("small", "word", "apple", "small", "small", "小", P["blue"]),
    ("imbig", "sentence", "apple", "big", "I'm big", "我很大", P["red"]),
    ("imsmall", "sentence", "apple", "small", "I'm small", "我很小", P["blue"]),
    ("tall", "word", "tree", "tall", "tall", "高", P["green"]),
    ("short", "word", "tree", "short", "short", "矮", P["orange"]),
    ("imtall", "sentence", "tree", "tall", "I'm tall", "我很高", P["green"]),
    ("imshort", "sentence", "tree", "short", "I'm short", "我很矮", P["orange"]),
    ("fat", "word", "child", "fat", "fat", "胖", P["purple"]),
    ("thin", "word", "child", "thin", "thin", "瘦", P["teal"]),
    ("imfat", "sentence", "child", "fat", "I'm fat", "我很胖", P["purple"]),
    ("imthin", "sentence", "child", "thin", "I'm thin", "我很瘦", P["teal"]),
]
OPPOSITE = {"big": "small", "small": "big", "tall": "short", "short": "tall", "fat": "thin", "thin": "fat"}


def frame_names(stem, kind):
    """Frame names a page uses: picture frames, English text, Chinese text."""
    if kind == "word":
        pictures = [f"fc{stem}Img.png"]
    else:
        pictures = [f"fc{stem}1.png", f"fc{stem}2.png"]
    return pictures, f"fc{stem}E.png", f"fc{stem}C.png"


# -- pictures ------------------------------------------------------------------
def _subject(c, subject, form, box, with_face=False, mood="smile", wave=False):
    if subject == "apple":
        figures.apple(c, box, with_face=with_face, mood=mood)
    elif subject == "tree":
        figures.tree(c, box, tall=(form == "tall"), with_face=with_face, mood=mood)
    else:
        figures.child(c, box, fat=(form == "fat"), wave=wave, mood=mood)


def _subject_box(subject, form, cx, ground):
    """Where a subject stands: size carries the meaning, so the boxes differ."""
    if subject == "apple":
        s = 250 if form == "big" else 100
        return (cx - s / 2, ground - s, cx + s / 2, ground)
    if subject == "tree":
        if form == "tall":
            return (cx - 70, ground - 300, cx + 70, ground)
        return (cx - 95, ground - 150, cx + 95, ground)
    if form == "fat":
        return (cx - 105, ground - 270, cx + 105, ground)
    return (cx - 62, ground - 275, cx + 62, ground)


def _scene(c):
    w, h = PICTURE
    c.rounded_rect((0, 0, w, h), 30, lighter(P["sky"], 0.45), None, 0)
    c.rounded_rect((0, h - 46, w, h), 30, P["grass"], None, 0)
    c.rect((0, h - 46, w, h - 20), P["grass"], None, 0)
    c.line([(10, h - 46), (w - 10, h - 46)], darker(P["grass"], 0.25), 3)


def word_picture(subject, form):
    """The pair side by side, the card's word in front with a glow, its
    opposite faded behind, so the child compares the two."""
    w, h = PICTURE
    c = Canvas(w, h)
    _scene(c)
    ground = h - 24
    other = OPPOSITE[form]
    ghost = Canvas(w, h)
    _subject(ghost, subject, other, _subject_box(subject, other, 440, ground))
    faded = ghost.image()
    faded.putalpha(faded.getchannel("A").point(lambda a: a * 95 // 255))
    c.paste(faded, (0, 0))
    box = _subject_box(subject, form, 200, ground)
    bw, bh = box[2] - box[0], box[3] - box[1]
    c.ellipse((box[0] - bw * 0.2, box[1] - bh * 0.1, box[2] + bw * 0.2, box[3] + bh * 0.08),
              (255, 246, 170, 200), None, 0)
    _subject(c, subject, form, box)
    c.star(box[2] + 10, box[1] + 10, 18, P["yellow"], OUT, 3)
    return c.image()


def sentence_picture(subject, form, frame):
    """The subject speaking for itself; frame 2 opens its mouth and hops."""
    w, h = PICTURE
    c = Canvas(w, h)
    _scene(c)
    ground = h - 24
    hop = 8 if frame == 2 else 0
    box = _subject_box(subject, form, w / 2, ground - hop)
    mood = "open" if frame == 2 else "smile"
    _subject(c, subject, form, box, with_face=True, mood=mood, wave=(frame == 2))
    # a flower for scale beside the small and short ones
    if form in ("small", "short", "thin"):
        fx, fy = w / 2 + 190, ground
        c.line([(fx, fy), (fx, fy - 120)], P["leaf_dark"], 6)
        for k in range(6):
            import math

            a = math.radians(k * 60)
            c.circle(fx + 16 * math.cos(a), fy - 130 + 16 * math.sin(a), 12, P["pink"], OUT, 2)
        c.circle(fx, fy - 130, 10, P["yellow"], OUT, 2)
    if frame == 2:
        bx = box[2] + 20
        for i, r in enumerate((10, 16, 22)):
            c.arc((bx + i * 12 - r, box[1] + 40 - r, bx + i * 12 + r, box[1] + 40 + r), -50, 50, OUT, 4)
    return c.image()


def text_picture(text, colour):
    size = 96 if len(text) <= 6 else 84
    return text_image(text, size, colour, OUT, stroke=8)


# -- interface -----------------------------------------------------------------
def card():
    w, h = CARD
    c = Canvas(w, h)
    c.rounded_rect((0, 0, w, h), 40, P["orange"], OUT, 5)
    c.rounded_rect((18, 18, w - 18, h - 18), 28, P["white"], OUT, 3)
    # the picture sits in the upper part, the words on the band below
    c.rounded_rect((40, 380, w - 40, h - 34), 24, P["cream"], None, 0)
    for x, y in ((40, 40), (w - 40, 40)):
        c.star(x, y, 14, P["yellow"], OUT, 2)
    return c.image()


def page_button(direction):
    s = PAGE_BUTTON
    c = Canvas(s, s)
    c.circle(s / 2, s / 2, s / 2 - 1, darker(P["green"], 0.2), OUT, 4)
    c.circle(s / 2, s / 2 - 3, s / 2 - 8, P["green"], None, 0)
    c.ellipse((s * 0.25, s * 0.13, s * 0.55, s * 0.32), rgba(P["white"], 110), None, 0)
    icons.arrow(c, (s * 0.24, s * 0.27, s * 0.76, s * 0.71), direction)
    return c.image()


def language_button(chinese):
    w, h = LANGUAGE_BUTTON
    colour = P["red"] if chinese else P["blue"]
    c = Canvas(w, h)
    c.rounded_rect((0, 0, w, h), 28, darker(colour, 0.25), OUT, 4)
    c.rounded_rect((4, 4, w - 4, h - 10), 24, colour, None, 0)
    c.rounded_rect((14, 8, w - 14, 30), 10, rgba(P["white"], 80), None, 0)
    if chinese:
        c.text((w / 2, 36), "中文", 36, P["white"], OUT, 3)
        c.text((w / 2, 72), "Chinese", 18, P["yellow"], OUT, 2)
    else:
        c.text((w / 2, 36), "ABC", 36, P["white"], OUT, 3)
        c.text((w / 2, 72), "English", 18, P["yellow"], OUT, 2)
    return c.image()


def backdrop():
    w, h = 1280, 768
    c = Canvas(w, h, scale=2)
    c.paste(vertical_gradient(w, h, (255, 236, 200), (250, 214, 160)), (0, 0))
    # wall with a border, then the table top
    for x in range(0, w, 64):
        c.rect((x, 0, x + 32, 250), rgba(P["white"], 60), None, 0)
    c.rect((-10, 250, w + 10, h + 10), P["wood"], OUT, 4)
    for y in range(300, h, 90):
        c.line([(0, y), (w, y)], darker(P["wood"], 0.12), 4)
    c.rounded_rect((180, 140, 1100, 740), 60, rgba(P["green"], 200), OUT, 4)
    c.rounded_rect((200, 160, 1080, 720), 50, None, rgba(P["white"], 120), 3)
    # a pencil and some crayons near the edges, away from the buttons
    c.polygon([(1120, 420), (1250, 360), (1260, 380), (1130, 440)], P["yellow"], OUT, 3)
    c.polygon([(1250, 360), (1275, 352), (1260, 380)], P["peach"], OUT, 3)
    for i, col in enumerate((P["red"], P["blue"], P["purple"])):
        y = 430 + i * 40
        c.rounded_rect((20, y, 140, y + 22), 10, col, OUT, 3)
    return squash_for_stretch(c.image())


def deck_entry(page, stem, kind):
    pictures, text_e, text_c = frame_names(stem, kind)
    x_picture = PICTURE_CENTRE[0] - DECK_X_SHIFT
    x_text = TEXT_CENTRE[0] - DECK_X_SHIFT
    entry = {"img_x": x_picture, "img_y": PICTURE_CENTRE[1], "word_x": x_text, "word_y": TEXT_CENTRE[1]}
    if kind == "word":
        entry.update({"wordImg": pictures[0], "wordE": text_e, "wordC": text_c})
    else:
        entry.update({"sentenceImg": f"fc{stem}", "sentenceE": text_e, "sentenceC": text_c})
    assert (kind == "word") == (page % 4 in (0, 1)), f"page {page} is a {kind} card out of place"
    return entry


def build(ctx):
    ctx.image(DIR + "flashcardbg-ipad.jpg", backdrop())
    ctx.sheet(DIR + "flashcardToolImg-ipad.plist", {
        "cardbg.png": card(),
        "flashPreBtn.png": page_button("left"),
        "flashNexBtn.png": page_button("right"),
        "englishBtn.png": language_button(False),
        "chineseBtn.png": language_button(True),
    })
    sheets = ({}, {})
    deck = []
    for page, (stem, kind, subject, form, english, chinese, colour) in enumerate(PAGES):
        frames = sheets[0 if page <= LAST_PAGE_OF_FIRST_SHEET else 1]
        pictures, text_e, text_c = frame_names(stem, kind)
        if kind == "word":
            frames[pictures[0]] = word_picture(subject, form)
        else:
            for i, name in enumerate(pictures, start=1):
                frames[name] = sentence_picture(subject, form, i)
        frames[text_e] = text_picture(english, colour)
        frames[text_c] = text_picture(chinese, colour)
        deck.append(deck_entry(page, stem, kind))
    ctx.sheet(DIR + "bigAndSmallImgOne-ipad.plist", sheets[0])
    ctx.sheet(DIR + "bigAndSmallImgTwo-ipad.plist", sheets[1])
    ctx.plist(DIR + "BigAndSmallFlashCard.plist", {"info": deck})

    swipe = (round(CARD[0] * TOP_CARD_SCALE), round(CARD[1] * TOP_CARD_SCALE))
    ctx.touch_target("flashcard swipe area (top card)", *swipe, "cardbg.png at scale 1.05, tag 35")
    ctx.touch_target("flashcard page buttons", PAGE_BUTTON, PAGE_BUTTON, "flashPreBtn.png, flashNexBtn.png")
    ctx.touch_target("flashcard language button", *LANGUAGE_BUTTON, "englishBtn.png, chineseBtn.png")
