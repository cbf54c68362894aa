#!/usr/bin/env bash
# scripts/run without any display says so in one line and ends at once,
# before it installs or builds anything.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
source_dir=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 bash "$source_dir/scripts/run" >"$out" 2>&1 || status=$?
check "scripts/run ends with status 1, not $status" [ "$status" -eq 1 ]
check "scripts/run says it in one line: $(cat "$out")" [ "$(wc -l <"$out")" -eq 1 ]
check "the line names the missing display" grep -q "no display" "$out"
finish
