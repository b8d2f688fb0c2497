#!/usr/bin/env python3
"""Native and Direct3D pictures of one moment side by side, with their pixel difference.

usage: scripts/side_by_side.py NATIVE.png D3D.png OUT.png

Writes OUT.png: the native picture, the Direct3D picture and the difference (each channel's
absolute difference times four, black where they agree), and prints how many pixels differ.
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "wine"))
from d3d_checks import read_png  # noqa: E402

USAGE = __doc__[__doc__.index("usage:"):].strip()
GAP = 8  # pixels between the panels
GAP_RGB = 0x000000


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + b"".join(struct.pack(">I", p)[1:] for p in row) for row in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height,
                                                                     8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) == 2 and sys.argv[1] in ("-h", "--help"):
        print(USAGE)
        return
    if len(sys.argv) != 4 or any(arg.startswith("-") for arg in sys.argv[1:]):
        print(USAGE, file=sys.stderr)
        sys.exit(2)
    nw, nh, native = read_png(sys.argv[1])
    dw, dh, d3d = read_png(sys.argv[2])
    if (nw, nh) != (dw, dh):
        sys.exit(f"side_by_side: sizes differ: {nw}x{nh} and {dw}x{dh}")
    differing = 0
    rows = []
    for y in range(nh):
        diff = []
        for a, b in zip(native[y], d3d[y]):
            delta = [abs(((a >> s) & 0xFF) - ((b >> s) & 0xFF)) for s in (16, 8, 0)]
            differing += any(delta)
            diff.append((min(255, delta[0] * 4) << 16) | (min(255, delta[1] * 4) << 8) |
                        min(255, delta[2] * 4))
        rows.append(native[y] + [GAP_RGB] * GAP + d3d[y] + [GAP_RGB] * GAP + diff)
    write_png(sys.argv[3], 3 * nw + 2 * GAP, nh, rows)
    print(f"{os.path.basename(sys.argv[3])}: {differing} of {nw * nh} pixels differ "
          f"({100.0 * differing / (nw * nh):.1f}%)")


if __name__ == "__main__":
    main()
