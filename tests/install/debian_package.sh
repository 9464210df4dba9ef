#!/usr/bin/env bash
# Checks the file list of the package that dpkg-buildpackage made (see
# package_build.sh) against an install of the build, and (as root only)
# installs it with dpkg -i and removes it with dpkg -r, after which none of
# its files may be left.
build=$1
shift
. "$(dirname "$0")/common.sh"
command -v dpkg-deb >/dev/null || fail "dpkg-deb missing (package dpkg)"
deb=$(package_deb "$build/package") || fail "no package in $build/package (install_debian_package_build makes it)"
echo "package: $(basename "$deb")"
dpkg-deb -f "$deb"

# The files of the package are exactly those of an install.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub(/^\./, "", $6); print $6}' | sort >"$scratch/deb.list"
install_to "$scratch/root"
(cd "$scratch/root" && find . ! -type d | sed 's/^\.//' | sort) >"$scratch/install.list"
diff -u "$scratch/install.list" "$scratch/deb.list" || fail "package and install differ"
while read -r rel; do
  grep -qxF "/usr/$rel" "$scratch/deb.list" || fail "not in the package: /usr/$rel"
done < <(expected_paths "$@")
if has_flag --program "$@"; then
  dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "no library dependencies found by shlibdeps"
  # Qt's own buttons and menus follow the game's language from Qt's translations.
  [[ $(dpkg-deb -f "$deb" Depends) == *qt6-translations-l10n* ]] ||
    fail "the package does not depend on qt6-translations-l10n"
fi
# The desktop entry in every language of the game.
desktop_entry=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/tessaro.desktop)
grep -q '^Comment\[de\]=' <<<"$desktop_entry" || fail "the packaged desktop entry is not translated"

if [ "$(id -u)" -ne 0 ]; then
  skip "dpkg -i / dpkg -r need root; the package was built and checked"
fi
skip_if_installed
# dpkg DPKG-ARGS...: dpkg, waiting for a package manager that holds the lock.
dpkg_waiting() {
  for _ in $(seq 60); do
    dpkg "$@" >"$scratch/dpkg.log" 2>&1 && { cat "$scratch/dpkg.log"; return 0; }
    grep -q 'lock' "$scratch/dpkg.log" || break
    sleep 5
  done
  cat "$scratch/dpkg.log"
  return 1
}
dpkg_waiting -i "$deb" || fail "dpkg -i"
remove() { dpkg_waiting -r tessaro || fail "dpkg -r"; }
dpkg -L tessaro | sort >"$scratch/installed.list"
while read -r f; do
  [ -e "$f" ] || { remove; fail "listed in the package but not installed: $f"; }
  grep -qxF "$f" "$scratch/installed.list" || { remove; fail "dpkg -L does not list $f"; }
done <"$scratch/deb.list"
if has_flag --program "$@"; then
  # Without a display: it must print and leave before any window is made.
  version=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 /usr/games/tessaro --version 2>&1) ||
    { remove; fail "tessaro --version: $version"; }
  echo "tessaro --version: $version"
fi
remove
if dpkg-query -W -f='${Status}' tessaro 2>/dev/null | grep -qv 'not-installed'; then
  fail "dpkg still knows tessaro: $(dpkg-query -W -f='${Status}' tessaro)"
fi
# Every file must be gone, and the package's own folders with them; folders
# shared with other packages stay.
while read -r f; do
  if [ -d "$f" ] && ! [ -L "$f" ]; then
    case $f in */tessaro) fail "left behind: $f" ;; esac
  elif [ -e "$f" ] || [ -L "$f" ]; then
    fail "left behind: $f"
  fi
done <"$scratch/installed.list"
echo "installed with dpkg -i, removed with dpkg -r, nothing left"
