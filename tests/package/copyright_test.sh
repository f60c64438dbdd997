#!/usr/bin/env bash
# Checks debian/copyright against the source tree with lintian, which reads
# the copyright format only in a source package: that the file follows the
# format, that each Files pattern names files of the tree, that each
# licence it names has its text, and that it agrees with the AppStream
# metainfo's licence. The tree's files, less git's and the build folders,
# are copied into a scratch folder with the few files that only a source
# package needs, and made into one with dpkg-source; lintian then fails it on any tag of the
# copyright file, pedantic ones included.
# Usage: copyright_test.sh SOURCE_DIR VERSION
set -euo pipefail

source_dir=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

tree=$scratch/orbivane-$version
mkdir -p "$tree"
tar -C "$source_dir" --exclude=./.git --exclude='./build*' --exclude=./.cache -cf - . | tar -C "$tree" -xf -

# A native source package of one binary package, as the copyright file
# describes; only its copyright and changelog are the tree's own.
mkdir -p "$tree/debian/source"
echo '3.0 (native)' >"$tree/debian/source/format"
cat >"$tree/debian/control" <<'CONTROL'
Source: orbivane
Section: science
Priority: optional
Maintainer: Orbivane developers <orbivane@example.invalid>
Build-Depends: debhelper-compat (= 13)
Standards-Version: 4.6.2
Rules-Requires-Root: no

Package: orbivane
Architecture: any
Depends: ${shlibs:Depends}, ${misc:Depends}
Description: GPS week, Julian day and IGS orbit file names for a date
 The source package of the copyright check.
CONTROL
printf '#!/usr/bin/make -f\n%%:\n\tdh $@\n' >"$tree/debian/rules"
chmod +x "$tree/debian/rules"

if ! (cd "$scratch" && dpkg-source --build "orbivane-$version") >"$scratch/dpkg-source.log" 2>&1; then
  cat "$scratch/dpkg-source.log" >&2
  echo "copyright test: dpkg-source could not make the source package" >&2
  exit 1
fi
report=$(lintian --fail-on none --display-info --pedantic --display-experimental "$scratch/orbivane_$version.dsc" 2>&1) || {
  printf '%s\n' "$report" >&2
  echo "copyright test: lintian could not check the source package" >&2
  exit 1
}
findings=$(grep -E '^[EWIPX]: .*(copyright|licen[cs]e|dep5)' <<<"$report" || true)
if [[ -n $findings ]]; then
  printf '%s\n' "$findings" >&2
  echo "copyright test: lintian finds fault with debian/copyright" >&2
  exit 1
fi
echo "copyright test: lintian finds no fault with debian/copyright"
