#!/usr/bin/env bash
# Runs Orca, Debian's screen reader, over the real program and checks what
# it says: the window and the focused field at start, each field's whole
# value while tabbing, the results after "Calcular" (from the keyboard, with
# the mouse, and after a correction), and the error report of a year that
# is no integer.
# Speech goes through speech-dispatcher to a file, one utterance a line:
# no sound device is needed. Everything runs on a private session bus, with
# the accessibility bus that the desktop starts, and Orca's settings in a
# private home, where it starts for the first time.
# Usage: orca_e2e.sh PROGRAM
set -euo pipefail
program=$1
here=$(dirname "$0")
if [[ -z ${ORBIVANE_PRIVATE_BUS:-} ]]; then
  exec env ORBIVANE_PRIVATE_BUS=1 dbus-run-session -- "$0" "$@"
fi
source "$here/desktop_session.sh"

# Orca, under load, may take seconds to speak.
timeout_seconds=60
speech="$work/speech.txt"
failures=()

# Speaking means appending the text to the speech file. The text arrives
# shell-quoted between single quotes, and without SSML.
start_speech_dispatcher() {
  local config="$work/speech-dispatcher"
  mkdir -p "$config/modules"
  cat >"$config/speechd.conf" <<CONF
LogLevel 3
LogDir "$work"
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
DefaultLanguage "en"
AudioOutputMethod "libao"
CONF
  # libao's null driver: the module opens a sound device that plays nowhere.
  echo "default_driver=null" >"$HOME/.libao"
  cat >"$config/modules/file.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' '\$DATA' >>'$speech'"
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "file"
CONF
  : >"$speech"
  export SPEECHD_ADDRESS="unix_socket:$XDG_RUNTIME_DIR/speechd.sock"
  speech-dispatcher --run-single --config-dir "$config" --communication-method unix_socket \
    --socket-path "$XDG_RUNTIME_DIR/speechd.sock" --timeout 0 >"$work/speech-dispatcher.log" 2>&1 &
  pids+=($!)
}

# Waits until a line of the speech file after line $heard says $1 exactly
# (grep's -x with the options that follow, -F by default), and moves
# $heard to that line.
heard=0
wait_to_hear() {
  local expected=$1 line
  shift
  local options=("${@:--F}")
  for _ in $(seq $((timeout_seconds * 10))); do
    line=$(tail -n +"$((heard + 1))" "$speech" | grep -n -x "${options[@]}" -- "$expected" | head -n1 | cut -d: -f1) ||
      true
    if [[ -n $line ]]; then
      heard=$((heard + line))
      return 0
    fi
    sleep 0.1
  done
  echo "--- heard last (up to line $heard checked):" >&2
  tail -n 30 "$speech" >&2
  fail "Orca did not say '$expected'"
}

# Waits for the line after $heard, puts it in $said and moves $heard to it.
said=""
next_line() {
  for _ in $(seq $((timeout_seconds * 10))); do
    if (($(wc -l <"$speech") > heard)); then
      heard=$((heard + 1))
      said=$(sed -n "${heard}p" "$speech")
      return 0
    fi
    sleep 0.1
  done
  fail "Orca said nothing after line $heard"
}

# Notes a failure and goes on, so that one run shows every step that
# fails.
check() {
  local what=$1 said=$2 pattern=$3
  echo "$what: $said"
  [[ $said =~ $pattern ]] || failures+=("$what: Orca said '$said'")
}

# A field as Orca reads it when the focus enters it: the name and role,
# then the whole value, selected.
check_field() {
  local name=$1 value=$2
  wait_to_hear "$name text."
  next_line
  check "field $name" "$said" "^${value}( selected)?\\.?\$"
}

# The announcement of a calculation, as Orca says it: the week, the day of
# the year, the weekday and the three orbit files.
results() {
  printf 'Semana GPS: %s, Dia do Ano: %s, Dia da semana: %s, Predita: %s, Rápida: %s, Precisa: %s.' "$@"
}

start_desktop
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi-bus.log" 2>&1 &
pids+=($!)
start_speech_dispatcher
LANG=C.UTF-8 orca --replace >"$work/orca.log" 2>&1 &
pids+=($!)
# Orca is ready once it has said so.
wait_to_hear "Screen reader on."

# Qt's accessibility bridge keeps a copy of each key event until the screen
# reader says whether it took it; copies whose answer never came (Orca
# under load answers late, and Qt logs keyEventError) are not freed when
# the program ends. That memory is Qt's, so a build with LeakSanitizer
# leaves it uncounted here; the program's own leaks are checked by every
# other run.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)
window=$(wait_for_main_window)
wait_to_hear "Orbivane 1.0 frame."
check_field Dia 06
for field in "Mês 01" "Ano 1980" "Hora 00" "Minuto 00" "Segundo 01"; do
  read -r name value <<<"$field"
  xdotool key Tab
  check_field "$name" "$value"
done

# "Calcular" from the keyboard, then with the mouse after a new year.
xdotool key Tab
wait_to_hear "Calcular push button."
xdotool key space
wait_to_hear "$(results 0 6 Domingo igu00000_00.sp3.Z igr00000.sp3.Z igs00000.sp3.Z)"
echo "announced: $(sed -n "${heard}p" "$speech")"
type_year "$window" 2019
click_calculate "$window"
wait_to_hear "$(results 2035 6 Domingo igu20350_00.sp3.Z igr20350.sp3.Z igs20350.sp3.Z)"
echo "announced: $(sed -n "${heard}p" "$speech")"

# A year that is no integer ends in the error report. "Calcular" is
# pressed from the keyboard: Orca, when it comes late to a mouse click,
# may find the box already open and take it as the active window without
# a word, and then not present it when the box's activation arrives.
type_year "$window" x
for _ in 1 2 3 4; do xdotool key Tab; done
wait_to_hear "Calcular push button."
xdotool key space
box=$(wait_for_message_box) || fail "no error report"
wait_to_hear "orbivane dialog .*" -E
report=$(sed -n "${heard}p" "$speech")
check "error report" "$report" "^orbivane dialog 'x' is not a valid integer value\\.$"
wait_to_hear "OK push button."
close_message_box "$box"
wait_to_hear "Calcular push button."

# A year before GPS time is corrected to its start after a message; the
# results are announced once the focus is back in the window.
type_year "$window" 1975
for _ in 1 2 3 4; do xdotool key Tab; done
wait_to_hear "Calcular push button."
xdotool key space
box=$(wait_for_message_box) || fail "no message of the correction"
wait_to_hear "OK push button."
close_message_box "$box"
wait_to_hear "Calcular push button."
wait_to_hear "$(results 0 6 Domingo igu00000_00.sp3.Z igr00000.sp3.Z igs00000.sp3.Z)"
echo "announced: $(sed -n "${heard}p" "$speech")"

# Each calculation was announced once; the refused one not at all.
announcements=$(grep -c "^Semana GPS: " "$speech" || true)
check "announcements" "$announcements" "^3$"

close_with_alt_f4 "$window" "$program_pid"
[[ $exit_status -eq 0 ]] || fail "exit code $exit_status"
echo "--- what Orca said:"
cat "$speech"
if ((${#failures[@]} > 0)); then
  printf 'FAIL: %s\n' "${failures[@]}" >&2
  exit 1
fi
echo "1 passed, 0 failed"
