#!/usr/bin/env bash
# Runs a command inside a session bus of its own that holds the AT-SPI bus,
# as a desktop session has them: dbus-run-session, then at-spi-bus-launcher
# (the registry starts on the first call to it). The bus starts disabled
# (org.a11y.Status IsEnabled false) until a screen reader or the command
# enables it. The bus, the launcher and the registry end with the command.
#
# usage: atspi_session.sh COMMAND [ARGUMENTS...]   (DISPLAY set beforehand)
set -euo pipefail
launcher=/usr/libexec/at-spi-bus-launcher
for tool in dbus-run-session dbus-send "$launcher"; do
  command -v "$tool" >/dev/null || {
    echo "FAILED: $tool is missing (packages dbus, at-spi2-core)" >&2
    exit 1
  }
done

if [ -z "${TESSARO_ATSPI_SESSION:-}" ]; then
  # The same script again inside a session bus that ends with it.
  TESSARO_ATSPI_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
unset TESSARO_ATSPI_SESSION

log=$(mktemp)
bus_pid=
finish() {
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null || true
  rm -f "$log"
}
trap finish EXIT

"$launcher" --launch-immediately > "$log" 2>&1 &
bus_pid=$!
address=
for _ in $(seq 200); do
  address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ' || true)
  [ -n "$address" ] && break
  sleep 0.1
done
[ -n "$address" ] || { echo "FAIL: the AT-SPI bus did not start: $(cat "$log")" >&2; exit 1; }

status=0
"$@" || status=$?
exit "$status"
