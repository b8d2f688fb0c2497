#!/usr/bin/env bash
# Formatting and clang-tidy on the plugin's sources, from the sanitizer build's compile database.
set -euo pipefail

usage() {
  cat <<'USAGE'
usage: scripts/lint.sh

Checks every C++ file's formatting (clang-format), the plugin's sources with clang-tidy (from
the sanitize build's compile database, configured when missing) and the layers
(scripts/check-layers.sh). Exit status 1 on any finding, 2 on bad arguments.
USAGE
}
case "${1-}" in -h | --help) usage; exit 0 ;; esac
if [ $# -gt 0 ]; then
  echo "lint.sh: unknown argument '$1'" >&2
  usage >&2
  exit 2
fi
cd "$(dirname "$0")/.."

[ -f build/sanitize/compile_commands.json ] || cmake --preset sanitize >/dev/null
mapfile -t sources < <(git ls-files 'src/*.cpp' 'src/*.h')
mapfile -t formatted < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${formatted[@]}"
mapfile -t units < <(printf '%s\n' "${sources[@]}" | grep '\.cpp$')
# Every check is an error (.clang-tidy), so the exit status tells whether any fired.
if ! report=$(clang-tidy -p build/sanitize --quiet "${units[@]}" 2>&1); then
  grep -v 'warnings generated' <<<"$report" >&2
  exit 1
fi
scripts/check-layers.sh
echo "lint: ${#formatted[@]} files formatted, ${#units[@]} plugin sources clang-tidy clean"
