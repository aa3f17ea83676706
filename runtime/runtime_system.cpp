/*
 * Finds the current RuntimeSystem through one atomic pointer, with a lazily built static one used
 * while none is installed. Installations must end in reverse order, because each destructor
 * restores the pointer its constructor replaced.
 */
#include "runtime/runtime_system.h"

namespace vuderu {
namespace {

std::atomic<RuntimeSystem*> installed{nullptr};

RuntimeSystem& stand_in() {
    static RuntimeSystem system;
    return system;
}

}  // namespace

RuntimeSystem& runtime_system() {
    RuntimeSystem* system = installed.load(std::memory_order_acquire);
    return system != nullptr ? *system : stand_in();
}

InstalledRuntimeSystem::InstalledRuntimeSystem(RuntimeSystem& system)
    : previous_(installed.exchange(&system, std::memory_order_acq_rel)) {}

InstalledRuntimeSystem::~InstalledRuntimeSystem() { installed.store(previous_, std::memory_order_release); }

}  // namespace vuderu
