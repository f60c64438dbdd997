#!/usr/bin/env bash
# Traces the real program through start-up, a calculation, a refused date
# and closing, with a network input plugin named in its environment, and
# checks that it opens no internet socket and writes no file. What the
# toolkit itself writes (font caches, its runtime folder) is listed, and
# allowed only in the fresh home and runtime folders that this
# run provides.
# Usage: no_network_no_files.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/desktop_session.sh"

start_desktop
# Qt's touch plugin over the network, named by the environment, is not
# loaded: it would listen on UDP port 3333.
export QT_QPA_GENERIC_PLUGINS=tuiotouch
trace="$work/trace"
strace -f -qq -o "$trace" -e trace=%network,open,openat,creat,rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat,truncate \
  -- "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)
run_calculation_and_refusal "$program_pid" 60
[[ $exit_status -eq 0 ]] || fail "exit code $exit_status"

# The trace saw the program at work: the libraries and fonts it read.
(( $(grep -cE 'openat\(' "$trace") > 20 )) || fail "the trace holds no file activity"

# No internet socket of either family, not even one that failed.
if grep -E 'socket\((AF_INET|AF_INET6|PF_INET|PF_INET6)[,)]' "$trace"; then
  fail "the program opened an internet socket"
fi
echo "sockets: $(grep -oE 'socket\(AF_[A-Z0-9]+' "$trace" | sort | uniq -c | tr -s ' ' | paste -sd, -)"

# Every successful open for writing, and every change to the file system.
writes=$(grep -E '(open|openat|creat)\(.*(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND)' "$trace" | grep -vE '= -1 ' || true)
changes=$(grep -E '(rename|renameat2?|unlink|unlinkat|mkdir|mkdirat|truncate)\(' "$trace" | grep -vE '= -1 ' || true)
paths=$(printf '%s\n%s\n' "$writes" "$changes" | grep -oE '"[^"]*"' | tr -d '"' | sort -u || true)
allowed_prefixes=("$HOME/" "$XDG_RUNTIME_DIR/" /dev/null /dev/tty /dev/pts/ /dev/shm/)
unexpected=()
while IFS= read -r path; do
  [[ -z "$path" ]] && continue
  ok=false
  for prefix in "${allowed_prefixes[@]}"; do
    [[ "$path" == "$prefix"* || "$path" == "${prefix%/}" ]] && ok=true
  done
  $ok || unexpected+=("$path")
done <<<"$paths"
echo "written by the toolkit in the fresh home and runtime folders:"
printf '%s\n' "$paths" | sed -e "s|$HOME|\$HOME|" -e "s|$XDG_RUNTIME_DIR|\$XDG_RUNTIME_DIR|" | sed 's/^/  /'
if (( ${#unexpected[@]} > 0 )); then
  printf 'unexpected write: %s\n' "${unexpected[@]}" >&2
  fail "the program wrote outside the toolkit's own folders"
fi
echo "1 passed, 0 failed"
