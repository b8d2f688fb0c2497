#!/usr/bin/env bash
# The arrows of src/ run one way: core -> panels -> catalog -> host, core -> input -> host, and
# core, panels -> settings -> host (settings and the simulator may use src/text, which uses
# nothing); the simulator and the tap host see only src/host and src/text, and the simulator's
# rooms stand on each other one way. Prints every include that runs against them.
set -euo pipefail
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
[ "$status" -eq 0 ] && echo "check-layers: every include runs the way the layers point"
exit "$status"
