#!/usr/bin/env bash
# Builds Qt for 64-bit Windows from Debian's own source packages, with the
# MinGW-w64 posix compilers, as shared libraries, and installs it into a
# cache folder outside the checkout. Each machine builds it once; a later
# call finds the finished install and returns at once.
#
#   bash scripts/build-qt-windows.sh            # prints the install folder
#   bash scripts/build-qt-windows.sh --cached   # only when already built,
#                                               # else exit status 3
#
# Only what the editor uses is built: Core, Gui, Widgets, PrintSupport, the
# Windows and offscreen platform plugins and the styles (all of qtbase). The
# serial port is driven through Windows' own communications functions, so
# QtSerialPort is not needed. The host's own Qt tools (moc, rcc, uic) of the
# same version do the code generation. Qt's bundled libjpeg, built with it,
# is kept beside the install for the editor's splash picture. The sources come through apt with a private sources
# list and a private state folder, so the system's apt set-up is never
# changed. Needs: g++-mingw-w64-x86-64-posix, cmake, ninja-build,
# qt6-base-dev (the host tools), dpkg-dev (to unpack the sources).
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${LADDER_JOBS:-$(nproc 2>/dev/null || echo 2)}

# Version of the host's Qt; the Windows Qt is built from the very same
# Debian source version.
qt_source_version=$(dpkg-query -W -f='${source:Version}' libqt6core6)
qt_version=${qt_source_version%%+*}
gcc_version=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)

cache_root=${LADDER_WINDOWS_CACHE:-${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/ladder-editor}
prefix="$cache_root/qt-$qt_version-mingw-w64-gcc-$gcc_version"
work="$cache_root/qt-build-$qt_version"

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
if [ "${1:-}" = --cached ]; then exit 3; fi

log() { echo "[qt-windows] $*" >&2; }
log "building Qt $qt_version ($qt_source_version) for Windows into $prefix"
log "work folder $work; this takes about an hour on 2 cores"
started=$(date +%s)

mkdir -p "$work"
state="$work/apt"
mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/etc"
# The same suites the host's packages come from, as source entries.
cat > "$state/etc/sources.list" <<EOF
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
deb-src http://deb.debian.org/debian-security bookworm-security main
EOF
apt_private=(
  -o "Dir::Etc::sourcelist=$state/etc/sources.list"
  -o "Dir::Etc::sourceparts=/dev/null"
  -o "Dir::State::Lists=$state/lists"
  -o "Dir::Cache=$state/cache"
  -o "Debug::NoLocking=1"
)

fetch() {  # fetch PACKAGE: downloads and unpacks its source, prints the folder
  local package=$1 version dir
  version=$(apt-cache "${apt_private[@]}" showsrc "$package" |
    awk '/^Version:/ { print $2 }' | sort -V | tail -1)
    # qtbase must match the host exactly; others take their newest version.
  if [ "$package" = qt6-base ]; then version=$qt_source_version; fi
  dir="$work/src/$package"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" "$work/dl/$package"
    mkdir -p "$work/dl/$package" "$work/src"
    (cd "$work/dl/$package" &&
      apt-get "${apt_private[@]}" source --download-only "$package=$version" >&2 &&
      dpkg-source --no-check -x ./*.dsc "$dir" >&2)
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

log "fetching the source packages"
apt-get "${apt_private[@]}" update >&2
qtbase_src=$(fetch qt6-base)

# The toolchain goes with the install, so that the installed Qt's own
# toolchain file keeps finding it whatever checkout uses the cache. Qt and
# the programs that use it link the compiler's runtime as DLLs (one runtime
# for all), so this is the toolchain without static linking.
mkdir -p "$prefix/lib/cmake"
cp "$top/cmake/mingw-w64-x86_64-base.cmake" "$prefix/lib/cmake/ladder-mingw-toolchain.cmake"

if [ ! -f "$work/qtbase.installed" ]; then
  log "configuring qtbase"
  # Debian's source leaves out the tablet header wintab.h: no tablet events.
  # No OpenGL at all, so the Windows plugin must not load it dynamically.
  cmake -S "$qtbase_src" -B "$work/build-qtbase" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/ladder-mingw-toolchain.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=ON \
    -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF >&2
  log "building qtbase"
  cmake --build "$work/build-qtbase" --parallel "$jobs" >&2
  cmake --install "$work/build-qtbase" >&2
  touch "$work/qtbase.installed"
fi

# QSvgGenerator (Export Picture as SVG): Debian 12's sources of the Qt 6
# module are not reachable from the machines that build this, so the class
# comes from Debian's Qt 5 qtsvg source (which is), made to build with Qt 6
# by a small patch, as a static library.
if [ ! -f "$work/svggenerator.installed" ]; then
  log "building QSvgGenerator"
  qtsvg_src=$(fetch qtsvg-opensource-src)
  (cd "$qtsvg_src" && patch -p1 --forward < "$top/scripts/windows/qsvggenerator-qt6.patch" >&2)
  "$prefix/bin/qt-cmake" -S "$top/scripts/windows/svggenerator" -B "$work/build-svggenerator" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DQSVG_SOURCE="$qtsvg_src/src/svg" \
    -DCMAKE_INSTALL_PREFIX="$prefix/ladder/svggenerator" >&2
  cmake --build "$work/build-svggenerator" >&2
  cmake --install "$work/build-svggenerator" >&2
  mkdir -p "$prefix/ladder/licences"
  cp "$qtsvg_src/LICENSE.LGPL3" "$prefix/ladder/licences/qtsvg-LICENSE.LGPL3"
  touch "$work/svggenerator.installed"
fi

# The bundled libjpeg (the same library the Linux build takes from
# libjpeg-dev, with its own API headers) for the editor's JPEG decoder.
jpeg="$prefix/ladder/libjpeg"
mkdir -p "$jpeg/include" "$jpeg/lib"
cp "$work/build-qtbase/lib/libQt6BundledLibjpeg.a" "$jpeg/lib/libjpeg.a"
for header in jpeglib.h jconfig.h jmorecfg.h jerror.h; do
  cp "$qtbase_src/src/3rdparty/libjpeg/src/$header" "$jpeg/include/"
done

# The licences that go with the Windows package: Qt's own and those of the
# third-party code built into its libraries.
licences="$prefix/ladder/licences"
mkdir -p "$licences"
cp "$qtbase_src"/LICENSES/*.txt "$licences/"
rm -f "$licences"/LicenseRef-Qt-Commercial.txt
for part in libjpeg libpng zlib freetype harfbuzz-ng pcre2 md4c double-conversion; do
  for file in "$qtbase_src/src/3rdparty/$part"/{LICENSE,LICENCE,LICENSE.txt,COPYING,COPYRIGHT.txt,ijg-license.txt,zlib-license.txt,docs/FTL.TXT}; do
    if [ -f "$file" ]; then cp "$file" "$licences/$part-$(basename "$file")"; fi
  done
done

ended=$(date +%s)
log "Qt for Windows built in $(( (ended - started) / 60 )) min; $(du -sh "$prefix" | cut -f1) installed"
touch "$prefix/.complete"
# The sources and build trees are not needed once installed.
rm -rf "$work"
echo "$prefix"
