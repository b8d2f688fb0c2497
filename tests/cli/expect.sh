#!/usr/bin/env bash
# expect.sh CODE PATTERN COMMAND...: COMMAND exits with CODE and its stderr (or, for code 0,
# stdout) holds one line matching PATTERN (an extended regular expression).
set -u
code=$1 pattern=$2
shift 2
out=$("$@" 2>/tmp/quorvel-cli-$$.err)
got=$?
err=$(cat /tmp/quorvel-cli-$$.err)
rm -f /tmp/quorvel-cli-$$.err
[ "$code" -eq 0 ] && text=$out || text=$err
if [ "$got" -ne "$code" ]; then
  echo "exit status $got, expected $code; stderr: $err"
  exit 1
fi
if ! grep -Eq -- "$pattern" <<<"$text"; then
  echo "no line matches '$pattern' in: $text"
  exit 1
fi
if [ "$code" -ne 0 ] && [ "$(wc -l <<<"$err")" -ne 1 ]; then
  echo "expected one line on stderr, got: $err"
  exit 1
fi
