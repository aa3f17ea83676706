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
// game" into "quit", forgets the current game and calls the quit hook. A start
// refused meanwhile (its box up while the quit came) ends the Game Start
// Thread once the box is closed, and the runtime shuts down as after any quit.
void quit();

// Called by quit() on the quitting thread, after the exit request: the port
// closes the boxes and dialogs that hold threads the shutdown waits for. Null:
// none.
using QuitHook = void (*)();
void set_quit_hook(QuitHook hook);

// The steps of a game's start on the Game Start Thread, in order. A quit seen
// at any of them ends the start there, as a quit during the game ends the game:
// the game is not entered and the runtime shuts down in order.
enum class StartStep {
    GameChosen,     // the started game's id was read
    DumpOpened,     // its stored dump is open
    GamePrepared,   // RDRAM prepared and the game's on-init hook run
    ModsLoaded,     // the enabled mods are loaded
    SavingStarted,  // the runtime heap and the save writer are set up; the entry comes next
};
inline constexpr StartStep kStartSteps[] = {StartStep::GameChosen, StartStep::DumpOpened, StartStep::GamePrepared,
                                            StartStep::ModsLoaded, StartStep::SavingStarted};
// "game chosen", "dump opened", "game prepared", "mods loaded", "saving started".
const char* start_step_name(StartStep step);

// Test seam: called on the Game Start Thread as it reaches each step, before
// it looks for a quit (a test quits there). Null: none.
using StartStepHook = void (*)(StartStep step);
void set_start_step_hook(StartStepHook hook);

// Prepares RDRAM for a game entered at `entry`: the sections back at their
// link addresses with the boot segment's loaded, the boot segment's bytes read
// from the dump, the patch data, FR=0 float mode in `ctx`, the boot globals.
void init_game(uint8_t* rdram, vuderu_context* ctx, uint32_t entry);

}  // namespace vuderu
