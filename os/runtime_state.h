#pragma once
// Process state that the runtime's start and shutdown share with the
// emulation's threads: the exit flag and the semaphore that lets the Gfx
// thread stop the renderer.
#include "os/lock_free.h"

namespace n64os {

// The runtime's exit flag. Once set, every scheduling call unwinds the calling
// game thread and the event threads end at their next turn.
bool exit_requested();
void request_exit();
// Clears the flag for a fresh run in the same process (all threads of the
// previous run must have been joined).
void clear_exit_request();

// Signalled once by the runtime's main thread after its loop ends; the Gfx
// thread waits on it before it stops the renderer.
moodycamel::LightweightSemaphore& renderer_stop_semaphore();

}  // namespace n64os
