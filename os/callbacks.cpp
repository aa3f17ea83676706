#include "os/callbacks.h"

#include <mutex>

#include "os/audio.h"
#include "os/errors.h"
#include "os/events.h"
#include "os/threads.h"
#include "os/timers.h"

namespace n64os {
namespace {
RspCallbacks g_rsp;
RendererCallbacks g_renderer;
AudioCallbacks g_audio;
InputCallbacks g_input;
EventCallbacks g_events;
ErrorCallbacks g_error;
ThreadCallbacks g_threads;

std::mutex g_config_mutex;
renderer::GraphicsConfig g_config;
}  // namespace

void set_callbacks(const RspCallbacks& rsp, const RendererCallbacks& renderer, const AudioCallbacks& audio,
                   const InputCallbacks& input, const GfxCallbacks&, const EventCallbacks& events,
                   const ErrorCallbacks& error, const ThreadCallbacks& threads) {
    g_rsp = rsp;
    g_renderer = renderer;
    g_audio = audio;
    g_input = input;
    g_events = events;
    g_error = error;
    g_threads = threads;
}

const RspCallbacks& rsp_callbacks() { return g_rsp; }
const RendererCallbacks& renderer_callbacks() { return g_renderer; }
const AudioCallbacks& audio_callbacks() { return g_audio; }
const InputCallbacks& input_callbacks() { return g_input; }
const EventCallbacks& event_callbacks() { return g_events; }
const ErrorCallbacks& error_callbacks() { return g_error; }
const ThreadCallbacks& thread_callbacks() { return g_threads; }

void preinit(uint8_t* rdram, WindowHandle window) {
    set_main_thread();
    init_events(rdram, window);
    init_timers(rdram);
    init_audio();
    start_thread_reaper();
}

std::unique_ptr<renderer::RendererContext> create_render_context(uint8_t* rdram, WindowHandle window,
                                                                 bool developer_mode) {
    if (g_renderer.create_render_context == nullptr) {
        report_error("[Error] The mandatory render callback `create_render_context` was not registered");
        N64OS_FATAL_EXIT(1);
    }
    return g_renderer.create_render_context(rdram, window, developer_mode);
}

std::string get_graphics_api_name(int api) {
    if (g_renderer.get_graphics_api_name != nullptr) {
        return g_renderer.get_graphics_api_name(api);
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
        std::lock_guard lock(g_config_mutex);
        g_config.developer_mode = config.developer_mode;
        g_config.res_option = config.res_option;
        g_config.wm_option = config.wm_option;
        g_config.hr_option = config.hr_option;
        g_config.api_option = config.api_option;
        g_config.ar_option = config.ar_option;
        g_config.msaa_option = config.msaa_option;
        g_config.rr_option = config.rr_option;
        g_config.hpfb_option = config.hpfb_option;
        g_config.rr_manual_value = config.rr_manual_value;
        g_config.ds_option = config.ds_option;
        g_config.reserved_a = config.reserved_a;
        g_config.reserved_b = config.reserved_b;
    }
    queue_config_update();
}

const GraphicsConfig& get_graphics_config() {
    std::lock_guard lock(g_config_mutex);
    return g_config;
}

GraphicsConfig graphics_config_snapshot() {
    std::lock_guard lock(g_config_mutex);
    return g_config;
}

}  // namespace renderer
}  // namespace n64os
