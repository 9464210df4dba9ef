#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments while it plays, again and
# again, and checks after every kill that the kept match is one whole text
# the game takes (its own reader, through tessaro-sim), that no kept file was
# ever set aside as damaged, and that Continue takes up what was left.
#
# usage: kill_torture.sh <tessaro executable> <tessaro-sim executable>
# KILLS (default 500) rounds; KILL_SEED makes the moments repeatable.
set -euo pipefail
. "$(dirname "$0")/../support/xvfb.sh"
. "$(dirname "$0")/../support/stage.sh"

program=$1
sim=$2
kills=${KILLS:-500}

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "FAILED: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  if [ -n "$xvfb_pid" ] && ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "Xvfb has ended: $(tail -5 "$work/xvfb.log")" >&2
  fi
  echo "display $DISPLAY: $(ls -la /tmp/.X11-unix/ 2>&1 | grep "X${DISPLAY#:}\$" || echo no socket)" >&2
  tail -5 "$work/xvfb.log" >&2
  timeout 5 xdpyinfo 2>&1 | head -3 >&2 || echo "xdpyinfo cannot connect either" >&2
  exit 1
}

stage_program "$program" "$work" || fail "the program cannot be staged"
export HOME=$work/home
# The server would reset whenever its last client (the killed game) is gone,
# and refuse connections meanwhile.
start_xvfb "$work/xvfb.log" || fail "Xvfb did not start"
RANDOM=${KILL_SEED:-$$}

window() {
  local id
  for _ in $(seq 400); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    kill -0 "$app_pid" 2>/dev/null || return 1
    sleep 0.025
  done
  return 1
}

# What a player presses: deal, call, raises, marks, discard, a fold now and
# then, Return for the result boxes.
keys=(d c c c c F5 F6 F7 1 2 3 4 5 x x Return Return Return f)
continued=0
started=0
kept_after_kill=0
for round in $(seq "$kills"); do
  (cd "$work" && exec ./tessaro -NS) > "$work/tessaro.log" 2>&1 &
  app_pid=$!
  main=$(window "Tessaro ver.5.00a") || fail "round $round: no main window: $(cat "$work/tessaro.log")"
  xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
  if [ -e "$work/match.txt" ]; then
    xdotool key --clearmodifiers ctrl+r
    continued=$((continued + 1))
  else
    xdotool key --clearmodifiers ctrl+n
    window "Choice Players" >/dev/null || fail "round $round: no partner dialog"
    # The modal dialog has the keyboard: Return is its Ok.
    for _ in $(seq 100); do
      [ -e "$work/match.txt" ] && break
      xdotool key Return 2>/dev/null || true
      sleep 0.05
    done
    [ -e "$work/match.txt" ] || fail "round $round: Ok did not start a match"
    started=$((started + 1))
  fi
  # Some moves, then the kill at a moment of its own.
  presses=$((RANDOM % 12))
  for _ in $(seq "$presses"); do
    xdotool key --clearmodifiers "${keys[RANDOM % ${#keys[@]}]}" 2>/dev/null || true
    sleep "0.0$((RANDOM % 10))"
  done
  sleep "0.$((RANDOM % 10))$((RANDOM % 10))"
  kill -9 "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=

  if compgen -G "$work/*.damaged-*" >/dev/null; then
    fail "round $round: a kept file was set aside: $(ls "$work") $(cat "$work/tessaro.log")"
  fi
  if [ -e "$work/match.txt" ]; then
    kept_after_kill=$((kept_after_kill + 1))
    "$sim" play --resume "$work/match.txt" --hands 1 --seed 1 > "$work/sim.out" 2> "$work/sim.err" ||
      fail "round $round: the kept match is not whole: $(cat "$work/sim.err"); $(cat "$work/match.txt")"
    grep -q '^invariant_violations: 0$' "$work/sim.out" ||
      fail "round $round: the kept match plays on against the rules: $(cat "$work/sim.out")"
  fi
  if [ -e "$work/record.txt" ]; then
    tail -n 1 "$work/record.txt" | grep -qx end || fail "round $round: the record is cut short"
  fi
done
hands=0
[ -e "$work/record.txt" ] && hands=$(awk '/^partner-/ { n += $5 } END { print n + 0 }' "$work/record.txt")
echo "kills: $kills, matches continued: $continued, started: $started," \
  "kept match whole after a kill: $kept_after_kill, hands played to their end: $hands"
[ "$hands" -gt 0 ] || fail "no hand was played to its end: the keys did not reach the game"
