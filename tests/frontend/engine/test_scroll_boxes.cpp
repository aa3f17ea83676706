// Boxes that scroll, as a browser shows them: the scroll bars lie inside the
// border, against its inner edge, the content scrolls until the box's bottom
// padding comes into view, and what is scrolled into view lies inside the border.
#include "engine_fixture.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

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

namespace {

// A row of ten 40 px cells in a box that scrolls along one axis, inside a 10 px red
// border: the border does not count as room to show a cell in, so a cell scrolled into
// view lies whole inside it, against its inner edge.
struct ScrollAxisCase {
    const char* name;
    bool vertical;
};
void PrintTo(const ScrollAxisCase& c, std::ostream* os) { *os << c.name; }

class ScrollIntoViewTest : public ScrollBoxTest, public ::testing::WithParamInterface<ScrollAxisCase> {};

TEST_P(ScrollIntoViewTest, ACellComesIntoViewWholeInsideTheBorderAtTheNearestEdge) {
    const bool vertical = GetParam().vertical;
    ElementDocument* doc = MakeDocument("");
    // The client area is 100 x 100 at (10, 10)..(110, 110); the bar lies along the far side.
    Element* box = Add(doc, "div",
                       std::string("position: absolute; left: 0; top: 0; width: 100px; height: 100px; "
                                   "border-width: 10px; border-color: #ff0000; ") +
                           (vertical ? "overflow-y: scroll;" : "display: flex; overflow-x: scroll;"));
    const Colourb red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255};
    std::vector<Element*> cells;
    for (int i = 0; i < 10; ++i)
        cells.push_back(Add(box, "div",
                            std::string(vertical ? "height: 40px;" : "width: 40px; flex-shrink: 0;") +
                                (i % 2 ? "background-color: #00ff00;" : "background-color: #0000ff;")));
    context->Update();
    // Along the axis, the picture at `at` (from the box's border edge), across it at 50.
    auto pixel = [&](int at) {
        context->Update();
        ri->Clear({0, 0, 0, 255});
        context->Render();
        return vertical ? ri->GetPixel(50, at) : ri->GetPixel(at, 50);
    };
    auto scroll = [&] { return vertical ? box->GetScrollTop() : box->GetScrollLeft(); };

    // Cell 5 spans 200..240 of the content: its far edge comes to the client area's far
    // edge (100), so the box scrolls by 140 and the cell shows at 70..110.
    cells[5]->ScrollIntoView(false);
    EXPECT_EQ(scroll(), 140);
    EXPECT_TRUE(near(pixel(109), green)) << "cell 5 reaches the border's inner edge";
    EXPECT_TRUE(near(pixel(70), green)) << "cell 5 starts 40 px before it";
    EXPECT_TRUE(near(pixel(69), blue)) << "cell 4 before it";
    EXPECT_TRUE(near(pixel(110), red)) << "the far border";
    // Cell 0 comes back to the near edge: no scroll, the cell whole at 10..50 under the border.
    cells[0]->ScrollIntoView(false);
    EXPECT_EQ(scroll(), 0);
    EXPECT_TRUE(near(pixel(9), red)) << "the near border";
    EXPECT_TRUE(near(pixel(10), blue)) << "cell 0's first line shows";
    EXPECT_TRUE(near(pixel(49), blue)) << "cell 0's last";
    EXPECT_TRUE(near(pixel(50), green)) << "cell 1 after it";
    // Cell 2 (80..120) after cell 7 was shown (scroll 220, cell 2 hidden before the client
    // area): its near edge comes to the client area's near edge.
    cells[7]->ScrollIntoView(false);
    EXPECT_EQ(scroll(), 220);
    cells[2]->ScrollIntoView(false);
    EXPECT_EQ(scroll(), 80);
    EXPECT_TRUE(near(pixel(10), blue)) << "cell 2 against the near border";
    // A cell already in view moves nothing.
    cells[3]->ScrollIntoView(false);
    EXPECT_EQ(scroll(), 80);
}

INSTANTIATE_TEST_SUITE_P(Axes, ScrollIntoViewTest,
                         ::testing::Values(ScrollAxisCase{"vertical", true}, ScrollAxisCase{"horizontal", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
