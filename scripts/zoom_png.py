#!/usr/bin/env python3
"""A part of a picture, enlarged by a whole factor with each pixel a square (nearest neighbour).

usage: scripts/zoom_png.py IN.png OUT.png X Y WIDTH HEIGHT [FACTOR]   (FACTOR: 2 unless given)
For a picture whose texts are small, as the game's Small Fonts is: the README shows the panel
this way beside the whole picture.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "wine"))
from d3d_checks import read_png  # noqa: E402
from side_by_side import write_png  # noqa: E402

USAGE = __doc__[__doc__.index("usage:"):].strip()


def main():
    args = sys.argv[1:]
    if args in (["--help"], ["-h"]):
        print(USAGE)
        return
    if len(args) not in (6, 7) or any(arg.startswith("--") for arg in args):
        sys.stderr.write(f"zoom_png: expected IN.png OUT.png X Y WIDTH HEIGHT [FACTOR]\n{USAGE}\n")
        sys.exit(2)
    try:
        x, y, width, height = (int(value) for value in args[2:6])
        factor = int(args[6]) if len(args) == 7 else 2
    except ValueError as error:
        sys.stderr.write(f"zoom_png: not a whole number: {error}\n")
        sys.exit(2)
    picture_width, picture_height, rows = read_png(args[0])
    if (x < 0 or y < 0 or width <= 0 or height <= 0 or factor <= 0 or
            x + width > picture_width or y + height > picture_height):
        sys.stderr.write(f"zoom_png: {width}x{height} at ({x}, {y}) is not inside the "
                         f"{picture_width}x{picture_height} picture {args[0]}\n")
        sys.exit(2)
    zoomed = []
    for row in rows[y:y + height]:
        wide = [pixel for pixel in row[x:x + width] for _ in range(factor)]
        zoomed.extend([wide] * factor)
    write_png(args[1], width * factor, height * factor, zoomed)


if __name__ == "__main__":
    main()
