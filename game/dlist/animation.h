#pragma once
// Model animation: the fixed work areas in the boot segment's data that the
// sampling, stepping and blending routines share (not reentrant), and the
// record offsets they read.
#include <cstdint>

namespace game::anim {

// Work areas.
inline constexpr uint32_t kKeyframes = 0x80062D30;      // one or two keyframes, 1152 bytes
inline constexpr uint32_t kRootMotion = 0x800631B0;     // two 24-byte root-motion records
inline constexpr uint32_t kRootMotionTarget = 0x800631C8;  // the second of them
inline constexpr uint32_t kHeader = 0x800631E0;         // the current animation header
inline constexpr uint32_t kKeys = 0x800631F0;           // channel key table, 48 references
inline constexpr uint32_t kBlendKeys = 0x80063430;      // blend channel key table
inline constexpr uint32_t kPoses = 0x80063670;          // pose of part i at +20 (i - 1)
inline constexpr uint32_t kBlendPoses = 0x80063A30;
inline constexpr uint32_t kChannelMap = 0x80063DF0;     // u16 channel of part i at +2i
inline constexpr uint32_t kBlendChannelMap = 0x80063E50;
inline constexpr uint32_t kMaxParts = 48;
inline constexpr uint32_t kKeyTableBytes = 576;

// Data of the game image and of other subsystems.
inline constexpr uint32_t kCartridgeBusy = 0x8008DC18;  // u8
inline constexpr uint32_t kHeightScale = 0x8004C800;    // double K
inline constexpr uint32_t kBlendHeightScale = 0x8004C808;  // double K2
inline constexpr uint32_t kRootMotionDelta = 0x801BC028;   // 3 x f32 in the game state record

// The animation header (16 bytes).
namespace header {
inline constexpr uint32_t keyframes = 0x0;    // u32, low 24 bits an offset in file A
inline constexpr uint32_t root_motion = 0x4;  // u32, the same
inline constexpr uint32_t count = 0x8;        // u16 N
inline constexpr uint32_t length = 0xA;       // u16: bit 15 closed cycle, bits 0-14 length L
inline constexpr uint32_t tracks = 0xC;       // u8 T
inline constexpr uint32_t vectors = 0xD;      // u8 E
}  // namespace header

// An animation reference (12 bytes).
namespace ref {
inline constexpr uint32_t id = 0x0;
inline constexpr uint32_t frame = 0x4;  // u16
inline constexpr uint32_t flags = 0x6;  // u16
inline constexpr uint32_t speed = 0x8;  // f32
}  // namespace ref

// Play flags.
inline constexpr uint16_t kHold = 0x0001, kBackward = 0x0002, kMirrored = 0x0010, kLoop = 0x0100,
                          kAlternate = 0x0200, kRootStill = 0x1000, kNoVertical = 0x2000;
inline constexpr uint16_t kClosedCycle = 0x8000;

// The part state record's animation fields.
namespace state {
inline constexpr uint32_t position = 0x04;  // 3 x f32
inline constexpr uint32_t angles = 0x10;    // 3 x s16
inline constexpr uint32_t scales = 0x18;    // 3 x f32
inline constexpr uint32_t model_entry = 0x28;
inline constexpr uint32_t blend_time = 0x50;  // f32
inline constexpr uint32_t reference = 0x5C;   // 12 bytes, play flags at +0x62
inline constexpr uint32_t flags = 0x62;
inline constexpr uint32_t speed = 0x64;
inline constexpr uint32_t track = 0x68;           // u8
inline constexpr uint32_t mirror_track = 0x69;    // u8
inline constexpr uint32_t finished = 0x6A;        // u8
}  // namespace state

// The model header's animation fields.
namespace model {
inline constexpr uint32_t part_count = 0x0C;  // u16
inline constexpr uint32_t reference = 0x1C;   // 12 bytes, play flags at +0x22
inline constexpr uint32_t flags = 0x22;
inline constexpr uint32_t previous = 0x28;    // 3 x f32 displacement at the previous step
inline constexpr uint32_t root_scale = 0x34;  // f32
inline constexpr uint32_t delta = 0x38;       // 3 x f32, model space, scaled
inline constexpr uint32_t world_delta = 0x44; // 3 x f32
inline constexpr uint32_t reset = 0x76;       // u8
}  // namespace model

// A part's state record (part +0x2C).
inline constexpr uint32_t kPartState = 0x2C;

// A 13-bit angle difference, sign-extended: the short way round.
inline int32_t short_way(int32_t d) { return static_cast<int32_t>(static_cast<uint32_t>(d) << 19) >> 19; }

}  // namespace game::anim
