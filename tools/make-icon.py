#!/usr/bin/env python3
"""Draws the 16 x 16 program icon and writes it as a PNG-compressed .ico.

Usage: make-icon.py [--dimmed] OUTPUT.ico

--dimmed writes the variant the tray shows while the features are off: the
same drawing in grey, faded, so the two read as one program in two states.
"""
import struct
import sys
import zlib

SIZE = 16
CLEAR = (0, 0, 0, 0)
FRAME = (28, 78, 160, 255)
TITLE = (58, 132, 230, 255)
BODY = (236, 242, 250, 255)
BACK = (150, 160, 175, 255)
PIN = (240, 150, 30, 255)


def draw():
    px = [[CLEAR] * SIZE for _ in range(SIZE)]

    def rect(l, t, r, b, colour):
        for y in range(t, b):
            for x in range(l, r):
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
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in px)
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico(image):
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    args = sys.argv[1:]
    faded = args[:1] == ["--dimmed"]
    if faded:
        args = args[1:]
    with open(args[0], "wb") as out:
        out.write(ico(png(dimmed(draw()) if faded else draw())))
