/*
 * Keeps the installed callback sets and the graphics configuration in one state object owned by
 * os_system(), and starts the runtime's services on top of it. set_callbacks fills the sets, and
 * the accessors then return references into that state instead of copies. The sets are read
 * without a lock, so they must be installed before other threads use them. The configuration can
 * change later and has its own mutex.
 */
#include "os/callbacks.h"

#include <mutex>

#include "os/audio.h"
#include "os/errors.h"
#include "os/events.h"
#include "os/os_system.h"
#include "os/threads.h"
#include "os/timers.h"

namespace n64os {
namespace {
detail::CallbacksState& callback_sets() { return os_system().callbacks; }
}  // namespace

void set_callbacks(const RspCallbacks& rsp, const RendererCallbacks& renderer, const AudioCallbacks& audio,
                   const InputCallbacks& input, const GfxCallbacks&, const EventCallbacks& events,
                   const ErrorCallbacks& error, const ThreadCallbacks& threads) {
    detail::CallbacksState& s = callback_sets();
    s.rsp = rsp;
    s.renderer = renderer;
    s.audio = audio;
    s.input = input;
    s.events = events;
    s.error = error;
    s.threads = threads;
}

const RspCallbacks& rsp_callbacks() { return callback_sets().rsp; }
const AudioCallbacks& audio_callbacks() { return callback_sets().audio; }
const InputCallbacks& input_callbacks() { return callback_sets().input; }
const EventCallbacks& event_callbacks() { return callback_sets().events; }
const ErrorCallbacks& error_callbacks() { return callback_sets().error; }
const ThreadCallbacks& thread_callbacks() { return callback_sets().threads; }

void preinit(uint8_t* rdram, WindowHandle window) {
    set_main_thread();
    init_events(rdram, window);
    init_timers(rdram);
    // This reaches the port's set_frequency through audio_callbacks(), so set_callbacks must have
    // run by now for the port to receive the initial rate.
    init_audio();
    start_thread_reaper();
}

std::unique_ptr<renderer::RendererContext> create_render_context(uint8_t* rdram, WindowHandle window,
                                                                 bool developer_mode) {
    const RendererCallbacks& set = callback_sets().renderer;
    if (set.create_render_context == nullptr) {
        report_error("[Error] The mandatory render callback `create_render_context` was not registered");
        N64OS_FATAL_EXIT(1);
    }
    return set.create_render_context(rdram, window, developer_mode);
}

std::string get_graphics_api_name(int api) {
    // The port's own naming takes precedence; the built-in names serve only when it supplied no
    // function.
    if (auto name = callback_sets().renderer.get_graphics_api_name) {
        return name(api);
    }
    switch (api) {
        case renderer::kApiAuto: return "Auto";
        case renderer::kApiD3D12: return "D3D12";
        case renderer::kApiVulkan: return "Vulkan";
        case renderer::kApiMetal: return "Metal";
        default: return "[Unknown graphics API]";
    }
}

namespace renderer {

void set_graphics_config(const GraphicsConfig& config) {
    {
        detail::CallbacksState& s = callback_sets();
        // Holding the mutex across all the assignments keeps a snapshot from mixing old and new
        // options. The enclosing block ends the lock before the update is queued, so
        // queue_config_update runs without config_mutex held.
        std::lock_guard lock(s.config_mutex);
        s.config.developer_mode = config.developer_mode;
        s.config.res_option = config.res_option;
        s.config.wm_option = config.wm_option;
        s.config.hr_option = config.hr_option;
        s.config.api_option = config.api_option;
        s.config.ar_option = config.ar_option;
        s.config.msaa_option = config.msaa_option;
        s.config.rr_option = config.rr_option;
        s.config.hpfb_option = config.hpfb_option;
        s.config.rr_manual_value = config.rr_manual_value;
        s.config.ds_option = config.ds_option;
        s.config.reserved_a = config.reserved_a;
        s.config.reserved_b = config.reserved_b;
    }
    queue_config_update();
}

const GraphicsConfig& get_graphics_config() {
    detail::CallbacksState& s = callback_sets();
    std::lock_guard lock(s.config_mutex);
    return s.config;
}

GraphicsConfig graphics_config_snapshot() {
    detail::CallbacksState& s = callback_sets();
    std::lock_guard lock(s.config_mutex);
    // The returned copy is constructed before the lock is released, so the caller gets one
    // consistent set of options that later updates leave unchanged.
    return s.config;
}

}  // namespace renderer
}  // namespace n64os
