#pragma once
// A combatant's numbered move: the one move effect object (its template, word,
// fields and the sizes and base duration in code file 9's data), the actor's
// saved animation and return entry, and the effect files loaded outside
// encounters.
#include <cstdint>

#include "game/field_effects/animation_sequence.h"  // the side records

namespace game::field_effects {

inline constexpr uint32_t kMoveEffectTemplate = 0x801E0CE8;
inline constexpr uint32_t kMoveEffect = 0x801E4080;     // word: the move effect object, 0 when none
inline constexpr uint32_t kMoveFlag = 0x801BCC25;       // game state u8: 1 while the move's effects run
inline constexpr uint32_t kPlayerStateBits = 0x801BCAE0;  // game state u16
inline constexpr uint16_t kPlayerCloseBit = 0x100;
inline constexpr uint32_t kBaseBurst = 0x801E0D7E;      // u16, D
inline constexpr uint32_t kFileStep = 0x801E0D98;       // u8, the effect files' load step 0-5
inline constexpr uint32_t kReturnEntry = 0x801E4070;    // 16-byte sequence entry
inline constexpr uint32_t kMoveEntryB = 0x801E0D68;     // moves 5-8, 16-18, 30-32
inline constexpr uint32_t kMoveEntryA = 0x801E0D88;     // the others
inline constexpr uint32_t kKernelSpeedByte = 0x8008D544;
inline constexpr uint32_t kPlayerStatusByte = 0x801BC06D;  // bits 16-23 of the player side's status word
inline constexpr uint32_t kMoveEffectFiles[] = {426, 427, 428, 429, 431};

// Sizes (f32) of code file 9's data.
inline constexpr uint32_t kChargeSize = 0x801E3324, kCloseCoreY = 0x801E3388, kCloseCoreZ = 0x801E338C,
                          kCoreZ = 0x801E3390, kCoreY = 0x801E3394, kCoreX = 0x801E3398, kBurstSize = 0x801E339C,
                          kHaloSize = 0x801E33A0, kChargeColouredSize = 0x801E33A4, kCoreColouredSize = 0x801E33A8,
                          kBurstColouredSize = 0x801E33AC;

namespace move_obj {
inline constexpr uint32_t move = 0x30, colour = 0x34;  // u8, u8 x 3
}
inline constexpr uint32_t kSideMove = 0x2D9, kSideSavedStatus = 0x34, kSideStateWord = 0x38,
                          kSideSavedStateWord = 0x3C, kSideReturnState = 0x324;
inline constexpr uint32_t kStatusCleared = 0x81870000;  // bits 16-18, 23, 24, 31
inline constexpr uint32_t kSavedReference = 0x88;       // actor slot record: 12 bytes
inline constexpr uint32_t kFieldPlayerState = 0x801E5010;  // code file 10
inline constexpr uint32_t kChargeSound = 268, kBurstSound = 269, kColouredSound = 266;

}  // namespace game::field_effects
