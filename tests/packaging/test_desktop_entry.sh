#!/usr/bin/env bash
# The desktop entry validates without a hint and starts Norvane on the user's data folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
entry=$1/resources/norvane.desktop

report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate refuses the entry"
[ -z "$report" ] || fail "desktop-file-validate has remarks: $report"
value() { sed -n "s/^$1=//p" "$entry"; }
check "Exec starts Norvane with --desktop-data" [ "$(value Exec)" = "norvane --desktop-data" ]
check "one main category" [ "$(value Categories)" = "Office;" ]
check "a generic name" [ -n "$(value GenericName)" ]
check "keywords" [ -n "$(value Keywords)" ]
check "the icon is the one installed" [ "$(value Icon)" = norvane ]
finish
