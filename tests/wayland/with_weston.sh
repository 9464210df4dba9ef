#!/usr/bin/env bash
# with_weston.sh COMMAND...: runs COMMAND as a client of a Wayland compositor
# of its own: Weston with its desktop shell on the headless back end, drawing
# with the CPU renderer, its screenshooter allowed. COMMAND gets
# WAYLAND_DISPLAY, QT_QPA_PLATFORM=wayland and no DISPLAY, so nothing can
# fall back to X; the compositor is stopped when COMMAND ends.
set -euo pipefail
command -v weston >/dev/null || { echo "weston missing (package weston)" >&2; exit 1; }
dir=$(mktemp -d "${TMPDIR:-/tmp}/tessaro-weston.XXXXXX")
compositor=
finish() {
  [ -n "$compositor" ] && kill "$compositor" 2>/dev/null && wait "$compositor" 2>/dev/null
  rm -rf "$dir"
}
trap finish EXIT
mkdir -m 700 "$dir/runtime"
export XDG_RUNTIME_DIR=$dir/runtime
unset DISPLAY WAYLAND_SOCKET

# Weston 11 named its back ends and renderers; Weston 10 (Debian 12) takes
# the module and a switch.
major=$(weston --version 2>/dev/null | sed -n 's/^weston \([0-9]*\).*/\1/p')
if [ "${major:-0}" -ge 11 ]; then
  backend=(--backend=headless --renderer=pixman)
else
  backend=(--backend=headless-backend.so --use-pixman)
fi
# No animations: a screenshot shows the windows as they are, not a closed
# one fading out.
cat > "$dir/weston.ini" <<'INI'
[shell]
animation=none
close-animation=none
startup-animation=none
focus-animation=none
INI
weston "${backend[@]}" --config="$dir/weston.ini" --socket=tessaro-0 --width=1024 --height=768 \
  --idle-time=0 --debug --log="$dir/weston.log" > /dev/null 2>&1 &
compositor=$!
for _ in $(seq 200); do
  [ -S "$dir/runtime/tessaro-0" ] && break
  kill -0 "$compositor" 2>/dev/null || break
  sleep 0.05
done
[ -S "$dir/runtime/tessaro-0" ] || { cat "$dir/weston.log" >&2; echo "weston did not start" >&2; exit 1; }
export WAYLAND_DISPLAY=tessaro-0 QT_QPA_PLATFORM=wayland
"$@"
