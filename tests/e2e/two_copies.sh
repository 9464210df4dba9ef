#!/usr/bin/env bash
# Starts the game a second time on the kept files of a copy that is running,
# as a second click on the desktop icon does, under Xvfb. The second copy
# brings the first one's window to the front (over another program's window,
# and with the first one's partner dialog open) and ends at once with status
# 0; with the first copy stopped (SIGSTOP), it shows its box and, once that is
# closed, ends having written nothing; after the first copy is killed, a new
# one plays on the same files. Meanwhile a copy on files of its own (another
# folder and HOME) plays beside them. Keeps screenshots of the window covered
# and brought to the front, and of the box.
#
# usage: two_copies.sh <tessaro executable> <screenshot folder>
set -euo pipefail
. "$(dirname "$0")/../support/window_script.sh"

program=$1
shots=$2

window_script two-copies Xvfb xdotool import

# Two sets of kept files: the program staged in two folders, each with a
# HOME of its own (the other one in Russian, to tell the windows apart on
# the screenshots). Both runs share one runtime folder, as two HOMEs of one
# user do.
mkdir "$work/one" "$work/two"
stage_program "$program" "$work/two" Russian || fail "the program cannot be staged"
stage_program "$program" "$work/one" English || fail "the program cannot be staged"
runtime=$XDG_RUNTIME_DIR
start_xvfb "$work/xvfb.log" || fail "Xvfb did not start"

# Starts the program staged in folder $1 in the background; sets started.
start() {
  (cd "$work/$1" && HOME=$work/$1/home XDG_RUNTIME_DIR=$runtime \
    XDG_CONFIG_HOME=$work/$1/config exec ./tessaro -ns) >> "$work/$1.log" 2>&1 &
  started=$!
  pids+=("$started")
}

# Runs the program staged in folder $1 to its end, for at most $2 seconds;
# sets status and took (milliseconds).
run_to_end() {
  local begun
  begun=$(date +%s%N)
  status=0
  (cd "$work/$1" && HOME=$work/$1/home XDG_RUNTIME_DIR=$runtime \
    XDG_CONFIG_HOME=$work/$1/config exec timeout -s KILL "$2" ./tessaro -ns) \
    >> "$work/$1.log" 2>&1 || status=$?
  took=$((($(date +%s%N) - begun) / 1000000))
}

# Waits for a visible window of process $1 titled exactly $2; prints its id.
window_of() {
  find_window "$1" "^$2\$"
}

# Waits for a visible window of process $1 other than window $2 (its main
# window); prints its id.
other_window_of() {
  find_window "$1" . "$2"
}

# Waits for a visible window of process $1 whose name matches $2, other than
# window $3 (when given); prints its id.
find_window() {
  local id
  for _ in $(seq 400); do
    id=$(xdotool search --all --pid "$1" --onlyvisible --name "$2" 2>/dev/null |
      grep -vx -- "${3:-none}" | tail -1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.025
  done
  return 1
}

# The middle of window $1: sets mid_x and mid_y.
middle_of() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  mid_x=$((X + WIDTH / 2))
  mid_y=$((Y + HEIGHT / 2))
}

# Sets top to the top-level window that is uppermost at (mid_x, mid_y).
# The pointer always moves (by one pixel when it is there already):
# mousemove --sync waits for a motion.
nudge=0
uppermost() {
  local X Y SCREEN WINDOW
  nudge=$((1 - nudge))
  xdotool mousemove --sync $((mid_x + nudge)) "$mid_y"
  eval "$(xdotool getmouselocation --shell)"
  top=$WINDOW
}

# Waits until window $1 is uppermost at (mid_x, mid_y) and has the keyboard.
wait_in_front() {
  for _ in $(seq 200); do
    uppermost
    if [ "$top" = "$1" ] && [ "$(xdotool getwindowfocus)" = "$1" ]; then
      return 0
    fi
    sleep 0.025
  done
  return 1
}

# Every file of folder $1 with its size and time of change.
listing() {
  find "$work/$1" -printf '%P %s %T@\n' | sort
}

# Waits until the file $1 exists and differs from what $2 held of it
# ("missing" for none); presses $3 meanwhile (the dialog's Ok).
wait_written() {
  for _ in $(seq 100); do
    if [ -e "$1" ] && [ "$(stat -c '%s %Y.%y' "$1")" != "$2" ]; then
      return 0
    fi
    [ -n "${3:-}" ] && xdotool key "$3" 2>/dev/null || true
    sleep 0.05
  done
  return 1
}

# The first copy, and another program's window over it: a copy on files of
# its own, put exactly over it.
start one
first=$started
first_main=$(window_of "$first" "Tessaro ver.5.00a") || fail "no main window: $(cat "$work/one.log")"
start two
other=$started
other_main=$(window_of "$other" "Tessaro ver.5.00a") || fail "no second window: $(cat "$work/two.log")"
eval "$(xdotool getwindowgeometry --shell "$first_main")"
xdotool windowmove --sync "$other_main" "$X" "$Y" 2>/dev/null || xdotool windowmove "$other_main" "$X" "$Y"
xdotool windowfocus --sync "$other_main"
middle_of "$first_main"
wait_in_front "$other_main" || fail "the other window did not cover the first one"
import -window root "$shots/two-copies-covered.png"

# The second click on the icon.
run_to_end one 10
[ "$status" -eq 0 ] || fail "the second copy ended with status $status: $(cat "$work/one.log")"
# At once: a few seconds leave room for a loaded machine and the sanitized build.
[ "$took" -lt 5000 ] || fail "the second copy took $took ms to end"
wait_in_front "$first_main" || fail "the first window did not come to the front"
import -window root "$shots/two-copies-raised.png"

# With the partner dialog open in the first copy, the dialog comes to the front.
xdotool key --clearmodifiers ctrl+n
dialog=$(window_of "$first" "Choice Players") || fail "no partner dialog"
xdotool windowraise "$other_main"
xdotool windowfocus --sync "$other_main"
middle_of "$dialog"
wait_in_front "$other_main" || fail "the other window did not cover the dialog"
run_to_end one 10
[ "$status" -eq 0 ] || fail "the second copy ended with status $status over the dialog"
wait_in_front "$dialog" || fail "the partner dialog did not come to the front"
# Both copies play, each on its own files.
wait_written "$work/one/match.txt" missing Return || fail "Ok did not start a match in the first copy"
xdotool windowraise "$other_main"
xdotool windowfocus --sync "$other_main"
xdotool key --clearmodifiers ctrl+n
other_window_of "$other" "$other_main" >/dev/null || fail "no partner dialog in the other copy"
wait_written "$work/two/match.txt" missing Return || fail "Ok did not start a match in the other copy"

# The first copy stopped: the second one says so in a box and writes nothing.
kill -STOP "$first"
before=$(listing one)
start one
asking=$started
box=$(window_of "$asking" "Tessaro") || fail "no box from the second copy: $(cat "$work/one.log")"
import -window root "$shots/two-copies-stopped.png"
xdotool windowfocus --sync "$box"
xdotool key Return
status=0
wait "$asking" || status=$?
[ "$status" -eq 1 ] || fail "the second copy ended with status $status after its box"
[ "$(listing one)" = "$before" ] || fail "the second copy wrote: $(diff <(echo "$before") <(listing one))"

# The first copy killed: the next one plays on the same files.
kill -9 "$first"
wait "$first" 2>/dev/null || true
start one
first=$started
first_main=$(window_of "$first" "Tessaro ver.5.00a") || fail "no main window after the kill"
middle_of "$first_main"
xdotool windowraise "$other_main"
xdotool windowfocus --sync "$other_main"
wait_in_front "$other_main" || fail "the other window did not cover the new copy"
run_to_end one 10
[ "$status" -eq 0 ] || fail "a second copy of the new one ended with status $status"
wait_in_front "$first_main" || fail "the new copy did not come to the front"
kept=$(stat -c '%s %Y.%y' "$work/one/match.txt")
xdotool key --clearmodifiers ctrl+n
window_of "$first" "Choice Players" >/dev/null || fail "no partner dialog in the new copy"
wait_written "$work/one/match.txt" "$kept" Return || fail "the new copy did not start a match"
echo "two copies: the second one handed over, the stopped one was reported, the killed one replaced"
