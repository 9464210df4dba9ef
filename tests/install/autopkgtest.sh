#!/usr/bin/env bash
# autopkgtest.sh BUILD SOURCE: Debian's autopkgtest runs the package's own
# tests (debian/tests/control) against the .deb that package_build.sh made,
# installed on this machine (the "null" testbed), as Debian's CI runs them
# whenever a package the game depends on changes. The package is removed
# again afterwards.
build=$1
source=$2
. "$(dirname "$0")/common.sh"
command -v autopkgtest >/dev/null || fail "autopkgtest missing (package autopkgtest)"
deb=$(package_deb "$build/package") || fail "no package in $build/package (install_debian_package_build makes it)"
[ "$(id -u)" -eq 0 ] || skip "autopkgtest installs the package; that needs root"
skip_if_installed
# The tests of the source tree as it is, not a copy git would give.
status=0
autopkgtest --no-built-binaries --output-dir "$scratch/out" --summary-file "$scratch/summary" \
  "$deb" "$source/" -- null >"$scratch/autopkgtest.log" 2>&1 || status=$?
dpkg -r tessaro >"$scratch/remove.log" 2>&1 || { cat "$scratch/remove.log"; fail "dpkg -r tessaro"; }
cat "$scratch/autopkgtest.log"
echo "summary:"
cat "$scratch/summary"
[ $status -eq 0 ] || fail "autopkgtest exited $status"
for name in play-a-hand simulator; do
  grep -qE "^$name +PASS" "$scratch/summary" || fail "the test $name did not pass"
done
echo "autopkgtest: every test of debian/tests/control passed against $(basename "$deb")"
