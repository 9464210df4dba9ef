"""Presses keys on the X server of $DISPLAY as a keyboard does: each key by
its own key code, with no modifier but those named.

xdotool looks a key symbol up in the keymap and, for a key whose symbols sit
on several levels (the function keys of xkeyboard-config's CTRL+ALT type,
say), may hold a modifier down with it: on Debian testing "xdotool key F1"
reaches the program as Alt+F1. A player's F1 key sends F1 alone, and so does
this.

    press_keys.py KEY...      e.g. F10 Right Return ctrl+n 1 KP_Enter

A KEY is a key symbol name (as in X11/keysymdef.h, without "XK_"), or
modifiers and a key joined with "+": ctrl, shift, alt, super, and
"orca" for Insert as Orca's desktop layout uses it. A symbol found only on a
key's second level (an upper-case letter) is pressed with Shift.
"""
import ctypes
import sys
import time

_x11 = ctypes.CDLL("libX11.so.6")
_xtst = ctypes.CDLL("libXtst.so.6")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XStringToKeysym.restype = ctypes.c_ulong
_x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
_x11.XKeysymToKeycode.restype = ctypes.c_ubyte
_x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_x11.XKeycodeToKeysym.restype = ctypes.c_ulong
_x11.XKeycodeToKeysym.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int]
_x11.XFlush.argtypes = [ctypes.c_void_p]
_x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
_xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

MODIFIERS = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L", "super": "Super_L",
             "orca": "Insert"}


class Keyboard:
    def __init__(self, delay=0.06, hold=0.02):
        self.display = _x11.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError("cannot open the X display")
        self.delay = delay
        self.hold = hold

    def close(self):
        _x11.XCloseDisplay(self.display)

    def code(self, name):
        symbol = _x11.XStringToKeysym(name.encode())
        code = _x11.XKeysymToKeycode(self.display, symbol) if symbol else 0
        if not code:
            raise ValueError(f"no key gives {name!r}")
        shifted = (_x11.XKeycodeToKeysym(self.display, code, 0) != symbol and
                   _x11.XKeycodeToKeysym(self.display, code, 1) == symbol)
        return code, shifted

    def _send(self, code, down):
        _xtst.XTestFakeKeyEvent(self.display, code, 1 if down else 0, 0)
        _x11.XFlush(self.display)

    def press(self, chord):
        *mods, last = chord.split("+") if chord != "+" else ["plus"]
        codes = [self.code(MODIFIERS.get(m.lower(), m))[0] for m in mods]
        code, shifted = self.code(last)
        if shifted:
            codes.append(self.code("Shift_L")[0])
        for c in codes:
            self._send(c, True)
        self._send(code, True)
        time.sleep(self.hold)
        self._send(code, False)
        for c in reversed(codes):
            self._send(c, False)
        _x11.XSync(self.display, 0)
        time.sleep(self.delay)


def press(*chords, delay=0.06, hold=0.02):
    """hold: how long each key is down, in seconds."""
    keyboard = Keyboard(delay, hold)
    try:
        for chord in chords:
            keyboard.press(chord)
    finally:
        keyboard.close()


if __name__ == "__main__":
    press(*sys.argv[1:])
