#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; with --browser also Chromium, which the test of
# hostsim's summary page drives headless (test.sh asks for it; run.sh does not need it). Safe to run again:
# it touches apt only when a package is missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ clang libclang-rt-14-dev lld pkg-config
      zlib1g-dev libtinyxml2-dev libgtest-dev libgmock-dev
      nlohmann-json3-dev libboost-dev libbenchmark-dev)
for arg in "$@"; do
  case "$arg" in
    --browser) pkgs+=(chromium) ;;
    *) echo "setup.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${missing[@]}"
fi
