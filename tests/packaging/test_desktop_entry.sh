#!/usr/bin/env bash
# The desktop entry validates without a hint and starts Norvane on the user's
# data folder; its two actions turn the start at login on and off.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
entry=$1/resources/norvane.desktop

report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate refuses the entry"
[ -z "$report" ] || fail "desktop-file-validate has remarks: $report"
# value KEY [GROUP]: the key's value in the group, by default the main one.
value() { sed -n "/^\[${2:-Desktop Entry}\]\$/,/^\[/s/^$1=//p" "$entry"; }
check "Exec starts Norvane with --desktop-data" [ "$(value Exec)" = "norvane --desktop-data" ]
check "one main category" [ "$(value Categories)" = "Office;" ]
check "a generic name" [ -n "$(value GenericName)" ]
check "keywords" [ -n "$(value Keywords)" ]
check "the icon is the one installed" [ "$(value Icon)" = norvane ]
check "the desktop shows the start until the window is up" [ "$(value StartupNotify)" = true ]
check "two actions" [ "$(value Actions)" = "start-at-login;no-start-at-login;" ]
check "the first action's name" [ "$(value Name 'Desktop Action start-at-login')" = "Start Norvane at Login" ]
check "the first action turns the start at login on" \
  [ "$(value Exec 'Desktop Action start-at-login')" = "norvane --autostart on" ]
check "the second action's name" [ "$(value Name 'Desktop Action no-start-at-login')" = "Do Not Start Norvane at Login" ]
check "the second action turns it off" [ "$(value Exec 'Desktop Action no-start-at-login')" = "norvane --autostart off" ]
finish
