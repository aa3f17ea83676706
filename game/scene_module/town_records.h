#pragma once
// The townspeople's records: the placement record's fields, the object's
// user fields, the module words and the game state words they write.
#include <bit>
#include <cstdint>

#include "game/scene_module/module_records.h"
#include "game/support/routine.h"

namespace game::scene_module::town {

// Placement record (object +0x38).
namespace placement {
inline constexpr uint32_t kind = 0x02, home_heading = 0x0E, mode = 0x10, radius = 0x11, poses = 0x12,
                          talk_poses = 0x13, message = 0x14, talk_flag = 0x16, return_entry = 0x18,
                          gone_flag = 0x1A;
}  // namespace placement
// Modes.
inline constexpr uint8_t kPlain = 0, kGiver = 1, kChallenger = 2, kSilent = 3, kInert = 4;

// Object fields.
namespace field {
inline constexpr uint32_t flags = 0x2C, placement = 0x38, model = 0x5C, shape = 0x74, home = 0x78,
                          zero_a = 0x84, home_heading = 0x86, zero_b = 0x88, talked = 0x90, end_count = 0x92;
}  // namespace field
// Model header: the type letter and the blend counter.
inline constexpr uint32_t kModelLetter = 0x0E, kModelBlend = 0x78;
// Root part's state record (+0x2C): position and heading.
inline constexpr uint32_t kState = 0x2C, kX = 0x04, kY = 0x08, kZ = 0x0C, kHeading = 0x12;

// Module words and templates.
inline constexpr uint32_t kCameraPlaced = 0x80389EE1, kGiftItem = 0x80389EE0;
inline constexpr uint32_t kMessages = 0x803884B8;
inline constexpr uint32_t kPreloadTemplate = 0x803884A4, kGiftTemplate = 0x80388940;
inline constexpr uint8_t kGift = 39;

// Game state words.
inline constexpr uint32_t kCameraView = 0x801BBCD8, kTalkBits = 0x801BCAE4;
inline constexpr uint32_t kFieldMode = 0x801BBD7E, kFieldSubMode = 0x801BBD80, kFieldStep = 0x801BBD82,
                          kHandBack = 0x801BBD84;
inline constexpr uint32_t kTalkTargetX = 0x801BCB04, kTalkTargetZ = 0x801BCB08;
inline constexpr uint32_t kPlayerCopyX = 0x801BBD88, kPlayerCopyZ = 0x801BBD90;
inline constexpr uint32_t kTalkPlay = 0x801BCAF0, kTalkScaleA = 0x801BCAF4, kTalkScaleB = 0x801BCAF8;
inline constexpr uint32_t kFirstTalk = 0x801BBF42, kGiftGiven = 0x801BBC06, kEncounterFlag = 0x801BBF94;

// Code file 10's service object (not written yet: reached through the lookup).
inline constexpr uint32_t kFieldServiceObjectEnsure = 0x801FA2E0;

inline uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

}  // namespace game::scene_module::town
