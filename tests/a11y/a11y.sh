#!/usr/bin/env bash
# Plays one hand of Tessaro with keys alone, read by a real accessibility
# client: Xvfb, a session bus of its own, the AT-SPI bus and registry, the
# game with accessibility on, and a separate AT-SPI client (a11y_client.py)
# that walks the game's tree and sends the keys.
#
# usage: a11y.sh <tessaro executable> <English|Russian>
# (the card file and the sound module are the ones built beside the program)
set -euo pipefail
. "$(dirname "$0")/../support/xvfb.sh"
. "$(dirname "$0")/../support/stage.sh"

program=$1
language=$2
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher

for tool in Xvfb xdotool dbus-run-session "$launcher"; do
  command -v "$tool" >/dev/null || {
    echo "FAILED: $tool is missing (packages xvfb, xdotool, dbus, at-spi2-core)" >&2
    exit 1
  }
done
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null || {
  echo "FAILED: the AT-SPI client library for Python is missing (package python3-pyatspi)" >&2
  exit 1
}

if [ -z "${TESSARO_A11Y_INNER:-}" ]; then
  work=$(mktemp -d)
  xvfb_pid=
  cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
  }
  trap cleanup EXIT
  stage_program "$program" "$work" "$language" || exit 1
  export HOME=$TESSARO_STAGE_HOME
  start_xvfb "$work/xvfb.log" || exit 1
  # The same script again inside a session bus that ends with it.
  TESSARO_A11Y_INNER=$work dbus-run-session -- "$0" "$@"
  exit $?
fi

work=$TESSARO_A11Y_INNER
bus_pid=
finish() {
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null || true
}
trap finish EXIT

# The accessibility bus; its registry starts on the first call to it.
"$launcher" --launch-immediately > "$work/at-spi.log" 2>&1 &
bus_pid=$!
for _ in $(seq 200); do
  address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ' || true)
  [ -n "$address" ] && break
  sleep 0.1
done
[ -n "${address:-}" ] || { echo "FAIL: the AT-SPI bus did not start: $(cat "$work/at-spi.log")" >&2; exit 1; }

# The client starts the game itself once it listens (see a11y_client.py).
/usr/bin/python3 -B "$here/a11y_client.py" "$language" "$work"
