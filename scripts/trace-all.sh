#!/usr/bin/env bash
# Writes the trace of every scenario this checkout knows into OUT_DIR, one file per scenario,
# with quorvel-sim from BUILD_DIR: tests/scenarios/*.json, examples/*.json, the scenarios the
# native tests ran (CORPUS_DIR, default BUILD_DIR/scenario-corpus, when present) and the built-in
# demo. A failing
# scenario's stderr and exit status are kept instead. Run it with two builds and diff -r the
# two directories to see what a change did to the traces.
set -euo pipefail

usage() {
  cat <<'USAGE'
usage: scripts/trace-all.sh BUILD_DIR OUT_DIR [CORPUS_DIR]

Writes OUT_DIR/NAME.jsonl, the trace of every scenario (tests/scenarios, examples, CORPUS_DIR
(default BUILD_DIR/scenario-corpus) and the built-in demo) by BUILD_DIR/bin/quorvel-sim, with
NAME.status and, when not empty, NAME.stderr. Exit status 2 on bad arguments.
USAGE
}
case "${1-}" in -h | --help) usage; exit 0 ;; esac
if [ $# -lt 2 ] || [ $# -gt 3 ] || [[ "$1" == -* ]] || [[ "$2" == -* ]] || [[ "${3-}" == -* ]]; then
  [ $# -gt 0 ] && [[ "$1" == -* ]] && echo "trace-all.sh: unknown option '$1'" >&2
  usage >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
out=$2
corpus=${3:-$build/scenario-corpus}
sim=$build/bin/quorvel-sim
mkdir -p "$out"

run() {  # name, then quorvel-sim's arguments
  local name=$1
  shift
  local status=0
  (cd "$out" && "$sim" "$@" --trace "$name.jsonl" >/dev/null 2>"$name.stderr") || status=$?
  echo "$status" >"$out/$name.status"
  [ -s "$out/$name.stderr" ] || rm -f "$out/$name.stderr"
}

count=0
for file in "$root"/tests/scenarios/*.json "$root"/examples/*.json; do
  [ -e "$file" ] || continue
  run "$(basename "$(dirname "$file")")-$(basename "$file" .json)" "$file"
  count=$((count + 1))
done
if [ -d "$corpus" ]; then
  for file in "$corpus"/*.json; do
    [ -e "$file" ] || continue
    run "corpus-$(basename "$file" .json)" "$file"
    count=$((count + 1))
  done
fi
run demo
count=$((count + 1))
echo "trace-all: $count scenarios, $(cat "$out"/*.jsonl 2>/dev/null | wc -l) trace lines in $out"
