#pragma once
// What the runtime's start and shutdown share with the emulation's threads
// (kept in the OS emulation's owner): the exit flag and the semaphore that lets
// the Gfx thread stop the renderer.
#include "os/lock_free.h"

namespace n64os {

// The runtime's exit flag. Once set, every scheduling call unwinds the calling
// game thread and the event threads end at their next turn.
bool exit_requested();
void request_exit();

// Signalled once by the runtime's main thread after its loop ends; the Gfx
// thread waits on it before it stops the renderer.
moodycamel::LightweightSemaphore& renderer_stop_semaphore();

}  // namespace n64os
