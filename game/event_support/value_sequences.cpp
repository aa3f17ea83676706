// Code file 100's value sequences: the message value ramped from a first to a
// last number, held for a number of frames, or counted on as the game
// acknowledges each number.
#include "game/event_support/support_services.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/event_support.h"

namespace game::event_support {

namespace {
constexpr uint32_t kRampBusy = 0x22222, kCountBusy = 0x22355;
constexpr uint32_t kRampSteps[3] = {vram::value_ramp_begin_step, vram::value_ramp_count_step, vram::value_ramp_end_step};
constexpr uint32_t kHoldSteps[3] = {vram::value_hold_begin_step, vram::value_hold_count_step, vram::value_hold_end_step};
constexpr uint32_t kCountSteps[3] = {vram::value_count_show_step, vram::value_count_match_step,
                                     vram::value_count_end_step};

void value_set(uint8_t* rdram, vuderu_context* ctx, uint32_t value) {
    call(rdram, ctx, vram::message_value_set, value);
}
// The next number of a sequence; true when it is past the last.
bool advance(uint8_t* rdram, uint32_t value, uint32_t last) {
    const int32_t next = static_cast<int32_t>(load_u32(rdram, value) + 1);
    store_u32(rdram, value, static_cast<uint32_t>(next));
    return next > load_s32(rdram, last);
}
}  // namespace

// a0 {first, last, frames}: frames per value = frames / (last - first + 1),
// through the hardware's division (a divisor of 0 gives its result, no trap).
void value_ramp_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t record = arg0(ctx);
    const uint32_t first = load_u32(rdram, record), last = load_u32(rdram, record + 4);
    const int32_t frames = load_s32(rdram, record + 8);
    store_u32(rdram, value_ramp::kFramesPerValue,
              static_cast<uint32_t>(mips::div_s32(frames, static_cast<int32_t>(last - first + 1)).lo));
    store_u32(rdram, value_ramp::kValue, first);
    store_u32(rdram, value_ramp::kLast, last);
    sequence_arm(rdram, value_ramp::kWords, kRampSteps);
    store_u32(rdram, value_ramp::kBusy, kRampBusy);
}

// Step 1: the value written while the counter is at most S; then the next value.
void value_ramp_count_step(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t counter = load_s32(rdram, value_ramp::kCounter);
    if (load_s32(rdram, value_ramp::kFramesPerValue) < counter) {
        if (advance(rdram, value_ramp::kValue, value_ramp::kLast)) {
            store_u32(rdram, value_ramp::kWords.step, 2);
        } else {
            store_u32(rdram, value_ramp::kWords.step, 0);
            store_u32(rdram, value_ramp::kCounter, static_cast<uint32_t>(counter) + 1);
        }
    } else {
        value_set(rdram, ctx, load_u32(rdram, value_ramp::kValue));
        store_u32(rdram, value_ramp::kCounter, static_cast<uint32_t>(counter) + 1);
    }
    set_v0(ctx, 0);
}

// a0 value, a1 frame limit: the value shown at once.
void value_hold_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t value = arg0(ctx), limit = arg1(ctx);
    sequence_arm(rdram, value_hold::kWords, kHoldSteps);
    store_u32(rdram, value_hold::kLimit, limit);
    value_set(rdram, ctx, value);
}

// Step 1: on to the end once the counter has passed the limit.
void value_hold_count_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t counter = load_u32(rdram, value_hold::kCounter);
    if (load_s32(rdram, value_hold::kLimit) < static_cast<int32_t>(counter)) store_u32(rdram, value_hold::kWords.step, 2);
    store_u32(rdram, value_hold::kCounter, counter + 1);
    set_v0(ctx, 0);
}

// a0 {first, last}.
void value_count_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t record = arg0(ctx);
    store_u32(rdram, value_count::kValue, load_u32(rdram, record));
    store_u32(rdram, value_count::kLast, load_u32(rdram, record + 4));
    sequence_arm(rdram, value_count::kWords, kCountSteps);
    store_u32(rdram, value_count::kBusy, kCountBusy);
}

// Step 0: the current number shown.
void value_count_show_step(uint8_t* rdram, vuderu_context* ctx) {
    value_set(rdram, ctx, load_u32(rdram, value_count::kValue));
    store_u32(rdram, value_count::kWords.step, 1);
    set_v0(ctx, 0);
}

// Step 1: once the game's halfword equals the shown value, the next number
// (or the end after the last).
void value_count_match_step(uint8_t* rdram, vuderu_context* ctx) {
    if (call(rdram, ctx, game::vram::state_pair_equal) != 0)
        store_u32(rdram, value_count::kWords.step, advance(rdram, value_count::kValue, value_count::kLast) ? 2 : 0);
    set_v0(ctx, 0);
}

}  // namespace game::event_support
