#!/usr/bin/env bash
# Installs the Debian packages that building and testing Orbivane need,
# skipping those already present. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  build-essential
  cmake
  pkg-config
  googletest
  libgtest-dev
  libgmock-dev
  locales-all
  qt6-base-dev
  qt6-translations-l10n
  libjpeg62-turbo-dev
  fonts-liberation
  libcairo2-dev
  libpango1.0-dev
  libfribidi-dev
  poppler-utils
  librsvg2-bin
  xvfb
  openbox
  xdotool
  x11-utils
  x11-apps
  netpbm
  clang
  clang-format
  clang-tidy
  libclang-rt-14-dev
  libbenchmark-dev
  librtklib-dev
  libxcb1-dev
  libdbus-1-dev
  libcurl4-openssl-dev
  libarchive-dev
  libssl-dev
  zlib1g-dev
  curl
  openssl
  ncompress
  bzip2
  python3-pyftpdlib
  strace
  valgrind
  dpkg-dev
  file
  appstream
  man-db
  groff-base
  tzdata
  lintian
  at-spi2-core
  dbus-daemon
  python3-pyatspi
  xclip
  qt6-wayland
  weston
  libweston-10-dev
  orca
  speech-dispatcher
  speech-dispatcher-audio-plugins
  emscripten
  nodejs
  python3
  chromium
  chromium-driver
  python3-selenium
)
# npm, for the browser tests' axe-core: nodesource's nodejs bundles it, and
# Debian's npm package conflicts with that nodejs, so it is asked for only
# when there is none.
if ! command -v npm >/dev/null 2>&1; then
  packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$package")
  fi
done

if (( ${#missing[@]} > 0 )); then
  if [[ $(id -u) -eq 0 ]]; then
    as_root=()
  elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "Missing packages: ${missing[*]}; run this script as root or install sudo." >&2
    exit 1
  fi

  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests' accessibility audit: axe-core from npm, at the version
# that tests/web/package-lock.json pins, into tests/web/node_modules (which
# git ignores); again only when the lock file is newer than the install.
web_tests="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/web"
if [[ ! -f "$web_tests/node_modules/.package-lock.json" ||
      "$web_tests/package-lock.json" -nt "$web_tests/node_modules/.package-lock.json" ]]; then
  npm ci --prefix "$web_tests" --no-audit --no-fund --loglevel=error
fi
