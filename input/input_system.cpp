/*
 * Holds one atomic pointer to the current input state and falls back to a function-local static
 * while that pointer is null.
 */
#include "input/input_system.h"

#include <atomic>

namespace vuderuinput {
namespace {

std::atomic<InputSystem*> installed{nullptr};

InputSystem& stand_in() {
    static InputSystem system;
    return system;
}

}  // namespace

InputSystem& input_system() {
    InputSystem* system = installed.load(std::memory_order_acquire);
    return system != nullptr ? *system : stand_in();
}

InstalledInputSystem::InstalledInputSystem(InputSystem& system)
    : previous_(installed.exchange(&system, std::memory_order_acq_rel)) {}

// Nested installers must end in reverse order, or a stale owner comes back.
InstalledInputSystem::~InstalledInputSystem() { installed.store(previous_, std::memory_order_release); }

}  // namespace vuderuinput
