#!/usr/bin/python3
"""Results of a quorvel-bench run: the table for docs/performance.md and the plot of frame times.

usage: bench/report.py RESULTS.json [--plot PNG]   (Debian's python3, for python3-matplotlib)

RESULTS.json is the benchmark's --benchmark_out (JSON). With repetitions, the "min" aggregate is
used (other work on the machine only adds time), else the median; without, the single run.
Prints Markdown.
"""
import argparse
import json
import re
import sys

NAME = re.compile(r"^BM_(\w+?)/(\w+):(\d+)(?:_(\w+))?$")


def load(path):
    with open(path) as f:
        data = json.load(f)
    runs, aggregates = {}, {}
    preference = {"median": 1, "min": 2}
    for b in data["benchmarks"]:
        m = NAME.match(b["name"])
        if not m or b.get("error_occurred"):
            continue
        key = (m.group(1), int(m.group(3)))
        if b.get("run_type") == "aggregate":
            rank = preference.get(b.get("aggregate_name"), 0)
            if rank > preference.get(aggregates.get(key, {}).get("aggregate_name"), 0):
                aggregates[key] = b
        else:
            runs.setdefault(key, b)
    return data["context"], {**runs, **aggregates}


def ns(b):
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
    return b["cpu_time"] * scale


def fmt_ns(v):
    if v >= 1e6:
        return f"{v / 1e6:.2f} ms"
    if v >= 1e3:
        return f"{v / 1e3:.1f} µs"
    return f"{v:.0f} ns"


def panel_rows(results, panel):
    sizes = sorted(n for (name, n) in results if name == f"{panel}Frame")
    rows = []
    for n in sizes:
        frame, replay = results.get((f"{panel}Frame", n)), results.get((f"{panel}Limit", n))
        if frame is None or replay is None:
            continue
        rows.append((n, frame, replay))
    return rows


def table(results):
    out = ["| panel | rows | host calls | plugin frame | per row | replay | plugin / replay "
           "| allocations per frame |",
           "|---|---:|---:|---:|---:|---:|---:|---:|"]
    for panel, label in (("CommandPanel", "command"), ("RecallPanel", "recall")):
        for n, frame, replay in panel_rows(results, panel):
            out.append(f"| {label} | {n} | {int(frame['host_calls'])} | {fmt_ns(ns(frame))} "
                       f"| {ns(frame) / n:.1f} ns | {fmt_ns(ns(replay))} "
                       f"| {ns(frame) / ns(replay):.2f} | {frame['allocs_per_frame']:g} |")
    out += ["", "| commands | catalogue build | per command |", "|---:|---:|---:|"]
    for (name, n), b in sorted(results.items()):
        if name == "CatalogBuild":
            out.append(f"| {n} | {fmt_ns(ns(b))} | {ns(b) / n:.0f} ns |")
    return "\n".join(out)


def plot(results, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig, axes = plt.subplots(1, 2, figsize=(11, 4.5), gridspec_kw={"width_ratios": [4, 3]})
    for ax, (panel, title) in zip(axes, (("CommandPanel", "Command panel"),
                                         ("RecallPanel", "Recall panel"))):
        rows = panel_rows(results, panel)
        xs = range(len(rows))
        width = 0.38
        plugin = [ns(f) / 1e3 for _, f, _ in rows]
        replay = [ns(r) / 1e3 for _, _, r in rows]
        ax.bar([x - width / 2 for x in xs], plugin, width, label="plugin frame", color="#A0661D")
        ax.bar([x + width / 2 for x in xs], replay, width, label="direct limit",
               color="#5A7D9A")
        for x, p, r in zip(xs, plugin, replay):
            ax.annotate(f"{p / r:.2f}", (x, max(p, r)), ha="center", va="bottom",
                        xytext=(0, 3), textcoords="offset points", fontsize=8)
        ax.set_xticks(list(xs), [str(n) for n, _, _ in rows])
        # The command panel spans three decades; the recall panel's 1 to 11 rows do not.
        if max(plugin + replay) / min(plugin + replay) > 20:
            ax.set_yscale("log")
            ax.set_ylabel("time per frame (µs, log scale)")
        else:
            ax.set_ylabel("time per frame (µs)")
        ax.set_xlabel("rows drawn")
        ax.set_title(f"{title} (ratio above the bars)")
        ax.legend(loc="upper left", fontsize=8)
    fig.tight_layout()
    fig.savefig(path, dpi=110)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("results")
    parser.add_argument("--plot", metavar="PNG")
    args = parser.parse_args()
    try:
        context, results = load(args.results)
    except (OSError, ValueError, KeyError) as error:
        sys.exit(f"report.py: {args.results}: {error}")
    print(table(results))
    if args.plot:
        plot(results, args.plot)


if __name__ == "__main__":
    main()
