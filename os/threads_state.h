#pragma once
// The scheduler's state, a member of the OS emulation's owner: the running
// queue's word, the game threads whose host thread lives and the reaper that
// joins them.

#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "os/lock_free.h"
#include "os/threads.h"

namespace n64os::detail {

struct SchedulerState {
    // The word of the running queue (a host word, named kRunningQueue).
    uint32_t running_queue = 0;

    std::mutex mutex;
    std::unordered_set<UltraThreadContext*> live;
    bool reaper_exit = false;
    std::thread reaper;
    moodycamel::BlockingConcurrentQueue<UltraThreadContext*> reaper_queue{192};
};

}  // namespace n64os::detail
