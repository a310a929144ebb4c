#!/usr/bin/env bash
# Installs what is needed, builds the game for release with Debian's hardening flags and makes
# its Debian package, build-deb/kana-cards_<version>_<architecture>.deb
# (install it with: sudo apt-get install ./build-deb/kana-cards_*.deb).
set -euo pipefail
cd "$(dirname "$0")"
bash deps.sh
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags="$(dpkg-buildflags --get CPPFLAGS)"
cmake -S . -B build-deb -DKANA_TESTS=OFF -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build build-deb -j"$(nproc)"
(cd build-deb && cpack -G DEB)
