"""Shelf packing of frames into one texture, and the sheet property list the
engine reads (texture name plus frame rectangles, y down)."""

import math
import plistlib

from PIL import Image

PADDING = 2
MAX_TEXTURE_SIDE = 4096  # what mobile GPUs of the target era accept


def pack(frames, padding=PADDING):
    """Returns (texture, rects) with rects[name] = (x, y, w, h).

    Frames go tallest first into rows; the width is chosen near the square root
    of the total area so the texture stays close to square."""
    if not frames:
        raise ValueError("a sheet needs at least one frame")
    order = sorted(frames, key=lambda n: (-frames[n].height, -frames[n].width, n))
    area = sum((f.width + padding) * (f.height + padding) for f in frames.values())
    widest = max(f.width for f in frames.values()) + 2 * padding
    width = max(widest, int(math.ceil(math.sqrt(area * 1.1))) + padding)
    width = (width + 3) // 4 * 4

    rects = {}
    x, y, row_h = padding, padding, 0
    for name in order:
        f = frames[name]
        if x + f.width + padding > width and x > padding:
            x, y, row_h = padding, y + row_h + padding, 0
        rects[name] = (x, y, f.width, f.height)
        x += f.width + padding
        row_h = max(row_h, f.height)
    height = y + row_h + padding
    if width > MAX_TEXTURE_SIDE or height > MAX_TEXTURE_SIDE:
        raise ValueError(f"sheet texture {width}x{height} exceeds {MAX_TEXTURE_SIDE} px; split the sheet")

    texture = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for name, (fx, fy, _, _) in rects.items():
        texture.paste(frames[name].convert("RGBA"), (fx, fy))
    return texture, rects


def sheet_plist(texture_name, rects):
    frames = {name: {"x": x, "y": y, "w": w, "h": h} for name, (x, y, w, h) in rects.items()}
    return plistlib.dumps({"texture": texture_name, "frames": frames}, fmt=plistlib.FMT_XML, sort_keys=True)
