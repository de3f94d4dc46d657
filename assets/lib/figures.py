"""The game's recurring characters and objects, drawn onto a Canvas: apples,
trees and children in their big/small, tall/short and fat/thin forms, with an
optional friendly face. Every function draws inside the given box (final
pixels) and keeps the figure standing on the box's bottom edge."""

from lib.draw import darker, lighter, rgba
from lib.palette import PALETTE as P

OUT = P["outline"]


def face(c, cx, cy, size, mood="smile", blink=False):
    """Eyes, cheeks and a mouth centred on (cx, cy); size is the face width."""
    ex = size * 0.22
    er = size * 0.11
    for sx in (-1, 1):
        x = cx + sx * ex
        if blink:
            c.arc((x - er, cy - er * 0.6, x + er, cy + er * 1.2), 200, 340, OUT, max(2, size * 0.035))
        else:
            c.ellipse((x - er, cy - er * 1.2, x + er, cy + er * 1.2), P["white"], OUT, max(1.5, size * 0.025))
            pr = er * 0.6
            c.circle(x + er * 0.15, cy + er * 0.2, pr, P["ink"], None, 0)
            c.circle(x + er * 0.35, cy - er * 0.2, pr * 0.35, P["white"], None, 0)
        c.ellipse((x - er * 1.3 + sx * er * 0.4, cy + er * 1.6, x + er * 1.3 + sx * er * 0.4, cy + er * 2.5),
                  rgba(P["cheek"], 170), None, 0)
    mw = size * 0.2
    my = cy + size * 0.2
    if mood == "open":
        c.ellipse((cx - mw * 0.55, my - mw * 0.3, cx + mw * 0.55, my + mw * 0.6), (170, 40, 60), OUT,
                  max(1.5, size * 0.025))
    else:
        c.arc((cx - mw, my - mw * 0.8, cx + mw, my + mw * 0.5), 20, 160, OUT, max(2, size * 0.035))


def apple(c, box, with_face=False, mood="smile", blink=False, color=None):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    s = min(w, h * 0.92)
    cx = (x0 + x1) / 2
    bottom = y1
    r = s / 2
    cy = bottom - r * 0.98
    body = color or P["red"]
    ow = max(2, s * 0.03)
    # stem and leaf first so the body's outline covers their roots
    c.line([(cx, cy - r * 0.72), (cx + r * 0.08, cy - r * 1.08)], OUT, s * 0.09)
    c.line([(cx, cy - r * 0.72), (cx + r * 0.08, cy - r * 1.08)], P["bark"], s * 0.045)
    leaf = [(cx + r * 0.1, cy - r * 0.92), (cx + r * 0.35, cy - r * 1.2), (cx + r * 0.62, cy - r * 1.12),
            (cx + r * 0.4, cy - r * 0.88)]
    c.polygon(leaf, P["leaf"], OUT, ow)
    c.blob([
        ("ellipse", (cx - r * 0.98, cy - r * 0.82, cx + r * 0.22, cy + r * 0.9)),
        ("ellipse", (cx - r * 0.22, cy - r * 0.82, cx + r * 0.98, cy + r * 0.9)),
        ("ellipse", (cx - r * 0.7, cy - r * 0.2, cx + r * 0.7, cy + r * 0.98)),
    ], body, OUT, ow)
    c.ellipse((cx - r * 0.68, cy - r * 0.55, cx - r * 0.3, cy - r * 0.05), rgba(lighter(body, 0.55), 200), None, 0)
    if with_face:
        face(c, cx, cy + r * 0.05, r * 1.1, mood, blink)


def tree(c, box, tall=True, with_face=False, mood="smile", blink=False):
    """A tall tree is narrow with a long trunk and an oval crown; a short one
    is squat with a wide round crown."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx = (x0 + x1) / 2
    ow = max(2, min(w, h) * 0.025)
    if tall:
        trunk_w, trunk_h = w * 0.18, h * 0.42
        crown = (cx - w * 0.42, y0, cx + w * 0.42, y1 - trunk_h + h * 0.08)
    else:
        trunk_w, trunk_h = w * 0.16, h * 0.3
        crown = (x0, y0, x1, y1 - trunk_h + h * 0.1)
    c.rounded_rect((cx - trunk_w / 2, y1 - trunk_h - h * 0.05, cx + trunk_w / 2, y1), trunk_w * 0.25, P["bark"], OUT,
                   ow)
    c.line([(cx - trunk_w * 0.1, y1 - trunk_h * 0.5), (cx - trunk_w * 0.1, y1 - trunk_h * 0.2)],
           darker(P["bark"], 0.3), ow * 0.8)
    kx0, ky0, kx1, ky1 = crown
    kw, kh = kx1 - kx0, ky1 - ky0
    parts = [("ellipse", (kx0 + kw * 0.08, ky0 + kh * 0.08, kx1 - kw * 0.08, ky1))]
    bumps = [(0.2, 0.35), (0.8, 0.35), (0.5, 0.15), (0.25, 0.7), (0.75, 0.7), (0.5, 0.85)]
    br = min(kw, kh) * 0.26
    for bx, by in bumps:
        px, py = kx0 + kw * bx, ky0 + kh * by
        parts.append(("ellipse", (px - br, max(ky0, py - br), px + br, min(ky1, py + br))))
    c.blob(parts, P["leaf"], OUT, ow)
    c.ellipse((kx0 + kw * 0.2, ky0 + kh * 0.15, kx0 + kw * 0.45, ky0 + kh * 0.32), rgba(lighter(P["leaf"], 0.4), 180),
              None, 0)
    if with_face:
        face(c, cx, ky0 + kh * 0.52, min(kw * 0.7, kh * 0.55), mood, blink)
    else:
        for fx, fy in ((0.3, 0.55), (0.62, 0.4), (0.55, 0.72)):
            c.circle(kx0 + kw * fx, ky0 + kh * fy, br * 0.22, P["red"], OUT, ow * 0.7)


def child(c, box, fat=True, wave=False, mood="smile", shirt=None, girl=False):
    """A child seen from the front: fat is round in the body and cheeks, thin
    is narrow with long limbs. wave raises the right arm."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx = (x0 + x1) / 2
    ow = max(2, h * 0.012)
    shirt = shirt or (P["blue"] if fat else P["orange"])
    head_r = h * (0.15 if fat else 0.13)
    head_cy = y0 + head_r * 1.05
    body_w = w * (0.78 if fat else 0.3)
    body_top = head_cy + head_r * 0.85
    body_bot = y1 - h * (0.24 if fat else 0.3)
    leg_w = body_w * 0.22 if fat else w * 0.1
    # legs and shoes
    for sx in (-1, 1):
        lx = cx + sx * body_w * (0.22 if fat else 0.24)
        c.rounded_rect((lx - leg_w / 2, body_bot - h * 0.05, lx + leg_w / 2, y1 - h * 0.04), leg_w * 0.4, P["skin"],
                       OUT, ow)
        shoe = max(leg_w * 0.8, w * 0.09)
        c.rounded_rect((lx - shoe + sx * shoe * 0.3, y1 - h * 0.07, lx + shoe + sx * shoe * 0.3, y1), h * 0.03,
                       P["ink"], OUT, ow)
    # arms: a thick outlined line each
    arm_w = body_w * (0.16 if fat else 0.26)
    shoulder_y = body_top + h * 0.06
    for sx in (-1, 1):
        sxp = cx + sx * body_w * 0.42
        if wave and sx == 1:
            hand = (sxp + w * 0.24, shoulder_y - h * 0.16)
        else:
            hand = (sxp + sx * w * (0.1 if fat else 0.12), shoulder_y + h * 0.2)
        c.line([(sxp, shoulder_y), hand], OUT, arm_w + 2 * ow)
        c.line([(sxp, shoulder_y), hand], P["skin"], arm_w)
        c.line([(sxp, shoulder_y), (sxp + (hand[0] - sxp) * 0.4, shoulder_y + (hand[1] - shoulder_y) * 0.4)],
               shirt, arm_w * 1.05)
    # body: shirt over shorts
    if fat:
        c.ellipse((cx - body_w / 2, body_top, cx + body_w / 2, body_bot + h * 0.02), shirt, OUT, ow)
        c.arc((cx - body_w * 0.05, body_top + (body_bot - body_top) * 0.5, cx + body_w * 0.05,
               body_top + (body_bot - body_top) * 0.58), 0, 360, OUT, ow * 0.8)
    else:
        c.rounded_rect((cx - body_w / 2, body_top, cx + body_w / 2, body_bot), body_w * 0.3, shirt, OUT, ow)
    shorts_top = body_bot - h * 0.07
    c.rounded_rect((cx - body_w * (0.42 if fat else 0.5), shorts_top, cx + body_w * (0.42 if fat else 0.5),
                    body_bot + h * 0.03), h * 0.02, P["navy"], OUT, ow)
    # head
    c.circle(cx, head_cy, head_r, P["skin"], OUT, ow)
    hair = P["hair"]
    if girl:
        for sx in (-1, 1):
            c.circle(cx + sx * head_r * 1.0, head_cy - head_r * 0.2, head_r * 0.35, hair, OUT, ow)
    c.pieslice((cx - head_r, head_cy - head_r, cx + head_r, head_cy + head_r * 0.6), 180, 360, hair, OUT, ow)
    face(c, cx, head_cy + head_r * 0.1, head_r * (1.5 if fat else 1.35), mood)
