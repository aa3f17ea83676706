#pragma once
// Sounds at points and on animation frames: code file 9's tables and constants
// (from the dump) and the helpers the step-sound routines share.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::field_effects {

inline constexpr uint32_t kAreaSurfaceGroups = 0x801E16A0;  // u8 per area number
inline constexpr uint32_t kSurfaceSounds = 0x801E15E0;      // rows of 8 u16
inline constexpr uint32_t kQuerySurface = 0x801BBF4B;       // u8, the last hit's surface byte
inline constexpr uint32_t kStepTables[3] = {0x801E2010, 0x801E202C, 0x801E2048};  // other kinds, 41/44, 80
inline constexpr uint32_t kVolumeK1 = 0x801E3D30, kVolumeK2 = 0x801E3D38, kVolumeCeiling = 0x801E3D40,
                          kPanAmplitude = 0x801E3D48;  // doubles
inline constexpr uint32_t kKindStepScale = 0x801E3FAC;  // f32
inline constexpr uint32_t kSlotKind = 0x0E;             // actor slot record u16: the kind id

inline constexpr uint32_t kEventTable = 0x801E17C0;     // 8-byte rows: word, frames A B C, event code
inline constexpr uint32_t kSlotTable = 0x801E1FD0;      // 8-byte rows: word, frames A B C
inline constexpr uint32_t kClassSounds = 0x801E177C;    // rows of 6 u16
inline constexpr uint32_t kVariantSounds = 0x801E17A0;  // two groups of 16 bytes
inline constexpr uint32_t kPointSounds = 0x801E2008;    // 4 u16
inline constexpr uint32_t kPlayerStepScale = 0x801E3DCC, kActorStepScale = 0x801E3F2C, kVariantStepScale = 0x801E3F30;
inline constexpr uint32_t kSoftWordA = 0x019001E6, kSoftWordB = 0x01900220;  // the animation words with their own scale

// The surface sound id of the last collision query that hit (`second`: the
// entry four places further in the row).
uint16_t last_surface_sound(uint8_t* rdram, bool second = false);
// An object's root part position.
struct Vec3 {
    float x, y, z;
};
Vec3 object_root_position(uint8_t* rdram, uint32_t object);
// field_sound_at_point at p with the id and scale.
void sound_at(uint8_t* rdram, vuderu_context* ctx, Vec3 p, uint32_t id, float scale);
// The first row of a trigger table (rows of `row_bytes`, ended by word 0)
// whose animation word is the reference's, or 0.
uint32_t trigger_row(uint8_t* rdram, uint32_t table, uint32_t row_bytes, uint32_t reference);
// Whether trigger frame `n` fires for the animation reference.
bool frame_fires(uint8_t* rdram, vuderu_context* ctx, uint32_t reference, uint32_t n);

}  // namespace game::field_effects
