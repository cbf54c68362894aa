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
image=$(tag image)
shot=$source_dir/docs/$(basename "$image")
check "the screenshot $image is docs/$(basename "$image")" [ -f "$shot" ]
check "the screenshot is a PNG" [ "$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]
finish
