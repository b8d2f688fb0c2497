#!/usr/bin/env bash
# demo_file.sh SIM DEMO_JSON: the built-in demo traces byte for byte as its file does.
set -euo pipefail
sim=$1 file=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"  # the built-in demo writes its pictures here
"$sim" --trace builtin.jsonl >/dev/null
"$sim" "$file" --trace file.jsonl >/dev/null
[ -s builtin.jsonl ] || { echo "the built-in demo wrote no trace"; exit 1; }
cmp builtin.jsonl file.jsonl
echo "demo_file: the built-in demo and $file trace alike ($(wc -l <builtin.jsonl) lines)"
