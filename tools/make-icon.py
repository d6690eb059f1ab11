#!/usr/bin/env python3
"""Draws the program icon (the logo's emblem on a rounded tile) as PNGs and a Windows .ico for ui/resources/.

Pure standard library: the shapes are sampled 4x4 per pixel for anti-aliasing and written with zlib.
Run again only when the artwork changes; the PNGs are kept in the repository.
"""
import math
import pathlib
import struct
import sys
import zlib

ACCENT = (0x1B, 0x3A, 0x5C)
TILE = (0xF4, 0xF6, 0xF8)


def coverage(size, inside):
    """Fraction of each pixel for which inside(x, y) holds, on a 48-unit canvas."""
    n = 4
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            hits = 0
            for sy in range(n):
                for sx in range(n):
                    x = (px + (sx + 0.5) / n) * 48.0 / size
                    y = (py + (sy + 0.5) / n) * 48.0 / size
                    hits += inside(x, y)
            row.append(hits / (n * n))
        rows.append(row)
    return rows


def in_tile(x, y):
    r = 10.0
    cx = min(max(x, r), 48 - r)
    cy = min(max(y, r), 48 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def emblem_alpha(x, y):
    d = math.hypot(x - 24, y - 24)
    # Ring radius 15 with a 3-unit stroke, disc radius 5.5, cross at 35 % strength.
    if abs(d - 15) <= 1.5 or d <= 5.5:
        return 1.0
    if (abs(x - 24) <= 0.75 and 9 <= y <= 39) or (abs(y - 24) <= 0.75 and 9 <= x <= 39):
        return 0.35
    return 0.0


def render(size):
    tile = coverage(size, in_tile)
    n = 4
    pixels = bytearray()
    for py in range(size):
        pixels.append(0)
        for px in range(size):
            acc = 0.0
            for sy in range(n):
                for sx in range(n):
                    x = (px + (sx + 0.5) / n) * 48.0 / size
                    y = (py + (sy + 0.5) / n) * 48.0 / size
                    acc += emblem_alpha(x, y)
            a = acc / (n * n)
            rgb = [round(t * (1 - a) + c * a) for t, c in zip(TILE, ACCENT)]
            pixels += bytes(rgb + [round(255 * tile[py][px])])
    return pixels


def png(size, data):
    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(data), 9)) + chunk(b"IEND", b"")


def ico(images):
    """A Windows icon holding the PNGs as they are (allowed since Windows Vista)."""
    sizes = sorted(images)
    header = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    entries, blobs = b"", b""
    for size in sizes:
        data = images[size]
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset + len(blobs))
        blobs += data
    return header + entries + blobs


def main():
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "ui" / "resources")
    out.mkdir(parents=True, exist_ok=True)
    images = {}
    for size in (16, 24, 32, 48, 64, 128, 256):
        images[size] = png(size, render(size))
        (out / f"icon-{size}.png").write_bytes(images[size])
    (out / "icon.ico").write_bytes(ico(images))


if __name__ == "__main__":
    main()
