#!/bin/sh
# Shoots every screen journey of tests/screens at each frame shape the game is checked on and
# lays the shots out on one sheet: a row per screen, a column per shape.
#   tools/contact_sheet.sh [BUILD_DIR] [OUT.png]      (defaults: build, docs/screen_shapes.png)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
out=${2:-$here/docs/screen_shapes.png}
sizes="750x1334 1080x2340 1080x2400 1170x2532 1536x2048 1920x1080 450x800"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for size in $sizes; do
  for script in "$here"/tests/screens/*.script; do
    name=$(basename "$script" .script)
    dir="$work/$size/$name"
    mkdir -p "$dir"
    if [ -d "$here/tests/screens/$name.data" ]; then cp -r "$here/tests/screens/$name.data" "$dir/data"; fi
    options=$(sed -n '1s/^#! //p' "$script")
    # shellcheck disable=SC2086  # the options are words
    (cd "$dir" && "$build/kana-cards" --headless --data-dir data --size "$size" $options --script "$script" >/dev/null 2>"$dir/log.txt")
  done
done

g++ -std=c++17 -O2 -w "$here/tools/contact_sheet.cpp" -o "$work/contact_sheet"
set --
for script in "$here"/tests/screens/*.script; do
  name=$(basename "$script" .script)
  for shot in $(sed -n 's/^shot //p' "$script"); do
    for size in $sizes; do set -- "$@" "${shot%.png} $size" "$work/$size/$name/$shot"; done
  done
done
mkdir -p "$(dirname "$out")"
"$work/contact_sheet" "$out" "$build/resources/Font/Roboto-Bold.ttf" "$(echo $sizes | wc -w)" "$@"
echo "wrote $out"
