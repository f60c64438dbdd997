#!/usr/bin/env bash
# Runs the real program under Xvfb with the openbox window manager and drives
# it as a user would: the caption and outer geometry, a click on "Calcular",
# a refused date's message box and a long error report, both centred on the
# screen with neither minimise nor maximise (and back at once when the window
# manager minimises them regardless), and Alt+F4 ending the program
# with code 0. The program is given the toolkit's own options, which it must
# ignore: it reads no command line.
# Usage: orbivane_e2e.sh PROGRAM ARTIFACT_DIRECTORY
set -euo pipefail
program=$1
artifacts=$2
mkdir -p "$artifacts"
source "$(dirname "$0")/desktop_session.sh"

start_desktop
"$program" -qwindowtitle EVIL -reverse -platform offscreen >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)
window=$(wait_for_main_window)

caption=$(xprop -id "$window" _NET_WM_NAME | sed -n 's/.*= "\(.*\)"/\1/p')
[[ "$caption" == "Orbivane 1.0" ]] || fail "caption is '$caption'"
echo "caption: $caption"

sleep 0.5
geometry=$(outer_geometry "$window") || exit 1
read -r outer_x outer_y outer_width outer_height <<<"$geometry"
echo "outer geometry: ${outer_width}x${outer_height}+${outer_x}+${outer_y}"
designed=$(layout_bounds)
read -r designed_x designed_y designed_width designed_height <<<"$designed"
[[ "$outer_x,$outer_y" == "$designed_x,$designed_y" ]] || fail "outer position is $outer_x,$outer_y"
[[ "${outer_width}x${outer_height}" == "${designed_width}x${designed_height}" ]] ||
  fail "outer size is ${outer_width}x${outer_height}"
geometry=$(xwininfo -id "$window")
X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")
Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")

screenshot() {
  xwd -root -silent | xwdtopnm 2>/dev/null |
    pnmcut -left "$outer_x" -top "$outer_y" -width "$outer_width" -height "$outer_height" | pnmtopng > "$1"
}
# The results group's value column, in screen coordinates: from the left of
# the first result (Label27) and 30 pixels below the top of its group
# (GroupBox2).
bounds=$(layout_bounds Label27 GroupBox2)
{ read -r value_left _; read -r _ group_top _; } <<<"$bounds"
results_region() {
  xwd -root -silent | xwdtopnm 2>/dev/null |
    pnmcut -left $((X + value_left)) -top $((Y + group_top + 30)) -width 100 -height 150 | pnmnoraw | tail -n +4 | md5sum
}

empty_results=$(results_region)
click_calculate "$window"
# Up to 30 s for the results to be drawn, as on a busy machine.
for _ in $(seq 300); do
  [[ "$(results_region)" != "$empty_results" ]] && break
  sleep 0.1
done
[[ "$(results_region)" != "$empty_results" ]] || fail "the click showed no results"
echo "click: results shown"

type_year "$window" 1975
click_calculate "$window"
box=$(wait_for_message_box) || fail "no message box for a refused date"
[[ -n "$box" ]] || fail "no message box for a refused date"
echo "message box: $(xprop -id "$box" _NET_WM_NAME | sed -n 's/.*= "\(.*\)"/\1/p')"
xprop -id "$box" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "the message box is not modal"
assert_centred_on_screen "$box" "the message box"
assert_no_minimise_or_maximise "$box" "the message box" "$window"
# The box alone: a capture of the root shows a newly mapped box unpainted.
xwd -id "$box" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$artifacts/orbivane-message-box.png"
close_message_box "$box"
sleep 0.5
screenshot "$artifacts/orbivane-window.png"

# A year of 80 digits is no integer: the error report shows the whole text.
type_year "$window" "$(printf '7%.0s' $(seq 80))" 5
click_calculate "$window"
box=$(wait_for_message_box) || fail "no error report for an 80-digit year"
[[ -n "$box" ]] || fail "no error report for an 80-digit year"
assert_centred_on_screen "$box" "the error report"
assert_no_minimise_or_maximise "$box" "the error report" "$window"
assert_centred_on_screen "$box" "the error report, restored"
xwd -id "$box" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$artifacts/orbivane-error-report.png"
close_message_box "$box"

close_with_alt_f4 "$window" "$program_pid"
[[ $exit_status -eq 0 ]] || fail "exit code $exit_status"
echo "exit code: $exit_status"
echo "screenshots: $artifacts"
echo "1 passed, 0 failed"
