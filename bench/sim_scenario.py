#!/usr/bin/python3
"""A scenario for timing the simulator: a command panel of ROWS rows drawn for FRAMES frames.

usage: bench/sim_scenario.py ROWS FRAMES > FILE.json   (then quorvel-sim FILE.json [--trace T])

The rows are laid out as the frame benchmarks lay them out: a fifth SA-MP commands (at most the
record's 144), the rest SF plugins and CLEO scripts in halves, as groups of a header and nine
commands (owner kinds by number, 2 plugin and 1 script, which every version of the scenario reader
takes). The input line holds "/he" and the cursor rests on the first row; the chat anchor is the demo's
and the screen 1024x768.
"""
import json
import sys

WORDS = ["help", "pm", "report", "time", "stats", "weather", "car", "tp", "admin", "heal"]
GROUP_ROWS = 10
SAMP_SLOTS = 144


def name(i):
    return f"{WORDS[i % 10]}{i}"


def column(rows, kind, prefix, serial):
    entries, group = [], 0
    while rows > 0:
        take = min(GROUP_ROWS, rows)
        if rows - take == 1:
            take -= 1
        for _ in range(take - 1):
            entries.append({"command": name(serial), "ownerKind": kind, "owner": f"{prefix}{group}"})
            serial += 1
        group += 1
        rows -= take
    return entries, serial


def scenario(rows, frames):
    samp = min(rows // 5, SAMP_SLOTS)
    sf = (rows - samp) // 2
    plugins, serial = column(sf, 2, "plugin", samp)
    scripts, _ = column(rows - samp - sf, 1, "script", serial)
    return {
        "comment": f"{rows} rows of the command panel, drawn for {frames} frames",
        "clock": {"frameMs": 20},
        "samp": {"chatAnchor": 180, "commands": [name(i) for i in range(samp)]},
        "registry": plugins + scripts,
        "steps": [
            {"repeat": 101, "comment": "the catalogue is ready after 2000 ms"},
            {"set": {"inputOpen": True, "inputText": "/he", "cursor": [60, 244]},
             "repeat": frames},
        ],
    }


def main():
    if len(sys.argv) != 3 or not all(a.isdigit() for a in sys.argv[1:]):
        sys.exit(__doc__.strip().splitlines()[2])
    rows, frames = int(sys.argv[1]), int(sys.argv[2])
    if rows < 5:
        sys.exit("sim_scenario.py: ROWS must be at least 5")
    json.dump(scenario(rows, frames), sys.stdout, indent=1)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
