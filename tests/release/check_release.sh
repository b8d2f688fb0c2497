#!/usr/bin/env bash
# The player's zip as scripts/release.sh made it: its one folder and file list, text files in
# CRLF, LICENSE with its year, the picture, the version in every place it is written (zip name,
# README.txt, the changelog's top release, the DLL's version resource, --version; a pre-release
# X.Y.(Z+1)-dev after the release's commit, scripts/version.sh), both changelogs read by a Keep a
# Changelog parser, the DLL stripped, the docs' figures of its size measured, exporting only
# DllMain and quorvelVersion and importing only what the game has, README.txt's "will it load?"
# check, the settings file all comments, and the stripped DLL under Wine in the debug Windows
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

# The release's version on its own commit, a pre-release X.Y.(Z+1)-dev after it; the changelog's
# top release is the project's version either way.
version=$("$root/scripts/version.sh")
released=$(sed -n 's/^project(quorvel VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
numbers=${version%%-*}
echo "check-release: version $version (the project's $released)"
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
# The changelog, the repository's and the zip's, through a Keep a Changelog parser.
bash "$root/tests/release/read_changelog.sh" "$mingw/changelog-parser" "$released" \
  "$root/CHANGELOG.md" "$unpacked/CHANGELOG.md"

# The version resource.
"$python" - "$dll" "$version" "$numbers" <<'PY'
import sys
import pefile

path, version, numbered = sys.argv[1], sys.argv[2], sys.argv[3]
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
if numbers != numbered + ".0" or product != numbered + ".0":
    problems.append("the fixed version is %s / %s, not %s.0" % (numbers, product, numbered))
prerelease = bool(fixed.FileFlags & fixed.FileFlagsMask & 0x2)  # VS_FF_PRERELEASE
print("check-release: file flags %#x: %s" % (fixed.FileFlags, "a pre-release" if prerelease else "a release"))
if prerelease != ("-" in version):
    problems.append("the pre-release flag is %s for version %s" % ("set" if prerelease else "not set", version))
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
# The docs' figures of its size are measured ones: each "stripped (about N KB, against M KB (or MB)
# with debug information)" within a tenth of the stripped DLL and of the release build's own.
"$python" - "$dll" "$root/build/mingw-release/bin/quorvel.sf" "$root" <<'PY'
import glob
import os
import re
import sys

stripped, unstripped, root = os.path.getsize(sys.argv[1]), os.path.getsize(sys.argv[2]), sys.argv[3]
figure = re.compile(r"stripped \(about ([0-9.]+) KB, against ([0-9.]+) (KB|MB) with debug\s+information\)")
found, problems = 0, []
for path in sorted(glob.glob(os.path.join(root, "*.md")) + glob.glob(os.path.join(root, "docs", "*.md"))):
    for match in figure.finditer(open(path, encoding="utf-8").read()):
        found += 1
        name = os.path.relpath(path, root)
        debugUnit = 1000 if match.group(3) == "KB" else 1000**2
        for said, unit, size in ((match.group(1), 1000, stripped), (match.group(2), debugUnit, unstripped)):
            if abs(float(said) * unit - size) > size / 10:
                problems.append("%s says about %s %s, but it is %d bytes" %
                                (name, said, "KB" if unit == 1000 else "MB", size))
        print("check-release: %s: about %s KB and %s %s; measured %d and %d bytes" %
              (name, match.group(1), match.group(2), match.group(3), stripped, unstripped))
if not found:
    problems.append("no doc gives the DLL's size (\"stripped (about N KB, against M MB with debug information)\")")
for problem in problems:
    print("check-release: size figure: " + problem, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
# What the host needs and --version asks, nothing else: no key probe.
exports=$("$objdump" -p "$dll" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^[[:space:]]*\[ *[0-9]*\] //p')
[ "$(tr '\n' ' ' <<<"$exports")" = "DllMain quorvelVersion " ] ||
  fail "quorvel.sf exports $(tr '\n' ' ' <<<"$exports")instead of DllMain quorvelVersion"
echo "check-release: quorvel.sf exports $(tr '\n' ' ' <<<"$exports")"

# README.txt's "will it load?" check, on the simulated host the traces below load into and on
# one of Wine's own DLLs.
bash "$root/tests/release/will_it_load.sh" "$mingw/bin/SAMPFUNCS.asi" \
  /usr/lib/i386-linux-gnu/wine/i386-windows/kernel32.dll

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
