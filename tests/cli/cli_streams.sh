#!/usr/bin/env bash
# Runs the built orbivane-cli as a script would, for what only a real
# process shows: exit codes, output that cannot be written (a full disk, a
# closed descriptor, a closed pipe with SIGPIPE ignored and at its
# default), standard input through a pipe, and the leap-second list found
# through TZDIR.
# Usage: cli_streams.sh ORBIVANE_CLI
set -uo pipefail

cli=$1
# shellcheck source=../support/checks.sh
source "$(dirname "$0")/../support/checks.sh" "cli streams"

expect_status() {  # NAME EXPECTED ACTUAL
  [[ $3 == "$2" ]] || fail "$1: exit status $3, expected $2"
}

expect_text() {  # NAME NEEDLE HAYSTACK
  [[ $3 == *"$2"* ]] || fail "$1: expected '$2' in: $3"
}

every_day=(--from 1980-01-06 --to 2147483647-12-31 --format csv)

# A full disk: exit 1 at once, with the error named.
err=$(timeout 20 "$cli" "${every_day[@]}" 2>&1 >/dev/full)
expect_status "full disk" 1 $?
expect_text "full disk" "orbivane-cli: não foi possível escrever na saída padrão: não há espaço no dispositivo (ENOSPC)" "$err"

# A closed standard output.
err=$("$cli" 2022-11-27 2>&1 >&-)
expect_status "closed output" 1 $?
expect_text "closed output" "(EBADF)" "$err"

# A closed pipe with SIGPIPE ignored: the write fails with EPIPE, and the
# run ends there instead of computing into nothing.
timeout 20 env --ignore-signal=PIPE "$cli" "${every_day[@]}" 2>"$scratch/err" | head -c 100 >/dev/null
statuses=("${PIPESTATUS[@]}")
expect_status "pipe closed, SIGPIPE ignored" 1 "${statuses[0]}"
expect_text "pipe closed, SIGPIPE ignored" "o leitor fechou o pipe (EPIPE)" "$(cat "$scratch/err")"

# With SIGPIPE at its default the signal ends it quietly, as any filter.
timeout 20 env --default-signal=PIPE "$cli" "${every_day[@]}" 2>"$scratch/err" | head -c 100 >/dev/null
statuses=("${PIPESTATUS[@]}")
expect_status "pipe closed, SIGPIPE default" $((128 + 13)) "${statuses[0]}"
[[ ! -s $scratch/err ]] || fail "pipe closed, SIGPIPE default: wrote $(cat "$scratch/err")"

# Standard input through a pipe: one record a line, a message with the
# line number for a refused line, exit 2.
out=$(printf '2022-11-27\n2100-02-29\n2022-11-28 06:00:00\n' | "$cli" - --format csv 2>"$scratch/err")
expect_status "standard input" 2 $?
[[ $(wc -l <<<"$out") == 3 ]] || fail "standard input: expected a header and two records, got: $out"
[[ $(cat "$scratch/err") == "orbivane-cli: linha 2: data inexistente: 2100-02-29" ]] ||
  fail "standard input: stderr $(cat "$scratch/err")"

# A refusal: nothing on standard output.
out=$("$cli" 2100-02-29 2>/dev/null)
expect_status "refusal" 2 $?
[[ -z $out ]] || fail "refusal: wrote $out"

# The leap-second list of TZDIR; without it, UTC readings fail with 1.
mkdir "$scratch/zoneinfo"
# The hash line of the IERS form: the SHA-1 of the values, in five words.
hash=$(printf '%s' 3960835200 3991593600 2524521600 19 3692217600 37 | sha1sum | cut -c1-40 |
  sed 's/\(.\{8\}\)/\1 /g')
printf '#$ 3960835200\n#@ 3991593600\n2524521600 19\n3692217600 37\n#h %s\n' "$hash" \
  >"$scratch/zoneinfo/leap-seconds.list"
out=$(TZDIR=$scratch/zoneinfo "$cli" --utc 2017-01-01 --format csv)
expect_status "TZDIR" 0 $?
expect_text "TZDIR" "2017-01-01,00:00:18," "$out"
err=$(TZDIR=$scratch/nowhere "$cli" --utc 2017-01-01 2>&1 >/dev/null)
expect_status "no list" 1 $?
expect_text "no list" "$scratch/nowhere/leap-seconds.list: arquivo inexistente (ENOENT)" "$err"

# A leap-second list that is a FIFO is no list: refused at once, never
# waited on, in every mode.
mkdir "$scratch/fifo"
mkfifo "$scratch/fifo/leap-seconds.list"
err=$(TZDIR=$scratch/fifo timeout 20 "$cli" --utc 2017-01-01 2>&1 >/dev/null)
expect_status "FIFO list" 1 $?
expect_text "FIFO list" "$scratch/fifo/leap-seconds.list: não é um arquivo comum" "$err"
out=$(TZDIR=$scratch/fifo timeout 20 "$cli" 2017-01-01 --format csv 2>/dev/null)
expect_status "FIFO list, GPS date" 0 $?
expect_text "FIFO list, GPS date" "2017-01-01,00:00:00," "$out"

# A non-blocking standard output whose reader is slower than the writer:
# the program waits for the pipe to take the data. The reader starts once
# the pipe is full, so that the writer meets a full pipe for certain.
/usr/bin/python3 - "$cli" <<'PYTHON' || fail "non-blocking output"
import array, fcntl, os, subprocess, sys, termios, time
F_GETPIPE_SZ = 1032
read_end, write_end = os.pipe()
os.set_blocking(write_end, False)
child = subprocess.Popen([sys.argv[1], "--from", "2020-01-01", "--to", "2023-12-31", "--format", "csv"],
                         stdout=write_end, stderr=subprocess.PIPE)
os.close(write_end)
capacity = fcntl.fcntl(read_end, F_GETPIPE_SZ)
waiting = array.array("i", [0])
while child.poll() is None:
    fcntl.ioctl(read_end, termios.FIONREAD, waiting)
    if waiting[0] >= capacity:
        break
    time.sleep(0.01)
output = b""
while chunk := os.read(read_end, 1 << 16):
    output += chunk
error = child.stderr.read().decode()
status = child.wait()
lines = output.count(b"\n")
if status != 0 or error or lines != 1 + 1461:
    sys.exit(f"exit status {status}, {lines} lines, stderr: {error}")
PYTHON

# The year's sheets on a terminal mark today in reverse video, unless the
# terminal cannot show it (TERM=dumb) or its user asks for none (NO_COLOR).
# A system without pseudo-terminals (a chroot without /dev/pts) cannot run
# this check, and says so.
/usr/bin/python3 - "$cli" <<'PYTHON' || fail "reverse video on a terminal"
import os, pty, sys, time
try:
    for descriptor in os.openpty():
        os.close(descriptor)
except OSError as error:
    print(f"cli streams: no pseudo-terminal here ({error}): reverse video not checked")
    sys.exit(0)
def sheets(environment):
    year = time.strftime("%Y", time.gmtime())
    pid, terminal = pty.fork()
    if pid == 0:
        os.execve(sys.argv[1], [sys.argv[1], "--year", year], environment)
    output = b""
    while True:
        try:
            chunk = os.read(terminal, 1 << 16)
        except OSError:
            break
        if not chunk:
            break
        output += chunk
    os.waitpid(pid, 0)
    return output
plain = {key: value for key, value in os.environ.items() if key not in ("TERM", "NO_COLOR")}
for environment, marked in ((dict(plain, TERM="xterm"), True), (dict(plain, TERM="dumb"), False),
                            (dict(plain, TERM="xterm", NO_COLOR="1"), False),
                            (dict(plain, TERM="xterm", NO_COLOR=""), True)):
    output = sheets(environment)
    if (b"\x1b[7m" in output) != marked or b"Dezembro" not in output:
        sys.exit(f"TERM={environment.get('TERM')} NO_COLOR={environment.get('NO_COLOR')}: "
                 f"expected today {'marked' if marked else 'unmarked'}")
PYTHON

"$cli" --version >/dev/null
expect_status "version" 0 $?

exit $((failures > 0))
