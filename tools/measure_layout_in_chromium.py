#!/usr/bin/env python3
"""Measures the reference boxes of the document engine's layout tests in a browser.

Reads tests/frontend/engine/browser/layout_cases.txt, renders each case in headless Chromium
(Debian's `chromium` with `fonts-dejavu-core`, an 800x600 viewport) and writes the border box
of every element with an id, as getBoundingClientRect gives it, to layout_reference.txt
beside the cases. The tests read that file; they never need a browser. Run by hand after
adding or changing a case:

    apt-get install chromium fonts-dejavu-core
    python3 tools/measure_layout_in_chromium.py
"""
import html
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
FOLDER = ROOT / "tests/frontend/engine/browser"
CASES = FOLDER / "layout_cases.txt"
REFERENCE = FOLDER / "layout_reference.txt"
PREFIX = "html, body { margin: 0; padding: 0 } html { height: 100% }\n"
SCRIPT = """
document.addEventListener('DOMContentLoaded', () => {
  const out = ['viewport ' + innerWidth + ' ' + innerHeight];
  for (const e of document.body.querySelectorAll('[id]')) {
    const r = e.getBoundingClientRect();
    out.push(e.id + ' ' + r.x + ' ' + r.y + ' ' + r.width + ' ' + r.height);
  }
  document.head.appendChild(document.createComment('BOXES\\n' + out.join('\\n') + '\\n'));
});
"""


def read_cases():
    cases, cur, mode = [], None, None
    for line in CASES.read_text().splitlines():
        if mode in ("style", "markup"):
            if line == "markup":
                mode = "markup"
                continue
            if line == "end":
                cases.append(cur)
                cur, mode = None, None
                continue
            cur[mode].append(line)
            continue
        if not line.strip() or line.startswith("#"):
            continue
        word, _, rest = line.partition(" ")
        if word == "case":
            cur = {"name": rest.strip(), "style": [], "markup": []}
        elif word == "tolerance":
            pass
        elif word == "style":
            mode = "style"
        else:
            sys.exit(f"layout_cases.txt: unexpected line {line!r}")
    return cases


def page(case):
    style = PREFIX + "\n".join(case["style"])
    markup = "\n".join(case["markup"])
    return (f"<!DOCTYPE html><html><head><meta charset='utf-8'><style>{style}</style>"
            f"<script>{SCRIPT}</script></head><body>{markup}</body></html>")


def measure(path, window_h):
    out = subprocess.run(
        ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
         f"--window-size=800,{window_h}", "--dump-dom", path.as_uri()],
        capture_output=True, text=True, timeout=120).stdout
    m = re.search(r"<!--BOXES\n(.*?)-->", out, re.S)
    if not m:
        sys.exit(f"no boxes measured for {path}")
    lines = html.unescape(m.group(1)).strip().splitlines()
    vw, vh = (float(v) for v in lines[0].split()[1:])
    return vw, vh, lines[1:]


def main():
    version = subprocess.run(["chromium", "--version"], capture_output=True, text=True).stdout.strip()
    rows = []
    window_h = 600
    with tempfile.TemporaryDirectory() as tmp:
        for case in read_cases():
            path = pathlib.Path(tmp) / (case["name"] + ".html")
            path.write_text(page(case))
            vw, vh, boxes = measure(path, window_h)
            if vh != 600:
                # The window size includes the browser's own bars: grow it until the page
                # itself is 600 pixels high.
                window_h += int(600 - vh)
                vw, vh, boxes = measure(path, window_h)
            if (vw, vh) != (800, 600):
                sys.exit(f"{case['name']}: viewport {vw}x{vh}, not 800x600")
            rows += [f"{case['name']} {b}" for b in boxes]
    REFERENCE.write_text(
        "# Border boxes measured by tools/measure_layout_in_chromium.py in " + version + ",\n"
        "# DejaVu Sans, 800x600 viewport: case id x y width height (getBoundingClientRect).\n"
        + "\n".join(rows) + "\n")
    print(f"{len(rows)} boxes written to {REFERENCE.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
