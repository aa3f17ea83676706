#include "tests/port/synthetic_game.h"

#include <fstream>

#include "os/message_queue.h"
#include "port/game_build.h"
#include "runtime/dump_import.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"
#include "services/runtime_start.h"
#include "services/sdk_args.h"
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
constexpr uint32_t kIdleThread = 0x80200000u;
constexpr uint32_t kMainThread = 0x80200200u;
constexpr uint32_t kViQueue = 0x80210000u;
constexpr uint32_t kParkQueue = 0x80210100u;
constexpr uint32_t kMesg = 0x80210200u;
constexpr uint32_t kViMode = 0x80210300u;
constexpr uint32_t kTask = 0x80220000u;
constexpr uint32_t kBootStack = 0x80280000u;
constexpr uint32_t kIdleStack = 0x80290000u;
constexpr uint32_t kMainStack = 0x802A0000u;

// SDK routines the runtime supplies at the game's addresses.
constexpr uint32_t kOsCreateThread = 0x80028260u;
constexpr uint32_t kOsStartThread = 0x80034C90u;
constexpr uint32_t kOsCreateMesgQueue = 0x80030610u;
constexpr uint32_t kOsRecvMesg = 0x800266B0u;
constexpr uint32_t kOsViSetMode = 0x80029FA0u;
constexpr uint32_t kOsViSetEvent = 0x800329F0u;
constexpr uint32_t kOsSpTaskStartGo = 0x80026C9Cu;

void call(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, uint32_t a0 = 0, uint32_t a1 = 0, uint32_t a2 = 0,
          uint32_t a3 = 0) {
    ctx->r4 = sign_extend(a0);
    ctx->r5 = sign_extend(a1);
    ctx->r6 = sign_extend(a2);
    ctx->r7 = sign_extend(a3);
    LOOKUP_FUNC(vram)(rdram, ctx);
}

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

void main_entry(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, kOsCreateMesgQueue, kViQueue, kViQueue + 0x20, 8);
    call(rdram, ctx, kOsCreateMesgQueue, kParkQueue, kParkQueue + 0x20, 1);
    store_u32(rdram, kViMode + 0x08, 320);  // width
    call(rdram, ctx, kOsViSetMode, kViMode);
    call(rdram, ctx, kOsViSetEvent, kViQueue, 0x77, 1);
    wait_retraces(rdram, ctx, 3);
    submit_graphics_task(rdram, ctx);
    wait_retraces(rdram, ctx, 2);
    call(rdram, ctx, kQuitRoutine);
    call(rdram, ctx, kOsRecvMesg, kParkQueue, 0, 1);  // unwound once the runtime stops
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
    ctx->r29 = sign_extend(kBootStack);
    start_thread(rdram, ctx, kIdleThread, 1, kIdleEntry, kSyntheticIdleArg, kIdleStack, 0);
}

}  // namespace

const std::vector<uint8_t>& synthetic_dump() {
    static const std::vector<uint8_t> dump = [] {
        std::vector<uint8_t> bytes = make_rom_header(RomHeaderFields{});
        bytes.resize(0x1000000);
        for (size_t i = 0x40; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 131 + (i >> 11));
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

const GameBuild& game_build() {
    // The frontend's renderer context runs headless as it stands.
    static const GameBuild build{vuderu::hash_dump(cvtest::synthetic_dump().data(), cvtest::synthetic_dump().size()),
                                 cvtest::synthetic_entry, nullptr};
    return build;
}

}  // namespace cv
