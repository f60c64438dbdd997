#!/usr/bin/env bash
# orbivane-cli --span beside zcat: the span of a 200 MB gzip-compressed
# RINEX 3 observation file (written by bench/rinex_observations.py: 30 s
# epochs of 30 satellites, six observation types: about 576 MB and 65
# days decompressed), against `zcat FILE > /dev/null` reading the same file,
# whole processes run alternately. The file is made once and kept in
# RESULTS' folder; its record is checked against what the generator says
# it wrote before anything is timed.
#   bench/span_bench.sh BUILD RESULTS RUNS
# BUILD holds orbivane-cli, orbivane-formats.so and bench/process_timer;
# writes RESULTS/span.txt, process_timer's output with zcat first, so that
# its ratios are orbivane-cli's to zcat's.
set -euo pipefail

(( $# == 3 )) || { echo "usage: bench/span_bench.sh BUILD RESULTS RUNS" >&2; exit 2; }
build=$1
results=$2
runs=$3
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cli="$build/orbivane-cli"

compressed_bytes=200000000
file="$build/span-bench/station.rnx.gz"
written="$file.written"

if [[ ! -s $file || ! -s $written ]]; then
  mkdir -p "$(dirname "$file")"
  python3 "$root/bench/rinex_observations.py" "$compressed_bytes" "$file" >"$written"
fi
read -r epochs last_date last_time <"$written"

record=$("$cli" --span "$file" --format csv)
# The epochs and the last epoch, from the CSV's columns.
found=$(LC_ALL=C awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) column[$i] = i; next }
  { print $column["epochs"], $column["last_date"], $column["last_time"] }' <<<"$record")
[[ $found == "$epochs $last_date $last_time" ]] ||
  { echo "orbivane-cli --span read $found, the file holds $epochs epochs to $last_date $last_time" >&2; exit 1; }

"$build/bench/process_timer" --runs "$runs" \
  -- zcat /bin/zcat "$file" \
  -- orbivane "$cli" --span "$file" >"$results/span.txt" 2>&1 ||
  { cat "$results/span.txt" >&2; exit 1; }
