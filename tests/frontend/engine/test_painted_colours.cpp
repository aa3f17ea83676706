// Colours as a browser paints them: the named colours' values, text in its colour, and
// opacity, which scales a box's colours by its own opacity times its ancestors', each
// clamped to 0..1, blended over what lies below.
#include "engine_fixture.h"

#include <iterator>
#include <ostream>
#include <string>
#include <vector>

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
        uint32_t rgb;  // as CSS writes it, #rrggbb (transparent shows the black below)
    } named[] = {
        {"black", 0x000000}, {"silver", 0xC0C0C0}, {"gray", 0x808080}, {"grey", 0x808080},
        {"white", 0xFFFFFF}, {"maroon", 0x800000}, {"red", 0xFF0000}, {"orange", 0xFFA500},
        {"purple", 0x800080}, {"fuchsia", 0xFF00FF}, {"green", 0x008000}, {"lime", 0x00FF00},
        {"olive", 0x808000}, {"yellow", 0xFFFF00}, {"navy", 0x000080}, {"blue", 0x0000FF},
        {"teal", 0x008080}, {"aqua", 0x00FFFF}, {"transparent", 0x000000}, {"whitesmoke", 0xF5F5F5},
    };
    ElementDocument* doc = MakeDocument("");
    for (size_t i = 0; i < std::size(named); ++i)
        Add(doc, "div",
            "position: absolute; width: 10px; height: 10px; left: " + std::to_string(10 * (i % 10) + 10) +
                "px; top: " + std::to_string(20 * (i / 10) + 10) + "px; background-color: " + named[i].name + ";");
    Frame();
    for (size_t i = 0; i < std::size(named); ++i) {
        const Colourb got = ri->GetPixel(int(10 * (i % 10) + 15), int(20 * (i / 10) + 15));
        const uint32_t rgb = named[i].rgb;
        EXPECT_TRUE(got.red == (rgb >> 16) && got.green == ((rgb >> 8) & 0xFF) && got.blue == (rgb & 0xFF))
            << named[i].name << ": " << int(got.red) << "," << int(got.green) << "," << int(got.blue);
    }
}

// A colour written in hexadecimal digits of either case, in each of its four lengths,
// painted as a background over black: the digits a to f (A to F) are 10 to 15, and a
// short form doubles each digit (0xA0 + 0xA = 170 for "A").
TEST_F(PaintedColourTest, HexadecimalDigitsOfEitherCasePaintTheirValues) {
    ElementDocument* doc = MakeDocument("");
    struct Box {
        std::string colour;
        Colourb want;
    };
    std::vector<Box> boxes;
    const char* upper = "ABCDEF";
    const char* lower = "abcdef";
    for (int i = 0; i < 6; ++i) {
        const std::string U(1, upper[i]), l(1, lower[i]);
        const uint8_t twice = static_cast<uint8_t>((10 + i) * 16 + 10 + i);  // the digit twice: 0xAA is 170
        const uint8_t alone = static_cast<uint8_t>((10 + i) * 16);           // before a 0: 0xA0 is 160
        boxes.push_back({"#" + U + U + "0000", {twice, 0, 0, 255}});                     // #AA0000
        boxes.push_back({"#0" + U + "0", {0, twice, 0, 255}});                           // #0A0
        boxes.push_back({"#0000" + l + U, {0, 0, twice, 255}});                          // #0000aA
        boxes.push_back({"#" + U + l + U + "F", {twice, twice, twice, 255}});            // #AaAF
        boxes.push_back({"#" + U + "0" + l + "000" + U + l, {alone, alone, 0, twice}});  // #A0a000Aa
    }
    for (size_t k = 0; k < boxes.size(); ++k)
        Add(doc, "div",
            "position: absolute; width: 10px; height: 10px; left: " + std::to_string(10 + 20 * (k % 5)) +
                "px; top: " + std::to_string(10 + 20 * (k / 5)) + "px; background-color: " + boxes[k].colour + ";");
    Frame();
    for (size_t k = 0; k < boxes.size(); ++k) {
        const Box& b = boxes[k];
        // Over black, a colour of alpha a shows its channels times a / 255.
        auto shown = [&](uint8_t c) { return static_cast<uint8_t>((c * b.want.alpha + 127) / 255); };
        const Colourb want{shown(b.want.red), shown(b.want.green), shown(b.want.blue), 255};
        const Colourb got = ri->GetPixel(int(15 + 20 * (k % 5)), int(15 + 20 * (k / 5)));
        EXPECT_TRUE(near(got, want, 1)) << b.colour << ": " << int(got.red) << "," << int(got.green) << ","
                                        << int(got.blue) << " for " << int(want.red) << "," << int(want.green)
                                        << "," << int(want.blue);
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
