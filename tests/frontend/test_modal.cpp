// Modals: the footer of action prompts and the device it follows, menu actions,
// opening and closing, and tabs that render at the next update and may refuse
// to be left.
#include <string>
#include <vector>

#include "frontend/engine/element.h"
#include "frontend/modal.h"
#include "frontend/ui_context.h"
#include "frontend/ui_event.h"
#include "frontend/ui_state.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "tests/frontend/ui_fixture.h"

namespace {

using namespace vuderuui;

// Fixture in single-player mode with the keyboard as active device and default bindings on both
// profiles. The tests switch devices midway, so the footer needs bindings to draw glyphs from on
// either side.
class Modals : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        vuderuinput::create_sp_profiles();
        vuderuinput::apply_default_bindings(vuderuinput::get_sp_keyboard_profile_index(),
                                            vuderuinput::InputDevice::Keyboard);
        vuderuinput::apply_default_bindings(vuderuinput::get_sp_controller_profile_index(),
                                            vuderuinput::InputDevice::Controller);
        vuderuinput::set_single_player_mode(true);
        set_controller_input_active(false);
    }
    void TearDown() override {
        set_controller_input_active(false);
        // A modal that a failed test left open would otherwise stay shown into the next one; this
        // runs before the base fixture tears down.
        for (ContextId c : get_shown_contexts()) hide_context(c);
        UiTest::TearDown();
    }
    // One update pass of the modal's context.
    static void Update(Modal* modal) {
        // Opens and closes the context itself, so the tests call it, like Prompts and Action,
        // while the context is closed.
        modal->context.open();
        modal->context.process_updates();
        modal->context.close();
    }
    // The footer's groups as "Label: glyph count".
    static std::vector<std::string> Prompts(Modal* modal) {
        std::vector<std::string> out;
        // A missing footer and a footer without groups both give an empty list.
        if (!modal->get_footer()) return out;
        modal->context.open();
        modal->context.process_updates();  // the queued texts
        modal->context.close();
        for (Element* group : modal->get_footer()->get_children()) {
            // A group's first child is its label and the remaining children are glyphs, hence the
            // size minus one. The colon belongs to the label's own text: "Apply:" with three
            // children gives "Apply: 2".
            std::string text = group->get_children()[0]->get_rml_element()->GetInnerText();
            out.push_back(text + " " + std::to_string(group->get_children().size() - 1));
        }
        return out;
    }
    // Hands the event straight to the modal and runs no update pass, so work that waits for an
    // update is still pending on return.
    static void Action(Modal* modal, MenuAction action) {
        modal->context.open();
        modal->handle_event(Event::menu_action_event(static_cast<int>(action)));
        modal->context.close();
    }
};

TEST_F(Modals, TheFooterShowsBoundNonReservedKeysInOrderAndFollowsTheDevice) {
    TabbedModal* modal = create_tabbed_modal(ModalType::Default);
    // The keyboard's Back and tab keys are the reserved placeholder keys: no group.
    EXPECT_EQ(Prompts(modal), std::vector<std::string>{"Close: 1"});
    // The device changes while the modal is closed, so even an update pass leaves the keyboard
    // footer; the controller prompts appear once it is open and updated.
    set_controller_input_active(true);
    Update(modal);
    EXPECT_EQ(Prompts(modal), std::vector<std::string>{"Close: 1"}) << "closed: nothing is rebuilt";
    modal->open();
    Update(modal);
    EXPECT_EQ(Prompts(modal),
              (std::vector<std::string>{"Back: 1", "Close: 1", "Previous Tab: 1", "Next Tab: 1"}));
    EXPECT_EQ(modal->get_prompt_source().first, 0);
    // An action without a label runs but shows no prompt; Apply has two buttons.
    int applies = 0;
    modal->context.open();
    modal->add_menu_action(MenuAction::Apply, [&] { ++applies; }, "Apply");
    // Registering Back again with an empty label takes away the group it had, while Apply gains
    // one after the tab prompts.
    modal->add_menu_action(MenuAction::Back, [] {}, "");
    modal->context.close();
    EXPECT_EQ(Prompts(modal), (std::vector<std::string>{"Close: 1", "Previous Tab: 1", "Next Tab: 1", "Apply: 2"}));
    Action(modal, MenuAction::Apply);
    EXPECT_EQ(applies, 1);
    // Multiplayer with nobody on player 1: an empty footer.
    vuderuinput::set_single_player_mode(false);
    Update(modal);
    EXPECT_TRUE(Prompts(modal).empty());
    vuderuinput::set_single_player_mode(true);
    modal->close();
}

TEST_F(Modals, OpenAndCloseShowTheContextAndToggleCloses) {
    Modal* modal = create_modal(ModalType::Default);
    int closes = 0;
    modal->set_on_close_callback([&] { ++closes; });
    modal->open();
    EXPECT_TRUE(modal->is_open());
    EXPECT_TRUE(is_context_shown(modal->context));
    Action(modal, MenuAction::Toggle);
    EXPECT_FALSE(modal->is_open());
    EXPECT_FALSE(is_context_shown(modal->context));
    EXPECT_EQ(closes, 1);
    // The modal is closed and has no tabs; the call only has to return, as nothing is checked
    // after it.
    Action(modal, MenuAction::TabLeft);  // unregistered: ignored
}

class ModalTabs : public Modals {
protected:
    // Each tab index is also an index into created, so count must not exceed its four entries.
    TabbedModal* Make(int count) {
        TabbedModal* modal = create_tabbed_modal(ModalType::Default);
        modal->context.open();
        for (int i = 0; i < count; ++i) {
            std::string id = "tab" + std::to_string(i);
            modal->add_tab(
                id, id, [this, i](ContextId c, Element* body) {
                    ++created[i];
                    c.create_element<Element>(body);
                },
                [this, i](TabCloseContext why) {
                    // Logged before answering, so a refusal leaves a can_close entry with no
                    // on_close after it. The last number is the reason: in these tests 0 comes
                    // from opening the modal again and 1 from closing it.
                    log.push_back("can_close " + std::to_string(i) + " " + std::to_string(static_cast<int>(why)));
                    // Read at call time, so a test can change the answer after the tabs were
                    // added.
                    return !refuse;
                },
                [this, i](TabCloseContext why) {
                    log.push_back("on_close " + std::to_string(i) + " " + std::to_string(static_cast<int>(why)));
                });
        }
        modal->context.close();
        return modal;
    }
    int created[4] = {};
    std::vector<std::string> log;
    bool refuse = false;
};

TEST_F(ModalTabs, OpeningReportsTheSelectedTabLeftOnceAndRendersAtTheNextUpdate) {
    TabbedModal* modal = Make(3);
    modal->context.open();
    modal->open();
    modal->context.close();
    EXPECT_EQ(log, (std::vector<std::string>{}));  // nothing was selected before
    EXPECT_EQ(modal->get_selected_tab(), 0);
    // Opening selects tab 0 at once, but its page is created only in the update pass.
    EXPECT_EQ(created[0], 0);
    Update(modal);
    EXPECT_EQ(created[0], 1);
    EXPECT_EQ(modal->body->get_children().size(), 1u);
    modal->close();
    // Drops the entries written by the close above, leaving only what the second opening reports.
    log.clear();
    modal->context.open();
    modal->open();
    modal->context.close();
    EXPECT_EQ(log, (std::vector<std::string>{"can_close 0 0", "on_close 0 0"}));
    Update(modal);
    EXPECT_EQ(created[0], 1) << "the page in the body is kept";
    modal->close();
}

TEST_F(ModalTabs, ARefusingTabKeepsTheTabAndTheModal) {
    TabbedModal* modal = Make(3);
    modal->open();
    Update(modal);
    refuse = true;
    modal->context.open();
    modal->select_tab_index(2);
    modal->context.close();
    EXPECT_EQ(modal->get_selected_tab(), 0);
    EXPECT_EQ(modal->get_tab_set()->get_selected_index(), 0) << "the tab set shows the old tab again";
    Update(modal);
    // The refused selection must not leave a render waiting for the update.
    EXPECT_EQ(created[2], 0);
    EXPECT_FALSE(modal->close());
    EXPECT_TRUE(modal->is_open());
    // Tab 0 was asked with reason 1 and refused, so no on_close followed and the modal stayed
    // open.
    EXPECT_EQ(log.back(), "can_close 0 1");
    refuse = false;
    Action(modal, MenuAction::TabRight);
    modal->context.open();
    // Renders tab 1 before tab 2 is selected, so that created[1] reaches 1.
    modal->context.process_updates();
    modal->select_tab_by_id("tab2");
    // An unknown id leaves tab 2 selected.
    modal->select_tab_by_id("missing");
    modal->context.process_updates();
    modal->context.close();
    EXPECT_EQ(modal->get_selected_tab(), 2);
    EXPECT_EQ(created[1], 1);
    EXPECT_EQ(created[2], 1);
    EXPECT_TRUE(modal->close());
    EXPECT_EQ(log.back(), "on_close 2 1");
}

TEST_F(ModalTabs, WithoutTabsTheBodyStaysEmptyAndTabActionsDoNothing) {
    TabbedModal* modal = Make(0);
    modal->open();
    Action(modal, MenuAction::TabLeft);
    Action(modal, MenuAction::Back);
    Update(modal);
    EXPECT_TRUE(modal->body->get_children().empty());
    // With no tabs the selected index is -1, and closing succeeds because there is no tab to
    // refuse.
    EXPECT_EQ(modal->get_selected_tab(), -1);
    EXPECT_TRUE(modal->close());
}

}  // namespace
