#!/usr/bin/env python3
"""Cuts a font down to the kana of the kana table: the pen and stroke-order faces show nothing
else, and the full families are tens of megabytes.

    subset_kana_font.py FONT KANA_TABLE OUT
"""
import plistlib
import sys

from fontTools import subset


def kana_of(table_path):
    with open(table_path, "rb") as f:
        table = plistlib.load(f)
    chars = set()
    for row in table.values():
        if not isinstance(row, dict):
            continue
        for vowel in row.values():
            if not isinstance(vowel, dict):
                continue
            for kind in ("Hiragana", "Katakana"):
                text = vowel.get(kind)
                if isinstance(text, str):
                    chars.update(text)
    return "".join(sorted(chars))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    font, table, out = sys.argv[1:]
    options = subset.Options()
    options.hinting = False  # the rasteriser does not hint
    options.drop_tables += ["FFTM"]  # a font editor's time stamps
    options.name_IDs = ["*"]  # the names carry the copyright and licence
    options.notdef_outline = True
    loaded = subset.load_font(font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=kana_of(table))
    subsetter.subset(loaded)
    subset.save_font(loaded, out, options)


if __name__ == "__main__":
    main()
