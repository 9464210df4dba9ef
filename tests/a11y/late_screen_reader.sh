#!/usr/bin/env bash
# A screen reader started after the game: Xvfb, a session bus with the AT-SPI
# bus disabled, the game, then IsEnabled set true as Orca does when it starts;
# late_screen_reader.py must then read the game's application and main window.
#
# usage: late_screen_reader.sh <tessaro executable>
# (the card file and the sound module are the ones built beside the program)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/window_script.sh"

window_script a11y Xvfb xdotool atspi
stage_program "$1" "$work" English || exit 1
export HOME=$TESSARO_STAGE_HOME
start_xvfb "$work/xvfb.log" || exit 1
"$here/../support/atspi_session.sh" /usr/bin/python3 -B "$here/late_screen_reader.py" "$work"
