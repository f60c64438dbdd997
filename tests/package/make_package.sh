# shellcheck shell=bash
# make_package BUILD_DIR VERSION SCRATCH: makes the Debian package of a
# built tree with CPack in SCRATCH/out, so that the tree's own package is
# left alone, and prints its path; ends the calling script with a message
# when CPack fails or does not make exactly one orbivane_VERSION_*.deb.
# Sourced by the package tests, which set -euo pipefail.
make_package() {
  local build_dir=$1 version=$2 scratch=$3
  if ! cpack --config "$build_dir/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    printf 'cpack failed\n' >&2
    exit 1
  fi
  local packages
  shopt -s nullglob
  packages=("$scratch"/out/orbivane_"$version"_*.deb)
  shopt -u nullglob
  if (( ${#packages[@]} != 1 )); then
    printf 'expected one orbivane_%s_*.deb, found %d\n' "$version" "${#packages[@]}" >&2
    exit 1
  fi
  printf '%s\n' "${packages[0]}"
}
