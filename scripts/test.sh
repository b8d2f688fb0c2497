#!/usr/bin/env bash
# Every test: the native build, then the sanitizer build. Installs what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh build valgrind
cmake --workflow --preset native
cmake --workflow --preset sanitize
scripts/lint.sh
# Each fuzz target for a minute on its corpus, all three at once.
scripts/fuzz-campaign.sh --seconds 60
