#!/usr/bin/env bash
# Configures and builds one build tree: build.sh <dir> [--target NAME]... [cmake options...]. With --target only
# those targets are built (and what they need); without, everything.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
targets=()
options=()
while [ "$#" -gt 0 ]; do
  if [ "$1" = "--target" ] && [ "$#" -gt 1 ]; then
    targets+=(--target "$2")
    shift 2
  else
    options+=("$1")
    shift
  fi
done
cmake -S . -B "$dir" -G Ninja ${options[@]+"${options[@]}"} >/dev/null
cmake --build "$dir" -j "$(nproc)" ${targets[@]+"${targets[@]}"}
