#!/usr/bin/env bash
# Measures the game against a minimal Qt 6 Widgets window built the same
# way: start-up to the first turn of the event loop (both programs leave from
# a zero-timer when TESSARO_QUIT_AFTER_START is set), resident memory after
# start-up, and idle wake-ups (context switches of all threads) while nothing
# happens on screen. Runs under Xvfb when it is installed, else offscreen.
#
# usage: bench/startup/run.sh [build folder]   (RUNS=n, IDLE_SECONDS=n)
# Exit status 1 when a target is missed:
#   start-up <= 1.25 x minimal, memory <= minimal + 20 MB, wake-ups <= minimal.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${RUNS:-30}
idle_seconds=${IDLE_SECONDS:-5}
minimal=$build/bin/tessaro_minimal_window
for file in "$build/bin/tessaro" "$build/bin/cards.dat" "$minimal"; do
  [ -e "$file" ] || { echo "missing $file: build the targets tessaro and tessaro_minimal_window" >&2; exit 2; }
done

work=$(mktemp -d)
started=()
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The game as a player has it: its own folder, cards beside it, no splash.
cp "$build/bin/tessaro" "$work/tessaro"
ln -s "$build/bin/cards.dat" "$work/cards.dat"
game=("$work/tessaro" -ns)
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
mkdir -m 700 "$XDG_RUNTIME_DIR"

if command -v Xvfb >/dev/null; then
  exec 3> "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -nolisten local > /dev/null 2>&1 &
  started+=($!)
  exec 3>&-
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  export DISPLAY=:$(cat "$work/display")
  unset QT_QPA_PLATFORM
  where="Xvfb"
else
  export QT_QPA_PLATFORM=offscreen
  where="the offscreen platform"
fi
echo "Start-up, memory and idle wake-ups on $where, $(nproc) cores"

# ---- start-up ----
if command -v hyperfine >/dev/null; then
  TESSARO_QUIT_AFTER_START=1 hyperfine --shell=none --warmup 3 --runs "$runs" \
    --export-csv "$work/startup.csv" --command-name minimal "$minimal" \
    --command-name tessaro "${game[*]}" > "$work/hyperfine.txt"
  minimal_ms=$(awk -F, '$1=="minimal" {printf "%.1f", $2 * 1000}' "$work/startup.csv")
  game_ms=$(awk -F, '$1=="tessaro" {printf "%.1f", $2 * 1000}' "$work/startup.csv")
  tool="hyperfine, $runs runs each"
else
  mean_ms() {
    local total=0 t0 t1
    for _ in $(seq "$runs"); do
      t0=$(date +%s%N)
      TESSARO_QUIT_AFTER_START=1 "$@" > /dev/null 2>&1
      t1=$(date +%s%N)
      total=$((total + t1 - t0))
    done
    awk -v t="$total" -v n="$runs" 'BEGIN {printf "%.1f", t / n / 1e6}'
  }
  mean_ms "$minimal" > /dev/null  # warm the caches
  minimal_ms=$(mean_ms "$minimal")
  game_ms=$(mean_ms "${game[@]}")
  tool="a shell loop, $runs runs each"
fi

# ---- memory and idle wake-ups ----
switches() {  # context switches of every thread of process $1
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(non)?voluntary_ctxt_switches/ {n += $2} END {print n + 0}'
}
measure() {  # prints "rss_kB wakeups_per_second"
  "$@" > /dev/null 2>&1 &
  local pid=$!
  started+=("$pid")
  sleep 3  # start-up done, nothing moving on screen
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

ratio=$(awk -v g="$game_ms" -v m="$minimal_ms" 'BEGIN {printf "%.2f", g / m}')
extra_mb=$(awk -v g="$game_rss" -v m="$minimal_rss" 'BEGIN {printf "%.1f", (g - m) / 1024}')
printf '\n%-28s %12s %12s\n' "" "minimal" "tessaro"
printf '%-28s %12s %12s   ratio %s (target <= 1.25; %s)\n' "start-up, ms" "$minimal_ms" "$game_ms" "$ratio" "$tool"
printf '%-28s %12.1f %12.1f   +%s MB (target <= +20)\n' "resident memory, MB" \
  "$(awk -v k="$minimal_rss" 'BEGIN {print k / 1024}')" "$(awk -v k="$game_rss" 'BEGIN {print k / 1024}')" "$extra_mb"
printf '%-28s %12s %12s   (target: no more than minimal; %s s idle)\n' "idle wake-ups per second" \
  "$minimal_wakeups" "$game_wakeups" "$idle_seconds"

missed=0
awk -v r="$ratio" 'BEGIN {exit !(r > 1.25)}' && { echo "MISSED: start-up"; missed=1; }
awk -v e="$extra_mb" 'BEGIN {exit !(e > 20)}' && { echo "MISSED: memory"; missed=1; }
awk -v g="$game_wakeups" -v m="$minimal_wakeups" 'BEGIN {exit !(g > m + 0.2)}' &&
  { echo "MISSED: idle wake-ups"; missed=1; }
[ "$missed" -eq 0 ] && echo "All three targets met."
exit "$missed"
