"""BuildContext: what every asset builder's build(ctx) receives. It writes
files under Resources/ deterministically (no timestamps, no metadata) and
records each one for the manifest."""

import hashlib
import io
import plistlib
from pathlib import Path, PurePosixPath

from PIL import Image

from lib import sheetpack
from lib.fonts import font as _font
from lib.palette import PALETTE

REPO = Path(__file__).resolve().parents[2]
JPEG_QUALITY = 85
# Pages whose picture carries text: less ringing round the letters, and colour kept per pixel.
TEXT_JPEG = {"quality": 95, "subsampling": 0}


class BuildError(RuntimeError):
    pass


def _checked_relpath(relpath):
    p = PurePosixPath(str(relpath))
    if p.is_absolute() or ".." in p.parts or not p.parts:
        raise BuildError(f"resource path must stay inside Resources/: {relpath!r}")
    return p.as_posix()


def encode_image(path, img, jpeg=None):
    """PNG as RGBA, JPEG as RGB; neither carries metadata. `jpeg` overrides the
    JPEG settings (quality, subsampling) for pictures that need them."""
    buf = io.BytesIO()
    suffix = PurePosixPath(path).suffix.lower()
    if suffix == ".png":
        img.convert("RGBA").save(buf, "PNG", optimize=True)
    elif suffix in (".jpg", ".jpeg"):
        settings = {"quality": JPEG_QUALITY, **(jpeg or {})}
        img.convert("RGB").save(buf, "JPEG", optimize=True, **settings)
    else:
        raise BuildError(f"unknown image type: {path}")
    return buf.getvalue()


class BuildContext:
    def __init__(self, resources=None):
        self.resources = Path(resources) if resources else REPO / "Resources"
        self.palette = PALETTE
        self.files = {}
        self.frames = {}
        self.touch_targets = {}
        self.module = None  # name of the builder running now, for error messages

    # -- writing ---------------------------------------------------------------
    def _write(self, relpath, data):
        target = self.resources / relpath
        target.parent.mkdir(parents=True, exist_ok=True)
        # Leave identical files untouched so their times do not churn.
        if not target.exists() or target.read_bytes() != data:
            target.write_bytes(data)

    def _add_file(self, relpath, kind, data=None, **info):
        relpath = _checked_relpath(relpath)
        if relpath in self.files:
            raise BuildError(f"{relpath} written twice (by {self.files[relpath]['by']} and {self.module})")
        target = self.resources / relpath
        if data is None:
            if not target.is_file():
                raise BuildError(f"recorded file is missing: {target}")
            data = target.read_bytes()
        entry = {"path": relpath, "kind": kind, "bytes": len(data), "sha256": hashlib.sha256(data).hexdigest()}
        entry.update(info)
        entry["by"] = self.module
        self.files[relpath] = entry
        return relpath

    def image(self, relpath, img, jpeg=None):
        relpath = _checked_relpath(relpath)
        data = encode_image(relpath, img, jpeg)
        self._write(relpath, data)
        self._add_file(relpath, "image", data, width=img.width, height=img.height)
        return relpath

    def sheet(self, plist_relpath, frames):
        plist_relpath = _checked_relpath(plist_relpath)
        plist_path = PurePosixPath(plist_relpath)
        if plist_path.suffix != ".plist":
            raise BuildError(f"sheet must be a .plist: {plist_relpath}")
        texture_rel = plist_path.with_suffix(".png").as_posix()
        try:
            texture, rects = sheetpack.pack(frames)
        except ValueError as e:
            raise BuildError(f"{plist_relpath}: {e}") from None
        tex_data = encode_image(texture_rel, texture)
        self._write(texture_rel, tex_data)
        self._add_file(texture_rel, "sheet-texture", tex_data, width=texture.width, height=texture.height)
        data = sheetpack.sheet_plist(PurePosixPath(texture_rel).name, rects)
        self._write(plist_relpath, data)
        self._add_file(plist_relpath, "sheet", data, texture=texture_rel, frames=len(rects))
        for name, (_, _, w, h) in rects.items():
            key = (plist_relpath, name)
            self.frames[key] = {"name": name, "sheet": plist_relpath, "width": w, "height": h}
        return plist_relpath

    def file(self, relpath, data, kind):
        relpath = _checked_relpath(relpath)
        if isinstance(data, str):
            data = data.encode("utf-8")
        self._write(relpath, data)
        return self._add_file(relpath, kind, data)

    def plist(self, relpath, obj, kind="data"):
        """Writes a Python dict/list as an XML property list (keys sorted)."""
        return self.file(relpath, plistlib.dumps(obj, fmt=plistlib.FMT_XML, sort_keys=True), kind)

    def record(self, relpath, kind, **info):
        return self._add_file(relpath, kind, **info)

    def touch_target(self, name, width, height, note=""):
        if name in self.touch_targets:
            raise BuildError(f"touch target {name} recorded twice")
        self.touch_targets[name] = {"name": name, "width": width, "height": height, "note": note}

    # -- drawing support ------------------------------------------------------
    def font(self, size, cjk=False):
        return _font(size, cjk)

    # -- manifest -------------------------------------------------------------
    def manifest(self):
        return {
            "files": [self.files[k] for k in sorted(self.files)],
            "frames": [self.frames[k] for k in sorted(self.frames)],
            "touch_targets": [self.touch_targets[k] for k in sorted(self.touch_targets)],
        }
