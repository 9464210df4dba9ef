#!/usr/bin/env bash
# reproducible.sh BUILD SOURCE: builds the Debian package a second time, in
# another folder, later, with another umask, time zone and parallelism, and
# requires every .deb to be byte for byte the one in BUILD/package.
build=$1
source=$2
. "$(dirname "$0")/common.sh"
first=$build/package
package_deb "$first" >/dev/null || fail "no package in $first (install_debian_package_build makes it)"

second=$scratch/elsewhere/again
mkdir -p "$second"
(umask 077 && PACKAGE_DIR=$second TZ=Pacific/Kiritimati DEB_BUILD_OPTIONS="nocheck parallel=1" \
  "$source/scripts/package" -Pnocheck) >"$scratch/package.log" 2>&1 ||
  { tail -n 60 "$scratch/package.log" >&2; fail "second scripts/package"; }

status=0
for deb in "$first"/*.deb; do
  name=$(basename "$deb")
  if cmp -s "$deb" "$second/$name"; then
    echo "same bytes: $name ($(stat -c %s "$deb") bytes, sha256 $(sha256sum <"$deb" | cut -c1-16)...)"
    continue
  fi
  status=1
  echo "DIFFERENT: $name" >&2
  if command -v diffoscope >/dev/null; then
    diffoscope "$deb" "$second/$name" >&2 || true
  else
    a=$scratch/a b=$scratch/b
    mkdir -p "$a" "$b"
    dpkg-deb -R "$deb" "$a/$name" && dpkg-deb -R "$second/$name" "$b/$name"
    diff -r "$a/$name" "$b/$name" >&2 || true
    diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$second/$name") >&2 || true
  fi
done
[ $status -eq 0 ] || fail "two builds of the same source differ"
echo "two builds of the same source give the same packages"
