// The creature event's states 9-12: the camera set on the creature as it walks
// to its second target while the glow part fades, sparks while the camera
// drifts, the encounter started with the creature as the opponent, and the
// wait for its end flag.
#include "game/area_40/creature_event.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_40 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace fcv = ::game::field_control::vram;
namespace ce = creature;

namespace {
// Used by both creature_event_advance and creature_event_start_encounter, so the camera keeps one
// pace across the change of state. It is applied once per call: the 120 calls of the second state
// add up to -18.0 and -30.0.
constexpr Orbit kDrift{-0.15f, -0.25f, 0};
}

void creature_event_advance(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = ce::count(rdram, o);
    ce::animate(rdram, ctx, o, e);
    if (c < 20) return;
    if (c == 20) {
        const uint32_t creature = load_u32(rdram, e->creature);
        // 0xFFFF while the creature is not ready: one unit short of a full turn.
        const uint32_t h = call(rdram, ctx, gv::actor_get_heading, creature) & 0xFFFF;
        const float s = ce::sin_of(rdram, ctx, h), k = ce::cos_of(rdram, ctx, h);
        // The eye stands 100 units from the eye9 point along the creature's heading: heading 0
        // gives sine 0 and cosine 1, so x is unchanged and z grows by 100.
        const float eye[3] = {static_cast<float>(num(rdram, e->eye9.x) + 100.0 * s), 45.0f,
                              static_cast<float>(num(rdram, e->eye9.z) + 100.0 * k)};
        const float look[3] = {e->px, 12.0f, e->pz};
        ce::camera(rdram, ctx, o, e->text9, e->number9, 0, eye, look);
        call(rdram, ctx, gv::actor_command_play, creature, e->second_target);
        call(rdram, ctx, gv::sound_play, e->sound9);
    } else {
        ce::orbit(rdram, ctx, o, kDrift);
    }
    const uint32_t g = ce::compact(rdram, o, e->glow, e, e->at.advance);
    if (g == 0) return;
    // The byte wraps, and that ends the fade: from 200 it reaches 0 after 50 steps, and the 51st
    // gives 252.
    const uint8_t alpha = static_cast<uint8_t>(load_u8(rdram, g + 0x4B) - 4);
    store_u8(rdram, g + 0x4B, alpha);
    if (alpha < 252) return;  // 252 and more: the step passed below zero
    // The wrapped alpha just stored is nearly opaque, so the part has to be hidden before the
    // state is left.
    ce::show(rdram, o, e->glow, false, e, e->at.advance);
    ce::restart(rdram, ctx, o, e->at.start_encounter);
}

void creature_event_start_encounter(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = ce::count(rdram, o);
    ce::animate(rdram, ctx, o, e);
    if (c < 60 && c % 2 == 0) {
        const uint32_t t = ce::random(rdram, ctx, 8192);
        // Dividing as a double keeps the tenths: a draw of 15 puts the spark 3.5 units from the
        // centre.
        const double s = static_cast<double>(ce::random(rdram, ctx, 30)) / 10.0 + 2.0;
        ce::particle(rdram, ctx, static_cast<float>(num(rdram, e->spark10.x) + s * ce::sin_of(rdram, ctx, t)), 14.0f,
                     static_cast<float>(num(rdram, e->spark10.z) + s * ce::cos_of(rdram, ctx, t)), 0.0f,
                     load_f32(rdram, e->vy10), 0.0f, 5);
    }
    if (c < 120) ce::orbit(rdram, ctx, o, kDrift);
    if (c == 120) call(rdram, ctx, field::vram::field_service_object_ensure);
    // Nothing is asked before count 150; from then on the start is tried again on each call until
    // it returns nonzero, and only then does the player get the action request.
    if (c < 150 || call(rdram, ctx, gv::encounter_start, load_u32(rdram, e->creature)) == 0) return;
    call(rdram, ctx, fcv::player_request_action, 1, 0);
    ce::next(rdram, ctx, o, e->at.enter_encounter);
}

void creature_event_enter_encounter(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::save_sound_players);
    // The flag number stored here is the one creature_event_wait_encounter_end tests, so both must
    // keep using e->ef.
    store_u16(rdram, gs::at(gs::handback_flag), e->ef);
    call(rdram, ctx, gv::set_pending_area_flags, 0);
    call(rdram, ctx, gv::sound_play_twin, 10);
    ce::next(rdram, ctx, o, e->at.wait_encounter_end);
}

void creature_event_wait_encounter_end(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e) {
    const uint32_t o = arg0(ctx);
    ce::animate(rdram, ctx, o, e);
    // Both conditions are needed: the end flag set, and the encounter flag's low byte no longer 1.
    if (!ce::flag(rdram, ctx, e->ef) || (call(rdram, ctx, gv::get_encounter_flag) & 0xFF) == 1) return;
    call(rdram, ctx, fcv::field_submode_set, 2);
    call(rdram, ctx, fcv::field_mode_set, 1);
    call(rdram, ctx, field::vram::field_display_flag_clear);
    ce::next(rdram, ctx, o, e->at.restore_view);
}

}  // namespace game::area_40
