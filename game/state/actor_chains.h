#pragma once
// What the actors' per-frame chains share: the encounter phases in which each
// chain keeps running, the game state fields they use, and the field code's
// routines they call (code files 9, 10 and 11).
#include <cstdint>

#include "game/vram/field_control.h"
#include "game/vram/field_effects.h"


namespace game::actor_chains {

// Phase sets: bit n = the chain runs in encounter phase n.
inline constexpr uint16_t kPhasesFieldUpdate = (1u << 5) | (1u << 7) | (1u << 10) | (1u << 11);
inline constexpr uint16_t kPhasesRoutineC = kPhasesFieldUpdate;
inline constexpr uint16_t kPhasesRoutineA = kPhasesFieldUpdate | (1u << 8);

inline constexpr uint32_t kOtherRootPart = 0xF0;    // game state word: the other side's root part
inline constexpr uint32_t kPauseCalls = 0xFE;       // u16, calls of the group pause
inline constexpr uint32_t kSupportVector = 0x238;   // f32 x 3
inline constexpr uint32_t kPlatformMotion = 0x390;  // f32 x 3, the platform's motion of this frame

inline constexpr uint32_t kVelocityFloats[3] = {0x8018D564, 0x8018D568, 0x8018D590};
inline constexpr uint32_t kVelocityDoubles[6] = {0x8018D570, 0x8018D578, 0x8018D580,
                                                 0x8018D588, 0x8018D598, 0x8018D5A0};

inline constexpr uint32_t kBuildCollisionProbes = field_control::vram::object_build_collision_probes;  // a0 object, a1 mode
inline constexpr uint32_t kFieldCollisionStep = field_control::vram::player_collision_step;  // a0 object
inline constexpr uint32_t kEncounterFieldUpdate = field_effects::vram::combatant_wall_correction;  // a0 object, a1 parts
inline constexpr uint32_t kActorRecordUpdate = field_effects::vram::actor_anim_sound_events;  // a0 object, a1 slot record
inline constexpr uint32_t kFieldPlayerAction = 0x801F1114;     // code file 10: v0 the player action byte
inline constexpr uint32_t kEncounterSideUpdate = 0x80223ED4;   // code file 11: a0 object, a1 parts

}  // namespace game::actor_chains
