# Sourced by the scripts that play the built program under Xvfb, after
# `set -euo pipefail`; brings in xvfb.sh and stage.sh as well.
#
#   window_script NAME TOOL...
#
# checks that each TOOL is installed ("atspi": the AT-SPI library for
# Python), makes the script's folder $work, and sets up the script's end:
# whatever way it ends, the programs it started (app_pid, and each pid in
# pids, resumed first in case it was stopped) and the X server are killed
# and $work is removed.
#
#   fail MESSAGE
#
# prints the failure, keeps a screenshot of the screen as
# $shots/NAME-failure.png once the X server is up (in a script with a
# folder for screenshots, $shots), and ends the script with status 1.
#
#   await_end
#
# gives the program (app_pid) five seconds to end: sets status to its exit
# status and clears app_pid, or leaves status empty while it still runs.
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
. "$(dirname "${BASH_SOURCE[0]}")/stage.sh"

window_script() {
  local tool package
  failure_shot=$1
  shift
  for tool in "$@"; do
    if [ "$tool" = atspi ]; then
      /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null || {
        echo "FAILED: the AT-SPI client library for Python is missing (package python3-pyatspi)" >&2
        exit 1
      }
    elif ! command -v "$tool" >/dev/null; then
      case $tool in
        Xvfb) package=xvfb ;;
        import | convert) package=imagemagick ;;
        *) package=$tool ;;
      esac
      echo "FAILED: $tool is not installed (package $package)" >&2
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
  if [ -n "${DISPLAY:-}" ] && [ -n "${shots:-}" ]; then
    import -window root "$shots/$failure_shot-failure.png" 2>/dev/null || true
  fi
  exit 1
}

await_end() {
  status=
  for _ in $(seq 100); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      wait "$app_pid" && status=0 || status=$?
      app_pid=
      return
    fi
    sleep 0.05
  done
}
