#!/usr/bin/python3
"""Two benchmark binaries run in turn, for a before/after figure that a drifting machine cannot fake.

usage: bench/compare.py BEFORE AFTER [--runs N] [--filter REGEX] [--min-time S] [--keep DIR]

Each run starts both binaries one after the other (which goes first alternates), each with 10
repetitions in random interleaving, and takes every benchmark's least repetition. Per benchmark it
prints the least time of each binary over the runs and after / before per run: min, median, max.
Prints Markdown; exits 1 when a binary fails. With --keep, each run's JSON is kept as
DIR/before-N.json and DIR/after-N.json (for bench/report.py).
"""
import argparse
import json
import statistics
import subprocess
import sys
import tempfile


def run(binary, pattern, min_time, keep=None):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        done = subprocess.run([binary, f"--benchmark_filter={pattern}",
                               f"--benchmark_min_time={min_time}",
                               "--benchmark_repetitions=10",
                               "--benchmark_enable_random_interleaving=true",
                               "--benchmark_report_aggregates_only=true",
                               f"--benchmark_out={out.name}", "--benchmark_out_format=json"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if done.returncode != 0:
            sys.exit(f"compare.py: {binary} exited {done.returncode}")
        with open(out.name) as f:
            text = f.read()
        if keep:
            with open(keep, "w") as f:
                f.write(text)
        data = json.loads(text)
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    return {b["run_name"]: b["cpu_time"] * scale[b["time_unit"]] for b in data["benchmarks"]
            if b.get("aggregate_name") == "min"}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--filter", default=".")
    parser.add_argument("--min-time", default="0.05")
    parser.add_argument("--keep", metavar="DIR")
    args = parser.parse_args()
    runs = []
    for i in range(args.runs):
        order = [args.before, args.after] if i % 2 == 0 else [args.after, args.before]
        names = {args.before: "before", args.after: "after"}
        got = {b: run(b, args.filter, args.min_time,
                      args.keep and f"{args.keep}/{names[b]}-{i + 1}.json") for b in order}
        runs.append((got[args.before], got[args.after]))
    print("| benchmark | before | after | after / before: min | median | max |")
    print("|---|---:|---:|---:|---:|---:|")
    for name in runs[0][0]:
        if not all(name in b and name in a for b, a in runs):
            continue
        ratios = sorted(a[name] / b[name] for b, a in runs)
        before = min(b[name] for b, _ in runs)
        after = min(a[name] for _, a in runs)
        print(f"| {name} | {before:.0f} ns | {after:.0f} ns | {ratios[0]:.3f} | "
              f"{statistics.median(ratios):.3f} | {ratios[-1]:.3f} |")


if __name__ == "__main__":
    main()
