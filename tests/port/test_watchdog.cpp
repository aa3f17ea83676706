// The hang watchdog: a report once per arming, after the deadline, naming the
// work and where the stuck thread was running; nothing for work that returns.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "port/watchdog.h"
#include "tests/support/fresh_process.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// Spins (as stuck work would) until a hang report appears or a generous time passes.
[[gnu::noinline]] bool spin_until_report(uint64_t before) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    volatile uint64_t work = 0;
    while (cv::watchdog_hang_reports() == before) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        for (int i = 0; i < 100000; ++i) work = work + 1;
    }
    return true;
}

TEST(Watchdog, ReportsStuckWorkOncePerArming) {
    if (cvtest::ran_in_fresh_copy()) return;  // its sampling signal is set up once per process
    testing::internal::CaptureStderr();
    const uint64_t before = cv::watchdog_hang_reports();
    // Work that returns in time leaves no report.
    cv::arm_watchdog("quick work", 1);
    cv::disarm_watchdog();

    std::thread stuck([&] {
        cv::arm_watchdog("stuck work", 1);
        EXPECT_TRUE(spin_until_report(before));
        cv::disarm_watchdog();
    });
    stuck.join();
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(cv::watchdog_hang_reports(), before + 1);
    EXPECT_THAT(out, HasSubstr("\n[cv] ==== HANG ====\n[cv] stuck work has not returned after 1 seconds\n"));
    // Where the stuck thread was seen: the spinning function, by its own name.
    EXPECT_THAT(out, testing::ContainsRegex("\\[cv\\] in [^\n]*spin_until_report[^\n]* \\+ 0x[0-9A-F]+  \\["));
    EXPECT_THAT(out, HasSubstr("[cv] ==============\n"));
    EXPECT_THAT(out, Not(HasSubstr("quick work")));
}

}  // namespace
