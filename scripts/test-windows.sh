#!/usr/bin/env bash
# The Windows leg: cross-builds joints.exe, hostsim.exe and the platform and link tests with mingw-w64
# (scripts/setup-windows.sh installs what that needs), then runs them under Wine with one persistent wineserver:
# the platform tests, the link tests (the link library's, and the host commands through hostsim's link), and the
# first sample request of every joint, detail and macro family, hostsim.exe driving joints.exe. The model after
# each such run must be the model the Linux programs give for the same request: the same parts, bolt groups,
# welds and messages (scripts/compare_models.py; the console's CR LF line ends normalised).
#
# `test-windows.sh --prepare` does only what runs no test and needs no Linux program: the packages, the Windows
# build and the Wine prefix. CI runs it beside the sanitizer tests, which leave a third of the cores idle, so that
# the leg itself then finds them done.
#
# Environment: WINEPREFIX (default ~/.qz-wine, made on first use, about 25 s), QZ_WINDOWS_DEPS (see
# setup-windows.sh), JOBS (build jobs, default nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
prepare=0
case "${1:-}" in
  --prepare) prepare=1 ;;
  "") ;;
  *) echo "usage: test-windows.sh [--prepare]" >&2; exit 2 ;;
esac
bash scripts/setup-windows.sh
jobs=${JOBS:-$(nproc)}
start=$(date +%s)

# The Linux programs that give the models to compare with.
if [ "$prepare" -eq 0 ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$jobs" --target joints hostsim joints_harness
fi
# The Windows programs and tests. The tests here are three small programs of five batches: a shared precompiled
# header (20 s of CPU) cost more than it saved them (the test objects with it 33 s of CPU, without it 22 s).
# The toolchain is given when the folder is first configured only: cmake warns of it as unused on a folder already
# configured (the leg after its --prepare run).
toolchain=()
[ -f build-windows/CMakeCache.txt ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake)
cmake -S . -B build-windows -G Ninja "${toolchain[@]}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQZ_TEST_PCH=OFF >/dev/null
cmake --build build-windows -j "$jobs" --target joints hostsim joints_harness platform_tests libRPC_tests hostlink_tests
echo "windows: built in $(( $(date +%s) - start )) s"

# joints.exe is a console program of its own: the system's libraries and nothing else beside it.
imports=$(x86_64-w64-mingw32-objdump -p build-windows/bin/joints.exe | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort)
for dll in $imports; do
  case "$dll" in
    kernel32.dll|advapi32.dll|msvcrt.dll|ws2_32.dll|user32.dll|shell32.dll) ;;
    *) echo "joints.exe imports $dll, which is not a Windows system library" >&2; exit 1 ;;
  esac
done
echo "windows: joints.exe imports only $(echo $imports | tr '\n' ' ')"

export WINEPREFIX=${WINEPREFIX:-$HOME/.qz-wine}
export WINEDEBUG=-all
# No Mono or Gecko installer asks anything when the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="
# A new prefix is made before the server starts (the server refuses a prefix that does not exist yet), and the
# server wineboot leaves behind is waited out. Then one wineserver for every run; its output goes nowhere, or it
# keeps this script's output open.
if [ ! -d "$WINEPREFIX" ]; then
  wineboot -i >/dev/null 2>&1 </dev/null
  wineserver -w
fi
if [ "$prepare" -eq 1 ]; then
  echo "windows: prepared in $(( $(date +%s) - start )) s"
  exit 0
fi
wineserver -p >/dev/null 2>&1 </dev/null
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
wine cmd /c exit 0 >/dev/null 2>&1

passed=0
failed=0
report() {  # report <what> <status>
  if [ "$2" -eq 0 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $1"
  fi
}

failures=build-windows/failures.txt
: >"$failures"
for t in platform_tests libRPC_tests hostlink_tests; do
  set +e
  wine "build-windows/tests/$t.exe" --gtest_brief=1 >"build-windows/$t.log" 2>&1
  rc=$?
  set -e
  tail -n 3 "build-windows/$t.log" | tr -d '\r'
  # A failed test's own lines, said last (where a CI's shortened output still shows them).
  if [ "$rc" -ne 0 ]; then
    grep -a -B 2 -A 6 -E '^\[  FAILED  \]|Failure' "build-windows/$t.log" | tr -d '\r' | head -n 40 >>"$failures" || true
  fi
  report "$t (build-windows/$t.log)" "$rc"
done

# The first sample request of every family: joints, details and macros.
families=(
  purlin_cleat_z.json packed_cleat.json sleeve_joint_120.json rafter_cleat.json web_cleat.json
  bracket_joint_8.json tie_clamp_joints.json strut_ends.json single_tie.json tie_rods.json bay_ties_roof.json
  diagonal_bracing.json transfer_macro.json eaves_stanchion_single.json eaves_strut.json rail_cleat.json
  notched_ends.json vardelt.json plate_cleat.json welded_plate.json stay_detail.json ysection.json
  cladding_column.json restraint.json
)
out=build-windows/families
rm -rf "$out"
mkdir -p "$out"
# Each family's two runs, several families at once: a run mostly waits (the process's start-up pause, Wine's
# own start), so the leg takes a fraction of the time one after another would.
run_family() {  # run_family <model>: both runs' exit statuses into $out/<name>.{linux,windows}.rc
  local model=$1 name=${1%.json}
  build/bin/hostsim --model "testdata/models/$model" --request 1 --out-model "$out/$name.linux.json" \
    --folder "$out/$name.linux.run" >"$out/$name.linux.txt" 2>&1
  echo $? >"$out/$name.linux.rc"
  wine build-windows/bin/hostsim.exe --model "testdata/models/$model" --request 1 \
    --out-model "$out/$name.windows.json" --folder "$out/$name.windows.run" >"$out/$name.windows.txt" 2>&1
  echo $? >"$out/$name.windows.rc"
}
set +e
for model in "${families[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$((2 * jobs))" ]; do wait -n; done
  run_family "$model" &
done
wait
set -e
for model in "${families[@]}"; do
  name=${model%.json}
  linux=$(cat "$out/$name.linux.rc" 2>/dev/null || echo missing)
  windows=$(cat "$out/$name.windows.rc" 2>/dev/null || echo missing)
  if [ "$linux" != 0 ] || [ "$windows" != "$linux" ]; then
    report "$model: hostsim ended with $linux on Linux, $windows under Wine ($out/$name.*.txt)" 1
    continue
  fi
  set +e
  python3 scripts/compare_models.py "$out/$name.linux.json" "$out/$name.windows.json" >"$out/$name.diff.txt"
  same=$?
  set -e
  [ "$same" -eq 0 ] || head -n 5 "$out/$name.diff.txt"
  report "$model: the Windows model differs from the Linux one ($out/$name.diff.txt)" "$same"
done
echo "windows: ran in $(( $(date +%s) - start )) s"
echo "windows: $passed passed, $failed failed"
cat "$failures"
[ "$failed" -eq 0 ]
