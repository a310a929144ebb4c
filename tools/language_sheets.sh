#!/bin/sh
# A contact sheet per language of every screen the text checks visit: runs the tests labelled
# `texts` (every journey in English, Spanish, French, German, Portuguese and Italian at
# 750x1334) and lays each language's shots out on one sheet, in journey order.
#   tools/language_sheets.sh [BUILD_DIR] [OUT_DIR]      (defaults: build, docs/languages)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
out=${2:-$here/docs/languages}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && ctest -L texts -j3 >/dev/null) || echo "language_sheets: some text checks fail; see $build/tests/text_runs/*/report.txt" >&2
g++ -std=c++17 -O2 -w "$here/tools/contact_sheet.cpp" -o "$work/contact_sheet"
mkdir -p "$out"
for language in en es fr de pt it; do
  set --
  for run in $(cd "$build" && ctest -N -L texts | sed -n 's/.*: texts_\(.*_'"$language"'\)$/\1/p'); do
    n=1
    while [ -f "$build/tests/text_runs/$run/screen_$n.png" ]; do
      set -- "$@" "${run%_"$language"} $n" "$build/tests/text_runs/$run/screen_$n.png"
      n=$((n + 1))
    done
  done
  "$work/contact_sheet" "$out/screens_$language.png" "$build/resources/Font/Roboto-Bold.ttf" 6 "$@"
  echo "wrote $out/screens_$language.png"
done
