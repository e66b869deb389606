#!/usr/bin/env python3
"""What a player would notice in a PNG the game saved, for the tests that drive the real binary.

    png_look.py FILE [--size WxH] [--sky-top] [--ground-below] [--colours N]

--size: the picture has the window's size; --sky-top: the top tenth is mostly one bluish colour;
--ground-below: the bottom half is not that sky colour; --colours: at least N distinct colours
(a blank or one-colour frame has one). Exits 1 with a line per unmet check.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError("only 8-bit RGB or RGBA pictures are read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw, stride = zlib.decompress(idat), width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 0xFF
            elif f == 2:
                line[i] = (line[i] + b) & 0xFF
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def commonest(pixels):
    counts = {}
    for p in pixels:
        key = tuple(v >> 4 for v in p)
        counts[key] = counts.get(key, 0) + 1
    key = max(counts, key=counts.get)
    return tuple(v * 16 + 8 for v in key), counts[key] / len(pixels)


def near(p, q, tolerance=30):
    return max(abs(a - b) for a, b in zip(p, q)) <= tolerance


def main(argv):
    path, args, problems = argv[1], argv[2:], []
    width, height, rows = read_png(path)
    if "--size" in args:
        want = args[args.index("--size") + 1]
        if "%dx%d" % (width, height) != want:
            problems.append("the picture is %dx%d, not %s" % (width, height, want))
    top = [p for row in rows[:max(1, height // 10)] for p in row]
    sky, share = commonest(top)
    if "--sky-top" in args and not (share > 0.8 and sky[2] > sky[0] + 20):
        problems.append("no sky along the top (commonest %s on %.0f%%)" % (sky, share * 100))
    if "--ground-below" in args:
        bottom = [p for row in rows[height // 2:] for p in row[::4]]
        skyish = sum(1 for p in bottom if near(p, sky)) / len(bottom)
        if skyish > 0.5:
            problems.append("the lower half is %.0f%% sky: nothing stands under it" % (skyish * 100))
    if "--colours" in args:
        want = int(args[args.index("--colours") + 1])
        seen = len({p for row in rows[::4] for p in row[::4]})
        if seen < want:
            problems.append("only %d colours, not %d: a blank frame" % (seen, want))
    for p in problems:
        print("%s: %s" % (path, p))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
