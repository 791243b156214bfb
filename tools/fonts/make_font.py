#!/usr/bin/python3
"""Builds the label font, Resources/fonts/Nunito-ExtraBold.ttf, from the Nunito web font files.

The web package splits each weight by script; the Latin, Latin Extended and Cyrillic parts are merged
into one TrueType font and cut down to the characters a label can show (see SHOWN below). The output is
the same bytes on every run: no timestamp of the run goes into it.

Usage: make_font.py PACKAGE_FOLDER OUTPUT.ttf
"""

import os
import sys

from fontTools import subset
from fontTools.merge import Merger
from fontTools.ttLib import TTFont

WEIGHT = 800  # ExtraBold: as heavy as the rounded letters on the tiles need
PARTS = ["latin", "latin-ext", "cyrillic"]

# Code point ranges a label can show: ASCII, Latin-1 and Latin Extended-A (every accent, ß, Œ of the
# word lists and tables), the Russian alphabet with Ё, dashes, quotes and the ellipsis, the euro sign.
SHOWN = [(0x20, 0x7E), (0xA0, 0x17F), (0x401, 0x401), (0x410, 0x44F), (0x451, 0x451),
         (0x2010, 0x2026), (0x20AC, 0x20AC)]


def merged_parts(package):
    fonts = []
    for part in PARTS:
        font = TTFont(f"{package}/files/nunito-{part}-{WEIGHT}-normal.woff")
        font.flavor = None
        font.recalcTimestamp = False
        fonts.append(font)
    # The merger reads files; each part goes through a temporary TrueType file of its own.
    paths = []
    for part, font in zip(PARTS, fonts):
        path = f"{sys.argv[2]}.{part}.ttf"
        font.save(path)
        paths.append(path)
    merged = Merger().merge(paths)
    # The merger dates its result by the clock; the sources' own date keeps the output repeatable.
    merged["head"].created = fonts[0]["head"].created
    merged["head"].modified = fonts[0]["head"].modified
    for path in paths:
        os.remove(path)
    return merged


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    font = merged_parts(sys.argv[1])
    options = subset.Options()
    options.layout_features = ["kern", "liga"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[c for first, last in SHOWN for c in range(first, last + 1)])
    subsetter.subset(font)
    font.recalcTimestamp = False
    font.save(sys.argv[2])


if __name__ == "__main__":
    main()
