#pragma once
// The timer thread's state, a member of the OS emulation's owner: the actions
// game threads post to it and the thread itself.

#include <cstdint>
#include <thread>
#include <variant>

#include "os/lock_free.h"

namespace n64os::detail {

// The record's fields travel with the action: the timer thread never reads a
// record that the game may be re-arming at the same moment.
struct AddTimerAction {
    uint32_t timer;
    uint64_t value;
    uint64_t interval;
    uint32_t queue;
    uint32_t message;
};
struct RemoveTimerAction {
    uint32_t timer;
};
struct StopTimersAction {};
using TimerAction = std::variant<AddTimerAction, RemoveTimerAction, StopTimersAction>;

struct TimersState {
    moodycamel::ConcurrentQueue<TimerAction> actions{64};
    moodycamel::LightweightSemaphore action_sem{0};
    std::thread thread;
};

}  // namespace n64os::detail
