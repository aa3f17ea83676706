#pragma once
// The records of function pointers through which the emulation reaches the
// renderer, audio, input, window and error reporting, all filled by the port.
// A null member means the function is not provided.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "os/renderer_context.h"
#include "rsp/rsp_state.h"
#include "os/ultra_types.h"

namespace n64os {

// A native window; no window yet: null handle and thread id 0xFFFFFFFF.
struct WindowHandle {
    void* window = nullptr;
    uint32_t thread_id = 0xFFFFFFFFu;
};

struct RspCallbacks {
    void (*init)() = nullptr;
    bool (*run_task)(uint8_t* rdram, const OSTask* task) = nullptr;
};

struct RendererCallbacks {
    std::unique_ptr<renderer::RendererContext> (*create_render_context)(uint8_t* rdram, WindowHandle window,
                                                                        bool developer_mode) = nullptr;
    std::string (*get_graphics_api_name)(int api) = nullptr;
};

struct AudioCallbacks {
    void (*queue_samples)(int16_t* samples, size_t sample_count) = nullptr;
    size_t (*get_frames_remaining)() = nullptr;
    void (*set_frequency)(uint32_t rate) = nullptr;
};

struct InputCallbacks {
    void (*poll_input)() = nullptr;
    bool (*get_input)(int controller, uint16_t* buttons, float* x, float* y) = nullptr;
    void (*set_rumble)(int controller, bool on) = nullptr;
    // Low 32 bits: 0 no device, 1 controller; high 32 bits: 0 no accessory,
    // 1 Rumble Pak, 2 Controller Pak.
    uint64_t (*get_connected_device_info)(int controller) = nullptr;
};

struct GfxCallbacks {
    void* (*create_gfx)() = nullptr;
    WindowHandle (*create_window)(void* gfx) = nullptr;
    void (*update_gfx)(void* gfx) = nullptr;
};

struct EventCallbacks {
    void (*vi_callback)() = nullptr;
    void (*gfx_init_callback)() = nullptr;
};

struct ErrorCallbacks {
    void (*message_box)(const char* message) = nullptr;
};

struct ThreadCallbacks {
    std::string (*get_game_thread_name)(const OSThread* thread) = nullptr;
};

// An RSP microcode function: (RDRAM, microcode address) -> exit reason, 1 normal.
using RspUcodeFunc = ::RspUcodeFunc;
struct RspMicrocodeCallbacks {
    RspUcodeFunc* (*get_rsp_microcode)(const OSTask* task) = nullptr;
};

// Installs the sets (the gfx set is accepted and not kept). Called once
// before any thread of the emulation runs.
void set_callbacks(const RspCallbacks& rsp, const RendererCallbacks& renderer, const AudioCallbacks& audio,
                   const InputCallbacks& input, const GfxCallbacks& gfx, const EventCallbacks& events,
                   const ErrorCallbacks& error, const ThreadCallbacks& threads);

const RspCallbacks& rsp_callbacks();
const AudioCallbacks& audio_callbacks();
const InputCallbacks& input_callbacks();
const EventCallbacks& event_callbacks();
const ErrorCallbacks& error_callbacks();
const ThreadCallbacks& thread_callbacks();

// On the runtime's Game Start Thread: marks it as main thread, starts the
// event threads with the renderer (throws when the renderer cannot start),
// the timer thread, audio and the thread reaper, in that order.
void preinit(uint8_t* rdram, WindowHandle window);

// The renderer callback's context; without one, reports the missing callback
// and ends the process with status 1.
std::unique_ptr<renderer::RendererContext> create_render_context(uint8_t* rdram, WindowHandle window,
                                                                 bool developer_mode);
std::string get_graphics_api_name(int api);

}  // namespace n64os
