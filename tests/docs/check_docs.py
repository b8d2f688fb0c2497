#!/usr/bin/env python3
"""Runs the examples of the docs and checks their output.

usage: check_docs.py SIM ROOT MARKDOWN...

Marked blocks of each Markdown file:
  <!-- check: shell -->        a ```sh block of "$ command" lines, each followed by its exact
                               output (stdout and stderr); run by bash in a scratch directory that
                               links examples/, docs/ and tests/ of ROOT, with SIM's directory first
                               on PATH.
  <!-- check: scenario NAME --> a ```json block: the scenario NAME.json, written to that directory.
  <!-- check: trace-of NAME --> a ``` block of trace lines: each must be a line of NAME.json's
                               trace, in this order ("..." lines stand for any lines).
"""
import os
import re
import subprocess
import sys
import tempfile

MARK = re.compile(r"^<!-- check: (shell|scenario|trace-of)(?: (\S+))? -->$")


def blocks(path):
    """(line number, kind, name, lines of the fenced block after the mark)."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    found = []
    for i, line in enumerate(lines):
        m = MARK.match(line)
        if not m:
            continue
        if i + 1 >= len(lines) or not lines[i + 1].startswith("```"):
            raise SystemExit(f"{path}:{i + 1}: a check mark not followed by a fenced block")
        end = i + 2
        while end < len(lines) and lines[end] != "```":
            end += 1
        found.append((i + 1, m.group(1), m.group(2), lines[i + 2:end]))
    return found


def run(command, cwd, env):
    done = subprocess.run(["bash", "-c", command], cwd=cwd, env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, timeout=120)
    output = done.stdout.decode("utf-8", "replace").rstrip("\n")
    return output.split("\n") if output else []  # a command that prints nothing: no lines


def check_shell(where, block, cwd, env):
    failures = []
    commands = []
    for line in block:
        if line.startswith("$ "):
            commands.append((line[2:], []))
        elif commands:
            commands[-1][1].append(line)
    if not commands:
        failures.append(f"{where}: a shell block without a command")
    for command, expected in commands:
        got = run(command, cwd, env)
        if got != expected:
            failures.append(f"{where}: $ {command}\n  expected:\n    " + "\n    ".join(expected) +
                            "\n  got:\n    " + "\n    ".join(got))
    return failures


def check_trace(where, name, block, cwd, env):
    trace = run(f"quorvel-sim {name}.json --trace -", cwd, env)
    at = 0
    for line in block:
        if line.strip() == "...":
            continue
        while at < len(trace) and trace[at] != line:
            at += 1
        if at == len(trace):
            return [f"{where}: not in {name}.json's trace (in this order): {line}"]
        at += 1
    return []


def main():
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    sim, root, files = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3:]
    env = dict(os.environ, PATH=os.path.dirname(os.path.abspath(sim)) + os.pathsep +
               os.environ.get("PATH", ""))
    failures = []
    checked = 0
    with tempfile.TemporaryDirectory(prefix="quorvel-docs-") as cwd:
        for linked in ("examples", "docs", "tests"):
            os.symlink(os.path.join(root, linked), os.path.join(cwd, linked))
        for path in files:
            for number, kind, name, block in blocks(path):
                where = f"{os.path.relpath(path, root)}:{number}"
                checked += 1
                if kind == "shell":
                    failures += check_shell(where, block, cwd, env)
                elif kind == "scenario":
                    with open(os.path.join(cwd, name + ".json"), "w", encoding="utf-8") as f:
                        f.write("\n".join(block) + "\n")
                else:
                    failures += check_trace(where, name, block, cwd, env)
    for failure in failures:
        print(failure)
    print(f"check_docs: {checked} checked blocks in {len(files)} files, {len(failures)} failing")
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
