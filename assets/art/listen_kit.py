"""Drawing kit shared by the listen, sea-and-beach and contest screens.

Everything is drawn on a supersampled canvas in final-pixel coordinates and
scaled down with LANCZOS at the end, which gives smooth anti-aliased flat
shapes. Shapes get a dark outline drawn under their fill, so overlapping
parts of one figure merge into a single silhouette with one outer outline.
No randomness is used anywhere here; callers that want scatter pass a seeded
random.Random of their own.
"""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont  # noqa: F401  (re-exported)

LATIN_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
CJK_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"

# Filled in by setup() from ctx.palette; the defaults only serve tests that
# draw without a build context.
P = {}


def setup(ctx):
    P.clear()
    P.update(ctx.palette)


def col(name, alpha=255):
    c = P[name] if isinstance(name, str) else name
    return (c[0], c[1], c[2], alpha if len(c) == 3 else c[3])


def mix(a, b, t):
    a, b = col(a), col(b)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def lighter(c, t=0.35):
    return mix(c, (255, 255, 255), t)


def darker(c, t=0.25):
    return mix(c, (0, 0, 0), t)


_fonts = {}


def font(size, cjk=False):
    key = (int(round(size)), cjk)
    if key not in _fonts:
        if cjk:
            _fonts[key] = ImageFont.truetype(CJK_FONT, key[0], index=2)
        else:
            _fonts[key] = ImageFont.truetype(LATIN_FONT, key[0])
    return _fonts[key]


# The Chinese the art sets beside each English word.
CHINESE = {"big": "大", "small": "小", "tall": "高", "short": "矮", "fat": "胖", "thin": "瘦"}


def is_cjk(text):
    return any(ord(ch) > 0x2E7F for ch in text)


# -- geometry ---------------------------------------------------------------


def rot(pts, deg, cx=0.0, cy=0.0):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in pts]


def shift(pts, dx, dy):
    return [(x + dx, y + dy) for x, y in pts]


def bez(p0, p1, p2, p3, n=24):
    out = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        out.append(
            (
                u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
                u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1],
            )
        )
    return out


def ellipse_pts(cx, cy, rx, ry, n=64, a0=0.0, a1=360.0):
    return [
        (cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)), cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n)))
        for i in range(n + 1)
    ]


def star_pts(cx, cy, r_out, r_in, n=5, deg=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(deg + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# -- canvas -----------------------------------------------------------------


class Canvas:
    """RGBA drawing surface at `ss` times the final size; coordinates are in
    final pixels (floats allowed)."""

    def __init__(self, w, h, ss=4, bg=(0, 0, 0, 0), origin=(0, 0)):
        self.w, self.h, self.ss = int(w), int(h), ss
        self.ox, self.oy = origin
        self.img = Image.new("RGBA", (self.w * ss, self.h * ss), col(bg) if not isinstance(bg, tuple) else bg)
        self.d = ImageDraw.Draw(self.img)

    # coordinate helpers
    def _pt(self, p):
        return ((p[0] + self.ox) * self.ss, (p[1] + self.oy) * self.ss)

    def _pts(self, pts):
        return [self._pt(p) for p in pts]

    def _box(self, x0, y0, x1, y1):
        return [(x0 + self.ox) * self.ss, (y0 + self.oy) * self.ss, (x1 + self.ox) * self.ss, (y1 + self.oy) * self.ss]

    # primitive shapes, fill only
    def _bounds(self, s, grow):
        kind = s[0]
        if kind == "e":
            _, cx, cy, rx, ry = s
            pts, m = [(cx - rx, cy - ry), (cx + rx, cy + ry)], grow
        elif kind == "r":
            pts, m = [(s[1], s[2]), (s[3], s[4])], grow
        elif kind == "p":
            pts, m = s[1], grow
        else:
            pts, m = s[1], s[2] / 2.0 + grow
        sp = self._pts(pts)
        pad = m * self.ss + 3
        x0 = max(0, int(min(p[0] for p in sp) - pad))
        y0 = max(0, int(min(p[1] for p in sp) - pad))
        x1 = min(self.img.width, int(max(p[0] for p in sp) + pad) + 1)
        y1 = min(self.img.height, int(max(p[1] for p in sp) + pad) + 1)
        return x0, y0, x1, y1

    def _shape(self, s, fill, grow=0.0):
        if fill[3] == 255:
            self._draw_shape(self.d, (0, 0), s, fill, grow)
            return
        # ImageDraw replaces RGBA pixels instead of blending, so see-through
        # colours are drawn on a scratch tile and composited
        x0, y0, x1, y1 = self._bounds(s, grow)
        if x1 <= x0 or y1 <= y0:
            return
        tile = Image.new("RGBA", (x1 - x0, y1 - y0), (0, 0, 0, 0))
        self._draw_shape(ImageDraw.Draw(tile), (x0, y0), s, fill, grow)
        self.img.alpha_composite(tile, (x0, y0))

    def _draw_shape(self, d, off, s, fill, grow):
        ox, oy = off

        def pt(p):
            x, y = self._pt(p)
            return (x - ox, y - oy)

        kind = s[0]
        if kind == "e":
            _, cx, cy, rx, ry = s
            a, b = pt((cx - rx - grow, cy - ry - grow)), pt((cx + rx + grow, cy + ry + grow))
            d.ellipse([a, b], fill=fill)
        elif kind == "r":
            _, x0, y0, x1, y1, r = s
            a, b = pt((x0 - grow, y0 - grow)), pt((x1 + grow, y1 + grow))
            d.rounded_rectangle([a, b], radius=(r + grow) * self.ss, fill=fill)
        elif kind == "p":
            pts = [pt(p) for p in s[1]]
            d.polygon(pts, fill=fill)
            if grow > 0:
                w = int(round(2 * grow * self.ss))
                d.line(pts + [pts[0]], fill=fill, width=w, joint="curve")
                rr = grow * self.ss
                for x, y in pts:
                    d.ellipse([x - rr, y - rr, x + rr, y + rr], fill=fill)
        elif kind == "l":  # thick polyline with round ends: ("l", pts, width)
            _, pts, width = s
            w2 = width / 2.0 + grow
            spts = [pt(p) for p in pts]
            d.line(spts, fill=fill, width=max(1, int(round(2 * w2 * self.ss))), joint="curve")
            rr = w2 * self.ss
            for x, y in (spts[0], spts[-1]):
                d.ellipse([x - rr, y - rr, x + rr, y + rr], fill=fill)
        else:
            raise ValueError(kind)

    def blob(self, shapes, fill, ow=4.0, oc="outline"):
        """Draws the union of shapes with one outer outline of width ow."""
        if ow > 0:
            o = col(oc)
            for s in shapes:
                self._shape(s, o, ow)
        f = col(fill)
        for s in shapes:
            self._shape(s, f)

    def ell(self, cx, cy, rx, ry, fill, ow=4.0, oc="outline"):
        self.blob([("e", cx, cy, rx, ry)], fill, ow, oc)

    def circ(self, cx, cy, r, fill, ow=4.0, oc="outline"):
        self.blob([("e", cx, cy, r, r)], fill, ow, oc)

    def rrect(self, x0, y0, x1, y1, r, fill, ow=4.0, oc="outline"):
        self.blob([("r", x0, y0, x1, y1, r)], fill, ow, oc)

    def poly(self, pts, fill, ow=4.0, oc="outline"):
        self.blob([("p", pts)], fill, ow, oc)

    def stroke(self, pts, color, width, ow=0.0, oc="outline"):
        """A thick round-ended line, optionally outlined."""
        self.blob([("l", pts, width)], color, ow, oc)

    def arc(self, cx, cy, rx, ry, a0, a1, color, width):
        self.stroke(ellipse_pts(cx, cy, rx, ry, 32, a0, a1), color, width)

    def text(self, cx, cy, s, size, fill, stroke=0.0, stroke_fill="outline", cjk=False, anchor="mm"):
        f = font(size * self.ss, cjk)
        self.d.text(
            self._pt((cx, cy)),
            s,
            font=f,
            fill=col(fill),
            anchor=anchor,
            stroke_width=int(round(stroke * self.ss)),
            stroke_fill=col(stroke_fill),
        )

    def text_size(self, s, size, stroke=0.0, cjk=False):
        f = font(size * self.ss, cjk)
        x0, y0, x1, y1 = self.d.textbbox((0, 0), s, font=f, stroke_width=int(round(stroke * self.ss)))
        return (x1 - x0) / self.ss, (y1 - y0) / self.ss

    def fit_text(self, cx, cy, s, max_w, max_h, fill, stroke=0.0, stroke_fill="outline", cjk=False, start=200):
        size = start
        while size > 6:
            w, h = self.text_size(s, size, stroke, cjk)
            if w <= max_w and h <= max_h:
                break
            size -= 1
        self.text(cx, cy, s, size, fill, stroke, stroke_fill, cjk)
        return size

    # -- words in both languages: each part in its own font (the Latin font has no Chinese) --

    def _part_size(self, part, size, stroke):
        return self.text_size(part, size, stroke, cjk=is_cjk(part))

    def line_size(self, parts, size, stroke=0.0, gap=0.3):
        sizes = [self._part_size(p, size, stroke) for p in parts]
        return sum(w for w, _ in sizes) + gap * size * (len(parts) - 1), max(h for _, h in sizes)

    def fit_size(self, parts, max_w, max_h, stroke=0.0, gap=0.3, start=200):
        """The largest size, from `start` down, at which the parts fit on one line."""
        size = start
        while size > 6:
            w, h = self.line_size(parts, size, stroke, gap)
            if w <= max_w and h <= max_h:
                break
            size -= 1
        return size

    def fit_line(self, cx, cy, parts, max_w, max_h, fills, stroke=0.0, stroke_fill="outline", gap=0.3, start=200):
        """Parts side by side on one line (such as "big" and its Chinese), at the largest
        size that fits; `fills` is one colour or one per part. Answers the size."""
        fills = fills if isinstance(fills, (list, tuple)) and not isinstance(fills[0], int) else [fills] * len(parts)
        size = self.fit_size(parts, max_w, max_h, stroke, gap, start)
        w, _ = self.line_size(parts, size, stroke, gap)
        x = cx - w / 2
        for part, fill in zip(parts, fills):
            pw, _ = self._part_size(part, size, stroke)
            self.text(x + pw / 2, cy, part, size, fill, stroke, stroke_fill, cjk=is_cjk(part))
            x += pw + gap * size
        return size

    def fit_stack(self, cx, cy, lines, max_w, max_h, fills, stroke=0.0, stroke_fill="outline", gap=0.08, start=200):
        """Lines (text, relative size) stacked and centred on (cx, cy), all scaled alike to the
        largest size that fits; `fills` is one colour or one per line. Answers the sizes."""
        fills = fills if isinstance(fills, (list, tuple)) and not isinstance(fills[0], int) else [fills] * len(lines)

        def measure(size):
            dims = [self._part_size(t, size * k, stroke) for t, k in lines]
            return dims, sum(h for _, h in dims) + gap * size * (len(lines) - 1)

        size = start
        while size > 6:
            dims, total = measure(size)
            if max(w for w, _ in dims) <= max_w and total <= max_h:
                break
            size -= 1
        dims, total = measure(size)
        y = cy - total / 2
        for (text, k), (_, h), fill in zip(lines, dims, fills):
            self.text_by_ink(cx, y + h / 2, text, size * k, fill, stroke, stroke_fill)
            y += h + gap * size
        return [size * k for _, k in lines]

    def text_by_ink(self, cx, cy, s, size, fill, stroke=0.0, stroke_fill="outline"):
        """Text whose inked box is centred on (cx, cy), whatever its ascenders and descenders."""
        cjk = is_cjk(s)
        f = font(size * self.ss, cjk)
        x0, y0, x1, y1 = self.d.textbbox((0, 0), s, font=f, anchor="mm", stroke_width=int(round(stroke * self.ss)))
        self.text(cx - (x0 + x1) / 2 / self.ss, cy - (y0 + y1) / 2 / self.ss, s, size, fill, stroke, stroke_fill, cjk)

    def vgrad(self, x0, y0, x1, y1, top, bottom):
        t, b = col(top), col(bottom)
        X0, Y0 = self._pt((x0, y0))
        X1, Y1 = self._pt((x1, y1))
        Y0, Y1 = int(Y0), int(Y1)
        for y in range(Y0, Y1):
            k = (y - Y0) / max(1, Y1 - Y0 - 1)
            c = tuple(int(round(t[i] + (b[i] - t[i]) * k)) for i in range(4))
            self.d.line([(X0, y), (X1, y)], fill=c)

    def paste(self, img, x, y):
        """Alpha-composites a final-scale image with its top-left at (x, y)."""
        big = img.resize((img.width * self.ss, img.height * self.ss), Image.LANCZOS)
        X, Y = self._pt((x, y))
        self.img.alpha_composite(big, (int(round(X)), int(round(Y))))

    def layer(self):
        """An empty canvas of the same size, for drawing then compositing."""
        return Canvas(self.w, self.h, self.ss, origin=(self.ox, self.oy))

    def clip_to(self, mask):
        """Keeps only what lies inside the drawn parts of canvas `mask`."""
        self.img.putalpha(ImageChops.multiply(self.img.getchannel("A"), mask.img.getchannel("A")))

    def over(self, other, opacity=1.0):
        top = other.img
        if opacity < 1.0:
            a = top.getchannel("A").point(lambda v: int(v * opacity))
            top = top.copy()
            top.putalpha(a)
        self.img.alpha_composite(top)

    def image(self, size=None):
        size = size or (self.w, self.h)
        return self.img.resize(size, Image.LANCZOS)


# -- finishing helpers --------------------------------------------------------


def squash_x(img, sx):
    """Art drawn at its on-screen width, stored narrower because the game
    stretches it by sx horizontally."""
    return img.resize((int(round(img.width / sx)), img.height), Image.LANCZOS)


def fit_phases(w, h, phases, draw, margin=3, valign="bottom", ss=4):
    """Draws every phase with draw(canvas, w, h, phase) on an oversized canvas,
    then scales all of them alike so their joint content fills the w x h frame
    (less margin), centred in x and aligned at the bottom or centre in y.
    Frames of one animation thus keep one size and do not jitter."""
    pad_x, pad_y = w // 2 + 8, h // 2 + 8
    big = []
    for ph in phases:
        c = Canvas(w + 2 * pad_x, h + 2 * pad_y, ss, origin=(pad_x, pad_y))
        draw(c, w, h, ph)
        big.append(c.img)
    boxes = [b for b in (im.getchannel("A").getbbox() for im in big) if b]
    x0 = min(b[0] for b in boxes)
    y0 = min(b[1] for b in boxes)
    x1 = max(b[2] for b in boxes)
    y1 = max(b[3] for b in boxes)
    bw, bh = x1 - x0, y1 - y0
    k = min((w - 2 * margin) * ss / bw, (h - 2 * margin) * ss / bh)
    nw, nh = max(1, int(round(bw * k))), max(1, int(round(bh * k)))
    left = (w * ss - nw) // 2
    top = (h * ss - nh) // 2 if valign == "center" else h * ss - margin * ss - nh
    out = []
    for im in big:
        part = im.crop((x0, y0, x1, y1)).resize((nw, nh), Image.LANCZOS)
        frame = Image.new("RGBA", (w * ss, h * ss), (0, 0, 0, 0))
        frame.alpha_composite(part, (left, top))
        out.append(frame.resize((w, h), Image.LANCZOS))
    return out


def glow(w, h, color, pad, alpha=230, radius=None):
    """Soft rounded glow: a filled rounded box of (w-2pad, h-2pad), blurred."""
    img = Image.new("RGBA", (w, h), col(color, 0))
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).rounded_rectangle([pad, pad, w - pad, h - pad], radius=radius or pad, fill=alpha)
    m = m.filter(ImageFilter.GaussianBlur(pad / 2.2))
    img.putalpha(m)
    return img


def ghost(obj, fill="white", line="navy", fill_alpha=0, line_alpha=240, line_w=4, dash=9, smooth=2.5, ss=4):
    """The drop-here outline of an object: a dashed dark rim that follows the
    silhouette's edge, the same size as the object. The silhouette is smoothed
    by about `smooth` pixels first, so fine spikes (fronds, legs, fins) merge
    into the shape a child recognises. The outline is drawn over the object
    the child drags onto it, so inside the rim it is clear by default: a pale
    fill there would wash the object's colours out."""
    w, h = obj.size
    m = 2  # the silhouette is shaped at twice the size; the dashes are drawn at ss
    pad = int((line_w + smooth + 4) * m)
    alpha = obj.getchannel("A").resize((w * m, h * m), Image.BILINEAR)
    padded = Image.new("L", (w * m + 2 * pad, h * m + 2 * pad), 0)
    padded.paste(alpha, (pad, pad))
    # Blurring and thresholding below half rounds the jagged edge and bridges thin gaps;
    # padding first keeps a shape that touches the frame from being traced on the frame.
    sil = padded.filter(ImageFilter.GaussianBlur(smooth * m)).point(lambda v: 255 if v > 90 else 0)
    sil = _filled(sil)
    half_line = line_w / 2
    inset = _eroded(sil, (half_line + 1) * m)  # the dashes' middle line runs inside the edge
    fill_mask = _eroded(sil, half_line * m).crop((pad, pad, pad + w * m, pad + h * m))

    big = Image.new("RGBA", (w * ss, h * ss), col(fill, 0))
    big.paste(Image.new("RGBA", big.size, col(fill, fill_alpha)), (0, 0), fill_mask.resize(big.size, Image.BILINEAR))
    d = ImageDraw.Draw(big)
    ink = col(line, line_alpha)
    k = ss / m
    r = half_line * ss
    for contour in _outer_contours(inset, min_pixels=(3 * line_w * m) ** 2):
        # one point per picture pixel along the edge
        path = _resampled(_smoothed([((x - pad) * k, (y - pad) * k) for x, y in contour], 2 * m + 1), ss)
        for piece in _dashes(path, dash, 0.45):  # the round caps close part of each gap
            d.line(piece, fill=ink, width=int(round(line_w * ss)), joint="curve")
            for x, y in (piece[0], piece[-1]):
                d.ellipse([x - r, y - r, x + r, y + r], fill=ink)
    return big.resize((w, h), Image.LANCZOS)


def _eroded(mask, radius):
    # Repeated 3x3 minimum filters: the same square erosion as one large one, far quicker.
    for _ in range(int(round(radius))):
        mask = mask.filter(ImageFilter.MinFilter(3))
    return mask


def _filled(mask):
    """The mask with its holes filled: only outer edges get dashes."""
    w, h = mask.size
    flood = Image.new("L", (w + 2, h + 2), 0)
    flood.paste(mask, (1, 1))
    ImageDraw.floodfill(flood, (0, 0), 128)
    return flood.crop((1, 1, w + 1, h + 1)).point(lambda v: 0 if v == 128 else 255)


# Moore neighbourhood, clockwise on screen (y down), starting east.
_AROUND = [(1, 0), (1, 1), (0, 1), (-1, 1), (-1, 0), (-1, -1), (0, -1), (1, -1)]


def _outer_contours(mask, min_pixels):
    """Outer edges of the mask's shapes, as pixel paths traced clockwise; shapes
    smaller than min_pixels are left out."""
    work = mask.copy()
    w, h = work.size
    contours = []
    while True:
        data = work.tobytes()
        i = data.find(b"\xff")
        if i < 0:
            return contours
        start = (i % w, i // w)  # topmost, then leftmost: its west neighbour is empty
        px = work.load()
        contour = _trace(lambda x, y: 0 <= x < w and 0 <= y < h and px[x, y] == 255, start)
        before = data.count(b"\xff")
        ImageDraw.floodfill(work, start, 100)
        after = work.tobytes().count(b"\xff")
        if before - after >= min_pixels and len(contour) > 8:
            contours.append(contour)


def _trace(inside, start):
    x, y = start
    back = 4  # the west neighbour, known to be outside
    path = [start]
    first_move = None
    for _ in range(1_000_000):
        for k in range(1, 9):
            d = (back + k) % 8
            nx, ny = x + _AROUND[d][0], y + _AROUND[d][1]
            if inside(nx, ny):
                # the neighbour looked at just before is outside: remember it as seen from the new pixel
                bx, by = x + _AROUND[(d + 7) % 8][0], y + _AROUND[(d + 7) % 8][1]
                back = _AROUND.index((bx - nx, by - ny)) if (bx - nx, by - ny) in _AROUND else (d + 4) % 8
                break
        else:
            return path  # a single pixel
        if first_move is None:
            first_move = (nx, ny)
        elif (x, y) == start and (nx, ny) == first_move:
            path.pop()
            return path
        x, y = nx, ny
        path.append((x, y))
    return path


def _smoothed(points, window):
    n = len(points)
    half = window // 2
    out = []
    for i in range(n):
        sx = sy = 0.0
        for k in range(-half, half + 1):
            px, py = points[(i + k) % n]
            sx += px
            sy += py
        out.append((sx / window, sy / window))
    return out


def _resampled(points, step):
    """A closed path with its points `step` apart along it."""
    pts = points + [points[0]]
    out = [pts[0]]
    carry = 0.0
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        seg = math.hypot(x1 - x0, y1 - y0)
        t = step - carry
        while t <= seg:
            out.append((x0 + (x1 - x0) * t / seg, y0 + (y1 - y0) * t / seg))
            t += step
        carry = seg - (t - step)
    return out


def _dashes(path, dash, on_fraction):
    """Even dashes about `dash` points long round a closed path of evenly spaced
    points: a whole number of them, so no stub is left where the path closes."""
    count = max(6, int(round(len(path) * on_fraction / dash)))
    return _cut(path, count, on_fraction)


def _cut(path, count, on_fraction):
    n = len(path)
    pieces = []
    for k in range(count):
        a = k * n / count
        b = a + on_fraction * n / count
        piece = [path[int(i) % n] for i in range(int(a), int(math.ceil(b)) + 1)]
        if len(piece) >= 2:
            pieces.append(piece)
    return pieces


def content_bbox(img, threshold=24):
    """Bounding box (x0, y0, x1, y1) of the clearly visible pixels."""
    return img.getchannel("A").point(lambda v: 255 if v > threshold else 0).getbbox()


# -- reusable figures -----------------------------------------------------------


def eye(c, x, y, r, look=(0.0, 0.0), ow=2.5, closed=False, white=True):
    if closed:
        c.arc(x, y - r * 0.2, r, r * 0.8, 20, 160, "outline", max(2.0, r * 0.35))
        return
    if not white:  # simple dark oval with a glint
        c.ell(x, y, r * 0.62, r * 0.78, "ink", 0)
        c.circ(x - r * 0.2, y - r * 0.3, r * 0.24, "white", 0)
        return
    c.ell(x, y, r * 0.85, r, "white", ow)
    pr = r * 0.55
    px, py = x + look[0] * r * 0.3, y + look[1] * r * 0.3
    c.ell(px, py, pr, pr * 1.1, "ink", 0)
    c.circ(px - pr * 0.35, py - pr * 0.4, pr * 0.35, "white", 0)


def smile(c, x, y, w, h, width=3.0):
    c.arc(x, y - h, w / 2, h, 25, 155, "outline", width)


def cheek(c, x, y, r):
    c.ell(x, y, r, r * 0.7, col("cheek", 170), 0)


def star(c, cx, cy, r, fill="yellow", ow=4.0, deg=-90.0, inner=0.48):
    c.poly(star_pts(cx, cy, r, r * inner, 5, deg), fill, ow)
    # soft shine
    c.poly(star_pts(cx - r * 0.12, cy - r * 0.14, r * 0.42, r * 0.2, 5, deg), lighter(fill, 0.55), 0)


def cloud_shapes(cx, cy, w, h):
    """Puffy cloud silhouette filling roughly a w x h box."""
    rx, ry = w / 2, h / 2
    puffs = [
        (-0.55, 0.25, 0.42),
        (-0.22, -0.15, 0.55),
        (0.2, -0.28, 0.6),
        (0.55, 0.05, 0.45),
        (0.0, 0.3, 0.5),
        (-0.6, 0.35, 0.32),
        (0.62, 0.35, 0.32),
    ]
    shapes = []
    for dx, dy, r in puffs:
        shapes.append(("e", cx + dx * rx, cy + dy * ry, r * min(rx, ry * 1.9) * 0.95, r * ry * 1.05))
    shapes.append(("r", cx - rx * 0.7, cy, cx + rx * 0.7, cy + ry * 0.8, ry * 0.4))
    return shapes


def cloud(c, cx, cy, w, h, fill="cloud", ow=4.0):
    c.blob(cloud_shapes(cx, cy, w, h), fill, ow)


def apple(c, cx, cy, r, fill="red", ow=4.0, face=True):
    """An apple whose body is a circle of radius r around (cx, cy)."""
    shapes = [
        ("e", cx - r * 0.42, cy + r * 0.02, r * 0.62, r * 0.92),
        ("e", cx + r * 0.42, cy + r * 0.02, r * 0.62, r * 0.92),
        ("e", cx, cy + r * 0.1, r * 0.8, r * 0.85),
    ]
    # stem and leaf first so the body covers their bases
    c.stroke([(cx, cy - r * 0.6), (cx + r * 0.06, cy - r * 0.95), (cx + r * 0.14, cy - r * 1.08)], "bark", max(3, r * 0.12), ow * 0.8)
    leaf = bez((cx + r * 0.1, cy - r * 0.85), (cx + r * 0.35, cy - r * 1.25), (cx + r * 0.75, cy - r * 1.05), (cx + r * 0.8, cy - r * 0.95), 16)
    leaf += bez((cx + r * 0.8, cy - r * 0.95), (cx + r * 0.6, cy - r * 0.7), (cx + r * 0.3, cy - r * 0.7), (cx + r * 0.1, cy - r * 0.85), 16)
    c.poly(leaf, "leaf", ow * 0.8)
    c.blob(shapes, fill, ow)
    c.ell(cx - r * 0.42, cy - r * 0.3, r * 0.2, r * 0.3, lighter(fill, 0.55), 0)
    if face:
        eye(c, cx - r * 0.28, cy + r * 0.05, r * 0.14, ow=max(1.5, r * 0.03))
        eye(c, cx + r * 0.28, cy + r * 0.05, r * 0.14, ow=max(1.5, r * 0.03))
        smile(c, cx, cy + r * 0.45, r * 0.4, r * 0.12, max(2.0, r * 0.05))
        cheek(c, cx - r * 0.5, cy + r * 0.32, r * 0.12)
        cheek(c, cx + r * 0.5, cy + r * 0.32, r * 0.12)


def round_tree(c, cx, base_y, trunk_h, trunk_w, crown_w, crown_h, leaf="leaf", ow=4.0, fruit=None, blossom=False):
    """A leafy tree: trunk from base_y up trunk_h, crown centred on the trunk top."""
    top = base_y - trunk_h
    # The trunk runs on up into the crown, which is drawn over it: a crown whose lower edge
    # only reaches the trunk top would float above it.
    c.poly(
        [
            (cx - trunk_w * 0.65, base_y),
            (cx - trunk_w * 0.45, top - crown_h * 0.2),
            (cx + trunk_w * 0.45, top - crown_h * 0.2),
            (cx + trunk_w * 0.65, base_y),
        ],
        "bark",
        ow,
    )
    cy = top - crown_h * 0.35
    rx, ry = crown_w / 2, crown_h / 2
    shapes = [
        ("e", cx, cy, rx * 0.7, ry * 0.75),
        ("e", cx - rx * 0.45, cy + ry * 0.2, rx * 0.55, ry * 0.55),
        ("e", cx + rx * 0.45, cy + ry * 0.2, rx * 0.55, ry * 0.55),
        ("e", cx - rx * 0.3, cy - ry * 0.35, rx * 0.5, ry * 0.5),
        ("e", cx + rx * 0.3, cy - ry * 0.35, rx * 0.5, ry * 0.5),
    ]
    c.blob(shapes, leaf, ow)
    c.ell(cx - rx * 0.35, cy - ry * 0.4, rx * 0.22, ry * 0.16, lighter(leaf, 0.35), 0)
    if fruit:
        for fx, fy in ((-0.45, 0.15), (0.4, 0.3), (0.05, -0.3), (-0.1, 0.45), (0.55, -0.15)):
            c.circ(cx + fx * rx, cy + fy * ry, max(4, rx * 0.09), fruit, ow * 0.6)
    if blossom:
        for fx, fy in ((-0.5, 0.1), (0.35, 0.35), (0.0, -0.4), (-0.2, 0.5), (0.6, -0.1), (-0.35, -0.3), (0.25, 0.0)):
            px, py = cx + fx * rx, cy + fy * ry
            r = max(4, rx * 0.08)
            for k in range(5):
                a = math.radians(72 * k - 90)
                c.circ(px + r * math.cos(a), py + r * math.sin(a), r * 0.75, "pink", 0)
            c.circ(px, py, r * 0.5, "yellow", 0)
    return cy


def pine_tree(c, cx, base_y, trunk_h, trunk_w, width, height, ow=4.0):
    top = base_y - trunk_h
    c.rrect(cx - trunk_w / 2, top - 10, cx + trunk_w / 2, base_y, 3, "bark", ow)
    tiers = 4
    shapes = []
    for i in range(tiers):
        k = i / (tiers - 1)
        w = width * (0.55 + 0.45 * (1 - k)) / 2
        y_bot = top + 6 - k * height * 0.62
        y_top = y_bot - height * 0.45
        shapes.append(("p", [(cx - w, y_bot), (cx, y_top), (cx + w, y_bot)]))
    c.blob(shapes, "leaf_dark", ow)


def palm_tree(c, cx, base_y, height, lean=0.12, ow=4.0, coconuts=True, frond_len=None, leaf="leaf"):
    """A curved palm: trunk of `height` from base_y, a full crown of fronds."""
    fl = frond_len or height * 0.55
    top = (cx + height * lean, base_y - height)
    mid1 = (cx + height * lean * 0.1, base_y - height * 0.4)
    mid2 = (cx + height * lean * 0.6, base_y - height * 0.75)
    spine = bez((cx, base_y), mid1, mid2, top, 20)
    w0, w1 = max(16, fl * 0.26), max(11, fl * 0.17)
    left, right = [], []
    for i, (x, y) in enumerate(spine):
        t = i / (len(spine) - 1)
        w = (w0 + (w1 - w0) * t) / 2
        left.append((x - w, y))
        right.append((x + w, y))
    c.poly(left + right[::-1], "bark", ow)
    for i in range(2, len(spine) - 1, 3):  # trunk rings
        x, y = spine[i]
        t = i / (len(spine) - 1)
        w = (w0 + (w1 - w0) * t) / 2
        c.stroke([(x - w + 3, y), (x + w - 3, y + 3)], "wood_dark", 3)
    tx, ty = top
    fronds = []
    for ang, droop in ((-178, 0.55), (-150, 0.35), (-122, 0.2), (-95, 0.1), (-66, 0.2), (-38, 0.35), (-8, 0.55), (160, 0.5), (20, 0.5)):
        a = math.radians(ang)
        ex, ey = tx + fl * math.cos(a), ty + fl * math.sin(a) * 0.8 + fl * droop
        mx, my = tx + fl * 0.55 * math.cos(a), ty + fl * 0.55 * math.sin(a) * 0.8 - fl * 0.1
        nx, ny = -(my - ty), (mx - tx)
        nl = math.hypot(nx, ny) or 1
        nx, ny = nx / nl * fl * 0.2, ny / nl * fl * 0.2
        pts = bez((tx, ty), (mx + nx, my + ny), (ex + nx * 0.25, ey + ny * 0.25), (ex, ey), 14)
        pts += bez((ex, ey), (ex - nx * 0.25, ey - ny * 0.25), (mx - nx, my - ny), (tx, ty), 14)
        fronds.append(("p", pts))
    c.blob(fronds, leaf, ow)
    for s in fronds:  # midribs
        pts = s[1]
        n = len(pts) // 2
        c.stroke([pts[1], pts[n // 2], pts[n - 2]], darker(leaf, 0.3), 2.5)
    if coconuts:
        for dx, dy in ((-0.08, 0.06), (0.07, 0.08), (0.0, 0.0)):
            c.circ(tx + dx * fl, ty + dy * fl + 6, max(7, fl * 0.085), "bark", ow * 0.7)


# -- people -----------------------------------------------------------------------

HEAD_FRAC = 0.36  # head height as part of the figure's height
MOUTH_FRAC = 0.27  # mouth below the head top, as part of the figure's height


def person(
    c,
    cx,
    top,
    height,
    girth=1.0,
    skin="skin",
    hair="hair",
    hair_style="short",
    shirt="blue",
    pants="navy",
    mouth="smile",
    arms="down",
    ow=4.0,
    swim=False,
    shoes="white",
    phase=0,
    hands=None,
):
    """A cartoon child seen from the front, head top at `top`, feet at top+height.
    mouth: smile | o | puff1 | puff2 | open; arms: down | to_mouth | wave | up | reach
    (reach: both hands at `hands`, a point such as a handle the child holds)."""
    H = height
    head_h = H * HEAD_FRAC
    head_w = head_h * 0.92 * (1 + 0.22 * (girth - 1))
    hy = top + head_h / 2
    neck_y = top + head_h
    torso_top = neck_y - H * 0.02
    torso_bot = top + H * 0.68
    tw = H * 0.30 * girth
    leg_w = max(8, H * 0.085 * (0.8 + 0.35 * girth))
    foot_y = top + H
    shoulder_y = torso_top + H * 0.04
    arm_w = max(7, H * 0.075 * (0.8 + 0.3 * girth))

    # legs
    gap = tw * 0.22
    for s in (-1, 1):
        lx = cx + s * gap
        c.stroke([(lx, torso_bot - 6), (lx, foot_y - leg_w * 0.6)], skin, leg_w, ow)
        c.ell(lx + s * leg_w * 0.3, foot_y - leg_w * 0.45, leg_w * 0.85, leg_w * 0.5, shoes if not swim else skin, ow)
    if not swim:
        # shorts
        c.blob(
            [("r", cx - tw / 2 - 2, torso_bot - H * 0.1, cx + tw / 2 + 2, torso_bot + H * 0.08, 8)],
            pants,
            ow,
        )

    # arms behind the body when down
    def arm(side, pts):
        c.stroke(pts, skin if swim else shirt, arm_w, ow)
        hx, hy_ = pts[-1]
        c.circ(hx, hy_, arm_w * 0.62, skin, ow)

    sx_l, sx_r = cx - tw / 2 + arm_w * 0.3, cx + tw / 2 - arm_w * 0.3
    mouth_y = top + H * MOUTH_FRAC
    hand_pose = {}
    if arms == "down":
        hand_pose = {
            -1: [(sx_l, shoulder_y), (sx_l - arm_w * 0.9, shoulder_y + H * 0.14), (sx_l - arm_w * 0.7, shoulder_y + H * 0.27)],
            1: [(sx_r, shoulder_y), (sx_r + arm_w * 0.9, shoulder_y + H * 0.14), (sx_r + arm_w * 0.7, shoulder_y + H * 0.27)],
        }
    elif arms == "wave":
        up = -H * 0.06 if phase % 2 else 0.0
        hand_pose = {
            -1: [(sx_l, shoulder_y), (sx_l - arm_w * 0.9, shoulder_y + H * 0.14), (sx_l - arm_w * 0.7, shoulder_y + H * 0.27)],
            1: [(sx_r, shoulder_y), (sx_r + H * 0.12, shoulder_y - H * 0.05), (sx_r + H * 0.16 + up * 0.5, shoulder_y - H * 0.18 + up)],
        }
    elif arms == "up":
        hand_pose = {
            -1: [(sx_l, shoulder_y), (sx_l - H * 0.12, shoulder_y - H * 0.06), (sx_l - H * 0.15, shoulder_y - H * 0.19)],
            1: [(sx_r, shoulder_y), (sx_r + H * 0.12, shoulder_y - H * 0.06), (sx_r + H * 0.15, shoulder_y - H * 0.19)],
        }
    elif arms == "to_mouth":
        hand_pose = {
            -1: [(sx_l, shoulder_y), (sx_l - arm_w * 0.6, shoulder_y + H * 0.1), (cx - head_w * 0.16, mouth_y + H * 0.05)],
            1: [(sx_r, shoulder_y), (sx_r + arm_w * 0.6, shoulder_y + H * 0.1), (cx + head_w * 0.16, mouth_y + H * 0.05)],
        }
    elif arms == "reach":
        hx_, hy_ = hands
        for s, sx in ((-1, sx_l), (1, sx_r)):
            end = (hx_ + s * arm_w * 0.35, hy_)
            elbow = ((sx + end[0]) / 2 + s * arm_w * 0.5, (shoulder_y + end[1]) / 2 + arm_w * 0.4)
            hand_pose[s] = [(sx, shoulder_y), elbow, end]
    if arms in ("down", "wave"):
        for s in (-1, 1):
            if arms == "wave" and s == 1:
                continue
            arm(s, hand_pose[s])

    # torso
    if swim:
        c.blob([("r", cx - tw / 2, torso_top, cx + tw / 2, torso_bot + H * 0.02, tw * 0.35)], skin, ow)
        c.blob([("r", cx - tw / 2 - 1, torso_bot - H * 0.09, cx + tw / 2 + 1, torso_bot + H * 0.06, 8)], pants, ow)
        if hair_style in ("pigtails", "bob"):
            c.blob([("r", cx - tw / 2 + 2, torso_top + H * 0.06, cx + tw / 2 - 2, torso_bot - H * 0.06, 10)], shirt, ow * 0.8)
    else:
        c.blob([("r", cx - tw / 2, torso_top, cx + tw / 2, torso_bot, tw * 0.3)], shirt, ow)
        c.circ(cx, torso_top + (torso_bot - torso_top) * 0.45, max(4, tw * 0.1), lighter(shirt, 0.5), 0)
    if girth > 1.25:  # round tummy
        c.arc(cx, torso_bot - H * 0.12, tw * 0.28, H * 0.05, 20, 160, darker(shirt if not swim else skin, 0.3), 2.5)

    if arms == "wave":
        arm(1, hand_pose[1])
    if arms in ("up", "to_mouth", "reach"):
        for s in (-1, 1):
            arm(s, hand_pose[s])

    # head
    hair_c = hair
    if hair_style == "pigtails":
        for s in (-1, 1):
            c.ell(cx + s * head_w * 0.55, hy - head_h * 0.05, head_w * 0.2, head_h * 0.22, hair_c, ow)
    if hair_style == "bob":
        c.blob([("r", cx - head_w * 0.58, hy - head_h * 0.5, cx + head_w * 0.58, hy + head_h * 0.3, head_w * 0.4)], hair_c, ow)
    for s in (-1, 1):  # ears
        c.ell(cx + s * head_w * 0.5, hy + head_h * 0.05, head_w * 0.1, head_h * 0.12, skin, ow * 0.8)
    puff = {"puff1": 0.06, "puff2": 0.12}.get(mouth, 0.0)
    c.blob(
        [
            ("e", cx, hy, head_w / 2, head_h / 2),
            ("e", cx - head_w * 0.22, hy + head_h * 0.18, head_w * (0.2 + puff), head_h * (0.2 + puff * 0.6)),
            ("e", cx + head_w * 0.22, hy + head_h * 0.18, head_w * (0.2 + puff), head_h * (0.2 + puff * 0.6)),
        ],
        skin,
        ow,
    )
    # hair on top
    if hair_style in ("short", "pigtails", "spiky"):
        cap = [("e", cx, hy - head_h * 0.24, head_w * 0.52, head_h * 0.28)]
        if hair_style == "spiky":
            for k in range(-2, 3):
                bx = cx + k * head_w * 0.17
                cap.append(("p", [(bx - head_w * 0.12, hy - head_h * 0.34), (bx + k * 2, hy - head_h * 0.64), (bx + head_w * 0.12, hy - head_h * 0.34)]))
        c.blob(cap, hair_c, ow)
        # fringe line: the face shows below a wavy edge
        c.blob([("e", cx + head_w * 0.06, hy + head_h * 0.04, head_w * 0.42, head_h * 0.2)], skin, 0)
    elif hair_style == "bob":
        c.blob([("e", cx, hy - head_h * 0.26, head_w * 0.52, head_h * 0.27)], hair_c, ow)
        c.blob([("e", cx, hy + head_h * 0.06, head_w * 0.4, head_h * 0.2)], skin, 0)
    if hair_style == "pigtails":
        for s in (-1, 1):
            c.circ(cx + s * head_w * 0.45, hy - head_h * 0.2, head_w * 0.07, "pink", ow * 0.6)
    # face
    er = head_h * 0.085
    eyes_closed = mouth == "puff2"
    eye(c, cx - head_w * 0.19, hy + head_h * 0.06, er, closed=eyes_closed, white=False)
    eye(c, cx + head_w * 0.19, hy + head_h * 0.06, er, closed=eyes_closed, white=False)
    my = top + H * MOUTH_FRAC
    if mouth == "smile":
        smile(c, cx, my, head_w * 0.28, head_h * 0.06, max(2.0, ow * 0.7))
        cheek(c, cx - head_w * 0.3, my - head_h * 0.05, head_w * 0.07)
        cheek(c, cx + head_w * 0.3, my - head_h * 0.05, head_w * 0.07)
    elif mouth == "open":
        c.ell(cx, my, head_w * 0.11, head_h * 0.07, "red", max(2.0, ow * 0.6))
        cheek(c, cx - head_w * 0.3, my - head_h * 0.05, head_w * 0.07)
        cheek(c, cx + head_w * 0.3, my - head_h * 0.05, head_w * 0.07)
    else:  # blowing shapes
        r = head_h * (0.05 if mouth == "o" else 0.035)
        c.ell(cx, my, r, r * 1.1, "red", max(2.0, ow * 0.6))
        cr = head_w * (0.07 + puff * 0.6)
        cheek(c, cx - head_w * 0.3, my - head_h * 0.03, cr)
        cheek(c, cx + head_w * 0.3, my - head_h * 0.03, cr)
    return {"mouth": (cx, my)}
