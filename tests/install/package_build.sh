#!/usr/bin/env bash
# package_build.sh BUILD SOURCE: builds the Debian package from the source
# tree with dpkg-buildpackage (scripts/package, the suite itself being the
# check) into BUILD/package, for the package tests that follow, and holds
# its .deb and .changes to lintian: no errors and no warnings.
build=$1
source=$2
. "$(dirname "$0")/common.sh"
for tool in dpkg-buildpackage dpkg-deb lintian; do
  command -v $tool >/dev/null || fail "$tool missing (packages dpkg-dev, lintian)"
done

out=$build/package
PACKAGE_DIR=$out DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" \
  "$source/scripts/package" -Pnocheck >"$scratch/package.log" 2>&1 ||
  { tail -n 60 "$scratch/package.log" >&2; fail "scripts/package (dpkg-buildpackage)"; }
# The compilers and dpkg's tools have nothing to say about the build.
if grep -E ': warning: |^dpkg-[a-z]+: warning: ' "$scratch/package.log"; then
  fail "the package build printed warnings (above)"
fi
deb=$(package_deb "$out") || fail "dpkg-buildpackage made no tessaro_*.deb in $out"
changes=$(ls "$out"/tessaro_*.changes)
echo "built $(basename "$deb") and $(basename "$changes")"
dpkg-deb -f "$deb"

# The package's version is the program's.
version=$(dpkg-deb -f "$deb" Version)
grep -q "set(TESSARO_VERSION_TEXT \"$version\")" "$source/CMakeLists.txt" ||
  fail "package version $version is not the program's (CMakeLists.txt)"

# Lintian may not run as root without a notice; its findings are the point.
# Informational tags are listed and allowed: spelling-error-in-binary, for
# one, finds words by chance in the bytes of the embedded JPEG pictures.
lintian --info --display-info --pedantic "$changes" >"$out/lintian.txt" 2>&1 || true
echo "lintian findings on the .changes and the .deb (also in $out/lintian.txt):"
grep -E '^[EWIPX]: ' "$out/lintian.txt" || echo "  none"
! grep -qE '^[EW]: ' "$out/lintian.txt" || fail "lintian reports errors or warnings"
