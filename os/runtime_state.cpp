#include "os/runtime_state.h"

#include <atomic>

#include "os/clock.h"

namespace n64os {
namespace {
std::atomic<bool> g_exit{false};
}  // namespace

bool exit_requested() { return g_exit.load(std::memory_order_acquire); }

void request_exit() {
    g_exit.store(true, std::memory_order_release);
    // A manual clock holds sleepers until time moves; let them see the flag.
    clock_source().interrupt_sleepers();
}

void clear_exit_request() { g_exit.store(false, std::memory_order_release); }

moodycamel::LightweightSemaphore& renderer_stop_semaphore() {
    static moodycamel::LightweightSemaphore sem{0};
    return sem;
}

}  // namespace n64os
