#!/bin/sh
# The shipped catalogues are complete and current: none has an unfinished,
# vanished or obsolete entry, and bringing them up to the sources (as
# scripts/update-translations does) changes nothing, so no text of src/ is
# missing from them. Arguments: the tree's top, lupdate.
set -eu
top=$1
lupdate=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$top"/resources/translations/*.ts; do
  name=$(basename "$ts")
  if grep -n -E 'type="(unfinished|vanished|obsolete)"' "$ts"; then
    echo "$name: entries above are not finished" >&2
    status=1
  fi
  cp "$ts" "$work/$name"
done
(cd "$top" && "$lupdate" -no-obsolete -locations none -silent src -ts "$work"/*.ts)
for ts in "$top"/resources/translations/*.ts; do
  name=$(basename "$ts")
  if ! diff -u "$ts" "$work/$name"; then
    echo "$name is behind the sources: run scripts/update-translations and translate what is new" >&2
    status=1
  fi
done
exit $status
