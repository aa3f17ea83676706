// The one form of the module's three-step sequences (the message sequence and
// the ramp, hold and count of the message value): a table of three step
// routines and a current step, run one step per call.
#include "game/event_support/support_services.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/event_support.h"

namespace game::event_support {

void sequence_arm(uint8_t* rdram, const SequenceWords& s, const uint32_t (&steps)[3]) {
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, s.table + 4 * i, steps[i]);
    store_u32(rdram, s.step, 0);
}

void sequence_step(uint8_t* rdram, vuderu_context* ctx, Site at, const SequenceWords& s) {
    // The step is not range-tested (only 0, 1 and 2 are ever stored): a table
    // word outside RDRAM is reported and nothing runs; the routine is found
    // through the lookup.
    const uint32_t word = s.table + 4 * load_u32(rdram, s.step);
    if (!present_or_skip(word, "sequence_step", at.vram, "step table word")) return set_v0(ctx, 0);
    set_v0(ctx, call(rdram, ctx, load_u32(rdram, word)));
}

void sequence_begin(uint8_t* rdram, vuderu_context* ctx, const SequenceWords& s, uint32_t counter) {
    store_u32(rdram, counter, 0);
    store_u32(rdram, s.step, 1);
    set_v0(ctx, 0);
}

void sequence_end(uint8_t* rdram, vuderu_context* ctx, uint32_t busy, bool clears_value) {
    if (busy != 0) store_u32(rdram, busy, 0);
    if (clears_value) call(rdram, ctx, vram::message_value_set, 0);
    set_v0(ctx, 1);
}

void byte_is_set(uint8_t* rdram, vuderu_context* ctx, uint32_t at) { set_v0(ctx, load_u8(rdram, at) != 0 ? 1 : 0); }

void pass_on(uint8_t* rdram, vuderu_context* ctx, uint32_t callee, uint32_t mask) {
    call(rdram, ctx, callee, arg0(ctx) & mask);
}

void call_is_nonzero(uint8_t* rdram, vuderu_context* ctx, uint32_t callee, bool with_id) {
    set_v0(ctx, call(rdram, ctx, callee, with_id ? arg0(ctx) & 0xFFFF : 0) != 0 ? 1 : 0);
}

}  // namespace game::event_support
