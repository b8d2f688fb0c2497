#!/usr/bin/env bash
# The web page's test in headless Chromium (page_test.mjs), on the page scripts/web.sh built.
# usage: tests/web/run.sh [--bench]   (--bench: also the frame figures of a 2,000-row scenario)
set -euo pipefail
usage="usage: tests/web/run.sh [--bench]
The web page (build/web/site, from scripts/web.sh --build-only) in headless Chromium against
the native quorvel-sim; --bench adds the frame figures of a 2,000-row scenario."
case "${1:-}" in
  '' | --bench) ;;
  -h | --help) echo "$usage"; exit 0 ;;
  *) echo "run.sh: unknown argument '$1'" >&2; echo "$usage" >&2; exit 2 ;;
esac
cd "$(dirname "$0")"
root=../..
if [ ! -d node_modules ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
out=$root/build/web/test-out
mkdir -p "$out"
bench=()
if [ "${1:-}" = "--bench" ]; then
  python3 "$root/bench/sim_scenario.py" 2000 1 >"$out/rows-2000.json"
  bench=(--bench "$out/rows-2000.json")
fi
node page_test.mjs "$root/build/web/site" "$root/build/native/bin/quorvel-sim" "$out" "${bench[@]}"
