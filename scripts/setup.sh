#!/usr/bin/env bash
# One entry point for a newcomer on Debian 12: installs the Debian packages
# that are missing, configures and builds into build/, then either starts the
# editor ("run") or runs every test under CTest ("test"). The tests also
# cross-build the core for Windows into build-windows/ and run its tests
# under Wine. "windows" makes the Windows packages in dist/ (a zip and an
# installer) and tries them under Wine (scripts/windows-check.sh). "package"
# makes the Debian package in dist/ and checks it with lintian.
set -euo pipefail

mode=${1:-run}
case "$mode" in
  run|test|build|windows|package) ;;
  *) echo "usage: $0 [run|test|build|windows|package]" >&2; exit 2 ;;
esac

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The Windows programs over the Windows Qt, their packages in dist/, and the
# check under Wine.
windows_packages() {
  local qt
  qt=$(bash "$top/scripts/build-qt-windows.sh")
  "$qt/bin/qt-cmake" -S "$top" -B "$top/build-windows-app" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DLADDER_WINDOWS_EXTRAS="$qt/ladder" -DBUILD_TESTING=OFF -DLADDER_BENCHMARKS=OFF
  cmake --build "$top/build-windows-app" --parallel "$jobs" --target ladder-editor ladder-tool
  bash "$top/scripts/windows/package.sh" "$top/build-windows-app" "$qt" "$top/dist"
  bash "$top/scripts/windows-check.sh"
}

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-serialport-dev qt6-qpa-plugins qt6-translations-l10n qt6-svg-dev libgl-dev
  libjpeg-dev libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcli11-dev libcadical-dev
  xvfb xauth fonts-dejavu-core
  clang-14 libclang-rt-14-dev
  scdoc appstream desktop-file-utils
)
if [ "$mode" = test ]; then
  # The core's Windows build: MinGW-w64 with posix threads, GoogleTest's
  # sources to build with it, and Wine to run the tests.
  packages+=(g++-mingw-w64-x86-64-posix googletest wine wine64)
  # git: the test that git diff reads projects as text; xmllint: the test
  # that PLCopen exports validate against their schema; Python with the
  # packages Beremiz's project model needs: the test that opens the PLCopen
  # exports in Beremiz and generates their Structured Text.
  packages+=(git libxml2-utils python3 python3-lxml python3-click python3-numpy python3-zeroconf python3-cycler)
fi
# The test command also tries the Windows packages, but only on a machine
# that has already built Qt for Windows ("windows" below): that build takes
# too long for the tests' budget.
windows_qt_cached=no
if [ "$mode" = test ] && command -v x86_64-w64-mingw32-g++-posix > /dev/null &&
   bash "$top/scripts/build-qt-windows.sh" --cached > /dev/null 2>&1; then
  windows_qt_cached=yes
fi
if [ "$mode" = windows ] || [ "$windows_qt_cached" = yes ]; then
  # Qt for Windows from Debian's sources (dpkg-dev unpacks them, patch mends
  # the SVG writer), the installer's compiler, and Wine with a virtual
  # display and xdotool to try the result; imagemagick for screenshots.
  packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 nsis dpkg-dev patch
             xdotool imagemagick)
fi

if [ "$mode" = package ]; then
  # dpkg-shlibdeps (dpkg-dev) computes the package's dependencies; lintian
  # checks the result.
  packages+=(dpkg-dev file lintian)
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

if [ "$mode" = package ]; then
  # A Release build of the programs alone, with Debian's hardening flags.
  # Native packages are shipped as they were built: lintian's warnings
  # stop the command, its remarks are printed.
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  cppflags=$(dpkg-buildflags --get CPPFLAGS)
  cmake -S "$top" -B "$top/build-package" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DLADDER_BENCHMARKS=OFF -DLADDER_FUZZ=OFF \
    -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
  cmake --build "$top/build-package" --parallel "$jobs"
  (cd "$top/build-package" && cpack -G DEB)
  version=$(sed -n 's/^project(ladder-editor VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
  deb="$top/dist/ladder-editor_${version}_amd64.deb"
  lintian --fail-on error,warning --display-info "$deb"
  echo "Debian package: $deb ($(du -k "$deb" | cut -f1) KB)"
  exit 0
fi
# The fuzz targets are built with clang beside the g++ build; CTest runs each
# for a bounded time.
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLADDER_FUZZ=ON
if [ "$mode" = windows ]; then
  # Only what the Windows check compares with and downloads into.
  cmake --build "$top/build" --parallel "$jobs" --target ladder-tool relay-emulator
else
  cmake --build "$top/build" --parallel "$jobs"
fi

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
    if [ "$windows_qt_cached" = yes ]; then
      windows_packages || status=1
    else
      echo "Windows packages not tried: Qt for Windows is not built here (bash scripts/setup.sh windows)"
    fi
    exit "$status" ;;
  windows)
    # Qt for Windows is built once per machine into a cache folder (about an
    # hour on 2 cores); later runs reuse it.
    windows_packages ;;
esac
