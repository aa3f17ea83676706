#pragma once
// Scene 109's part moves as MIPS computes them (tests/game/oracle/scene_109_oracle.c):
// t = float(us / divisor) / D, x = x0 + 0.0 t, y = y0 + dy t, z = z0 + dz t in
// single, x0 3.25, y0 -1.5, dy 7.3, z0 40.1, dz 16.5, divisor 1e6 (or NaN);
// the alpha byte of 255 - 255t (mode 0), 510t (mode 1, before the half-time
// test passes) and 510 - 510t (mode 2, after), truncated, a negative value
// 0xFF: t 0, 0.5, 1, just under and over 1 + 1/255, 2, a NaN divisor, D 0,
// and D 4.4 before the half-time test passes (510t past 256 wraps).
#include <cstdint>

namespace scene_109_golden {

// clang-format off
// mode, us, divisor NaN, D bits, x, y, z bits, alpha
inline constexpr uint64_t kMoves[][8] = {
    {0, 0ull, 0, 0x40900000u, 0x40500000u, 0xBFC00000u, 0x42206666u, 0xFFu},
    {0, 2250000ull, 0, 0x40900000u, 0x40500000u, 0x4009999Au, 0x42416666u, 0x7Fu},
    {0, 4500000ull, 0, 0x40900000u, 0x40500000u, 0x40B9999Au, 0x42626666u, 0x00u},
    {0, 4517647ull, 0, 0x40900000u, 0x40500000u, 0x40BA841Du, 0x4262A8A8u, 0x00u},
    {0, 4517648ull, 0, 0x40900000u, 0x40500000u, 0x40BA8423u, 0x4262A8AAu, 0xFFu},
    {0, 9000000ull, 0, 0x40900000u, 0x40500000u, 0x4151999Au, 0x42923333u, 0xFFu},
    {0, 2250000ull, 1, 0x40900000u, 0x7FBFFFFFu, 0x7FBFFFFFu, 0x7FBFFFFFu, 0xFFu},
    {1, 1125000ull, 0, 0x40900000u, 0x40500000u, 0x3EA66668u, 0x4230E666u, 0x7Fu},
    {1, 2250000ull, 0, 0x40900000u, 0x40500000u, 0x4009999Au, 0x42416666u, 0xFFu},
    {1, 2240000ull, 0, 0x408CCCCDu, 0x40500000u, 0x400DD8E7u, 0x42420000u, 0x03u},
    {1, 0ull, 0, 0x00000000u, 0x7FBFFFFFu, 0x7FBFFFFFu, 0x7FBFFFFFu, 0xFFu},
    {2, 2250002ull, 0, 0x40900000u, 0x40500000u, 0x400999A7u, 0x42416668u, 0xFEu},
    {2, 4500000ull, 0, 0x40900000u, 0x40500000u, 0x40B9999Au, 0x42626666u, 0x00u},
    {2, 4508823ull, 0, 0x40900000u, 0x40500000u, 0x40BA0EDAu, 0x42628786u, 0x00u},
    {2, 4517647ull, 0, 0x40900000u, 0x40500000u, 0x40BA841Du, 0x4262A8A8u, 0xFFu},
    {2, 3000000ull, 1, 0x40900000u, 0x7FBFFFFFu, 0x7FBFFFFFu, 0x7FBFFFFFu, 0xFFu},
};
// clang-format on

}  // namespace scene_109_golden
