#pragma once
// The VI, SP task and Gfx threads' state, a member of the OS emulation's
// owner: the registered event messages, the two VI settings, the threads'
// queues and what the Gfx thread learnt from the renderer.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <variant>

#include "os/events.h"
#include "os/lock_free.h"
#include "os/ultra_types.h"

namespace n64os::detail {

struct EventMessage {
    uint32_t queue = 0;
    uint32_t message = 0;
};

struct ViState {
    const OSViMode* mode = nullptr;
    uint32_t framebuffer = 0;
    uint32_t vi_queue = 0;
    uint32_t vi_message = 0;
    uint32_t flags = 0;
    uint32_t control = 0;
    uint32_t retrace_count = 1;
};

struct SpTaskAction {
    OSTask task;
};
// A screen update: the Gfx thread takes the registers it shows from the
// hand-over below when it makes it, so that only the latest count.
struct ScreenUpdateAction {};
struct UpdateConfigAction {};
struct DummyWorkloadAction {
    uint32_t framebuffer;
};
using GfxAction = std::variant<SpTaskAction, ScreenUpdateAction, UpdateConfigAction, DummyWorkloadAction>;

// The registered messages and the VI settings, under one mutex.
struct EventRegistry {
    std::mutex mutex;
    EventMessage sp, si, ai, dp;
    ViState vi[2];
    int current = 0;
};

// What the VI thread hands the Gfx thread's next screen update: the registers
// of the latest retrace and how many retraces have passed since the Gfx thread
// last took them (more than one when it fell behind and updates were skipped).
struct ScreenHandOver {
    std::mutex mutex;
    ViRegisters registers{};
    uint32_t retraces = 0;
};

struct EventsState {
    EventRegistry registry;

    moodycamel::BlockingConcurrentQueue<GfxAction> gfx_actions{192};
    moodycamel::BlockingConcurrentQueue<const OSTask*> sp_tasks{192};

    ViRegisters renderer_registers{};
    std::atomic<int> setup_status{0};
    std::atomic<int> chosen_api{0};
    std::atomic<int> refresh_rate{60};
    std::atomic<float> resolution_scale{1.0f};
    std::atomic<bool> suppress_vi{false};
    // Placeholder frames the VI thread has queued and the Gfx thread not yet
    // drawn.
    std::atomic<int> placeholders_in_hand{0};
    // Screen updates the VI thread has queued and the Gfx thread not yet made.
    std::atomic<int> screen_updates_in_hand{0};
    ScreenHandOver screen;
    // The retraces the Gfx thread's current screen update stands for (its own).
    uint32_t screen_update_retraces = 1;

    // The "GNT_FPS" count of swapped buffers and the start of its interval.
    uint64_t fps_frames = 0;
    int64_t fps_interval_start = -1;

    std::thread vi_thread;
    std::thread sp_thread;
    std::thread gfx_thread;
};

}  // namespace n64os::detail
