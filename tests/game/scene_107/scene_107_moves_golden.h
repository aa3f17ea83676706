#pragma once
// Scene 107's timed moves as MIPS computes them (tests/game/oracle/scene_107_moves_oracle.c):
// the short walk z = [0x801F481C] + [0x801F4818] x (t / 7.5), the long kind-283 move
// z = -10.0 + (-29.0 x (0.25 x q)) and kind-52 move x = 35.0 + (-13.0 x (0.5 x q)), t and q the
// timer's microseconds over the double D made single; at 0, half way, just before the end,
// with a NaN divisor and with a divisor of 0 (the infinity, no trap).
#include <cstdint>

namespace scene_107_moves_golden {

// clang-format off
// the short walk: start, span, D bits (hi, lo), us, z bits
inline constexpr uint64_t kShortWalk[][6] = {
    {0xC1A40000u, 0x4154CCCDu, 0x412E8480u, 0x00000000u, 0ull, 0xC1A40000u},
    {0xC1A40000u, 0x4154CCCDu, 0x412E8480u, 0x00000000u, 3750000ull, 0xC15D999Au},
    {0xC1A40000u, 0x4154CCCDu, 0x412E8480u, 0x00000000u, 7499999ull, 0xC0E6666Au},
    {0xC1A40000u, 0x4154CCCDu, 0x7FF7FFFFu, 0xFFFFFFFFu, 3750000ull, 0x7FBFFFFFu},
    {0xC1A40000u, 0x4154CCCDu, 0x00000000u, 0x00000000u, 3750000ull, 0x7F800000u},
};
// the long kind-283 move: D bits (hi, lo), us, z bits
inline constexpr uint64_t kLongKind283Move[][4] = {
    {0x412E8480u, 0x00000000u, 0ull, 0xC1200000u},
    {0x412E8480u, 0x00000000u, 2000000ull, 0xC1C40000u},
    {0x412E8480u, 0x00000000u, 3999999ull, 0xC21BFFFEu},
    {0x7FF7FFFFu, 0xFFFFFFFFu, 2000000ull, 0x7FBFFFFFu},
    {0x00000000u, 0x00000000u, 2000000ull, 0xFF800000u},
};
// the long kind-52 move: D bits (hi, lo), us, x bits
inline constexpr uint64_t kLongKind52Move[][4] = {
    {0x412E8480u, 0x00000000u, 0ull, 0x420C0000u},
    {0x412E8480u, 0x00000000u, 1000000ull, 0x41E40000u},
    {0x412E8480u, 0x00000000u, 1999999ull, 0x41B00003u},
    {0x7FF7FFFFu, 0xFFFFFFFFu, 1000000ull, 0x7FBFFFFFu},
    {0x00000000u, 0x00000000u, 1000000ull, 0xFF800000u},
};
// clang-format on

}  // namespace scene_107_moves_golden
