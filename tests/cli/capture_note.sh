#!/usr/bin/env bash
# capture_note.sh SIM SCENARIO: a scenario that captures pictures, run without --shots, exits 0
# and says so in exactly one line on stderr, with the trace as ever.
set -u
sim=$1 scenario=$2
err=$(mktemp)
trap 'rm -f "$err"' EXIT
out=$("$sim" "$scenario" 2>"$err")
status=$?
[ "$status" -eq 0 ] || { echo "exit status $status, expected 0: $(cat "$err")"; exit 1; }
[ "$(wc -l <"$err")" -eq 1 ] || { echo "expected one line on stderr, got: $(cat "$err")"; exit 1; }
grep -Eq '^quorvel-sim: note: the scenario captures 2 pictures, which only --shots DIR writes$' "$err" ||
  { echo "no note in: $(cat "$err")"; exit 1; }
grep -Eq '^trace: [0-9]+ frames' <<<"$out" || { echo "no summary in: $out"; exit 1; }
echo "capture_note: $(cat "$err")"
