#include "os/runtime_state.h"

#include <atomic>

#include "os/clock.h"
#include "os/os_system.h"

namespace n64os {

bool exit_requested() { return os_system().exit_requested.load(std::memory_order_acquire); }

void request_exit() {
    os_system().exit_requested.store(true, std::memory_order_release);
    // A manual clock holds sleepers until time moves; let them see the flag.
    clock_source().interrupt_sleepers();
}

moodycamel::LightweightSemaphore& renderer_stop_semaphore() { return os_system().renderer_stop; }

}  // namespace n64os
