#!/usr/bin/env bash
# Builds the libFuzzer targets in build-fuzz/ and runs each for a fixed time
# on a fresh copy of its seed corpus; the committed corpus is never changed.
# Prints one line per target and exits non-zero on any finding, whose input
# is kept in build-fuzz/findings/. Installs nothing: scripts/packages.sh
# brings clang and its runtime.
#
#   scripts/fuzz.sh                 60 s per target
#   scripts/fuzz.sh --brief         15 s per target
#   scripts/fuzz.sh --seconds N     N s per target
#   scripts/fuzz.sh ... TARGET...   only the named targets
#
# To replay one finding: build-fuzz/tests/fuzz/TARGET build-fuzz/findings/FILE
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build-fuzz"
fuzz_sources="$root/tests/fuzz"
findings="$build/findings"
logs="$build/logs"

all_targets=(text_to_integer_fuzz checks_fuzz jpeg_fuzz cli_fuzz product_check_fuzz)
default_seconds=60
brief_seconds=15
# One input that takes longer than this is a finding too.
input_timeout_seconds=30
build_jobs=2

usage() {
  sed -n '2,13p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
  exit 2
}

seconds=$default_seconds
targets=()
while (( $# > 0 )); do
  case "$1" in
    --brief) seconds=$brief_seconds ;;
    --seconds)
      [[ $# -ge 2 && "$2" =~ ^[1-9][0-9]*$ ]] || usage
      seconds=$2
      shift
      ;;
    -h|--help) usage ;;
    -*) usage ;;
    *) targets+=("$1") ;;
  esac
  shift
done
if (( ${#targets[@]} == 0 )); then
  targets=("${all_targets[@]}")
fi
for target in "${targets[@]}"; do
  [[ " ${all_targets[*]} " == *" $target "* ]] || { echo "fuzz: unknown target $target" >&2; exit 2; }
done

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found; run scripts/packages.sh first" >&2
  exit 1
fi

# The seeds of each target: its committed corpus, and for the JPEG decoder
# the two pictures the window shows.
seed_paths() {
  echo "$fuzz_sources/corpus/$1"
  if [[ "$1" == jpeg_fuzz ]]; then
    echo "$root/resources/emblem.jpg"
    echo "$root/resources/satellite.jpg"
  fi
}

started=$SECONDS
mkdir -p "$findings" "$logs"
echo "fuzz: building in $build"
if ! { CC=clang CXX=clang++ cmake -S "$root" -B "$build" \
         -DORBIVANE_FUZZ=ON -DORBIVANE_GUI=OFF -DORBIVANE_BUILD_TESTS=OFF \
         -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
       cmake --build "$build" --target "${targets[@]}" -j "$build_jobs"; } >"$logs/build.log" 2>&1; then
  tail -n 40 "$logs/build.log" >&2
  echo "fuzz: build failed, see $logs/build.log" >&2
  exit 1
fi

# Every seed once, through ctest's "fuzz" label, before any fuzzing.
if ! ctest --test-dir "$build" -L fuzz -R "$(IFS='|'; echo "${targets[*]}")" --output-on-failure \
     >"$logs/seeds.log" 2>&1; then
  tail -n 40 "$logs/seeds.log" >&2
  echo "fuzz: a seed of the corpus fails, see $logs/seeds.log" >&2
  exit 1
fi
echo "fuzz: every seed of the corpora passes"

work=$(mktemp -d "${TMPDIR:-/tmp}/orbivane-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The value after "name:" in the final statistics, or "?" when absent.
final_stat() {
  local value
  value=$(sed -n "s/^stat::$1: *\([0-9]*\).*/\1/p" "$2" | tail -n 1)
  echo "${value:-?}"
}

# The value after "name: " on the last status line, or "?".
status_value() {
  local value
  value=$(grep -o "$1: [0-9/a-zA-Z]*" "$2" | tail -n 1 | cut -d' ' -f2)
  echo "${value:-?}"
}

failed=0
echo "fuzz: $seconds s per target"
for target in "${targets[@]}"; do
  corpus="$work/$target"
  mkdir -p "$corpus"
  while read -r seeds; do
    cp -R "$seeds" "$corpus/"
  done < <(seed_paths "$target")
  # cp -R of a folder lands in a subfolder; libFuzzer reads only the top.
  find "$corpus" -mindepth 2 -type f -exec mv -t "$corpus" {} +
  find "$corpus" -mindepth 1 -type d -delete
  seeds=$(find "$corpus" -type f | wc -l)

  options=(-max_total_time="$seconds" -print_final_stats=1 -timeout="$input_timeout_seconds"
           -artifact_prefix="$findings/$target-")
  if [[ -f "$fuzz_sources/$target.dict" ]]; then
    options+=(-dict="$fuzz_sources/$target.dict")
  fi
  log="$logs/$target.log"
  status=0
  UBSAN_OPTIONS=print_stacktrace=1 "$build/tests/fuzz/$target" "${options[@]}" "$corpus" >"$log" 2>&1 ||
    status=$?

  executions=$(final_stat number_of_executed_units "$log")
  per_second=$(final_stat average_exec_per_sec "$log")
  summary="$target: $executions executions ($per_second/s), cov $(status_value cov "$log") edges,"
  summary+=" ft $(status_value ft "$log"), corpus $seeds seeds -> $(status_value corp "$log")"
  if (( status == 0 )); then
    echo "$summary: ok"
  else
    failed=1
    artifact=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
    echo "$summary: FINDING (exit $status) ${artifact:+kept in $artifact}"
    grep -E "ERROR|SUMMARY|runtime error|_fuzz: " "$log" | head -n 20 | sed 's/^/    /'
    echo "    full log: $log"
  fi
done

echo "fuzz: done in $((SECONDS - started)) s"
exit "$failed"
