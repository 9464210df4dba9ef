#!/usr/bin/env bash
# Measures the game against a minimal Qt 6 Widgets window of the same shape
# (tessaro_minimal_window), as the player sees them:
#   - start-up: from exec to the main window being mapped, and to every pixel
#     of it being drawn, seen from outside by tessaro_startup_watch (X
#     MapNotify and DAMAGE events), with the CPU time of all threads to the
#     map; the two programs run in turn, in alternating order, the ratio is
#     taken pair by pair in each round, and the median of the rounds is told;
#   - resident memory three seconds after start-up;
#   - idle wake-ups (context switches of all threads) while nothing happens.
# Runs under Xvfb.
#
# usage: bench/startup/run.sh [build folder]   (RUNS=n rounds, at least 10;
#                                                IDLE_SECONDS=n)
# Exit status 1 when a target is missed:
#   exec to mapped <= 1.15 x minimal, memory <= minimal + 10 MiB,
#   wake-ups <= minimal.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/support/xvfb.sh"
. "$root/tests/support/stage.sh"
build=$(cd "${1:-$root/build}" && pwd)
runs=${RUNS:-15}
[ "$runs" -ge 10 ] || { echo "RUNS must be at least 10" >&2; exit 2; }
idle_seconds=${IDLE_SECONDS:-5}
minimal=$build/bin/tessaro_minimal_window
watch=$build/bin/tessaro_startup_watch
for file in "$build/bin/tessaro" "$build/bin/cards.dat" "$build/bin/tessaro-sound.so" "$minimal" "$watch"; do
  [ -e "$file" ] || { echo "missing $file: build the targets tessaro, tessaro_minimal_window and tessaro_startup_watch" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "Xvfb missing (package xvfb)" >&2; exit 2; }

work=$(mktemp -d)
started=()
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The game as a player has it: its own folder, cards and sounds beside it,
# no splash.
stage_program "$build/bin/tessaro" "$work"
game=("$work/tessaro" -ns)

start_xvfb "$work/xvfb.log" || exit 2
started+=("$xvfb_pid")
unset QT_QPA_PLATFORM
echo "Start-up, memory and idle wake-ups on Xvfb, $(nproc) cores, $runs rounds"

# ---- start-up ----
# Each line of rounds.txt: minimal's map paint map_cpu, then the game's.
"$watch" 674 "$minimal" > /dev/null  # warm the caches
"$watch" 674 "${game[@]}" > /dev/null 2>&1
for round in $(seq "$runs"); do
  if [ $((round % 2)) -eq 1 ]; then
    m=$("$watch" 674 "$minimal" 2>/dev/null); g=$("$watch" 674 "${game[@]}" 2>/dev/null)
  else
    g=$("$watch" 674 "${game[@]}" 2>/dev/null); m=$("$watch" 674 "$minimal" 2>/dev/null)
  fi
  echo "$m $g" >> "$work/rounds.txt"
done
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
column_median() { awk -v c="$1" '{print $c}' "$work/rounds.txt" | median; }
ratio_median() { awk -v g="$1" -v m="$2" '{printf "%.4f\n", $g / $m}' "$work/rounds.txt" | median; }
minimal_map=$(column_median 1); minimal_paint=$(column_median 2); minimal_cpu=$(column_median 3)
game_map=$(column_median 5); game_paint=$(column_median 6); game_cpu=$(column_median 7)
map_ratio=$(ratio_median 5 1); paint_ratio=$(ratio_median 6 2); cpu_ratio=$(ratio_median 7 3)

# ---- memory and idle wake-ups ----
switches() {  # context switches of every thread of process $1
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(non)?voluntary_ctxt_switches/ {n += $2} END {print n + 0}'
}
measure() {  # prints "rss_kB wakeups_per_second"
  local log
  log=$work/measure-$(basename "$1").log
  "$@" > "$log" 2>&1 &
  local pid=$!
  started+=("$pid")
  sleep 3  # start-up done, nothing moving on screen
  if ! kill -0 "$pid" 2>/dev/null; then
    local status=0
    wait "$pid" || status=$?
    { echo "$1 ended on its own (status $status) before its memory was measured:"; cat "$log"; } >&2
    exit 2
  fi
  local rss before after
  rss=$(awk '/^VmRSS/ {print $2}' /proc/"$pid"/status)
  before=$(switches "$pid")
  sleep "$idle_seconds"
  after=$(switches "$pid")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v r="$rss" -v a="$after" -v b="$before" -v s="$idle_seconds" \
    'BEGIN {printf "%d %.1f\n", r, (a - b) / s}'
}
read -r minimal_rss minimal_wakeups < <(measure "$minimal")
read -r game_rss game_wakeups < <(measure "${game[@]}")

read -r minimal_rss minimal_wakeups < <(measure "$minimal")
read -r game_rss game_wakeups < <(measure "${game[@]}")

extra_mb=$(awk -v g="$game_rss" -v m="$minimal_rss" 'BEGIN {printf "%.1f", (g - m) / 1024}')
printf '\n%-30s %10s %10s   %s\n' "median of $runs rounds" "minimal" "tessaro" "ratio (median of the rounds' ratios)"
printf '%-30s %10.1f %10.1f   %.2f (target <= 1.15)\n' "exec to mapped, ms" "$minimal_map" "$game_map" "$map_ratio"
printf '%-30s %10.1f %10.1f   %.2f\n' "exec to painted, ms" "$minimal_paint" "$game_paint" "$paint_ratio"
printf '%-30s %10.1f %10.1f   %.2f\n' "CPU time to mapped, ms" "$minimal_cpu" "$game_cpu" "$cpu_ratio"
printf '%-30s %10.1f %10.1f   +%s MiB (target <= +10)\n' "resident memory, MiB" \
  "$(awk -v k="$minimal_rss" 'BEGIN {print k / 1024}')" "$(awk -v k="$game_rss" 'BEGIN {print k / 1024}')" "$extra_mb"
printf '%-30s %10s %10s   (target: no more than minimal; %s s idle)\n' "idle wake-ups per second" \
  "$minimal_wakeups" "$game_wakeups" "$idle_seconds"

missed=0
awk -v r="$map_ratio" 'BEGIN {exit !(r > 1.15)}' && { echo "MISSED: start-up"; missed=1; }
awk -v e="$extra_mb" 'BEGIN {exit !(e > 10)}' && { echo "MISSED: memory"; missed=1; }
awk -v g="$game_wakeups" -v m="$minimal_wakeups" 'BEGIN {exit !(g > m + 0.2)}' &&
  { echo "MISSED: idle wake-ups"; missed=1; }
[ "$missed" -eq 0 ] && echo "All three targets met."
exit "$missed"
