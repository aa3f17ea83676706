#include "services/runtime_start.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/log.h"
#include "common/printable.h"
#include "os/errors.h"
#include "os/events.h"
#include "os/message_queue.h"
#include "os/runtime_state.h"
#include "os/threads.h"
#include "os/timers.h"
#include "runtime/dump_import.h"
#include "runtime/fatal_exits.h"
#include "runtime/game_registry.h"
#include "runtime/mods/mod_folders.h"
#include "runtime/mods/mod_runtime_hooks.h"
#include "runtime/mods/runtime_exports.h"
#include "runtime/mods/runtime_heap.h"
#include "runtime/overlays.h"
#include "runtime/patch_sections.h"
#include "runtime/rdram.h"
#include "runtime/rdram_window.h"
#include "runtime/save_type.h"
#include "runtime/status_register.h"
#include "services/pi_dma.h"
#include "services/runtime_arguments.h"
#include "services/save_data.h"

namespace vuderu {
namespace {

constexpr uint32_t kBootSegmentRom = 0x1000u;
constexpr uint32_t kBootSegmentSize = 0x100000u;

std::string mod_display_name(const std::string& mod_id) {
    auto details = mods::get_mod_details(mod_id);
    return details ? details->display_name : mod_id;
}

// The mod's place in the mod order; after every listed mod for an id the order
// lacks (a game id the registry does not know).
uint64_t load_position(const std::string& mod_id) {
    const int64_t index = mods::get_mod_order_index(mod_id);
    return index < 0 ? UINT64_MAX : static_cast<uint64_t>(index);
}

enum class StepResult { Stop, Again };

std::atomic<StartStepHook> g_start_step_hook{nullptr};
std::atomic<QuitHook> g_quit_hook{nullptr};

// Orders a refused start's return to "no game" with the main thread's end of
// the wait for games (after its loop): whichever comes second sees the other.
std::mutex& game_wait_mutex() {
    static std::mutex mutex;
    return mutex;
}

// The main loop has ended: a Game Start Thread waiting for a game learns that
// none will come, now or once its box is closed.
void end_wait_for_games() {
    std::lock_guard lock(game_wait_mutex());
    replace_game_status(GameStatus::None, GameStatus::Quit);
}

// The start asked for was refused (the player told why, in a box that held this
// thread) or withdrawn: the status goes back to "no game" and the thread waits
// for another start, unless the runtime was asked to quit meanwhile (while the
// box was up, say): then the thread ends, and so does the program.
StepResult withdraw_start() {
    std::lock_guard lock(game_wait_mutex());
    if (n64os::exit_requested()) {
        replace_game_status(GameStatus::Start, GameStatus::Quit);
        cvlog::log(cvlog::Runtime, "quit asked while the game's start was refused: the start thread ends");
        return StepResult::Stop;
    }
    set_game_status(GameStatus::None);
    return StepResult::Again;
}

// True when the start may go on past `step`; false once the runtime was asked
// to quit (quit() forgets the game too, so nothing after may ask for it).
bool start_goes_on(StartStep step) {
    if (StartStepHook hook = g_start_step_hook.load()) hook(step);
    if (!n64os::exit_requested()) return true;
    cvlog::log(cvlog::Runtime, "quit during the game's start (%s): the game is not entered", start_step_name(step));
    return false;
}

StepResult start_step(uint8_t* rdram, vuderu_context* ctx) {
    if (wait_for_game_status() != GameStatus::Start) return StepResult::Stop;

    std::string game_id;
    try {
        game_id = running_game_id();
    } catch (const std::runtime_error&) {
        // The request was withdrawn (quit) before this thread woke.
        return withdraw_start();
    }
    if (!start_goes_on(StartStep::GameChosen)) return StepResult::Stop;
    const GameRecord* game = registered_game(game_id);
    if (game == nullptr || !open_stored_dump(game_id)) {
        n64os::report_error("Error opening stored ROM! Please restart this program.");
        return withdraw_start();
    }

    if (!start_goes_on(StartStep::DumpOpened)) return StepResult::Stop;

    init_game(rdram, ctx, static_cast<uint32_t>(game->entrypoint_address));
    if (game->on_init_callback != nullptr) game->on_init_callback(rdram, ctx);
    if (!start_goes_on(StartStep::GamePrepared)) return StepResult::Stop;

    uint32_t mod_bytes = 0;
    if (!game->mod_game_id.empty()) {
        std::vector<mods::ModLoadErrorDetails> errors;
        {
            std::lock_guard lock(mods::mod_registry_mutex());
            errors = load_mods(*game, running_game_mode(), rdram, kModMemoryStart, mod_bytes);
        }
        if (!errors.empty()) {
            // Listed in the load order the mods page shows (the loader meets
            // them in the order they were opened, which is the folder's);
            // a mod's own errors keep the order they were found in.
            std::stable_sort(errors.begin(), errors.end(), [](const auto& a, const auto& b) {
                return load_position(a.mod_id) < load_position(b.mod_id);
            });
            std::string text = "Error loading mods:\n\n";
            for (const mods::ModLoadErrorDetails& e : errors) {
                text += cvlog::printable(mod_display_name(e.mod_id)) + ": " + mod_load_error_text(e.error);
                if (!e.error_param.empty()) text += " (" + cvlog::printable(e.error_param) + ")";
                text += "\n";
            }
            n64os::report_error(text);
            return withdraw_start();
        }
    }
    if (!start_goes_on(StartStep::ModsLoaded)) return StepResult::Stop;
    // The mod loader refuses a mod whose memory leaves the heap no room; were
    // it to fit still not, the heap is not made (and told), and mod code's
    // allocations answer 0.
    mods::init_runtime_heap(rdram, uint64_t{kModMemoryStart} + mod_bytes);
    set_current_save_type(game->save_type);
    init_saving(rdram);
    if (!start_goes_on(StartStep::SavingStarted)) return StepResult::Stop;

    mark_game_running();
    try {
        game->entrypoint(rdram, ctx);
    } catch (const n64os::thread_terminated&) {
    }
    return StepResult::Stop;
}

void game_start_thread(uint8_t* rdram, n64os::WindowHandle window) {
    pthread_setname_np(pthread_self(), "Game Start Thread");
    try {
        n64os::preinit(rdram, window);
    } catch (const std::exception& e) {
        // The renderer could not start and the user has been told why: end
        // with a failure status instead of an unhandled exception's abort.
        cvlog::log(cvlog::Runtime, "%s: the program ends", e.what());
        exit_process(1);
    }
    vuderu_context ctx;
    std::memset(&ctx, 0, sizeof ctx);
    while (start_step(rdram, &ctx) == StepResult::Again) {
    }
}

}  // namespace

const char* start_step_name(StartStep step) {
    switch (step) {
        case StartStep::GameChosen: return "game chosen";
        case StartStep::DumpOpened: return "dump opened";
        case StartStep::GamePrepared: return "game prepared";
        case StartStep::ModsLoaded: return "mods loaded";
        case StartStep::SavingStarted: return "saving started";
    }
    return "?";
}

void set_start_step_hook(StartStepHook hook) { g_start_step_hook.store(hook); }

void set_quit_hook(QuitHook hook) { g_quit_hook.store(hook); }

void init_game(uint8_t* rdram, vuderu_context* ctx, uint32_t entry) {
    overlays::prepare_sections();
    overlays::load_sections_in_rom_range(kBootSegmentRom, static_cast<int32_t>(entry), kBootSegmentSize);
    do_rom_read(rdram, entry, kPiRomBase + kBootSegmentRom, kBootSegmentSize);
    overlays::copy_patch_data_to_rdram(rdram, kPatchDataAddress);
    set_fr0_float_mode(ctx);
    store_u32(rdram, 0x80000300u, 1);            // TV type: NTSC
    store_u32(rdram, 0x80000308u, 0xB0000000u);  // ROM base
    store_u32(rdram, 0x8000030Cu, 0);            // reset type: cold
    store_u32(rdram, 0x80000318u, kRdramSize);   // memory size
}

int start(const StartRecord& record) {
    set_project_version(record.project_version);
    verify_stored_dumps();
    set_rsp_microcode_chooser(record.rsp_microcode_chooser);

    n64os::RspCallbacks rsp;
    rsp.init = init_rsp_constants;
    rsp.run_task = run_rsp_task;
    n64os::set_callbacks(rsp, record.renderer, record.audio, record.input, record.gfx, record.events, record.error,
                         record.threads);

    void* gfx_data = record.gfx.create_gfx != nullptr ? record.gfx.create_gfx() : nullptr;
    n64os::WindowHandle window = record.window;
    if (window.window == nullptr && window.thread_id == 0xFFFFFFFFu && record.gfx.create_window != nullptr) {
        window = record.gfx.create_window(gfx_data);
    }

    const MessageRequeueFlags& f = record.requeue;
    n64os::set_requeue_flags(f.timer, f.sp, f.si, f.ai, f.vi, f.pi, f.dp);

    mods::ModRuntimeHooks mod_hooks;
    mod_hooks.report_error = n64os::report_error;
    mod_hooks.fatal_exit = n64os::fatal_exit;
    mod_hooks.change_save_file = change_save_file;
    mod_hooks.get_save_file_path = get_save_file_path;
    mod_hooks.pause_self = n64os::pause_self;
    mods::set_mod_runtime_hooks(mod_hooks);

    mods::prepare_mod_folders();
    mods::scan_mods();

    uint8_t* rdram = reserve_rdram_window();
    if (rdram == nullptr) {
        n64os::report_error("Failed to allocate memory!");
        return 1;
    }

    mods::register_runtime_exports();
    mods::register_config_exports();
    mods::register_hook_exports();

    std::thread game_start(game_start_thread, rdram, window);

    handle_runtime_arguments(record.argc, record.argv);

    while (!n64os::exit_requested()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (record.gfx.update_gfx != nullptr) record.gfx.update_gfx(gfx_data);
    }
    // The flag may have been set without quit(), or a box of a refused start
    // may still hold the Game Start Thread: either way it must learn that no
    // game will come.
    end_wait_for_games();

    n64os::renderer_stop_semaphore().signal();
    game_start.join();

    n64os::join_event_threads();
    n64os::stop_thread_reaper();
    n64os::stop_timers();
    stop_saving();

    if (!release_rdram_window(rdram)) cvlog::verbatim(cvlog::Stream::Out, "Failed to free rdram\n");
    return 0;
}

void quit() {
    // The exit request comes last: once the main loop sees it the process may
    // end, and with it the current game's record.
    clear_current_game();
    replace_game_status(GameStatus::None, GameStatus::Quit);
    n64os::request_exit();
    if (QuitHook hook = g_quit_hook.load()) hook();
}

}  // namespace vuderu
