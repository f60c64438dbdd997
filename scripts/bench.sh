#!/usr/bin/env bash
# Builds the benchmarks in build-bench (Release) and runs them: the
# calendar core, one click of "Calcular" in the real window, the window's
# answer to texts of 32 k to 10 M characters in an edit field (paste,
# keystroke, and a click that ends in the error report; the field takes up
# to 100 k), and the start-up
# and peak memory of the program beside a bare Qt window of the same
# controls, under an Xvfb of its own without a window manager.
# A click with 10 M characters takes about two minutes and runs only with
# CLICK_10M=1.
# Prints a table of the figures against their targets (PASS or MISS); the
# full outputs are kept in build-bench/bench-results/. Exits non-zero only
# when something could not be built or run; a MISS is reported, not failed.
# Wall-clock figures follow the load of the machine: the table's header
# gives the load average at the start.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-bench"
results="$build/bench-results"
jobs=${JOBS:-2}
startup_runs=${STARTUP_RUNS:-15}
repetitions=9
click_10m=${CLICK_10M:-0}

# Targets: nanoseconds for a calculation, microseconds for a click, and the
# largest ratio of the program's median to the bare window's; for very long
# texts in an edit field, milliseconds for the answer to a keystroke and to
# a click.
calculation_target_ns=150
click_target_us=1000
ratio_target=1.15
long_text_keystroke_target_ms=100
long_text_click_target_ms=1000
# The text lengths of edit_length_bench, as it names them: those that the
# field takes (up to 100 k characters), and longer ones, which it refuses.
field_text_lengths=(32k 100k)
refused_text_lengths=(1M 10M)

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

step() { echo "== $*" >&2; }

step "configuring and building $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORBIVANE_BUILD_BENCH=ON -DORBIVANE_BUILD_TESTS=OFF \
  >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; exit 1; }
cmake --build "$build" --target core_bench click_bench edit_length_bench bare_window startup_probe orbivane \
  -j "$jobs" \
  >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; exit 1; }

mkdir -p "$results"
load_average=$(cut -d' ' -f1-3 /proc/loadavg)
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY

# Repetitions of all benchmarks are interleaved at random, so that a burst of
# other work on the machine spreads over all of them.
benchmark_options=(--benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true
                   --benchmark_report_aggregates_only=true --benchmark_min_time=0.1 --benchmark_out_format=csv)

step "core_bench"
"$build/bench/core_bench" "${benchmark_options[@]}" --benchmark_out="$results/core_bench.csv" \
  >"$results/core_bench.txt" 2>&1 || { cat "$results/core_bench.txt" >&2; exit 1; }

step "click_bench (offscreen)"
QT_QPA_PLATFORM=offscreen "$build/bench/click_bench" "${benchmark_options[@]}" \
  --benchmark_out="$results/click_bench.csv" >"$results/click_bench.txt" 2>&1 ||
  { cat "$results/click_bench.txt" >&2; exit 1; }

# Its iterations and repetitions are set for each text length in the program.
long_text_filter=.
[[ $click_10m == 1 ]] || long_text_filter=-Click/10M
step "edit_length_bench (offscreen)"
QT_QPA_PLATFORM=offscreen "$build/bench/edit_length_bench" "${benchmark_options[@]}" \
  --benchmark_filter="$long_text_filter" --benchmark_out="$results/edit_length_bench.csv" \
  >"$results/edit_length_bench.txt" 2>&1 || { cat "$results/edit_length_bench.txt" >&2; exit 1; }

step "start-up, $startup_runs runs each under Xvfb"
exec 3<>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || { cat "$work/xvfb.log" >&2; exit 1; }
: >"$results/startup_programs.log"
DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb "$build/bench/startup_probe" \
  --runs "$startup_runs" --log "$results/startup_programs.log" \
  orbivane "$build/orbivane" "Orbivane 1.0" \
  bare "$build/bench/bare_window" "Bare window" >"$results/startup.txt" 2>&1 ||
  { cat "$results/startup.txt" >&2; exit 1; }

# One statistic (median, min or max) of a benchmark from Google
# Benchmark's CSV output; the name leaves out the iterations and repetitions
# that a benchmark sets for itself.
statistic() {
  LC_ALL=C awk -F, -v name="\"$2_$3\"" '{ gsub(/\/(iterations|repeats):[0-9]+/, "", $1) }
    $1 == name { print $3; found = 1 } END { exit !found }' "$1" ||
    { echo "no $3 for $2 in $1" >&2; exit 1; }
}
metric() {
  LC_ALL=C awk -v label="$1" -v key="$2" '$1 == "metric" && $2 == label && $3 == key { print $4; found = 1 }
    END { exit !found }' "$results/startup.txt" || { echo "no $1 $2 in the start-up results" >&2; exit 1; }
}
# PASS when the figure is below (or, with "<=", at most) the limit.
verdict() {
  LC_ALL=C awk -v value="$1" -v comparison="$2" -v limit="$3" \
    'BEGIN { pass = comparison == "<" ? value < limit : value <= limit; print pass ? "PASS" : "MISS" }'
}
row() { LC_ALL=C printf '%-44s %11s %11s %11s   %-9s %s\n' "$@"; }
figure() { LC_ALL=C printf "%.${3}f %s" "$1" "$2"; }

# A benchmark's row: name, CSV file, benchmark, unit, decimals, and the
# comparison and limit of its target, if it has one.
benchmark_row() {
  local median minimum maximum target="-" result=""
  median=$(statistic "$2" "$3" median)
  minimum=$(statistic "$2" "$3" min)
  maximum=$(statistic "$2" "$3" max)
  if (( $# > 5 )); then
    target="$6 $7 $4"
    result=$(verdict "$median" "$6" "$7")
  fi
  row "$1" "$(figure "$median" "$4" "$5")" "$(figure "$minimum" "$4" "$5")" "$(figure "$maximum" "$4" "$5")" \
    "$target" "$result"
}
# The start-up probe's rows for one measure: key, description, unit, and
# whether the ratio has a target.
startup_rows() {
  local label ratio target="-" result=""
  for label in orbivane bare; do
    row "$2, $label" "$(figure "$(metric "$label" "$1_median")" "$3" 1)" \
      "$(figure "$(metric "$label" "$1_min")" "$3" 1)" "$(figure "$(metric "$label" "$1_max")" "$3" 1)" "" ""
  done
  ratio=$(metric orbivane "$1_ratio")
  if [[ $4 == target ]]; then
    target="<= $ratio_target"
    result=$(verdict "$ratio" "<=" "$ratio_target")
  fi
  row "  ratio orbivane / bare of the medians" "$(figure "$ratio" "" 2)" "" "" "$target" "$result"
}

# The rows of one text length in the year field, taken or refused: paste,
# keystroke, click;
# beyond the field's bound the paste is refused, no keystroke can reach
# that length, and the click's text is written by the program.
long_text_rows() {
  local file="$results/edit_length_bench.csv"
  if [[ $2 == taken ]]; then
    benchmark_row "paste $1 characters (Ctrl+V, painted)" "$file" "Paste/$1/manual_time" ms 1
    benchmark_row "  one keystroke at the end, repainted" "$file" "Keystroke/$1/manual_time" ms 1 \
      "<" "$long_text_keystroke_target_ms"
  else
    benchmark_row "paste $1 characters, refused whole" "$file" "Paste/$1/manual_time" ms 1 \
      "<" "$long_text_keystroke_target_ms"
  fi
  if [[ $1 == 10M && $click_10m != 1 ]]; then
    row "  click \"Calcular\", error report closed" "not run" "" "" "(CLICK_10M=1)" ""
  else
    benchmark_row "  click \"Calcular\", error report closed" "$file" "Click/$1/manual_time" ms 1 \
      "<" "$long_text_click_target_ms"
  fi
}

core="$results/core_bench.csv"
click="$results/click_bench.csv"
{
  echo "Orbivane benchmarks: Release build, $(nproc) CPUs, load average at start $load_average"
  echo "core and click: $repetitions repetitions; long texts: repetitions per length (bench/edit_length_bench.cpp);"
  echo "start-up: $startup_runs runs of each, alternating, under Xvfb"
  row "measure" "median" "min" "max" "target" "result"
  benchmark_row "full calculation 07/04/2019 12:34:56" "$core" "FullCalculation/07/04/2019 12:34:56" ns 0 \
    "<" "$calculation_target_ns"
  benchmark_row "full calculation 31/12/2147483647 23:59:59" "$core" "FullCalculation/31/12/2147483647 23:59:59" \
    ns 0 "<" "$calculation_target_ns"
  benchmark_row "CheckDate, accepted date" "$core" "CheckDate/accepted" ns 1
  benchmark_row "CheckTime, accepted time" "$core" "CheckTime/accepted" ns 1
  for text in "06" "1980" " 15" "\$FF" "-2147483648"; do
    benchmark_row "TextToInteger \"$text\"" "$core" "TextToInteger/[$text]" ns 1
  done
  benchmark_row "click \"Calcular\", all 8 labels change" "$click" "Click/alternating/manual_time" us 1 \
    "<" "$click_target_us"
  benchmark_row "click \"Calcular\", labels already equal" "$click" "Click/unchanged/manual_time" us 1 \
    "<" "$click_target_us"
  benchmark_row "click and repaint (offscreen)" "$click" "ClickAndRepaint/alternating/manual_time" us 1
  for length in "${field_text_lengths[@]}"; do
    long_text_rows "$length" taken
  done
  for length in "${refused_text_lengths[@]}"; do
    long_text_rows "$length" refused
  done
  startup_rows startup_ms "start-up to window mapped" ms target
  startup_rows peak_mib "peak resident memory" MiB target
  startup_rows cpu_ms "CPU time, start to exit" ms none
  echo "load average at end $(cut -d' ' -f1-3 /proc/loadavg)"
} | tee "$results/summary.txt"
