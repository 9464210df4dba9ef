# Shared by the install tests: a scratch folder and an install into it.
set -euo pipefail

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*" >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tessaro-install.XXXXXX")
chmod 755 "$scratch"
cleanup_scratch() {
  chmod -R u+w "$scratch" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup_scratch EXIT

# install_to DESTDIR: the build installed with prefix /usr below DESTDIR.
install_to() {
  DESTDIR="$1" cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log" >&2; fail "cmake --install"; }
}

# The paths an install must hold, relative to the prefix, for the flags given.
expected_paths() {
  echo share/applications/tessaro.desktop
  echo share/metainfo/org.tessaro.Tessaro.metainfo.xml
  echo share/man/man6/tessaro.6.gz
  echo share/man/man6/tessaro-sim.6.gz
  echo games/tessaro-sim
  echo share/doc/tessaro/copyright
  for flag in "$@"; do
    case $flag in
      --program) echo games/tessaro ;;
      --cards) echo share/tessaro/cards.dat ;;
      --icons)
        for n in 16 32 48 64 128 256; do echo "share/icons/hicolor/${n}x${n}/apps/tessaro.png"; done
        echo share/icons/hicolor/scalable/apps/tessaro.svg ;;
    esac
  done
}

# skip_if_installed: a tessaro installed on this machine is the owner's, and
# the test that would install over it is skipped.
skip_if_installed() {
  if dpkg-query -W -f='${Status}' tessaro 2>/dev/null | grep -q 'installed'; then
    skip "tessaro is already installed on this machine; not replacing it"
  fi
}

has_flag() { local f=$1; shift; for a in "$@"; do [ "$a" = "$f" ] && return 0; done; return 1; }

# package_deb FOLDER: the game's .deb that dpkg-buildpackage left there.
package_deb() {
  local debs=("$1"/tessaro_*.deb)
  [ -f "${debs[0]}" ] && echo "${debs[0]}"
}
