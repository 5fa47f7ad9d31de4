#!/usr/bin/python3
"""Builds the program's LCD face from a seven-segment TrueType font.

Usage: make-lcd-font.py INPUT OUTPUT

The outlines are kept as they are; every name a user or a font menu sees becomes "LCD", because the
upstream license reserves the original family name for unmodified copies. The copyright and license
records stay in the font, as that license requires. Whatever weight the input has, the output is the
one and only face of its family, so it is marked Regular: the program asking for bold text then gets
the outlines emboldened instead of a failed match.
"""

import sys

from fontTools.ttLib import TTFont

FAMILY = "LCD"
STYLE = "Regular"

# Name records that carry the family name in some form, by name ID.
RENAMED = {
    1: FAMILY,  # family
    2: STYLE,  # subfamily
    3: f"Zentrova: {FAMILY} {STYLE}",  # unique identifier
    4: FAMILY,  # full name
    6: f"{FAMILY}-{STYLE}",  # PostScript name
    16: FAMILY,  # typographic family
    17: STYLE,  # typographic subfamily
    19: "12:34:56",  # sample text
}
# Records naming the upstream design; dropped instead of rewritten.
DROPPED = {18, 20, 21, 22, 25}
# Records that must survive untouched: copyright, license, its address.
KEPT = {0, 13, 14}


def rename(font):
    table = font["name"]
    platforms = {(n.platformID, n.platEncID, n.langID) for n in table.names}
    table.names = [n for n in table.names if n.nameID not in DROPPED and n.nameID not in RENAMED]
    for platform_id, encoding_id, language_id in sorted(platforms):
        for name_id, text in RENAMED.items():
            table.setName(text, name_id, platform_id, encoding_id, language_id)
    version = table.getDebugName(5) or "Version 1.0"
    for platform_id, encoding_id, language_id in sorted(platforms):
        table.setName(f"{version}; renamed {FAMILY} for Zentrova", 5, platform_id, encoding_id, language_id)


def mark_regular(font):
    os2 = font["OS/2"]
    os2.usWeightClass = 400
    os2.fsSelection = (os2.fsSelection & ~0b1100001) | (1 << 6)  # not italic, not bold; regular
    font["head"].macStyle &= ~0b11  # not bold, not italic


def check(font):
    table = font["name"]
    for record in table.names:
        if record.nameID in KEPT:
            continue
        if "DSEG" in record.toUnicode().upper():
            sys.exit(f"make-lcd-font: name {record.nameID} still carries the original family name")
    for name_id in KEPT & {0, 13}:
        if table.getDebugName(name_id) is None:
            sys.exit(f"make-lcd-font: name {name_id} (copyright or license) is missing in the input")


def main(argv):
    if len(argv) != 3:
        sys.exit("usage: make-lcd-font.py INPUT OUTPUT")
    # Fixed timestamps keep the output identical from build to build.
    font = TTFont(argv[1], recalcTimestamp=False)
    rename(font)
    mark_regular(font)
    check(font)
    font.save(argv[2])


if __name__ == "__main__":
    main(sys.argv)
