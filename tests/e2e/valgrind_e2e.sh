#!/usr/bin/env bash
# Runs the real program under valgrind's memcheck through start-up, a
# calculation, a refused date and closing. Any error, or any definite leak,
# that the suppressions (each one a known report of the toolkit's own
# libraries, commented in valgrind.supp) do not cover fails the run.
# Usage: valgrind_e2e.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/desktop_session.sh"

start_desktop
report="$work/memcheck.log"
valgrind --tool=memcheck --error-exitcode=97 --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --num-callers=30 --gen-suppressions=all --child-silent-after-fork=yes \
  --suppressions="$(dirname "$0")/valgrind.supp" --log-file="$report" \
  -- "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)
run_calculation_and_refusal "$program_pid" 120

grep -E 'ERROR SUMMARY|definitely lost|suppressed:' "$report" || true
if [[ $exit_status -ne 0 ]]; then
  cat "$report" >&2
  fail "memcheck reported errors (exit code $exit_status)"
fi
echo "1 passed, 0 failed"
