// Boxes that scroll, as a browser shows them: the scroll bars lie inside the
// border, against its inner edge, and the content scrolls until the box's bottom
// padding comes into view.
#include "engine_fixture.h"

#include <memory>

using namespace docengine;
using enginetest::EngineTest;
using enginetest::near;

namespace {

class ScrollBoxTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        context->SetDimensions({200, 150});
    }
};

TEST_F(ScrollBoxTest, TheScrollBarsLieInsideTheBorder) {
    auto sheet = std::make_shared<StyleSheet>();
    sheet->Parse("scrollbarvertical, scrollbarhorizontal { width: 6px; height: 6px; }\n"
                 "scrollbarvertical slidertrack { background: #0000ff; }\n"
                 "scrollbarhorizontal slidertrack { background: #00ff00; }\n"
                 "scrollbarvertical sliderbar, scrollbarhorizontal sliderbar { background: #0000ff; }",
                 "bars");
    ElementDocument* doc = context->CreateDocument();
    doc->SetStyleSheet(sheet);
    doc->Show(FocusFlag::None);
    // A 100 x 100 border box with a 4 px red border; its content is larger both ways.
    Element* box = Add(doc, "div",
                       "position: absolute; left: 0; top: 0; width: 100px; height: 100px; box-sizing: border-box; "
                       "border-width: 4px; border-color: #ff0000; overflow: auto;");
    Add(box, "div", "width: 300px; height: 300px;");
    context->Update();
    ri->Clear({0, 0, 0, 255});
    context->Render();
    const Colourb red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255};
    const struct {
        int x, y;
        Colourb colour;
        const char* what;
    } pixels[] = {
        {97, 40, red, "the right border"},       {91, 40, blue, "the vertical bar's first column"},
        {95, 40, blue, "its last column"},       {40, 97, red, "the bottom border"},
        {40, 91, green, "the horizontal bar's first row"}, {40, 95, green, "its last row"},
    };
    for (const auto& p : pixels)
        EXPECT_TRUE(near(ri->GetPixel(p.x, p.y), p.colour)) << p.what << " at " << p.x << "," << p.y;
}

TEST_F(ScrollBoxTest, TheScrollHeightTakesTheBottomPadding) {
    ElementDocument* doc = MakeDocument("");
    // 50 px of content height and 10 px of bottom padding over 100 px of content.
    Element* box = Add(doc, "div",
                       "position: absolute; left: 0; top: 0; width: 100px; height: 50px; padding-bottom: 10px; "
                       "overflow: hidden;");
    Add(box, "div", "height: 100px;");
    context->Update();
    EXPECT_FLOAT_EQ(box->GetClientHeight(), 60);
    EXPECT_FLOAT_EQ(box->GetScrollHeight(), 110);
    box->SetScrollTop(1000);
    context->Update();
    EXPECT_FLOAT_EQ(box->GetScrollTop(), 50);
}

}  // namespace
