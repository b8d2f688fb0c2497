#!/usr/bin/env bash
# valgrind memcheck over quorvel-sim's built-in demo: any memory error or leak fails the test.
# usage: memcheck_demo.sh QUORVEL_SIM. Exit 77 (skipped) when valgrind is not installed, 1 when
# QUORVEL_REQUIRE_ALL is set (scripts/test.sh).
set -euo pipefail
sim="${1:?usage: memcheck_demo.sh QUORVEL_SIM}"

if ! command -v valgrind >/dev/null 2>&1; then
  if [ -n "${QUORVEL_REQUIRE_ALL:-}" ]; then
    echo "valgrind is not installed (scripts/deps.sh valgrind installs it)"
    exit 1
  fi
  echo "valgrind is not installed: memcheck skipped (scripts/deps.sh valgrind installs it)"
  exit 77
fi
# The trace goes to a scratch folder: an output option never names /dev/null, which a run as root
# could otherwise replace.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
valgrind --quiet --error-exitcode=1 --leak-check=full --show-leak-kinds=all \
  --errors-for-leak-kinds=definite,indirect,possible --track-origins=yes \
  "$sim" --trace "$scratch/demo.jsonl"
echo "memcheck: the demo ran with no memory error and no leak"
