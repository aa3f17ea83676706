// The 2D microcode in the program: the synthetic game's background scene
// (tests/port/synthetic_game.h) run with its lists read as S2DEX2, drawn by the
// real renderer on a virtual X server with lavapipe: the scaled background shows
// its two colours in the image's order from the row it starts at, wrapping at
// the image's bottom, and the object-texture sprite shows over it. Then the same
// commands after a G_LOAD_UCODE inside an F3DEX2 list, of a microcode that rows
// added through the test switch CV_TEST_GBI_ROWS name S2DEX2.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "renderer/display_lists/processor/gbi_manager.h"
#include "runtime/rdram.h"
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

class RunGameBackground : public cvtest::ProgramRun {
protected:
    // Runs `scene` with the zeroed task microcode read as `family` and `rows`
    // added to the databases, until the background and the sprite show (or the
    // run ends); keeps the last screen as `screen` and expects `expectedLog`.
    void run_scene(const char* scene, const char* family, const std::string& rows, const char* screen,
                   const char* expectedLog) {
        cvtest::RunOptions o = options({dump().string()});
        o.env["CV_SYNTHETIC_SCENE"] = scene;
        o.env["CV_GBI_FAMILY"] = family;  // the task's microcode is zeroed memory
        if (!rows.empty()) o.env["CV_TEST_GBI_ROWS"] = rows;
        std::string missed = "never read";
        bool noDisplay = false;
        const cvtest::WatchedRun run = cvtest::run_watching_fresh_screen(
            program(), o,
            [&](const auto& shot) {
                missed = misses(shot);
                return missed.empty();
            },
            noDisplay);
        if (noDisplay) GTEST_SKIP() << "Xvfb is not installed";
        const cvtest::RunResult& r = run.result;
        if (cvtest::no_vulkan_device(r)) GTEST_SKIP() << "no Vulkan device";
        cvtest::keep_screen(run.last, screen);
        EXPECT_EQ(missed, "") << r.out << r.err;
        EXPECT_NE(r.err.find(expectedLog), std::string::npos) << r.err;
    }
};

TEST_F(RunGameBackground, TheScaledBackgroundAndTheSpriteShowOnTheScreen) {
    run_scene("background", "S2DEX2", "", "s2dex-background",
              "CV_GBI_FAMILY: unrecognised microcode will be interpreted as S2DEX2");
}

// The loaded microcode's text and data hashed as the renderer hashes them.
std::string loaded_ucode_rows(const char* family) {
    std::vector<uint8_t> rdram(vuderu::kRdramSize, 0);
    cvtest::plant_loaded_ucode(rdram.data());
    const auto row = [&](const char* segment, uint32_t address, uint32_t bytes) {
        char text[96];
        std::snprintf(text, sizeof text, "%s,%s,0x%X,%016llX", segment, family, bytes,
                      static_cast<unsigned long long>(
                          VE64::GBIManager::hashSegment(rdram.data(), address & 0x7FFFFFu, bytes)));
        return std::string(text);
    };
    return row("text", cvtest::kLoadedUcodeText, cvtest::kLoadedUcodeTextBytes) + ";" +
           row("data", cvtest::kLoadedUcodeData, cvtest::kLoadedUcodeDataBytes);
}

TEST_F(RunGameBackground, AMicrocodeLoadedInsideAnF3DEX2ListDrawsAsTheAddedRowsName) {
    run_scene("background_load", "F3DEX2", loaded_ucode_rows("S2DEX2"), "s2dex-loaded-background",
              "CV_TEST_GBI_ROWS: 1 text and 1 data rows added to the microcode databases");
}

}  // namespace
