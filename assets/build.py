#!/usr/bin/env python3
"""Builds everything under Resources/ from the sources in assets/.

Every module in assets/art/ and assets/sounds/ that defines build(ctx) is run,
in file-name order, then assets/manifest is written. The output is the same
bytes on every run.

    python3 assets/build.py              # everything, then the manifest
    python3 assets/build.py flashcard    # only modules whose name contains a word; no manifest
    python3 assets/build.py --prune      # also delete files under Resources/ no builder wrote
    python3 assets/build.py --resources /tmp/fresh   # build elsewhere, to compare with Resources/
"""

import os
import sys

ASSETS = os.path.dirname(os.path.abspath(__file__))
SYSTEM_PYTHON = "/usr/bin/python3"


def _ensure_pillow():
    # Debian's python3-pil lives in the system interpreter; a pyenv or venv
    # python3 earlier on PATH cannot see it, so hand over to the system one.
    try:
        import PIL  # noqa: F401
    except ImportError:
        if os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON) and os.path.exists(SYSTEM_PYTHON):
            os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON] + sys.argv)
        sys.exit("build.py: Pillow is missing; run scripts/install-deps --assets")


_ensure_pillow()

import argparse  # noqa: E402
import importlib.util  # noqa: E402
import json  # noqa: E402
import time  # noqa: E402
import traceback  # noqa: E402
from pathlib import Path  # noqa: E402

sys.path[:0] = [ASSETS, os.path.join(ASSETS, "art"), os.path.join(ASSETS, "sounds")]

from lib.context import BuildContext  # noqa: E402

BUILDER_DIRS = ("art", "sounds")
MANIFEST = Path(ASSETS) / "manifest"


def discover():
    """(label, path) of every builder module, sorted by folder then file name."""
    found = []
    for folder in BUILDER_DIRS:
        d = Path(ASSETS) / folder
        if d.is_dir():
            for path in sorted(d.glob("*.py")):
                if not path.name.startswith("_"):
                    found.append((f"{folder}/{path.stem}", path))
    return found


def load(label, path):
    spec = importlib.util.spec_from_file_location(label.replace("/", "_"), path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def unrecorded_files(ctx):
    written = set(ctx.files)
    out = []
    for p in sorted(ctx.resources.rglob("*")):
        if p.is_file():
            rel = p.relative_to(ctx.resources).as_posix()
            if rel not in written:
                out.append(rel)
    return out


def shared_frame_names(ctx):
    sheets_by_name = {}
    for sheet, name in sorted(ctx.frames):
        sheets_by_name.setdefault(name, []).append(sheet)
    return [(name, sheets) for name, sheets in sorted(sheets_by_name.items()) if len(sheets) > 1]


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("only", nargs="*", help="run only builders whose label contains one of these words")
    ap.add_argument("--prune", action="store_true", help="delete files under Resources/ that no builder wrote")
    ap.add_argument("--resources", metavar="DIR", help="write into DIR instead of Resources/ (the manifest is not "
                    "written); for checking that a fresh build gives the same bytes")
    args = ap.parse_args(argv)

    ctx = BuildContext(args.resources)
    failures = []
    ran = 0
    for label, path in discover():
        if args.only and not any(word in label for word in args.only):
            continue
        started = time.monotonic()
        ctx.module = label
        try:
            module = load(label, path)
            build = getattr(module, "build", None)
            if build is None:
                continue  # a helper module, not a builder
            before = len(ctx.files)
            build(ctx)
            ran += 1
            print(f"build: {label}: {len(ctx.files) - before} files in {time.monotonic() - started:.1f} s")
        except Exception:  # one broken builder must not hide the others' results
            failures.append(label)
            print(f"build: {label} FAILED", file=sys.stderr)
            traceback.print_exc()
    ctx.module = None

    if args.only or args.resources:
        print(f"build: ran {ran} builders; manifest not written for a partial or relocated build")
    else:
        MANIFEST.write_text(json.dumps(ctx.manifest(), indent=1, ensure_ascii=False, sort_keys=True) + "\n",
                            encoding="utf-8")
        total = sum(f["bytes"] for f in ctx.files.values())
        print(f"build: {len(ctx.files)} files, {len(ctx.frames)} frames, {total / 1e6:.1f} MB; wrote {MANIFEST}")
        for name, sheets in shared_frame_names(ctx):
            # The frame cache keeps one frame per name: whichever sheet loads last wins.
            print(f"build: warning: frame {name} is in several sheets: {', '.join(sheets)}")
        stale = unrecorded_files(ctx)
        for rel in stale:
            if args.prune:
                (ctx.resources / rel).unlink()
                print(f"build: pruned {rel}")
            else:
                print(f"build: warning: Resources/{rel} was written by no builder (--prune deletes it)")
    if failures:
        print(f"build: {len(failures)} builder(s) failed: {', '.join(failures)}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
