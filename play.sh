#!/usr/bin/env bash
# Installs what is needed, builds, and starts the game in a window. Extra arguments go to the
# game (e.g. --size 1080x2340, --lang es, --headless --script FILE).
set -euo pipefail
cd "$(dirname "$0")"
bash deps.sh
cmake -S . -B build -DKANA_TESTS=OFF >/dev/null
cmake --build build --target kana-cards -j"$(nproc)"
exec build/kana-cards "$@"
