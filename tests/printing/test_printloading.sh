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
# gone PID: true once the process has ended (a child of this shell is then a zombie until waited for).
gone() { [ ! -e "/proc/$1" ] || [ "$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null)" = Z ]; }
# The program first, while its display is still there: a logout's SIGTERM
# closes its open box and ends it (timeout passes the signal on). One that
# does not end within 30 s is killed, and the test fails saying so.
cleanup() {
  local status=$? i p
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    p=${pids[i]}
    kill "$p" 2>/dev/null || true
    if ! within 30 gone "$p"; then
      echo "FAIL: $(cat "/proc/$p/comm") did not end within 30 s of SIGTERM; killed" >&2
      pkill -KILL -P "$p" || true
      kill -KILL "$p" 2>/dev/null || true
      status=1
    fi
    wait "$p" 2>/dev/null || true
  done
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
# within SECONDS COMMAND...: true once the command succeeds, polled until
# SECONDS have passed. Each wait is long enough for a loaded machine: only a
# fault waits it out, and the failure says what never came.
within() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

exec 3>"$work/display"
# An X server resets as its last client leaves, and refuses clients
# meanwhile: a look for the window before the program has connected would
# leave the program to meet a reset.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
within 30 [ -s "$work/display" ] ||
  { echo "FAIL: Xvfb did not give its display within 30 s: $(cat "$work/xvfb.log")" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$work/display")

# No print server: the print ends in the box offering a PDF file, which is left open.
mkdir -m 0700 "$work/runtime"
mkdir "$work/data"
(cd "$work/data" && exec env -u QT_QPA_PLATFORM CUPS_SERVER="$work/nobody.sock" XDG_RUNTIME_DIR="$work/runtime" \
  timeout 240 "$norvane") >"$work/norvane.out" 2>&1 &
pids+=($!)
# timeout runs the program as its child.
started() {
  pid=$(pgrep -P "${pids[-1]}" -x norvane) && [ -n "$pid" ] && return 0
  kill -0 "${pids[-1]}" 2>/dev/null || { echo "FAIL: norvane ended at once: $(cat "$work/norvane.out")" >&2; exit 1; }
  return 1
}
within 30 started || { echo "FAIL: norvane did not start within 30 s: $(cat "$work/norvane.out")" >&2; exit 1; }

# printing PID: the printing libraries the process has mapped, one per line.
printing() { grep -oE 'lib(Qt6PrintSupport|cups)\.so[^ ]*' "/proc/$1/maps" | sed -E 's/\.so.*/.so/' | sort -u; }

# The program's visible windows named Norvane, one per line: its window, and its menus once open.
shown() { xdotool search --onlyvisible --pid "$pid" --name '^Norvane' 2>/dev/null; }
up() { window=$(shown | head -n 1) && [ -n "$window" ]; }
within 60 up || { echo "FAIL: no window of norvane came up within 60 s: $(cat "$work/norvane.out")" >&2; exit 1; }
check "with its window up, norvane maps no printing library: $(printing "$pid" | tr '\n' ' ')" \
  [ -z "$(printing "$pid")" ]
check "the print module is not loaded at start-up" bash -c "! grep -q norvaneprint.so /proc/$pid/maps"

# No window manager gives the focus: it is asked for until the X server says the window has it.
focused() { xdotool windowfocus "$window" 2>/dev/null && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }
within 30 focused || { echo "FAIL: the window did not take the keyboard focus within 30 s" >&2; exit 1; }
xdotool key --clearmodifiers alt+f
menu() { shown | grep -qvx "$window"; }
within 30 menu || { echo "FAIL: Alt+F opened no menu within 30 s: $(cat "$work/norvane.out")" >&2; exit 1; }
xdotool key p
loaded() { [ "$(printing "$pid" | tr '\n' ' ')" = "libQt6PrintSupport.so libcups.so " ]; }
within 60 loaded ||
  fail "within 60 s the menu's print did not load Qt's print support and CUPS: $(printing "$pid" | tr '\n' ' ')"
check "the print module beside the program is loaded" \
  grep -q "$(dirname "$(readlink -f "$norvane")")/norvaneprint.so" "/proc/$pid/maps"
finish
