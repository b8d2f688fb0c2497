#!/usr/bin/env python3
"""Every file or folder of the repository that a Markdown file names exists.

usage: check_paths.py ROOT MARKDOWN...

A name is a link's target (taken from the Markdown file's own folder) or a backquoted text that
starts with one of the repository's top folders (src/, sim/, tests/, bench/, fuzz/, docs/,
scripts/, examples/, packaging/, cmake/, web/, .ci/). Names with a placeholder (<area>, *,
NAME, ...) or under build/ are patterns or outputs, not files, and are passed over; a name
followed by ":LINE" or "(...)" is taken without it.
"""
import os
import re
import sys

TOP = ("src/", "sim/", "tests/", "bench/", "fuzz/", "docs/", "scripts/", "examples/",
       "packaging/", "cmake/", "web/", ".ci/")
QUOTED = re.compile(r"`([^`\s]+)`")
LINK = re.compile(r"\]\(([^)\s#]+)")
PLACEHOLDER = re.compile(r"[<>*{}$|]|\bNAME\b|\.\.\.|\bN\b")


def names(text):
    """(name, whether it is a link target, taken from the document's own folder)."""
    for m in QUOTED.finditer(text):
        yield m.group(1), False
    for m in LINK.finditer(text):
        yield m.group(1), True


def main(argv):
    if len(argv) < 3 or argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 0 if len(argv) > 1 and argv[1] in ("-h", "--help") else 2
    root = argv[1]
    missing = []
    for doc in argv[2:]:
        base = os.path.dirname(doc)
        with open(doc, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                for name, link in names(line):
                    name = re.sub(r":\d+.*$", "", name).rstrip(".,;")
                    if PLACEHOLDER.search(name) or "://" in name or name.startswith("#"):
                        continue
                    if link:
                        path = os.path.normpath(os.path.join(base, name))
                    elif name.startswith(TOP):
                        path = os.path.join(root, name)
                    else:
                        continue
                    if not os.path.exists(path):
                        missing.append(f"{os.path.relpath(doc, root)}:{number}: {name} does not exist")
    for line in missing:
        print(line)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
