// Style setters: what each records (and, on an element, applies), the keyword
// clamps, theme colours, display memory and transform merging.
#include <functional>

#include "tests/frontend/ui_fixture.h"

namespace {

using namespace vuderuui;
using docengine::Colourb;
using docengine::FindKeyword;
using docengine::kw::Auto;
using docengine::kw::LengthAuto;
using docengine::kw::None;
using P = docengine::PropertyId;
using U = docengine::Unit;

Property len(float v, U u) { return Property::Length(v, u); }
// Looks the keyword up by name under its property, so the expected rows need no raw keyword
// numbers.
Property kw(P id, const char* name) { return Property::Keyword(FindKeyword(id, name)); }

// One row of the table: a label for failure messages, the call to make, and what the style must
// hold afterwards.
struct SetterCase {
    const char* name;
    std::function<void(Style&)> set;
    std::vector<std::pair<P, Property>> expected;  // the whole record, in property order
};

// Runs each setter on an empty style and compares the complete record, so a property written by
// mistake fails as surely as a missing one. Shorthands spread out: set_padding writes four
// properties, and set_flex(1, 0) writes grow 1, shrink 0 and an automatic basis.
TEST(StyleSetters, EachSetterRecordsItsProperties) {
    // Values outside an enum do not share one rule. Position 7 and pointer events 3 write nothing,
    // display 20 becomes block, justify content 9 becomes flex-start, tab index 5 becomes none,
    // and unit 7 is recorded as an unknown unit. For theme colours an alpha of -1 keeps the
    // colour's own, so Primary stays at 255, while 128 replaces it.
    const SetterCase cases[] = {
        {"padding", [](Style& s) { s.set_padding(4, Unit::Dp); },
         {{P::PaddingLeft, len(4, U::Dp)}, {P::PaddingTop, len(4, U::Dp)}, {P::PaddingRight, len(4, U::Dp)},
          {P::PaddingBottom, len(4, U::Dp)}}},
        {"margin px", [](Style& s) { s.set_margin(3, Unit::Px); },
         {{P::MarginLeft, len(3, U::Px)}, {P::MarginTop, len(3, U::Px)}, {P::MarginRight, len(3, U::Px)},
          {P::MarginBottom, len(3, U::Px)}}},
        {"margin auto", [](Style& s) { s.set_margin_top_auto(); }, {{P::MarginTop, Property::Keyword(LengthAuto)}}},
        {"inset", [](Style& s) { s.set_inset(2, Unit::Percent); },
         {{P::Left, len(2, U::Percent)}, {P::Top, len(2, U::Percent)}, {P::Right, len(2, U::Percent)},
          {P::Bottom, len(2, U::Percent)}}},
        {"unknown unit", [](Style& s) { s.set_width(5, static_cast<Unit>(7)); }, {{P::Width, len(5, U::Unknown)}}},
        {"width auto", [](Style& s) { s.set_width_auto(); }, {{P::Width, Property::Keyword(LengthAuto)}}},
        {"flex direction column", [](Style& s) { s.set_flex_direction(FlexDirection::Column); },
         {{P::FlexDirection, kw(P::FlexDirection, "column")}}},
        {"flex direction row-reverse", [](Style& s) { s.set_flex_direction(FlexDirection::RowReverse); },
         {{P::FlexDirection, kw(P::FlexDirection, "row-reverse")}}},
        {"position absolute", [](Style& s) { s.set_position(Position::Absolute); },
         {{P::Position, kw(P::Position, "absolute")}}},
        {"position 7 writes nothing", [](Style& s) { s.set_position(static_cast<Position>(7)); }, {}},
        {"display 20 writes block", [](Style& s) { s.set_display(static_cast<Display>(20)); },
         {{P::Display, kw(P::Display, "block")}}},
        {"justify past the end is member 0", [](Style& s) { s.set_justify_content(static_cast<JustifyContent>(9)); },
         {{P::JustifyContent, kw(P::JustifyContent, "flex-start")}}},
        {"overflow", [](Style& s) { s.set_overflow(Overflow::Scroll); },
         {{P::OverflowX, kw(P::OverflowX, "scroll")}, {P::OverflowY, kw(P::OverflowY, "scroll")}}},
        {"gap", [](Style& s) { s.set_gap(6, Unit::Dp); },
         {{P::RowGap, len(6, U::Dp)}, {P::ColumnGap, len(6, U::Dp)}}},
        {"flex", [](Style& s) { s.set_flex(1, 0); },
         {{P::FlexGrow, Property::Number(1)}, {P::FlexShrink, Property::Number(0)},
          {P::FlexBasis, Property::Keyword(LengthAuto)}}},
        {"cursor none", [](Style& s) { s.set_cursor(Cursor::None); }, {{P::Cursor, Property::String("")}}},
        {"cursor pointer", [](Style& s) { s.set_cursor(Cursor::Pointer); },
         {{P::Cursor, Property::String("pointer")}}},
        {"tab index", [](Style& s) { s.set_tab_index(static_cast<TabIndex>(5)); },
         {{P::TabIndex, Property::Keyword(None)}}},
        {"focusable", [](Style& s) { s.set_focusable(true); }, {{P::Focus, Property::Keyword(Auto)}}},
        {"nav none", [](Style& s) { s.set_nav_none(NavDirection::Left); }, {{P::NavLeft, Property::Keyword(None)}}},
        {"nav manual", [](Style& s) { s.set_nav_manual(NavDirection::Up, "#x"); },
         {{P::NavUp, Property::String("#x")}}},
        {"font weight", [](Style& s) { s.set_font_weight(700); }, {{P::FontWeight, Property::Keyword(700)}}},
        {"typography body", [](Style& s) { s.set_typography(Typography::LabelMD); },
         {{P::FontSize, len(20, U::Dp)}, {P::FontWeight, Property::Keyword(400)},
          {P::FontStyle, kw(P::FontStyle, "normal")}, {P::LetterSpacing, len(0, U::Dp)},
          {P::LineHeight, len(20, U::Dp)}}},
        {"background primary", [](Style& s) { s.set_background_color(ThemeColor::Primary, -1); },
         {{P::BackgroundColor, Property::Colour({29, 93, 226, 255})}}},
        {"background primary alpha", [](Style& s) { s.set_background_color(ThemeColor::Primary, 128); },
         {{P::BackgroundColor, Property::Colour({29, 93, 226, 128})}}},
        {"border colour", [](Style& s) { s.set_border_color(Color{1, 2, 3, 4}); },
         {{P::BorderLeftColor, Property::Colour({1, 2, 3, 4})}, {P::BorderTopColor, Property::Colour({1, 2, 3, 4})},
          {P::BorderRightColor, Property::Colour({1, 2, 3, 4})},
          {P::BorderBottomColor, Property::Colour({1, 2, 3, 4})}}},
        {"pointer events 3 writes nothing", [](Style& s) { s.set_pointer_events(static_cast<PointerEvents>(3)); },
         {}},
    };
    for (const SetterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new style for each case, with no element behind it, so nothing is carried over from
        // the case before.
        Style style(ResourceId(1));
        c.set(style);
        // The record is read in its own order, not in the order of the calls. Expected rows must
        // follow it, which is why the sides are listed as left, top, right, bottom.
        std::vector<std::pair<P, Property>> got(style.get_properties().begin(), style.get_properties().end());
        // Guards the indexing below, and is the whole check for setters that should write nothing.
        // Being an ASSERT it leaves the test, so the cases after a wrong count do not run.
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, c.expected[i].first) << docengine::GetPropertyName(got[i].first);
            EXPECT_TRUE(got[i].second == c.expected[i].second) << docengine::GetPropertyName(got[i].first);
        }
    }
}

TEST(StyleSetters, HideAndShowRememberTheDisplay) {
    Style fresh(ResourceId(1));
    // Nothing was hidden before, so there is no display to bring back and show falls back to
    // block.
    fresh.show();
    EXPECT_EQ(fresh.get_display(), Display::Block);

    Style style(ResourceId(1));
    style.set_display(Display::Flex);
    style.hide();
    EXPECT_EQ(style.get_display(), Display::None);
    // The second hide must not store None as the display to return to. If it did, the show below
    // would leave the style hidden instead of giving Flex.
    style.hide();
    style.show();
    EXPECT_EQ(style.get_display(), Display::Flex);
}

// A transform is a list with one entry for each kind used here. Setting a kind again replaces its
// entry and keeps its place, which matters because the order of rotation and translation changes
// the result.
TEST(StyleSetters, TransformPrimitivesMergeByKind) {
    Style style(ResourceId(1));
    style.set_rotation(45);
    style.set_translate_2d(10, 0, Unit::Px);
    // Fetches the record anew on each call, because a setter puts a new transform in its place.
    auto kinds = [&] {
        std::vector<docengine::TransformPrimitive::Kind> k;
        for (auto& p : style.get_recorded(P::Transform)->transform->primitives) k.push_back(p.kind);
        return k;
    };
    using K = docengine::TransformPrimitive::Kind;
    EXPECT_EQ(kinds(), (std::vector<K>{K::Rotate2D, K::Translate2D}));
    // Keeps hold of the transform as it is now, so that it can be compared after the next setter
    // has replaced it.
    auto first = style.get_recorded(P::Transform)->transform;
    // The translation already sits at index 1 behind the rotation, so the list keeps two entries
    // and that one goes from 10 and 0 px to 5 and 7 dp.
    style.set_translate_2d(5, 7, Unit::Dp);
    EXPECT_EQ(kinds(), (std::vector<K>{K::Rotate2D, K::Translate2D}));
    // Refers into the transform that is recorded at this moment, so it must not be used after the
    // unset_transform call below.
    const auto& translate = style.get_recorded(P::Transform)->transform->primitives[1];
    EXPECT_EQ(translate.values[0], 5);
    EXPECT_EQ(translate.units[1], U::Dp);
    EXPECT_EQ(first->primitives[1].values[0], 10) << "the recorded transform is replaced, not changed in place";
    style.unset_transform();
    // Unsetting removes the record altogether, rather than leaving an empty transform behind.
    EXPECT_EQ(style.get_recorded(P::Transform), nullptr);
}

// Adds nothing of its own, but gives these tests the UI set-up that a live context needs.
class StyleOnElement : public uitest::UiTest {};

// Repeats some setters on real elements, where a call has to change the document element as well
// as the record.
TEST_F(StyleOnElement, ElementSettersReachTheDocumentElement) {
    ContextId id = OpenShownContext();
    // The navigation target is created first because its id becomes part of the value stored on
    // the other element.
    Element* target = id.create_element<Element>(id.get_root_element(), 0u, "div");
    Element* e = id.create_element<Element>(id.get_root_element(), 0u, "div");
    e->set_nav(NavDirection::Down, target);
    const Property* nav = e->get_rml_element()->GetLocalProperty(P::NavDown);
    ASSERT_NE(nav, nullptr);
    // A target element is stored as an id selector, the same form that set_nav_manual takes as
    // text.
    EXPECT_EQ(nav->text, "#" + target->get_id());
    e->set_color(ThemeColor::Danger, 10);
    // Alpha 10 replaces the theme colour's own alpha, and red, green and blue stay as the theme
    // has them.
    EXPECT_EQ(e->get_rml_element()->GetLocalProperty(P::Color)->colour, (Colourb{255, 53, 31, 10}));
    // Every element starts with display block and border-box sizing.
    EXPECT_EQ(e->get_rml_element()->GetLocalProperty(P::Display)->keyword(), docengine::kw::DisplayBlock);
    EXPECT_EQ(e->get_rml_element()->GetLocalProperty(P::BoxSizing)->keyword(), docengine::kw::BorderBox);
    e->set_left(3, Unit::Px);
    e->unset_left();
    // Unsetting has to clear both places. A value left in the record or on the element would make
    // the two disagree.
    EXPECT_EQ(e->get_rml_element()->GetLocalProperty(P::Left), nullptr);
    EXPECT_EQ(e->get_recorded(P::Left), nullptr);
    e->set_display(Display::Flex);
    e->hide();
    e->show();
    // The display that was set last, flex, comes back, and not the block that the element started
    // with.
    EXPECT_EQ(e->get_rml_element()->GetLocalProperty(P::Display)->keyword(), docengine::kw::DisplayFlex);
    id.close();
}

}  // namespace
