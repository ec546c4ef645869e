#!/usr/bin/env bash
# Makes the Windows packages from a cross build of the programs:
#   bash scripts/windows/package.sh BUILD_DIR QT_PREFIX DIST_DIR
# BUILD_DIR/bin holds ladder-editor.exe and ladder-tool.exe; QT_PREFIX is
# the Windows Qt (scripts/build-qt-windows.sh). Writes into DIST_DIR:
#   ladder-editor-VERSION-windows-x64.zip         unpack and run
#   ladder-editor-VERSION-windows-x64-setup.exe   the installer (NSIS)
# Both hold the programs, the DLLs they load (found by following their
# imports), the plugins Qt loads for them, Qt's Turkish translation, the
# README and the licences.
set -euo pipefail

build=$(cd "$1" && pwd)
qt=$(cd "$2" && pwd)
mkdir -p "$3"
dist=$(cd "$3" && pwd)
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

version=$(sed -n 's/^#define LADDER_PROGRAM_VERSION "\(.*\)"$/\1/p' "$build/generated/ladder_version.hpp")
name="ladder-editor-$version-windows-x64"
stage="$build/stage/ladder-editor-$version"
rm -rf "$build/stage"
mkdir -p "$stage"

objdump=x86_64-w64-mingw32-objdump
# Where the DLLs of ours come from: the Windows Qt, then the compiler's
# runtime (libstdc++, libgcc, winpthreads). Anything else is Windows' own.
runtime_dirs=("$qt/bin"
  "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
  "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libgcc_s_seh-1.dll)")"
  /usr/x86_64-w64-mingw32/lib)

find_runtime_dll() {  # prints the path of a DLL we ship, or nothing
  local dll=$1 dir found
  for dir in "${runtime_dirs[@]}"; do
    found=$(find "$dir" -maxdepth 1 -iname "$dll" -print -quit 2>/dev/null)
    if [ -n "$found" ]; then echo "$found"; return; fi
  done
}

# Follows the imports of a binary in the stage, copying what is ours.
add_imports() {
  local binary=$1 dll path
  for dll in $("$objdump" -p "$binary" | sed -n 's/^\s*DLL Name: //p'); do
    if [ -n "$(find "$stage" -maxdepth 1 -iname "$dll" -print -quit)" ]; then continue; fi
    path=$(find_runtime_dll "$dll")
    if [ -n "$path" ]; then
      cp "$path" "$stage/"
      add_imports "$stage/$(basename "$path")"
    fi
  done
}

cp "$build/bin/ladder-editor.exe" "$build/bin/ladder-tool.exe" "$stage/"
# The plugins the programs load: the Windows platform (for the editor, and
# for ladder-tool export, which draws without opening a window) and the
# editor's style.
for plugin in platforms/qwindows.dll styles/qwindowsvistastyle.dll; do
  mkdir -p "$stage/$(dirname "$plugin")"
  cp "$qt/plugins/$plugin" "$stage/$plugin"
done
for binary in "$stage"/*.exe "$stage"/platforms/*.dll "$stage"/styles/*.dll; do
  add_imports "$binary"
done
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll

# Qt's Turkish texts (standard buttons, file dialogs): qt_tr names the
# catalogues it pulls in.
mkdir -p "$stage/translations"
for catalogue in qt_tr qtbase_tr qtmultimedia_tr; do
  cp "/usr/share/qt6/translations/$catalogue.qm" "$stage/translations/"
done

cp "$top/README.md" "$stage/README.md"
cp "$top/LICENSE" "$stage/LICENSE.txt"
# The example projects (File > Examples) with their test scripts.
for language in en tr; do
  mkdir -p "$stage/Examples/$language"
  cp "$top/examples/$language/"*.ldr "$stage/Examples/$language/"
done
cp "$top/examples/"*.events "$top/examples/"*.machine "$top/examples/README.md" "$stage/Examples/"
mkdir -p "$stage/licences"
cp "$qt/ladder/licences/"* "$stage/licences/"

# The zip: one folder to unpack anywhere.
rm -f "$dist/$name.zip"
(cd "$build/stage" && cmake -E tar cf "$dist/$name.zip" --format=zip "ladder-editor-$version")

# The installer: File lines for every staged file and, for the uninstaller,
# the same files deleted and their folders removed (deepest first), so that
# nothing else in the folder is touched.
files="$build/stage/files.nsh"
unfiles="$build/stage/unfiles.nsh"
: > "$files"
: > "$unfiles"
(cd "$stage" && find . -type d | sort) | while read -r dir; do
  rel=${dir#./}
  if [ "$dir" = . ]; then
    echo 'SetOutPath "$INSTDIR"' >> "$files"
  else
    echo "SetOutPath \"\$INSTDIR\\${rel//\//\\}\"" >> "$files"
  fi
  (cd "$stage/$dir" && find . -maxdepth 1 -type f | sort) | while read -r file; do
    echo "File \"$stage/$rel/${file#./}\"" >> "$files"
  done
done
(cd "$stage" && find . -type f | sort) | while read -r file; do
  rel=${file#./}
  echo "Delete \"\$INSTDIR\\${rel//\//\\}\"" >> "$unfiles"
done
(cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
  rel=${dir#./}
  echo "RMDir \"\$INSTDIR\\${rel//\//\\}\"" >> "$unfiles"
done
size_kb=$(du -sk "$stage" | cut -f1)

makensis -V2 -INPUTCHARSET UTF8 \
  -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$dist/$name-setup.exe" \
  -DFILES="$files" -DUNFILES="$unfiles" -DTOP="$top" -DSIZE_KB="$size_kb" \
  "$top/data/windows/installer.nsi"

echo "$dist/$name.zip ($(du -h "$dist/$name.zip" | cut -f1))"
echo "$dist/$name-setup.exe ($(du -h "$dist/$name-setup.exe" | cut -f1))"
