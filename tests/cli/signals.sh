#!/usr/bin/env bash
# signals.sh SIM DIR: SIGINT, SIGTERM or SIGHUP while a run writes its trace or its GIF ends the
# run with 128 + the signal's number and leaves nothing behind: no temporary file, no output.
set -u
set -m  # each run in a job of its own, SIGINT not ignored as a script's background job has it
sim=$1 dir=$2/signals
rm -rf "$dir"
mkdir -p "$dir"
# A trace with 2 MB written, then frames enough for a minute; a GIF painting every frame.
idle='{"loop": false, "present": false, "repeat": 100000000}'
idles=$(for _ in $(seq 100); do printf ', %s' "$idle"; done)
echo "{\"steps\": [{\"set\": {\"inputOpen\": true, \"inputText\": \"/\"}}, {\"repeat\": 2000}$idles]}" \
  >"$dir/trace.json"
echo '{"steps": [{"set": {"inputOpen": true, "inputText": "/"}}, {"repeat": 100000}]}' \
  >"$dir/gif.json"
failed=0
for signal in INT TERM HUP; do
  for output in trace gif; do
    out=$dir/$signal-$output
    mkdir "$out"
    "$sim" "$dir/$output.json" "--$output" "$out/$output.out" >/dev/null 2>"$out.stderr" &
    pid=$!
    # The output is open once its temporary file is there.
    for _ in $(seq 400); do
      [ -n "$(ls -A "$out")" ] && break
      sleep 0.05
    done
    if [ -z "$(ls -A "$out")" ]; then
      echo "SIG$signal, $output: no temporary file after 20 s"
      failed=1
    fi
    kill -s "$signal" "$pid"
    wait "$pid"
    status=$?
    expected=$((128 + $(kill -l "$signal")))
    if [ "$status" -ne "$expected" ]; then
      echo "SIG$signal, $output: exit status $status, not $expected"
      failed=1
    fi
    left=$(ls -A "$out")
    if [ -n "$left" ]; then
      echo "SIG$signal, $output: left $left"
      failed=1
    fi
  done
done
exit $failed
