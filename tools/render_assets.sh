#!/usr/bin/env bash
# Renders every picture of the game from its SVG source into resources/, and packs the
# button atlas. One command, the same result on every run:
#   bash tools/render_assets.sh
# Needs: rsvg-convert (librsvg2-bin), cmake, g++ and libstb-dev (the atlas packer), python3,
# and the fonts the pictures use (fonts-dejavu-core, fonts-roboto-unhinted, fonts-vlgothic).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
art="$here/art"
res="$here/../resources"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for tool in rsvg-convert cmake g++ python3; do
    command -v "$tool" >/dev/null || { echo "render_assets: $tool is missing" >&2; exit 1; }
done
for family in "DejaVu Sans" "Roboto Condensed" "VL Gothic"; do
    [ -n "$(fc-list "$family")" ] || { echo "render_assets: font '$family' is missing" >&2; exit 1; }
done

render() {  # render SVG PNG: the SVG's own width and height are the PNG's pixels
    mkdir -p "$(dirname "$2")"
    rsvg-convert --format=png "$1" -o "$2"
}

# Hand-drawn pictures: source in tools/art, destination under resources/.
while read -r svg png; do
    render "$art/$svg" "$res/$png"
done <<'LIST'
circulo.svg                 Juego/circulo.png
fondo.svg                   Juego/fondo.png
quorvane_logo.svg           Menu/quorvane_logo_Portrait_i6.png
estrella.svg                Icons/estrella.png
aspaClose.svg               Icons/aspaClose.png
raster1.svg                 Background/raster1.png
stars.svg                   Particle/stars.png
icons/flecha.svg            Menu/flecha.png
icons/flechaFLIP.svg        Menu/flechaFLIP.png
icons/flecha_abajo.svg      Menu/flecha_abajo.png
icons/home.svg              Menu/home.png
icons/nuevo.svg             Menu/nuevo.png
icons/info.svg              Menu/info.png
icons/configuracion.svg     Menu/configuracion.png
icons/configuracion2.svg    Menu/configuracion2.png
icons/sonidoON.svg          Menu/sonidoON.png
icons/sonidoOFF.svg         Menu/sonidoOFF.png
icons/records1.svg          RedesSociales/records1.png
icons/facebook.svg          RedesSociales/facebook.png
icons/twiter.svg            RedesSociales/twiter.png
LIST

# Generated families: buttons, rectangular cards, digit atlases, promoted games' icons.
python3 "$art/gen_svgs.py" "$work/svg"
(cd "$work/svg" && find . -name '*.svg' | sort) | while read -r rel; do
    rel="${rel#./}"
    case "$rel" in
        atlas/*) render "$work/svg/$rel" "$work/${rel%.svg}.png" ;;
        *)       render "$work/svg/$rel" "$res/${rel%.svg}.png" ;;
    esac
done

# The button atlas, packed by the project's own target.
cmake -S "$here/.." -B "$work/build" -DKANA_TESTS=OFF -DKANA_ATLAS_PACK=ON >/dev/null
cmake --build "$work/build" --target atlas_pack >/dev/null
"$work/build/atlas_pack" "$res/Juego/botonesMenu.plist" "$res/Juego/botonesMenu.png" "$work"/atlas/*.png

echo "render_assets: done"
