#!/usr/bin/env bash
# Every test: the native build, then the sanitizer build. Installs what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh build pictures bench
cmake --workflow --preset native
cmake --workflow --preset sanitize
scripts/lint.sh
# The benchmarks, briefly: they keep building and running, and fail on a frame that allocates.
build/native/bin/quorvel-bench --benchmark_min_time=0.01 >/dev/null
