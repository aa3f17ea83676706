// The cast manager: its states, the cast's release, the animation request
// slots, two-step requests and part animators.
#include "game/records/kernel_records.h"
#include "game/script_library/library_records.h"
#include "game/script_library/library_support.h"
#include "game/support/missing.h"
#include "game/vram/kernel.h"
#include "game/vram/script_library.h"
#include "game/vram/sdk.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::script_library {

namespace {

namespace gv = ::game::vram;

// Pose 0 of the animator's variant through its target routine (1 or 2).
void apply_pose(uint8_t* rdram, vuderu_context* ctx, uint32_t record, uint32_t pose) {
    const uint32_t variant = load_u32(rdram, record + animator::variant) != 0 ? 1 : 0;
    const uint32_t target = load_u32(rdram, record + animator::target);
    const uint32_t routine = target == 1 ? gv::set_root_part_entry_pointer
                             : target == 2 ? gv::set_root_part_entry_pointer2
                                           : 0;
    if (routine == 0) return;
    call(rdram, ctx, routine, load_u32(rdram, record + animator::object),
         load_u32(rdram, record + animator::kind_of(variant, pose)),
         load_u32(rdram, record + animator::entry_of(variant, pose)));
}

// The animator numbered a0 (from 1).
uint32_t animator_record(vuderu_context* ctx) { return animator::kRecords + animator::kSize * (arg0(ctx) - 1); }

// The animator's object when it has one; 0 (reported once) otherwise.
uint32_t animator_object(uint8_t* rdram, uint32_t record, const char* routine, uint32_t at) {
    const uint32_t object = load_u32(rdram, record + animator::object);
    return present_or_skip(object, routine, at, "the animator's object", 0x28) ? object : 0;
}

}  // namespace

// Entry state: the state word and the manager's words cleared, actor 4's
// record, the cast's records, request words and part animators reset, then the
// wait state.
void cast_manager_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u32(rdram, cast::kStateWord, 0);
    store_u32(rdram, cast::kManagerObject, 0);
    store_u32(rdram, cast::kManagerParts, 0);
    call(rdram, ctx, vram::actor_record_init, 4u);
    call(rdram, ctx, vram::cast_resources_reset);
    call(rdram, ctx, vram::cast_request_slots_reset);
    call(rdram, ctx, vram::part_animators_reset);
    call(rdram, ctx, gv::object_set_state, object, vram::cast_manager_wait_state);
}

// State word 1; once the director runs, the actor slots cleared and the run state.
void cast_manager_wait_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u32(rdram, cast::kStateWord, 1);
    if (call(rdram, ctx, vram::event_scene_running) != 1) return;
    call(rdram, ctx, gv::clear_actor_slots);
    call(rdram, ctx, gv::object_set_state, object, vram::cast_manager_run_state);
}

// The counted records released, counts 0, the records, request words and part
// animators reset, the main segment's 20 actor slots and records cleared.
void cast_release_all(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t resources = load_u32(rdram, cast::kResourceCount), files = load_u32(rdram, cast::kFileCount);
    for (uint32_t i = 0; i < resources; ++i)
        call(rdram, ctx, vram::release_kind_files, cast::kResources + cast_resource::kSize * i);
    for (uint32_t i = 0; i < files; ++i)
        call(rdram, ctx, vram::release_file_record, cast::kFiles + file_record::kSize * i);
    store_u32(rdram, cast::kResourceCount, 0);
    store_u32(rdram, cast::kFileCount, 0);
    call(rdram, ctx, vram::cast_resources_reset);
    call(rdram, ctx, vram::cast_request_slots_reset);
    call(rdram, ctx, vram::part_animators_reset);
    call(rdram, ctx, gv::block_zero, cast::kActorSlotBytes, cast::kActorSlots);
    call(rdram, ctx, gv::block_zero, cast::kActorRecords, cast::kActorSlots * cast::kActorRecordSize);
}

// The 20 registered request words (animation and transition) cleared; the slots stay.
void cast_request_slots_reset(uint8_t* rdram, vuderu_context*) {
    for (uint32_t n = 0; n < cast::kSlots; ++n) {
        store_u32(rdram, cast::kRequestWords + 4 * n, 0);
        store_u32(rdram, cast::kTransitionWords + 4 * n, 0);
    }
}

void cast_enable_updates(uint8_t* rdram, vuderu_context*) { store_u32(rdram, cast::kUpdatesEnabled, 1); }

// 1 while the cast is held (updates not yet enabled).
void cast_anims_enabled(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u32(rdram, cast::kUpdatesEnabled) == 0 ? 1 : 0);
}

// Actor a0's request, then (once routine A answers) its transition, then 1 once
// routine B answers 0; 0 on every other call until the state is reset.
void cast_anim_two_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx);
    const uint32_t state_at = cast::kTwoStepStates + 4 * n;
    const uint32_t routine_a = arg1(ctx), id = arg2(ctx), first = arg3(ctx);
    uint32_t s[7];
    for (unsigned i = 0; i < 7; ++i) s[i] = stack_arg(rdram, ctx, 4 + i);
    uint32_t result = 0;
    switch (static_cast<int32_t>(load_u32(rdram, state_at))) {
        case 0:
            call_args(rdram, ctx, vram::cast_request_anim, {n, id, first, s[0], s[1]});
            store_u32(rdram, state_at, 1);
            break;
        case 1:
            if (call(rdram, ctx, routine_a, n) != 0) {
                call_args(rdram, ctx, vram::cast_request_anim_transition, {n, s[3], s[4], s[5], s[6]});
                store_u32(rdram, state_at, 2);
            }
            break;
        case 2:
            if (call(rdram, ctx, s[2], n) == 0) {
                store_u32(rdram, state_at, 0xFFFFFFFF);
                result = 1;
            }
            break;
        default: break;
    }
    set_v0(ctx, result);
}

// Appends a part animator {a0, a1, a2, a3, stack words 5-12}, active, pose -1;
// v0 = the new count (its number).
void part_animator_add(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t count = load_u32(rdram, cast::kAnimatorCount);
    const uint32_t r = animator::kRecords + animator::kSize * count;
    for (unsigned i = 0; i < 12; ++i)
        store_u32(rdram, r + 4 * i, i < 4 ? static_cast<uint32_t>((&ctx->r4)[i]) : stack_arg(rdram, ctx, i));
    store_u32(rdram, r + animator::active, 1);
    store_u32(rdram, r + animator::running, 0);
    store_u32(rdram, r + animator::next, 0);
    store_u32(rdram, r + animator::pose, 0xFFFFFFFF);
    store_u32(rdram, r + animator::frames, 0);
    store_u32(rdram, cast::kAnimatorCount, count + 1);
    set_v0(ctx, count + 1);
}

// a0 = animator number: one frame of its sequence. A frame that finds no
// running entry loads the next one (the first again after the -1 end) without
// applying it; a running entry applies its pose through the target routine
// and counts its frames down (an entry of 0 frames never ends).
void part_animator_tick(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = animator_record(ctx);
    if (load_u32(rdram, r + animator::active) == 0) return;
    if (load_u32(rdram, r + animator::running) != 0) {
        const uint32_t object = animator_object(rdram, r, "part_animator_tick", vram::part_animator_tick);
        if (object == 0 || load_u32(rdram, object + 0x24) == 0) return;
        const uint32_t pose = load_u32(rdram, r + animator::pose);
        if (pose == 0 || pose == 1) apply_pose(rdram, ctx, r, pose);
        const int32_t left = load_s32(rdram, r + animator::frames);
        if (left == 1) {
            store_u32(rdram, r + animator::frames, 0);
            store_u32(rdram, r + animator::running, 0);
        } else {
            store_u32(rdram, r + animator::frames, static_cast<uint32_t>(left - 1));
        }
        return;
    }
    const uint32_t sequence =
        load_u32(rdram, cast::kAnimatorSequences + 4 * load_u32(rdram, r + animator::sequence));
    if (!present_or_skip(sequence, "part_animator_tick", vram::part_animator_tick, "the animator's sequence", 8))
        return;
    uint32_t index = load_u32(rdram, r + animator::next);
    if (load_s32(rdram, sequence + 8 * index) == -1) index = 0;
    const uint32_t entry = sequence + 8 * index;
    if (!present_or_skip(entry, "part_animator_tick", vram::part_animator_tick, "the sequence entry", 8)) return;
    store_u32(rdram, r + animator::pose, load_u32(rdram, entry));
    store_u32(rdram, r + animator::next, index + 1);
    store_u32(rdram, r + animator::running, 1);
    store_u32(rdram, r + animator::frames, load_u32(rdram, entry + 4));
}

// a0 = animator number, a1 = value, only while the object has parts: a
// non-zero value is stored as the active word; 0 clears it and applies pose 0
// of the current variant.
void part_animator_set_active(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = animator_record(ctx), value = arg1(ctx);
    const uint32_t object = animator_object(rdram, r, "part_animator_set_active", vram::part_animator_set_active);
    if (object == 0 || load_u32(rdram, object + 0x24) == 0) return;
    store_u32(rdram, r + animator::active, value);
    if (value == 0) apply_pose(rdram, ctx, r, 0);
}

// a0 = animator number, a1 = variant: stored, and pose 0 of it applied when the object has parts.
void part_animator_set_variant(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = animator_record(ctx);
    store_u32(rdram, r + animator::variant, arg1(ctx));
    const uint32_t object = animator_object(rdram, r, "part_animator_set_variant", vram::part_animator_set_variant);
    if (object != 0 && load_u32(rdram, object + 0x24) != 0) apply_pose(rdram, ctx, r, 0);
}

// Count 0; the ten records cleared with sequence and pose -1.
void part_animators_reset(uint8_t* rdram, vuderu_context*) {
    store_u32(rdram, cast::kAnimatorCount, 0);
    for (uint32_t i = 0; i < animator::kCount; ++i) {
        const uint32_t r = animator::kRecords + animator::kSize * i;
        for (uint32_t o = 0; o < animator::kSize; o += 4) store_u32(rdram, r + o, 0);
        store_u32(rdram, r + animator::sequence, 0xFFFFFFFF);
        store_u32(rdram, r + animator::pose, 0xFFFFFFFF);
    }
}

}  // namespace game::script_library
