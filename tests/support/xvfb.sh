# Sourced by the test scripts that need an X server of their own.
#
#   start_xvfb LOG [EXTRA XVFB OPTIONS...]
#
# starts Xvfb on a display number of its own and sets DISPLAY and xvfb_pid
# (the caller stops it). Only its socket file in /tmp is listened on: no TCP,
# no abstract socket, so servers of other test runs or other roots on the
# machine cannot be reached by mistake. The number is picked at random and
# kept only when this server holds its lock file: servers started together
# with -displayfd and no abstract socket all take :0 and unlink one another's
# socket file, while a numbered server refuses a number that is locked. The
# server is ready once a client is answered: its socket file can be there
# before it listens (a stale one from a server killed earlier, or its own
# between bind and listen), and a program started then cannot connect.
# The server never resets: by default it does when its last client leaves,
# which the readiness check itself is, and a program that connects while it
# resets is refused ("could not connect to display").
start_xvfb() {
  local log=$1 number tries
  shift
  DISPLAY=
  xvfb_pid=
  for _ in $(seq 50); do
    number=$((200 + RANDOM % 700))
    Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -nolisten local -noreset "$@" > "$log" 2>&1 &
    xvfb_pid=$!
    for tries in $(seq 200); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      if [ -S "/tmp/.X11-unix/X$number" ] && grep -qs "^ *$xvfb_pid\$" "/tmp/.X$number-lock" &&
        DISPLAY=:$number xdotool getdisplaygeometry >/dev/null 2>&1; then
        export DISPLAY=:$number
        return 0
      fi
      sleep 0.05
    done
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  done
  echo "Xvfb did not start: $(cat "$log")" >&2
  return 1
}
