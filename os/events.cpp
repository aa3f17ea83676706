/*
 * Runs the video timing, the graphics work and the other RSP tasks on three host threads, and
 * posts their completion messages to the game's queues. The VI thread wakes 60 times a second,
 * computes the registers from the game's settings and queues screen updates; the Gfx thread takes
 * those and the display lists from one queue, in order. The event registry, under its mutex, holds
 * the registered queues and two VI states, one current and one that the setters change.
 * init_events starts the threads, and join_event_threads ends them once an exit has been
 * requested.
 */
#include "os/events.h"

#include "common/log.h"
#include "os/lock_free.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <variant>

#include "os/clock.h"
#include "os/errors.h"
#include "os/host_thread.h"
#include "os/message_queue.h"
#include "os/os_system.h"
#include "os/runtime_state.h"
#include "runtime/game_registry.h"
#include "runtime/rdram.h"

namespace n64os {
namespace {

constexpr uint32_t kViBlack = 0x20;
constexpr uint32_t kViRepeatLine = 0x40;
constexpr uint32_t kPlaceholderFramebuffer = 0x00100000;
// Before a game starts, at most this many placeholder frames wait for the Gfx
// thread or are drawn.
constexpr int kPlaceholdersInHand = 2;
// At most this many screen updates wait for the Gfx thread or are being made:
// one made and the next. A Gfx thread slower than the retraces (a slow machine,
// the debugger paused) then gets the latest registers when it comes to the next
// one, with the retraces it stands for, and no backlog builds up behind it.
constexpr int kScreenUpdatesInHand = 2;
constexpr uint32_t kPlaceholderControl = 0x311E;

using detail::DummyWorkloadAction;
using detail::EventMessage;
using detail::EventRegistry;
using detail::GfxAction;
using detail::ScreenUpdateAction;
using detail::SpTaskAction;
using detail::UpdateConfigAction;
using detail::ViState;

constexpr OSViMode make_placeholder_mode(uint32_t origin) {
    OSViMode m{};
    m.ctrl = 0x311E;
    m.width = 320;
    m.burst = 0x03E52239;
    m.v_sync = 0x20D;
    m.h_sync = 0xC15;
    m.leap = 0x0C150C15;
    m.h_start = 0x006C02EC;
    m.x_scale = 0x200;
    m.v_current = 0;
    for (auto& f : m.field) {
        f = OSViFieldRegs{origin, 0x400, 0x002501FF, 0x000E0204, 2};
    }
    return m;
}
// The two modes differ only in origin, so the placeholder retraces alternate between 0x125A80 and
// 0x100280 once the framebuffer address is added.
const OSViMode kPlaceholderModes[2] = {make_placeholder_mode(0x25A80), make_placeholder_mode(0x280)};

detail::EventsState& event_threads() { return os_system().events; }
EventRegistry& event_registry() { return event_threads().registry; }

// The slot that the setters write and the next retrace makes current. Call it with the registry
// mutex held, since the VI thread flips the index.
ViState& next_vi(EventRegistry& ev) { return ev.vi[1 - ev.current]; }

// Addresses from 0x80000000 to 0xBFFFFFFF lose their top three bits, so 0xA0100000 becomes
// 0x00100000; others pass unchanged.
uint32_t physical(uint32_t a) { return (a >= 0x80000000u && a <= 0xBFFFFFFFu) ? (a & 0x1FFFFFFFu) : a; }

// Time of a retrace, rounded up to the nanosecond so that a thread woken at it
// counts that retrace as passed.
int64_t retrace_time_ns(uint64_t retrace) { return static_cast<int64_t>((retrace * 1'000'000'000 + 59) / 60); }
// This is ns * 60 / 1'000'000'000 in lowest terms. Retrace 1 falls at 16'666'667 ns, which counts
// as 1 here; at 16'666'666 the result would still be 0, and the VI thread would run the same
// retrace twice.
uint64_t retraces_passed(int64_t ns) { return static_cast<uint64_t>(ns) * 3 / 50'000'000; }

void vi_thread_func() {
    set_host_thread_name("VI Thread");
    set_host_thread_priority(4);
    if (exit_requested()) {
        return;
    }
    ClockSource& clock = clock_source();
    detail::EventsState& e = event_threads();
    EventRegistry& ev = e.registry;
    uint64_t retrace = 0;
    // Starts at 1 so that the first retrace of a started game posts the VI message and then loads
    // the game's own count.
    uint32_t countdown = 1;
    bool placeholder_toggle = false;
    ViRegisters working{};
    for (;;) {
        int64_t now = clock.now_ns();
        int64_t target = retrace_time_ns(retrace);
        if (target < now || target - now >= 2'000'000'000) {
            target = now;  // late (skip ahead) or the clock went back (never sleep long)
        }
        clock.sleep_until_ns(target);
        // The next retrace comes from the clock and not from adding one, so missed retraces are
        // dropped: a wake at 50 ms has passed 3 and aims for 4.
        retrace = retraces_passed(clock.now_ns()) + 1;

        bool started = vuderu::is_game_started();
        if (!started) {
            std::lock_guard lock(ev.mutex);
            ViState& next = next_vi(ev);
            next.mode = &kPlaceholderModes[placeholder_toggle ? 0 : 1];
            next.framebuffer = kPlaceholderFramebuffer;
            next.control = kPlaceholderControl;
            placeholder_toggle = !placeholder_toggle;
        }
        {
            // The registers computed at the previous retrace, for the next
            // screen update the Gfx thread makes.
            std::lock_guard lock(e.screen.mutex);
            // The working registers are recomputed further down, so what is published here lags
            // the game's settings by one retrace.
            e.screen.registers = working;
            ++e.screen.retraces;
        }
        const bool screen_in_hand_room = e.screen_updates_in_hand.load() < kScreenUpdatesInHand;
        if (started) {
            if (screen_in_hand_room) {
                // Counted before the action is queued, so the Gfx thread cannot take the action
                // and decrement first.
                ++e.screen_updates_in_hand;
                e.gfx_actions.enqueue(ScreenUpdateAction{});
            }
        } else if (e.placeholders_in_hand.load() < kPlaceholdersInHand && screen_in_hand_room) {
            // A Gfx thread slower than the retraces gets another placeholder
            // only once it has drawn all but one of those before: a late
            // placeholder is not worth drawing, and a backlog would grow
            // without end and hold back what is queued behind it (a settings
            // change).
            ++e.placeholders_in_hand;
            ++e.screen_updates_in_hand;
            e.gfx_actions.enqueue(DummyWorkloadAction{kPlaceholderFramebuffer});
            e.gfx_actions.enqueue(ScreenUpdateAction{});
        }
        {
            std::lock_guard lock(ev.mutex);
            ViState& next = next_vi(ev);
            // Without a mode there is nothing to compute from: the slots do not flip and the
            // registers keep their last values.
            if (next.mode != nullptr) {
                working = compute_vi_registers({next.mode, next.framebuffer, next.flags, next.control});
                ev.current = 1 - ev.current;
                // After the flip the new current state is copied into the other slot, so a setter
                // that changes one field keeps all the rest. Without the copy, settings would
                // alternate between two retraces.
                next_vi(ev) = ev.vi[ev.current];
            }
        }
        if (started && !e.suppress_vi.load()) {
            std::lock_guard lock(ev.mutex);
            const ViState& cur = ev.vi[ev.current];
            // With a retrace count of 2 the message is posted on every second retrace. A changed
            // count takes effect only when the running countdown reaches zero.
            if (--countdown == 0) {
                if (cur.vi_queue != 0) {
                    post_event_message(cur.vi_queue, cur.vi_message, false, EventKind::Vi);
                }
                countdown = cur.retrace_count;
            }
            // The AI message is tied to the retrace: it is posted on each one once a queue is
            // registered, whatever the VI countdown.
            if (ev.ai.queue != 0) {
                post_event_message(ev.ai.queue, ev.ai.message, false, EventKind::Ai);
            }
        }
        // Called with the registry mutex released, so the callback may use the VI functions, which
        // take that mutex.
        if (auto cb = event_callbacks().vi_callback) {
            cb();
        }
        if (exit_requested()) {
            return;
        }
    }
}

// A queue address of 0 means that nothing is registered, and the message is dropped.
void post_registered(const EventMessage& m, EventKind kind) {
    if (m.queue != 0) {
        post_event_message(m.queue, m.message, false, kind);
    }
}

// Returns a copy taken under the lock, so the caller can post without holding the registry mutex.
EventMessage registered(EventMessage EventRegistry::*which) {
    EventRegistry& ev = event_registry();
    std::lock_guard lock(ev.mutex);
    return ev.*which;
}

void task_thread_func(uint8_t* rdram, moodycamel::LightweightSemaphore* ready) {
    set_host_thread_name("SP Task Thread");
    set_host_thread_priority(1);
    detail::EventsState& e = event_threads();
    ready->signal();
    for (;;) {
        const OSTask* task = nullptr;
        e.sp_tasks.wait_dequeue(task);
        // A null task is the stop signal that join_event_threads queues; this loop does not look
        // at the exit flag.
        if (task == nullptr) {
            return;
        }
        auto run = rsp_callbacks().run_task;
        // A missing callback and a failed task are treated alike: the process ends, and no
        // completion message is posted.
        if (run == nullptr || !run(rdram, task)) {
            cvlog::verbatim(cvlog::Stream::Err, "Failed to execute task type: %u\n", task->type);
            N64OS_FATAL_EXIT(1);
        }
        post_registered(registered(&EventRegistry::sp), EventKind::SpTaskDone);
    }
}

void gfx_thread_func(uint8_t* rdram, moodycamel::LightweightSemaphore* ready, WindowHandle window) {
    set_host_thread_name("Gfx Thread");
    set_host_thread_priority(1);
    detail::EventsState& e = event_threads();
    renderer::GraphicsConfig applied = renderer::graphics_config_snapshot();
    std::unique_ptr<renderer::RendererContext> context =
        create_render_context(rdram, window, applied.developer_mode);
    // Stored before the readiness check, because the setup failure message names the API that was
    // chosen.
    e.chosen_api.store(context->selected_graphics_api());
    if (!context->is_ready()) {
        // The status must be stored before the signal: init_events reads it as soon as its wait
        // returns.
        e.setup_status.store(context->setup_status());
        ready->signal();
        return;
    }
    e.setup_status.store(renderer::kSetupSuccess);
    if (auto cb = event_callbacks().gfx_init_callback) {
        cb();
    }
    if (auto init = rsp_callbacks().init) {
        init();
    }
    ready->signal();

    GfxAction action;
    while (!exit_requested()) {
        // The wait is limited to 1000 microseconds so that an idle thread still notices an exit
        // request.
        if (!e.gfx_actions.wait_dequeue_timed(action, 1000)) {
            continue;
        }
        if (auto* task = std::get_if<SpTaskAction>(&action)) {
            // SP completion is posted before the display list is processed, so the game can go on
            // while the renderer works; DP completion follows only when send_dl has returned. The
            // task was copied when it was submitted, so reuse of the game's record does not
            // disturb it.
            post_registered(registered(&EventRegistry::sp), EventKind::SpTaskDone);
            context->send_dl(&task->task);
            post_registered(registered(&EventRegistry::dp), EventKind::Dp);
        } else if (std::holds_alternative<ScreenUpdateAction>(action)) {
            uint32_t retraces = 0;
            {
                std::lock_guard lock(e.screen.mutex);
                e.renderer_registers = e.screen.registers;
                // Takes the count and resets it in one locked step with the register copy. If
                // three retraces passed since the last update, this one stands for 3 and an update
                // queued behind it may find 0.
                retraces = std::exchange(e.screen.retraces, 0);
            }
            // An update taken with no retrace since the one before has nothing new.
            if (retraces != 0) {
                e.screen_update_retraces = retraces;
                context->update_screen();
                e.refresh_rate.store(context->display_refresh_rate());
                e.resolution_scale.store(context->render_scale());
            }
            // Decremented for a skipped update too, because the count stands for queued actions
            // and not for drawn screens.
            --e.screen_updates_in_hand;
        } else if (std::holds_alternative<UpdateConfigAction>(action)) {
            renderer::GraphicsConfig current = renderer::graphics_config_snapshot();
            // The applied configuration moves forward only when the renderer reports success, so
            // the next change is again compared with the last one that took effect.
            if (context->apply_graphics_config(applied, current)) {
                applied = current;
            }
        } else if (auto* dummy = std::get_if<DummyWorkloadAction>(&action)) {
            context->submit_placeholder_frame(dummy->framebuffer);
            --e.placeholders_in_hand;
        }
    }
    // The context stays alive until this semaphore is signalled, and is then stopped and destroyed
    // on the thread that created it.
    renderer_stop_semaphore().wait();
    context->stop();
}

std::string setup_failure_message(int status) {
    const std::string driver_hint = "\nPlease make sure your GPU drivers and your OS are up to date.";
    std::string api = get_graphics_api_name(event_threads().chosen_api.load());
    switch (status) {
        case renderer::kSetupDynamicLibrariesFailed:
            return "Failed to load dynamic libraries. Make sure the DLLs are next to the vuderu executable.";
        case renderer::kSetupApiNotSupported:
            return api + " is not supported on this platform. Please select a different graphics API.";
        case renderer::kSetupApiInitFailed: return "Unable to initialize " + api + "." + driver_hint;
        case renderer::kSetupNoDevice: return "Unable to find compatible graphics device." + driver_hint;
        // An empty text tells init_events to skip the message box and only throw.
        default: return {};
    }
}

void join(std::thread& t) {
    if (t.joinable()) {
        t.join();
    }
}

}  // namespace

// Builds the register set from the mode's first field; the second field is not used. The mode
// pointer must not be null, which the VI thread checks before the call.
ViRegisters compute_vi_registers(const ViSettings& s) {
    ViRegisters r{};
    const OSViMode& m = *s.mode;
    const OSViFieldRegs& f = m.field[0];
    bool repeat = (s.flags & kViRepeatLine) != 0;
    r[VI_STATUS] = s.control;
    // A framebuffer at 0x80200000 with a field origin of 0x280 gives 0x200280. With repeat line
    // the offset is left out and the vertical scale below becomes 0.
    r[VI_ORIGIN] = physical(s.framebuffer) + (repeat ? 0 : f.origin);
    r[VI_WIDTH] = m.width;
    r[VI_V_INTR] = f.v_intr;
    r[VI_BURST] = m.burst;
    r[VI_V_SYNC] = m.v_sync;
    r[VI_H_SYNC] = m.h_sync;
    r[VI_LEAP] = m.leap;
    r[VI_H_START] = (s.flags & kViBlack) != 0 ? 0 : m.h_start;
    r[VI_V_START] = f.v_start;
    r[VI_V_BURST] = f.v_burst;
    r[VI_X_SCALE] = m.x_scale;
    r[VI_Y_SCALE] = repeat ? 0 : f.y_scale;
    return r;
}

// A later registration replaces the earlier one, queue 0 turns the event off, and other event
// numbers are ignored.
void set_event_message(int32_t event, uint32_t queue, uint32_t message) {
    EventRegistry& ev = event_registry();
    std::lock_guard lock(ev.mutex);
    EventMessage m{queue, message};
    switch (event) {
        case kEventSp: ev.sp = m; break;
        case kEventSi: ev.si = m; break;
        case kEventAi: ev.ai = m; break;
        case kEventDp: ev.dp = m; break;
        default: break;
    }
}

void set_vi_event(uint32_t queue, uint32_t message, uint32_t retrace_count) {
    EventRegistry& ev = event_registry();
    std::lock_guard lock(ev.mutex);
    ViState& next = next_vi(ev);
    // These go into the next state, so they take effect at the flip of a later retrace.
    next.vi_queue = queue;
    next.vi_message = message;
    next.retrace_count = retrace_count;
}

void vi_set_mode(uint8_t* rdram, uint32_t mode) {
    const auto* record = reinterpret_cast<const OSViMode*>(vuderu::rdram_at(rdram, mode));
    EventRegistry& ev = event_registry();
    std::lock_guard lock(ev.mutex);
    ViState& next = next_vi(ev);
    // The record is kept by pointer and read again at each retrace, so it must stay valid while it
    // is in use, and later changes to it show up.
    next.mode = record;
    // Replaces the whole control word, so special features set before the mode change are lost.
    next.control = record->ctrl;
}

void vi_set_special_features(uint32_t flags) {
    EventRegistry& ev = event_registry();
    std::lock_guard lock(ev.mutex);
    ViState& next = next_vi(ev);
    // The flags come in pairs, a set bit followed by a clear bit; when both are given the clear
    // bit wins because it is tested later.
    uint32_t& c = next.control;
    if (flags & 0x01) c |= 0x08;
    if (flags & 0x02) c &= ~0x08u;
    if (flags & 0x04) c |= 0x04;
    if (flags & 0x08) c &= ~0x04u;
    if (flags & 0x10) c |= 0x10;
    if (flags & 0x20) c &= ~0x10u;
    if (flags & 0x40) {
        // With a control word of 0x311E, flag 0x40 gives 0x1301E. Flag 0x80 then drops 0x10000 and
        // takes bits 0x300 back from the mode, which returns it to 0x311E.
        c &= ~0x10300u;
        c |= 0x10000;
    }
    if (flags & 0x80) {
        c &= ~0x10000u;
        if (next.mode != nullptr) {  // no mode yet: nothing to copy from
            c = (c & ~0x300u) | (next.mode->ctrl & 0x300u);
        }
    }
}

void vi_black(bool black) {
    EventRegistry& ev = event_registry();
    std::lock_guard lock(ev.mutex);
    next_vi(ev).flags = black ? (next_vi(ev).flags | kViBlack) : (next_vi(ev).flags & ~kViBlack);
}

void vi_repeat_line(bool repeat) {
    EventRegistry& ev = event_registry();
    std::lock_guard lock(ev.mutex);
    next_vi(ev).flags = repeat ? (next_vi(ev).flags | kViRepeatLine) : (next_vi(ev).flags & ~kViRepeatLine);
}

void vi_swap_buffer(uint32_t framebuffer) {
    static const bool fps_print = std::getenv("GNT_FPS") != nullptr;  // read once per process
    detail::EventsState& e = event_threads();
    EventRegistry& ev = e.registry;
    if (fps_print) {
        uint64_t& frames = e.fps_frames;
        int64_t& interval_start = e.fps_interval_start;
        int64_t now = clock_ns();
        // A negative start marks an interval that has not begun.
        if (interval_start < 0) {
            interval_start = now;
        }
        ++frames;
        int64_t elapsed = now - interval_start;
        if (elapsed >= 1'000'000'000) {
            // Elapsed time is cut to whole milliseconds: 45 frames in 1'500'000'000 ns print as
            // 30.0.
            cvlog::verbatim(cvlog::Stream::Err, "[GannetVuderu] FPS %.1f\n",
                            static_cast<double>(frames) * 1000.0 / static_cast<double>(elapsed / 1'000'000));
            std::fflush(stderr);
            frames = 0;
            interval_start = now;
        }
    }
    std::lock_guard lock(ev.mutex);
    next_vi(ev).framebuffer = framebuffer;
}

uint32_t vi_get_next_framebuffer() {
    EventRegistry& ev = event_registry();
    std::lock_guard lock(ev.mutex);
    return next_vi(ev).framebuffer;
}

uint32_t vi_get_current_framebuffer() {
    EventRegistry& ev = event_registry();
    std::lock_guard lock(ev.mutex);
    return ev.vi[ev.current].framebuffer;
}

void submit_rsp_task(uint8_t* rdram, uint32_t task) {
    const auto* record = reinterpret_cast<const OSTask*>(vuderu::rdram_at(rdram, task));
    detail::EventsState& e = event_threads();
    if (record->type == kGraphicsTask) {
        // Graphics tasks are queued as a copy, while other tasks are queued by pointer and their
        // record must stay intact until the task thread has run them.
        e.gfx_actions.enqueue(SpTaskAction{*record});
    } else {
        e.sp_tasks.enqueue(record);
    }
}

void send_si_message() { post_registered(registered(&EventRegistry::si), EventKind::Si); }

// Points at the live array, which the Gfx thread refills just before update_screen; its contents
// hold still during that call.
const uint32_t* get_vi_registers() { return event_threads().renderer_registers.data(); }

uint32_t screen_update_retraces() { return event_threads().screen_update_retraces; }

int screen_updates_in_hand() { return event_threads().screen_updates_in_hand.load(); }

// Option 1 follows the display rate last reported after a screen update, option 2 uses the manual
// value, and other options keep the game's rate.
int get_target_framerate(int game_rate) {
    renderer::GraphicsConfig config = renderer::graphics_config_snapshot();
    if (config.rr_option == 1) {
        return event_threads().refresh_rate.load();
    }
    if (config.rr_option == 2) {
        return config.rr_manual_value;
    }
    return game_rate;
}

int get_display_framerate() { return event_threads().refresh_rate.load(); }
float get_resolution_scale() { return event_threads().resolution_scale.load(); }

// The change travels through the action queue so that the renderer is touched only on the Gfx
// thread, after the work queued earlier.
void queue_config_update() { event_threads().gfx_actions.enqueue(UpdateConfigAction{}); }

void init_events(uint8_t* rdram, WindowHandle window) {
    moodycamel::LightweightSemaphore gfx_ready{0};
    moodycamel::LightweightSemaphore task_ready{0};
    detail::EventsState& e = event_threads();
    e.gfx_thread = std::thread(gfx_thread_func, rdram, &gfx_ready, window);
    e.sp_thread = std::thread(task_thread_func, rdram, &task_ready);
    // Both semaphores live on this stack frame, so both waits must finish before the function can
    // return or throw.
    gfx_ready.wait();
    task_ready.wait();
    int status = e.setup_status.load();
    if (status == renderer::kSetupSuccess) {
        // Started last, so that retraces begin only once a renderer is ready to take their
        // actions.
        e.vi_thread = std::thread(vi_thread_func);
        return;
    }
    // The Gfx thread has ended (it signalled and returned): joined here, so that a
    // process that ends on the error below leaves no ended thread unjoined.
    e.gfx_thread.join();
    std::string message = setup_failure_message(status);
    if (!message.empty()) {
        report_error("An error has been encountered on startup: " + message);
    }
    throw std::runtime_error("Failed to initialize the renderer");
}

// Call this only after the threads have been joined; a running thread could still change the
// counts that are reset here.
static void drain_actions(detail::EventsState& e) {
    GfxAction action;
    while (e.gfx_actions.try_dequeue(action)) {
    }
    // Both counts stand for actions in the queue: none is left.
    e.placeholders_in_hand = 0;
    e.screen_updates_in_hand = 0;
    const OSTask* task = nullptr;
    while (e.sp_tasks.try_dequeue(task)) {
    }
}

void join_event_threads() {
    detail::EventsState& e = event_threads();
    // The Gfx thread leaves its loop on the exit flag and then waits for the stop semaphore, so
    // both must be given or this join blocks.
    join(e.gfx_thread);
    join(e.vi_thread);
    if (e.sp_thread.joinable()) {
        // The null goes in behind the tasks already queued, so those still run before the thread
        // ends.
        e.sp_tasks.enqueue(nullptr);
        e.sp_thread.join();
    }
    drain_actions(e);  // what was queued after the threads ended is dropped with them
}

}  // namespace n64os
