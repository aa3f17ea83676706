#pragma once
// The probe tables of the game state record that the probe-point builder fills
// and the probe run reads, and the probe list of the main segment's data.
#include <cstdint>

namespace game::probes {

inline constexpr uint32_t kList = 0x80176020;  // {u16 direction bit, u16 slot}, ended by a zero bit
inline constexpr uint32_t kSetA[3] = {0x801BC798, 0x801BC7D8, 0x801BC818};  // 16 floats each: x, y, z
inline constexpr uint32_t kSetB[3] = {0x801BC858, 0x801BC898, 0x801BC8D8};
inline constexpr uint32_t kMaskCopy = 0x801BC918;    // u32, the enabled probe bits
inline constexpr uint32_t kHitMask = 0x801BC91C;     // u32, the bits that hit in the last run
inline constexpr uint32_t kWallNormal = 0x801BC920;  // u32 x 3, the normal of probe 0x20's wall as integers
inline constexpr uint32_t kWallType = 0x801BC92C;    // u32, its surface type
inline constexpr uint32_t kRecorded[3] = {0x801BBD0E, 0x801BBD20, 0x801BBD32};  // 9 x s16 each: set-B points
inline constexpr uint32_t kCarry = 0x801BC028;       // f32 x 3, the floor motion of this frame

}  // namespace game::probes
