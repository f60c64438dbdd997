#!/usr/bin/env bash
# The built orbivane-cli reading files through the built module beside
# it, as the installed one does: a small gzip-compressed RINEX 3
# observation file, its records and the products of its days, and a file
# with an epoch out of order refused with its line while the other is
# still reported. The third epoch, out of order, is line 13: six lines of
# header, then an epoch line and two data lines each.
# Usage: cli_span.sh ORBIVANE_CLI
set -uo pipefail

cli=$1
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh" "cli span"

# Takes the epochs' minute and second pairs. Writes a RINEX 3.04
# observation file of two GPS satellites on 2022-11-27, 23:58 on.
observations() {
  printf '%-60s%s\n' '     3.04           OBSERVATION DATA    M' 'RINEX VERSION / TYPE' \
    'ALGO' 'MARKER NAME' \
    'G    2 C1C L1C' 'SYS / # / OBS TYPES' \
    '    30.000' 'INTERVAL' \
    '  2022    11    27    23    58    0.0000000     GPS' 'TIME OF FIRST OBS' \
    '' 'END OF HEADER'
  local minute second
  while (($# > 1)); do
    minute=$1 second=$2
    shift 2
    printf '> 2022 11 27 23 %02d %10.7f  0  2\n' "$minute" "$second"
    printf '%s  20000000.000   100000000.000\n' G01 G02
  done
}

observations 58 0 58 30 59 0 59 30 | gzip -c >"$scratch/algo.rnx.gz"
observations 58 0 59 0 58 30 | gzip -c >"$scratch/disordered.rnx.gz"

out=$("$cli" --span "$scratch/algo.rnx.gz" --format csv) || fail "--span on a gzip RINEX 3 file failed: $out"
expected="$scratch/algo.rnx.gz,observation,3.04,gzip,gps,2022-11-27,23:58:00,2022-11-27,23:59:30,2022-11-27,\
23:58:00,2022-11-27,23:59:30,30,4,ALGO,,,2238,0,2238,0,"
[[ $(sed -n 2p <<<"$out") == "$expected" ]] || fail "the record of algo.rnx.gz: $out"

# A margin past midnight brings the next day's products.
out=$("$cli" --span "$scratch/algo.rnx.gz" --products --product final_orbit --margin 60 --format csv) ||
  fail "--span --products failed: $out"
days=$(cut -d, -f1 <<<"$out" | tail -n +2 | tr '\n' ' ')
[[ $days == "2022-11-27 2022-11-28 " ]] || fail "the days of the products with --margin 60: $days"

"$cli" --span "$scratch/disordered.rnx.gz" "$scratch/algo.rnx.gz" >"$scratch/out" 2>"$scratch/err"
code=$?
((code == 2)) || fail "an epoch out of order exits $code, not 2"
grep -q "disordered.rnx.gz: linha 13: " "$scratch/err" || fail "the refusal without its file and line: $(cat "$scratch/err")"
grep -q "^Arquivo: .*algo.rnx.gz$" "$scratch/out" || fail "the file after the refused one is not reported: $(cat "$scratch/out")"

exit $((failures > 0))
