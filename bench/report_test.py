#!/usr/bin/python3
"""bench/report.py's machine states: a run whose limit took 1.25 times the least run's or more is
named, and the ratios over the other runs are given alone; runs all in one state name none.

usage: bench/report_test.py   (exit 0 when every case holds)
"""
import json
import os
import subprocess
import sys
import tempfile

REPORT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "report.py")


def run_json(limit_ns, frame_ns):
    """One run's --benchmark_out with a command panel of 1,000 rows: its frame and limit."""
    def bench(name, ns):
        return {"name": f"BM_CommandPanel{name}/rows:1000_min", "run_name":
                f"BM_CommandPanel{name}/rows:1000", "run_type": "aggregate",
                "aggregate_name": "min", "cpu_time": ns, "time_unit": "ns",
                "host_calls": 2037, "allocs_per_frame": 0}
    return {"context": {}, "benchmarks": [bench("Frame", frame_ns), bench("Limit", limit_ns)]}


def report(runs):
    with tempfile.TemporaryDirectory() as folder:
        paths = []
        for i, (limit, frame) in enumerate(runs):
            paths.append(os.path.join(folder, f"run-{i}.json"))
            with open(paths[-1], "w") as f:
                json.dump(run_json(limit, frame), f)
        done = subprocess.run([sys.executable, REPORT, *paths], capture_output=True, text=True)
        if done.returncode != 0:
            sys.exit(f"report.py exited {done.returncode}: {done.stderr}")
        return done.stdout


CASES = [
    # (runs as (limit ns, frame ns), a text the report must hold, a text it must not)
    ([(4400, 6300), (7200, 12200), (4300, 6200)],
     "Runs 2 of 3 were on a slower machine", None),
    ([(4400, 6300), (7200, 12200), (4300, 6200)], "1000 rows 1.43-1.44", "1.69"),
    # 1.25 times exactly is still the same machine; a little more is not
    ([(4000, 6000), (5000, 8000)], None, "slower machine"),
    ([(4000, 6000), (5004, 8000)], "Runs 2 of 2", None),
    # all slow, or all alike: no run stands out
    ([(7200, 12200), (7100, 12000)], None, "slower machine"),
]


def main():
    failed = 0
    for runs, must, must_not in CASES:
        out = report(runs)
        if must and must not in out:
            print(f"{runs}: the report lacks {must!r}:\n{out}")
            failed = 1
        if must_not and must_not in out.split("were on a slower machine")[-1]:
            print(f"{runs}: the report holds {must_not!r}:\n{out}")
            failed = 1
    return failed


if __name__ == "__main__":
    sys.exit(main())
