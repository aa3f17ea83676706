/*
 * Runs the input script reader on small texts written to a temporary file, then checks the parsed
 * entries, the buttons and stick given at chosen times, and the lines printed to stderr. The
 * fixture's load writes and loads a text and returns what was printed; at then asks for one
 * player's input at one moment. The last test goes through the process-wide functions, which find
 * the file through CV_INPUT_SCRIPT.
 */
#include <gtest/gtest.h>

#include "port/input_script.h"
#include "tests/support/temp_dir.h"

using cv::InputScript;

namespace {

struct Query {
    uint16_t buttons = 0;
    float x = 0, y = 0;
};

Query at(InputScript& script, double t, uint32_t player = 0) {
    Query q;
    script.query_at(t, player, &q.buttons, &q.x, &q.y);
    return q;
}

class InputScriptTest : public ::testing::Test {
protected:
    // Loads the text as a script; returns what it printed.
    std::string load(const std::string& text) {
        cvtest::write_file(path(), text);
        // Only one stderr capture can be open at a time, so this one ends before a test opens its
        // own.
        testing::internal::CaptureStderr();
        script_.load(path().string());
        return testing::internal::GetCapturedStderr();
    }
    std::filesystem::path path() const { return dir_ / "script.txt"; }

    cvtest::TempDir dir_;
    InputScript script_;
};

}  // namespace

TEST_F(InputScriptTest, HoldsButtonsAndStickForTheWindowAndReportsOnce) {
    const std::string out = load("# a comment line\n\n0 2.5 A,START 0 80 # hold\tto start\n");
    EXPECT_NE(out.find("[cv] input script: 1 entries from " + path().string() + "\n"), std::string::npos);
    ASSERT_TRUE(script_.active());
    EXPECT_FALSE(script_.uses_player2());
    EXPECT_EQ(script_.entries()[0].note, "hold\tto start");

    testing::internal::CaptureStderr();
    // The window takes in its start and leaves out its end: 0 and 2.49 lie inside, 2.5 does not.
    // Two queries fall inside, yet one report is expected.
    const Query q0 = at(script_, 0.0);
    const Query q1 = at(script_, 2.49);
    const Query q2 = at(script_, 2.5);
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_EQ(q0.buttons, 0x9000);
    EXPECT_EQ(q0.x, 0.0f);
    EXPECT_EQ(q0.y, 80.0f);
    EXPECT_EQ(q1.buttons, 0x9000);
    EXPECT_EQ(q2.buttons, 0);
    EXPECT_EQ(q2.y, 0.0f);
    EXPECT_EQ(reports, "[cv] t=  0.00 input: hold\tto start\n");
}

TEST_F(InputScriptTest, SecondPlayerEntries) {
    // The prefix 2: gives player index 1. Nothing after it, or a lone -, still makes an entry, one
    // with no buttons.
    load("1 2 2:B\n3 4 2:\n5 6 2:-\n");
    EXPECT_TRUE(script_.uses_player2());
    testing::internal::CaptureStderr();
    EXPECT_EQ(at(script_, 1.5, 0).buttons, 0);
    EXPECT_EQ(at(script_, 1.5, 1).buttons, 0x4000);
    EXPECT_EQ(at(script_, 3.5, 1).buttons, 0);
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_NE(reports.find("input: (no note)"), std::string::npos);
    EXPECT_EQ(script_.entries().size(), 3u);
    EXPECT_EQ(script_.entries()[2].player, 1u);
}

TEST_F(InputScriptTest, ButtonWords) {
    // The first two lines are dropped whole, for a lower-case name and for an empty name between
    // commas; a trailing comma is accepted. Three entries remain.
    const std::string out = load("0 1 a\n0 1 A,,B\n0 1 A,\n0 1 -\n0 1 DUP,DDOWN,DLEFT,DRIGHT,CUP,CDOWN,CLEFT,CRIGHT,L,R,Z\n");
    const std::string file = path().string();
    EXPECT_NE(out.find("[cv] input script: unknown button 'a'\n[cv] input script: " + file + ":1\n"), std::string::npos);
    EXPECT_NE(out.find("[cv] input script: unknown button ''\n[cv] input script: " + file + ":2\n"), std::string::npos);
    ASSERT_EQ(script_.entries().size(), 3u);
    EXPECT_EQ(script_.entries()[0].buttons, 0x8000);
    EXPECT_EQ(script_.entries()[1].buttons, 0);
    EXPECT_EQ(script_.entries()[2].buttons, 0x2F3F);
}

TEST_F(InputScriptTest, LaterStartWinsTheStickButtonsCombine) {
    load("1 5 B -50\n0 5 A 50 10\nx y A\n2 2 Z\n");
    ASSERT_EQ(script_.entries().size(), 3u);
    EXPECT_EQ(script_.entries()[0].start, 0.0);  // sorted by start
    testing::internal::CaptureStderr();
    // At 1.0 the A and B entries both apply: 0x8000 | 0x4000 is 0xC000. B starts later, so its x
    // of -50 replaces 50, but it gives no y and 10 stays.
    const Query q = at(script_, 1.0);
    const Query zero_length = at(script_, 2.0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(q.buttons, 0xC000);
    EXPECT_EQ(q.x, -50.0f);
    EXPECT_EQ(q.y, 10.0f);
    EXPECT_EQ(zero_length.buttons & 0x2000, 0);  // end not after start: never applies
}

TEST_F(InputScriptTest, MissingFile) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(script_.load((dir_ / "absent.txt").string()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[cv] input script: cannot open " + (dir_ / "absent.txt").string() + "\n");
    EXPECT_EQ(at(script_, 0.0).buttons, 0);
}

TEST(InputScriptProcess, ReadsTheFileTheEnvironmentNames) {
    unsetenv("CV_INPUT_SCRIPT");
    EXPECT_FALSE(cv::input_script_load());
    cvtest::TempDir dir;
    // The process-wide query takes no time argument, so the window is made long enough to cover
    // the moment it reads.
    cvtest::write_file(dir / "s.txt", "0 1000 2:START 20\n");
    setenv("CV_INPUT_SCRIPT", (dir / "s.txt").c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(cv::input_script_load());
    EXPECT_TRUE(cv::input_script_drives_player2());
    uint16_t buttons = 0;
    float x = 0, y = 0;
    cv::input_script_query(1, &buttons, &x, &y);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(buttons, 0x1000);
    EXPECT_EQ(x, 20.0f);
    // buttons still holds 0x1000 here, so the query has to write the 0 itself for a player with no
    // entry.
    cv::input_script_query(0, &buttons, &x, &y);
    EXPECT_EQ(buttons, 0);
}
