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

std::string file_text(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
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
    const std::string layout = file_text(layoutFile);
    EXPECT_NE(layout.find("[Window][Game editor]"), std::string::npos) << layout;
    // The HUD inspector's window came through the overlay's frame hook.
    EXPECT_NE(layout.find("[Window][Corvanthellis HUD]\nPos=300,250"), std::string::npos) << layout;
}

struct Box {
    int x = -1, y = -1, w = 0, h = 0;
};

// The place and size that the layout file `file` gives the window `name`.
Box saved_box(const std::filesystem::path& file, const std::string& name) {
    const std::string text = file_text(file);
    Box b;
    const size_t at = text.find("[Window][" + name + "]\n");
    if (at != std::string::npos)
        std::sscanf(text.c_str() + at + name.size() + 11, "Pos=%d,%d\nSize=%d,%d", &b.x, &b.y, &b.w, &b.h);
    return b;
}

// Opens the overlay in the launcher on a `width` x `height` screen, the window
// as large, and ends the run once its windows' title bars are drawn (the dark
// style's active title colour, 41 74 122; the launcher has none of it). F1
// pressed before the renderer's window listens is lost: on a loaded machine the
// start takes longer, and the run is made again with a later press.
cvtest::WatchedRun run_with_overlay(const std::filesystem::path& program, cvtest::RunOptions o, int width, int height,
                                    bool& noDisplay) {
    o.env["CV_WINDOW_SIZE"] = std::to_string(width) + "x" + std::to_string(height);
    cvtest::WatchedRun run;
    for (const char* delay : {"1", "5"}) {
        o.env["CV_TEST_INSPECTOR"] = delay;
        run = cvtest::run_watching_fresh_screen(
            program, o,
            [&](const cvtest::ScreenImage& shot) {
                size_t titles = 0;
                for (uint32_t p : shot.pixels) {
                    const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
                    titles += std::abs(r - 41) + std::abs(g - 74) + std::abs(b - 122) <= 6 ? 1 : 0;
                }
                return titles > 4000;
            },
            noDisplay, 90, width, height);
        if (noDisplay || run.result.err.find("inspector opened") != std::string::npos) break;
    }
    return run;
}

// The overlay opened in the launcher of a first session on a 1280 x 720
// screen: its two windows, the game editor and the HUD inspector, lie apart and
// inside the screen, as the layout file the overlay writes says, and the
// editor is wide enough for its labels beside its controls.
TEST_F(RunGameInspector, AFirstSessionsWindowsLieApartOnTheScreen) {
    constexpr int kWidth = 1280, kHeight = 720;
    bool noDisplay = false;
    const cvtest::WatchedRun run = run_with_overlay(program(), options(), kWidth, kHeight, noDisplay);
    if (noDisplay) GTEST_SKIP() << "Xvfb is not installed";
    if (cvtest::no_vulkan_device(run.result)) GTEST_SKIP() << "no Vulkan device";
    cvtest::keep_screen(run.last, "inspector-first-session");
    ASSERT_NE(run.result.err.find("inspector opened"), std::string::npos) << run.result.err;
    const std::filesystem::path file = dir_ / "data/ve64/ve64-imgui.ini";
    ASSERT_TRUE(std::filesystem::exists(file));
    const Box editor = saved_box(file, "Game editor"), hud = saved_box(file, "Corvanthellis HUD");
    for (const Box& b : {editor, hud}) {
        EXPECT_GE(b.x, 0) << file_text(file);
        EXPECT_GE(b.y, 0) << file_text(file);
        EXPECT_LE(b.x + b.w, kWidth) << file_text(file);
        EXPECT_LE(b.y + b.h, kHeight) << file_text(file);
    }
    const bool apart = editor.x + editor.w <= hud.x || hud.x + hud.w <= editor.x || editor.y + editor.h <= hud.y ||
                       hud.y + hud.h <= editor.y;
    EXPECT_TRUE(apart) << file_text(file);
    // The controls leave 17 characters' height of room (the font's 13 pixels) for
    // the longest label, "Extended GBI Aspect Ratio Mode", and keep 300 pixels.
    EXPECT_GE(editor.w, 17 * 13 + 300) << file_text(file);
}

// A layout saved at 1280 x 720 places the HUD inspector where an 800 x 600
// screen ends; opened on such a screen, every window of the overlay is brought
// inside it, and the layout saved then says so.
TEST_F(RunGameInspector, EveryWindowLiesInsideASmallerScreenThanItsSavedPlace) {
    bool noDisplay = false;
    const cvtest::WatchedRun large = run_with_overlay(program(), options(), 1280, 720, noDisplay);
    if (noDisplay) GTEST_SKIP() << "Xvfb is not installed";
    if (cvtest::no_vulkan_device(large.result)) GTEST_SKIP() << "no Vulkan device";
    const std::filesystem::path file = dir_ / "data/ve64/ve64-imgui.ini";
    const Box before = saved_box(file, "Corvanthellis HUD");
    ASSERT_GT(before.x + before.w, 800) << "the first layout fits the small screen already: " << file_text(file);

    constexpr int kWidth = 800, kHeight = 600;
    const cvtest::WatchedRun small = run_with_overlay(program(), options(), kWidth, kHeight, noDisplay);
    cvtest::keep_screen(small.last, "inspector-smaller-screen");
    ASSERT_NE(small.result.err.find("inspector opened"), std::string::npos) << small.result.err;
    for (const char* name : {"Game editor", "Corvanthellis HUD"}) {
        const Box b = saved_box(file, name);
        EXPECT_GE(b.x, 0) << name << "\n" << file_text(file);
        EXPECT_GE(b.y, 0) << name << "\n" << file_text(file);
        EXPECT_GT(b.w, 0) << name << "\n" << file_text(file);
        EXPECT_LE(b.x + b.w, kWidth) << name << "\n" << file_text(file);
        EXPECT_LE(b.y + b.h, kHeight) << name << "\n" << file_text(file);
    }
}

}  // namespace
