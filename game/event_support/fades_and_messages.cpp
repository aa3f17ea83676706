// Code file 100's screen fades, message sequence, text copy and message value.
#include "game/event_support/support_services.h"
#include "game/support/missing.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/event_support.h"
#include "game/vram/script_library.h"

namespace game::event_support {

namespace {
constexpr uint32_t kMessageActor = 7, kMessageTimer = 8000;
constexpr uint32_t kMessageBusy = 0x65C816;
constexpr uint32_t kMessageSteps[3] = {vram::message_sequence_delay_step, vram::message_sequence_idle_step,
                                       vram::message_sequence_end_step};
}  // namespace

// a0 parent, a1-a3 red, green, blue, stack +0x10/+0x14 two u16, +0x18 the fade
// kind: the rumble set-up, then the screen fade with a last byte of 0.
void support_fade_begin(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t parent = arg0(ctx), red = arg1(ctx) & 0xFF, green = arg2(ctx) & 0xFF, blue = arg3(ctx) & 0xFF;
    const uint32_t first = stack_arg(rdram, ctx, 4) & 0xFFFF, second = stack_arg(rdram, ctx, 5) & 0xFFFF;
    const uint32_t kind = stack_arg(rdram, ctx, 6) & 0xFF;
    call(rdram, ctx, script_library::vram::event_rumble_init);
    call_args(rdram, ctx, game::vram::screen_fade_begin, {parent, red, green, blue, first, second, kind, 0});
}

// a0 destination, a1 source, a2 count: bytes copied one at a time upwards;
// v0 = count, 0 for count <= 0. A copy that would leave RDRAM stops at its end
// with a report.
void support_copy_bytes(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t to = arg0(ctx), from = arg1(ctx);
    const int32_t count = static_cast<int32_t>(arg2(ctx));
    if (count <= 0) return set_v0(ctx, 0);
    for (uint32_t i = 0; i < static_cast<uint32_t>(count); ++i) {
        if (!in_rdram(to + i) || !in_rdram(from + i)) {
            game_report("%s: copy of %d bytes from 0x%08X to 0x%08X leaves RDRAM after %u",
                        GAME_REPORT_NAME(support_copy_bytes), count, from, to, i);
            break;
        }
        store_u8(rdram, to + i, load_u8(rdram, from + i));
    }
    set_v0(ctx, static_cast<uint32_t>(count));
}

// f12 delay, a1 message: the sequence armed from step 0; the delay's timer
// started when the delay is positive.
void message_sequence_start(uint8_t* rdram, vuderu_context* ctx) {
    const float delay = ctx->f12.fl;
    const uint32_t message = arg1(ctx);
    store_u32(rdram, message_sequence::kBusy, kMessageBusy);
    store_f32(rdram, message_sequence::kDelay, delay);
    sequence_arm(rdram, message_sequence::kWords, kMessageSteps);
    if (delay > 0.0f) call(rdram, ctx, script_library::vram::actor_timer_start, kMessageActor, kMessageTimer);
    store_u32(rdram, message_sequence::kMessage, message);
}

// Step 0: the message opens once the delay has passed (at once for a delay <= 0).
void message_sequence_delay_step(uint8_t* rdram, vuderu_context* ctx) {
    const float delay = load_f32(rdram, message_sequence::kDelay);
    uint32_t next = 1;
    if (delay > 0.0f) {
        if (call(rdram, ctx, script_library::vram::actor_timer_passed, kMessageActor, kMessageTimer, f32_bits(delay)) != 0)
            call(rdram, ctx, script_library::vram::actor_timer_stop, kMessageActor, kMessageTimer);
        else
            next = 0;
    }
    if (next == 1) call(rdram, ctx, vram::support_message_start, load_u32(rdram, message_sequence::kMessage));
    store_u32(rdram, message_sequence::kWords.step, next);
    set_v0(ctx, 0);
}

// Step 1: on to the end once no message is shown.
void message_sequence_idle_step(uint8_t* rdram, vuderu_context* ctx) {
    store_u32(rdram, message_sequence::kWords.step, call(rdram, ctx, game::vram::message_is_idle) != 0 ? 2 : 1);
    set_v0(ctx, 0);
}

// a0 message: shown, the message value 0 and the message-open word 1.
void support_message_open(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, game::vram::message_start, arg0(ctx));
    store_u16(rdram, kMessageValue, 0);
    store_u32(rdram, message::kOpenWord, 1);
}

// a0 value: its low 16 bits become the message value.
void message_value_set(uint8_t* rdram, vuderu_context* ctx) {
    store_u16(rdram, kMessageValue, static_cast<uint16_t>(arg0(ctx)));
}

}  // namespace game::event_support
