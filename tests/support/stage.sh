# Sourced by the test and bench scripts that start the built program.
#
#   stage_program PROGRAM FOLDER [LANGUAGE]
#
# puts the program into FOLDER as a player has it: a copy of the executable
# (a copy, not a link, so that it keeps config.ini in FOLDER and not in the
# build tree), with the card file and the sound module beside it, both of
# which must have been built next to PROGRAM. With LANGUAGE, FOLDER/config.ini
# holds that language. The run gets folders of its own in FOLDER: runtime,
# config and home (exported as XDG_RUNTIME_DIR, XDG_CONFIG_HOME and
# TESSARO_STAGE_HOME; HOME is left to the caller), and no sound server to
# reach (PULSE_SERVER points nowhere), so that it never plays into the
# machine's sound or reads the machine's settings.
stage_program() {
  local program=$1 folder=$2 language=${3:-} bin file
  bin=$(dirname "$(realpath "$program")")
  for file in cards.dat tessaro-sound.so; do
    if [ ! -e "$bin/$file" ]; then
      echo "stage_program: $bin/$file is missing: build the target tessaro, which makes it" >&2
      return 1
    fi
  done
  cp "$program" "$folder/tessaro"
  ln -s "$bin/cards.dat" "$folder/cards.dat"
  ln -s "$bin/tessaro-sound.so" "$folder/tessaro-sound.so"
  if [ -n "$language" ]; then
    printf '[Configuration]\nLanguage=%s\n' "$language" > "$folder/config.ini"
  fi
  mkdir -p -m 700 "$folder/runtime" "$folder/config" "$folder/home"
  export XDG_RUNTIME_DIR=$folder/runtime XDG_CONFIG_HOME=$folder/config
  export TESSARO_STAGE_HOME=$folder/home
  export PULSE_SERVER=unix:/nonexistent/tessaro-no-sound
}
