# Builds the prompt font from the glyph drawings: fontforge -lang=py -script
# build_promptfont.py <glyphs folder> <output .ttf>. Each glyphs/uXXXX.svg is the
# glyph of code point U+XXXX; its strokes become outlines (FontForge expands an
# SVG's strokes as it imports them), overlaps are merged and every glyph is as
# wide as its drawing (one em, or more for a key with a long label).
#
# The font it makes is kept beside it (promptfont.ttf), so that building the game
# needs no fontforge. After changing a drawing, build it again from the project's
# root, with the fixed date that keeps the file the same from one build to the next:
#   SOURCE_DATE_EPOCH=0 fontforge -quiet -lang=py -script \
#       frontend/assets/promptfont/build_promptfont.py frontend/assets/promptfont/glyphs \
#       frontend/assets/promptfont/promptfont.ttf
import os
import re
import sys

import fontforge
import psMat

glyph_dir, output = sys.argv[1], sys.argv[2]
font = fontforge.font()
font.encoding = "UnicodeFull"
font.em = 1000
font.ascent = 800
font.descent = 200
font.familyname = "promptfont"
font.fontname = "promptfont"
font.fullname = "promptfont"
font.copyright = "The project's own drawings"
space = font.createChar(0x20, "space")
space.width = 500
for name in sorted(os.listdir(glyph_dir)):
    if not (name.startswith("u") and name.endswith(".svg")):
        continue
    code = int(name[1:-4], 16)
    glyph = font.createChar(code, "uni%04X" % code)
    path = os.path.join(glyph_dir, name)
    with open(path) as f:
        width = int(re.search(r'width="(\d+)"', f.read()).group(1))
    glyph.importOutlines(path)
    if width != 1000:
        # A wider drawing is imported shrunk to one em: scaled back to its units,
        # its top kept at the ascent.
        k = width / 1000.0
        glyph.transform(psMat.compose(psMat.scale(k), psMat.translate(0, font.ascent * (1 - k))))
    glyph.removeOverlap()
    glyph.correctDirection()
    glyph.width = width
font.generate(output)
