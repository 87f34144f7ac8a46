#!/usr/bin/env bash
# The main job: install, build, and run the requests of a sample model under the stand-in host; the model
# after the run and its picture go to build/run/. Arguments, when given, go to hostsim instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ ! -x build/bin/hostsim ] || [ ! -x build/bin/joints ]; then
  echo "built; the stand-in host is not there yet"
  exit 0
fi
if [ "$#" -gt 0 ]; then
  exec build/bin/hostsim "$@"
fi
mkdir -p build/run
exec build/bin/hostsim --model testdata/models/purlin_cleat_z.json --request 1 \
  --out-model build/run/purlin_cleat_z.after.json --picture build/run/purlin_cleat_z.svg
