// The drop-down select over the engine's select control.
#include "frontend/engine/context.h"
#include "frontend/engine/controls.h"
#include "frontend/engine/input.h"
#include "frontend/widgets/select.h"
#include "tests/frontend/widgets/widget_fixture.h"

namespace {

using namespace vuderuui;
using namespace widgettest;

class Selects : public WidgetTest {
protected:
    std::vector<SelectOption> Entries() { return {{"One", "1", 0}, {"Two", "2", 0}, {"Three", "3", 7}}; }
    std::vector<bool> Active(Select* s) {
        std::vector<bool> out;
        for (Option* o : s->get_option_elements()) out.push_back(o->is_active());
        return out;
    }
    docengine::ElementSelect* Control(Select* s) {
        return dynamic_cast<docengine::ElementSelect*>(s->get_rml_element());
    }
    // Clicks the option as the pointer would: the engine chooses it and closes.
    void Choose(Select* s, int index) {
        Click(s);
        Click(s->get_option_elements()[index]);
    }
};

TEST_F(Selects, StartsOnTheEntryOfItsValue) {
    struct Case {
        std::string value;
        int index;
        std::vector<bool> active;
    };
    const Case cases[] = {{"", -1, {false, false, false}},
                          {"3", 2, {false, false, true}},
                          {"9", -1, {false, false, false}}};
    for (const Case& c : cases) {
        Select* s = Make<Select>(root, Entries(), c.value);
        EXPECT_EQ(s->get_selected_index(), c.index) << c.value;
        EXPECT_EQ(Active(s), c.active) << c.value;
        EXPECT_EQ(Control(s)->GetSelection(), c.index);
    }
    Select* s = Make<Select>(root, Entries(), "3");
    Option* chosen = s->get_option_elements()[2];
    EXPECT_EQ(Colour(chosen, P::BorderLeftColor), Theme(ThemeColor::PrimaryL));
    EXPECT_EQ(Colour(chosen, P::Color), Theme(ThemeColor::PrimaryL));
    EXPECT_EQ(s->get_parent(), s->get_wrapper()) << "the wrapper stands in the select's place";
    EXPECT_EQ(s->get_wrapper()->get_parent(), root);
    EXPECT_EQ(Local(s->get_child_by_tag("selectarrow").get(), P::Display)->keyword(), docengine::kw::DisplayNone);
}

// Entries sharing a value used to be marked active together; only the chosen
// one is marked now.
TEST_F(Selects, EntriesSharingAValueMarkOnlyTheChosenOne) {
    std::vector<SelectOption> entries = {{"A", "x", 0}, {"B", "y", 0}, {"C", "x", 0}};
    Select* s = Make<Select>(root, entries, "x");
    EXPECT_EQ(s->get_selected_index(), 2);
    EXPECT_EQ(Active(s), (std::vector<bool>{false, false, true}));
    std::vector<int> calls;
    s->add_change_callback([&](const SelectOption&, int i) { calls.push_back(i); });
    Choose(s, 0);
    EXPECT_EQ(Active(s), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(calls, std::vector<int>{0}) << "the entry clicked, not the last sharing its value";
}

TEST_F(Selects, EachRealChangeCallsEveryCallbackOnce) {
    Select* s = Make<Select>(root, Entries(), "");
    std::vector<std::string> calls;
    s->add_change_callback([&](const SelectOption& o, int i) { calls.push_back("a" + o.value + std::to_string(i)); });
    s->add_change_callback([&](const SelectOption& o, int) { calls.push_back("b" + std::to_string(o.data)); });
    Choose(s, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a21", "b0"}));
    EXPECT_EQ(s->get_selected_index(), 1);
    EXPECT_EQ(Active(s), (std::vector<bool>{false, true, false}));
    Choose(s, 1);
    EXPECT_EQ(calls.size(), 2u) << "the same entry again is no change";
    // Keys: the engine's select opens with Return and moves with the arrows.
    Focus(s);
    Key(s, docengine::input::KI_RETURN);
    Key(s, docengine::input::KI_DOWN);
    EXPECT_EQ(calls, (std::vector<std::string>{"a21", "b0", "a32", "b7"}));
    // A change whose value matches no entry leaves everything as it was.
    s->get_rml_element()->SetAttribute("value", "nothing");
    s->get_rml_element()->DispatchEvent(docengine::EventId::Change, {});
    EXPECT_EQ(s->get_selected_index(), 2);
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(Selects, TheShownValueIsTheChosenEntrysText) {
    Select* s = Make<Select>(root, Entries(), "2");
    Frame();
    Frame();
    EXPECT_EQ(s->get_child_by_tag("selectvalue")->get_rml_element()->GetInnerText(), "Two");
    Choose(s, 2);
    EXPECT_EQ(s->get_child_by_tag("selectvalue")->get_rml_element()->GetInnerText(), "Three");
}

// The open list lies over what stands under the select (the player card's
// button, as wide as the select): its filling, inside its own border, reaches
// past the select's outer edges on both sides, so nothing under it shows.
TEST_F(Selects, TheOpenListsFillingCoversTheSelectsWholeWidth) {
    Select* s = Make<Select>(root, Entries(), "1");
    Click(s);
    Frame();
    Layout();
    ASSERT_TRUE(Control(s)->IsOpen());
    const std::unique_ptr<Element> box = s->get_child_by_tag("selectbox");
    const float filling_left = box->get_absolute_left() + box->get_client_left();
    const float filling_right = filling_left + box->get_client_width();
    const float left = s->get_absolute_left();
    const float right = left + 2 * s->get_client_left() + s->get_client_width();
    EXPECT_LT(filling_left, left);
    EXPECT_GT(filling_right, right);
}

// A list of 40 entries opened near the window's top and near its bottom: it
// keeps inside the window, below the select where there is room, above it
// where the room below is short; and as Down moves the choice through the
// open list, the list shows the chosen entry.
TEST_F(Selects, AnOpenListOfManyEntriesKeepsInsideTheWindowAndFollowsTheChoice) {
    ui_document_context().SetDimensions({800, 600});
    std::vector<SelectOption> many;
    for (int i = 0; i < 40; ++i) many.push_back({"Entry " + std::to_string(i), std::to_string(i), 0});
    for (const float above : {20.0f, 520.0f}) {
        SCOPED_TRACE(above);
        root->clear_children();
        Element* spacer = Make<Element>(root, 0u, "div", false);
        spacer->set_display(Display::Block);
        spacer->set_height(above, Unit::Px);
        Element* holder = Make<Element>(root, 0u, "div", false);
        holder->set_display(Display::Block);
        holder->set_width(300, Unit::Px);
        Select* s = Make<Select>(holder, many, "0");
        for (int i = 0; i < 3; ++i) {
            Frame();
            Layout();
        }
        Click(s);
        for (int i = 0; i < 3; ++i) {
            Frame();
            Layout();
        }
        ASSERT_TRUE(s->is_open());
        const docengine::Element* box = s->get_child_by_tag("selectbox")->get_rml_element();
        const float top = box->GetAbsoluteTop(), bottom = top + box->GetOffsetHeight();
        const float select_top = s->get_absolute_top();
        const float select_bottom = select_top + s->get_rml_element()->GetOffsetHeight();
        EXPECT_GE(top, 0.0f);
        EXPECT_LE(bottom, 600.0f);
        EXPECT_GT(box->GetScrollHeight(), box->GetClientHeight() + 1.0f) << "the list is cut and scrolls";
        if (above < 100.0f) {
            EXPECT_GE(top, select_bottom) << "opened below the select";
        } else {
            EXPECT_LE(bottom, select_top) << "opened above the select";
        }
        // Down to entry 30 (the list scrolls down), then Up to the first entry
        // (it scrolls back to show it) and Down to the second.
        const struct {
            int key, presses, chosen;
        } moves[] = {{docengine::input::KI_DOWN, 30, 30}, {docengine::input::KI_UP, 30, 0},
                     {docengine::input::KI_DOWN, 1, 1}};
        for (const auto& move : moves) {
            for (int i = 0; i < move.presses; ++i) {
                Key(s, move.key);
                Frame();
                Layout();
            }
            ASSERT_EQ(s->get_selected_index(), move.chosen);
            const docengine::Element* chosen = s->get_option_elements()[move.chosen]->get_rml_element();
            const float chosen_top = chosen->GetAbsoluteTop();
            const float view_top = box->GetAbsoluteTop();
            EXPECT_GE(chosen_top, view_top - 0.5f) << "entry " << move.chosen;
            EXPECT_LE(chosen_top + chosen->GetOffsetHeight(), view_top + box->GetOffsetHeight() + 0.5f)
                << "the open list did not follow the choice to entry " << move.chosen;
        }
    }
}

TEST_F(Selects, TheCaretTurnsWhileTheListIsOpen) {
    Select* s = Make<Select>(root, Entries(), "1");
    Frame();
    EXPECT_FALSE(s->is_open());
    Click(s);
    EXPECT_TRUE(Control(s)->IsOpen());
    Frame();
    EXPECT_TRUE(s->is_open()) << "one frame later";
    const docengine::Property* t = Local(s->get_caret(), P::Transform);
    ASSERT_NE(t, nullptr);
    bool rotated = false;
    for (const auto& p : t->transform->primitives)
        if (p.kind == docengine::TransformPrimitive::Kind::Rotate2D) {
            rotated = p.values[0] == 180.0f;
        }
    EXPECT_TRUE(rotated);
    Click(s->get_option_elements()[0]);
    Frame();
    EXPECT_FALSE(s->is_open());
    for (const auto& p : Local(s->get_caret(), P::Transform)->transform->primitives)
        if (p.kind == docengine::TransformPrimitive::Kind::Rotate2D) {
            EXPECT_EQ(p.values[0], 0.0f);
        }
}

// Hovering an option used to print a debug line for every pointer move; it
// prints nothing now and only switches the look.
TEST_F(Selects, StatesOfTheSelectAndItsOptions) {
    Select* s = Make<Select>(root, Entries(), "");
    Option* o = s->get_option_elements()[0];
    testing::internal::CaptureStdout();
    Hover(o, true);
    EXPECT_TRUE(o->is_style_enabled("hover"));
    Hover(o, false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    Focus(s);
    EXPECT_TRUE(s->get_wrapper()->is_style_enabled("focus")) << "the wrapper's state drives the focus border";
    EXPECT_EQ(Colour(s, P::BorderTopColor), Theme(ThemeColor::ElevatedBorderHard));
    s->set_enabled(false);
    EXPECT_EQ(Colour(s, P::BorderTopColor), Theme(ThemeColor::ElevatedBorder, 51));
    EXPECT_EQ(Local(s, P::Focus)->keyword(), docengine::kw::None);
    EXPECT_FALSE(o->is_enabled());
    Hover(s, true);
    EXPECT_FALSE(s->is_style_enabled("hover"));
}

}  // namespace
