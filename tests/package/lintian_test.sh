#!/usr/bin/env bash
# Makes the Debian package of a built tree with CPack, in a scratch folder
# so that the tree's own package is left alone, and checks it with Debian's
# lintian, which fails it on any error or warning, and on any
# informational tag too: those are where lintian reports missing hardening
# flags, unstripped sections and a desktop entry without keywords. Its
# whole report is printed for the test's log.
# Usage: lintian_test.sh BUILD_DIR VERSION
#   VERSION is the project's, which the package must carry.
set -euo pipefail

build_dir=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

source "$(dirname "$0")/make_package.sh"
package=$(make_package "$build_dir" "$version" "$scratch")

# lintian exits 2 when it reports a tag of a level that --fail-on names
# (it counts only the levels it displays, hence --display-info), and 1 when
# it cannot check the package at all.
status=0
lintian --fail-on error,warning,info --display-info "$package" || status=$?
if (( status == 2 )); then
  echo "lintian test: lintian reports an error, a warning or an informational tag on $(basename "$package")" >&2
  exit 1
elif (( status != 0 )); then
  echo "lintian test: lintian could not check $(basename "$package") (exit status $status)" >&2
  exit 1
fi
echo "lintian test: $(basename "$package") has no error, no warning and no informational tag"
