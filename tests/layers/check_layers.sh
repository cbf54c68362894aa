#!/usr/bin/env bash
# Holds the walls between the layers. Reads the description the build writes
# (one line per fact: "LAYER sources FILE...", "LAYER links LIBRARY...",
# "program FILE", "startup FILE", from the bottom layer up) and fails when
#   - a layer's file includes a header of a higher layer, or one no layer holds;
#   - a file of src/ belongs to no layer;
#   - a layer links a library of a higher layer, or one its row below does not allow;
#   - a program that tests storage or the rules needs a GUI or printing library;
#   - the program (startup) needs a printing library to start: printing is
#     loaded on the first print, from the print module.
# With --self-test it first makes sure that it catches each of these.
set -uo pipefail

# What each layer may link besides the layers under it. The rules live here,
# apart from the build, so that a change of the build cannot move them.
declare -A allowed=(
  [norvane_storage]="Qt6::Core"
  [norvane_rules]="Qt6::Core PkgConfig::SODIUM"
  [norvane_platform]="Qt6::Widgets Qt6::DBus"
  [norvane_widgets]="Qt6::Widgets Qt6::Svg"
  [norvane_forms]="Qt6::Widgets"
  [norvane_qtprinter]="Qt6::PrintSupport Cups::Cups"
  [norvaneprint]=""
)
gui='libQt6(Gui|Widgets|PrintSupport|Svg|OpenGL)|libcups'
printing='libQt6PrintSupport|libcups'

# needs PROGRAM PATTERN: the shared libraries PROGRAM names that match PATTERN.
needs() {
  readelf -d "$1" | sed -n -E 's/.*Shared library: \[(.*)\]/\1/p' | grep -E "$2" | tr '\n' ' '
}

check() {
  local description=$1 src=$2
  local -A owner=() rank=() links=()
  local -a layers=() programs=() startups=() problems=()
  local layer kind rest f h i=0
  local -A folder=()
  while read -r layer kind rest; do
    case $kind in
      folder) folder[$layer]=$rest ;;
      sources)
        rank[$layer]=$i
        layers+=("$layer")
        i=$((i + 1))
        for f in $rest; do
          case $f in /*) continue ;; esac  # made by the build (moc, resources)
          [ -z "${folder[$layer]:-}" ] || f=${folder[$layer]}/$f
          owner[$f]=$layer
        done
        ;;
      links) links[$layer]+=" $rest" ;;
      *)
        [ "$layer" = program ] && programs+=("$kind")
        [ "$layer" = startup ] && startups+=("$kind")
        ;;
    esac
  done <"$description"
  [ ${#layers[@]} -gt 0 ] || problems+=("the description names no layer")

  while IFS= read -r f; do
    f=${f#"$src"/}
    [ "$f" = main.cpp ] || [ -n "${owner[$f]:-}" ] || problems+=("src/$f belongs to no layer")
  done < <(find "$src" -name '*.h' -o -name '*.cpp')

  for f in "${!owner[@]}"; do
    layer=${owner[$f]}
    [ -f "$src/$f" ] || continue
    while IFS= read -r h; do
      if [ -z "${owner[$h]:-}" ]; then
        problems+=("src/$f ($layer) includes $h, which no layer holds")
      elif [ "${rank[${owner[$h]}]}" -gt "${rank[$layer]}" ]; then
        problems+=("src/$f ($layer) includes $h of ${owner[$h]}, a higher layer")
      fi
    done < <(sed -n -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$src/$f")
  done

  for layer in "${layers[@]}"; do
    for f in ${links[$layer]:-}; do
      if [ -n "${rank[$f]:-}" ]; then
        [ "${rank[$f]}" -lt "${rank[$layer]}" ] || problems+=("$layer links $f, which is not under it")
      elif [[ " ${allowed[$layer]:-} " != *" $f "* ]]; then
        problems+=("$layer links $f, which it must not")
      fi
    done
  done

  for f in "${programs[@]}"; do
    if [ ! -f "$f" ]; then
      problems+=("$f is not built")
      continue
    fi
    h=$(needs "$f" "$gui")
    [ -z "$h" ] || problems+=("$(basename "$f") needs $h")
  done
  for f in "${startups[@]}"; do
    if [ ! -f "$f" ]; then
      problems+=("$f is not built")
      continue
    fi
    h=$(needs "$f" "$printing")
    [ -z "$h" ] || problems+=("$(basename "$f") needs $h to start")
  done

  [ ${#problems[@]} -eq 0 ] && return 0
  printf '%s\n' "${problems[@]}" | sort
  return 1
}

# A small tree of two layers, made afresh with one fault of each kind in turn:
# each must be caught, and the sound tree passed.
selftest() {
  local work
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  fresh() {
    rm -rf "$work/src"
    mkdir -p "$work/src/low" "$work/src/high"
    echo '#pragma once' >"$work/src/low/a.h"
    echo '#include "low/a.h"' >"$work/src/high/b.h"
    printf '%s\n' "norvane_storage sources low/a.h" "norvane_storage links Qt6::Core" \
      "norvane_forms sources high/b.h" "norvane_forms links norvane_storage Qt6::Widgets" >"$work/layers"
  }
  caught() {
    if check "$work/layers" "$work/src" >/dev/null; then
      echo "self-test: $1 went unnoticed"
      return 1
    fi
  }
  fresh
  check "$work/layers" "$work/src" >/dev/null || { echo "self-test: a sound tree was refused"; return 1; }
  fresh; echo '#include "high/b.h"' >>"$work/src/low/a.h"; caught "an include of a higher layer" || return 1
  fresh; echo '#include "low/gone.h"' >>"$work/src/high/b.h"; caught "an include of no layer" || return 1
  fresh; touch "$work/src/low/stray.cpp"; caught "a file of no layer" || return 1
  fresh; echo "norvane_storage links norvane_forms" >>"$work/layers"; caught "a link to a higher layer" || return 1
  fresh; echo "norvane_storage links Qt6::Widgets" >>"$work/layers"; caught "a GUI link of storage" || return 1
  # Any program needs the C library: taken for a GUI library here, it must be found.
  fresh; echo "program $(command -v bash)" >>"$work/layers"
  local pattern=$gui
  gui='libc\.so'
  caught "a GUI library a program needs" || return 1
  gui=$pattern
  fresh; echo "startup $(command -v bash)" >>"$work/layers"
  pattern=$printing
  printing='libc\.so'
  caught "a printing library the program needs to start" || return 1
  printing=$pattern
}

if [ "${1:-}" = --self-test ]; then
  shift
  selftest || exit 1
fi
check "$1" "$2"
