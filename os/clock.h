#pragma once
// The emulation's one clock. All emulated time counts in nanoseconds from a
// fixed origin; the N64 count register runs at 46.875 MHz from the same origin.
//
// The clock has one seam: `set_clock_source`. The wall clock (steady clock,
// origin at static initialisation) is the default; a `ManualClock` installed
// instead makes the VI thread, the timers and the count register follow time
// that is moved by hand, so timing can be driven exactly.
#include "os/lock_free.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>

namespace n64os {

inline constexpr uint64_t kCountRate = 46'875'000;  // N64 count ticks per second

class ClockSource {
public:
    virtual ~ClockSource() = default;
    // Nanoseconds since the origin.
    virtual int64_t now_ns() = 0;
    // Returns once the clock has reached the deadline (or at once when it has);
    // may return early after `interrupt_sleepers`, and once the runtime's exit
    // has been requested.
    virtual void sleep_until_ns(int64_t deadline_ns) = 0;
    // Waits on the semaphore until it is taken or the clock reaches the
    // deadline. True when a count was taken; the caller must tolerate a count
    // that came with no element (a manual clock wakes waiters that way).
    virtual bool wait_until_ns(moodycamel::LightweightSemaphore& sem, int64_t deadline_ns) = 0;
    // Lets every `sleep_until_ns` return (used when the runtime exits).
    virtual void interrupt_sleepers() {}
};

// The steady clock. A sleep ends no earlier than its deadline, and as soon after
// it as the kernel wakes the thread (an absolute sleep to the nanosecond).
class WallClock final : public ClockSource {
public:
    int64_t now_ns() override;
    void sleep_until_ns(int64_t deadline_ns) override;
    bool wait_until_ns(moodycamel::LightweightSemaphore& sem, int64_t deadline_ns) override;
};

// Time that moves only when told to. Starts at 0.
class ManualClock final : public ClockSource {
public:
    int64_t now_ns() override;
    void sleep_until_ns(int64_t deadline_ns) override;
    bool wait_until_ns(moodycamel::LightweightSemaphore& sem, int64_t deadline_ns) override;
    void interrupt_sleepers() override;

    // Moves time to `t` (never backwards) and wakes everything due by then.
    void set_ns(int64_t t);
    void advance_ns(int64_t delta) { set_ns(now_ns() + delta); }
    // Number of threads now waiting on this clock (sleeping or waiting with a
    // deadline in the future); lets a driver wait until a thread has settled.
    int waiters();

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    int64_t now_ = 0;
    uint64_t interrupts_ = 0;
    int sleepers_ = 0;
    uint64_t next_id_ = 0;
    // deadline -> waiting semaphore, keyed with an id so equal deadlines coexist
    std::map<std::pair<int64_t, uint64_t>, moodycamel::LightweightSemaphore*> timed_;
};

// Installs the clock everything in the installed OS owner follows; nullptr
// restores the wall clock.
// Install before the emulation's threads start.
void set_clock_source(ClockSource* source);
ClockSource& clock_source();

// Nanoseconds since the origin.
int64_t clock_ns();
// Count ticks since the origin: ((ns / 1000) * 46875) / 1000, truncating.
uint64_t clock_ticks();
uint64_t ns_to_ticks(int64_t ns);
// The clock time (ns since origin) of a tick count: (ticks * 1000 / 46875) us.
int64_t ticks_to_time_point(uint64_t ticks);

// The game's time: ticks minus an offset that `set_time` moves.
uint64_t get_time();
void set_time(uint64_t t);

// Sleeps on the clock until the time point (ns since origin).
void sleep_until(int64_t time_point_ns);
// A plain host sleep, independent of the clock source.
void sleep_ms(uint32_t milliseconds);

}  // namespace n64os
