// The exit actions: every action runs once, a stuck one does not keep the exit
// waiting longer than the limit, and the others still finish.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "runtime/exit_actions.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

class ExitActions : public ::testing::Test {
protected:
    ExitActions() { vuderu::detail::reset_exit_actions(); }
    ~ExitActions() override { vuderu::detail::reset_exit_actions(); }
};

TEST_F(ExitActions, EachRunsOnceAndAThrowingOneDoesNotStopTheOthers) {
    std::atomic<int> a{0}, b{0}, removed{0};
    vuderu::add_exit_action("a", [&] { ++a; });
    const int id = vuderu::add_exit_action("removed", [&] { ++removed; });
    vuderu::add_exit_action("throws", [] { throw std::runtime_error("disk full"); });
    vuderu::add_exit_action("b", [&] { ++b; });
    vuderu::remove_exit_action(id);

    testing::internal::CaptureStderr();
    EXPECT_TRUE(vuderu::run_exit_actions());
    // A second fatal exit (another thread's) finds the run done.
    EXPECT_TRUE(vuderu::run_exit_actions());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(a.load(), 1);
    EXPECT_EQ(b.load(), 1);
    EXPECT_EQ(removed.load(), 0);
    EXPECT_NE(err.find("before exit: \"throws\" failed: disk full"), std::string::npos) << err;
}

TEST_F(ExitActions, AnExitOnAThreadHoldingALockWaitsAtMostTheLimitAndSaysSo) {
    std::mutex pak_lock;
    std::atomic<bool> pak_written{false}, save_written{false};
    vuderu::add_exit_action("Controller Pak", [&] {
        std::lock_guard lock(pak_lock);
        pak_written = true;
    });
    vuderu::add_exit_action("save file", [&] { save_written = true; });

    std::unique_lock held(pak_lock);  // the exiting thread holds the lock the flush needs
    testing::internal::CaptureStderr();
    const Clock::time_point start = Clock::now();
    const bool finished = vuderu::run_exit_actions();
    const auto waited = Clock::now() - start;
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(finished);
    EXPECT_GE(waited, 950ms);
    EXPECT_LT(waited, 1500ms);
    EXPECT_TRUE(save_written.load());
    EXPECT_FALSE(pak_written.load());
    EXPECT_NE(err.find("before exit: \"Controller Pak\" did not finish within 1000 ms; its last complete file stays "
                       "in place"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("\"save file\" did not finish"), std::string::npos) << err;

    // A second exit while the first is still stuck waits only for what is left of the limit.
    const Clock::time_point again = Clock::now();
    EXPECT_FALSE(vuderu::run_exit_actions());
    EXPECT_LT(Clock::now() - again, 200ms);

    held.unlock();  // the stuck action ends before the lock goes away
    for (int i = 0; i < 500 && !pak_written.load(); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(pak_written.load());
}

TEST_F(ExitActions, TwoExitsAtOnceBothWaitForTheSameRun) {
    std::atomic<int> runs{0};
    std::atomic<bool> release{false};
    vuderu::add_exit_action("slow", [&] {
        ++runs;
        while (!release.load()) std::this_thread::sleep_for(1ms);
    });
    std::atomic<bool> second_done{false};
    std::thread first([] { vuderu::run_exit_actions(); });
    while (runs.load() == 0) std::this_thread::sleep_for(1ms);
    std::thread second([&] {
        EXPECT_TRUE(vuderu::run_exit_actions());
        second_done = true;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(second_done.load());  // it waits for the first run instead of ending the process
    release = true;
    first.join();
    second.join();
    EXPECT_EQ(runs.load(), 1);
}

}  // namespace
