#!/usr/bin/python3
"""Gives the X input focus to the root window of $DISPLAY, as a window
manager does when it starts: a bare X server leaves it at PointerRoot, and
then a screen reader's key grab on the root window fails (Orca 51 gets no
Orca modifier at all).

    focus_root.py
"""
import ctypes

_x11 = ctypes.CDLL("libX11.so.6")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XDefaultRootWindow.restype = ctypes.c_ulong
_x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
_x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

REVERT_TO_POINTER_ROOT = 1
CURRENT_TIME = 0

display = _x11.XOpenDisplay(None)
if not display:
    raise SystemExit("focus_root.py: cannot open the X display")
_x11.XSetInputFocus(display, _x11.XDefaultRootWindow(display), REVERT_TO_POINTER_ROOT,
                    CURRENT_TIME)
_x11.XSync(display, 0)
_x11.XCloseDisplay(display)
