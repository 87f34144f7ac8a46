#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal
# build (GCC) and one under AddressSanitizer + UndefinedBehaviorSanitizer
# (Clang), whose fuzz targets, linked with libFuzzer, run for a bounded time
# each. Prints the time of each phase, and all of them at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
cores=$(nproc)
fuzz_secs=${FUZZ_SECONDS:-60}

# The user and system time of this shell's finished children: `times` must run
# in this shell, not in a command substitution's fork, whose children are none.
times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT

# phase NAME COMMAND...: runs the command and reports its wall-clock and CPU time.
summary=""
phase() {
  local name=$1 start t0 t1
  shift
  echo "=== $name"
  start=$(date +%s.%N)
  times >"$times_file"
  t0=$(tail -n 1 "$times_file")
  "$@"
  times >"$times_file"
  t1=$(tail -n 1 "$times_file")
  local line
  line=$(awk -v n="$name" -v s="$start" -v e="$(date +%s.%N)" -v a="$t0" -v b="$t1" 'function sec(t) {
      split(t, p, "m"); sub("s", "", p[2]); return p[1] * 60 + p[2] }
    BEGIN { split(a, x, " "); split(b, y, " ");
      printf "%-18s %7.0f s wall %7.0f s user %6.0f s sys\n", n, e - s, sec(y[1]) - sec(x[1]), sec(y[2]) - sec(x[2]) }')
  echo "=== $line"
  summary+="$line"$'\n'
}

# ctest with more slots than cores: most tests wait on a process (see cmake/test_target.cmake).
run_tests() {
  local dir=$1 timeout=$2 slots
  slots=$(sed -n 's/^QZ_TEST_SLOTS_PER_CORE:STRING=//p' "$dir/CMakeCache.txt")
  (cd "$dir" && ctest --output-on-failure -j "$((cores * ${slots:-1}))" --timeout "$timeout")
}

# Each fuzz target for fuzz_secs seconds, as many at once as there are cores.
run_fuzzers() {
  local logs=build-asan/fuzz-logs f name
  mkdir -p "$logs"
  local targets=()
  for f in build-asan/fuzz/*; do
    [ -x "$f" ] && targets+=("$f")
  done
  for f in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$cores" ]; do wait -n || true; done
    name=$(basename "$f")
    mkdir -p "build-asan/corpus-$name"
    echo "fuzzing $name for ${fuzz_secs}s"
    ( "$f" -max_total_time="$fuzz_secs" -print_final_stats=0 "build-asan/corpus-$name" >"$logs/$name.log" 2>&1
      echo $? >"$logs/$name.status" ) &
  done
  wait
  local failed=0
  for f in "${targets[@]}"; do
    name=$(basename "$f")
    echo "--- $name"
    tail -n 3 "$logs/$name.log"
    [ "$(cat "$logs/$name.status")" = 0 ] || failed=1
  done
  return "$failed"
}

phase setup bash scripts/setup.sh --browser

phase build bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
phase test run_tests build 600

# One Clang build serves the sanitizer tests and the fuzz targets: every
# library is compiled with the fuzzer's coverage, the fuzz targets are linked
# with libFuzzer, the tests without it. No benchmarks: they run in build/.
CC=clang CXX=clang++ phase build-asan bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug \
  -DSANITIZE=ON -DBUILD_FUZZERS=ON -DBUILD_BENCHMARKS=OFF
phase fuzz run_fuzzers

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
phase test-asan run_tests build-asan 900

echo "=== phases on $cores cores"
printf "%s" "$summary"
