#!/usr/bin/env bash
# The main job: install, build, and run the process under the stand-in host.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ -x build/bin/hostsim ] && [ -x build/bin/joints ]; then
  exec build/bin/hostsim "$@"
fi
echo "built; the stand-in host is not there yet"
