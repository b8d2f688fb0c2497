#!/usr/bin/env bash
# progress.sh SIM DIR: a run of over a second shows its progress line on a terminal, and writes
# nothing to stderr when stderr is not one. The run is sized on this machine: a run of 10^8
# frames is timed, and the test's run made of enough such steps to take about three seconds.
# Exit 77 (skipped) without script(1).
set -u
sim=$1 dir=$2/progress
command -v script >/dev/null || exit 77
rm -rf "$dir"
mkdir -p "$dir"
step='{"loop": false, "present": false, "repeat": 100000000}'
scenario() {  # FILE STEPS
  local steps=$step
  for ((i = 1; i < $2; i++)); do steps+=", $step"; done
  echo "{\"steps\": [$steps]}" >"$1"
}
scenario "$dir/one.json" 1
start=$(date +%s%N)
"$sim" "$dir/one.json" >/dev/null
ms=$((($(date +%s%N) - start) / 1000000))
steps=$((3000 / (ms > 0 ? ms : 1) + 1))
scenario "$dir/long.json" "$steps"
total=$((steps * 100000000))

err=$("$sim" "$dir/long.json" 2>&1 >/dev/null)
if [ -n "$err" ]; then
  echo "stderr is not a terminal, yet the run wrote to it: $err"
  exit 1
fi
tty=$(script -qec "\"$sim\" \"$dir/long.json\" >/dev/null" /dev/null)
if ! grep -Eq "quorvel-sim: frame [0-9]+ of $total, [0-9]+ frames/s" <<<"$tty"; then
  echo "no progress line on the terminal ($steps steps of 10^8 frames, one took $ms ms):" \
    "$(od -c <<<"$tty" | head -5)"
  exit 1
fi
# The line is wiped at the end: the last thing written returns to the line's start.
if [ "${tty: -1}" != $'\r' ] && [ "${tty: -2}" != $'\r\n' ]; then
  echo "the progress line is left standing: $(tail -c 80 <<<"$tty" | od -c | tail -3)"
  exit 1
fi
