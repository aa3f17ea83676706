// Replacements that reach the OS emulation: threads, messages, time, video,
// audio and controllers.
#include "os/audio.h"
#include "os/clock.h"
#include "os/controllers.h"
#include "os/events.h"
#include "os/message_queue.h"
#include "os/threads.h"
#include "os/timers.h"
#include "services/sdk_args.h"
#include "services/sdk_replacements.h"

using namespace vuderu::sdk;

// The first four arguments come from registers and the last two from the stack. The a3 value is
// sign-extended to a full register value, so 0x80001000 becomes 0xFFFFFFFF80001000; the other
// addresses stay 32 bits wide.
void osCreateThread_vuderu(uint8_t* rdram, vuderu_context* ctx) {
    n64os::create_game_thread(rdram, a0(ctx), static_cast<int32_t>(a1(ctx)), a2(ctx), sign_extend(a3(ctx)),
                              stack_arg(rdram, ctx, 0x10), static_cast<int32_t>(stack_arg(rdram, ctx, 0x14)));
}

void osStartThread_vuderu(uint8_t* rdram, vuderu_context* ctx) { n64os::start_thread(rdram, a0(ctx)); }

void osStopThread_vuderu(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t thread = a0(ctx);
    // Takes effect only for the calling thread, named by 0 or by its own address: it hands over to
    // the next thread and waits inside this call. With another thread's address the call does
    // nothing.
    if (thread == 0 || thread == n64os::current_thread()) n64os::run_next_thread_and_wait(rdram);
}

void osDestroyThread_vuderu(uint8_t* rdram, vuderu_context* ctx) { n64os::destroy_thread(rdram, a0(ctx)); }

void osSetThreadPri_vuderu(uint8_t* rdram, vuderu_context* ctx) {
    n64os::set_thread_priority(rdram, a0(ctx), static_cast<int32_t>(a1(ctx)));
}

// The address is passed on as it is, 0 included, so what 0 means is settled by the thread code and
// not here. The same holds for the priority setter and the id getter.
void osGetThreadPri_vuderu(uint8_t* rdram, vuderu_context* ctx) {
    return_s32(ctx, n64os::get_thread_priority(rdram, a0(ctx)));
}

void osGetThreadId_vuderu(uint8_t* rdram, vuderu_context* ctx) {
    return_s32(ctx, n64os::get_thread_id(rdram, a0(ctx)));
}

void osCreateMesgQueue_vuderu(uint8_t* rdram, vuderu_context* ctx) {
    n64os::create_message_queue(rdram, a0(ctx), a1(ctx), static_cast<int32_t>(a2(ctx)));
}

// The flag in a2 is passed as a signed value, and the result of the queue code goes to v0
// sign-extended, so a negative result stays negative for the game. Jam and receive follow the same
// pattern.
void osSendMesg_vuderu(uint8_t* rdram, vuderu_context* ctx) {
    return_s32(ctx, n64os::send_message(rdram, a0(ctx), a1(ctx), static_cast<int32_t>(a2(ctx))));
}

void osJamMesg_vuderu(uint8_t* rdram, vuderu_context* ctx) {
    return_s32(ctx, n64os::jam_message(rdram, a0(ctx), a1(ctx), static_cast<int32_t>(a2(ctx))));
}

void osRecvMesg_vuderu(uint8_t* rdram, vuderu_context* ctx) {
    return_s32(ctx, n64os::receive_message(rdram, a0(ctx), a1(ctx), static_cast<int32_t>(a2(ctx))));
}

void osSetEventMesg_vuderu(uint8_t*, vuderu_context* ctx) {
    n64os::set_event_message(static_cast<int32_t>(a0(ctx)), a1(ctx), a2(ctx));
}

void osViSetEvent_vuderu(uint8_t*, vuderu_context* ctx) { n64os::set_vi_event(a0(ctx), a1(ctx), a2(ctx)); }

void osSpTaskStartGo_vuderu(uint8_t* rdram, vuderu_context* ctx) { n64os::submit_rsp_task(rdram, a0(ctx)); }

// Only the low 32 bits of the tick clock are returned, so the count wraps to 0 after 0xFFFFFFFF.
// Differences taken in unsigned 32-bit arithmetic stay right across one wrap.
void osGetCount_vuderu(uint8_t*, vuderu_context* ctx) {
    return_u32(ctx, static_cast<uint32_t>(n64os::clock_ticks()));
}

void osGetTime_vuderu(uint8_t*, vuderu_context* ctx) { return_64(ctx, n64os::get_time()); }

// The new time comes in as a0 (high) and a1 (low), the same order in which osGetTime returns it in
// v0 and v1.
void osSetTime_vuderu(uint8_t*, vuderu_context* ctx) { n64os::set_time(pair(a0(ctx), a1(ctx))); }

void osSetTimer_vuderu(uint8_t* rdram, vuderu_context* ctx) {
    // A 64-bit argument starts at an even register in this calling convention, so the countdown
    // sits in a2 and a3 and a1 is skipped. The interval follows on the stack at 0x10 (high) and
    // 0x14 (low), then the two last arguments at 0x18 and 0x1C.
    const uint64_t countdown = pair(a2(ctx), a3(ctx));
    const uint64_t interval = pair(stack_arg(rdram, ctx, 0x10), stack_arg(rdram, ctx, 0x14));
    return_s32(ctx, n64os::set_timer(rdram, a0(ctx), countdown, interval, stack_arg(rdram, ctx, 0x18),
                                     stack_arg(rdram, ctx, 0x1C)));
}

void osStopTimer_vuderu(uint8_t* rdram, vuderu_context* ctx) { return_s32(ctx, n64os::stop_timer(rdram, a0(ctx))); }

void osViSetMode_vuderu(uint8_t* rdram, vuderu_context* ctx) { n64os::vi_set_mode(rdram, a0(ctx)); }

void osViSetSpecialFeatures_vuderu(uint8_t*, vuderu_context* ctx) { n64os::vi_set_special_features(a0(ctx)); }

// Only the low byte of the argument counts: 0x100 reads as off, 0x101 as on. Bits left above it in
// the register must not switch the screen.
void osViBlack_vuderu(uint8_t*, vuderu_context* ctx) { n64os::vi_black((a0(ctx) & 0xFFu) != 0); }

void osViRepeatLine_vuderu(uint8_t*, vuderu_context* ctx) { n64os::vi_repeat_line((a0(ctx) & 0xFFu) != 0); }

void osViSwapBuffer_vuderu(uint8_t*, vuderu_context* ctx) { n64os::vi_swap_buffer(a0(ctx)); }

// The framebuffer address is returned sign-extended, as a 32-bit value is held in a 64-bit MIPS
// register: 0x80200000 becomes 0xFFFFFFFF80200000.
void osViGetNextFramebuffer_vuderu(uint8_t*, vuderu_context* ctx) {
    return_s32(ctx, static_cast<int32_t>(n64os::vi_get_next_framebuffer()));
}

void osViGetCurrentFramebuffer_vuderu(uint8_t*, vuderu_context* ctx) {
    return_s32(ctx, static_cast<int32_t>(n64os::vi_get_current_framebuffer()));
}

void osViSetYScale_vuderu(uint8_t*, vuderu_context* ctx) {
    [[maybe_unused]] const float scale = ctx->f12.fl;  // the VI scales nothing on the host
}

void osCreateViManager_vuderu(uint8_t*, vuderu_context*) {}

void osAiSetFrequency_vuderu(uint8_t*, vuderu_context* ctx) {
    // The game is told that it got exactly the rate it asked for, with no rounding to a rate the
    // hardware could divide down to. Writing v0 first is harmless, since a0 is a separate
    // register.
    return_u32(ctx, a0(ctx));
    n64os::set_audio_frequency(a0(ctx));
}

void osAiSetNextBuffer_vuderu(uint8_t* rdram, vuderu_context* ctx) {
    n64os::queue_audio_buffer(rdram, a0(ctx), a1(ctx));
    // The game sees 0, success, on every call.
    return_s32(ctx, 0);
}

void osAiGetLength_vuderu(uint8_t*, vuderu_context* ctx) { return_u32(ctx, n64os::get_remaining_audio_bytes()); }

void osContInit_vuderu(uint8_t* rdram, vuderu_context* ctx) {
    return_s32(ctx, n64os::controller_init(rdram, a0(ctx), a1(ctx), a2(ctx)));
}

void osContStartReadData_vuderu(uint8_t* rdram, vuderu_context* ctx) {
    return_s32(ctx, n64os::controller_start_read(rdram, a0(ctx)));
}

// The data goes out through the address in a0; v0 is left as it was, unlike in the start call.
void osContGetReadData_vuderu(uint8_t* rdram, vuderu_context* ctx) {
    n64os::controller_get_read_data(rdram, a0(ctx));
}

void osContStartQuery_vuderu(uint8_t* rdram, vuderu_context* ctx) {
    return_s32(ctx, n64os::controller_start_query(rdram, a0(ctx)));
}

void osContGetQuery_vuderu(uint8_t* rdram, vuderu_context* ctx) { n64os::controller_get_query(rdram, a0(ctx)); }

void osContSetCh_vuderu(uint8_t*, vuderu_context* ctx) {
    // The channel count is a byte argument, so 0x104 sets 4.
    n64os::controller_set_channels(a0(ctx) & 0xFFu);
    return_s32(ctx, 0);
}

void osMotorInit_vuderu(uint8_t* rdram, vuderu_context* ctx) {
    return_s32(ctx, n64os::motor_init(rdram, a0(ctx), a1(ctx), static_cast<int32_t>(a2(ctx))));
}

void osMotorStart_vuderu(uint8_t* rdram, vuderu_context* ctx) { return_s32(ctx, n64os::motor_set(rdram, a0(ctx), true)); }

void osMotorStop_vuderu(uint8_t* rdram, vuderu_context* ctx) { return_s32(ctx, n64os::motor_set(rdram, a0(ctx), false)); }

// Start, stop and this call share motor_set and differ only in the flag. Here any nonzero a1 turns
// the motor on, with all 32 bits tested and not just the low byte.
void __osMotorAccess_vuderu(uint8_t* rdram, vuderu_context* ctx) {
    return_s32(ctx, n64os::motor_set(rdram, a0(ctx), a1(ctx) != 0));
}
