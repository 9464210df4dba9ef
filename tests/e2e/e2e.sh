#!/usr/bin/env bash
# Plays Tessaro as a person would: starts the built program under Xvfb in a
# fresh folder, chooses New Game and OK, plays a whole hand to the showdown
# with real mouse clicks and keys and closes the result box; then wins a
# match (with the hidden console's help) and loses one; then Exit. Checks
# that the program ended with status 0 and keeps screenshots.
#
# usage: e2e.sh <tessaro executable> <screenshot folder>
# (the card file and the sound module are the ones built beside the program)
# E2E_LANGUAGE=Russian plays in Russian.
set -euo pipefail
. "$(dirname "$0")/../support/window_script.sh"

program=$1
shots=$2
language=${E2E_LANGUAGE:-English}
tag=$(echo "$language" | tr '[:upper:]' '[:lower:]')

window_script "e2e-$tag" Xvfb xdotool import

# With no sound server to reach: whole hands are played without a sound device.
stage_program "$program" "$work" "$language" || fail "the program cannot be staged"
start_xvfb "$work/xvfb.log" || fail "Xvfb did not start"

(cd "$work" && exec ./tessaro -NS) > "$work/tessaro.log" 2>&1 &
app_pid=$!

# Waits for a visible window with this exact title; prints its id.
window() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return
    fi
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended early: $(cat "$work/tessaro.log")"
    sleep 0.05
  done
  fail "no window titled '$1'"
}

# Clicks at (x, y) within window $1. The pointer always moves (by one pixel
# when clicking the same place twice): mousemove --sync waits for a motion.
nudge=0
click() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  nudge=$((1 - nudge))
  xdotool mousemove --sync $((X + $2 + nudge)) $((Y + $3)) click 1
  sleep 0.3
}

# The id of a box titled "Tessaro" other than the move notice (which is 267
# pixels wide), when one is showing.
message_box() {
  local candidate WIDTH HEIGHT X Y SCREEN WINDOW
  for candidate in $(xdotool search --onlyvisible --name '^Tessaro$' 2>/dev/null || true); do
    eval "$(xdotool getwindowgeometry --shell "$candidate")"
    if [ "$WIDTH" != 267 ]; then echo "$candidate"; return; fi
  done
}

main=$(window "Tessaro ver.5.00a")
eval "$(xdotool getwindowgeometry --shell "$main")"
menu_height=$((HEIGHT - 440))
[ "$WIDTH" -eq 674 ] || fail "main window is $WIDTH pixels wide, not 674"
[ "$menu_height" -gt 10 ] || fail "no menu bar above the table (height $HEIGHT)"
[ "$(xdotool getwindowname "$main")" = "Tessaro ver.5.00a" ] || fail "caption changed"
sleep 0.5

button_y=$((menu_height + 440 - 22))
tool_button() { click "$main" $((35 + 70 * $1)) "$button_y"; }  # 0 Deal, 1 Discard, 3 Call

# Game menu, first item: New Game.
click "$main" 20 $((menu_height / 2))
xdotool key --delay 100 Down Return
if [ "$language" = Russian ]; then dialog_title="Выбор партнерши"; else dialog_title="Choice Players"; fi
dialog=$(window "$dialog_title")
sleep 0.8
import -window root "$shots/e2e-$tag-dialog.png"
click "$dialog" 292 332  # Ok
sleep 0.8

tool_button 0  # Deal
sleep 0.8
tool_button 3  # Call
tool_button 3  # Call: the draw opens
sleep 0.3
import -window root "$shots/e2e-$tag-draw.png"
click "$main" 44 $((menu_height + 232))  # mark the first card
tool_button 1  # Discard
tool_button 3
sleep 2.3      # let the move notice close, so the next box is the result
tool_button 3  # the fourth move: showdown

result=
for _ in $(seq 400); do
  result=$(message_box)
  [ -n "$result" ] && break
  sleep 0.05
done
[ -n "$result" ] || fail "no result box after the showdown"
sleep 0.3
import -window root "$shots/e2e-$tag-showdown.png"
xdotool key Return
sleep 1.5
# A won or lost match brings one more box; close it too.
for id in $(xdotool search --onlyvisible --name '^Tessaro$' 2>/dev/null || true); do
  xdotool key Return
  sleep 0.3
done
import -window root "$shots/e2e-$tag-after.png"

# Boxes titled "Tessaro" other than the move notice, as they come: closes
# each with Enter and prints how many there were. A slow machine (the
# sanitized build beside a full suite) may take seconds for each.
close_boxes() {
  local seen=0 id
  for _ in $(seq 400); do
    id=$(message_box)
    if [ -n "$id" ]; then
      seen=$((seen + 1))
      sleep 0.2
      [ "$seen" -eq 2 ] && import -window root "$shots/e2e-$tag-$1.png"
      xdotool key Return
      sleep 0.4
      [ "$seen" -eq 2 ] && break
    else
      sleep 0.05
    fi
  done
  echo "$seen"
}

# A won match: the hidden console gives her money to the player, then one hand.
console() {
  xdotool key F11
  sleep 0.2
  for _ in $(seq "$2"); do
    xdotool type --delay 20 "$1"
    xdotool key Return
  done
  xdotool key F11
  sleep 0.2
}
console "mko qwvzx" 5
tool_button 0
tool_button 3
tool_button 3
tool_button 1
tool_button 3
sleep 2.3
tool_button 3
[ "$(close_boxes won)" -eq 2 ] || fail "no result and match-end boxes after the winning hand"
# The beaten partner is noted once her box is closed: on a loaded machine
# that can take a while after the Enter that closed it.
for _ in $(seq 200); do
  grep -qs '^Girl1=amber' "$work/config.ini" && break
  sleep 0.05
done
grep -q '^Girl1=amber' "$work/config.ini" || fail "the won match is not in config.ini: $(cat "$work/config.ini")"

# A lost match: a new match, the console takes the player's money, he folds.
click "$main" 20 $((menu_height / 2))
xdotool key --delay 100 Down Return
dialog=$(window "$dialog_title")
sleep 0.5
click "$dialog" 292 332
sleep 0.5
console "gv,rny sowkad" 5
tool_button 0
sleep 0.5
# Fold, once the deal has ended and the button takes it: a click while the
# cards are still dealt finds it disabled, and then no box comes. A click
# that was taken brings a box, which blocks the table to any further click.
for _ in $(seq 8); do
  tool_button 2
  box=
  for _ in $(seq 40); do
    box=$(message_box)
    [ -n "$box" ] && break
    sleep 0.05
  done
  [ -n "$box" ] && break
done
[ "$(close_boxes lost)" -eq 2 ] || fail "no fold and match-end boxes after the lost match"

# Game menu, last item: Exit.
click "$main" 20 $((menu_height / 2))
xdotool key --delay 100 Up Return

await_end
[ -n "$status" ] || fail "the program did not end after Exit"
[ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$work/tessaro.log")"
[ ! -e "$work/config.ini" ] || grep -q "Language=$language" "$work/config.ini" || fail "config.ini changed"
# Whole hands and matches were played with no sound device (the sound server
# address points nowhere): whatever that made the program print, it printed
# once, not once per sound or per hand.
if [ -s "$work/tessaro.log" ]; then
  echo "the program printed:"
  sed 's/^/  | /' "$work/tessaro.log"
fi
repeated=$(sort "$work/tessaro.log" | uniq -d)
[ -z "$repeated" ] || fail "printed more than once: $repeated"
# One line at most, and nothing alarming: the sound server's absence is
# told once, and no library's errors reach the player's terminal.
[ "$(wc -l <"$work/tessaro.log")" -le 1 ] || fail "the program printed more than one line"
if grep -Eiq 'error|fail(ed)? to open|\[E\]' "$work/tessaro.log"; then
  fail "the program printed an error"
fi
echo "PASS: New Game, OK, a whole hand to the showdown, a won and a lost match, Exit;"
echo "      screenshots in $shots/e2e-$tag-*.png"
