#!/usr/bin/env bash
# The main job: install, build the two programs it runs (joints and hostsim, nothing else), and run the first
# request of a sample model under the stand-in host, which tells what the joint made; the model after the run and
# its picture go to build/run/. Arguments, when given, go to hostsim instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build --target joints --target hostsim -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "$#" -gt 0 ]; then
  exec build/bin/hostsim "$@"
fi
mkdir -p build/run
exec build/bin/hostsim --model testdata/models/purlin_cleat_z.json --request 1 \
  --out-model build/run/purlin_cleat_z.after.json --picture build/run/purlin_cleat_z.svg
