#include "tests/port/synthetic_game.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include <SDL2/SDL.h>

#include "common/log.h"
#include "frontend/renderer/headless_context.h"
#include "frontend/prompt.h"
#include "port/ve64_context.h"
#include "frontend/ui_actions.h"
#include "frontend/ui_loop.h"
#include "game/records/kernel_records.h"
#include "game/sdk/pak_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/core/message_records.h"
#include "game/main_section.h"
#include "game/shared/shared_callees.h"
#include "game/records/game_state.h"
#include "game/kernel/scheduler.h"
#include "game/sound/sound_data.h"
#include "game/support/routine.h"
#include "os/events.h"
#include "os/message_queue.h"
#include "port/audio_callbacks.h"
#include "port/controller_pak.h"
#include "port/file_loader_hooks.h"
#include "port/game_build.h"
#include "runtime/dump_import.h"
#include "runtime/fatal_exits.h"
#include "runtime/overlays.h"
#include "runtime/mods/mod_folders.h"
#include "runtime/mods/mod_registry.h"
#include "runtime/rdram.h"
#include "services/runtime_start.h"
#include "services/save_data.h"
#include "services/sdk_args.h"
#include "tests/support/lookup_call.h"
#include "tests/game/lz_builder.h"
#include "tests/game/sound/driver_scene.h"
#include "tests/rsp/asp_support.h"
#include "tests/port/mods_page_report.h"
#include "tests/port/synthetic_drops.h"
#include "tests/port/synthetic_fault.h"
#include "tests/port/synthetic_pads.h"
#include "tests/renderer/support/geometry_commands.h"
#include "tests/renderer/support/rdp_commands.h"
#include "tests/support/rom_image.h"

namespace cvtest {
namespace {

using vuderu::load_u32;
using vuderu::store_u32;
using vuderu::sdk::sign_extend;

// The game's memory map; its routines sit where no code section lies.
constexpr uint32_t kIdleEntry = 0x80700000u;
constexpr uint32_t kMainEntry = 0x80700100u;
constexpr uint32_t kQuitRoutine = 0x80700200u;
constexpr uint32_t kFaultRoutine = 0x80700300u;  // synthetic_fault_routine: reads the byte at a0
constexpr uint32_t kIdleThread = 0x80200000u;
constexpr uint32_t kMainThread = 0x80200200u;
constexpr uint32_t kViQueue = 0x80210000u;
constexpr uint32_t kParkQueue = 0x80210100u;
constexpr uint32_t kMesg = 0x80210200u;
constexpr uint32_t kViMode = 0x80210300u;
constexpr uint32_t kDpQueue = 0x80210700u;  // the RDP's done messages
constexpr uint32_t kTask = 0x80220000u;
constexpr uint32_t kBootStack = 0x80280000u;
constexpr uint32_t kIdleStack = 0x80290000u;
constexpr uint32_t kMainStack = 0x802A0000u;
// The save scenario's records.
constexpr uint32_t kSiQueue = 0x80210400u;
constexpr uint32_t kPakRecord = 0x80250000u;
constexpr uint32_t kPakName = 0x80250100u;
constexpr uint32_t kPakExt = 0x80250120u;
constexpr uint32_t kPakOut = 0x80250130u;
constexpr uint32_t kPakData = 0x80251000u;
constexpr uint32_t kPakCompany = 0x3334u;
constexpr uint32_t kPakGame = 0x4E435645u;
// Nothing is registered here.
constexpr uint32_t kUnmapped = 0x807FFF00u;

// SDK routines the runtime supplies at the game's addresses.
constexpr uint32_t kOsCreateThread = 0x80028260u;
constexpr uint32_t kOsStartThread = 0x80034C90u;
constexpr uint32_t kOsCreateMesgQueue = 0x80030610u;
constexpr uint32_t kOsRecvMesg = 0x800266B0u;
constexpr uint32_t kOsViSetMode = 0x80029FA0u;
constexpr uint32_t kOsViSetEvent = 0x800329F0u;
constexpr uint32_t kOsSetEventMesg = 0x8002FB60u;
constexpr uint32_t kOsSpTaskStartGo = 0x80026C9Cu;
constexpr uint32_t kOsContInit = 0x80027F20u;
constexpr uint32_t kOsContStartReadData = 0x800283B0u;
constexpr uint32_t kOsContGetReadData = 0x80028434u;
constexpr uint32_t kOsViSwapBuffer = 0x80030DC0u;
constexpr uint32_t kOsAiSetFrequency = 0x80031670u;
constexpr uint32_t kOsAiSetNextBuffer = 0x80034F70u;
// The controller scene's records.
constexpr uint32_t kContPattern = 0x80210500u;
constexpr uint32_t kContStatus = 0x80210510u;
constexpr uint32_t kContData = 0x80210530u;

void start_thread(uint8_t* rdram, vuderu_context* ctx, uint32_t thread, int32_t id, uint32_t entry, uint32_t arg,
                  uint32_t stack, int32_t priority) {
    store_u32(rdram, static_cast<uint32_t>(ctx->r29) + 0x10, stack);
    store_u32(rdram, static_cast<uint32_t>(ctx->r29) + 0x14, static_cast<uint32_t>(priority));
    call(rdram, ctx, kOsCreateThread, thread, static_cast<uint32_t>(id), entry, arg);
    call(rdram, ctx, kOsStartThread, thread);
}

void wait_retraces(uint8_t* rdram, vuderu_context* ctx, int n) {
    for (int i = 0; i < n; ++i) call(rdram, ctx, kOsRecvMesg, kViQueue, kMesg, 1);
}

// One graphics task: a vertex load, a triangle, a fill rectangle, the end.
void submit_graphics_task(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t list[] = {0x01001002u, 0x80240000u, 0x05000204u, 0x00000000u,
                             0xF6000000u, 0x00000000u, 0xDF000000u, 0x00000000u};
    for (uint32_t i = 0; i < std::size(list); ++i) store_u32(rdram, kSyntheticDisplayList + 4 * i, list[i]);
    for (uint32_t i = 0; i < 64; i += 4) store_u32(rdram, kTask + i, 0);
    store_u32(rdram, kTask + 0x00, 1);  // graphics
    store_u32(rdram, kTask + 0x30, kSyntheticDisplayList);
    store_u32(rdram, kTask + 0x34, sizeof list);
    call(rdram, ctx, kOsSpTaskStartGo, kTask);
}

void put_text(uint8_t* rdram, uint32_t at, const std::string& text, uint32_t size) {
    for (uint32_t i = 0; i < size; ++i) vuderu::store_u8(rdram, at + i, i < text.size() ? text[i] : 0);
}

std::string get_text(uint8_t* rdram, uint32_t at, uint32_t size) {
    std::string text;
    for (uint32_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(vuderu::load_u8(rdram, at + i));
        if (c == 0) break;
        text += c;
    }
    return text;
}

// Through the game's own pak file routines over the port's pak emulation: mounts
// the pak, reads the test file's generation (0 without the file), writes the next
// one, and writes the same text to the cartridge save. Returns the new generation,
// 0 when the pak could not be used.
int write_generation(uint8_t* rdram, vuderu_context* ctx) {
    namespace vram = game::vram;
    // The SDK's data as a fresh boot leaves it (the dump's bytes are only a pattern here).
    for (uint32_t a = 0x80040000u; a < 0x80100000u; a += 4) store_u32(rdram, a, 0);
    vuderu::store_u8(rdram, game::pak::kInodeCacheBank, 250);
    call(rdram, ctx, kOsCreateMesgQueue, kSiQueue, kSiQueue + 0x20, 4);
    game::call(rdram, ctx, game::sdk::osSetEventMesg, static_cast<uint32_t>(n64os::kEventSi), kSiQueue, 0u);
    const uint32_t mounted = game::call(rdram, ctx, vram::pak_fs_init, kSiQueue, kPakRecord, 0u);
    if (mounted != 0) {
        cvlog::log(cvlog::General, "test game: the pak did not mount (%u)", mounted);
        return 0;
    }
    put_text(rdram, kPakName, "CV TEST", 16);
    put_text(rdram, kPakExt, "A", 4);
    int generation = 0;
    uint32_t r = game::call_args(rdram, ctx, vram::pak_file_find,
                                 {kPakRecord, kPakCompany, kPakGame, kPakName, kPakExt, kPakOut});
    if (r == 0) {
        r = game::call_args(rdram, ctx, vram::pak_file_read_write,
                            {kPakRecord, vuderu::load_u32(rdram, kPakOut), 0u, 0u, 256u, kPakData});
        const std::string text = get_text(rdram, kPakData, 32);
        std::sscanf(text.c_str(), "pak generation %d", &generation);
        cvlog::log(cvlog::General, "test game: the pak file holds \"%s\"", text.c_str());
    } else {
        r = game::call_args(rdram, ctx, vram::pak_file_allocate,
                            {kPakRecord, kPakCompany, kPakGame, kPakName, kPakExt, 256u, kPakOut});
    }
    if (r != 0) {
        cvlog::log(cvlog::General, "test game: the pak file could not be used (%u)", r);
        return 0;
    }
    ++generation;
    char text[32];
    std::snprintf(text, sizeof text, "pak generation %03d", generation);
    put_text(rdram, kPakData, text, 256);
    r = game::call_args(rdram, ctx, vram::pak_file_read_write,
                        {kPakRecord, vuderu::load_u32(rdram, kPakOut), 1u, 0u, 256u, kPakData});
    std::snprintf(text, sizeof text, "save generation %03d", generation);
    put_text(rdram, kPakData + 0x100, text, 32);
    vuderu::save_write_from_rdram(rdram, kPakData + 0x100, 0, 32);
    cvlog::log(cvlog::General, "test game: wrote generation %d (%u)", generation, r);
    return generation;
}

// ---- The pak menus ---------------------------------------------------------------
// CV_TEST_SAVES=menu_save / menu_load: the game's save and load menus on the main
// segment, with the game's message system, kernel pak routines and the port's pak
// emulation. The menus' panels, layouts and cursor are stand-ins where the test
// build has no routine at their addresses.
namespace menus {
namespace vram = game::vram;
namespace gs = game::gs;
namespace msg = game::message;

constexpr uint32_t kKernelSiQueue = 0x8005CE20u, kKernelSiBuffer = 0x8005CE38u;
constexpr uint32_t kSaveName = 0x80037790u;
constexpr uint32_t kIdentities[] = {0x80181480u, 0x80181490u, 0x801814A0u};
constexpr uint32_t kRecord0 = 0x8017DC40u, kRecordBytes = 158;
constexpr uint32_t kEventFlags = 0x8008DC20u, kFlagBytes = 100;
constexpr uint32_t kActorRecords = 0x801BED38u, kActorBytes = 512;
constexpr uint32_t kMenuHeap = 0x80300000u, kMenuHeapSize = 0x20000u;
constexpr uint32_t kScratchVariables = 0x80264000u;
constexpr uint32_t kCollisionParent = 0x80265000u;
constexpr uint32_t kMessageObject = 0x80266000u;
constexpr uint32_t kPad0 = 0x80089474u;
// Game-state bytes a slot keeps (the sound players' ids, which a save takes
// from the sound driver, left out).
constexpr uint32_t kStateBytes[] = {0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B,
                                    0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D};
uint8_t state_pattern(uint32_t offset) { return static_cast<uint8_t>(offset * 11 + 5); }
// The menus' messages: each answers 0; the save menu's first creates the note
// first, as the game's does through its system call.
constexpr uint32_t kMessages[] = {0x80180458u, 0x80180598u, 0x80180668u, 0x801806E4u, 0x8018071Cu,
                                  0x801808E8u, 0x801809CCu, 0x80180A04u};
constexpr uint32_t kSaveOpenMessage = 0x8018079Cu;
constexpr uint32_t kAnswerZero = 12u << 8 | 3u, kCreateNote = 2u << 16 | 2u, kEnd = 15u;

void no_op(uint8_t*, vuderu_context*) {}
void scroll_ended(uint8_t*, vuderu_context* ctx) { ctx->r2 = 1; }
// Panel A's cursor: up and down within the four rows, the window following.
void cursor_stand_in(uint8_t* rdram, vuderu_context*) {
    const uint16_t d = vuderu::load_u16(rdram, kPad0 + 0xC);
    uint8_t row = vuderu::load_u8(rdram, game::pak_menu::kPanelARow);
    if ((d & 0x800) && row > 0) --row;
    if ((d & 0x400) && row < 3) ++row;
    vuderu::store_u8(rdram, game::pak_menu::kPanelARow, row);
    vuderu::store_u8(rdram, game::pak_menu::kPanelAWindow, row > 0 ? 1 : 0);
}

void prepare(uint8_t* rdram, vuderu_context* ctx) {
    // The boot segment's data as a fresh boot leaves it (the dump's bytes are only a pattern here).
    for (uint32_t a = 0x80040000u; a < 0x80100000u; a += 4) store_u32(rdram, a, 0);
    vuderu::store_u8(rdram, game::pak::kInodeCacheBank, 250);
    call(rdram, ctx, kOsCreateMesgQueue, kKernelSiQueue, kKernelSiBuffer, 1);
    game::call(rdram, ctx, game::sdk::osSetEventMesg, static_cast<uint32_t>(n64os::kEventSi), kKernelSiQueue, 0u);
    cv::on_code_file_loaded(game::kMainFile, game::kMainVram);
    const std::pair<uint32_t, vuderu_func*> stand_ins[] = {
        {vram::pak_layout_load, no_op},     {vram::pak_layout_save, no_op},     {vram::pak_list_panel_draw, no_op},
        {vram::pak_row_highlight, no_op},   {vram::pak_row_boxes_reset, no_op}, {vram::pak_list_rows_draw, no_op},
        {vram::pak_scroll_step, scroll_ended}, {vram::pak_list_cursor_a, cursor_stand_in}};
    for (const auto& [at, f] : stand_ins)
        if (vuderu::overlays::find_function(at) == nullptr) vuderu::overlays::add_runtime_function(static_cast<int32_t>(at), f);
    // The kernel's note name and the save header's identities.
    for (uint32_t i = 0; i < 32; i += 4) store_u32(rdram, kSaveName + i, 0);
    store_u32(rdram, kSaveName + 4, kPakGame);
    vuderu::store_u16(rdram, kSaveName + 8, static_cast<uint16_t>(kPakCompany));
    for (uint32_t i = 0; i < 16; ++i) vuderu::store_u8(rdram, kSaveName + 14 + i, static_cast<uint8_t>(0x20 + i));
    for (uint32_t id : kIdentities) put_text(rdram, id, kSaveIdentity, 13);
    call(rdram, ctx, vram::heap_init, kMenuHeap, kMenuHeapSize);
    // Message variables: 12 is the answer the menus read, the rest scratch.
    for (uint32_t k = 0; k < 32; ++k)
        store_u32(rdram, msg::kVariables + 4 * k, k == 12 ? gs::at(gs::pak_delete_flag) : kScratchVariables + 2 * k);
    for (uint32_t m : kMessages) {
        store_u32(rdram, m, kAnswerZero);
        store_u32(rdram, m + 4, kEnd);
    }
    store_u32(rdram, kSaveOpenMessage, kCreateNote);
    store_u32(rdram, kSaveOpenMessage + 4, kAnswerZero);
    store_u32(rdram, kSaveOpenMessage + 8, kEnd);
    // The place code asks the collision objects: a class parent without any.
    for (uint32_t i = 0; i < 0x40; i += 4) store_u32(rdram, kCollisionParent + i, 0);
    store_u32(rdram, gs::at(gs::parent_class27), kCollisionParent);
}

// The menu's step once a retrace until it answers: on its list, down twice,
// then A (slot 2).
uint32_t run_menu(uint8_t* rdram, vuderu_context* ctx, uint32_t step, uint32_t list_state, uint32_t& message) {
    int downs = 0;
    for (int frame = 0; frame < 600; ++frame) {
        wait_retraces(rdram, ctx, 1);
        vuderu::store_u16(rdram, kPad0 + 4, 0);
        vuderu::store_u16(rdram, kPad0 + 0xC, 0);
        call(rdram, ctx, vram::message_is_idle);
        if (vuderu::load_u8(rdram, game::pak_menu::kState) == list_state && static_cast<uint32_t>(ctx->r2) != 0) {
            if (downs < 2) {
                vuderu::store_u16(rdram, kPad0 + 0xC, 0x400);
                ++downs;
            } else {
                vuderu::store_u16(rdram, kPad0 + 4, 0x8000);
            }
        }
        call(rdram, ctx, vram::message_window_run_state, kMessageObject);
        call(rdram, ctx, step);
        const uint32_t r = static_cast<uint32_t>(ctx->r2);
        if (const uint32_t m = load_u32(rdram, msg::kScript); m != 0) message = m;
        if (r != 0) return r;
    }
    return 0;
}

const char* same(uint8_t* rdram, uint32_t at, uint32_t n, uint8_t (*pattern)(uint32_t)) {
    for (uint32_t i = 0; i < n; ++i)
        if (vuderu::load_u8(rdram, at + i) != pattern(i)) return "differ";
    return "match";
}

void scenario(uint8_t* rdram, vuderu_context* ctx, bool save) {
    prepare(rdram, ctx);
    uint32_t message = 0;
    if (save) {
        for (uint32_t i = 0; i < kRecordBytes; ++i) vuderu::store_u8(rdram, kRecord0 + i, save_pattern_record(i));
        for (uint32_t i = 0; i < kFlagBytes; ++i) vuderu::store_u8(rdram, kEventFlags + i, save_pattern_flag(i));
        for (uint32_t i = 0; i < kActorBytes; ++i) vuderu::store_u8(rdram, kActorRecords + i, save_pattern_actor(i));
        for (uint32_t o : kStateBytes) vuderu::store_u8(rdram, gs::at(o), state_pattern(o));
        call(rdram, ctx, vram::pak_save_menu_open);
        const uint32_t r = run_menu(rdram, ctx, vram::pak_save_menu_step, 1, message);
        cvlog::log(cvlog::General, "test game: save menu ended with %u after message 0x%08X", r, message);
        return;
    }
    call(rdram, ctx, vram::pak_load_menu_open);
    const uint32_t r = run_menu(rdram, ctx, vram::pak_load_menu_step, 2, message);
    const char* state = "match";
    for (uint32_t o : kStateBytes)
        if (vuderu::load_u8(rdram, gs::at(o)) != state_pattern(o)) state = "differ";
    cvlog::log(cvlog::General,
               "test game: load menu ended with %u after message 0x%08X: records %s, flags %s, actors %s, state %s", r,
               message, same(rdram, kRecord0, kRecordBytes, save_pattern_record),
               same(rdram, kEventFlags, kFlagBytes, save_pattern_flag),
               same(rdram, kActorRecords, kActorBytes, save_pattern_actor), state);
}
}  // namespace menus

// Null, but the compiler cannot know it: the crash scenario writes through it.
int* volatile g_no_memory = nullptr;

// CV_TEST_SAVES: after writing, "quit" quits as the plain game does, "wait" waits
// for retraces until the runtime stops, "fatal" ends with a fatal error and
// "miss" calls an address with no routine, "fault" calls a game routine that
// reads past the end of RDRAM, all three right after changing the pak's
// last block to "pak exit <generation>" and save bytes 32 on to "save exit
// <generation>" with the periodic pak flush and the save writer held back (only
// the exit actions can write those), "quit_when_room" waits until the save's
// ".temp" place is no longer a link (the test's full disk) and quits,
// "close_when_room" then closes the window and answers its question, "crash" waits half a second and until the
// window's periodic pak flush and the save writer have put the generation on the disk, then crashes
// (a write through a null pointer),
// "dirty" changes all 32 KiB of the pak image at every retrace until the runtime
// stops, "abort" aborts (a failed check of the program's own) and "throw"
// throws an exception nothing catches.
void save_scenario(uint8_t* rdram, vuderu_context* ctx, const std::string& mode) {
    if (mode == "menu_save" || mode == "menu_load") return menus::scenario(rdram, ctx, mode == "menu_save");
    const int generation = write_generation(rdram, ctx);
    if (mode == "fatal" || mode == "miss" || mode == "fault") {
        cv::pak_hold_periodic_flush(true);
        vuderu::hold_save_writer(true);
        char text[32] = {};
        std::snprintf(text, sizeof text, "pak exit %03d", generation);
        uint8_t block[cv::kPakBlockSize] = {};
        std::memcpy(block, text, std::strlen(text));
        cv::pak_write_block(0, cv::kPakBlockCount - 1, block);
        std::snprintf(text, sizeof text, "save exit %03d", generation);
        vuderu::save_write(reinterpret_cast<const uint8_t*>(text), 32, 32);
    }
    if (mode == "dirty") {
        cvlog::log(cvlog::General, "test game: waiting");
        for (uint8_t round = 0;; ++round) {
            uint8_t block[cv::kPakBlockSize];
            for (uint32_t b = 0; b < cv::kPakBlockCount; ++b) {
                std::memset(block, static_cast<uint8_t>(round + b), sizeof block);
                cv::pak_write_block(0, b, block);
            }
            wait_retraces(rdram, ctx, 1);
        }
    }
    if (mode == "wait") {
        cvlog::log(cvlog::General, "test game: waiting");
        for (;;) wait_retraces(rdram, ctx, 1);
    }
    if (mode == "quit_when_room" || mode == "close_when_room") {
        // Waits until the save's ".temp" place is no longer the test's full
        // disk (a link to /dev/full), then quits as the plain game does, or
        // the window is closed and the player answers the question "Quit".
        cvlog::log(cvlog::General, "test game: waiting");
        const std::filesystem::path temp = vuderu::get_save_file_path().string() + ".temp";
        std::error_code ec;
        for (int i = 0; i < 6000 && std::filesystem::is_symlink(temp, ec); ++i) wait_retraces(rdram, ctx, 1);
        if (mode == "close_when_room") {
            SDL_Event event{};
            event.type = SDL_QUIT;
            SDL_PushEvent(&event);
            cvlog::log(cvlog::General, "test game: room on the disk: the window is closed");
            for (int i = 0; i < 6000; ++i) {
                const std::optional<vuderuui::PromptState> shown = vuderuui::get_open_prompt();
                if (shown && shown->confirm_text == "Quit" && vuderuui::confirm_prompt()) {
                    cvlog::log(cvlog::General, "test game: \"%s\" answered Quit", shown->header.c_str());
                    break;
                }
                wait_retraces(rdram, ctx, 1);
            }
            for (;;) wait_retraces(rdram, ctx, 1);
        }
        cvlog::log(cvlog::General, "test game: room on the disk: quitting");
    }
    if (mode == "fatal") VUDERU_FATAL("test game: a fatal error");
    if (mode == "miss") LOOKUP_FUNC(kUnmapped)(rdram, ctx);
    if (mode == "fault") call(rdram, ctx, kFaultRoutine, 0x80800000u);  // a byte past RDRAM's 8 MB
    if (mode == "abort") std::abort();
    if (mode == "throw") throw std::runtime_error("test game: an exception nothing catches");
    if (mode == "crash") {
        // Half a second, then as long as the periodic pak flush and the save writer
        // take to put this generation on the disk (a loaded machine runs them late).
        wait_retraces(rdram, ctx, 30);
        char pak_text[32], save_text[32];
        std::snprintf(pak_text, sizeof pak_text, "pak generation %03d", generation);
        std::snprintf(save_text, sizeof save_text, "save generation %03d", generation);
        auto on_disk = [](const std::filesystem::path& path, const char* text) {
            std::ifstream in(path, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            return bytes.find(text) != std::string::npos;
        };
        for (int i = 0; i < 1200 && !(on_disk(cv::pak_image_path(0), pak_text) &&
                                      on_disk(vuderu::get_save_file_path(), save_text));
             ++i)
            wait_retraces(rdram, ctx, 1);
        // A fault of the program's own: a write through a null pointer.
        *g_no_memory = generation;
    }
}

void sound_scene(uint8_t* rdram, vuderu_context* ctx);
bool sound_scene_chosen();

// What a user does while the controller and frames scenes run: with
// CV_TEST_FOCUS_LOST the window loses focus at retrace kFocusLostAt; CV_TEST_KEY
// names an SDL key (for example "F8") pressed and released at retrace kKeyAt,
// once the menus exist (a user sees them before pressing their keys; on a
// loaded machine they may come up after the game has started).
constexpr uint32_t kFocusLostAt = 10, kKeyAt = 40;
constexpr auto kMenusWait = std::chrono::seconds(30);

void user_steps(uint32_t retrace) {
    if (retrace == kFocusLostAt && std::getenv("CV_TEST_FOCUS_LOST") != nullptr) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&event);
        cvlog::log(cvlog::General, "test game: the window lost focus");
    }
    const char* key = std::getenv("CV_TEST_KEY");
    if (retrace != kKeyAt || key == nullptr) return;
    press_key(key);
}

}  // namespace

// Presses and releases an SDL key once the menus exist.
void press_key(const char* key) {
    const auto limit = std::chrono::steady_clock::now() + kMenusWait;
    while (!vuderuui::has_ui_state() && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const SDL_Scancode scancode = SDL_GetScancodeFromName(key);
    for (const Uint32 type : {Uint32{SDL_KEYDOWN}, Uint32{SDL_KEYUP}}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        SDL_PushEvent(&event);
    }
    cvlog::log(cvlog::General, "test game: pressed %s", key);
}

namespace {

// CV_SYNTHETIC_SCENE=frames: the game plays at kFramesAudioRate and, at every
// retrace for kFramesRetraces retraces, shows a new framebuffer and hands the
// audio interface a retrace's worth of a constant kFramesAudioLevel on both
// channels; then it quits.
constexpr uint32_t kFramesAudio = 0x80300000u;
constexpr uint32_t kFramesAudioBytes = kFramesAudioRate / 60 * 4;

void frames_scene(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t i = 0; i < kFramesAudioBytes; i += 4) {
        store_u32(rdram, kFramesAudio + i, kFramesAudioLevel << 16 | kFramesAudioLevel);
    }
    call(rdram, ctx, kOsAiSetFrequency, kFramesAudioRate);
    for (uint32_t retrace = 1; retrace <= kFramesRetraces; ++retrace) {
        wait_retraces(rdram, ctx, 1);
        user_steps(retrace);
        call(rdram, ctx, kOsViSwapBuffer, (retrace & 1) != 0 ? 0x80100000u : 0x80180000u);
        call(rdram, ctx, kOsAiSetNextBuffer, kFramesAudio, kFramesAudioBytes);
    }
    call(rdram, ctx, kQuitRoutine);
    call(rdram, ctx, kOsRecvMesg, kParkQueue, 0, 1);  // unwound once the runtime stops
}

// The NTSC low-resolution mode in full (320 x 240, 16-bit pixels, scaled 1:1)
// with the given control word; the other scenes leave the mode blank.
void set_low_resolution_mode(uint8_t* rdram, vuderu_context* ctx, uint32_t control) {
    const uint32_t mode[] = {2,          control, 320,   0x03E52239, 0x20D,      0xC15, 0x0C150C15,
                             0x006C02EC, 0x200,   0,     0x280,      0x400,      0x002501FF, 0x000E0204,
                             2,          0x280,   0x400, 0x002501FF, 0x000E0204, 2};
    for (uint32_t i = 0; i < std::size(mode); ++i) store_u32(rdram, kViMode + 4 * i, mode[i]);
    call(rdram, ctx, kOsViSetMode, kViMode);
}

// CV_SYNTHETIC_SCENE=moving (synthetic_game.h). Its data: a 16 x 16 RGBA16
// texture (texel columns 0-3 red, the rest white), the vertices, and per frame
// of the round of kMovingRound a set of the display list and the modelview,
// all planted before the first frame: the game never writes what a task it
// submitted may still read, however far the renderer lags behind.
constexpr uint32_t kMovingTexture = 0x80400000u;
constexpr uint32_t kMovingVertices = 0x80400200u;
constexpr uint32_t kMovingViewport = 0x80400300u;
constexpr uint32_t kMovingProjection = 0x80400400u;
constexpr uint32_t kMovingIdentity = 0x80400440u;
constexpr uint32_t kMovingModelview = 0x80400500u;  // + 0x40 per set
constexpr uint32_t kMovingList = 0x80401000u;       // + 0x400 per set
static_assert(kMovingModelview + 0x40 * kMovingRound <= kMovingList);
static_assert(kMovingList + 0x400 * kMovingRound <= 0x80410000u);  // below the microcode
// The task's microcode text and data: empty, so that the renderer interprets the
// lists as the family CV_GBI_FAMILY names.
constexpr uint32_t kMovingMicrocode = 0x80410000u;

// A matrix as G_MTX reads it: the 16 integer halves, then the 16 fraction halves.
void store_fixed_matrix(uint8_t* rdram, uint32_t at, const float (&m)[4][4]) {
    for (uint32_t i = 0; i < 16; ++i) {
        const int32_t fixed = static_cast<int32_t>(std::lround(m[i / 4][i % 4] * 65536.0f));
        vuderu::store_u16(rdram, at + 2 * i, static_cast<uint16_t>(static_cast<uint32_t>(fixed) >> 16));
        vuderu::store_u16(rdram, at + 32 + 2 * i, static_cast<uint16_t>(fixed & 0xFFFF));
    }
}

void store_vertex(uint8_t* rdram, uint32_t at, int16_t x, int16_t y, int16_t s, int16_t t,
                  uint32_t rgba = 0xFFFFFFFFu) {
    const uint16_t halves[6] = {static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0, 0,
                                static_cast<uint16_t>(s), static_cast<uint16_t>(t)};
    for (uint32_t i = 0; i < 6; ++i) vuderu::store_u16(rdram, at + 2 * i, halves[i]);
    store_u32(rdram, at + 12, rgba);
}

void plant_moving_data(uint8_t* rdram) {
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            vuderu::store_u16(rdram, kMovingTexture + 2 * (16 * y + x), x < 4 ? 0xF801u : 0xFFFFu);
    // Model x and y are pixels about the screen's centre, y up; texture
    // coordinates in texels x 32. The triangle samples the white texels only; the
    // quad spans 32 texels across its 96 pixels (3 pixels a texel).
    const int16_t top = static_cast<int16_t>(120 - kMovingTop), bottom = static_cast<int16_t>(120 - kMovingBottom);
    const int16_t tx = static_cast<int16_t>(kMovingTriangleX - 160), qx = static_cast<int16_t>(kMovingQuadX - 160);
    // (The texture scale 0xFFFF of G_TEXTURE halves them, as the microcode does.)
    constexpr int16_t k = 2 * 32;
    store_vertex(rdram, kMovingVertices + 0x00, tx, bottom, 6 * k, 14 * k);
    store_vertex(rdram, kMovingVertices + 0x10, tx, top, 6 * k, 6 * k);
    store_vertex(rdram, kMovingVertices + 0x20, static_cast<int16_t>(tx + 60), top, 14 * k, 6 * k);
    store_vertex(rdram, kMovingVertices + 0x30, qx, bottom, 0, 27 * k);
    store_vertex(rdram, kMovingVertices + 0x40, static_cast<int16_t>(qx + kMovingQuadWidth), bottom, 32 * k, 27 * k);
    store_vertex(rdram, kMovingVertices + 0x50, static_cast<int16_t>(qx + kMovingQuadWidth), top, 32 * k, 0);
    store_vertex(rdram, kMovingVertices + 0x60, qx, top, 0, 0);
    const uint16_t viewport[8] = {640, 480, 511, 0, 640, 480, 511, 0};
    for (uint32_t i = 0; i < 8; ++i) vuderu::store_u16(rdram, kMovingViewport + 2 * i, viewport[i]);
    const float projection[4][4] = {{1.0f / 160, 0, 0, 0}, {0, 1.0f / 120, 0, 0}, {0, 0, 1.0f / 1000, 0}, {0, 0, 0, 1}};
    const float identity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    store_fixed_matrix(rdram, kMovingProjection, projection);
    store_fixed_matrix(rdram, kMovingIdentity, identity);
}

// G_MTX parameters: load into the projection, load into the modelview.
constexpr uint32_t kProjectionLoad = 0x6, kModelviewLoad = 0x2;

// The framebuffer of the game frames at position `set` of the round (two, in turn).
uint32_t moving_framebuffer(uint32_t set) { return (set & 1) != 0 ? 0x80180000u : 0x80100000u; }

// The head of a frame's list into `framebuffer`: the screen filled black, then
// the white counter bar of frame `round` (0 to kMovingRound - 1) of the round.
std::vector<uint32_t> cleared_with_counter(uint32_t framebuffer, uint32_t round) {
    const uint32_t counterRight = kMovingCounterWidth * (round + 1) - 1;
    return {
        0xE7000000u, 0,                                    // pipe sync
        0xFF10013Fu, framebuffer,                          // colour image, RGBA16, 320 wide
        0xED000000u, (320u * 4) << 12 | 240u * 4,          // scissor
        0xEF000000u | kFillMode, 0,
        0xF7000000u, 0x00010001u,                          // fill colour: black
        fillW0(319 * 4, 239 * 4), fillW1(0, 0),
        0xE7000000u, 0,
        0xF7000000u, 0xFFFFFFFFu,                          // fill colour: white
        fillW0(counterRight * 4, kMovingCounterBottom * 4), fillW1(0, kMovingCounterTop * 4),
    };
}

// Set `set`'s display list (frame `set` of the round): the screen cleared, the
// frame's counter bar, the triangle moved by kMovingStep pixels per frame of
// its round of kMovingFrames, the quad's tile scrolled 4 texels per frame.
// Returns the list's length in bytes.
uint32_t plant_moving_set(uint8_t* rdram, uint32_t set) {
    const uint32_t modelview = kMovingModelview + 0x40 * set, list = kMovingList + 0x400 * set;
    const uint32_t framebuffer = moving_framebuffer(set), scroll = (4 * set) % 16;
    const float x = static_cast<float>(kMovingStep * static_cast<int32_t>(set % kMovingFrames));
    const float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, 0, 0, 1}};
    store_fixed_matrix(rdram, modelview, m);
    const auto tileSize = [](uint32_t uls) {  // G_SETTILESIZE of tile 0 over 16 x 16 texels from uls
        return std::pair<uint32_t, uint32_t>{0xF2000000u | (uls * 4) << 12, ((uls + 15) * 4) << 12 | 15 * 4};
    };
    const auto [still0, still1] = tileSize(0);
    const auto [scroll0, scroll1] = tileSize(scroll);
    std::vector<uint32_t> words = cleared_with_counter(framebuffer, set);
    words.insert(words.end(), {
        0xE7000000u, 0,
        0xEF000000u, 0,                                    // one cycle, point sampling
        kSingleInputCombineW0, kTexel0CombineW1,           // combiner: texel 0
        0xD9000000u, 0,                                    // geometry mode: none
        0xD7000002u, 0xFFFFFFFFu,                          // texture on, tile 0, scale 1
        0xFD10000Fu, kMovingTexture,                       // texture image RGBA16, 16 wide
        0xF5100000u, 0x07000000u,                          // load tile 7
        0xE6000000u, 0,                                    // load sync
        0xF3000000u, 0x07000000u | 255u << 12 | 512u,      // load block: 256 texels, 4 words a line
        0xE7000000u, 0,
        0xF5100800u, 4u << 14 | 4u << 4,                   // render tile 0: 4 words a line, masks 4, wrap
        still0, still1,
        0xDC080008u, kMovingViewport,                      // viewport
        mtxW0(kProjectionLoad), kMovingProjection,
        mtxW0(kModelviewLoad), modelview,
        vtxW0(3, 0), kMovingVertices,
        tri1W0(0, 1, 2), 0,                                // the triangle
        mtxW0(kModelviewLoad), kMovingIdentity,            // the quad stands still
        scroll0, scroll1,
        vtxW0(4, 0), kMovingVertices + 0x30,
        tri2W0(0, 1, 2), triWord(0, 2, 3),                 // the quad
        0xE9000000u, 0,                                    // full sync
        0xDF000000u, 0,                                    // end
    });
    if (words.size() * 4 > 0x400) std::abort();  // a set's list has 0x400 bytes
    for (uint32_t i = 0; i < words.size(); ++i) store_u32(rdram, list + 4 * i, words[i]);
    return static_cast<uint32_t>(words.size() * 4);
}

// The graphics task over set `set`'s display list of `bytes` bytes.
void submit_moving_set(uint8_t* rdram, vuderu_context* ctx, uint32_t set, uint32_t bytes) {
    for (uint32_t i = 0; i < 64; i += 4) store_u32(rdram, kTask + i, 0);
    store_u32(rdram, kTask + 0x00, 1);  // graphics
    store_u32(rdram, kTask + 0x10, kMovingMicrocode);
    store_u32(rdram, kTask + 0x18, kMovingMicrocode + 0x1000);
    store_u32(rdram, kTask + 0x30, kMovingList + 0x400 * set);
    store_u32(rdram, kTask + 0x34, bytes);
    call(rdram, ctx, kOsSpTaskStartGo, kTask);
}

void moving_scene(uint8_t* rdram, vuderu_context* ctx) {
    const char* rate = std::getenv("CV_TEST_GAME_RATE");
    const int retraces = rate != nullptr && std::atoi(rate) == 30 ? 2 : 3;
    plant_moving_data(rdram);
    uint32_t bytes = 0;
    for (uint32_t set = 0; set < kMovingRound; ++set) bytes = plant_moving_set(rdram, set);
    set_low_resolution_mode(rdram, ctx, 0x311E);
    for (uint32_t frame = 0;; ++frame) {
        const uint32_t set = frame % kMovingRound;
        submit_moving_set(rdram, ctx, set, bytes);
        wait_retraces(rdram, ctx, retraces);
        call(rdram, ctx, kOsViSwapBuffer, moving_framebuffer(set));
        if (frame % 20 == 0) cvlog::log(cvlog::General, "test game: moving frame %u shown", frame);
    }
}

// Writes a display list of `count` words at `at` and starts a graphics task on
// it whose microcode is `ucode`: memory no database knows (zeroed), so that the
// renderer takes the family CV_GBI_FAMILY names.
// The list and the task go to one of two places by the framebuffer they draw
// into: the renderer reads them when it gets to the task, which may be after the
// game has started the next frame, so a frame's words are only ever rewritten
// with the same words (a frame that lags draws into its own framebuffer, never
// into the one the next frame names).
void start_list_task(uint8_t* rdram, vuderu_context* ctx, uint32_t at, const uint32_t* words, size_t count,
                     uint32_t ucode, uint32_t framebuffer) {
    const uint32_t slot = framebuffer == 0x80180000u ? 1 : 0;
    const uint32_t list = at + 0x800 * slot, task = kTask + 0x100 + 0x40 * slot;
    for (size_t i = 0; i < count; ++i) store_u32(rdram, list + 4 * static_cast<uint32_t>(i), words[i]);
    for (uint32_t i = 0; i < 64; i += 4) store_u32(rdram, task + i, 0);
    store_u32(rdram, task + 0x00, 1);  // graphics
    store_u32(rdram, task + 0x10, ucode);
    store_u32(rdram, task + 0x18, ucode + 0x800);
    store_u32(rdram, task + 0x30, list);
    store_u32(rdram, task + 0x34, static_cast<uint32_t>(4 * count));
    call(rdram, ctx, kOsSpTaskStartGo, task);
}

// At every retrace for `retraces` retraces: `submit(retrace, framebuffer)` draws
// into one of two framebuffers in turn, which is then shown. Before it draws the
// next frame the game waits for the RDP to be done with the last one (as a
// game's scheduler does), so that it never runs more than a frame ahead of the
// renderer: on a loaded machine whose renderer takes seconds for its first
// frame, what the scene does at a given retrace still comes after the frames
// before it were drawn. Then the game quits.
template <class Submit>
void show_frames_then_quit(uint8_t* rdram, vuderu_context* ctx, uint32_t retraces, Submit submit) {
    call(rdram, ctx, kOsCreateMesgQueue, kDpQueue, kDpQueue + 0x20, 2);
    call(rdram, ctx, kOsSetEventMesg, static_cast<uint32_t>(n64os::kEventDp), kDpQueue, 0x44);
    for (uint32_t retrace = 1; retrace <= retraces; ++retrace) {
        wait_retraces(rdram, ctx, 1);
        if (retrace > 1) call(rdram, ctx, kOsRecvMesg, kDpQueue, kMesg, 1);
        const uint32_t framebuffer = (retrace & 1) != 0 ? 0x80100000u : 0x80180000u;
        submit(retrace, framebuffer);
        call(rdram, ctx, kOsViSwapBuffer, framebuffer);
    }
    call(rdram, ctx, kQuitRoutine);
    call(rdram, ctx, kOsRecvMesg, kParkQueue, 0, 1);  // unwound once the runtime stops
}

// CV_SYNTHETIC_SCENE=rewrite (synthetic_game.h): the RDP draws a frame every
// kRewriteRetraces retraces, the CPU then rewrites a band of it at each retrace.
constexpr uint32_t kRewriteList = 0x80236000u;
constexpr uint32_t kRewriteUcode = 0x80270000u;  // zeroed, as the texture scene's

void submit_rewrite_frame(uint8_t* rdram, vuderu_context* ctx, uint32_t frame, uint32_t framebuffer) {
    std::vector<uint32_t> words = cleared_with_counter(framebuffer, frame % kMovingRound);
    words.insert(words.end(), {0xE9000000u, 0, 0xDF000000u, 0});  // full sync, end
    start_list_task(rdram, ctx, kRewriteList, words.data(), words.size(), kRewriteUcode, framebuffer);
}

void rewrite_scene(uint8_t* rdram, vuderu_context* ctx) {
    set_low_resolution_mode(rdram, ctx, 0x3112);  // without gamma: the colours as drawn
    call(rdram, ctx, kOsCreateMesgQueue, kDpQueue, kDpQueue + 0x20, 2);
    call(rdram, ctx, kOsSetEventMesg, static_cast<uint32_t>(n64os::kEventDp), kDpQueue, 0x44);
    for (uint32_t retrace = 0;; ++retrace) {
        wait_retraces(rdram, ctx, 1);
        const uint32_t frame = retrace / kRewriteRetraces;
        const uint32_t framebuffer = (frame & 1) != 0 ? 0x80180000u : 0x80100000u;
        if (retrace % kRewriteRetraces == 0) {
            submit_rewrite_frame(rdram, ctx, frame, framebuffer);
            call(rdram, ctx, kOsRecvMesg, kDpQueue, kMesg, 1);  // the RDP has drawn it
            if (frame % 20 == 0) cvlog::log(cvlog::General, "test game: rewrite frame %u drawn", frame);
        }
        const uint32_t left = kRewriteStep * retrace % 320;
        for (uint32_t y = kRewriteTop; y < uint32_t(kRewriteBottom); ++y)
            for (uint32_t x = left; x < std::min<uint32_t>(left + kRewriteBandWidth, 320); ++x)
                vuderu::store_u16(rdram, framebuffer + 2 * (320 * y + x), kRewriteTexel);
        call(rdram, ctx, kOsViSwapBuffer, framebuffer);
    }
}

// CV_SYNTHETIC_SCENE=texture: at every retrace for kTextureRetraces retraces
// the game draws one screen-wide texture rectangle of its 8 x 8 RGBA16 texture
// (every texel kTextureTexel) into a framebuffer and shows it; with CV_TEST_KEY
// that key is pressed at retrace kTextureKeyAt; then it quits. With
// CV_TEST_TOGGLE_MOD the user switches that mod on at retrace kTextureModOnAt
// and off at kTextureKeyAt, on the menus' thread, as the mods menu's switch does.
// With CV_TEST_AFTER_SEEN=<folder> those actions wait for the test instead: the
// k-th (the mod switched on, the key, the mod switched off, as asked) comes at
// the first retrace at which "<folder>/<k>" exists, which the test makes once
// the screen has shown what the action changes.
constexpr uint32_t kTextureImage = kHudTextureImage;  // the image the texture and HUD scenes draw
constexpr uint32_t kTextureList = 0x80230000u;
constexpr uint32_t kTextureUcode = 0x80270000u;

// The texture scene's 8 x 8 texture loaded into tile 0, one cycle, no dither.
constexpr uint32_t kTextureLoad[] = {
        0xEF0000C0u, 0,                                          // one cycle, no dither
        0xFC000000u | 15u << 20 | 31u << 15 | 7u << 12 | 7u << 9 | 15u << 5 | 31u,  // texel 0
        15u << 28 | 15u << 24 | 7u << 21 | 7u << 18 | 1u << 15 | 7u << 12 | 1u << 9 | 1u << 6 | 7u << 3 | 1u,
        0xFD100007u, kTextureImage,                              // RGBA16 image, 8 wide
        0xF5100000u, 7u << 24,                                   // load tile 7 at TMEM 0
        0xE6000000u, 0,                                          // load sync
        0xF3000000u, 7u << 24 | 63u << 12 | 0x400u,              // 64 texels, one row of 2 words
        0xE7000000u, 0,                                          // pipe sync
        0xF5100400u, 0,                                          // tile 0: RGBA16, 2 words a row
        0xF2000000u, (7u * 4) << 12 | 7u * 4,                    // 8 x 8
};

// A list: `head`, the texture load, `tail`.
std::vector<uint32_t> list_with_texture(std::initializer_list<uint32_t> head, std::initializer_list<uint32_t> tail) {
    std::vector<uint32_t> list(head);
    list.insert(list.end(), std::begin(kTextureLoad), std::end(kTextureLoad));
    list.insert(list.end(), tail);
    return list;
}

void submit_texture_frame(uint8_t* rdram, vuderu_context* ctx, uint32_t framebuffer) {
    const std::vector<uint32_t> list = list_with_texture(
        {0xE7000000u, 0,                                          // pipe sync
         0xFF10013Fu, framebuffer,                                // RGBA16 colour image, 320 wide
         0xED000000u, (320u * 4) << 12 | 240u * 4},               // scissor
        {0xE4000000u | (320u * 4) << 12 | 240u * 4, 0,            // (0, 0)-(320, 240), tile 0
         0xE1000000u, 0,                                          // s, t
         0xF1000000u, 0x00400040u,                                // steps
         0xE9000000u, 0,                                          // full sync
         0xDF000000u, 0});
    start_list_task(rdram, ctx, kTextureList, list.data(), list.size(), kTextureUcode, framebuffer);
}

void texture_scene(uint8_t* rdram, vuderu_context* ctx) {
    // Without gamma, so that the VI shows the framebuffer's colours as drawn.
    set_low_resolution_mode(rdram, ctx, 0x3112);
    for (uint32_t i = 0; i < 8 * 8 * 2; i += 4) store_u32(rdram, kTextureImage + i, kTextureTexel << 16 | kTextureTexel);
    const char* key = std::getenv("CV_TEST_KEY");
    const char* mod = std::getenv("CV_TEST_TOGGLE_MOD");
    const char* after_seen = std::getenv("CV_TEST_AFTER_SEEN");
    const auto switch_mod = [mod](bool on) {
        vuderuui::queue_ui_action([id = std::string(mod), on] { vuderu::mods::enable_mod(id, on); });
        cvlog::log(cvlog::General, "test game: switched mod %s %s", mod, on ? "on" : "off");
    };
    struct Action {
        uint32_t retrace;  // when it comes without CV_TEST_AFTER_SEEN
        std::function<void()> take;
    };
    std::vector<Action> actions;
    if (mod != nullptr) actions.push_back({kTextureModOnAt, [&] { switch_mod(true); }});
    if (key != nullptr) actions.push_back({kTextureKeyAt, [&] {
                                               press_key(key);
                                               cvlog::log(cvlog::General, "test game: pressed %s", key);
                                           }});
    if (mod != nullptr) actions.push_back({kTextureKeyAt, [&] { switch_mod(false); }});
    size_t next = 0;
    show_frames_then_quit(rdram, ctx, kTextureRetraces, [&](uint32_t retrace, uint32_t framebuffer) {
        while (next < actions.size()) {
            const bool due = after_seen != nullptr
                                 ? std::filesystem::exists(std::filesystem::path(after_seen) / std::to_string(next + 1))
                                 : retrace == actions[next].retrace;
            if (!due) break;
            actions[next++].take();
        }
        submit_texture_frame(rdram, ctx, framebuffer);
    });
}

// CV_SYNTHETIC_SCENE=hud (synthetic_game.h).
constexpr uint32_t kHudList = 0x80232000u;

void submit_hud_frame(uint8_t* rdram, vuderu_context* ctx, uint32_t framebuffer) {
    const auto corner = [](int x, int y) { return static_cast<uint32_t>(x * 4) << 12 | static_cast<uint32_t>(y * 4); };
    const uint32_t fill = kHudFillTexel;
    const std::vector<uint32_t> list = list_with_texture(
        {0xE7000000u, 0,                                          // pipe sync
         0xFF10013Fu, framebuffer,                                // RGBA16 colour image, 320 wide
         0xED040020u, 0x004C03A0u,                                // the game's overscan scissor
         0xEF300000u, 0,                                          // fill mode
         0xF7000000u, fill << 16 | fill,                          // fill colour
         0xF6000000u | corner(kHudFillRect[2] - 1, kHudFillRect[3] - 1), corner(kHudFillRect[0], kHudFillRect[1]),
         0xE7000000u, 0},                                         // pipe sync
        {0xE4000000u | corner(kHudTextureRect[2], kHudTextureRect[3]), corner(kHudTextureRect[0], kHudTextureRect[1]),
         0xE1000000u, 0,                                          // s, t
         0xF1000000u, 0x04000400u,                                // steps
         0xE9000000u, 0,                                          // full sync
         0xDF000000u, 0});
    start_list_task(rdram, ctx, kHudList, list.data(), list.size(), kTextureUcode, framebuffer);
}

void hud_scene(uint8_t* rdram, vuderu_context* ctx) {
    set_low_resolution_mode(rdram, ctx, 0x3112);
    for (uint32_t i = 0; i < 8 * 8 * 2; i += 4) store_u32(rdram, kTextureImage + i, kTextureTexel << 16 | kTextureTexel);
    show_frames_then_quit(rdram, ctx, kHudRetraces,
                          [&](uint32_t, uint32_t framebuffer) { submit_hud_frame(rdram, ctx, framebuffer); });
}

// CV_SYNTHETIC_SCENE=background (synthetic_game.h): a 2D microcode list.
constexpr uint32_t kBackgroundList = 0x80240000u;
constexpr uint32_t kBackgroundRecord = 0x80241000u;
constexpr uint32_t kBackgroundSpriteRecord = 0x80241100u;
constexpr uint32_t kBackgroundSpriteImage = 0x80241200u;
constexpr uint32_t kBackgroundImage = 0x80300000u;
constexpr uint32_t kBackgroundUcode = 0x80290000u;

void plant_background_data(uint8_t* rdram) {
    for (uint32_t y = 0; y < 240; ++y)
        for (uint32_t x = 0; x < 320; ++x)
            vuderu::store_u16(rdram, kBackgroundImage + 2 * (320 * y + x),
                              y < kBackgroundSplitRow ? kBackgroundTopTexel : kBackgroundBottomTexel);
    for (uint32_t i = 0; i < 16 * 16; ++i) vuderu::store_u16(rdram, kBackgroundSpriteImage + 2 * i, kBackgroundSpriteTexel);
    // The background record: the whole image at scale 1 over the whole screen,
    // from image row kBackgroundImageY (10.5), wrapping at its bottom.
    const uint16_t halves[] = {0, 320 * 4, 0, 320 * 4, static_cast<uint16_t>(kBackgroundImageY * 32), 240 * 4, 0, 240 * 4};
    for (uint32_t i = 0; i < std::size(halves); ++i) vuderu::store_u16(rdram, kBackgroundRecord + 2 * i, halves[i]);
    store_u32(rdram, kBackgroundRecord + 16, kBackgroundImage);
    vuderu::store_u16(rdram, kBackgroundRecord + 20, 0);       // imageLoad
    vuderu::store_u8(rdram, kBackgroundRecord + 22, 0);        // RGBA
    vuderu::store_u8(rdram, kBackgroundRecord + 23, 2);        // 16-bit
    vuderu::store_u16(rdram, kBackgroundRecord + 24, 0);       // palette
    vuderu::store_u16(rdram, kBackgroundRecord + 26, 0);       // not flipped
    vuderu::store_u16(rdram, kBackgroundRecord + 28, 1024);    // scale 1.0
    vuderu::store_u16(rdram, kBackgroundRecord + 30, 1024);
    store_u32(rdram, kBackgroundRecord + 32, 0);               // imageYorig
    // The sprite's object texture: a tile load of 16 x 16 RGBA16 texels at TMEM 0
    // (type: tile load, 16-bit, the line from the width).
    store_u32(rdram, kBackgroundSpriteRecord + 0, 0x00FF1034u);
    store_u32(rdram, kBackgroundSpriteRecord + 4, kBackgroundSpriteImage);
    vuderu::store_u16(rdram, kBackgroundSpriteRecord + 8, 0);        // tmem
    vuderu::store_u16(rdram, kBackgroundSpriteRecord + 10, 15);      // width - 1
    vuderu::store_u16(rdram, kBackgroundSpriteRecord + 12, 15 * 4);  // last row
    vuderu::store_u16(rdram, kBackgroundSpriteRecord + 14, 0);       // sid
    // Loaded when the flag differs from status word 0 under the mask: once a
    // task (the microcode's start clears the status words).
    store_u32(rdram, kBackgroundSpriteRecord + 16, 1);               // flag
    store_u32(rdram, kBackgroundSpriteRecord + 20, 0xFFFFFFFFu);     // mask
}

// The background scene's 2D-microcode list drawing into `framebuffer`.
std::vector<uint32_t> background_list(uint32_t framebuffer) {
    const auto [l, t, r, b] = kBackgroundSpriteRect;
    return {
        0xE7000000u, 0,                                          // pipe sync
        0xFF10013Fu, framebuffer,                                // RGBA16 colour image, 320 wide
        0xED000000u, (320u * 4) << 12 | 240u * 4,                // scissor
        0xEF0000C0u, 0,                                          // one cycle, point sampling, no dither
        0xFC000000u | 15u << 20 | 31u << 15 | 7u << 12 | 7u << 9 | 15u << 5 | 31u,  // texel 0
        15u << 28 | 15u << 24 | 7u << 21 | 7u << 18 | 1u << 15 | 7u << 12 | 1u << 9 | 1u << 6 | 7u << 3 | 1u,
        0x0B000000u, 0,                                          // G_OBJ_RENDERMODE: plain
        0x09000000u, kBackgroundRecord,                          // G_BG_1CYC
        0x05000017u, kBackgroundSpriteRecord,                    // G_OBJ_LOADTXTR
        0xE7000000u, 0,
        0xF5100800u, 0,                                          // tile 0: RGBA16, 4 words a row
        0xF2000000u, (15u * 4) << 12 | 15u * 4,                  // 16 x 16
        0xE4000000u | uint32_t(r * 4) << 12 | uint32_t(b * 4), uint32_t(l * 4) << 12 | uint32_t(t * 4),
        0xE1000000u, 0,                                          // s, t
        0xF1000000u, 0x01000100u,                                // a quarter texel a pixel
        0xE9000000u, 0,                                          // full sync
        0xDF000000u, 0};
}

// The frame's list: with `loaded`, an F3DEX2 list (read as CV_GBI_FAMILY names)
// that clears the geometry mode, then loads the microcode of plant_loaded_ucode
// (G_RDPHALF_1 with its data, G_LOAD_UCODE with its text) and goes on with the
// background scene's 2D commands; else those commands alone.
void submit_background_frame(uint8_t* rdram, vuderu_context* ctx, uint32_t framebuffer, bool loaded) {
    std::vector<uint32_t> list = background_list(framebuffer);
    if (loaded)
        list.insert(list.begin(), {0xD9000000u, 0,                                            // G_GEOMETRYMODE
                                   0xE1000000u, kLoadedUcodeData,                             // G_RDPHALF_1
                                   0xDD000000u | (kLoadedUcodeDataBytes - 1), kLoadedUcodeText});  // G_LOAD_UCODE
    start_list_task(rdram, ctx, kBackgroundList, list.data(), list.size(), kBackgroundUcode, framebuffer);
}

void background_scene(uint8_t* rdram, vuderu_context* ctx, bool loaded) {
    set_low_resolution_mode(rdram, ctx, 0x3112);  // without gamma: the colours as drawn
    plant_background_data(rdram);
    if (loaded) plant_loaded_ucode(rdram);
    show_frames_then_quit(rdram, ctx, kBackgroundRetraces, [&](uint32_t, uint32_t framebuffer) {
        submit_background_frame(rdram, ctx, framebuffer, loaded);
    });
}

// CV_SYNTHETIC_SCENE=f3d and f3dex (synthetic_game.h): shaded triangles in the
// F3D and the F3DEX encoding.
constexpr uint32_t kTrianglesList = 0x80250000u;
constexpr uint32_t kTrianglesVertices = 0x80251000u;
constexpr uint32_t kTrianglesViewport = 0x80251100u;
constexpr uint32_t kTrianglesProjection = 0x80251200u;
constexpr uint32_t kTrianglesIdentity = 0x80251240u;
constexpr uint32_t kTrianglesUcode = 0x802A0000u;

void plant_triangles_data(uint8_t* rdram) {
    // Model x and y are pixels about the screen's centre, y up.
    const auto vertex = [&](uint32_t i, int x, int y, uint32_t rgba) {
        store_vertex(rdram, kTrianglesVertices + 16 * i, static_cast<int16_t>(x - 160), static_cast<int16_t>(120 - y),
                     0, 0, rgba);
    };
    const auto [tl, tt, tr, tb] = kTrianglesTriangle;
    vertex(0, tl, tt, kTrianglesTriangleColor);
    vertex(1, tl, tb, kTrianglesTriangleColor);
    vertex(2, tr, tt, kTrianglesTriangleColor);
    const auto [ql, qt, qr, qb] = kTrianglesQuad;
    vertex(3, ql, qt, kTrianglesQuadColor);
    vertex(4, ql, qb, kTrianglesQuadColor);
    vertex(5, qr, qb, kTrianglesQuadColor);
    vertex(6, qr, qt, kTrianglesQuadColor);
    const uint16_t viewport[8] = {640, 480, 511, 0, 640, 480, 511, 0};
    for (uint32_t i = 0; i < 8; ++i) vuderu::store_u16(rdram, kTrianglesViewport + 2 * i, viewport[i]);
    const float projection[4][4] = {{1.0f / 160, 0, 0, 0}, {0, 1.0f / 120, 0, 0}, {0, 0, 1.0f / 1000, 0}, {0, 0, 0, 1}};
    const float identity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    store_fixed_matrix(rdram, kTrianglesProjection, projection);
    store_fixed_matrix(rdram, kTrianglesIdentity, identity);
}

// The frame's list: the screen cleared to kTrianglesClearTexel, then the triangle (vertices
// 0-2) and the quad (3-6) with their vertex colours. F3D indexes vertices by 10
// and draws the quad with two G_TRI1; F3DEX indexes by 2 and uses one G_TRI2.
void submit_triangles_frame(uint8_t* rdram, vuderu_context* ctx, uint32_t framebuffer, bool ex) {
    const uint32_t by = ex ? 2 : 10;
    const auto tri = [&](uint32_t a, uint32_t b, uint32_t c) { return (a * by) << 16 | (b * by) << 8 | c * by; };
    const uint32_t vertexW0 = ex ? 0x04000000u | 7u << 10 | (7u * 16 - 1) : 0x04000000u | 6u << 20 | 7u * 16;
    std::vector<uint32_t> list = {
        0xE7000000u, 0,                                          // pipe sync
        0xFF10013Fu, framebuffer,                                // RGBA16 colour image, 320 wide
        0xED000000u, (320u * 4) << 12 | 240u * 4,                // scissor
        0xEF000000u | kFillMode, 0,
        0xF7000000u, uint32_t(kTrianglesClearTexel) << 16 | kTrianglesClearTexel,  // fill colour
        fillW0(319 * 4, 239 * 4), fillW1(0, 0),
        0xE7000000u, 0,
        0xEF000000u, 0,                                          // one cycle
        kSingleInputCombineW0, singleInputCombineW1(4),          // combiner: shade
        0xB6000000u, 0xFFFFFFFFu,                                // geometry mode cleared,
        0xB7000000u, 0x00000204u,                                // then shade, smooth shading
        0xBB000000u, 0,                                          // texture off
        0x03800010u, kTrianglesViewport,                         // G_MOVEMEM: viewport
        0x01030040u, kTrianglesProjection,                       // G_MTX: load the projection
        0x01020040u, kTrianglesIdentity,                         // G_MTX: load the modelview
        vertexW0, kTrianglesVertices,                            // G_VTX: 7 from 0
        0xBF000000u, tri(0, 1, 2)};                              // the triangle
    if (ex) {
        list.insert(list.end(), {0xB1000000u | tri(3, 4, 5), tri(3, 5, 6)});
    } else {
        list.insert(list.end(), {0xBF000000u, tri(3, 4, 5), 0xBF000000u, tri(3, 5, 6)});
    }
    list.insert(list.end(), {0xE9000000u, 0, 0xB8000000u, 0});  // full sync, G_ENDDL
    start_list_task(rdram, ctx, kTrianglesList, list.data(), list.size(), kTrianglesUcode, framebuffer);
}

void triangles_scene(uint8_t* rdram, vuderu_context* ctx, bool ex) {
    set_low_resolution_mode(rdram, ctx, 0x3112);  // without gamma: the colours as drawn
    plant_triangles_data(rdram);
    show_frames_then_quit(rdram, ctx, kTrianglesRetraces, [&](uint32_t retrace, uint32_t framebuffer) {
        submit_triangles_frame(rdram, ctx, framebuffer, ex);
        if (retrace % 10 == 0) cvlog::log(cvlog::General, "test game: triangles frame %u shown", retrace);
    });
}

// CV_SYNTHETIC_SCENE=controls: the game's controller calls. Says which
// controllers answer at the start, then reads the controllers at every retrace
// for CV_TEST_PAD_RETRACES retraces (90 without it; fewer when the pads' plan
// ends sooner, tests/port/synthetic_pads.h) and says each change of the
// controllers' status and of the first two pads' records (unanswered records
// keep 0xFF).
void controller_scene(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, kOsCreateMesgQueue, kSiQueue, kSiQueue + 0x20, 4);
    for (uint32_t i = 0; i < 4 * 6; ++i) vuderu::store_u8(rdram, kContData + i, 0xFF);
    call(rdram, ctx, kOsContInit, kSiQueue, kContPattern, kContStatus);
    cvlog::log(cvlog::General, "test game: controllers answering 0x%02X", vuderu::load_u8(rdram, kContPattern));
    uint32_t retraces = 90;
    if (const char* n = std::getenv("CV_TEST_PAD_RETRACES")) retraces = static_cast<uint32_t>(std::atoi(n));
    register_pad_routines();
    std::string last[2];
    for (uint32_t retrace = 1; retrace <= retraces; ++retrace) {
        wait_retraces(rdram, ctx, 1);
        if (pad_plan_step(rdram, ctx, kSiQueue, retrace)) break;
        read_controller_status(rdram, ctx, kSiQueue);
        user_steps(retrace);
        call(rdram, ctx, kOsContStartReadData, kSiQueue);
        call(rdram, ctx, kOsRecvMesg, kSiQueue, 0, 1);
        call(rdram, ctx, kOsContGetReadData, kContData);
        for (uint32_t pad = 0; pad < 2; ++pad) {
            const uint32_t rec = kContData + 6 * pad;
            char text[64];
            std::snprintf(text, sizeof text, "buttons 0x%04X stick %d %d", vuderu::load_u16(rdram, rec),
                          static_cast<int8_t>(vuderu::load_u8(rdram, rec + 2)),
                          static_cast<int8_t>(vuderu::load_u8(rdram, rec + 3)));
            if (last[pad] == text) continue;
            last[pad] = text;
            cvlog::log(cvlog::General, "test game: pad %u %s", pad, text);
        }
    }
    call(rdram, ctx, kQuitRoutine);
    call(rdram, ctx, kOsRecvMesg, kParkQueue, 0, 1);  // unwound once the runtime stops
}

void main_entry(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, kOsCreateMesgQueue, kParkQueue, kParkQueue + 0x20, 1);
    if (sound_scene_chosen()) return sound_scene(rdram, ctx);
    call(rdram, ctx, kOsCreateMesgQueue, kViQueue, kViQueue + 0x20, 8);
    store_u32(rdram, kViMode + 0x08, 320);  // width
    call(rdram, ctx, kOsViSetMode, kViMode);
    call(rdram, ctx, kOsViSetEvent, kViQueue, 0x77, 1);
    if (const char* scene = std::getenv("CV_SYNTHETIC_SCENE"); scene != nullptr && std::strcmp(scene, "controls") == 0)
        return controller_scene(rdram, ctx);
    if (const char* scene = std::getenv("CV_SYNTHETIC_SCENE"); scene != nullptr && std::strcmp(scene, "frames") == 0)
        return frames_scene(rdram, ctx);
    if (const char* scene = std::getenv("CV_SYNTHETIC_SCENE"); scene != nullptr && std::strcmp(scene, "moving") == 0)
        return moving_scene(rdram, ctx);
    if (const char* scene = std::getenv("CV_SYNTHETIC_SCENE"); scene != nullptr && std::strcmp(scene, "texture") == 0)
        return texture_scene(rdram, ctx);
    if (const char* scene = std::getenv("CV_SYNTHETIC_SCENE"); scene != nullptr && std::strcmp(scene, "rewrite") == 0)
        return rewrite_scene(rdram, ctx);
    if (const char* scene = std::getenv("CV_SYNTHETIC_SCENE"); scene != nullptr && std::strcmp(scene, "hud") == 0)
        return hud_scene(rdram, ctx);
    if (const char* scene = std::getenv("CV_SYNTHETIC_SCENE"); scene != nullptr && std::strcmp(scene, "background") == 0)
        return background_scene(rdram, ctx, false);
    if (const char* scene = std::getenv("CV_SYNTHETIC_SCENE");
        scene != nullptr && std::strcmp(scene, "background_load") == 0)
        return background_scene(rdram, ctx, true);
    if (const char* scene = std::getenv("CV_SYNTHETIC_SCENE"); scene != nullptr && std::strcmp(scene, "f3d") == 0)
        return triangles_scene(rdram, ctx, false);
    if (const char* scene = std::getenv("CV_SYNTHETIC_SCENE"); scene != nullptr && std::strcmp(scene, "f3dex") == 0)
        return triangles_scene(rdram, ctx, true);
    if (const char* mode = std::getenv("CV_TEST_SAVES")) save_scenario(rdram, ctx, mode);
    wait_retraces(rdram, ctx, 3);
    // The list reaches the renderer before the game quits, however late the Gfx
    // thread gets to it on a loaded machine: the game waits for the RDP's done
    // message, as a game's scheduler does.
    call(rdram, ctx, kOsCreateMesgQueue, kDpQueue, kDpQueue + 0x20, 2);
    call(rdram, ctx, kOsSetEventMesg, static_cast<uint32_t>(n64os::kEventDp), kDpQueue, 0x44);
    submit_graphics_task(rdram, ctx);
    call(rdram, ctx, kOsRecvMesg, kDpQueue, kMesg, 1);
    wait_retraces(rdram, ctx, 2);
    call(rdram, ctx, kQuitRoutine);
    call(rdram, ctx, kOsRecvMesg, kParkQueue, 0, 1);  // unwound once the runtime stops
}

// ---- The sound scene ---------------------------------------------------------

constexpr uint16_t kSequence = 20;
constexpr uint32_t kSequenceRom = 0x3000;  // in the scene's cartridge data
constexpr uint32_t kClientNode = 0x80210400u;
constexpr uint32_t kSequenceStarts = 0x800479E8u, kSequenceEnds = 0x80047BF4u;
constexpr uint32_t kPiDoneQueue = 0x8005C268u, kPiDoneBuffer = 0x8005C280u;  // the game's blocking PI transfers

// The sequence: two tracks of one note each, LZ-compressed as the game stores them.
std::vector<uint8_t> packed_sequence() {
    namespace cmd = soundscene::cmd;
    const std::vector<uint8_t> left = {cmd::tempo, 64,  cmd::program, 1,  cmd::pan, 0, cmd::volume, 255,
                                       static_cast<uint8_t>(kSceneSequenceLeftNote), 40, 96, 100, cmd::end};
    const std::vector<uint8_t> right = {cmd::tempo, 64,  cmd::program, 1,  cmd::pan, 127, cmd::volume, 255,
                                        static_cast<uint8_t>(kSceneSequenceRightNote), 40, 96, 100, cmd::end};
    gametest::LzBlock block;
    block.literal({0, 4, 0, static_cast<uint8_t>(4 + left.size())}).literal(left).literal(right);
    return gametest::lz_range({block.bytes()});
}

// The scene's cartridge data: the bank file, its two waves and the sequence.
std::vector<uint8_t> scene_rom() {
    std::vector<uint8_t> rom(soundscene::kRomSize, 0);
    const std::vector<uint8_t> bank = soundscene::bank_file();
    std::copy(bank.begin(), bank.end(), rom.begin() + soundscene::kBankRom);
    const std::vector<uint8_t> w0 = soundscene::square_wave(32), w1 = soundscene::square_wave(64);
    std::copy(w0.begin(), w0.end(), rom.begin() + soundscene::kSamplesRom + soundscene::kWave0Offset);
    std::copy(w1.begin(), w1.end(), rom.begin() + soundscene::kSamplesRom + soundscene::kWave1Offset);
    const std::vector<uint8_t> sequence = packed_sequence();
    std::copy(sequence.begin(), sequence.end(), rom.begin() + kSequenceRom);
    return rom;
}

// Everything the sound system reads from the game's data, its cartridge
// addresses moved to where the dump holds the scene's data.
void plant_sound_data(uint8_t* rdram) {
    namespace cmd = soundscene::cmd;
    // The boot segment's copy holds the dump's pattern: the game's data starts clear here.
    for (uint32_t a = 0x80000400u; a < 0x80100400u; a += 4) store_u32(rdram, a, 0);
    std::vector<uint8_t> unused;
    const soundscene::Instrument programs[2] = {{}, {}};
    const std::vector<uint8_t> effect = {cmd::tempo, 64, cmd::program, 1, cmd::volume, 255,
                                         static_cast<uint8_t>(kSceneEffectNotes[0]), 20, 96, 100,
                                         static_cast<uint8_t>(104 + kSceneEffectNotes[1]), 0x80 | 100,
                                         static_cast<uint8_t>(kSceneEffectNotes[2]), 20, 96, 100, cmd::end};
    soundscene::plant(rdram, unused, effect, programs);
    for (uint32_t i = 0; i < 6; ++i)
        for (uint32_t table : {soundscene::kBankRomStarts, soundscene::kBankRomEnds, soundscene::kSampleTableRoms})
            store_u32(rdram, table + 4 * i, load_u32(rdram, table + 4 * i) + kSceneSoundRom);
    const uint32_t sequence_size = static_cast<uint32_t>(packed_sequence().size());
    store_u32(rdram, kSequenceStarts + 4 * (kSequence - 16), kSceneSoundRom + kSequenceRom);
    store_u32(rdram, kSequenceEnds + 4 * (kSequence - 16), kSceneSoundRom + kSequenceRom + sequence_size);
    vuderu::store_u8(rdram, game::sound::sound_table + 4 * kSequence, 2);  // two tracks, bank 0
    const asptest::BeMem microcode = asptest::synthetic_microcode_data();
    for (uint32_t i = 0; i < 0xF80; ++i) vuderu::store_u8(rdram, soundscene::kMicrocodeData + i, microcode.b[i]);
    store_u32(rdram, game::sched::kViModeTable + 0x08, 320);  // mode 0's width
}

// The game's order: cartridge handles, the scheduler, the sound system; then
// this thread follows the retraces as one of the scheduler's clients.
void sound_scene(uint8_t* rdram, vuderu_context* ctx) {
    plant_sound_data(rdram);
    call(rdram, ctx, game::vram::pi_handles_init);
    call(rdram, ctx, kOsCreateMesgQueue, kPiDoneQueue, kPiDoneBuffer, 1);
    call(rdram, ctx, kOsCreateMesgQueue, kViQueue, kViQueue + 0x20, 8);
    call(rdram, ctx, game::vram::sched_init, game::sched::kScheduler, 0, 1);
    call(rdram, ctx, game::vram::sound_system_init);
    call(rdram, ctx, game::vram::sched_add_client, game::sched::kScheduler, kClientNode, kViQueue);
    const auto now_ns = [] {
        return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count());
    };
    uint64_t requested_ns = 0;
    for (uint32_t retrace = 1; retrace <= kSceneEndAt; ++retrace) {
        wait_retraces(rdram, ctx, 1);
        if (retrace == kSceneEffectAt) {
            requested_ns = now_ns();
            call(rdram, ctx, game::vram::sound_play, soundscene::kEffectId);
        }
        if (retrace == kSceneSequenceAt) call(rdram, ctx, game::vram::sound_play, kSequence);
    }
    // The scene is silent until the effect: its first sound is the effect's first note.
    if (const uint64_t audible = cv::first_audible_queued_ns(); audible > requested_ns) {
        cvlog::log(cvlog::General, "%s: %.2f ms", kSceneLatencyText, double(audible - requested_ns) / 1e6);
    }
    call(rdram, ctx, kQuitRoutine);
    call(rdram, ctx, kOsRecvMesg, kParkQueue, 0, 1);  // unwound once the runtime stops
}

bool sound_scene_chosen() {
    const char* scene = std::getenv("CV_SYNTHETIC_SCENE");
    return scene != nullptr && std::strcmp(scene, "sound") == 0;
}

void idle_entry(uint8_t* rdram, vuderu_context* ctx) {
    start_thread(rdram, ctx, kMainThread, 3, kMainEntry, kSyntheticMainArg, kMainStack, 10);
    n64os::pause_self(rdram);
}

void quit_routine(uint8_t*, vuderu_context*) { vuderu::quit(); }

void synthetic_entry(uint8_t* rdram, vuderu_context* ctx) {
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(kIdleEntry), idle_entry);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(kMainEntry), main_entry);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(kQuitRoutine), quit_routine);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(kFaultRoutine), synthetic_fault_routine);
    ctx->r29 = sign_extend(kBootStack);
    start_thread(rdram, ctx, kIdleThread, 1, kIdleEntry, kSyntheticIdleArg, kIdleStack, 0);
}

}  // namespace

// The loaded microcode of the background_load scene: text and data of bytes of
// their own, which only rows added through CV_TEST_GBI_ROWS name a family.
void plant_loaded_ucode(uint8_t* rdram) {
    for (uint32_t i = 0; i < kLoadedUcodeTextBytes; i += 4) store_u32(rdram, kLoadedUcodeText + i, 0x5D2A0000u + i);
    for (uint32_t i = 0; i < kLoadedUcodeDataBytes; i += 4) store_u32(rdram, kLoadedUcodeData + i, 0xDA7A0000u + i);
}

const std::vector<uint8_t>& synthetic_dump() {
    static const std::vector<uint8_t> dump = [] {
        std::vector<uint8_t> bytes = make_rom_header(RomHeaderFields{});
        bytes.resize(0x1000000);
        // Byte i past the header is i * 131 + (i >> 11), which repeats every
        // 512 KiB (i * 131 every 256 bytes, i >> 11 every 2 KiB times 256): one
        // period is made and copied (every program start of the fixture makes
        // this dump for its game record's hash).
        constexpr size_t kPeriod = size_t{1} << 19;
        std::vector<uint8_t> period(kPeriod);
        for (size_t i = 0; i < kPeriod; ++i) period[i] = static_cast<uint8_t>(i * 131 + (i >> 11));
        for (size_t at = 0x40; at < bytes.size();) {
            const size_t offset = at % kPeriod, n = std::min(kPeriod - offset, bytes.size() - at);
            std::memcpy(bytes.data() + at, period.data() + offset, n);
            at += n;
        }
        const std::vector<uint8_t> sound = scene_rom();
        std::copy(sound.begin(), sound.end(), bytes.begin() + kSceneSoundRom);
        return bytes;
    }();
    return dump;
}

void write_synthetic_dump(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    const std::vector<uint8_t>& dump = synthetic_dump();
    out.write(reinterpret_cast<const char*>(dump.data()), static_cast<std::streamsize>(dump.size()));
}

}  // namespace cvtest

namespace cv {

namespace {

// The test build draws nothing unless a test asks for the real renderer
// (CV_TEST_VULKAN=1, under Xvfb with lavapipe).
std::unique_ptr<n64os::renderer::RendererContext> make_test_renderer(uint8_t* rdram, n64os::WindowHandle window,
                                                                     int present_mode) {
    const char* vulkan = std::getenv("CV_TEST_VULKAN");
    if (vulkan != nullptr && std::string(vulkan) == "1") {
        return std::make_unique<cv::VE64Context>(rdram, window, present_mode, true);
    }
    return std::make_unique<vuderuui::renderer::HeadlessContext>(rdram, window, present_mode, true);
}

// "CV_TEST_QUIT_AT_START_STEP=<step name>" quits, as a quit signal does, when
// the Game Start Thread reaches that step.
void quit_at_start_step(vuderu::StartStep step) {
    const char* wanted = std::getenv("CV_TEST_QUIT_AT_START_STEP");
    if (wanted == nullptr || std::strcmp(wanted, vuderu::start_step_name(step)) != 0) return;
    cvlog::log(cvlog::General, "test game: quitting at the start step \"%s\"", wanted);
    vuderu::quit();
}

}  // namespace

const GameBuild& game_build() {
    static const bool hooked = [] {
        vuderu::set_start_step_hook(quit_at_start_step);
        if (const char* drops = std::getenv("CV_TEST_DROPS")) cvtest::start_drop_steps(drops);
        if (std::getenv("CV_TEST_MODS_PAGE") != nullptr) cvtest::start_mods_page_report();
        // "CV_TEST_LOG_LINES=<n>": n lines to the log at once, as a mod that
        // writes one every frame does over a long run.
        if (const char* lines = std::getenv("CV_TEST_LOG_LINES"))
            for (long i = 0, n = std::atol(lines); i < n; ++i)
                cvlog::log(cvlog::Mods, "test line %ld of a mod that writes one every frame", i);
        if (const char* blocked = std::getenv("CV_TEST_BLOCKED_MOD"))
            vuderu::mods::register_blocked_mod(blocked, static_cast<int32_t>(vuderu::mods::ModBlockReason::ModHasIssues),
                                               vuderu::VersionNumber{-1, -1, -1, ""});
        return true;
    }();
    (void)hooked;
    static const GameBuild build{vuderu::hash_dump(cvtest::synthetic_dump().data(), cvtest::synthetic_dump().size()),
                                 cvtest::synthetic_entry, &make_test_renderer, vuderu::SaveType::Sram};
    return build;
}

}  // namespace cv
