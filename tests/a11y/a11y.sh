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
stage_program "$program" "$work" "$language" || exit 1
export HOME=$TESSARO_STAGE_HOME
start_xvfb "$work/xvfb.log" || exit 1
# The client starts the game itself once it listens (see a11y_client.py).
"$here/../support/atspi_session.sh" /usr/bin/python3 -B "$here/a11y_client.py" "$language" "$work"
