#!/usr/bin/env bash
# Checks the C++ sources against the house style and the bug-finding checks:
# clang-format (.clang-format) on every tracked source, clang-tidy
# (.clang-tidy) on every source that the build compiles, through its
# compile_commands.json. Changes nothing; exits non-zero on any finding.
# scripts/packages.sh brings Debian's clang-format and clang-tidy.
# Usage: scripts/lint.sh [BUILD_DIR]   (default: build)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-build}
[[ $build == /* ]] || build="$root/$build"
jobs=${JOBS:-$(nproc)}
cd "$root"

[[ -f "$build/compile_commands.json" ]] || { echo "lint: no $build/compile_commands.json; build first" >&2; exit 1; }

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
echo "lint: clang-format on ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}"

# The files of the compile database that are the project's own.
mapfile -t compiled < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" |
  grep -E "^$root/(core|gnss|checking|runtime|pages|fetch|formats|toolkit|window|app|cli|web|tests|bench)/" | sort -u)
echo "lint: clang-tidy on ${#compiled[@]} files"
# clang-tidy counts the warnings of the system headers that it hides; only
# its findings are shown.
if ! printf '%s\0' "${compiled[@]}" | xargs -0 -n 4 -P "$jobs" clang-tidy -p "$build" --quiet 2>&1 |
  { grep -v -E '^[0-9]+ warnings? generated\.$' || true; }; then
  echo "lint: clang-tidy found problems" >&2
  exit 1
fi
echo "lint: clean"
