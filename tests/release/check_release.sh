#!/usr/bin/env bash
# The player's zip as scripts/release.sh made it: its file list, the DLL's version resource
# (read back with python3-pefile) against the project version, the DLL stripped and importing
# only what the game has, the settings file all comments, and the stripped DLL under Wine in the
# debug Windows build's simulator, tracing every scenario exactly as the native build does.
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

# The file list, exactly.
listed=$("$python" -c 'import sys, zipfile; print("\n".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' "$zip")
expected=$(printf '%s\n' CHANGELOG.md LICENSE README.txt quorvel.ini quorvel.sf | sort)
[ "$listed" = "$expected" ] || fail "the zip holds $(tr '\n' ' ' <<<"$listed")instead of $(tr '\n' ' ' <<<"$expected")"
echo "check-release: the zip holds $(tr '\n' ' ' <<<"$listed")"

work=$mingw/release-check
rm -rf "$work"
mkdir -p "$work/unpacked"
"$python" -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$work/unpacked"
dll=$work/unpacked/quorvel.sf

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

# The settings file changes nothing: every line a comment or empty.
if grep -vqE '^(;.*)?'$'\r''?$' "$work/unpacked/quorvel.ini"; then
  fail "quorvel.ini has a line that is not a comment: $(grep -vE '^(;.*)?'$'\r''?$' "$work/unpacked/quorvel.ini" | head -1)"
fi

# The stripped DLL under Wine, in the debug Windows build's simulator, against the native build.
export WINDOWS_PLUGIN=$dll
bash "$root/tests/wine/compare_traces.sh" "$native/bin/quorvel-sim" "$mingw/bin/quorvel-sim.exe" \
  "$mingw" "$native/scenario-corpus" "$root/tests/scenarios" "$native/tests/cli"
export WINEPREFIX=$mingw/wine-prefix WINEARCH=win32 WINEDEBUG=-all
reported=$(wine "$mingw/bin/quorvel-sim.exe" --version --plugin "Z:$dll" | tr -d '\r')
grep -qx "plugin $version (Z:$dll)" <<<"$reported" || fail "--version under Wine says: $reported"
echo "check-release: under Wine, $(tail -1 <<<"$reported")"
echo "check-release: $(basename "$zip") is complete, version $version"
