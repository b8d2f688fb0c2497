#!/usr/bin/env bash
# help.sh ROOT BUILD_DIR: every script in ROOT/scripts answers --help and -h with its usage on
# standard output and exit 0, and an unknown option with its usage on standard error and exit 2,
# doing nothing else: the checkout's files, ignored ones included, are as they were, and so is the
# list of build folders (inside them the other tests write). (demo.sh hands every other argument
# to quorvel-sim, after building it: quorvel-sim judges those.) Exit 77 (skipped) outside a git
# checkout.
set -u
root=$1 build=$2
cd "$root" || exit 1
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || exit 77
# Python's bytecode caches beside the scripts are Python's, not the scripts' own writes.
export PYTHONDONTWRITEBYTECODE=1
# Everything under build/ is the tests' own; a repository a test makes there would otherwise
# show build/ itself in git's list.
snapshot() {
  git status --porcelain --ignored -- . | grep -v '^.. build/'
  ls -A build 2>/dev/null
}
before=$(snapshot)
failed=0
for script in scripts/*; do
  case "$script" in *.sh) run=(bash "$script") ;; *.py) run=(python3 "$script") ;; *) continue ;; esac
  for option in --help -h; do
    out=$(timeout 20 "${run[@]}" "$option" 2>/dev/null)
    status=$?
    if [ "$status" -ne 0 ] || [[ "$out" != usage:* ]]; then
      echo "$script $option: exit status $status, standard output: ${out:0:200}"
      failed=1
    fi
  done
  [ "$script" = scripts/demo.sh ] && continue
  err=$(timeout 20 "${run[@]}" --frobnicate 2>&1 >"$build/help-stdout")
  status=$?
  if [ "$status" -ne 2 ] || ! grep -q '^usage:' <<<"$err" || [ -s "$build/help-stdout" ]; then
    echo "$script --frobnicate: exit status $status, standard error: ${err:0:200}"
    failed=1
  fi
done
rm -f "$build/help-stdout"
after=$(snapshot)
if [ "$before" != "$after" ]; then
  echo "the scripts changed the checkout:"
  diff <(echo "$before") <(echo "$after") | head -20
  failed=1
fi
exit $failed
