// Timers and the clock, driven by a manual clock: expiry order, periodic
// re-arming from the moment of firing, stopping, and the count register.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <future>
#include <thread>

#include "os/clock.h"
#include "os/runtime_state.h"
#include "os/timers.h"
#include "tests/os/os_session.h"

namespace {

using cvtest::queue_addr;
using cvtest::slots_addr;

constexpr uint64_t kTicksPerMs = 46'875;
constexpr int64_t kMs = 1'000'000;
constexpr uint32_t kTimerDest = 0x80380000u;
inline constexpr uint32_t timer_addr(int i) { return 0x80500000u + static_cast<uint32_t>(i) * 0x20u; }

// The timer thread on a manual clock. This (non-game) thread receives the
// timers' messages from the external queue into one RDRAM queue whose
// messages name the timer that fired.
class TimerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        n64os::set_clock_source(&clock_);
        n64os::set_requeue_flags(true, true, true, false, false, false, true);
        n64os::create_message_queue(r(), queue_addr(1), slots_addr(1), 32);
        n64os::init_timers(r());
    }
    void TearDown() override {
        n64os::stop_timers();
        n64os::set_clock_source(nullptr);
    }
    uint8_t* r() { return ram_.rdram(); }

    void arm(int i, uint64_t countdown_ms, uint64_t interval_ms) {
        n64os::set_timer(r(), timer_addr(i), countdown_ms * kTicksPerMs, interval_ms * kTicksPerMs, queue_addr(1),
                         static_cast<uint32_t>(i));
    }
    // Waits (generously) for the next timer message; its timer number, or -1.
    int next_fired() {
        for (int tries = 0; tries < 100; ++tries) {
            if (n64os::receive_message(r(), queue_addr(1), kTimerDest, 0) == 0) {
                return static_cast<int>(vuderu::load_u32(r(), kTimerDest));
            }
            n64os::wait_for_external_message_timeout(r(), 200);
        }
        return -1;
    }
    // Arms a marker timer due now: once it fires, every timer due no later
    // than now (and at a lower address) has fired before it.
    void expect_fired_before_marker(std::vector<int> expected) {
        arm(kMarker, 0, 0);
        std::vector<int> fired;
        for (int t = next_fired(); t != kMarker && t != -1; t = next_fired()) fired.push_back(t);
        EXPECT_EQ(fired, expected) << "at " << clock_.now_ns() / kMs << " ms";
    }
    // Time moves only once the timer thread holds every armed timer: the
    // marker's action comes after theirs, so once it fired they are all in.
    void advance_to_ms(int64_t ms) {
        expect_fired_before_marker({});
        clock_.set_ns(ms * kMs);
    }

    static constexpr int kMarker = 31;
    n64os::ManualClock clock_;
    cvtest::RdramFixture ram_;
    cvtest::FreshOsSystem fresh_os_;  // after the clock it follows, so it goes first
};

TEST_F(TimerFixture, FireInExpiryOrderAndByAddressForEqualExpiries) {
    arm(3, 30, 0);
    arm(1, 10, 0);
    arm(5, 20, 0);
    arm(2, 20, 0);  // same expiry as 5, lower address: fires first
    advance_to_ms(100);
    expect_fired_before_marker({1, 2, 5, 3});
}

TEST_F(TimerFixture, PeriodicTimerIsReArmedFromTheMomentItFired) {
    arm(1, 10, 10);
    struct Step {
        int64_t at_ms;
        std::vector<int> fired;
    };
    // Fired late at 25 ms, it is next due at 35 ms, not 30: lateness is not caught up.
    const Step steps[] = {{9, {}}, {10, {1}}, {19, {}}, {25, {1}}, {30, {}}, {34, {}}, {35, {1}}, {45, {1}}};
    for (const Step& step : steps) {
        advance_to_ms(step.at_ms);
        expect_fired_before_marker(step.fired);
    }
}

TEST_F(TimerFixture, StoppedTimerNeverFiresAndZeroCountdownFiresAtOnceOnce) {
    arm(1, 10, 0);
    arm(2, 0, 0);
    EXPECT_EQ(n64os::stop_timer(r(), timer_addr(1)), 0);
    expect_fired_before_marker({2});
    advance_to_ms(50);
    expect_fired_before_marker({});
}

TEST_F(TimerFixture, ReArmingAnArmedTimerMovesIt) {
    arm(1, 10, 0);
    arm(2, 20, 0);
    arm(1, 30, 0);
    advance_to_ms(25);
    expect_fired_before_marker({2});
    advance_to_ms(30);
    expect_fired_before_marker({1});
}

TEST(Clock, CountAndGameTimeFollowTheManualClock) {
    n64os::ManualClock clock;
    n64os::set_clock_source(&clock);
    clock.set_ns(1'000'000'000);
    EXPECT_EQ(n64os::clock_ticks(), 46'875'000u);
    n64os::set_time(0);
    EXPECT_EQ(n64os::get_time(), 0u);
    clock.advance_ns(10 * kMs);
    EXPECT_EQ(n64os::get_time(), 468'750u);
    EXPECT_EQ(n64os::clock_ticks(), 46'875'000u + 468'750u) << "the count register ignores set_time";
    EXPECT_EQ(n64os::ticks_to_time_point(468'750), 10 * kMs);
    n64os::set_clock_source(nullptr);
}

// A thread that comes to sleep on a manual clock just after the exit was
// requested (it checked the flag a moment before, as the VI thread's loop
// does) returns at once instead of waiting for an interrupt that has passed.
TEST(Clock, AManualClockSleepBegunAfterTheExitRequestReturns) {
    n64os::ManualClock clock;
    cvtest::FreshOsSystem os;  // the exit request goes with it
    n64os::request_exit();
    std::promise<void> woke;
    std::future<void> done = woke.get_future();
    std::thread sleeper([&] {
        clock.sleep_until_ns(60 * kMs);
        woke.set_value();
    });
    const bool returned = done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!returned) clock.set_ns(60 * kMs);  // let the thread end so that the test can
    sleeper.join();
    EXPECT_TRUE(returned) << "the sleep waited for time to move";
    EXPECT_EQ(clock.now_ns(), returned ? 0 : 60 * kMs);
}

// The wall clock's sleeps never end before their deadline, whatever fraction of
// a millisecond is left, and a deadline already passed returns at once.
TEST(Clock, WallClockSleepsEndNoEarlierThanTheirDeadlines) {
    n64os::WallClock clock;
    for (const int64_t ahead : {int64_t{1'000}, int64_t{250'000}, int64_t{999'999}, int64_t{1'300'000}}) {
        SCOPED_TRACE(ahead);
        const int64_t deadline = clock.now_ns() + ahead;
        clock.sleep_until_ns(deadline);
        EXPECT_GE(clock.now_ns(), deadline);
    }
    const int64_t before = clock.now_ns();
    clock.sleep_until_ns(before - 5 * kMs);
    EXPECT_LT(clock.now_ns() - before, 5 * kMs);
}

// The VI thread sleeps through most of every frame: a wall clock sleep leaves
// the processor to others instead of spinning until its deadline.
TEST(Clock, AWallClockSleepTakesAlmostNoProcessorTime) {
    n64os::WallClock clock;
    auto cpu_ns = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
    };
    const int64_t cpu_before = cpu_ns();
    clock.sleep_until_ns(clock.now_ns() + 100 * kMs);
    EXPECT_LT(cpu_ns() - cpu_before, 20 * kMs);
}

}  // namespace
