# Shared by the end-to-end scripts (sourced, not run): a private X display
# under Xvfb with the openbox window manager, and the steps a user takes in
# the main window.

work=$(mktemp -d)
pids=()
# The processes, and the services that their buses started, may still
# write into the folder for a moment after the signal: its removal is
# tried again for up to 5 s, and a folder left behind is said, not failed.
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for _ in $(seq 50); do
    rm -rf "$work" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "warning: $work could not be removed" >&2
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "$work"/*.log; do
    [[ -s "$log" && "$log" != */xvfb.log && "$log" != */openbox.log ]] || continue
    echo "--- $(basename "$log"):" >&2
    tail -n 80 "$log" >&2
  done
  exit 1
}
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

# Starts Xvfb on a free display number and openbox on it, with a fresh home
# and runtime folder so that nothing of the user's is read or written.
# Takes the screen's size, 1024x768 unless given.
start_desktop() {
  screen_width=1024 screen_height=768
  [[ $# -gt 0 ]] && IFS=x read -r screen_width screen_height <<<"$1"
  exec 3<> "$work/display"
  Xvfb -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$work/display")"
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CACHE_HOME="$work/home/.cache"
  mkdir -p "$HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # openbox is started again should it end before it manages the screen,
  # and a desktop without a window manager is a failure, not a test run
  # with windows that nobody frames.
  local attempt wm_pid
  for attempt in 1 2 3; do
    openbox >>"$work/openbox.log" 2>&1 &
    wm_pid=$!
    pids+=($wm_pid)
    for _ in $(seq 100); do
      if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        return 0
      fi
      kill -0 "$wm_pid" 2>/dev/null || break
      sleep 0.1
    done
    echo "openbox did not manage the screen (attempt $attempt)" >&2
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
  done
  tail -n 40 "$work/openbox.log" >&2
  fail "no window manager"
}

# Prints the id of the first visible window whose name matches the
# pattern as soon as there is one, trying for up to the seconds given;
# returns 1 when none came. xdotool's search reads the attributes of every
# window on the screen, and a window destroyed meanwhile (a program makes
# and drops short-lived ones as it starts) ends that search with
# BadWindow: a search that fails is simply made again.
find_visible_window() {
  local pattern=$1 timeout_seconds=$2 window
  for _ in $(seq $((timeout_seconds * 10))); do
    window=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1) || window=""
    if [[ -n $window ]]; then
      echo "$window"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Prints the main window's id once it is mapped, framed and active.
wait_for_main_window() {
  local timeout_seconds=${1:-20} window
  window=$(find_visible_window '^Orbivane 1\.0$' "$timeout_seconds") || fail "no main window"
  for _ in $(seq $((timeout_seconds * 10))); do
    if xprop -root _NET_ACTIVE_WINDOW | grep -q "$(printf '0x%x' "$window")"; then
      echo "$window"
      return 0
    fi
    sleep 0.1
  done
  tail -n 40 "$work/openbox.log" >&2
  fail "the main window $window was never made active"
}

# Prints "X Y WIDTH HEIGHT" of a window's outer rectangle: the client as
# xwininfo sees it, grown by the frame that the window manager reports.
outer_geometry() {
  local window=$1 extents="" geometry left right top bottom x y width height
  # Up to 30 s: on a loaded machine openbox may take long to frame a window.
  for _ in $(seq 300); do
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS |
      sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)/\1 \2 \3 \4/p')
    [[ -n "$extents" ]] && break
    sleep 0.1
  done
  [[ -n "$extents" ]] || fail "the window manager reports no frame for $window"
  read -r left right top bottom <<<"$extents"
  geometry=$(xwininfo -id "$window")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")
  width=$(sed -n 's/^ *Width: *//p' <<<"$geometry")
  height=$(sed -n 's/^ *Height: *//p' <<<"$geometry")
  echo "$((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))"
}

# Fails unless the window's outer rectangle lies wholly on the screen with
# its centre within a pixel of the screen's centre on each axis. A box is
# placed before it is mapped, by the frame that the window manager states
# it will draw, so it is measured once, as it is when first seen.
assert_centred_on_screen() {
  local window=$1 name=$2 x y width height geometry
  geometry=$(outer_geometry "$window") || exit 1
  read -r x y width height <<<"$geometry"
  echo "$name: ${width}x${height}+${x}+${y} on ${screen_width}x${screen_height}"
  (( x >= 0 && y >= 0 && x + width <= screen_width && y + height <= screen_height )) ||
    fail "$name is not wholly on the screen: ${width}x${height}+${x}+${y}"
  centred_on_screen "$geometry" || fail "$name is not centred: ${width}x${height}+${x}+${y}"
}

# Whether an outer rectangle "X Y WIDTH HEIGHT" has its centre within a
# pixel of the screen's centre on each axis (measured doubled, so that a
# half pixel counts as such).
centred_on_screen() {
  local x y width height
  read -r x y width height <<<"$1"
  (( (2 * x + width - screen_width) ** 2 <= 4 && (2 * y + height - screen_height) ** 2 <= 4 ))
}

# Fails unless the box asks the window manager for neither a minimise nor a
# maximise button or function (its Motif hints), the window manager offers
# no maximising, and a box minimised regardless (openbox keeps the button on
# every dialog) comes straight back with the main window behind it.
assert_no_minimise_or_maximise() {
  local box=$1 name=$2 main_window=$3 hints flags functions decorations actions
  hints=$(xprop -id "$box" _MOTIF_WM_HINTS | sed -n 's/.*= //p' | tr -d ' ')
  IFS=, read -r flags functions decorations _ <<<"$hints"
  (( (flags & 3) == 3 )) || fail "$name sets no Motif functions and decorations: $hints"
  (( (functions & 0x19) == 0 )) || fail "$name asks for minimise or maximise functions: $hints"
  (( (decorations & 0x61) == 0 )) || fail "$name asks for minimise or maximise buttons: $hints"
  actions=$(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS)
  [[ "$actions" == *_NET_WM_ACTION_CLOSE* ]] || fail "$name: no allowed actions read: $actions"
  [[ "$actions" != *_NET_WM_ACTION_MAXIMIZE* ]] || fail "$name can be maximised: $actions"
  xdotool windowminimize "$box"
  for _ in $(seq 50); do
    xwininfo -id "$box" | grep -q IsViewable && xwininfo -id "$main_window" | grep -q IsViewable && return 0
    sleep 0.1
  done
  fail "$name stayed minimised, with the main window hidden"
}

# The scale at which the program draws its window (QT_SCALE_FACTOR), by
# which the steps below scale their design coordinates.
ui_scale=${ui_scale:-1}

# Prints "LEFT TOP WIDTH HEIGHT" of each control named (by its name in the
# window's layout table) in the window's client area, or with no name the
# window's designed outer rectangle on the screen, in pixels at 96 pixels
# per inch: from the table itself, through layout_bounds, which the build
# puts beside the program.
layout_bounds() {
  "$(dirname "$program")/layout_bounds" "$@" || fail "layout_bounds $* failed"
}

# Clicks the middle of a control (by its name in the layout table) in the
# window given.
click_middle_of() {
  local bounds left top width height
  bounds=$(layout_bounds "$2") || exit 1
  read -r left top width height <<<"$bounds"
  xdotool mousemove --window "$1" $(((left + width / 2) * ui_scale)) $(((top + height / 2) * ui_scale)) click 1
}

# Clicks "Calcular" (Button1).
click_calculate() {
  click_middle_of "$1" Button1
}

# Replaces the year field's text (Edit3); a third argument sets the delay
# between keys in milliseconds.
type_year() {
  click_middle_of "$1" Edit3
  xdotool key ctrl+a
  xdotool type --delay "${3:-50}" "$2"
}

# Waits for a message box of the application (captioned with its title),
# up to the seconds given or 30, and prints its id.
wait_for_message_box() {
  find_visible_window '^orbivane$' "${1:-30}"
}

close_message_box() {
  xdotool windowactivate --sync "$1" key Return
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^orbivane$' >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the message box stayed open"
}

# Closes the window with Alt+F4 and sets exit_status to the program's exit
# code (not in a subshell: only this shell can wait for its child).
close_with_alt_f4() {
  local window=$1 program_pid=$2
  exit_status=0
  xdotool windowactivate --sync "$window" key alt+F4
  wait "$program_pid" || exit_status=$?
}

# The session that the traced and memcheck runs share: wait for the window,
# calculate, refuse a date (year 1975) and close its message, then close
# the window with Alt+F4, setting exit_status. Takes the program's pid and
# a time limit in seconds for each wait, long enough for a slowed program.
run_calculation_and_refusal() {
  local program_pid=$1 timeout_seconds=$2 window box
  window=$(wait_for_main_window "$timeout_seconds")
  click_calculate "$window"
  # A slowed program (under valgrind) is still drawing its results.
  sleep 2
  type_year "$window" 1975
  click_calculate "$window"
  box=$(wait_for_message_box "$timeout_seconds")
  [[ -n "$box" ]] || fail "no message box"
  close_message_box "$box"
  close_with_alt_f4 "$window" "$program_pid"
}
