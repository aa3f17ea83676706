// Containers, scroll containers, pseudo borders and focus borders.
#include "frontend/widgets/container.h"
#include "tests/frontend/widgets/widget_fixture.h"

namespace {

using namespace vuderuui;
using namespace widgettest;

// Nearly all checks here compare properties held by single elements, so no layout pass is needed
// for them; only the column test calls Layout, because it compares child positions.
class Containers : public WidgetTest {};

TEST_F(Containers, BordersStandInsideOrAroundTheirParent) {
    // The border and inset fields are expected results. The inset is checked on all four sides:
    // positive when the border stands inside its parent, negative when it reaches out past it, as
    // with width 2 and offset 3, which give -(2 + 3) = -5.
    struct Case {
        bool inside;
        float width, offset;
        float border, inset;
    };
    const Case cases[] = {
        {false, 0, 0, 1.1f, -1.1f},     // width 0 takes the theme's border width
        {true, 0, 5, 1.1f, 1.1f},       // inside ignores the offset
        {false, 2, 3, 2, -5},           // around: width + offset
        {true, 4, 0, 4, 4},
    };
    for (const Case& c : cases) {
        PseudoBorder* b = Make<PseudoBorder>(root, c.inside, c.width, c.offset);
        EXPECT_FLOAT_EQ(Length(b, P::BorderLeftWidth), c.border);
        for (P side : {P::Top, P::Right, P::Bottom, P::Left}) EXPECT_FLOAT_EQ(Length(b, side), c.inset);
        EXPECT_EQ(Local(b, P::Position)->keyword(), docengine::kw::PositionAbsolute);
        EXPECT_EQ(Local(b, P::PointerEvents)->keyword(), docengine::kw::None);
    }
    FocusBorder* wide = Make<FocusBorder>(root, true);
    FocusBorder* narrow = Make<FocusBorder>(root, false);
    // By the same width + offset rule, a left inset of -6.6 with a 2.2 border leaves a gap of 4.4
    // to the parent. The narrow border stands 2.2 closer.
    EXPECT_FLOAT_EQ(Length(wide, P::BorderTopWidth), 2.2f);
    EXPECT_FLOAT_EQ(Length(wide, P::Left), -6.6f);
    EXPECT_FLOAT_EQ(Length(narrow, P::Left), -4.4f);
    // The alpha of 0 keeps the border invisible as long as its parent has no focus state.
    EXPECT_EQ(Colour(narrow, P::BorderTopColor), Theme(ThemeColor::PrimaryL, 0));
}

TEST_F(Containers, FlexAndScrollBoxes) {
    Container* column = Make<Container>(root, FlexDirection::Column, JustifyContent::Center);
    EXPECT_EQ(Local(column, P::Display)->keyword(), docengine::kw::DisplayFlex);
    EXPECT_EQ(Local(column, P::FlexDirection)->keyword(), docengine::kw::Column);
    EXPECT_EQ(Local(column, P::JustifyContent)->keyword(), docengine::kw::JustifyCenter);
    column->set_width(100, Unit::Px);
    // Centring shifts both children by the same amount, so the difference of their tops is the
    // first child's height, 10, wherever the pair ends up in the column.
    for (int i = 0; i < 2; ++i) {
        Element* child = Make<Element>(column, 0u, "div", false);
        child->set_height(10, Unit::Px);
    }
    Layout();
    EXPECT_EQ(column->get_children()[1]->get_offset_top() - column->get_children()[0]->get_offset_top(), 10.0f)
        << "laid out top to bottom";

    ScrollContainer* vertical = Make<ScrollContainer>(root, ScrollDirection::Vertical);
    ScrollContainer* horizontal = Make<ScrollContainer>(root, ScrollDirection::Horizontal);
    // The value 2 is neither Vertical nor Horizontal. Such a container gets no overflow and no
    // maximum height, yet its width is still set to 100.
    ScrollContainer* neither = Make<ScrollContainer>(root, static_cast<ScrollDirection>(2));
    EXPECT_EQ(Local(vertical, P::OverflowY)->keyword(), docengine::kw::OverflowAuto);
    EXPECT_EQ(Length(vertical, P::MaxHeight), 100.0f);
    // A null here means the property was not set on the element, so the vertical container leaves
    // the other axis alone.
    EXPECT_EQ(Local(vertical, P::OverflowX), nullptr);
    EXPECT_EQ(Local(horizontal, P::OverflowX)->keyword(), docengine::kw::OverflowAuto);
    EXPECT_EQ(Local(neither, P::OverflowX), nullptr);
    EXPECT_EQ(Local(neither, P::OverflowY), nullptr);
    EXPECT_EQ(Local(neither, P::MaxHeight), nullptr);
    EXPECT_EQ(Length(neither, P::Width), 100.0f);
}

// A focus border renews its own update every pass, whatever its parent, and
// stops with its parent.
TEST_F(Containers, FocusBordersFollowTheirParentsFocusState) {
    Element* parent = Make<Element>(root, 0u, "div", false);
    FocusBorder* border = Make<FocusBorder>(parent, true);
    // Several passes without the focus state must leave the border transparent while its update
    // keeps renewing itself.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Colour(border, P::BorderTopColor), Theme(ThemeColor::PrimaryL, 0));
    parent->set_style_enabled("focus", true);
    // Both times fit a cycle of 750 ms counted from clock zero: 1500 ms is two full cycles and
    // shows SecondaryL, while 1875 ms is two and a half and shows Secondary.
    clock.set_ns(1'500'000'000);
    context.process_updates();
    EXPECT_EQ(Colour(border, P::BorderTopColor), Theme(ThemeColor::SecondaryL));
    clock.set_ns(1'500'000'000 + 375'000'000);
    context.process_updates();
    EXPECT_EQ(Colour(border, P::BorderTopColor), Theme(ThemeColor::Secondary));
    parent->set_style_enabled("focus", false);
    Frame();
    EXPECT_EQ(Colour(border, P::BorderTopColor), Theme(ThemeColor::PrimaryL, 0));
    // The border is destroyed along with its parent, so neither pointer may be used after this
    // line; the frames that follow only have to run through.
    context.destroy_element(parent);
    Frame();  // the queued update of the destroyed border is dropped
    Frame();
}

}  // namespace
