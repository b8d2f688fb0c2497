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
[ $# -gt 0 ] || set -- --gif quorvel-sim-out/demo.gif
"$root/build/native/bin/quorvel-sim" "$@"
