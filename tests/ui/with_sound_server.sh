#!/usr/bin/env bash
# with_sound_server.sh COMMAND...: runs COMMAND beside a PulseAudio server of
# its own that plays into a null sink, so that sounds load and play as on a
# desktop without a sound card. The server lives in a scratch folder and is
# stopped when COMMAND ends.
set -euo pipefail
command -v pulseaudio >/dev/null || { echo "pulseaudio missing (package pulseaudio)" >&2; exit 1; }
dir=$(mktemp -d "${TMPDIR:-/tmp}/tessaro-sound.XXXXXX")
server=
finish() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$dir"
}
trap finish EXIT
mkdir -p "$dir/runtime" "$dir/home"
chmod 700 "$dir/runtime"
HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime XDG_CONFIG_HOME=$dir/home/.config \
  DBUS_SESSION_BUS_ADDRESS=disabled: \
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --system=no \
  --disable-shm=yes --log-target=file:"$dir/pulseaudio.log" \
  -L module-null-sink \
  -L "module-native-protocol-unix socket=$dir/runtime/native auth-anonymous=1" &
server=$!
for _ in $(seq 100); do
  [ -S "$dir/runtime/native" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
[ -S "$dir/runtime/native" ] || { cat "$dir/pulseaudio.log" >&2; echo "the sound server did not start" >&2; exit 1; }
PULSE_SERVER=unix:$dir/runtime/native "$@"
