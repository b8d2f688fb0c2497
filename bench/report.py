#!/usr/bin/python3
"""Results of quorvel-bench runs: the table for docs/performance.md and the plot of frame cost.

usage: bench/report.py RUN.json [RUN.json ...] [--plot PNG]
       bench/report.py --from-doc docs/performance.md --plot PNG
(Debian's python3, for the plot python3-matplotlib)

Each RUN.json is one run's --benchmark_out (JSON). Within a run, the "min" aggregate over its
repetitions is used (other work on the machine only adds time), else the median, else the single
run. Across runs, each size's plugin / limit ratio is given as min / median / max, and the times
as the least of the runs. Runs in which the machine was slower (the command panel's limit at
its largest size more than SLOWER times the least run's) are named under the table, with the
ratios over the other runs alone. Prints Markdown. The plot is drawn from the table's own rows: with
--from-doc, from the panel table as it stands in the document, so the picture shows exactly the
figures the page gives.
"""
import argparse
import json
import re
import statistics
import sys

NAME = re.compile(r"^BM_(\w+?)/(\w+):(\d+)(?:_(\w+))?$")
PANELS = (("CommandPanel", "command"), ("RecallPanel", "recall"))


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


def panel_rows(all_results, panel):
    """Per size: (rows, host calls, least frame ns, least limit ns, ratios, most allocations)."""
    sizes = sorted({n for results in all_results for (name, n) in results
                    if name == f"{panel}Frame"})
    rows = []
    for n in sizes:
        pairs = [(r[(f"{panel}Frame", n)], r[(f"{panel}Limit", n)]) for r in all_results
                 if (f"{panel}Frame", n) in r and (f"{panel}Limit", n) in r]
        if not pairs:
            continue
        ratios = [ns(f) / ns(l) for f, l in pairs]
        rows.append((n, int(pairs[0][0]["host_calls"]), min(ns(f) for f, _ in pairs),
                     min(ns(l) for _, l in pairs), ratios,
                     max(f["allocs_per_frame"] for f, _ in pairs)))
    return rows


# A run whose limit took this much longer than the least run's was on a slower machine: the limit
# is the same code in every run, so only the machine can have changed.
SLOWER = 1.25


def slower_runs(all_results):
    """The 1-based numbers of the runs whose largest command limit is SLOWER times the least."""
    sizes = sorted(n for r in all_results for (name, n) in r if name == "CommandPanelLimit")
    if not sizes:
        return []
    key = ("CommandPanelLimit", sizes[-1])
    limits = [ns(r[key]) if key in r else None for r in all_results]
    least = min(v for v in limits if v is not None)
    return [i + 1 for i, v in enumerate(limits) if v is not None and v > SLOWER * least]


def state_lines(all_results):
    slow = slower_runs(all_results)
    if not slow or len(slow) == len(all_results):
        return []
    fast = [r for i, r in enumerate(all_results) if i + 1 not in slow]
    out = ["", f"Runs {', '.join(map(str, slow))} of {len(all_results)} were on a slower machine "
           f"(the command limit more than {SLOWER} times the least run's); over the other "
           f"{len(fast)} alone, plugin / limit:"]
    for panel, label in PANELS:
        spans = [f"{n} rows {min(ratios):.2f}-{max(ratios):.2f}"
                 for n, _, _, _, ratios, _ in panel_rows(fast, panel)]
        out.append(f"- {label}: {', '.join(spans)}")
    return out


def table(all_results):
    out = [f"Over {len(all_results)} run(s).", "",
           "| panel | rows | host calls | plugin frame | limit | per row (plugin) "
           "| plugin / limit: min | median | max | allocations per frame |",
           "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|"]
    for panel, label in PANELS:
        for n, calls, frame, limit, ratios, allocs in panel_rows(all_results, panel):
            out.append(f"| {label} | {n} | {calls} | {fmt_ns(frame)} | {fmt_ns(limit)} "
                       f"| {frame / n:.1f} ns | {min(ratios):.2f} "
                       f"| {statistics.median(ratios):.2f} | {max(ratios):.2f} | {allocs:g} |")
    out += state_lines(all_results)
    peers = sorted({n for r in all_results for (name, n) in r if name == "ImGuiTable"})
    if peers:
        out += ["", "| rows | plugin frame | Dear ImGui | ImGui / plugin | ImGui, list clipper "
                "| clipper / plugin | ImGui allocations per frame |",
                "|---:|---:|---:|---:|---:|---:|---:|"]
    for n in peers:
        def least(name):
            got = [ns(r[(name, n)]) for r in all_results if (name, n) in r]
            return min(got) if got else float("nan")
        frame, imgui, clipped = (least("CommandPanelFrame"), least("ImGuiTable"),
                                 least("ImGuiClippedTable"))
        allocs = max(r[(name, n)]["allocs_per_frame"] for r in all_results
                     for name in ("ImGuiTable", "ImGuiClippedTable") if (name, n) in r)
        out.append(f"| {n} | {fmt_ns(frame)} | {fmt_ns(imgui)} | {imgui / frame:.1f} "
                   f"| {fmt_ns(clipped)} | {clipped / frame:.1f} | {allocs:g} |")
    builds = sorted({n for r in all_results for (name, n) in r if name == "CatalogBuild"})
    out += ["", "| commands | catalogue build | per command | growth per 10x |",
            "|---:|---:|---:|---:|"]
    previous = None
    for n in builds:
        least = min(ns(r[("CatalogBuild", n)]) for r in all_results if ("CatalogBuild", n) in r)
        growth = f"{least / n / previous:.2f}" if previous else "-"
        out.append(f"| {n} | {fmt_ns(least)} | {least / n:.0f} ns | {growth} |")
        previous = least / n
    return "\n".join(out)


def plot_points(all_results):
    """Per panel label: (rows, plugin frame ns, limit ns, median ratio), as the table gives them."""
    return {label: [(n, frame, limit, statistics.median(ratios))
                    for n, _, frame, limit, ratios, _ in panel_rows(all_results, panel)]
            for panel, label in PANELS}


TIME = re.compile(r"^([0-9.]+) (ns|µs|ms)$")


def doc_points(path):
    """The same points read back from the panel table of a Markdown page (docs/performance.md)."""
    scale = {"ns": 1.0, "µs": 1e3, "ms": 1e6}
    points = {label: [] for _, label in PANELS}
    with open(path, encoding="utf-8") as f:
        for line in f:
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) != 10 or cells[0] not in points or not cells[1].isdigit():
                continue
            frame, limit = TIME.match(cells[3]), TIME.match(cells[4])
            if not frame or not limit:
                raise ValueError(f"a time that is not N ns, µs or ms: {line.strip()}")
            points[cells[0]].append((int(cells[1]), float(frame[1]) * scale[frame[2]],
                                     float(limit[1]) * scale[limit[2]], float(cells[7])))
    if not all(points.values()):
        raise ValueError("no panel table (panel | rows | host calls | plugin frame | limit ...)")
    return points


def plot(points, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig, axes = plt.subplots(1, 2, figsize=(11, 4.5))
    for ax, (panel, label) in zip(axes, PANELS):
        rows = points[label]
        sizes = [n for n, *_ in rows]
        ax.plot(sizes, [frame / n for n, frame, _, _ in rows], "o-", color="#A0661D",
                label="plugin frame")
        ax.plot(sizes, [limit / n for n, _, limit, _ in rows], "s--", color="#5A7D9A",
                label="same-drawing limit")
        for n, frame, _, median in rows:
            ax.annotate(f"{median:.2f}", (n, frame / n), ha="center",
                        va="bottom", xytext=(0, 4), textcoords="offset points", fontsize=8)
        ax.set_xscale("log")
        ax.set_yscale("log")
        ax.set_xlabel("rows drawn (log scale)")
        ax.set_ylabel("time per row (ns, log scale)")
        ax.set_title(f"{label.capitalize()} panel (median ratio above the plugin)")
        ax.legend(loc="upper right", fontsize=8)
    fig.tight_layout()
    # No date or software version in the file: the same figures give the same picture.
    fig.savefig(path, dpi=110, metadata={"Software": None})


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("results", nargs="*")
    parser.add_argument("--plot", metavar="PNG")
    parser.add_argument("--from-doc", metavar="MD",
                        help="plot the panel table of this page instead of runs")
    args = parser.parse_args()
    if args.from_doc:
        if args.results or not args.plot:
            parser.error("--from-doc takes --plot PNG and no runs")
        try:
            plot(doc_points(args.from_doc), args.plot)
        except (OSError, ValueError) as error:
            sys.exit(f"report.py: {args.from_doc}: {error}")
        return
    if not args.results:
        parser.error("no RUN.json given")
    all_results = []
    for path in args.results:
        try:
            all_results.append(load(path)[1])
        except (OSError, ValueError, KeyError) as error:
            sys.exit(f"report.py: {path}: {error}")
    print(table(all_results))
    if args.plot:
        plot(plot_points(all_results), args.plot)


if __name__ == "__main__":
    main()
