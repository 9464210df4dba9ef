#!/usr/bin/env bash
# Plays Tessaro with keys alone while Orca, the screen reader Debian ships,
# listens, and checks what Orca spoke: Xvfb, a session bus of its own with
# the AT-SPI bus (tests/support/atspi_session.sh), a PulseAudio server with a null sink, speech-dispatcher with
# espeak-ng (started by Orca), Orca with its default settings and a debug
# log, then the game. orca_client.py presses the keys and reads the log.
#
# usage: orca.sh <tessaro executable> <English|Russian|German|Chinese> [transcript file]
# (the card file and the sound module are the ones built beside the program)
#
# Orca refuses to start while a process named "orca" of the same user runs
# anywhere on the machine. Started as root, each run takes a user of its own
# from the accounts that every Debian has (the session bus needs an account
# behind a user), claimed with a lock for as long as the run lasts, so that
# matches in other languages, or another test run, play beside it; an
# account whose Orca runs already (another root's run) is passed over. Started
# as any other user, or with every account claimed, the runs wait for each
# other (orca_client.py).
if [ "$(id -u)" = 0 ] && [ -z "${TESSARO_ORCA_USER:-}" ]; then
  # The folder of the X servers' sockets is root's, as the other tests' X
  # servers expect: the first server of a fresh machine must not make it as
  # another user.
  [ -d /tmp/.X11-unix ] || install -d -m 1777 /tmp/.X11-unix
  for account in nobody games man lp news uucp proxy backup list irc; do
    uid=$(id -u "$account" 2>/dev/null) || continue
    # An Orca of this account already runs, perhaps in another root of the
    # machine, whose lock files this one does not see: another account.
    pgrep -u "$uid" -x orca >/dev/null 2>&1 && continue
    exec 9>"/tmp/tessaro-orca-$account.lock"
    if flock -n 9; then
      export TESSARO_ORCA_USER=$account
      if [ -n "${3:-}" ]; then
        : >"$3" && chown "$uid" "$3"
      fi
      exec setpriv --reuid "$uid" --regid "$(id -g "$account")" --clear-groups "$0" "$@"
    fi
    exec 9>&-
  done
fi
. "$(dirname "$0")/../support/xvfb.sh"
. "$(dirname "$0")/../support/stage.sh"

program=$1
language=$2
transcript=${3:-}
here=$(cd "$(dirname "$0")" && pwd)

for tool in Xvfb xdotool pulseaudio orca speech-dispatcher; do
  command -v "$tool" >/dev/null || {
    echo "FAILED: $tool is missing (packages xvfb, xdotool, pulseaudio, orca, speech-dispatcher)" >&2
    exit 1
  }
done
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null || {
  echo "FAILED: the AT-SPI client library for Python is missing (package python3-pyatspi)" >&2
  exit 1
}

if [ -z "${TESSARO_ORCA_INNER:-}" ]; then
  work=$(mktemp -d)
  xvfb_pid=
  cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    if [ -n "${TESSARO_KEEP:-}" ]; then echo "kept $work" >&2; else rm -rf "$work"; fi
  }
  trap cleanup EXIT
  stage_program "$program" "$work" "$language" || exit 1
  export HOME=$TESSARO_STAGE_HOME
  # Orca's preferences and speech-dispatcher's files stay in this run's folders.
  export XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache XDG_STATE_HOME=$work/state
  mkdir -p "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
  # The session's locale, as a player's desktop sets it for Chinese: Orca
  # speaks its own words in it and, with its default settings, asks
  # speech-dispatcher for the language of LANG (zh-CN), for which espeak-ng
  # takes its Mandarin voice (cmn). A locale the machine has not generated is
  # made in this run's folder from the definitions of the package locales:
  # without it speech-dispatcher refuses to start ("setlocale: No such file or
  # directory") and nothing is heard, while Orca, its Python fallen back to
  # C.UTF-8, would ask for English.
  case $language in
    Chinese) session_locale=zh_CN.UTF-8 ;;
    *) session_locale= ;;
  esac
  if [ -n "$session_locale" ]; then
    if [ "$(LC_ALL=$session_locale locale charmap 2>/dev/null)" != UTF-8 ]; then
      mkdir -p "$work/locale"
      localedef -i "${session_locale%.*}" -f UTF-8 "$work/locale/$session_locale" \
        > "$work/localedef.log" 2>&1
      export LOCPATH=$work/locale
      if [ "$(LC_ALL=$session_locale locale charmap 2>/dev/null)" != UTF-8 ]; then
        echo "FAILED: the locale $session_locale cannot be made (package locales): $(cat "$work/localedef.log")" >&2
        exit 1
      fi
    fi
    # LANG alone, as a desktop's session has it.
    for variable in $(compgen -e | grep '^LC_'); do unset "$variable"; done
    unset LANGUAGE
    export LANG=$session_locale
  fi
  start_xvfb "$work/xvfb.log" || exit 1
  # Where a desktop's window manager would put the focus, before Orca grabs
  # its modifier key there (with none, Orca 51 finds no Insert key at all).
  /usr/bin/python3 "$here/../support/focus_root.py" || exit 1
  # The same script again inside a session bus with the AT-SPI bus, which end with it.
  TESSARO_ORCA_INNER=$work "$here/../support/atspi_session.sh" "$0" "$@"
  exit $?
fi

work=$TESSARO_ORCA_INNER
started=()
finish() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  # speech-dispatcher, which Orca started, and its speech module, found by this run's folders.
  for pid in $(pgrep -u "$(id -u)" -f 'speech-dispatcher|sd_' || true); do
    if grep -qsxz "XDG_RUNTIME_DIR=$work/runtime" "/proc/$pid/environ"; then
      kill "$pid" 2>/dev/null || true
    fi
  done
}
trap finish EXIT

# Busy processes at the priority of Orca and the game for the whole run, as a
# compile on a player's machine makes them: Orca answers Qt late for keys,
# and every key must still act. TESSARO_ORCA_BUSY sets how many (0: none).
for _ in $(seq "${TESSARO_ORCA_BUSY:-2}"); do
  (while :; do :; done) &
  started+=($!)
done

# Speech goes to a sound server of this run that plays into nothing, so that
# it takes the time it takes and one message can cut off another.
speech_sound=$work/runtime/speech-sound
pulseaudio --daemonize=no --exit-idle-time=-1 --disable-shm=yes -n \
  -L module-null-sink -L "module-native-protocol-unix socket=$speech_sound" \
  > "$work/pulseaudio.log" 2>&1 &
started+=($!)
for _ in $(seq 100); do
  [ -S "$speech_sound" ] && break
  sleep 0.1
done
[ -S "$speech_sound" ] || { echo "FAIL: the sound server for speech did not start: $(cat "$work/pulseaudio.log")" >&2; exit 1; }

# The client starts Orca and the game (see orca_client.py).
ORCA_SOUND_SERVER=unix:$speech_sound /usr/bin/python3 -B "$here/orca_client.py" \
  "$language" "$work" "$transcript"
