#!/usr/bin/env bash
# norvane --autostart [on|off], without a display, in a scratch configuration
# folder: the entry it writes and removes, the line it prints, its status.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
source_dir=$1 norvane=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The menu's entry, main group only, without its actions.
expected=$(sed -n '/^\[Desktop Entry\]$/,/^\[/{/^\[Desktop Action/d;/^Actions=/d;/^$/d;p}' "$source_dir/resources/norvane.desktop")

# run NAME STATUS STREAM LINE ENV... -- ARGS...: runs Norvane with the
# environment changes ENV (as env takes them) and ARGS, and checks that it
# ends with STATUS, having printed exactly LINE on STREAM (out or err) and
# nothing on the other; LINE "*" takes any one line.
run() {
  local name=$1 status=$2 stream=$3 line=$4 environment=()
  shift 4
  while [ "$1" != -- ]; do
    environment+=("$1")
    shift
  done
  shift
  local got=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${environment[@]}" timeout 60 "$norvane" "$@" \
    >"$work/out" 2>"$work/err" || got=$?
  [ "$got" -ne 124 ] || fail "$name: did not end within 60 s"
  local other=err
  [ "$stream" = out ] || other=out
  check "$name: ends with $status, not $got" [ "$got" -eq "$status" ]
  check "$name: one line on the standard $stream: $(cat "$work/$stream")" [ "$(wc -l <"$work/$stream")" -eq 1 ]
  [ "$line" = "*" ] || check "$name: the line is \"$line\": $(cat "$work/$stream")" [ "$(cat "$work/$stream")" = "$line" ]
  check "$name: nothing on the standard $other: $(cat "$work/$other")" [ ! -s "$work/$other" ]
}

config=$work/config
file=$config/autostart/norvane.desktop
on="Norvane starts at login: $file"
off="Norvane does not start at login: no $file"
at=(XDG_CONFIG_HOME="$config" HOME="$work/home-unused")

run "none yet" 0 out "$off" "${at[@]}" -- --autostart
check "asking writes nothing" [ ! -e "$config" ]
run "on" 0 out "$on" "${at[@]}" -- --autostart on
check "the entry is the menu's, without its actions" [ "$(cat "$file")" = "$expected" ]
check "the folders made are the user's alone" [ "$(stat -c %a "$config/autostart")" = 700 ]
report=$(desktop-file-validate "$file" 2>&1) || fail "desktop-file-validate refuses the entry written"
[ -z "${report:-}" ] || fail "desktop-file-validate has remarks on the entry written: $report"
first=$(md5sum <"$file")
run "on again" 0 out "$on" "${at[@]}" -- --autostart on
check "on again leaves the same entry" [ "$(md5sum <"$file")" = "$first" ]
run "on, asked" 0 out "$on" "${at[@]}" -- --autostart
run "off" 0 out "$off" "${at[@]}" -- --autostart off
check "off removes the entry" [ ! -e "$file" ]
run "off again" 0 out "$off" "${at[@]}" -- --autostart=off
run "on, joined" 0 out "$on" "${at[@]}" -- -autostart=on
check "on, joined, writes the entry" [ "$(cat "$file")" = "$expected" ]

# A desktop's settings turn an entry off by marking it; on writes it afresh.
printf '%s\nHidden=true\n' "$expected" >"$file"
run "turned off by the desktop" 0 out "Norvane does not start at login: $file turns it off" "${at[@]}" -- --autostart
run "on over the desktop's mark" 0 out "$on" "${at[@]}" -- --autostart on
check "the mark is gone" [ "$(cat "$file")" = "$expected" ]

# Without XDG_CONFIG_HOME, or with a relative one, the entry goes under HOME.
home_file=$work/home/.config/autostart/norvane.desktop
run "unset" 0 out "Norvane starts at login: $home_file" -u XDG_CONFIG_HOME HOME="$work/home" -- --autostart on
check "unset: the entry is under HOME" [ "$(cat "$home_file")" = "$expected" ]
run "relative" 0 out "Norvane does not start at login: no $home_file" XDG_CONFIG_HOME=relative HOME="$work/home" \
  -- --autostart off
check "relative: the entry under HOME is gone" [ ! -e "$home_file" ]

# Faults: one line on the standard error, status 1, nothing written.
refused="Norvane's --autostart takes on, off or nothing, and no other arguments:"
run "a value it does not know" 1 err "$refused --autostart maybe" "${at[@]}" -- --autostart maybe
run "an empty value" 1 err "$refused --autostart=" "${at[@]}" -- --autostart=
run "another option beside it" 1 err "$refused --autostart on --desktop-data" "${at[@]}" -- --autostart on --desktop-data
run "an option before it" 1 err "$refused --desktop-data --autostart" "${at[@]}" -- --desktop-data --autostart
run "no home" 1 err "*" -u XDG_CONFIG_HOME -u HOME -- --autostart on
touch "$work/blocker"
run "a folder that cannot be made" 1 err "Norvane cannot create the autostart folder $work/blocker/autostart: Not a directory." \
  XDG_CONFIG_HOME="$work/blocker" -- --autostart on
check "the faults wrote nothing" [ "$(cat "$file")" = "$expected" ]
finish
