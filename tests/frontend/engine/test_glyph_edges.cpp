// Text drawn off the pixel grid, as a centred box or a transform puts it: each pixel
// mixes the texels of the glyph's atlas around the point it samples, so what lies
// around a glyph in the atlas must be empty, or its ink shows beside the letter.
#include "engine_fixture.h"

#include <algorithm>
#include <ostream>
#include <string>

using namespace docengine;
using enginetest::EngineTest;

namespace {

struct Placement {
    const char* name;
    const char* style;  // where and how the letter is drawn
};
void PrintTo(const Placement& c, std::ostream* os) { *os << c.name; }

class GlyphEdgeTest : public EngineTest, public ::testing::WithParamInterface<Placement> {};

// L, h and b have a stem on the left and nothing on the right above their x-height: the
// right half of the top sixth of each letter's ink is the background, however the letter
// lies on the pixels.
TEST_P(GlyphEdgeTest, ALettersPictureHasNoInkWhereTheLetterHasNone) {
    context->SetDimensions({200, 150});
    ElementDocument* doc =
        MakeDocument("body { font-family: \"DejaVu Sans\"; font-size: 23px; line-height: 30px; color: white; }");
    for (const char* letter : {"L", "h", "b"}) {
        SCOPED_TRACE(letter);
        Element* e = Add(doc, "div", std::string("position: absolute; top: 40px; width: 40px; height: 30px; ") +
                                         GetParam().style);
        e->SetInnerRML(letter);
        context->Update();
        ri->Clear({0, 0, 0, 255});
        context->Render();
        int x0 = 200, y0 = 150, x1 = -1, y1 = -1;
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x)
                if (ri->GetPixel(x, y).red > 0) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        ASSERT_GT(x1 - x0, 4) << "the letter is drawn";
        ASSERT_GT(y1 - y0, 10);
        int stray = 0, first_x = -1, first_y = -1;
        for (int y = y0; y <= y0 + (y1 - y0) / 6; ++y)
            for (int x = (x0 + x1) / 2 + 1; x <= x1; ++x)
                if (ri->GetPixel(x, y).red > 0 && stray++ == 0) {
                    first_x = x;
                    first_y = y;
                }
        EXPECT_EQ(stray, 0) << "inked pixels right of the stem above the x-height, the first at " << first_x << ","
                            << first_y << " in the ink's box " << x0 << ".." << x1 << " x " << y0 << ".." << y1;
        doc->RemoveChild(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, GlyphEdgeTest,
                         ::testing::Values(Placement{"a_quarter_pixel_left", "left: 10.75px;"},
                                           Placement{"scaled_four_times", "left: 60px; transform: scale(4);"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
