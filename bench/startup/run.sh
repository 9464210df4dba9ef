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
# With ATSPI_BUS=1 the runs happen inside a session bus that holds the
# AT-SPI bus (tests/support/atspi_session.sh), disabled as on a desktop where
# no screen reader runs: the case where the game's keeping its accessibility
# bridge on (ui/accessibility_bridge.h) costs something. The game is then
# also measured as built without that (tessaro_bridge_on_demand), in the same
# rounds.
#
# With SETTINGS=1 the game is also measured in the same rounds as a player
# set it up: with the coach on (Coach=1) and at 200 % (Zoom=200), each in a
# folder of its own, against the game with neither.
#
# usage: bench/startup/run.sh [build folder]   (RUNS=n rounds, at least 10;
#                                                IDLE_SECONDS=n; ATSPI_BUS=1;
#                                                SETTINGS=1)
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
atspi=${ATSPI_BUS:-0}
settings=${SETTINGS:-0}
minimal=$build/bin/tessaro_minimal_window
watch=$build/bin/tessaro_startup_watch
needed=("$build/bin/tessaro" "$build/bin/cards.dat" "$build/bin/tessaro-sound.so" "$minimal" "$watch")
[ "$atspi" = 1 ] && needed+=("$build/bin/tessaro_bridge_on_demand")
for file in "${needed[@]}"; do
  [ -e "$file" ] || { echo "missing $file: build the targets tessaro, tessaro_minimal_window, tessaro_startup_watch (and tessaro_bridge_on_demand for ATSPI_BUS=1)" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "Xvfb missing (package xvfb)" >&2; exit 2; }

started=()
if [ -z "${TESSARO_BENCH_WORK:-}" ]; then
  work=$(mktemp -d)
  cleanup() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
  }
  trap cleanup EXIT

  # The game as a player has it: its own folder, cards and sounds beside it,
  # no splash; the game built without keeping its bridge on in a folder of its own.
  if [ "$atspi" = 1 ]; then
    mkdir "$work/on-demand"
    stage_program "$build/bin/tessaro_bridge_on_demand" "$work/on-demand"
  fi
  if [ "$settings" = 1 ]; then
    for variant in coach:Coach=1 zoom:Zoom=200; do
      mkdir "$work/${variant%%:*}"
      stage_program "$build/bin/tessaro" "$work/${variant%%:*}"
      printf '[Configuration]\n%s\n' "${variant#*:}" > "$work/${variant%%:*}/config.ini"
    done
  fi
  stage_program "$build/bin/tessaro" "$work"  # last: its XDG folders are the ones exported

  if [ "$settings" = 1 ]; then
    start_xvfb "$work/xvfb.log" -screen 0 1920x1200x24 || exit 2  # room for 200 %
  else
    start_xvfb "$work/xvfb.log" || exit 2
  fi
  started+=("$xvfb_pid")
  if [ "$atspi" = 1 ]; then
    # The same script again inside a session bus with the AT-SPI bus.
    status=0
    TESSARO_BENCH_WORK=$work "$root/tests/support/atspi_session.sh" "$0" "$@" || status=$?
    exit "$status"
  fi
else
  work=$TESSARO_BENCH_WORK
  trap 'for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done' EXIT
fi
game=("$work/tessaro" -ns)
on_demand=("$work/on-demand/tessaro" -ns)
coach=("$work/coach/tessaro" -ns)
zoom=("$work/zoom/tessaro" -ns)

unset QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY
if [ "$atspi" = 1 ]; then
  echo "Start-up, memory and idle wake-ups on Xvfb with a disabled AT-SPI bus, $(nproc) cores, $runs rounds"
else
  echo "Start-up, memory and idle wake-ups on Xvfb, $(nproc) cores, $runs rounds"
fi

# ---- start-up ----
# Each line of rounds.txt: minimal's map paint map_cpu paint_cpu, then the
# game's, then (ATSPI_BUS=1) the on-demand game's.
"$watch" 674 "$minimal" > /dev/null  # warm the caches
"$watch" 674 "${game[@]}" > /dev/null 2>&1
[ "$atspi" = 1 ] && "$watch" 674 "${on_demand[@]}" > /dev/null 2>&1
for round in $(seq "$runs"); do
  o=
  if [ $((round % 2)) -eq 1 ]; then
    m=$("$watch" 674 "$minimal" 2>/dev/null); g=$("$watch" 674 "${game[@]}" 2>/dev/null)
    [ "$atspi" = 1 ] && o=$("$watch" 674 "${on_demand[@]}" 2>/dev/null)
  else
    [ "$atspi" = 1 ] && o=$("$watch" 674 "${on_demand[@]}" 2>/dev/null)
    g=$("$watch" 674 "${game[@]}" 2>/dev/null); m=$("$watch" 674 "$minimal" 2>/dev/null)
  fi
  # Columns 13.. (SETTINGS=1): the coach on (874 pixels wide), then 200 %.
  c=; z=
  if [ "$settings" = 1 ]; then
    if [ $((round % 2)) -eq 1 ]; then
      c=$("$watch" 874 "${coach[@]}" 2>/dev/null); z=$("$watch" 1348 "${zoom[@]}" 2>/dev/null)
    else
      z=$("$watch" 1348 "${zoom[@]}" 2>/dev/null); c=$("$watch" 874 "${coach[@]}" 2>/dev/null)
    fi
    [ "$atspi" = 1 ] || o="0 0 0 0"
  fi
  echo "$m $g $o $c $z" >> "$work/rounds.txt"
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

if [ "$atspi" = 1 ]; then
  read -r on_demand_rss on_demand_wakeups < <(measure "${on_demand[@]}")
  printf '\nThe game built without keeping its bridge on (tessaro_bridge_on_demand), same rounds:\n'
  printf '%-30s %10s %10s   %s\n' "median of $runs rounds" "on-demand" "tessaro" "tessaro / on-demand; on-demand / minimal"
  printf '%-30s %10.1f %10.1f   %.2f; %.2f\n' "exec to mapped, ms" "$(column_median 9)" "$game_map" \
    "$(ratio_median 5 9)" "$(ratio_median 9 1)"
  printf '%-30s %10.1f %10.1f   %.2f; %.2f\n' "exec to painted, ms" "$(column_median 10)" "$game_paint" \
    "$(ratio_median 6 10)" "$(ratio_median 10 2)"
  printf '%-30s %10.1f %10.1f   %.2f; %.2f\n' "CPU time to mapped, ms" "$(column_median 11)" "$game_cpu" \
    "$(ratio_median 7 11)" "$(ratio_median 11 3)"
  printf '%-30s %10.1f %10.1f   %+.1f MiB\n' "resident memory, MiB" \
    "$(awk -v k="$on_demand_rss" 'BEGIN {print k / 1024}')" "$(awk -v k="$game_rss" 'BEGIN {print k / 1024}')" \
    "$(awk -v g="$game_rss" -v o="$on_demand_rss" 'BEGIN {print (g - o) / 1024}')"
  printf '%-30s %10s %10s\n' "idle wake-ups per second" "$on_demand_wakeups" "$game_wakeups"
fi

if [ "$settings" = 1 ]; then
  read -r coach_rss coach_wakeups < <(measure "${coach[@]}")
  read -r zoom_rss zoom_wakeups < <(measure "${zoom[@]}")
  printf '\nThe game with the coach on (Coach=1) and at 200 %% (Zoom=200), same rounds:\n'
  printf '%-30s %10s %10s %10s   %s\n' "median of $runs rounds" "tessaro" "coach on" "200 %" \
    "coach / tessaro; 200 % / tessaro"
  for row in "exec to mapped, ms:5:13:17" "exec to painted, ms:6:14:18" "CPU time to mapped, ms:7:15:19"; do
    IFS=: read -r label gc cc zc <<< "$row"
    printf '%-30s %10.1f %10.1f %10.1f   %.2f; %.2f\n' "$label" "$(column_median "$gc")" \
      "$(column_median "$cc")" "$(column_median "$zc")" "$(ratio_median "$cc" "$gc")" \
      "$(ratio_median "$zc" "$gc")"
  done
  printf '%-30s %10.1f %10.1f %10.1f\n' "resident memory, MiB" "$(awk -v k="$game_rss" 'BEGIN {print k / 1024}')" \
    "$(awk -v k="$coach_rss" 'BEGIN {print k / 1024}')" "$(awk -v k="$zoom_rss" 'BEGIN {print k / 1024}')"
  printf '%-30s %10s %10s %10s\n' "idle wake-ups per second" "$game_wakeups" "$coach_wakeups" "$zoom_wakeups"
fi

missed=0
awk -v r="$map_ratio" 'BEGIN {exit !(r > 1.15)}' && { echo "MISSED: start-up"; missed=1; }
awk -v e="$extra_mb" 'BEGIN {exit !(e > 10)}' && { echo "MISSED: memory"; missed=1; }
awk -v g="$game_wakeups" -v m="$minimal_wakeups" 'BEGIN {exit !(g > m + 0.2)}' &&
  { echo "MISSED: idle wake-ups"; missed=1; }
[ "$missed" -eq 0 ] && echo "All three targets met."
exit "$missed"
