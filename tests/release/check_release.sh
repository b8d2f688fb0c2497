#!/usr/bin/env bash
# The player's zip as scripts/release.sh made it: its one folder and file list, text files in
# CRLF, LICENSE with its year, the picture, the version in every place it is written (zip name,
# README.txt, the changelog's top release, the DLL's version resource, --version), the changelog's
# form, the DLL stripped, exporting only DllMain and quorvelVersion and importing only what the
# game has, the settings file all comments, and the stripped DLL under Wine in the debug Windows
# build's simulator, tracing every scenario that needs no key probe exactly as the native build.
# usage: check_release.sh RELEASE_DIR NATIVE_BUILD MINGW_BUILD
#   (RELEASE_DIR holds quorvel-<version>-win32.zip; the two builds are tested, the native one with
#   its scenario corpus)
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: check_release.sh RELEASE_DIR NATIVE_BUILD MINGW_BUILD" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
native=$(realpath "$2") mingw=$(realpath "$3")
python=/usr/bin/python3  # Debian's, which has python3-pefile
fail() { echo "check-release: $*" >&2; exit 1; }

version=$(sed -n 's/^project(quorvel VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt's project()"
zip=$(realpath -m "$1/quorvel-$version-win32.zip")
[ -f "$zip" ] || fail "no zip at $zip: run scripts/release.sh"

# The file list, exactly: one folder, the game's files where they go.
top=quorvel-$version
listed=$("$python" -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$zip")
expected=$(printf "$top/%s\n" "" CHANGELOG.md LICENSE README.txt SAMPFUNCS/ SAMPFUNCS/quorvel.ini \
  SAMPFUNCS/quorvel.sf quorvel.png)
[ "$listed" = "$expected" ] || fail "the zip holds $(tr '\n' ' ' <<<"$listed")instead of $(tr '\n' ' ' <<<"$expected")"
echo "check-release: the zip holds $(tr '\n' ' ' <<<"$listed")"

work=$mingw/release-check
rm -rf "$work"
mkdir -p "$work/unpacked"
"$python" -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$work/unpacked"
unpacked=$work/unpacked/$top
dll=$unpacked/SAMPFUNCS/quorvel.sf

# Text files for Windows' editors: every line ends in CRLF, the last one too.
for text in README.txt LICENSE CHANGELOG.md SAMPFUNCS/quorvel.ini; do
  file=$unpacked/$text
  [ "$(tail -c 2 "$file" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "$text does not end in CRLF"
  ! grep -qv $'\r$' "$file" || fail "$text has a line without CR: $(grep -nv $'\r$' "$file" | head -1)"
done
grep -qE '^Copyright \(c\) [0-9]{4} ' "$unpacked/LICENSE" || fail "LICENSE has no year"
cmp -s "$unpacked/quorvel.png" "$root/docs/pictures/d3d/03-typing-he.png" ||
  fail "quorvel.png is not docs/pictures/d3d/03-typing-he.png"

# The version everywhere: README.txt's title and the changelog's top release (the zip's name
# and the folder are checked above; the version resource and --version below).
title=$(head -1 "$unpacked/README.txt" | tr -d '\r')
[[ "$title" == "Quorvel $version: "* ]] || fail "README.txt's title is \"$title\", not of version $version"
"$python" - "$unpacked/CHANGELOG.md" "$version" <<'PY'
import re
import sys

path, version = sys.argv[1], sys.argv[2]
text = open(path, encoding="utf-8").read().replace("\r\n", "\n")
headings = re.findall(r"^## (.*)$", text, re.M)
problems = []
if not headings or headings[0] != "[Unreleased]":
    problems.append("the first version heading is not [Unreleased]")
releases = [re.fullmatch(r"\[(\d+\.\d+\.\d+)\] - (\d{4}-\d{2}-\d{2})", h) for h in headings[1:]]
for heading, release in zip(headings[1:], releases):
    if not release:
        problems.append(f"heading {heading!r} is not \"[X.Y.Z] - YYYY-MM-DD\"")
if releases and releases[0] and releases[0].group(1) != version:
    problems.append(f"the top release is {releases[0].group(1)}, the project's version {version}")
for section in re.findall(r"^### (.*)$", text, re.M):
    if section not in ("Added", "Changed", "Deprecated", "Removed", "Fixed", "Security"):
        problems.append(f"section {section!r} is none of Keep a Changelog's")
for label in re.findall(r"^## \[([^\]]+)\]", text, re.M):
    if not re.search(r"^\[" + re.escape(label) + r"\]: \S", text, re.M | re.I):
        problems.append(f"[{label}] has no link definition, so its brackets show")
for problem in problems:
    print("check-release: CHANGELOG.md: " + problem, file=sys.stderr)
if not problems:
    print(f"check-release: CHANGELOG.md: [Unreleased], then {len(releases)} releases, the top one {version}")
sys.exit(1 if problems else 0)
PY

# The version resource.
"$python" - "$dll" "$version" <<'PY'
import sys
import pefile

path, version = sys.argv[1], sys.argv[2]
pe = pefile.PE(path)
strings = {}
for info in pe.FileInfo[0]:
    if info.Key == b"StringFileInfo":
        for table in info.StringTable:
            strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
fixed = pe.VS_FIXEDFILEINFO[0]
numbers = "%d.%d.%d.%d" % (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
                           fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF)
product = "%d.%d.%d.%d" % (fixed.ProductVersionMS >> 16, fixed.ProductVersionMS & 0xFFFF,
                           fixed.ProductVersionLS >> 16, fixed.ProductVersionLS & 0xFFFF)
for key in ("FileVersion", "ProductVersion", "ProductName", "FileDescription", "LegalCopyright"):
    print("check-release: %s = %s" % (key, strings.get(key)))
print("check-release: fixed file version %s, product version %s" % (numbers, product))
problems = []
for key in ("FileVersion", "ProductVersion"):
    if strings.get(key) != version:
        problems.append("%s is %r, not %s" % (key, strings.get(key), version))
if numbers != version + ".0" or product != version + ".0":
    problems.append("the fixed version is %s / %s, not %s.0" % (numbers, product, version))
if strings.get("ProductName") != "Quorvel":
    problems.append("ProductName is %r" % strings.get("ProductName"))
for key in ("FileDescription", "LegalCopyright"):
    if not strings.get(key):
        problems.append("no " + key)
for problem in problems:
    print("check-release: version resource: " + problem, file=sys.stderr)
sys.exit(1 if problems else 0)
PY

# Stripped: no debug sections, no symbol table.
objdump=i686-w64-mingw32-objdump
sections=$("$objdump" -h "$dll")
! grep -q '\.debug' <<<"$sections" || fail "quorvel.sf carries debug sections"
symbols=$("$objdump" -p "$dll" | sed -n 's/^PointerToSymbolTable[[:space:]]*//p')
[ "$((16#${symbols:-0}))" = 0 ] || fail "quorvel.sf has a symbol table"
bash "$root/tests/wine/check_imports.sh" "$objdump" "$dll"
echo "check-release: quorvel.sf is $(stat -c %s "$dll") bytes, stripped"
# What the host needs and --version asks, nothing else: no key probe.
exports=$("$objdump" -p "$dll" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^[[:space:]]*\[ *[0-9]*\] //p')
[ "$(tr '\n' ' ' <<<"$exports")" = "DllMain quorvelVersion " ] ||
  fail "quorvel.sf exports $(tr '\n' ' ' <<<"$exports")instead of DllMain quorvelVersion"
echo "check-release: quorvel.sf exports $(tr '\n' ' ' <<<"$exports")"

# The settings file changes nothing: every line a comment or empty.
if grep -vqE '^(;.*)?'$'\r''?$' "$unpacked/SAMPFUNCS/quorvel.ini"; then
  fail "quorvel.ini has a line that is not a comment: $(grep -vE '^(;.*)?'$'\r''?$' "$unpacked/SAMPFUNCS/quorvel.ini" | head -1)"
fi

# The stripped DLL under Wine, in the debug Windows build's simulator, against the native build;
# a scenario that probes the keys is skipped (counted), and refused with one line.
export WINDOWS_PLUGIN=$dll NO_KEY_PROBE=1
bash "$root/tests/wine/compare_traces.sh" "$native/bin/quorvel-sim" "$mingw/bin/quorvel-sim.exe" \
  "$mingw" "$native/scenario-corpus" "$root/tests/scenarios" "$native/tests/cli"
export WINEPREFIX=$mingw/wine-prefix WINEARCH=win32 WINEDEBUG=-all
status=0
refusal=$(wine "$mingw/bin/quorvel-sim.exe" "Z:$root/tests/scenarios/dispatch.json" --plugin "Z:$dll" \
  2>&1 >/dev/null | tr -d '\r') || status=$?
[ "$status" = 1 ] && grep -q 'exports no key probe (quorvelKeyDown)' <<<"$refusal" ||
  fail "a scenario that probes the keys, with the release's DLL: exit $status, \"$refusal\""
echo "check-release: a scenario that probes the keys is refused: $refusal"
reported=$(wine "$mingw/bin/quorvel-sim.exe" --version --plugin "Z:$dll" | tr -d '\r')
grep -qx "plugin $version (Z:$dll)" <<<"$reported" || fail "--version under Wine says: $reported"
echo "check-release: under Wine, $(tail -1 <<<"$reported")"
echo "check-release: $(basename "$zip") is complete, version $version"
