// The frame loop's spin-yield setting.
#include <gtest/gtest.h>

#include "port/spin_yield.h"
#include "tests/support/fresh_process.h"

// An absent variable gives the default 1 ms, but a present one without a number, even empty, gives
// 0; 250 is cut to 100 and -3 raised to 0.
TEST(SpinYield, TheWaitIsClampedToZeroToAHundredMilliseconds) {
    const std::pair<const char*, uint32_t> cases[] = {
        {nullptr, 1}, {"250", 100}, {"-3", 0}, {"0", 0}, {"7", 7}, {"", 0}, {"abc", 0}, {"100", 100}};
    for (const auto& [value, ms] : cases) EXPECT_EQ(cv::parse_yield_ms(value), ms) << (value ? value : "absent");
}

TEST(SpinYield, APresentValueIsAnnouncedOnce) {
    if (cvtest::ran_in_fresh_copy()) return;  // read once per process
    // Has to precede the first spin_yield_ms call, which reads the variable.
    setenv("CV_YIELD_MS", "250", 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(cv::spin_yield_ms(), 100u);
    // Repeated so that a second announcement would break the exact stderr match below.
    EXPECT_EQ(cv::spin_yield_ms(), 100u);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[cv] CV_YIELD_MS: spin yields wait 100 ms (default 1)\n");
    unsetenv("CV_YIELD_MS");
}
