#!/usr/bin/env bash
# The shared libraries that the built orbivane-cli loads, as the dynamic
# linker lists them (ldd): none of the drawing libraries of the pages,
# which only the program that draws them loads, and that program loads
# them; none of the transfer and decompression libraries of --fetch and
# --span, which only their modules load.
# The formats module does load libarchive, so that the check of the
# program is not vacuous.
# Usage: cli_libraries.sh ORBIVANE_CLI PAGE_PROGRAM FORMATS_MODULE
set -uo pipefail

cli=$1
page_program=$2
formats_module=$3
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh" "cli libraries"

drawing='lib(cairo|pango|harfbuzz|fontconfig|freetype|glib|gobject|X11|xcb)'
loaded=$(ldd "$cli") || fail "ldd $cli failed: $loaded"
grep -E "$drawing" <<<"$loaded" && fail "orbivane-cli loads drawing libraries"
fetching='lib(curl|archive|ssl|crypto|z|nghttp2|ssh|gssapi|ldap|idn2)\.so'
grep -E "$fetching" <<<"$loaded" && fail "orbivane-cli loads the libraries of the fetching module"
reading='lib(archive|z|bz2|lzma|zstd|lz4|acl|xml2)\.so'
grep -E "$reading" <<<"$loaded" && fail "orbivane-cli loads the decompression libraries of the formats module"
loaded=$(ldd "$page_program") || fail "ldd $page_program failed: $loaded"
grep -qE 'libpangocairo' <<<"$loaded" || fail "the page program loads no pango: $loaded"
loaded=$(ldd "$formats_module") || fail "ldd $formats_module failed: $loaded"
grep -qE 'libarchive\.so' <<<"$loaded" || fail "the formats module loads no libarchive: $loaded"

exit $((failures > 0))
