// Switches that change what a start of the program does, each value next to
// what it changes: starts of the test build (the synthetic game, headless on
// SDL's dummy drivers), and for the audio hold-back the game's own length query
// in a fresh process (the switch is read once per process).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "os/audio.h"
#include "os/callbacks.h"
#include "services/sdk_replacements.h"
#include "tests/port/program_run.h"
#include "tests/support/fresh_process.h"

namespace {

using cvtest::RunOptions;
using cvtest::RunResult;

class RunSwitches : public cvtest::ProgramRun {};

enum class Start {
    Launcher,  // no dump: the launcher comes up and the window is closed
    Frames,    // the synthetic game's frames scene: frames shown and audio queued for 2.5 s
};

// One start with some switches set (the others unset), what it says and what it
// does not say. The rows with nothing set show each switch's default.
struct SwitchRun {
    Start start;
    std::vector<std::pair<const char*, const char*>> set;
    std::vector<const char*> said;
    std::vector<const char*> unsaid;
};

const SwitchRun kSwitchRuns[] = {
    {Start::Launcher,
     {},
     {" fullscreen (the display's own size)\n", ", present mode early, ", ", 512-frame period, ", " (30 ms) in hand\n"},
     {"(CV_WINDOW_SIZE)", "dumping what is handed to SDL to "}},
    {Start::Launcher,
     {{"CV_WINDOW_SIZE", "400x300"},    // the window's size
      {"CV_PRESENT_MODE", "console"},   // how the renderer presents
      {"CV_AUDIO_PERIOD", "1024"},      // the audio device's period
      {"CV_AUDIO_HEADROOM_MS", "100"},  // the game's audio kept in hand
      {"CV_AUDIO_DUMP", "1"}},          // what SDL is handed, written to a file
     {"[cv] window 400x300 (CV_WINDOW_SIZE)\n", ", present mode console, ", ", 1024-frame period, ",
      " (100 ms) in hand\n", "dumping what is handed to SDL to "},
     {" fullscreen "}},
    {Start::Launcher,
     {{"CV_WINDOW_SIZE", "159x300"}, {"CV_PRESENT_MODE", "skip"}, {"CV_AUDIO_PERIOD", "16"}},
     {" fullscreen (the display's own size)\n", ", present mode skip, ", ", 512-frame period, "},
     {"(CV_WINDOW_SIZE)"}},
    {Start::Launcher,
     {{"CV_PRESENT_MODE", "Skip"}},
     {"[cv] CV_PRESENT_MODE=Skip not recognised (console, skip, early); using early\n", ", present mode early, "},
     {}},
    {Start::Frames,
     {},
     {"[cv] first audio buffer queued: ", "[cv] vuderu::start returned"},
     {"[GannetVuderu] FPS ", "[cv] audio device open at 32000 Hz", " buffers/s of "}},
    {Start::Frames,
     {{"GNT_FPS", "1"},                // the frame rate, once a second
      {"CV_AUDIO_NO_RESAMPLE", "1"},   // the device opened at the game's rate
      {"CV_AUDIO_STATS", "1"}},        // stream statistics every two seconds
     {"[GannetVuderu] FPS ", "[cv] audio device open at 32000 Hz", " buffers/s of "},
     {}},
};

TEST_F(RunSwitches, EachValueChangesWhatTheProgramDoes) {
    for (const SwitchRun& run : kSwitchRuns) {
        RunOptions o;
        if (run.start == Start::Launcher) {
            o = launcher_options();
        } else {
            o = options({dump().string()});
            o.env["CV_SYNTHETIC_SCENE"] = "frames";
        }
        std::string row = run.start == Start::Launcher ? "launcher" : "frames scene";
        for (const auto& [name, value] : run.set) {
            o.env[name] = value;
            row += std::string(" ") + name + "=" + value;
        }
        const RunResult r = cvtest::run_program(program(), o);
        ASSERT_FALSE(r.timed_out) << row << "\n" << r.err;
        EXPECT_EQ(r.exit_status, 0) << row << "\n" << r.err;
        for (const char* text : run.said) EXPECT_NE(r.err.find(text), std::string::npos) << row << "\n" << r.err;
        for (const char* text : run.unsaid) EXPECT_EQ(r.err.find(text), std::string::npos) << row << "\n" << r.err;
    }
}

// GNT_AUDIO_BUFFER: how many video frames of audio the game's osAiGetLength
// leaves out of what the device still holds (2000 frames at 48 kHz: 8000 bytes,
// 800 frames of audio per video frame, held back twice over).
size_t two_thousand_frames() { return 2000; }

TEST(AudioBufferSwitch, TheGamesLengthQueryHoldsBackThatManyVideoFrames) {
    struct Case {
        const char* value;
        uint32_t length;
    };
    const Case cases[] = {{nullptr, 4000}, {"0", 8000}, {"1", 6400}, {"1.5", 5600}, {"64", 4000}, {"x", 4000}};
    for (const Case& c : cases) {
        cvtest::run_in_fresh_process([&c] {
            if (c.value != nullptr) {
                setenv("GNT_AUDIO_BUFFER", c.value, 1);
            } else {
                unsetenv("GNT_AUDIO_BUFFER");
            }
            n64os::set_callbacks({}, {}, n64os::AudioCallbacks{nullptr, &two_thousand_frames, nullptr}, {}, {}, {},
                                 {}, {});
            n64os::set_audio_frequency(48000);
            vuderu_context ctx{};
            osAiGetLength_vuderu(nullptr, &ctx);
            EXPECT_EQ(static_cast<uint32_t>(ctx.r2), c.length) << (c.value != nullptr ? c.value : "(unset)");
        });
    }
}

}  // namespace
