#!/usr/bin/env bash
# The Direct3D host's time in Present under Wine: for each ROWS, a command panel of that many rows
# laid out as the frame benchmarks lay them out (bench/sim_scenario.py: the line at "/he", the
# cursor on the first row, a 1024x768 screen), drawn for FRAMES frames by the Windows build's
# quorvel-sim.exe --d3d in Xvfb. Prints each run's "present:" line: the frames the plugin drew in,
# the median time in the hooked Present (the plugin's drawing, the sprite batch's end and the
# device's own Present) with its least and most, and the drawing calls a frame.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  cat <<'USAGE'
usage: bench/d3d_present_time.sh [--build DIR] [--frames N] ROWS...

Times the Direct3D host's Present under Wine at each ROWS (at least 5) of the command panel,
N frames each (default 30), with the mingw build in DIR (default build/mingw). Needs xvfb-run
and Wine (scripts/deps.sh windows direct3d). Exit status 2 on bad arguments.
USAGE
}
build=$root/build/mingw
frames=30
rows=()
while [ $# -gt 0 ]; do
  case "$1" in
    -h | --help) usage; exit 0 ;;
    --build) build="${2:?--build needs a folder}"; shift 2 ;;
    --frames) frames="${2:?--frames needs a number}"; shift 2 ;;
    -*) echo "d3d_present_time.sh: unknown option '$1'" >&2; usage >&2; exit 2 ;;
    *) rows+=("$1"); shift ;;
  esac
done
[ ${#rows[@]} -gt 0 ] || { usage >&2; exit 2; }
build=$(cd "$build" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export WINEPREFIX="$build/wine-d3d-prefix" WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=d"
[ -f "$WINEPREFIX/system.reg" ] || { mkdir -p "$WINEPREFIX"; wine wineboot --init >/dev/null 2>&1; }
cp /usr/share/wine/fonts/{smalle.fon,tahoma.ttf,tahomabd.ttf} "$WINEPREFIX/drive_c/windows/Fonts/"
for count in "${rows[@]}"; do
  python3 "$root/bench/sim_scenario.py" "$count" "$frames" >"$dir/rows.json"
  printf '%s rows: ' "$count"
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    wine "$build/bin/quorvel-sim.exe" --d3d "Z:$dir/rows.json" 2>/dev/null | grep '^present:'
done
