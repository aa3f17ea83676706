#pragma once
// Code file 57's records: the two combatants and their side records as the
// module picks them, the side record fields its routines use, the effect
// holder and display objects' fields, and the module's words and data.
#include <cstdint>

#include "game/records/game_state.h"
#include "game/support/routine.h"

namespace game::encounter_module {

inline constexpr uint32_t kFile = 57;

// The combatants (game state +0xDC, +0xEC) and their side records (+0x44C, +0x7E8).
inline constexpr uint32_t kPlayerCombatant = gs::at(gs::player_object), kOtherCombatant = gs::at(gs::other_object);
inline constexpr uint32_t kPlayerSide = 0x801BC03C, kOpponentSide = 0x801BC3D8;
inline constexpr uint32_t kPhase = gs::at(gs::encounter_phase), kActingSide = gs::at(gs::acting_side);
inline constexpr uint32_t kHitVector = 0x801BCC28;      // three floats, the direction of the last hit
inline constexpr uint32_t kCameraObject = 0x801BCD08;   // the encounter camera object
inline constexpr uint32_t kPathRecord = 0x8038CCB0;     // the camera path: kind, entry, step counter, speed
inline constexpr uint32_t kGathered = 0x8008DA88;       // the gathered-part table
inline constexpr uint32_t kKindTable = 0x80171CEC;      // word per kind id: its kind record
inline constexpr uint32_t kPlayerStats = 0x8017DC40;    // the player stat record
inline constexpr uint32_t kImageSet = 0x80172574;       // the displays' image set word
inline constexpr uint32_t kMoveRows = 0x801842A0, kMoveRowSize = 28;  // the move data table
inline constexpr uint32_t kResultRecord = 0x80240730;   // the encounter result record (code file 11's data)
inline constexpr uint32_t kLearnedCount = kResultRecord + 0x20;  // its count of learned moves

// The combatant's own side record: the player's for the player's combatant.
inline uint32_t own_side(uint8_t* rdram, uint32_t combatant) {
    return combatant == load_u32(rdram, kPlayerCombatant) ? kPlayerSide : kOpponentSide;
}
inline uint32_t other_side(uint32_t side) { return side == kPlayerSide ? kOpponentSide : kPlayerSide; }

// A 16-bit position passed on as the register holds it, sign-extended.
inline uint32_t sext16(uint32_t v) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(v))); }
inline uint32_t sext8(uint32_t v) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(v))); }

// Scenes 10 and 11, whose encounters follow their own rules.
inline bool scene_10_or_11(uint8_t* rdram) { return (load_u16(rdram, gs::at(gs::scene_id)) & ~1u) == 10; }

// A byte counted up, wrapping.
inline void add_u8(uint8_t* rdram, uint32_t at, uint32_t n) { store_u8(rdram, at, static_cast<uint8_t>(load_u8(rdram, at) + n)); }

// Pad 0's newly pressed buttons, and the two that end a result screen's wait.
inline constexpr uint32_t kPad0Pressed = 0x80089478;
inline constexpr uint16_t kButtonsAZ = 0x8000 | 0x2000;
// The main segment's blank text used to clear a text slot.
inline constexpr uint32_t kBlankText = 0x8018F9A0;

// Side record fields.
namespace side {
inline constexpr uint32_t strength_max = 0x00, strength = 0x02, gauge = 0x06, level = 0x0A, status = 0x30,
                          state = 0x38, value_9a = 0x9A, region_threshold_a = 0x2C0, region_threshold_b = 0x2C2,
                          flags_2d0 = 0x2D0, category = 0x2D8, move = 0x2D9, hit_flag = 0x2DA, turn_value = 0x2F4,
                          grade = 0x2FF, hit_quarter = 0x320, sustained = 0x390, move_pointer = 0x2D4;
// The skill slot of move m at +0xA8 + 6 m: u8 state (1 usable), s16 learning points at +2.
inline constexpr uint32_t skill_slots = 0xA8, kSkillSlotSize = 6;
inline constexpr uint32_t kStanceShift = 19, kStanceMask = 3;       // status bits 19-20
inline constexpr uint32_t kMirrorShift = 21, kMirrorMask = 3;       // status bits 21-22
inline constexpr uint32_t kSustainedShift = 3, kSustainedMask = 3;  // status bits 3-4
inline constexpr uint32_t kDownMask = 3u << 29;                     // status bits 29-30
}  // namespace side

// Combatant (object) user fields.
namespace combatant {
inline constexpr uint32_t first_part = 0x24, kind = 0x36, actor = 0x5C;
// Root part state record (part +0x2C): position and heading.
inline constexpr uint32_t part_state = 0x2C, x = 0x04, y = 0x08, z = 0x0C, heading = 0x12;
}  // namespace combatant

// A combatant's root part state record.
inline uint32_t root_state(uint8_t* rdram, uint32_t object) {
    return load_u32(rdram, load_u32(rdram, object + combatant::first_part) + combatant::part_state);
}

// The side stands: strength above 0 and not knocked down.
inline bool stands(uint8_t* rdram, uint32_t side_record) {
    return load_s16(rdram, side_record + side::strength) > 0 && (load_u32(rdram, side_record + side::status) & side::kDownMask) == 0;
}
// Its sustained state: kind 5 with status bits 3-4 at 2.
inline bool sustained(uint8_t* rdram, uint32_t side_record) {
    return load_u8(rdram, side_record + side::sustained) == 5 &&
           ((load_u32(rdram, side_record + side::status) >> side::kSustainedShift) & side::kSustainedMask) == 2;
}
// The loop sound of `own`'s sustained state may go on: the phase runs
// (below 11, or 15) and both sides stand.
inline bool loop_sound_may_run(uint8_t* rdram, uint32_t own) {
    const uint32_t phase = load_u8(rdram, kPhase);
    return (phase < 11 || phase == 15) && stands(rdram, own) && stands(rdram, other_side(own));
}
inline constexpr uint32_t kLoopSoundEnd = 0x6B8;
// The loop-sound holder `h`: when the sound may not go on, the end sound and
// the holder's end (true).
bool loop_sound_ended(uint8_t* rdram, vuderu_context* ctx, uint32_t h, uint32_t own);

// Effect holder fields (objects made from the module's holder templates).
namespace holder {
inline constexpr uint32_t finished = 0x4C, made = 0x4E, side = 0x68, x = 0x6C, y = 0x70, z = 0x74, type = 0x78,
                          count_a = 0x79, count_b = 0x7A, count_c = 0x7B, second = 0x7C;
inline constexpr uint32_t kSparkBurst = 0x80387BC4, kRing = 0x80387C00, kAura = 0x80387C28;
}  // namespace holder

// Display objects: the side they show and their frame count.
namespace display {
inline constexpr uint32_t side_byte = 0xA8, count = 0xB0;
}

namespace callee {
// Code file 11's encounter states that the notice hands back to.
inline constexpr uint32_t encounter_exchange_wait_state = 0x8021C198, encounter_fight_state = 0x8021BF74;
}  // namespace callee

}  // namespace game::encounter_module
