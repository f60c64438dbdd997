# The frame of a checking script run by ctest: a scratch folder removed at
# exit, and fail, which says what failed under the script's name and counts
# it. The script ends with `exit $((failures > 0))`.
# Usage: source checks.sh NAME
# shellcheck shell=bash disable=SC2034
check_name=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  printf '%s: %s\n' "$check_name" "$*" >&2
  failures=$((failures + 1))
}
