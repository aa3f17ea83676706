// Hand-over between scripts: the actor signals, the checkpoint list, the step
// wait list and the script phases of a cut (their records, checkpoints and
// release).
#include "game/script_library/library_forms.h"
#include "game/script_library/library_records.h"
#include "game/script_library/library_support.h"
#include "game/support/missing.h"
#include "game/vram/script_library.h"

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

// The first record of a list whose actor word is -1, or 0.
uint32_t first_free(uint8_t* rdram, uint32_t table, uint32_t size) {
    for (uint32_t i = 0; i < kRecords; ++i)
        if (load_s32(rdram, table + size * i) == -1) return table + size * i;
    return 0;
}

// The current step word of actor n's slot, the record found through
// actor_record_get; 0 (reported) without a record.
uint32_t slot_step_at(uint8_t* rdram, vuderu_context* ctx, uint32_t n, uint32_t slot, const char* routine,
                      uint32_t vram) {
    StackFrame frame(ctx, 8);
    store_u32(rdram, frame.addr(), 0);
    call(rdram, ctx, vram::actor_record_get, n, frame.addr());
    const uint32_t record = load_u32(rdram, frame.addr());
    if (!present_or_skip(record, routine, vram, "the actor record", actor::kRecordSize)) return 0;
    return record + actor::slot_at(slot) + actor::slot_step;
}

// The cut's phase array of (scene, cut), or 0 (a missing cut table reported).
uint32_t phase_array(uint8_t* rdram, uint32_t scene, uint32_t cut, const char* routine, uint32_t vram) {
    const uint32_t cuts = load_u32(rdram, kPhaseLists + 4 * scene);
    return present_or_skip(cuts, routine, vram, "the scene's cut table") ? load_u32(rdram, cuts + 4 * cut) : 0;
}

// The current script phase record of (scene, cut), or 0 (reported) when the
// scene's cut table or the cut's phase array is missing.
uint32_t phase_record(uint8_t* rdram, uint32_t scene, uint32_t cut, const char* routine, uint32_t vram) {
    const uint32_t phases = phase_array(rdram, scene, cut, routine, vram);
    const uint32_t record = phases + phase::kSize * load_u32(rdram, kPhaseNumber);
    return present_or_skip(phases == 0 ? 0 : record, routine, vram, "the phase record", phase::kSize) ? record : 0;
}

// The list table (+0x00) of the current phase when the cut has phases, else 0.
uint32_t phase_lists(uint8_t* rdram, uint32_t record) { return record == 0 ? 0 : load_u32(rdram, record + phase::lists); }

// Entry j of a checkpoint-step list, or -1 (the list's end) where the list
// runs to the end of RDRAM (reported).
int32_t checkpoint_step(uint8_t* rdram, uint32_t list, uint32_t j, uint32_t vram) {
    const uint32_t at = list + 4 * j;
    if (!present_or_skip(at, "checkpoint-step list", vram, "the list's end marker")) return -1;
    return load_s32(rdram, at);
}

}  // namespace

void list_reset(uint8_t* rdram, vuderu_context*, uint32_t table, uint32_t size, uint32_t free_words,
                uint32_t count) {
    for (uint32_t i = 0; i < kRecords; ++i)
        for (uint32_t w = 0; w < size / 4; ++w)
            store_u32(rdram, table + size * i + 4 * w, w < free_words ? 0xFFFFFFFF : 0);
    store_u32(rdram, count, 0);
}

void list_set_done(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t table, uint32_t size, uint32_t done,
                   uint32_t value) {
    if (const uint32_t record = listed(rdram, ctx, table, size, at.vram)) store_u32(rdram, record + done, value);
}

void list_listed(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t table, uint32_t size) {
    set_v0(ctx, listed(rdram, ctx, table, size, at.vram) != 0 ? 1 : 0);
}

void list_all_done(uint8_t* rdram, vuderu_context* ctx, uint32_t table, uint32_t size, uint32_t done,
                   uint32_t noop) {
    bool all = true;
    for (uint32_t i = 0; i < kRecords; ++i) {
        const uint32_t record = table + size * i;
        if (used(rdram, record) && load_u32(rdram, record + done) != 1) all = false;
    }
    call(rdram, ctx, noop);
    set_v0(ctx, all ? 1 : 0);
}

// v0 = actor a0's signal word, cleared when it was not 0.
void actor_signal_take(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t at = kSignals + 4 * arg0(ctx);
    const uint32_t v = load_u32(rdram, at);
    if (v != 0) store_u32(rdram, at, 0);
    set_v0(ctx, v);
}

// a0 = mask (bits 0-8): when every masked actor's signal has bit 0 set, those
// signals are cleared and v0 = 1 (also for a mask of 0); else 0, nothing cleared.
void actor_signals_take_all(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t mask = arg0(ctx) & 0x1FF;
    for (uint32_t n = 0; n < director::kActorCount; ++n)
        if (((mask >> n) & 1) != 0 && (load_u32(rdram, kSignals + 4 * n) & 1) == 0) {
            set_v0(ctx, 0);
            return;
        }
    for (uint32_t n = 0; n < director::kActorCount; ++n)
        if (((mask >> n) & 1) != 0) store_u32(rdram, kSignals + 4 * n, 0);
    set_v0(ctx, 1);
}

// a0 = actor, a1 = slot: the first free record becomes {a0, a1, 0}, count + 1
// (a full list drops it); then the list's no-op routine.
void checkpoint_add(uint8_t* rdram, vuderu_context* ctx) {
    if (const uint32_t at = first_free(rdram, kCheckpoints, kCheckpointSize)) {
        store_u32(rdram, at, arg0(ctx));
        store_u32(rdram, at + 4, arg1(ctx));
        store_u32(rdram, at + checkpoint_done, 0);
        store_u32(rdram, kCheckpointCount, load_u32(rdram, kCheckpointCount) + 1);
    }
    call(rdram, ctx, vram::checkpoints_noop);
}

// The first record of (a0, a1) becomes {-1, -1, 0}, count - 1; then the no-op routine.
void checkpoint_remove(uint8_t* rdram, vuderu_context* ctx) {
    if (const uint32_t at = listed(rdram, ctx, kCheckpoints, kCheckpointSize, vram::checkpoint_remove)) {
        store_u32(rdram, at, 0xFFFFFFFF);
        store_u32(rdram, at + 4, 0xFFFFFFFF);
        store_u32(rdram, at + checkpoint_done, 0);
        store_u32(rdram, kCheckpointCount, load_u32(rdram, kCheckpointCount) - 1);
    }
    call(rdram, ctx, vram::checkpoints_noop);
}

// a0 = n, a1 = n triples {actor, slot, step}: record k = {triple k, 0}, count
// = n, v0 = 1. Records past the 32 are written as the game does (inside RDRAM;
// a copy that would leave it is reported and stops there).
void step_wait_set(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t n = static_cast<int32_t>(arg0(ctx));
    const uint32_t from = arg1(ctx);
    for (int32_t k = 0; k < n; ++k) {
        const uint32_t to = kStepWaits + kStepWaitSize * static_cast<uint32_t>(k);
        const uint32_t triple = from + 12 * static_cast<uint32_t>(k);
        if (!present_or_skip(to, "step_wait_set", vram::step_wait_set, "room for the step wait", kStepWaitSize) ||
            !present_or_skip(triple, "step_wait_set", vram::step_wait_set, "the step wait triple", 12))
            break;
        store_u32(rdram, to + wait_actor, load_u32(rdram, triple));
        store_u32(rdram, to + wait_slot, load_u32(rdram, triple + 4));
        store_u32(rdram, to + wait_step, load_u32(rdram, triple + 8));
        store_u32(rdram, to + wait_done, 0);
    }
    store_u32(rdram, kStepWaitCount, static_cast<uint32_t>(n));
    set_v0(ctx, 1);
}

// step_waits_reset; v0 = 1.
void step_wait_clear(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::step_waits_reset);
    set_v0(ctx, 1);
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

// a0 = actor, a1 = slot, a2 = step: 1 when the slot's current step is a2 or a2 + 1.
void step_reached(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx), slot = arg1(ctx), step = arg2(ctx);
    const uint32_t at = slot_step_at(rdram, ctx, n, slot, "step_reached", vram::step_reached);
    const uint32_t current = at == 0 ? 0 : load_u32(rdram, at);
    set_v0(ctx, at != 0 && (current == step || current == step + 1) ? 1 : 0);
}

// 1 when actor a0's slot a1 is at a step <= a2 (signed).
void step_not_passed(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx), slot = arg1(ctx);
    const int32_t step = static_cast<int32_t>(arg2(ctx));
    const uint32_t at = slot_step_at(rdram, ctx, n, slot, "step_not_passed", vram::step_not_passed);
    set_v0(ctx, at != 0 && load_s32(rdram, at) <= step ? 1 : 0);
}

// Phase number + 1; v0 = the new number.
void phase_next(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = load_u32(rdram, kPhaseNumber) + 1;
    store_u32(rdram, kPhaseNumber, n);
    set_v0(ctx, n);
}

// a0 = scene, a1 = cut: 1 when the cut's phase array address is not 0.
void cut_has_phases(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, phase_array(rdram, arg0(ctx), arg1(ctx), "cut_has_phases", vram::cut_has_phases) != 0 ? 1 : 0);
}

// The current phase record's kind of (a0 scene, a1 cut); a cut without phases
// (a word of 0 on the way) is reported and answers -1, the phases' end.
void phase_kind(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t record = phase_record(rdram, arg0(ctx), arg1(ctx), "phase_kind", vram::phase_kind);
    set_v0(ctx, record == 0 ? static_cast<uint32_t>(phase::kEnd) : load_u32(rdram, record + phase::kind));
}

// v0:v1 = the current phase's time (0 without a phase record, reported).
void phase_time(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t record = phase_record(rdram, arg0(ctx), arg1(ctx), "phase_time", vram::phase_time);
    set_v64(ctx, record == 0 ? 0 : load_u64_pair(rdram, record + phase::time));
}

// v0 = the current phase's actor mask (0 without a phase record, reported).
void phase_actor_mask(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t record = phase_record(rdram, arg0(ctx), arg1(ctx), "phase_actor_mask", vram::phase_actor_mask);
    set_v0(ctx, record == 0 ? 0 : load_u32(rdram, record + phase::mask));
}

// a0 = result word, a1 = scene, a2 = cut, a3 = actor, stack +0x10 = slot,
// +0x14 = step: 1 and *a0 = the phase's kind when the step is the actor's
// checkpoint of the current phase for that slot; else 0.
void phase_is_checkpoint(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t result = arg0(ctx), n = arg3(ctx);
    const uint32_t slot = stack_arg(rdram, ctx, 4), step = stack_arg(rdram, ctx, 5);
    const uint32_t record = phase_record(rdram, arg1(ctx), arg2(ctx), "phase_is_checkpoint", vram::phase_is_checkpoint);
    const uint32_t lists = phase_lists(rdram, record);
    const uint32_t steps = lists == 0 ? 0 : load_u32(rdram, lists + 4 * n);
    if (steps == 0 || load_u32(rdram, steps + 4 * slot) != step) {
        set_v0(ctx, 0);
        return;
    }
    store_u32(rdram, result, load_u32(rdram, record + phase::kind));
    set_v0(ctx, 1);
}

// a0 = scene, a1 = cut: 1 when every checkpoint of the masked actors' lists is
// in the checkpoint list and their number is the phase's; 0 at the first one
// missing, and without phases or a list table.
void phase_all_checkpoints_reached(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t record = phase_record(rdram, arg0(ctx), arg1(ctx), "phase_all_checkpoints_reached",
                                         vram::phase_all_checkpoints_reached);
    const uint32_t lists = phase_lists(rdram, record);
    set_v0(ctx, 0);
    if (lists == 0) return;
    const uint32_t mask = load_u32(rdram, record + phase::mask);
    uint32_t count = 0;
    for (uint32_t n = 0; n < director::kActorCount; ++n) {
        const uint32_t steps = load_u32(rdram, lists + 4 * n);
        if (steps == 0 || ((mask >> n) & 1) == 0) continue;
        for (uint32_t j = 0; checkpoint_step(rdram, steps, j, vram::phase_all_checkpoints_reached) != -1; ++j) {
            ++count;
            if (call(rdram, ctx, vram::checkpoint_listed, n, j) == 0) {
                set_v0(ctx, 0);
                return;
            }
        }
    }
    set_v0(ctx, load_u32(rdram, record + phase::checkpoints) == count ? 1 : 0);
}

// a0 = scene, a1 = cut, a2 = the actor record table: every listed slot of every
// actor with a checkpoint-step list (the mask not consulted) moves onto its
// checkpoint step; nothing after the end marker or without a list table.
void phase_release_checkpoints(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t table = arg2(ctx);
    const uint32_t record = phase_record(rdram, arg0(ctx), arg1(ctx), "phase_release_checkpoints",
                                         vram::phase_release_checkpoints);
    if (record == 0 || load_s32(rdram, record + phase::kind) == phase::kEnd) return;
    const uint32_t lists = phase_lists(rdram, record);
    if (lists == 0) return;
    for (uint32_t n = 0; n < director::kActorCount; ++n) {
        const uint32_t steps = load_u32(rdram, lists + 4 * n);
        if (steps == 0) continue;
        const uint32_t actor_record = load_u32(rdram, table + 4 * n);
        for (uint32_t j = 0;; ++j) {
            const int32_t step = checkpoint_step(rdram, steps, j, vram::phase_release_checkpoints);
            if (step == -1) break;
            store_u32(rdram, actor_record + actor::slot_at(j) + actor::slot_step, static_cast<uint32_t>(step));
        }
    }
}

}  // namespace game::script_library
