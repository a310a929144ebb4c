#!/usr/bin/python3
"""Cuts every font in a folder down to the characters the game can show, in place: the
fonts cover thousands of characters and the game shows a few hundred, so the cut reads, checks
and ships a fraction of the bytes.

The characters are every one in the game's text resources (the kana table, the localization
files, property lists) and in the game's own sources, plus printable ASCII (digits and
punctuation). Usage:
    subset_fonts.py FONT_DIR [MORE_TEXT_DIR_OR_FILE...]
"""
import pathlib
import sys

from fontTools import subset

TEXT_SUFFIXES = {".plist", ".txt", ".cpp", ".h", ""}
FONT_SUFFIXES = {".ttf", ".otf"}


def files_under(root):
    return [root] if root.is_file() else sorted(p for p in root.rglob("*") if p.is_file())


def characters(paths):
    chars = {chr(c) for c in range(0x20, 0x7F)} | {"\ufffd"}
    for path in (f for root in paths for f in files_under(root)):
        if path.suffix not in TEXT_SUFFIXES:
            continue
        try:
            chars |= set(path.read_text(encoding="utf-8"))
        except UnicodeDecodeError:
            continue
    return {c for c in chars if c.isprintable() or c == " "}


def cut(font_path, text):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    before = font_path.stat().st_size
    font = subset.load_font(str(font_path), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    # The font is read lazily, so the cut goes beside it and then takes its place.
    cut_path = font_path.with_name(font_path.name + ".cut")
    subset.save_font(font, str(cut_path), options)
    font.close()
    cut_path.replace(font_path)
    print(f"{font_path.name}: {len(text)} characters, {before} -> {font_path.stat().st_size} bytes")


def main(argv):
    if not argv:
        sys.exit(__doc__)
    resources = pathlib.Path(argv[0])
    text = "".join(sorted(characters([resources] + [pathlib.Path(p) for p in argv[1:]])))
    for font_path in files_under(resources):
        if font_path.suffix.lower() in FONT_SUFFIXES:
            cut(font_path, text)


if __name__ == "__main__":
    main(sys.argv[1:])
