#!/usr/bin/env python3
"""Every ctest test of a build has exactly one kind among its labels, so that `ctest -L KIND`
runs each kind alone, and a name a person can read: at most 110 characters, without the raw
bytes or addresses that a parameter with no label prints.

usage: test_kinds.py CTEST BUILD_DIR
"""
import json
import re
import subprocess
import sys

KINDS = {"unit", "scenario", "wine", "web", "live", "docs", "release", "soak", "valgrind",
         "bench"}
NAME_MAX = 110
RAW = re.compile(r"GetParam\(\)|byte object|0x[0-9a-fA-F]{6,}|[\s\"\[\]]")


def main():
    if len(sys.argv) != 3 or sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip(), file=sys.stderr if len(sys.argv) != 2 else sys.stdout)
        return 0 if len(sys.argv) == 2 else 2
    ctest, build = sys.argv[1], sys.argv[2]
    listing = subprocess.run([ctest, "--show-only=json-v1"], cwd=build, check=True,
                             stdout=subprocess.PIPE).stdout
    problems = []
    tests = json.loads(listing)["tests"]
    for test in tests:
        name = test["name"]
        labels = set()
        for prop in test.get("properties", []):
            if prop["name"] == "LABELS":
                labels.update(prop["value"])
        kinds = labels & KINDS
        if len(kinds) != 1:
            problems.append(f"{name}: kinds {sorted(kinds) or 'none'} (labels {sorted(labels)})")
        if len(name) > NAME_MAX:
            problems.append(f"{name}: {len(name)} characters, more than {NAME_MAX}")
        if RAW.search(name):
            problems.append(f"{name}: not a readable name")
    for problem in problems:
        print("test-kinds: " + problem, file=sys.stderr)
    if not tests:
        problems.append("no tests")
        print("test-kinds: no tests listed", file=sys.stderr)
    if not problems:
        longest = max(len(test["name"]) for test in tests)
        print(f"test-kinds: {len(tests)} tests, each of one kind, the longest name {longest} "
              "characters")
    return 1 if problems else 0


sys.exit(main())
