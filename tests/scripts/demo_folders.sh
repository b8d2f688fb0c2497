#!/usr/bin/env bash
# demo_folders.sh ROOT SIM WORK: scripts/demo.sh, as a newcomer runs it, in a fresh folder, again
# there, and where a file is in the way of ./quorvel-sim-out. Runs a copy of the script whose
# install and build steps are stand-ins (SIM is the built quorvel-sim), so that it neither
# installs nor reconfigures the build the tests run in.
set -u
root=$1 sim=$2 work=$3
rm -rf "$work"
mkdir -p "$work/root/scripts" "$work/root/build/native/bin" "$work/bin"
cp "$root/scripts/demo.sh" "$work/root/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$work/root/scripts/deps.sh"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/cmake"
chmod +x "$work/root/scripts/deps.sh" "$work/bin/cmake"
ln -s "$sim" "$work/root/build/native/bin/quorvel-sim"
demo() { (cd "$1" && PATH="$work/bin:$PATH" "$work/root/scripts/demo.sh" >"$work/out" 2>"$work/err"); }
failed=0
fail() {
  echo "$1"
  [ "$failed" -eq 1 ] || sed 's/^/  its standard error: /' "$work/err"
  failed=1
}

# (where, what is there before) -> exit 0, the GIF and the pictures in ./quorvel-sim-out, nothing else.
for case in fresh again; do
  mkdir -p "$work/here"
  demo "$work/here"
  status=$?
  [ "$status" -eq 0 ] || fail "$case: exit status $status"
  [ -s "$work/here/quorvel-sim-out/demo.gif" ] || fail "$case: no quorvel-sim-out/demo.gif"
  ls "$work/here/quorvel-sim-out"/*.png >/dev/null 2>&1 || fail "$case: no pictures"
  [ "$(ls -A "$work/here")" = quorvel-sim-out ] || fail "$case: more than quorvel-sim-out: $(ls -A "$work/here")"
done

# A file in the way: one line naming the folder, exit 1, the file as it was.
mkdir -p "$work/blocked"
echo keep >"$work/blocked/quorvel-sim-out"
demo "$work/blocked"
status=$?
[ "$status" -eq 1 ] || fail "blocked: exit status $status"
grep -qx "demo.sh: cannot make the folder ./quorvel-sim-out for the demo's pictures: File exists" \
  "$work/err" || fail "blocked: not the one line expected"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "blocked: more than one line on standard error"
[ "$(cat "$work/blocked/quorvel-sim-out")" = keep ] || fail "blocked: the file changed"
[ "$(ls -A "$work/blocked")" = quorvel-sim-out ] || fail "blocked: more than the file: $(ls -A "$work/blocked")"

[ "$failed" -eq 0 ] && rm -rf "$work"
exit $failed
