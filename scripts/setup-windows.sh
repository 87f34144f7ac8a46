#!/usr/bin/env bash
# Installs what the Windows cross-build needs, from Debian only: the mingw-w64 compilers (-posix threads), Wine
# and zlib for mingw as packages; GoogleTest built with the cross compiler from the sources that Debian's
# googletest package ships (/usr/src/googletest) and tinyxml2 from Debian's source package (apt-get source);
# nlohmann-json and Boost are header-only and taken from their Debian packages. The builds go to QZ_WINDOWS_DEPS
# (default /opt/qz-mingw-deps), which cmake/mingw-w64.cmake searches. Safe to run again: it touches apt only
# when a package is missing and builds a dependency only when it is not installed yet.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
pkgs=(g++-mingw-w64-x86-64-posix wine64 libz-mingw-w64-dev googletest dpkg-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${missing[@]}"
fi

deps=${QZ_WINDOWS_DEPS:-/opt/qz-mingw-deps}
$sudo mkdir -p "$deps/include" "$deps/src"
[ -w "$deps" ] || $sudo chown "$(id -u):$(id -g)" "$deps" "$deps/include" "$deps/src"
# The header-only libraries, seen without the rest of /usr/include (Linux's C headers must stay out).
for h in nlohmann boost; do
  [ -e "$deps/include/$h" ] || ln -s "/usr/include/$h" "$deps/include/$h"
done

cross_build() {  # cross_build <source folder> <build folder> [cmake options...]
  local src=$1 bld=$2
  shift 2
  cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DQZ_WINDOWS_DEPS="$deps" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" \
    -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$bld" -j "$(nproc)" >/dev/null
  cmake --install "$bld" >/dev/null
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ ! -f "$deps/lib/cmake/GTest/GTestConfig.cmake" ]; then
  echo "building GoogleTest for Windows from /usr/src/googletest"
  cross_build /usr/src/googletest "$work/gtest" -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON
fi

if [ ! -f "$deps/lib/cmake/tinyxml2/tinyxml2-config.cmake" ] && [ ! -f "$deps/lib/cmake/tinyxml2/tinyxml2Config.cmake" ]; then
  echo "building tinyxml2 for Windows from Debian's source package"
  if ! (cd "$work" && apt-get source --print-uris tinyxml2 2>/dev/null | grep -q "\.dsc"); then
    # Debian's source lists beside its binary ones, for apt-get source.
    src_list=/etc/apt/sources.list.d/qz-debian-src.sources
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$src_list" >/dev/null
    else
      grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | sed 's/^deb /deb-src /' |
        $sudo tee /etc/apt/sources.list.d/qz-debian-src.list >/dev/null
    fi
    $sudo apt-get update -qq
  fi
  (cd "$work" && apt-get source -qq tinyxml2 >/dev/null)
  tx=$(find "$work" -maxdepth 1 -type d -name 'tinyxml2-*' | head -n 1)
  [ -n "$tx" ] || { echo "apt-get source tinyxml2 gave no source folder" >&2; exit 1; }
  rm -rf "$deps/src/tinyxml2"
  cp -r "$tx" "$deps/src/tinyxml2"
  cross_build "$tx" "$work/tinyxml2" -Dtinyxml2_BUILD_TESTING=OFF -DBUILD_TESTING=OFF
fi
echo "Windows build dependencies in $deps"
