#!/usr/bin/env python3
"""Draws the prompt font's glyphs as SVG files (glyphs/uXXXX.svg), one per code
point the menus show: keyboard keys, controller buttons, sticks, triggers and the
D-pad. Every drawing is strokes on a 1000 x 1000 box (a key whose label needs
more room is wider, its letters as tall as a letter key's); the font build
(build_promptfont.py) turns the strokes into outlines. Run it again after
changing a drawing: python3 draw_glyphs.py (writes beside itself)."""
import os

# Capital letters and digits as strokes on a unit cell (x right, y down).
STROKES = {
    "A": [[(0, 1), (0.5, 0), (1, 1)], [(0.22, 0.6), (0.78, 0.6)]],
    "B": [[(0, 1), (0, 0), (0.7, 0), (0.9, 0.13), (0.9, 0.35), (0.7, 0.48), (0, 0.48)],
          [(0.7, 0.48), (1, 0.63), (1, 0.85), (0.8, 1), (0, 1)]],
    "C": [[(1, 0.12), (0.8, 0), (0.2, 0), (0, 0.2), (0, 0.8), (0.2, 1), (0.8, 1), (1, 0.88)]],
    "D": [[(0, 0), (0, 1), (0.6, 1), (1, 0.7), (1, 0.3), (0.6, 0), (0, 0)]],
    "E": [[(1, 0), (0, 0), (0, 1), (1, 1)], [(0, 0.5), (0.75, 0.5)]],
    "F": [[(1, 0), (0, 0), (0, 1)], [(0, 0.5), (0.75, 0.5)]],
    "G": [[(1, 0.12), (0.8, 0), (0.2, 0), (0, 0.2), (0, 0.8), (0.2, 1), (0.8, 1), (1, 0.8), (1, 0.55),
           (0.55, 0.55)]],
    "H": [[(0, 0), (0, 1)], [(1, 0), (1, 1)], [(0, 0.5), (1, 0.5)]],
    "I": [[(0.2, 0), (0.8, 0)], [(0.5, 0), (0.5, 1)], [(0.2, 1), (0.8, 1)]],
    "J": [[(0.3, 0), (1, 0)], [(0.8, 0), (0.8, 0.8), (0.6, 1), (0.2, 1), (0, 0.8)]],
    "K": [[(0, 0), (0, 1)], [(1, 0), (0, 0.62)], [(0.32, 0.42), (1, 1)]],
    "L": [[(0, 0), (0, 1), (1, 1)]],
    "M": [[(0, 1), (0, 0), (0.5, 0.6), (1, 0), (1, 1)]],
    "N": [[(0, 1), (0, 0), (1, 1), (1, 0)]],
    "O": [[(0.2, 0), (0.8, 0), (1, 0.2), (1, 0.8), (0.8, 1), (0.2, 1), (0, 0.8), (0, 0.2), (0.2, 0)]],
    "P": [[(0, 1), (0, 0), (0.8, 0), (1, 0.15), (1, 0.4), (0.8, 0.55), (0, 0.55)]],
    "Q": [[(0.2, 0), (0.8, 0), (1, 0.2), (1, 0.8), (0.8, 1), (0.2, 1), (0, 0.8), (0, 0.2), (0.2, 0)],
          [(0.6, 0.7), (1, 1.05)]],
    "R": [[(0, 1), (0, 0), (0.8, 0), (1, 0.15), (1, 0.4), (0.8, 0.55), (0, 0.55)], [(0.5, 0.55), (1, 1)]],
    "S": [[(1, 0.12), (0.8, 0), (0.2, 0), (0, 0.15), (0, 0.35), (0.2, 0.5), (0.8, 0.5), (1, 0.65), (1, 0.85),
           (0.8, 1), (0.2, 1), (0, 0.88)]],
    "T": [[(0, 0), (1, 0)], [(0.5, 0), (0.5, 1)]],
    "U": [[(0, 0), (0, 0.8), (0.2, 1), (0.8, 1), (1, 0.8), (1, 0)]],
    "V": [[(0, 0), (0.5, 1), (1, 0)]],
    "W": [[(0, 0), (0.25, 1), (0.5, 0.4), (0.75, 1), (1, 0)]],
    "X": [[(0, 0), (1, 1)], [(1, 0), (0, 1)]],
    "Y": [[(0, 0), (0.5, 0.5), (1, 0)], [(0.5, 0.5), (0.5, 1)]],
    "Z": [[(0, 0), (1, 0), (0, 1), (1, 1)]],
    "0": [[(0.2, 0), (0.8, 0), (1, 0.2), (1, 0.8), (0.8, 1), (0.2, 1), (0, 0.8), (0, 0.2), (0.2, 0)],
          [(0.8, 0.2), (0.2, 0.8)]],
    "1": [[(0.2, 0.2), (0.5, 0), (0.5, 1)], [(0.2, 1), (0.8, 1)]],
    "2": [[(0, 0.2), (0.2, 0), (0.8, 0), (1, 0.2), (1, 0.4), (0, 1), (1, 1)]],
    "3": [[(0, 0), (1, 0), (0.5, 0.42), (0.8, 0.42), (1, 0.6), (1, 0.85), (0.8, 1), (0.2, 1), (0, 0.85)]],
    "4": [[(0.7, 1), (0.7, 0), (0, 0.7), (1, 0.7)]],
    "5": [[(1, 0), (0, 0), (0, 0.45), (0.8, 0.45), (1, 0.6), (1, 0.85), (0.8, 1), (0, 1)]],
    "6": [[(0.9, 0), (0.4, 0), (0, 0.4), (0, 0.8), (0.2, 1), (0.8, 1), (1, 0.8), (1, 0.62), (0.8, 0.45),
           (0.2, 0.45), (0, 0.6)]],
    "7": [[(0, 0), (1, 0), (0.4, 1)]],
    "8": [[(0.2, 0), (0.8, 0), (1, 0.12), (1, 0.33), (0.8, 0.47), (0.2, 0.47), (0, 0.33), (0, 0.12), (0.2, 0)],
          [(0.2, 0.47), (0, 0.62), (0, 0.85), (0.2, 1), (0.8, 1), (1, 0.85), (1, 0.62), (0.8, 0.47)]],
    "9": [[(0.1, 1), (0.6, 1), (1, 0.6), (1, 0.2), (0.8, 0), (0.2, 0), (0, 0.2), (0, 0.4), (0.2, 0.55),
           (0.8, 0.55), (1, 0.4)]],
    "+": [[(0.5, 0.2), (0.5, 0.8)], [(0.2, 0.5), (0.8, 0.5)]],
    "-": [[(0.2, 0.5), (0.8, 0.5)]],
}


def polyline(points):
    return "M " + " L ".join(f"{x:.1f} {y:.1f}" for x, y in points)


def text(label, cx, cy, height):
    """The label's strokes centred on (cx, cy), letters `height` tall."""
    width = height * 0.62
    gap = height * 0.28
    total = len(label) * width + (len(label) - 1) * gap
    x0 = cx - total / 2
    y0 = cy - height / 2
    paths = []
    for i, ch in enumerate(label):
        left = x0 + i * (width + gap)
        for stroke in STROKES[ch]:
            paths.append(polyline([(left + x * width, y0 + y * height) for x, y in stroke]))
    return paths


def rounded_rect(x0, y0, x1, y1, r):
    return (f"M {x0 + r} {y0} L {x1 - r} {y0} Q {x1} {y0} {x1} {y0 + r} L {x1} {y1 - r} Q {x1} {y1} {x1 - r} {y1} "
            f"L {x0 + r} {y1} Q {x0} {y1} {x0} {y1 - r} L {x0} {y0 + r} Q {x0} {y0} {x0 + r} {y0} Z")


def circle(cx, cy, r):
    return f"M {cx - r} {cy} A {r} {r} 0 1 0 {cx + r} {cy} A {r} {r} 0 1 0 {cx - r} {cy} Z"


def arrow(cx, cy, direction, size):
    """An arrow pointing 'up', 'down', 'left' or 'right': a shaft and a head."""
    s = size
    shapes = {
        "up": [[(cx, cy + s), (cx, cy - s)], [(cx - s * 0.6, cy - s * 0.4), (cx, cy - s), (cx + s * 0.6, cy - s * 0.4)]],
        "down": [[(cx, cy - s), (cx, cy + s)], [(cx - s * 0.6, cy + s * 0.4), (cx, cy + s), (cx + s * 0.6, cy + s * 0.4)]],
        "left": [[(cx + s, cy), (cx - s, cy)], [(cx - s * 0.4, cy - s * 0.6), (cx - s, cy), (cx - s * 0.4, cy + s * 0.6)]],
        "right": [[(cx - s, cy), (cx + s, cy)], [(cx + s * 0.4, cy - s * 0.6), (cx + s, cy), (cx + s * 0.4, cy + s * 0.6)]],
    }
    return [polyline(p) for p in shapes[direction]]


KEY_LETTER_HEIGHT = 380  # every key's label, whatever its length: as tall as a letter key's


def keycap_width(label):
    """A key is one em wide, or wider where its label needs it (ESC, HOME, F12)."""
    if not label:
        return 1000
    letters = len(label) * KEY_LETTER_HEIGHT * 0.62 + (len(label) - 1) * KEY_LETTER_HEIGHT * 0.28
    return max(1000, int(round(letters + 2 * 200)))


def keycap(label=None, extra=()):
    width = keycap_width(label)
    paths = [rounded_rect(70, 130, width - 70, 870, 90)]
    if label:
        paths += text(label, width / 2, 500, KEY_LETTER_HEIGHT)
    paths += list(extra)
    return (width, paths)


def button(label):
    return [circle(500, 500, 400)] + text(label, 500, 500, 380)


def pill(extra):
    return [rounded_rect(90, 300, 910, 700, 200)] + list(extra)


def stick(side, extra=()):
    return [circle(500, 500, 330)] + text(side, 500, 500, 260) + list(extra)


def stick_axis(side, direction):
    offsets = {"up": (500, 80), "down": (500, 920), "left": (80, 500), "right": (920, 500)}
    x, y = offsets[direction]
    # a short arrow outside the stick's ring, pointing away from it
    inner = {"up": (500, 150), "down": (500, 850), "left": (150, 500), "right": (850, 500)}[direction]
    head = {"up": [(430, 150), (500, 70), (570, 150)], "down": [(430, 850), (500, 930), (570, 850)],
            "left": [(150, 430), (70, 500), (150, 570)], "right": [(850, 430), (930, 500), (850, 570)]}[direction]
    return [circle(500, 500, 280)] + text(side, 500, 500, 220) + [polyline(head)]


def shoulder(label):
    return [f"M 80 720 L 80 420 Q 80 260 260 260 L 740 260 Q 920 260 920 420 L 920 720 Z"] + text(label, 500, 500, 240)


def trigger(label, mark=None):
    paths = [f"M 160 900 L 160 330 Q 160 100 500 100 Q 840 100 840 330 L 840 900 Z"] + text(label, 500, 470, 220)
    if mark:
        paths += text(mark, 500, 750, 160)
    return paths


def dpad(direction):
    arm = 150
    cross = [(500 - arm, 80), (500 + arm, 80), (500 + arm, 500 - arm), (920, 500 - arm), (920, 500 + arm),
             (500 + arm, 500 + arm), (500 + arm, 920), (500 - arm, 920), (500 - arm, 500 + arm), (80, 500 + arm),
             (80, 500 - arm), (500 - arm, 500 - arm), (500 - arm, 80)]
    centre = {"up": (500, 260), "down": (500, 740), "left": (260, 500), "right": (740, 500)}[direction]
    return [polyline(cross)] + arrow(centre[0], centre[1], direction, 90)


def glyphs():
    g = {}
    for i in range(26):  # fullwidth A to Z: the letter keys
        g[0xFF21 + i] = keycap(chr(ord("A") + i))
    for i in range(10):  # fullwidth 0 to 9: the digit keys
        g[0xFF10 + i] = keycap(str(i))
    for i in range(12):  # circled 1 to 12: F1 to F12
        g[0x2460 + i] = keycap("F" + str(i + 1))
    g[0x2429] = keycap(None, [polyline([(500, 240), (260, 520), (390, 520), (390, 760), (610, 760), (610, 520),
                                         (740, 520), (500, 240)])])  # Shift
    g[0x242E] = keycap(None, [polyline([(720, 300), (720, 560), (280, 560)]),
                              polyline([(400, 440), (280, 560), (400, 680)])])  # Return
    g[0x242F] = keycap("ESC")
    g[0x242D] = keycap(None, arrow(500, 500, "left", 260))  # Backspace
    g[0x242B] = keycap(None, arrow(470, 500, "right", 230) + [polyline([(760, 330), (760, 670)])])  # Tab
    g[0x243A] = keycap(None, [polyline([(260, 520), (260, 640), (740, 640), (740, 520)])])  # Space
    g[0x242C] = keycap(None, arrow(500, 440, "up", 200) + [polyline([(330, 730), (670, 730)])])  # Caps Lock
    for cp, label in ((0x2430, "PRT"), (0x2431, "SCR"), (0x2432, "PSE"), (0x2433, "NUM"), (0x2434, "INS"),
                      (0x2435, "HOME"), (0x2436, "PGUP"), (0x2437, "DEL"), (0x2438, "END"), (0x2439, "PGDN")):
        g[cp] = keycap(label)
    for cp, direction in ((0x23F4, "left"), (0x23F5, "right"), (0x23F6, "up"), (0x23F7, "down")):
        g[cp] = keycap(None, arrow(500, 500, direction, 230))
    # Controller buttons.
    g[0x21A7] = button("A")
    g[0x21A6] = button("B")
    g[0x21A4] = button("X")
    g[0x21A5] = button("Y")
    g[0x21FA] = pill([polyline([(330, 430), (670, 430)]), polyline([(330, 500), (670, 500)]),
                      polyline([(330, 570), (670, 570)])])  # Back (Select)
    g[0x21F9] = [circle(500, 500, 400), circle(500, 500, 200)]  # Guide
    g[0x21FB] = pill([polyline([(420, 400), (600, 500), (420, 600), (420, 400)])])  # Start
    g[0x21BA] = stick("L", [polyline([(380, 900), (620, 900)])])  # left stick pressed
    g[0x21BB] = stick("R", [polyline([(380, 900), (620, 900)])])  # right stick pressed
    g[0x2198] = shoulder("L")
    g[0x2199] = shoulder("R")
    g[0x219F] = dpad("up")
    g[0x21A1] = dpad("down")
    g[0x219E] = dpad("left")
    g[0x21A0] = dpad("right")
    g[0x21E5] = pill(text("M", 500, 500, 220))  # Misc 1
    for i in range(4):  # paddles 1 to 4
        g[0x2276 + i] = pill(text("P" + str(i + 1), 500, 500, 220))
    g[0x21E7] = [rounded_rect(120, 250, 880, 750, 80)] + text("TP", 500, 500, 220)  # Touchpad
    # Sticks (positive x right, positive y down) and triggers.
    for side, codes in (("L", (0x21C0, 0x21BC, 0x21C2, 0x21BE)), ("R", (0x21C1, 0x21BD, 0x21C3, 0x21BF))):
        for cp, direction in zip(codes, ("right", "left", "down", "up")):
            g[cp] = stick_axis(side, direction)
    g[0x2196] = trigger("LT")
    g[0x21DC] = trigger("LT", "-")
    g[0x2197] = trigger("RT")
    g[0x21DD] = trigger("RT", "-")
    return g


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "glyphs")
    os.makedirs(out, exist_ok=True)
    for name in os.listdir(out):
        if name.endswith(".svg"):
            os.remove(os.path.join(out, name))
    for cp, drawing in sorted(glyphs().items()):
        width, paths = drawing if isinstance(drawing, tuple) else (1000, drawing)
        body = "".join(f'<path d="{d}"/>' for d in paths)
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="1000" viewBox="0 0 {width} 1000">'
               f'<g fill="none" stroke="#000" stroke-width="70" stroke-linecap="round" stroke-linejoin="round">'
               f"{body}</g></svg>\n")
        with open(os.path.join(out, f"u{cp:04X}.svg"), "w") as f:
            f.write(svg)


if __name__ == "__main__":
    main()
