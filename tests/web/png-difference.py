#!/usr/bin/env python3
"""Compares two RGBA or RGB PNG files pixel by pixel.

  png-difference.py A.png B.png MAX_LEVEL MAX_SHARE

Prints how many channel values differ and by how much at most; fails when the pictures differ in
size, when a value differs by more than MAX_LEVEL, or when more than MAX_SHARE of them differ.
"""
import struct
import sys
import zlib


def pixels(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path + " is not a PNG"
    at, packed = 8, b""
    while at < len(data):
        (length,) = struct.unpack(">I", data[at : at + 4])
        kind, body = data[at + 4 : at + 8], data[at + 8 : at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), path + ": only 8-bit RGB or RGBA"
            step = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            packed += body
        at += 12 + length
    raw = zlib.decompress(packed)
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1 : start + 1 + stride])
        for x in range(stride):
            left = row[x - step] if x >= step else 0
            up = previous[x]
            corner = previous[x - step] if x >= step else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + up) & 255
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                guess = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                row[x] = (row[x] + guess) & 255
        rows.append(bytes(row))
        previous = row
    return width, height, b"".join(rows)


def main():
    first, second, max_level, max_share = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4])
    w1, h1, a = pixels(first)
    w2, h2, b = pixels(second)
    if (w1, h1) != (w2, h2) or len(a) != len(b):
        print(f"{first} is {w1}x{h1}, {second} is {w2}x{h2}")
        return 1
    differing = [abs(x - y) for x, y in zip(a, b) if x != y]
    worst = max(differing, default=0)
    share = len(differing) / len(a)
    print(f"{len(differing)} of {len(a)} values differ ({share:.4%}), by {worst} at most")
    return 0 if worst <= max_level and share <= max_share else 1


sys.exit(main())
