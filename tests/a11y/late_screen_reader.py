#!/usr/bin/python3
"""A screen reader that starts after the game must still read it.

The game starts while the AT-SPI bus is up but disabled (no screen reader
running), and its main window is on screen; only then does this client do
what Orca does when it starts: set org.a11y.Status IsEnabled to true on
org.a11y.Bus. It then reads the game's application and main window through
AT-SPI, polling with a generous deadline.

The game gets the caller's environment without the variables that would
force its accessibility on, so that only the program itself decides.

usage: late_screen_reader.py <folder with the game, its cards and config.ini>
(run inside tests/support/atspi_session.sh, on an X server of its own)
"""
import os
import subprocess
import sys
import time

from a11y_client import DEADLINE, Failure, children, has_state, name, pump, role, say, walk, \
    wait_for

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

TITLE = "Tessaro ver.5.00a"
BUTTONS = {"Go !", "Discard", "Fold", "Call"}


def status_proxy():
    return Gio.DBusProxy.new_for_bus_sync(Gio.BusType.SESSION, Gio.DBusProxyFlags.NONE, None,
                                          "org.a11y.Bus", "/org/a11y/bus",
                                          "org.freedesktop.DBus.Properties", None)


def accessibility_enabled(proxy):
    return proxy.Get("(ss)", "org.a11y.Status", "IsEnabled")


def enable_accessibility(proxy):
    """As Orca does when it starts (its settings manager's setAccessibility)."""
    proxy.Set("(ssv)", "org.a11y.Status", "IsEnabled", GLib.Variant("b", True))


def application(pid):
    for app in children(Atspi.get_desktop(0)):
        try:
            if app.get_process_id() == pid:
                return app
        except GLib.Error:
            continue
    return None


def readable_main_window(pid):
    """The main window, once it shows and its tool buttons can be read by name."""
    app = application(pid)
    if app is None:
        return None
    for window in children(app):
        if name(window) == TITLE and has_state(window, Atspi.StateType.SHOWING):
            buttons = {name(n) for n in walk(window) if role(n) == Atspi.Role.PUSH_BUTTON}
            if BUTTONS <= buttons:
                return window
    return None


def window_on_screen():
    """The main window is mapped on the X server (seen without AT-SPI)."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False)
    return found.stdout.split()


def quit_game(process):
    """Ctrl+Q on the focused main window, as a player ends the game."""
    end = time.monotonic() + DEADLINE
    while process.poll() is None and time.monotonic() < end:
        windows = window_on_screen()
        if windows:
            subprocess.run(["xdotool", "windowfocus", windows[0]], check=False)
            subprocess.run([sys.executable, "-B", PRESS_KEYS, "ctrl+q"], check=False)
        try:
            return process.wait(timeout=2)
        except subprocess.TimeoutExpired:
            continue
    raise Failure("the game does not end on Ctrl+Q")


PRESS_KEYS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                          "press_keys.py")


def main():
    folder = sys.argv[1]
    Atspi.init()
    Atspi.set_timeout(10000, 60000)
    proxy = status_proxy()
    if accessibility_enabled(proxy):
        print("FAIL: the AT-SPI bus starts enabled; this run cannot show a late screen reader",
              file=sys.stderr)
        return 1

    environment = {k: v for k, v in os.environ.items()
                   if k not in ("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY")}
    log_path = os.path.join(folder, "tessaro.log")
    with open(log_path, "wb") as log:
        process = subprocess.Popen([os.path.join(folder, "tessaro"), "-ns"], cwd=folder,
                                   env=environment, stdout=log, stderr=subprocess.STDOUT)
    status = 0
    try:
        wait_for("the main window on screen", window_on_screen)
        pump()
        before = "in" if application(process.pid) is not None else "not in"
        say(f"the game runs with its window on screen; it is {before} the AT-SPI tree")
        if accessibility_enabled(proxy):
            raise Failure("accessibility was enabled before the screen reader started")

        enable_accessibility(proxy)
        start = time.monotonic()
        say("IsEnabled set to true, as a screen reader does when it starts")
        window = wait_for("the game's main window, readable through AT-SPI",
                          lambda: readable_main_window(process.pid))
        buttons = sorted(BUTTONS & {name(n) for n in walk(window)
                                    if role(n) == Atspi.Role.PUSH_BUTTON})
        say(f"after {time.monotonic() - start:.1f} s: application "
            f"'{name(application(process.pid))}', window '{name(window)}', buttons {buttons}")
        status = quit_game(process)
        if status != 0:
            raise Failure(f"the game ended with status {status}")
    except Failure as failure:
        print("FAIL: " + str(failure), file=sys.stderr, flush=True)
        apps = [f"{name(a)} (pid {a.get_process_id()})" for a in children(Atspi.get_desktop(0))]
        print(f"applications on the AT-SPI bus: {apps}", file=sys.stderr)
        if process.poll() is None:
            process.kill()
            process.wait()
        status = 1
    if status != 0:
        with open(log_path, encoding="utf-8", errors="replace") as log:
            print("the game printed:", file=sys.stderr)
            for line in log:
                print("  | " + line.rstrip("\n"), file=sys.stderr)
        return 1
    print("PASS", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
