#!/usr/bin/env bash
# outputs.sh SIM_EXE SCENARIO WORK: the Windows build's outputs under Wine. NUL is written in place
# (any case), an output on the scenario is refused before the run with the scenario intact, and
# Ctrl+C (Wine turns SIGINT into it) in the middle of a trace removes its temporary file and ends
# with 130. Uses the Wine prefix WORK/wine-prefix that wine-traces makes.
set -u
set -m  # the run in a job of its own, SIGINT not ignored as a script's background job has it
exe=$1 scenario=$2 work=$3
export WINEPREFIX="$work/wine-prefix" WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=d"
dir=$work/wine-outputs
rm -rf "$dir"
mkdir -p "$dir"
cd "$dir" || exit 1
failed=0
check() { if ! eval "$2"; then echo "$1"; failed=1; fi; }

for name in NUL nul; do
  wine "$exe" "Z:$scenario" --trace "$name" >out.txt 2>err.txt
  status=$?
  check "--trace $name: exit status $status ($(cat err.txt))" '[ "$status" -eq 0 ]'
  check "--trace $name: no summary" 'grep -q "^trace: " out.txt'
done
check "a file was made for NUL" '[ -z "$(ls -A | grep -iv "^\(out\|err\)\.txt$")" ]'

cp "$scenario" scenario.json
cp scenario.json before.json
wine "$exe" scenario.json --trace SCENARIO.JSON >out.txt 2>err.txt
status=$?
check "the trace on the scenario: exit status $status, not 2" '[ "$status" -eq 2 ]'
check "the trace on the scenario: $(cat err.txt)" \
  'grep -q "^quorvel-sim: --trace names the scenario: scenario.json" err.txt'
check "the trace on the scenario changed it" 'cmp -s scenario.json before.json'

# A trace with 2 MB written, then frames enough for a minute.
idle='{"loop":false,"present":false,"repeat":100000000}'
idles=$(for _ in $(seq 100); do printf ', %s' "$idle"; done)
echo "{\"steps\": [{\"set\": {\"inputOpen\": true, \"inputText\": \"/\"}}, {\"repeat\": 2000}$idles]}" \
  >long.json
mkdir trace
wine "$exe" long.json --trace trace/t.jsonl >out.txt 2>err.txt &
pid=$!
for _ in $(seq 400); do
  [ -n "$(ls -A trace)" ] && break
  sleep 0.05
done
check "Ctrl+C: no temporary file after 20 s" '[ -n "$(ls -A trace)" ]'
kill -s INT "$pid"
wait "$pid"
status=$?
check "Ctrl+C: exit status $status, not 130" '[ "$status" -eq 130 ]'
check "Ctrl+C left $(ls -A trace)" '[ -z "$(ls -A trace)" ]'
exit $failed
