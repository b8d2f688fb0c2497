#!/usr/bin/env bash
# The arrows of src/ run one way: core -> panels -> catalog -> host, core -> input -> host, and
# core, panels -> settings -> host (settings, panels and the simulator may use src/text, which uses
# nothing); the simulator and the tap host see only src/host and src/text, and the simulator's
# rooms stand on each other one way. Prints every include that runs against them.
set -euo pipefail

usage() {
  cat <<'USAGE'
usage: scripts/check-layers.sh

Checks that every #include in src/, sim/ and bench/tap_host runs the way the layers point
(core -> panels -> catalog -> host, core -> input -> host, core, panels -> settings -> host,
settings, panels -> text; the simulator sees only src/host and src/text, and each of its rooms only
those below it: d3d -> live -> runner -> picture -> sampfuncs -> game).
Exit status 1 when one runs against them, 2 on bad arguments.
USAGE
}
case "${1-}" in -h | --help) usage; exit 0 ;; esac
if [ $# -gt 0 ]; then
  echo "check-layers.sh: unknown argument '$1'" >&2
  usage >&2
  exit 2
fi
cd "$(dirname "$0")/.."

status=0
# folder, then the include prefixes it may not name
check() {
  local folder=$1
  shift
  local pattern
  pattern=$(printf '%s\\|' "$@")
  pattern=${pattern%\\|}
  local found
  found=$(git ls-files "$folder" | grep -E '\.(cpp|h)$' |
    xargs -r grep -Hn "^#include \"\\($pattern\\)/" || true)
  if [ -n "$found" ]; then
    echo "check-layers: $folder includes what stands above it or beside it:" >&2
    echo "$found" >&2
    status=1
  fi
}
check src/host core panels catalog input settings text
check src/text core panels catalog input settings host
check src/settings core panels catalog input
check src/catalog core panels input settings
check src/input core panels catalog settings
check src/panels core input
check sim core panels catalog input settings
check bench/tap_host core panels catalog input settings
# The simulator's rooms, lowest first: game, sampfuncs, picture, runner, then live and d3d (the
# windows the front end chooses), then main.cpp.
check sim/game sampfuncs picture runner live d3d
check sim/sampfuncs picture runner live d3d
check sim/picture runner live d3d
check sim/runner live d3d
check sim/live d3d
[ "$status" -eq 0 ] && echo "check-layers: every include runs the way the layers point"
exit "$status"
