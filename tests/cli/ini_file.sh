#!/usr/bin/env bash
# ini_file.sh SIM PLUGIN SCENARIO [WINE_SIM WINE_PLUGIN]: --ini FILE runs the plugin as if FILE
# were the quorvel.ini beside it: the trace is the one of a copy of the module with FILE beside
# it, a quorvel.ini already beside the module is not read, and the settings show in the trace.
# With the Windows build, the same under Wine (Wine's own kernel32 reads the file), the traces
# equal to the native ones, and the temporary folder removed after the run.
set -euo pipefail
sim=$1 plugin=$2 scenario=$3 wine_sim=${4:-} wine_plugin=${5:-}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "ini_file: $*"; exit 1; }

printf '[overlay]\nfont = Tahoma\nfontSize = 12\naccent = FF2060C0\nmatchesOnly = on\n' >"$dir/looks.ini"
printf '[overlay]\nfont = Arial\n' >"$dir/other.ini"

# trace NAME SIM PLUGIN [ARGS...]: the trace of the scenario, into $dir/NAME.jsonl.
trace() {
  local name=$1 run_sim=$2 run_plugin=$3
  shift 3
  "$run_sim" "$scenario" --plugin "$run_plugin" --trace "$dir/$name.jsonl" "$@" >"$dir/$name.out"
}
beside() {  # FOLDER MODULE INI: a copy of MODULE in FOLDER with INI as its quorvel.ini
  mkdir -p "$1"
  cp "$2" "$1/"
  cp "$3" "$1/quorvel.ini"
}

beside "$dir/native-beside" "$plugin" "$dir/looks.ini"
trace native-beside "$sim" "$dir/native-beside/$(basename "$plugin")"
trace native-ini "$sim" "$plugin" --ini "$dir/looks.ini"
cmp -s "$dir/native-beside.jsonl" "$dir/native-ini.jsonl" ||
  fail "--ini FILE traces otherwise than FILE beside a copy of the module"
grep -q '"call":"CreateNewFont","name":"Tahoma","size":12,"flags":0' "$dir/native-ini.jsonl" ||
  fail "the font of the file is not asked for"
grep -q '"color":"FF2060C0"' "$dir/native-ini.jsonl" || fail "the accent of the file is not drawn"
beside "$dir/native-other" "$plugin" "$dir/other.ini"
trace native-over "$sim" "$dir/native-other/$(basename "$plugin")" --ini "$dir/looks.ini"
cmp -s "$dir/native-ini.jsonl" "$dir/native-over.jsonl" ||
  fail "a quorvel.ini beside the module was read in spite of --ini"
# Read once, as a stream: a pipe or a FIFO reads as the file with the same bytes does.
trace native-pipe "$sim" "$plugin" --ini <(cat "$dir/looks.ini")
cmp -s "$dir/native-ini.jsonl" "$dir/native-pipe.jsonl" || fail "--ini <(...) traces otherwise than the file"
cat "$dir/looks.ini" | trace native-stdin-pipe "$sim" "$plugin" --ini /dev/stdin
cmp -s "$dir/native-ini.jsonl" "$dir/native-stdin-pipe.jsonl" ||
  fail "--ini /dev/stdin from a pipe traces otherwise than the file"
mkfifo "$dir/fifo.ini"
cat "$dir/looks.ini" >"$dir/fifo.ini" &
trace native-fifo "$sim" "$plugin" --ini "$dir/fifo.ini"
cmp -s "$dir/native-ini.jsonl" "$dir/native-fifo.jsonl" || fail "--ini FIFO traces otherwise than the file"
echo "ini_file: natively, --ini FILE traces as FILE beside the module ($(wc -l <"$dir/native-ini.jsonl") lines)"

[ -n "$wine_sim" ] || exit 0
export WINEDEBUG=-all WINEARCH=win32
winpath() { echo "Z:${1//\//\\}"; }
temp_dir=$(wine cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')
temp_unix=$(winepath -u "$temp_dir" 2>/dev/null)
before=$(ls "$temp_unix" 2>/dev/null | grep -c '^quorvel-sim-' || true)
wine_trace() {  # NAME PLUGIN [ARGS...]
  local name=$1 run_plugin=$2
  shift 2
  wine "$wine_sim" "$(winpath "$scenario")" --plugin "$(winpath "$run_plugin")" \
    --trace "$(winpath "$dir/$name.jsonl")" "$@" >"$dir/$name.out" 2>&1 </dev/null
}
beside "$dir/wine-beside" "$wine_plugin" "$dir/looks.ini"
wine_trace wine-beside "$dir/wine-beside/$(basename "$wine_plugin")"
wine_trace wine-ini "$wine_plugin" --ini "$(winpath "$dir/looks.ini")"
beside "$dir/wine-other" "$wine_plugin" "$dir/other.ini"
wine_trace wine-over "$dir/wine-other/$(basename "$wine_plugin")" --ini "$(winpath "$dir/looks.ini")"
for name in wine-beside wine-ini wine-over; do
  cmp -s "$dir/native-ini.jsonl" "$dir/$name.jsonl" ||
    fail "$name: the trace under Wine differs from the native one"
done
# A device is read once and refused past the limit, as natively.
status=0
wine "$wine_sim" "$(winpath "$scenario")" --plugin "$(winpath "$wine_plugin")" --ini 'Z:\dev\zero' \
  >"$dir/wine-zero.out" 2>&1 </dev/null || status=$?
[ "$status" -eq 2 ] && grep -q 'Z:\\dev\\zero is larger than 1048576 bytes' "$dir/wine-zero.out" ||
  fail "--ini /dev/zero under Wine: exit $status, $(cat "$dir/wine-zero.out")"
after=$(ls "$temp_unix" 2>/dev/null | grep -c '^quorvel-sim-' || true)
[ "$after" -eq "$before" ] || fail "the temporary folder of --ini is left in $temp_unix"
echo "ini_file: under Wine, --ini FILE traces as natively and as FILE beside the module; nothing left in $temp_unix"
