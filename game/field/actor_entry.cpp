// A field actor's life from its first frame to the encounter: the entry state
// deciding from its event flags whether it exists and making the kind's model
// on the object itself, the ready routine running its type's set-up, the idle
// animation, and the last state handing it to the encounter.
#include "game/field/actor_support.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::field {

namespace {
namespace gv = ::game::vram;
namespace fv = ::game::field::vram;

constexpr uint32_t kHiddenChildTemplate = 0x80216E54;  // the hidden-model child, five words of data
constexpr uint32_t kTalkRelation = gs::at(0x1034), kEncounterMode = gs::at(gs::handoff_step);
constexpr uint32_t kEncounterFlagC = gs::at(gs::handback_flag);
constexpr uint8_t kOwnModel = 2, kOpponentSide = 3;
constexpr uint8_t kNoChildType = 2;
constexpr uint32_t kEncounterSound = 7;

bool asks(uint8_t* rdram, vuderu_context* ctx, uint32_t routine, uint32_t object) {
    return call(rdram, ctx, routine, object) != 0;
}
}  // namespace

// a0 actor, a1 part table: every frame until the kind's files are resident;
// destroyed when flag C is set, or flag A is set and its count is 0.
void actor_entry_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u32(rdram, actor_var::field_current_actor, object);
    const uint32_t c = actor::placement_u16(rdram, object, placement::flag_c);
    if (c != 0 && call(rdram, ctx, gv::event_flag_test, c) != 0) return call(rdram, ctx, gv::object_destroy, object), void();
    call(rdram, ctx, fv::field_flag_counter_select, object);
    if (asks(rdram, ctx, fv::placement_id_c_zero, object)) {
        const uint32_t previous = load_u32(rdram, object + 0x04);
        if (previous != 0 && load_u32(rdram, previous + 0x10) == 2) store_u32(rdram, object + actor_field::linked, previous);
        if (asks(rdram, ctx, fv::placement_flag_a_test, object)) {
            if (asks(rdram, ctx, fv::placement_counter_empty, object))
                return call(rdram, ctx, gv::object_destroy, object), void();
        } else {
            const uint32_t a = actor::placement_u16(rdram, object, placement::flag_a);
            call(rdram, ctx, fv::event_flags_from_bits, a, actor::placement_u8(rdram, object, placement::count));
            call(rdram, ctx, gv::event_flag_set, a);
        }
    }
    call(rdram, ctx, fv::field_near_flag_set, 1);
    if (call(rdram, ctx, gv::request_kind_resources, object, fv::actor_release) == 0) return;
    call(rdram, ctx, gv::object_set_freezable, object);
    call_args(rdram, ctx, gv::create_kind_actor_default,
              {object, actor::placement_u16(rdram, object, placement::kind), kOwnModel, kOpponentSide,
               fv::actor_ready_state});
}

// a0 actor, a1 part table: once; the idle animation, the type's set-up from
// `actor_type_table`, the hidden-model child at the first appearance, and the
// set-up's first state (0 when the type has none).
void actor_ready_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const uint32_t type = actor::placement_u8(rdram, object, placement::type);
    call(rdram, ctx, fv::actor_idle_anim_set, object);
    store_u32(rdram, object + actor_field::next_state, 0);
    const uint32_t setup = load_u32(rdram, actor_var::actor_type_table + 4 * type);
    if (setup != 0) call(rdram, ctx, setup, object, parts);
    if (asks(rdram, ctx, fv::placement_id_c_zero, object) && !asks(rdram, ctx, fv::placement_flag_b_test, object) &&
        type != kNoChildType) {
        call(rdram, ctx, fv::placement_flag_b_write, object, 1);
        store_u8(rdram, load_u32(rdram, object + 0x24) + 0x22, 0);
        call(rdram, ctx, gv::object_create_child, object, kHiddenChildTemplate);
    }
    call(rdram, ctx, gv::object_set_state, object, load_u32(rdram, object + actor_field::next_state));
}

// a0 actor: the idle animation reference made from the template with the
// actor's own entry, and the talk radius from the placement record.
void actor_idle_anim_set(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t entry = call(rdram, ctx, field_effects::vram::model_variant_animation, object, 0);
    store_u32(rdram, actor_var::idle_anim_template, entry);
    for (uint32_t k = 0; k < 12; k += 4)
        store_u32(rdram, actor_var::actor_idle_anim + k, load_u32(rdram, actor_var::idle_anim_template + k));
    store_u8(rdram, object + actor_field::radius, actor::placement_u8(rdram, object, placement::radius));
}

// a0 actor, a1 part table: the encounter started with the actor as the
// opponent; flag B cleared, the pending word set when there is no flag C.
void actor_encounter_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u8(rdram, kTalkRelation, load_u8(rdram, object + actor_field::relation));
    if (call(rdram, ctx, gv::encounter_start, object) == 0) return;
    store_u16(rdram, kEncounterMode, 2);
    call(rdram, ctx, fv::placement_flag_b_write, object, 0);
    const uint32_t c = actor::placement_u16(rdram, object, placement::flag_c);
    call(rdram, ctx, fv::field_pending_word_set, c == 0 ? 1 : 0);
    store_u16(rdram, kEncounterFlagC, static_cast<uint16_t>(c));
    call(rdram, ctx, gv::sound_play_twin, kEncounterSound, 0, 0);  // no second parameter byte
    call(rdram, ctx, gv::set_pending_area_flags, actor::placement_u16(rdram, object, placement::flag_b));
}

}  // namespace game::field
