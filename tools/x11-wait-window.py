#!/usr/bin/env python3
"""Waits until a top-level X11 window with the given title is mapped, and prints its id.

Usage: x11-wait-window.py TITLE [PID]   (the display comes from $DISPLAY)
Without a window manager, as on a test's own Xvfb, the program's windows are children of the root window.
The wait follows the server's events (a window created, mapped, renamed), not a clock; with PID it ends
with status 2 as soon as that process has ended without such a window. Standard library only: libX11
through ctypes.
"""
import ctypes
import os
import select
import sys

import x11_lib
from x11_lib import EVENT_HEADER, open_display

CREATE_NOTIFY = 16
MAP_NOTIFY = 19
PROPERTY_NOTIFY = 28
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
PROPERTY_CHANGE_MASK = 1 << 22
IS_VIEWABLE = 2


class XAnyEvent(ctypes.Structure):
    _fields_ = EVENT_HEADER + [
        ("event", ctypes.c_ulong),
        ("window", ctypes.c_ulong),
    ]


class XPropertyEvent(ctypes.Structure):
    _fields_ = EVENT_HEADER + [
        ("window", ctypes.c_ulong),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xany", XAnyEvent), ("xproperty", XPropertyEvent),
                ("pad", ctypes.c_long * 24)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [(name, ctypes.c_int) for name in ("x", "y", "width", "height", "border_width", "depth")] + [
        ("visual", ctypes.c_void_p),
        ("root", ctypes.c_ulong),
        ("class", ctypes.c_int),
        ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int),
        ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong),
        ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int),
        ("colormap", ctypes.c_ulong),
        ("map_installed", ctypes.c_int),
        ("map_state", ctypes.c_int),
        ("all_event_masks", ctypes.c_long),
        ("your_event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int),
        ("screen", ctypes.c_void_p),
    ]


def load_x11():
    x11 = x11_lib.load_x11()
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                               ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                               ctypes.POINTER(ctypes.c_uint)]
    x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
    x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long,
                                       ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
                                       ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
                                       ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                       ctypes.POINTER(ctypes.c_void_p)]
    x11.XFree.argtypes = [ctypes.c_void_p]
    # A window that goes while it is being looked at is no error worth ending for.
    handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
    x11.ignore_errors = handler_type(lambda display, error: 0)
    x11.XSetErrorHandler(x11.ignore_errors)
    return x11


def title_of(x11, display, window, atoms):
    for atom in atoms:
        kind, fmt, count, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        status = x11.XGetWindowProperty(display, window, atom, 0, 4096, 0, 0, ctypes.byref(kind), ctypes.byref(fmt),
                                        ctypes.byref(count), ctypes.byref(after), ctypes.byref(data))
        if status == 0 and data.value:
            text = ctypes.string_at(data.value, count.value) if fmt.value == 8 else b""
            x11.XFree(data)
            if text:
                return text.decode("utf-8", "replace")
    return None


def is_viewable(x11, display, window):
    attributes = XWindowAttributes()
    return x11.XGetWindowAttributes(display, window, ctypes.byref(attributes)) != 0 and \
        attributes.map_state == IS_VIEWABLE


def main():
    title = sys.argv[1]
    pid = int(sys.argv[2]) if len(sys.argv) > 2 else None
    x11 = load_x11()
    display = open_display(x11)
    root = x11.XDefaultRootWindow(display)
    atoms = [x11.XInternAtom(display, b"_NET_WM_NAME", 0), x11.XInternAtom(display, b"WM_NAME", 0)]

    def matches(window):
        return title_of(x11, display, window, atoms) == title and is_viewable(x11, display, window)

    # Events first, then the windows already there: nothing mapped or renamed in between is missed.
    x11.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY_MASK)
    x11.XSync(display, 0)
    parent, root_out = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    existing = []
    if x11.XQueryTree(display, root, ctypes.byref(root_out), ctypes.byref(parent), ctypes.byref(children),
                      ctypes.byref(count)):
        existing = [children[i] for i in range(count.value)]
        if children:
            x11.XFree(children)
    for window in existing:
        x11.XSelectInput(display, window, PROPERTY_CHANGE_MASK)
    x11.XSync(display, 0)
    for window in existing:
        if matches(window):
            print(window)
            return 0

    waited = [x11.XConnectionNumber(display)]
    if pid is not None:
        try:
            waited.append(os.pidfd_open(pid))
        except ProcessLookupError:
            return 2
    event = XEvent()
    while True:
        while x11.XPending(display):
            x11.XNextEvent(display, ctypes.byref(event))
            if event.type == CREATE_NOTIFY:
                window = event.xany.window
                x11.XSelectInput(display, window, PROPERTY_CHANGE_MASK)
                x11.XSync(display, 0)
                candidate = window
            elif event.type == MAP_NOTIFY:
                candidate = event.xany.window
            elif event.type == PROPERTY_NOTIFY:
                candidate = event.xproperty.window
            else:
                continue
            if matches(candidate):
                print(candidate)
                return 0
        ready, _, _ = select.select(waited, [], [])
        if len(waited) > 1 and waited[1] in ready:
            return 2


if __name__ == "__main__":
    sys.exit(main())
