#!/usr/bin/env bash
# Runs the real program on its own session bus with the accessibility bus
# and a screen reader announced, as accessibility_e2e.sh does, while that
# bus is stopped (its dbus-daemon under SIGSTOP, not gone) and while its
# launcher on the session bus is stopped: each time the window opens within
# a few seconds, standard error has the one line that says it opens without
# accessibility, a calculation runs (a refused year brings its message box)
# and the program ends with exit code 0. With both running again, nothing
# is printed and the window is on the accessibility bus.
# Usage: stopped_accessibility_bus.sh PROGRAM
set -euo pipefail
program=$1
here=$(dirname "$0")
if [[ -z ${ORBIVANE_PRIVATE_BUS:-} ]]; then
  exec env ORBIVANE_PRIVATE_BUS=1 dbus-run-session -- "$0" "$@"
fi
source "$here/desktop_session.sh"

# Seconds the window may take to open with a bus stopped: the program waits
# 1.5 s for it; without that limit it waits as long as the bus is stopped.
open_within=15
line='o barramento de acessibilidade (AT-SPI) não respondeu'

start_desktop
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi-bus.log" 2>&1 &
launcher=$!
pids+=($launcher)
/usr/bin/python3 "$here/accessibility_tree.py" enable || fail "no accessibility bus"
bus_daemon=""
for _ in $(seq 100); do
  bus_daemon=$(pgrep -P "$launcher" dbus-daemon || true)
  [[ -n $bus_daemon ]] && break
  sleep 0.1
done
[[ -n $bus_daemon ]] || fail "the launcher started no bus"
# Stopped processes must run again to end with the session.
named_bus=""
trap 'kill -CONT "$bus_daemon" "$launcher" $named_bus 2>/dev/null || true; cleanup' EXIT

# Runs the program, checks that its window opens in time and that a
# calculation runs, closes it and leaves its standard error in
# $work/CASE.log.
run_case() {
  local case=$1 started window box
  started=$SECONDS
  "$program" >"$work/$case.log" 2>&1 &
  program_pid=$!
  pids+=($program_pid)
  window=$(wait_for_main_window 60)
  (( SECONDS - started <= open_within )) || fail "$case: the window took $((SECONDS - started)) s to open"
  type_year "$window" 1975
  click_calculate "$window"
  box=$(wait_for_message_box 30) || fail "$case: no message box"
  close_message_box "$box"
  close_with_alt_f4 "$window" "$program_pid"
  [[ $exit_status -eq 0 ]] || fail "$case: exit code $exit_status"
  echo "$case: window open within $((SECONDS - started)) s, calculation run, exit code 0"
}

# Fails unless the case's standard error is the one line.
assert_only_the_line() {
  local case=$1
  grep -q "^orbivane: $line" "$work/$case.log" || fail "$case: no line on standard error: $(cat "$work/$case.log")"
  [[ $(wc -l <"$work/$case.log") -eq 1 ]] || fail "$case: more than the line: $(cat "$work/$case.log")"
}

kill -STOP "$bus_daemon"
run_case stopped-bus
assert_only_the_line stopped-bus
kill -CONT "$bus_daemon"

# A stopped bus of its own that the environment names, while the session's
# accessibility bus runs.
dbus-daemon --session --nofork --address="unix:path=$work/named-bus" >"$work/named-bus.log" 2>&1 &
named_bus=$!
pids+=($named_bus)
for _ in $(seq 100); do [[ -S "$work/named-bus" ]] && break; sleep 0.1; done
[[ -S "$work/named-bus" ]] || fail "the named bus did not start"
kill -STOP "$named_bus"
AT_SPI_BUS_ADDRESS="unix:path=$work/named-bus" run_case stopped-named-bus
assert_only_the_line stopped-named-bus
kill -CONT "$named_bus"

kill -STOP "$launcher"
run_case stopped-launcher
assert_only_the_line stopped-launcher
kill -CONT "$launcher"

"$program" >"$work/running.log" 2>&1 &
program_pid=$!
pids+=($program_pid)
window=$(wait_for_main_window 60)
/usr/bin/python3 "$here/accessibility_tree.py" start >/dev/null || fail "running bus: not on the accessibility bus"
close_with_alt_f4 "$window" "$program_pid"
[[ $exit_status -eq 0 ]] || fail "running bus: exit code $exit_status"
[[ ! -s "$work/running.log" ]] || fail "running bus: printed: $(cat "$work/running.log")"
echo "running bus: on the accessibility bus, nothing printed, exit code 0"
echo "1 passed, 0 failed"
