#!/usr/bin/env bash
# Runs changelog.mjs (npm's keep-a-changelog) on each CHANGELOG.md given, installing the parser
# from package-lock.json into WORK first when it is not there.
# usage: read_changelog.sh WORK VERSION CHANGELOG.md...
set -euo pipefail
case "${1-}" in
  -h | --help) sed -n '2,4p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
esac
if [ $# -lt 3 ]; then
  echo "usage: read_changelog.sh WORK VERSION CHANGELOG.md..." >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
work=$1 version=$2
shift 2
mkdir -p "$work"
if ! cmp -s "$here/package-lock.json" "$work/package-lock.json" || [ ! -d "$work/node_modules" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$work/"
  (cd "$work" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
cp "$here/changelog.mjs" "$work/"
status=0
for file in "$@"; do
  node "$work/changelog.mjs" "$(realpath "$file")" "$version" || status=1
done
exit "$status"
