#!/usr/bin/env bash
# quorvel.sf as the game loads it: a 32-bit PE DLL that imports the host from SAMPFUNCS.asi and
# nothing but Windows' own DLLs beside it, and exports its entry point undecorated.
# usage: check_imports.sh OBJDUMP PLUGIN
set -euo pipefail
objdump=$1 plugin=$2
headers=$("$objdump" -p "$plugin")
fail() { echo "plugin-imports: $plugin: $*" >&2; exit 1; }

grep -q 'file format pei-i386' <<<"$headers" || fail "not a PE image for Intel 80386"
grep -qE '^Magic[[:space:]]+010b[[:space:]]+\(PE32\)' <<<"$headers" || fail "not PE32"
sed -n '/^Characteristics/,/^$/p' <<<"$headers" | grep -qx '[[:space:]]*DLL' || fail "not a DLL"
mapfile -t imports < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
printf 'imports: %s\n' "${imports[*]}"
grep -qx 'SAMPFUNCS.asi' < <(printf '%s\n' "${imports[@]}") || fail "does not import SAMPFUNCS.asi"
for dll in "${imports[@]}"; do
  case "${dll,,}" in
    sampfuncs.asi | kernel32.dll | user32.dll | msvcrt.dll) ;;
    *) fail "imports $dll, which the game process does not have" ;;
  esac
done
grep -qE '\] DllMain$' <<<"$headers" || fail "exports no DllMain"
echo "plugin-imports: $plugin is a PE32 DLL importing only ${imports[*]}"
