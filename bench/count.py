#!/usr/bin/python3
"""The benchmark's deterministic yardstick: host calls and instructions per steady frame.

usage: bench/count.py [BUILD_DIR] [--check]

Runs BUILD_DIR/bin/quorvel-frame-count (default build/native) under valgrind's callgrind with
collection off at the start: each case's 20 steady frames, then its same-drawing limit's, are
collected alone and dumped under the case's name. Prints a Markdown table per case: the host
calls a frame (queries included; the trace holds the drawing calls), the plugin frame's
instructions and the limit's (callgrind's Ir, divided by the frames), their ratio and the
allocations. With --check, exits 1 when a goal is missed: at most 300 drawing calls and 25,000
instructions a command frame at 1,000 and 10,000 rows (300 calls at 100,000 too), at most 1.5
times the limit at 100, 1,000 and 10,000 rows and for recall at 11, and the command frame's
instructions at 1,000, 10,000 and 100,000 rows within 1.3 times of each other for each setting.
"""
import glob
import os
import re
import subprocess
import sys
import tempfile


def run(build):
    binary = os.path.join(build, "bin", "quorvel-frame-count")
    with tempfile.TemporaryDirectory() as out:
        result = subprocess.run(
            ["valgrind", "--tool=callgrind", "--collect-atstart=no",
             f"--callgrind-out-file={out}/callgrind.out", binary],
            capture_output=True, text=True, check=False)
        if result.returncode != 0:
            sys.exit(f"count.py: quorvel-frame-count exited {result.returncode}:\n"
                     f"{result.stdout}{result.stderr[-2000:]}")
        dumps = {}
        for path in glob.glob(os.path.join(out, "callgrind.out.*")):
            text = open(path, "rb").read().decode("latin-1")
            trigger = re.search(r"^desc: Trigger: Client Request: (\S+)$", text, re.M)
            total = re.search(r"^summary: (\d+)$", text, re.M)
            if trigger and total:
                dumps[trigger.group(1)] = int(total.group(1))
        cases = []
        for line in result.stdout.splitlines():
            name, panel, rows, matches_only, max_rows, *fields = line.split()
            values = dict(field.split("=") for field in fields)
            frames = int(values["frames"])
            cases.append({
                "name": name, "panel": panel, "rows": int(rows),
                "matchesOnly": matches_only == "1", "maxRows": int(max_rows),
                "hostCalls": int(values["host_calls"]), "drawing": int(values["drawing_calls"]),
                "allocations": int(values["allocations"]) + int(values["sweep_allocations"]),
                "frame": dumps[name + "-frame"] / frames, "limit": dumps[name + "-limit"] / frames,
            })
        return cases


def goals(cases):
    missed = []
    by = {(c["panel"], c["rows"], c["matchesOnly"], c["maxRows"]): c for c in cases}
    for rows in (1000, 10000, 100000):
        c = by[("command", rows, False, 0)]
        if c["drawing"] > 300:
            missed.append(f"command {rows}: {c['drawing']} drawing calls, more than 300")
    for rows in (1000, 10000):
        c = by[("command", rows, False, 0)]
        if c["frame"] > 25000:
            missed.append(f"command {rows}: {c['frame']:.0f} instructions, more than 25,000")
    for key in [("command", r, False, 0) for r in (100, 1000, 10000)] + [("recall", 11, False, 0)]:
        c = by[key]
        if c["frame"] > 1.5 * c["limit"]:
            missed.append(f"{key[0]} {key[1]}: {c['frame'] / c['limit']:.2f} times the limit")
    for matches_only in (False, True):
        for max_rows in (0, 20):
            counts = [by[("command", r, matches_only, max_rows)]["frame"]
                      for r in (1000, 10000, 100000)]
            if max(counts) > 1.3 * min(counts):
                missed.append(f"matchesOnly {matches_only}, maxRows {max_rows}: "
                              f"{max(counts) / min(counts):.2f}x from 1,000 to 100,000 rows")
    missed += [f"{c['name']}: {c['allocations']} allocations" for c in cases if c["allocations"]]
    return missed


def main():
    args = sys.argv[1:]
    if "-h" in args or "--help" in args:
        print(__doc__.strip())
        return 0
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    if any(a.startswith("-") for a in args) or len(args) > 1:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    cases = run(args[0] if args else "build/native")
    print("| panel | rows | matchesOnly | maxRows | host calls | drawing calls | plugin "
          "instructions | limit instructions | plugin / limit | allocations |")
    print("|---|---:|---|---:|---:|---:|---:|---:|---:|---:|")
    for c in cases:
        print(f"| {c['panel']} panel | {c['rows']:,} | {'on' if c['matchesOnly'] else 'off'} | "
              f"{c['maxRows'] or '-'} | {c['hostCalls']} | {c['drawing']} | {c['frame']:,.0f} | "
              f"{c['limit']:,.0f} | {c['frame'] / c['limit']:.2f} | {c['allocations']} |")
    missed = goals(cases)
    for goal in missed:
        print(f"missed: {goal}")
    if not missed:
        print("every goal met")
    return 1 if check and missed else 0


if __name__ == "__main__":
    sys.exit(main())
