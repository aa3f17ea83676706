#pragma once
// Constants of the math routines, game data of the boot segment (doubles unless noted).
#include <cstdint>

namespace game::math_data {
inline constexpr uint32_t sin_poly = 0x8004D308;      // P1..P4
inline constexpr uint32_t sin_inv_pi = 0x8004D328;
inline constexpr uint32_t sin_pi_hi = 0x8004D330;
inline constexpr uint32_t sin_pi_lo = 0x8004D338;
inline constexpr uint32_t sin_huge = 0x8004D340;      // float
inline constexpr uint32_t cos_poly = 0x8004D488;      // P1..P4
inline constexpr uint32_t cos_inv_pi = 0x8004D4A8;
inline constexpr uint32_t cos_pi_hi = 0x8004D4B0;
inline constexpr uint32_t cos_pi_lo = 0x8004D4B8;
inline constexpr uint32_t cos_huge = 0x8004D4C0;      // float
inline constexpr uint32_t trig_nan = 0x8004D4D0;      // float
inline constexpr uint32_t deg_to_rad = 0x8004D2F0;
inline constexpr uint32_t hilite1_min = 0x8004D470;
inline constexpr uint32_t hilite2_min = 0x8004D478;
}  // namespace game::math_data
