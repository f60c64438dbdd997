#!/usr/bin/env bash
# Runs a command a number of times in a row with two busy processes of its
# own beside it, as on a machine with other work running, and reports how
# many runs failed. Not part of the test suite: a proof run by hand, for
# example of the end-to-end tests:
#   tests/e2e/under_load.sh 20 ctest --test-dir build -L e2e
# Usage: under_load.sh RUNS COMMAND [ARGUMENT...]
# Exits 0 when every run passed, 1 otherwise. Each failed run's output is
# kept in under-load-RUN.log in the current folder.
set -euo pipefail
runs=$1
shift

busy=()
stop_busy() { kill "${busy[@]}" 2>/dev/null || true; }
trap stop_busy EXIT
for _ in 1 2; do
  bash -c 'while :; do :; done' &
  busy+=($!)
done

failed=0
for run in $(seq "$runs"); do
  if "$@" >"under-load-$run.log" 2>&1; then
    rm -f "under-load-$run.log"
    echo "run $run: passed"
  else
    failed=$((failed + 1))
    echo "run $run: FAILED (under-load-$run.log)"
  fi
done
echo "$failed of $runs runs failed under load"
(( failed == 0 ))
