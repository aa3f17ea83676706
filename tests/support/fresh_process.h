// Runs part of a test in a fresh copy of the test program: for behaviour seen
// only on the first use of process-wide state, so the outcome does not depend on
// which tests ran before in the same process. Assertions inside `body` report as
// usual; any failure makes the copy exit with 1, which fails the calling test.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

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

}  // namespace cvtest
