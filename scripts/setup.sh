#!/usr/bin/env bash
# One entry point for a newcomer on Debian 12: installs the Debian packages
# that are missing, configures and builds into build/, then either starts the
# editor ("run") or runs every test under CTest ("test"). The tests also
# cross-build the core for Windows into build-windows/ and run its tests
# under Wine.
set -euo pipefail

mode=${1:-run}
case "$mode" in
  run|test|build) ;;
  *) echo "usage: $0 [run|test|build]" >&2; exit 2 ;;
esac

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-serialport-dev qt6-qpa-plugins qt6-translations-l10n qt6-svg-dev libgl-dev
  libjpeg-dev libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcli11-dev
  xvfb xauth fonts-dejavu-core
  clang-14 libclang-rt-14-dev
)
if [ "$mode" = test ]; then
  # The core's Windows build: MinGW-w64 with posix threads, GoogleTest's
  # sources to build with it, and Wine to run the tests.
  packages+=(g++-mingw-w64-x86-64-posix googletest wine wine64)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
# The fuzz targets are built with clang beside the g++ build; CTest runs each
# for a bounded time.
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLADDER_FUZZ=ON
cmake --build "$top/build" --parallel "$jobs"

case "$mode" in
  run)
    exec "$top/build/bin/ladder-editor" ;;
  test)
    # The core alone, built for Windows; its build also makes the Wine prefix.
    cmake -S "$top" -B "$top/build-windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" -DLADDER_CORE_ONLY=ON \
      -DLADDER_GTEST_SOURCE_DIR=/usr/src/googletest
    cmake --build "$top/build-windows" --parallel "$jobs"

    # Both test runs go to the end; either one failing fails the command.
    status=0
    (cd "$top/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs") || status=1
    (cd "$top/build-windows" && ctest --output-on-failure --parallel "$jobs") || status=1
    exit "$status" ;;
esac
