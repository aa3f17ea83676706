// The combatants' movement: eight directions about the combatant's own
// heading, walking or running by how far the stick is pushed; turning toward
// a heading through the turning actions; the stick state and the end of a
// movement; and the stick input of the move decision.
#include <bit>

#include "game/encounter/combatant_states.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/encounter.h"

namespace game::encounter {

namespace {

// Turns the pad's stick into walking, running or turning. A stick beyond the dead zone becomes a
// world direction, which side_stick_input hands to the walk and run choice and
// combatant_stick_state to the turn toward a heading. Both choose their step by the action index
// of the animation now playing, so a turning action is played out over several calls before
// heading, variant and next animation change together. Progress is kept in the actor slot record,
// the root state's heading and the side's status word, so each call reads its position afresh. The
// state routines pass control on by installing another state or calling an action.
constexpr uint32_t kMoveTable = 0x8023C280;       // 16 move bytes: walking d, running d + 8
constexpr uint32_t kViewHeading = 0x801BBE22;     // u16
constexpr uint32_t kTurnOnSpot = 0x019100AA;      // the animation that keeps turning on the spot
// Compared with the squared length, so running starts at about 63.2 raw stick units: a raw push of
// 63 gives 9.92 and walks, 64 gives 10.24 and runs.
constexpr float kRunFrom = 10.0f;                 // squared deflection (units of 20)
constexpr uint16_t kMirrorFlag = 0x10;            // request flags

uint32_t heading_of(uint8_t* rdram, const Combatant& c) { return load_u16(rdram, root_state_of(rdram, c) + 0x12); }
void set_heading(uint8_t* rdram, const Combatant& c, uint32_t h) {
    store_u16(rdram, root_state_of(rdram, c) + 0x12, static_cast<uint16_t>(h));
}
uint32_t variant_of(uint8_t* rdram, const Combatant& c) { return field_of(status_of(rdram, c.own), status::variant); }
void set_variant(uint8_t* rdram, const Combatant& c, uint32_t v) {
    status_write(rdram, c.own, with_field(status_of(rdram, c.own), status::variant, v));
}
// The values written here are 0 at rest, 1 walking, 2 running and 4 turning toward a heading.
void set_movement(uint8_t* rdram, const Combatant& c, uint32_t kind) {
    status_write(rdram, c.own, with_field(status_of(rdram, c.own), status::movement, kind));
}
uint32_t model_flags(const Combatant& c) { return c.slot + slot::flags; }

// The stick of the combatant's pad in units of 20, x turned over.
struct Stick {
    float x, y;
    float squared() const { return x * x + y * y; }
};
Stick stick_of(uint8_t* rdram, const Combatant& c) {
    const uint32_t p = load_u32(rdram, c.object + 0x68);
    return {-static_cast<float>(load_s16(rdram, p + pad::stick_x)) / 20.0f,
            static_cast<float>(load_s16(rdram, p + pad::stick_y)) / 20.0f};
}
// The stick's direction in the world: the view heading plus the stick's angle.
uint32_t stick_direction(uint8_t* rdram, vuderu_context* ctx, const Stick& s) {
    // A full circle is 0x2000, so this is a quarter turn (0x800) less the view heading, wrapped: a
    // view heading of 0x0600 gives 0x0200. The sum returned below is not wrapped to 13 bits; its
    // receivers do that themselves.
    const uint32_t v = (0x2800u - load_u16(rdram, kViewHeading)) & 0x1FFF;
    ctx->f12.fl = s.x;
    ctx->f14.fl = s.y;
    const uint32_t a = call(rdram, ctx, game::vram::angle_atan2);
    return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(v + a)));
}

// The walk or run of direction `d` as the actor's own animation, restarted.
void move_in_direction(uint8_t* rdram, vuderu_context* ctx, const Combatant& c, uint32_t d) {
    own_reference_to_move(rdram, ctx, c, load_u8(rdram, kMoveTable + d));
}

}  // namespace

// a0 combatant, a1 part table, a2 stick direction, a3 squared deflection (float bits).
void side_move_by_stick(uint8_t* rdram, vuderu_context* ctx) {
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    const float deflection = std::bit_cast<float>(arg3(ctx));
    const bool mirrored = variant_of(rdram, c) == status::kMirrored;
    // Each direction covers 1024 units, and adding 512 centres it on its heading. The mask below
    // handles the wrap: heading 7936 and stick 256 give -7168 >> 10 = -7, and -7 & 7 = 1, the same
    // as for a plain difference of 512. Mirroring turns that 1 into 7.
    const int32_t f = static_cast<int32_t>(arg2(ctx) - heading_of(rdram, c) + 512) >> 10;
    uint32_t d = static_cast<uint32_t>(mirrored ? -f : f) & 7;
    if (deflection >= kRunFrom) d += 8;
    const uint32_t k = action_index(rdram, ctx, c);
    // From these actions a walk or run can start at once. A newly pressed B takes precedence, and
    // then neither variant nor movement field is touched.
    if (k == 0 || k == 2 || k == 3) {
        if (k != 0) call(rdram, ctx, game::vram::model_anim_clear_repeat, c.parts, model_flags(c));
        const uint32_t p = load_u32(rdram, c.object + 0x68);
        if ((load_u16(rdram, p + pad::pressed) & pad::kButtonB) != 0) {
            call(rdram, ctx, vram::side_b_button_action, c.object, c.parts);
            return;
        }
        variant_fill(rdram, c.own);
        move_in_direction(rdram, ctx, c, d);
        set_movement(rdram, c, deflection < kRunFrom ? 1 : 2);
        return;
    }
    const bool backward = k >= 7 && k <= 9;
    // These actions have to run out first: until animate reports the end, nothing but the action
    // byte and the animation advances. Indices 13 to 28 then go straight to the new move with a
    // turn of 0.
    if (backward || (k >= 4 && k <= 6) || (k >= 13 && k <= 28)) {
        if (backward) call(rdram, ctx, game::vram::model_anim_set_backward, c.parts, model_flags(c));
        action_byte(rdram, ctx, c, 1);
        if (animate(rdram, ctx, c) == 0) return;
        const uint32_t variant = variant_of(rdram, c);
        uint32_t turn = 0;
        if (k == 6) {
            turn = 0x1000;
            // Flipping the low bit exchanges variants 2 and 3, so a half turn also swaps mirrored
            // and unmirrored.
            set_variant(rdram, c, variant ^ 1);
        } else if (k == 4) {
            turn = variant == status::kMirrored ? 0x800 : 0x1800;
        } else if (k == 5) {
            turn = variant == status::kMirrored ? 0x1800 : 0x800;
        } else if (backward) {
            // After a backward action the variant is taken from the slot's own mirror flag, 3 when
            // set and 2 when clear, and the heading stays as it was.
            set_variant(rdram, c, (load_u16(rdram, model_flags(c)) & kMirrorFlag) != 0 ? 3 : 2);
        }
        set_heading(rdram, c, (heading_of(rdram, c) + turn) & 0x1FFF);
        call(rdram, ctx, vram::side_rotate_box_values, c.object, turn);
        move_in_direction(rdram, ctx, c, d);
        // The new animation gets its first step in this same call, so the turned heading is not
        // shown with the last pose of the old action.
        animate(rdram, ctx, c);
        return;
    }
    StackFrame frame(ctx, 0x10);
    // The remaining actions blend into move 0 first. The variant and the movement field change
    // only once the blend is done, so a later call picks the direction again.
    if (blend_toward(rdram, ctx, c, request_for_move(rdram, ctx, frame.addr(), c, 0), 10) == 0) return;
    variant_fill(rdram, c.own);
    set_movement(rdram, c, 0);
}

// a0 combatant, a1 part table, a2 target heading.
void side_turn_toward(uint8_t* rdram, vuderu_context* ctx) {
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    const uint32_t target = arg2(ctx);
    const uint32_t heading = heading_of(rdram, c);
    // The difference is taken around the circle; positive means the heading has to decrease to
    // reach the target.
    const int32_t diff = signed13(heading - target);
    const uint32_t k = action_index(rdram, ctx, c);
    StackFrame frame(ctx, 0x10);
    if (k == 1) {
        action_byte(rdram, ctx, c, 1);
        // At most 256 units a call, then a snap onto the target, so the turn cannot swing past it.
        // With heading 0x0300 and target 0x0180 the difference is 384: the first call stores
        // 0x0200, the second finds 128 left and stores 0x0180. Steps are stored unwrapped; only
        // the snap masks.
        if (diff < -256) set_heading(rdram, c, heading + 256);
        else if (diff > 256) set_heading(rdram, c, heading - 256);
        else set_heading(rdram, c, target & 0x1FFF);
        animate(rdram, ctx, c);
        call(rdram, ctx, game::vram::model_anim_set_loop, c.parts, model_flags(c));
        set_movement(rdram, c, 4);
    } else if (k >= 4 && k <= 6) {
        action_byte(rdram, ctx, c, 1);
        if (animate(rdram, ctx, c) == 0) return;
        const bool mirrored = variant_of(rdram, c) == status::kMirrored;
        uint32_t turn = 0x1000;
        if (k == 6) set_variant(rdram, c, variant_of(rdram, c) ^ 1);
        else if (k == 4) turn = mirrored ? 0x800 : static_cast<uint32_t>(-0x800);
        else turn = mirrored ? static_cast<uint32_t>(-0x800) : 0x800;
        set_heading(rdram, c, (heading_of(rdram, c) + turn) & 0x1FFF);
        restart_with(rdram, ctx, c, request_for_move(rdram, ctx, frame.addr(), c, 0));
        animate(rdram, ctx, c);
    } else if (k >= 7 && k <= 9) {
        action_byte(rdram, ctx, c, 1);
        // Cleared on every call of this branch, so the variant is already 0 when move 1 is
        // requested below, and the side of the turn comes from the request's flag.
        set_variant(rdram, c, 0);
        if (animate(rdram, ctx, c) == 0) return;
        call(rdram, ctx, game::vram::model_anim_set_forward, c.parts, model_flags(c));
        const AnimationRequest r = request_for_move(rdram, ctx, frame.addr(), c, 1);
        const uint32_t flags_at = r.at + 6;
        const bool flagged = (load_u16(rdram, flags_at) & kMirrorFlag) != 0;
        uint32_t turn = 0x1000;
        if (k == 7) turn = flagged ? 0x800 : 0x1800;
        else if (k == 8) {
            turn = flagged ? 0x1800 : 0x800;
            // The flip has to follow the choice of turn, which reads the old flag, and precede the
            // copy into the slot, which carries the new one.
            store_u16(rdram, flags_at, static_cast<uint16_t>(load_u16(rdram, flags_at) ^ kMirrorFlag));
        }
        set_heading(rdram, c, (heading_of(rdram, c) + turn) & 0x1FFF);
        call(rdram, ctx, vram::side_rotate_box_values, c.object, turn);
        // The request lies in the temporary stack frame, so its 12 bytes are copied over the
        // slot's animation, frame, flags and speed before the restart reads them from there.
        for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, c.slot + slot::animation + 4 * i, r.word(rdram, i));
        restart_own(rdram, ctx, c);
        animate(rdram, ctx, c);
        set_movement(rdram, c, 4);
    } else {
        const int32_t d = variant_of(rdram, c) == status::kMirrored ? -diff : diff;
        uint32_t move = 1;
        if (load_u32(rdram, c.slot + slot::animation) == kTurnOnSpot) move = 1;
        else if (d > 3072 || d < -3072) move = 9;
        else if (d < -1024) move = 8;
        else if (d > 1024) move = 7;
        // The result is not needed: the next call reads the action index again and continues from
        // whatever is then playing.
        blend_toward(rdram, ctx, c, request_for_move(rdram, ctx, frame.addr(), c, move), 2);
    }
}

// The stick turns the combatant toward it; released, the move decision takes over.
void combatant_stick_state(uint8_t* rdram, vuderu_context* ctx) {
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    store_u8(rdram, c.own + side::push_state, 0);
    const Stick s = stick_of(rdram, c);
    // Squared length 1.0 is a raw push of 20, and exactly 20 still counts as released.
    if (s.squared() > 1.0f) {
        action_byte(rdram, ctx, c, 1);
        call(rdram, ctx, vram::side_turn_toward, c.object, c.parts, stick_direction(rdram, ctx, s));
        return;
    }
    action_byte(rdram, ctx, c, 0);
    // In this case the special release decides what follows; no state is installed here.
    if (load_u8(rdram, c.own + side::kind_state) == 4) {
        call(rdram, ctx, vram::side_stick_release_special, c.object, c.parts);
        return;
    }
    call(rdram, ctx, vram::side_stick_release, c.object, c.parts);
    install(rdram, ctx, c, vram::side_move_decision_state);
}

void combatant_move_end_state(uint8_t* rdram, vuderu_context* ctx) {
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    // Tested before the phase, so a side without strength or with an action stage leaves in any
    // phase. This path returns before the push state is cleared.
    if (!side_standing(rdram, c.own)) {
        call(rdram, ctx, vram::side_begin_action, c.object, c.parts);
        return;
    }
    if (encounter_phase(rdram) == phase::fighting) {
        if (field_of(status_of(rdram, c.own), status::state) == status::kOwnAction) {
            call(rdram, ctx, vram::side_begin_state5_action, c.object);
        } else {
            action_byte(rdram, ctx, c, 1);
            // The state repeats until the animation ends. Only then are the movement field and
            // byte cleared, move 0 started and the decision state installed, so the ending is not
            // cut short.
            if (animate(rdram, ctx, c) != 0) {
                set_movement(rdram, c, 0);
                store_u8(rdram, c.own + side::byte_328, 0);
                own_reference_to_move(rdram, ctx, c, 0);
                install(rdram, ctx, c, vram::side_move_decision_state);
            }
        }
    }
    store_u8(rdram, c.own + side::push_state, 0);
}

// a0 combatant, a1 part table: the stick moves the combatant (and it keeps to
// the encounter axis), or the released stick is handled.
void side_stick_input(uint8_t* rdram, vuderu_context* ctx) {
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    const Stick s = stick_of(rdram, c);
    if (s.squared() > 1.0f) {
        action_byte(rdram, ctx, c, 1);
        call(rdram, ctx, vram::side_move_by_stick, c.object, c.parts, stick_direction(rdram, ctx, s),
             f32_bits(s.squared()));
        // Called after the move, which may have changed the heading at the end of a turning
        // action.
        call(rdram, ctx, vram::side_face_axis, c.object, 0);
    } else {
        action_byte(rdram, ctx, c, 0);
        call(rdram, ctx, vram::side_stick_release, c.object, c.parts);
    }
    store_u8(rdram, c.own + side::push_state, 0);
}

// a0 combatant, a1 part table: the move decision as far as it is known: an action when
// one is due, else in the fight the stick's movement.
void side_move_decision_state(uint8_t* rdram, vuderu_context* ctx) {
    const Combatant c = combatant_of(rdram, arg0(ctx), arg1(ctx));
    store_u8(rdram, c.own + side::push_state, 0);
    // An action that is due is begun in any phase, while the stick counts only in the fighting
    // phase. This is the shorter test, so a pressed A is not looked at here.
    if (action_due(rdram, ctx, c)) return;
    if (encounter_phase(rdram) != phase::fighting) return;
    call(rdram, ctx, vram::side_stick_input, c.object, c.parts);
}

}  // namespace game::encounter
