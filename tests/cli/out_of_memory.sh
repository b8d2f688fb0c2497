#!/usr/bin/env bash
# out_of_memory.sh SIM DIR: quorvel-sim reads a scenario of a million steps, each changing the
# host, within 200 MB of address space, which is too little.
set -eu
sim=$1 dir=$2
scenario="$dir/million_changes.json"
if [ ! -f "$scenario" ]; then
  { printf '{"steps": ['; yes '{"set": {"menu": true}},' | head -n 1000000 | tr -d '\n'; printf '{}]}'; } >"$scenario.part"
  mv "$scenario.part" "$scenario"
fi
ulimit -v 200000
exec "$sim" "$scenario"
