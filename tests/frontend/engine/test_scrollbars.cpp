// A long list in a scrolling box, moved as a player moves it: the scroll bar's handle
// stays long enough to take however long the list, a drag of the handle moves the list
// with the pointer, a press on the track moves a page, a wheel notch moves three lines
// or a tall row, and Page Up, Page Down, Home and End move the focus a page or to the
// ends (or the box beside the focus, where nothing in it takes the focus).
#include "engine_fixture.h"

#include <string>

#include "frontend/engine/controls.h"
#include "frontend/engine/input.h"
#include "frontend/engine/scrollbar.h"

using namespace docengine;
using enginetest::EngineTest;

namespace {

constexpr float kBoxHeight = 200;
constexpr float kBar = 12;  // the bar's thickness the sheet gives

class ScrollbarTest : public EngineTest {
protected:
    ElementDocument* doc = nullptr;
    Element* box = nullptr;
    std::vector<Element*> rows;

    void SetUp() override {
        EngineTest::SetUp();
        doc = MakeDocument(
            "scrollbarvertical { width: 12px; }\n"
            "scrollbarhorizontal { height: 12px; }\n"
            "scrollbarvertical sliderbar { background: #ffffff; opacity: 0.1; }\n"
            "scrollbarvertical sliderbar:hover:not(:active) { opacity: 0.2; }\n"
            "scrollbarvertical sliderbar:active { opacity: 0.3; }\n"
            "button { display: block; height: 50px; tab-index: auto; }\n"
            "input { display: block; height: 50px; tab-index: auto; }\n"
            "select { display: block; width: 150px; height: 20px; }\n"
            "selectbox { max-height: 100px; overflow-y: auto; }\n"
            "option { display: block; height: 20px; }\n");
    }

    // A 200 x 200 box at (100, 50) holding `count` rows of `row_height` pixels.
    Element* List(int count, float row_height, const std::string& tag = "button") {
        box = Add(doc, "div",
                  "position: absolute; left: 100px; top: 50px; width: 200px; height: 200px; overflow-y: auto;");
        for (int i = 0; i < count; ++i)
            rows.push_back(Add(box, tag, "height: " + std::to_string(row_height) + "px;", "row" + std::to_string(i)));
        context->Update();
        return box;
    }

    float Bottom() const { return box->GetScrollHeight() - box->GetClientHeight(); }
    // Lets every glide under way end.
    void Settle() {
        log.now += 1.0;
        context->Update();
    }
    // The bar's x on the screen, and where its handle lies now.
    int BarX() const { return 100 + 200 - static_cast<int>(kBar / 2); }
    ScrollbarGeometry Bar() const { return GetScrollbarGeometry(*box, true); }
    int HandleY() const {
        ScrollbarGeometry g = Bar();
        return 50 + static_cast<int>(g.handle_offset + g.handle_length / 2);
    }
    void Press(int x, int y) {
        context->ProcessMouseMove(x, y, 0);
        context->ProcessMouseButtonDown(0, 0);
    }
    void Key(int key) { context->ProcessKeyDown(key, 0); }
    int FocusedRow() const {
        for (size_t i = 0; i < rows.size(); ++i)
            if (context->GetFocusElement() == rows[i]) return static_cast<int>(i);
        return -1;
    }
    // The rows wholly inside the box's shown part.
    bool RowShown(int i) const {
        float top = rows[static_cast<size_t>(i)]->GetAbsoluteTop();
        return top >= 50 - 0.5f && top + rows[static_cast<size_t>(i)]->GetOffsetHeight() <= 50 + kBoxHeight + 0.5f;
    }
};

TEST_F(ScrollbarTest, TheHandleKeepsALengthAPointerCanTakeAndOtherwiseShowsTheShareShown) {
    struct Case {
        int rows;
        float share;  // of the track the handle takes, 0 where the list is too long to show it
    };
    const Case cases[] = {{8, 0.5f}, {16, 0.25f}, {300, 0}, {3000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        rows.clear();
        if (box) doc->RemoveChild(box);
        List(c.rows, 50);
        ScrollbarGeometry g = Bar();
        ASSERT_TRUE(g.shown);
        EXPECT_FLOAT_EQ(g.track_length, kBoxHeight);
        EXPECT_FLOAT_EQ(g.thickness, kBar);
        if (c.share > 0) {
            EXPECT_NEAR(g.handle_length, c.share * kBoxHeight, 0.5f);
        } else {
            // However long the list, a handle a pointer can take: far more than a dot,
            // and still short beside the track.
            EXPECT_GE(g.handle_length, 24.0f);
            EXPECT_LE(g.handle_length, kBoxHeight / 4);
        }
        // It runs the whole track, from the first row to the last.
        box->SetScrollTop(Bottom());
        EXPECT_NEAR(Bar().handle_offset + Bar().handle_length, kBoxHeight, 0.01f);
    }
}

TEST_F(ScrollbarTest, TheHandleIsLongerAtAHigherDensity) {
    List(300, 50);
    float at_one = Bar().handle_length;
    context->SetDensityIndependentPixelRatio(2.0f);
    context->Update();
    EXPECT_NEAR(Bar().handle_length, 2 * at_one, 0.01f);
}

TEST_F(ScrollbarTest, DraggingTheHandleMovesTheListWithThePointer) {
    List(300, 50);
    const ScrollbarGeometry start = Bar();
    const float travel = start.track_length - start.handle_length;
    Press(BarX(), HandleY());
    EXPECT_EQ(context->GetScrollbarState(box, true), 2);
    // Down by a quarter of the handle's travel: a quarter of the list.
    context->ProcessMouseMove(BarX(), HandleY() + static_cast<int>(travel / 4), 0);
    EXPECT_NEAR(box->GetScrollTop(), Bottom() * std::floor(travel / 4) / travel, 1.0f);
    // The pointer off the bar, below the window's edge (the mouse is captured): the end.
    context->ProcessMouseMove(BarX() + 300, 900, 0);
    EXPECT_FLOAT_EQ(box->GetScrollTop(), Bottom());
    EXPECT_TRUE(RowShown(299));
    context->ProcessMouseButtonUp(0, 0);
    EXPECT_NE(context->GetScrollbarState(box, true), 2);
    // Released, the pointer moves the list no more; up the bar's top takes it to the first row.
    context->ProcessMouseMove(BarX(), 60, 0);
    EXPECT_FLOAT_EQ(box->GetScrollTop(), Bottom());
    Press(BarX(), HandleY());
    context->ProcessMouseMove(BarX(), -400, 0);
    context->ProcessMouseButtonUp(0, 0);
    EXPECT_FLOAT_EQ(box->GetScrollTop(), 0);
    EXPECT_TRUE(RowShown(0));
}

TEST_F(ScrollbarTest, ADragWhoseReleaseWasLostEndsAtTheNextPress) {
    List(300, 50);
    Press(BarX(), HandleY());
    context->ProcessMouseMove(BarX(), HandleY() + 20, 0);
    ASSERT_GT(box->GetScrollTop(), 0);
    // The release never came (the window lost the pointer); the next press is on a row.
    Press(150, 100);
    const float dragged = box->GetScrollTop();
    context->ProcessMouseButtonUp(0, 0);
    context->ProcessMouseMove(BarX(), 240, 0);
    EXPECT_FLOAT_EQ(box->GetScrollTop(), dragged);
    EXPECT_NE(context->GetScrollbarState(box, true), 2);
}

TEST_F(ScrollbarTest, APressOnTheHandleNeitherFocusesNorClicksWhatLiesUnderIt) {
    List(300, 50);
    rows[0]->Focus();
    Press(BarX(), HandleY());
    context->ProcessMouseButtonUp(0, 0);
    EXPECT_EQ(context->GetFocusElement(), rows[0]);
}

TEST_F(ScrollbarTest, APressOnTheTrackMovesAPageTowardsThePointer) {
    List(300, 50);
    // Below the handle: a page down, most of the view, never more.
    Press(BarX(), 50 + static_cast<int>(kBoxHeight) - 4);
    context->ProcessMouseButtonUp(0, 0);
    Settle();
    const float page = box->GetScrollTop();
    EXPECT_GE(page, 0.75f * kBoxHeight);
    EXPECT_LE(page, kBoxHeight);
    Press(BarX(), 50 + static_cast<int>(kBoxHeight) - 4);
    context->ProcessMouseButtonUp(0, 0);
    Settle();
    EXPECT_FLOAT_EQ(box->GetScrollTop(), 2 * page);
    // Above it: a page back up.
    Press(BarX(), 52);
    context->ProcessMouseButtonUp(0, 0);
    Settle();
    EXPECT_FLOAT_EQ(box->GetScrollTop(), page);
}

TEST_F(ScrollbarTest, AHorizontalBarIsDraggedAndPressedAlongItsLength) {
    // A 200 px wide strip of content 20 times as wide, its bar along the bottom.
    box = Add(doc, "div",
              "position: absolute; left: 100px; top: 50px; width: 200px; height: 100px; overflow-x: scroll; "
              "overflow-y: hidden;");
    Add(box, "div", "width: 4000px; height: 50px;");
    context->Update();
    ScrollbarGeometry g = GetScrollbarGeometry(*box, false);
    ASSERT_TRUE(g.shown);
    EXPECT_FLOAT_EQ(g.track_length, 200);
    const float range = box->GetScrollWidth() - box->GetClientWidth();
    const int bar_y = 50 + 100 - 4;
    // The track right of the handle: a page right.
    Press(100 + 190, bar_y);
    context->ProcessMouseButtonUp(0, 0);
    Settle();
    EXPECT_GE(box->GetScrollLeft(), 0.75f * 200);
    EXPECT_LE(box->GetScrollLeft(), 200);
    EXPECT_FLOAT_EQ(box->GetScrollTop(), 0);
    // The handle dragged right by half its travel: half the content; far right: its end.
    box->SetScrollLeft(0);
    g = GetScrollbarGeometry(*box, false);
    const float travel = g.track_length - g.handle_length;
    const int handle_x = 100 + static_cast<int>(g.handle_length / 2);
    Press(handle_x, bar_y);
    context->ProcessMouseMove(handle_x + static_cast<int>(travel / 2), bar_y + 30, 0);
    EXPECT_NEAR(box->GetScrollLeft(), range * std::floor(travel / 2) / travel, 1.0f);
    context->ProcessMouseMove(900, bar_y, 0);
    context->ProcessMouseButtonUp(0, 0);
    EXPECT_FLOAT_EQ(box->GetScrollLeft(), range);
}

TEST_F(ScrollbarTest, TheHandleLooksHeldWhileHeldAndLitUnderThePointer) {
    List(300, 50);
    const ScrollbarStyle& style = doc->GetScrollbarStyle(true);
    EXPECT_EQ(style.bar.alpha, 26);
    EXPECT_EQ(style.bar_hover.alpha, 51);
    EXPECT_EQ(style.bar_active.alpha, 77);
    context->ProcessMouseMove(150, 100, 0);
    EXPECT_EQ(context->GetScrollbarState(box, true), 0);
    context->ProcessMouseMove(BarX(), HandleY(), 0);
    EXPECT_EQ(context->GetScrollbarState(box, true), 1);
    context->ProcessMouseButtonDown(0, 0);
    EXPECT_EQ(context->GetScrollbarState(box, true), 2);
    context->ProcessMouseButtonUp(0, 0);
    EXPECT_EQ(context->GetScrollbarState(box, true), 1);
}

TEST_F(ScrollbarTest, AWheelNotchMovesThreeLinesOrATallRow) {
    struct Case {
        const char* what;
        float row;         // height of the box's rows
        float notch;       // how far a notch moves the box
        float spacer = 0;   // of two thin spacers before each row
        float heading = 0;  // of a first child above the rows
    };
    const Case cases[] = {
        {"lines of text", 20, 60},        // three lines of the box's 20 px lines
        {"rows of 40 px", 40, 60},        // rows shorter than three lines: the lines
        {"rows of 80 px", 80, 80},        // a row
        {"rows of 90 px", 90, 90},
        {"sections of 150 px", 150, 60},  // taller than half the view: lines again
        {"rows of 80 px, each after two spacers of 4 px", 80, 80, 4},
        {"rows of 40 px under a heading of 90 px", 40, 60, 0, 90},  // the rows, not the heading
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rows.clear();
        if (box) doc->RemoveChild(box);
        List(40, c.row, "div");
        if (c.spacer > 0)
            for (Element* row : rows)
                for (int k = 0; k < 2; ++k)
                    box->InsertBefore(CreateElement("div"), row)->SetProperty("height", std::to_string(c.spacer) + "px");
        if (c.heading > 0)
            box->InsertBefore(CreateElement("div"), rows[0])->SetProperty("height", std::to_string(c.heading) + "px");
        box->SetProperty("line-height", "20px");
        context->Update();
        context->ProcessMouseMove(150, 100, 0);
        EXPECT_FALSE(context->ProcessMouseWheel(1.0f, 0));
        Settle();
        EXPECT_FLOAT_EQ(box->GetScrollTop(), c.notch);
        // Notches that come while the box glides add up.
        for (int i = 0; i < 3; ++i) context->ProcessMouseWheel(1.0f, 0);
        Settle();
        EXPECT_FLOAT_EQ(box->GetScrollTop(), 4 * c.notch);
    }
}

TEST_F(ScrollbarTest, AWheelNotchGlides) {
    List(300, 90);
    context->ProcessMouseMove(150, 100, 0);
    context->ProcessMouseWheel(1.0f, 0);
    log.now += 0.05;
    context->Update();
    EXPECT_GT(box->GetScrollTop(), 0);
    EXPECT_LT(box->GetScrollTop(), 90);
    Settle();
    EXPECT_FLOAT_EQ(box->GetScrollTop(), 90);
}

TEST_F(ScrollbarTest, AGlideEndsWhereAnElementIsScrolledIntoViewAtOnce) {
    // The wheel turned, then the keys focus a row before the list has glided away.
    List(300, 90);
    context->ProcessMouseMove(150, 100, 0);
    for (int i = 0; i < 5; ++i) context->ProcessMouseWheel(1.0f, 0);
    log.now += 0.02;
    context->Update();
    rows[2]->ScrollIntoView(false);
    const float at = box->GetScrollTop();
    ASSERT_LT(at, 5 * 90);
    Settle();
    EXPECT_FLOAT_EQ(box->GetScrollTop(), at);
    EXPECT_TRUE(RowShown(2));
}

TEST_F(ScrollbarTest, PageKeysMoveTheFocusAPageAndHomeAndEndToTheEnds) {
    List(300, 50);
    rows[0]->Focus(true);
    Key(input::KI_NEXT);
    // A page of a 200 px view holds three or four 50 px rows.
    EXPECT_GE(FocusedRow(), 3);
    EXPECT_LE(FocusedRow(), 4);
    const int page = FocusedRow();
    EXPECT_TRUE(RowShown(page));
    Key(input::KI_NEXT);
    EXPECT_EQ(FocusedRow(), 2 * page);
    Key(input::KI_PRIOR);
    EXPECT_EQ(FocusedRow(), page);
    Key(input::KI_END);
    EXPECT_EQ(FocusedRow(), 299);
    EXPECT_TRUE(RowShown(299));
    Key(input::KI_NEXT);
    EXPECT_EQ(FocusedRow(), 299);
    Key(input::KI_PRIOR);
    EXPECT_EQ(FocusedRow(), 299 - page);
    Key(input::KI_HOME);
    EXPECT_EQ(FocusedRow(), 0);
    EXPECT_TRUE(RowShown(0));
}

TEST_F(ScrollbarTest, PageKeysMoveToTheRowsBelowWhenARowIsTallerThanAPage) {
    List(10, 300);
    rows[0]->Focus(true);
    Key(input::KI_NEXT);
    EXPECT_EQ(FocusedRow(), 1);
    Key(input::KI_PRIOR);
    EXPECT_EQ(FocusedRow(), 0);
}

TEST_F(ScrollbarTest, HomeAndEndInATextFieldStayWithItsCaret) {
    List(30, 50, "input");
    rows[5]->SetAttribute("type", "text");
    context->Update();
    rows[5]->Focus(true);
    ASSERT_TRUE(rows[5]->IsTextEditable());
    Key(input::KI_END);
    Key(input::KI_HOME);
    EXPECT_EQ(FocusedRow(), 5);
}

TEST_F(ScrollbarTest, PageKeysScrollATextBesideTheFocus) {
    // A prompt: a long text that scrolls, and a button below it that has the focus.
    Element* panel = Add(doc, "div", "position: absolute; left: 0; top: 0; width: 300px;");
    box = Add(panel, "div", "height: 200px; overflow-y: auto; line-height: 20px;");
    for (int i = 0; i < 100; ++i) Add(box, "div", "height: 20px;");
    Element* button = Add(panel, "button");
    context->Update();
    button->Focus(true);
    Key(input::KI_NEXT);
    Settle();
    EXPECT_GE(box->GetScrollTop(), 0.75f * kBoxHeight);
    EXPECT_LE(box->GetScrollTop(), kBoxHeight);
    Key(input::KI_END);
    Settle();
    EXPECT_FLOAT_EQ(box->GetScrollTop(), Bottom());
    Key(input::KI_HOME);
    Settle();
    EXPECT_FLOAT_EQ(box->GetScrollTop(), 0);
    EXPECT_EQ(context->GetFocusElement(), button);
}

TEST_F(ScrollbarTest, PageKeysMoveAnOpenListsChoiceAPageAndHomeAndEndToItsEnds) {
    // A profile list: 63 entries of 20 px, of which the open list shows five.
    auto* select = static_cast<ElementSelect*>(Add(doc, "select"));
    for (int i = 0; i < 63; ++i) {
        Element* o = select->AppendChild(CreateElement("option"));
        o->SetInnerRML("Profile " + std::to_string(i));
        o->SetAttribute("value", std::to_string(i));
    }
    select->SetValue("0");
    context->Update();
    ASSERT_TRUE(select->Focus());
    Key(input::KI_RETURN);
    context->Update();
    ASSERT_TRUE(select->IsOpen());
    Key(input::KI_NEXT);
    EXPECT_GE(select->GetSelection(), 4);
    EXPECT_LE(select->GetSelection(), 5);
    const int page = select->GetSelection();
    Key(input::KI_NEXT);
    EXPECT_EQ(select->GetSelection(), 2 * page);
    Key(input::KI_PRIOR);
    EXPECT_EQ(select->GetSelection(), page);
    Key(input::KI_END);
    EXPECT_EQ(select->GetSelection(), 62);
    Key(input::KI_NEXT);
    EXPECT_EQ(select->GetSelection(), 62);
    Key(input::KI_HOME);
    EXPECT_EQ(select->GetSelection(), 0);
    Key(input::KI_PRIOR);
    EXPECT_EQ(select->GetSelection(), 0);
    // The list stays open and the focus on the select.
    EXPECT_TRUE(select->IsOpen());
    EXPECT_EQ(context->GetFocusElement(), select);
}

}  // namespace
