#pragma once
// What the OS tests' waits and ends share.
//
// A wait for what a thread of the emulation says it did (a log entry, a retrace
// callback, a renderer record) ends as soon as it is said; its limit only tells a
// hang from a slow machine, so it lies far beyond what any load makes of a
// thread's wake-up, and short of the test program's own time limit so that the
// tests after a hung one still run. A loaded machine is then only slower.
//
// `OsThreadsEnded` ends every thread the emulation started, as the runtime's
// shutdown does, when it goes: a test that starts them (pre-initialisation, the
// event threads) holds one after the clock, the RDRAM and whatever its game
// threads use, so that an assertion that leaves the test early still joins them.
// A joinable thread that goes with the emulation's owner ends the whole test
// program, and every later test with it.
#include <chrono>

#include "os/events.h"
#include "os/runtime_state.h"
#include "os/threads.h"
#include "os/timers.h"

namespace cvtest {

inline constexpr std::chrono::seconds kHangLimit{120};

class OsThreadsEnded {
public:
    OsThreadsEnded() = default;
    OsThreadsEnded(const OsThreadsEnded&) = delete;
    OsThreadsEnded& operator=(const OsThreadsEnded&) = delete;
    // Each step does nothing for a thread that is not running, so the test may
    // have ended them itself (its own shutdown is what it checks).
    ~OsThreadsEnded() {
        n64os::request_exit();
        n64os::renderer_stop_semaphore().signal();
        n64os::join_event_threads();
        n64os::stop_thread_reaper();
        n64os::stop_timers();
    }
};

}  // namespace cvtest
