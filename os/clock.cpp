#include "os/clock.h"

#include "os/runtime_state.h"

#include <time.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "os/os_system.h"

namespace n64os {
namespace {

using steady = std::chrono::steady_clock;
const steady::time_point g_origin = steady::now();

WallClock& wall_clock() {
    static WallClock clock;
    return clock;
}


}  // namespace

int64_t WallClock::now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(steady::now() - g_origin).count();
}

void WallClock::sleep_until_ns(int64_t deadline_ns) {
    if (deadline_ns - now_ns() <= 0) {
        return;
    }
    // The steady clock is CLOCK_MONOTONIC: sleep to the deadline itself, to the
    // nanosecond, so a retrace wakes as little late as the kernel allows.
    const int64_t target = std::chrono::duration_cast<std::chrono::nanoseconds>(g_origin.time_since_epoch()).count() +
                           deadline_ns;
    timespec at{};
    at.tv_sec = static_cast<time_t>(target / 1'000'000'000);
    at.tv_nsec = static_cast<long>(target % 1'000'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
    // Should the two clocks ever differ, the promise still holds.
    while (now_ns() < deadline_ns) {
        std::this_thread::yield();
    }
}

bool WallClock::wait_until_ns(moodycamel::LightweightSemaphore& sem, int64_t deadline_ns) {
    int64_t remaining_us = (deadline_ns - now_ns()) / 1000;
    if (remaining_us <= 0) {
        return sem.tryWait();
    }
    return sem.wait(remaining_us);
}

int64_t ManualClock::now_ns() {
    std::lock_guard lock(mutex_);
    return now_;
}

void ManualClock::sleep_until_ns(int64_t deadline_ns) {
    std::unique_lock lock(mutex_);
    uint64_t interrupts = interrupts_;
    ++sleepers_;
    cv_.notify_all();
    // The exit flag is read under the lock too: a thread that saw no exit request
    // just before it came here must not miss the interrupt that came meanwhile
    // (request_exit sets the flag before it interrupts the sleepers).
    cv_.wait(lock, [&] { return now_ >= deadline_ns || interrupts_ != interrupts || exit_requested(); });
    --sleepers_;
}

bool ManualClock::wait_until_ns(moodycamel::LightweightSemaphore& sem, int64_t deadline_ns) {
    std::pair<int64_t, uint64_t> key;
    {
        std::lock_guard lock(mutex_);
        if (now_ >= deadline_ns) {
            return sem.tryWait();
        }
        key = {deadline_ns, next_id_++};
        timed_.emplace(key, &sem);
        cv_.notify_all();
    }
    bool taken = sem.wait();
    std::lock_guard lock(mutex_);
    timed_.erase(key);
    return taken;
}

void ManualClock::interrupt_sleepers() {
    std::lock_guard lock(mutex_);
    ++interrupts_;
    cv_.notify_all();
}

void ManualClock::set_ns(int64_t t) {
    std::lock_guard lock(mutex_);
    if (t > now_) {
        now_ = t;
    }
    for (auto it = timed_.begin(); it != timed_.end() && it->first.first <= now_;) {
        it->second->signal();  // the waiter sees a count with no element and re-checks the time
        it = timed_.erase(it);
    }
    cv_.notify_all();
}

int ManualClock::waiters() {
    std::lock_guard lock(mutex_);
    return sleepers_ + static_cast<int>(timed_.size());
}

void set_clock_source(ClockSource* source) { os_system().clock_source.store(source); }

ClockSource& clock_source() {
    ClockSource* s = os_system().clock_source.load(std::memory_order_acquire);
    return s != nullptr ? *s : wall_clock();
}

int64_t clock_ns() { return clock_source().now_ns(); }

uint64_t ns_to_ticks(int64_t ns) {
    return static_cast<uint64_t>(ns / 1000) * 46875 / 1000;
}

uint64_t clock_ticks() { return ns_to_ticks(clock_ns()); }

int64_t ticks_to_time_point(uint64_t ticks) {
    if (ticks > UINT64_MAX / 1000) {
        return INT64_MAX;  // beyond any time this process will see
    }
    return static_cast<int64_t>(ticks * 1000 / 46875) * 1000;
}

uint64_t get_time() { return clock_ticks() - static_cast<uint64_t>(os_system().time_offset.load()); }

void set_time(uint64_t t) { os_system().time_offset.store(static_cast<int64_t>(clock_ticks() - t)); }

void sleep_until(int64_t time_point_ns) { clock_source().sleep_until_ns(time_point_ns); }

void sleep_ms(uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace n64os
