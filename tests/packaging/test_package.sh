#!/usr/bin/env bash
# Builds the Debian package as Debian builds them, with dpkg-buildpackage from
# a copy of the source, and checks it as a machine meets it: control data,
# file list, lintian, the hardening of the program, then the program
# installed into a clean root and started there, on the current folder and
# on the user's data folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
source_dir=$1 version=$2

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# dpkg-buildpackage builds inside the tree it is given and writes the
# packages beside it: the copy keeps both out of the source folder.
copy=$work/build/norvane-$version
mkdir -p "$copy"
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # The files git knows of and the new ones it does not ignore, as they stand now.
  git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$source_dir/$file" ] && printf '%s\0' "$file"; done |
    tar -C "$source_dir" --null -T - -cf - | tar -C "$copy" -xf -
else
  tar -C "$source_dir" --exclude=./build --exclude='./build-*' --exclude='./obj-*' -cf - . | tar -C "$copy" -xf -
fi
# What a build in place would leave: its folders in the tree, its packages
# beside it (norvane_..., norvane-dbgsym_...). Other tests' temporary folders
# (norvane-fuzz-..., in /tmp) may come and go beside a checkout in /tmp.
leftovers() {
  ls -A "$source_dir" "$source_dir/debian"
  ls -A "$(dirname "$source_dir")" | grep -E '^norvane(-dbgsym)?_' || true
}
before=$(leftovers)

check "debian/changelog's version is the project's, $version" \
  [ "$(dpkg-parsechangelog -l "$copy/debian/changelog" -S Version)" = "$version" ]

# What the package builds from is what scripts/run installs; debhelper,
# which builds it, is what scripts/test installs besides.
build_depends=$(awk '/^Build-Depends:/ {on = 1; sub(/^Build-Depends:/, ""); print; next}
                     on && /^[ \t]/ {print; next} {on = 0}' "$copy/debian/control" | sed -E 's/\([^)]*\)//g; s/,/ /g')
check "debian/control has Build-Depends" [ -n "$build_depends" ]
for package in $build_depends; do
  case $package in
    debhelper-compat) list=test-packages.txt package=debhelper ;;
    *) list=packages.txt ;;
  esac
  grep -qx "$package" "$source_dir/scripts/$list" || fail "the package builds from $package, which scripts/$list lacks"
done

arch=$(dpkg --print-architecture)
if ! (cd "$copy" && env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS DEB_BUILD_OPTIONS="parallel=$(nproc)" \
  dpkg-buildpackage -b -us -uc) >"$work/build.log" 2>&1; then
  tail -n 60 "$work/build.log"
  echo "FAIL: dpkg-buildpackage failed" >&2
  exit 1
fi
deb=$work/build/norvane_${version}_$arch.deb
dbgsym=$work/build/norvane-dbgsym_${version}_$arch.deb
buildinfo=$work/build/norvane_${version}_$arch.buildinfo
changes=$work/build/norvane_${version}_$arch.changes
for made in "$deb" "$dbgsym" "$buildinfo" "$changes"; do
  [ -f "$made" ] || { echo "FAIL: dpkg-buildpackage made no $(basename "$made")" >&2; exit 1; }
done
check "nothing was left in the source folder or beside it" [ "$(leftovers)" = "$before" ]

# The program alone was compiled, with Debian's flags and not CMake's own.
objects=$(echo "$copy"/obj-*)
check "the package build compiled no tests" [ ! -e "$objects/tests" ]
check "the package build compiled no benchmarks" [ ! -e "$objects/bench" ]
compile=$(grep -E -- ' -c [^ ]*/src/main\.cpp$' "$work/build.log" || true)
check "main.cpp was compiled with -O2 and the hardening flags: $compile" \
  grep -Eq -- ' -O2 .*-fstack-protector-strong .*-D_FORTIFY_SOURCE=2' <<<"$compile"
grep -q -- ' -O3' <<<"$compile" && fail "main.cpp was compiled with -O3: $compile"

# Control data.
field() { dpkg-deb -f "$deb" "$1"; }
check "Package is norvane" [ "$(field Package)" = norvane ]
check "Version is $version" [ "$(field Version)" = "$version" ]
check "Section is utils" [ "$(field Section)" = utils ]
check "Maintainer has an address" grep -Eq '^[^<]+ <[^@>]+@[^>]+>$' <<<"$(field Maintainer)"
check "Description has a synopsis and more" [ "$(field Description | wc -l)" -gt 3 ]
depends=$(field Depends)
# The libraries dpkg-shlibdeps found, and the face the window is laid out in.
for package in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6printsupport6 libqt6dbus6 libsodium23 libcups2 \
  fonts-liberation2; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
# Every dependency is a package this machine has, so apt can meet them all.
for package in $(sed -E 's/ \([^)]*\)//g; s/,/ /g' <<<"$depends"); do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    fail "dependency $package is no installed package"
done

# The files, exactly; the print module in the program's private folder.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
icons=$(for size in 16 22 24 32 48 64 128 256; do echo "./usr/share/icons/hicolor/${size}x$size/apps/norvane.png"; done)
expected=$(
  sort <<LIST
./usr/bin/norvane
./usr/lib/$multiarch/norvane/norvaneprint.so
./usr/share/applications/norvane.desktop
./usr/share/doc/norvane/Norvane.txt
./usr/share/doc/norvane/changelog.gz
./usr/share/doc/norvane/copyright
./usr/share/icons/hicolor/scalable/apps/norvane.svg
$icons
./usr/share/man/man1/norvane.1.gz
./usr/share/metainfo/example.norvane.Norvane.metainfo.xml
LIST
)
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
[ "$actual" = "$expected" ] || fail "the package's files differ:"$'\n'"$(diff <(echo "$expected") <(echo "$actual"))"

# lintian at its most demanding says nothing; a tag it must keep quiet on is
# overridden in debian/, with its reason.
lintian -I --pedantic "$deb" "$buildinfo" "$changes" >"$work/lintian.out" 2>&1 || fail "lintian fails the package"
tags=$(grep -v 'running with root privileges' "$work/lintian.out" || true)
[ -z "$tags" ] || fail "lintian says:"$'\n'"$tags"

root=$work/root
dpkg -x "$deb" "$root"
norvane=$root/usr/bin/norvane
module=$root/usr/lib/$multiarch/norvane/norvaneprint.so

# The program starts without printing; the module brings it, and makes the printer.
check "the program needs no printing library to start" \
  bash -c "! readelf -d '$norvane' | grep -Eq 'Shared library: \[lib(Qt6PrintSupport|cups)'"
check "the module needs Qt's print support" grep -q 'Shared library: \[libQt6PrintSupport' <(readelf -d "$module")
check "the module makes the printer" grep -q ' norvane_new_printer$' <(readelf --dyn-syms -W "$module")
check "the program looks for the module where the package puts it" \
  grep -q "/usr/lib/$multiarch/norvane" <(strings -e l "$norvane")

# Hardened as Debian builds its programs, stripped, its debugging data in the -dbgsym package.
check "the program is position-independent" grep -q 'Type: *DYN' <(readelf -h "$norvane")
dynamic=$(readelf -d -W "$norvane")
check "relocations are resolved at start" grep -Eq 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic"
check "relocations are made read-only" grep -q GNU_RELRO <(readelf -l -W "$norvane")
symbols=$(readelf --dyn-syms -W "$norvane")
check "the stack protector is in" grep -q '__stack_chk_fail' <<<"$symbols"
check "fortified calls are in" grep -Eq '__[a-z_]+_chk@' <<<"$symbols"
sections=$(readelf -S -W "$norvane")
grep -Eq '\.symtab|\.debug_' <<<"$sections" && fail "the installed program is not stripped"
grep -q '\.comment' <<<"$sections" && fail "the installed program keeps a .comment section"
build_id=$(readelf -n "$norvane" | sed -n 's/.*Build ID: *//p')
debug_files=$(dpkg-deb -c "$dbgsym")
check "the -dbgsym package holds the program's debugging data" \
  grep -q "/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug$" <<<"$debug_files"

check "the changelog's top entry is $version" \
  grep -q "^norvane ($version) " <(zcat "$root/usr/share/doc/norvane/changelog.gz" | head -n 1)
check "the installed man page has a NAME line" lexgrog "$root/usr/share/man/man1/norvane.1.gz"
check "the installed desktop entry validates" desktop-file-validate "$root/usr/share/applications/norvane.desktop"
check "the installed tree's metainfo validates" appstreamcli validate-tree --no-net "$root" >/dev/null
# png_size FILE: "WIDTHxHEIGHT" from the PNG's header, empty for no PNG.
png_size() {
  [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || return 0
  local b
  read -ra b < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}
for size in 16 22 24 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x$size/apps/norvane.png
  check "the ${size}x$size icon is a PNG of that size, not $(png_size "$icon")" [ "$(png_size "$icon")" = "${size}x$size" ]
done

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

# The maintainer scripts, run against a scratch root (as dpkg --root runs
# them, with DPKG_ROOT) and with the commands that would change this
# machine's groups and owners standing in for themselves: the shared folder
# is made setgid for the group norvane, and purging keeps it while it holds
# anything.
scripts=$work/scripts
dpkg-deb -e "$deb" "$scripts"
check "the package has a postinst" [ -x "$scripts/postinst" ]
check "the package has a postrm" [ -x "$scripts/postrm" ]
check "the package depends on adduser, which its postinst uses" grep -Eq '(^|, )adduser( |,|$)' <<<"$depends"
fake=$work/fakebin
mkdir -p "$fake"
for command in getent addgroup chown dpkg-statoverride; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\n%s\n' "$command" "$work/commands.log" \
    "$([ "$command" = getent ] || [ "$command" = dpkg-statoverride ] && echo 'exit 1' || echo 'exit 0')" \
    >"$fake/$command"
  chmod +x "$fake/$command"
done
scratch=$work/scratch
mkdir -p "$scratch"
maintainer() { env PATH="$fake:$PATH" DPKG_ROOT="$scratch" sh "$scripts/$1" "$2" 2>"$work/$1.err"; }
check "postinst configure succeeds" maintainer postinst configure
check "postinst makes the group norvane" grep -qx 'addgroup --system --quiet norvane' "$work/commands.log"
check "postinst gives the folder to root and norvane" grep -qx "chown root:norvane $scratch/var/lib/norvane" \
  "$work/commands.log"
check "the shared folder is setgid and the group's" [ "$(stat -c %a "$scratch/var/lib/norvane")" = 2770 ]
touch "$scratch/var/lib/norvane/Memos.dat"
check "purge succeeds while memos remain" maintainer postrm purge
check "purge keeps a folder that holds data" [ -e "$scratch/var/lib/norvane/Memos.dat" ]
check "purge says it keeps the folder" grep -q 'it is kept' "$work/postrm.err"
rm "$scratch/var/lib/norvane/Memos.dat"
check "purge of an empty folder succeeds" maintainer postrm purge
check "purge removes the empty folder" [ ! -e "$scratch/var/lib/norvane" ]
check "purge of an empty folder says nothing" [ ! -s "$work/postrm.err" ]

# Two starts by one login on one folder: the second brings the first forward and ends with 0.
mkdir -m 0700 "$work/runtime-first"
start first "$work/twice" -- --data-folder "$work/twice-data"
first=$started
wait_for "$first" "$work/twice-data/Memos.dat" || fail "--data-folder made no files: $(cat "$work/first.out")"
if (cd "$work" && env XDG_RUNTIME_DIR="$work/runtime-first" QT_QPA_PLATFORM=offscreen timeout 30 "$norvane" \
  --data-folder "$work/twice-data" >"$work/second.out" 2>&1); then
  check "the first start runs on" kill -0 "$first"
else
  fail "a second start on the same folder did not end with 0: $(cat "$work/second.out")"
fi
stop "$first"

# From the menu: the data folder is made under XDG_DATA_HOME, or under HOME
# when it is unset, and the folder it was started in stays empty. (On a
# machine with the shared folder, a start from the menu would use that; the
# package is not installed here, only unpacked.)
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
