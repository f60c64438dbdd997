#!/usr/bin/env bash
# Runs the real program under Xvfb with the openbox window manager and drives
# it as a user would: the caption and outer geometry, a click on "Calcular",
# a refused date's message box, and Alt+F4 ending the program with code 0.
# Usage: orbivane_e2e.sh PROGRAM ARTIFACT_DIRECTORY
set -euo pipefail

program=$1
artifacts=$2
mkdir -p "$artifacts"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

# A display of our own, whichever number is free.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

"$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)

window=$(timeout 20 xdotool search --sync --name '^Orbivane 1\.0$' | head -n1) || fail "no main window"
caption=$(xprop -id "$window" _NET_WM_NAME | sed -n 's/.*= "\(.*\)"/\1/p')
[[ "$caption" == "Orbivane 1.0" ]] || fail "caption is '$caption'"
echo "caption: $caption"

# The outer geometry: the client plus the frame that openbox reports, once
# the window is framed and active.
extents=""
for _ in $(seq 100); do
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS |
    sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)/\1 \2 \3 \4/p')
  [[ -n "$extents" ]] && xprop -root _NET_ACTIVE_WINDOW | grep -q "$(printf '0x%x' "$window")" && break
  sleep 0.1
done
[[ -n "$extents" ]] || fail "the window manager reports no frame"
sleep 0.5
read -r frame_left frame_right frame_top frame_bottom <<<"$extents"
geometry=$(xwininfo -id "$window")
X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")
Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")
WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$geometry")
HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$geometry")
outer_x=$((X - frame_left)); outer_y=$((Y - frame_top))
outer_width=$((WIDTH + frame_left + frame_right)); outer_height=$((HEIGHT + frame_top + frame_bottom))
echo "outer geometry: ${outer_width}x${outer_height}+${outer_x}+${outer_y}"
[[ "$outer_x,$outer_y" == "279,158" ]] || fail "outer position is $outer_x,$outer_y"
[[ "${outer_width}x${outer_height}" == "537x370" ]] || fail "outer size is ${outer_width}x${outer_height}"

screenshot() {
  xwd -root -silent | xwdtopnm 2>/dev/null |
    pnmcut -left "$outer_x" -top "$outer_y" -width "$outer_width" -height "$outer_height" | pnmtopng > "$1"
}
# The results group's value column, in screen coordinates.
results_region() {
  xwd -root -silent | xwdtopnm 2>/dev/null |
    pnmcut -left $((X + 304 + 95)) -top $((Y + 88 + 30)) -width 100 -height 150 | pnmnoraw | tail -n +4 | md5sum
}

# Button1 sits at 96,100 in GroupBox1 at 24,88: click its middle.
click_calculate() { xdotool mousemove --window "$window" $((24 + 96 + 37)) $((88 + 100 + 12)) click 1; }

empty_results=$(results_region)
click_calculate
sleep 1
[[ "$(results_region)" != "$empty_results" ]] || fail "the click showed no results"
echo "click: results shown"

# A year before GPS time: select the year field's text and type 1975.
xdotool mousemove --window "$window" $((24 + 208 + 18)) $((88 + 24 + 10)) click 1
xdotool key ctrl+a
xdotool type --delay 50 1975
click_calculate
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^orbivane$' | head -n1) || fail "no message box for a refused date"
sleep 1
echo "message box: $(xprop -id "$box" _NET_WM_NAME | sed -n 's/.*= "\(.*\)"/\1/p')"
xprop -id "$box" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "the message box is not modal"
# The box alone: a capture of the root shows a newly mapped box unpainted.
xwd -id "$box" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$artifacts/orbivane-message-box.png"
xdotool windowactivate --sync "$box" key Return
for _ in $(seq 50); do xdotool search --onlyvisible --name '^orbivane$' >/dev/null 2>&1 || break; sleep 0.1; done
if xdotool search --onlyvisible --name '^orbivane$' >/dev/null 2>&1; then fail "the message box stayed open"; fi
sleep 0.5
screenshot "$artifacts/orbivane-window.png"

# Alt+F4 closes the window; the program ends with code 0 and asks nothing.
xdotool windowactivate --sync "$window" key alt+F4
status=0
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
wait "$program_pid" || status=$?
[[ $status -eq 0 ]] || fail "exit code $status"
echo "exit code: $status"
echo "screenshots: $artifacts"
echo "1 passed, 0 failed"
