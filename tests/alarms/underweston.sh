#!/usr/bin/env bash
# Runs a program on a Wayland compositor of its own: a headless weston on a
# socket in a runtime folder of the test's own, with a private session bus
# for the notification service. Exits 77 (skipped) where there is no weston
# or no Wayland platform for Qt.
set -euo pipefail
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
if ! command -v weston >/dev/null; then
  echo "SKIP: weston is not installed (Debian's weston package)" >&2
  exit 77
fi
if ! ls "$plugins"/platforms/libqwayland-*.so >/dev/null 2>&1; then
  echo "SKIP: Qt's Wayland platform is not installed (Debian's qt6-wayland package)" >&2
  exit 77
fi
runtime=$(mktemp -d)
chmod 0700 "$runtime"
socket=norvane-test-$$
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
  --width=1280 --height=1024 >"$runtime/weston.log" 2>&1 &
compositor=$!
trap 'kill "$compositor" 2>/dev/null || true; wait "$compositor" 2>/dev/null || true; rm -rf "$runtime"' EXIT
# Waits up to 30 seconds, on a loaded machine, for weston to listen on its socket.
for _ in $(seq 600); do
  [ -S "$runtime/$socket" ] && break
  kill -0 "$compositor" 2>/dev/null || { echo "weston ended: $(cat "$runtime/weston.log")" >&2; exit 1; }
  sleep 0.05
done
[ -S "$runtime/$socket" ] || { echo "weston never listened on $socket: $(cat "$runtime/weston.log")" >&2; exit 1; }
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
unset DISPLAY
# Qt's Wayland client keeps memory of libwayland-client's, and of a plugin
# unloaded by the end, to the program's end, where no suppression can name
# the plugin's: under the sanitizers these programs do not look for leaks
# (every other report still ends them).
[ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
status=0
dbus-run-session -- "$@" || status=$?
exit "$status"
