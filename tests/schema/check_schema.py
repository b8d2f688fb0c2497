#!/usr/bin/env python3
"""The scenario schema against the scenario files and against quorvel-sim.

usage: check_schema.py SIM SCHEMA FILE...

Checks that SCHEMA is a valid draft 2020-12 schema with a description on every property, that
every FILE validates, and that the schema and quorvel-sim agree on each case of the table below:
both reject every bad case, both accept every good one. Prints the agreement table.
"""
import json
import subprocess
import sys

import jsonschema

COMMANDS_145 = [f"c{i}" for i in range(145)]

# (name, scenario, valid): one case per line.
CASES = [
    ("unknown top-level key", {"stpes": []}, False),
    ("unknown set key", {"steps": [{"set": {"inputtext": "/"}}]}, False),
    ("unknown samp key", {"samp": {"menu": True}}, False),
    ("top level not an object", [], False),
    ("steps not a list", {"steps": {}}, False),
    ("boolean as a number", {"samp": {"inputOpen": 1}}, False),
    ("cursor of one number", {"steps": [{"set": {"cursor": [1]}}]}, False),
    ("cursor of three numbers", {"steps": [{"set": {"cursor": [1, 2, 3]}}]}, False),
    ("cursor with a fraction", {"steps": [{"set": {"cursor": [1.5, 2]}}]}, False),
    ("cursor beyond int32", {"steps": [{"set": {"cursor": [2147483648, 0]}}]}, False),
    ("gameByte 256", {"steps": [{"set": {"gameByte": 256}}]}, False),
    ("sampfuncsVersion -1", {"sampfuncsVersion": -1}, False),
    ("sampfuncsVersion 2^32", {"sampfuncsVersion": 4294967296}, False),
    ("clock.frameMs with a fraction", {"clock": {"frameMs": 1.5}}, False),
    ("unknown clock key", {"clock": {"speed": 2}}, False),
    ("button middle", {"steps": [{"set": {"buttons": ["middle"]}}]}, False),
    ("probe mouse", {"steps": [{"probe": ["mouse"]}]}, False),
    ("message without msg", {"steps": [{"messages": [{"wParam": 1}]}]}, False),
    ("message msg -1", {"steps": [{"messages": [{"msg": -1}]}]}, False),
    ("message lParam 2^31", {"steps": [{"messages": [{"msg": 256, "lParam": 2147483648}]}]}, False),
    ("message window desktop", {"steps": [{"messages": [{"msg": 256, "window": "desktop"}]}]}, False),
    ("advanceMs -1", {"steps": [{"advanceMs": -1}]}, False),
    ("loop as a text", {"steps": [{"loop": "yes"}]}, False),
    ("repeat -1", {"steps": [{"repeat": -1}]}, False),
    ("repeat 100000001", {"steps": [{"repeat": 100000001}]}, False),
    ("capture leaving its directory", {"steps": [{"capture": "../x"}]}, False),
    ("capture empty", {"steps": [{"capture": ""}]}, False),
    ("capture starting with a dot", {"steps": [{"capture": ".hidden"}]}, False),
    ("capture of 101 letters", {"steps": [{"capture": "a" * 101}]}, False),
    ("font height as a text", {"font": {"height": "12"}}, False),
    ("font width as a text", {"font": {"widths": {"x": "wide"}}}, False),
    ("font width key above U+00FF", {"font": {"widths": {"\u0101": 3}}}, False),
    ("font as an empty text", {"font": ""}, False),
    ("font as a number", {"font": 12}, False),
    ("unknown font key", {"font": {"size": 12}}, False),
    ("screen width 8", {"screen": {"width": 8}}, False),
    ("screen height 4097", {"screen": {"height": 4097}}, False),
    ("inputText above U+00FF", {"samp": {"inputText": "\u0100"}}, False),
    ("12 recalls", {"samp": {"recalls": [str(i) for i in range(12)]}}, False),
    ("145 commands", {"samp": {"commands": COMMANDS_145}}, False),
    ("command as a number", {"samp": {"commands": [5]}}, False),
    ("recallCount beyond int32", {"samp": {"recallCount": 2147483648}}, False),
    ("registry not a list", {"registry": {}}, False),
    ("registry entry without command", {"registry": [{"ownerKind": 2}]}, False),
    ("registry command above U+00FF", {"registry": [{"command": "\u20ac"}]}, False),
    ("ownerKind of another name", {"registry": [{"command": "a", "ownerKind": "cleo"}]}, False),
    ("ownerKind with a fraction", {"registry": [{"command": "a", "ownerKind": 1.5}]}, False),
    ("owner as a number", {"registry": [{"command": "a", "ownerKind": 2, "owner": 5}]}, False),
    ("unknown registry key", {"registry": [{"command": "a", "kind": 2}]}, False),
    ("comment as a number", {"steps": [{"comment": 3}]}, False),
    ("$schema as a number", {"samp": {"$schema": 3}}, False),
    ("nullHost of an unknown object", {"steps": [{"set": {"nullHost": ["gpu"]}}]}, False),
    ("notes in every object",
     {"$schema": "x", "comment": "c", "clock": {"comment": "c"}, "font": {"comment": "c"},
      "screen": {"comment": "c"}, "samp": {"comment": "c"},
      "registry": [{"comment": "c", "command": "a"}],
      "steps": [{"comment": "c", "set": {"comment": "c"}, "messages": [{"comment": "c", "msg": 1}]}]},
     True),
    ("ownerKind by name, null owner",
     {"registry": [{"command": "a", "ownerKind": "script", "owner": "s"},
                   {"command": "b", "ownerKind": "plugin", "owner": None},
                   {"command": "c", "ownerKind": 7}]}, True),
    ("144 commands and 11 recalls",
     {"samp": {"commands": COMMANDS_145[:144], "recalls": [str(i) for i in range(11)]}}, True),
    ("byte strings", {"samp": {"inputText": "\u00e9\u0000\u00ff"}, "font": {"widths": {"\u00e9": 1}}}, True),
    ("extremes", {"sampfuncsVersion": 4294967295, "clock": {"startMs": 4294967295, "frameMs": 0},
                  "steps": [{"repeat": 0, "capture": "a.b-c_d",
                             "set": {"cursor": [-2147483648, 2147483647], "gameByte": 255}}]}, True),
]


def described(schema, place="schema"):
    """Places of properties without a description."""
    missing = []
    if isinstance(schema, dict):
        for key, sub in schema.get("properties", {}).items():
            target = sub
            if "$ref" in sub and "description" not in sub:
                target = ROOT
                for part in sub["$ref"].lstrip("#/").split("/"):
                    target = target[part]
            if "description" not in target:
                missing.append(f"{place}.properties.{key}")
        for key, sub in schema.items():
            if isinstance(sub, (dict, list)):
                missing += described(sub, f"{place}.{key}")
    elif isinstance(schema, list):
        for i, sub in enumerate(schema):
            missing += described(sub, f"{place}[{i}]")
    return missing


def sim_verdict(sim, scenario):
    done = subprocess.run([sim, "-"], input=json.dumps(scenario).encode(), stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=60)
    err = done.stderr.decode("utf-8", "replace").strip()
    return done.returncode, err


def main():
    global ROOT
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    sim, schema_path, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(schema_path, encoding="utf-8") as f:
        ROOT = json.load(f)
    jsonschema.Draft202012Validator.check_schema(ROOT)
    validator = jsonschema.Draft202012Validator(ROOT)
    failures = [f"no description: {place}" for place in described(ROOT)]

    for path in files:
        with open(path, encoding="utf-8") as f:
            for error in validator.iter_errors(json.load(f)):
                failures.append(f"{path}: {error.json_path}: {error.message}")

    print("| case | schema | quorvel-sim |")
    print("|---|---|---|")
    for name, scenario, valid in CASES:
        errors = sorted(validator.iter_errors(scenario), key=lambda e: len(list(e.path)))
        status, err = sim_verdict(sim, scenario)
        schema_says = "valid" if not errors else f"{errors[0].json_path}: {errors[0].message}"
        sim_says = "exit 0" if status == 0 else f"exit {status}: {err}"
        if len(schema_says) > 90:
            schema_says = schema_says[:87] + "..."
        print(f"| {name} | {schema_says} | {sim_says} |")
        if valid and (errors or status != 0):
            failures.append(f"{name}: expected valid; schema: {schema_says}; quorvel-sim: {sim_says}")
        if not valid and (not errors or status != 2 or "\n" in err):
            failures.append(f"{name}: expected rejected by both; schema: {schema_says}; "
                            f"quorvel-sim: {sim_says}")
    for failure in failures:
        print(failure)
    print(f"check_schema: {len(files)} files, {len(CASES)} cases, {len(failures)} failing")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
