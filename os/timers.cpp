/*
 * Turns timer calls made on game threads into actions on a queue, which one host thread carries
 * out. That thread keeps the armed timers in a set of its own, so the set needs no lock, and
 * sleeps until the earliest expiry or the next action. When a timer expires, its message is posted
 * to the timer's queue, and a timer with an interval is armed again. Stopping sends one last
 * action through the same queue and joins the thread.
 */
#include "os/timers.h"

#include "os/lock_free.h"

#include <cstring>
#include <set>
#include <thread>
#include <unordered_map>
#include <utility>
#include <variant>

#include "os/clock.h"
#include "os/host_thread.h"
#include "os/message_queue.h"
#include "os/os_system.h"
#include "runtime/rdram.h"

namespace n64os {
namespace {

using detail::AddTimerAction;
using detail::RemoveTimerAction;
using detail::StopTimersAction;
using detail::TimerAction;

detail::TimersState& timer_thread() { return os_system().timers; }

void store_host_u64(uint8_t* rdram, uint32_t addr, uint64_t v) {
    std::memcpy(vuderu::rdram_at(rdram, addr), &v, 8);
}

void post_action(const TimerAction& action) {
    // The action is queued before the signal, so a count taken from the semaphore stands for an
    // action already in the queue.
    detail::TimersState& t = timer_thread();
    t.actions.enqueue(action);
    t.action_sem.signal();
}

// The armed timers, ordered by expiry value and then by address. Each entry
// keeps the fields it was armed with, so re-arming a timer that is already
// armed moves it instead of corrupting the order.
class TimerSet {
public:
    void add(const AddTimerAction& t) {
        // The old pair must go first: a timer moved from 500 to 300 would otherwise leave {500,
        // timer} in order_, and take_first would later look it up in armed_ after its entry was
        // gone.
        remove(t.timer);
        order_.emplace(t.value, t.timer);
        armed_[t.timer] = t;
    }
    // An address that is not armed is ignored, as when a one-shot timer is stopped after it fired.
    void remove(uint32_t timer) {
        auto it = armed_.find(timer);
        if (it != armed_.end()) {
            order_.erase({it->second.value, timer});
            armed_.erase(it);
        }
    }
    bool empty() const { return order_.empty(); }
    // The set must not be empty.
    AddTimerAction take_first() {
        uint32_t timer = order_.begin()->second;
        order_.erase(order_.begin());
        auto it = armed_.find(timer);
        AddTimerAction t = it->second;
        armed_.erase(it);
        return t;
    }

private:
    std::set<std::pair<uint64_t, uint32_t>> order_;
    std::unordered_map<uint32_t, AddTimerAction> armed_;
};

// Performs one action; false for stop.
bool perform(TimerSet& set, const TimerAction& action) {
    if (auto* add = std::get_if<AddTimerAction>(&action)) {
        set.add(*add);
    } else if (auto* remove = std::get_if<RemoveTimerAction>(&action)) {
        set.remove(remove->timer);
    } else {
        return false;
    }
    return true;
}

// The timer has already left the set, so one with interval 0 ends here. With interval 100, a timer
// due at 1000 but posted at 1030 is next due at 1130, not 1100.
void fire(TimerSet& set, AddTimerAction t) {
    post_event_message(t.queue, t.message, false, EventKind::Timer);
    if (t.interval != 0) {
        // Re-armed from the moment it fired: lateness is not caught up.
        t.value = t.interval + clock_ticks();
        set.add(t);
    }
}

void timer_loop() {
    set_host_thread_name("Timer Thread");
    set_host_thread_priority(3);
    TimerSet set;
    ClockSource& clock = clock_source();
    detail::TimersState& t = timer_thread();
    TimerAction action;
    for (;;) {
        // Pending actions are applied before any expiry is looked at, so a stop already queued
        // takes effect before its timer can fire.
        while (t.action_sem.tryWait()) {
            if (t.actions.try_dequeue(action) && !perform(set, action)) {
                return;
            }
        }
        while (set.empty()) {
            t.action_sem.wait();
            if (t.actions.try_dequeue(action) && !perform(set, action)) {
                return;
            }
        }
        // From here the timer is outside the set: each path has to fire it, put it back or end the
        // thread.
        AddTimerAction first = set.take_first();
        int64_t expiry = ticks_to_time_point(first.value);
        if (expiry <= clock.now_ns()) {
            fire(set, first);
            continue;
        }
        if (clock.wait_until_ns(t.action_sem, expiry) && t.actions.try_dequeue(action)) {
            if (std::holds_alternative<StopTimersAction>(action)) {
                return;
            }
            // Put back before the action runs, so that a removal or re-arming of this same timer
            // finds it. In the other order a removed timer would come back.
            set.add(first);
            perform(set, action);
            continue;
        }
        // The deadline passed (or the clock woke us with no action).
        if (expiry <= clock.now_ns()) {
            fire(set, first);
        } else {
            set.add(first);
        }
    }
}

}  // namespace

int32_t set_timer(uint8_t* rdram, uint32_t timer, uint64_t countdown, uint64_t interval, uint32_t queue,
                  uint32_t message) {
    uint64_t value = clock_ticks() + (countdown != 0 ? countdown : interval);
    store_host_u64(rdram, timer + kTimerInterval, interval);
    store_host_u64(rdram, timer + kTimerValue, value);
    vuderu::store_u32(rdram, timer + kTimerQueue, queue);
    vuderu::store_u32(rdram, timer + kTimerMessage, message);
    post_action(AddTimerAction{timer, value, interval, queue, message});
    return 0;
}

// Returns before the removal is carried out, so a timer expiring at that moment can still post its
// message.
int32_t stop_timer(uint8_t*, uint32_t timer) {
    post_action(RemoveTimerAction{timer});
    return 0;
}

// A second call needs stop_timers in between, since assigning to a std::thread that is still
// joinable terminates the program.
void init_timers(uint8_t*) { timer_thread().thread = std::thread(timer_loop); }

void stop_timers() {
    detail::TimersState& t = timer_thread();
    if (t.thread.joinable()) {
        post_action(StopTimersAction{});
        t.thread.join();
        // Anything posted after the stop is dropped with the thread's set.
        TimerAction action;
        while (t.action_sem.tryWait()) {
            t.actions.try_dequeue(action);
        }
    }
}

}  // namespace n64os
