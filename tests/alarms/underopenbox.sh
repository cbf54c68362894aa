#!/usr/bin/env bash
# Runs a program on an X server of its own, started by xvfb-run, under
# openbox: waits until openbox manages the screen, runs the program, then
# ends openbox.
set -euo pipefail
if [ "${1:-}" != --inside ]; then
  # xvfb-run -a takes the first free number from the one given: a number of
  # its own keeps it clear of the servers other test runs on this machine hold.
  # An X server resets as its last client leaves, and refuses clients
  # meanwhile: the polls below would leave openbox to meet a reset.
  exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24 -noreset" bash "$0" --inside "$@"
fi
shift
# wait_for COMMAND...: true once the command succeeds, polled for 30 seconds
# (a loaded machine may take that long; what comes early ends the wait).
wait_for() {
  local end=$((SECONDS + 30))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.05
  done
}
wait_for xprop -root || { echo "the X server $DISPLAY did not answer within 30 s" >&2; exit 1; }
config=$(mktemp -d)
wm=
trap '[ -z "$wm" ] || { kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; }; rm -rf "$config"' EXIT
# The default settings, whatever the user running the tests has made his own.
start_wm() {
  XDG_CONFIG_HOME=$config openbox --sm-disable >"$config/openbox.log" 2>&1 &
  wm=$!
}
# Said on the standard error as it was before wait_for silenced the command.
exec 4>&2
# An openbox that ended before it managed the screen (it has failed once to
# open the display on a loaded machine) is said and started again, three
# times at most.
starts=1
manages() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
running() {
  if ! kill -0 "$wm" 2>/dev/null; then
    echo "openbox ended: $(cat "$config/openbox.log")" >&4
    [ "$starts" -lt 3 ] || exit 1
    starts=$((starts + 1))
    start_wm
    return 1
  fi
  manages
}
start_wm
wait_for running || { echo "openbox did not manage the screen within 30 s: $(cat "$config/openbox.log")" >&2; exit 1; }
# Under AddressSanitizer: the X keyboard library copies names out of the X
# server's replies with strndup, which are not ended by a NUL; a strict check
# of the whole source string takes that for an overflow.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
"$@"
