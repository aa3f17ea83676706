/*
 * Checks how controller and keyboard state is turned into pressed flags and values for a player.
 * Virtual SDL controllers and a key array owned by the fixture stand in for hardware. A test adds
 * controllers, polls once to refresh the library's list, sets buttons or axes and then reads
 * fields. Which controllers count depends on the mode: all of them in single-player, only the
 * assigned one in multiplayer. The dead zone comes from the general config tab, which is shared by
 * the whole program, so the fixture resets it.
 */
#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "input/device_state.h"
#include "input/player_assignment.h"
#include "input/player_slots.h"
#include "runtime/general_config.h"
#include "tests/input/input_state_test.h"
#include "tests/input/virtual_controllers.h"

using namespace vuderuinput;

namespace {

constexpr InputField field_button(int b) { return {3, b}; }
// The number counts from one and the sign is the direction: SDL's left X axis is 1 to the right
// and -1 to the left.
constexpr InputField field_axis(int a) { return {4, a}; }
constexpr InputField field_key(int sc) { return {1, sc}; }

class DeviceState : public cvtest::InputStateTest {
protected:
    void SetUp() override {
        InputStateTest::SetUp();
        // The general tab outlives the input library's reset: the dead zone
        // goes back to its default here.
        vuderu::config::Config& general = vuderu::config::create_general_tab();
        // Without this, the 50 percent set by the dead zone test would carry over into later tests
        // in the same run.
        general.set_option_value("joystick_deadzone", general.get_option_default_value("joystick_deadzone"));
        keys_.fill(0);
        detail::set_keyboard_snapshot(keys_.data(), static_cast<int>(keys_.size()), 0);
    }

    // The vendor is fixed, so tests tell their controllers apart by product. The controller is
    // both attached to SDL and registered with the library; the tests then call poll() before
    // reading from it.
    SDL_GameController* add(uint16_t product) {
        SDL_GameController* c = pads_.attach(0x045E, product, "Virtual Pad");
        add_controller(c);
        return c;
    }

    // The poll takes SDL's own keyboard state; tests put their own back after it.
    void poll() {
        update_input_state();
        // Has to come second, as the update would otherwise overwrite the test's keys and
        // modifiers.
        detail::set_keyboard_snapshot(keys_.data(), static_cast<int>(keys_.size()), mods_);
    }

    cvtest::VirtualControllers pads_;
    std::array<uint8_t, SDL_NUM_SCANCODES> keys_{};
    // Takes effect at the next poll(), which passes it on together with the keys.
    uint16_t mods_ = 0;
};

}  // namespace

// Controllers are found by SDL's instance id. Removing an unknown id has no effect, and a removed
// controller leaves the open list at once, without another poll.
TEST_F(DeviceState, RegistryAddFindRemove) {
    SDL_GameController* c = add(1);
    const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    EXPECT_EQ(find_controller(id), c);
    EXPECT_EQ(find_controller(id + 100), nullptr);
    remove_controller(id + 100);  // never added: nothing happens
    poll();
    EXPECT_EQ(get_open_controllers(), std::vector<SDL_GameController*>{c});
    remove_controller(id);
    EXPECT_EQ(find_controller(id), nullptr);
    EXPECT_TRUE(get_open_controllers().empty());
    // A lookup that creates a record gives one without a handle, which the poll skips.
    ControllerState* state = get_controller_state(id + 5);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->controller, nullptr);
    poll();
    EXPECT_TRUE(get_open_controllers().empty());
}

// A half axis reads from 0 to 1 in its own direction and 0 in the other. Numbers outside the six
// axes, and 0, which has no direction, read as 0.
TEST_F(DeviceState, ButtonsAndAxesOfOneController) {
    set_single_player_mode(true);
    SDL_GameController* c = add(1);
    poll();
    EXPECT_FALSE(is_input_field_pressed(0, field_button(0)));
    pads_.set_button(c, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(is_input_field_pressed(0, field_button(0)));
    EXPECT_EQ(get_input_field_value(0, field_button(0)), 1.0f);
    // Out-of-range buttons read released.
    EXPECT_FALSE(get_controller_button(0, 21));
    EXPECT_FALSE(get_controller_button(0, static_cast<uint32_t>(-1)));

    pads_.set_axis(c, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    // Full left is -32768 / 32768 = -1, which the negative half reports as 1.0. The positive half
    // reports 0 and not a negative value.
    EXPECT_EQ(get_controller_axis(0, -1, true), 1.0f);
    EXPECT_EQ(get_controller_axis(0, 1, true), 0.0f);
    EXPECT_EQ(get_controller_axis(0, 7, true), 0.0f);
    EXPECT_EQ(get_controller_axis(0, -7, true), 0.0f);
    EXPECT_EQ(get_controller_axis(0, 0, true), 0.0f);

    // An axis counts as pressed from 0.5 upwards, with 0.5 included: 16384 / 32768 is exactly
    // that, while 16056 / 32768 is about 0.49 and too little.
    pads_.set_axis(c, SDL_CONTROLLER_AXIS_LEFTY, 16384);  // exactly 0.5
    EXPECT_TRUE(is_input_field_pressed(0, field_axis(2)));
    pads_.set_axis(c, SDL_CONTROLLER_AXIS_LEFTY, 16056);  // 0.49
    EXPECT_FALSE(is_input_field_pressed(0, field_axis(2)));
}

// The same two controllers are read first in single-player mode and then as the assigned
// controllers of two players.
TEST_F(DeviceState, SinglePlayerReadsEveryControllerMultiplayerOnlyTheAssignedOne) {
    set_single_player_mode(true);
    SDL_GameController* first = add(1);
    SDL_GameController* second = add(2);
    poll();
    pads_.set_button(second, SDL_CONTROLLER_BUTTON_A, true);
    pads_.set_axis(first, SDL_CONTROLLER_AXIS_LEFTX, 8192);
    pads_.set_axis(second, SDL_CONTROLLER_AXIS_LEFTX, 24576);
    // Player 5 has no controller of its own, but in single-player mode the player number does not
    // limit which one is read.
    EXPECT_TRUE(is_input_field_pressed(5, field_button(0)));
    // The controllers stand at 8192 / 32768 = 0.25 and 24576 / 32768 = 0.75. The larger value
    // wins; a sum would give 1.0.
    EXPECT_FLOAT_EQ(get_controller_axis(5, 1, true), 0.75f);

    set_single_player_mode(false);
    set_player_count(2);
    // The order in the array decides the players: the first controller goes to player 0 and the
    // second to player 1.
    std::array<SDL_GameController*, 2> both{first, second};
    assign_players_from_controllers(both.data(), both.size());
    EXPECT_FALSE(is_input_field_pressed(0, field_button(0)));
    EXPECT_TRUE(is_input_field_pressed(1, field_button(0)));
    EXPECT_FLOAT_EQ(get_controller_axis(0, 1, true), 0.25f);
    EXPECT_FLOAT_EQ(get_controller_axis(1, 1, true), 0.75f);
    // A player without a controller reads no controller binding but the keyboard.
    keys_[44] = 1;
    poll();
    EXPECT_FALSE(is_input_field_pressed(2, field_button(0)));
    EXPECT_EQ(get_input_field_value(2, field_axis(1)), 0.0f);
    EXPECT_TRUE(is_input_field_pressed(2, field_key(44)));
}

// Return held together with either Alt key reads as released, so the fullscreen shortcut does not
// also trigger the game input bound to Return.
TEST_F(DeviceState, KeyboardSnapshotAndAltReturn) {
    // Before any snapshot every key reads as up.
    detail::set_keyboard_snapshot(nullptr, 0, 0);
    EXPECT_FALSE(is_input_field_pressed(0, field_key(40)));
    keys_[40] = 1;
    poll();
    EXPECT_TRUE(is_input_field_pressed(0, field_key(40)));
    EXPECT_FALSE(is_input_field_pressed(0, field_key(-1)));
    EXPECT_FALSE(is_input_field_pressed(0, field_key(SDL_NUM_SCANCODES)));
    mods_ = KMOD_LALT;
    poll();
    EXPECT_FALSE(is_input_field_pressed(0, field_key(40)));
    EXPECT_EQ(get_input_field_value(0, field_key(40)), 0.0f);
    mods_ = KMOD_RALT;
    poll();
    EXPECT_FALSE(is_input_field_pressed(0, field_key(40)));
    // The raw modifier bits are SDL's: 0x0100 is left Alt, 0x0001 is left Shift and 0x0300 is both
    // Alts. Another key does not toggle even with Alt held.
    EXPECT_TRUE(is_fullscreen_toggle_key(40, 0x0100));
    EXPECT_FALSE(is_fullscreen_toggle_key(40, 0x0001));
    EXPECT_FALSE(is_fullscreen_toggle_key(68, 0x0300));
}

// A key outside the snapshot reads released, whatever lies beside it; a key
// held reads exactly 1.
TEST_F(DeviceState, KeysOutsideTheSnapshotReadReleased) {
    // One held entry on each side of the real snapshot. An index of -1 or SDL_NUM_SCANCODES that
    // slipped past the range check would hit one of them and read as pressed.
    std::array<uint8_t, SDL_NUM_SCANCODES + 2> framed{};
    framed.front() = 1;
    framed.back() = 1;
    framed[1 + 44] = 1;
    detail::set_keyboard_snapshot(framed.data() + 1, SDL_NUM_SCANCODES, 0);
    EXPECT_FALSE(is_input_field_pressed(0, field_key(-1)));
    EXPECT_FALSE(is_input_field_pressed(0, field_key(SDL_NUM_SCANCODES)));
    EXPECT_EQ(get_input_field_value(0, field_key(-1)), 0.0f);
    EXPECT_EQ(get_input_field_value(0, field_key(SDL_NUM_SCANCODES)), 0.0f);
    EXPECT_EQ(get_input_field_value(0, field_key(44)), 1.0f);
    // The framed array ends with this test, so the fixture's own array is installed again.
    detail::set_keyboard_snapshot(keys_.data(), static_cast<int>(keys_.size()), 0);
}

// A held key and a held button each give 1.0, and the list of both still gives 1.0. An empty list
// gives 0.
TEST_F(DeviceState, ValuesOfBindingListsAreClamped) {
    set_single_player_mode(true);
    SDL_GameController* c = add(1);
    poll();
    keys_[4] = 1;
    poll();
    pads_.set_button(c, SDL_CONTROLLER_BUTTON_B, true);
    const std::vector<InputField> both{field_key(4), field_button(1)};
    EXPECT_EQ(get_input_fields_value(0, both), 1.0f);
    EXPECT_EQ(get_input_fields_value(0, std::vector<InputField>{}), 0.0f);
    EXPECT_TRUE(is_any_input_field_pressed(0, both));
    // A default field and one of type 2 read as released, although key 4 is held at this moment.
    EXPECT_FALSE(is_any_input_field_pressed(0, std::vector<InputField>{InputField{}, InputField{2, 4}}));
}

// Values inside the zone become 0 and the rest is stretched over the full range. At 5 percent,
// 0.525 becomes (0.525 - 0.05) / 0.95 = 0.5. The sign is kept, and x and y are treated separately.
TEST_F(DeviceState, DeadZone) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {{0.04f, 0.0f}, {0.05f, 0.0f}, {0.525f, 0.5f}, {1.0f, 1.0f}, {-0.525f, -0.5f}, {-1.0f, -1.0f},
                          {0.0f, 0.0f}};
    for (const Case& c : cases) {
        // Starts from a value that cannot be a result, so an output that was not written is
        // noticed.
        float x = 9, y = 9;
        apply_joystick_deadzone(c.in, -c.in, &x, &y);
        EXPECT_NEAR(x, c.out, 1e-5) << c.in;
        EXPECT_NEAR(y, -c.out, 1e-5) << c.in;
    }
    // Read on every call, never cached.
    vuderu::config::get_general_config().set_option_value("joystick_deadzone", 50.0);
    float x = 0, y = 0;
    // At 50 percent, 0.75 becomes (0.75 - 0.5) / 0.5 = 0.5, and 0.4 lies inside the zone and
    // becomes 0.
    apply_joystick_deadzone(0.75f, 0.4f, &x, &y);
    EXPECT_NEAR(x, 0.5f, 1e-5);
    EXPECT_EQ(y, 0.0f);
}

using DeviceStateConfig = cvtest::InputStateTest;

// Other tests create the general tab for the whole program: the case before it
// exists runs in a fresh copy of this program.
TEST_F(DeviceStateConfig, DeadZoneNeedsTheGeneralTab) {
    // The threadsafe style starts the program again for the child, so the tab created by earlier
    // tests does not exist there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            float x = 0;
            float y = 0;
            try {
                apply_joystick_deadzone(0.5f, 0.5f, &x, &y);
                // Each way to fail has its own exit code: 1 for no exception, 2 for another
                // message, 3 for another default and 4 for another tab id.
                std::exit(1);
            } catch (const std::runtime_error& e) {
                if (std::string(e.what()) !=
                    "General config has not been created yet. Call create_general_tab() first.") {
                    std::exit(2);
                }
            }
            // A new tab holds the default of 5 percent.
            vuderu::config::create_general_tab();
            if (vuderu::config::get_joystick_deadzone() != 5.0) {
                std::exit(3);
            }
            std::exit(vuderu::config::get_general_config().get_id() == "general" ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
    // The child's tab does not exist in this process, so it is created here before the option is
    // set.
    vuderu::config::create_general_tab();
    // A stored value that is not a number is the caller's error.
    vuderu::config::get_general_config().set_option_value("joystick_deadzone", std::string("wide"));
    EXPECT_THROW(vuderu::config::get_joystick_deadzone(), std::bad_variant_access);
}

// Suppression silences the right stick for bindings only. Reading the stick directly through
// get_right_analog still gives its position, and bindings work again once it is switched off.
TEST_F(DeviceState, RightStickSuppression) {
    set_single_player_mode(true);
    SDL_GameController* c = add(1);
    poll();
    pads_.set_axis(c, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    pads_.set_axis(c, SDL_CONTROLLER_AXIS_RIGHTY, -32768);
    set_right_analog_suppressed(true);
    EXPECT_EQ(get_input_field_value(0, field_axis(3)), 0.0f);
    EXPECT_FALSE(is_input_field_pressed(0, field_axis(-4)));
    float x = 0, y = 0;
    get_right_analog(0, &x, &y);
    // The tolerance is needed because the largest positive value is 32767 / 32768, just short of
    // 1.
    EXPECT_NEAR(x, 1.0f, 1e-4);
    EXPECT_NEAR(y, -1.0f, 1e-4);  // SDL's convention: negative y is up
    set_right_analog_suppressed(false);
    EXPECT_NEAR(get_input_field_value(0, field_axis(3)), 1.0f, 1e-4);
}
