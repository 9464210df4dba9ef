#!/usr/bin/env bash
# A screen reader started after the game: Xvfb, a session bus with the AT-SPI
# bus disabled, the game, then IsEnabled set true as Orca does when it starts;
# late_screen_reader.py must then read the game's application and main window.
#
# usage: late_screen_reader.sh <tessaro executable>
# (the card file and the sound module are the ones built beside the program)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/xvfb.sh"
. "$here/../support/stage.sh"

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || {
    echo "FAILED: $tool is missing (packages xvfb, xdotool)" >&2
    exit 1
  }
done
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null || {
  echo "FAILED: the AT-SPI client library for Python is missing (package python3-pyatspi)" >&2
  exit 1
}

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
stage_program "$1" "$work" English || exit 1
export HOME=$TESSARO_STAGE_HOME
start_xvfb "$work/xvfb.log" || exit 1
"$here/../support/atspi_session.sh" /usr/bin/python3 -B "$here/late_screen_reader.py" "$work"
