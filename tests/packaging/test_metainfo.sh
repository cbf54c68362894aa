#!/usr/bin/env bash
# The AppStream metainfo validates offline, pedantically, names the desktop
# entry, and names no screenshot address that cannot be reached.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
source_dir=$1
metainfo=$source_dir/resources/norvane.metainfo.xml

appstreamcli validate --pedantic --no-net "$metainfo" || fail "appstreamcli refuses the metainfo"
tag() { sed -n "s|.*<$1[^>]*>\(.*\)</$1>.*|\1|p" "$metainfo"; }
check "the launchable is the desktop entry" [ "$(tag launchable)" = norvane.desktop ]
check "the binary is norvane" [ "$(tag binary)" = norvane ]
check "the icon is the theme's norvane" [ "$(tag icon)" = norvane ]
check "the category is the desktop entry's, Office" [ "$(tag category)" = Office ]
check "a content rating" grep -q '<content_rating type="oars-1.1"' "$metainfo"
# The newest release is the changelog's top entry, on its day, with its notes.
changelog=$source_dir/debian/changelog
release=$(grep -m1 '<release ' "$metainfo")
check "the newest release is $(dpkg-parsechangelog -l "$changelog" -S Version): $release" \
  grep -qF "version=\"$(dpkg-parsechangelog -l "$changelog" -S Version)\"" <<<"$release"
day=$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)
check "the newest release is dated $day: $release" grep -qF "date=\"$day\"" <<<"$release"
notes=$(sed -n '/<release /,/<\/release>/p' "$metainfo" | sed -n '1,/<\/release>/p')
check "the newest release has its notes" grep -q '<li>' <<<"$notes"
# The project has no web home: an address under it could never be reached.
check "no screenshot address" [ -z "$(grep '<screenshot' "$metainfo")" ]
check "it tells of the shared folder" grep -q '/var/lib/norvane' "$metainfo"
check "it tells of the notifications" grep -q 'notification' "$metainfo"
check "it tells of the start at login" grep -q 'start by itself at login' "$metainfo"
finish
