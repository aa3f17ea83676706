// The port's owner: a fresh one holds every part at the start, and an
// installed one serves until it goes.
#include <gtest/gtest.h>

#include <string>

#include "port/audio_callbacks.h"
#include "port/audio_output.h"
#include "port/controller_pak.h"
#include "port/file_loader_hooks.h"
#include "port/hud/hud_classes.h"
#include "port/hud_window.h"
#include "port/port_system.h"
#include "tests/port/fresh_port_system.h"
#include "tests/support/temp_dir.h"

namespace {

void ignore_notice(const std::string&) {}

// Every part of the port a run leaves behind, set away from its start.
void leave_everything_set(const std::filesystem::path& folder) {
    // Each value here differs from the one the first test expects after the renewal, such as
    // volume 40 against 100 and row 3 against -1, so a part left unrenewed shows up.
    cv::set_main_volume(40);
    cv::set_mute_when_unfocused(false);
    cv::set_window_focused(false);
    cv::audio_device_state().game_rate = 32000;
    cv::pak_set_folder(folder);
    cv::pak_set_notice(ignore_notice);
    cv::pak_hold_periodic_flush(true);
    {
        // The overlay table is written under its mutex; the inner block releases it before the HUD
        // is touched.
        std::lock_guard lock(cv::loaded_overlays_mutex());
        cv::loaded_overlays()[3] = 0x80400000u;
    }
    cv::hud::set_override("hud.key", 2);
    cv::hud::hud_window_state().selected_row = 3;
}

TEST(PortSystem, AFreshOwnerHoldsEveryPartAtTheStart) {
    const cvtest::TempDir dir;
    cvtest::FreshPortSystem fresh;
    leave_everything_set(dir.path());
    // Checks that the settings took hold; otherwise the expectations after the renewal could pass
    // with nothing ever changed.
    ASSERT_EQ(cv::main_volume(), 40);
    ASSERT_EQ(cv::pak_image_path(0).parent_path(), dir.path());
    ASSERT_TRUE(cv::hud::overrides_present());

    fresh.renew();
    EXPECT_EQ(cv::main_volume(), 100);
    EXPECT_TRUE(cv::mute_when_unfocused());
    EXPECT_TRUE(cv::window_focused());
    // Compared with a newly built state, not a number, so the test follows the default if it
    // changes.
    EXPECT_EQ(cv::audio_device_state().game_rate, cv::AudioDeviceState{}.game_rate);
    // With no folder set, the image path is the bare file name, relative to the working directory.
    EXPECT_EQ(cv::pak_image_path(0), std::filesystem::path("controller_pak_1.pak"));
    EXPECT_EQ(fresh.system().pak.notice_hook, nullptr);
    EXPECT_FALSE(fresh.system().pak.periodic_flush_held.load());
    EXPECT_EQ(cv::loaded_overlays()[3], 0u);
    EXPECT_FALSE(cv::hud::overrides_present());
    EXPECT_EQ(cv::hud::hud_window_state().selected_row, -1);
}

TEST(PortSystem, AnInstalledOwnerServesUntilItGoes) {
    cvtest::FreshPortSystem outer;
    {
        cv::PortSystem inner;
        // Declared after `inner`, so it is destroyed first: the installation ends while the owner
        // it points to still exists.
        const cv::InstalledPortSystem installed(inner);
        EXPECT_EQ(&cv::port_system(), &inner);
        cv::set_main_volume(25);
        cv::hud::hud_window_state().selected_row = 7;
        EXPECT_EQ(inner.audio_callbacks.main_volume.load(), 25);
        EXPECT_EQ(inner.hud.window.selected_row, 7);
    }
    // The block's end brought `outer` back, unchanged by writes made meanwhile: 100 and -1, not 25
    // and 7.
    EXPECT_EQ(&cv::port_system(), &outer.system());
    EXPECT_EQ(cv::main_volume(), 100);
    EXPECT_EQ(cv::hud::hud_window_state().selected_row, -1);
}

}  // namespace
