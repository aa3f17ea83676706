// Runs part of a test in a fresh copy of the test program: for behaviour seen
// only on the first use of process-wide state, so the outcome does not depend on
// which tests ran before in the same process. Assertions inside `body` report as
// usual; any failure makes the copy exit with 1, which fails the calling test.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/subprocess.h"

namespace cvtest {

template <typename Body>
void run_in_fresh_process(Body&& body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            body();
            std::fflush(stdout);
            std::fflush(stderr);
            // Leaves without running static destructors: threads the body
            // started may still hold process-wide state.
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The whole current test, its fixture's SetUp and TearDown too, in a fresh copy
// of the program: for a test that sees first use all through. Its first line:
//
//   if (cvtest::ran_in_fresh_copy()) return;
//
// True in the calling copy, which has nothing left to do: the copy's failures
// fail it, with what the copy printed. False in the copy, which goes on with
// the test.
inline bool ran_in_fresh_copy() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    const char* marker = std::getenv("CV_TEST_FRESH_COPY");
    if (marker != nullptr && name == marker) return false;
    RunOptions options;
    options.args = {"--gtest_filter=" + name, "--gtest_repeat=1", "--gtest_shuffle=0", "--gtest_brief=1"};
    options.env = {{"CV_TEST_FRESH_COPY", name}, {"GTEST_OUTPUT", std::nullopt}};
    options.timeout_seconds = 300;
    const RunResult run = run_program(std::filesystem::read_symlink("/proc/self/exe"), options);
    const bool skipped = run.out.find("[  SKIPPED ] 1 test") != std::string::npos;
    EXPECT_TRUE(run.exit_status == 0 && (skipped || run.out.find("[  PASSED  ] 1 test.") != std::string::npos))
        << "the fresh copy of " << name << " failed (status " << run.exit_status << ", signal " << run.signal
        << (run.timed_out ? ", timed out" : "") << "):\n"
        << run.out << run.err;
    if (skipped) GTEST_MESSAGE_("skipped in the fresh copy", testing::TestPartResult::kSkip);
    return true;
}

}  // namespace cvtest
