#!/usr/bin/env bash
# The demo: builds the plugin and quorvel-sim, then runs the built-in demo session from the
# current directory: its pictures and, as an animated GIF, the whole story in
# ./quorvel-sim-out/. Arguments go to quorvel-sim instead (scripts/demo.sh --live opens the
# game in a window).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/deps.sh" build pictures
(cd "$root" && cmake --preset native >/dev/null && cmake --build --preset native --target quorvel-sim >/dev/null)
[ $# -gt 0 ] || set -- --gif quorvel-sim-out/demo.gif
"$root/build/native/bin/quorvel-sim" "$@"
