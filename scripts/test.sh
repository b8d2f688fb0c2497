#!/usr/bin/env bash
# Every test: the native build, then the sanitizer build. Installs what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh build pictures
cmake --workflow --preset native
cmake --workflow --preset sanitize
scripts/lint.sh
