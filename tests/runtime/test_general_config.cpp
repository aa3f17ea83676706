// The general and sound stores read their files: every option the program reads
// through the stores' readers takes its value from "general.json" and
// "sound.json", and an absent file gives the defaults.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <variant>

#include "runtime/config_path.h"
#include "runtime/general_config.h"
#include "tests/support/fresh_process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace cfg = vuderu::config;

// The stores exist once per process.
void ReadersFollowTheFiles() {
    cvtest::TempDir dir;
    vuderu::register_config_path(dir.path());
    vuderu::config::Config& general = cfg::create_general_tab({true, false, false}, "General");
    vuderu::config::Config& sound = cfg::create_sound_tab("Sound");

    // No files: the defaults; gyro and mouse aiming were not asked for.
    ASSERT_TRUE(general.load());
    ASSERT_TRUE(sound.load());
    EXPECT_FALSE(cfg::get_debug_mode());
    EXPECT_TRUE(cfg::has_rumble_option());
    EXPECT_EQ(cfg::get_rumble_strength(), 25);
    EXPECT_EQ(cfg::get_gyro_sensitivity(), 0);
    EXPECT_FALSE(cfg::has_mouse_option());
    EXPECT_EQ(cfg::get_joystick_deadzone(), 5);
    EXPECT_TRUE(cfg::get_background_input_mode());
    EXPECT_EQ(cfg::get_main_volume(), 100);

    // Every option changed in the files.
    std::ofstream(dir.path() / "general.json")
        << R"({"debug_mode": true, "rumble_strength": 70, "joystick_deadzone": 12,
              "background_input_mode": "Off"})";
    std::ofstream(dir.path() / "sound.json") << R"({"main_volume": 35})";
    ASSERT_TRUE(general.load());
    ASSERT_TRUE(sound.load());
    EXPECT_TRUE(cfg::get_debug_mode());
    EXPECT_EQ(cfg::get_rumble_strength(), 70);
    EXPECT_EQ(cfg::get_joystick_deadzone(), 12);
    EXPECT_FALSE(cfg::get_background_input_mode());
    EXPECT_EQ(cfg::get_main_volume(), 35);

    // Written back as read.
    ASSERT_TRUE(general.save(general.to_json()));
    ASSERT_TRUE(general.load());
    EXPECT_EQ(cfg::get_rumble_strength(), 70);
    EXPECT_FALSE(cfg::get_background_input_mode());
}

TEST(GeneralConfig, ReadersFollowTheFiles) { cvtest::run_in_fresh_process(&ReadersFollowTheFiles); }

}  // namespace
