// The 2D microcode in the program: the synthetic game's background scene
// (tests/port/synthetic_game.h) run with its lists read as S2DEX2, drawn by the
// real renderer on a virtual X server with lavapipe: the scaled background shows
// its two colours in the image's order from the row it starts at, wrapping at
// the image's bottom, and the object-texture sprite shows over it.
#include <gtest/gtest.h>

#include <string>

#include "tests/port/kept_screens.h"
#include "tests/port/program_run.h"
#include "tests/port/screen_probes.h"
#include "tests/port/synthetic_game.h"
#include "tests/renderer/rhi/virtual_display.h"

namespace {

// Screen rows 0-59 show image rows 60-119 (top colour), 60-179 the image's
// bottom half, 180 on its top again; the sprite in the middle.
std::string misses(const cvtest::ScreenImage& shot) {
    using cvtest::widened;
    const uint32_t top = widened(cvtest::kBackgroundTopTexel), bottom = widened(cvtest::kBackgroundBottomTexel);
    const uint32_t sprite = widened(cvtest::kBackgroundSpriteTexel);
    return cvtest::probe_misses(shot, {{40, 20, top},
                                       {280, 50, top},
                                       {40, 70, bottom},
                                       {280, 170, bottom},
                                       {40, 190, top},
                                       {280, 230, top},
                                       {160, 120, sprite},
                                       {cvtest::kBackgroundSpriteRect[0] + 2, 100, sprite},
                                       {cvtest::kBackgroundSpriteRect[0] - 4, 100, bottom}});
}

class RunGameBackground : public cvtest::ProgramRun {};

TEST_F(RunGameBackground, TheScaledBackgroundAndTheSpriteShowOnTheScreen) {
    rhitest::VirtualDisplay display;  // a 320 x 240 screen
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    cvtest::RunOptions o = options({dump().string()});
    o.env["CV_SYNTHETIC_SCENE"] = "background";
    o.env["CV_GBI_FAMILY"] = "S2DEX2";  // the scene's microcode is zeroed memory
    std::string missed = "never read";
    const cvtest::WatchedRun run = cvtest::run_watching_screen(program(), o, display.name(), [&](const auto& shot) {
        missed = misses(shot);
        return missed.empty();
    });
    const cvtest::RunResult& r = run.result;
    if (cvtest::no_vulkan_device(r)) GTEST_SKIP() << "no Vulkan device";
    cvtest::keep_screen(run.last, "s2dex-background");
    EXPECT_EQ(missed, "") << r.out << r.err;
    EXPECT_NE(r.err.find("CV_GBI_FAMILY: unrecognised microcode will be interpreted as S2DEX2"), std::string::npos)
        << r.err;
}

}  // namespace
