#include "os/os_system.h"

namespace n64os {
namespace {

std::atomic<OsSystem*> installed{nullptr};

OsSystem& stand_in() {
    static OsSystem system;
    return system;
}

}  // namespace

OsSystem& os_system() {
    OsSystem* system = installed.load(std::memory_order_acquire);
    return system != nullptr ? *system : stand_in();
}

InstalledOsSystem::InstalledOsSystem(OsSystem& system)
    : previous_(installed.exchange(&system, std::memory_order_acq_rel)) {}

// Restores the owner saved at construction, so nested installations must end in reverse order.
InstalledOsSystem::~InstalledOsSystem() { installed.store(previous_, std::memory_order_release); }

}  // namespace n64os
