// Controllers in the running program: the program linked with the tests'
// synthetic game, whose controller scene reads the controllers through the
// game's own calls while virtual pads are plugged in, pressed and pulled out
// (CV_TEST_PAD_PLUG, tests/port/synthetic_pads.h), headless on SDL's dummy
// drivers with a temporary settings folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/port/program_run.h"
#include "tests/port/run_game_output.h"
#include "tests/port/synthetic_game.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using cvtest::in_order;
using cvtest::pad_line;
using cvtest::RunOptions;
using cvtest::RunResult;

namespace {

constexpr std::size_t npos = std::string::npos;

class RunGameControllers : public cvtest::ProgramRun {
protected:
    // The controller scene with the pads' plan, for at most `retraces` retraces.
    RunOptions options(const std::string& plan, int retraces) const {
        RunOptions o = ProgramRun::options({dump().string()});
        read_pads_without_focus(o);
        o.env["CV_SYNTHETIC_SCENE"] = "controls";
        o.env["CV_TEST_PAD_PLUG"] = plan;
        o.env["CV_TEST_PAD_RETRACES"] = std::to_string(retraces);
        return o;
    }
    RunResult run(const RunOptions& o) const {
        RunResult r = cvtest::run_program(program(), o);
        EXPECT_FALSE(r.timed_out) << r.err;
        EXPECT_EQ(r.exit_status, 0) << r.err;
        return r;
    }
};

// The high motor speed of the last rumble request said before `before`, or -1.
int last_rumble_before(const std::string& err, std::size_t before) {
    const std::string key = "test game: rumble request ";
    const std::size_t at = err.rfind(key, before);
    if (at == npos) return -1;
    unsigned low = 0, high = 0;
    if (std::sscanf(err.c_str() + at + key.size(), "%u %u", &low, &high) != 2) return -1;
    return static_cast<int>(high);
}

// The line that starts with `key` at or after `from`, without its end.
std::string line_at(const std::string& err, const std::string& key, std::size_t from = 0) {
    const std::size_t at = err.find(key, from);
    if (at == npos) return {};
    return err.substr(at, err.find('\n', at) - at);
}

constexpr const char* kProfiles = "[cv] player 1 profiles: controller ";

}  // namespace

// A pad that is there before the program starts SDL is the first player's
// before the game's first controller call, and the game reads it; pulled out
// and plugged back mid-game it is the player's again, with the same profile.
TEST_F(RunGameControllers, APadPluggedInBeforeTheStartIsReadAndKeepsItsProfileWhenPluggedBack) {
    const RunResult r = run(options("before", 90));
    const std::string pressed = "test game: pad 0 buttons 0x8000 stick ", idle = pad_line(0, 0, 0.0f, 0.0f);
    const std::string profiles = line_at(r.err, kProfiles);
    ASSERT_FALSE(profiles.empty()) << r.err;
    EXPECT_EQ(profiles.find(kProfiles + std::string("-1")), npos) << profiles;
    // The first scan already found it; the next pad plugged in is the same one
    // plugged back. The game's first call answers one pad: it was the player's
    // by then, though the main thread's line saying so may be written after the
    // game thread's.
    const std::string plugged = "test game: pad plugged in (";
    EXPECT_TRUE(in_order(r.err, {plugged, "test game: pad plugged in before the start\n", profiles,
                                 "[cv] 1 controller connected; assigned to 1 player\n"}));
    EXPECT_TRUE(in_order(r.err, {plugged, "test game: pad plugged in before the start\n",
                                 "test game: controllers answering 0x01\n", pressed, "test game: pulling a pad out\n",
                                 idle, "test game: plugging a pad in\n", profiles, pressed}));
    EXPECT_EQ(r.err.find(plugged, r.err.find(plugged) + 1), r.err.rfind(plugged)) << r.err;
}

// With "Mute When Not In Focus" on, the window losing the focus stops the pad's
// rumble while the game's motor is still on; with it off the rumble goes on.
TEST_F(RunGameControllers, LosingTheFocusStopsTheRumbleOnlyWhenMutedWhenNotInFocus) {
    for (const bool mute : {true, false}) {
        SCOPED_TRACE(mute ? "muted when not in focus" : "not muted");
        fs::create_directories(settings());
        std::ofstream(settings() / "sound.json")
            << R"({"main_volume": 100, "mute_unfocused": )" << (mute ? "true" : "false") << "}";
        const RunResult r = run(options("focus", 130));
        const std::size_t lost = r.err.find("test game: window focus lost\n");
        const std::size_t gained = r.err.find("test game: window focus gained\n");
        ASSERT_LT(r.err.find("test game: motor on\n"), lost) << r.err;
        ASSERT_LT(lost, gained) << r.err;
        EXPECT_GT(last_rumble_before(r.err, lost), 0) << r.err;  // the motor reached the pad
        if (mute) {
            EXPECT_EQ(last_rumble_before(r.err, gained), 0) << r.err;
        } else {
            EXPECT_GT(last_rumble_before(r.err, gained), 0) << r.err;
        }
    }
}

// A pad pulled out while its motor runs leaves no open handle behind; plugged
// back, the motor the game still runs reaches the new handle.
TEST_F(RunGameControllers, APadPulledOutWhileRumblingKeepsNoHandle) {
    const RunResult r = run(options("pull", 130));
    EXPECT_TRUE(in_order(r.err, {"test game: motor on\n", "test game: rumble request 0 ", "test game: pad pulled out\n",
                                 "test game: the pulled-out pad's handle is closed\n", "test game: pad plugged in",
                                 "test game: motor off\n"}));
    const std::size_t back = r.err.rfind("test game: pad plugged in");
    const std::size_t off = r.err.find("test game: motor off\n");
    ASSERT_LT(back, off) << r.err;
    const std::size_t resumed = r.err.find("test game: rumble request 0 ", back);
    ASSERT_LT(resumed, off) << r.err;
    EXPECT_GT(last_rumble_before(r.err, off), 0) << r.err;
}

// Assigning a second player in the assign-players modal: until "Confirm" the
// game's status read sees one controller and player 2's record stays
// unanswered, though a second pad is plugged in meanwhile; the status read
// right after the click sees two, and then the game reads each player's pad.
TEST_F(RunGameControllers, ASecondPlayerAssignedInTheModalAnswersFromTheNextStatusRead) {
    RunOptions o = options("assign", 1500);  // the plan ends the scene when done
    o.env["CV_TEST_OPEN_SETTINGS"] = "controls@0.3";
    const RunResult r = run(o);
    const std::string unanswered = "test game: pad 1 buttons 0xFFFF stick -1 -1\n";
    EXPECT_TRUE(in_order(r.err, {"test game: controllers answering 0x01\n", "test game: status 0x01\n", unanswered,
                                 "test game: the controls page is shown\n", "test game: clicked Assign players\n",
                                 "test game: clicked Reassign\n", "test game: pressed the first pad\n",
                                 "test game: the first pad joined; plugged in the second\n",
                                 "test game: pressed the second pad\n", "test game: clicked Confirm\n",
                                 "test game: status 0x03\n", pad_line(1, 0, 0.0f, 0.0f),
                                 "test game: closed the settings\n", "test game: pressed both pads\n"}));
    const std::size_t confirm = r.err.find("test game: clicked Confirm\n");
    const std::size_t two = r.err.find("test game: status 0x03\n");
    ASSERT_LT(confirm, two) << r.err;
    // Nothing read between the click and the status read.
    EXPECT_EQ(r.err.find("test game: pad ", confirm), r.err.find(pad_line(1, 0, 0.0f, 0.0f), confirm)) << r.err;
    EXPECT_LT(r.err.find("test game: pad ", confirm), npos);
    EXPECT_GT(r.err.find("test game: pad ", confirm), two) << r.err;
    // Before the click, player 2's record was never answered.
    EXPECT_EQ(r.err.find("test game: pad 1 "), r.err.find(unanswered)) << r.err;
    EXPECT_GT(r.err.find("test game: pad 1 ", r.err.find(unanswered) + 1), confirm) << r.err;
    // Each player's own pad reaches the game.
    const std::size_t both = r.err.find("test game: pressed both pads\n");
    EXPECT_NE(r.err.find("test game: pad 0 buttons 0x8000 stick ", both), npos) << r.err;
    EXPECT_NE(r.err.find("test game: pad 1 buttons 0x8000 stick ", both), npos) << r.err;
}
