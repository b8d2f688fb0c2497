#!/usr/bin/env python3
"""The settings table: quorvel.ini files beside the plugin module, each run through a scenario
that shows both panels, and what the plugin made of it (the two switches, the web site in the
credits, its console lines) against what is expected. Natively the simulated host reads the
file; with --wine-sim the Windows build reads it under Wine through Wine's own kernel32, and
both runs must give the expected result and the same trace, byte for byte.

A second table, the looks: each file through --looks-scenario, and the font the plugin asks for,
the colours it draws in, the command table's lines and its console lines.

usage: settings_table.py --sim SIM --plugin MODULE --settings-docs TOOL --scenario JSON
                         --looks-scenario JSON --refused-scenario JSON --shipped-ini INI
                         --work DIR
                         [--wine-sim SIM.EXE --wine-plugin quorvel.sf [--wine-prefix DIR]]
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys

DEFAULT_SITE = "quorvel.example"
TAGGED_HEAD = "{FFA0661D}Author: {B4FFFFFF}BARDO_KELLAN {FFA0661D}Visit website: {B4FFFFFF}"
COMPLAINT = "{FFA0661D}Quorvel {FFFFFF}quorvel.ini: "
ON_USED = "; on is used"
SITE_USED = "; " + DEFAULT_SITE + " is used"
NO_SITE = "-"  # neither panel drawn
UNKNOWN = " is no setting"
NOT_USED = "; it is not used"
NO_EQUALS = " has no ="
NO_SECTION = " is in no section, as the [overlay] line is commented out (;[overlay]) or missing"
UNREADABLE = "cannot be read (a folder, or not allowed); the defaults are used"
REFUSAL = "{FFA0661D}Quorvel {FF32CD32}doesn't work {FFA0661D}with SF version {FF32CD32}< 5.3"


def ini(text):
    return text.encode("latin-1")


UTF16_FILE = "\ufeff[overlay]\r\ncommandPanel = off\r\nwebsite = caf\xe9 \u20ac.example\r\n"
FIFO = "fifo"  # a FIFO named quorvel.ini, with no writer: neither reader may wait on it
RUN_SECONDS = 300  # a run that takes longer has hung

BAD_FILE = ini("[overlay]\ncommandPanel = maybe\nrecallPanel = maybe\nwebsite =\n")

# name, the file's bytes (None: no file; "shipped": the file as shipped; "uncommented": that file
# with the ';' in front of its section and settings removed, as a player would; "folder": a
# folder named quorvel.ini; "unreadable": a file its reader may not read; FIFO: a FIFO named
# quorvel.ini; ("path", N, bytes): the bytes in a folder that makes the file's path N bytes long),
# then the command panel, the recall panel (on or off), the web site in the credits, and the
# console lines after the greeting.
CASES = [
    ("no-file", None, "on", "on", DEFAULT_SITE, []),
    ("empty-file", b"", "on", "on", DEFAULT_SITE, []),
    ("shipped", "shipped", "on", "on", DEFAULT_SITE, []),
    ("uncommented", "uncommented", "on", "on", DEFAULT_SITE, []),
    ("all-set", ini("[overlay]\ncommandPanel = off\nrecallPanel = off\nwebsite = example.org\n"),
     "off", "off", NO_SITE, []),
    ("site-set", ini("[overlay]\nwebsite = example.org\n"), "on", "on", "example.org", []),
    ("comments", ini("; website = a.example\n[overlay]\n; commandPanel = off\n  ;recallPanel = off\n"
                     "# recallPanel = off\nwebsite = b.example ; the site\n"
                     "commandPanel = off;no comment\nrecallPanel = off ; hide it\n"),
     "on", "off", "b.example", [COMPLAINT + 'commandPanel = "off;no comment" is neither on nor off'
                                + ON_USED,
                                COMPLAINT + "# recallPanel" + UNKNOWN + " (did you mean recallPanel?)"
                                + NOT_USED]),
    ("spaces", ini("  [ overlay ]  \r\n\t commandPanel\t=\t off \r\n recallPanel=off\x1a\r\n"
                   "website =   spaced.example   \r\n"),
     "off", "off", NO_SITE, []),
    ("spaces-site", ini("[overlay]\r\n website   =   spaced.example \t \r\n"), "on", "on",
     "spaced.example", []),
    ("bare-cr", ini("[overlay]\rcommandPanel = off\rwebsite = cr.example"), "off", "on", "cr.example",
     []),
    ("case", ini("[OVERLAY]\nCOMMANDPANEL = Off\nRecallPanel = ON\nWebSite = Case.Example\n"),
     "off", "on", "Case.Example", []),
    ("missing-section", ini("recallPanel = off\n[other]\ncommandPanel = off\nwebsite = x.example\n"
                            "[overlay\nwebsite = y.example\n"),
     "on", "on", DEFAULT_SITE,
     [COMPLAINT + "recallPanel" + NO_SECTION + ON_USED,
      COMPLAINT + "commandPanel is in [other], not in [overlay]" + ON_USED,
      COMPLAINT + "website is in [other], not in [overlay]" + SITE_USED,
      COMPLAINT + "website is in [other], not in [overlay]" + SITE_USED]),
    ("section-twice", ini("[overlay]\nwebsite = first.example\n[Overlay]\ncommandPanel = off\n"),
     "on", "on", "first.example",
     [COMPLAINT + "a second [Overlay] is not read; only the first [overlay] is"]),
    ("duplicate-key", ini("[overlay]\nwebsite = first.example\nwebsite = second.example\n"
                          "recallPanel = off\nrecallPanel = on\n"),
     "on", "off", "first.example",
     [COMPLAINT + "website is set twice in [overlay]; the first is used",
      COMPLAINT + "recallPanel is set twice in [overlay]; the first is used"]),
    ("unknown-key", ini("[overlay]\ncommandpanle = off\nrecallPanel = off\n"), "on", "off",
     DEFAULT_SITE,
     [COMPLAINT + "commandpanle" + UNKNOWN + " (did you mean commandPanel?)" + NOT_USED]),
    ("unknown-far", ini("[overlay]\ncolour = red\n\x01key\x7f = 1\n"), "on", "on", DEFAULT_SITE,
     [COMPLAINT + "colour" + UNKNOWN + NOT_USED, COMPLAINT + "?key?" + UNKNOWN + NOT_USED]),
    ("above-overlay", ini("commandPanel = off\n[overlay]\nrecallPanel = off\n"), "on", "off",
     DEFAULT_SITE, [COMPLAINT + "commandPanel is above [overlay], in no section" + ON_USED]),
    ("no-section", ini("commandPanel = off\n"), "on", "on", DEFAULT_SITE,
     [COMPLAINT + "commandPanel" + NO_SECTION + ON_USED]),
    ("many-unknown", ini("[overlay]\n" + "".join("k%02d = 1\n" % i for i in range(20))), "on", "on",
     DEFAULT_SITE, [COMPLAINT + "k%02d" % i + UNKNOWN + NOT_USED for i in range(16)]
     + [COMPLAINT + "more lines are not used than are named"]),
    ("folder", "folder", "on", "on", DEFAULT_SITE, [COMPLAINT + UNREADABLE]),
    ("unreadable", "unreadable", "on", "on", DEFAULT_SITE, [COMPLAINT + UNREADABLE]),
    # The file's path as the plugin sees it (natively the real path, under Wine Z:\...) exactly
    # at kernel32's limit, and one byte past it.
    ("path-259", ("path", 259, ini("[overlay]\nrecallPanel = off\n")), "on", "off", DEFAULT_SITE,
     []),
    ("path-260", ("path", 260, ini("[overlay]\nrecallPanel = off\n")), "on", "on", DEFAULT_SITE,
     [COMPLAINT + "cannot be read, its path being longer than 259 bytes; the defaults are used"]),
    # A line without '=' is no key to kernel32's lists; the file's bytes show it.
    ("key-alone", ini("[overlay]\nwebsite\nwebsite = later.example\n"), "on", "on", DEFAULT_SITE,
     [COMPLAINT + '"website"' + NO_EQUALS + " (did you mean website?)" + NOT_USED]),
    ("no-equals", ini("[overlay]\nfontSize: 12\r\n  font Tahoma \rrecallPanel off\n"
                      ";commandPanel off\nhello there\n[other]\nwebsite example.org\n"
                      "[OVERLAY]\ncommandPanel off\n"),
     "on", "on", DEFAULT_SITE,
     [COMPLAINT + '"fontSize: 12"' + NO_EQUALS + " (did you mean fontSize = 12?)" + NOT_USED,
      COMPLAINT + '"font Tahoma"' + NO_EQUALS + " (did you mean font = Tahoma?)" + NOT_USED,
      COMPLAINT + '"recallPanel off"' + NO_EQUALS + " (did you mean recallPanel = off?)"
      + NOT_USED,
      COMPLAINT + '"hello there"' + NO_EQUALS + NOT_USED,
      COMPLAINT + "a second [OVERLAY] is not read; only the first [overlay] is"]),
    ("no-equals-slip", ini("\xef\xbb\xbf[overlay]\nmaxrow 20\nrecallPanel = off\n"),
     "on", "off", DEFAULT_SITE,
     [COMPLAINT + '"maxrow 20"' + NO_EQUALS + " (did you mean maxRows = 20?)" + NOT_USED]),
    # Named as the other complaints are, at most 16 lines.
    ("many-no-equals", ini("[overlay]\n" + "".join("k%02d\n" % i for i in range(20))), "on", "on",
     DEFAULT_SITE, [COMPLAINT + '"k%02d"' % i + NO_EQUALS + NOT_USED for i in range(16)]
     + [COMPLAINT + "more lines are not used than are named"]),
    ("quoted", ini("[overlay]\ncommandPanel = \"off\"\nrecallPanel = \"off\nwebsite = 'q.example'\n"),
     "off", "on", "q.example",
     [COMPLAINT + 'recallPanel = ""off" is neither on nor off' + ON_USED]),
    ("bad-values", ini("[overlay]\ncommandPanel = yes\nrecallPanel =\nwebsite =\n"),
     "on", "on", DEFAULT_SITE,
     [COMPLAINT + 'commandPanel = "yes" is neither on nor off' + ON_USED,
      COMPLAINT + 'recallPanel = "" is neither on nor off' + ON_USED,
      COMPLAINT + 'website = "" is empty' + SITE_USED]),
    ("website-64", ini("[overlay]\nwebsite = " + "w" * 64 + "\n"), "on", "on", "w" * 64, []),
    ("website-65", ini("[overlay]\nwebsite = " + "w" * 65 + "\n"), "on", "on", DEFAULT_SITE,
     [COMPLAINT + 'website = "' + "w" * 64 + '..." is longer than 64 bytes' + SITE_USED]),
    ("very-long-value", ini("[overlay]\nrecallPanel = off" + " " * 300 + "x\nwebsite = "
                            + "v" * 70000 + "\n"),
     "on", "on", DEFAULT_SITE,
     [COMPLAINT + 'recallPanel = "off' + " " * 61 + '..." is longer than 255 bytes' + ON_USED,
      COMPLAINT + 'website = "' + "v" * 64 + '..." is longer than 255 bytes' + SITE_USED]),
    ("quoted-256", ini("[overlay]\nwebsite = \"" + "q" * 256 + "\"\n"), "on", "on", DEFAULT_SITE,
     [COMPLAINT + 'website = "' + "q" * 64 + '..." is longer than 255 bytes' + SITE_USED]),
    ("control-byte", ini("[overlay]\nwebsite = a\x01b.example\n"), "on", "on", DEFAULT_SITE,
     [COMPLAINT + 'website = "a?b.example" holds a control character' + SITE_USED]),
    ("non-ascii", ini("[overlay]\nwebsite = caf\xe9 \x80\x81\xa0\xff.example\n"), "on", "on",
     "caf\xe9 \x80\x81\xa0\xff.example", []),
    ("utf8-bytes", ini("[overlay]\nwebsite = caf\xc3\xa9.example\n"), "on", "on",
     "caf\xc3\xa9.example", []),
    ("utf8-bom", ini("\xef\xbb\xbf[overlay]\nwebsite = caf\xc3\xa9 \xe2\x82\xac.example\n"), "on", "on",
     "caf\xe9 \x80.example", []),
    # A zero byte hides the rest of its name or value, but does not end the line.
    ("zero-in-key", ini("[overlay]\ncommandPanel\0junk = off\n"), "off", "on", DEFAULT_SITE, []),
    ("zero-in-value", ini("[overlay]\nwebsite = ff.example\x0c\0\n"), "on", "on", DEFAULT_SITE,
     [COMPLAINT + 'website = "ff.example?" holds a control character' + SITE_USED]),
    ("zero-in-section", ini("[overlay\0]\ncommandPanel = off\n"), "off", "on", DEFAULT_SITE, []),
    # What Notepad saves as "Unicode" and "Unicode big endian".
    ("utf16le-bom", UTF16_FILE.encode("utf-16-le"), "off", "on", "caf\xe9 \x80.example", []),
    ("utf16be-bom", UTF16_FILE.encode("utf-16-be"), "off", "on", "caf\xe9 \x80.example", []),
    ("after-16-mib", ini(("; " + "c" * 1021 + "\n") * (16 * 1024 + 1)
                         + "[overlay]\nrecallPanel = off\n"), "on", "off", DEFAULT_SITE, []),
    ("fifo", FIFO, "on", "on", DEFAULT_SITE, []),
]


# A value of each kind that is none of its kind's, and what the console says of it.
BAD_VALUES = {
    "on-off": ("maybe", lambda low, high: "is neither on nor off"),
    "text": ("", lambda low, high: "is empty"),
    "number": ("x", lambda low, high: "is not a whole number from %d to %d" % (low, high)),
    "number-or-zero": ("x", lambda low, high: "is neither 0 nor a whole number from %d to %d"
                       % (low, high)),
    "colour": ("xyz", lambda low, high: "is not a colour AARRGGBB of 8 hexadecimal digits"),
    "choice": ("middle", lambda low, high: "is neither start nor anywhere"),
}


def key_cases(keys):
    """Rows for every key of the plugin's table: a bad value, the key in another section, and the
    shipped file with its settings uncommented but not its [overlay] line. Each keeps the
    defaults and names the key."""
    cases = []
    for name, kind, low, high, default in keys:
        bad, problem = BAD_VALUES[kind]
        used = "; %s is used" % default
        cases.append(("bad-" + name, ini("[overlay]\n%s = %s\n" % (name, bad)), "on", "on",
                      DEFAULT_SITE,
                      [COMPLAINT + '%s = "%s" %s' % (name, bad, problem(low, high)) + used]))
        cases.append(("elsewhere-" + name, ini("[other]\n%s = %s\n" % (name, default)), "on", "on",
                      DEFAULT_SITE,
                      [COMPLAINT + "%s is in [other], not in [overlay]" % name + used]))
    cases.append(("section-commented", "settings-uncommented", "on", "on", DEFAULT_SITE,
                  [COMPLAINT + name + NO_SECTION + "; %s is used" % default
                   for name, _, _, _, default in keys]))
    return cases


# The looks table. The probe (looks_probe.json) types "/he" over the SA-MP commands help, hello,
# pm and quit and the plugin P's hex and a, the pointer on the row of pm; its last frame is read.
DEFAULT_FONT = ("Small Fonts", 8)
PALETTE = {"accent": "FFA0661D", "panelBackground": "FF141414", "titleText": "E6FFFFFF",
           "entryText": "B4FFFFFF", "dimmedText": "FF464646", "hoverText": "E6F5F5F5",
           "shade": "E61A1A1A"}
ALL_LINES = [" help", " hello", " pm", " quit", " hex", " a"]
USED = "; %s is used"


def looks(text, font=DEFAULT_FONT, colours=None, lines=ALL_LINES, console=()):
    """A case: the file's text, then the font asked for, the palette's changes (None: a colour
    the frame does not show), the lines of the command table (rows and "+K more", column by
    column) and the console lines."""
    palette = {key: colour for key, colour in dict(PALETTE, **(colours or {})).items()
               if colour is not None}
    return (ini("[overlay]\n" + text), font, palette, list(lines), list(console))


def bad(key, value, problem, default):
    return COMPLAINT + '%s = "%s" %s' % (key, value, problem) + USED % default


LOOKS_CASES = [
    ("looks-none", looks("")),
    ("font", looks("font = Tahoma\n", font=("Tahoma", 8))),
    ("font-31", looks("font = " + "F" * 31 + "\n", font=("F" * 31, 8))),
    ("font-32", looks("font = " + "F" * 32 + "\n",
                      console=[bad("font", "F" * 32, "is longer than 31 bytes", "Small Fonts")])),
    ("font-empty", looks("font =\n", console=[bad("font", "", "is empty", "Small Fonts")])),
    ("font-control", looks("font = Ta\x01homa\n", console=[
        bad("font", "Ta?homa", "holds a control character", "Small Fonts")])),
    ("fontSize", looks("fontSize = 12\n", font=("Small Fonts", 12))),
    ("fontSize-4", looks("fontSize = 4\n", font=("Small Fonts", 4))),
    ("fontSize-72", looks("fontSize = 072\n", font=("Small Fonts", 72))),
    ("fontSize-3", looks("fontSize = 3\n", console=[
        bad("fontSize", "3", "is not a whole number from 4 to 72", "8")])),
    ("fontSize-73", looks("fontSize = 73\n", console=[
        bad("fontSize", "73", "is not a whole number from 4 to 72", "8")])),
    ("fontSize-text", looks("fontSize = 12px\nfont = Arial\n", font=("Arial", 8), console=[
        bad("fontSize", "12px", "is not a whole number from 4 to 72", "8")])),
    ("fontSize-sign", looks("fontSize = +12\n", console=[
        bad("fontSize", "+12", "is not a whole number from 4 to 72", "8")])),
    ("colours", looks("accent = FF2060C0\npanelBackground = C0000000\ntitleText = FFFFFF00\n"
                      "entryText = FFE0E0E0\ndimmedText = FF9A9A9A\nhoverText = FF00FF00\n"
                      "shade = 80FF00FF\n",
                      colours={"accent": "FF2060C0", "panelBackground": "C0000000",
                               "titleText": "FFFFFF00", "entryText": "FFE0E0E0",
                               "dimmedText": "FF9A9A9A", "hoverText": "FF00FF00",
                               "shade": "80FF00FF"})),
    ("colour-lower", looks("dimmedText = ff9a9a9a\n", colours={"dimmedText": "FF9A9A9A"})),
    # A box of alpha 0 shows nothing and is not drawn: the frame shows no panelBackground.
    ("colour-clear", looks("panelBackground = 00000000\n", colours={"panelBackground": None})),
    ("colour-7", looks("accent = FFA0661\n", console=[
        bad("accent", "FFA0661", "is not a colour AARRGGBB of 8 hexadecimal digits", "FFA0661D")])),
    ("colour-0x", looks("shade = 0xE61A1A1A\n", console=[
        bad("shade", "0xE61A1A1A", "is not a colour AARRGGBB of 8 hexadecimal digits"
            " (did you mean E61A1A1A?)", "E61A1A1A")])),
    # RRGGBB as the web writes it: the opaque colour it most likely means.
    ("colour-hash-6", looks("accent = #FF8800\n", console=[
        bad("accent", "#FF8800", "is not a colour AARRGGBB of 8 hexadecimal digits"
            " (did you mean FFFF8800?)", "FFA0661D")])),
    ("colour-6", looks("accent = FF8800 ; orange\n", console=[
        bad("accent", "FF8800 ; orange", "is not a colour AARRGGBB of 8 hexadecimal digits"
            " (did you mean FFFF8800?)", "FFA0661D")])),
    ("colour-0x-6", looks("titleText = 0Xff8800\n", console=[
        bad("titleText", "0Xff8800", "is not a colour AARRGGBB of 8 hexadecimal digits"
            " (did you mean FFFF8800?)", "E6FFFFFF")])),
    ("colour-hash-5", looks("accent = #FF880\n", console=[
        bad("accent", "#FF880", "is not a colour AARRGGBB of 8 hexadecimal digits", "FFA0661D")])),
    ("colour-not-hex", looks("titleText = GGFFFFFF\n", console=[
        bad("titleText", "GGFFFFFF", "is not a colour AARRGGBB of 8 hexadecimal digits",
            "E6FFFFFF")])),
    ("matchesOnly", looks("matchesOnly = on\n", lines=[" help", " hello", " hex"])),
    ("matchesOnly-case", looks("matchesOnly = ON\n", lines=[" help", " hello", " hex"])),
    ("matchesOnly-bad", looks("matchesOnly = yes\n", console=[
        bad("matchesOnly", "yes", "is neither on nor off", "off")])),
    ("maxRows-3", looks("maxRows = 3\n", lines=[" help", " hello", " +2 more", " hex", " a"])),
    ("maxRows-1000", looks("maxRows = 1000\n")),
    ("maxRows-0", looks("maxRows = 0\n")),
    ("maxRows-2", looks("maxRows = 2\n", console=[
        bad("maxRows", "2", "is neither 0 nor a whole number from 3 to 1000", "0")])),
    ("maxRows-1001", looks("maxRows = 1001\n", console=[
        bad("maxRows", "1001", "is neither 0 nor a whole number from 3 to 1000", "0")])),
    ("maxRows-minus", looks("maxRows = -1\n", console=[
        bad("maxRows", "-1", "is neither 0 nor a whole number from 3 to 1000", "0")])),
    ("maxRows-and-only", looks("maxRows = 3\nmatchesOnly = on\n",
                               lines=[" help", " hello", " hex"])),
]


def looks_outcome(trace_bytes, last):
    """(font asked for, the palette as drawn, the command table's lines, console lines after the
    greeting) from the looks probe's trace; a colour the frame does not show is left out."""
    lines = [json.loads(line) for line in trace_bytes.decode("ascii").splitlines()]
    console = [line["text"] for line in lines if line["call"] == "LogConsole"][1:]
    fonts = [(line["name"], line["size"]) for line in lines if line["call"] == "CreateNewFont"]
    frame = [line for line in lines if line["frame"] == last]
    seen = {}
    for line in frame:
        call, text = line["call"], line.get("text", "")
        if call == "DrawBorderedBox":
            seen["panelBackground"] = line["fill"]
        elif call == "DrawBox" and "accent" not in seen:  # the first title bar
            seen["accent"] = line["color"]
        elif call == "PrintShadow":
            seen["titleText"] = line["color"]
        elif call == "DrawLine":
            seen["shade"] = line["color"]
        elif call == "Print" and text == " help":
            seen["entryText"] = line["color"]
        elif call == "Print" and text == " quit":
            seen["dimmedText"] = line["color"]
        elif call == "Print" and text == " pm":
            seen["hoverText"] = line["color"]
        elif call == "Print" and text.startswith("{"):
            # The footer's tags: the labels' and the values' colours.
            tags = re.findall(r"\{([0-9A-F]{8})\}", text)
            if tags[0] != seen.get("accent") or tags[1] != line["color"]:
                seen["footer"] = "/".join(tags)
    shown = [line["text"] for line in frame
             if line["call"] == "Print" and not line["a"] and not line["text"].startswith("{")]
    return fonts[0] if fonts else None, seen, shown, console



def outcome(trace_bytes, last):
    """(command, recall, site, console lines after the greeting) from a trace whose last frame,
    with "/" typed, is `last`; the frame before it has nothing typed."""
    lines = [json.loads(line) for line in trace_bytes.decode("ascii").splitlines()]
    console = [line["text"] for line in lines if line["call"] == "LogConsole"][1:]

    def panel(frame):
        drawn = [line for line in lines if line["frame"] == frame and "Draw" in line["call"]]
        footers = [line["text"] for line in lines if line["frame"] == frame
                   and line["call"] == "Print" and line["text"].startswith(TAGGED_HEAD)]
        if not drawn and not footers:
            return "off", None
        return "on", footers[-1][len(TAGGED_HEAD):] if footers else None

    command, command_site = panel(last)
    recall, recall_site = panel(last - 1)
    sites = {site for site in (command_site, recall_site) if site is not None}
    site = sites.pop() if len(sites) == 1 else "/".join(sorted(sites)) or NO_SITE
    return command, recall, site, console


def last_frame(scenario):
    with open(scenario, encoding="utf-8") as text:
        return sum(step.get("repeat", 1) for step in json.load(text)["steps"])


def run(command, trace_path):
    # Output to files, not pipes: a wineserver that the run starts would hold a pipe open, and
    # reading it to its end would wait for the server to quit.
    errors_path = trace_path + ".err"
    with open(trace_path + ".out", "wb") as out, open(errors_path, "wb") as errors:
        try:
            status = subprocess.run(command, stdout=out, stderr=errors,
                                    timeout=RUN_SECONDS).returncode
        except subprocess.TimeoutExpired:
            raise RuntimeError("%s did not end in %d s" % (" ".join(command), RUN_SECONDS))
    if status != 0:
        with open(errors_path, "rb") as errors:
            raise RuntimeError("%s exited %d: %s" % (" ".join(command), status,
                                                     errors.read().decode(errors="replace")))
    with open(trace_path, "rb") as trace:
        return trace.read()


def setting_keys(tool):
    """The plugin's table of keys, as quorvel-settings-docs --keys lists it: (name, kind, low,
    high, default) per key."""
    listed = subprocess.run([tool, "--keys"], stdout=subprocess.PIPE, check=True).stdout
    keys = []
    for line in listed.decode("latin-1").splitlines():
        name, kind, low, high, default = line.split("\t")
        keys.append((name, kind, int(low), int(high), default))
    return keys


def padded(folder, length, seen):
    """`folder` with folders inside it that make the file's path, as `seen` shows a folder's
    path, `length` bytes long."""
    pad = length - len(seen(folder)) - 1 - len("\\quorvel.ini")
    parts = []
    while pad > 0:
        part = min(pad, 200) if pad != 201 else 199  # no folder of length 0 after the cut
        parts.append("p" * part)
        pad -= part + 1
    return os.path.join(folder, *parts)


def place(folder, plugin, content, shipped, keys, seen):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    if isinstance(content, tuple):
        _, length, content = content
        folder = padded(os.path.realpath(folder), length, seen)
        os.makedirs(folder)
        if len(seen(os.path.join(folder, "quorvel.ini"))) != length:
            raise RuntimeError("%s: not %d bytes long" % (folder, length))
    module = os.path.join(folder, os.path.basename(plugin))
    shutil.copyfile(plugin, module)
    ini_path = os.path.join(folder, "quorvel.ini")
    if content == "folder":
        os.makedirs(ini_path)
        return module
    if content == "unreadable":
        with open(ini_path, "wb") as out:
            out.write(b"[overlay]\nrecallPanel = off\n")
        os.chmod(ini_path, 0)
        return module
    if content in ("shipped", "uncommented", "settings-uncommented"):
        with open(shipped, "rb") as text:
            as_shipped = text.read()
        if content != "shipped":
            section = rb"\[|" if content == "uncommented" else b""
            as_shipped, uncommented = re.subn(rb"(?m)^;(?=" + section + rb"\w+ =)", b"", as_shipped)
            expected = len(keys) + (1 if content == "uncommented" else 0)
            if uncommented != expected:
                raise RuntimeError("the shipped quorvel.ini should hold %d commented lines to "
                                   "take the ';' from (of [overlay] and its %d settings); %d found"
                                   % (expected, len(keys), uncommented))
        content = as_shipped
    if content == FIFO:
        os.mkfifo(ini_path)
    elif content is not None:
        with open(ini_path, "wb") as out:
            out.write(content)
    return module


def wine_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def shown(result):
    command, recall, site, console = result
    if len(site) > 24:
        site = site[:21] + "..."
    site = site.encode("latin-1").decode("ascii", "backslashreplace")
    text = "command %-3s recall %-3s site %s" % (command, recall, site)
    return text + ("" if not console else "  + %d console line%s" % (
        len(console), "" if len(console) == 1 else "s"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sim", required=True)
    parser.add_argument("--plugin", required=True)
    parser.add_argument("--settings-docs", required=True,
                        help="quorvel-settings-docs, which lists the plugin's keys")
    parser.add_argument("--scenario", required=True)
    parser.add_argument("--looks-scenario", required=True,
                        help="a scenario for the looks: a lit dimmed row, /he typed")
    parser.add_argument("--refused-scenario", required=True,
                        help="a scenario whose SAMPFUNCS is too old")
    parser.add_argument("--shipped-ini", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--wine-sim")
    parser.add_argument("--wine-plugin")
    parser.add_argument("--wine", default=os.environ.get("WINE", "wine"))
    parser.add_argument("--wine-prefix", help="default: WORK/wine-prefix")
    args = parser.parse_args()
    use_wine = args.wine_sim is not None
    keys = setting_keys(args.settings_docs)
    if use_wine:
        prefix = os.path.abspath(args.wine_prefix or os.path.join(args.work, "wine-prefix"))
        os.environ.update(WINEPREFIX=prefix, WINEARCH="win32", WINEDEBUG="-all",
                          WINEDLLOVERRIDES="mscoree,mshtml=d", LC_ALL="C.UTF-8")
        os.environ.pop("DISPLAY", None)
        os.environ.pop("WAYLAND_DISPLAY", None)
        if not os.path.exists(os.path.join(prefix, "system.reg")):
            os.makedirs(prefix, exist_ok=True)
            subprocess.run([args.wine, "wineboot", "--init"], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=True)

    def traces(name, content, scenario):
        """The native trace and, with Wine, the Windows one, for `content` beside the module."""
        folder = os.path.join(args.work, "native", name)
        module = place(folder, args.plugin, content, args.shipped_ini, keys, os.path.realpath)
        trace_path = os.path.join(folder, "trace.jsonl")
        native = run([args.sim, scenario, "--plugin", module, "--trace", trace_path], trace_path)
        if not use_wine:
            return native, None
        folder = os.path.join(args.work, "wine", name)
        module = place(folder, args.wine_plugin, content, args.shipped_ini, keys, wine_path)
        wine_trace_path = os.path.join(folder, "trace.jsonl")
        wine = run([args.wine, args.wine_sim, wine_path(scenario), "--plugin", wine_path(module),
                    "--trace", wine_path(wine_trace_path)], wine_trace_path)
        if wine != native:
            failures.append("%s: the trace under Wine differs from the native one (%s, %s)"
                            % (name, trace_path, wine_trace_path))
        return native, wine

    last = last_frame(args.scenario)
    failures = []
    print("%-22s %-62s %s" % ("case", "native", "Wine" if use_wine else ""))
    skipped = []
    cases = CASES + key_cases(keys)
    for name, content, command, recall, site, console in cases:
        if content == "unreadable" and os.geteuid() == 0:
            skipped.append(name)  # root reads every file
            continue
        expected = (command, recall, site, console)
        native_trace, wine_trace = traces(name, content, args.scenario)
        results = [("natively", outcome(native_trace, last))]
        if wine_trace is not None:
            results.append(("under Wine", outcome(wine_trace, last)))
        for where, result in results:
            if result != expected:
                failures.append("%s %s: got %r, expected %r" % (name, where, result, expected))
        print("%-22s %s" % (name, " ".join("%-62s" % shown(result) for _, result in results)))

    looks_last = last_frame(args.looks_scenario)
    for name, (content, font, palette, shown_lines, console) in LOOKS_CASES:
        native_trace, wine_trace = traces(name, content, args.looks_scenario)
        results = [("natively", looks_outcome(native_trace, looks_last))]
        if wine_trace is not None:
            results.append(("under Wine", looks_outcome(wine_trace, looks_last)))
        for where, (got_font, seen, got_lines, got_console) in results:
            # Every colour the frame shows is the palette's; with every row drawn, all seven.
            expected_seen = {role: colour for role, colour in palette.items()
                             if role in seen or shown_lines == ALL_LINES}
            got = (got_font, seen, got_lines, got_console)
            want = (font, expected_seen, shown_lines, console)
            if got != want:
                failures.append("%s %s: got %r, expected %r" % (name, where, got, want))
        changed = ["font %s %d" % font] if font != DEFAULT_FONT else []
        changed += ["%s %s" % (role, colour) for role, colour in palette.items()
                    if PALETTE[role] != colour]
        changed += ["lines: " + ",".join(line.strip() for line in shown_lines)] \
            if shown_lines != ALL_LINES else []
        changed += ["+ %d console line%s" % (len(console), "" if len(console) == 1 else "s")] \
            if console else []
        print("%-22s %s" % (name, "; ".join(changed) or "as shipped"))

    # A refused SAMPFUNCS reads no settings: a file full of bad values adds no console line.
    before = len(failures)
    for trace in traces("refused", BAD_FILE, args.refused_scenario):
        if trace is None:
            continue
        console = [line["text"] for line in map(json.loads, trace.decode("ascii").splitlines())
                   if line["call"] == "LogConsole"]
        if len(console) != 2 or console[1] != REFUSAL:
            failures.append("refused: the console holds %r, not the greeting and the refusal"
                            % console)
    print("%-22s %s" % ("refused", "the greeting and the refusal only: no settings read"
                        if len(failures) == before else "see below"))

    for failure in failures:
        print("settings-table: " + failure, file=sys.stderr)
    if failures:
        return 1
    print("settings-table: %d ini files, each as expected%s%s" % (
        len(cases) - len(skipped) + len(LOOKS_CASES),
        " natively and under Wine, with identical traces" if use_wine else "",
        "; skipped, as root reads every file: " + ", ".join(skipped) if skipped else ""))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except RuntimeError as error:  # a run that failed, or a shipped file out of step
        print("settings-table: %s" % error, file=sys.stderr)
        sys.exit(1)
