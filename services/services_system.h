#pragma once
// The one owner of the services' state for a run: the save file's buffer, path
// and writer thread (services/save_data_state.h). The run sequence creates one
// and installs it for the run; a test installs a fresh one to start clean. The
// save writer is joined before `vuderu::start` returns (`stop_saving`).
//
// Left outside, as the process's: the start-step hook (a seam the test build's
// game sets once, before a run's owners exist), the PI DMA's warnings of
// reads past the dump or RDRAM (told once per process) and whether the save
// file's exit action was added (the exit actions run once per process).

#include "common/installed_owner.h"
#include "services/save_data_state.h"

namespace vuderu {

class ServicesSystem {
public:
    ServicesSystem() = default;
    ServicesSystem(const ServicesSystem&) = delete;
    ServicesSystem& operator=(const ServicesSystem&) = delete;

    detail::SaveState save;
};

// The installed owner. The services are reached from the game's threads (the
// SDK replacements carry only RDRAM and a register context), the save writer,
// the exit actions and the Game Start Thread, none of which can be handed an
// object. Until one is installed a process-wide owner stands in.
inline ServicesSystem& services_system() { return cvowner::InstalledOwner<ServicesSystem>::current(); }

// Installs an owner for its lifetime and puts back the one before. Every
// thread that uses the owner must be done before it goes.
using InstalledServicesSystem = cvowner::InstalledOwner<ServicesSystem>;

}  // namespace vuderu
