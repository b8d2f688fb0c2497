#!/usr/bin/env bash
# The changelog check refuses what a Keep a Changelog tool or a reader would trip on, each made
# from the real CHANGELOG.md: an HTML comment among the links, two releases out of order,
# [Unreleased] below a release, a heading without its link, a section of no known kind.
# usage: changelog_faults.sh WORK VERSION CHANGELOG.md
set -euo pipefail
case "${1-}" in
  -h | --help) sed -n '2,5p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
esac
if [ $# -ne 3 ]; then
  echo "usage: changelog_faults.sh WORK VERSION CHANGELOG.md" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
work=$1 version=$2 changelog=$3
mkdir -p "$work/faults"
python3 - "$changelog" "$work/faults" <<'PY'
import re
import sys

text = open(sys.argv[1], encoding="utf-8").read()
out = sys.argv[2]
releases = [m.start() for m in re.finditer(r"^## \[\d", text, re.M)]
links = text.index("\n[Unreleased]: ") + 1
unreleased = text.index("## [Unreleased]")
faults = {
    "comment": text[:links] + "<!-- a note -->\n" + text[links:],
    "order": text[:releases[0]] + text[releases[1]:links] + text[releases[0]:releases[1]] + text[links:],
    "unreleased-second": text[:unreleased] + text[releases[0]:releases[1]] + text[unreleased:releases[0]] + text[releases[1]:],
    "no-link": re.sub(r"^\[Unreleased\]: .*\n", "", text, flags=re.M),
    "section": text.replace("### Fixed", "### Bugs", 1),
}
for name, fault in faults.items():
    open(f"{out}/{name}.md", "w", encoding="utf-8").write(fault)
PY
failed=0
for file in "$work/faults"/*.md; do
  if reading=$(bash "$here/read_changelog.sh" "$work" "$version" "$file" 2>&1); then
    echo "changelog-faults: $(basename "$file" .md) was accepted" >&2
    failed=1
  else
    echo "changelog-faults: $(basename "$file" .md): $(grep -v ': [0-9U].*): ' <<<"$reading" | head -1 | sed 's/^changelog: [^:]*: //' | cut -c1-100)"
  fi
done
exit "$failed"
