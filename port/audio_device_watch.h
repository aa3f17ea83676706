#pragma once
// The output device going away (headphones unplugged, a USB interface switched
// off, the sound server restarted): SDL stops the device and reports it on the
// event pump; the main thread closes it and opens the default device again, at
// once and then at most once a second while none can be opened, saying so once
// each way. The game's audio thread never waits for any of it: meanwhile its
// buffers are dropped (port/audio_callbacks.cpp).
#include <cstdint>

namespace cv {

// The input event path's hook: SDL reported `device_id` removed. Main thread.
void audio_device_removed(uint32_t device_id, bool capture);

// The main thread's step, every tick: closes a removed device, retries the open.
void maintain_audio_device(uint64_t now_ns);
// True from the removal of the device until one is open again.
bool audio_device_lost();

// At shutdown, once the game's threads have stopped and before SDL quits:
// closes the device, says how the stream went and completes the dump.
void shutdown_audio_output();

}  // namespace cv
