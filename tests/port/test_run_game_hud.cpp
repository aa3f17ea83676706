// The HUD rewrite in the program: the synthetic game's HUD scene (a fill and a
// texture rectangle near the right edge of its 320 x 240 frame, under its
// overscan scissor) drawn by the real renderer on a 16:9 virtual screen with
// the aspect ratio and HUD placement on Expand. With the texture's key
// classed "right" (CV_TEST_HUD_OVERRIDE) it stands at the screen's right edge;
// with CV_NO_HUD_REWRITE=1 it stays inside the centred 4:3 picture.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "port/hud/hud_keys.h"
#include "tests/port/kept_screens.h"
#include "tests/port/program_run.h"
#include "tests/port/screen_probes.h"
#include "tests/port/synthetic_game.h"
#include "tests/support/rdram_fixture.h"

namespace {

// A 640 x 360 screen: the 4:3 picture is 480 wide from x 80, 1.5 pixels a game pixel.
constexpr int kHudScreenWidth = 640, kHudScreenHeight = 360;
int hud_centred_x(int game_x) { return 80 + game_x * 3 / 2; }
int hud_right_anchored_x(int game_x) { return kHudScreenWidth + (game_x - 320) * 3 / 2; }
int hud_screen_y(int game_y) { return game_y * 3 / 2; }

class RunGameHud : public cvtest::ProgramRun {
protected:
    // Runs the HUD scene with `env` until the texture rectangle shows at `at_x`
    // and not at `not_at_x` (or the run ends); keeps the last screen as `screen`.
    cvtest::RunResult run_scene(const std::map<std::string, std::string>& env, int at_x, int not_at_x,
                                const char* screen) {
        write_settings("graphics.json", R"({"ar_option": "Expand", "hr_option": "Expand", "msaa_option": "None", "wm_option": "Fullscreen"})");
        cvtest::RunOptions o = options({dump().string()});
        o.env["CV_SYNTHETIC_SCENE"] = "hud";
        o.env["CV_GBI_FAMILY"] = "F3DEX2";
        for (const auto& [name, value] : env) o.env[name] = value;
        const uint32_t fill = cvtest::widened(cvtest::kTextureTexel);
        const int y = hud_screen_y((cvtest::kHudTextureRect[1] + cvtest::kHudTextureRect[3]) / 2);
        std::string missed = "never read";
        bool no_display = false;
        const cvtest::WatchedRun run = cvtest::run_watching_fresh_screen(
            program(), o,
            [&](const cvtest::ScreenImage& shot) {
                missed = cvtest::probe_misses(shot, {{at_x, y, fill}}, kHudScreenWidth, kHudScreenHeight);
                if (missed.empty() && cvtest::probe_misses(shot, {{not_at_x, y, fill}}, kHudScreenWidth, kHudScreenHeight).empty())
                    missed = "the fill colour shows at both places";
                return missed.empty();
            },
            no_display, 90, kHudScreenWidth, kHudScreenHeight);
        if (no_display) {
            no_display_ = true;
            return {};
        }
        cvtest::keep_screen(run.last, screen);
        EXPECT_EQ(missed, "") << run.result.err;
        return run.result;
    }
    bool no_display_ = false;
};

const int kHudTexMiddle = (cvtest::kHudTextureRect[0] + cvtest::kHudTextureRect[2]) / 2;

TEST_F(RunGameHud, ARightClassedRectangleStandsAtTheScreensRightEdge) {
    // The texture's key, as the HUD inspector makes it from the game's image.
    cvtest::RdramFixture ram;
    for (uint32_t i = 0; i < 128; i += 4)
        vuderu::store_u32(ram.rdram(), cvtest::kHudTextureImage + i, cvtest::kTextureTexel * 0x10001u);
    const std::string key = cv::hud::make_tex_key(ram.rdram(), cvtest::kHudTextureImage, cvtest::kHudTextureImage & 0x7FFFFF);
    const std::string override_text = key + "=right@0";
    const cvtest::RunResult r = run_scene({{"CV_TEST_HUD_OVERRIDE", override_text}, {"CV_HUD_REWRITE_TRACE", "1"}}, hud_right_anchored_x(kHudTexMiddle),
                                          hud_centred_x(kHudTexMiddle), "hud-right");
    if (no_display_) GTEST_SKIP() << "Xvfb is not installed";
    if (cvtest::no_vulkan_device(r)) GTEST_SKIP() << "no Vulkan device";
    EXPECT_NE(r.err.find("[cv] test: HUD override " + key + " -> right"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("[cv] CV_FULL_FRAME: first list with an overscan scissor: 1 snapped"), std::string::npos);
}

TEST_F(RunGameHud, WithoutTheRewriteItStaysInsideTheCentredPicture) {
    const cvtest::RunResult r = run_scene({{"CV_NO_HUD_REWRITE", "1"}}, hud_centred_x(kHudTexMiddle),
                                          hud_right_anchored_x(kHudTexMiddle), "hud-centred");
    if (no_display_) GTEST_SKIP() << "Xvfb is not installed";
    if (cvtest::no_vulkan_device(r)) GTEST_SKIP() << "no Vulkan device";
}

}  // namespace
