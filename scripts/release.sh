#!/usr/bin/env bash
# The player's release: builds quorvel.sf for Windows (mingw-w64, Release), and CPack packs it,
# stripped, with quorvel.ini, README.txt, LICENSE and CHANGELOG.md into
# build/release/quorvel-<version>-win32.zip. Prints the zip's path and size. A fresh build
# directory each time (build/mingw-release), so nothing of an earlier build reaches the zip.
set -euo pipefail

usage() {
  cat <<'USAGE'
usage: scripts/release.sh

Builds quorvel.sf for Windows (mingw-w64, Release) in a fresh build/mingw-release and packs
it with quorvel.ini, README.txt, LICENSE and CHANGELOG.md into
build/release/quorvel-<version>-win32.zip; prints the zip's path and size.
Exit status 1 when the build fails (the log is build/release.log), 2 on bad arguments.
USAGE
}
case "${1-}" in -h | --help) usage; exit 0 ;; esac
if [ $# -gt 0 ]; then
  echo "release.sh: unknown argument '$1'" >&2
  usage >&2
  exit 2
fi
cd "$(dirname "$0")/.."

scripts/deps.sh build windows
version=$(sed -n 's/^project(quorvel VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "release.sh: no version in CMakeLists.txt's project()" >&2; exit 1; }
zip=build/release/quorvel-$version-win32.zip

rm -rf build/mingw-release "$zip"
mkdir -p build/release
cmake --workflow --preset release >build/release.log 2>&1 || {
  tail -30 build/release.log >&2
  echo "release.sh: the release build failed; the whole log is build/release.log" >&2
  exit 1
}
[ -f "$zip" ] || { echo "release.sh: CPack wrote no $zip (see build/release.log)" >&2; exit 1; }
echo "release: $(realpath "$zip") ($(stat -c %s "$zip") bytes)"
