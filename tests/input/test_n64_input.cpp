/*
 * Checks how get_n64_input turns profile bindings, pad state and held keys into the button word
 * and stick position of one player. The fixture attaches a virtual pad, assigns it to player 0 and
 * gives that player two unbound profiles. The tests add bindings, change the pad or the fixture's
 * key array, and then read. Key changes reach the next read without another poll, because poll
 * hands the key array to the input code by pointer. A change of player mode, in contrast, is
 * followed by a new poll.
 */
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "input/device_state.h"
#include "input/n64_input.h"
#include "input/player_assignment.h"
#include "input/player_slots.h"
#include "input/profiles.h"
#include "input/ui_hooks.h"
#include "tests/input/input_state_test.h"
#include "tests/input/virtual_controllers.h"

using namespace vuderuinput;

namespace {

// The first number is the kind of source as the bindings store it: 3 for a pad button, 4 for a pad
// axis, 1 for a key. The second is the SDL button, the signed axis number or the scancode.
constexpr InputField button(int b) { return {3, b}; }
// The axis number is SDL's index plus one, and its sign picks the direction, since index 0 could
// carry no sign. So 1 is LEFTX pushed right, -1 is LEFTX pushed left, and 2 is LEFTY pushed down.
constexpr InputField axis(int a) { return {4, a}; }
constexpr InputField key(int sc) { return {1, sc}; }

struct N64State {
    uint16_t buttons = 0;
    float x = 0.0f;
    float y = 0.0f;
};

// Player 0 holds one virtual pad in multiplayer mode, with a controller profile
// and a keyboard profile of the test's own (both start unbound).
class N64Input : public cvtest::InputStateTest {
protected:
    void SetUp() override {
        InputStateTest::SetUp();
        cvtest::full_general_tab();
        pad_ = pads_.attach(0x045E, 7, "Virtual Pad");
        add_controller(pad_);
        assign_players_from_controllers(&pad_, 1);
        controller_ = add_profile("test_controller", "Controller", InputDevice::Controller, false);
        keyboard_ = add_profile("test_keyboard", "Keyboard", InputDevice::Keyboard, false);
        // Must come after assign_players_from_controllers, which writes profile indices for the
        // players itself and would replace these two.
        set_player_profile_index(0, controller_, InputDevice::Controller);
        set_player_profile_index(0, keyboard_, InputDevice::Keyboard);
        poll();
    }

    // The snapshot is set last, so that the test's own array is the keyboard state in force when a
    // read follows.
    void poll() {
        update_input_state();
        detail::set_keyboard_snapshot(keys_.data(), static_cast<int>(keys_.size()), 0);
    }

    // Starts from zeroed outputs. A failed call is reported but does not stop the test, so the
    // caller still compares whatever was written.
    N64State read(int player = 0) {
        N64State s;
        EXPECT_TRUE(get_n64_input(player, &s.buttons, &s.x, &s.y));
        return s;
    }

    // The scancode indexes the array unchecked, so it must lie in 0 to SDL_NUM_SCANCODES - 1.
    void hold(int scancode, bool down = true) { keys_[static_cast<std::size_t>(scancode)] = down ? 1 : 0; }

    cvtest::VirtualControllers pads_;
    SDL_GameController* pad_ = nullptr;
    int32_t controller_ = -1;
    int32_t keyboard_ = -1;
    // Zeroed for every test, as gtest builds a new fixture each time. It has to be a member
    // because the input code keeps reading it after poll returns.
    std::array<uint8_t, SDL_NUM_SCANCODES> keys_{};
};

// Together the rows of the table cover 0xFF3F, which leaves 0x0080 and 0x0040 as the bits no input
// sets.
struct ButtonCase {
    GameInput input;
    uint16_t bit;
};

// Each N64 button input on a key of its own, and the bit the game sees.
constexpr ButtonCase kButtonCases[] = {
    {GameInput::A, 0x8000},        {GameInput::B, 0x4000},          {GameInput::Z, 0x2000},
    {GameInput::START, 0x1000},    {GameInput::DPAD_UP, 0x0800},    {GameInput::DPAD_DOWN, 0x0400},
    {GameInput::DPAD_LEFT, 0x0200}, {GameInput::DPAD_RIGHT, 0x0100}, {GameInput::L, 0x0020},
    {GameInput::R, 0x0010},        {GameInput::C_UP, 0x0008},       {GameInput::C_DOWN, 0x0004},
    {GameInput::C_LEFT, 0x0002},   {GameInput::C_RIGHT, 0x0001},
};

}  // namespace

TEST_F(N64Input, EachButtonInputSetsItsBitAndNoOther) {
    int scancode = SDL_SCANCODE_A;
    for (const ButtonCase& c : kButtonCases) {
        // Binds the second slot (1), with slot 0 left empty, so a binding must count even when the
        // first slot has none.
        set_input_binding(keyboard_, c.input, 1, key(scancode));
        hold(scancode);
        EXPECT_EQ(read().buttons, c.bit) << static_cast<int>(c.input);
        // Earlier bindings stay in the profile, so a key left down would add its bit to the next
        // row's result and break the exact comparison.
        hold(scancode, false);
        ++scancode;
    }
    // Stick and menu inputs set no bit; the two unused bits stay clear.
    set_input_binding(keyboard_, GameInput::Y_AXIS_POS, 0, key(SDL_SCANCODE_UP));
    set_input_binding(keyboard_, GameInput::TOGGLE_MENU, 0, key(SDL_SCANCODE_ESCAPE));
    set_input_binding(keyboard_, GameInput::TAB_RIGHT_MENU, 0, key(SDL_SCANCODE_F1));
    hold(SDL_SCANCODE_UP);
    hold(SDL_SCANCODE_ESCAPE);
    hold(SDL_SCANCODE_F1);
    const N64State s = read();
    EXPECT_EQ(s.buttons, 0);
    // Proves that the keys really were read: the zero button word comes from the kind of input,
    // not from a missing key state.
    EXPECT_EQ(s.y, 1.0f);
}

// The bindings of both profiles and both slots are ORed.
TEST_F(N64Input, ControllerAndKeyboardBindingsCombine) {
    struct Case {
        bool button_down;
        bool key_down;
        bool second_slot_key_down;
        uint16_t expected;
    };
    set_input_binding(controller_, GameInput::A, 0, button(SDL_CONTROLLER_BUTTON_A));
    set_input_binding(keyboard_, GameInput::A, 0, key(SDL_SCANCODE_X));
    set_input_binding(keyboard_, GameInput::A, 1, key(SDL_SCANCODE_SPACE));
    set_input_binding(keyboard_, GameInput::B, 0, key(SDL_SCANCODE_C));
    const Case cases[] = {
        {false, false, false, 0},      {true, false, false, 0x8000}, {false, true, false, 0x8000},
        {false, false, true, 0x8000},  {true, true, true, 0x8000},
    };
    // Each row sets all three sources again, so no state leaks from the row before it.
    for (const Case& c : cases) {
        pads_.set_button(pad_, SDL_CONTROLLER_BUTTON_A, c.button_down);
        hold(SDL_SCANCODE_X, c.key_down);
        hold(SDL_SCANCODE_SPACE, c.second_slot_key_down);
        EXPECT_EQ(read().buttons, c.expected) << c.button_down << c.key_down << c.second_slot_key_down;
    }
    // The last row left X and SPACE held. Adding C brings in B, and 0x8000 | 0x4000 gives 0xC000.
    hold(SDL_SCANCODE_C);
    pads_.set_button(pad_, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(read().buttons, 0xC000);
}

// Stick: controller axes pass the dead zone (5 %), keyboard keys add a full 1.0
// each, and the sum is clamped.
TEST_F(N64Input, StickFromAxesAndKeys) {
    set_input_binding(controller_, GameInput::X_AXIS_POS, 0, axis(1));
    set_input_binding(controller_, GameInput::X_AXIS_NEG, 0, axis(-1));
    // The Y bindings are crossed for this reason: a raw stick_y of -32768 has to come out as y =
    // 1.0.
    set_input_binding(controller_, GameInput::Y_AXIS_POS, 0, axis(-2));  // SDL's y grows downwards
    set_input_binding(controller_, GameInput::Y_AXIS_NEG, 0, axis(2));
    set_input_binding(keyboard_, GameInput::X_AXIS_POS, 0, key(SDL_SCANCODE_RIGHT));
    set_input_binding(keyboard_, GameInput::X_AXIS_NEG, 0, key(SDL_SCANCODE_LEFT));
    set_input_binding(keyboard_, GameInput::Y_AXIS_POS, 0, key(SDL_SCANCODE_UP));
    struct Case {
        int16_t stick_x, stick_y;
        bool right, left, up;
        float x, y;
    };
    // Past the dead zone the remaining travel is stretched to the full range: 17203 / 32767 is
    // about 0.525, and (0.525 - 0.05) / 0.95 is 0.5. Key values are added after that step, which
    // is why 1311 with the right key gives exactly 1.0 and not a little more.
    const Case cases[] = {
        {0, 0, false, false, false, 0.0f, 0.0f},
        {32767, 0, false, false, false, 1.0f, 0.0f},
        {-32768, 0, false, false, false, -1.0f, 0.0f},
        {0, -32768, false, false, false, 0.0f, 1.0f},
        {1311, 0, false, false, false, 0.0f, 0.0f},     // 0.04: inside the dead zone
        {1311, 0, true, false, false, 1.0f, 0.0f},      // a key always gives its full value
        {17203, 0, false, false, false, 0.5f, 0.0f},    // 0.525 -> 0.5
        {-17203, 0, false, false, false, -0.5f, 0.0f},
        {32767, 0, true, false, false, 1.0f, 0.0f},     // 2 before clamping
        {0, 0, true, true, false, 0.0f, 0.0f},          // opposite keys cancel
        {-32768, 0, true, false, true, 0.0f, 1.0f},     // full left + right key
    };
    for (const Case& c : cases) {
        pads_.set_axis(pad_, SDL_CONTROLLER_AXIS_LEFTX, c.stick_x);
        pads_.set_axis(pad_, SDL_CONTROLLER_AXIS_LEFTY, c.stick_y);
        hold(SDL_SCANCODE_RIGHT, c.right);
        hold(SDL_SCANCODE_LEFT, c.left);
        hold(SDL_SCANCODE_UP, c.up);
        const N64State s = read();
        // A tolerance is needed because raw integers such as 17203 only come close to the round
        // fractions in the table.
        EXPECT_NEAR(s.x, c.x, 1e-3) << c.stick_x << " " << c.right << c.left;
        EXPECT_NEAR(s.y, c.y, 1e-3) << c.stick_y << " " << c.up;
    }
}

TEST_F(N64Input, PlayerWithoutControllerProfileStillHasTheKeyboard) {
    set_input_binding(controller_, GameInput::B, 0, button(SDL_CONTROLLER_BUTTON_B));
    set_input_binding(controller_, GameInput::X_AXIS_POS, 0, axis(1));
    set_input_binding(keyboard_, GameInput::A, 0, key(SDL_SCANCODE_X));
    set_input_binding(keyboard_, GameInput::X_AXIS_NEG, 0, key(SDL_SCANCODE_LEFT));
    // An index of -1 means no profile. The pad stays assigned and pressed, so only the lost
    // profile can silence its bindings.
    set_player_profile_index(0, -1, InputDevice::Controller);
    pads_.set_button(pad_, SDL_CONTROLLER_BUTTON_B, true);
    pads_.set_axis(pad_, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    hold(SDL_SCANCODE_X);
    hold(SDL_SCANCODE_LEFT);
    const N64State s = read();
    EXPECT_EQ(s.buttons, 0x8000);
    // Had the pad's full right still counted, it would have cancelled the left key and given 0.
    EXPECT_EQ(s.x, -1.0f);
    // A profile index the registry does not hold reads as none.
    set_player_profile_index(0, 5000, InputDevice::Keyboard);
    // X is still held, so the zero shows that index 5000 is treated like -1 and is not used to
    // look up a profile.
    EXPECT_EQ(read().buttons, 0);
}

// A second player without a controller reads no controller binding, while
// another player's pad is pressed.
TEST_F(N64Input, MultiplayerReadsOnlyThePlayersController) {
    set_input_binding(controller_, GameInput::A, 0, button(SDL_CONTROLLER_BUTTON_A));
    // Both players share one controller profile, so the binding is the same for both and only the
    // assigned pad can make their results differ.
    set_player_profile_index(1, controller_, InputDevice::Controller);
    set_player_profile_index(1, -1, InputDevice::Keyboard);
    pads_.set_button(pad_, SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(read(0).buttons, 0x8000);
    EXPECT_EQ(read(1).buttons, 0);
}

// Single-player mode reads the single-player profiles whatever the player index.
TEST_F(N64Input, SinglePlayerUsesTheSinglePlayerProfiles) {
    create_sp_profiles();
    for (int32_t profile : {get_sp_keyboard_profile_index(), get_sp_controller_profile_index()}) {
        // Empties both single-player profiles first, so that no binding they were created with can
        // add bits to the exact values expected below.
        for (int i = 0; i < kGameInputCount; ++i) clear_input_bindings(profile, static_cast<GameInput>(i));
    }
    set_single_player_mode(true);
    // Polls again so that the input state is refreshed under the new mode before anything is read.
    poll();
    set_input_binding(get_sp_keyboard_profile_index(), GameInput::START, 0, key(SDL_SCANCODE_RETURN));
    set_input_binding(get_sp_controller_profile_index(), GameInput::Z, 0, button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
    set_input_binding(keyboard_, GameInput::A, 0, key(SDL_SCANCODE_RETURN));  // the player's own: not read
    hold(SDL_SCANCODE_RETURN);
    pads_.set_button(pad_, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    // START from the keyboard and Z from the pad give 0x1000 | 0x2000. If the player's own profile
    // were read too, RETURN would add A and the result would be 0xB000.
    EXPECT_EQ(read(0).buttons, 0x3000);
    // Player 9 was given neither a pad nor a profile, yet reads the same value.
    EXPECT_EQ(read(9).buttons, 0x3000);
}

// While a menu captures input the game sees an idle controller.
TEST_F(N64Input, CapturingMenuGivesAnIdleController) {
    // Static so that the lambda can read it without a capture; the test flips it to switch
    // capturing on and off.
    static bool capturing = false;
    UiHooks hooks;
    hooks.is_context_capturing_input = [] { return capturing; };
    set_ui_hooks(hooks);
    set_input_binding(keyboard_, GameInput::A, 0, key(SDL_SCANCODE_X));
    set_input_binding(keyboard_, GameInput::X_AXIS_POS, 0, key(SDL_SCANCODE_RIGHT));
    hold(SDL_SCANCODE_X);
    hold(SDL_SCANCODE_RIGHT);
    capturing = true;
    // Filled with non-zero values, and passed directly instead of through read(), to show that the
    // call overwrites all three outputs with zero and still returns true.
    N64State s{1, 1.0f, 1.0f};
    EXPECT_TRUE(get_n64_input(0, &s.buttons, &s.x, &s.y));
    EXPECT_EQ(s.buttons, 0);
    EXPECT_EQ(s.x, 0.0f);
    EXPECT_EQ(s.y, 0.0f);
    EXPECT_TRUE(is_ui_capturing_input());
    capturing = false;
    // The keys were never released, so the same bindings take effect again as soon as capturing
    // ends.
    s = read();
    EXPECT_EQ(s.buttons, 0x8000);
    EXPECT_EQ(s.x, 1.0f);
    // No hook: nothing captures.
    set_ui_hooks({});
    EXPECT_FALSE(is_ui_capturing_input());
}
