#!/usr/bin/env bash
# The live window's frame time at 1024x768 with a 2,000-row command table, on one core: a
# scenario of 40 SF plugins with 49 commands each (2,000 rows with their headers) and the line
# open on "/p0", quorvel-sim --live pinned to CPU 0 in Xvfb, the pointer moved across the panel
# by xdotool for about eight seconds, then Ctrl+Q. Prints quorvel-sim's "live:" line: frames, the
# time, and the frame work (plugin, scene paint, present) without the wait for the display.
# usage: bench/live_frame_time.sh [BUILD_DIR]   (default build/native; needs xvfb-run, xdotool)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/native}" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

{
  printf '{"font": "default", "samp": {"chatAnchor": 200, "commands": ["help", "pm", "quit"]},\n'
  printf ' "registry": [\n'
  for p in $(seq -w 0 39); do
    for c in $(seq -w 0 48); do
      [ "$p$c" = 0000 ] || printf ',\n'
      printf '  {"command": "p%scmd%s", "ownerKind": 2, "owner": "Plugin%s"}' "$p" "$c" "$p"
    done
  done
  printf '],\n "steps": [{"repeat": 130}, {"set": {"inputOpen": true, "inputText": "/p0"}}]}\n'
} >"$dir/rows2000.json"

cat >"$dir/drive.sh" <<DRIVE
cd "$dir"
taskset -c 0 "$build/bin/quorvel-sim" --live rows2000.json >out.txt 2>err.txt &
pid=\$!
window=\$(timeout 10 xdotool search --sync --onlyvisible --name '^Quorvel live')
xdotool windowfocus "\${window%%\$'\n'*}"
for i in \$(seq 400); do
  xdotool mousemove --window "\${window%%\$'\n'*}" \$((100 + i)) \$((250 + i / 2))
  sleep 0.02
done
xdotool key ctrl+q
wait \$pid
DRIVE
xvfb-run -a -s '-screen 0 1280x1024x24' bash "$dir/drive.sh"
grep '^live:' "$dir/out.txt"
