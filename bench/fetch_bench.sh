#!/usr/bin/env bash
# orbivane-cli --fetch beside curl: 200 orbit files of about 1 MB each
# (the final orbits of 200 days, gzip'ed, with each week folder's
# SHA512SUMS, as CDDIS files them) from a test archive on 127.0.0.1
# (tests/fetch/archive_server.py), 4 transfers at once. orbivane-cli
# verifies every file (checksum, whole decompression, header) before it
# keeps it; curl --parallel --parallel-max 4 only writes what arrives. Each
# run fetches into a folder emptied just before it, the same for each. A
# third command is curl followed by the checks a careful script makes of
# what it brought: each week folder's SHA512SUMS with sha512sum -c, and
# every file decompressed whole with gzip -t, 4 at once; a fourth is that
# decompression alone, over files already in place, the floor of any
# verification that decompresses every file.
#   bench/fetch_bench.sh BUILD RESULTS RUNS
# BUILD holds orbivane-cli, orbivane-fetch.so and bench/process_timer;
# writes RESULTS/fetch.txt, process_timer's output with curl first, so
# that its ratios are orbivane-cli's to curl's.
set -euo pipefail

(( $# == 3 )) || { echo "usage: bench/fetch_bench.sh BUILD RESULTS RUNS" >&2; exit 2; }
build=$1
results=$2
runs=$3
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cli="$build/orbivane-cli"

# 200 days of one product: 200 files.
first_day=2024-01-01
last_day=2024-07-18
product=final_orbit
file_count=200
file_bytes=1000000
jobs=4

work=$(mktemp -d)
server_pid=""
cleanup() {
  if [[ -n $server_pid ]]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

listing=(--products --from "$first_day" --to "$last_day" --product "$product")
"$cli" "${listing[@]}" --format csv >"$work/listing.csv"
# "WWWW/NAME" of each file that the listing names, from its CSV's columns.
LC_ALL=C awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) column[$i] = i; next }
  { print $column["week_folder"] "/" $column["file_name"] }' "$work/listing.csv" >"$work/names.txt"
(( $(wc -l <"$work/names.txt") == file_count )) ||
  { echo "the listing names $(wc -l <"$work/names.txt") files, not $file_count" >&2; exit 1; }

archive="$work/archive"
mapfile -t names <"$work/names.txt"
python3 "$root/tests/fetch/product_files.py" --size "$file_bytes" "$archive" "${names[@]}"
for folder in "$archive"/*/; do
  (cd "$folder" && sha512sum -- *.gz >SHA512SUMS)
done

python3 "$root/tests/fetch/archive_server.py" --root "$archive" --port-file "$work/port" &
server_pid=$!
for _ in $(seq 300); do [[ -s "$work/port" ]] && break; sleep 0.1; done
[[ -s "$work/port" ]] || { echo "the test archive did not start" >&2; exit 1; }
url="http://127.0.0.1:$(cat "$work/port")/"

while read -r name; do
  printf 'url = "%s%s"\noutput = "%s/curl/%s"\n' "$url" "$name" "$work" "$name"
done <"$work/names.txt" >"$work/curl.config"
# The same, with each week folder's list, into the checked folder.
{
  sed "s|$work/curl/|$work/checked/|" "$work/curl.config"
  for folder in "$archive"/*/; do
    week=$(basename "$folder")
    printf 'url = "%s%s/SHA512SUMS"\noutput = "%s/checked/%s/SHA512SUMS"\n' "$url" "$week" "$work" "$week"
  done
} >"$work/checked.config"

# Empties the folder given first, then runs the rest.
fresh='rm -rf -- "$1" && exec "${@:2}"'
curl_command=(/bin/bash -c "$fresh" fresh "$work/curl"
  curl --parallel --parallel-max "$jobs" --create-dirs --fail --silent --show-error --no-progress-meter --config "$work/curl.config")
checks='for folder in "$1"/*/; do (cd "$folder" && sha512sum --check --quiet SHA512SUMS) || exit 1; done
  find "$1" -name "*.gz" -print0 | xargs -0 -n 50 -P 4 gzip --test'
checked_command=(/bin/bash -c "rm -rf -- \"\$1\" && curl \"\${@:2}\" && $checks" checked "$work/checked"
  --parallel --parallel-max "$jobs" --create-dirs --fail --silent --show-error --no-progress-meter --config "$work/checked.config")
decompression_command=(/bin/bash -c "find \"\$1\" -name '*.gz' -print0 | xargs -0 -n 50 -P 4 gzip --test" decompression "$archive")
orbivane_command=(/bin/bash -c "$fresh" fresh "$work/orbivane"
  "$cli" "${listing[@]}" --fetch "$work/orbivane" --jobs "$jobs" --quiet --archive "$url")

# Once each, checked: every file whole in both folders.
"${curl_command[@]}"
"${checked_command[@]}"
"${orbivane_command[@]}" >/dev/null
while read -r name; do
  cmp -s "$archive/$name" "$work/curl/$name" || { echo "curl did not bring $name whole" >&2; exit 1; }
  cmp -s "$archive/$name" "$work/orbivane/$name" || { echo "orbivane-cli did not bring $name whole" >&2; exit 1; }
done <"$work/names.txt"

"$build/bench/process_timer" --runs "$runs" \
  -- curl "${curl_command[@]}" \
  -- orbivane "${orbivane_command[@]}" \
  -- curl_checked "${checked_command[@]}" \
  -- decompression "${decompression_command[@]}" >"$results/fetch.txt" 2>&1 ||
  { cat "$results/fetch.txt" >&2; exit 1; }
