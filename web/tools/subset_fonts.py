#!/usr/bin/env python3
"""Makes the browser build's fonts: the desktop's fonts cut down to the characters the game and
its page can draw, so the download carries a few kilobytes of glyphs instead of the 20 MB CJK
collection.

    subset_fonts.py OUT_DIR SOURCE_DIR...

Every character of the text files under the source folders (the game's code and data, the
page's host) is kept, and all of printable ASCII, so digits and Latin labels always draw.
"""
import pathlib
import subprocess
import sys

FONTS = [
    # (source, face in a collection, output name)
    ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0, "DejaVuSans-Bold.ttf"),
    ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, "DejaVuSans.ttf"),
    # Face 2 of the collection is Simplified Chinese, as the desktop draws it.
    ("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2, "NotoSansCJK-Bold.otf"),
]
TEXT_SUFFIXES = {".cpp", ".h", ".plist", ".json", ".txt", ".html", ".js", ".mjs", ".java"}
ASCII = "".join(chr(c) for c in range(0x20, 0x7F))


def characters(roots):
    found = set(ASCII)
    for root in roots:
        for path in sorted(pathlib.Path(root).rglob("*")):
            if not path.is_file() or path.suffix not in TEXT_SUFFIXES:
                continue
            try:
                text = path.read_text("utf-8")
            except (UnicodeDecodeError, OSError):
                continue
            found.update(c for c in text if ord(c) > 0x7E and c.isprintable())
    return "".join(sorted(found))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    text_file = out / "characters.txt"
    text_file.write_text(characters(sys.argv[2:]), "utf-8")
    for source, face, name in FONTS:
        if not pathlib.Path(source).exists():
            sys.exit(f"subset_fonts: {source} is missing (scripts/install-deps --web installs it)")
        subprocess.run(
            ["pyftsubset", source, f"--font-number={face}", f"--text-file={text_file}",
             "--layout-features=*", f"--output-file={out / name}"],
            check=True)


if __name__ == "__main__":
    main()
