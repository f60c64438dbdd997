#!/usr/bin/env bash
# Builds the benchmarks in build-bench (Release) and runs them, all or one
# group:
#   scripts/bench.sh [all | window | cli | fetch | span | web]
# window: the calendar core, one click of "Calcular" in the real window
# (timed, and its instructions counted by callgrind, with the results as
# the window has them beside plain labels and labels that keep Qt's text
# control),
# the window's answer to texts of 32 k to 10 M characters in an edit field
# (paste, keystroke, and a click that ends in the error report; the field
# takes up to 100 k), and the start-up and peak memory of the program
# beside a bare Qt window of the same controls, under an Xvfb of its own
# without a window manager. A click with 10 M characters takes about two
# minutes and runs only with CLICK_10M=1.
# cli: orbivane-cli writing 100,000 consecutive days to /dev/null as CSV,
# JSON and text, and rtklib_days writing the same days' values from RTKLIB
# as CSV, whole processes run alternately (CLI_RUNS times each); first it
# checks that each writes 100,000 records and that the two programs'
# values agree on every day. Then 100,000 random GPS instants with nine
# fraction digits (rtklib_instants random, a fixed seed, 1980 to 2099)
# read by orbivane-cli from standard input, once as they are and once moved
# by --add, against rtklib_instants's values of the same instants from
# RTKLIB: every value of the record that RTKLIB computes (time2str,
# time2gpst, time2doy, reppath, time2gst, gpst2bdt, time2bdt, gpst2utc,
# timeadd), field by field as text;
# then the same batch written as JSON beside the batch cut to whole seconds
# and beside rtklib_instants's CSV, whole processes run alternately
# (CLI_RUNS times each). The records' floor, record_floor, computes the
# CSV's values of the same days with the same gnss/ calls and writes them
# with nothing but std::to_chars and memcpy: its output must be
# orbivane-cli's byte for byte, or the bench fails; orbivane-cli's
# instructions per record are set against the floor's under callgrind
# (CALLGRIND_DAYS days less one day, for the start-up), and the wall
# times of both side by side. Then orbivane-cli drawing the printed pages:
# the year 2027 as PDF and as SVG and March 2027 as PDF, whole processes
# run alternately (CLI_RUNS times each). Then orbivane-cli's start: one
# record (orbivane-cli 2022-11-27) beside /bin/date -u, whole processes
# run alternately (START_RUNS times each), and each called 1,000 times in
# a shell loop (LOOP_RUNS loops each, alternating).
# fetch: orbivane-cli --fetch bringing 200 orbit files of about 1 MB from a
# test archive on 127.0.0.1, 4 at once, each verified, beside curl
# --parallel --parallel-max 4 bringing the same files (bench/fetch_bench.sh),
# whole processes run alternately (FETCH_RUNS times each).
# span: orbivane-cli --span reading a 200 MB gzip-compressed RINEX 3
# observation file that the bench writes once (bench/span_bench.sh,
# bench/rinex_observations.py), beside zcat FILE > /dev/null, whole
# processes run alternately (SPAN_RUNS times each).
# web: the web page in headless Chromium, served from 127.0.0.1
# (bench/web_bench.py): the page, scripts and module (its WebAssembly
# inside) compressed with gzip -9, the time from navigation to the first
# result on screen (WEB_RUNS loads with the cache off), and each
# recalculation as a user types, a key at a time.
# Prints a table of the figures against their targets (PASS or MISS); the
# full outputs are kept in build-bench/bench-results/. Exits non-zero only
# when something could not be built or run; a MISS is reported, not failed.
# Wall-clock figures follow the load of the machine: the table's header
# gives the load average at the start.
set -euo pipefail

group=${1:-all}
case $group in
  all | window | cli | fetch | span | web) ;;
  *) echo "usage: scripts/bench.sh [all | window | cli | fetch | span | web]" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-bench"
results="$build/bench-results"
jobs=${JOBS:-2}
startup_runs=${STARTUP_RUNS:-15}
repetitions=9
click_10m=${CLICK_10M:-0}
cli_runs=${CLI_RUNS:-15}
start_runs=${START_RUNS:-301}
loop_runs=${LOOP_RUNS:-7}
fetch_runs=${FETCH_RUNS:-9}
span_runs=${SPAN_RUNS:-7}
web_runs=${WEB_RUNS:-15}

# Targets: microseconds for a click (the calculation inside it has none
# of its own: its nanoseconds count only as a share of the click), and the
# largest ratio of the program's median to the bare window's; for very long
# texts in an edit field, milliseconds for the answer to a keystroke and to
# a click.
click_target_us=1000
# The instructions of a click that writes all eight results, counted by
# callgrind over this many clicks: the selectable results at most this
# many times those of plain labels.
click_count=${CLICK_COUNT:-40}
click_instructions_ratio_target=1.02
ratio_target=1.15
long_text_keystroke_target_ms=100
long_text_click_target_ms=1000
# The text lengths of edit_length_bench, as it names them: those that the
# field takes (up to 100 k characters), and longer ones, which it refuses.
field_text_lengths=(32k 100k)
refused_text_lengths=(1M 10M)
# orbivane-cli's range: 100,000 days of the ISO calendar (the record counts
# confirm it). Targets for the ratios of the medians to
# orbivane-cli's CSV: JSON's at most, rtklib_days's at least.
cli_first_day=2000-01-01
cli_last_day=2273-10-15
cli_days=100000
json_ratio_target=1.3
rtklib_ratio_target=5
# The records at the floor: orbivane-cli's CSV at most this many times the
# instructions per record of record_floor, counted by callgrind over this
# many days (slow: a tenth of the range does).
floor_ratio_target=1.5
callgrind_days=${CALLGRIND_DAYS:-10000}
leap_seconds_list="${TZDIR:-/usr/share/zoneinfo}/leap-seconds.list"
# orbivane-cli --fetch's wall time, its verification included, at most
# this many times curl's for the same files.
fetch_ratio_target=1.3
# orbivane-cli --span's wall time at most this many times zcat's reading
# the same file to /dev/null.
span_ratio_target=1.5
# Random GPS instants with nine fraction digits, the seed that fixes them,
# and the move of --add (seconds, with a fraction). Targets: the batch
# with fractions as JSON at most this many times the same batch cut to
# whole seconds, and rtklib_instants at least this many times the batch
# with fractions.
instant_count=100000
instant_seed=20221127
instant_move_seconds=-98765.432109876
fraction_ratio_target=1.5
instant_rtklib_ratio_target=5
# The web page: what a visitor downloads, gzip'ed, in kB (1000 bytes); from
# navigation to the first result on screen, in ms; each recalculation on a
# keystroke within one frame at 60 Hz, in ms.
web_size_target_kb=250
web_first_result_target_ms=300
web_recalculation_target_ms=16.7
# A year's page as PDF, in milliseconds: well under a second.
page_target_ms=500
# One record, and 1,000 of them called from a shell loop, at most this
# many times /bin/date -u, the least a script can call.
start_ratio_target=2
loop_calls=1000
start_date=2022-11-27
# The Modified Julian Day of 2099-12-31: RTKLIB's calendar ends there, and
# its day of year is not compared after it.
rtklib_last_calendar_day_mjd=88068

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
# Whether the group named is to run.
runs() { [[ $group == all || $group == "$1" ]]; }

targets=()
runs window && targets+=(core_bench click_bench click_instructions edit_length_bench bare_window startup_probe orbivane)
runs cli && targets+=(orbivane-cli process_timer rtklib_days rtklib_instants record_floor)
runs fetch && targets+=(orbivane-cli orbivane-fetch process_timer)
runs span && targets+=(orbivane-cli orbivane-formats process_timer)
runs web && targets+=(orbivane_web)
step "configuring and building $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORBIVANE_BUILD_BENCH=ON -DORBIVANE_BUILD_TESTS=OFF \
  >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; exit 1; }
cmake --build "$build" --target "${targets[@]}" -j "$jobs" \
  >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; exit 1; }

mkdir -p "$results"
load_average=$(cut -d' ' -f1-3 /proc/loadavg)

# Repetitions of all benchmarks are interleaved at random, so that a burst of
# other work on the machine spreads over all of them.
benchmark_options=(--benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true
                   --benchmark_report_aggregates_only=true --benchmark_min_time=0.1 --benchmark_out_format=csv)

run_window_benchmarks() {
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset WAYLAND_DISPLAY

  step "core_bench"
  "$build/bench/core_bench" "${benchmark_options[@]}" --benchmark_out="$results/core_bench.csv" \
    >"$results/core_bench.txt" 2>&1 || { cat "$results/core_bench.txt" >&2; exit 1; }

  step "click_bench (offscreen)"
  QT_QPA_PLATFORM=offscreen "$build/bench/click_bench" "${benchmark_options[@]}" \
    --benchmark_out="$results/click_bench.csv" >"$results/click_bench.txt" 2>&1 ||
    { cat "$results/click_bench.txt" >&2; exit 1; }

  step "click_instructions under callgrind: $click_count clicks each with plain, kept and the window's results"
  local kind count
  for kind in plain kept window; do
    count=$(QT_QPA_PLATFORM=offscreen instructions --collect-atstart=no "$build/bench/click_instructions" \
      "$kind" "$click_count")
    [[ -n $count ]] || { echo "callgrind gave no count for click_instructions $kind" >&2; exit 1; }
    echo "metric $kind per_click $((count / click_count))"
  done >"$results/click_instructions.txt"

  # Its iterations and repetitions are set for each text length in the program.
  local long_text_filter=.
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
  # The window's caption names the project's version.
  local version
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb "$build/bench/startup_probe" \
    --runs "$startup_runs" --log "$results/startup_programs.log" \
    orbivane "$build/orbivane" "Orbivane $version" \
    bare "$build/bench/bare_window" "Bare window" >"$results/startup.txt" 2>&1 ||
    { cat "$results/startup.txt" >&2; exit 1; }
}

# Fails unless the file holds a record for each day after the header lines
# given.
check_record_count() {
  local lines
  lines=$(wc -l <"$1")
  (( lines - $2 == cli_days )) || { echo "$3 wrote $((lines - $2)) records for $cli_days days" >&2; exit 1; }
}

# Compares rtklib_days's CSV (the second file) with orbivane-cli's, day by
# day, each of rtklib_days's columns with orbivane-cli's of the same name;
# the day of year only within RTKLIB's calendar. Prints the number of days
# compared; at the first difference, both rows, and fails.
compare_with_rtklib() {
  LC_ALL=C awk -F, -v rtklib="$2" -v last_mjd="$rtklib_last_calendar_day_mjd" '
    function fail(message) { print message > "/dev/stderr"; failed = 1; exit 1 }
    FNR == 1 {
      for (i = 1; i <= NF; ++i) orbivane[$i] = i
      if ((getline line < rtklib) <= 0) fail("rtklib_days wrote nothing")
      count = split(line, name, ",")
      for (i = 1; i <= count; ++i) {
        if (!(name[i] in orbivane)) fail("orbivane-cli writes no column " name[i])
        if (name[i] == "modified_julian_day") mjd = i
      }
      next
    }
    {
      if ((getline line < rtklib) <= 0) fail("rtklib_days wrote fewer days")
      split(line, value, ",")
      for (i = 1; i <= count; ++i) {
        if (name[i] == "day_of_year" && value[mjd] > last_mjd) continue
        if ($orbivane[name[i]] != value[i])
          fail("day " FNR - 1 ", " name[i] " differs:\n  orbivane-cli " $0 "\n  rtklib_days  " line)
      }
      ++days
    }
    END { if (!failed) print days }' "$1"
}

# Compares rtklib_instants's CSV (the second file) with orbivane-cli's, row
# by row, each of rtklib_instants's columns with orbivane-cli's of the same
# name, as text. RTKLIB's gpst2utc cannot write an inserted leap second:
# through it, it writes the second after it (00:00:00 of the next day, the
# same fraction) where orbivane-cli writes 23:59:60; in such a row the UTC
# time must be that second and the UTC date is not compared, and the row is
# counted. Prints the rows compared and the inserted seconds among them; at
# the first difference, both rows, and fails.
compare_instants_with_rtklib() {
  LC_ALL=C awk -F, -v rtklib="$2" '
    function fail(message) { print message > "/dev/stderr"; failed = 1; exit 1 }
    FNR == 1 {
      for (i = 1; i <= NF; ++i) orbivane[$i] = i
      if ((getline line < rtklib) <= 0) fail("rtklib_instants wrote nothing")
      count = split(line, name, ",")
      for (i = 1; i <= count; ++i)
        if (!(name[i] in orbivane)) fail("orbivane-cli writes no column " name[i])
      next
    }
    {
      if ((getline line < rtklib) <= 0) fail("rtklib_instants wrote fewer rows")
      split(line, value, ",")
      inserted_second = $orbivane["utc_time"] ~ /^23:59:60/
      inserted += inserted_second
      for (i = 1; i <= count; ++i) {
        mine = $orbivane[name[i]]
        if (inserted_second && name[i] == "utc_date") continue
        if (inserted_second && name[i] == "utc_time") mine = "00:00:00" substr(mine, 9)
        if (mine != value[i])
          fail("row " FNR - 1 ", " name[i] " differs:\n  orbivane-cli    " $0 "\n  rtklib_instants " line)
      }
      ++rows
    }
    END {
      if (!failed && (getline line < rtklib) > 0) fail("rtklib_instants wrote more rows")
      if (!failed) print rows, inserted + 0
    }' "$1"
}

# The figure of a ratio of two commands' medians in process_timer's
# output: file, label of the numerator, label of the denominator, measure.
median_ratio() {
  LC_ALL=C awk -v over="$(metric "$1" "$2" "$4_median")" -v under="$(metric "$1" "$3" "$4_median")" \
    'BEGIN { printf "%.4f\n", over / under }'
}

run_instant_benchmarks() {
  local cli="$build/orbivane-cli" rtklib_instants="$build/bench/rtklib_instants" move
  local instants="$work/instants.txt" whole="$work/whole_instants.txt" agreement
  step "orbivane-cli and rtklib_instants, $instant_count instants with fractions, as read and moved: agreement"
  "$rtklib_instants" random "$instant_count" "$instant_seed" >"$instants" ||
    { echo "rtklib_instants random failed" >&2; exit 1; }
  sed 's/\.[0-9]*$//' "$instants" >"$whole"
  : >"$results/instants_agreement.txt"
  for move in "" "$instant_move_seconds"; do
    local added=() moved=()
    if [[ -n $move ]]; then
      added=(--add="$move")
      moved=("$move")
    fi
    # After the leap-second list's end, orbivane-cli warns once on standard
    # error; the warning is kept with the results.
    "$cli" "${added[@]}" --format csv - <"$instants" >"$work/instants.csv" 2>>"$results/instants_cli.err" ||
      { echo "orbivane-cli ${added[*]} --format csv - failed" >&2; exit 1; }
    "$rtklib_instants" convert "${moved[@]}" <"$instants" >"$work/rtklib_instants.csv" ||
      { echo "rtklib_instants convert ${moved[*]} failed" >&2; exit 1; }
    (( $(wc -l <"$work/instants.csv") == instant_count + 1 )) ||
      { echo "orbivane-cli ${added[*]} wrote $(($(wc -l <"$work/instants.csv") - 1)) records" \
          "for $instant_count instants" >&2; exit 1; }
    agreement=$(compare_instants_with_rtklib "$work/instants.csv" "$work/rtklib_instants.csv") || exit 1
    echo "${move:-0} $agreement" >>"$results/instants_agreement.txt"
  done
  rm -f "$work/instants.csv" "$work/rtklib_instants.csv"

  step "orbivane-cli, $instant_count instants with fractions and whole as JSON, and rtklib_instants, $cli_runs runs each, alternating"
  "$build/bench/process_timer" --runs "$cli_runs" \
    -- whole --input "$whole" "$cli" --format json - \
    -- fractions --input "$instants" "$cli" --format json - \
    -- rtklib --input "$instants" "$rtklib_instants" convert >"$results/instants.txt" 2>&1 ||
    { cat "$results/instants.txt" >&2; exit 1; }
}

# Callgrind's count of the instructions of a command (Ir).
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    sed -n 's/^==[0-9]*== Collected : \([0-9]*\)$/\1/p'
}

# Lines "cli N", "floor N" and "ratio R": the instructions per record of
# orbivane-cli's CSV and of record_floor over callgrind_days days, a run of
# one day taken off for the start-up, and their ratio.
count_record_instructions() {
  local last_day one_cli many_cli one_floor many_floor
  last_day=$(date -u -d "$cli_first_day + $((callgrind_days - 1)) days" +%F)
  one_cli=$(instructions "$cli" --from "$cli_first_day" --to "$cli_first_day" --format csv)
  many_cli=$(instructions "$cli" --from "$cli_first_day" --to "$last_day" --format csv)
  one_floor=$(instructions "$record_floor" "$cli_first_day" 1 "$leap_seconds_list")
  many_floor=$(instructions "$record_floor" "$cli_first_day" "$callgrind_days" "$leap_seconds_list")
  [[ -n $one_cli && -n $many_cli && -n $one_floor && -n $many_floor ]] ||
    { echo "callgrind gave no count" >&2; return 1; }
  LC_ALL=C awk -v days="$callgrind_days" -v one_cli="$one_cli" -v many_cli="$many_cli" \
    -v one_floor="$one_floor" -v many_floor="$many_floor" 'BEGIN {
      cli = (many_cli - one_cli) / (days - 1); floor = (many_floor - one_floor) / (days - 1)
      printf "cli %.0f\nfloor %.0f\nratio %.4f\n", cli, floor, cli / floor }'
}

run_cli_benchmarks() {
  local cli="$build/orbivane-cli" rtklib_days="$build/bench/rtklib_days" record_floor="$build/bench/record_floor"
  local format
  local range=(--from "$cli_first_day" --to "$cli_last_day")
  step "orbivane-cli and rtklib_days, $cli_days days: records and agreement"
  for format in csv json text; do
    "$cli" "${range[@]}" --format "$format" >"$work/days.$format" ||
      { echo "orbivane-cli --format $format failed" >&2; exit 1; }
  done
  "$rtklib_days" "$cli_first_day" "$cli_days" >"$work/rtklib_days.csv" || { echo "rtklib_days failed" >&2; exit 1; }
  check_record_count "$work/days.csv" 1 "orbivane-cli --format csv"
  check_record_count "$work/days.json" 0 "orbivane-cli --format json"
  check_record_count "$work/days.text" 0 "orbivane-cli --format text"
  check_record_count "$work/rtklib_days.csv" 1 "rtklib_days"
  compare_with_rtklib "$work/days.csv" "$work/rtklib_days.csv" >"$results/cli_agreement.txt" || exit 1
  "$record_floor" "$cli_first_day" "$cli_days" "$leap_seconds_list" >"$work/floor.csv" ||
    { echo "record_floor failed" >&2; exit 1; }
  cmp "$work/floor.csv" "$work/days.csv" >&2 || { echo "record_floor's CSV is not orbivane-cli's" >&2; exit 1; }
  rm -f "$work"/days.* "$work/rtklib_days.csv" "$work/floor.csv"

  step "orbivane-cli CSV and record_floor under callgrind, 1 and $callgrind_days days: instructions per record"
  count_record_instructions >"$results/floor_instructions.txt" || exit 1

  step "orbivane-cli as CSV, JSON and text and rtklib_days, $cli_runs runs each, alternating"
  "$build/bench/process_timer" --runs "$cli_runs" \
    -- csv "$cli" "${range[@]}" --format csv \
    -- json "$cli" "${range[@]}" --format json \
    -- text "$cli" "${range[@]}" --format text \
    -- rtklib "$rtklib_days" "$cli_first_day" "$cli_days" \
    -- floor "$record_floor" "$cli_first_day" "$cli_days" "$leap_seconds_list" >"$results/cli.txt" 2>&1 ||
    { cat "$results/cli.txt" >&2; exit 1; }

  step "orbivane-cli pages: a year as PDF and SVG, a month as PDF, $cli_runs runs each, alternating"
  "$build/bench/process_timer" --runs "$cli_runs" \
    -- year_pdf "$cli" --year 2027 --format pdf \
    -- year_svg "$cli" --year 2027 --format svg \
    -- month_pdf "$cli" --month 2027-03 --format pdf >"$results/pages.txt" 2>&1 ||
    { cat "$results/pages.txt" >&2; exit 1; }

  step "orbivane-cli $start_date beside /bin/date -u: $start_runs runs each, then $loop_calls calls in a loop," \
    "$loop_runs loops each, alternating"
  "$build/bench/process_timer" --runs "$start_runs" \
    -- date /bin/date -u \
    -- record "$cli" "$start_date" >"$results/start.txt" 2>&1 ||
    { cat "$results/start.txt" >&2; exit 1; }
  local loop='for ((call = 0; call < $1; ++call)); do "${@:2}"; done >/dev/null'
  "$build/bench/process_timer" --runs "$loop_runs" \
    -- date_loop /bin/bash -c "$loop" loop "$loop_calls" /bin/date -u \
    -- record_loop /bin/bash -c "$loop" loop "$loop_calls" "$cli" "$start_date" >"$results/start_loop.txt" 2>&1 ||
    { cat "$results/start_loop.txt" >&2; exit 1; }

  run_instant_benchmarks
}

if runs window; then
  run_window_benchmarks
fi
if runs cli; then
  run_cli_benchmarks
fi
if runs fetch; then
  step "orbivane-cli --fetch and curl, 200 files of 1 MB, 4 at once: $fetch_runs runs each, alternating"
  "$root/bench/fetch_bench.sh" "$build" "$results" "$fetch_runs"
fi
if runs web; then
  step "the web page in headless Chromium: sizes, $web_runs loads to the first result, recalculations per keystroke"
  /usr/bin/python3 "$root/bench/web_bench.py" "$build/web" "$web_runs" >"$results/web.txt" 2>"$results/web.err" ||
    { cat "$results/web.txt" "$results/web.err" >&2; exit 1; }
fi
if runs span; then
  step "orbivane-cli --span and zcat, a 200 MB gzip-compressed RINEX 3 file: $span_runs runs each, alternating"
  "$root/bench/span_bench.sh" "$build" "$results" "$span_runs"
fi

# One statistic (median, min or max) of a benchmark from Google
# Benchmark's CSV output; the name leaves out the iterations and repetitions
# that a benchmark sets for itself.
statistic() {
  LC_ALL=C awk -F, -v name="\"$2_$3\"" '{ gsub(/\/(iterations|repeats):[0-9]+/, "", $1) }
    $1 == name { print $3; found = 1 } END { exit !found }' "$1" ||
    { echo "no $3 for $2 in $1" >&2; exit 1; }
}
# One "metric" line's value from the output of startup_probe or
# process_timer: file, label, key.
metric() {
  LC_ALL=C awk -v label="$2" -v key="$3" '$1 == "metric" && $2 == label && $3 == key { print $4; found = 1 }
    END { exit !found }' "$1" || { echo "no $2 $3 in $1" >&2; exit 1; }
}
# PASS when the figure is below the limit, or with "<=" at most, or with
# ">=" at least the limit.
verdict() {
  LC_ALL=C awk -v value="$1" -v comparison="$2" -v limit="$3" \
    'BEGIN { pass = comparison == "<" ? value < limit : comparison == "<=" ? value <= limit : value >= limit
             print pass ? "PASS" : "MISS" }'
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
  local file="$results/startup.txt" label ratio target="-" result=""
  for label in orbivane bare; do
    row "$2, $label" "$(figure "$(metric "$file" "$label" "$1_median")" "$3" 1)" \
      "$(figure "$(metric "$file" "$label" "$1_min")" "$3" 1)" \
      "$(figure "$(metric "$file" "$label" "$1_max")" "$3" 1)" "" ""
  done
  ratio=$(metric "$file" orbivane "$1_ratio")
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

# A command's wall-clock row from process_timer: label, description, and
# the results file (cli.txt unless given) and the target in ms, if any.
command_row() {
  local file="$results/${3:-cli.txt}" median target="-" result=""
  median=$(metric "$file" "$1" wall_ms_median)
  if (( $# > 3 )); then
    target="< $4 ms"
    result=$(verdict "$median" "<" "$4")
  fi
  row "$2" "$(figure "$median" ms 1)" \
    "$(figure "$(metric "$file" "$1" wall_ms_min)" ms 1)" "$(figure "$(metric "$file" "$1" wall_ms_max)" ms 1)" \
    "$target" "$result"
}
# The ratio of a command's median to orbivane-cli's CSV's: label,
# description, measure (wall_ms or cpu_ms), and the comparison and limit of
# its target, if it has one. The processor time's ratio barely moves with
# the load of the machine.
command_ratio_row() {
  local ratio target="-" result=""
  ratio=$(metric "$results/cli.txt" "$1" "$3_ratio")
  if (( $# > 3 )); then
    target="$4 $5"
    result=$(verdict "$ratio" "$4" "$5")
  fi
  row "$2" "$(figure "$ratio" "" 2)" "" "" "$target" "$result"
}

# The ratio of a command's median to /bin/date -u's: results file,
# label, measure, and the comparison and limit of its target, if it has
# one.
start_ratio_row() {
  local ratio target="-" result=""
  ratio=$(metric "$results/$2" "$3" "$4_ratio")
  if (( $# > 4 )); then
    target="$5 $6"
    result=$(verdict "$ratio" "$5" "$6")
  fi
  row "$1" "$(figure "$ratio" "" 2)" "" "" "$target" "$result"
}

# Callgrind's instructions a click, all 8 results changed, with the
# results as the window has them, as plain labels and keeping the text
# control; the window's against the plain labels' has a target.
click_instruction_rows() {
  local file="$results/click_instructions.txt" window plain ratio
  window=$(metric "$file" window per_click)
  plain=$(metric "$file" plain per_click)
  ratio=$(LC_ALL=C awk -v window="$window" -v plain="$plain" 'BEGIN { printf "%.3f", window / plain }')
  row "click, instructions (callgrind): results" "$window" "" "" "" ""
  row "  the same, results as plain labels" "$plain" "" "" "" ""
  row "  the same, results keeping the text control" "$(metric "$file" kept per_click)" "" "" "" ""
  row "  ratio results / plain labels" "$ratio" "" "" "<= $click_instructions_ratio_target" \
    "$(verdict "$ratio" "<=" "$click_instructions_ratio_target")"
}

window_rows() {
  local core="$results/core_bench.csv" click="$results/click_bench.csv" text length
  benchmark_row "full calculation 07/04/2019 12:34:56" "$core" "FullCalculation/07/04/2019 12:34:56" ns 0
  benchmark_row "full calculation 31/12/2147483647 23:59:59" "$core" "FullCalculation/31/12/2147483647 23:59:59" ns 0
  benchmark_row "CheckDate, accepted date" "$core" "CheckDate/accepted" ns 1
  benchmark_row "CheckTime, accepted time" "$core" "CheckTime/accepted" ns 1
  for text in "06" "1980" " 15" "\$FF" "-2147483648"; do
    benchmark_row "TextToInteger \"$text\"" "$core" "TextToInteger/[$text]" ns 1
  done
  benchmark_row "click \"Calcular\", all 8 labels change" "$click" "Click/alternating/manual_time" us 1 \
    "<" "$click_target_us"
  benchmark_row "click \"Calcular\", labels already equal" "$click" "Click/unchanged/manual_time" us 1 \
    "<" "$click_target_us"
  benchmark_row "  the same, results as plain labels" "$click" "Click/alternating/plain/manual_time" us 1
  benchmark_row "  the same, results keeping the text control" "$click" "Click/alternating/kept/manual_time" us 1
  benchmark_row "click and repaint (offscreen)" "$click" "ClickAndRepaint/alternating/manual_time" us 1
  click_instruction_rows
  for length in "${field_text_lengths[@]}"; do
    long_text_rows "$length" taken
  done
  for length in "${refused_text_lengths[@]}"; do
    long_text_rows "$length" refused
  done
  startup_rows startup_ms "start-up to window mapped" ms target
  startup_rows peak_mib "peak resident memory" MiB target
  startup_rows cpu_ms "CPU time, start to exit" ms none
}

# A row of a ratio of two commands' medians in instants.txt: description,
# numerator, denominator, measure, and the comparison and limit of its
# target, if it has one.
instant_ratio_row() {
  local ratio target="-" result=""
  ratio=$(median_ratio "$results/instants.txt" "$2" "$3" "$4")
  if (( $# > 4 )); then
    target="$5 $6"
    result=$(verdict "$ratio" "$5" "$6")
  fi
  row "$1" "$(figure "$ratio" "" 2)" "" "" "$target" "$result"
}

instant_rows() {
  command_row whole "orbivane-cli, $instant_count whole instants, JSON" instants.txt
  command_row fractions "  the same with 9 fraction digits" instants.txt
  instant_ratio_row "    ratio fractions / whole of the medians" fractions whole wall_ms "<=" "$fraction_ratio_target"
  instant_ratio_row "    the same of CPU time" fractions whole cpu_ms
  command_row rtklib "rtklib_instants (RTKLIB 2.4.3), as CSV" instants.txt
  instant_ratio_row "  ratio rtklib_instants / fractions" rtklib fractions wall_ms ">=" "$instant_rtklib_ratio_target"
  instant_ratio_row "  the same of CPU time" rtklib fractions cpu_ms
}

# The records against their floor: instructions per record under
# callgrind, and the wall and processor times of the whole runs.
floor_rows() {
  local file="$results/floor_instructions.txt" ratio
  command_row floor "  record_floor, the same CSV"
  row "    instructions per record, CSV" "$(awk '$1 == "cli" { print $2 }' "$file")" "" "" "" ""
  row "    instructions per record, record_floor" "$(awk '$1 == "floor" { print $2 }' "$file")" "" "" "" ""
  ratio=$(awk '$1 == "ratio" { print $2 }' "$file")
  row "    ratio CSV / record_floor of instructions" "$(figure "$ratio" "" 2)" "" "" "<= $floor_ratio_target" \
    "$(verdict "$ratio" "<=" "$floor_ratio_target")"
  row "    ratio CSV / record_floor of the medians" "$(figure "$(median_ratio "$results/cli.txt" csv floor wall_ms)" "" 2)" \
    "" "" "" ""
  row "    the same of CPU time" "$(figure "$(median_ratio "$results/cli.txt" csv floor cpu_ms)" "" 2)" "" "" "" ""
}

cli_rows() {
  command_row csv "orbivane-cli, $cli_days days as CSV"
  command_row json "  the same as JSON"
  command_ratio_row json "    ratio JSON / CSV of the medians" wall_ms "<=" "$json_ratio_target"
  command_ratio_row json "    the same of CPU time" cpu_ms
  command_row text "  the same as text"
  command_ratio_row text "    ratio text / CSV of the medians" wall_ms
  floor_rows
  command_row rtklib "rtklib_days (RTKLIB 2.4.3), the same as CSV"
  command_ratio_row rtklib "  ratio rtklib_days / orbivane-cli CSV" wall_ms ">=" "$rtklib_ratio_target"
  command_ratio_row rtklib "  the same of CPU time" cpu_ms
  instant_rows
  command_row year_pdf "orbivane-cli --year 2027 --format pdf" pages.txt "$page_target_ms"
  command_row year_svg "  the same as SVG" pages.txt
  command_row month_pdf "orbivane-cli --month 2027-03 --format pdf" pages.txt
  command_row date "/bin/date -u" start.txt
  command_row record "orbivane-cli $start_date" start.txt
  start_ratio_row "  ratio to /bin/date -u of the medians" start.txt record wall_ms "<=" "$start_ratio_target"
  start_ratio_row "  the same of CPU time" start.txt record cpu_ms
  command_row date_loop "/bin/date -u, $loop_calls calls in a loop" start_loop.txt
  command_row record_loop "orbivane-cli $start_date, the same" start_loop.txt
  start_ratio_row "  ratio to /bin/date -u of the medians" start_loop.txt record_loop wall_ms "<=" \
    "$start_ratio_target"
}

fetch_rows() {
  command_row curl "curl --parallel-max 4, 200 files of 1 MB" fetch.txt
  command_row orbivane "orbivane-cli --fetch --jobs 4, verified" fetch.txt
  start_ratio_row "  ratio orbivane-cli / curl of the medians" fetch.txt orbivane wall_ms "<=" "$fetch_ratio_target"
  start_ratio_row "  the same of CPU time" fetch.txt orbivane cpu_ms
  command_row curl_checked "curl, then sha512sum -c and gzip -t, 4 at once" fetch.txt
  command_row decompression "  gzip -t alone of the 200 files, 4 at once" fetch.txt
  local orbivane checked ratio
  orbivane=$(metric "$results/fetch.txt" orbivane wall_ms_median)
  checked=$(metric "$results/fetch.txt" curl_checked wall_ms_median)
  ratio=$(LC_ALL=C awk -v orbivane="$orbivane" -v checked="$checked" 'BEGIN { printf "%.2f", orbivane / checked }')
  row "  ratio orbivane-cli / curl then checked, of the medians" "$ratio" "" "" "" ""
}

span_rows() {
  command_row zcat "zcat FILE > /dev/null, 200 MB gzip RINEX 3" span.txt
  command_row orbivane "orbivane-cli --span FILE, the same" span.txt
  start_ratio_row "  ratio orbivane-cli / zcat of the medians" span.txt orbivane wall_ms "<=" "$span_ratio_target"
  start_ratio_row "  the same of CPU time" span.txt orbivane cpu_ms
}

# The web page's rows: the gzip'ed sizes, the first result, and the
# recalculations, whose slowest must be within the frame.
web_rows() {
  local file="$results/web.txt" total slowest
  row "web page: HTML and CSS, gzip -9" "$(figure "$(metric "$file" gzip page_kb)" kB 1)" "" "" "" ""
  row "  scripts of the page" "$(figure "$(metric "$file" gzip scripts_kb)" kB 1)" "" "" "" ""
  row "  module, WebAssembly inside" "$(figure "$(metric "$file" gzip module_kb)" kB 1)" "" "" "" ""
  total=$(metric "$file" gzip total_kb)
  row "  all that a visitor downloads" "$(figure "$total" kB 1)" "" "" "<= $web_size_target_kb kB" \
    "$(verdict "$total" "<=" "$web_size_target_kb")"
  row "navigation to the first result" "$(figure "$(metric "$file" first_result ms_median)" ms 1)" \
    "$(figure "$(metric "$file" first_result ms_min)" ms 1)" "$(figure "$(metric "$file" first_result ms_max)" ms 1)" \
    "<= $web_first_result_target_ms ms" \
    "$(verdict "$(metric "$file" first_result ms_median)" "<=" "$web_first_result_target_ms")"
  slowest=$(metric "$file" recalculation ms_max)
  row "recalculation on a keystroke ($(metric "$file" recalculation count) keys)" \
    "$(figure "$(metric "$file" recalculation ms_median)" ms 2)" \
    "$(figure "$(metric "$file" recalculation ms_min)" ms 2)" "$(figure "$slowest" ms 2)" \
    "max < $web_recalculation_target_ms ms" "$(verdict "$slowest" "<" "$web_recalculation_target_ms")"
}

{
  echo "Orbivane benchmarks: Release build, $(nproc) CPUs, load average at start $load_average"
  if runs window; then
    echo "core and click: $repetitions repetitions; long texts: repetitions per length (bench/edit_length_bench.cpp);"
    echo "start-up: $startup_runs runs of each, alternating, under Xvfb"
  fi
  if runs cli; then
    echo "orbivane-cli: the days $cli_first_day to $cli_last_day to /dev/null, $cli_runs runs of each, alternating;"
    echo "rtklib_days agrees on all $(cat "$results/cli_agreement.txt") days" \
      "(the day of year up to 2099-12-31, where RTKLIB's calendar ends)"
    while read -r move compared inserted; do
      echo "rtklib_instants agrees on all $compared random instants with 9 fraction digits" \
        "$([[ $move == 0 ]] && echo "as read" || echo "moved by --add $move")," \
        "to the digit ($inserted in an inserted leap second, which RTKLIB writes as the next day's 00:00:00)"
    done <"$results/instants_agreement.txt"
  fi
  if runs fetch; then
    echo "fetch: 200 final orbits of about 1 MB from a test archive on 127.0.0.1, each run into an emptied folder,"
    echo "$fetch_runs runs of each, alternating (bench/fetch_bench.sh)"
  fi
  if runs web; then
    echo "web: the page from 127.0.0.1 in headless Chromium, $web_runs loads with the cache off, then typed a key at a time"
  fi
  if runs span; then
    echo "span: a RINEX 3 observation file of 30 s epochs, 30 satellites, 200 MB gzip-compressed, made once;"
    echo "$span_runs runs of each, alternating (bench/span_bench.sh)"
  fi
  row "measure" "median" "min" "max" "target" "result"
  if runs window; then
    window_rows
  fi
  if runs cli; then
    cli_rows
  fi
  if runs fetch; then
    fetch_rows
  fi
  if runs span; then
    span_rows
  fi
  if runs web; then
    web_rows
  fi
  echo "load average at end $(cut -d' ' -f1-3 /proc/loadavg)"
} | tee "$results/summary.txt"
