#!/usr/bin/env bash
# The demo: builds the plugin and quorvel-sim, then runs the built-in demo session from the
# current directory: its pictures and, as an animated GIF, the whole story in
# ./quorvel-sim-out/. Arguments go to quorvel-sim instead (scripts/demo.sh --live opens the
# game in a window).
set -euo pipefail

usage() {
  cat <<'USAGE'
usage: scripts/demo.sh [QUORVEL-SIM ARGUMENTS...]

Installs what the build needs, builds the plugin and quorvel-sim (preset native), then runs
the built-in demo from the current directory: its pictures and the whole story as an animated
GIF in ./quorvel-sim-out/. Arguments given go to quorvel-sim instead (scripts/demo.sh --live
opens the game in a window); build/native/bin/quorvel-sim --help lists them.
USAGE
}
case "${1-}" in -h | --help) usage; exit 0 ;; esac
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/deps.sh" build pictures
(cd "$root" && cmake --preset native >/dev/null && cmake --build --preset native --target quorvel-sim >/dev/null)
if [ $# -eq 0 ]; then
  # quorvel-sim makes its pictures' folder but, as cp would, not the GIF's: the demo makes the
  # one folder that holds both, here, and nothing above it.
  out=quorvel-sim-out
  if [ ! -d "$out" ] && ! error=$(LC_ALL=C mkdir -- "$out" 2>&1); then
    echo "demo.sh: cannot make the folder ./$out for the demo's pictures: ${error##*: }" >&2
    exit 1
  fi
  set -- --gif "$out/demo.gif"
fi
"$root/build/native/bin/quorvel-sim" "$@"
