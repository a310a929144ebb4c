#!/usr/bin/env bash
# Installs what is needed, builds the normal and the ASan+UBSan build (tests and benchmarks
# included) and runs every test in both through CTest; with clang, also builds the libFuzzer
# targets and runs each over its seeds plus 20 s of fuzzing; then builds the browser build and
# runs the browser tests (tests/web/) in Debian's chromium.
set -euo pipefail
cd "$(dirname "$0")"
bash deps.sh
jobs=$(nproc)
cmake -S . -B build -DKANA_TESTS=ON >/dev/null
cmake --build build -j"$jobs"
cmake -S . -B build-asan -DKANA_TESTS=ON -DKANA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j"$jobs"
# intercept_tls_get_addr=0: the sanitizer runtime's own record of a thread's dynamic TLS blocks,
# made by intercepting __tls_get_addr, can hold a block that is not memory after the GL driver's
# TLS use (seen on two cores: "DTLS 11 at 0xd4e-0x1800001e50" for the main thread, every driver
# thread already joined); the leak check then faults scanning it. The game's own TLS is static
# and is still scanned.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
(cd build && ctest --output-on-failure -j"$jobs") || status=1
(cd build-asan && ctest --output-on-failure -j"$jobs") || status=1
if command -v clang++ >/dev/null; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DKANA_FUZZ=ON -DKANA_TESTS=OFF >/dev/null
  cmake --build build-fuzz -j"$jobs"
  (cd build-fuzz && ctest --output-on-failure -j"$jobs") || status=1
fi
if bash web.sh --build-only; then
  (cd tests/web && npm ci --no-audit --no-fund >/dev/null && node --test) || status=1
else
  status=1
fi
exit $status
