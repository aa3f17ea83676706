#pragma once
// Game addresses of the SDK's math routines and of the constants they read.
#include <cstdint>

namespace game::vram {
inline constexpr uint32_t float_sin = 0x80029280;
inline constexpr uint32_t float_cos = 0x80032720;
inline constexpr uint32_t float_sqrt = 0x8002FC20;
inline constexpr uint32_t mtx_identity_float = 0x80029E30;
inline constexpr uint32_t mtx_identity = 0x80029EB8;
inline constexpr uint32_t mtx_float_to_fixed = 0x80029D30;
inline constexpr uint32_t mtx_fixed_to_float = 0x80029EE8;
inline constexpr uint32_t mtx_perspective_float = 0x80028FF0;
inline constexpr uint32_t mtx_perspective = 0x80029220;
inline constexpr uint32_t mtx_ortho_float = 0x80031E30;
inline constexpr uint32_t mtx_ortho = 0x80031F84;
inline constexpr uint32_t mtx_look_at_float = 0x8002A010;
inline constexpr uint32_t mtx_look_at = 0x8002A2C8;
inline constexpr uint32_t mtx_look_at_hilite_float = 0x8002FC50;
inline constexpr uint32_t mtx_look_at_hilite = 0x80030388;
}  // namespace game::vram

// Constants of the math routines, game data of the boot segment (doubles unless noted).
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
