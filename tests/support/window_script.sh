# Sourced by the scripts that play the built program under Xvfb, after
# `set -euo pipefail`; brings in xvfb.sh and stage.sh as well.
#
#   window_script NAME TOOL...
#
# checks that each TOOL is installed, makes the script's folder $work and
# sets up the end of the script: whatever way it ends, the programs it
# started (app_pid, and each pid in pids, resumed first in case it was
# stopped) and the X server are killed and $work removed. Then
#
#   fail MESSAGE
#
# prints the failure, keeps a screenshot of the screen as
# $shots/NAME-failure.png once the X server is up, and ends the script with
# status 1.
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
. "$(dirname "${BASH_SOURCE[0]}")/stage.sh"

window_script() {
  local tool
  failure_shot=$1
  shift
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "FAILED: $tool is not installed (packages xvfb, xdotool, imagemagick)" >&2
      exit 1
    fi
  done
  work=$(mktemp -d)
  xvfb_pid=
  app_pid=
  pids=()
  trap end_window_script EXIT
}

end_window_script() {
  local pid
  for pid in ${app_pid:+"$app_pid"} ${pids[@]+"${pids[@]}"}; do
    kill -CONT "$pid" 2>/dev/null || true
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}

fail() {
  echo "FAIL: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$shots/$failure_shot-failure.png" 2>/dev/null || true
  exit 1
}
