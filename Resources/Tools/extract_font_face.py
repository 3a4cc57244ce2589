#!/usr/bin/env python3
"""Writes one face of a font collection (.ttc) as a font file of its own.

Usage: extract_font_face.py <collection> <family name> <output file>

The face is chosen by its family name rather than its position, so a reordered collection still
gives the right face. Tables are copied as they stand and no time stamp is renewed, so the
output is the same on every run.
"""
import sys

from fontTools.ttLib import TTCollection


def main(collection_path, family, output_path):
    collection = TTCollection(collection_path, lazy=True, recalcTimestamp=False, recalcBBoxes=False)
    for face in collection.fonts:
        if face["name"].getDebugName(1) == family:
            face.save(output_path, reorderTables=False)
            return 0
    print(f"{collection_path} holds no face of the family {family!r}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
