#pragma once
// The one owner of the OS emulation's state: the callback sets and graphics
// configuration, the event threads and their queues, the scheduler and thread
// reaper, the timer thread, the external queue, the exit flag, the clock the
// emulation follows, the controller count and the audio rate. The program's
// run sequence creates one and installs it for the run; a test installs a
// fresh one to start clean.
//
// Left outside, as the process's: the wall clock (clock.cpp), which counts from
// the program's start and holds nothing of a run; the clock source above picks
// it when none is set.

#include <atomic>
#include <cstdint>

#include "common/installed_owner.h"
#include "os/callbacks_state.h"
#include "os/clock.h"
#include "os/events_state.h"
#include "os/lock_free.h"
#include "os/message_queue_state.h"
#include "os/threads_state.h"
#include "os/timers_state.h"

namespace n64os {

class OsSystem {
public:
    OsSystem() = default;
    OsSystem(const OsSystem&) = delete;
    OsSystem& operator=(const OsSystem&) = delete;

    detail::CallbacksState callbacks;
    detail::EventsState events;
    detail::SchedulerState scheduler;
    detail::TimersState timers;
    detail::ExternalMessagesState external;

    std::atomic<bool> exit_requested{false};
    moodycamel::LightweightSemaphore renderer_stop{0};

    std::atomic<ClockSource*> clock_source{nullptr};  // null: the wall clock
    std::atomic<int64_t> time_offset{0};              // count ticks behind the clock (osSetTime)
    std::atomic<uint32_t> controllers{0};
    std::atomic<uint32_t> audio_rate{48000};
};

// The installed owner. The emulation is reached from the game's threads (the
// SDK calls of generated code, which carry only RDRAM and a register context),
// from the VI, SP task, Gfx, timer and reaper threads it starts, from the port's
// callbacks and from the runtime's start; none of them can be handed an
// object, so they find the owner here. Until one is installed (test programs
// that never install one, code before or after a run) a process-wide owner
// stands in.
inline OsSystem& os_system() { return cvowner::InstalledOwner<OsSystem>::current(); }

// Installs an owner for its lifetime and puts back the one before. Every
// thread that uses the owner must be done before it goes.
using InstalledOsSystem = cvowner::InstalledOwner<OsSystem>;

}  // namespace n64os
