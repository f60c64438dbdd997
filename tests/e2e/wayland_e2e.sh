#!/usr/bin/env bash
# Runs the real program natively on Wayland: Debian's weston, headless with
# its pixman renderer, on a runtime folder of its own, and Qt's Wayland
# platform, on a private session bus with the accessibility bus and a screen
# reader announced. With no X display at all, the window must be a Wayland
# window (the client's protocol log shows it); it is worked through its
# accessibility tree: a calculation gives the results of 06/01/2019, a year
# that is no integer brings the error report, which is a dialog of the main
# window (transient for it) and closes with its button. Weston then closes
# the window, as its close button would, and the program ends with exit
# code 0.
# Usage: wayland_e2e.sh PROGRAM CLOSE_MODULE
#   CLOSE_MODULE: weston_close_windows.so, the weston module that closes
#   every window on SIGUSR2.
set -euo pipefail
program=$1
close_module=$(realpath "$2")
here=$(dirname "$0")
if [[ -z ${ORBIVANE_PRIVATE_BUS:-} ]]; then
  exec env ORBIVANE_PRIVATE_BUS=1 dbus-run-session -- "$0" "$@"
fi
source "$here/desktop_session.sh"
tree() { /usr/bin/python3 "$here/accessibility_tree.py" "$@" || fail "the accessibility tree, step $*"; }
act() { /usr/bin/python3 "$here/accessibility_actions.py" "$@" || fail "the accessibility action $*"; }

unset DISPLAY QT_QPA_PLATFORMTHEME
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=orbivane-wayland
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --socket="$socket" --no-config \
  --idle-time=0 --modules="$close_module" >"$work/weston.log" 2>&1 &
weston_pid=$!
pids+=($weston_pid)
for _ in $(seq 300); do
  [[ -S "$XDG_RUNTIME_DIR/$socket" ]] && break
  kill -0 "$weston_pid" 2>/dev/null || fail "weston ended: $(cat "$work/weston.log")"
  sleep 0.1
done
[[ -S "$XDG_RUNTIME_DIR/$socket" ]] || fail "weston opened no socket"
export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi-bus.log" 2>&1 &
pids+=($!)
tree enable
WAYLAND_DEBUG=client "$program" >"$work/program.log" 2>"$work/protocol.txt" &
program_pid=$!
pids+=($program_pid)
tree start

act calculate 2019
tree results
act calculate x
tree error
act close-box

kill -USR2 "$weston_pid"
exit_status=0
wait "$program_pid" || exit_status=$?
[[ $exit_status -eq 0 ]] || fail "exit code $exit_status"

# The windows as the client asked for them: the main window a top-level
# surface of its own, the box a top-level whose parent is the main window.
main_toplevel=$(grep -m1 -o 'xdg_toplevel@[0-9]*\.set_title("Orbivane 1\.0")' "$work/protocol.txt" | cut -d. -f1) ||
  fail "no Wayland top-level window titled 'Orbivane 1.0'"
grep -q "set_parent($main_toplevel)" "$work/protocol.txt" ||
  fail "no window was made a dialog of the main window ($main_toplevel): $(grep set_parent "$work/protocol.txt")"
echo "Wayland: main window $main_toplevel, the box its dialog; exit code 0"
echo "1 passed, 0 failed"
