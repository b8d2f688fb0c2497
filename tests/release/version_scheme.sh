#!/usr/bin/env bash
# scripts/version.sh in a scratch repository: the release's own commit gives X.Y.Z; a later
# commit, uncommitted changes and a shallow clone give X.Y.(Z+1)-dev; a commit that bumps the
# version is the next release.
# usage: version_scheme.sh ROOT WORK
set -euo pipefail
case "${1-}" in
  -h | --help) sed -n '2,5p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
esac
if [ $# -ne 2 ]; then
  echo "usage: version_scheme.sh ROOT WORK" >&2
  exit 2
fi
root=$1 work=$2
rm -rf "$work"
mkdir -p "$work/repo/scripts"
cd "$work/repo"
git init -q
git config user.name test && git config user.email test@example.invalid
cp "$root/scripts/version.sh" scripts/
failed=0
expect() {  # what, expected version
  local got
  got=$(scripts/version.sh)
  if [ "$got" = "$2" ]; then
    echo "version-scheme: $1: $got"
  else
    echo "version-scheme: $1: $got, not $2" >&2
    failed=1
  fi
}
project() { printf '# x\nproject(quorvel VERSION %s LANGUAGES C CXX)\n' "$1" >CMakeLists.txt; }

project 0.2.0 && git add -A && git commit -qm "Release 0.2.0"
expect "the release's commit" 0.2.0
echo a >notes && git add notes && git commit -qm "work"
expect "a commit after it" 0.2.1-dev
project 0.3.0 && git commit -qam "Release 0.3.0"
expect "the next release's commit" 0.3.0
echo "# more" >>CMakeLists.txt
expect "uncommitted changes" 0.3.1-dev
git checkout -q CMakeLists.txt
git merge -q --no-ff -m "a merge" "$(git commit-tree HEAD^{tree} -p HEAD -m side)"
expect "a merge after it" 0.3.1-dev
git reset -q --hard HEAD~1
git clone -q --depth 1 "file://$work/repo" "$work/shallow"
(cd "$work/shallow" && got=$(scripts/version.sh) && [ "$got" = 0.3.1-dev ] &&
  echo "version-scheme: a shallow clone of the release: $got") ||
  { echo "version-scheme: a shallow clone of the release is not 0.3.1-dev" >&2; failed=1; }
exit "$failed"
