#!/usr/bin/env bash
# outputs.sh SIM DIR SCENARIO: outputs never destroy what their paths name. A file appears whole
# or not at all: a failed run keeps an existing trace as it was and leaves no temporary file; a
# run that succeeds replaces it, keeping its permission bits, and writes through a link onto the
# file it leads to. A stream (a device node, a FIFO, /dev/stdout, /dev/fd/N) is written in place
# and stays what it is. Two outputs on one file, or an output on an input, is refused before the
# run (exit 2) with every file as it was. Device nodes need root: those cases are skipped without.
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
cp "$dir/trace.jsonl" "$dir/expected.jsonl"
chmod 600 "$dir/trace.jsonl"
"$sim" "$scenario" --trace "$dir/trace.jsonl" >/dev/null
check "a replaced trace lost its permission bits" '[ "$(stat -c %a "$dir/trace.jsonl")" = 600 ]'

# A link, from another directory: the file it leads to is written, beside itself.
mkdir "$dir/elsewhere" "$dir/links"
echo "precious" >"$dir/elsewhere/target"
ln -s ../elsewhere/target "$dir/links/linked.jsonl"
"$sim" "$scenario" --trace "$dir/links/linked.jsonl" >/dev/null
check "a link was replaced" '[ -L "$dir/links/linked.jsonl" ]'
check "the trace did not reach the link's file" 'cmp -s "$dir/elsewhere/target" "$dir/expected.jsonl"'
check "a run left a temporary file" '[ -z "$(find "$dir" -name "*.tmp")" ]'

# Streams: each case makes its node, runs, then checks the node is as it was and what it got.
stream_case() {  # name, the node's test flag (-c, -p), the command that makes it; then a check
  local name=$1 flag=$2 make=$3 got=$4
  rm -f "$dir/node" "$dir/got"
  eval "$make" || { echo "cannot make the $name"; failed=1; return; }
  eval "$got"
  check "the $name is no longer one" "[ $flag \"$dir/node\" ]"
}
if [ "$(id -u)" -eq 0 ]; then
  stream_case "null device" -c 'mknod "$dir/node" c 1 3' \
    'check "a run into a null device failed" "\"$sim\" \"$scenario\" --trace \"$dir/node\" >/dev/null"'
  stream_case "full device" -c 'mknod "$dir/node" c 1 7' \
    'check "a run into a full device did not fail" "! \"$sim\" \"$scenario\" --trace \"$dir/node\" >/dev/null 2>&1"'
else
  echo "skipped: the device nodes need root"
fi
stream_case FIFO -p 'mkfifo "$dir/node"' \
  'cat "$dir/node" >"$dir/got" & reader=$!
   "$sim" "$scenario" --trace "$dir/node" >/dev/null
   { sleep 5; kill $reader; } >/dev/null 2>&1 &  # a FIFO never opened for writing: the reader ends
   killer=$!
   wait $reader
   kill $killer 2>/dev/null
   check "the FIFO'"'"'s reader did not get the trace" "cmp -s \"$dir/got\" \"$dir/expected.jsonl\""'
# Standard output by a descriptor's name and through a link of this directory: never /dev/stdout
# itself, which a run that replaced its output would replace for the whole machine.
lines=$(wc -l <"$dir/expected.jsonl")
ln -s /proc/self/fd/1 "$dir/stdout"
for name in /dev/fd/1 "$dir/stdout"; do
  "$sim" "$scenario" --trace "$name" | head -n "$lines" >"$dir/got"
  check "$name into a pipe did not get the trace" 'cmp -s "$dir/got" "$dir/expected.jsonl"'
done
check "the link to standard output was replaced" '[ -L "$dir/stdout" ]'
"$sim" "$scenario" --trace >(cat >"$dir/substituted") >/dev/null
sleep 0.2
check "/dev/fd/N (>(...)) did not get the trace" 'cmp -s "$dir/substituted" "$dir/expected.jsonl"'

# Refused before the run: exit 2, one line naming both, every file as it was. The scenario is
# standard input too.
cp "$scenario" "$dir/scenario.json"
cp "$scenario" "$dir/font.ttf"
echo '{"font": "'"$dir"'/font.ttf"}' >"$dir/with_font.json"
ln -s scenario.json "$dir/scenario-link.json"
printf '[overlay]\n' >"$dir/quorvel.ini"
while IFS='|' read -r what pattern args; do
  rm -f "$dir/same.out"
  cp "$dir/scenario.json" "$dir/before.json"
  eval "set -- $args"
  err=$("$sim" "$@" 2>&1 >/dev/null <"$dir/scenario.json")
  status=$?
  check "$what: exit status $status, not 2" '[ "$status" -eq 2 ]'
  check "$what: '$err' does not match '$pattern'" 'grep -Eq "^quorvel-sim: $pattern" <<<"$err"'
  check "$what: a file was written" '[ ! -e "$dir/same.out" ] && cmp -s "$dir/scenario.json" "$dir/before.json" && [ "$(cat "$dir/quorvel.ini")" = "[overlay]" ]'
done <<CASES
two outputs on one path|--trace and --gif name the same file: $dir/same.out|"$dir/scenario.json" --trace "$dir/same.out" --gif "$dir/same.out"
the same file by two names|--trace and --gif name the same file: $dir/\./same.out|"$dir/scenario.json" --trace "$dir/same.out" --gif "$dir/./same.out"
the trace on the scenario|--trace names the scenario: $dir/scenario.json|"$dir/scenario.json" --trace "$dir/scenario.json"
the trace on a link to the scenario|--trace names the scenario|"$dir/scenario.json" --trace "$dir/scenario-link.json"
the trace on the scenario read from stdin|--trace names the scenario: <stdin>|- --trace "$dir/scenario.json"
the trace on the font|--trace names the font: $dir/font.ttf|"$dir/with_font.json" --trace "$dir/font.ttf"
the trace on the settings file|--trace names the settings file: $dir/quorvel.ini|"$dir/scenario.json" --ini "$dir/quorvel.ini" --trace "$dir/quorvel.ini"
CASES
check "a refused run left a temporary file" '[ -z "$(find "$dir" -name "*.tmp")" ]'
exit $failed
