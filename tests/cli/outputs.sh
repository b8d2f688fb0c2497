#!/usr/bin/env bash
# outputs.sh SIM DIR SCENARIO: the trace file appears whole or not at all. A run that fails keeps
# an existing trace file as it was and leaves no temporary file; a run that succeeds replaces it,
# and a link of the trace's name is replaced, its target left alone.
set -u
sim=$1 dir=$2/outputs scenario=$3
rm -rf "$dir"
mkdir -p "$dir"
failed=0
check() { if ! eval "$2"; then echo "$1"; failed=1; fi; }

echo "the old trace" >"$dir/trace.jsonl"
"$sim" "$scenario" --trace "$dir/trace.jsonl" --plugin /nonexistent/quorvel.so 2>/dev/null
check "a failed load changed the trace file" '[ "$(cat "$dir/trace.jsonl")" = "the old trace" ]'
echo '{"clock": {"startMs": 1}, "font": "/nonexistent/quorvel.ttf"}' >"$dir/bad_font.json"
"$sim" "$dir/bad_font.json" --trace "$dir/trace.jsonl" 2>/dev/null
check "a bad font changed the trace file" '[ "$(cat "$dir/trace.jsonl")" = "the old trace" ]'
check "a failed run left a temporary file" '[ -z "$(find "$dir" -name "*.tmp")" ]'

"$sim" "$scenario" --trace "$dir/trace.jsonl" >/dev/null
check "a run did not write its trace" 'grep -q "\"call\":\"initPlugin\"" "$dir/trace.jsonl"'
echo "precious" >"$dir/target"
ln -s "$dir/target" "$dir/linked.jsonl"
"$sim" "$scenario" --trace "$dir/linked.jsonl" >/dev/null
check "the trace was written through a link" '[ "$(cat "$dir/target")" = "precious" ] && [ ! -L "$dir/linked.jsonl" ]'
check "a run left a temporary file" '[ -z "$(find "$dir" -name "*.tmp")" ]'
exit $failed
