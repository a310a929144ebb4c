#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need (idempotent).
# --web adds the browser build's: emscripten, the font subsetter, optipng, brotli, chromium, Node.js.
set -euo pipefail
packages=(
  build-essential cmake pkg-config git
  libglfw3-dev libx11-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libopenal-dev
  libstb-dev zlib1g-dev libdeflate-dev librapidxml-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-vlgothic fonts-roboto-unhinted fonts-klee fonts-kanjistrokeorders python3-fonttools sox python3-pil
  desktop-file-utils appstream
  xvfb xauth
  clang libclang-rt-dev
)
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten python3-fonttools optipng python3-brotli chromium)
  # Node.js may come from elsewhere than Debian; Debian's is taken only when there is none.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
