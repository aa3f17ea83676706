// The renderer's developer overlay in the program: `cv` with the synthetic HUD
// scene (its texture rectangle classed "right", so it stands at the screen's
// right edge, clear of the overlay's window) on a 16:9 virtual screen; the test
// switch presses F1 and the overlay's "Game editor" window is read back over the
// game's picture, whose rectangle still shows beside it. The overlay's layout is
// kept in the user folder's "ve64-imgui.ini", with the HUD inspector's window
// that the port adds to every overlay frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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

// The overlay opened in the launcher of a first session on a 1280 x 720
// screen: its two windows, the game editor and the HUD inspector, lie apart and
// inside the screen, as the layout file the overlay writes says, and the
// editor is wide enough for its labels beside its controls.
TEST_F(RunGameInspector, AFirstSessionsWindowsLieApartOnTheScreen) {
    constexpr int kWidth = 1280, kHeight = 720;
    cvtest::RunOptions o = options();
    o.env["CV_WINDOW_SIZE"] = "1280x720";
    bool noDisplay = false;
    cvtest::WatchedRun run;
    for (const char* delay : {"1", "5"}) {
        o.env["CV_TEST_INSPECTOR"] = delay;
        // The overlay is up once its windows' title bars are drawn (the dark
        // style's active title colour, 41 74 122; the launcher has none of it).
        run = cvtest::run_watching_fresh_screen(
            program(), o,
            [&](const cvtest::ScreenImage& shot) {
                size_t titles = 0;
                for (uint32_t p : shot.pixels) {
                    const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
                    titles += std::abs(r - 41) + std::abs(g - 74) + std::abs(b - 122) <= 6 ? 1 : 0;
                }
                return titles > 4000;
            },
            noDisplay, 90, kWidth, kHeight);
        if (noDisplay || run.result.err.find("inspector opened") != std::string::npos) break;
    }
    if (noDisplay) GTEST_SKIP() << "Xvfb is not installed";
    if (cvtest::no_vulkan_device(run.result)) GTEST_SKIP() << "no Vulkan device";
    cvtest::keep_screen(run.last, "inspector-first-session");
    ASSERT_NE(run.result.err.find("inspector opened"), std::string::npos) << run.result.err;
    const std::filesystem::path file = dir_ / "data/ve64/ve64-imgui.ini";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file);
    std::stringstream layout;
    layout << in.rdbuf();
    struct Box {
        int x = -1, y = -1, w = 0, h = 0;
    };
    const auto box = [&](const std::string& name) {
        Box b;
        const std::string text = layout.str();
        const size_t at = text.find("[Window][" + name + "]\n");
        if (at != std::string::npos)
            std::sscanf(text.c_str() + at + name.size() + 11, "Pos=%d,%d\nSize=%d,%d", &b.x, &b.y, &b.w, &b.h);
        return b;
    };
    const Box editor = box("Game editor"), hud = box("Corvanthellis HUD");
    for (const Box& b : {editor, hud}) {
        EXPECT_GE(b.x, 0) << layout.str();
        EXPECT_GE(b.y, 0) << layout.str();
        EXPECT_LE(b.x + b.w, kWidth) << layout.str();
        EXPECT_LE(b.y + b.h, kHeight) << layout.str();
    }
    const bool apart = editor.x + editor.w <= hud.x || hud.x + hud.w <= editor.x || editor.y + editor.h <= hud.y ||
                       hud.y + hud.h <= editor.y;
    EXPECT_TRUE(apart) << layout.str();
    // The controls leave 17 characters' height of room (the font's 13 pixels) for
    // the longest label, "Extended GBI Aspect Ratio Mode", and keep 300 pixels.
    EXPECT_GE(editor.w, 17 * 13 + 300) << layout.str();
}

}  // namespace
