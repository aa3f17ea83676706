// Percentage margins and paddings of an absolutely positioned box are of its
// containing block's width, as a browser takes them, however much of that width
// its insets leave it.
#include "engine_fixture.h"

#include <string>

using namespace docengine;
using enginetest::EngineTest;

namespace {

class AbsoluteEdgesTest : public EngineTest {};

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
        context = std::make_unique<Context>("main", Vector2i{800, 600}, ri.get());
        ElementDocument* doc = MakeDocument("body { margin: 0; }");
        Element* block = Add(doc, "div", "position: relative; width: 200px; height: 100px;");
        Element* box = Add(block, "div", std::string("position: absolute; top: 0; height: 10px; ") + c.style);
        context->Update();
        EXPECT_NEAR(box->GetAbsoluteLeft(), c.x, 0.01f);
        EXPECT_NEAR(box->GetOffsetWidth(), c.w, 0.01f);
    }
}

}  // namespace
