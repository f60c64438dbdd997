#!/usr/bin/env bash
# Starts the real program where no window can be opened: DISPLAY unset,
# DISPLAY naming a display without a server, the Wayland platform with no
# compositor, and each platform that is no desktop (a VNC server that
# anyone could reach, a frame buffer, a screen in memory or none). Each
# time it must print one line in Portuguese on standard error (what is
# missing, and what to do), nothing on standard output, and end with exit
# code 1 within a time limit: no abort, no core file, no server left
# running.
# Usage: no_display.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
ulimit -c unlimited 2>/dev/null || true

# A display number that no server answers: its socket does not exist.
free_display=90
while [[ -e /tmp/.X11-unix/X$free_display ]]; do free_display=$((free_display + 1)); done

failures=0
check() {
  local name=$1 expected=$2 status=0 lines
  shift 2
  env -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work" "$@" timeout -s KILL 30 "$program" >"$work/out" 2>"$work/err" ||
    status=$?
  lines=$(wc -l <"$work/err")
  if [[ $status -eq 1 && $lines -eq 1 && ! -s "$work/out" ]] && grep -q "^orbivane: .*$expected.*sessão gráfica" "$work/err" &&
    ! compgen -G "$work/core*" >/dev/null; then
    echo "ok: $name: $(cat "$work/err")"
  else
    echo "FAIL: $name: exit code $status, $lines lines on standard error:" >&2
    cat "$work/err" "$work/out" >&2
    ls "$work" >&2
    failures=$((failures + 1))
  fi
}

check "DISPLAY unset" "a variável DISPLAY não está definida" env -u DISPLAY -u QT_QPA_PLATFORM
check "no X server" "DISPLAY=:$free_display" env -u QT_QPA_PLATFORM DISPLAY=":$free_display"
check "no Wayland compositor" "plataforma gráfica \"wayland\"" env QT_QPA_PLATFORM=wayland DISPLAY=":$free_display"
not_desktops=(vnc offscreen minimal vkkhrdisplay linuxfb "xcb;vnc:size=640x480")
for platform in "${not_desktops[@]}"; do
  name=${platform##*;}
  check "platform $platform" "plataforma gráfica \"${name%%:*}\" .*não abre janelas" env QT_QPA_PLATFORM="$platform"
done
(( failures == 0 )) || exit 1
echo "$((3 + ${#not_desktops[@]})) passed, 0 failed"
