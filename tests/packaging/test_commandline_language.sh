#!/usr/bin/env bash
# The command line answers in the desktop's language, Qt's own lines among
# them, before any window system is asked for: --help, a wrong option and
# --autostart's line; English where no catalogue is found, and where English
# comes first in LANGUAGE.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
norvane=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_ALL -u LC_MESSAGES
  XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config")
out=$work/out err=$work/err

# says ENVIRONMENT... -- ARGS... : STREAM TEXT: the program, so started, wrote TEXT on STREAM.
says() {
  local environment=()
  while [ "$1" != -- ]; do environment+=("$1"); shift; done
  shift
  local arguments=()
  while [ "$1" != : ]; do arguments+=("$1"); shift; done
  local stream=$2 text=$3
  (cd "$work" && "${headless[@]}" "${environment[@]}" timeout 20 "$norvane" "${arguments[@]}" >"$out" 2>"$err") || true
  check "${environment[*]} ${arguments[*]}: \"$text\" on the standard $stream, not: $(cat "$work/$stream")" \
    grep -qF -- "$text" "$work/$stream"
}

says LANG=de_DE.UTF-8 -- --help : out "Notizen und Nachrichten für alle, die diesen Computer teilen."
says LANG=de_DE.UTF-8 -- --help : out "Zeigt Hilfe zu den Kommandozeilenoptionen an."
says LANGUAGE=fr LANG=C.UTF-8 -- --help : out "Mémos et messages pour les personnes qui partagent cet ordinateur."
says LC_MESSAGES=fr_FR.UTF-8 LANG=C.UTF-8 -- --bogus : err "Norvane : Option inconnue"
says LANG=de_DE.UTF-8 -- a b : err "Norvane nimmt außer seinen Optionen keine Argumente: a b"
says LANG=de_DE.UTF-8 -- --autostart : out "Norvane startet nicht bei der Anmeldung: kein $work/config/autostart/norvane.desktop"
says LANG=ja_JP.UTF-8 -- --help : out "Memos and messages for the people who share this computer."
says LANGUAGE=en:de LANG=de_DE.UTF-8 -- --bogus : err "Norvane: Unknown option 'bogus'."
says LANG=C.UTF-8 -- --help : out "Memos and messages for the people who share this computer."
finish
