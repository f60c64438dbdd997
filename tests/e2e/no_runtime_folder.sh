#!/usr/bin/env bash
# Runs the real program under Xvfb and openbox with XDG_RUNTIME_DIR unset
# and with it naming a folder that does not exist: each time the window
# opens and closes with exit code 0, no runtime folder is made (neither the
# named one nor one in the temporary folder), and nothing is printed.
# Usage: no_runtime_folder.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/desktop_session.sh"

start_desktop
for case in unset missing; do
  temporary="$work/tmp-$case"
  mkdir "$temporary"
  if [[ $case == unset ]]; then
    env -u XDG_RUNTIME_DIR TMPDIR="$temporary" "$program" >"$work/$case.log" 2>&1 &
  else
    XDG_RUNTIME_DIR="$work/missing-runtime" TMPDIR="$temporary" "$program" >"$work/$case.log" 2>&1 &
  fi
  program_pid=$!
  pids+=($program_pid)
  window=$(wait_for_main_window 60)
  close_with_alt_f4 "$window" "$program_pid"
  [[ $exit_status -eq 0 ]] || fail "XDG_RUNTIME_DIR $case: exit code $exit_status"
  [[ ! -e "$work/missing-runtime" ]] || fail "XDG_RUNTIME_DIR $case: the named runtime folder was made"
  [[ -z "$(ls -A "$temporary")" ]] || fail "XDG_RUNTIME_DIR $case: made in the temporary folder: $(ls -A "$temporary")"
  [[ ! -s "$work/$case.log" ]] || fail "XDG_RUNTIME_DIR $case: printed: $(cat "$work/$case.log")"
  echo "XDG_RUNTIME_DIR $case: no folder made, nothing printed, exit code 0"
done
echo "1 passed, 0 failed"
