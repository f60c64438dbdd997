#!/usr/bin/env bash
# Sources orbivane-cli's bash completion in a plain bash (without the
# bash-completion package's helpers) and runs its function on a table of
# command lines, split into words as readline splits them, with the cursor
# at the end of the line; each answer is compared with the expected one.
# Usage: completion_test.sh COMPLETION_FILE
set -uo pipefail

completion_file=$1
# shellcheck source=/dev/null
source "$completion_file" || { echo "completion test: cannot source $completion_file" >&2; exit 1; }

registered=$(complete -p orbivane-cli 2>&1)
[[ $registered == "complete -F _orbivane_cli orbivane-cli" ]] ||
  { echo "completion test: orbivane-cli is registered as: $registered" >&2; exit 1; }

all_options="--add --archive --best --day --doy --fetch --format --from --gps-seconds --help --jd --jobs --margin --mjd --month --out-scale --paper --print --product --products --quiet --rollover --scale --sod --sow --span --station --template --to --today --uncompress --unix --utc --version --week --week10 --year"
# bash's default word breaks; "whole" cases take "=" out of them, as some
# users' settings do, so that "--format=c" stays one word.
default_breaks=$' \t\n"\'><=;|&(:'

# Each case: how "=" splits words (split or whole), the line up to the
# cursor, and the completions expected, sorted, "" for none.
cases=(
  'split|orbivane-cli |'"$all_options"
  'split|orbivane-cli --|'"$all_options"
  'split|orbivane-cli --w|--week --week10'
  'split|orbivane-cli --scale |beidou galileo glonass gps qzss tai tt utc'
  'split|orbivane-cli --out-scale g|galileo glonass gps'
  'whole|orbivane-cli --scale=t|--scale=tai --scale=tt'
  'split|orbivane-cli --unix |'
  'split|orbivane-cli --gps|--gps-seconds'
  'split|orbivane-cli --t|--template --to --today'
  'split|orbivane-cli --s|--scale --sod --sow --span --station'
  'split|orbivane-cli --v|--version'
  'split|orbivane-cli --nothing|'
  'split|orbivane-cli --format |csv json pdf svg text'
  'split|orbivane-cli --format j|json'
  'split|orbivane-cli --format p|pdf'
  'split|orbivane-cli --year 2027 --format svg --pa|--paper'
  'split|orbivane-cli --year 2027 --format pdf --paper |a4 letter'
  'split|orbivane-cli --month 2027-03 --paper l|letter'
  'whole|orbivane-cli --paper=a|--paper=a4'
  'split|orbivane-cli --format x|'
  'split|orbivane-cli --today --format |csv json pdf svg text'
  'split|orbivane-cli --format=|csv json pdf svg text'
  'split|orbivane-cli --format=c|csv'
  'whole|orbivane-cli --format=|--format=csv --format=json --format=pdf --format=svg --format=text'
  'whole|orbivane-cli --format=t|--format=text'
  'split|orbivane-cli --format=json --w|--week --week10'
  'split|orbivane-cli --pro|--product --products'
  'split|orbivane-cli --products |all-names'
  'split|orbivane-cli --products a|all-names'
  'split|orbivane-cli --products --fo|--format'
  'split|orbivane-cli --products=|all-names'
  'whole|orbivane-cli --products=a|--products=all-names'
  'split|orbivane-cli --products all-names --m|--margin --mjd --month'
  'split|orbivane-cli --j|--jd --jobs'
  'split|orbivane-cli --products --archive |bkg cddis esa ign'
  'split|orbivane-cli --best --archive c|cddis'
  'whole|orbivane-cli --best --archive=i|--archive=ign'
  'split|orbivane-cli --b|--best'
  'split|orbivane-cli --best --archive bkg,e|bkg,esa'
  'split|orbivane-cli --best --archive bkg,|bkg,bkg bkg,cddis bkg,esa bkg,ign'
  'whole|orbivane-cli --best --archive=ign,c|--archive=ign,cddis'
  'split|orbivane-cli --products --product |final_clock final_clock_5min final_erp final_orbit rapid_clock rapid_erp rapid_orbit ultra_rapid_erp ultra_rapid_orbit'
  'split|orbivane-cli --products --product final_orbit,rapid_c|final_orbit,rapid_clock'
  'split|orbivane-cli --products --product=ultra_rapid_e|ultra_rapid_erp'
  'split|orbivane-cli --best --fetch d --jobs |'
  'split|orbivane-cli --best --fetch d --u|--uncompress --unix --utc'
  'split|orbivane-cli --best --q|--quiet'
  'split|orbivane-cli --template |'
  'split|orbivane-cli --template %Y --st|--station'
  'split|orbivane-cli --station |'
  'split|orbivane-cli --print |'
  'split|orbivane-cli --print %Y --pr|--print --product --products'
  'split|orbivane-cli --month |'
  'whole|orbivane-cli --format=json --w|--week --week10'
  'split|orbivane-cli --format json |'"$all_options"
  'split|orbivane-cli --week |'
  'split|orbivane-cli --week -|'
  'split|orbivane-cli --week=|'
  'split|orbivane-cli --week=2|'
  'whole|orbivane-cli --week=2|'
  'split|orbivane-cli --week 2048 --day |'
  'split|orbivane-cli --week 2048 --d|--day --doy'
  'split|orbivane-cli --week 2048 --sow |'
  'split|orbivane-cli --year 2024 --doy |'
  'split|orbivane-cli --mjd 6|'
  'split|orbivane-cli --gps-seconds |'
  'split|orbivane-cli --from |'
  'split|orbivane-cli --from 2024-01-01 --to |'
  'split|orbivane-cli --from 2024-01-01 --to 2024-01-07 --f|--fetch --format --from'
  'split|orbivane-cli 2024-0|'
  'split|orbivane-cli 15/03/2024 12:3|'
  'split|orbivane-cli --utc 2016-12-31 23:59:60 --fo|--format'
  'split|orbivane-cli - --fo|--format'
  'split|orbivane-cli -- |'
  'split|orbivane-cli -- --f|'
  'split|orbivane-cli --utc -- 2024-01-01 |'
  'split|orbivane-cli --format csv -- -|'
  'split|orbivane-cli --span st|station.crx.gz stations.rnx'
  'split|orbivane-cli --best --span station.crx.gz s|station.crx.gz stations.rnx'
  'split|orbivane-cli --span station.crx.gz --ma|--margin'
  'split|orbivane-cli --span station.crx.gz --margin |'
  'split|orbivane-cli --span -- -|-odd.obs'
)

# The files that --span completes, in a folder of the test's own.
folder=$(mktemp -d) || exit 1
trap 'rm -rf "$folder"' EXIT
touch "$folder/station.crx.gz" "$folder/stations.rnx" "$folder/-odd.obs"
cd "$folder" || exit 1

# Sets COMP_WORDS, COMP_CWORD, COMP_LINE and COMP_POINT for LINE, the cursor
# at its end, split at blanks and around runs of the characters in BREAKS
# as readline does.
split_line() {
  local line=$1 breaks=$2 token
  COMP_WORDS=()
  local -a tokens
  read -r -a tokens <<<"$line"
  for token in "${tokens[@]}"; do
    while [[ -n $token ]]; do
      [[ $token =~ ^([^$breaks]+)(.*)$ || $token =~ ^([$breaks]+)(.*)$ ]]
      COMP_WORDS+=("${BASH_REMATCH[1]}")
      token=${BASH_REMATCH[2]}
    done
  done
  if [[ $line == *' ' ]]; then
    COMP_WORDS+=("")
  fi
  COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))
  COMP_LINE=$line
  COMP_POINT=${#line}
}

failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r mode line expected <<<"$entry"
  if [[ $mode == split ]]; then
    COMP_WORDBREAKS=$default_breaks
    split_line "$line" '=:'
  else
    COMP_WORDBREAKS=${default_breaks//=/}
    split_line "$line" ':'
  fi
  COMPREPLY=(stale)
  _orbivane_cli orbivane-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
  status=$?
  actual=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' ')
  if (( status != 0 )) || [[ $actual != "$expected" ]]; then
    printf 'completion test: [%s] "%s" gave "%s" (status %d), expected "%s"\n' \
      "$mode" "$line" "$actual" "$status" "$expected" >&2
    failures=$(( failures + 1 ))
  fi
done
if (( failures > 0 )); then
  echo "completion test: $failures of ${#cases[@]} cases failed" >&2
  exit 1
fi
echo "completion test: ${#cases[@]} cases"
