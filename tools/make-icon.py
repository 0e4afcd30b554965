#!/usr/bin/env python3
"""Draws the program icon at 16, 20, 24, 32, 48 and 64 pixels and writes them
as one PNG-compressed .ico, so the shell picks the size for every DPI.

Usage: make-icon.py [--dimmed] OUTPUT.ico

--dimmed writes the variant the tray shows while the features are off: the
same drawing in grey, faded, so the two read as one program in two states.
"""
import struct
import sys
import zlib

SIZES = (16, 20, 24, 32, 48, 64)
CLEAR = (0, 0, 0, 0)
FRAME = (28, 78, 160, 255)
TITLE = (58, 132, 230, 255)
BODY = (236, 242, 250, 255)
BACK = (150, 160, 175, 255)
PIN = (240, 150, 30, 255)


def draw(size):
    """The drawing is laid out on a 16-pixel grid and scaled to size."""
    px = [[CLEAR] * size for _ in range(size)]

    def at(v):
        return (v * size + 8) // 16

    def rect(l, t, r, b, colour):
        for y in range(at(t), at(b)):
            for x in range(at(l), at(r)):
                px[y][x] = colour

    # A window behind, and one held in front of it.
    rect(1, 1, 10, 9, BACK)
    rect(4, 4, 15, 15, FRAME)
    rect(5, 5, 14, 7, TITLE)
    rect(5, 7, 14, 14, BODY)
    # The pin that keeps it on top.
    rect(10, 0, 13, 3, PIN)
    rect(11, 3, 12, 5, PIN)
    return px


def dimmed(px):
    def fade(p):
        r, g, b, a = p
        grey = (r * 299 + g * 587 + b * 114) // 1000
        # Lifted towards a mid grey so that dark and light parts stay apart but quiet.
        grey = 96 + grey * 96 // 255
        return (grey, grey, grey, a * 3 // 5)
    return [[fade(p) for p in row] for row in px]


def png(px):
    size = len(px)
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in px)
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico(images):
    """images: (size, PNG bytes) pairs, smallest first."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, image in images:
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + entries + b"".join(image for _, image in images)


if __name__ == "__main__":
    args = sys.argv[1:]
    faded = args[:1] == ["--dimmed"]
    if faded:
        args = args[1:]
    with open(args[0], "wb") as out:
        out.write(ico([(size, png(dimmed(draw(size)) if faded else draw(size)))
                       for size in SIZES]))
