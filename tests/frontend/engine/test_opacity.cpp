// Opacity as a browser paints it: a box's colours are scaled by its own opacity times its
// ancestors', each clamped to 0..1, and blended over what lies below.
#include "engine_fixture.h"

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
