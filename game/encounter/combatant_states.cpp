// The combatant states' shared pieces (combatant_states.h).
#include "game/encounter/combatant_states.h"

#include "game/encounter/encounter_forms.h"
#include "game/records/game_state.h"
#include "game/support/mips_math.h"
#include "game/vram/dlist.h"
#include "game/vram/encounter.h"
#include "game/vram/state.h"

namespace game::encounter {

// Gathers the addresses a state routine works with and wraps the status word, the animation
// requests and the emulated model calls around them. The object is compared with the player's
// combatant, and any other object is treated as the opponent, which fixes the own and foe records.
// A Combatant holds addresses and the kind but no status, so it stays usable while the status word
// changes, and the helpers load that word anew each time. Requests are likewise just addresses,
// filled by an emulated call and then read word by word for a blend or restart.
Combatant combatant_of(uint8_t* rdram, uint32_t object, uint32_t parts) {
    const bool player = object == load_u32(rdram, kPlayerCombatant);
    return {object, parts, load_u32(rdram, object + 0x5C), player ? kPlayerSide : kOpponentSide,
            player ? kOpponentSide : kPlayerSide, load_u16(rdram, object + 0x36)};
}

// Follows entry 0 of the part table and then its +0x2C pointer. Neither is tested for null, so the
// model must have its root part.
uint32_t root_state_of(uint8_t* rdram, const Combatant& c) { return load_u32(rdram, load_u32(rdram, c.parts) + 0x2C); }

uint32_t status_of(uint8_t* rdram, uint32_t side_record) { return load_u32(rdram, side_record + side::status); }
void status_write(uint8_t* rdram, uint32_t side_record, uint32_t value) {
    store_u32(rdram, side_record + side::status, value);
}
uint32_t field_of(uint32_t word, StatusField f) { return (word & f.mask()) >> f.shift; }
// Excess bits of the value are cut off rather than spilling into the neighbouring field: 3 in the
// variant field gives 0x600000, while 4 gives 0.
uint32_t with_field(uint32_t word, StatusField f, uint32_t value) {
    return (word & ~f.mask()) | ((value << f.shift) & f.mask());
}
// Clearing comes first, so a bit named in both masks ends up set.
void status_change(uint8_t* rdram, uint32_t side_record, uint32_t set, uint32_t clear) {
    status_write(rdram, side_record, (status_of(rdram, side_record) & ~clear) | set);
}
// A variant already chosen is kept. Otherwise base 0 gives 2 and base 1 gives 3, the mirrored one;
// base 2 wraps to 0 and leaves the field unset.
void variant_fill(uint8_t* rdram, uint32_t side_record) {
    const uint32_t s = status_of(rdram, side_record);
    if (field_of(s, status::variant) != 0) return;
    status_write(rdram, side_record,
                 with_field(s, status::variant, (load_u8(rdram, side_record + side::facing_base) + 2u) & 3));
}
int16_t strength_of(uint8_t* rdram, uint32_t side_record) { return load_s16(rdram, side_record + side::strength); }
bool side_standing(uint8_t* rdram, uint32_t side_record) {
    return strength_of(rdram, side_record) > 0 && field_of(status_of(rdram, side_record), status::stage) == 0;
}
uint8_t encounter_phase(uint8_t* rdram) { return load_u8(rdram, kPhase); }

uint32_t AnimationRequest::word(uint8_t* rdram, unsigned i) const { return load_u32(rdram, at + 4 * i); }

// The callee writes the request at the given address, so 12 bytes must be free there. The result
// only points to them and must not outlive the caller's stack frame.
AnimationRequest request_for_move(uint8_t* rdram, vuderu_context* ctx, uint32_t at, const Combatant& c, uint32_t move) {
    call(rdram, ctx, vram::side_animation_request_for_move, at, c.object, move);
    return {at};
}
AnimationRequest request_animation(uint8_t* rdram, vuderu_context* ctx, uint32_t at, const Combatant& c,
                                   uint32_t animation) {
    call(rdram, ctx, vram::side_animation_request, at, c.object, animation);
    return {at};
}
uint32_t blend_toward(uint8_t* rdram, vuderu_context* ctx, const Combatant& c, const AnimationRequest& r,
                      uint32_t frames) {
    // Six arguments are more than the four argument registers hold, hence call_args. The request's
    // words are passed by value.
    return call_args(rdram, ctx, game::vram::model_animate_blend,
                     {c.parts, c.slot, r.word(rdram, 0), r.word(rdram, 1), r.word(rdram, 2), frames});
}
void restart_with(uint8_t* rdram, vuderu_context* ctx, const Combatant& c, const AnimationRequest& r) {
    call(rdram, ctx, game::vram::set_parts_vector_18, c.parts, r.word(rdram, 0), r.word(rdram, 1), r.word(rdram, 2));
}
void restart_own(uint8_t* rdram, vuderu_context* ctx, const Combatant& c) {
    restart_with(rdram, ctx, c, {c.slot + slot::animation});
}
uint32_t animate(uint8_t* rdram, vuderu_context* ctx, const Combatant& c) {
    return call(rdram, ctx, game::vram::model_animate, c.parts, c.slot);
}
uint32_t action_index(uint8_t* rdram, vuderu_context* ctx, const Combatant& c) {
    return call(rdram, ctx, vram::object_action_index, c.slot) & 0xFF;
}
// The slot's own fields serve as the request buffer, so animation, frame, flags and speed are
// overwritten in place and the restart then reads the new values.
void own_reference_to_move(uint8_t* rdram, vuderu_context* ctx, const Combatant& c, uint32_t move) {
    const AnimationRequest own = request_for_move(rdram, ctx, c.slot + slot::animation, c, move);
    restart_with(rdram, ctx, c, own);
}
uint32_t speed_scaled_frame(uint8_t* rdram, vuderu_context* ctx, const Combatant& c, float frames) {
    // The product is rounded before scaling: speed 1.5 and 3 frames make 4.5, which goes to the
    // even 4.
    const int32_t n = mips::round_w(load_f32(rdram, c.slot + slot::speed) * frames);
    return call(rdram, ctx, game::vram::scale_frame_count, static_cast<uint32_t>(n)) & 0xFFFF;
}
void action_byte(uint8_t* rdram, vuderu_context* ctx, const Combatant& c, uint32_t value) {
    call(rdram, ctx, vram::side_action_byte_set, c.object, value);
}
void install(uint8_t* rdram, vuderu_context* ctx, const Combatant& c, uint32_t state) {
    install_state(rdram, ctx, c.object, state);
}

// The standing test comes first, so the side's own action begins only with strength left and no
// stage set. After true the caller should return, since an action has already been called.
bool action_due(uint8_t* rdram, vuderu_context* ctx, const Combatant& c) {
    if (!side_standing(rdram, c.own)) {
        call(rdram, ctx, vram::side_begin_action, c.object, c.parts);
        return true;
    }
    if (field_of(status_of(rdram, c.own), status::state) == status::kOwnAction) {
        call(rdram, ctx, vram::side_begin_state5_action, c.object);
        return true;
    }
    return false;
}

bool action_wanted(uint8_t* rdram, vuderu_context* ctx, const Combatant& c) {
    if (action_due(rdram, ctx, c)) return true;
    const uint32_t pad_record = load_u32(rdram, c.object + 0x68);
    // The press and the gauge are the combatant's own, while the running bit and the strength are
    // the foe's. A gauge of 30 is not enough, 31 is.
    if ((load_u16(rdram, pad_record + pad::pressed) & pad::kButtonA) != 0 &&
        (status_of(rdram, c.foe) & status::running) == 0 && load_s16(rdram, c.own + side::gauge) > 30 &&
        strength_of(rdram, c.foe) != 0) {
        call(rdram, ctx, vram::side_begin_a_button_action, c.object);
        return true;
    }
    return false;
}

}  // namespace game::encounter
