#!/usr/bin/env bash
# Every test: the native build, then the sanitizer build, then the Windows build, whose traces
# under Wine must equal the native run's for every scenario the native tests ran, then the
# player's zip (scripts/release.sh) and its checks, then the web page in headless Chromium and
# Firefox ESR.
# Installs what it needs.
set -euo pipefail

usage() {
  cat <<'USAGE'
usage: scripts/test.sh

Every test, as CI runs them: installs the packages it needs (scripts/deps.sh), then builds and
tests the native, sanitize and mingw presets (the Windows build under Wine), builds and checks
the release zip, lints, compiles the scenario schema in Ajv's strict mode, runs the benchmarks
briefly and each fuzz target for a minute. Every optional part is on (QUORVEL_REQUIRE_ALL): a
part or test whose package is missing fails, none is skipped.
Exit status 0 when all pass, 2 on bad arguments.
USAGE
}
case "${1-}" in -h | --help) usage; exit 0 ;; esac
if [ $# -gt 0 ]; then
  echo "test.sh: unknown argument '$1'" >&2
  usage >&2
  exit 2
fi
cd "$(dirname "$0")/.."

scripts/deps.sh build pictures live windows bench valgrind docs release direct3d web
# Every optional part is built and every test runs: a missing package fails, never skips.
export QUORVEL_REQUIRE_ALL=1
rm -rf build/native/scenario-corpus  # the native test run writes it afresh
mkdir -p build/native/scenario-corpus
cmake --workflow --preset native
cmake --workflow --preset sanitize
cmake --workflow --preset mingw
# The zip twice: the same commit gives the same bytes.
scripts/release.sh
first=$(sha256sum build/release/quorvel-*-win32.zip)
scripts/release.sh
[ "$(sha256sum build/release/quorvel-*-win32.zip)" = "$first" ] ||
  { echo "test.sh: two release builds of one commit differ" >&2; exit 1; }
tests/release/check_release.sh build/release build/native build/mingw
scripts/lint.sh
tests/schema/ajv/run.sh
# The web page: built on the native build above, its traces against quorvel-sim's.
scripts/web.sh --build-only
tests/web/run.sh
# The benchmarks, briefly: they keep building and running, and fail on a frame that allocates.
build/native/bin/quorvel-bench --benchmark_min_time=0.01 >/dev/null
# Each fuzz target for a minute on its corpus, all three at once.
scripts/fuzz-campaign.sh --seconds 60
