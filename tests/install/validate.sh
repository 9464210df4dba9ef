#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo that an install ships pass
# the freedesktop and AppStream validators.
build=$1
. "$(dirname "$0")/common.sh"
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate missing (package desktop-file-utils)"
command -v appstreamcli >/dev/null || fail "appstreamcli missing (package appstream)"

install_to "$scratch/root"
shopt -s nullglob
desktops=("$scratch"/root/usr/share/applications/*.desktop)
metainfos=("$scratch"/root/usr/share/metainfo/*.xml)
[ ${#desktops[@]} -gt 0 ] || fail "no desktop entry installed"
[ ${#metainfos[@]} -gt 0 ] || fail "no metainfo installed"
for f in "${desktops[@]}"; do
  echo "desktop-file-validate $(basename "$f")"
  out=$(desktop-file-validate "$f" 2>&1) || { echo "$out"; fail "$f"; }
  # Hints are fine; errors and warnings are not.
  if grep -E 'error:|warning:' <<<"$out"; then fail "$f"; fi
done
for f in "${metainfos[@]}"; do
  echo "appstreamcli validate --no-net $(basename "$f")"
  appstreamcli validate --no-net --explain "$f" || fail "$f"
done
