#!/usr/bin/env bash
# The scenario schema compiled by Ajv in strict mode (strict_compile.mjs), with the Ajv that
# package-lock.json names. Needs node and npm (scripts/deps.sh docs).
set -euo pipefail
case "${1:-}" in
  '') ;;
  -h | --help) echo "usage: tests/schema/ajv/run.sh"; exit 0 ;;
  *) echo "run.sh: unknown argument '$1'" >&2; echo "usage: tests/schema/ajv/run.sh" >&2; exit 2 ;;
esac
cd "$(dirname "$0")"
if [ ! -d node_modules ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
node strict_compile.mjs ../../../docs/scenario.schema.json
