#!/usr/bin/env bash
# The web page's test (page_test.mjs) in Debian's Chromium and Firefox ESR, on the page
# scripts/web.sh built, served as scripts/web.sh serves it.
set -euo pipefail
usage="usage: tests/web/run.sh [--bench] [--browser chrome|firefox]
The web page (build/web/site, from scripts/web.sh --build-only) in headless Chromium and
Firefox ESR (or the one named) against the native quorvel-sim; --bench adds the frame figures
of a 2,000-row scenario."
bench=0
browsers=(chrome firefox)
while [ $# -gt 0 ]; do
  case "$1" in
    --bench) bench=1 ;;
    --browser)
      [ $# -ge 2 ] && [[ "$2" =~ ^(chrome|firefox)$ ]] ||
        { echo "run.sh: --browser needs chrome or firefox" >&2; echo "$usage" >&2; exit 2; }
      browsers=("$2")
      shift ;;
    -h | --help) echo "$usage"; exit 0 ;;
    *) echo "run.sh: unknown argument '$1'" >&2; echo "$usage" >&2; exit 2 ;;
  esac
  shift
done
cd "$(dirname "$0")"
root=../..
[ -d node_modules ] || npm ci --no-audit --no-fund --loglevel=error
[ -d "$root/web/server/node_modules" ] ||
  npm ci --prefix "$root/web/server" --no-audit --no-fund --loglevel=error
out=$root/build/web/test-out
mkdir -p "$out"
extra=()
if [ "$bench" -eq 1 ]; then
  python3 "$root/bench/sim_scenario.py" 2000 1 >"$out/rows-2000.json"
  extra=(--bench "$out/rows-2000.json")
fi
status=0
for browser in "${browsers[@]}"; do
  node page_test.mjs "$root/build/web/site" "$root/build/native/bin/quorvel-sim" "$out" \
    --browser "$browser" "${extra[@]}" || status=1
done
exit "$status"
