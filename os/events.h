#pragma once
// The N64's video interface, RSP and RDP as the game sees them, served by
// three host threads: the "VI Thread" (retraces at 60 per second), the
// "SP Task Thread" (RSP tasks other than graphics) and the "Gfx Thread" (the
// renderer context: display lists, screen updates, configuration changes).
#include <array>
#include <cstdint>

#include "os/callbacks.h"

namespace n64os {

// Event numbers of `set_event_message`.
inline constexpr int32_t kEventSp = 4;
inline constexpr int32_t kEventSi = 5;
inline constexpr int32_t kEventAi = 6;
inline constexpr int32_t kEventDp = 9;

// VI register indices, in the N64's order.
enum ViRegister : size_t {
    VI_STATUS, VI_ORIGIN, VI_WIDTH, VI_V_INTR, VI_V_CURRENT, VI_BURST, VI_V_SYNC, VI_H_SYNC, VI_LEAP,
    VI_H_START, VI_V_START, VI_V_BURST, VI_X_SCALE, VI_Y_SCALE, kViRegisterCount
};
using ViRegisters = std::array<uint32_t, kViRegisterCount>;

// Game-side operations (on the running game thread).
void set_event_message(int32_t event, uint32_t queue, uint32_t message);
void set_vi_event(uint32_t queue, uint32_t message, uint32_t retrace_count);
void vi_set_mode(uint8_t* rdram, uint32_t mode);
void vi_set_special_features(uint32_t flags);
void vi_black(bool black);
void vi_repeat_line(bool repeat);
void vi_swap_buffer(uint32_t framebuffer);
uint32_t vi_get_next_framebuffer();
uint32_t vi_get_current_framebuffer();
// A graphics task goes (as a copy) to the Gfx thread, any other (in place) to
// the SP task thread.
void submit_rsp_task(uint8_t* rdram, uint32_t task);
void send_si_message();

// The renderer-visible VI registers (written by the Gfx thread only).
const uint32_t* get_vi_registers();
// The retraces the screen update the Gfx thread is making stands for: 1 while
// it keeps up with them, more when it fell behind and the updates between were
// left out (only the latest registers are shown). Read by the renderer during
// `update_screen`, where it counts the game's frame intervals.
uint32_t screen_update_retraces();
// Screen updates queued to the Gfx thread or being made: never more than two.
int screen_updates_in_hand();
int get_target_framerate(int game_rate);
int get_display_framerate();
float get_resolution_scale();

// Start (pre-initialisation) and end (shutdown, after the exit flag is set and
// the renderer-stop semaphore signalled).
void init_events(uint8_t* rdram, WindowHandle window);
void join_event_threads();

// Queues a configuration change to the Gfx thread.
void queue_config_update();

// Computes the VI registers a ViState-like setting gives (used by the VI
// thread; exposed for tests).
struct ViSettings {
    const OSViMode* mode = nullptr;
    uint32_t framebuffer = 0;
    uint32_t flags = 0;    // 0x20 black, 0x40 repeat line
    uint32_t control = 0;
};
ViRegisters compute_vi_registers(const ViSettings& s);

}  // namespace n64os
