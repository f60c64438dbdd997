#!/usr/bin/env bash
# Makes the Debian package of a built tree with CPack, in a scratch folder
# so that the tree's own package is left alone; checks the files it holds
# and its control fields, then unpacks it and runs its orbivane-cli once,
# checks that dpkg reads its changelog, of the project's version, and
# that the manual pages and changelog are compressed as Debian wants. With
# the window, it also checks the unpacked desktop files with AppStream's
# validator; with the web page, that the package holds the page's folder
# as built and that the unpacked page's module runs as orbivane-cli.
# Usage: package_test.sh BUILD_DIR WITH_WINDOW VERSION [WITH_WEB]
#   WITH_WINDOW is ON when the tree builds the window program as well;
#   VERSION is the project's, which the package must carry; WITH_WEB is ON
#   when the tree builds the web page into BUILD_DIR/web.
set -euo pipefail

build_dir=$1
with_window=$2
version=$3
with_web=${4:-OFF}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  printf 'package test: %s\n' "$*" >&2
  exit 1
}

source "$(dirname "$0")/make_package.sh"
package=$(make_package "$build_dir" "$version" "$scratch")

# Exactly these files, no more: nothing of the build or the tests goes in.
expected_files=(
  ./usr/bin/orbivane-cli
  ./usr/libexec/orbivane/orbivane-calendar-page
  "./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/orbivane/orbivane-fetch.so"
  "./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/orbivane/orbivane-formats.so"
  ./usr/share/man/man1/orbivane-cli.1.gz
  ./usr/share/bash-completion/completions/orbivane-cli
  ./usr/share/doc/orbivane/copyright
  ./usr/share/doc/orbivane/changelog.gz
)
if [[ $with_window == ON ]]; then
  expected_files+=(
    ./usr/bin/orbivane
    ./usr/share/applications/orbivane.desktop
    ./usr/share/icons/hicolor/32x32/apps/orbivane.png
    ./usr/share/metainfo/org.example.Orbivane.metainfo.xml
    ./usr/share/man/man1/orbivane.1.gz
  )
fi
# The page's index.html is no document: lintian is told so.
[[ $with_web == ON ]] && expected_files+=(./usr/share/lintian/overrides/orbivane)
listing=$(dpkg-deb -c "$package")
# The web page's folder is the build's, checked against it below.
web_folder=./usr/share/orbivane/web
actual=$(awk '$1 ~ /^-/ {print $6}' <<<"$listing" | grep -v "^$web_folder/" | sort)
expected=$(printf '%s\n' "${expected_files[@]}" | sort)
[[ $actual == "$expected" ]] || fail "files differ; expected:
$expected
found:
$actual"
grep -qE '^-rwxr-xr-x root/root .* \./usr/bin/orbivane-cli$' <<<"$listing" ||
  fail "orbivane-cli is not an executable owned by root: $(grep orbivane-cli <<<"$listing")"
grep -qE '^-rwxr-xr-x root/root .* \./usr/libexec/orbivane/orbivane-calendar-page$' <<<"$listing" ||
  fail "orbivane-calendar-page is not an executable owned by root: $(grep calendar-page <<<"$listing")"
grep -qE '^-rw-r--r-- root/root .* \./usr/share/bash-completion/completions/orbivane-cli$' <<<"$listing" ||
  fail "the completion is not a plain file owned by root: $(grep completions <<<"$listing")"

field() {
  dpkg-deb -f "$package" "$1"
}
[[ $(field Package) == orbivane ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version)"
[[ $(field Maintainer) == "Orbivane developers <orbivane@example.invalid>" ]] || fail "Maintainer: $(field Maintainer)"
[[ $(field Section) == science ]] || fail "Section: $(field Section)"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "Architecture: $(field Architecture)"
[[ $(field Description) == "GPS week, Julian day and IGS orbit file names for a date"* ]] ||
  fail "Description: $(field Description)"

# Read from the programs by dpkg-shlibdeps, so each library they link shows,
# cairo and pango for the program that draws orbivane-cli's pages, libcurl
# and libarchive for the module that fetches, fribidi for the window's error
# report, tzdata for the leap-second list
# and fonts-liberation for the face of the pages and the window.
depends=$(field Depends)
required=(libc6 libstdc++6 libcairo2 libpangocairo-1.0-0 libcurl4 libarchive13 tzdata fonts-liberation)
if [[ $with_window == ON ]]; then
  required+=(libqt6widgets6 libjpeg62-turbo libfribidi0)
fi
depended_names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for package_name in "${required[@]}"; do
  grep -qxF "$package_name" <<<"$depended_names" || fail "Depends lacks $package_name: $depends"
done

# The window's Wayland platform is recommended, never required.
recommends=$(dpkg-deb -f "$package" Recommends 2>/dev/null || true)
if [[ $with_window == ON ]]; then
  [[ $recommends == qt6-wayland ]] || fail "Recommends: '$recommends', not qt6-wayland"
else
  [[ -z $recommends ]] || fail "Recommends without the window: $recommends"
fi

dpkg-deb -x "$package" "$scratch/root"
output=$("$scratch/root/usr/bin/orbivane-cli" --week 2238 --day 0 --format csv)
expected_row="2022-11-27,00:00:00,2238,0,331,Domingo,2459911,59910,0,igs22380.sp3.Z,igr22380.sp3.Z,igu22380_00.sp3.Z,2238/,IGS0OPSFIN_20223310000_01D_15M_ORB.SP3.gz,IGS0OPSRAP_20223310000_01D_15M_ORB.SP3.gz,,1353542400,190,2,1214,881,604786,18,2022-11-26,23:59:42,gps,0,2459910.5,59910,2022.9041095890410959,1669507182,0"
[[ $(sed -n 2p <<<"$output") == "$expected_row" ]] || fail "unpacked orbivane-cli printed:
$output"
# The unpacked orbivane-cli finds the program that draws its pages where
# the package puts it.
page=$("$scratch/root/usr/bin/orbivane-cli" --month 2027-03 --format pdf 2>&1 | head -c 5)
[[ $page == %PDF- ]] || fail "unpacked orbivane-cli drew no page: $page"
# The unpacked orbivane-cli loads the module that fetches from where the
# package puts it: a fetch from a closed port on 127.0.0.1 fails in the
# module, not in loading it.
fetched=$("$scratch/root/usr/bin/orbivane-cli" --products 2024-03-10 --product final_orbit \
  --archive http://127.0.0.1:1/ --fetch "$scratch/fetched" --format csv 2>&1) && fail "a fetch from a closed port succeeded"
grep -q ',failed,' <<<"$fetched" || fail "unpacked orbivane-cli did not fetch through its module: $fetched"
# The web page: every file of the built folder, as it is, and nothing else;
# its module, unpacked, runs orbivane-cli as the unpacked orbivane-cli.
web_files=$(awk -v folder="$web_folder/" '$1 ~ /^-/ && index($6, folder) == 1 {print $1, $2, $6}' <<<"$listing")
if [[ $with_web == ON ]]; then
  built=$(cd "$build_dir/web" && find . -type f | sed "s|^\.|$web_folder|" | sort)
  [[ $(awk '{print $3}' <<<"$web_files" | sort) == "$built" ]] || fail "the web page's files differ; built:
$built
packaged:
$web_files"
  for name in core.js orbivane-core.js; do
    grep -qxF "$web_folder/$name" <<<"$built" || fail "the web page lacks $name"
  done
  while read -r mode owner name; do
    [[ $mode == -rw-r--r-- && $owner == root/root ]] || fail "$name is $mode $owner, not a plain file of root's"
    cmp -s "$scratch/root/$name" "$build_dir/web/${name#"$web_folder/"}" || fail "$name differs from the built one"
  done <<<"$web_files"
  page_output=$(node "$(dirname "$0")/web_core_run.js" "$scratch/root/usr/share/orbivane/web" \
    --week 2238 --day 0 --format csv) || fail "the unpacked page's module failed: $page_output"
  [[ $(sed -n 2p <<<"$page_output") == "$expected_row" ]] || fail "the unpacked page's module printed:
$page_output"
else
  [[ -z $web_files ]] || fail "a web page in a package built without it: $web_files"
fi
# The unpacked completion registers itself for orbivane-cli in a plain bash.
completion=$scratch/root/usr/share/bash-completion/completions/orbivane-cli
registered=$(bash -c 'source "$1" && complete -p orbivane-cli' completion "$completion" 2>&1) ||
  fail "the completion does not load: $registered"
[[ $registered == "complete -F _orbivane_cli orbivane-cli" ]] || fail "the completion registers: $registered"

if [[ $with_window == ON ]]; then
  # The metainfo against the desktop entry and icon installed beside it: a
  # launchable naming no installed desktop entry fails here.
  validation=$(appstreamcli validate-tree --no-net --strict "$scratch/root/usr" 2>&1) ||
    fail "appstreamcli validate-tree:
$validation"
fi

# The changelog as dpkg reads it: its newest entry is the package's
# version, so a new version cannot be packaged without its entry.
changelog=$scratch/root/usr/share/doc/orbivane/changelog.gz
gzip -dc "$changelog" >"$scratch/changelog"
changelog_version=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version) ||
  fail "dpkg-parsechangelog cannot read the changelog"
[[ $changelog_version == "$version" ]] ||
  fail "the changelog's newest entry is $changelog_version, not the package's version $version"

# gzip -9n: the header's extra flags say best compression (2), and it
# carries no file name (flag bit 3) and no time stamp (bytes 4 to 7).
compressed=(man/man1/orbivane-cli.1.gz doc/orbivane/changelog.gz)
if [[ $with_window == ON ]]; then
  compressed+=(man/man1/orbivane.1.gz)
fi
for name in "${compressed[@]}"; do
  read -r -a header < <(od -A n -t u1 -N 10 "$scratch/root/usr/share/$name")
  (( header[0] == 31 && header[1] == 139 )) || fail "$name is not gzip: ${header[*]}"
  (( (header[3] & 8) == 0 )) || fail "$name holds a file name"
  (( header[4] == 0 && header[5] == 0 && header[6] == 0 && header[7] == 0 )) ||
    fail "$name holds a time stamp: ${header[*]}"
  (( header[8] == 2 )) || fail "$name is not at best compression: ${header[*]}"
done
echo "package test: $(basename "$package") holds ${#expected_files[@]} files; Depends: $depends"
