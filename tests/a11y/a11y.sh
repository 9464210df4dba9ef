#!/usr/bin/env bash
# Plays one hand of Tessaro with keys alone, read by a real accessibility
# client: Xvfb, a session bus of its own, the AT-SPI bus and registry, the
# game with accessibility on, and a separate AT-SPI client (a11y_client.py)
# that walks the game's tree and sends the keys.
#
# usage: a11y.sh <tessaro executable> <English|Russian>
# (the card file and the sound module are the ones built beside the program)
set -euo pipefail
. "$(dirname "$0")/../support/window_script.sh"

program=$1
language=$2
here=$(cd "$(dirname "$0")" && pwd)

window_script a11y Xvfb xdotool atspi
stage_program "$program" "$work" "$language" || exit 1
export HOME=$TESSARO_STAGE_HOME
start_xvfb "$work/xvfb.log" || exit 1
# The client starts the game itself once it listens (see a11y_client.py).
"$here/../support/atspi_session.sh" /usr/bin/python3 -B "$here/a11y_client.py" "$language" "$work"
