#include <gtest/gtest.h>

#include <chrono>

#include "common/program_age.h"

namespace {

const auto g_loaded = std::chrono::steady_clock::now();

// The age counts from the program's start, which comes before this file's own
// static initialisation: at least the time since then, and it grows with the
// clock. (That a process which ran something else before it became the program
// does not count is the real program's: tests/port/test_run_game.cpp.)
TEST(ProgramAge, CountsFromTheProgramsStart) {
    const double since_loaded = std::chrono::duration<double>(std::chrono::steady_clock::now() - g_loaded).count();
    const double age = cvlog::seconds_since_program_start();
    EXPECT_GE(age, since_loaded);
    EXPECT_LT(age, since_loaded + 60.0);
    const auto before = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - before < std::chrono::milliseconds(20)) {
    }
    EXPECT_GE(cvlog::seconds_since_program_start() - age, 0.020);
}

}  // namespace
