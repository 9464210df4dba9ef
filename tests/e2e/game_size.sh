#!/usr/bin/env bash
# A new size in the middle of a hand: the built program under Xvfb deals a
# hand, then Ctrl++ makes it 150 %. The game starts again in the same
# process, drawn at 150 %, and plays on from the kept match: the player's
# cards are on the table, not the empty table of a new start. Then Exit.
#
# usage: game_size.sh <tessaro executable> <screenshot folder>
set -euo pipefail
. "$(dirname "$0")/../support/window_script.sh"

program=$1
shots=$2

window_script game-size Xvfb xdotool import convert

stage_program "$program" "$work" English || fail "the program cannot be staged"
start_xvfb "$work/xvfb.log" -screen 0 1280x1024x24 || fail "Xvfb did not start"
(cd "$work" && exec ./tessaro -ns) > "$work/tessaro.log" 2>&1 &
app_pid=$!

# Waits for the main window WIDTH pixels wide; prints its id.
main_window() {
  local id WIDTH HEIGHT X Y SCREEN WINDOW
  for _ in $(seq 400); do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(cat "$work/tessaro.log")"
    for id in $(xdotool search --onlyvisible --name '^Tessaro ver\.5\.00a$' 2>/dev/null || true); do
      eval "$(xdotool getwindowgeometry --shell "$id")"
      if [ "$WIDTH" = "$1" ]; then
        echo "$id"
        return
      fi
    done
    sleep 0.05
  done
  fail "no main window $1 pixels wide"
}

# The colour of pixel (x, y) of window $1, as ImageMagick names it.
pixel() {
  import -window "$1" "$work/shot.png"
  convert "$work/shot.png" -format "%[pixel:p{$2,$3}]" info:
}

# Waits until match.txt differs from $1 ("missing" for no file).
wait_kept() {
  for _ in $(seq 400); do
    [ "$(cat "$work/match.txt" 2>/dev/null || echo missing)" != "$1" ] && return
    sleep 0.05
  done
  fail "match.txt was not written"
}

main=$(main_window 674)
eval "$(xdotool getwindowgeometry --shell "$main")"
menu_height=$((HEIGHT - 440))
xdotool mousemove --sync $((X + 20)) $((Y + menu_height / 2)) click 1
sleep 0.3
xdotool key --delay 100 Down Return
dialog=
for _ in $(seq 200); do
  dialog=$(xdotool search --onlyvisible --name '^Choice Players$' 2>/dev/null | tail -1 || true)
  [ -n "$dialog" ] && break
  sleep 0.05
done
[ -n "$dialog" ] || fail "no partner dialog"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove --sync $((X + 292)) $((Y + 332)) click 1
wait_kept missing
started=$(cat "$work/match.txt")
eval "$(xdotool getwindowgeometry --shell "$main")"
for _ in $(seq 20); do  # Deal, once the button takes it
  xdotool mousemove --sync $((X + 35)) $((Y + menu_height + 418)) click 1
  sleep 0.3
  [ "$(cat "$work/match.txt")" != "$started" ] && break
done
wait_kept "$started"
sleep 2.5  # the move notice closes by itself
dealt=$(cat "$work/match.txt")

xdotool windowfocus --sync "$main"
xdotool key ctrl+plus
larger=$(main_window 1011)
kill -0 "$app_pid" || fail "the game did not start again in its own process"
grep -q '^Zoom=150' "$work/config.ini" || fail "the size is not in config.ini: $(cat "$work/config.ini")"
eval "$(xdotool getwindowgeometry --shell "$larger")"
[ "$HEIGHT" -gt 660 ] || fail "the window is $WIDTH x $HEIGHT at 150 %"
menu_height=$(((HEIGHT - 660)))
# Inside the top edge of his first card (at 8..81, 184..281 at 100 %): a
# card face is white there, the table green. A sanitized game on a busy
# machine takes its time to draw the kept hand again: up to a minute by the
# clock, however long each look takes.
colour=
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
  colour=$(pixel "$larger" $((44 * 3 / 2)) $((menu_height + 188 * 3 / 2)))
  case "$colour" in srgb\(25[0-5],25[0-5],25[0-5]\) | white) break ;; esac
  sleep 0.1
done
case "$colour" in
  srgb\(25[0-5],25[0-5],25[0-5]\) | white) ;;
  *) fail "his cards are not on the table after the new start (the pixel is $colour)" ;;
esac
import -window root "$shots/game-size-150.png"
[ "$(cat "$work/match.txt")" = "$dealt" ] || fail "the kept match changed with the size"

xdotool windowfocus --sync "$larger"
xdotool key ctrl+q
await_end
[ "$status" = 0 ] || fail "the program did not end with status 0 after Exit (${status:-still running})"
echo "PASS: a new size in the middle of a hand: 150 % in the same process, the hand on the table;"
echo "      screenshot $shots/game-size-150.png"
