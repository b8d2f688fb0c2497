#!/usr/bin/env bash
# The player's release: builds quorvel.sf for Windows (mingw-w64, Release, without the key
# probe), and CPack packs it, stripped, into build/release/quorvel-<version>-win32.zip (the
# version as scripts/version.sh gives it: a pre-release X.Y.(Z+1)-dev after a release): one folder
# quorvel-<version>/ with SAMPFUNCS/quorvel.sf, SAMPFUNCS/quorvel.ini, README.txt, LICENSE,
# CHANGELOG.md and quorvel.png. Prints the zip's path, size and SHA-256. A fresh build directory
# each time (build/mingw-release), so nothing of an earlier build reaches the zip; the DLL holds no
# link time, and the zip is rewritten in a fixed form (packaging/fixed_zip.py) with the commit's
# date (SOURCE_DATE_EPOCH, unless set), so two runs from one commit give the same bytes.
set -euo pipefail

usage() {
  cat <<'USAGE'
usage: scripts/release.sh

Builds quorvel.sf for Windows (mingw-w64, Release) in a fresh build/mingw-release and packs
it into build/release/quorvel-<version>-win32.zip, the version as scripts/version.sh gives it
(X.Y.Z on the release's commit, X.Y.(Z+1)-dev after it), with one folder quorvel-<version>/ of
SAMPFUNCS/quorvel.sf, SAMPFUNCS/quorvel.ini, README.txt, LICENSE, CHANGELOG.md and quorvel.png,
rewritten in a fixed form so that one commit gives the same bytes; prints its path, size and
SHA-256.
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
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
    { echo "release.sh: not a git checkout: set SOURCE_DATE_EPOCH" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH TZ=UTC  # the zip's dates are local times: UTC on every machine
if [ -n "$(git status --porcelain --untracked-files=no 2>/dev/null)" ]; then
  echo "release.sh: note: the work tree has uncommitted changes; the zip is not that of a commit" >&2
fi

scripts/deps.sh build windows
# X.Y.Z on the release's own commit, X.Y.(Z+1)-dev after it: the zip's name, its folder, the
# DLL's version resource and README.txt all carry it.
version=$(scripts/version.sh)
export QUORVEL_RELEASE_VERSION=$version
zip=build/release/quorvel-$version-win32.zip

rm -rf build/mingw-release "$zip"
mkdir -p build/release
cmake --workflow --preset release >build/release.log 2>&1 || {
  tail -30 build/release.log >&2
  echo "release.sh: the release build failed; the whole log is build/release.log" >&2
  exit 1
}
[ -f "$zip" ] || { echo "release.sh: CPack wrote no $zip (see build/release.log)" >&2; exit 1; }
# CPack keeps each file's date, owner and the folder's reading order: rewrite them fixed.
packaging/fixed_zip.py "$zip"
echo "release: $(realpath "$zip") ($(stat -c %s "$zip") bytes, sha256 $(sha256sum "$zip" | cut -d ' ' -f 1))"
