#!/usr/bin/env bash
# The translations as translators and Debian's tools see them:
#   - po/tessaro.pot is the template the English table and the desktop
#     entry and metainfo make now (scripts/update-po);
#   - every PO file of po/LINGUAS passes msgfmt --check (placeholders among
#     it) with every message translated and none fuzzy;
#   - every message still translates the English text of its id;
#   - the desktop entry and the metainfo carry every language.
#
#   check_po.sh SOURCE-DIR BUILD-DIR
set -euo pipefail
src=$1
build=$2
failed=0
fail() { echo "FAIL: $*"; failed=1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$src/scripts/update-po" --pot-only "$work/tessaro.pot" "$build"
if ! diff -u "$src/po/tessaro.pot" "$work/tessaro.pot" > "$work/pot.diff"; then
  cat "$work/pot.diff"
  fail "po/tessaro.pot is out of date: run scripts/update-po"
fi

codes=()
while read -r code; do
  case $code in '' | '#'*) continue ;; esac
  codes+=("$code")
done < "$src/po/LINGUAS"

# po/LINGUAS names the languages of the game's table, no more and no fewer.
if [ "$(printf '%s\n' "${codes[@]}" | sort)" != "$("$build/tools/tessaro-po-table" codes | sort)" ]; then
  fail "po/LINGUAS ($(echo "${codes[@]}")) and the table of languages ($(echo $("$build/tools/tessaro-po-table" codes))) differ"
fi

for code in "${codes[@]}"; do
  po=$src/po/$code.po
  if ! stats=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1); then
    fail "$code.po: msgfmt --check refuses it: $stats"
    continue
  fi
  echo "$code.po: $stats"
  case $stats in
    *fuzzy* | *untranslated* | *warning*) fail "$code.po: $stats" ;;
  esac
  # Every message of the template, and no other.
  if ! msgcmp --use-untranslated "$po" "$work/tessaro.pot" > "$work/cmp" 2>&1; then
    cat "$work/cmp"
    fail "$code.po: does not hold the template's messages"
  fi
  if [ -n "$(LC_ALL=C msgattrib --only-obsolete "$po")" ]; then
    fail "$code.po: holds obsolete messages"
  fi
done

# Stale translations (a msgid that is no longer the English text of its id).
"$build/tools/tessaro-po-table" table "$work/table.cpp" "$src/po" 2> "$work/stale"
if [ -s "$work/stale" ]; then
  cat "$work/stale"
  fail "the string table was made with messages left out"
fi

desktop=$build/packaging/tessaro.desktop
metainfo=$build/packaging/org.tessaro.Tessaro.metainfo.xml
for code in "${codes[@]}"; do
  grep -q "^Comment\[$code\]=" "$desktop" || fail "the desktop entry has no Comment[$code]"
  grep -q "^Keywords\[$code\]=.*;$" "$desktop" || fail "the desktop entry has no Keywords[$code]"
  # Newer msgfmt writes the language tag the BCP 47 way (pt-BR), with the
  # script where the language has several (zh_CN: zh-Hans-CN).
  tag="${code%%_*}"
  [ "$tag" = "$code" ] || tag="$tag-\([A-Z][a-z]\{3\}-\)\?${code#*_}"
  grep -q "<summary xml:lang=\"\(${code}\|${tag}\)\">" "$metainfo" ||
    fail "the metainfo has no summary in $code"
done
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the desktop entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses the metainfo"

[ $failed -eq 0 ] && echo "PASS: ${#codes[@]} translations checked"
exit $failed
