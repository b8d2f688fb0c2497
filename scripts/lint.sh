#!/usr/bin/env bash
# Formatting and clang-tidy on the plugin's sources, from the sanitizer build's compile database.
set -euo pipefail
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
