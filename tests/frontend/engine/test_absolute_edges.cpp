// The edges of an absolutely positioned box as a browser takes them: percentage
// margins and paddings are of its containing block's width, however much of that
// width its insets leave it, and with both vertical insets and the height given an
// automatic vertical margin takes what the others leave.
#include "engine_fixture.h"

#include <string>

using namespace docengine;
using enginetest::EngineTest;

namespace {

class AbsoluteEdgesTest : public EngineTest {
protected:
    // An absolute box of `style` in a fresh 200 x 100 containing block at (0, 0), laid out.
    Element* placeInBlock(const std::string& style) {
        context = std::make_unique<Context>("main", Vector2i{800, 600}, ri.get());
        ElementDocument* doc = MakeDocument("body { margin: 0; }");
        Element* block = Add(doc, "div", "position: relative; width: 200px; height: 100px;");
        Element* box = Add(block, "div", "position: absolute; " + style);
        context->Update();
        return box;
    }
};

TEST_F(AbsoluteEdgesTest, PercentageEdgesAreOfTheContainingBlocksWidth) {
    const struct {
        const char* style;  // the absolute box's own, in a 200 x 100 containing block at (0, 0)
        float x, w;         // its border box, as a browser places it
    } cases[] = {
        {"left: 20px; width: 50px; margin-left: 10%;", 40, 50},
        {"left: 20px; width: 50px; padding-left: 10%;", 20, 70},
        {"left: 100px; width: 50px; margin-left: 25%;", 150, 50},
        {"right: 20px; width: 50px; margin-right: 10%;", 110, 50},
        {"left: 20px; right: 20px; margin-left: 10%;", 40, 140},
        {"left: 20px; right: 20px; padding-left: 10%; padding-right: 5%;", 20, 160},
        {"left: 0; width: 50px; margin-left: 10%;", 20, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        Element* box = placeInBlock(std::string("top: 0; height: 10px; ") + c.style);
        EXPECT_NEAR(box->GetAbsoluteLeft(), c.x, 0.01f);
        EXPECT_NEAR(box->GetOffsetWidth(), c.w, 0.01f);
    }
}

TEST_F(AbsoluteEdgesTest, AnAutomaticVerticalMarginTakesWhatTheInsetsHeightAndOtherMarginLeave) {
    // In a 200 x 100 containing block: top + margin-top + height + margin-bottom + bottom = 100,
    // solved for the automatic margin (for both, halved), negative where the box is too tall.
    const struct {
        const char* style;  // the absolute box's own, with top: 10px and bottom: 20px
        float y, h;         // its border box
    } cases[] = {
        {"height: 30px; margin-top: auto; margin-bottom: 15px;", 35, 30},
        {"height: 30px; margin-top: 5px; margin-bottom: auto;", 15, 30},
        {"height: 30px; margin-top: auto; margin-bottom: 0;", 50, 30},
        {"height: 30px; margin: auto 0;", 30, 30},
        {"height: 30px; margin-top: auto; margin-bottom: 10%;", 30, 30},
        {"height: 30px; padding: 5px 0; margin-top: auto; margin-bottom: 15px;", 25, 40},
        {"height: 30px; border-bottom: 4px solid #ffffff; margin-top: auto; margin-bottom: 6px;", 40, 34},
        {"box-sizing: border-box; height: 30px; padding-top: 10px; margin-top: auto; margin-bottom: 15px;", 35, 30},
        {"height: 90px; margin-top: auto; margin-bottom: 0;", -10, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        Element* box = placeInBlock(std::string("left: 0; width: 50px; top: 10px; bottom: 20px; ") + c.style);
        EXPECT_NEAR(box->GetAbsoluteTop(), c.y, 0.01f);
        EXPECT_NEAR(box->GetOffsetHeight(), c.h, 0.01f);
        EXPECT_NEAR(box->GetAbsoluteLeft(), 0, 0.01f);
    }
}

// With bottom and no top, the box's bottom margin edge lies that far above its
// containing block's bottom, whatever its own height, padding and margin.
TEST_F(AbsoluteEdgesTest, ABottomInsetWithoutATopPlacesTheBoxFromTheBottom) {
    const struct {
        const char* style;  // the absolute box's own, in a 200 x 100 containing block at (0, 0)
        float y, h;         // its border box
    } cases[] = {
        {"bottom: 10px; height: 20px;", 70, 20},
        {"bottom: 10px; height: 20px; margin-bottom: 5px;", 65, 20},
        {"bottom: 0; height: 30px; padding-top: 6px;", 64, 36},
        {"bottom: -10px; height: 20px;", 90, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        Element* box = placeInBlock(std::string("left: 0; width: 50px; ") + c.style);
        EXPECT_NEAR(box->GetAbsoluteTop(), c.y, 0.01f);
        EXPECT_NEAR(box->GetOffsetHeight(), c.h, 0.01f);
    }
}

}  // namespace
