#!/usr/bin/env python3
"""Native and Direct3D pictures of one moment side by side, with their pixel difference.

usage: scripts/side_by_side.py [--at-most PERCENT] NATIVE.png D3D.png OUT.png
Writes OUT.png: the native picture, the Direct3D picture and the difference (each channel's
absolute difference times four, black where they agree), and prints how many pixels differ.
With --at-most, exits 1 when more than PERCENT percent of the pixels differ.
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "wine"))
from d3d_checks import read_png  # noqa: E402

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


def usage_error(message):
    sys.stderr.write(f"side_by_side: {message}\n{__doc__.splitlines()[2]}\n")
    sys.exit(2)


def main():
    args = sys.argv[1:]
    if args in (["--help"], ["-h"]):
        print(__doc__[__doc__.index("usage:"):].strip())
        return
    at_most = None
    if args[:1] == ["--at-most"]:
        if len(args) < 2:
            usage_error("--at-most needs a percentage")
        try:
            at_most = float(args[1])
        except ValueError:
            usage_error(f"--at-most: not a percentage: {args[1]}")
        args = args[2:]
    if len(args) != 3:
        usage_error("expected NATIVE.png D3D.png OUT.png")
    native_path, d3d_path, out_path = args
    nw, nh, native = read_png(native_path)
    dw, dh, d3d = read_png(d3d_path)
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
    write_png(out_path, 3 * nw + 2 * GAP, nh, rows)
    percent = 100.0 * differing / (nw * nh)
    print(f"{os.path.basename(out_path)}: {differing} of {nw * nh} pixels differ ({percent:.1f}%)")
    if at_most is not None and percent > at_most:
        print(f"side_by_side: {os.path.basename(out_path)}: more than {at_most:g}% of the pixels "
              "differ", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
