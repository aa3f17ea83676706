#pragma once
// The runtime's start and shutdown. `start` installs the callback sets, opens
// the window, prepares and scans the mods, reserves the RDRAM window, starts
// the "Game Start Thread" and then runs the window loop on the calling thread
// until the runtime's exit flag is set; it then stops and joins every thread
// it started and releases RDRAM.
//
// The Game Start Thread brings up the OS emulation (graphics, SP task and VI
// threads, timers, audio, thread reaper), waits until a game is started, loads
// its stored dump, prepares RDRAM, runs the game's on-init hook, loads mods,
// sets up the runtime heap and the saves, and enters the game.

#include <cstdint>
#include <string>

#include "os/callbacks.h"
#include "runtime/rsp_tasks.h"
#include "runtime/version_number.h"
#include "runtime/vuderu_context.h"

namespace vuderu {

// Which kinds of event message wait for room in a full queue instead of being dropped.
struct MessageRequeueFlags {
    uint8_t timer = 0;
    uint8_t sp = 0;
    uint8_t si = 0;
    uint8_t ai = 0;
    uint8_t vi = 0;
    uint8_t pi = 0;
    uint8_t dp = 0;
};

struct StartRecord {
    int argc = 0;
    char** argv = nullptr;
    VersionNumber project_version;
    n64os::WindowHandle window;
    RspMicrocodeChooser rsp_microcode_chooser = nullptr;
    n64os::RendererCallbacks renderer;
    n64os::AudioCallbacks audio;
    n64os::InputCallbacks input;
    n64os::GfxCallbacks gfx;
    n64os::EventCallbacks events;
    n64os::ErrorCallbacks error;
    n64os::ThreadCallbacks threads;
    MessageRequeueFlags requeue;
};

// N64 addresses the game's start fixes.
inline constexpr uint32_t kPatchDataAddress = 0x80801000u;
inline constexpr uint32_t kModMemoryStart = 0x81000000u;

// Runs the runtime until it shuts down. Returns 0 after a normal shutdown, and
// 1 when the RDRAM window could not be reserved ("Failed to allocate memory!"
// is reported; nothing was started). A mods folder that cannot be created
// throws std::filesystem::filesystem_error.
int start(const StartRecord& record);

// Asks the runtime to shut down: sets the exit flag, turns a status of "no
// game" into "quit" and forgets the current game.
void quit();

// Prepares RDRAM for a game entered at `entry`: the sections back at their
// link addresses with the boot segment's loaded, the boot segment's bytes read
// from the dump, the patch data, FR=0 float mode in `ctx`, the boot globals.
void init_game(uint8_t* rdram, vuderu_context* ctx, uint32_t entry);

}  // namespace vuderu
