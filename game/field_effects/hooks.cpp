// The hooks that the game's data names: side-selected sound cues, fixed cues,
// flag steps, the listed objects' modes, the hold cues and the mover phase.
#include <optional>

#include "game/field_effects/hook_forms.h"
#include "game/field_effects/movers.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/field.h"
#include "game/vram/field_effects.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::field_effects {

namespace {
// Makes sounds, field sound requests and event flag changes for the object in a0, and steps a few
// flags, modes and phases directly. The cue forms choose a Cue by the side byte, by a guard or not
// at all, then hand it to make_cue, which turns its Fn into a routine address and calls it through
// ctx. Guards take effect only in side_cue_seq; the other forms pass a cue on without looking at
// its guard.
constexpr uint32_t kHoldState = 0x801BBCE6, kHoldMark = 0x9E;

uint32_t cue_routine(Fn fn) {
    switch (fn) {
        case Fn::play: return ::game::vram::sound_play;
        case Fn::grouped: return ::game::vram::sound_play_grouped;
        case Fn::start_if_stopped: return field::vram::sound_start_if_stopped;
        case Fn::field_request: return field::vram::field_sound_request;
        case Fn::flag_set: return ::game::vram::event_flag_set;
        case Fn::flag_clear: return ::game::vram::event_flag_clear;
    }
    return 0;
}

void make_cue(uint8_t* rdram, vuderu_context* ctx, const Cue& cue) {
    // field_request is the one form whose routine takes three arguments; for the others mode and
    // word are dropped.
    if (cue.fn == Fn::field_request)
        call(rdram, ctx, cue_routine(cue.fn), cue.id, cue.mode, cue.word);
    else
        call(rdram, ctx, cue_routine(cue.fn), cue.id);
}

uint8_t cue_side(uint8_t* rdram, vuderu_context* ctx) { return load_u8(rdram, arg0(ctx) + mover::kSide); }
}  // namespace

void side_cue(uint8_t* rdram, vuderu_context* ctx, When when, Cue cue) {
    const uint8_t side = cue_side(rdram, ctx);
    // not_side_1 takes in 0 and 2 as well as any higher value, so it is wider than side_2.
    const bool calls = when == When::side_1 ? side == 1 : when == When::side_2 ? side == 2 : side != 1;
    if (calls) make_cue(rdram, ctx, cue);
}

void side_choice_cue(uint8_t* rdram, vuderu_context* ctx, Fn fn, uint16_t side_1, uint16_t otherwise) {
    make_cue(rdram, ctx, Cue{fn, cue_side(rdram, ctx) == 1 ? side_1 : otherwise, 0, 0, Guard::always});
}

void side_cue_seq(uint8_t* rdram, vuderu_context* ctx, Branches branches) {
    // Taken before the loop because calls pass their own arguments through ctx, and a0 no longer
    // holds the object afterwards.
    const uint32_t object = arg0(ctx);
    const uint8_t side = cue_side(rdram, ctx);
    const CueList& list = side == 1 ? branches.one : side == 2 ? branches.two : branches.other;
    std::optional<uint32_t> scene;
    for (uint32_t i = 0; i < list.count; ++i) {
        const Cue& cue = list.calls[i];
        if (cue.guard == Guard::scene_below_70 || cue.guard == Guard::scene_70_up) {
            // The area number is fetched at the first scene guard and kept, so a list without such
            // a guard never makes this call.
            if (!scene) scene = call(rdram, ctx, ::game::vram::get_map_area_number);
            // Skips when the scene's half and the guard's half differ: scene 70 gives false, so
            // scene_below_70 is skipped and scene_70_up runs.
            if ((*scene < 70) != (cue.guard == Guard::scene_below_70)) continue;
        } else if (cue.guard == Guard::variant_0_or_7) {
            const uint8_t variant = load_u8(rdram, object + mover::kVariant);
            if (variant != 0 && variant != 7) continue;
        }
        make_cue(rdram, ctx, cue);
    }
}

void fixed_cue(uint8_t* rdram, vuderu_context* ctx, Cue cue) { make_cue(rdram, ctx, cue); }

void hold_cue(uint8_t* rdram, vuderu_context* ctx, uint8_t state) {
    const uint32_t object = arg0(ctx);
    if (load_u8(rdram, kHoldState) != state) return;
    store_u16(rdram, object + kHoldMark, 118);
    // The OR keeps the other flag bits of the object.
    store_u8(rdram, object + mover::kFlags, load_u8(rdram, object + mover::kFlags) | 8);
    call(rdram, ctx, ::game::vram::sound_play, 8);
}

// a0 object: sets event flag 5, or when it is set flag 6, or nothing.
void flag_step_801DA800(uint8_t* rdram, vuderu_context* ctx) {
    for (const uint32_t flag : {5u, 6u}) {
        if (call(rdram, ctx, ::game::vram::event_flag_test, flag) != 0) continue;
        call(rdram, ctx, ::game::vram::event_flag_set, flag);
        // One flag at most per run: with both clear, the first run sets 5 and the second sets 6.
        return;
    }
}

// a0 object: sets event flag 113 while flag 114 is clear.
void flag_step_801DA988(uint8_t* rdram, vuderu_context* ctx) {
    if (call(rdram, ctx, ::game::vram::event_flag_test, 114) == 0) call(rdram, ctx, ::game::vram::event_flag_set, 113);
}

// Listed objects 0-3 to modes 13, 11, 10 and 12 in this order. A listed object
// the list does not hold (0) is reported and skipped.
void listed_objects_set_modes(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint8_t kModes[4] = {13, 11, 10, 12};
    for (uint32_t i = 0; i < 4; ++i) {
        const uint32_t object = call(rdram, ctx, ::game::vram::get_listed_object, i);
        // Skipping keeps index and mode paired: without object 1, object 2 still gets mode 10.
        if (!present_or_skip(object, "listed_objects_set_modes", vram::listed_objects_set_modes, "listed object", 0xB4))
            continue;
        call(rdram, ctx, ::game::vram::object_set_mode, object, kModes[i]);
    }
}

// a0 mover: phase 4.
void mover_phase_4_set(uint8_t* rdram, vuderu_context* ctx) { store_u8(rdram, arg0(ctx) + mover::kPhase, 4); }

}  // namespace game::field_effects
