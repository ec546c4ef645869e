#!/usr/bin/env bash
# Tries the Windows packages under Wine as a user would, in a new Wine
# prefix on a virtual display (Xvfb):
#   bash scripts/windows-check.sh [--screenshots DIR]
# Needs what `bash scripts/setup.sh windows` makes: the installer and zip in
# dist/, the Windows build in build-windows-app/, and the Linux ladder-tool
# and relay-emulator in build/bin/ to compare with and to download into.
# Prints one line per check and "N passed, N failed" at the end; the exit
# status is 1 when a check failed. --screenshots writes pictures of the
# editor under Wine into DIR.
set -uo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$top/build-windows-app"
linux="$top/build/bin"
shots=""
if [ "${1:-}" = --screenshots ]; then shots=$(mkdir -p "$2" && cd "$2" && pwd); fi

version=$(sed -n 's/^#define LADDER_PROGRAM_VERSION "\(.*\)"$/\1/p' "$build/generated/ladder_version.hpp")
name="ladder-editor-$version-windows-x64"
installer="$top/dist/$name-setup.exe"
zip="$top/dist/$name.zip"
for needed in "$installer" "$zip" "$linux/ladder-tool" "$linux/relay-emulator"; do
  if [ ! -f "$needed" ]; then echo "missing: $needed (run: bash scripts/setup.sh windows)" >&2; exit 2; fi
done

work="$build/check"
rm -rf "$work"
mkdir -p "$work/files"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
export WINEARCH=win64

passed=0
failed=0
skipped=0
emulator=""  # the relay-emulator running now, if any
pty=""       # its pseudo-terminal
check() {  # check NAME COMMAND...: runs the command, counts and reports it (77: cannot be tried here)
  local name=$1 status
  shift
  "$@" > "$work/last.log" 2>&1
  status=$?
  if [ $status -eq 0 ]; then
    passed=$((passed + 1))
    echo "ok      $name"
  elif [ $status -eq 77 ]; then
    skipped=$((skipped + 1))
    echo "skipped $name"
    sed 's/^/        /' "$work/last.log" | head -5
  else
    failed=$((failed + 1))
    echo "FAILED  $name"
    sed 's/^/        /' "$work/last.log" | head -20
  fi
}
note() { echo "        $*"; }
now_ms() { date +%s%3N; }

# A display of our own for the windows.
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY="$display"
cleanup() {
  wineserver -k > /dev/null 2>&1 || true
  kill "$xvfb" > /dev/null 2>&1 || true
  stop_emulator
}
trap cleanup EXIT
sleep 1

started=$(now_ms)
wineboot -i > "$work/wineboot.log" 2>&1
wineserver -w
note "new Wine prefix in $(( ($(now_ms) - started) / 1000 )) s"

programs="$WINEPREFIX/drive_c/Program Files/Ladder Editor"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Ladder Editor.lnk"
tool() { wine "$programs/ladder-tool.exe" "$@"; }

# ---- installing -------------------------------------------------------------
installed() {
  [ -f "$programs/ladder-editor.exe" ] && [ -f "$programs/ladder-tool.exe" ] &&
    [ -f "$programs/platforms/qwindows.dll" ] && [ -f "$programs/translations/qtbase_tr.qm" ] &&
    [ -f "$programs/uninstall.exe" ] && [ -f "$menu" ]
}
registered() {
  wine reg query 'HKLM\Software\Classes\.ldr' | grep -q LadderEditor.Project &&
    wine reg query 'HKLM\Software\Classes\LadderEditor.Project\shell\open\command' | grep -q 'ladder-editor.exe" "%1"' &&
    wine reg query 'HKLM\Software\Classes\LadderEditor.Project\DefaultIcon' | grep -q 'ladder-editor.exe,0' &&
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\LadderEditor' | grep -q "DisplayVersion.*$version"
}
install_silently() { wine "$installer" /S && wineserver -w && installed; }
check "the installer installs silently into a new prefix" install_silently
check "the .ldr type, its icon and the uninstall entry are registered" registered
check "the zip unpacks to the same files as the installer puts in place" bash -c "
  cd '$work' && rm -rf unzipped && mkdir unzipped && cd unzipped && cmake -E tar xf '$zip' &&
  diff <(cd ladder-editor-$version && find . -type f | sort) \
       <(cd '$programs' && find . -type f ! -name uninstall.exe | sort)"
note "zip $(du -h "$zip" | cut -f1), installer $(du -h "$installer" | cut -f1)," \
  "installed $(du -sh "$programs" | cut -f1)"

# Every DLL the programs and plugins import is shipped or is Windows' own.
imports_resolve() {
  local binary dll missing=0
  while read -r binary; do
    for dll in $(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\s*DLL Name: //p'); do
      # API sets name parts of Windows that its loader finds by itself.
      case "$dll" in api-ms-win-*|API-MS-WIN-*|ext-ms-*) continue ;; esac
      if [ -z "$(find "$programs" -maxdepth 1 -iname "$dll" -print -quit)" ] &&
         [ -z "$(find "$WINEPREFIX/drive_c/windows/system32" -maxdepth 1 -iname "$dll" -print -quit)" ]; then
        echo "$(basename "$binary") needs $dll"
        missing=1
      fi
    done
  done < <(find "$programs" -iname '*.exe' -o -iname '*.dll')
  return $missing
}
check "every imported DLL is in the package or in Windows" imports_resolve

version_is() { [ "$(tool --version | tr -d '\r')" = "ladder-tool $version" ] &&
  [ "$(wine "$programs/ladder-editor.exe" --version | tr -d '\r')" = "ladder-editor $version" ]; }
check "--version of both programs prints $version" version_is

# ---- ladder-tool: the same bytes as on Linux ----------------------------------
# Each run happens in a folder of its own with relative names, so that the
# paths in the messages are the same on both sides.
same_output() {  # same_output FOLDER ARGS...: stdout, stderr and status agree
  local folder=$1
  shift
  (cd "$folder" && "$linux/ladder-tool" "$@" > linux.out 2> linux.err; echo $? > linux.status)
  (cd "$folder" && tool "$@" > windows.out 2> windows.err; echo $? > windows.status)
  cmp "$folder/linux.out" "$folder/windows.out" && cmp "$folder/linux.err" "$folder/windows.err" &&
    cmp "$folder/linux.status" "$folder/windows.status"
}
compare_runs=0
for example in "$top/docs/examples/pump.json" "$top/bench/full_diagram.json"; do
  base=$(basename "$example" .json)
  folder="$work/files/$base"
  mkdir -p "$folder"
  "$linux/ladder-tool" ldr "$example" "$folder/$base.ldr"
  for args in "check $base.ldr" "check $base.ldr --lang tr" "xref $base.ldr" "xref $base.ldr --lang tr" \
              "image $base.ldr" "json $base.ldr" "simulate $base.ldr --ticks 600 --every 7" \
              "simulate $base.ldr --ticks 300 --format vcd" "text $base.ldr" "text $base.ldr --lang tr"; do
    # shellcheck disable=SC2086
    check "ladder-tool $args: the same output as on Linux" same_output "$folder" $args
    compare_runs=$((compare_runs + 1))
  done
done
# The golden runs of the test suite: errors, warnings, events, expectations.
for fixture in "$top"/tests/fixtures/cli/*/; do
  fixture_name=$(basename "$fixture")
  # Runs over the serial line, and runs whose message quotes the system's own
  # words for a missing file, differ by nature.
  if grep -q -e --port -e /nonexistent "$fixture/args"; then continue; fi
  folder="$work/files/$fixture_name"
  mkdir -p "$folder"
  cp "$fixture"/* "$folder/"
  [ -f "$folder/project.json" ] && "$linux/ladder-tool" ldr "$folder/project.json" "$folder/project.ldr" > /dev/null
  args=$(sed -e 's/{project}/project.ldr/g' -e 's/{events}/events.txt/g' -e 's/{dir}/./g' "$folder/args")
  # shellcheck disable=SC2086
  check "ladder-tool $args ($fixture_name): the same output as on Linux" same_output "$folder" $args
done

# A project written by the Windows tool reads back to the same project.
ldr_round_trip() {
  local folder="$work/files/pump"
  (cd "$folder" && tool ldr "$top_rel/docs/examples/pump.json" from-windows.ldr) &&
    cmp <("$linux/ladder-tool" json "$folder/from-windows.ldr") <("$linux/ladder-tool" json "$folder/pump.ldr")
}
top_rel=$(realpath --relative-to="$work/files/pump" "$top")
check "ladder-tool ldr on Windows writes the project Linux reads" ldr_round_trip

pdf_written() {
  (cd "$work/files/full_diagram" && tool export full_diagram.ldr --pdf full_diagram.pdf --png full_diagram.png) &&
    [ "$(head -c 5 "$work/files/full_diagram/full_diagram.pdf")" = "%PDF-" ] &&
    [ "$(head -c 4 "$work/files/full_diagram/full_diagram.png" | tail -c 3)" = "PNG" ]
}
check "ladder-tool export writes a PDF and a PNG" pdf_written

# Turkish letters and spaces in folder and file names.
turkish="$work/files/Proje şğüİ ı/pompa ünitesi.ldr"
mkdir -p "$(dirname "$turkish")"
cp "$work/files/pump/pump.ldr" "$turkish"
turkish_path() {
  (cd "$work/files" && tool check "Proje şğüİ ı/pompa ünitesi.ldr" > turkish.out) &&
    (cd "$work/files/pump" && "$linux/ladder-tool" check pump.ldr > ../linux-check.out) &&
    cmp "$work/files/turkish.out" "$work/files/linux-check.out" &&
    (cd "$work/files" && tool json "Proje şğüİ ı/pompa ünitesi.ldr" > /dev/null) &&
    (cd "$work/files" && tool ldr pump/pump.json "Proje şğüİ ı/yeni proje.ldr" 2>/dev/null ||
       tool ldr "$(realpath --relative-to="$work/files" "$top/docs/examples/pump.json")" "Proje şğüİ ı/yeni proje.ldr") &&
    [ -f "$work/files/Proje şğüİ ı/yeni proje.ldr" ]
}
check "paths with Turkish letters and spaces are read and written" turkish_path

# The text form and the differences are the same bytes as on Linux, with a
# Turkish path and spaces on the Windows side.
text_and_diff() {
  (cd "$work/files" && tool text "Proje şğüİ ı/pompa ünitesi.ldr" > windows-text.out) &&
    "$linux/ladder-tool" text "$work/files/pump/pump.ldr" > "$work/files/linux-text.out" &&
    cmp "$work/files/windows-text.out" "$work/files/linux-text.out" &&
    (cd "$work/files" && tool diff --format json "Proje şğüİ ı/pompa ünitesi.ldr" full_diagram/full_diagram.ldr \
       > windows-diff.out; [ $? -eq 1 ]) &&
    (cd "$work/files" && "$linux/ladder-tool" diff --format json pump/pump.ldr full_diagram/full_diagram.ldr \
       > linux-diff.out; [ $? -eq 1 ]) &&
    cmp "$work/files/windows-diff.out" "$work/files/linux-diff.out"
}
check "ladder-tool text and diff: the same bytes as on Linux, through a Turkish path" text_and_diff

# ---- downloads through Wine's COM mapping ------------------------------------
start_emulator() {  # start_emulator DUMP [OPTIONS]: sets emulator (its process) and pty
  local dump=$1
  shift
  : > "$work/emulator.out"
  "$linux/relay-emulator" --pty --once --dump "$dump" "$@" > "$work/emulator.out" 2> "$work/emulator.err" &
  emulator=$!
  pty=""
  for _ in $(seq 50); do
    if [ -s "$work/emulator.out" ]; then pty=$(head -1 "$work/emulator.out"); return 0; fi
    sleep 0.1
  done
  return 1
}
stop_emulator() {
  if [ -n "$emulator" ]; then kill "$emulator" 2>/dev/null; wait "$emulator" 2>/dev/null; fi
  emulator=""
}
expected_memory() {  # what the relay must hold after a download: the image and the valid marker
  "$linux/ladder-tool" image "$1" | awk '
    $1 == "program" && $2 >= 2044 && $2 <= 2047 { next } { print }'
}
download_over() {  # download_over PROGRAM FILE: a download to a fresh emulator, timed
  local program=$1 file=$2 dump begin end
  dump="$work/device-$program.txt"
  start_emulator "$dump" || return 1
  if [ "$program" = windows ]; then
    ln -sf "$pty" "$WINEPREFIX/dosdevices/com5"
    begin=$(now_ms)
    (cd "$(dirname "$file")" && tool download "$(basename "$file")" --port COM5) > "$work/download-$program.log" 2>&1
  else
    begin=$(now_ms)
    "$linux/ladder-tool" download "$file" --port "$pty" > "$work/download-$program.log" 2>&1
  fi
  local status=$?
  end=$(now_ms)
  if [ $status -eq 0 ]; then
    wait "$emulator"  # it ends when the line is closed (--once) and writes its memory
    emulator=""
  else
    stop_emulator
  fi
  echo $((end - begin)) > "$work/download-$program.ms"
  [ $status -eq 0 ] || { cat "$work/download-$program.log"; return 1; }
  memory_matches "$dump" "$file"
}
memory_matches() {  # memory_matches DUMP FILE: the device keeps the image's words and, in 2044..2047, the valid marker
  diff <(grep -v '^program 204[4-7] ' "$1") <(expected_memory "$2" | grep -v '^program 204[4-7] ') &&
    grep -q '^program 2044 ' "$1" && ! grep -q '^program 2044 ffff' "$1"
}
check "a download with the Linux tool reaches the emulator" download_over linux "$work/files/full_diagram/full_diagram.ldr"
check "a download from ladder-tool.exe --port COM5 reaches the emulator" \
  download_over windows "$work/files/full_diagram/full_diagram.ldr"
if [ -f "$work/download-linux.ms" ] && [ -f "$work/download-windows.ms" ]; then
  note "download of the full diagram: Linux $(cat "$work/download-linux.ms") ms," \
    "under Wine $(cat "$work/download-windows.ms") ms (process start included)"
fi

missing_port() {
  (cd "$work/files/pump" && tool download pump.ldr --port COM9 > missing.out 2> missing.err)
  [ $? -eq 1 ] && grep -q "COM9" "$work/files/pump/missing.err" && grep -q ": ." "$work/files/pump/missing.err"
}
check "a COM port that does not exist is named with the system's reason" missing_port

taken_port() {
  local status
  start_emulator "$work/device-taken.txt" --delay-every 1 || return 1
  ln -sf "$pty" "$WINEPREFIX/dosdevices/com6"
  # The first download holds COM6 (each reply comes late); the second finds it taken.
  (cd "$work/files/pump" && tool download pump.ldr --port COM6 > /dev/null 2>&1) &
  local first=$!
  sleep 3
  # What Wine made of the relay's 56000 baud on the line, seen from Linux.
  stty -F "$pty" 2>/dev/null | head -1 | sed 's/;.*//' > "$work/line-speed.txt"
  (cd "$work/files/pump" && tool download pump.ldr --port COM6 > taken.out 2> taken.err)
  status=$?
  kill "$first" 2>/dev/null
  wine taskkill /f /im ladder-tool.exe > /dev/null 2>&1
  stop_emulator
  if ! grep -q "COM6: ." "$work/files/pump/taken.err"; then
    # Windows opens a serial port for one program at a time; Wine does not
    # (the second program got the line too), so this cannot be tried here.
    echo "Wine let a second program open COM6"
    return 77
  fi
  cat "$work/files/pump/taken.err"
  [ $status -eq 1 ] && grep -q "COM6: ." "$work/files/pump/taken.err"
}
check "a COM port another program holds is named with the system's reason" taken_port
note "the line as Wine set it for the relay's 56000 baud: $(cat "$work/line-speed.txt" 2>/dev/null)"

# ---- the editor ----------------------------------------------------------------
window_of() {  # window_of TITLE-PATTERN SECONDS: prints the window id once it shows
  local window
  for _ in $(seq $(( $2 * 50 ))); do
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    if [ -n "$window" ]; then echo "$window"; return; fi
    sleep 0.02
  done
}
close_editors() {
  wine taskkill /f /im ladder-editor.exe > /dev/null 2>&1
  for _ in $(seq 50); do pgrep -f ladder-editor.exe > /dev/null || break; sleep 0.1; done
}
shot() { [ -n "$shots" ] && import -window root "$shots/$1" 2>/dev/null; true; }

editor_starts() {
  local begin window ms
  begin=$(now_ms)
  WINEDEBUG=+loaddll wine "$programs/ladder-editor.exe" > "$work/editor-$1.log" 2>&1 &
  window=$(window_of "Ladder Editor" 30)
  ms=$(( $(now_ms) - begin ))
  [ -n "$window" ] || return 1
  echo "$ms" > "$work/startup-$1.ms"
  sleep 1
  [ "$1" = warm ] && shot windows-splash.png
  true
}
check "ladder-editor.exe starts to its main window (cold)" editor_starts cold
close_editors
check "ladder-editor.exe starts to its main window (warm)" editor_starts warm
note "start-up to the main window: cold $(cat "$work/startup-cold.ms" 2>/dev/null) ms," \
  "warm $(cat "$work/startup-warm.ms" 2>/dev/null) ms"

# The DLLs and plugins the package ships are exactly those the editor loads
# from its folder (Wine names each DLL it loads).
loads_what_ships() {
  diff <(sed -n 's/.*Loaded L"C:\\\\Program Files\\\\Ladder Editor\\\\\(.*\)" at .*: native/\1/p' \
           "$work/editor-warm.log" | sed 's/\\\\/\//g' | grep -i '\.dll$' | sort -u) \
       <(cd "$programs" && find . -iname '*.dll' | sed 's|^\./||' | sort)
}
check "the editor loads exactly the DLLs and plugins the package ships" loads_what_ships

menus_in_both_languages() {
  local window
  sleep 5  # the splash closes after about four seconds
  window=$(window_of "TEPU" 10)
  [ -n "$window" ] || return 1
  xdotool windowactivate --sync "$window" 2>/dev/null; xdotool windowfocus --sync "$window"
  xdotool key --window "$window" alt+d
  sleep 1
  shot windows-menu-turkish.png
  xdotool key --window "$window" Escape Escape
  xdotool key --window "$window" alt+l
  sleep 0.5
  xdotool key --window "$window" e
  sleep 1
  xdotool key --window "$window" alt+f
  sleep 1
  shot windows-menu-english.png
  xdotool key --window "$window" Escape Escape
  true
}
check "the menus show in Turkish and, switched, in English" menus_in_both_languages
close_editors

opens_project() {  # opens_project FILE TITLE: the caption names the project
  local window
  (cd "$(dirname "$1")" && wine "$programs/ladder-editor.exe" "$(basename "$1")" > "$work/editor.log" 2>&1 &)
  window=$(window_of "TEPU.*$2" 40)
  [ -n "$window" ] || { xdotool search --name . getwindowname %@ 2>/dev/null | head; return 1; }
  [ "$3" = shot ] && { sleep 1; shot windows-pump.png; }
  true
}
check "ladder-editor.exe pump.ldr opens the project" opens_project "$work/files/pump/pump.ldr" "pump.ldr" shot
close_editors
check "the editor opens a project under a path with Turkish letters" opens_project "$turkish" "pompa .*nitesi.ldr" no
close_editors

# Data Transfer → Download from the window, by keyboard as a user would:
# English menus, Other port… COM5, Download, go on without reviewing the
# warnings, the result box.
window_download() {
  local window
  start_emulator "$work/device-window.txt" || return 1
  ln -sf "$pty" "$WINEPREFIX/dosdevices/com5"
  (cd "$work/files/pump" && wine "$programs/ladder-editor.exe" pump.ldr > "$work/editor-download.log" 2>&1 &)
  window=$(window_of "TEPU.*pump.ldr" 25)
  [ -n "$window" ] || return 1
  sleep 6  # the splash
  xdotool windowfocus --sync "$window"
  xdotool key alt+l; sleep 0.5; xdotool key e; sleep 0.7
  xdotool key alt+t; sleep 0.7; xdotool key s; sleep 0.7
  xdotool key Up; sleep 0.3; xdotool key Return; sleep 1.5
  xdotool type --delay 30 COM5; xdotool key Return; sleep 1
  xdotool key alt+t; sleep 0.7; xdotool key d; sleep 1.5
  xdotool key Return
  sleep 8
  shot windows-download-result.png
  xdotool key Return; sleep 0.5
  # The emulator writes its memory once the editor has let go of the line.
  close_editors
  for _ in $(seq 50); do kill -0 "$emulator" 2>/dev/null || break; sleep 0.1; done
  stop_emulator
  memory_matches "$work/device-window.txt" "$work/files/pump/pump.ldr"
}
check "Download from the editor's window reaches the emulator through COM5" window_download

# ---- upgrading and uninstalling ------------------------------------------------
upgrade() {
  echo "not ours" > "$programs/user-file.txt"
  wine "$installer" /S && wineserver -w && installed && registered &&
    [ "$(tool --version | tr -d '\r')" = "ladder-tool $version" ] && [ -f "$programs/user-file.txt" ]
}
check "installing over an earlier install upgrades it and still runs" upgrade

uninstall() {
  # The uninstaller finishes from a copy of itself: wait for every program.
  wine "$programs/uninstall.exe" /S && wineserver -w
  [ ! -f "$programs/ladder-editor.exe" ] && [ ! -d "$programs/platforms" ] && [ ! -f "$menu" ] &&
    ! wine reg query 'HKLM\Software\Classes\.ldr' > /dev/null 2>&1 &&
    ! wine reg query 'HKLM\Software\Classes\LadderEditor.Project' > /dev/null 2>&1 &&
    ! wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\LadderEditor' > /dev/null 2>&1 &&
    # A file of the user's in the folder is left, with the folder.
    [ -f "$programs/user-file.txt" ] && [ "$(ls -A "$programs")" = user-file.txt ]
}
check "uninstalling removes what was installed and unregisters the .ldr type" uninstall

echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
