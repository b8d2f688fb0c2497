#!/usr/bin/env bash
# The demo: builds the plugin and quorvel-sim, then runs the built-in demo session from the
# current directory. Arguments go to quorvel-sim.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/deps.sh" build pictures
(cd "$root" && cmake --preset native >/dev/null && cmake --build --preset native --target quorvel-sim >/dev/null)
"$root/build/native/bin/quorvel-sim" "$@"
