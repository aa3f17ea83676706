// The combatants' standing states: the settle into the standing animation
// after an action, the standing state that watches the side's status, the pad
// and the facing, the turn in place, and the turning step and turn preparation
// they rely on.
#include "game/encounter/combatant_states.h"
#include "game/encounter/encounter_callees.h"
#include "game/vram/encounter.h"
#include "game/vram/field_effects.h"
#include "game/vram/shared.h"

namespace game::encounter {

namespace {

constexpr uint32_t kStandMove = 33;
constexpr uint32_t kStandingTimer = 90;
constexpr uint32_t kFootstepSounds = 0x8023C290;   // four u16 of the file's data
constexpr uint16_t kHeldPose = 0x100;              // request flag
struct SpeedFix {
    uint32_t animation;
    float speed;
};
constexpr SpeedFix kSpeedFixes[] = {{0x03480010, 4.0f}, {0x0410002B, 5.0f}};
constexpr uint32_t kCodeSet = 3;                   // status code: the stick does not leave the stance

bool one_of(uint16_t kind, std::initializer_list<uint16_t> kinds) {
    for (uint16_t k : kinds)
        if (kind == k) return true;
    return false;
}


// The footstep, pose and step effect of a standing combatant that steps.
void stand_step(uint8_t* rdram, vuderu_context* ctx, const Combatant& c) {
    if (one_of(c.kind, {41, 43, 44, 283, 284})) {
        const bool big = c.kind == 283 || c.kind == 284;
        const uint32_t surface = call(rdram, ctx, game::field_effects::vram::surface_type_at_object, c.object) & 0xFF;
        const uint32_t index = (surface != 0 ? 1u : 0u) + (big ? 2u : 0u);
        call(rdram, ctx, vram::actor_sound_at_position, c.object, load_u16(rdram, kFootstepSounds + 2 * index),
             f32_bits(1.0f), big ? 1u : 0u);
    } else {
        call(rdram, ctx, game::vram::actor_step_pose, c.object, c.parts, 1);
    }
    call(rdram, ctx, callee::side_step_effect, c.object, c.parts, 1);
}

}  // namespace

void combatant_settle_state(uint8_t* rdram, vuderu_context* ctx) {
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    store_u8(rdram, c.own + side::push_state, 0);
    const uint8_t ph = encounter_phase(rdram);
    if (ph == phase::paused) return;
    if (ph >= 10 && ph <= 14) {
        call(rdram, ctx, vram::side_late_phase_action, c.object, c.parts);
        return;
    }
    if (ph > 9) return;
    StackFrame frame(ctx, 0x10);
    const AnimationRequest r = request_for_move(rdram, ctx, frame.addr(), c, kStandMove);
    store_u16(rdram, r.at + 6, static_cast<uint16_t>(load_u16(rdram, r.at + 6) | kHeldPose));
    for (const SpeedFix& fix : kSpeedFixes)
        if (load_u32(rdram, r.at) == fix.animation) store_f32(rdram, r.at + 8, fix.speed);
    status_change(rdram, c.own, 0, status::movement.mask() | status::variant.mask());
    store_u32(rdram, c.own + side::state, load_u32(rdram, c.own + side::state) & 0x0FFFFFFF);
    if (action_wanted(rdram, ctx, c)) return;
    if (blend_toward(rdram, ctx, c, r, 3) == 0) return;
    store_u16(rdram, c.own + side::standing_timer, kStandingTimer);
    install(rdram, ctx, c, vram::combatant_stand_state);
}

void combatant_stand_state(uint8_t* rdram, vuderu_context* ctx) {
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    store_u8(rdram, c.own + side::push_state, 0);
    status_change(rdram, c.own, 0, status::movement.mask());
    if (encounter_phase(rdram) != phase::fighting || (status_of(rdram, c.own) & status::bit31) != 0) return;
    if (action_wanted(rdram, ctx, c)) return;
    const uint32_t animation = load_u32(rdram, c.slot + slot::animation);
    for (const SpeedFix& fix : kSpeedFixes)
        if (animation == fix.animation && load_f32(rdram, c.slot + slot::speed) != fix.speed) {
            store_f32(rdram, c.slot + slot::speed, fix.speed);
            restart_own(rdram, ctx, c);
        }
    animate(rdram, ctx, c);
    const uint32_t p = load_u32(rdram, c.object + 0x68);
    const float x = -static_cast<float>(load_s16(rdram, p + pad::stick_x)) / 20.0f;
    const float y = static_cast<float>(load_s16(rdram, p + pad::stick_y)) / 20.0f;
    bool leave = false;
    if (call(rdram, ctx, vram::side_facing_within_half_tolerance, c.object) == 1 ||
        call(rdram, ctx, vram::side_facing_by_action, c.object) != 0) {
        stand_step(rdram, ctx, c);
        leave = true;
    }
    if (field_of(status_of(rdram, c.own), status::code) != kCodeSet && c.own == kPlayerSide && x * x + y * y > 1.0f)
        leave = true;
    const int16_t timer = static_cast<int16_t>(load_s16(rdram, c.own + side::standing_timer) - 1);
    store_u16(rdram, c.own + side::standing_timer, static_cast<uint16_t>(timer));
    if (timer < 1) leave = true;
    if (!leave) return;
    store_u16(rdram, c.own + side::standing_timer, 0);
    status_change(rdram, c.own, 0, status::code.mask() | status::bit7);
    install(rdram, ctx, c, vram::side_move_decision_state);
}

void combatant_turn_in_place_state(uint8_t* rdram, vuderu_context* ctx) {
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    if (call(rdram, ctx, vram::side_turn_step, c.object, c.parts) != 0) return;
    StackFrame frame(ctx, 0x10);
    restart_with(rdram, ctx, c, request_for_move(rdram, ctx, frame.addr(), c, 0));
    install(rdram, ctx, c, vram::side_move_decision_state);
}

// a0 combatant, a1 part table: one frame of a turning action (positions 4, 5
// and 6 of the animation list: a quarter turn either way, a half turn); at its
// end the heading turns, the footprint values follow and the standing
// animation starts. v0 1 while turning, 0 once done (or not turning at all).
void side_turn_step(uint8_t* rdram, vuderu_context* ctx) {
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    const uint32_t k = action_index(rdram, ctx, c);
    if (k < 4 || k > 6) return set_v0(ctx, 0);
    action_byte(rdram, ctx, c, 1);
    if (animate(rdram, ctx, c) == 0) return set_v0(ctx, 1);
    const bool mirrored = field_of(status_of(rdram, c.own), status::variant) == status::kMirrored;
    const uint32_t turn = k == 6 ? 0x1000u : ((k == 4) == mirrored ? 0x800u : 0x1800u);
    if (k == 6) status_write(rdram, c.own, status_of(rdram, c.own) ^ (1u << status::variant.shift));
    const uint32_t st = root_state_of(rdram, c);
    store_u16(rdram, st + 0x12, static_cast<uint16_t>((load_u16(rdram, st + 0x12) + turn) & 0x1FFF));
    call(rdram, ctx, vram::side_rotate_box_values, c.object, turn);
    own_reference_to_move(rdram, ctx, c, 0);
    set_v0(ctx, 0);
}

// a0 combatant, a1 part table: a step toward the encounter axis while the
// combatant blends into move 0; once blended, the turn in place when steps
// were still missing, else the move decision.
void combatant_turn_prepare_state(uint8_t* rdram, vuderu_context* ctx) {
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    const uint32_t missing = call(rdram, ctx, vram::side_face_axis, c.object, 0);
    StackFrame frame(ctx, 0x10);
    if (blend_toward(rdram, ctx, c, request_for_move(rdram, ctx, frame.addr(), c, 0), 3) == 0) return;
    install(rdram, ctx, c, missing != 0 ? vram::combatant_turn_in_place_state : vram::side_move_decision_state);
}

}  // namespace game::encounter
