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

// Nearly all of its time in this function's own instructions: the flag is read
// once per stretch of arithmetic, so a sample finds it here whatever a build
// makes of an atomic load (a call into a sanitizer's runtime, outside the
// program, in a sanitizer build).
[[gnu::noinline]] void busy_in_our_code() {
    uint64_t x = 1;
    while (g_spin.load(std::memory_order_relaxed))
        for (int i = 0; i < 4096; ++i) x = x * 6364136223846793005ull + 1;
    g_sink = x;
}

// Waits until `done` holds or the sampler has taken `rounds` more rounds. The
// sampler's own rounds bound the wait, not the clock: on a loaded machine a
// round takes longer and a thread can miss its hold, but one that works finds
// a busy thread within a few rounds. A backstop on the clock ends the wait on
// a sampler that makes no rounds at all.
template <typename Done>
void wait_for_rounds(uint64_t rounds, Done done) {
    const uint64_t until = cv::sampler_counts().rounds + rounds;
    const auto backstop = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (!done() && cv::sampler_counts().rounds < until && std::chrono::steady_clock::now() < backstop)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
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
    // A statistical profiler needs rounds to pass: a few, one of them finding
    // the busy thread.
    wait_for_rounds(500, [] { return cv::sampler_counts().rounds >= 3 && cv::sampler_counts().executing > 0; });
    const cv::SamplerCounts counts = cv::sampler_counts();
    cv::sampler_stop();
    const std::string err = ::testing::internal::GetCapturedStderr();
    g_spin = false;
    worker.join();
    unsetenv("CV_SAMPLE");
    EXPECT_GT(counts.executing, 0u) << "in " << counts.rounds << " rounds";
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
    const cv::SamplerCounts armed = cv::sampler_counts();
    wait_for_rounds(500, [&] { return cv::sampler_counts().executing > armed.executing; });
    const cv::SamplerCounts counts = cv::sampler_counts();
    cv::disarm_watchdog();
    cv::sampler_stop();
    ::testing::internal::GetCapturedStderr();
    g_spin = false;
    worker.join();
    unsetenv("CV_SAMPLE");
    EXPECT_GT(counts.executing, armed.executing) << "the sampler counted nothing in " << counts.rounds - armed.rounds
                             << " rounds once the watchdog was armed";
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
