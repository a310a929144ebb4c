#!/usr/bin/env bash
# Makes the desktop icons in packaging/icons/ from the game's round kana card
# (tools/art/circulo.svg) with the kana "あ" on its face, drawn as the game draws its kana:
# black, in VL Gothic. One command, the same result on every run:
#   bash tools/make_desktop_icons.sh
# Needs: rsvg-convert (librsvg2-bin) and fonts-vlgothic.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$here/../packaging/icons"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

command -v rsvg-convert >/dev/null || { echo "make_desktop_icons: rsvg-convert is missing" >&2; exit 1; }
[ -n "$(fc-list "VL Gothic")" ] || { echo "make_desktop_icons: font 'VL Gothic' is missing" >&2; exit 1; }

# The card with the kana as the last thing drawn.
kana='  <text x="128" y="168" font-family="VL Gothic" font-size="132" text-anchor="middle" fill="#000000">あ</text>'
sed "s|</svg>|$kana\n</svg>|" "$here/art/circulo.svg" >"$work/card.svg"

for size in 16 22 24 32 48 64 128 256 512; do
    mkdir -p "$out/${size}x${size}"
    rsvg-convert --format=png --width="$size" --height="$size" "$work/card.svg" -o "$out/${size}x${size}/kana-cards.png"
done
echo "make_desktop_icons: done"
