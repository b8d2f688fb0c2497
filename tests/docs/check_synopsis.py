#!/usr/bin/python3
"""docs/simulator.md's synopsis of quorvel-sim is the one its --help gives, made from the options' table.

usage: check_synopsis.py QUORVEL_SIM MARKDOWN [--write]

The block is the fenced one after the comment that names check_synopsis.py. Exit status 1 when
it differs (the block --help gives is printed; --write puts it into the file), 2 on bad arguments.
"""
import re
import subprocess
import sys

MARK = "tests/docs/check_synopsis.py"


def synopsis(sim):
    help_text = subprocess.run([sim, "--help"], check=True, capture_output=True,
                               text=True).stdout
    lines = help_text.split("\n\n", 1)[0].splitlines()
    lead = len("usage: ")
    if not lines or not lines[0].startswith("usage: "):
        sys.exit(f"check_synopsis: {sim} --help does not begin with 'usage: '")
    return "".join(line[lead:] + "\n" for line in lines)


def main():
    args = [a for a in sys.argv[1:] if a != "--write"]
    if len(args) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        sys.exit(2)
    sim, readme = args
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    block = re.compile(r"(<!--[^\n]*" + re.escape(MARK) + r"[^\n]*-->\n```text\n)(.*?)(```\n)",
                       re.S)
    found = block.search(text)
    if not found:
        sys.exit(f"check_synopsis: {readme} has no synopsis block after a comment naming {MARK}")
    want = synopsis(sim)
    if found.group(2) == want:
        print(f"check_synopsis: {readme}'s synopsis is quorvel-sim --help's")
        return
    if "--write" in sys.argv[1:]:
        with open(readme, "w", encoding="utf-8") as f:
            f.write(text[:found.start(2)] + want + text[found.end(2):])
        print(f"check_synopsis: {readme}'s synopsis rewritten")
        return
    print(f"check_synopsis: {readme}'s synopsis differs from quorvel-sim --help's, which is:\n"
          f"{want}(tests/docs/check_synopsis.py QUORVEL_SIM {readme} --write puts it there)")
    sys.exit(1)


main()
