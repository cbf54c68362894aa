#!/usr/bin/env bash
# Runs a program under openbox on the X server that xvfb-run started: waits
# until openbox manages the screen, runs the program, then ends openbox.
set -euo pipefail
config=$(mktemp -d)
# The default settings, whatever the user running the tests has made his own.
XDG_CONFIG_HOME=$config openbox --sm-disable >"$config/openbox.log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; rm -rf "$config"' EXIT
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wm" 2>/dev/null || { cat "$config/openbox.log" >&2; echo "openbox ended" >&2; exit 1; }
  sleep 0.05
done
# Under AddressSanitizer: the X keyboard library copies names out of the X
# server's replies with strndup, which are not ended by a NUL; a strict check
# of the whole source string takes that for an overflow.
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
"$@"
