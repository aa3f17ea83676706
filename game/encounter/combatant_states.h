#pragma once
// What the combatants' state routines share: the combatant with its actor slot
// record and its own and foe side records, the status word's fields, the
// animation request kept on the emulated stack, the model calls and the tests
// that hand a combatant to an action.
#include <cstdint>

#include "game/encounter/encounter_records.h"
#include "runtime/vuderu_context.h"

namespace game::encounter {

// The status word's fields (side record +0x30), as bit position and width.
struct StatusField {
    uint32_t shift, width;
    constexpr uint32_t mask() const { return ((1u << width) - 1) << shift; }
};
namespace status {
inline constexpr StatusField stage{29, 2}, code{25, 4}, variant{21, 2}, stance{19, 2}, state{16, 3}, movement{13, 3},
                             field_10{10, 2}, field_8{8, 2}, kind_bits{3, 2};
inline constexpr uint32_t bit31 = 1u << 31, bit30 = 1u << 30, bit29 = 1u << 29, running = 1u << 24,
                          chosen = 1u << 23, bit7 = 1u << 7;
inline constexpr uint32_t kMirrored = 3;      // variant: directions and turns reversed
inline constexpr uint32_t kOwnAction = 5;     // state field: the side's own action
}  // namespace status

// Further side record fields of the combatant states.
namespace side {
inline constexpr uint32_t byte_2f1 = 0x2F1, saved_state = 0x324, byte_328 = 0x328, byte_391 = 0x391, byte_393 = 0x393,
                          byte_394 = 0x394, reset_scale = 0x2EC;
}

// Actor slot record fields the states read.
namespace slot {
inline constexpr uint32_t animation = 0x1C, frame = 0x20, flags = 0x22, speed = 0x24, side_byte = 0x74,
                          list = 0x75, actor_byte = 0x9C;
}

// Side pad record fields.
namespace pad {
inline constexpr uint32_t held = 0x02, pressed = 0x04, stick_x = 0x06, stick_y = 0x08;
inline constexpr uint16_t kButtonA = 0x8000, kButtonB = 0x4000;
}

// The combatant a state routine runs for.
struct Combatant {
    uint32_t object, parts, slot, own, foe;
    uint16_t kind;
};
Combatant combatant_of(uint8_t* rdram, uint32_t object, uint32_t parts);

// The state record of the root part of its part table.
uint32_t root_state_of(uint8_t* rdram, const Combatant& c);

uint32_t status_of(uint8_t* rdram, uint32_t side_record);
void status_write(uint8_t* rdram, uint32_t side_record, uint32_t value);
uint32_t field_of(uint32_t word, StatusField f);
uint32_t with_field(uint32_t word, StatusField f, uint32_t value);
// Status bits set and cleared in one go.
void status_change(uint8_t* rdram, uint32_t side_record, uint32_t set, uint32_t clear);
// The facing variant (bits 21-22) from the side's base (+0x2F9) when it is 0.
void variant_fill(uint8_t* rdram, uint32_t side_record);
int16_t strength_of(uint8_t* rdram, uint32_t side_record);
// The side can act on: strength above 0 and no action stage.
bool side_standing(uint8_t* rdram, uint32_t side_record);
uint8_t encounter_phase(uint8_t* rdram);

// The 12-byte animation request on the emulated stack: {animation, 0, flags, speed}.
struct AnimationRequest {
    uint32_t at;
    uint32_t word(uint8_t* rdram, unsigned i) const;
};
// `side_animation_request_for_move` into `at`.
AnimationRequest request_for_move(uint8_t* rdram, vuderu_context* ctx, uint32_t at, const Combatant& c, uint32_t move);
// `side_animation_request` into `at`.
AnimationRequest request_animation(uint8_t* rdram, vuderu_context* ctx, uint32_t at, const Combatant& c,
                                   uint32_t animation);
// `model_animate_blend` toward the request: nonzero once the blend is done.
uint32_t blend_toward(uint8_t* rdram, vuderu_context* ctx, const Combatant& c, const AnimationRequest& r,
                      uint32_t frames);
// `set_parts_vector_18` with the request.
void restart_with(uint8_t* rdram, vuderu_context* ctx, const Combatant& c, const AnimationRequest& r);
// `set_parts_vector_18` with the actor slot record's own reference.
void restart_own(uint8_t* rdram, vuderu_context* ctx, const Combatant& c);
// `model_animate`: nonzero once the animation is over.
uint32_t animate(uint8_t* rdram, vuderu_context* ctx, const Combatant& c);
// `object_action_index` of the combatant's actor slot record.
uint32_t action_index(uint8_t* rdram, vuderu_context* ctx, const Combatant& c);
// The request for `move` written into the actor slot record's reference and restarted.
void own_reference_to_move(uint8_t* rdram, vuderu_context* ctx, const Combatant& c, uint32_t move);
// A frame count of `frames` at the model's speed, rounded to nearest (ties to
// even) and passed through `scale_frame_count`.
uint32_t speed_scaled_frame(uint8_t* rdram, vuderu_context* ctx, const Combatant& c, float frames);
void action_byte(uint8_t* rdram, vuderu_context* ctx, const Combatant& c, uint32_t value);
void install(uint8_t* rdram, vuderu_context* ctx, const Combatant& c, uint32_t state);
// The side's saved status and state words back, the state field and the bits
// `extra` cleared, the saved state routine installed.
void restore_saved(uint8_t* rdram, vuderu_context* ctx, const Combatant& c, uint32_t extra);

// The first two of the action-wanted tests: a side without strength or with an
// action stage goes to `side_begin_action`, state field 5 to the side's own
// action. True when one of them called out.
bool action_due(uint8_t* rdram, vuderu_context* ctx, const Combatant& c);
// All three: the above, then a newly pressed A with the foe's exchange not
// running, own gauge above 30 and the foe still standing.
bool action_wanted(uint8_t* rdram, vuderu_context* ctx, const Combatant& c);

}  // namespace game::encounter
