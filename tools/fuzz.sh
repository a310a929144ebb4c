#!/usr/bin/env bash
# Fuzzes one reader for longer than the test run does:  tools/fuzz.sh TARGET MINUTES
# TARGET is a name from tests/fuzz/ (plist, store, font, ...). Builds build-fuzz with clang if
# needed; new inputs collect in build-fuzz/fuzz-runs/TARGET, a crashing one in its artifacts/.
# The limits are the test run's (tests/fuzz/run_fuzz.cmake).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 2 ] || [ ! -f "tests/fuzz/$1_fuzz.cpp" ] || ! [[ $2 =~ ^[0-9]+$ ]]; then
  echo "usage: tools/fuzz.sh TARGET MINUTES   (TARGET: $(ls tests/fuzz/*_fuzz.cpp | sed 's|.*/||;s|_fuzz.cpp||' | tr '\n' ' '))" >&2
  exit 2
fi
target=$1 minutes=$2
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DKANA_FUZZ=ON -DKANA_TESTS=OFF >/dev/null
cmake --build build-fuzz -j4 --target "fuzz_$target" >/dev/null
work=build-fuzz/fuzz-runs/$target
mkdir -p "$work/corpus" "$work/artifacts"
exec "build-fuzz/tests/fuzz/fuzz_$target" -max_total_time=$((minutes * 60)) -timeout=10 -rss_limit_mb=2048 \
  -malloc_limit_mb=512 -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" "tests/fuzz/corpus/$target"
