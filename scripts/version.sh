#!/usr/bin/env bash
# The version a build of this checkout carries: the project() version of CMakeLists.txt on the
# commit that set it (the release), and after it the next patch as a SemVer pre-release,
# X.Y.(Z+1)-dev, so that a zip of any later commit cannot pass for the release. A work tree with
# uncommitted changes, or a shallow clone (whose history cannot show the release's commit), is
# taken as after the release. scripts/release.sh and tests/release/check_release.sh ask it.
set -euo pipefail

usage() {
  cat <<'USAGE'
usage: scripts/version.sh

Prints the version a release build of this checkout carries: X.Y.Z, the project() version of
CMakeLists.txt, on the commit that set it; X.Y.(Z+1)-dev on any later commit, with uncommitted
changes, or in a shallow clone. Outside a git checkout, X.Y.Z.
Exit status 1 when CMakeLists.txt has no version, 2 on bad arguments.
USAGE
}
case "${1-}" in -h | --help) usage; exit 0 ;; esac
if [ $# -gt 0 ]; then
  echo "version.sh: unknown argument '$1'" >&2
  usage >&2
  exit 2
fi
cd "$(dirname "$0")/.."
line=$(grep -m1 '^project(quorvel VERSION [0-9]*\.[0-9]*\.[0-9]* ' CMakeLists.txt) ||
  { echo "version.sh: no version in CMakeLists.txt's project()" >&2; exit 1; }
version=$(sed 's/^project(quorvel VERSION \([0-9.]*\) .*/\1/' <<<"$line")
git rev-parse --git-dir >/dev/null 2>&1 || { echo "$version"; exit 0; }

released=$(git log -1 --format=%H -S"$line" -- CMakeLists.txt)
if [ "$released" = "$(git rev-parse HEAD)" ] &&
   [ "$(git rev-parse --is-shallow-repository)" = false ] &&
   [ -z "$(git status --porcelain --untracked-files=no)" ]; then
  echo "$version"
else
  IFS=. read -r major minor patch <<<"$version"
  echo "$major.$minor.$((patch + 1))-dev"
fi
