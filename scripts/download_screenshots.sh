#!/bin/bash
# A download from the window as a user runs it, under Xvfb against
# relay-emulator, driven by mouse clicks (xdotool) and pictured with import.
# Run: xvfb-run -a -s "-screen 0 1400x900x24" scripts/download_screenshots.sh build/bin
B=${1:-build/bin}; B=$(realpath "$B")
OUT=$(mktemp -d); cd "$OUT"; echo "pictures in $OUT"
$B/relay-emulator --pty --once --dump device.txt > pty.txt 2> emu.err &
sleep 1
PTY=$(head -1 pty.txt)
$B/ladder-editor > editor.log 2>&1 &
sleep 7
WIN=$(xdotool search --name "TEPU" | tail -1)
xdotool windowfocus --sync $WIN; xdotool mousemove 1200 700 click 1; sleep 0.5
xdotool key alt+l; sleep 0.5; xdotool key e; sleep 0.5
xdotool mousemove 309 8 click 1; sleep 1
xdotool mousemove 340 32; sleep 1.5
import -window root menu1.png
xdotool mousemove 770 119 click 1; sleep 1.5
import -window root dialog.png
xdotool type --delay 20 "$PTY"; xdotool key Return; sleep 1
xdotool mousemove 309 8 click 1; sleep 1
xdotool mousemove 340 32; sleep 1.5
import -window root port-menu.png
xdotool key Escape; sleep 0.3; xdotool key Escape; sleep 0.5
xdotool mousemove 309 8 click 1; sleep 1
xdotool mousemove 480 53 click 1
sleep 0.9
import -window root download-progress.png
sleep 6
import -window root download-result.png
xdotool key Return; sleep 1.5
wc -l device.txt; grep 'program 204[4-7]' device.txt
