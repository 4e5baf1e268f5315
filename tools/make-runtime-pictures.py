#!/usr/bin/env python3
"""Draws the four pictures of the development runtime's waiting screen.

    tools/make-runtime-pictures.py [FOLDER]   (default: Classes/runtime/pictures)

The pictures are kept in the repository and embedded by the build; run this
again only to change them. Standard library only: the PNG files are written
by hand (8-bit RGBA, one filter per row, zlib at level 9).
"""
import math
import os
import struct
import sys
import zlib

NAVY_TOP = (24, 40, 66)
NAVY_BOTTOM = (10, 16, 30)
ORANGE = (236, 120, 36)
CREAM = (255, 244, 226)
GOLD = (255, 214, 140)


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, width, height, rows):
    """rows: one bytes object of width * 4 RGBA bytes per row, top first."""
    raw = bytearray()
    previous = bytes(width * 4)
    for row in rows:
        # Filter 2 (up) suits the gradients and flat areas drawn here.
        raw.append(2)
        raw.extend((row[i] - previous[i]) & 0xFF for i in range(len(row)))
        previous = row
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(png_chunk(b"IHDR", header))
        out.write(png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        out.write(png_chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def background(width, height):
    """A vertical gradient with a thin lighter frame."""
    rows = []
    for y in range(height):
        colour = mix(NAVY_TOP, NAVY_BOTTOM, y / (height - 1))
        row = bytearray(bytes(colour) + b"\xff") * width
        if y < 6 or y >= height - 6:
            row = bytearray(bytes((70, 100, 140, 255))) * width
        else:
            for x in list(range(6)) + list(range(width - 6, width)):
                row[x * 4:x * 4 + 4] = bytes((70, 100, 140, 255))
        rows.append(bytes(row))
    return rows


def coverage(distance_inside):
    """Edge smoothing: 0 outside, 1 a pixel inside the edge."""
    return max(0.0, min(1.0, distance_inside + 0.5))


def inside_triangle(x, y, cx, cy, size):
    """Distance inside a right-pointing triangle around (cx, cy), negative outside."""
    corners = [(cx - size * 0.4, cy - size * 0.6), (cx + size * 0.6, cy), (cx - size * 0.4, cy + size * 0.6)]
    centre = (sum(c[0] for c in corners) / 3, sum(c[1] for c in corners) / 3)
    distances = []
    for i in range(3):
        (ax, ay), (bx, by) = corners[i], corners[(i + 1) % 3]
        nx, ny = ay - by, bx - ax
        length = math.hypot(nx, ny)
        side = (centre[0] - ax) * nx + (centre[1] - ay) * ny
        sign = 1.0 if side > 0 else -1.0
        distances.append(sign * ((x - ax) * nx + (y - ay) * ny) / length)
    return min(distances)


def play_button(width, height):
    """An orange disc with a cream ring and a cream play triangle."""
    cx, cy, radius = width / 2, height / 2, 200.0
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            px, py = x + 0.5, y + 0.5
            d = math.hypot(px - cx, py - cy)
            disc = coverage(radius - d)
            ring = coverage(radius - d) * coverage(d - (radius - 12))
            triangle = coverage(inside_triangle(px, py, cx + 10, cy, 150))
            colour = ORANGE
            if ring > 0:
                colour = mix(colour, CREAM, ring)
            if triangle > 0:
                colour = mix(colour, CREAM, triangle)
            alpha = int(round(255 * disc))
            row.extend(bytes(colour) + bytes((alpha,)))
        rows.append(bytes(row))
    return rows


def glow(width, height):
    """A soft golden halo around the button's edge."""
    cx, cy = width / 2, height / 2
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            alpha = int(round(255 * math.exp(-((d - 205.0) / 14.0) ** 2)))
            row.extend(bytes(GOLD) + bytes((alpha,)))
        rows.append(bytes(row))
    return rows


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "Classes", "runtime", "pictures")
    os.makedirs(folder, exist_ok=True)
    write_png(os.path.join(folder, "background-landscape.png"), 1280, 800, background(1280, 800))
    write_png(os.path.join(folder, "background-portrait.png"), 800, 1280, background(800, 1280))
    write_png(os.path.join(folder, "play.png"), 452, 544, play_button(452, 544))
    write_png(os.path.join(folder, "glow.png"), 452, 544, glow(452, 544))


if __name__ == "__main__":
    main()
