// The controls page, its rows and cells, player cards and the assign-players
// modal, driven by SDL events from virtual controllers and synthetic keys
// through the input library's event handler.
#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "frontend/assign_players_modal.h"
#include "frontend/engine/font.h"
#include "frontend/config_page_controls.h"
#include "frontend/widgets/binding_button.h"
#include "frontend/widgets/button.h"
#include "frontend/widgets/pill_button.h"
#include "frontend/widgets/player_card.h"
#include "frontend/widgets/select.h"
#include "frontend/widgets/toggle.h"
#include "input/binding_capture.h"
#include "input/controller_registry.h"
#include "input/controls_file.h"
#include "input/device_state.h"
#include "input/event_handler.h"
#include "input/game_inputs.h"
#include "input/player_assignment.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "tests/frontend/controls_fixture.h"
#include "frontend/config_modal.h"
#include "frontend/controls_tab.h"
#include "runtime/config_path.h"
#include "os/callbacks.h"
#include "tests/support/file_faults.h"
#include "tests/support/fresh_process.h"
#include "tests/support/temp_dir.h"
#include "tests/frontend/widgets/golden_picture.h"
#include "frontend/engine/style_sheet.h"
#include "frontend/engine/image_elements.h"
#include "frontend/widgets/element_color.h"

namespace {

using namespace vuderuui;
using namespace vuderuinput;
using controlstest::ControlsTest;

std::string glyph_text(BindingButton* cell) { return cell->get_binding(); }

// --- Binding cells and rows ---------------------------------------------------------------------------

TEST_F(ControlsTest, BindingButtonLooksAndClicks) {
    BindingButton* unknown = Make<BindingButton>(root, "UNKNOWN");
    EXPECT_EQ(unknown->get_glyph()->get_display(), Display::None);
    EXPECT_EQ(unknown->get_question_icon()->get_display(), Display::Block);
    // The question icon stands for the exact text "UNKNOWN"; a trailing blank or lower case makes
    // it an ordinary text, drawn as a glyph.
    for (const char* text : {"UNKNOWN ", "unknown", "\xEE\x80\x80"}) {
        unknown->set_binding(text);
        EXPECT_EQ(unknown->get_glyph()->get_display(), Display::Block) << text;
        EXPECT_EQ(unknown->get_question_icon()->get_display(), Display::None) << text;
    }

    std::vector<int> calls;
    BindingButton* cell = Make<BindingButton>(root, "A");
    cell->add_pressed_callback([&] { calls.push_back(1); });
    cell->add_pressed_callback([&, cell] {
        calls.push_back(2);
        if (calls.size() == 2) cell->set_recording(true);  // the flip after the callbacks ends it again
    });
    Click(cell);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_FALSE(cell->is_recording());
    // The calls now grow from 2 to 4, so the second callback meets a size of 4 and leaves the
    // recording alone; the cell's own flip then turns it from false to true.
    Click(cell);
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_TRUE(cell->is_recording());
    EXPECT_FLOAT_EQ(Opacity(cell->get_record_overlay()), 1.0f);

    // A disabled cell ignores the click altogether: no callback runs, and the recording that was
    // on is not flipped off.
    cell->set_enabled(false);
    Click(cell);
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_TRUE(cell->is_recording());
}

TEST_F(ControlsTest, RowsReportPressesAndKeepUnchangedTexts) {
    std::vector<std::pair<GameInput, int>> pressed;
    std::vector<std::pair<GameInput, bool>> cleared;
    auto make = [&](GameInput input) {
        // Whether an input may be cleared goes into its row's context. The icon button of
        // TOGGLE_MENU reports true, a reset to the default, while the one of A reports false, a
        // plain clear.
        GameInputContext c{get_game_input_name(input), "", input, is_game_input_clearable(input)};
        return Make<GameInputRow>(
            root, c, nullptr, [&](GameInput i, int slot) { pressed.push_back({i, slot}); },
            [&](GameInput i, bool reset) { cleared.push_back({i, reset}); });
    };
    GameInputRow* toggle = make(GameInput::TOGGLE_MENU);
    GameInputRow* a = make(GameInput::A);
    Click(toggle->get_icon_button());
    Click(a->get_icon_button());
    EXPECT_EQ(cleared, (std::vector<std::pair<GameInput, bool>>{{GameInput::TOGGLE_MENU, true}, {GameInput::A, false}}));
    // Slot 1 is pressed before slot 0, so the reported number has to be the cell's place in the
    // row and not the order of the presses.
    Click(a->get_binding_buttons()[1]);
    Click(a->get_binding_buttons()[0]);
    EXPECT_EQ(pressed, (std::vector<std::pair<GameInput, int>>{{GameInput::A, 1}, {GameInput::A, 0}}));
    EXPECT_TRUE(a->get_binding_buttons()[0]->is_recording());

    const InputField key{1, SDL_SCANCODE_X};
    // Handing the row its bindings ends the recording that the click on slot 0 began, and the
    // key's name appears in that cell; the second, empty field belongs to slot 1.
    a->update_bindings({key, {}});
    EXPECT_FALSE(a->get_binding_buttons()[0]->is_recording());
    EXPECT_EQ(glyph_text(a->get_binding_buttons()[0]), binding_display_text(key));
    // The text is changed behind the row's back to see whether the next update writes to the cell.
    // The row compares fields, not texts, so equal fields leave this one standing.
    a->get_binding_buttons()[0]->set_binding("changed elsewhere");
    a->update_bindings({key, {}});  // unchanged: the text stays
    EXPECT_EQ(glyph_text(a->get_binding_buttons()[0]), "changed elsewhere");
    // No input has the type 9, so the field's display text is "UNKNOWN" and the cell falls back to
    // the question icon.
    a->update_bindings({{9, 9}, {}});
    EXPECT_EQ(a->get_binding_buttons()[0]->get_question_icon()->get_display(), Display::Block);
}

// Without the prompt font (not loaded in this program) cells show names.
TEST_F(ControlsTest, BindingNamesWithoutThePromptFont) {
    // The names expected below hold just while the font is absent; if it were loaded, the test
    // would stop here instead of failing case by case.
    ASSERT_FALSE(docengine::HasFontFamily(kPromptFontFamily));
    struct Case {
        InputField field;
        const char* name;
    };
    // Type 1 is a key, 3 a controller button and 4 an axis. An axis is stored as its number plus
    // one, negative for the negative direction, since axis 0 could not carry a sign otherwise: the
    // left stick's Y axis is 1 in SDL, so pushing it up is -(1 + 1) = -2. The 9 would be axis 8,
    // which SDL does not have, hence "UNKNOWN".
    for (const Case& c : {Case{{}, ""}, Case{{1, SDL_SCANCODE_SPACE}, "Space"}, Case{{1, SDL_SCANCODE_X}, "X"},
                          Case{{3, SDL_CONTROLLER_BUTTON_START}, "Start"},
                          Case{{3, SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, "LB"}, Case{{3, 99}, "UNKNOWN"},
                          Case{{4, -(SDL_CONTROLLER_AXIS_LEFTY + 1)}, "LS Up"},
                          Case{{4, SDL_CONTROLLER_AXIS_RIGHTX + 1}, "RS Right"},
                          Case{{4, SDL_CONTROLLER_AXIS_TRIGGERRIGHT + 1}, "RT"}, Case{{4, 9}, "UNKNOWN"},
                          Case{{7, 1}, "UNKNOWN"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(binding_display_text(c.field), c.name);
        // An empty field is the one case with an empty string form; a field that cannot be named
        // still gives some text, so it is not mistaken for an unbound slot.
        EXPECT_EQ(c.field.to_string().empty(), std::string(c.name).empty());
    }
}

// --- Single player ------------------------------------------------------------------------------------

TEST_F(ControlsTest, SinglePlayerListsInputsAndHidesMenuInputsForTheKeyboard) {
    // Disabled before the page is made, because the page leaves disabled inputs out while building
    // its rows; 23 remain.
    set_game_input_disabled(GameInput::DPAD_LEFT, true);
    ConfigPageControls* page = MakePage();
    EXPECT_EQ(page->get_rows().size(), 23u);
    // The two wrappers are indexed below, so a different count has to end the test here.
    ASSERT_EQ(page->get_group_wrappers().size(), 2u);
    for (GameInputRow* row : page->get_rows()) EXPECT_NE(row->get_input(), GameInput::DPAD_LEFT);
    GameInputRowsWrapper* game = page->get_group_wrappers()[0];
    GameInputRowsWrapper* menu = page->get_group_wrappers()[1];
    EXPECT_EQ(page->get_profile_index(), get_sp_controller_profile_index());
    EXPECT_EQ(menu->get_display(), Display::Block);
    // The bottom margin of 8 belongs to the last group shown. With both groups visible that is the
    // menu group, and the game group has none.
    EXPECT_FLOAT_EQ(MarginBottom(game), 0.0f);
    EXPECT_FLOAT_EQ(MarginBottom(menu), 8.0f);

    // The toggle moves the page from the controller's profile to the keyboard's. The menu group
    // stays in the page but is not displayed, so the game group is now first and last at once and
    // carries the margin of 8 on both sides.
    Click(page->get_device_toggle());
    EXPECT_EQ(page->get_profile_index(), get_sp_keyboard_profile_index());
    EXPECT_EQ(menu->get_display(), Display::None);
    EXPECT_FLOAT_EQ(MarginTop(game), 8.0f);
    EXPECT_FLOAT_EQ(MarginBottom(game), 8.0f);

    // A whole menu group disabled: no section.
    for (int i = static_cast<int>(GameInput::TOGGLE_MENU); i < kGameInputCount; ++i)
        set_game_input_disabled(static_cast<GameInput>(i), true);
    // The page made earlier keeps its wrappers; a new one has to be built to see that a group
    // without a single enabled input gets no wrapper.
    ConfigPageControls* second = MakePage();
    EXPECT_EQ(second->get_group_wrappers().size(), 1u);
}

TEST_F(ControlsTest, CaptureFromControllerAndKeyboardReachesTheProfileAndTheRow) {
    SDL_GameController* pad = Pad();
    ConfigPageControls* page = MakePage();
    GameInputRow* a = RowOf(page, GameInput::A);
    const int32_t controller = get_sp_controller_profile_index();

    // The press travels from the cell through its row to the page, which starts a capture for this
    // input and slot. From then on the next fitting input event belongs to the capture.
    Click(a->get_binding_buttons()[1]);
    EXPECT_TRUE(is_capturing_binding());
    Frame();  // still recording: nothing changes
    EXPECT_TRUE(a->get_binding_buttons()[1]->is_recording());
    // The event handler stores the binding and ends the capture at once, so the profile can be
    // checked before a frame has passed. The row still shows its recording until the page's next
    // update.
    PressButton(pad, SDL_CONTROLLER_BUTTON_Y);
    EXPECT_FALSE(is_capturing_binding());
    const InputField y{3, SDL_CONTROLLER_BUTTON_Y};
    EXPECT_EQ(get_input_binding(controller, GameInput::A, 1), y);
    Frame();
    EXPECT_FALSE(a->get_binding_buttons()[1]->is_recording());
    EXPECT_EQ(glyph_text(a->get_binding_buttons()[1]), "Y");

    // A stick direction.
    GameInputRow* c_up = RowOf(page, GameInput::C_UP);
    Click(c_up->get_binding_buttons()[0]);
    // Nearly the full way to the axis's lowest value, -32768. Negative on a Y axis means up in
    // SDL, and the field's sign keeps that direction, so the cell reads "RS Up".
    MoveAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY, -32000);
    Frame();
    EXPECT_EQ(get_input_binding(controller, GameInput::C_UP, 0).input_type, 4u);
    EXPECT_EQ(glyph_text(c_up->get_binding_buttons()[0]), "RS Up");

    // The keyboard profile takes a key; Escape cancels and keeps the binding.
    page->set_sp_device(InputDevice::Keyboard);
    const int32_t keyboard = get_sp_keyboard_profile_index();
    GameInputRow* b = RowOf(page, GameInput::B);
    Click(b->get_binding_buttons()[0]);
    PressKey(SDL_SCANCODE_K);
    Frame();
    EXPECT_EQ(get_input_binding(keyboard, GameInput::B, 0), (InputField{1, SDL_SCANCODE_K}));
    Click(b->get_binding_buttons()[0]);
    PressKey(SDL_SCANCODE_ESCAPE);
    Frame();
    EXPECT_EQ(get_input_binding(keyboard, GameInput::B, 0), (InputField{1, SDL_SCANCODE_K}));
    EXPECT_FALSE(b->get_binding_buttons()[0]->is_recording());
}

TEST_F(ControlsTest, ClearResetAndResetProfileThenRoundTripTheFile) {
    ConfigPageControls* page = MakePage();
    const int32_t controller = get_sp_controller_profile_index();
    const InputField default_a = get_input_binding(controller, GameInput::A, 0);
    // Without a default on A, the clearing below would change nothing and the checks for empty
    // fields would prove nothing.
    ASSERT_NE(default_a, InputField{});
    GameInputRow* a = RowOf(page, GameInput::A);
    // A is clearable, so its icon button empties both slots, not just the first.
    Click(a->get_icon_button());
    EXPECT_EQ(get_input_binding(controller, GameInput::A, 0), InputField{});
    EXPECT_EQ(get_input_binding(controller, GameInput::A, 1), InputField{});

    GameInputRow* toggle = RowOf(page, GameInput::TOGGLE_MENU);
    const InputField default_toggle = get_input_binding(controller, GameInput::TOGGLE_MENU, 0);
    // Moved off its default first, so that there is something to undo: for this input the icon
    // button restores the default where A's emptied the slots.
    set_input_binding(controller, GameInput::TOGGLE_MENU, 0, {3, SDL_CONTROLLER_BUTTON_X});
    Click(toggle->get_icon_button());
    EXPECT_EQ(get_input_binding(controller, GameInput::TOGGLE_MENU, 0), default_toggle);

    // The file is to hold two departures from the defaults: A with both slots empty and Z with Y
    // in its second slot. An empty binding has to survive the round trip just as a set one does.
    set_input_binding(controller, GameInput::Z, 1, {3, SDL_CONTROLLER_BUTTON_Y});
    cvtest::TempDir dir;
    const auto path = dir.path() / "controls.json";
    ASSERT_TRUE(save_controls(path));
    // Resetting the profile after saving puts the program and the file at odds, so the values
    // found after loading can come from the file alone. The row's text follows the reset at once,
    // without a frame.
    Click(page->get_reset_button());
    EXPECT_EQ(get_input_binding(controller, GameInput::A, 0), default_a);
    EXPECT_EQ(glyph_text(a->get_binding_buttons()[0]), binding_display_text(default_a));

    // Loading replaces the profile's bindings, the default on A included: the empty slot in the
    // file wins over it.
    ASSERT_TRUE(load_controls(path));
    EXPECT_EQ(get_input_binding(controller, GameInput::A, 0), InputField{});
    EXPECT_EQ(get_input_binding(controller, GameInput::Z, 1), (InputField{3, SDL_CONTROLLER_BUTTON_Y}));
}

// The tab: its page is made each time it is shown; leaving it writes the file,
// every time, and a write that fails is told in the message box. The modal is made once per process: a fresh copy of the program.
TEST_F(ControlsTest, TheControlsTabWritesTheProfilesWhenLeft) {
    cvtest::run_in_fresh_process([] {
        cvtest::TempDir dir;
        vuderu::register_config_path(dir.path());
        // The order counts: tabs are registered first, finalize() then loads the stores, and
        // init_modal() refuses to run before that.
        config::create_controls_tab("Controls");
        // A tab with no contents of its own, there so that the selection has somewhere to go when
        // it leaves the controls.
        config::register_tab("Other", "other", [](ContextId, Element*) {}, nullptr, nullptr);
        vuderuui::try_close_current_context();
        config::finalize();
        config::init_modal();
        config::open_modal();
        ContextId modal = config::get_modal_context();
        modal.open();
        config::select_tab("controls");
        modal.process_updates();  // the tab's contents are made at the modal's update
        ConfigPageControls* page = current_controls_page();
        ASSERT_NE(page, nullptr);
        const int32_t controller = get_sp_controller_profile_index();
        Click(RowOf(page, GameInput::A)->get_icon_button());
        ASSERT_EQ(get_input_binding(controller, GameInput::A, 0), InputField{});
        const auto file = dir.path() / "controls.json";
        // Removed so that a file found after the change of tab must have been written by the
        // leaving itself.
        std::filesystem::remove(file);
        config::select_tab("other");
        modal.process_updates();
        EXPECT_EQ(current_controls_page(), nullptr) << "the page goes with the tab";
        ASSERT_TRUE(std::filesystem::exists(file));

        // Read back into a fresh library: A stays cleared.
        set_input_binding(controller, GameInput::A, 0, {3, SDL_CONTROLLER_BUTTON_A});
        // A was bound again just above, so an empty slot after loading can come only from what the
        // file holds.
        ASSERT_TRUE(load_controls(file));
        EXPECT_EQ(get_input_binding(get_sp_controller_profile_index(), GameInput::A, 0), InputField{});

        // The same once more, this time with no binding edited in between: leaving the tab writes
        // even when nothing changed.
        std::filesystem::remove(file);
        config::select_tab("controls");
        modal.process_updates();
        config::select_tab("other");
        EXPECT_TRUE(std::filesystem::exists(file)) << "written again on every leaving";

        // A write that fails (a full disk) is shown in the message box, and the
        // file keeps the controls saved before.
        static std::vector<std::string> boxes;
        n64os::ErrorCallbacks errors;
        // The lambda captures nothing; it can reach the list because the list is static.
        errors.message_box = [](const char* text) { boxes.emplace_back(text); };
        n64os::set_callbacks({}, {}, {}, {}, {}, {}, errors, {});
        const std::string good = cvtest::read_file(file);
        config::select_tab("controls");
        modal.process_updates();
        // A changed binding makes the controls differ from the file, so finding the old contents
        // afterwards shows that the failed write did not touch them.
        set_input_binding(controller, GameInput::A, 0, {3, SDL_CONTROLLER_BUTTON_B});
        {
            // The controls are written to a file with ".temp" added to the name, so the failure
            // hits that one and "controls.json" stays as it was. The fault lasts until the end of
            // this block.
            cvtest::InjectedFileFault full(vuderu::FileOperation::write, ENOSPC, "controls.json.temp");
            // What the failing write prints to standard error is expected and is kept out of the
            // test's output. GoogleTest allows one such capture at a time, so it has to be ended
            // by the matching call below.
            testing::internal::CaptureStderr();
            config::select_tab("other");
            testing::internal::GetCapturedStderr();
        }
        // The whole list is compared: one failed write gives one box, not several.
        EXPECT_EQ(boxes, std::vector<std::string>{"Failed to write the controls to \"" + file.string() +
                                                  "\". Check your file permissions and the free space on the disk. "
                                                  "The file still holds the controls saved before: the changes since "
                                                  "then are lost unless they are saved again."});
        EXPECT_EQ(cvtest::read_file(file), good);
        modal.close();
        config::close_modal();
        for (ContextId c : get_shown_contexts()) hide_context(c);
    });
}

// --- Multiplayer --------------------------------------------------------------------------------------

TEST_F(ControlsTest, PlayerCardsChooseProfilesWithoutCreatingAny) {
    ResetInput(true);
    set_player_count_limits(1, 3);
    SDL_GameController* pad = Pad();
    // The controller's own profile is the single-player one: offered once.
    set_controller_profile(get_controller_guid(pad), get_sp_controller_profile_index());
    SDL_GameController* list[] = {pad};
    assign_players_from_controllers(list, 1);  // player 0 on the controller; players 1 and 2 unassigned
    const int32_t custom = add_profile("custom_pad", "My pad", InputDevice::Controller, true);
    // Counted after the custom profile is added, so a later difference can come from the page
    // alone.
    const int32_t profiles_before = get_profile_count();

    ConfigPageControls* page = MakePage();
    // The page makes a card for each player up to the upper limit of 3, whether a device is
    // assigned or not.
    ASSERT_EQ(page->get_player_cards().size(), 3u);
    EXPECT_EQ(get_profile_count(), profiles_before) << "viewing the page made profiles";
    PlayerCard* first = page->get_player_cards()[0];
    PlayerCard* unassigned = page->get_player_cards()[2];
    EXPECT_EQ(first->get_icon_kind(), PlayerCardIcon::Controller);
    EXPECT_EQ(unassigned->get_icon_kind(), PlayerCardIcon::None);
    EXPECT_FALSE(unassigned->get_profile_select()->is_enabled());
    EXPECT_FALSE(unassigned->get_edit_button()->is_enabled());

    std::vector<std::string> values;
    for (Option* o : first->get_profile_select()->get_option_elements()) values.push_back(o->get_option().value);
    // Sorted in a copy: std::unique finds equal neighbours only, and the order of the original is
    // checked next. It returns the end when nothing repeats, so the shared profile index is listed
    // once and not twice.
    std::vector<std::string> unique = values;
    std::sort(unique.begin(), unique.end());
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end());
    EXPECT_EQ(values, (std::vector<std::string>{std::to_string(get_sp_controller_profile_index()),
                                                std::to_string(custom)}));

    // Called directly, as the card's select would on a choice. Player 0 has a controller, so the
    // profile is stored for that device.
    first->profile_changed_callback(0, custom);
    EXPECT_EQ(get_player_profile_index(0, InputDevice::Controller), custom);
    const int32_t second_before = get_player_profile_index(1, InputDevice::Controller);
    // If player 1 already had the custom profile, an ignored change could not be told from one
    // that was carried out.
    ASSERT_NE(second_before, custom);
    page->get_player_cards()[1]->profile_changed_callback(1, custom);  // no device: ignored
    EXPECT_EQ(get_player_profile_index(1, InputDevice::Controller), second_before);

    // "Edit Profile" on a player without a device stays on the cards.
    page->edit_player_profile(2);
    // The page switches between cards and rows at its next update, so the refusal is checked after
    // a frame; before it, a wrongly accepted request would go unseen.
    Frame();
    EXPECT_FALSE(page->is_editing_profile());
    Click(first->get_edit_button());
    Frame();
    ASSERT_TRUE(page->is_editing_profile());
    // The profile chosen for player 0 through the callback above is the one opened for editing,
    // not the single-player profile the player began with.
    EXPECT_EQ(page->get_profile_index(), custom);
    EXPECT_EQ(Text(page->get_editing_label()), "Editing: My pad");
    EXPECT_FALSE(page->get_rows().empty());
    Click(page->get_go_back_button());
    Frame();
    EXPECT_FALSE(page->is_editing_profile());
    EXPECT_EQ(page->get_player_cards().size(), 3u);
}

TEST_F(ControlsTest, AKeyboardPlayersOwnProfileIsMadeOnlyWhenPicked) {
    ResetInput(true);
    set_player_count_limits(1, 2);
    const int32_t before = get_profile_count();
    ConfigPageControls* page = MakePage();
    PlayerCard* second = page->get_player_cards()[1];
    // Showing the cards may not create a profile for player 1; until one is picked, the search for
    // it answers -1.
    EXPECT_EQ(get_profile_count(), before);
    EXPECT_EQ(find_mp_keyboard_profile(1), -1);
    // The start value is neither an index nor the -1 of a failed search, so the comparison below
    // fails if the callback is never called.
    int picked = -2;
    // Replaces the callback the page had set, so the profile found below is made by the card
    // before it reports the choice, not by the page in answer to it.
    second->profile_changed_callback = [&](int, int profile) { picked = profile; };
    Select* select = second->get_profile_select();
    ASSERT_FALSE(select->get_option_elements().empty());
    EXPECT_EQ(select->get_option_elements()[0]->get_option().value, kNewKeyboardProfileValue);
    // Player 1 has no device and the select is therefore disabled; it is enabled by hand to let
    // the option be chosen.
    select->set_enabled(true);
    ChooseOption(select, 0);
    EXPECT_EQ(picked, find_mp_keyboard_profile(1));
    // The comparison before this one would also hold if both sides were -1, that is, if no profile
    // had been made.
    EXPECT_GE(picked, 0);
}

TEST_F(ControlsTest, APlayerWithoutAProfileShowsNoProfileAndDisabledRows) {
    ResetInput(true);
    set_player_count_limits(1, 1);
    SDL_GameController* pad = Pad();
    SDL_GameController* list[] = {pad};
    assign_players_from_controllers(list, 1);
    // An index of -1 leaves the player with a controller but no profile. The device is what lets
    // the editor open; the missing profile is what disables its contents.
    set_player_profile_index(0, -1, InputDevice::Controller);
    ConfigPageControls* page = MakePage();
    page->edit_player_profile(0);
    Frame();
    ASSERT_TRUE(page->is_editing_profile());
    EXPECT_EQ(Text(page->get_editing_label()), "Editing: no profile");
    ASSERT_FALSE(page->get_rows().empty());
    for (GameInputRow* row : page->get_rows()) EXPECT_FALSE(row->is_enabled());
    EXPECT_FALSE(page->get_reset_button()->is_enabled());
    // Called past the disabled buttons: the page itself has to refuse to capture when there is no
    // profile to store the result in.
    page->start_binding(GameInput::A, 0);
    EXPECT_FALSE(is_capturing_binding());
    page->clear_or_reset_binding(GameInput::A, false);  // nothing to clear, no crash
}

// --- Assign-players modal -----------------------------------------------------------------------------

TEST_F(ControlsTest, AssignmentWithOneToFourControllersAndTheKeyboard) {
    // Each round has one player more than controllers: with 2 controllers there are 3 players, the
    // pads take cards 0 and 1 and the keyboard takes card 2.
    for (int controllers = 1; controllers <= 4; ++controllers) {
        SCOPED_TRACE(controllers);
        ResetInput(true);
        std::vector<SDL_GameController*> pads;
        for (int i = 0; i < controllers; ++i) pads.push_back(Pad(static_cast<uint16_t>(0x100 + i)));
        const int players = controllers + 1;  // and one keyboard player
    // Lower and upper limit are equal, so the assignment is complete with exactly this many
    // players and Confirm stays disabled until then.
    set_player_count_limits(static_cast<uint64_t>(players), static_cast<uint64_t>(players));
        ConfigPageControls* page = MakePage();
        Click(page->get_assign_players_button());
        AssignPlayersModal* modal = get_assign_players_modal();
        ASSERT_NE(modal, nullptr);
        ASSERT_TRUE(modal->active);
        EXPECT_TRUE(is_assigning_players());
        ModalFrame();
        ASSERT_EQ(modal->get_player_cards().size(), static_cast<size_t>(players));
        EXPECT_EQ(modal->get_player_cards()[0]->get_icon_kind(), PlayerCardIcon::Awaited);
        EXPECT_FALSE(modal->get_confirm_button()->is_enabled());

        // Players are seated in the order in which their devices press a button: the pad pressed
        // in round i lands on card i.
        for (int i = 0; i < controllers; ++i) {
            PressButton(pads[static_cast<size_t>(i)], SDL_CONTROLLER_BUTTON_A);
            ModalFrame();
            EXPECT_EQ(modal->get_player_cards()[static_cast<size_t>(i)]->get_icon_kind(), PlayerCardIcon::Controller);
        }
        // All controllers are in, but the keyboard player's place is still open.
        EXPECT_FALSE(modal->get_confirm_button()->is_enabled());
        PressKey(SDL_SCANCODE_SPACE);
        ModalFrame();
        EXPECT_EQ(modal->get_player_cards().back()->get_icon_kind(), PlayerCardIcon::Keyboard);
        EXPECT_TRUE(modal->get_confirm_button()->is_enabled());
        EXPECT_TRUE(modal->get_retry_button()->is_enabled());

        // Kept to see that the page behind the modal is rendered again after the assignment is
        // confirmed, and so shows the new devices.
        const int renders = page->get_render_count();
        InModal([&] { Click(modal->get_confirm_button()); });
        PressKey(SDL_SCANCODE_LSHIFT);  // the input library finishes at its next event
        EXPECT_FALSE(modal->active);
        EXPECT_FALSE(is_context_shown(get_assign_players_context()));
        EXPECT_EQ(get_committed_player_count(), static_cast<uint64_t>(players));
        // Counting from 0, the number of controllers is also the index of the last player, the one
        // who joined with the space key.
        EXPECT_EQ(get_player_device_type(static_cast<uint32_t>(controllers), false), 1);
        Frame();
        EXPECT_GT(page->get_render_count(), renders);
        EXPECT_EQ(page->get_player_cards().back()->get_icon_kind(), PlayerCardIcon::Keyboard);
    }
}

TEST_F(ControlsTest, EscapeWhileAwaitingPlayersClosesAndKeepsThePreviousAssignment) {
    ResetInput(true);
    set_player_count_limits(2, 2);
    SDL_GameController* one = Pad(0x201);
    SDL_GameController* two = Pad(0x202);
    SDL_GameController* list[] = {one, two};
    assign_players_from_controllers(list, 2);
    ConfigPageControls* page = MakePage();
    page->assign_players();
    AssignPlayersModal* modal = get_assign_players_modal();
    // A complete assignment: none started; "Keep players" and "Reassign".
    EXPECT_FALSE(is_assigning_players());
    ModalFrame();
    EXPECT_EQ(Text(modal->get_retry_button()->get_label()), "Reassign");
    EXPECT_TRUE(modal->get_keep_button()->is_enabled());
    // With a complete assignment this button reads "Reassign"; pressing it starts a new
    // assignment, while the committed one stays until the new one is confirmed.
    InModal([&] { Click(modal->get_retry_button()); });
    ModalFrame();
    EXPECT_TRUE(is_assigning_players());
    // The second controller presses first and so takes the first place in the new assignment. Had
    // Escape committed this half-made state, player 0 would be on `two`; finding `one` there shows
    // that it was dropped.
    PressButton(two, SDL_CONTROLLER_BUTTON_A);
    ModalFrame();
    PressKey(SDL_SCANCODE_ESCAPE);
    ModalFrame();
    EXPECT_FALSE(modal->active);
    EXPECT_FALSE(is_context_shown(get_assign_players_context()));
    EXPECT_EQ(get_committed_controller(0), one);
    EXPECT_EQ(get_committed_controller(1), two);

    // Keep players ends the dialog with the committed assignment.
    page->assign_players();
    ASSERT_TRUE(modal->active);
    // Nothing was started this time, so this button has no assignment to undo: it closes the modal
    // and leaves the committed players alone.
    InModal([&] { Click(modal->get_keep_button()); });
    EXPECT_FALSE(modal->active);
    EXPECT_EQ(get_committed_controller(0), one);
}

// After one keyboard player, the awaited card offers another keyboard player;
// the offer moves with the awaited card. Retry empties every card.
TEST_F(ControlsTest, AddKeyboardPillFollowsTheAwaitedCard) {
    ResetInput(true);
    set_player_count_limits(3, 3);
    ConfigPageControls* page = MakePage();
    page->assign_players();
    AssignPlayersModal* modal = get_assign_players_modal();
    ModalFrame();
    const auto& cards = modal->get_player_cards();
    ASSERT_EQ(cards.size(), 3u);
    // Player 0 is awaited, but the offer appears only after a first keyboard player has joined.
    EXPECT_EQ(cards[0]->get_add_keyboard_pill(), nullptr);
    PressKey(SDL_SCANCODE_SPACE);
    ModalFrame();
    EXPECT_EQ(cards[0]->get_icon_kind(), PlayerCardIcon::Keyboard);
    EXPECT_EQ(cards[1]->get_icon_kind(), PlayerCardIcon::Awaited);
    EXPECT_EQ(cards[2]->get_icon_kind(), PlayerCardIcon::Waiting);
    ASSERT_NE(cards[1]->get_add_keyboard_pill(), nullptr);
    EXPECT_EQ(cards[2]->get_add_keyboard_pill(), nullptr);
    // The pill seats a second keyboard player without a key press, which moves both the awaited
    // state and the offer on to card 2.
    InModal([&] { Click(cards[1]->get_add_keyboard_pill()); });
    ModalFrame();
    EXPECT_EQ(cards[1]->get_icon_kind(), PlayerCardIcon::Keyboard);
    EXPECT_EQ(cards[1]->get_add_keyboard_pill(), nullptr);
    EXPECT_NE(cards[2]->get_add_keyboard_pill(), nullptr);
    // Two of the three required players are in, so the assignment cannot be confirmed yet.
    EXPECT_FALSE(modal->get_confirm_button()->is_enabled());

    InModal([&] { modal->retry(); });
    ModalFrame();
    EXPECT_EQ(cards[0]->get_icon_kind(), PlayerCardIcon::Awaited);
    EXPECT_EQ(cards[1]->get_icon_kind(), PlayerCardIcon::Waiting);
    // Retry removed the keyboard players, and the offer went with them.
    EXPECT_EQ(cards[2]->get_add_keyboard_pill(), nullptr);
    close_assign_players_modal();
}

TEST_F(ControlsTest, ModalRowsAndSpacers) {
    ResetInput(true);
    struct Case {
        uint64_t players;
        size_t rows;
        size_t last_row_children;
    };
    // A row holds up to four cards. From the second row on, the last one is filled up to four
    // children: 6 players make 4 + 2 cards and two spacers, 13 make 4 + 4 + 4 + 1 and three
    // spacers. A lone row gets none, so 3 players give 3 children.
    for (const Case& c : {Case{3, 1, 3}, Case{4, 1, 4}, Case{6, 2, 4}, Case{8, 2, 4}, Case{13, 4, 4}}) {
        SCOPED_TRACE(c.players);
        ResetInput(true);
    set_player_count_limits(1, c.players);
        open_assign_players_modal();
        AssignPlayersModal* modal = get_assign_players_modal();
        EXPECT_EQ(modal->get_player_cards().size(), c.players);
        Element* body = modal->get_body();
        ASSERT_EQ(body->get_children().size(), c.rows);
        EXPECT_EQ(body->get_children().back()->get_children().size(), c.last_row_children);
        // Of these cases just the one with 13 players, four rows, has the lower height limit; 8
        // players in two rows still have the full 1080.
        EXPECT_FLOAT_EQ(MaxHeight(body), c.players >= 13 ? 528.0f : 1080.0f);
        close_assign_players_modal();
    }
}

// --- The page's picture -------------------------------------------------------------------------------

// The single-player controller profile with its defaults, one cell recording,
// drawn in the menus' font (bindings by name: no prompt font here).
TEST_F(ControlsTest, PagePicture) {
    constexpr int kWidth = 1280, kHeight = 720;
    docengine::CpuRenderInterface raster{kWidth, kHeight};
    // A failure inside the helper would not stop this test by itself; the macro checks for it, so
    // no picture is compared after a failed preparation.
    ASSERT_NO_FATAL_FAILURE(widgettest::prepare_picture(context, raster, CV_WIDGET_ASSETS_DIR));
    // An absolutely placed frame of the picture's exact size, so that the page's layout does not
    // depend on what else the root holds.
    Element* frame = Make<Element>(root, 0u, "div", false);
    frame->set_position(Position::Absolute);
    frame->set_left(0, Unit::Px);
    frame->set_top(0, Unit::Px);
    frame->set_width(kWidth, Unit::Px);
    frame->set_height(kHeight, Unit::Px);
    frame->set_display(Display::Flex);
    frame->set_flex_direction(FlexDirection::Column);

    ConfigPageControls* page = Make<ConfigPageControls>(frame);
    GameInputRow* b = RowOf(page, GameInput::B);
    Click(b->get_binding_buttons()[1]);  // recording
    for (int pass = 0; pass < 3; ++pass) Frame();
    Layout();
    // Filled before drawing, so that pixels no element covers have a fixed, opaque colour in the
    // comparison.
    raster.Clear({2, 7, 18, 255});
    ui_document_context().Render();
    widgettest::compare_with_golden(raster, CV_WIDGET_GOLDEN_DIR, "controls_page");
    // The click on B's cell started a capture that no input has ended; left running, it would take
    // the next input event after this test.
    stop_binding_capture();
    root->remove_child(frame->get_resource_id());  // its images go while their textures' owner lives
    // The raster is a local of this test while the document context lives on, so the context has
    // to let go of it before the test returns.
    ui_document_context().SetRenderInterface(nullptr);
    ui_document_context().SetDimensions({1280, 720});
}

}  // namespace
