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

# cpu_of_children VAR: sets VAR to the user + system seconds of this shell's finished children (called in the shell
# that waited for them, not in a command substitution).
cpu_of_children() {
  local file
  file=$(mktemp)
  times >"$file"
  printf -v "$1" "%s" "$(awk 'END { split($1 " " $2, t, " "); s = 0
      for (i = 1; i <= 2; i++) { split(t[i], p, "m"); sub("s", "", p[2]); s += p[1] * 60 + p[2] }
      printf "%d", s }' "$file")"
  rm -f "$file"
}

# fuzz_one <target> <logs>: fuzzes one target until it has had fuzz_secs seconds of CPU, not only of the clock.
# While the tests run beside it (<logs>/tests-running exists) it fuzzes at the lowest priority in runs of at most
# 10 s, taking the cores the tests leave; then at the normal priority for the CPU time it still misses (on a loaded
# machine a run at the lowest priority gets next to nothing). Each run goes on from the target's corpus. Writes its
# exit status, and its seconds of CPU and of the clock, beside its log.
fuzz_one() {
  local f=$1 logs=$2 name used=0 left status=0 start level
  name=$(basename "$f")
  mkdir -p "build-asan/corpus-$name"
  : >"$logs/$name.log"
  start=$(date +%s)
  while [ "$used" -lt "$fuzz_secs" ]; do
    left=$((fuzz_secs - used))
    level=0
    if [ -e "$logs/tests-running" ]; then
      level=19
      [ "$left" -le 10 ] || left=10
    fi
    nice -n "$level" "$f" -max_total_time="$left" -print_final_stats=0 "build-asan/corpus-$name" >>"$logs/$name.log" 2>&1 ||
      status=$?
    [ "$status" -eq 0 ] || break
    cpu_of_children used
  done
  echo "$status" >"$logs/$name.status"
  echo "$name: ${used} s of CPU in $(( $(date +%s) - start )) s" >"$logs/$name.time"
}

# Each fuzz target for fuzz_secs seconds of CPU, as many at once as there are cores.
run_fuzzers() {
  local logs=build-asan/fuzz-logs f name
  mkdir -p "$logs"
  local targets=()
  for f in build-asan/fuzz/*; do
    [ -x "$f" ] && targets+=("$f")
  done
  for f in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$cores" ]; do wait -n || true; done
    echo "fuzzing $(basename "$f") for ${fuzz_secs} s of CPU"
    ( fuzz_one "$f" "$logs" ) &
  done
  wait
  local failed=0
  for f in "${targets[@]}"; do
    name=$(basename "$f")
    echo "--- $(cat "$logs/$name.time" 2>/dev/null || echo "$name: no time")"
    tail -n 3 "$logs/$name.log"
    [ "$(cat "$logs/$name.status" 2>/dev/null)" = 0 ] || failed=1
  done
  return "$failed"
}

# The normal build's tests with the fuzz targets beside them: the tests mostly wait on processes (a third of two
# cores busy), the fuzzers at the lowest priority take what the tests leave, and after the tests what they still
# miss. Both must pass; the fuzzers' own CPU time is printed apart.
test_and_fuzz() {
  local fuzz_status=0 test_status=0 pid
  mkdir -p build-asan/fuzz-logs
  touch build-asan/fuzz-logs/tests-running
  ( status=0 cpu=0
    run_fuzzers >build-asan/fuzz-logs.txt 2>&1 || status=$?
    cpu_of_children cpu
    echo "=== fuzz beside the tests: $cpu s of CPU" >>build-asan/fuzz-logs.txt
    exit "$status" ) &
  pid=$!
  run_tests build 600 || test_status=$?
  rm -f build-asan/fuzz-logs/tests-running
  wait "$pid" || fuzz_status=$?
  cat build-asan/fuzz-logs.txt
  [ "$test_status" -eq 0 ] || echo "the normal build's tests failed" >&2
  [ "$fuzz_status" -eq 0 ] || echo "a fuzz target failed" >&2
  [ "$test_status" -eq 0 ] && [ "$fuzz_status" -eq 0 ]
}

# The sanitizer tests, and beside them the command QZ_BESIDE_SANITIZER_TESTS names (CI: the Windows leg's packages
# and build, `scripts/test-windows.sh --prepare`), if any, at the lowest priority: the tests mostly wait on processes
# (two thirds of two cores busy), so it takes the cores they leave, and the time it takes after them, if any, is
# this phase's. Its output is printed after the tests, with its CPU seconds; both must pass.
asan_tests_and_beside() {
  local test_status=0 beside_status=0 pid=""
  local log=build-asan/beside-tests.txt
  if [ -n "${QZ_BESIDE_SANITIZER_TESTS:-}" ]; then
    ( status=0 cpu=0
      nice -n 19 bash -c "$QZ_BESIDE_SANITIZER_TESTS" >"$log" 2>&1 </dev/null || status=$?
      cpu_of_children cpu
      echo "=== beside the sanitizer tests: $cpu s of CPU" >>"$log"
      exit "$status" ) &
    pid=$!
  fi
  run_tests build-asan 900 || test_status=$?
  if [ -n "$pid" ]; then
    wait "$pid" || beside_status=$?
    echo "--- beside the sanitizer tests: $QZ_BESIDE_SANITIZER_TESTS"
    cat "$log"
  fi
  [ "$test_status" -eq 0 ] || echo "the sanitizer build's tests failed" >&2
  [ "$beside_status" -eq 0 ] || echo "what ran beside the sanitizer tests failed: $QZ_BESIDE_SANITIZER_TESTS" >&2
  [ "$test_status" -eq 0 ] && [ "$beside_status" -eq 0 ]
}

phase setup bash scripts/setup.sh --browser

# The normal build: what its tests need and the programs. The benchmarks and the fuzz targets' replayers are left
# to a developer's build (no phase runs them); the fuzz targets are built and run in build-asan. The libraries' unit
# tests run in build-asan alone, but those that need this build (NORMAL_BUILD_TESTS in project_library: the area
# booleans' long oracle run, hostsim's own tests and its own end-to-end file, NORMAL_BUILD_FILES); every other
# end-to-end test runs in build-asan, and the sample sweep runs this build's programs end to end; the libraries are
# compiled here all the same.
phase build bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_BENCHMARKS=OFF \
  -DBUILD_FUZZ_REPLAYERS=OFF -DQZ_ALL_UNIT_TESTS=OFF

# One Clang build serves the sanitizer tests and the fuzz targets: every
# library is compiled with the fuzzer's coverage, the fuzz targets are linked
# with libFuzzer, the tests without it. No benchmarks, and not hostsim's own unit tests, which test the stand-in
# host and run in the normal build. Its end-to-end tests and sample sweep start the normal build's hostsim, the test
# host, around the instrumented process (QZ_TEST_HOSTSIM in tests/CMakeLists.txt), so it makes no hostsim of its own.
CC=clang CXX=clang++ phase build-asan bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug \
  -DSANITIZE=ON -DBUILD_FUZZERS=ON -DBUILD_BENCHMARKS=OFF -DQZ_HOSTSIM_TESTS=OFF \
  -DQZ_TEST_HOSTSIM="$PWD/build/bin/hostsim"

phase test+fuzz test_and_fuzz

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
phase test-asan asan_tests_and_beside

echo "=== phases on $cores cores"
printf "%s" "$summary"
