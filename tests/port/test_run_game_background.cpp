// The 2D microcode in the program: the synthetic game's background scene
// (tests/port/synthetic_game.h) run with its lists read as S2DEX2, drawn by the
// real renderer on a virtual X server with lavapipe: the scaled background shows
// its two colours in the image's order from the row it starts at, wrapping at
// the image's bottom, and the object-texture sprite shows over it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "tests/port/kept_screens.h"
#include "tests/port/program_run.h"
#include "tests/port/synthetic_game.h"
#include "tests/renderer/rhi/virtual_display.h"
#include "tests/renderer/support/screen_pixels.h"

namespace {

// An RGBA5551 texel widened to eight bits a channel.
uint32_t widened(uint16_t texel) {
    const auto eight = [](uint32_t five) { return (five << 3) | (five >> 2); };
    return eight(texel >> 11 & 31) << 16 | eight(texel >> 6 & 31) << 8 | eight(texel >> 1 & 31);
}

bool near(uint32_t p, uint32_t q) {
    for (int shift : {16, 8, 0})
        if (std::abs(int(p >> shift & 0xFF) - int(q >> shift & 0xFF)) >= 40) return false;
    return true;
}

struct Probe {
    int x, y;  // pixels of the 320 x 240 picture
    uint16_t texel;
};

// Screen rows 0-59 show image rows 60-119 (top colour), 60-179 the image's
// bottom half, 180 on its top again; the sprite in the middle.
const Probe kProbes[] = {
    {40, 20, cvtest::kBackgroundTopTexel},     {280, 50, cvtest::kBackgroundTopTexel},
    {40, 70, cvtest::kBackgroundBottomTexel},  {280, 170, cvtest::kBackgroundBottomTexel},
    {40, 190, cvtest::kBackgroundTopTexel},    {280, 230, cvtest::kBackgroundTopTexel},
    {160, 120, cvtest::kBackgroundSpriteTexel}, {cvtest::kBackgroundSpriteRect[0] + 2, 100, cvtest::kBackgroundSpriteTexel},
    {cvtest::kBackgroundSpriteRect[0] - 4, 100, cvtest::kBackgroundBottomTexel},
};

// The probes that do not show their colour, as text (empty when all do).
std::string misses(const cvtest::ScreenImage& shot) {
    if (shot.width != 320 || shot.height != 240) return "no 320 x 240 screen";
    std::string text;
    for (const Probe& p : kProbes) {
        const uint32_t seen = shot.pixels[size_t(p.y) * 320 + size_t(p.x)];
        if (near(seen, widened(p.texel))) continue;
        char line[80];
        std::snprintf(line, sizeof line, "(%d, %d) shows #%06X, not #%06X; ", p.x, p.y, seen, widened(p.texel));
        text += line;
    }
    return text;
}

class RunGameBackground : public cvtest::ProgramRun {};

TEST_F(RunGameBackground, TheScaledBackgroundAndTheSpriteShowOnTheScreen) {
    rhitest::VirtualDisplay display;  // a 320 x 240 screen
    if (display.name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    cvtest::RunOptions o = options({dump().string()});
    o.env["SDL_VIDEODRIVER"] = "x11";
    o.env["DISPLAY"] = display.name();
    o.env["CV_TEST_VULKAN"] = "1";
    o.env["CV_SYNTHETIC_SCENE"] = "background";
    o.env["CV_GBI_FAMILY"] = "S2DEX2";  // the scene's microcode is zeroed memory
    o.env["CV_PRESENT_MODE"] = "console";
    std::atomic<int> pid{0};
    o.started_pid = &pid;
    std::atomic<bool> done{false};
    cvtest::ScreenImage last;
    std::string missed = "never read";
    std::thread watcher([&] {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (!done && std::chrono::steady_clock::now() < limit) {
            last = cvtest::grabScreen(display.name());
            missed = misses(last);
            if (missed.empty()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (pid.load() > 0) kill(pid.load(), SIGTERM);
    });
    const cvtest::RunResult r = cvtest::run_program(program(), o);
    done = true;
    watcher.join();
    if (r.err.find("Unable to find compatible graphics device") != std::string::npos) GTEST_SKIP() << "no Vulkan device";
    cvtest::keep_screen(last, "s2dex-background");
    EXPECT_EQ(missed, "") << r.out << r.err;
    EXPECT_NE(r.err.find("CV_GBI_FAMILY: unrecognised microcode will be interpreted as S2DEX2"), std::string::npos)
        << r.err;
}

}  // namespace
