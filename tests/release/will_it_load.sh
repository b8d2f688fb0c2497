#!/usr/bin/env bash
# The player's "will it load?" check of README.txt, on files here: findstr's search for the
# GCC-mangled name of SAMPFUNCS::LogConsole with libstdc++'s C++11 std::string, done by grep on
# the same bytes (Wine's findstr finds nothing in a binary file, so it cannot stand in). The
# simulated host's SAMPFUNCS.asi must answer yes, a Windows DLL of another maker and one built
# with GCC's old string no.
# usage: will_it_load.sh SAMPFUNCS.ASI OTHER_DLL
set -euo pipefail
case "${1-}" in
  -h | --help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
esac
if [ $# -ne 2 ]; then
  echo "usage: will_it_load.sh SAMPFUNCS.ASI OTHER_DLL" >&2
  exit 2
fi
name=_ZN9SAMPFUNCS10LogConsoleERKNSt7__cxx1112basic_string  # README.txt's findstr string
fail() { echo "will-it-load: $*" >&2; exit 1; }
answer() {  # the file; prints yes or no as findstr /M would tell it
  local count
  count=$(grep -c -a -F -- "$name" "$1") || true
  echo "will-it-load: grep -c $name $(basename "$1"): $count, so $([ "$count" -gt 0 ] && echo yes || echo no)"
  [ "$count" -gt 0 ]
}
grep -qF "/C:\"$name\"" "$(dirname "$0")/../../packaging/README.txt" ||
  fail "packaging/README.txt's findstr does not search for $name"

answer "$1" || fail "$1 answers no: the simulated host is no longer what quorvel.sf imports"
answer "$2" && fail "$2 answers yes"
# What GCC before the C++11 strings exports instead, and a Visual C++ name.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'MZ\0_ZN9SAMPFUNCS10LogConsoleERKSs\0' >"$work/old-gcc.asi"
printf 'MZ\0?LogConsole@SAMPFUNCS@@QAEXABV?$basic_string@DU?$char_traits@D@std@@\0' >"$work/msvc.asi"
for other in "$work/old-gcc.asi" "$work/msvc.asi"; do
  answer "$other" && fail "$(basename "$other") answers yes"
done
echo "will-it-load: the simulated host answers yes, the others no"
