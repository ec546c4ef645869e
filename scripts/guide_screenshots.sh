#!/bin/bash
# The pictures of the user guide (docs/guide.md in English, docs/kilavuz.md in
# Turkish), taken by following the guide in the editor as a user does: mouse
# clicks and keys sent with xdotool, pictures taken with ImageMagick's import
# and cut to the window or part the guide talks about. The device is
# relay-emulator on a pseudo-terminal. Everything but the pictures happens in
# a temporary folder.
#
# Run (needs xvfb, xdotool and imagemagick):
#   xvfb-run -a -s "-screen 0 1280x800x24" scripts/guide_screenshots.sh [BIN] [en|tr|both]
# BIN is the folder of ladder-editor and relay-emulator (build/bin by default).
# The pictures go to docs/guide/ as en-NN-name.png and tr-NN-name.png. The
# coordinates below are those of a 1280x800 screen without a window manager.
set -u
REPO=$(cd "$(dirname "$0")/.." && pwd)
B=$(realpath "${1:-$REPO/build/bin}")
WHICH=${2:-both}
OUT=$REPO/docs/guide
mkdir -p "$OUT"
WORK=$(mktemp -d)
echo "work folder $WORK, pictures in $OUT"

# Positions on the ladder grid: line n's centre is at y = 48 + 60 n; the
# contact positions, link columns, the coil and the comment are at these x.
row() { echo $((48 + 60 * $1)); }
CONTACT1=98; CONTACT2=228; COIL=748; COMMENT=890

pause() { sleep "${1:-0.5}"; }
grab() { import -window root "$WORK/full.png"; }
# shot NAME WxH+X+Y: a part of the screen.
shot() { grab; convert "$WORK/full.png" -crop "$2" +repage -strip "$OUT/$L-$1.png"; echo "$L-$1"; }
# The geometry (WxH+X+Y) of the smallest visible window whose title matches.
geometry_of() {
  local best="" area=99999999 id
  for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    if [ $((WIDTH * HEIGHT)) -lt $area ] && [ "$WIDTH" -gt 50 ]; then
      area=$((WIDTH * HEIGHT)); best="${WIDTH}x${HEIGHT}+${X}+${Y}"
    fi
  done
  echo "$best"
}
# shotwin NAME TITLE: the window with that title.
shotwin() {
  local g; g=$(geometry_of "$2")
  if [ -z "$g" ]; then echo "no window '$2' for $L-$1" >&2; return; fi
  shot "$1" "$g"
}
# The message boxes have the main window's title without a file name.
BOX='Ladder Editor V1\.1$'
# The Yes button of the question box that is open (No is its default).
yes() {
  local g; g=$(geometry_of "$BOX"); local w=${g%%x*} r=${g#*x}; local h=${r%%+*} p=${r#*+}
  click $((${p%%+*} + w - 138)) $((${p#*+} + h - 23)) 1
}
click() { xdotool mousemove "$1" "$2" click 1; pause "${3:-0.5}"; }
rclick() { xdotool mousemove "$1" "$2" click 3; pause "${3:-0.7}"; }
dclick() { xdotool mousemove "$1" "$2" click --repeat 2 --delay 80 1; pause "${3:-0.7}"; }
keys() { xdotool key --delay 120 "$@"; pause 0.4; }
# Opens a menu of the menu bar and takes the item that many Down presses reach.
menu() { click "$1" 8 0.7; local i; for ((i = 0; i < $2; ++i)); do xdotool key Down; pause 0.15; done; }
# Right click on a cell, then the keys of the menu entries (I, Q, T, 1, ...).
place() { rclick "$1" "$2"; keys "${@:3}"; pause 0.3; }
# Holding Shift, the arrow keys given: the wire follows the selection.
wire() { click "$1" "$2"; xdotool keydown shift; keys "${@:3}"; xdotool keyup shift; pause 0.3; }
comment() { dclick $COMMENT "$(row "$1")"; xdotool type --delay 40 "$2"; keys Return; }
right10() { echo Right Right Right Right Right Right Right Right Right Right; }

run_language() {
  L=$1
  cd "$WORK" || exit 1
  rm -f motor.ldr motor.pdf device.txt pty.txt
  if [ "$L" = en ]; then
    FILE=20; SETTINGS=107; TRANSFER=347; LANGKEY=e
    T_TIMERS="Timer Parameters"; T_LCD="LCD Settings"; T_PORT="Other port"
    T_TRACE="Timing trace"; T_DIFF="Differences from the device"
    C1="Motor start/stop"; C2="Self-hold"; C3="Fan delay 5 s"; C4="Fan"
  else
    FILE=28; SETTINGS=136; TRANSFER=374; LANGKEY=t
    T_TIMERS="Zaman Rölesi Ayarları"; T_LCD="LCD Ayarları"; T_PORT="Başka port"
    T_TRACE="Zaman diyagramı"; T_DIFF="Cihazla farklar"
    C1="Motor başlat/durdur"; C2="Mühürleme"; C3="Fan gecikmesi 5 sn"; C4="Fan"
  fi

  # Start: the editor, the splash closed with a click, the language chosen.
  "$B/ladder-editor" > editor.log 2>&1 &
  EDITOR=$!
  sleep 7
  WIN=$(xdotool search --name "TEPU" | tail -1)
  xdotool windowfocus --sync "$WIN"; click 1200 700
  keys alt+l "$LANGKEY"; pause 1
  shot 01-empty 1000x260+0+0

  # Line 1: I1, I2 normally closed, the coil Q1, and the wire between them.
  rclick $CONTACT1 "$(row 1)"; xdotool mousemove 150 120; pause 1
  shot 02-contact-menu 460x390+0+0
  click 349 119
  place $CONTACT2 "$(row 1)" i 2
  place $CONTACT2 "$(row 1)" n
  place $COIL "$(row 1)" q 1
  wire $CONTACT1 "$(row 1)" $(right10)
  shot 03-line1 1000x140+0+0
  # Line 2: Q1 beside I1, joined to line 1 with Shift + Right, Up.
  place $CONTACT1 "$(row 2)" q 1
  wire $CONTACT1 "$(row 2)" Right Up
  shot 04-branch 1000x210+0+0
  # The comments of lines 1 and 2.
  dclick $COMMENT "$(row 1)"; xdotool type --delay 40 "$C1"; pause 0.3
  shot 05-comment 1000x150+280+40
  keys Return
  comment 2 "$C2"
  # Lines 3 and 4: the timer T1 started by Q1, and Q2 switched by T1.
  place $CONTACT1 "$(row 3)" q 1
  place $COIL "$(row 3)" t 1
  rclick $COIL "$(row 3)"; keys t; pause 0.5
  shot 06-timer-coil 560x520+560+180
  keys Escape Escape
  wire $CONTACT1 "$(row 3)" $(right10)
  place $CONTACT1 "$(row 4)" t 1
  place $COIL "$(row 4)" q 2
  wire $CONTACT1 "$(row 4)" $(right10)
  comment 3 "$C3"
  comment 4 "$C4"
  shot 07-diagram 1000x330+0+0

  # The timer: a double click on its coil opens the timer window at T1.
  dclick $COIL "$(row 3)" 1.2
  dclick 360 90
  shot 08-timer-modes 840x420+210+0
  keys Return
  dclick 485 90; xdotool type --delay 80 "0050"; keys Return
  shotwin 09-timer-window "^$T_TIMERS\$"
  click 991 676 0.8

  # Save As motor.ldr.
  menu $FILE 4; keys Return; pause 1.2
  xdotool type --delay 40 "motor"; keys Return; pause 1

  # The LCD menu: entry 1 offers T1's time, with a text in both languages.
  menu $SETTINGS 6; keys Return; pause 1.2
  dclick 392 207; keys Return
  dclick 479 207; xdotool type --delay 40 "Fan gecikmesi"; keys Return
  dclick 599 207; xdotool type --delay 40 "Fan delay"; keys Return
  click 392 207
  shotwin 10-lcd-menu "^$T_LCD\$"
  click 899 510 0.8
  menu $FILE 3; keys Return; pause 0.8   # Save

  # Simulation: I1 pressed for a moment, the timer runs.
  click 333 33 1.5
  xdotool mousemove 19 757 mousedown 1; pause 0.5; xdotool mouseup 1
  sleep 2.2
  grab
  convert "$WORK/full.png" \( -clone 0 -crop 1150x320+0+0 \) \( -clone 0 -crop 1150x155+0+645 \) \
    -delete 0 -append +repage -strip "$OUT/$L-11-simulation.png"; echo "$L-11-simulation"
  # After the time: T1 and Q2; I2 stops it all. The trace shows the run.
  sleep 4.5
  xdotool mousemove 44 757 mousedown 1; pause 0.5; xdotool mouseup 1; pause 1.5
  click 845 33 0.5   # Pause
  click 1090 33 1.2  # Timing trace
  click 1258 659 1.2 # float it
  TRACE=$(xdotool search --onlyvisible --name "^$T_TRACE\$" | tail -1)
  xdotool windowsize "$TRACE" 700 260; xdotool windowmove "$TRACE" 300 300; pause 1
  shotwin 12-trace "^$T_TRACE\$"
  click 1090 33 0.5  # the trace hidden again
  click 265 33 1     # Editor

  # Export PDF: the File menu, then motor.pdf.
  click $FILE 8 0.8
  shot 13-file-menu 340x200+0+0
  keys Down Down Down Down Down Down Return; pause 1.2
  xdotool type --delay 40 "motor"; keys Return; pause 2

  # The device: relay-emulator on a pseudo-terminal, chosen as Other port.
  "$B/relay-emulator" --pty --dump device.txt > pty.txt 2> emu.err &
  EMULATOR=$!
  sleep 1
  PTY=$(head -1 pty.txt)
  menu $TRANSFER 1; keys Right; pause 0.8
  shot 14-port-menu 1100x135+0+0
  keys Up Return; pause 1
  xdotool type --delay 40 "$PTY"; pause 0.3
  shotwin 15-other-port "^$T_PORT\$"
  keys Return

  # Download.
  menu $TRANSFER 2; xdotool key Return; sleep 0.25
  shot 16-download-progress 1000x50+0+18
  sleep 6
  shotwin 17-download-result "$BOX"
  keys Return

  # Read Program from Device: Yes to the question, then the result.
  menu $TRANSFER 3; keys Return; pause 1
  shotwin 18-read-question "$BOX"
  yes; sleep 3
  shot 19-read-result 1000x410+0+0
  keys Return

  # Compare with Device: motor.ldr opened again, the port chosen again.
  menu $FILE 2; keys Return; pause 0.8
  yes; pause 0.5
  xdotool type --delay 40 "motor.ldr"; keys Return; pause 1
  menu $TRANSFER 1; keys Right Up Return; pause 1
  xdotool type --delay 40 "$PTY"; keys Return
  menu $TRANSFER 4; keys Return; sleep 4
  shotwin 20-compare-same "$BOX"
  keys Return
  # T1's time changed to 6 s: the comparison lists the difference.
  dclick $COIL "$(row 3)" 1.2
  dclick 485 90; xdotool type --delay 80 "0060"; keys Return
  click 991 676 0.8
  menu $TRANSFER 4; keys Return; sleep 4
  G=$(geometry_of "^$T_DIFF\$"); shot 21-differences "${G%%x*}x80+${G#*+}"

  kill "$EMULATOR" 2>/dev/null
  kill "$EDITOR" 2>/dev/null
  wait "$EMULATOR" "$EDITOR" 2>/dev/null
  sleep 1
  # What the run left: the project, its PDF and the relay's memory.
  ls -l motor.ldr motor.pdf device.txt
}

case $WHICH in
  en | tr) run_language "$WHICH" ;;
  *) run_language en; run_language tr ;;
esac
ls -l "$OUT"
