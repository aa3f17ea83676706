// The F3D and F3DEX microcodes in the program, and the specialised raster
// pipelines: the synthetic game's triangle scenes (tests/port/synthetic_game.h)
// drawn by the real renderer on a virtual X server with lavapipe.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "tests/port/kept_screens.h"
#include "tests/port/program_run.h"
#include "tests/port/screen_probes.h"
#include "tests/port/synthetic_game.h"
#include "tests/renderer/rhi/virtual_display.h"

namespace {

// The triangle (right angle at the top left), the quad, and the fill around them.
std::string triangle_scene_misses(const cvtest::ScreenImage& shot) {
    const uint32_t triangle = cvtest::kTrianglesTriangleColor >> 8, quad = cvtest::kTrianglesQuadColor >> 8;
    const uint32_t fill = cvtest::widened(cvtest::kTrianglesClearTexel);
    return cvtest::probe_misses(shot, {{60, 80, triangle},
                                       {120, 70, triangle},
                                       {45, 170, triangle},
                                       {100, 160, fill},
                                       {230, 120, quad},
                                       {185, 65, quad},
                                       {275, 175, quad},
                                       {160, 120, fill},
                                       {300, 220, fill}});
}

class RunGameF3D : public cvtest::ProgramRun {};

// Each family's scene draws its triangles when the renderer reads the lists as
// that family.
class RunGameF3DFamily : public cvtest::ProgramRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(RunGameF3DFamily, TheTrianglesShowOnTheScreen) {
    const std::string family = GetParam();
    cvtest::RunOptions o = options({dump().string()});
    o.env["CV_SYNTHETIC_SCENE"] = family == "F3D" ? "f3d" : "f3dex";
    o.env["CV_GBI_FAMILY"] = family;  // the scene's microcode is zeroed memory
    std::string missed = "never read";
    bool noDisplay = false;
    const cvtest::WatchedRun run = cvtest::run_watching_fresh_screen(
        program(), o,
        [&](const auto& shot) {
            missed = triangle_scene_misses(shot);
            return missed.empty();
        },
        noDisplay);
    if (noDisplay) GTEST_SKIP() << "Xvfb is not installed";
    if (cvtest::no_vulkan_device(run.result)) GTEST_SKIP() << "no Vulkan device";
    cvtest::keep_screen(run.last, "triangles-" + family);
    EXPECT_EQ(missed, "") << run.result.err;
    EXPECT_NE(run.result.err.find("CV_GBI_FAMILY: unrecognised microcode will be interpreted as " + family + "\n"),
              std::string::npos)
        << run.result.err;
}

INSTANTIATE_TEST_SUITE_P(Families, RunGameF3DFamily, ::testing::Values("F3D", "F3DEX"));

// The still scene drawn with the uber pipelines only, and then, once the
// specialised shaders of its draws are built and frames have been drawn since,
// with the specialised ones: the screens are alike pixel for pixel.
TEST_F(RunGameF3D, UberAndSpecialisedPipelinesDrawTheSameScreen) {
    cvtest::RunOptions o = options({dump().string()});
    o.env["CV_SYNTHETIC_SCENE"] = "f3dex";
    o.env["CV_GBI_FAMILY"] = "F3DEX";
    // The shaders' workers run at idle priority: on a loaded machine they would
    // wait for the other programs, and the test for them.
    o.env["CV_TEST_SHADERS_AT_NORMAL_PRIORITY"] = "1";
    const auto drawn = [](const cvtest::ScreenImage& shot) { return triangle_scene_misses(shot).empty(); };

    cvtest::RunOptions uberOnly = o;
    uberOnly.env["CV_TEST_UBERSHADERS_ONLY"] = "1";
    bool noDisplay = false;
    const cvtest::WatchedRun uber = cvtest::run_watching_fresh_screen(program(), uberOnly, drawn, noDisplay);
    if (noDisplay) GTEST_SKIP() << "Xvfb is not installed";
    if (cvtest::no_vulkan_device(uber.result)) GTEST_SKIP() << "no Vulkan device";
    ASSERT_TRUE(uber.reached) << "the uber pipelines never drew the scene\n" << uber.result.err;

    // Two "frame shown" lines after the shaders are ready (at least ten frames
    // drawn with them), and the game's fill on the screen (drawn without raster
    // pipelines: the screen shows the game's frames).
    const std::string ready = "specialised raster shaders ready: ", frame = "test game: triangles frame ";
    std::atomic<bool> framesSinceReady{false};
    o.on_stderr = [&](const std::string& err) {
        const size_t at = err.find(ready);
        if (at == std::string::npos) return;
        const size_t first = err.find(frame, at);
        if (first != std::string::npos && err.find(frame, first + 1) != std::string::npos) framesSinceReady = true;
    };
    const cvtest::WatchedRun specialised = cvtest::run_watching_fresh_screen(
        program(), o,
        [&](const cvtest::ScreenImage& shot) {
            return framesSinceReady && shot.width == 320 && shot.height == 240 &&
                   cvtest::near(shot.pixels[220 * 320 + 300], cvtest::widened(cvtest::kTrianglesClearTexel));
        },
        noDisplay);
    cvtest::keep_screen(uber.last, "triangles-uber");
    cvtest::keep_screen(specialised.last, "triangles-specialised");
    ASSERT_TRUE(specialised.reached) << "no game frame shown after the specialised shaders were built\n"
                                     << specialised.result.err;
    EXPECT_GE(std::atoi(cvtest::rest_of_line(specialised.result.err, ready).c_str()), 1);
    ASSERT_EQ(specialised.last.pixels.size(), uber.last.pixels.size());
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < uber.last.pixels.size(); ++i) {
        if (uber.last.pixels[i] == specialised.last.pixels[i]) continue;
        if (differing++ == 0) first = i;
    }
    EXPECT_EQ(differing, 0u) << "first at (" << first % 320 << ", " << first / 320 << "): uber #" << std::hex
                             << uber.last.pixels[first] << ", specialised #" << specialised.last.pixels[first];
}

}  // namespace
