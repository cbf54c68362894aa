#!/usr/bin/env bash
# The real program on a private Xvfb display: with its window up it maps
# neither Qt's print support nor CUPS, and the menu's text print loads both,
# from the print module beside the program.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../packaging/checks.sh"
norvane=$1
# Under AddressSanitizer the X keyboard library's strndup reads past a string
# it was given with its length, which the strict check takes for a fault.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")

# No print server: the print ends in the box offering a PDF file, which is left open.
mkdir -m 0700 "$work/runtime"
mkdir "$work/data"
(cd "$work/data" && exec env -u QT_QPA_PLATFORM CUPS_SERVER="$work/nobody.sock" XDG_RUNTIME_DIR="$work/runtime" \
  timeout 120 "$norvane") >"$work/norvane.out" 2>&1 &
pids+=($!)
# timeout runs the program as its child.
for _ in $(seq 100); do
  pid=$(pgrep -P "${pids[-1]}" -x norvane || true)
  [ -n "$pid" ] && break
  sleep 0.1
done
[ -n "$pid" ] || { echo "FAIL: norvane did not start: $(cat "$work/norvane.out")" >&2; exit 1; }

# printing PID: the printing libraries the process has mapped, one per line.
printing() { grep -oE 'lib(Qt6PrintSupport|cups)\.so[^ ]*' "/proc/$1/maps" | sed -E 's/\.so.*/.so/' | sort -u; }

window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" --name '^Norvane' | head -n 1) ||
  { echo "FAIL: no window of norvane came up: $(cat "$work/norvane.out")" >&2; exit 1; }
check "with its window up, norvane maps no printing library: $(printing "$pid" | tr '\n' ' ')" \
  [ -z "$(printing "$pid")" ]
check "the print module is not loaded at start-up" bash -c "! grep -q norvaneprint.so /proc/$pid/maps"

xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers alt+f
sleep 0.5
xdotool key p
loaded=
for _ in $(seq 100); do
  [ "$(printing "$pid" | tr '\n' ' ')" = "libQt6PrintSupport.so libcups.so " ] && loaded=1 && break
  sleep 0.1
done
check "the menu's print loads Qt's print support and CUPS: $(printing "$pid" | tr '\n' ' ')" [ -n "$loaded" ]
check "the print module beside the program is loaded" \
  grep -q "$(dirname "$(readlink -f "$norvane")")/norvaneprint.so" "/proc/$pid/maps"
finish
