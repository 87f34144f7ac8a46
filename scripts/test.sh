#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal
# build and one under AddressSanitizer + UndefinedBehaviorSanitizer, with the
# fuzz targets run for a bounded time in between.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --browser
jobs=$(nproc)

bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd build && ctest --output-on-failure -j "$jobs" --timeout 600)

fuzz_secs=${FUZZ_SECONDS:-60}
if [ -n "$(find . -path './build*' -prune -o -name '*_fuzz.cpp' -print | head -n 1)" ]; then
  CC=clang CXX=clang++ bash scripts/build.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_FUZZERS=ON -DSANITIZE=ON -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF
  for f in build-fuzz/fuzz/*; do
    [ -x "$f" ] || continue
    echo "fuzzing $(basename "$f") for ${fuzz_secs}s"
    corpus="build-fuzz/corpus-$(basename "$f")"
    mkdir -p "$corpus"
    "$f" -max_total_time="$fuzz_secs" -print_final_stats=0 "$corpus" 2>&1 | tail -n 3
  done
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DBUILD_BENCHMARKS=OFF
(cd build-asan && ctest --output-on-failure -j "$jobs" --timeout 900)
