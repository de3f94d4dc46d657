"""Small drawing helpers shared by the art builders.

Canvas draws at `scale` times the final size and shrinks with LANCZOS at the
end, which gives smooth edges to flat, vector-like shapes. All Canvas methods
take coordinates and widths in final pixels.

    c = Canvas(200, 120)
    c.rounded_rect((4, 4, 196, 116), 24, fill=PALETTE["yellow"])
    c.text((100, 60), "big", 48)
    img = c.image()
"""

import functools
import inspect
import math

from PIL import Image, ImageDraw, ImageFilter

from lib.fonts import font, needs_cjk
from lib.palette import PALETTE

OUTLINE = PALETTE["outline"]


# -- colours -------------------------------------------------------------------
def rgba(color, alpha=255):
    if len(color) == 4:
        return tuple(color)
    return (color[0], color[1], color[2], alpha)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def darker(color, amount=0.25):
    return mix(color[:3], (0, 0, 0), amount)


def lighter(color, amount=0.35):
    return mix(color[:3], (255, 255, 255), amount)


# -- geometry ------------------------------------------------------------------
def star_points(cx, cy, r_outer, r_inner=None, points=5, rotation=-90.0):
    """Corners of a star, first tip pointing up (image y down)."""
    if r_inner is None:
        r_inner = r_outer * 0.45
    out = []
    for i in range(points * 2):
        r = r_outer if i % 2 == 0 else r_inner
        a = math.radians(rotation + i * 180.0 / points)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def regular_polygon(cx, cy, r, sides, rotation=-90.0):
    return [
        (cx + r * math.cos(math.radians(rotation + i * 360.0 / sides)),
         cy + r * math.sin(math.radians(rotation + i * 360.0 / sides)))
        for i in range(sides)
    ]


_INK_PARAMS = ("fill", "outline", "color")


def _translucent(value):
    return isinstance(value, tuple) and len(value) == 4 and value[3] < 255


def _blended(method):
    """PIL replaces pixels instead of blending them, so a shape drawn with a
    translucent colour is drawn on a clear layer and composited over."""
    sig = inspect.signature(method)

    @functools.wraps(method)
    def wrapper(self, *args, **kwargs):
        if self._layered:
            return method(self, *args, **kwargs)
        bound = sig.bind(self, *args, **kwargs)
        bound.apply_defaults()
        if not any(_translucent(bound.arguments.get(p)) for p in _INK_PARAMS):
            return method(self, *args, **kwargs)
        base, base_draw = self.img, self.draw
        self.img = Image.new("RGBA", base.size, (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.img)
        self._layered = True
        try:
            return method(self, *args, **kwargs)
        finally:
            base.alpha_composite(self.img)
            self.img, self.draw, self._layered = base, base_draw, False

    return wrapper


class Canvas:
    def __init__(self, width, height, scale=4, background=(0, 0, 0, 0)):
        self.width, self.height, self.scale = int(width), int(height), scale
        self.img = Image.new("RGBA", (self.width * scale, self.height * scale), rgba(background))
        self.draw = ImageDraw.Draw(self.img)
        self._layered = False

    # coordinates --------------------------------------------------------------
    def _v(self, v):
        return v * self.scale

    def _pts(self, pts):
        return [(x * self.scale, y * self.scale) for x, y in pts]

    def _box(self, box):
        x0, y0, x1, y1 = box
        return [x0 * self.scale, y0 * self.scale, x1 * self.scale - 1, y1 * self.scale - 1]

    def _w(self, width):
        return max(1, int(round(width * self.scale)))

    # shapes -------------------------------------------------------------------
    def rect(self, box, fill=None, outline=OUTLINE, width=3):
        self.rounded_rect(box, 0, fill, outline, width)

    @_blended
    def rounded_rect(self, box, radius, fill=None, outline=OUTLINE, width=3):
        """The outline lies inside the box, so the box is the shape's full extent."""
        b = self._box(box)
        r = self._v(radius)
        if outline is not None and width > 0:
            w = self._w(width)
            if fill is None:
                self.draw.rounded_rectangle(b, r, outline=rgba(outline), width=w)
                return
            self.draw.rounded_rectangle(b, r, fill=rgba(outline))
            inner = [b[0] + w, b[1] + w, b[2] - w, b[3] - w]
            if inner[2] > inner[0] and inner[3] > inner[1]:
                self.draw.rounded_rectangle(inner, max(0, r - w), fill=rgba(fill))
        elif fill is not None:
            self.draw.rounded_rectangle(b, r, fill=rgba(fill))

    @_blended
    def ellipse(self, box, fill=None, outline=OUTLINE, width=3):
        b = self._box(box)
        if outline is not None and width > 0:
            self.draw.ellipse(b, fill=rgba(fill) if fill is not None else None, outline=rgba(outline), width=self._w(width))
        else:
            self.draw.ellipse(b, fill=rgba(fill) if fill is not None else None)

    def circle(self, cx, cy, r, fill=None, outline=OUTLINE, width=3):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, width)

    @_blended
    def polygon(self, points, fill=None, outline=OUTLINE, width=3):
        pts = self._pts(points)
        if fill is not None:
            self.draw.polygon(pts, fill=rgba(fill))
        if outline is not None and width > 0:
            self._stroke(pts + [pts[0]], rgba(outline), self._w(width))

    @_blended
    def line(self, points, fill=OUTLINE, width=3):
        """A polyline with round joints and round ends."""
        self._stroke(self._pts(points), rgba(fill), self._w(width))

    def _stroke(self, pts, color, w):
        self.draw.line(pts, fill=color, width=w, joint="curve")
        r = w / 2.0
        for x, y in pts:
            self.draw.ellipse([x - r, y - r, x + r, y + r], fill=color)

    @_blended
    def arc(self, box, start, end, fill=OUTLINE, width=3):
        """PIL angles: degrees clockwise from 3 o'clock. The band grows inwards from the box."""
        self.draw.arc(self._box(box), start, end, fill=rgba(fill), width=self._w(width))

    @_blended
    def band(self, cx, cy, r, start, end, fill, width, outline=OUTLINE, outline_width=3):
        """A thick arc centred on radius r, outlined on both sides, with round ends."""
        if outline is not None and outline_width > 0:
            ro = r + width / 2 + outline_width
            self.draw.arc(self._box((cx - ro, cy - ro, cx + ro, cy + ro)), start, end, fill=rgba(outline),
                          width=self._w(width + 2 * outline_width))
            for a in (start, end):
                t = math.radians(a)
                self.circle(cx + r * math.cos(t), cy + r * math.sin(t), width / 2 + outline_width, outline, None, 0)
        ri = r + width / 2
        self.draw.arc(self._box((cx - ri, cy - ri, cx + ri, cy + ri)), start, end, fill=rgba(fill), width=self._w(width))
        for a in (start, end):
            t = math.radians(a)
            self.circle(cx + r * math.cos(t), cy + r * math.sin(t), width / 2, fill, None, 0)

    @_blended
    def pieslice(self, box, start, end, fill=None, outline=OUTLINE, width=3):
        self.draw.pieslice(self._box(box), start, end, fill=rgba(fill) if fill else None,
                           outline=rgba(outline) if outline else None, width=self._w(width) if outline else 0)

    def star(self, cx, cy, r, fill=PALETTE["yellow"], outline=OUTLINE, width=3, inner=0.48):
        self.polygon(star_points(cx, cy, r, r * inner), fill, outline, width)

    @_blended
    def blob(self, shapes, fill, outline=OUTLINE, width=3):
        """A union of shapes with one outline around the whole, not around
        each part. shapes: ("ellipse", box), ("rrect", box, radius) or
        ("poly", points)."""
        if outline is not None and width > 0:
            for shape in shapes:
                self._blob_part(shape, outline, width)
        for shape in shapes:
            self._blob_part(shape, fill, 0)

    def _blob_part(self, shape, color, grow):
        kind = shape[0]
        if kind == "ellipse":
            x0, y0, x1, y1 = shape[1]
            self.ellipse((x0 - grow, y0 - grow, x1 + grow, y1 + grow), color, None, 0)
        elif kind == "rrect":
            x0, y0, x1, y1 = shape[1]
            self.rounded_rect((x0 - grow, y0 - grow, x1 + grow, y1 + grow), shape[2] + grow, color, None, 0)
        elif kind == "poly":
            self.polygon(shape[1], color, color if grow else None, grow * 2)
        else:
            raise ValueError(f"unknown blob part {kind}")

    # text ---------------------------------------------------------------------
    @_blended
    def text(self, xy, text, size, fill=PALETTE["white"], outline=OUTLINE, stroke=None, anchor="mm", cjk=None,
             spacing=0.15):
        """Draws text with an outline around each glyph. `anchor` as in PIL
        ("mm" centres on xy). stroke defaults to about 1/10 of the size."""
        if cjk is None:
            cjk = needs_cjk(text)
        f = font(size * self.scale, cjk)
        if stroke is None:
            stroke = max(1.0, size / 10.0)
        sw = self._w(stroke) if outline is not None else 0
        self.draw.multiline_text(self._pts([xy])[0], text, font=f, fill=rgba(fill), anchor=anchor,
                                 stroke_width=sw, stroke_fill=rgba(outline) if outline is not None else None,
                                 align="center", spacing=int(size * self.scale * spacing))

    # images -------------------------------------------------------------------
    def paste(self, img, xy, anchor="lt"):
        """Composites a final-size image at xy (final pixels); anchor "lt" or "mm"."""
        big = img.convert("RGBA").resize((img.width * self.scale, img.height * self.scale), Image.LANCZOS)
        x, y = self._v(xy[0]), self._v(xy[1])
        if anchor == "mm":
            x -= big.width / 2
            y -= big.height / 2
        self.img.alpha_composite(big, (int(round(x)), int(round(y))))

    def image(self):
        return self.img.resize((self.width, self.height), Image.LANCZOS)


# -- whole-image helpers --------------------------------------------------------
def text_size(text, size, cjk=None, stroke=None):
    """Width and height of outlined text, in final pixels."""
    if cjk is None:
        cjk = needs_cjk(text)
    if stroke is None:
        stroke = max(1.0, size / 10.0)
    f = font(size * 4, cjk)
    d = ImageDraw.Draw(Image.new("L", (1, 1)))
    x0, y0, x1, y1 = d.multiline_textbbox((0, 0), text, font=f, stroke_width=int(stroke * 4), align="center",
                                          spacing=int(size * 4 * 0.15))
    return (x1 - x0) / 4.0, (y1 - y0) / 4.0


def fit_text_size(text, max_width, max_height, cjk=None, largest=200):
    """Largest font size (whole pixels) at which the text fits the box."""
    lo, hi = 4, largest
    while lo < hi:
        mid = (lo + hi + 1) // 2
        w, h = text_size(text, mid, cjk)
        if w <= max_width and h <= max_height:
            lo = mid
        else:
            hi = mid - 1
    return lo


def text_image(text, size, fill=PALETTE["white"], outline=OUTLINE, stroke=None, cjk=None, pad=2):
    """A tight transparent image of outlined text: its inked box (descenders,
    strokes and all) with `pad` pixels round it, the ink centred."""
    if cjk is None:
        cjk = needs_cjk(text)
    if stroke is None:
        stroke = max(1.0, size / 10.0)
    # Centring on the font's line box ("mm") would leave the ink off centre and cut a
    # descender or a CJK glyph's foot: place the inked box itself instead.
    f = font(size * 4, cjk)
    d = ImageDraw.Draw(Image.new("L", (1, 1)))
    x0, y0, x1, y1 = (v / 4.0 for v in d.multiline_textbbox((0, 0), text, font=f, stroke_width=int(stroke * 4),
                                                              align="center", spacing=int(size * 4 * 0.15)))
    c = Canvas(int(math.ceil(x1 - x0)) + 2 * pad, int(math.ceil(y1 - y0)) + 2 * pad)
    c.text((pad - x0, pad - y0), text, size, fill, outline, stroke, "la", cjk)
    return c.image()


def drop_shadow(img, offset=(0, 4), blur=3, alpha=90):
    """The image over a soft shadow of itself; the result grows to hold the shadow."""
    ox, oy = offset
    pad = blur * 2 + max(abs(ox), abs(oy))
    out = Image.new("RGBA", (img.width + 2 * pad, img.height + 2 * pad), (0, 0, 0, 0))
    shadow_alpha = img.getchannel("A").point(lambda a: a * alpha // 255)
    shadow = Image.new("RGBA", img.size, (0, 0, 0, 255))
    shadow.putalpha(shadow_alpha)
    layer = Image.new("RGBA", out.size, (0, 0, 0, 0))
    layer.paste(shadow, (pad + ox, pad + oy))
    layer = layer.filter(ImageFilter.GaussianBlur(blur))
    out.alpha_composite(layer)
    out.alpha_composite(img.convert("RGBA"), (pad, pad))
    return out


def tinted(img, color, amount=0.35):
    """The image shifted towards a colour, alpha kept (pressed states)."""
    rgb = img.convert("RGBA")
    overlay = Image.new("RGBA", rgb.size, rgba(color))
    mixed = Image.blend(rgb, overlay, amount)
    mixed.putalpha(rgb.getchannel("A"))
    return mixed


def pressed(img):
    """The pressed look of a button: a little darker."""
    return tinted(img, (0, 0, 0), 0.22)


def button(width, height, label=None, color=PALETTE["orange"], text_color=PALETTE["white"], radius=None,
           outline=OUTLINE, border=4, label_size=None, cjk=None):
    """A glossy rounded button, optionally labelled; its full size is width x height."""
    if radius is None:
        radius = min(width, height) * 0.3
    c = Canvas(width, height)
    c.rounded_rect((0, 0, width, height), radius, fill=darker(color, 0.25), outline=outline, width=border)
    c.rounded_rect((border, border, width - border, height - border * 2.2), max(0, radius - border), fill=color,
                   outline=None, width=0)
    c.rounded_rect((border * 2.5, border * 2, width - border * 2.5, height * 0.42), max(0, radius * 0.6),
                   fill=rgba(lighter(color, 0.45), 150), outline=None, width=0)
    if label:
        size = label_size or fit_text_size(label, width - 4 * border - radius * 0.5, height * 0.62, cjk)
        c.text((width / 2, height / 2 - border * 0.5), label, size, fill=text_color, cjk=cjk)
    return c.image()


def vertical_gradient(width, height, top, bottom):
    col = Image.new("RGBA", (1, 256))
    for y in range(256):
        col.putpixel((0, y), rgba(mix(top, bottom, y / 255.0)))
    return col.resize((width, height), Image.BILINEAR)


def canvas_for_stretch(canvas, stretch=1.25):
    """A canvas drawn at its on-screen size, narrowed for the game's stretch in
    one step from its supersampled pixels: text stays as sharp as the stretch
    allows, where drawing at full size and narrowing again blurs it twice."""
    return canvas.img.resize((int(round(canvas.width / stretch)), canvas.height), Image.LANCZOS)


def squash_for_stretch(img, stretch=1.25):
    """Art drawn at its on-screen size, narrowed so that the game's horizontal
    stretch (backdrops are shown scaled 1.25 in x) brings it back undistorted."""
    return img.resize((int(round(img.width / stretch)), img.height), Image.LANCZOS)
