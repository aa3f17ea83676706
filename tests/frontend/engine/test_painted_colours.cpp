// Colours as a browser paints them: the named colours' values, text in its colour, and
// opacity, which scales a box's colours by its own opacity times its ancestors', each
// clamped to 0..1, blended over what lies below.
#include "engine_fixture.h"

#include <iterator>
#include <ostream>
#include <string>

using namespace docengine;
using enginetest::EngineTest;
using enginetest::near;

namespace {

struct OpacityCase {
    const char* parent;  // the parent's opacity declaration
    const char* child;   // the white box's
    uint8_t grey;        // white over black at the product of the two
};
void PrintTo(const OpacityCase& c, std::ostream* os) { *os << "'" << c.parent << "' over '" << c.child << "'"; }

class OpacityTest : public EngineTest, public ::testing::WithParamInterface<OpacityCase> {};

TEST_P(OpacityTest, AWhiteBoxOverBlackShowsTheProductOfTheOpacities) {
    const OpacityCase& c = GetParam();
    context->SetDimensions({200, 150});
    ElementDocument* doc = MakeDocument("body { font-family: \"DejaVu Sans\"; }");
    Element* parent = Add(doc, "div",
                          std::string("position: absolute; left: 10px; top: 10px; width: 40px; height: 40px; ") +
                              c.parent);
    Add(parent, "div", std::string("width: 20px; height: 20px; background-color: white; ") + c.child);
    context->Update();
    ri->Clear({0, 0, 0, 255});
    context->Render();
    const uint8_t g = c.grey;
    EXPECT_TRUE(near(ri->GetPixel(20, 20), Colourb{g, g, g, 255})) << c.parent << " / " << c.child;
    EXPECT_TRUE(near(ri->GetPixel(35, 35), Colourb{0, 0, 0, 255}));  // outside the white box
}

INSTANTIATE_TEST_SUITE_P(Cases, OpacityTest,
                         ::testing::Values(OpacityCase{"", "opacity: 0.25;", 64},
                                           OpacityCase{"", "opacity: 0;", 0},
                                           OpacityCase{"", "opacity: 0.75;", 191},
                                           OpacityCase{"", "opacity: 1.5;", 255},
                                           OpacityCase{"", "opacity: -1;", 0},
                                           OpacityCase{"opacity: 0.5;", "opacity: 0.5;", 64},
                                           OpacityCase{"opacity: 0.2;", "", 51},
                                           OpacityCase{"opacity: 0;", "opacity: 1;", 0}));

}  // namespace

namespace {

class PaintedColourTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        context->SetDimensions({200, 150});
    }
    void Frame() {
        context->Update();
        ri->Clear({0, 0, 0, 255});
        context->Render();
    }
};

// The colour keywords of CSS, with the values CSS gives them, each painted as a
// background over black.
TEST_F(PaintedColourTest, NamedColoursPaintTheirCssValues) {
    const struct {
        const char* name;
        Colourb colour;
    } named[] = {
        {"black", {0, 0, 0, 255}},        {"silver", {192, 192, 192, 255}}, {"gray", {128, 128, 128, 255}},
        {"grey", {128, 128, 128, 255}},   {"white", {255, 255, 255, 255}},  {"maroon", {128, 0, 0, 255}},
        {"red", {255, 0, 0, 255}},        {"orange", {255, 165, 0, 255}},   {"purple", {128, 0, 128, 255}},
        {"fuchsia", {255, 0, 255, 255}},  {"green", {0, 128, 0, 255}},      {"lime", {0, 255, 0, 255}},
        {"olive", {128, 128, 0, 255}},    {"yellow", {255, 255, 0, 255}},   {"navy", {0, 0, 128, 255}},
        {"blue", {0, 0, 255, 255}},       {"teal", {0, 128, 128, 255}},     {"aqua", {0, 255, 255, 255}},
        {"transparent", {0, 0, 0, 255}},  {"whitesmoke", {245, 245, 245, 255}},
    };
    ElementDocument* doc = MakeDocument("");
    for (size_t i = 0; i < std::size(named); ++i)
        Add(doc, "div",
            "position: absolute; width: 10px; height: 10px; left: " + std::to_string(10 * (i % 10) + 10) +
                "px; top: " + std::to_string(20 * (i / 10) + 10) + "px; background-color: " + named[i].name + ";");
    Frame();
    for (size_t i = 0; i < std::size(named); ++i) {
        const Colourb got = ri->GetPixel(int(10 * (i % 10) + 15), int(20 * (i / 10) + 15));
        const Colourb& want = named[i].colour;
        EXPECT_TRUE(got.red == want.red && got.green == want.green && got.blue == want.blue)
            << named[i].name << ": " << int(got.red) << "," << int(got.green) << "," << int(got.blue);
    }
}

// Where a glyph covers a pixel fully, the pixel is the text's colour exactly.
TEST_F(PaintedColourTest, AFullyCoveredTextPixelIsTheTextColour) {
    ElementDocument* doc = MakeDocument("body { font-family: \"DejaVu Sans\"; font-size: 60px; }");
    Element* text = Add(doc, "div", "position: absolute; left: 10px; top: 10px; color: #ff8040;");
    text->SetInnerRML("\xE2\x96\x88");  // U+2588, a full block
    Frame();
    int exact = 0;
    for (int y = 10; y < 80; ++y)
        for (int x = 10; x < 60; ++x) {
            const Colourb c = ri->GetPixel(x, y);
            if (c.red == 255 && c.green == 128 && c.blue == 64) ++exact;
        }
    EXPECT_GT(exact, 100) << "pixels of the block in the text colour";
}

}  // namespace
