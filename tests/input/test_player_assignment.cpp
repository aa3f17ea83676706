/*
 * Exercises how players get their devices, both automatically from a list of controllers and
 * interactively from SDL events. Two tables are involved: claims made during an interactive
 * assignment go to a temporary one, and commit_player_assignment carries them over to the
 * committed one. The bool argument of the accessors picks between them, true for the temporary
 * table. Device types read as 0 for a controller, 1 for the keyboard and 2 for none. The tests
 * build bare SDL events and pass them straight to handle_assignment_event, so no event queue is
 * involved.
 */
#include <array>

#include <gtest/gtest.h>

#include "input/assignment_hooks.h"
#include "input/device_state.h"
#include "input/player_assignment.h"
#include "input/player_slots.h"
#include "input/controller_registry.h"
#include "input/profiles.h"
#include "tests/input/input_state_test.h"
#include "tests/input/virtual_controllers.h"

using namespace vuderuinput;

namespace {

// Only the type and the scancode are filled in; the rest of the event is zero.
SDL_Event key_down(int scancode) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    return e;
}

SDL_Event button_down(SDL_GameController* c) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    // SDL identifies the sender by joystick instance ID, not by device index, so the controller
    // must be open when the event is built.
    e.cbutton.which = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    return e;
}

class PlayerAssignmentTest : public cvtest::InputStateTest {
protected:
    void SetUp() override {
        InputStateTest::SetUp();
        // Needed because player 0's keyboard profile is compared with the single-player one.
        create_sp_profiles();
    }

    // Attaches and registers a pad, then gives it a controller profile. The profile is looked up
    // by GUID, so tests pass different product numbers to get pads with separate profiles.
    SDL_GameController* add(uint16_t product) {
        SDL_GameController* c = pads_.attach(0x28DE, product, "Virtual Pad");
        add_controller(c);
        const ControllerGUID g = get_controller_guid(c);
        set_controller_profile(g, get_or_create_controller_profile(g));
        return c;
    }

    cvtest::VirtualControllers pads_;
};

}  // namespace

// The player count follows the limits and the mode: 4 at first, 2 once the maximum is 2, and 1 in
// single-player mode. Queries for unassigned or very large player indices return "none" or 0.
TEST_F(PlayerAssignmentTest, SlotAccessorsAtTheStart) {
    EXPECT_EQ(get_committed_player_count(), 0u);
    EXPECT_EQ(get_player_count(), 4u);
    set_player_count_limits(1, 2);
    EXPECT_EQ(get_player_count(), 2u);
    set_single_player_mode(true);
    EXPECT_EQ(get_player_count(), 1u);
    set_single_player_mode(false);
    EXPECT_FALSE(has_enough_committed_players());
    EXPECT_EQ(get_player_device_type(5, false), 2);
    EXPECT_EQ(get_player_device_type(200, false), 2);
    EXPECT_EQ(get_time_since_player_input(3), 0);
    EXPECT_EQ(get_time_since_player_input(500), 0);
    EXPECT_FALSE(is_player_assigned(0, false));
}

TEST_F(PlayerAssignmentTest, AutomaticAssignment) {
    SDL_GameController* a = add(1);
    SDL_GameController* b = add(2);
    SDL_GameController* c = add(3);
    set_player_count(2);
    // The null entry must be skipped without using up a player: a becomes player 0 and b player 1.
    // With a player count of 2, c is left over.
    std::array<SDL_GameController*, 4> list{nullptr, a, b, c};
    assign_players_from_controllers(list.data(), list.size());
    EXPECT_EQ(get_committed_player_count(), 2u);
    EXPECT_EQ(get_player_assignment(0, false).controller, a);
    EXPECT_EQ(get_player_assignment(1, false).controller, b);
    EXPECT_EQ(get_player_device_type(0, false), 0);
    EXPECT_EQ(get_player_device_type(5, false), 2);
    EXPECT_EQ(get_player_profile_index(1, InputDevice::Controller), get_controller_profile_index(b));
    EXPECT_NE(get_controller_profile_index(a), get_controller_profile_index(b));
    // Player 0 always keeps the single-player keyboard profile.
    EXPECT_EQ(get_player_profile_index(0, InputDevice::Keyboard), get_sp_keyboard_profile_index());
    EXPECT_EQ(get_player_profile_index(1, InputDevice::Keyboard), 0);  // untouched: player 1 has a controller

    // With no controllers at all, player 0 falls back to the keyboard, so one player is still
    // committed.
    assign_players_from_controllers(nullptr, 0);
    EXPECT_EQ(get_committed_player_count(), 1u);
    EXPECT_EQ(get_player_device_type(0, false), 1);
    EXPECT_EQ(get_player_profile_index(0, InputDevice::Keyboard), get_sp_keyboard_profile_index());
    EXPECT_GE(find_mp_keyboard_profile(0), 0);  // created on the way

    // Nothing changes while an interactive assignment runs.
    start_player_assignment();
    // The same list committed two players earlier, so a count still at 1 shows that the call was
    // ignored.
    assign_players_from_controllers(list.data(), list.size());
    EXPECT_EQ(get_committed_player_count(), 1u);
    EXPECT_EQ(get_assigned_player_count(), 1u);
}

TEST_F(PlayerAssignmentTest, InteractiveAssignment) {
    SDL_GameController* a = add(1);
    SDL_GameController* b = add(2);
    set_player_count_limits(2, 4);
    start_player_assignment();
    EXPECT_TRUE(is_assigning_players());
    EXPECT_TRUE(is_assignment_incomplete());
    EXPECT_TRUE(is_next_player_to_assign(0));

    // Repeated presses on one pad claim a single player. Pad b becomes player 0 although a was
    // attached first, since the order of the presses decides.
    for (int i = 0; i < 3; ++i) {
        handle_assignment_event(button_down(b));
    }
    EXPECT_EQ(get_player_assignment(0, true).controller, b);
    EXPECT_FALSE(is_player_assigned(1, true));
    EXPECT_GE(get_time_since_player_input(0), 0);

    for (int sc = 79; sc <= 82; ++sc) {
        handle_assignment_event(key_down(sc));  // arrows never claim
    }
    EXPECT_FALSE(is_keyboard_assigned());
    // Scancodes 4 and 5 are the A and B keys. The first claims player 1 for the keyboard; the
    // second must not claim player 2, because the keyboard can be claimed only once this way.
    handle_assignment_event(key_down(4));
    handle_assignment_event(key_down(5));
    EXPECT_TRUE(is_keyboard_assigned());
    EXPECT_EQ(get_player_device_type(1, true), 1);
    EXPECT_FALSE(is_player_assigned(2, true));
    handle_assignment_event(button_down(a));
    EXPECT_EQ(get_player_device_type(2, true), 0);
    EXPECT_TRUE(has_enough_assigned_players());
    EXPECT_FALSE(is_assignment_incomplete());
    // Three players are claimed by now, but the committed table stays empty until the commit.
    EXPECT_EQ(get_committed_player_count(), 0u);

    EXPECT_EQ(commit_player_assignment(), 3u);
    EXPECT_FALSE(is_assigning_players());
    EXPECT_EQ(get_player_assignment(0, false).controller, b);
    EXPECT_EQ(get_player_profile_index(0, InputDevice::Controller), get_controller_profile_index(b));
    // Player 1 gets the multiplayer keyboard profile of its own index, unlike player 0, whose
    // keyboard profile is the single-player one.
    EXPECT_EQ(get_player_profile_index(1, InputDevice::Keyboard), find_mp_keyboard_profile(1));
    EXPECT_EQ(get_player_profile_index(2, InputDevice::Controller), get_controller_profile_index(a));
    EXPECT_TRUE(has_enough_committed_players());

    // The next event only closes the modal and refreshes the controls page
    // through the menus' hooks; it claims nothing.
    static int closes = 0;
    static int refreshes = 0;
    // Statics outlive the test body, so the counters are reset in case the test runs more than
    // once in a process.
    closes = refreshes = 0;
    set_assignment_hooks({[] { ++closes; }, [] { return ++refreshes > 0; }});
    // Starting, finishing and starting again sets up the case in which the next event is used up
    // by closing the modal. The first key press below therefore claims nothing, and the same key
    // claims the keyboard on the second press.
    start_player_assignment();
    finish_player_assignment();
    start_player_assignment();
    handle_assignment_event(key_down(4));
    EXPECT_FALSE(is_keyboard_assigned());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(refreshes, 1);
    handle_assignment_event(key_down(4));
    EXPECT_TRUE(is_keyboard_assigned());
    EXPECT_EQ(closes, 1);
    // Removes the hooks so that later tests do not call these lambdas.
    set_assignment_hooks({});
}

TEST_F(PlayerAssignmentTest, EscapeStopsWithoutCommitting) {
    // Commits the keyboard to player 0 beforehand, so the checks after the escape can show that
    // this committed state survived.
    assign_players_from_controllers(nullptr, 0);
    start_player_assignment();
    handle_assignment_event(key_down(4));
    // Scancode 41 is Escape. It ends the assignment, and the claim made by the key before it is
    // not committed.
    handle_assignment_event(key_down(41));
    EXPECT_FALSE(is_assigning_players());
    EXPECT_TRUE(is_player_assigned(0, true));  // the temporary table is kept
    EXPECT_EQ(get_committed_player_count(), 1u);
    EXPECT_EQ(get_player_device_type(0, false), 1);
    // Events outside an assignment do nothing.
    handle_assignment_event(key_down(5));
    EXPECT_FALSE(is_player_assigned(1, true));
}

// Valid indices run from 0 to 127. Unlike key events, add_keyboard_player takes a new entry on
// each call, which makes it a quick way to fill the table.
TEST_F(PlayerAssignmentTest, TheTemporaryTableHolds128Players) {
    SDL_GameController* a = add(1);
    start_player_assignment();
    for (int i = 0; i < 128; ++i) {
        add_keyboard_player();
    }
    EXPECT_TRUE(is_player_assigned(127, true));
    add_keyboard_player();
    // Both the extra keyboard player and this pad arrive with the table full. The loop then checks
    // that the pad has not replaced an existing entry.
    handle_assignment_event(button_down(a));
    for (int i = 0; i < 128; ++i) {
        EXPECT_EQ(get_player_assignment(static_cast<uint32_t>(i), true).controller, nullptr);
    }
    EXPECT_FALSE(is_player_assigned(128, true));
    EXPECT_EQ(get_player_device_type(128, true), 2);
}

TEST_F(PlayerAssignmentTest, UnknownControllerEventsAreIgnored) {
    start_player_assignment();
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    // No pad is attached in this test, so the ID matches no controller and player 0 must stay
    // free.
    e.cbutton.which = 4242;
    handle_assignment_event(e);
    EXPECT_FALSE(is_player_assigned(0, true));
}
