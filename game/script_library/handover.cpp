// Hand-over between scripts: taking a signal, the checkpoint list's done flags
// and queries, the step wait list's steps, done flags and tests, and the kind
// of the current script phase.
#include "game/script_library/library_records.h"
#include "game/script_library/library_support.h"
#include "game/script_library/library_vram.h"
#include "game/support/missing.h"

namespace game::script_library {

namespace {

using namespace handover;

bool used(uint8_t* rdram, uint32_t at) {
    return load_s32(rdram, at) != -1 && load_s32(rdram, at + 4) != -1;
}

// The first of the 32 records of a list holding (a0, a1), or 0.
uint32_t listed(uint8_t* rdram, vuderu_context* ctx, uint32_t table, uint32_t size, uint32_t vram) {
    return find_keyed(rdram, table, size, kRecords, static_cast<int32_t>(arg0(ctx)), static_cast<int32_t>(arg1(ctx)),
                      "hand-over list", vram);
}

// Done = 1 in the first record of (a0, a1).
void set_done(uint8_t* rdram, vuderu_context* ctx, uint32_t table, uint32_t size, uint32_t done, uint32_t vram) {
    if (const uint32_t at = listed(rdram, ctx, table, size, vram)) store_u32(rdram, at + done, 1);
}

// 1 when every used record of the 32 is done (also when none is).
bool all_done(uint8_t* rdram, uint32_t table, uint32_t size, uint32_t done) {
    bool all = true;
    for (uint32_t i = 0; i < kRecords; ++i) {
        const uint32_t at = table + size * i;
        if (used(rdram, at) && load_u32(rdram, at + done) != 1) all = false;
    }
    return all;
}

}  // namespace

// v0 = actor a0's signal word, cleared when it was not 0.
void actor_signal_take(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t at = kSignals + 4 * arg0(ctx);
    const uint32_t v = load_u32(rdram, at);
    if (v != 0) store_u32(rdram, at, 0);
    set_v0(ctx, v);
}

void checkpoint_set_done(uint8_t* rdram, vuderu_context* ctx) {
    set_done(rdram, ctx, kCheckpoints, kCheckpointSize, checkpoint_done, vram::checkpoint_set_done);
}

void checkpoints_all_done(uint8_t* rdram, vuderu_context* ctx) {
    const bool all = all_done(rdram, kCheckpoints, kCheckpointSize, checkpoint_done);
    call(rdram, ctx, vram::checkpoints_noop);
    set_v0(ctx, all ? 1 : 0);
}

void checkpoint_listed(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, listed(rdram, ctx, kCheckpoints, kCheckpointSize, vram::checkpoint_listed) != 0 ? 1 : 0);
}

// a0 = n, then n arguments: record k's step = argument k.
void step_wait_set_steps(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t n = static_cast<int32_t>(arg0(ctx));
    for (int32_t k = 0; k < n; ++k) {
        const unsigned position = static_cast<unsigned>(k) + 1;
        const uint32_t step = position < 4 ? static_cast<uint32_t>((&ctx->r4)[position]) : stack_arg(rdram, ctx, position);
        store_u32(rdram, kStepWaits + kStepWaitSize * static_cast<uint32_t>(k) + wait_step, step);
    }
}

void step_wait_set_done(uint8_t* rdram, vuderu_context* ctx) {
    set_done(rdram, ctx, kStepWaits, kStepWaitSize, wait_done, vram::step_wait_set_done);
}

void step_waits_all_done(uint8_t* rdram, vuderu_context* ctx) {
    const bool all = all_done(rdram, kStepWaits, kStepWaitSize, wait_done);
    call(rdram, ctx, vram::step_waits_noop);
    set_v0(ctx, all ? 1 : 0);
}

// 0 with a count of 0; else 1 when every used record of the 32 satisfies step_reached.
void step_wait_done(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u32(rdram, kStepWaitCount) == 0) {
        set_v0(ctx, 0);
        return;
    }
    bool all = true;
    for (uint32_t i = 0; i < kRecords; ++i) {
        const uint32_t at = kStepWaits + kStepWaitSize * i;
        if (!used(rdram, at)) continue;
        if (call(rdram, ctx, vram::step_reached, load_u32(rdram, at + wait_actor), load_u32(rdram, at + wait_slot),
                 load_u32(rdram, at + wait_step)) == 0)
            all = false;
    }
    call(rdram, ctx, vram::step_waits_noop);
    set_v0(ctx, all ? 1 : 0);
}

// 1 when actor a0's slot a1 is at a step <= a2 (the record through actor_record_get).
void step_not_passed(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t slot = arg1(ctx);
    const int32_t step = static_cast<int32_t>(arg2(ctx));
    StackFrame frame(ctx, 8);
    store_u32(rdram, frame.addr(), 0);
    call(rdram, ctx, vram::actor_record_get, arg0(ctx), frame.addr());
    const uint32_t record = load_u32(rdram, frame.addr());
    if (!present_or_skip(record, "step_not_passed", vram::step_not_passed, "the actor record", actor::kRecordSize)) {
        set_v0(ctx, 0);
        return;
    }
    set_v0(ctx, load_s32(rdram, record + actor::slot_at(slot) + actor::slot_step) <= step ? 1 : 0);
}

// The current phase record's kind of (a0 scene, a1 cut); a cut without phases
// (a word of 0 on the way) is reported and answers -1, the phases' end.
void phase_kind(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t cuts = load_u32(rdram, kPhaseLists + 4 * arg0(ctx));
    const uint32_t phases = present_or_skip(cuts, "phase_kind", vram::phase_kind, "the scene's cut table")
                                ? load_u32(rdram, cuts + 4 * arg1(ctx))
                                : 0;
    const uint32_t record = phases + phase::kSize * load_u32(rdram, kPhaseNumber);
    if (!present_or_skip(phases == 0 ? 0 : record, "phase_kind", vram::phase_kind, "the phase record", phase::kSize)) {
        set_v0(ctx, static_cast<uint32_t>(phase::kEnd));
        return;
    }
    set_v0(ctx, load_u32(rdram, record + phase::kind));
}

}  // namespace game::script_library
