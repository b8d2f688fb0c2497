#!/usr/bin/env python3
"""The Windows build's Direct3D mode under Wine, on a real (Xvfb) display: runs quorvel-sim.exe
--d3d on the command-panel and recall scenarios and checks the screenshots where the trace says
the plugin drew; holds the catalogue's column widths and line height to the widths D3DX9 itself
reports for the same texts (quorvel-d3d-measure.exe); draws boxes and texts at the end of int
without a fault; drives a --live run with xdotool.

usage: d3d_checks.py BIN_DIR SOURCE_DIR OUT_DIR   (run under xvfb-run, WINEPREFIX set)
"""
import json
import os
import re
import struct
import subprocess
import sys
import time
import zlib

PANEL_BACKGROUND = 0x141414  # the panel's opaque fill
ACCENT = 0xA0661D
SHADE_OVER_PANEL = 0x191919  # 0xE61A1A1A blended over the panel
COLUMN_MARGIN = 20  # a column is its widest text plus this (catalog.h)
COLUMN_ORIGIN = 50  # where the column positions count from (command_panel.cpp)
BOX_EXTRA = 5

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def read_png(path):
    """8-bit RGB or RGBA PNG -> (width, height, rows of 0xRRGGBB)."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour = header[0], header[1], header[2], header[3]
    assert depth == 8 and colour in (2, 6), f"{path}: depth {depth}, colour type {colour}"
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = previous[i]
            corner = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + pred) & 0xFF
        rows.append([(line[x * bpp] << 16) | (line[x * bpp + 1] << 8) | line[x * bpp + 2]
                     for x in range(width)])
        previous = line
    return width, height, rows


def near(a, b, tolerance):
    return all(abs(((a >> s) & 0xFF) - ((b >> s) & 0xFF)) <= tolerance for s in (16, 8, 0))


def run(command):
    result = subprocess.run(command, capture_output=True, text=True, errors="replace")
    if result.returncode != 0:
        sys.exit(f"d3d-checks: {' '.join(command)} exited {result.returncode}:\n"
                 f"{result.stdout}{result.stderr}")
    return result.stdout


def last_frame(trace_path):
    lines = [json.loads(line) for line in open(trace_path, encoding="utf-8")]
    frame = max(line["frame"] for line in lines)
    return [line for line in lines if line["frame"] == frame]


def find(drawn, **wanted):
    for line in drawn:
        if all(line.get(k) == v for k, v in wanted.items()):
            return line
    check(False, f"drawn: {wanted}")
    return None


def windows_path(path):
    return "Z:" + os.path.abspath(path)


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], check=True, capture_output=True,
                          text=True).stdout.strip()


def live_input(sim, scenarios, out, help_row):
    """Real input through Wine's message loop, played by the same game window as the SDL live
    window's: open the line, type "/e", go Home, Right and type "h" (the caret's edit gives
    "/he"), right-click the row of help (where the batch run printed it; same scenario, same
    font), send the line, open the line again (the recall history lists it), walk Up to it, quit."""
    trace = os.path.join(out, "live.trace")
    process = subprocess.Popen(sim + ["--live", windows_path(os.path.join(scenarios, "live.json")),
                                      "--trace", windows_path(trace)],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = xdotool("search", "--sync", "--name", "Quorvel, Direct3D").split()[0]
        xdotool("windowfocus", "--sync", window)
        time.sleep(2.5)  # real time: the catalogue is ready two seconds after the start
        xdotool("key", "t")
        xdotool("type", "--delay", "60", "/e")
        xdotool("key", "--delay", "60", "Home", "Right")
        xdotool("type", "--delay", "60", "h")
        time.sleep(0.3)
        xdotool("mousemove", "--window", window, str(int(help_row["x"]) + 50),
                str(int(help_row["y"]) + 6))
        time.sleep(0.3)
        xdotool("mousedown", "3")  # held for some frames, as a hand holds it
        time.sleep(0.2)
        xdotool("mouseup", "3")
        time.sleep(0.2)
        xdotool("key", "Return")
        time.sleep(0.2)
        xdotool("key", "F6")
        time.sleep(0.3)
        xdotool("key", "Up")
        time.sleep(0.3)
        xdotool("key", "ctrl+q")
        status = process.wait(timeout=30)
    finally:
        if process.poll() is None:
            process.kill()
    check(status == 0, f"the live run ends with Ctrl+Q, exit status {status}")
    lines = [json.loads(line) for line in open(trace, encoding="utf-8")]
    messages = [line for line in lines if line["call"] == "WindowMessage"]
    print(f"live trace: {len(messages)} WindowMessage lines, the first: " +
          (json.dumps(messages[0]) if messages else "none"))
    fields = [(line["msg"], line["wParam"], line["lParam"]) for line in messages]
    # As the SDL live window writes them: T down and up, the right button down and up.
    check((0x100, 0x54, 1) in fields, "WindowMessage: T's WM_KEYDOWN, lParam 1")
    check((0x101, 0x54, -1073741823) in fields, "WindowMessage: T's WM_KEYUP")
    check(any(m == 0x204 for m, _, _ in fields) and any(m == 0x205 for m, _, _ in fields),
          "WindowMessage: the right button's WM_RBUTTONDOWN and WM_RBUTTONUP")
    check(all(line["frame"] <= next_line["frame"] for line, next_line in zip(lines, lines[1:])),
          "the trace's frames run in order")
    set_text = [line for line in lines if line["call"] == "SetInputText"]
    # Before the click, only a text that begins "/h" matches help and not pm; "/eh", what an
    # edit at the end only would give, neither.
    clicked = set_text[0]["frame"] if set_text else 0
    prints = {(line["frame"], line["text"]): line["color"] for line in lines
              if line["call"] == "Print" and line["frame"] < clicked}
    matching = [frame for (frame, text), color in prints.items()
                if text == " help" and color == "B4FFFFFF"
                and prints.get((frame, " pm")) == "FF464646"]
    check(bool(matching), 'the caret\'s edit typed "/he": the row of help matches it, pm not')
    for line in set_text[:2]:
        print("live trace: " + json.dumps(line))
    check(any(line["text"] == "/help" for line in set_text),
          "the right-clicked row of help sets the input line to /help")
    sent = next((line["frame"] for line in set_text if line["text"] == "/help"), None)
    recalled = [line["frame"] for line in lines
                if sent is not None and line["frame"] > sent and line["call"] == "Print"
                and line["text"] == " /help"]
    check(bool(recalled), "the line sent is in the recall history when the line opens again")
    walked = [line for line in lines
              if recalled and line["frame"] > recalled[-1] and line["call"] == "Print"
              and line["text"] == " help"]
    check(bool(walked), "Up recalls /help: the command table again")


DRAWING = {"Print", "PrintShadow", "DrawBox", "DrawBorderedBox", "DrawLine"}


def present_time(summary, trace_path):
    """The summary's "present:" line counts the frames the plugin drew in and the drawing calls
    of such a frame, as the trace has them."""
    lines = [json.loads(line) for line in open(trace_path, encoding="utf-8")]
    per_frame = {}
    for line in lines:
        if line["call"] in DRAWING:
            per_frame[line["frame"]] = per_frame.get(line["frame"], 0) + 1
    found = re.search(r"^present: (\d+) frames drawn in; time in Present median ([\d.]+) ms.*; "
                      r"(\d+) drawing calls a frame$", summary, re.M)
    check(found is not None, "the summary's present line" + ("" if found else f" in {summary!r}"))
    if found is None:
        return
    print(found.group(0))
    counts = sorted(per_frame.values())
    check(int(found.group(1)) == len(per_frame),
          f"present: {found.group(1)} frames drawn in, the trace's {len(per_frame)}")
    check(counts[0] <= int(found.group(3)) <= counts[-1],
          f"present: {found.group(3)} drawing calls a frame, the trace's {counts[0]} to "
          f"{counts[-1]}")


def hostile_numbers(sim, scenarios, out):
    """Boxes and texts at the end of int, a cursor at both its ends: the renderer's arithmetic
    traps on an overflow in this build. Without its debugger, Wine ends a faulting program at
    once instead of waiting in the debugger."""
    trace = os.path.join(out, "hostile_numbers.trace")
    command = sim + [windows_path(os.path.join(scenarios, "hostile_numbers.json")),
                     "--shots", windows_path(out), "--trace", windows_path(trace)]
    overrides = ";".join(filter(None, [os.environ.get("WINEDLLOVERRIDES"), "winedbg.exe=d"]))
    try:
        status = subprocess.run(command, capture_output=True, timeout=120,
                                env=dict(os.environ, WINEDLLOVERRIDES=overrides)).returncode
    except subprocess.TimeoutExpired:
        status = "none: stopped after 120 s"
    check(status == 0, f"the hostile numbers run under Direct3D, exit status {status}")
    if status != 0:
        return
    for name in ("hostile-commands", "hostile-recalls"):
        check(os.path.isfile(os.path.join(out, name + ".png")), f"the picture {name}.png")
    lines = [json.loads(line) for line in open(trace, encoding="utf-8")]
    far = [line for line in lines
           if line["call"] == "DrawBorderedBox" and line["y"] > 2**31 - 64]
    check(len(far) >= 2, f"both panels' boxes drawn at the end of int ({len(far)})")


def main():
    bin_dir, source, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    wine = os.environ.get("WINE", "wine")
    sim = [wine, os.path.join(bin_dir, "quorvel-sim.exe"), "--d3d"]
    scenarios = os.path.join(source, "tests", "wine", "d3d")

    # The command table: the panel's box, its accent bars, the lit row, the rows' texts.
    trace = os.path.join(out, "command_panel.trace")
    summary = run(sim + [windows_path(os.path.join(scenarios, "command_panel.json")),
                         "--shots", windows_path(out), "--trace", windows_path(trace)])
    present_time(summary, trace)
    width, height, picture = read_png(os.path.join(out, "panel.png"))
    check((width, height) == (480, 320), f"the screenshot is the scenario's size ({width}x{height})")
    pixel = lambda x, y: picture[y][x] if 0 <= x < width and 0 <= y < height else 0
    drawn = last_frame(trace)

    box = find(drawn, call="DrawBorderedBox")
    if box:
        check(pixel(box["x"] + 2, box["y"] + box["h"] - 2) == PANEL_BACKGROUND,
              "the panel's background inside its box")
        check(pixel(box["x"] - 2, box["y"]) != PANEL_BACKGROUND, "the backdrop outside the box")
    bar = find(drawn, call="DrawBox", color="FFA0661D")
    if bar:
        check(pixel(bar["x"] + 1, bar["y"] + 1) == ACCENT, "the title bar's left end is accent")
        check(pixel(bar["x"] + bar["w"] - 1, bar["y"] + 1) == ACCENT,
              "the title bar's right end is accent")
    lit = find(drawn, call="DrawBox", color="E61A1A1A")
    help_row = find(drawn, call="Print", text=" help")
    if lit and help_row:
        # A row's text starts a pixel above its shade.
        check(lit["y"] - 1 <= help_row["y"] < lit["y"] + lit["h"], "the lit row is the row of help")
        check(near(pixel(lit["x"] + 1, lit["y"] + 2), SHADE_OVER_PANEL, 1),
              f"the lit row's shade ({pixel(lit['x'] + 1, lit['y'] + 2):06X})")
        # The next row has no box (one of alpha 0 is not drawn): the background shows.
        below = lit["y"] + lit["h"]
        check(pixel(lit["x"] + 1, below + 2) == PANEL_BACKGROUND, "the next row is not lit")
    for text in (" help", " pm", " quit", " fps", " speedo"):
        row = find(drawn, call="Print", text=text)
        if not row:
            continue
        x, y = int(row["x"]), int(row["y"])
        bright = sum(1 for py in range(y, y + 11) for px in range(x, x + 30)
                     if (pixel(px, py) & 0xFF) > 0x60)
        check(bright > 8, f"text pixels where{text!r} is printed ({bright})")

    # The catalogue's layout against D3DX9's own widths of the same texts.
    header = open(os.path.join(source, "src", "catalog", "catalog.h"), encoding="utf-8").read()
    measures = {name: re.search(rf'{name}\[\] = "([^"]*)"', header).group(1)
                for name in ("kSampTitleMeasure", "kSfTitleMeasure", "kCleoTitleMeasure")}
    columns = {"samp": (measures["kSampTitleMeasure"], ["help", "pm", "quit"]),
               "sf": (measures["kSfTitleMeasure"], ["FPSCounter", "fps"]),
               "cleo": (measures["kCleoTitleMeasure"], ["speedo", "speedo"])}
    texts = sorted({t for title, names in columns.values() for t in [title] + names})
    lines = [json.loads(line) for line in run(
        [wine, os.path.join(bin_dir, "quorvel-d3d-measure.exe"), "Small Fonts", "8"] + texts)
        .splitlines()]
    font_height = lines[0]["height"]
    widths = {line["text"]: line["width"] for line in lines[1:]}
    column = {key: max([widths[title]] + [widths[n] + COLUMN_MARGIN for n in names])
              for key, (title, names) in columns.items()}
    print(f"D3DX9 Small Fonts 8: height {font_height}; " +
          ", ".join(f"{t!r} {widths[t]}" for t in texts))
    print(f"columns from D3DX9's widths: {column}")
    separators = sorted(line["x1"] for line in drawn if line["call"] == "DrawLine")
    check(separators == [column["samp"] + COLUMN_ORIGIN,
                         column["samp"] + COLUMN_ORIGIN + column["sf"]],
          f"the column separators ({separators}) sit where D3DX9's widths put them")
    if bar:
        check(bar["w"] == column["samp"] + BOX_EXTRA,
              f"the SA-MP bar ({bar['w']}) is its column's D3DX9 width and {BOX_EXTRA}")
    rows = 3 + 2  # the longest column's rows, the title and the footer
    if box:
        check(box["h"] == font_height * rows + BOX_EXTRA,
              f"the box's height ({box['h']}) is {rows} rows of D3DX9's line height {font_height}")
        check(box["w"] == sum(column.values()) + BOX_EXTRA, f"the box's width ({box['w']})")

    # The recall history: its panel in the picture.
    trace = os.path.join(out, "recall_history.trace")
    run(sim + [windows_path(os.path.join(scenarios, "recall_history.json")),
               "--shots", windows_path(out), "--trace", windows_path(trace)])
    width, height, picture = read_png(os.path.join(out, "recall.png"))
    drawn = last_frame(trace)
    box = find(drawn, call="DrawBorderedBox")
    if box:
        check(picture[box["y"] + box["h"] - 2][box["x"] + 2] == PANEL_BACKGROUND,
              "the recall panel's background inside its box")
    for text in (" hello everyone", " hey, need a lift?"):
        row = find(drawn, call="Print", text=text)
        if row:
            x, y = int(row["x"]), int(row["y"])
            bright = sum(1 for py in range(y, y + 11) for px in range(x, x + 40)
                         if (picture[py][px] & 0xFF) > 0x60)
            check(bright > 8, f"text pixels where {text!r} is printed ({bright})")

    hostile_numbers(sim, scenarios, out)
    live_input(sim, scenarios, out, help_row)

    if failures:
        sys.exit(f"d3d-checks: {len(failures)} failed")
    print("d3d-checks: all passed")


if __name__ == "__main__":
    main()
