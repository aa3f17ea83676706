// Radios with their entries, and pill buttons.
#include "frontend/widgets/pill_button.h"
#include "frontend/widgets/radio.h"
#include "tests/frontend/widgets/widget_fixture.h"

namespace {

using namespace vuderuui;
using namespace widgettest;
namespace ki = docengine::input;

// Checks on the chosen entry compare three things that must agree: the index the radio reports,
// the "checked" style on its entries, and the calls its callbacks received. Clicks change all
// three, while values set from code change only the first two.
class Radios : public WidgetTest {
protected:
    // Gives a radio with Low, Medium and High at indices 0, 1 and 2. Entry 0 is already chosen on
    // return, since the first entry added becomes the choice, so a test that wants to see a change
    // must pick another one.
    Radio* Three() {
        Radio* r = Make<Radio>(root);
        for (const char* text : {"Low", "Medium", "High"}) r->add_option(text);
        return r;
    }
    // Reads the style of each entry instead of asking get_index, so a radio whose index and look
    // disagree is caught, as is one with two entries marked. The result follows the order of
    // get_options.
    std::vector<bool> Checked(Radio* r) {
        std::vector<bool> out;
        for (RadioOption* o : r->get_options()) out.push_back(o->is_style_enabled("checked"));
        return out;
    }
};

TEST_F(Radios, TheFirstEntryStartsChosenWithoutACallback) {
    Radio* r = Make<Radio>(root);
    std::vector<uint32_t> calls;
    // The callback is registered before any entry exists; added later, it could not show whether
    // choosing the first entry had called it.
    r->add_index_changed_callback([&](uint32_t i) { calls.push_back(i); });
    r->add_option("Low");
    r->add_option("High");
    EXPECT_EQ(r->get_index(), 0u);
    EXPECT_EQ(Checked(r), (std::vector<bool>{true, false}));
    EXPECT_TRUE(r->get_options()[0]->is_primary_focus()) << "navigation into the row lands on it";
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Local(r->get_options()[0], P::TextTransform)->keyword(), docengine::kw::TtUppercase);
    // Neighbouring entries are linked in both directions by id, as "#" followed by the id of the
    // target.
    EXPECT_EQ(Local(r->get_options()[1], P::NavLeft)->text, "#" + r->get_options()[0]->get_id());
    EXPECT_EQ(Local(r->get_options()[0], P::NavRight)->text, "#" + r->get_options()[1]->get_id());
}

TEST_F(Radios, ClicksChooseFocusAndNotifyOnce) {
    Radio* r = Three();
    std::vector<std::string> calls;
    // The prefixes tell the two callbacks apart, so the expected list also fixes their order:
    // first registered, first called.
    r->add_index_changed_callback([&](uint32_t i) { calls.push_back("a" + std::to_string(i)); });
    r->add_index_changed_callback([&](uint32_t i) { calls.push_back("b" + std::to_string(i)); });
    Layout();
    Click(r->get_options()[2]);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2"}));
    EXPECT_EQ(Checked(r), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(context.get_focused_element(), r->get_options()[2]);
    // The primary focus moves with the choice, from entry 0 to entry 2, so that navigating into
    // the row later lands on the chosen entry.
    EXPECT_TRUE(r->get_options()[2]->is_primary_focus());
    EXPECT_FALSE(r->get_options()[0]->is_primary_focus());
    Click(r->get_options()[2]);
    EXPECT_EQ(calls.size(), 2u) << "the chosen entry again calls nothing";
}

TEST_F(Radios, SetIndexAndInputValuesChooseSilently) {
    Radio* r = Three();
    int calls = 0;
    r->add_index_changed_callback([&](uint32_t) { ++calls; });
    struct Case {
        ElementValue value;
        uint32_t index;
        std::vector<bool> checked;
    };
    // Fractions are cut off, not rounded: 1.9 gives 1 and 2.2 gives 2. An index past the end is
    // kept as it is, so 5 is reported back although only entries 0 to 2 exist, and no entry is
    // marked. The cases run in order on one radio, each starting from the index the previous one
    // left.
    const Case cases[] = {{ElementValue{1.9f}, 1, {false, true, false}},
                          {ElementValue{2.2}, 2, {false, false, true}},
                          {ElementValue{uint32_t{0}}, 0, {true, false, false}},
                          {ElementValue{ElementValueNone{}}, 0, {true, false, false}},
                          {ElementValue{uint32_t{5}}, 5, {false, false, false}}};
    for (const Case& c : cases) {
        r->set_input_value(c.value);
        EXPECT_EQ(r->get_index(), c.index);
        EXPECT_EQ(r->get_input_value_u32(), c.index);
        EXPECT_EQ(Checked(r), c.checked);
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(Radios, DisablingTheRadioDisablesEveryEntry) {
    Radio* r = Three();
    r->set_enabled(false);
    // Disabling has to reach the entries themselves, each of which carries its own disabled flag
    // and half opacity.
    for (RadioOption* o : r->get_options()) {
        EXPECT_FALSE(o->own_enabled());
        EXPECT_EQ(Local(o, P::Opacity)->number, 0.5f);
    }
    r->set_enabled(true);
    for (RadioOption* o : r->get_options()) EXPECT_TRUE(o->is_enabled());
}

TEST_F(Radios, FocusedEntriesPulseAndReportFocus) {
    Radio* r = Three();
    std::vector<bool> focus;
    // The callback is set on the radio but reports the focus of an entry: true when entry 1 gains
    // it, false when it loses it.
    r->set_focus_callback([&](bool active) { focus.push_back(active); });
    RadioOption* o = r->get_options()[1];
    Focus(o);
    EXPECT_EQ(focus, std::vector<bool>{true});
    // The pulse is at Secondary halfway through its 750 ms cycle and back at SecondaryL when the
    // cycle ends.
    clock.set_ns(375'000'000);
    context.process_updates();
    EXPECT_EQ(Colour(o, P::Color), Theme(ThemeColor::Secondary));
    clock.set_ns(750'000'000);
    context.process_updates();
    EXPECT_EQ(Colour(o, P::Color), Theme(ThemeColor::SecondaryL));
    // No update pass runs between the blur and the checks, so both the callback and the resting
    // colour must come from the blur itself.
    o->blur();
    EXPECT_EQ(focus, (std::vector<bool>{true, false}));
    EXPECT_EQ(Colour(o, P::Color), Theme(ThemeColor::TextInactive)) << "the pulse stops with the focus";
}

// The row is reached and left with the arrow keys: right moves along it; the
// outer neighbours hang on its ends.
TEST_F(Radios, NavigationSettersReachTheEntriesThatFaceThatWay) {
    Radio* r = Three();
    Element* below = Make<Element>(root, 0u, "div", false);
    below->set_id("below");
    // Down leads out of the row from any entry, so every entry gets the link, and so does the
    // radio. Right applies only to the last entry and Left only to the first; the links between
    // the entries, such as 1 to 2 and 1 to 0, must survive both calls.
    r->set_nav(NavDirection::Down, below);
    r->set_nav_none(NavDirection::Right);
    r->set_nav_manual(NavDirection::Left, "#somewhere");
    for (RadioOption* o : r->get_options()) EXPECT_EQ(Local(o, P::NavDown)->text, "#below");
    EXPECT_EQ(Local(r->get_options()[2], P::NavRight)->keyword(), docengine::kw::None);
    EXPECT_EQ(Local(r->get_options()[1], P::NavRight)->text, "#" + r->get_options()[2]->get_id());
    EXPECT_EQ(Local(r->get_options()[0], P::NavLeft)->text, "#somewhere");
    EXPECT_EQ(Local(r->get_options()[1], P::NavLeft)->text, "#" + r->get_options()[0]->get_id());
    EXPECT_EQ(Local(r, P::NavDown)->text, "#below");
}

TEST_F(Radios, ArrowKeysMoveAlongTheRow) {
    Radio* r = Three();
    Focus(r->get_options()[0]);
    // The key is sent to the document context while the widget context is closed, and the context
    // is opened again before its focused element is read.
    context.close();
    ui_document_context().ProcessKeyDown(ki::KI_RIGHT, 0);
    context.open();
    EXPECT_EQ(context.get_focused_element(), r->get_options()[1]);
}

// A greyed entry is taken neither by a click nor by the arrow keys, which pass
// over it; greyed in again, it is reached once more.
TEST_F(Radios, AGreyedEntryIsPassedOverByKeysAndClicks) {
    Radio* r = Three();
    std::vector<uint32_t> calls;
    r->add_index_changed_callback([&](uint32_t i) { calls.push_back(i); });
    // Only the middle entry is greyed, so there is an enabled one on each side for the arrow keys
    // to reach.
    r->set_option_enabled(1, false);
    Layout();
    Click(r->get_options()[1]);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Checked(r), (std::vector<bool>{true, false, false}));
    // Leaves the context open again after each key, as the calls between the presses use it.
    const auto press = [&](ki::KeyIdentifier key) {
        context.close();
        ui_document_context().ProcessKeyDown(key, 0);
        context.open();
    };
    Focus(r->get_options()[0]);
    // Right from entry 0 skips entry 1 and lands on 2, and Left from 2 skips it again on the way
    // back to 0.
    press(ki::KI_RIGHT);
    EXPECT_EQ(context.get_focused_element(), r->get_options()[2]);
    press(ki::KI_LEFT);
    EXPECT_EQ(context.get_focused_element(), r->get_options()[0]);
    r->set_option_enabled(1, true);
    press(ki::KI_RIGHT);
    EXPECT_EQ(context.get_focused_element(), r->get_options()[1]);
    Click(r->get_options()[2]);
    // The last click is the only call. The refused click on entry 1 added none, and neither did
    // the three arrow presses: they move the focus without choosing an entry.
    EXPECT_EQ(calls, std::vector<uint32_t>{2});
}

class PillButtons : public WidgetTest {};

TEST_F(PillButtons, IconAndLabelAreOptional) {
    struct Case {
        const char* text;
        const char* icon;
        bool has_label, has_icon;
        float icon_size;
    };
    // An empty text or icon path means that part is not created and its getter returns null. The
    // icon size of 0 in the second case is never compared, as there is no icon to measure.
    const Case cases[] = {{"", "icons/Cont.svg", false, true, 12},
                          {"Profile", "", true, false, 0},
                          {"Both", "icons/Cont.svg", true, true, 12}};
    for (const Case& c : cases) {
        PillButton* p = Make<PillButton>(root, c.text, c.icon, ButtonStyle::Primary, 32);
        EXPECT_EQ(p->get_label() != nullptr, c.has_label) << c.text;
        EXPECT_EQ(p->get_icon() != nullptr, c.has_icon);
        if (c.has_icon) {
            EXPECT_EQ(Length(p->get_icon(), P::Height), c.icon_size);
        }
        if (c.has_label) {
            // The label has a left margin only when an icon stands before it; alone, it has none
            // set.
            EXPECT_EQ(Local(p->get_label(), P::MarginLeft) != nullptr, c.has_icon);
        }
        EXPECT_FLOAT_EQ(Length(p, P::PaddingLeft), 6.0f);
        // The radius is half of what remains of the size after taking off 2.2: (32 - 2.2) / 2 =
        // 14.9. Like the padding, it is the same with or without an icon or label.
        EXPECT_FLOAT_EQ(Length(p, P::BorderTopLeftRadius), (32 - 2.2f) / 2);
    }
}

TEST_F(PillButtons, StylesClicksAndStates) {
    PillButton* tertiary = Make<PillButton>(root, "T", "icons/Cont.svg", ButtonStyle::Tertiary, 48);
    // The last number is the alpha out of 255: 204 is 80 percent, 13 about 5 and 77 about 30.
    EXPECT_EQ(Colour(tertiary, P::BorderTopColor), Theme(ThemeColor::Text, 204)) << "Text, not Elevated";
    EXPECT_EQ(Colour(tertiary, P::BackgroundColor), Theme(ThemeColor::Text, 13));
    PillButton* basic = Make<PillButton>(root, "B", "", ButtonStyle::Basic, 48);
    // At rest the basic style has a fully transparent background; hovering gives it a faint
    // border.
    EXPECT_EQ(Colour(basic, P::BackgroundColor), Theme(ThemeColor::Text, 0));
    Hover(basic, true);
    EXPECT_EQ(Colour(basic, P::BorderTopColor), Theme(ThemeColor::Text, 77));
    int presses = 0;
    tertiary->add_pressed_callback([&] { ++presses; });
    Click(tertiary);
    Hover(tertiary, true);
    EXPECT_EQ(Colour(tertiary->get_icon(), P::ImageColor), Theme(ThemeColor::Text));
    // The hover is never withdrawn, yet the icon must turn to TextDim, so the disabled look wins
    // over it. The second click must not be counted, which leaves presses at 1.
    tertiary->set_enabled(false);
    Click(tertiary);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(Colour(tertiary->get_icon(), P::ImageColor), Theme(ThemeColor::TextDim));
    EXPECT_EQ(Local(tertiary, P::Opacity)->number, 0.5f);
}

}  // namespace
