"""Font lookup shared by the context and the drawing helpers."""

from functools import lru_cache

from PIL import ImageFont

LATIN_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
CJK_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
CJK_FACE_SC = 2  # Simplified Chinese face of the collection


@lru_cache(maxsize=None)
def font(size, cjk=False):
    size = max(1, int(round(size)))
    if cjk:
        return ImageFont.truetype(CJK_FONT, size, index=CJK_FACE_SC)
    return ImageFont.truetype(LATIN_FONT, size)


def needs_cjk(text):
    return any(ord(ch) > 0x2E7F for ch in text)
