#!/usr/bin/env bash
# The AppStream metainfo validates offline, names the desktop entry and shows
# the screenshot kept in docs/.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
source_dir=$1
metainfo=$source_dir/resources/norvane.metainfo.xml

appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses the metainfo"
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
image=$(tag image)
shot=$source_dir/docs/$(basename "$image")
check "the screenshot $image is docs/$(basename "$image")" [ -f "$shot" ]
check "the screenshot is a PNG" [ "$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]
finish
