#!/usr/bin/env bash
# program_on_wayland.sh <tessaro executable> <screenshot folder>: starts the
# built program, splash and all, as a native Wayland client (run it under
# with_weston.sh), and checks from its protocol log that the splash and the
# main window were shown, that the splash went away on its timer and the
# main window stayed; keeps the compositor's screenshot as
# wayland-program.png. The program prints nothing more than a line about a
# missing sound server.
set -euo pipefail
. "$(dirname "$0")/../support/stage.sh"
program=$1
shots=$2
[ -n "${WAYLAND_DISPLAY:-}" ] || { echo "no WAYLAND_DISPLAY: run under with_weston.sh" >&2; exit 1; }
mkdir -p "$shots"
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  echo "--- program output (protocol lines left out):" >&2
  grep -v '^\[' "$work/client.log" >&2 || true
  exit 1
}

# The program as a player has it: its own folder, cards and sounds beside it.
# The compositor's runtime folder stays the one with_weston.sh made.
runtime=$XDG_RUNTIME_DIR
stage_program "$program" "$work" || fail "the program cannot be staged"
export XDG_RUNTIME_DIR=$runtime
WAYLAND_DEBUG=client "$work/tessaro" > "$work/client.log" 2>&1 &
pid=$!

# Every request the program makes is in the log (libwayland 1.22 on writes
# interface#id, older ones interface@id): the splash is the first
# top-level window, the main window the one with the program's title.
wait_for() {  # wait_for <seconds> <extended regex>
  local tries=$(($1 * 10))
  for _ in $(seq "$tries"); do
    grep -Eq "$2" "$work/client.log" && return 0
    kill -0 "$pid" 2>/dev/null || fail "the program ended early"
    sleep 0.1
  done
  return 1
}
wait_for 30 'xdg_toplevel[@#][0-9]+\.set_title\("Tessaro ver\.5\.00a"\)' ||
  fail "the main window never got its title"
splash=$(grep -Eo 'xdg_toplevel[@#][0-9]+\.set_title\("Tessaro"\)' "$work/client.log" | head -1 |
  sed 's/\..*//')
[ -n "$splash" ] || fail "no splash window"
wait_for 15 "${splash}\\.destroy\\(\\)" || fail "the splash did not go away"
main=$(grep -Eo 'xdg_toplevel[@#][0-9]+\.set_title\("Tessaro ver\.5\.00a"\)' "$work/client.log" |
  head -1 | sed 's/\..*//')
grep -q "${main}\\.destroy()" "$work/client.log" && fail "the main window went away"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended"

(cd "$work" && weston-screenshooter) || fail "weston-screenshooter failed"
mv "$work"/wayland-screenshot-*.png "$shots/wayland-program.png"

# Nothing but the sound line on the terminal: no complaint from the
# Wayland platform about what it cannot do.
others=$(grep -v '^\[' "$work/client.log" | grep -vc 'PulseAudioService' || true)
[ "$others" -eq 0 ] || fail "the program printed $others unexpected lines"
echo "splash and main window shown natively on Wayland; screenshot in $shots/wayland-program.png"
