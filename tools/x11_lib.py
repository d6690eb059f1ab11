"""What the x11-*.py tools share: libX11 through ctypes, and the fields every X event starts with."""
import ctypes
import ctypes.util
import sys

# The first fields of every X event (XAnyEvent's, up to the window it is about).
EVENT_HEADER = [
    ("type", ctypes.c_int),
    ("serial", ctypes.c_ulong),
    ("send_event", ctypes.c_int),
    ("display", ctypes.c_void_p),
]


def load_x11():
    """libX11, with the calls every tool makes typed: the display, its root window, atoms, flushing."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    return x11


def open_display(x11):
    """The display of $DISPLAY; ends the tool with a message when it cannot be opened."""
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    return display
