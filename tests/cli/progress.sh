#!/usr/bin/env bash
# progress.sh SIM SCENARIO: a run of over a second shows its progress line on a terminal, and
# writes nothing to stderr when stderr is not one. Exit 77 (skipped) without script(1).
set -u
sim=$1 scenario=$2
command -v script >/dev/null || exit 77
err=$("$sim" "$scenario" 2>&1 >/dev/null)
if [ -n "$err" ]; then
  echo "stderr is not a terminal, yet the run wrote to it: $err"
  exit 1
fi
tty=$(script -qec "\"$sim\" \"$scenario\" >/dev/null" /dev/null)
if ! grep -Eq 'quorvel-sim: frame [0-9]+ of 500000000, [0-9]+ frames/s' <<<"$tty"; then
  echo "no progress line on the terminal: $(od -c <<<"$tty" | head -5)"
  exit 1
fi
# The line is wiped at the end: the last thing written returns to the line's start.
if [ "${tty: -1}" != $'\r' ] && [ "${tty: -2}" != $'\r\n' ]; then
  echo "the progress line is left standing: $(tail -c 80 <<<"$tty" | od -c | tail -3)"
  exit 1
fi
