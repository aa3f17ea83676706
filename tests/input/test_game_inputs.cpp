/*
 * Checks the tables the library keeps for each game input: names, descriptions, the clearable and
 * menu classes, and the set of disabled inputs. The loops address inputs by number, so they also
 * pin the enum's order: 0 to 17 have no description and the menu inputs start at 18.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "input/game_inputs.h"
#include "tests/input/input_state_test.h"

using namespace vuderuinput;

using GameInputs = cvtest::InputStateTest;

TEST_F(GameInputs, NamesAndOutOfRange) {
    EXPECT_EQ(get_game_input_enum_name(GameInput::TAB_RIGHT_MENU), "TAB_RIGHT_MENU");
    EXPECT_EQ(get_game_input_enum_name(GameInput::Y_AXIS_POS), "Y_AXIS_POS");
    EXPECT_EQ(get_game_input_name(GameInput::DPAD_LEFT), "D-Pad Left");
    EXPECT_EQ(get_game_input_name(GameInput::ACCEPT_MENU), "Accept (Menu)");
    EXPECT_EQ(get_game_input_description(GameInput::TOGGLE_MENU),
              "Open or close this configuration menu from in game.");
    // Covers both ends of the range: COUNT from above and -1 from below must throw, not index a
    // table.
    EXPECT_THROW(get_game_input_name(GameInput::COUNT), std::out_of_range);
    EXPECT_THROW(get_game_input_enum_name(static_cast<GameInput>(-1)), std::out_of_range);
    EXPECT_THROW(is_menu_input(GameInput::COUNT), std::out_of_range);
}

TEST_F(GameInputs, N64InputsHaveEmptyDescriptions) {
    for (int i = 0; i <= 17; ++i) {
        EXPECT_EQ(get_game_input_description(static_cast<GameInput>(i)), "") << i;
    }
    for (int i = 18; i <= 23; ++i) {
        EXPECT_NE(get_game_input_description(static_cast<GameInput>(i)), "") << i;
    }
}

TEST_F(GameInputs, ClearableAndMenuClasses) {
    for (int i = 0; i < kGameInputCount; ++i) {
        const auto input = static_cast<GameInput>(i);
        // Both inputs that refuse clearing are menu inputs: 18 gives false here and true in the
        // next check, while 20 gives true in both.
        EXPECT_EQ(is_game_input_clearable(input), i != 18 && i != 19) << i;
        EXPECT_EQ(is_menu_input(input), i >= 18) << i;
    }
}

TEST_F(GameInputs, DisabledSetIsASet) {
    EXPECT_FALSE(is_game_input_disabled(GameInput::Z));
    set_game_input_disabled(GameInput::Z, true);
    // Added twice but removed once below: a counter would still report Z as disabled after that.
    set_game_input_disabled(GameInput::Z, true);
    EXPECT_TRUE(is_game_input_disabled(GameInput::Z));
    set_game_input_disabled(GameInput::Z, false);
    EXPECT_FALSE(is_game_input_disabled(GameInput::Z));
    set_game_input_disabled(GameInput::B, false);  // removing an absent input
    EXPECT_FALSE(is_game_input_disabled(GameInput::B));
}

TEST_F(GameInputs, SettersReplaceTexts) {
    set_game_input_name(GameInput::A, "Jump");
    set_game_input_description(GameInput::A, "Leaves the ground.");
    EXPECT_EQ(get_game_input_name(GameInput::A), "Jump");
    EXPECT_EQ(get_game_input_description(GameInput::A), "Leaves the ground.");
    // Renaming changes only the displayed text; the enum name stays as the fixed identifier.
    EXPECT_EQ(get_game_input_enum_name(GameInput::A), "A");
}
