#!/usr/bin/env bash
# Drives quorvel-sim --live in the X display it is given (xvfb-run's) with xdotool: opens the
# input line, types a prefix, moves the pointer onto a row, right-clicks, takes a screenshot
# with F12 and quits with Ctrl+Q. Leaves trace.jsonl, out.txt, err.txt and quorvel-sim-out/ in
# OUT_DIR and exits with quorvel-sim's exit status.
# usage: drive_live_window.sh OUT_DIR SIM PLUGIN SCENARIO X Y
set -u
out=$1 sim=$2 plugin=$3 scenario=$4 x=$5 y=$6
cd "$out" || exit 1

# In the sanitizer build: SDL and the X and D-Bus libraries it loads keep memory to the end, which
# LeakSanitizer would call leaks; the window's own code is leak-checked by the live_test suite.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  timeout 30 "$sim" --live "$scenario" --plugin "$plugin" --trace trace.jsonl >out.txt 2>err.txt &
pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Quorvel live')
if [ -z "$window" ]; then
  echo "drive: no window appeared" >&2
  kill "$pid" 2>/dev/null
  wait "$pid"
  exit 1
fi
window=${window%%$'\n'*}
pause() { sleep 0.25; }

xdotool windowfocus "$window"; pause
xdotool key t; pause
xdotool type --delay 40 /sp; pause
xdotool mousemove --window "$window" "$x" "$y"; pause
xdotool click 3; pause
xdotool key F12
for _ in $(seq 50); do
  [ -e quorvel-sim-out/live-001.png ] && break
  sleep 0.1
done
pause
xdotool key ctrl+q
wait "$pid"
