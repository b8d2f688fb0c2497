#!/usr/bin/env bash
# The Windows build under Wine against the native build: runs every scenario with both
# quorvel-sim builds and compares what each run wrote, the trace byte for byte, the summary and
# error lines (line ends and the Z: drive of the scenario's path aside) and the exit status.
# Scenarios: every *.json file in the directories given (the corpus the native test run wrote,
# tests/scenarios, examples, ...). The Windows build
# has no FreeType: a scenario in a real font, which it refuses, is counted as skipped. So is the
# built-in demo, which natively runs in the real font. WINDOWS_PLUGIN, when set, is the plugin
# module the Windows runs load instead of the one beside WINDOWS_SIM (the release's, stripped).
# NO_KEY_PROBE=1 says that module has no key probe: a scenario that probes the keys is skipped
# and counted, every other one compared.
# usage: compare_traces.sh NATIVE_SIM WINDOWS_SIM WORK_DIR CORPUS_DIR [SCENARIO_DIR...]
set -euo pipefail

if [ $# -lt 4 ]; then
  echo "usage: compare_traces.sh NATIVE_SIM WINDOWS_SIM WORK_DIR CORPUS_DIR [SCENARIO_DIR...]" >&2
  exit 2
fi
native=$(realpath -m "$1") windows=$(realpath -m "$2") work=$(realpath -m "$3") corpus=$4
shift 3

fail() { echo "wine-traces: $*" >&2; exit 1; }
[ -x "$native" ] || fail "no native quorvel-sim at $native: build and test natively first (cmake --workflow --preset native)"
[ -f "$windows" ] || fail "no quorvel-sim.exe at $windows"
[ -d "$corpus" ] || fail "no scenario corpus at $corpus: the native test run writes it (cmake --workflow --preset native)"
wine=${WINE:-wine}
windowsPlugin=${WINDOWS_PLUGIN:+Z:$(realpath -m "$WINDOWS_PLUGIN")}
command -v "$wine" >/dev/null || fail "no $wine: install it with scripts/deps.sh windows"

# A prefix of our own in the build directory; no Mono or Gecko installers, no window, no log noise.
export WINEPREFIX="$work/wine-prefix" WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=d"
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "wine-traces: creating the Wine prefix $WINEPREFIX (the first start takes a while)"
  mkdir -p "$WINEPREFIX"
  "$wine" wineboot --init >"$work/wineboot.log" 2>&1 || fail "wineboot failed, see $work/wineboot.log"
fi

out="$work/wine-traces"
rm -rf "$out"
mkdir -p "$out"
list="$out/scenarios.txt"
: >"$list"
for directory in "$@"; do
  [ -d "$directory" ] || continue
  find "$(realpath "$directory")" -maxdepth 1 -name '*.json' -type f | sort >>"$list"
done

# Whether a scenario (valid JSON) has a step that probes: it needs the key probe export.
probes_keys() {
  python3 -c 'import json, sys
try:
    steps = json.load(open(sys.argv[1], "rb")).get("steps", [])
    sys.exit(0 if any(isinstance(s, dict) and "probe" in s for s in steps) else 1)
except (ValueError, AttributeError, TypeError):
    sys.exit(1)' "$1"
}

# One scenario: both runs, then the comparison. Prints "same FRAMES STATUS SCENARIO",
# "skipped SCENARIO", "probe-skipped SCENARIO" or "differs SCENARIO".
compare_one() {
  local scenario=$1 name
  name=$(basename "$(dirname "$scenario")")-$(basename "$scenario" .json)
  local n="$out/$name.native" w="$out/$name.wine"
  local nativeStatus=0 wineStatus=0 plugin=()
  [ -z "$windowsPlugin" ] || plugin=(--plugin "$windowsPlugin")
  if [ "${NO_KEY_PROBE:-}" = 1 ] && probes_keys "$scenario"; then
    echo "probe-skipped $scenario"
    return
  fi
  "$native" "$scenario" --trace "$n.trace" >"$n.out" 2>"$n.err" || nativeStatus=$?
  "$wine" "$windows" "Z:$scenario" "${plugin[@]}" --trace "Z:$w.trace" >"$w.raw.out" \
    2>"$w.raw.err" || wineStatus=$?
  sed 's/\r$//' "$w.raw.out" >"$w.out"
  # Messages name the scenario as it was given: Z:/path under Wine, /path natively.
  local drive="Z:$scenario"
  sed 's/\r$//' "$w.raw.err" | awk -v drive="$drive" -v path="$scenario" \
    '{ while ((at = index($0, drive)) > 0) $0 = substr($0, 1, at - 1) path substr($0, at + length(drive)); print }' \
    >"$w.err"
  if [ "$nativeStatus" = 0 ] && [ "$wineStatus" = 2 ] &&
    grep -q 'real fonts are not available in this build' "$w.err"; then
    echo "skipped $scenario"
    return
  fi
  [ -f "$n.trace" ] || : >"$n.trace"
  [ -f "$w.trace" ] || : >"$w.trace"
  local problems=()
  [ "$nativeStatus" = "$wineStatus" ] || problems+=("exit status $nativeStatus natively, $wineStatus under Wine")
  cmp -s "$n.trace" "$w.trace" || problems+=("trace: $(cmp "$n.trace" "$w.trace" 2>&1 | head -1)")
  cmp -s "$n.out" "$w.out" || problems+=("summary differs")
  cmp -s "$n.err" "$w.err" || problems+=("error output differs")
  if [ ${#problems[@]} -eq 0 ]; then
    local frames
    frames=$(sed -n 's/^trace: \([0-9]*\) frames.*/\1/p' "$n.out")
    echo "same ${frames:-0} $nativeStatus $scenario"
  else
    {
      echo "differs $name ($scenario)"
      printf '  %s\n' "${problems[@]}"
      diff "$n.trace" "$w.trace" | head -6 | sed 's/^/  /'
      diff "$n.err" "$w.err" | head -4 | sed 's/^/  /'
    } >"$out/$name.report"
    echo "differs $scenario"
  fi
}
export -f compare_one probes_keys
export native windows wine out windowsPlugin

cd "$out"  # nothing a run writes lands elsewhere
jobs=$(nproc 2>/dev/null || echo 4)
tr '\n' '\0' <"$list" | xargs -0 -n 1 -P "$jobs" bash -c 'compare_one "$1"' _ >"$out/results.txt"

scenarios=$(wc -l <"$list")
[ "$scenarios" -gt 0 ] || fail "no scenarios in $*"
same=$(grep -c '^same ' "$out/results.txt" || true)
fontSkipped=$(grep -c '^skipped ' "$out/results.txt" || true)
probeSkipped=$(grep -c '^probe-skipped ' "$out/results.txt" || true)
skipped=$((fontSkipped + probeSkipped))
frames=$(awk '$1 == "same" { total += $2 } END { print total + 0 }' "$out/results.txt")
failing=$(awk '$1 == "same" && $3 != 0' "$out/results.txt" | wc -l)
if [ $((same + skipped)) != "$scenarios" ]; then
  cat "$out"/*.report 2>/dev/null || true
  fail "$((scenarios - same - skipped)) of $scenarios scenarios differ under Wine (outputs in $out)"
fi

# The trace on standard output too: the same bytes, no line-end translation.
scenario=$(grep -m 1 '^same [0-9]* 0 ' "$out/results.txt" | cut -d ' ' -f 4- || true)
if [ -n "$scenario" ]; then
  "$native" "$scenario" --trace - >"$out/stdout.native" 2>&1 || fail "$scenario failed natively"
  plugin=()
  [ -z "$windowsPlugin" ] || plugin=(--plugin "$windowsPlugin")
  "$wine" "$windows" "Z:$scenario" "${plugin[@]}" --trace - >"$out/stdout.wine" 2>&1 ||
    fail "$scenario failed under Wine"
  cmp "$out/stdout.native" "$out/stdout.wine" >&2 ||
    fail "the trace of $scenario on standard output differs under Wine"
fi

echo "wine-traces: $((scenarios - skipped)) scenarios compared${windowsPlugin:+ with the plugin $windowsPlugin} ($failing of them rejected alike)," \
  "$frames frames: every trace identical under Wine; $fontSkipped in a real font skipped${NO_KEY_PROBE:+, $probeSkipped that probe the keys skipped (the plugin has no key probe)}"
