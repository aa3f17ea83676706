// The game's start: the entry routine, the boot routine, the idle thread and
// the game thread with its message loop.
#include "game/kernel/frame_loop.h"
#include "game/kernel/scheduler.h"
#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "os/message_queue.h"

namespace game {

namespace {
using namespace frame;

// The range holds the thread records, stacks and queues below, so the clearing must come before
// anything here is created. Its length, 0x80DC0, is a multiple of 8, which the two-word loop step
// relies on.
constexpr uint32_t kZeroDataStart = 0x8004DBD0, kZeroDataEnd = 0x800CE990;
// Thread records and stacks are packed: each stack grows down from the next address listed, so
// moving one constant changes its neighbour's room.
constexpr uint32_t kIdleThread = 0x80057BD0, kGameThread = 0x80059D80;
// The buffer takes 200 four-byte messages: 0x8005BF48 + 0x320 = 0x8005C268, exactly where the next
// queue starts.
constexpr uint32_t kPiCommandQueue = 0x8005BF30, kPiCommandBuffer = 0x8005BF48;
constexpr uint32_t kPiDoneQueue = 0x8005C268, kPiDoneBuffer = 0x8005C280;
constexpr uint32_t kGameQueueBuffer = 0x8005C2A0;
constexpr uint32_t kMainTemplate = 0x80162DD0;

// A routine that branches to itself: the runtime parks the thread.
[[noreturn]] void loop_on_itself(uint8_t* rdram) { n64os::pause_self(rdram); }
}  // namespace

void boot_entry(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t a = kZeroDataStart; a < kZeroDataEnd; a += 8) {
        store_u32(rdram, a, 0);
        store_u32(rdram, a + 4, 0);
    }
    // The boot stack grows down from the idle thread's record.
    ctx->r29 = sext(0x80057BD0);
    call(rdram, ctx, vram::boot_main);
}

void is_high_resolution(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u16(rdram, kHighResFlag)); }
void has_expansion_pak(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u16(rdram, kExpansionFlag)); }

void boot_main(uint8_t* rdram, vuderu_context* ctx) {
    StackFrame frame(ctx, 0x10);
    call(rdram, ctx, sdk::osInitialize);
    // TV type 0 is PAL: the boot stops here and no thread is ever created.
    if (load_u32(rdram, kTvType) == 0) loop_on_itself(rdram);
    // Only exactly 4 MB counts as no expansion; 0x800000 gives 1. The high-resolution buffers that
    // asset_load borrows start at 0x80400000, past the first 4 MB.
    const uint16_t expansion = call(rdram, ctx, sdk::osGetMemSize) == 0x400000 ? 0 : 1;
    store_u16(rdram, kExpansionFlag, expansion);
    store_u16(rdram, kHighResFlag, expansion);
    call_args(rdram, ctx, sdk::osCreateThread, {kIdleThread, 1, vram::idle_thread_main, 0, kGameThread, 9});
    call(rdram, ctx, sdk::osStartThread, kIdleThread);
}

void idle_thread_main(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t argument = arg0(ctx);
    StackFrame frame(ctx, 0x10);
    // The PI manager must exist before the game thread starts reading files from ROM.
    call(rdram, ctx, sdk::osCreatePiManager, 150, kPiCommandQueue, kPiCommandBuffer, 200);
    call_args(rdram, ctx, sdk::osCreateThread,
              {kGameThread, 5, vram::game_thread_main, argument, kPiCommandQueue, 10});
    call(rdram, ctx, sdk::osStartThread, kGameThread);
    // Thread 0 means the caller. The game thread, at priority 10, already outranks this one; at 0
    // it runs only when nothing else can.
    call(rdram, ctx, sdk::osSetThreadPri, 0, 0);
    loop_on_itself(rdram);
}

void game_thread_main(uint8_t* rdram, vuderu_context* ctx) {
    StackFrame frame(ctx, 0x30);  // 64 bytes: message at sp+0x30, client node at sp+0x34
    const uint32_t message = frame.addr(0x20), node = frame.addr(0x24);
    call(rdram, ctx, vram::pi_handles_init);
    call(rdram, ctx, vram::dl_state_reset);
    call(rdram, ctx, vram::frame_tasks_init);
    call(rdram, ctx, sdk::osCreateMesgQueue, kPiDoneQueue, kPiDoneBuffer, 1);
    call(rdram, ctx, sdk::osCreateMesgQueue, kGameQueue, kGameQueueBuffer, 64);

    const bool mpal = load_u32(rdram, kTvType) == 2;
    const bool high = call(rdram, ctx, vram::is_high_resolution) != 0;
    // The MPAL modes sit 28 above the others: 0 becomes 28, and 9 becomes 37.
    const uint32_t mode = high ? (mpal ? 37 : 9) : (mpal ? 28 : 0);
    call(rdram, ctx, vram::sched_init, sched::kScheduler, mode, 1);
    store_u32(rdram, kLowState, 0);
    // The node lives in this routine's stack frame, which stays valid because the loop below never
    // returns.
    call(rdram, ctx, vram::sched_add_client, sched::kScheduler, node, kGameQueue);
    store_u32(rdram, kGfxQueueWord, call(rdram, ctx, vram::sched_gfx_queue, sched::kScheduler));
    // 0xAA turns gamma, gamma dither, divot and the dither filter off; 0x4A keeps the dither
    // filter on and leaves divot as it was.
    call(rdram, ctx, sdk::osViSetSpecialFeatures, call(rdram, ctx, vram::is_high_resolution) != 0 ? 0xAA : 0x4A);
    call(rdram, ctx, vram::pads_init);
    call(rdram, ctx, vram::resource_table_clear);

    constexpr uint32_t resident[][2] = {
        {2, 0x800CE9C0}, {4, 0x800F41C0}, {5, 0x8038F800}, {7, 0x800F51C0}, {8, 0x80107830}};
    for (const auto& f : resident) call(rdram, ctx, vram::file_load, f[0], f[1]);
    // The heap ends at 0x801BF1A0 + 0x1D0660 = 0x8038F800, where file 5 and the low-resolution
    // buffers begin, so it cannot grow.
    call(rdram, ctx, vram::heap_init, 0x801BF1A0, 0x1D0660);
    call_args(rdram, ctx, vram::objects_init, {10, 100, 10, 10, 10});
    call(rdram, ctx, vram::object_create, kMainTemplate);
    call(rdram, ctx, vram::frame_pacing_set, 2);

    for (;;) {
        // Flag 1 blocks until a message comes. The message is a pointer to a record whose first
        // halfword is the type; types other than 1 and 3 are dropped.
        call(rdram, ctx, sdk::osRecvMesg, kGameQueue, message, 1);
        const uint16_t type = load_u16(rdram, load_u32(rdram, message));
        if (type == 1) {
            call(rdram, ctx, vram::rumble_update);
            if (load_u16(rdram, kResetPending) == 0) {
                call(rdram, ctx, vram::main_frame);
            } else {
                call(rdram, ctx, vram::frame_skipped);
            }
        } else if (type == 3) {
            // From the next type 1 message on, main_frame gives way to frame_skipped, while
            // rumble_update still runs.
            store_u16(rdram, kResetPending, 1);
            store_u16(rdram, kResetPendingB, 0);
        }
    }
}

void frame_skipped(uint8_t*, vuderu_context*) {}

}  // namespace game
