# Shared by the packaging tests: a check that fails records it and goes on,
# so one run reports every fault; the test fails at its end if any did.
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# check DESCRIPTION COMMAND...: runs the command, fails with the description when it fails.
check() {
  local what=$1
  shift
  "$@" || fail "$what"
}
finish() {
  [ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
  echo "all checks passed"
}
# The keyboard shortcuts every document lists, as "key<TAB>action".
shortcuts=(
  $'Ctrl+S\tUpdate' $'Ctrl+D\tDelete' $'Ctrl+P\tPrint' $'Ctrl+F\tFind' $'Ctrl+L\tAlarm' $'F1\tHelp' $'Ctrl+Q\tExit'
)
alarmShortcuts=($'Enter\tOK' $'Ctrl+D\tNo Alarm' $'F1\tHelp' $'Escape\tExit')
# lists_shortcuts NAME TEXTFILE: the text has a line "key ... action" for every shortcut.
lists_shortcuts() {
  local name=$1 file=$2 entry key action
  for entry in "${shortcuts[@]}" "${alarmShortcuts[@]}"; do
    key=${entry%%$'\t'*}
    action=${entry#*$'\t'}
    grep -Eq "^[[:space:]|]*${key//+/\\+}[[:space:]|]+${action}" "$file" || fail "$name does not list $key for $action"
  done
}
