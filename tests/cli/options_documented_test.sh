#!/usr/bin/env bash
# The options that orbivane-cli --help lists are the options that its
# manual page describes and its bash completion offers: one missing from
# either, or one that either names and the help does not, fails the test.
# Usage: options_documented_test.sh ORBIVANE_CLI MANUAL_PAGE COMPLETION_FILE
set -uo pipefail

program=$1
manual_page=$2
completion_file=$3

# The long options named in a text: "--", a lower-case letter, then
# lower-case letters, digits and hyphens ("--week10"), not followed by
# another letter, so that a placeholder such as "--opção=valor" is not
# taken for an option called "--op".
options_in() {
  LC_ALL=C.UTF-8 grep -oP -- '--[a-z][a-z0-9-]*(?![\p{L}\p{N}_])' | sort -u
}

if ! help=$("$program" --help); then
  echo "options test: $program --help failed" >&2
  exit 1
fi
help_options=$(options_in <<<"$help")
[[ -n $help_options ]] || { echo "options test: $program --help names no option" >&2; exit 1; }

# The page as set for reading, on lines long enough that nothing is broken
# or hyphenated; a minus sign that a groff set-up may write for \- is read
# as a hyphen.
page_text=$(groff -man -Tutf8 -P-cbou -rLL=2000n -rHY=0 "$manual_page" 2>/dev/null | sed 's/\xe2\x88\x92/-/g')
page_options=$(options_in <<<"$page_text")

# What the completion offers for a word "--".
# shellcheck source=/dev/null
source "$completion_file"
COMP_WORDS=(orbivane-cli --)
COMP_CWORD=1
COMPREPLY=()
_orbivane_cli orbivane-cli -- orbivane-cli
completion_options=$(printf '%s\n' "${COMPREPLY[@]}" | sort -u)

failures=0
# Prints the options of the first list missing from the second, and counts
# them as failures: $1 the listing, $2 the list to look in, $3 the message
# that follows the option's name.
report_missing() {
  local option
  while read -r option; do
    [[ -n $option ]] || continue
    if ! grep -qxF -- "$option" <<<"$2"; then
      printf 'options test: %s %s\n' "$option" "$3" >&2
      failures=$(( failures + 1 ))
    fi
  done <<<"$1"
}
report_missing "$help_options" "$page_options" "is listed by --help but not in the manual page"
report_missing "$help_options" "$completion_options" "is listed by --help but not offered by the completion"
report_missing "$page_options" "$help_options" "is in the manual page but not listed by --help"
report_missing "$completion_options" "$help_options" "is offered by the completion but not listed by --help"

if (( failures > 0 )); then
  echo "options test: --help lists: $(paste -sd ' ' <<<"$help_options")" >&2
  exit 1
fi
echo "options test: $(wc -l <<<"$help_options") options agree: $(paste -sd ' ' <<<"$help_options")"
