// The renderer's developer overlay in the program: `cv` with the synthetic HUD
// scene (its texture rectangle classed "right", so it stands at the screen's
// right edge, clear of the overlay's window) on a 16:9 virtual screen; the test
// switch presses F1 and the overlay's "Game editor" window is read back over the
// game's picture, whose rectangle still shows beside it. The overlay's layout is
// kept in the user folder's "ve64-imgui.ini", with the HUD inspector's window
// that the port adds to every overlay frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/port/hud_overlay_scene.h"
#include "tests/port/kept_screens.h"
#include "tests/port/program_run.h"
#include "tests/port/screen_probes.h"
#include "tests/port/synthetic_game.h"

namespace {

constexpr int kScreenWidth = cvtest::kWideScreenWidth, kScreenHeight = cvtest::kWideScreenHeight;

// Pixels of the dark style's blue items (title bars, tabs, frames, buttons) over
// the game's picture, whose colours are black, grey and green.
size_t overlay_pixels(const cvtest::ScreenImage& shot) {
    size_t count = 0;
    for (uint32_t p : shot.pixels) {
        const int r = int(p >> 16 & 0xFF), b = int(p & 0xFF);
        count += b > r + 40 ? 1 : 0;
    }
    return count;
}

class RunGameInspector : public cvtest::ProgramRun {};

TEST_F(RunGameInspector, TheOverlayIsReadBackOverTheGame) {
    write_settings("graphics.json", cvtest::kWideGraphicsSettings);
    cvtest::RunOptions o = options({dump().string()});
    o.env["CV_SYNTHETIC_SCENE"] = "hud";
    o.env["CV_GBI_FAMILY"] = "F3DEX2";
    o.env["CV_TEST_HUD_OVERRIDE"] = cvtest::hud_texture_right_override();
    const cvtest::ScreenProbe rect = cvtest::hud_texture_probe(cvtest::widened(cvtest::kTextureTexel));
    // A layout from an earlier session: the HUD window below the Game editor's
    // right half, clear of the rectangle.
    const std::filesystem::path layoutFile = cvtest::write_hud_window_layout(settings());
    std::string missed = "never read";
    size_t overlay = 0;
    bool noDisplay = false;
    cvtest::WatchedRun run;
    // F1 pressed before the renderer's window listens is lost: on a loaded
    // machine the start takes longer, and the run is made again with a later press.
    for (const char* delay : {"1", "5"}) {
        o.env["CV_TEST_INSPECTOR"] = delay;
        run = cvtest::run_watching_fresh_screen(
            program(), o,
            [&](const cvtest::ScreenImage& shot) {
                missed = cvtest::probe_misses(shot, {rect}, kScreenWidth, kScreenHeight);
                overlay = overlay_pixels(shot);
                return missed.empty() && overlay > 2000;
            },
            noDisplay, 90, kScreenWidth, kScreenHeight);
        if (noDisplay || run.result.err.find("inspector opened") != std::string::npos) break;
    }
    if (noDisplay) GTEST_SKIP() << "Xvfb is not installed";
    if (cvtest::no_vulkan_device(run.result)) GTEST_SKIP() << "no Vulkan device";
    cvtest::keep_screen(run.last, "inspector-overlay");
    EXPECT_EQ(missed, "") << run.result.err;
    EXPECT_GT(overlay, 2000u) << "the overlay's windows";
    EXPECT_NE(run.result.err.find("[cv] test: pressed F1\n"), std::string::npos);
    EXPECT_NE(run.result.err.find("inspector opened"), std::string::npos) << run.result.err;

    // The layout file, written when the overlay went with the renderer.
    std::ifstream in(layoutFile);
    std::stringstream layout;
    layout << in.rdbuf();
    EXPECT_NE(layout.str().find("[Window][Game editor]"), std::string::npos) << layout.str();
    // The HUD inspector's window came through the overlay's frame hook.
    EXPECT_NE(layout.str().find("[Window][Corvanthellis HUD]\nPos=300,250"), std::string::npos) << layout.str();
}

}  // namespace
