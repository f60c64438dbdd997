#!/usr/bin/env bash
# Runs the real program as a screen reader's user does: on its own session
# bus, with the accessibility bus that the desktop starts (at-spi2-core's
# autostart entry) and a screen reader announced on it, as Orca announces
# itself. Reads the accessibility tree over AT-SPI before and after a
# calculation and in the error report, and every field's text at every
# offset; checks that a typed character reaches the bus; takes the focus to
# the results with F6 and back with Escape; then selects a result with the
# mouse, copies it and reads the clipboard.
# Usage: accessibility_e2e.sh PROGRAM
set -euo pipefail
program=$1
here=$(dirname "$0")
# A private session bus, so that nothing of the user's desktop is read.
if [[ -z ${ORBIVANE_PRIVATE_BUS:-} ]]; then
  exec env ORBIVANE_PRIVATE_BUS=1 dbus-run-session -- "$0" "$@"
fi
source "$here/desktop_session.sh"
tree() { /usr/bin/python3 "$here/accessibility_tree.py" "$1" || fail "the accessibility tree, step $1"; }

start_desktop
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi-bus.log" 2>&1 &
pids+=($!)
tree enable
"$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)
window=$(wait_for_main_window)
tree start
tree fields
# Typed into the year field, whose text the calculation below replaces.
click_middle_of "$window" Edit3
xdotool key End
tree echo

type_year "$window" 2019
click_calculate "$window"
tree results

# F6 from the button takes the focus to the first result, which reads with
# its caption; Escape gives it back to the button.
xdotool key F6
tree focused
xdotool key Escape
tree back

# The ultra-rapid file name (Label36), dragged across from its left edge to
# beyond its end, and copied.
bounds=$(layout_bounds Label36)
read -r label_left label_top _ _ <<<"$bounds"
xdotool mousemove --window "$window" $((label_left + 1)) $((label_top + 10)) mousedown 1
xdotool mousemove --window "$window" $((label_left + 60)) $((label_top + 10))
xdotool mousemove --window "$window" $((label_left + 250)) $((label_top + 10)) mouseup 1
xdotool key ctrl+c
copied=""
for _ in $(seq 200); do
  copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
  [[ "$copied" == igu20350_00.sp3.Z ]] && break
  sleep 0.1
done
[[ "$copied" == igu20350_00.sp3.Z ]] || fail "the clipboard holds '$copied'"
echo "copied: $copied"

# A year that is no integer ends in the error report.
type_year "$window" x
click_calculate "$window"
box=$(wait_for_message_box 30) || fail "no error report"
[[ -n "$box" ]] || fail "no error report"
tree error
close_message_box "$box"

close_with_alt_f4 "$window" "$program_pid"
[[ $exit_status -eq 0 ]] || fail "exit code $exit_status"
echo "1 passed, 0 failed"
