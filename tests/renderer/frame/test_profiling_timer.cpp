// The renderer's timers and precise sleep, driven by a scripted clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "os/clock.h"
#include "renderer/frame/profiling_timer.h"

namespace {

// A clock whose time moves only through the code under test: each read moves
// it by `readStep`, each sleep ends `overshoot` past its deadline (or at the
// next scripted overshoot).
class ScriptedClock final : public n64os::ClockSource {
public:
    int64_t now_ns() override {
        const int64_t t = now;
        now += readStep;
        return t;
    }
    void sleep_until_ns(int64_t deadline) override {
        int64_t extra = overshoot;
        if (sleeps < scripted.size()) extra = scripted[sleeps];
        ++sleeps;
        if (deadline > now) now = deadline;
        now += extra;
    }
    bool wait_until_ns(moodycamel::LightweightSemaphore&, int64_t deadline) override {
        sleep_until_ns(deadline);
        return false;
    }

    int64_t now = 1'000'000'000;
    int64_t readStep = 0;
    int64_t overshoot = 0;
    std::vector<int64_t> scripted;
    size_t sleeps = 0;
};

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { n64os::set_clock_source(&clock); }
    void TearDown() override { n64os::set_clock_source(nullptr); }
    ScriptedClock clock;
};

// The sleep's learned values are per thread: each case starts fresh on its own.
template <typename F>
void onFreshTimerThread(F&& body) {
    std::thread thread(std::forward<F>(body));
    thread.join();
}

TEST_F(TimerTest, TheOrderedHistoryStartsAtTheOldestSample) {
    VE64::ProfilingTimer timer(4);
    EXPECT_EQ(timer.orderedHistory(), (std::vector<double>{0, 0, 0, 0}));
    for (double v : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}) timer.logValue(v);
    EXPECT_EQ(timer.orderedHistory(), (std::vector<double>{3, 4, 5, 6})) << "the newest last";
    EXPECT_DOUBLE_EQ(timer.average(), 4.5);
}

TEST_F(TimerTest, EndAccumulatesWholeMicrosecondsUntilCleared) {
    VE64::ProfilingTimer timer(4);
    timer.start();
    clock.now += 1'500'999;  // 1500 us and 999 ns: the ns are dropped
    EXPECT_DOUBLE_EQ(timer.end(), 1.5);
    timer.start();
    clock.now += 250'000;
    EXPECT_DOUBLE_EQ(timer.end(), 1.75);
    timer.log();
    timer.clear();
    EXPECT_DOUBLE_EQ(timer.total(), 0.0);
    EXPECT_EQ(timer.getIndex(), 1u);
    EXPECT_DOUBLE_EQ(timer.getHistory()[0], 1.75);
    EXPECT_DOUBLE_EQ(timer.average(), 1.75 / 4);
}

TEST_F(TimerTest, RingWrapsAndResetEmptiesIt) {
    VE64::ProfilingTimer timer(120);
    EXPECT_DOUBLE_EQ(timer.average(), 0.0);
    for (int i = 0; i < 121; ++i) timer.logValue(static_cast<double>(i + 1));
    EXPECT_EQ(timer.getCount(), 120u);
    EXPECT_EQ(timer.getIndex(), 1u);
    EXPECT_DOUBLE_EQ(timer.getHistory()[0], 121.0);
    EXPECT_DOUBLE_EQ(timer.getHistory()[119], 120.0);
    timer.reset();
    EXPECT_EQ(timer.getIndex(), 0u);
    EXPECT_DOUBLE_EQ(timer.average(), 0.0);
}

TEST_F(TimerTest, LogAndRestartMeasuresBetweenCalls) {
    VE64::ProfilingTimer timer(8);
    clock.now += 5'000'000;
    timer.logAndRestart();  // first call: about 0, from now on measuring
    EXPECT_DOUBLE_EQ(timer.getHistory()[0], 0.0);
    clock.now += 16'667'000;
    timer.logAndRestart();
    EXPECT_DOUBLE_EQ(timer.getHistory()[1], 16.667);
    clock.now += 2'000'000;
    timer.logAndRestart();
    EXPECT_DOUBLE_EQ(timer.getHistory()[2], 2.0);
    EXPECT_EQ(timer.getIndex(), 3u);
}

TEST_F(TimerTest, TimestampReportsElapsedTimeInThreeUnits) {
    VE64::Timestamp stamp;
    clock.now += 2'500'700;
    EXPECT_EQ(stamp.elapsedMicroseconds(), 2500);
    EXPECT_DOUBLE_EQ(stamp.elapsedMilliseconds(), 2.5);
    EXPECT_DOUBLE_EQ(stamp.elapsedSeconds(), 0.0025);
    stamp.reset();
    EXPECT_EQ(stamp.elapsedMicroseconds(), 0);
}

TEST_F(TimerTest, PreciseSleepPastOrNearDeadlineDoesNotSleep) {
    onFreshTimerThread([&] {
        const int64_t start = clock.now;
        VE64::preciseSleep(start - 1);
        EXPECT_EQ(clock.sleeps, 0u);
        EXPECT_EQ(clock.now, start);
        // 50 us away is below the initial estimate (0.1 ms): only a spin.
        clock.readStep = 1000;
        VE64::preciseSleep(start + 50'000);
        EXPECT_EQ(clock.sleeps, 0u);
        EXPECT_GE(clock.now, start + 50'000);
        EXPECT_LT(clock.now, start + 50'000 + 3000);
    });
}

TEST_F(TimerTest, PreciseSleepStepsThenSpinsAndLearnsOvershoot) {
    onFreshTimerThread([&] {
        // Every step takes 0.15 ms: the estimate rises above 0.1 ms.
        clock.overshoot = 50'000;
        clock.readStep = 1000;
        const int64_t deadline = clock.now + 1'000'000;
        VE64::preciseSleep(deadline);
        EXPECT_GE(clock.now, deadline);
        // Each step is 0.15 ms plus the reads; sleeping stops while more than
        // one estimate remained, so the clock never passes the deadline by a step.
        EXPECT_GE(clock.sleeps, 4u);
        EXPECT_LE(clock.sleeps, 6u);
        EXPECT_LT(clock.now, deadline + 10'000);
        EXPECT_GT(VE64::preciseSleepEstimate(), 0.000150);
    });
}

TEST_F(TimerTest, PreciseSleepIgnoresDescheduledSteps) {
    onFreshTimerThread([&] {
        // The first step is descheduled for 5 ms: not learned from, and the
        // deadline 3 ms away has passed by then.
        clock.scripted = {5'000'000};
        clock.readStep = 10;
        const int64_t deadline = clock.now + 3'000'000;
        VE64::preciseSleep(deadline);
        EXPECT_EQ(clock.sleeps, 1u);
        EXPECT_DOUBLE_EQ(VE64::preciseSleepEstimate(), 0.0001);
    });
}

TEST(PreciseSleepWallClock, EndsAtTheDeadline) {
    const int64_t deadline = n64os::clock_ns() + 2'000'000;
    VE64::preciseSleep(deadline);
    const int64_t now = n64os::clock_ns();
    EXPECT_GE(now, deadline);
    // Only a gross overshoot is a fault here: a loaded machine may deschedule
    // the sleeper for several milliseconds past any deadline.
    EXPECT_LT(now, deadline + 250'000'000);
}

}  // namespace
