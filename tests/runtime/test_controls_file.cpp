// The controls file (input) goes through the runtime's safe file layer.
#include "input/controls.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tests/support/temp_dir.h"

using namespace vuderuinput;

TEST(ControlsFile, DefaultsAreFixedOnceUsedAndSavedSafely) {
    // Has to come before any read: the get_default_mapping call below counts as the first use and
    // fixes the defaults from then on.
    set_default_mapping(GameInput::A, {{kInputTypeKeyboard, 13}});
    set_player_limits(1, 2);
    EXPECT_EQ(get_default_mapping(GameInput::A), (std::vector<InputField>{{kInputTypeKeyboard, 13}}));
    try {
        set_default_mapping(GameInput::B, {});
        FAIL() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot set default mapping after it has been used.");
    }
    EXPECT_EQ(game_input_name(GameInput::TAB_RIGHT_MENU), "TAB_RIGHT_MENU");

    cvtest::TempDir dir;
    // An existing file is put there first, because the save is expected to move its contents to
    // the .bak copy.
    cvtest::write_file(dir / "controls.json", "previous");
    ASSERT_TRUE(save_controls(dir / "controls.json"));
    EXPECT_EQ(cvtest::read_file(dir / "controls.json.bak"), "previous");
    auto doc = nlohmann::json::parse(cvtest::read_file(dir / "controls.json"));
    EXPECT_EQ(doc["keyboard"]["A"][0]["input_id"], 13);
    EXPECT_EQ(doc["players"]["max"], 2);

    testing::internal::CaptureStderr();
    // The folder does not exist, so nothing can be written. The failure is reported by the return
    // value and a message on standard error, not by an exception.
    EXPECT_FALSE(save_controls(dir / "missing" / "controls.json"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Could not save the controls"), std::string::npos);
}
