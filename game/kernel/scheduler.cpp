// The game's task scheduler: four threads around one record that run audio and
// graphics tasks on the RSP and show each finished frame's framebuffer.
#include "game/kernel/scheduler.h"

#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"

namespace game {

namespace {
using namespace sched;

uint32_t sdk_recv(uint8_t* rdram, vuderu_context* ctx, uint32_t queue) {
    StackFrame frame(ctx, 8);
    call(rdram, ctx, sdk::osRecvMesg, queue, frame.addr(), 1);
    return load_u32(rdram, frame.addr());
}

void create_thread(uint8_t* rdram, vuderu_context* ctx, uint32_t record, uint32_t id, uint32_t entry, uint32_t arg,
                   uint32_t stack_top, uint32_t priority) {
    call_args(rdram, ctx, sdk::osCreateThread, {record, id, entry, arg, stack_top, priority});
}

// Waits for one retrace broadcast on `wait_queue` through a client node on the
// emulated stack.
void wait_one_retrace(uint8_t* rdram, vuderu_context* ctx, uint32_t r, uint32_t wait_queue) {
    StackFrame frame(ctx, 8);
    const uint32_t node = frame.addr();
    call(rdram, ctx, vram::sched_add_client, r, node, wait_queue);
    sdk_recv(rdram, ctx, wait_queue);
    // The node lives in this stack frame, so it must leave the client list before the frame ends,
    // or later broadcasts would walk through reused memory.
    call(rdram, ctx, vram::sched_remove_client, r, node);
}
}  // namespace

// a0 record, a1 video mode index, a2 retraces between retrace events. Queues exist before the
// threads start, because each thread begins by blocking on one.
void sched_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx), mode = arg1(ctx), retraces = arg2(ctx);
    // Clients receive the address of one of these halfwords and can tell messages apart by its
    // value: 1 retrace, 3 pre-NMI, 4 fault.
    store_u16(rdram, r + kRetraceMsg, 1);
    store_u16(rdram, r + kPreNmiMsg, 3);
    store_u16(rdram, r + kFaultMsg, 4);
    for (uint32_t off = kClients; off <= kPendingSwaps; off += 4) store_u32(rdram, r + off, 0);
    for (uint32_t off = 0x8A8; off <= 0x8C4; off += 4) store_u32(rdram, r + off, 0);
    store_u32(rdram, r + kBlanked, 1);
    store_u32(rdram, r + kFirstSwap, 1);
    // Each queue's eight-word message buffer sits directly after its 0x18-byte header, so one
    // queue takes 0x18 + 32 = 56 bytes of the record.
    for (uint32_t q : {kEventQueue, kSpDoneQueue, kDpDoneQueue, kGfxQueue, kSwapQueue, kAudioQueue, kGfxWaitQueue,
                       kSwapWaitQueue})
        call(rdram, ctx, sdk::osCreateMesgQueue, r + q, r + q + 0x18, 8);
    call(rdram, ctx, sdk::osCreateViManager, 254);
    call(rdram, ctx, sdk::osViSetMode, kViModeTable + 80 * mode);
    call(rdram, ctx, sdk::osViBlack, 1);
    call(rdram, ctx, sdk::osViSetEvent, r + kEventQueue, 666, retraces);
    call(rdram, ctx, sdk::osSetEventMesg, 4, r + kSpDoneQueue, 667);
    call(rdram, ctx, sdk::osSetEventMesg, 9, r + kDpDoneQueue, 668);
    call(rdram, ctx, sdk::osSetEventMesg, 14, r + kEventQueue, 669);
    call(rdram, ctx, sdk::osSetEventMesg, 12, r + kEventQueue, 670);
    // Audio (120) must outrank graphics (100): both can be waiting on the SP-done queue during a
    // yield, and the higher-priority waiter gets the message first.
    create_thread(rdram, ctx, r + kEventThread, 19, vram::sched_event_thread, r, 0x8004FBD0, 130);
    call(rdram, ctx, sdk::osStartThread, r + kEventThread);
    create_thread(rdram, ctx, r + kAudioThread, 18, vram::sched_audio_thread, r, 0x80051BD0, 120);
    call(rdram, ctx, sdk::osStartThread, r + kAudioThread);
    create_thread(rdram, ctx, r + kGfxThread, 17, vram::sched_gfx_thread, r, 0x80053BD0, 100);
    call(rdram, ctx, sdk::osStartThread, r + kGfxThread);
    create_thread(rdram, ctx, r + kSwapThread, 16, vram::sched_swap_thread, r, 0x80055BD0, 110);
    call(rdram, ctx, sdk::osStartThread, r + kSwapThread);
}

void sched_audio_queue(uint8_t*, vuderu_context* ctx) { set_v0(ctx, arg0(ctx) + kAudioQueue); }
void sched_gfx_queue(uint8_t*, vuderu_context* ctx) { set_v0(ctx, arg0(ctx) + kGfxQueue); }
void sched_fb_index(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u32(rdram, arg0(ctx) + kFbIndex)); }

void sched_stop(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx);
    call(rdram, ctx, sdk::osStopThread, r + kGfxThread);
    call(rdram, ctx, sdk::osDestroyThread, r + kGfxThread);
    store_u32(rdram, r + kGfxRunning, 0);
    store_u32(rdram, r + kGfxWaiting, 0);
    call(rdram, ctx, sdk::osStopThread, r + kSwapThread);
    call(rdram, ctx, sdk::osDestroyThread, r + kSwapThread);
    call(rdram, ctx, sdk::osStopThread, r + kAudioThread);
    call(rdram, ctx, sdk::osDestroyThread, r + kAudioThread);
}

// Turns system events into client broadcasts and steps the reset sequence: kResetState becomes 1
// on pre-NMI and 2 once osAfterPreNMI returns 0.
void sched_event_thread(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx);
    for (;;) {
        const uint32_t msg = sdk_recv(rdram, ctx, r + kEventQueue);
        if (msg == 666) {
            call(rdram, ctx, vram::sched_broadcast, r, r + kRetraceMsg);
            const uint32_t state = load_u32(rdram, kResetState);
            if (state != 0) {
                const uint32_t c = load_u32(rdram, kRetracesSinceNmi);
                // First retrace message after pre-NMI: undo vertical scaling, blank the screen and
                // stop rumble on four ports, once, since the count is then at least 1.
                if (c == 0) {
                    ctx->f12.fl = 1.0f;
                    call(rdram, ctx, sdk::osViSetYScale);
                    call(rdram, ctx, sdk::osViBlack, 1);
                    for (uint32_t port = 0; port < 4; ++port) call(rdram, ctx, vram::rumble_motor_stop, port);
                } else if (c >= 20 && state == 1) {
                    // Reached from the 21st message on (count 20) and repeated on each later one
                    // until the call returns 0.
                    if (call(rdram, ctx, sdk::osAfterPreNMI) == 0) store_u32(rdram, kResetState, 2);
                }
                store_u32(rdram, kRetracesSinceNmi, c + 1);
            }
        } else if (msg == 669) {
            store_u32(rdram, kResetState, 1);
            store_u32(rdram, kRetracesSinceNmi, 0);
            call(rdram, ctx, vram::sched_stop, r);
            call(rdram, ctx, vram::sched_broadcast, r, r + kPreNmiMsg);
        } else if (msg == 670) {
            const uint32_t t = call(rdram, ctx, sdk::osGetCurrFaultedThread);
            if (t != 0) {
                call(rdram, ctx, vram::fault_report, t);
                call(rdram, ctx, vram::sched_broadcast, r, r + kFaultMsg);
            }
        }
    }
}

// a0 record, a1 node, a2 queue. The caller owns the node (link word, then queue word) and keeps it
// valid until sched_remove_client. Interrupts are masked so a broadcast cannot interrupt the
// linking.
void sched_add_client(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx), node = arg1(ctx), queue = arg2(ctx);
    const uint32_t mask = call(rdram, ctx, sdk::osSetIntMask, 1);
    store_u32(rdram, node + 4, queue);
    store_u32(rdram, node, load_u32(rdram, r + kClients));
    store_u32(rdram, r + kClients, node);
    call(rdram, ctx, sdk::osSetIntMask, mask);
}

void sched_remove_client(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx), node = arg1(ctx);
    const uint32_t mask = call(rdram, ctx, sdk::osSetIntMask, 1);
    uint32_t prev = 0;
    uint32_t steps = 0;
    for (uint32_t n = load_u32(rdram, r + kClients); n != 0; n = load_u32(rdram, n)) {
        if (n == node) {
            // The link is a node's first word, so prev is itself the address to patch. With A, B,
            // C listed, removing B writes C into A; removing A writes B into the list head.
            store_u32(rdram, prev != 0 ? prev : r + kClients, load_u32(rdram, n));
            break;
        }
        prev = n;
        if (++steps > kMaxClients) table_overflow(GAME_REPORT_NAME(sched_remove_client), r + kClients, kMaxClients);
    }
    call(rdram, ctx, sdk::osSetIntMask, mask);
}

void sched_broadcast(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx), msg = arg1(ctx);
    uint32_t steps = 0;
    for (uint32_t n = load_u32(rdram, r + kClients); n != 0; n = load_u32(rdram, n)) {
        // Sent without blocking: a client whose queue is full misses this message, and the event
        // thread does not stall on it.
        call(rdram, ctx, sdk::osSendMesg, load_u32(rdram, n + 4), msg, 0);
        if (++steps > kMaxClients) table_overflow(GAME_REPORT_NAME(sched_broadcast), r + kClients, kMaxClients);
    }
}

void sched_audio_thread(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx);
    for (;;) {
        const uint32_t a = sdk_recv(rdram, ctx, r + kAudioQueue);
        // The RSP reads memory, not the CPU cache, so the task's data has to be written back
        // before it starts.
        call(rdram, ctx, sdk::osWritebackDCacheAll);
        const uint32_t g = load_u32(rdram, r + kGfxRunning);
        bool yielded = false;
        if (g != 0) {
            call(rdram, ctx, sdk::osSpTaskYield);
            // This completion may mean that the task yielded or that it finished before the
            // request took effect; osSpTaskYielded tells which.
            sdk_recv(rdram, ctx, r + kSpDoneQueue);
            yielded = call(rdram, ctx, sdk::osSpTaskYielded, g + kTaskOsTask) != 0;
        }
        store_u32(rdram, r + kAudioRunning, a);
        call(rdram, ctx, sdk::osSpTaskLoad, a + kTaskOsTask);
        call(rdram, ctx, sdk::osSpTaskStartGo, a + kTaskOsTask);
        sdk_recv(rdram, ctx, r + kSpDoneQueue);
        if (load_u32(rdram, r + kGfxWaiting) != 0) call(rdram, ctx, sdk::osSendMesg, r + kGfxWaitQueue, 0, 1);
        store_u32(rdram, r + kAudioRunning, 0);
        if (g != 0) {
            if (yielded) {
                call(rdram, ctx, sdk::osSpTaskLoad, g + kTaskOsTask);
                call(rdram, ctx, sdk::osSpTaskStartGo, g + kTaskOsTask);
            } else {
                // The graphics task had finished, and its completion message was consumed above.
                // Posting a substitute lets sched_gfx_thread's own wait end; without it that
                // thread would stay blocked with its task done.
                call(rdram, ctx, sdk::osSendMesg, r + kSpDoneQueue, 0, 1);
            }
        }
        call(rdram, ctx, sdk::osSendMesg, load_u32(rdram, a + kTaskQueue), load_u32(rdram, a + kTaskMessage), 1);
    }
}

void sched_gfx_thread(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx);
    for (;;) {
        const uint32_t t = sdk_recv(rdram, ctx, r + kGfxQueue);
        const uint32_t fb = load_u32(rdram, t + kTaskFramebuffer);
        // Drawing must not start in a buffer that is on screen or queued to be shown next, so this
        // waits a retrace at a time until it is neither.
        while (fb == call(rdram, ctx, sdk::osViGetCurrentFramebuffer) ||
               fb == call(rdram, ctx, sdk::osViGetNextFramebuffer))
            wait_one_retrace(rdram, ctx, r, r + kGfxWaitQueue);
        // Audio owns the RSP: setting kGfxWaiting asks sched_audio_thread to post to this queue
        // when its task ends.
        if (load_u32(rdram, r + kAudioRunning) != 0) {
            store_u32(rdram, r + kGfxWaiting, t);
            sdk_recv(rdram, ctx, r + kGfxWaitQueue);
            store_u32(rdram, r + kGfxWaiting, 0);
        }
        // Set before the task starts so that an audio task arriving meanwhile knows what to yield
        // and resume.
        store_u32(rdram, r + kGfxRunning, t);
        call(rdram, ctx, sdk::osSpTaskLoad, t + kTaskOsTask);
        call(rdram, ctx, sdk::osSpTaskStartGo, t + kTaskOsTask);
        sdk_recv(rdram, ctx, r + kSpDoneQueue);
        store_u32(rdram, r + kGfxRunning, 0);
        sdk_recv(rdram, ctx, r + kDpDoneQueue);
        if (load_u32(rdram, r + kBlanked) != 0) {
            call(rdram, ctx, sdk::osViBlack, 0);
            store_u32(rdram, r + kBlanked, 0);
        }
        if ((load_u32(rdram, t + kTaskFlags) & kSwapFlag) != 0) {
            // Handed over only after RDP completion, so the swap thread gets a finished picture.
            // The decrement balances the increment sched_submit made for this task.
            call(rdram, ctx, sdk::osSendMesg, r + kSwapQueue, t, 1);
            store_u32(rdram, r + kPendingSwaps, load_u32(rdram, r + kPendingSwaps) - 1);
        }
        call(rdram, ctx, sdk::osSendMesg, load_u32(rdram, t + kTaskQueue), load_u32(rdram, t + kTaskMessage), 1);
    }
}

void sched_swap_thread(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx);
    for (;;) {
        const uint32_t t = sdk_recv(rdram, ctx, r + kSwapQueue);
        if (load_u32(rdram, r + kFirstSwap) != 0) {
            store_u32(rdram, r + kFirstSwap, 0);
        } else {
            // Next differing from current means the previous swap has not taken effect; swapping
            // now would replace that frame before it was shown.
            while (call(rdram, ctx, sdk::osViGetNextFramebuffer) != call(rdram, ctx, sdk::osViGetCurrentFramebuffer))
                wait_one_retrace(rdram, ctx, r, r + kSwapWaitQueue);
        }
        call(rdram, ctx, sdk::osViSwapBuffer, load_u32(rdram, t + kTaskFramebuffer));
    }
}

void sched_pending_swaps(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u32(rdram, arg0(ctx) + kPendingSwaps));
}

// a0 record, a1 queue, a2 task. A task with the swap flag also advances the framebuffer index and
// pending count first; the send blocks while the queue is full.
void sched_submit(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx), queue = arg1(ctx), t = arg2(ctx);
    if ((load_u32(rdram, t + kTaskFlags) & kSwapFlag) != 0) {
        uint32_t i = load_u32(rdram, r + kFbIndex);
        // In double-buffer mode the index alternates 0, 1, 0, and a 2 left from the other mode
        // becomes 0; otherwise it cycles 0, 1, 2, 0.
        if (load_u16(rdram, kDoubleBufferMode) != 0) {
            i = i == 2 ? 0 : i ^ 1;
        } else {
            i = i + 1;
            if (i > 2) i = 0;
        }
        store_u32(rdram, r + kFbIndex, i);
        // Masked interrupts keep the load, add and store from being split by a thread switch.
        const uint32_t mask = call(rdram, ctx, sdk::osSetIntMask, 1);
        store_u32(rdram, r + kPendingSwaps, load_u32(rdram, r + kPendingSwaps) + 1);
        call(rdram, ctx, sdk::osSetIntMask, mask);
    }
    call(rdram, ctx, sdk::osSendMesg, queue, t, 1);
}

// Adds 2 with no task behind it, so with one real swap pending sched_pending_swaps returns 3.
void sched_hold_swaps(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx);
    store_u32(rdram, r + kPendingSwaps, load_u32(rdram, r + kPendingSwaps) + 2);
}

// Formats and prints nothing; it only spills a0 to a3 into the stack slots the calling convention
// reserves for them.
void debug_print(uint8_t* rdram, vuderu_context* ctx) {
    // The caller's argument area: sp + 0 .. sp + 0xC as this routine sees it.
    for (uint32_t i = 0; i < 4; ++i) store_u32(rdram, sp(ctx) + 4 * i, static_cast<uint32_t>((&ctx->r4)[i]));
}

// Looks up the faulted thread's saved Cause, Status and floating-point control words, each in its
// own table.
void fault_report(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t t = arg0(ctx);
    call(rdram, ctx, vram::bit_table_match, load_u32(rdram, t + 0x120), 0, kCauseTable);
    call(rdram, ctx, vram::bit_table_match, load_u32(rdram, t + 0x118), 0, kStatusTable);
    call(rdram, ctx, vram::bit_table_match, load_u32(rdram, t + 0x12C), 0, kFpuTable);
}

// Each 12-byte row starts with a mask and an expected value; a zero mask ends the table. v0 = 0 at
// the first match, else 1: value 0x2D under mask 0x7C gives 0x2C, matching a row that expects
// 0x2C.
void bit_table_match(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t value = arg0(ctx);
    uint32_t row = arg2(ctx);
    for (uint32_t n = 0;; row += 12, ++n) {
        const uint32_t mask = load_u32(rdram, row);
        if (mask == 0) break;
        if ((value & mask) == load_u32(rdram, row + 4)) {
            set_v0(ctx, 0);
            return;
        }
        if (n > 0x10000) table_overflow(GAME_REPORT_NAME(bit_table_match), arg2(ctx), 0x10000);
    }
    set_v0(ctx, 1);
}

}  // namespace game
