#!/usr/bin/env bash
# norvane(1) reads without a warning from mandoc and man, has a NAME line for
# whatis, and documents the option, the data files and every shortcut;
# with the user guide, it quotes the question of the window's close box.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
source_dir=$1
page=$source_dir/docs/norvane.1
text=$(mktemp)
trap 'rm -f "$text"' EXIT

check "mandoc finds faults" mandoc -Tlint -Wwarning "$page"
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns: $warnings"
check "lexgrog finds no NAME line" lexgrog "$page"
MANWIDTH=200 man -l "$page" 2>/dev/null | col -b >"$text"
for word in --desktop-data --data-folder --autostart XDG_CONFIG_HOME XDG_DATA_HOME .local/share/norvane /var/lib/norvane "adduser NAME norvane" Memos.dat Book.dat; do
  grep -qF -- "$word" "$text" || fail "the man page does not mention $word"
done
# Both documents quote what the window's close box asks while a memo is being
# written, as the program asks it; the guide's lines are joined first.
question="New Memo is being added, do you wish to save it?"
grep -rqF -- "\"$question\"" "$source_dir/src" || fail "the program no longer asks \"$question\""
check "the man page quotes the close box's question" grep -qF -- "$question" <(tr -s ' \n' ' ' <"$text")
check "the user guide quotes the close box's question" \
  grep -qF -- "$question" <(tr -s ' \n' ' ' <"$source_dir/docs/Norvane.txt")
lists_shortcuts "the man page" "$text"
lists_shortcuts "the user guide" "$source_dir/docs/Norvane.txt"
lists_shortcuts "README.md" "$source_dir/README.md"
finish
