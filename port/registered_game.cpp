/*
 * Builds the record the game is registered with and supplies the callbacks stored in it. The dump
 * hash, the save type and the entry routine come from game_build(), while the names and the entry
 * address are constants of the header. The record points at enter_game rather than at the build's
 * routine, so the crash report is told first.
 */
#include "port/registered_game.h"

#include <cstdio>

#include "common/log.h"
#include "port/crash_report.h"
#include "port/file_loader_hooks.h"
#include "port/game_build.h"
#include "port/port_system.h"

namespace cv {
namespace {

detail::LoaderState& st() { return port_system().loader; }

}  // namespace

vuderu::GameRecord port_game_record() {
    vuderu::GameRecord record;
    record.rom_hash = game_build().dump_hash;
    record.internal_name = kInternalName;
    record.display_name = kDisplayName;
    record.game_id = kGameId;
    record.mod_game_id = kModGameId;
    record.save_type = game_build().save_type;
    record.is_enabled = 1;
    // Sign-extended, as a 64-bit MIPS register holds a 32-bit address: 0x80000400 becomes
    // 0xFFFFFFFF80000400.
    record.entrypoint_address = static_cast<gpr>(static_cast<int64_t>(static_cast<int32_t>(kEntryAddress)));
    record.entrypoint = enter_game;
    record.thread_create_callback = log_game_thread_start;
    record.on_init_callback = on_runtime_init;
    return record;
}

void on_runtime_init(uint8_t* rdram, vuderu_context*) {
    cvlog::log(cvlog::General, "runtime initialised; entering vuderu_entrypoint");
    cvlog::log(cvlog::General, "rdram base = %p", static_cast<void*>(rdram));
    install_runtime_functions();
}

void enter_game(uint8_t* rdram, vuderu_context* ctx) {
    note_game_entered();
    game_build().entry(rdram, ctx);
}

void log_game_thread_start(uint8_t*, vuderu_context* ctx) {
    ++st().game_threads;
    cvlog::log(cvlog::General, "game thread %d created (start argument 0x%08X)", st().game_threads,
               static_cast<uint32_t>(ctx->r4));
}

}  // namespace cv
