// The thread sampler: started only with CV_SAMPLE, reports what threads run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "port/thread_sampler.h"
#include "port/watchdog.h"
#include "tests/support/fresh_process.h"

using ::testing::ContainsRegex;
using ::testing::HasSubstr;

namespace {
std::atomic<bool> g_spin{true};
std::atomic<uint64_t> g_sink{0};

[[gnu::noinline]] void busy_in_our_code() {
    uint64_t x = 1;
    while (g_spin.load(std::memory_order_relaxed)) x = x * 6364136223846793005ull + 1;
    g_sink = x;
}
}  // namespace

TEST(ThreadSampler, WithoutCvSampleNothingStarts) {
    unsetenv("CV_SAMPLE");
    ::testing::internal::CaptureStderr();
    cv::sampler_start();
    cv::sampler_stop();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(ThreadSampler, AnEmptyValueStartsItAndABusyThreadIsSeenExecutingOurCode) {
    if (cvtest::ran_in_fresh_copy()) return;  // its signal is set up once per process
    setenv("CV_SAMPLE", "", 1);
    g_spin = true;  // an earlier run of the test stopped it
    std::thread worker(busy_in_our_code);
    ::testing::internal::CaptureStderr();
    cv::sampler_start();
    // A statistical profiler needs time to pass: let it take a few rounds, one
    // of them finding the busy thread (on a loaded machine that can take a while).
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < limit &&
           (cv::sampler_counts().rounds < 3 || cv::sampler_counts().executing == 0))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    cv::sampler_stop();
    const std::string err = ::testing::internal::GetCapturedStderr();
    g_spin = false;
    worker.join();
    unsetenv("CV_SAMPLE");
    EXPECT_THAT(err, HasSubstr("[cv] thread sampler running (CV_SAMPLE set)\n"));
    EXPECT_THAT(err, ContainsRegex("\\[cv\\] thread sample: [1-9][0-9]* rounds, [1-9][0-9]* executing our code, "
                                   "[0-9]+ parked in system waits\n"
                                   "\\[cv\\]   executing:\n"
                                   "\\[cv\\]      *[0-9]+  cv_tests_port\\+0x[0-9a-f]+\n"));
    EXPECT_THAT(err, HasSubstr("[cv]   return addresses on parked stacks:"));
}

// The hang watchdog interrupts a thread too, with a signal of its own: once it
// is armed (as the first audio task does), the sampler still finds the busy thread.
TEST(ThreadSampler, ABusyThreadIsStillSeenOnceTheWatchdogIsArmed) {
    if (cvtest::ran_in_fresh_copy()) return;  // both signals are set up once per process
    setenv("CV_SAMPLE", "", 1);
    g_spin = true;
    std::thread worker(busy_in_our_code);
    ::testing::internal::CaptureStderr();
    cv::sampler_start();
    cv::arm_watchdog("the sampler test", 60);
    const uint64_t before = cv::sampler_counts().executing;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < limit && cv::sampler_counts().executing <= before)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const uint64_t after = cv::sampler_counts().executing;
    cv::disarm_watchdog();
    cv::sampler_stop();
    ::testing::internal::GetCapturedStderr();
    g_spin = false;
    worker.join();
    unsetenv("CV_SAMPLE");
    EXPECT_GT(after, before) << "the sampler counted nothing once the watchdog was armed";
}

// The summary's two lists: at most 6 executing offsets and 40 return
// addresses, the most frequent first, each "count  program+0xoffset".
TEST(ThreadSampler, TheSummaryListsTheSixAndTheFortyMostFrequentFirst) {
    cv::SamplerTotals totals;
    totals.rounds = 12;
    totals.parked = 3;
    totals.module = "prog";
    // 50 offsets each, their counts in no order: offset 0x100 + 8i is seen
    // (37 i mod 50) + 1 times, so every count from 1 to 50 occurs once.
    for (uint64_t i = 0; i < 50; ++i) {
        totals.executing[0x100 + 8 * i] = (37 * i) % 50 + 1;
        totals.returns[0x9000 + 8 * i] = (37 * i) % 50 + 1;
    }
    ::testing::internal::CaptureStderr();
    cv::print_sampler_summary(totals);
    const std::string err = ::testing::internal::GetCapturedStderr();

    // The offset with count c: 37 i = c - 1 (mod 50), i = 23 (c - 1) mod 50.
    auto line = [](uint64_t base, uint64_t count) {
        char text[80];
        std::snprintf(text, sizeof text, "[cv]     %6llu  prog+0x%llx\n", static_cast<unsigned long long>(count),
                      static_cast<unsigned long long>(base + 8 * ((23 * (count - 1)) % 50)));
        return std::string(text);
    };
    std::string want = "[cv] thread sample: 12 rounds, 1275 executing our code, 3 parked in system waits\n"
                       "[cv]   executing:\n";
    for (uint64_t c = 50; c > 44; --c) want += line(0x100, c);
    want += "[cv]   return addresses on parked stacks:\n";
    for (uint64_t c = 50; c > 10; --c) want += line(0x9000, c);
    EXPECT_EQ(err, want);

    // Nothing seen: "(none)" under each title.
    ::testing::internal::CaptureStderr();
    cv::print_sampler_summary(cv::SamplerTotals{});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[cv] thread sample: 0 rounds, 0 executing our code, 0 parked in system waits\n"
              "[cv]   executing: (none)\n"
              "[cv]   return addresses on parked stacks: (none)\n");
}
