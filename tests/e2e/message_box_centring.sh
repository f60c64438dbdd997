#!/usr/bin/env bash
# Opens message boxes in a row in the real program under Xvfb and openbox,
# alternating the short refusal of a date and the long error report of an
# 80-digit year, with two busy processes of its own loading the machine,
# and counts the boxes whose frame is not centred on the screen within a
# pixel, either as soon as the window manager has framed the box or just
# before it is closed. Not part of the test suite: a proof run by hand.
# Usage: message_box_centring.sh PROGRAM [BOXES [SCALE]]
#   BOXES: how many boxes, 200 unless given; SCALE: the program's scale
#   factor (QT_SCALE_FACTOR), 1 unless given, on a screen of 1024x768
#   times the scale.
# Exits 0 when no box was off, 1 otherwise.
set -euo pipefail
program=$1
boxes=${2:-200}
ui_scale=${3:-1}
source "$(dirname "$0")/desktop_session.sh"

start_desktop "$((1024 * ui_scale))x$((768 * ui_scale))"
for _ in 1 2; do
  bash -c 'while :; do :; done' &
  pids+=($!)
done

QT_SCALE_FACTOR=$ui_scale "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)
window=$(wait_for_main_window 60)

# Prints "centred" or "off" and the box's outer rectangle now.
placement() {
  local geometry x y width height
  geometry=$(outer_geometry "$1") || exit 1
  read -r x y width height <<<"$geometry"
  if centred_on_screen "$geometry"; then
    echo "centred ${width}x${height}+${x}+${y}"
  else
    echo "off ${width}x${height}+${x}+${y}"
  fi
}

off=0
for i in $(seq "$boxes"); do
  if (( i % 2 )); then
    kind="refusal" year=1975
  else
    kind="error report" year=$(printf '7%.0s' $(seq 80))
  fi
  type_year "$window" "$year" 5
  click_calculate "$window"
  box=$(wait_for_message_box 60) || fail "box $i ($kind) did not open"
  [[ -n "$box" ]] || fail "box $i ($kind) did not open"
  first=$(placement "$box")
  sleep 0.3
  last=$(placement "$box")
  if [[ "$first" == off* || "$last" == off* ]]; then
    off=$((off + 1))
    echo "box $i ($kind): first ${first#* }, then ${last#* }: OFF"
  fi
  close_message_box "$box"
done

echo "$off of $boxes boxes off centre"
(( off == 0 ))
