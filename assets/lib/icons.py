"""Pictograms for the activities and common buttons, drawn onto a Canvas
inside a box (final pixels)."""

import math

from lib.draw import darker, lighter, rgba
from lib.palette import PALETTE as P

OUT = P["outline"]


def _ow(box, k=0.035):
    return max(2, min(box[2] - box[0], box[3] - box[1]) * k)


def movie(c, box):
    """A small television with a play triangle."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    ow = _ow(box)
    c.line([(x0 + w * 0.5, y0 + h * 0.2), (x0 + w * 0.3, y0)], OUT, ow * 1.2)
    c.line([(x0 + w * 0.5, y0 + h * 0.2), (x0 + w * 0.72, y0 + h * 0.02)], OUT, ow * 1.2)
    c.rounded_rect((x0, y0 + h * 0.18, x1, y1 - h * 0.08), w * 0.12, P["orange"], OUT, ow)
    c.rounded_rect((x0 + w * 0.1, y0 + h * 0.28, x1 - w * 0.1, y1 - h * 0.2), w * 0.08, P["sky"], OUT, ow)
    cx, cy = x0 + w * 0.5, y0 + h * 0.53
    r = h * 0.15
    c.polygon([(cx - r * 0.7, cy - r), (cx - r * 0.7, cy + r), (cx + r, cy)], P["white"], OUT, ow * 0.8)
    for sx in (0.25, 0.75):
        c.rounded_rect((x0 + w * sx - w * 0.06, y1 - h * 0.1, x0 + w * sx + w * 0.06, y1), 3, P["wood_dark"], OUT,
                       ow * 0.8)


def learn(c, box):
    """Two picture cards fanned out, an apple on the front one."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    ow = _ow(box)
    back = [(x0 + w * 0.05, y0 + h * 0.2), (x0 + w * 0.55, y0 + h * 0.05), (x0 + w * 0.7, y0 + h * 0.75),
            (x0 + w * 0.2, y0 + h * 0.9)]
    c.polygon(back, P["sky"], OUT, ow)
    c.rounded_rect((x0 + w * 0.32, y0 + h * 0.12, x1 - w * 0.02, y1 - h * 0.02), w * 0.08, P["cream"], OUT, ow)
    from lib import figures  # late import: figures imports nothing from here

    figures.apple(c, (x0 + w * 0.42, y0 + h * 0.3, x1 - w * 0.12, y1 - h * 0.14))


def listen(c, box):
    """Headphones with a music note."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    ow = _ow(box)
    band = (x0 + w * 0.1, y0 + h * 0.05, x1 - w * 0.1, y0 + h * 0.95)
    c.arc(band, 180, 360, OUT, w * 0.14 + 2 * ow)
    c.arc(band, 180, 360, P["purple"], w * 0.14)
    for sx in (0, 1):
        cx0 = x0 + w * (0.02 if sx == 0 else 0.7)
        c.rounded_rect((cx0, y0 + h * 0.42, cx0 + w * 0.28, y0 + h * 0.92), w * 0.1, P["pink"], OUT, ow)
        c.rounded_rect((cx0 + w * 0.06, y0 + h * 0.5, cx0 + w * 0.22, y0 + h * 0.84), w * 0.06,
                       lighter(P["pink"], 0.4), None, 0)
    nx, ny = x0 + w * 0.5, y0 + h * 0.72
    c.line([(nx + w * 0.07, ny), (nx + w * 0.07, ny - h * 0.36), (nx + w * 0.18, ny - h * 0.3)], OUT, ow * 1.3)
    c.ellipse((nx - w * 0.06, ny - h * 0.06, nx + w * 0.09, ny + h * 0.08), P["blue"], OUT, ow)


def practice(c, box):
    """A bucket with a shell and a starfish: the beach sorting game."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    ow = _ow(box)
    c.arc((x0 + w * 0.12, y0 + h * 0.05, x0 + w * 0.68, y0 + h * 0.62), 180, 360, OUT, ow * 1.3)
    c.polygon([(x0 + w * 0.08, y0 + h * 0.35), (x0 + w * 0.72, y0 + h * 0.35), (x0 + w * 0.62, y1 - h * 0.05),
               (x0 + w * 0.18, y1 - h * 0.05)], P["yellow"], OUT, ow)
    c.rect((x0 + w * 0.1, y0 + h * 0.42, x0 + w * 0.7, y0 + h * 0.5), P["red"], None, 0)
    sx, sy, sr = x0 + w * 0.78, y0 + h * 0.72, w * 0.2
    c.star(sx, sy, sr, P["orange"], OUT, ow, inner=0.5)
    # a scallop shell
    shx, shy, shr = x0 + w * 0.42, y0 + h * 0.2, w * 0.2
    c.pieslice((shx - shr, shy - shr, shx + shr, shy + shr), 200, 340, P["pink"], OUT, ow)
    for a in (220, 250, 290, 320):
        t = math.radians(a)
        c.line([(shx, shy), (shx + shr * 0.9 * math.cos(t), shy + shr * 0.9 * math.sin(t))], darker(P["pink"], 0.3),
               ow * 0.6)


def play(c, box):
    """Two balloons on strings: the contests."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    ow = _ow(box)
    knot_y = y1 - h * 0.05
    for bx, by, r, col in ((0.35, 0.32, 0.27, P["red"]), (0.7, 0.26, 0.22, P["yellow"])):
        cx, cy, rr = x0 + w * bx, y0 + h * by, w * r
        c.line([(cx, cy + rr * 1.15), (cx + (0.5 - bx) * w * 0.4, knot_y)], OUT, ow * 0.6)
        c.ellipse((cx - rr, cy - rr * 1.15, cx + rr, cy + rr * 1.15), col, OUT, ow)
        c.polygon([(cx, cy + rr * 1.1), (cx - rr * 0.18, cy + rr * 1.35), (cx + rr * 0.18, cy + rr * 1.35)], col, OUT,
                  ow * 0.7)
        c.ellipse((cx - rr * 0.55, cy - rr * 0.75, cx - rr * 0.15, cy - rr * 0.2), rgba(lighter(col, 0.6), 200), None,
                  0)


ACTIVITY_ICONS = {"movie": movie, "learn": learn, "listen": listen, "practice": practice, "play": play}


def arrow(c, box, direction="left", fill=P["white"]):
    """A fat arrow pointing left, right, up or down."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    ow = _ow(box, 0.06)
    pts = [(0.0, 0.5), (0.48, 0.05), (0.48, 0.3), (1.0, 0.3), (1.0, 0.7), (0.48, 0.7), (0.48, 0.95)]
    if direction == "right":
        pts = [(1 - x, y) for x, y in pts]
    elif direction == "up":
        pts = [(y, x) for x, y in pts]
    elif direction == "down":
        pts = [(y, 1 - x) for x, y in pts]
    c.polygon([(x0 + x * w, y0 + y * h) for x, y in pts], fill, OUT, ow)


def house(c, box, fill=P["white"]):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    ow = _ow(box, 0.06)
    c.polygon([(x0 + w * 0.5, y0), (x1, y0 + h * 0.48), (x1 - w * 0.14, y0 + h * 0.48), (x1 - w * 0.14, y1),
               (x0 + w * 0.14, y1), (x0 + w * 0.14, y0 + h * 0.48), (x0, y0 + h * 0.48)], fill, OUT, ow)
    c.rounded_rect((x0 + w * 0.4, y0 + h * 0.62, x0 + w * 0.6, y1), 3, P["wood"], OUT, ow * 0.7)


def replay(c, box, fill=P["white"]):
    """A circular arrow going round clockwise."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2, min(w, h) * 0.34
    ow = _ow(box, 0.06)
    width = min(w, h) * 0.15
    start, end = 60, 340
    c.band(cx, cy, r, start, end, fill, width, OUT, ow)
    t = math.radians(end)
    ex, ey = cx + r * math.cos(t), cy + r * math.sin(t)
    tx, ty = -math.sin(t), math.cos(t)  # direction of travel (image y down)
    nx, ny = math.cos(t), math.sin(t)
    s = width * 1.25
    c.polygon([(ex + tx * s * 1.2, ey + ty * s * 1.2), (ex + nx * s - tx * s * 0.3, ey + ny * s - ty * s * 0.3),
               (ex - nx * s - tx * s * 0.3, ey - ny * s - ty * s * 0.3)], fill, OUT, ow)
