/*
 * Pins down the default bindings of each game input for keyboard and controller, and the rule on
 * when they may be changed. The tables can be replaced through the setters until the first read;
 * from then on they are frozen and a setter throws. A read for device None counts as well. The
 * tests that call setters therefore need tables that have not been read yet.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "input/default_mappings.h"
#include "tests/input/input_state_test.h"

using namespace vuderuinput;

namespace {
using DefaultMappings = cvtest::InputStateTest;
// The first number of a field is the kind of source: 1 for a key, 3 for a controller button and 4
// for a controller axis.
InputField key(int sc) { return {1, sc}; }
InputField button(int b) { return {3, b}; }
// The sign gives the direction and the number counts from one, so axis(-2) is the negative half of
// the second axis.
InputField axis(int a) { return {4, a}; }
}  // namespace

// Spot checks with readable names, then the length of each list. The full contents are compared in
// the next test.
TEST_F(DefaultMappings, BuiltInLists) {
    using GI = GameInput;
    EXPECT_EQ(get_default_mapping(InputDevice::Keyboard, GI::Y_AXIS_POS), std::vector<InputField>{key(26)});
    EXPECT_EQ(get_default_mapping(InputDevice::Keyboard, GI::B), std::vector<InputField>{key(225)});
    EXPECT_EQ(get_default_mapping(InputDevice::Keyboard, GI::TAB_RIGHT_MENU), std::vector<InputField>{key(108)});
    // START and ACCEPT_MENU share Return.
    EXPECT_EQ(get_default_mapping(InputDevice::Keyboard, GI::START), std::vector<InputField>{key(40)});
    EXPECT_EQ(get_default_mapping(InputDevice::Keyboard, GI::ACCEPT_MENU), std::vector<InputField>{key(40)});

    EXPECT_EQ(get_default_mapping(InputDevice::Controller, GI::Y_AXIS_POS), std::vector<InputField>{axis(-2)});
    EXPECT_EQ(get_default_mapping(InputDevice::Controller, GI::Z), std::vector<InputField>{axis(5)});
    // The order matters as well as the content, because position in the list is the binding slot:
    // the stick comes first and the button second.
    EXPECT_EQ(get_default_mapping(InputDevice::Controller, GI::C_UP), (std::vector<InputField>{axis(-4), button(8)}));
    EXPECT_EQ(get_default_mapping(InputDevice::Controller, GI::APPLY_MENU),
              (std::vector<InputField>{button(3), button(6)}));
    for (int i = 0; i < kGameInputCount; ++i) {
        const auto input = static_cast<GameInput>(i);
        // Only the four C inputs and APPLY_MENU have two controller bindings. Keyboard lists have
        // one entry throughout.
        const bool two = input == GI::C_UP || input == GI::C_DOWN || input == GI::C_LEFT ||
                         input == GI::C_RIGHT || input == GI::APPLY_MENU;
        EXPECT_EQ(get_default_mapping(InputDevice::Controller, input).size(), two ? 2u : 1u) << i;
        EXPECT_EQ(get_default_mapping(InputDevice::Keyboard, input).size(), 1u) << i;
    }
}

// Every list of both built-in tables, in game-input order.
TEST_F(DefaultMappings, EveryBuiltInList) {
    // The position in the array is the numeric value of the game input, so a new input has to be
    // added at the matching place in both arrays.
    const std::vector<InputField> keyboard[] = {
        {key(26)}, {key(22)}, {key(4)},  {key(7)},  {key(44)}, {key(225)}, {key(20)}, {key(8)},
        {key(21)}, {key(40)}, {key(82)}, {key(81)}, {key(80)}, {key(79)},  {key(12)}, {key(14)},
        {key(13)}, {key(15)}, {key(41)}, {key(40)}, {key(106)}, {key(9)},  {key(107)}, {key(108)},
    };
    const std::vector<InputField> controller[] = {
        {axis(-2)},   {axis(2)},    {axis(-1)},   {axis(1)},    {button(0)},  {button(2)},
        {axis(5)},    {button(9)},  {axis(6)},    {button(6)},  {axis(-4), button(8)},
        {axis(4), button(10)},      {axis(-3), button(3)},      {axis(3), button(1)},
        {button(11)}, {button(12)}, {button(13)}, {button(14)}, {button(4)},  {button(0)},
        {button(2)},  {button(3), button(6)},     {button(9)},  {button(10)},
    };
    // These stop the test on a mismatch, as the loop below would otherwise read past the end of an
    // array.
    ASSERT_EQ(std::size(keyboard), size_t(kGameInputCount));
    ASSERT_EQ(std::size(controller), size_t(kGameInputCount));
    for (int i = 0; i < kGameInputCount; ++i) {
        const auto input = static_cast<GameInput>(i);
        EXPECT_EQ(get_default_mapping(InputDevice::Keyboard, input), keyboard[i]) << i;
        EXPECT_EQ(get_default_mapping(InputDevice::Controller, input), controller[i]) << i;
    }
}

// Both setters run before the first read. An empty list is a valid replacement and leaves the
// input without a default.
TEST_F(DefaultMappings, SetBeforeReadReplacesTheList) {
    set_default_keyboard_mapping(GameInput::A, {key(27)});
    set_default_controller_mapping(GameInput::B, {});
    EXPECT_EQ(get_default_mapping(InputDevice::Keyboard, GameInput::A), std::vector<InputField>{key(27)});
    EXPECT_TRUE(get_default_mapping(InputDevice::Controller, GameInput::B).empty());
}

// Device None has no table and gives an empty list, yet the call still counts as the first use.
TEST_F(DefaultMappings, ReadingDeviceNoneFreezesTheTables) {
    EXPECT_TRUE(get_default_mapping(InputDevice::None, GameInput::A).empty());
    try {
        set_default_keyboard_mapping(GameInput::A, {key(27)});
        // Reached only if the setter returned normally, which would mean that the read above did
        // not freeze anything.
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot set default mapping after it has been used.");
    }
    EXPECT_THROW(set_default_controller_mapping(GameInput::A, {}), std::runtime_error);
    // The refused call changed nothing: A still has its built-in key 44 and not 27.
    EXPECT_EQ(get_default_mapping(InputDevice::Keyboard, GameInput::A), std::vector<InputField>{key(44)});
}
