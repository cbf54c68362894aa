#!/usr/bin/env bash
# Without a display: scripts/run says so in one line and ends at once, before
# it installs or builds anything; the program refuses a wrong command line
# with status 1 and one line, answers --help and --version, and starts on
# the platform its -platform option names.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
source_dir=$1 norvane=$2
work=$(mktemp -d)
pid=
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime")
out=$work/out err=$work/err

status=0
"${headless[@]}" timeout 60 bash "$source_dir/scripts/run" >"$out" 2>&1 || status=$?
[ "$status" -ne 124 ] || fail "scripts/run did not end within 60 s"
check "scripts/run ends with status 1, not $status" [ "$status" -eq 1 ]
check "scripts/run says it in one line: $(cat "$out")" [ "$(wc -l <"$out")" -eq 1 ]
check "the line names the missing display" grep -q "no display" "$out"

# run ENVIRONMENT ARGS...: runs the program in an empty folder of its own, with
# the environment headless or offscreen; its status lands in status.
run() {
  local environment=("${headless[@]}")
  [ "$1" = offscreen ] && environment+=(QT_QPA_PLATFORM=offscreen)
  shift
  rm -rf "$work/folder"
  mkdir "$work/folder"
  status=0
  (cd "$work/folder" && exec "${environment[@]}" timeout 60 "$norvane" "$@") >"$out" 2>"$err" || status=$?
  [ "$status" -ne 124 ] || fail "norvane $* did not end within 60 s"
}

# Each wrong command line, with what its one line says; the options are
# read before anything is asked of a display or made in the folder.
refused=(
  "--bogus|Norvane: Unknown option 'bogus'."
  "-x|Norvane: Unknown option 'x'."
  "-x --bogus|Norvane: Unknown options: x, bogus."
  "memo.txt|Norvane takes no arguments besides its options: memo.txt"
  "--desktop-data extra words|Norvane takes no arguments besides its options: extra words"
  "--desktop-data=foo|Norvane: Unexpected value after '--desktop-data'."
  "--version=2|Norvane: Unexpected value after '--version'."
  "-platform|Norvane: Missing value after '-platform'."
  "-platform offscreen --bogus|Norvane: Unknown option 'bogus'."
  "--help --bogus|Norvane: Unknown option 'bogus'."
)
for environment in headless offscreen; do
  for entry in "${refused[@]}"; do
    read -ra arguments <<<"${entry%%|*}"
    line=${entry#*|}
    run "$environment" "${arguments[@]}"
    what="$environment, norvane ${arguments[*]}"
    check "$what ends with status 1, not $status" [ "$status" -eq 1 ]
    check "$what says \"$line\" alone on the standard error, not \"$(cat "$err")\"" [ "$(cat "$err")" = "$line" ]
    check "$what writes nothing on the standard output" [ ! -s "$out" ]
    check "$what makes nothing in its folder" [ -z "$(ls -A "$work/folder")" ]
  done
done

# The console's answers need no display.
for arguments in --help -h --help-all --version -v "-platform offscreen --version"; do
  read -ra words <<<"$arguments"
  run headless "${words[@]}"
  check "norvane $arguments answers with status 0, not $status: $(cat "$err")" [ "$status" -eq 0 ]
  check "norvane $arguments answers on the standard output" [ -s "$out" ]
  check "norvane $arguments makes nothing in its folder" [ -z "$(ls -A "$work/folder")" ]
done
run headless --version
check "--version is one line naming Norvane: $(cat "$out")" grep -qx 'Norvane [0-9][0-9.]*' "$out"
run headless --help
check "--help names --desktop-data" grep -q -- '--desktop-data' "$out"
grep -q -- '-platform' "$out" && fail "--help lists Qt's options, which are for --help-all"
run headless --help-all
check "--help-all lists Qt's options" grep -q -- '--platform' "$out"

# Qt's own options stay the application's: -platform picks the offscreen
# platform, and the program starts on it without a display.
for option in -platform --platform; do
  mkdir -p "$work/started$option"
  (cd "$work/started$option" && exec "${headless[@]}" timeout 60 "$norvane" "$option" offscreen) >"$out" 2>&1 &
  pid=$!
  for tries in $(seq 300); do
    [ -e "$work/started$option/Memos.dat" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  check "norvane $option offscreen starts and makes its data files: $(cat "$out")" [ -e "$work/started$option/Memos.dat" ]
  check "norvane $option offscreen runs on after start-up" kill -0 "$pid"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
done
finish
