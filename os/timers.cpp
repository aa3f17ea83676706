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
#include "runtime/rdram.h"

namespace n64os {
namespace {

struct AddTimerAction {
    uint32_t timer;
};
struct RemoveTimerAction {
    uint32_t timer;
};
struct StopTimersAction {};
using TimerAction = std::variant<AddTimerAction, RemoveTimerAction, StopTimersAction>;

moodycamel::ConcurrentQueue<TimerAction> g_actions{64};
moodycamel::LightweightSemaphore g_action_sem{0};
std::thread g_timer_thread;

uint64_t load_host_u64(uint8_t* rdram, uint32_t addr) {
    uint64_t v;
    std::memcpy(&v, vuderu::rdram_at(rdram, addr), 8);
    return v;
}
void store_host_u64(uint8_t* rdram, uint32_t addr, uint64_t v) {
    std::memcpy(vuderu::rdram_at(rdram, addr), &v, 8);
}

void post_action(const TimerAction& action) {
    g_actions.enqueue(action);
    g_action_sem.signal();
}

// The armed timers, ordered by expiry value and then by address. Each entry
// keeps the value it was armed with, so re-arming a timer that is already
// armed moves it instead of corrupting the order.
class TimerSet {
public:
    void add(uint8_t* rdram, uint32_t timer) {
        remove(timer);
        uint64_t value = load_host_u64(rdram, timer + kTimerValue);
        order_.emplace(value, timer);
        values_[timer] = value;
    }
    void remove(uint32_t timer) {
        auto it = values_.find(timer);
        if (it != values_.end()) {
            order_.erase({it->second, timer});
            values_.erase(it);
        }
    }
    bool empty() const { return order_.empty(); }
    std::pair<uint64_t, uint32_t> take_first() {
        auto first = *order_.begin();
        order_.erase(order_.begin());
        values_.erase(first.second);
        return first;
    }
    void put_back(std::pair<uint64_t, uint32_t> entry) {
        order_.insert(entry);
        values_[entry.second] = entry.first;
    }

private:
    std::set<std::pair<uint64_t, uint32_t>> order_;
    std::unordered_map<uint32_t, uint64_t> values_;
};

// Performs one action; false for stop.
bool perform(uint8_t* rdram, TimerSet& set, const TimerAction& action) {
    if (auto* add = std::get_if<AddTimerAction>(&action)) {
        set.add(rdram, add->timer);
    } else if (auto* remove = std::get_if<RemoveTimerAction>(&action)) {
        set.remove(remove->timer);
    } else {
        return false;
    }
    return true;
}

void fire(uint8_t* rdram, TimerSet& set, uint32_t timer) {
    uint32_t queue = vuderu::load_u32(rdram, timer + kTimerQueue);
    uint32_t message = vuderu::load_u32(rdram, timer + kTimerMessage);
    post_event_message(queue, message, false, EventKind::Timer);
    uint64_t interval = load_host_u64(rdram, timer + kTimerInterval);
    if (interval != 0) {
        // Re-armed from the moment it fired: lateness is not caught up.
        store_host_u64(rdram, timer + kTimerValue, interval + clock_ticks());
        set.add(rdram, timer);
    }
}

void timer_loop(uint8_t* rdram) {
    set_host_thread_name("Timer Thread");
    set_host_thread_priority(3);
    TimerSet set;
    ClockSource& clock = clock_source();
    TimerAction action;
    for (;;) {
        while (g_action_sem.tryWait()) {
            if (g_actions.try_dequeue(action) && !perform(rdram, set, action)) {
                return;
            }
        }
        while (set.empty()) {
            g_action_sem.wait();
            if (g_actions.try_dequeue(action) && !perform(rdram, set, action)) {
                return;
            }
        }
        auto first = set.take_first();
        int64_t expiry = ticks_to_time_point(first.first);
        if (expiry <= clock.now_ns()) {
            fire(rdram, set, first.second);
            continue;
        }
        if (clock.wait_until_ns(g_action_sem, expiry) && g_actions.try_dequeue(action)) {
            if (std::holds_alternative<StopTimersAction>(action)) {
                return;
            }
            set.put_back(first);
            perform(rdram, set, action);
            continue;
        }
        // The deadline passed (or the clock woke us with no action).
        if (expiry <= clock.now_ns()) {
            fire(rdram, set, first.second);
        } else {
            set.put_back(first);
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
    post_action(AddTimerAction{timer});
    return 0;
}

int32_t stop_timer(uint8_t*, uint32_t timer) {
    post_action(RemoveTimerAction{timer});
    return 0;
}

void init_timers(uint8_t* rdram) { g_timer_thread = std::thread(timer_loop, rdram); }

void stop_timers() {
    if (g_timer_thread.joinable()) {
        post_action(StopTimersAction{});
        g_timer_thread.join();
        // Anything posted after the stop is dropped with the thread's set.
        TimerAction action;
        while (g_action_sem.tryWait()) {
            g_actions.try_dequeue(action);
        }
    }
}

}  // namespace n64os
