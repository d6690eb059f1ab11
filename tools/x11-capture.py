#!/usr/bin/env python3
"""Saves what the X server shows of a window (or the whole screen) as a PNG and prints how many colours it has.

Usage: x11-capture.py WINDOW_ID|root OUT.png   (window id decimal or 0x hex; the display comes from $DISPLAY)
The window is read from the screen, so whatever covers it (a native dialog of the program) is in the picture.
Standard library only: libX11 through ctypes, the PNG written with zlib.
"""
import ctypes
import struct
import sys
import zlib

from x11_lib import load_x11, open_display


class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.POINTER(ctypes.c_ubyte)),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong),
        ("green_mask", ctypes.c_ulong),
        ("blue_mask", ctypes.c_ulong),
    ]


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    x11 = load_x11()
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
    x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                          ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]
    display = open_display(x11)
    root = x11.XDefaultRootWindow(display)

    def geometry(window):
        r, w = ctypes.c_ulong(), ctypes.c_ulong()
        x, y, width, height, border, depth = (ctypes.c_int(), ctypes.c_int(), ctypes.c_uint(), ctypes.c_uint(),
                                              ctypes.c_uint(), ctypes.c_uint())
        if not x11.XGetGeometry(display, window, ctypes.byref(r), ctypes.byref(x), ctypes.byref(y),
                                ctypes.byref(width), ctypes.byref(height), ctypes.byref(border),
                                ctypes.byref(depth)):
            sys.exit("no such window")
        return width.value, height.value

    screen_w, screen_h = geometry(root)
    if sys.argv[1] == "root":
        left, top, width, height = 0, 0, screen_w, screen_h
    else:
        window = int(sys.argv[1], 0)
        width, height = geometry(window)
        left, top, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        x11.XTranslateCoordinates(display, window, root, 0, 0, ctypes.byref(left), ctypes.byref(top),
                                  ctypes.byref(child))
        left, top = max(left.value, 0), max(top.value, 0)
        width, height = min(width, screen_w - left), min(height, screen_h - top)
    image = x11.XGetImage(display, root, left, top, width, height, 0xFFFFFFFF, 2)  # ZPixmap
    if not image or image.contents.bits_per_pixel != 32:
        sys.exit("cannot read the screen (only 24/32-bit displays are supported)")
    img = image.contents
    data = ctypes.string_at(img.data, img.bytes_per_line * img.height)
    rows, colours = [], set()
    for y in range(img.height):
        line = data[y * img.bytes_per_line:y * img.bytes_per_line + 4 * img.width]
        rgb = bytearray(3 * img.width)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]  # BGRX to RGB
        rows.append(bytes(rgb))
        if len(colours) < 1000:
            colours.update(line[i:i + 3] for i in range(0, len(line), 4 * 7))
    with open(sys.argv[2], "wb") as out:
        out.write(png(img.width, img.height, rows))
    print(len(colours))


if __name__ == "__main__":
    main()
