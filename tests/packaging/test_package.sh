#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it as a machine
# meets it: control data, file list, lintian, then the program installed into
# a clean root and started there, on the current folder and on the user's
# data folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
source_dir=$1 build_dir=$2 cpack=$3 version=$4

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

"$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  exit 1
}
deb=$work/out/norvane_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: cpack made no $deb" >&2; exit 1; }

# Control data.
field() { dpkg-deb -f "$deb" "$1"; }
check "Package is norvane" [ "$(field Package)" = norvane ]
check "Version is $version" [ "$(field Version)" = "$version" ]
check "Section is utils" [ "$(field Section)" = utils ]
check "Maintainer has an address" grep -Eq '^[^<]+ <[^@>]+@[^>]+>$' <<<"$(field Maintainer)"
check "Description has a synopsis and more" [ "$(field Description | wc -l)" -gt 3 ]
depends=$(field Depends)
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6dbus6 libsodium23; do
  grep -Eq "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends lacks $library: $depends"
done
# Every dependency is a package this machine has, so apt can meet them all.
for package in $(sed -E 's/ \([^)]*\)//g; s/,/ /g' <<<"$depends"); do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    fail "dependency $package is no installed package"
done

# The files, exactly.
expected=$(
  cat <<'LIST'
./usr/bin/norvane
./usr/share/applications/norvane.desktop
./usr/share/doc/norvane/Norvane.txt
./usr/share/doc/norvane/changelog.gz
./usr/share/doc/norvane/copyright
./usr/share/icons/hicolor/scalable/apps/norvane.svg
./usr/share/man/man1/norvane.1.gz
./usr/share/metainfo/example.norvane.Norvane.metainfo.xml
LIST
)
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
[ "$actual" = "$expected" ] || fail "the package's files differ:"$'\n'"$(diff <(echo "$expected") <(echo "$actual"))"

lintian --fail-on error "$deb" >"$work/lintian.out" 2>&1 || fail "lintian reports errors"
echo "lintian says:"
grep -v 'running with root privileges' "$work/lintian.out" || echo "(nothing)"

root=$work/root
dpkg -x "$deb" "$root"
norvane=$root/usr/bin/norvane
sections=$(readelf -S -W "$norvane")
grep -Eq '\.symtab|\.debug_' <<<"$sections" && fail "the installed program is not stripped"
check "the changelog's top entry is $version" \
  grep -q "^norvane ($version) " <(zcat "$root/usr/share/doc/norvane/changelog.gz" | head -n 1)
check "the installed man page has a NAME line" lexgrog "$root/usr/share/man/man1/norvane.1.gz"
check "the installed desktop entry validates" desktop-file-validate "$root/usr/share/applications/norvane.desktop"
check "the installed tree's metainfo validates" appstreamcli validate-tree --no-net "$root" >/dev/null

# --version and --help answer on a console without any display.
headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
check "--version names the version" [ "$("${headless[@]}" "$norvane" --version)" = "Norvane $version" ]
check "--help names --desktop-data" grep -q -- '--desktop-data' <("${headless[@]}" "$norvane" --help)

# start NAME FOLDER ENV... -- ARGS...: starts the installed program offscreen
# in FOLDER, with the environment changes ENV (as env takes them) and the
# arguments ARGS; its pid lands in started.
start() {
  local name=$1 folder=$2
  shift 2
  local environment=()
  while [ "$1" != -- ]; do
    environment+=("$1")
    shift
  done
  shift
  mkdir -p "$folder"
  (cd "$folder" && exec env "${environment[@]}" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime-$name" \
    timeout 60 "$norvane" "$@") >"$work/$name.out" 2>&1 &
  started=$!
  pids+=("$started")
}
# wait_for PID FILE...: true once every file exists, false when the program
# ends first or 30 seconds pass.
wait_for() {
  local pid=$1 tries
  shift
  for tries in $(seq 300); do
    local all=1 file
    for file in "$@"; do [ -e "$file" ] || all=0; done
    [ "$all" -eq 1 ] && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
stop() { kill "$1" 2>/dev/null && wait "$1" 2>/dev/null || true; }

# From a shell: the data files appear in the current folder.
start shell "$work/shell" --
pid=$started
if wait_for "$pid" "$work/shell/Memos.dat" "$work/shell/Book.dat"; then
  check "the program runs on after start-up" kill -0 "$pid"
else
  fail "a start from a shell made no Memos.dat and Book.dat: $(cat "$work/shell.out")"
fi
stop "$pid"

# From the menu: the data folder is made under XDG_DATA_HOME, or under HOME
# when it is unset, and the folder it was started in stays empty.
start xdg "$work/launcher-xdg" XDG_DATA_HOME="$work/xdg" HOME="$work/home-unused" -- --desktop-data
pid=$started
wait_for "$pid" "$work/xdg/norvane/Memos.dat" "$work/xdg/norvane/Book.dat" ||
  fail "--desktop-data made no files in \$XDG_DATA_HOME/norvane: $(cat "$work/xdg.out")"
stop "$pid"
check "the launcher's folder stays empty" [ -z "$(ls -A "$work/launcher-xdg")" ]

start home "$work/launcher-home" -u XDG_DATA_HOME HOME="$work/home" -- --desktop-data
pid=$started
wait_for "$pid" "$work/home/.local/share/norvane/Memos.dat" ||
  fail "--desktop-data made no files in ~/.local/share/norvane: $(cat "$work/home.out")"
stop "$pid"

# A data folder that cannot be made is said in one line on the standard error.
touch "$work/blocker"
start blocked "$work/launcher-blocked" XDG_DATA_HOME="$work/blocker" -- --desktop-data
pid=$started
line="Norvane cannot create its data folder $work/blocker/norvane: Not a directory."
for tries in $(seq 300); do
  grep -qxF "$line" "$work/blocked.out" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
grep -qxF "$line" "$work/blocked.out" || fail "an unusable folder is not said as \"$line\": $(cat "$work/blocked.out")"
stop "$pid"
check "nothing was made for the unusable folder" [ -z "$(ls -A "$work/launcher-blocked")" ]

finish
