// The thread sampler: started only with CV_SAMPLE, reports what threads run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "port/thread_sampler.h"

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
    setenv("CV_SAMPLE", "", 1);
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
