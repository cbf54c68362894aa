#!/usr/bin/env bash
# Holds the walls between the layers. The layers are the folders of src/, each
# built into its libraries; the build describes them (one line per fact:
# "LIBRARY folder DIR", "LIBRARY sources FILE...", "LIBRARY links LIBRARY...",
# "program FILE", "startup FILE", "qtcore DIR", the include folder of Qt Core,
# and "build DIR", where the build makes its own sources). It fails when
#   - a file includes, in quotes or brackets, a file of a layer not under its
#     own, one no library holds, or a path that climbs out with "..";
#   - a file of storage or of the rules includes a Qt header that is not one
#     of Qt Core, however it is spelled;
#   - a file of src/ belongs to no library, or a library is built from a
#     folder, or holds a source, outside its layer's folder;
#   - a library links a library of a layer not under its own, or anything
#     else its row below does not allow;
#   - a program that tests storage or the rules needs a GUI, D-Bus or
#     printing library;
#   - the program (startup) needs a printing library to start: printing is
#     loaded on the first print, from the print module.
# With --self-test it first makes sure that it catches each of these.
set -uo pipefail

# The rules live here, apart from the build, so that a change of the build
# cannot move them. What each layer stands on: a file may include files of its
# own layer and of these. Printing stands on the platform and nothing stands
# on it: the platform loads the print module at run time, and the widgets,
# the forms and the program reach printing only through the platform's seam.
# "program" is src/main.cpp.
declare -A below=(
  [storage]=""
  [rules]="storage"
  [platform]="rules storage"
  [print]="platform rules storage"
  [widgets]="platform rules storage"
  [forms]="widgets platform rules storage"
  [program]="forms widgets platform rules storage"
)
# The layers whose files may use Qt Core and no other part of Qt.
core_only="storage rules"
# Each library's layer, and what it may link besides the libraries of its
# layer and of the layers under it.
declare -A layer_of=(
  [norvane_storage]=storage
  [norvane_rules]=rules
  [norvane_platform]=platform
  [norvane_qtprinter]=print
  [norvaneprint]=print
  [norvane_widgets]=widgets
  [norvane_forms]=forms
)
declare -A allowed=(
  [norvane_storage]="Qt6::Core"
  [norvane_rules]="Qt6::Core PkgConfig::SODIUM"
  [norvane_platform]="Qt6::Widgets Qt6::DBus"
  [norvane_qtprinter]="Qt6::PrintSupport Cups::Cups"
  [norvaneprint]=""
  [norvane_widgets]="Qt6::Widgets Qt6::Svg"
  [norvane_forms]="Qt6::Widgets"
)
gui='libQt6(Gui|Widgets|PrintSupport|Svg|OpenGL|DBus)|libcups'
printing='libQt6PrintSupport|libcups'

# needs PROGRAM PATTERN: the shared libraries PROGRAM names that match PATTERN.
needs() {
  readelf -d "$1" | sed -n -E 's/.*Shared library: \[(.*)\]/\1/p' | grep -E "$2" | tr '\n' ' '
}

# includes FILE: what FILE includes, as written, with its quotes or brackets.
includes() {
  sed -n -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"][^>"]*[>"]).*/\1/p' "$1"
}

# below_or_same LAYER OTHER: whether a file of LAYER may include one of OTHER.
below_or_same() {
  [ "$1" = "$2" ] || [[ " ${below[$1]} " == *" $2 "* ]]
}

check() {
  local description=$1 src
  src=$(realpath -m "$2")
  local -A owner=() folder=() sources=() links=()
  local -a libraries=() programs=() startups=() problems=()
  local first rest kind lib f h name path home layer qtcore="" build=""
  while read -r first rest; do
    case $first in
      program) programs+=("$rest") ;;
      startup) startups+=("$rest") ;;
      qtcore) qtcore=$(realpath -m "$rest") ;;
      build) build=$(realpath -m "$rest") ;;
      *)
        read -r kind rest <<<"$rest"
        case $kind in
          folder) folder[$first]=$rest ;;
          sources)
            [ -n "${sources[$first]+set}" ] || libraries+=("$first")
            sources[$first]+=" $rest"
            ;;
          links) links[$first]+=" $rest" ;;
        esac
        ;;
    esac
  done <"$description"
  [ ${#libraries[@]} -gt 0 ] || problems+=("the description names no library")
  [ -f "$qtcore/QString" ] || problems+=("the description names no include folder of Qt Core")
  [ -n "$build" ] || problems+=("the description names no build folder")

  # Every library in its layer's folder, with its sources in it too. A source
  # the build made (moc, resources) lies in the build folder.
  for lib in "${libraries[@]}"; do
    home=${layer_of[$lib]:-}
    if [ -z "$home" ]; then
      problems+=("$lib is in no layer of this check")
      continue
    fi
    [ "${folder[$lib]:-}" = "$home" ] || problems+=("$lib is built in src/${folder[$lib]:-?}, not in src/$home")
    for f in ${sources[$lib]}; do
      case $f in
        "$build"/*) continue ;;
        /*) path=$(realpath -m "$f") ;;
        *) path=$(realpath -m "$src/${folder[$lib]:-}/$f") ;;
      esac
      path=${path#"$src"/}
      owner[$path]=$lib
      [[ $path == "$home"/* ]] || problems+=("$lib ($home) holds $path, outside src/$home")
    done
  done

  while IFS= read -r f; do
    f=${f#"$src"/}
    [ "$f" = main.cpp ] || [ -n "${owner[$f]:-}" ] || problems+=("src/$f belongs to no library")
  done < <(find "$src" -name '*.h' -o -name '*.cpp')

  # What each file includes. Ours are spelled from src/, in quotes or in
  # brackets; any other bracketed name is the system's or Qt's.
  while IFS= read -r f; do
    f=${f#"$src"/}
    layer=program
    [[ $f != */* ]] || layer=${f%%/*}
    [ -n "${below[$layer]+set}" ] || continue  # a folder of no layer: its files belong to no library
    while IFS= read -r h; do
      name=${h:1:${#h}-2}
      if [[ /$name/ == */../* ]]; then
        problems+=("src/$f ($layer) includes $name, which climbs out: spell it from src/")
      elif [[ $h == \"* || -n "${below[${name%%/*}]+set}" || -e "$src/$name" ]]; then
        if [ -z "${owner[$name]:-}" ]; then
          problems+=("src/$f ($layer) includes $name, which no library holds")
        elif ! below_or_same "$layer" "${name%%/*}"; then
          problems+=("src/$f ($layer) includes $name of ${name%%/*}, which is not under it")
        fi
      elif [[ " $core_only " == *" $layer "* ]] && beyond_qt_core "$name" "$qtcore"; then
        problems+=("src/$f ($layer) includes $name, which is not a header of Qt Core")
      fi
    done < <(includes "$src/$f")
  done < <(find "$src" -name '*.h' -o -name '*.cpp')

  for lib in "${libraries[@]}"; do
    home=${layer_of[$lib]:-}
    [ -n "$home" ] || continue
    for f in ${links[$lib]:-}; do
      if [ -n "${layer_of[$f]:-}" ]; then
        below_or_same "$home" "${layer_of[$f]}" || problems+=("$lib links $f, which is not under it")
      elif [[ " ${allowed[$lib]} " != *" $f "* ]]; then
        problems+=("$lib links $f, which it must not")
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

# beyond_qt_core NAME QTCORE: whether a bracketed NAME is a header of Qt,
# however it is spelled (<QWidget>, <QtWidgets/QWidget>, <qwidget.h>, <QtGui>),
# that is not one of Qt Core, whose include folder is QTCORE. Qt's own include
# folder, which holds every module's, is the one above it.
beyond_qt_core() {
  local qt
  qt=$(dirname "$2")
  [[ $1 == Q* ]] || [ -e "$qt/$1" ] || compgen -G "$qt/*/$1" >/dev/null || return 1
  [ ! -f "$2/${1#QtCore/}" ]
}

# A small tree of the layers, with a Qt include folder of its own, made afresh
# with one fault of each kind in turn: each must be caught, and the sound tree
# passed.
selftest() {
  local work
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  fresh() {
    rm -rf "$work/src" "$work/qt"
    mkdir -p "$work/src"/{storage,rules,platform,print,forms} "$work/qt"/{QtCore,QtGui,QtWidgets}
    touch "$work/qt/QtCore"/{QString,qstring.h,QDateTime,QtCore} "$work/qt/QtGui"/{QtGui,QPainter} \
      "$work/qt/QtWidgets"/{QWidget,qwidget.h}
    printf '%s\n' '#pragma once' '#include <QString>' '#include <vector>' >"$work/src/storage/a.h"
    printf '%s\n' '#include "storage/a.h"' '#include <QtCore/QDateTime>' '#include <qstring.h>' \
      >"$work/src/rules/b.h"
    printf '%s\n' '#include <rules/b.h>' '#include <QWidget>' >"$work/src/platform/c.h"
    echo '#include "platform/c.h"' >"$work/src/print/d.h"
    echo '#include "platform/c.h"' >"$work/src/forms/e.h"
    echo '#include "forms/e.h"' >"$work/src/main.cpp"
    printf '%s\n' "qtcore $work/qt/QtCore" "build $work/build" \
      "norvane_storage folder storage" "norvane_storage sources $work/build/mocs.cpp a.h" \
      "norvane_storage links Qt6::Core" \
      "norvane_rules folder rules" "norvane_rules sources b.h" "norvane_rules links norvane_storage Qt6::Core" \
      "norvane_platform folder platform" "norvane_platform sources c.h" \
      "norvane_platform links norvane_rules Qt6::Widgets" \
      "norvane_qtprinter folder print" "norvane_qtprinter sources d.h" \
      "norvane_forms folder forms" "norvane_forms sources e.h" \
      "norvane_forms links norvane_platform norvane_rules Qt6::Widgets" >"$work/layers"
  }
  caught() {
    if check "$work/layers" "$work/src" >/dev/null; then
      echo "self-test: $1 went unnoticed"
      return 1
    fi
  }
  # plant FILE LINE WHAT: the fresh tree with LINE added to src/FILE, caught as WHAT.
  plant() {
    fresh
    echo "$2" >>"$work/src/$1"
    caught "$3"
  }
  fresh
  check "$work/layers" "$work/src" >/dev/null || { echo "self-test: a sound tree was refused"; return 1; }
  plant storage/a.h '#include "rules/b.h"' "a quoted include of a higher layer" || return 1
  plant platform/c.h '#include <forms/e.h>' "a bracketed include of a higher layer" || return 1
  plant forms/e.h '#include <print/d.h>' "an include of printing by the forms" || return 1
  plant print/d.h '#include "forms/e.h"' "an include of the forms by printing" || return 1
  plant main.cpp '#include "print/d.h"' "an include of printing by the program" || return 1
  plant forms/e.h '#include "storage/gone.h"' "an include of no library" || return 1
  plant storage/a.h '#include <storage/../forms/e.h>' "an include that climbs out" || return 1
  plant storage/a.h '#include <QtWidgets/QWidget>' "QtWidgets/QWidget in storage" || return 1
  plant storage/a.h '#include <QWidget>' "QWidget in storage" || return 1
  plant rules/b.h '#include <qwidget.h>' "qwidget.h in the rules" || return 1
  plant rules/b.h '#include <QtGui>' "the Qt GUI module in the rules" || return 1
  plant rules/b.h '#include <QPainter>' "a Qt GUI header in the rules" || return 1
  plant rules/b.h '#include <QDBusConnection>' "a Qt D-Bus header in the rules" || return 1
  plant storage/a.h '#include <QtCore/../QtGui/QPainter>' "a Qt GUI header reached through Qt Core" || return 1
  fresh; touch "$work/src/storage/stray.cpp"; caught "a file of no library" || return 1
  fresh; touch "$work/src/forms/f.cpp"; echo "norvane_storage sources ../forms/f.cpp" >>"$work/layers"
  caught "a source of a library outside its folder" || return 1
  fresh; touch "$work/src/forms/f.cpp"; echo "norvane_storage sources $work/src/forms/f.cpp" >>"$work/layers"
  caught "a source of a library outside its folder, by its full path" || return 1
  fresh; sed -i 's/^norvane_rules folder rules$/norvane_rules folder forms/' "$work/layers"
  caught "a library built outside its folder" || return 1
  fresh; echo "norvane_extra sources ../forms/e.h" >>"$work/layers"; caught "a library of no layer" || return 1
  fresh; echo "norvane_storage links norvane_forms" >>"$work/layers"; caught "a link to a higher layer" || return 1
  fresh; echo "norvane_forms links norvane_qtprinter" >>"$work/layers"; caught "a link of the forms to printing" || return 1
  fresh; echo "norvane_storage links Qt6::Widgets" >>"$work/layers"; caught "a GUI link of storage" || return 1
  fresh; sed -i '/^qtcore /d' "$work/layers"; caught "a description without Qt Core" || return 1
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
