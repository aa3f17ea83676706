// A fresh owner of the input library's state holds every part at the start state.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/assignment_hooks.h"
#include "input/binding_capture.h"
#include "input/controller_registry.h"
#include "input/default_mappings.h"
#include "input/device_state.h"
#include "input/game_inputs.h"
#include "input/input_system.h"
#include "input/player_assignment.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "input/ui_event_queue.h"
#include "tests/input/input_state_test.h"
#include "tests/input/virtual_controllers.h"

using namespace vuderuinput;

namespace {

using InputState = cvtest::InputStateTest;

// The hash depends only on vendor and product here, the other two arguments being 0, so two calls
// with the same pair describe the same identity. The lookup of guid(1, 2) after the renewal relies
// on this.
ControllerGUID guid(int32_t vendor, int32_t product) {
    ControllerGUID g;
    g.vendor = vendor;
    g.product = product;
    g.hash = compute_controller_hash(vendor, product, 0, 0);
    return g;
}

// Serves only as a non-null address, so that a hook surviving the renewal would show.
void close_modal() {}

// Changes every part of the state away from its start.
void use_every_part(SDL_GameController* pad, std::array<uint8_t, SDL_NUM_SCANCODES>& keys) {
    // Replaces the built-in 44 with 27; the test expects 44 back from a fresh owner.
    set_default_keyboard_mapping(GameInput::A, {{1, 27}});
    // These two profiles take indices 0 and 1, so custom_0 lands at 2, custom_5 at 7, and the
    // total becomes 102.
    create_sp_profiles();
    for (int i = 0; i < 100; ++i) {  // more than one chunk of records
        add_profile("custom_" + std::to_string(i), "Custom", InputDevice::Keyboard, true);
    }
    set_input_binding(0, GameInput::B, 0, {1, 9});
    set_player_profile_index(3, 7, InputDevice::Controller);
    set_controller_profile(guid(1, 2), 1);
    // Stays on for the rest of the setup: leaving single-player mode would give the pending
    // controller a profile of its own, and the test counts exactly 102.
    set_single_player_mode(true);
    add_pending_controller(guid(3, 4));

    add_controller(pad);
    set_right_analog_suppressed(true);
    keys[40] = 1;
    detail::set_keyboard_snapshot(keys.data(), static_cast<int>(keys.size()), 0);
    update_input_state();
    // Set again after the poll, so that key 40 reads as pressed in the test's assertion whatever
    // the poll did to the first snapshot.
    detail::set_keyboard_snapshot(keys.data(), static_cast<int>(keys.size()), 0);

    // Both limits differ from the start values, a minimum of 1 and a count of 4, that the test
    // expects back.
    set_player_count_limits(2, 3);
    // Fills the committed slots first and then opens an assignment with a keyboard player in it,
    // so both kinds of slot hold something the renewal has to drop.
    assign_players_from_controllers(&pad, 1);
    start_player_assignment();
    add_keyboard_player();
    start_binding_capture(0, GameInput::A, 1, InputDevice::Keyboard);

    set_game_input_name(GameInput::A, "Jump");
    set_game_input_description(GameInput::A, "Leaves the ground.");
    set_game_input_disabled(GameInput::Z, true);
    set_assignment_hooks({close_modal, nullptr});
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    vuderuui::queue_event(event);
    vuderuui::set_mouse_active(true);
}

}  // namespace

TEST_F(InputState, AFreshOwnerHoldsEveryPartAtTheStart) {
    cvtest::VirtualControllers pads;
    SDL_GameController* pad = pads.attach(0x045E, 0x02E0, "Virtual Pad");
    ASSERT_NE(pad, nullptr);
    const int32_t pad_id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    std::array<uint8_t, SDL_NUM_SCANCODES> keys{};

    // Twice: a fresh owner can be used and replaced again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        use_every_part(pad, keys);
        // These three assertions show that the setup took effect; without them the checks for
        // empty state below could pass on state that had never changed.
        ASSERT_EQ(get_profile_count(), 102);
        ASSERT_TRUE(is_capturing_binding());
        ASSERT_TRUE(is_input_field_pressed(0, {1, 40}));

        fresh_input_.renew();

        // Profiles and the player profile table.
        EXPECT_EQ(get_profile_count(), 0);
        EXPECT_EQ(get_profile_index("keyboard_sp"), -1);
        EXPECT_EQ(get_profile_index("custom_5"), -1);
        EXPECT_TRUE(get_custom_profiles(InputDevice::Keyboard).empty());
        EXPECT_EQ(get_sp_keyboard_profile_index(), -1);
        EXPECT_EQ(get_sp_controller_profile_index(), -1);
        // The table starts at 0, not at -1, even though no profile exists yet. Player 3 had 7
        // before the renewal.
        EXPECT_EQ(get_player_profile_index(0, InputDevice::Keyboard), 0);
        EXPECT_EQ(get_player_profile_index(3, InputDevice::Controller), 0);

        // The controller registry.
        EXPECT_EQ(get_controller_entry_count(), 0);
        EXPECT_EQ(find_controller_entry(guid(1, 2)), -1);
        EXPECT_EQ(get_pending_controller_count(), 0u);

        // The default lists: built in again, and open to replacement.
        EXPECT_NO_THROW(set_default_controller_mapping(GameInput::B, {{3, 2}}));
        EXPECT_EQ(get_default_mapping(InputDevice::Keyboard, GameInput::A), (std::vector<InputField>{{1, 44}}));
        // Each renewal gives the next read an owner that the calls before it have not touched.
        fresh_input_.renew();
        EXPECT_EQ(get_default_mapping(InputDevice::Controller, GameInput::B), (std::vector<InputField>{{3, 2}}));
        fresh_input_.renew();

        // Player slots and assignment.
        EXPECT_FALSE(is_single_player_mode());
        EXPECT_EQ(get_player_count(), 4u);
        EXPECT_EQ(get_min_player_count(), 1u);
        EXPECT_EQ(get_committed_player_count(), 0u);
        EXPECT_FALSE(is_player_assigned(0, false));
        EXPECT_FALSE(is_player_assigned(0, true));
        EXPECT_EQ(get_committed_controller(0), nullptr);
        EXPECT_FALSE(is_controller_in_any_slot(pad));
        EXPECT_FALSE(is_keyboard_assigned());
        EXPECT_FALSE(is_assigning_players());

        // Devices: no records, no open list, every key up.
        EXPECT_EQ(find_controller(pad_id), nullptr);
        EXPECT_TRUE(get_open_controllers().empty());
        // The test's own array still has key 40 set, so the released state has to come from the
        // fresh owner.
        EXPECT_FALSE(is_input_field_pressed(0, {1, 40}));

        // The binding capture.
        EXPECT_FALSE(is_capturing_binding());
        // A capture dropped together with its owner does not count as one that ended.
        EXPECT_FALSE(has_capture_ended());
        EXPECT_EQ(get_capture_player(), -1);
        EXPECT_EQ(get_capture_device(), InputDevice::None);

        // Game input texts, hooks, the UI queue.
        EXPECT_EQ(get_game_input_name(GameInput::A), "A");
        EXPECT_EQ(get_game_input_description(GameInput::A), "");
        EXPECT_FALSE(is_game_input_disabled(GameInput::Z));
        EXPECT_EQ(assignment_hooks().close_assign_players_modal, nullptr);
        SDL_Event left;
        EXPECT_FALSE(vuderuui::take_queued_event(left));
        EXPECT_FALSE(vuderuui::is_mouse_active());

        // The right stick reads again once a controller is back.
        set_single_player_mode(true);
        // Single-player mode lets player 0 read this pad although no slot holds it.
        add_controller(pad);
        update_input_state();
        pads.set_axis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
        // The stick moved after the last poll and still reads as full deflection, 32767 giving
        // 1.0, so the suppression set earlier is gone.
        EXPECT_NEAR(get_input_field_value(0, {4, 3}), 1.0f, 1e-4);
        // The virtual pad outlives the round, so the stick is centred again for the next one.
        pads.set_axis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 0);
        fresh_input_.renew();

        // Profiles built again start from the front, with fresh bindings.
        create_sp_profiles();
        EXPECT_EQ(get_profile_index("keyboard_sp"), 0);
        EXPECT_EQ(get_profile_index("controller_sp"), 1);
        // Profile 0 held {1, 9} here before the renewal; a reused record must not bring it back.
        EXPECT_EQ(get_input_binding(0, GameInput::B, 0), InputField{});
        // The same key was a custom profile at index 7 before. Now it takes the first free index,
        // 2, and its new non-custom flag must hold.
        EXPECT_EQ(add_profile("custom_5", "Custom", InputDevice::Keyboard, false), 2);
        EXPECT_FALSE(is_profile_custom(2));
        fresh_input_.renew();
    }
}

// An owner installed inside another serves the library until it goes; then the
// outer one serves again, with what it held untouched.
TEST_F(InputState, AnInstalledOwnerServesUntilItGoes) {
    create_sp_profiles();
    set_single_player_mode(true);
    set_game_input_name(GameInput::A, "Jump");
    vuderuui::set_mouse_active(true);
    InputSystem& outer = input_system();
    {
        // The owner is declared before its installer, so the installer is destroyed first and the
        // outer owner serves again before the inner one goes. In the reverse order the library
        // would briefly point at a destroyed owner.
        InputSystem inner;
        const InstalledInputSystem installed(inner);
        EXPECT_EQ(&input_system(), &inner);
        EXPECT_EQ(get_profile_count(), 0);
        EXPECT_FALSE(is_single_player_mode());
        EXPECT_EQ(get_game_input_name(GameInput::A), "A");
        EXPECT_FALSE(vuderuui::is_mouse_active());
        // Gives the inner owner a profile of its own, which must not show up in the outer one's
        // count of 2 or in its lookup by key.
        add_profile("inner", "Inner", InputDevice::Keyboard, true);
    }
    EXPECT_EQ(&input_system(), &outer);
    EXPECT_EQ(get_profile_count(), 2);
    EXPECT_EQ(get_profile_index("inner"), -1);
    EXPECT_TRUE(is_single_player_mode());
    EXPECT_EQ(get_game_input_name(GameInput::A), "Jump");
    EXPECT_TRUE(vuderuui::is_mouse_active());
}
