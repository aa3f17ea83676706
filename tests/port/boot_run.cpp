#include "tests/port/boot_run.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

#include "game/boot_section.h"
#include "game/kernel/frame_loop.h"
#include "game/kernel/scheduler.h"
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "os/host_thread.h"
#include "port/census_context.h"
#include "port/file_loader_hooks.h"
#include "port/spin_yield.h"
#include "runtime/function_map.h"
#include "runtime/rdram_shared.h"
#include "runtime/game_registry.h"
#include "runtime/game_thread_entry.h"
#include "runtime/overlays.h"

namespace game {
void sched_broadcast(uint8_t* rdram, vuderu_context* ctx);
}

namespace cvtest {
namespace {

std::mutex g_retrace_mutex;
std::condition_variable g_retrace_cv;

void on_retrace() {
    std::lock_guard lock(g_retrace_mutex);
    ++boot_run_log().retraces;
    g_retrace_cv.notify_all();
}

// The recording renderer wrapped as the program wraps the real one: the HUD
// inspector sees every list first.
std::unique_ptr<n64os::renderer::RendererContext> make_renderer(uint8_t* rdram, n64os::WindowHandle, bool) {
    return std::make_unique<cv::CensusContext>(rdram, std::make_unique<RecordingRenderer>());
}

void set_v0(vuderu_context* ctx, uint32_t v) { ctx->r2 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(v))); }

// Stand-ins (see the header).
void pads_init_stand_in(uint8_t*, vuderu_context*) {}
void pad_read_stand_in(uint8_t*, vuderu_context*) { ++boot_run_log().pad_reads; }
void rumble_update_stand_in(uint8_t*, vuderu_context*) { ++boot_run_log().rumble_updates; }
void file_load_stand_in(uint8_t*, vuderu_context* ctx) {
    boot_run_log().files_loaded.push_back(static_cast<uint32_t>(ctx->r4));
    set_v0(ctx, static_cast<uint32_t>(ctx->r5));
}
std::mutex g_boot_mutex;
std::condition_variable g_boot_cv;
FirstObject g_first_object;
void object_create_stand_in(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t made = g_first_object ? g_first_object(rdram, ctx) : 0;
    {
        std::lock_guard lock(g_boot_mutex);
        ++boot_run_log().objects_created;
    }
    g_boot_cv.notify_all();
    set_v0(ctx, made);
}
// The scheduler's broadcast itself, counted: a retrace is done with once the
// scheduler's event thread has sent its message to the clients.
void sched_broadcast_counted(uint8_t* rdram, vuderu_context* ctx) {
    const bool retrace = static_cast<uint32_t>(ctx->r5) == 0x8005C4B0u;
    game::sched_broadcast(rdram, ctx);
    if (!retrace) return;
    {
        std::lock_guard lock(g_retrace_mutex);
        ++boot_run_log().retrace_broadcasts;
    }
    g_retrace_cv.notify_all();
}
void area_state_tick_stand_in(uint8_t*, vuderu_context*) {}
void encounter_flag_stand_in(uint8_t*, vuderu_context* ctx) { set_v0(ctx, 0); }
// The main segment's pacing count: the word at 0x8017AA90, and its setter.
void pacing_count_stand_in(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, vuderu::load_u32(rdram, game::frame::kPacingCount));
}
void pacing_set_stand_in(uint8_t* rdram, vuderu_context* ctx) {
    vuderu::store_u32(rdram, game::frame::kPacingCount, static_cast<uint32_t>(ctx->r4));
}

void store_f64(uint8_t* rdram, uint32_t addr, double v) {
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    vuderu::store_u32(rdram, addr, static_cast<uint32_t>(bits >> 32));
    vuderu::store_u32(rdram, addr + 4, static_cast<uint32_t>(bits));
}

}  // namespace

void set_first_object(FirstObject make) { g_first_object = std::move(make); }

BootRunLog& boot_run_log() {
    static BootRunLog log;
    return log;
}

BootRun::BootRun() {
    RecordingRenderer::reset();
    n64os::set_clock_source(&clock_);
    n64os::set_requeue_flags(true, true, true, false, false, false, true);
    n64os::RspCallbacks rsp{};
    n64os::RendererCallbacks renderer{make_renderer, nullptr};
    n64os::EventCallbacks events{on_retrace, nullptr};
    n64os::set_callbacks(rsp, renderer, {}, {}, {}, events, {}, {});

    vuderu::GameRecord record;
    record.display_name = "Boot test";
    record.game_id = "boot.test";
    vuderu::register_game(record);
    vuderu::start_game("boot.test", "");

    vuderu::overlays::function_map.clear();
    for (const auto& row : game::boot_section_routines())
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::kBootVram + row.offset), row.func);
    cv::install_runtime_functions();  // the stand-ins below replace the file loader
    const std::pair<uint32_t, vuderu_func*> stand_ins[] = {
        {game::vram::pads_init, pads_init_stand_in},
        {game::vram::pad_read, pad_read_stand_in},
        {game::vram::rumble_update, rumble_update_stand_in},
        {game::vram::file_load, file_load_stand_in},
        {game::vram::object_create, object_create_stand_in},
        {game::vram::area_state_tick, area_state_tick_stand_in},
        {game::vram::get_encounter_flag, encounter_flag_stand_in},
        {game::vram::frame_pacing_count, pacing_count_stand_in},
        {game::vram::frame_pacing_set, pacing_set_stand_in},
        {game::vram::sched_broadcast, sched_broadcast_counted},
    };
    for (const auto& [vram, func] : stand_ins) vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram), func);
    game::set_spin_yield_hook(cv::spin_yield_hook);

    // The dump's data the kernel reads: an NTSC console and the time units.
    vuderu::store_u32(rdram(), game::frame::kTvType, 1);
    store_f64(rdram(), game::frame::kPlayUnitLength, 1000.0);
    // A pacing unit whose frame period never ends a pacing wait on a retrace
    // within a run (with 16000 us, frame 26 would begin on retrace 49).
    store_f64(rdram(), game::frame::kPacingUnitLength, 16100.0);
}

BootRun::~BootRun() {
    shutdown();
    g_first_object = nullptr;
    game::set_spin_yield_hook(nullptr);
    n64os::set_clock_source(nullptr);
}

void BootRun::boot() {
    booted_ = true;
    boot_run_log().retraces = 0;
    boot_run_log().retrace_broadcasts = 0;
    boot_run_log().objects_created = 0;  // boot() waits for the first object of this run
    boot_run_log().pad_reads = 0;
    boot_run_log().rumble_updates = 0;
    boot_run_log().files_loaded.clear();
    std::thread start([this] {
        n64os::set_host_thread_name("Game Start Thread");
        n64os::set_main_thread();
        n64os::init_events(rdram(), n64os::WindowHandle{});
        // Retrace 0 comes with the VI thread's start, at time 0; the game asks
        // for retrace messages only after it. The clock stays at 0 until the
        // first retrace(), so once retrace 0 is done the VI thread waits for
        // retrace 1 whatever the host does meanwhile.
        {
            std::unique_lock lock(g_retrace_mutex);
            g_retrace_cv.wait_for(lock, std::chrono::seconds(20), [] { return boot_run_log().retraces > 0; });
        }
        n64os::start_thread_reaper();
        run_game_thread_entry(rdram(), game::vram::boot_entry, static_cast<gpr>(static_cast<int64_t>(static_cast<int32_t>(0x803FFFF0u))), 0);
    });
    start.join();
    // The game thread sets the kernel up on its own; the first object is its last step.
    std::unique_lock lock(g_boot_mutex);
    g_boot_cv.wait_for(lock, std::chrono::seconds(20), [] { return boot_run_log().objects_created > 0; });
}

void BootRun::retrace(int64_t k) {
    next_retrace_ = k + 1;
    clock_.set_ns(retrace_ns(k));
    std::unique_lock lock(g_retrace_mutex);
    // The VI thread's retrace, then (once the game asks for them) the
    // scheduler's broadcast of it, before time moves on.
    const int broadcasts = k - first_broadcast_retrace_ + 1;
    g_retrace_cv.wait_for(lock, std::chrono::seconds(20), [&] {
        return boot_run_log().retraces >= k + 1 && boot_run_log().retrace_broadcasts >= broadcasts;
    });
    ASSERT_GE(boot_run_log().retraces, k + 1);
    ASSERT_GE(boot_run_log().retrace_broadcasts, broadcasts);
}

int64_t BootRun::pacing_end_ns() {
    const uint64_t mark = (uint64_t{vuderu::load_u32(rdram(), game::frame::kTimeMark)} << 32) |
                          vuderu::load_u32(rdram(), game::frame::kTimeMark + 4);
    const uint32_t n = vuderu::load_u32(rdram(), game::frame::kPacingCount);
    uint64_t unit_bits = (uint64_t{vuderu::load_u32(rdram(), game::frame::kPacingUnitLength)} << 32) |
                         vuderu::load_u32(rdram(), game::frame::kPacingUnitLength + 4);
    const double unit = std::bit_cast<double>(unit_bits);
    // Whole microseconds of count ticks (x 64 / 3000), whole units of those.
    const uint64_t us = static_cast<uint64_t>(std::ceil(unit * n));
    const uint64_t ticks = mark + (us * 3000 + 63) / 64;
    // The first whole microsecond whose count reaches `ticks`.
    return static_cast<int64_t>((ticks * 1000 + 46874) / 46875) * 1000;
}

void BootRun::run_to_end_of_pacing() {
    retraces_before_pacing_end();
    end_pacing_wait();
}

void BootRun::retraces_before_pacing_end() {
    const int64_t end = pacing_end_ns();
    while (retrace_ns(next_retrace_) < end) retrace(next_retrace_);
}

void BootRun::end_pacing_wait() {
    const int64_t end = pacing_end_ns();
    ASSERT_NE(retrace_ns(next_retrace_), end) << "the pacing wait ends on retrace " << next_retrace_;
    clock_.set_ns(end);
}

RecordingRenderer::Record BootRun::wait_for_display_lists(std::size_t n) {
    return RecordingRenderer::wait_until([n](const RecordingRenderer::Record& r) { return r.tasks.size() >= n; });
}

bool BootRun::settle_after_frame(uint32_t framebuffer) {
    // The word is written by game threads; read it as the host word it is,
    // as a reader of game memory on another thread does (runtime/rdram_shared.h).
    std::atomic_ref<uint32_t> pending(*reinterpret_cast<uint32_t*>(vuderu::rdram_at(rdram(), 0x8005C4B0u + 0x89C)));
    const auto settled = [&] {
        uint32_t word = 0;
        {
            const vuderu::SharedRdramReads shared;
            word = pending.load();
        }
        return word == 0 && n64os::vi_get_next_framebuffer() == framebuffer;
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!settled() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    return settled();
}

void BootRun::shutdown() {
    if (!booted_ || down_) return;
    down_ = true;
    n64os::request_exit();
    clock_.interrupt_sleepers();
    n64os::renderer_stop_semaphore().signal();
    n64os::join_event_threads();
    n64os::stop_thread_reaper();
}

}  // namespace cvtest
