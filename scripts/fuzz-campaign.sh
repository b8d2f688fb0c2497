#!/usr/bin/env bash
# A fuzz campaign: builds the fuzz preset, makes the seed corpora from tests/scenarios/*.json, the
# scenarios the native tests ran (build/native/scenario-corpus, when there) and the built-in demo,
# and runs every fuzz target (or those named) at the same time, each for the given time on its
# corpus. CI runs it briefly from scripts/test.sh; run it longer by hand.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<'USAGE'
usage: scripts/fuzz-campaign.sh [--seconds N] [--forks N] [TARGET...]

Targets: scenario-reader, frames, pictures, settings, key-tracker (default: all, run in
parallel).
  --seconds N   how long each target runs (default 600)
  --forks N     fuzzing processes per target (default 1)

The corpus grows in build/fuzz/corpus/TARGET and is kept between campaigns; logs go to
build/fuzz/logs, and any crash, leak, timeout or sanitizer report to build/fuzz/findings/TARGET.
Exit status 1 when a target found anything, 2 on bad arguments.
USAGE
}

seconds=600
forks=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="${2:?--seconds needs a value}"; shift 2 ;;
    --forks) forks="${2:?--forks needs a value}"; shift 2 ;;
    -h|--help) usage; exit 0 ;;
    scenario-reader|frames|pictures|settings|key-tracker) targets+=("$1"); shift ;;
    *) echo "fuzz-campaign.sh: unknown argument '$1'" >&2; usage >&2; exit 2 ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(scenario-reader frames pictures settings key-tracker)
case "$seconds$forks" in *[!0-9]*) echo "fuzz-campaign.sh: --seconds and --forks take whole numbers" >&2; exit 2 ;; esac

scripts/deps.sh build
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

out=build/fuzz
rm -rf "$out/seeds"
shopt -s nullglob
"$out/bin/quorvel-fuzz-seeds" "$out/seeds" tests/scenarios/*.json build/native/scenario-corpus/*.json
mkdir -p "$out/logs"

# Inputs as long as the frame format's 4 KiB input texts need, long message streams, and ini
# files past the plugin's 255-byte values.
max_len() {
  case "$1" in
    key-tracker|settings) echo 65536 ;;
    *) echo 16384 ;;
  esac
}

pids=()
started=$SECONDS
for target in "${targets[@]}"; do
  mkdir -p "$out/corpus/$target" "$out/findings/$target" "$out/seeds/$target"
  options=(-max_total_time="$seconds" -max_len="$(max_len "$target")" -timeout=10
           -print_final_stats=1 -artifact_prefix="$out/findings/$target/")
  [ "$forks" -gt 1 ] && options+=(-fork="$forks")
  "$out/bin/quorvel-fuzz-$target" "${options[@]}" "$out/corpus/$target" "$out/seeds/$target" \
    >"$out/logs/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
printf '%-16s %10s %14s %8s %9s\n' target wall-s executions corpus findings
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  status=0
  wait "${pids[$i]}" || status=$?
  log="$out/logs/$target.log"
  # Executions: the final statistics, or the fork mode's last status line.
  runs=$({ grep -ah 'stat::number_of_executed_units' "$log" || true; } |
         awk '{s += $2} END {print s + 0}')
  [ "$runs" -gt 0 ] || runs=$({ grep -aoE '^#[0-9]+' "$log" || true; } | tail -n 1 | tr -d '#')
  findings=$(find "$out/findings/$target" -type f | wc -l)
  corpus=$(find "$out/corpus/$target" -type f | wc -l)
  printf '%-16s %10s %14s %8s %9s\n' "$target" "$((SECONDS - started))" "${runs:-0}" "$corpus" \
    "$findings"
  if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ] ||
     grep -aqE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:' "$log"; then
    echo "fuzz-campaign.sh: $target found a fault; see $log and $out/findings/$target" >&2
    failed=1
  fi
done
exit "$failed"
