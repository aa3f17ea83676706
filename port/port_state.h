#pragma once
// The port's smaller records of a run: the window, the code sections loaded,
// the texture packs switched on, the controllers opened, the scripted input,
// the menus' frame thread, the render-target rebuilder and what the renderer
// context hands the renderer beside RDRAM.

#include <SDL2/SDL_video.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "port/controller_discovery.h"
#include "port/file_loader_hooks.h"
#include "port/frame_callbacks.h"
#include "port/frontend_hooks.h"
#include "port/input_script.h"
#include "port/texture_packs.h"

namespace cv::detail {

struct WindowState {
    std::atomic<SDL_Window*> window{nullptr};
    uint64_t ticks = 0;  // main loop ticks, main thread only
    // The thread that pumps SDL's events (the first to poll input).
    std::atomic<std::thread::id> pump_thread{};
};

struct LoaderState {
    std::atomic<uint8_t*> rdram{nullptr};
    // Per row: 0 while its section is not loaded, else where it was loaded.
    std::array<uint32_t, kCodeFileRows> loaded_overlays{};
    std::mutex loaded_overlays_mutex;
    unsigned ai_buffer_calls = 0;  // the audio thread is the only caller
    // Game threads start one at a time under the cooperative scheduling.
    int game_threads = 0;
};

struct TexturePacksState {
    // Never held while the registry or the renderer is called.
    std::mutex mutex;
    std::vector<texture_packs::EnabledPack> packs;
};

struct ControllersState {
    std::mutex discovery_mutex;
    ControllerDiscovery discovery;
    std::mutex script_mutex;
    InputScript script;
    std::optional<uint64_t> script_time_origin_ms;
};

struct FrontendState {
    std::mutex rebuilder_mutex;
    RenderTargetRebuilder rebuilder;
    // The menus' frame thread.
    std::mutex ui_frames_mutex;
    std::condition_variable ui_frames_wake;
    bool ui_frames_stop = false;
    std::thread ui_frames_thread;
};

struct FrameAdapterState {
    std::mutex callbacks_mutex;
    FrameCallbacks callbacks;
    // What the emulated machine offers the renderer beyond RDRAM and the VI
    // registers: zero-filled and never written here.
    std::array<uint8_t, 64> header{};
    std::array<uint8_t, 4096> dmem{};
    std::array<uint8_t, 4096> imem{};
    std::array<uint32_t, 9> mi_dpc{};  // MI_INTR, then the eight DPC registers
    // Published by the first context that comes up (ve64_context.h).
    std::atomic<int> max_msaa_level{0};
};

}  // namespace cv::detail
