// The combatants' action and recovery states: the common start of an action
// with its short blend and the two moments, the step and rest animations, and
// the recovery that brings a combatant back to its standing states or to the
// move decision. Also the animation requests these states make, the sound at
// a combatant and the small starts of the side's own and A-button actions.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/dlist.h"
#include "game/vram/encounter.h"
#include "game/vram/encounter_actions.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "game/encounter/combatant_states.h"
#include "game/encounter/encounter_forms.h"
#include "game/encounter/encounter_callees.h"

namespace game::encounter {

namespace {

namespace act = game::encounter_actions::vram;

constexpr uint32_t kActionBlendTarget = 0x8023C2D4;   // 12 bytes of the file's data
constexpr uint32_t kRestAnimation = 0x01680041;
constexpr uint32_t kGuardAnimation = 0x0190006F;      // its moment comes after the frame's animate
constexpr uint32_t kKind285Recovery = 0x0191009E;
constexpr uint32_t kActionChildTemplate = 0x8023E3C4;
constexpr uint16_t kRecoverySound = 1289;

bool paused(uint8_t* rdram) { return encounter_phase(rdram) == phase::paused; }
void clear_push_state(uint8_t* rdram, const Combatant& c) { store_u8(rdram, c.own + side::push_state, 0); }

// Kinds whose rest animation is the common one, not their move 0.
bool rests_on_common_animation(uint16_t kind) {
    for (uint16_t k : {41, 43, 46, 49, 87, 88, 89, 283, 284})
        if (kind == k) return true;
    return false;
}

}  // namespace

// a0 request, a1 combatant, a2 animation: {animation, 0, 0x10 when the side is
// mirrored, the side's speed}.
void side_animation_request(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t at = arg0(ctx);
    const Combatant c = combatant_of(rdram, arg1(ctx), 0);
    const bool mirrored = field_of(status_of(rdram, c.own), status::variant) == status::kMirrored;
    store_u32(rdram, at + 0, arg2(ctx));
    store_u16(rdram, at + 4, 0);
    store_u16(rdram, at + 6, mirrored ? 0x10 : 0);
    store_f32(rdram, at + 8, load_f32(rdram, c.own + side::speed));
}

// a0 request, a1 combatant, a2 move byte: the request for the animation of
// that position in the combatant's animation list.
void side_animation_request_for_move(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t combatant = arg1(ctx), slot_record = load_u32(rdram, combatant + 0x5C);
    const uint32_t list = load_u32(rdram, kAnimationLists + 4 * load_u8(rdram, slot_record + slot::list));
    const uint32_t animation = load_u32(rdram, list + 4 * (arg2(ctx) & 0xFF));
    call(rdram, ctx, vram::side_animation_request, arg0(ctx), combatant, animation);
}

// a0 combatant, a1 sound, a2 volume (float bits): the sound at its root part.
void actor_sound_at_position(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t st = load_u32(rdram, load_u32(rdram, arg0(ctx) + 0x24) + 0x2C);
    const uint32_t sound = arg1(ctx) & 0xFFFF, volume = arg2(ctx);
    ctx->f12.fl = load_f32(rdram, st + 0x04);
    ctx->f14.fl = load_f32(rdram, st + 0x08);
    call_args(rdram, ctx, game::vram::play_sound_at_position,
              {0, 0, load_u32(rdram, st + 0x0C), sound, volume, f32_bits(1.0f)});
}

// a0 combatant, a1 sound: the step sound at the combatant, as given (which
// ids the game replaces by kind and surface is not known here).
void side_step_sound(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::actor_sound_at_position, arg0(ctx), arg1(ctx) & 0xFFFF, f32_bits(1.0f));
}

// a0 combatant: the side's own or A-button action: the action byte, the
// action's child object, and the combatant held still while the child acts.
void side_child_action(uint8_t* rdram, vuderu_context* ctx, bool with_bot) {
    const Combatant c = combatant_of(rdram, arg0(ctx), 0);
    action_byte(rdram, ctx, c, 1);
    const uint32_t menu = call(rdram, ctx, game::vram::object_create_child, c.object, kActionChildTemplate);
    // A combatant whose actor record says so has its menu worked by file 12's bot.
    if (with_bot && load_u8(rdram, c.slot + 0x74) == 2) {
        const uint32_t bot = call(rdram, ctx, callee::command_bot_create, c.object);
        if (bot != 0) store_u32(rdram, bot + 0x2C, menu);
    }
    install(rdram, ctx, c, vram::combatant_inert_state);
}

// a0 combatant, a1 part table: late in the encounter (phases 10-14) the
// animation time is reset and the combatant comes to rest.
void side_late_phase_action(uint8_t* rdram, vuderu_context* ctx) {
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    call(rdram, ctx, game::vram::model_anim_reset_time, c.parts, c.slot);
    action_byte(rdram, ctx, c, 0);
    install(rdram, ctx, c, vram::combatant_rest_blend_state);
}

// a0 combatant, a1 part table: both sides marked for the action, the
// combatant handed to the action's short blend (kind 285 takes over itself).
void side_begin_action(uint8_t* rdram, vuderu_context* ctx) {
    if (paused(rdram)) return;
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    status_change(rdram, c.own, status::bit31 | status::bit29 | status::running, status::bit30 | status::movement.mask());
    status_change(rdram, c.foe, status::bit31, status::running);
    const uint8_t actor = load_u8(rdram, c.slot + slot::actor_byte);
    if (actor == 1 || actor == 2) store_u8(rdram, c.slot + slot::actor_byte, 3);
    action_byte(rdram, ctx, c, 1);
    call(rdram, ctx, game::vram::model_anim_resume, c.parts, c.slot + slot::flags);
    call(rdram, ctx, game::vram::kind_actor_vector_parts21_23, c.object, c.parts, 0);
    call(rdram, ctx, game::vram::actor_step_pose, c.object, c.parts, 2);
    if (c.kind == 285) call(rdram, ctx, act::kind285_action_takeover, c.object, c.parts);
    else install(rdram, ctx, c, vram::side_action_blend_state);
}

void side_action_blend_state(uint8_t* rdram, vuderu_context* ctx) {
    if (paused(rdram)) return;
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    if (blend_toward(rdram, ctx, c, {kActionBlendTarget}, 3) != 0) install(rdram, ctx, c, vram::side_action_anim_state);
}

// The action's animation with its moments at 6 and 18 frames of the model's speed.
void side_action_anim_state(uint8_t* rdram, vuderu_context* ctx) {
    if (paused(rdram)) return;
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    const uint32_t f6 = speed_scaled_frame(rdram, ctx, c, 6.0f), f18 = speed_scaled_frame(rdram, ctx, c, 18.0f);
    const uint32_t frame = load_u16(rdram, c.slot + slot::frame);
    if (frame == f6) call(rdram, ctx, act::side_action_moment, c.object, c.parts, 0);
    else if (frame == f18) call(rdram, ctx, act::side_action_moment, c.object, c.parts, 1);
    if (animate(rdram, ctx, c) != 0) {
        status_change(rdram, c.own, 0, status::running);
        install(rdram, ctx, c, vram::side_action_finish_state);
    }
    clear_push_state(rdram, c);
}

void combatant_action_anim_state(uint8_t* rdram, vuderu_context* ctx) {
    if (paused(rdram)) return;
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    action_byte(rdram, ctx, c, 1);
    status_change(rdram, c.own, status::bit31 | status::bit29 | status::running, status::bit30);
    const uint32_t over = animate(rdram, ctx, c);
    if (load_u32(rdram, c.slot + slot::animation) == kGuardAnimation &&
        load_u16(rdram, c.slot + slot::frame) == speed_scaled_frame(rdram, ctx, c, 6.0f))
        call(rdram, ctx, act::side_action_moment, c.object, c.parts, 2);
    if (over != 0) install(rdram, ctx, c, vram::side_action_finish_state);
}

void combatant_step_anim_state(uint8_t* rdram, vuderu_context* ctx) {
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    if (call(rdram, ctx, game::field_effects::vram::side_animation_step, c.object, c.parts, 0) == 0) return;
    action_byte(rdram, ctx, c, 0);
    install(rdram, ctx, c, vram::combatant_rest_blend_state);
}

void combatant_rest_blend_state(uint8_t* rdram, vuderu_context* ctx) {
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    if (load_u16(rdram, kSceneId) == 10) {
        call(rdram, ctx, callee::func_802408F0_110A650, c.object, c.parts);
        return;
    }
    StackFrame frame(ctx, 0x10);
    const AnimationRequest r = rests_on_common_animation(c.kind)
                                   ? request_animation(rdram, ctx, frame.addr(), c, kRestAnimation)
                                   : request_for_move(rdram, ctx, frame.addr(), c, 0);
    if (blend_toward(rdram, ctx, c, r, 5) == 0) return;
    restart_with(rdram, ctx, c, r);
    animate(rdram, ctx, c);
    install(rdram, ctx, c, vram::combatant_inert_state);
}

// a0 combatant, a1 part table, a2 blend frames: the blend back to move 0 after an action.
void combatant_recover_state(uint8_t* rdram, vuderu_context* ctx) {
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    const uint32_t frames = arg2(ctx) & 0xFFFF;
    clear_push_state(rdram, c);
    if (paused(rdram)) return;
    action_byte(rdram, ctx, c, 0);
    store_u8(rdram, c.own + side::byte_2f1, 0);
    status_change(rdram, c.own, 0, status::movement.mask());
    for (uint32_t f : {side::byte_391, side::byte_393, side::byte_328}) store_u8(rdram, c.own + f, 0);
    if (action_due(rdram, ctx, c)) return;
    const uint32_t code = field_of(status_of(rdram, c.own), status::code);
    if ((code == 4 || code == 1) && side_standing(rdram, c.foe)) {
        call(rdram, ctx, code == 4 ? act::recover_code4_continue : act::recover_code1_continue, c.object, c.parts);
        return;
    }
    if (code == 2) status_change(rdram, c.own, 0, status::code.mask());
    variant_fill(rdram, c.own);
    StackFrame frame(ctx, 0x10);
    const AnimationRequest r = request_for_move(rdram, ctx, frame.addr(), c, 0);
    if (c.kind == 285 && field_of(status_of(rdram, c.own), status::kind_bits) != 0 &&
        load_u8(rdram, c.own + side::kind_state) == 2)
        store_u32(rdram, r.at, kKind285Recovery);
    if (blend_toward(rdram, ctx, c, r, frames) != 0) {
        call(rdram, ctx, game::vram::kind_actor_vector_part18, c.object, c.parts, 0);
        if (c.kind != 285) call(rdram, ctx, game::vram::kind_actor_vector_parts21_23, c.object, c.parts, 1);
        install(rdram, ctx, c, vram::combatant_recover_blend_state);
    }
    clear_push_state(rdram, c);
}

void combatant_recover_blend_state(uint8_t* rdram, vuderu_context* ctx) {
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    clear_push_state(rdram, c);
    variant_fill(rdram, c.own);
    status_change(rdram, c.own, 0, status::bit31 | status::running | status::chosen | status::movement.mask());
    if (!side_standing(rdram, c.own)) {
        call(rdram, ctx, vram::side_begin_action, c.object, c.parts);
        return;
    }
    const uint8_t ph = encounter_phase(rdram);
    if (ph != phase::fighting && side_standing(rdram, c.foe)) return;
    const uint32_t kind_state = c.own + side::kind_state;
    if (field_of(status_of(rdram, c.own), status::kind_bits) != 0) {
        const uint32_t s = status_of(rdram, c.own);
        if (c.kind == 285) {
            if (load_u8(rdram, kind_state) == 2) status_write(rdram, c.own, with_field(s, status::kind_bits, 1));
            else {
                store_u8(rdram, kind_state, 0);
                status_write(rdram, c.own, with_field(s, status::kind_bits, 0));
            }
        } else {
            status_write(rdram, c.own, with_field(s, status::kind_bits, 0));
            if (!(c.kind == 328 && load_u8(rdram, kind_state) == 5)) store_u8(rdram, kind_state, 0);
        }
    }
    if (field_of(status_of(rdram, c.own), status::state) == status::kOwnAction) {
        call(rdram, ctx, vram::side_begin_state5_action, c.object);
        return;
    }
    if (field_of(status_of(rdram, c.own), status::field_8) != 0)
        status_write(rdram, c.own,
                     with_field(with_field(status_of(rdram, c.own), status::field_8, 2), status::field_10, 0));
    if (field_of(status_of(rdram, c.own), status::kind_bits) != 0 && c.kind == 285 &&
        load_u8(rdram, kind_state) == 2) {
        call(rdram, ctx, act::kind285_recover_continue, c.object, c.parts);
        return;
    }
    animate(rdram, ctx, c);
    if (ph >= 10 && ph <= 14) {
        call(rdram, ctx, vram::side_late_phase_action, c.object, c.parts);
        return;
    }
    const uint32_t s = status_of(rdram, c.own);
    if ((s & status::bit7) == 0 || strength_of(rdram, c.foe) < 1 || field_of(status_of(rdram, c.foe), status::stage) != 0) {
        if (c.kind == 283 && load_u8(rdram, c.slot + slot::side_byte) == 3 && field_of(s, status::stance) != 0)
            call(rdram, ctx, vram::actor_sound_at_position, c.object, kRecoverySound, f32_bits(1.0f));
        install(rdram, ctx, c, vram::side_move_decision_state);
    } else {
        install(rdram, ctx, c, vram::combatant_settle_state);
    }
}

// Installed when an action's animation ends. Of what it does only this is
// known: a finished shatter (status 2) is seen here and set idle again, so the
// next knock-out can start one. The rest of the state is not known; it does
// nothing more.
// A finished shatter is set idle again; the rest of the state is not known and
// stands in as the states after an action do (`after_action_stand_in`).
void action_finish_stand_in(uint8_t* rdram, vuderu_context* ctx, StandIn at) {
    if (load_u16(rdram, kShatterStatus) == 2) store_u16(rdram, kShatterStatus, 0);
    after_action_stand_in(rdram, ctx, at);
}

}  // namespace game::encounter
