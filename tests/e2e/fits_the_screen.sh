#!/usr/bin/env bash
# Runs the real program at twice the size on a 1600x1200 screen under Xvfb
# and openbox, where its designed place (the layout table's) would put its
# right edge past the screen: it must open wholly on the screen, moved just
# enough to the left, at its designed height and at its full size.
# Usage: fits_the_screen.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/desktop_session.sh"

scale=2
start_desktop 1600x1200
QT_SCALE_FACTOR=$scale "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)
window=$(wait_for_main_window)
sleep 0.5
geometry=$(outer_geometry "$window") || exit 1
read -r x y width height <<<"$geometry"
echo "outer geometry at scale $scale: ${width}x${height}+${x}+${y} on ${screen_width}x${screen_height}"
# The frame that openbox draws in device pixels is converted to whole
# logical pixels, so the outer size may come out a pixel or two short.
near() { (( $1 - $2 <= scale && $2 - $1 <= scale )); }
designed=$(layout_bounds)
read -r _ designed_y designed_width designed_height <<<"$designed"
near "$width" $((designed_width * scale)) && near "$height" $((designed_height * scale)) ||
  fail "outer size is ${width}x${height}"
(( x >= 0 && x + width <= screen_width && y + height <= screen_height )) || fail "the window is not wholly on the screen"
near $((x + width)) "$screen_width" || fail "the right edge is at $((x + width)), not at the screen's edge"
(( y == designed_y * scale )) || fail "the top is at $y, not at the designed $((designed_y * scale))"
close_with_alt_f4 "$window" "$program_pid"
[[ $exit_status -eq 0 ]] || fail "exit code $exit_status"
echo "1 passed, 0 failed"
