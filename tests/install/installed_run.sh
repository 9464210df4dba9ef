#!/usr/bin/env bash
# Unpacks the Debian package that dpkg-buildpackage made (package_build.sh)
# into a scratch root, makes it read-only and starts the installed game under
# Xvfb from another folder, as an ordinary user whose
# HOME and XDG_CONFIG_HOME are scratch folders. Its window must appear and
# nothing may be written into the install tree.
build=$1
shift
. "$(dirname "$0")/common.sh"
. "$(dirname "$0")/../support/xvfb.sh"

has_flag --program "$@" || skip "the game (target tessaro) is not built in this tree"
for tool in Xvfb xdotool import convert; do
  command -v $tool >/dev/null || fail "$tool missing (packages xvfb, xdotool, imagemagick)"
done

root=$scratch/root
deb=$(package_deb "$build/package") || fail "no package in $build/package (install_debian_package_build makes it)"
echo "unpacking $(basename "$deb")"
dpkg-deb -x "$deb" "$root"
while read -r rel; do
  [ -e "$root/usr/$rel" ] || fail "not installed: /usr/$rel"
done < <(expected_paths "$@")
chmod -R a-w "$root"

# Root may write anywhere, so the game runs as nobody when the test is root.
as_user=()
user_home=$scratch/home
mkdir -p "$user_home" "$scratch/cwd"
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || fail "setpriv missing (package util-linux)"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --inh-caps=-all)
  chown 65534:65534 "$user_home" "$scratch/cwd"
fi

snapshot() { (cd "$root" && find . -printf '%p %M %s %T@\n' | sort && find . -type f -exec md5sum {} + | sort -k2); }
snapshot >"$scratch/before.txt"

# A display of our own, open to the unprivileged player (-ac).
game=
xvfb_pid=
finish() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  cleanup_scratch
}
trap finish EXIT
start_xvfb "$scratch/xvfb.log" -ac || fail "Xvfb did not start"

cd "$scratch/cwd"
env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" HOME="$user_home" \
  XDG_CONFIG_HOME="$user_home/.config" LANG=C.UTF-8 \
  "${as_user[@]}" "$root/usr/games/tessaro" -ns >"$scratch/game.log" 2>&1 &
game=$!

window=
for _ in $(seq 150); do
  window=$(xdotool search --onlyvisible --name '^Tessaro ver\.5\.00a$' 2>/dev/null | head -n1) || true
  [ -n "$window" ] && break
  kill -0 "$game" 2>/dev/null || break
  sleep 0.2
done
if [ -z "$window" ]; then
  cat "$scratch/game.log"
  fail "the installed game showed no window"
fi
echo "window $window: $(xdotool getwindowname "$window"), $(xdotool getwindowgeometry "$window" | tail -n +2 | xargs)"
kill -0 "$game" || fail "the game ended by itself"
runner=$(id -u)
[ ${#as_user[@]} -gt 0 ] && runner=65534
[ "$(stat -c %u "/proc/$game")" = "$runner" ] || fail "the game does not run as user $runner"

# find_window TITLE: the visible window of that exact title, waited for.
find_window() {
  local w=
  for _ in $(seq 50); do
    w=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) || true
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.2
  done
  return 1
}
# gone WINDOW: waits until the window is no longer shown.
gone() {
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.2
  done
  return 1
}
# game_menu N: item N of the Game menu (1 New Game, 2 Backshirt).
game_menu() {
  xdotool mousemove --window "$window" 24 8 click 1
  sleep 0.5
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
}

# Start-up reads the settings and writes nothing: the per-user folder comes
# with the first change.
[ ! -e "$user_home/.config/tessaro" ] || fail "start-up made $user_home/.config/tessaro"

# The card-back choice reaches the per-user settings file. The chooser's
# cells are 72 pixels apart from (16, 16), six to a row; cell 7 is back 60.
game_menu 2
chooser=$(find_window 'Select Shirt') || fail "Game, Backshirt opened no chooser"
xdotool mousemove --window "$chooser" 52 180 click 1
gone "$chooser" || fail "the chooser stayed open after a back was chosen"
user_ini=$user_home/.config/tessaro/config.ini
[ -f "$user_ini" ] || fail "no per-user settings file $user_ini"
tr -d '\r' <"$user_ini" | grep -qx 'Backshirt=60' || { cat "$user_ini"; fail "Backshirt=60 not in $user_ini"; }
echo "card back 60 stored in $user_ini"

# A match and a hand: her picture and both hands appear.
game_menu 1
partners=$(find_window 'Choice Players') || fail "Game, New Game opened no partner dialog"
xdotool mousemove --window "$partners" 292 332 click 1
gone "$partners" || fail "the partner dialog stayed open after Ok"
xdotool mousemove --window "$window" 40 435 click 1
sleep 1
import -display "$DISPLAY" -window root "$build/install-e2e/installed-notice.png" || true
# The move notice closes itself after two seconds.
sleep 1.5
shots=$build/install-e2e
mkdir -p "$shots"
shot=$shots/installed-hand.png
import -display "$DISPLAY" -window "$window" "$shot" || fail "no screenshot"
echo "screenshot: $shot"
# Plain table green has no spread; cards and a picture do. Places are the
# window's client places shifted down by the 18-pixel menu bar.
spread() { convert "$shot" -crop "$1" +repage -colorspace Gray -format '%[fx:standard_deviation]' info:; }
for area in "partner's cards:361x97+8+74" "player's cards:361x97+8+202" "partner picture:281x369+384+34"; do
  sd=$(spread "${area#*:}")
  echo "${area%%:*}: spread $sd"
  awk -v v="$sd" 'BEGIN { exit !(v > 0.05) }' || fail "no ${area%%:*} shown"
done

xdotool windowclose "$window" 2>/dev/null || kill "$game"
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
game=
cat "$scratch/game.log"

snapshot >"$scratch/after.txt"
diff -u "$scratch/before.txt" "$scratch/after.txt" || fail "the game changed its install tree"
[ -z "$(ls -A "$scratch/cwd")" ] || fail "the game wrote into its working folder: $(ls -A "$scratch/cwd")"
echo "install tree unchanged; nothing written to the working folder"
