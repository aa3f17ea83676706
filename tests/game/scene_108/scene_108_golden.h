#pragma once
// Scene 108's timed turn and slide as MIPS computes them (tests/game/oracle/scene_108_oracle.c):
// the turn's heading trunc((rate t + base) x 2048 / 90), t = float(us / D / 2.0), its low 16 bits,
// at 0, 1 s, just before 2 s, at 2 s and with a NaN divisor (0xFFFF), for three rates and bases;
// the slide's x = x0 + rx u in single and z = float(Z0 + RZ u) in double, u = float(us / D / q),
// x0 -61.25, rx 10.5, Z0 272.3 and RZ 10.5 (q 0.5) or -10.7 (q 1.0), at u 0, 0.5 or 1.0, 1.02 (both
// ways) and with a NaN divisor.
#include <cstdint>

namespace scene_108_golden {

// clang-format off
// turns: rate, base, D bits (hi, lo), us, heading
inline constexpr uint64_t kTurns[][6] = {
    {0xC2B40000u, 0x41200000u, 0x412E8480u, 0x00000000u, 0ull, 0x00E3u},
    {0xC2B40000u, 0x41200000u, 0x412E8480u, 0x00000000u, 1000000ull, 0xFCE4u},
    {0xC2B40000u, 0x41200000u, 0x412E8480u, 0x00000000u, 1999999ull, 0xF8E4u},
    {0xC2B40000u, 0x41200000u, 0x412E8480u, 0x00000000u, 2000000ull, 0xF8E4u},
    {0xC2B40000u, 0x41200000u, 0x7FF7FFFFu, 0xFFFFFFFFu, 1000000ull, 0xFFFFu},
    {0x43340000u, 0x43AF4000u, 0x412E8480u, 0x00000000u, 0ull, 0x1F27u},
    {0x43340000u, 0x43AF4000u, 0x412E8480u, 0x00000000u, 1000000ull, 0x2727u},
    {0x43340000u, 0x43AF4000u, 0x412E8480u, 0x00000000u, 1999999ull, 0x2F27u},
    {0x43340000u, 0x43AF4000u, 0x412E8480u, 0x00000000u, 2000000ull, 0x2F27u},
    {0x43340000u, 0x43AF4000u, 0x7FF7FFFFu, 0xFFFFFFFFu, 1000000ull, 0xFFFFu},
    {0x42053333u, 0xC14B3333u, 0x412E8480u, 0x00000000u, 0ull, 0xFEE0u},
    {0x42053333u, 0xC14B3333u, 0x412E8480u, 0x00000000u, 1000000ull, 0x0059u},
    {0x42053333u, 0xC14B3333u, 0x412E8480u, 0x00000000u, 1999999ull, 0x01D4u},
    {0x42053333u, 0xC14B3333u, 0x412E8480u, 0x00000000u, 2000000ull, 0x01D4u},
    {0x42053333u, 0xC14B3333u, 0x7FF7FFFFu, 0xFFFFFFFFu, 1000000ull, 0xFFFFu},
};
// slides: q bits (hi), D bits (hi, lo), us, x bits, z bits
inline constexpr uint64_t kSlides[][6] = {
    {0x3FE00000u, 0x412E8480u, 0x00000000u, 0ull, 0xC2750000u, 0x43882666u},
    {0x3FE00000u, 0x412E8480u, 0x00000000u, 500000ull, 0xC24B0000u, 0x438D6666u},
    {0x3FE00000u, 0x412E8480u, 0x00000000u, 1020000ull, 0xC21F51ECu, 0x4392DC29u},
    {0x3FE00000u, 0x412E8480u, 0x00000000u, 510000ull, 0xC24A28F6u, 0x438D8148u},
    {0x3FE00000u, 0x7FF7FFFFu, 0xFFFFFFFFu, 500000ull, 0x7FBFFFFFu, 0x7FBFFFFFu},
    {0x3FF00000u, 0x412E8480u, 0x00000000u, 0ull, 0xC2750000u, 0x43882666u},
    {0x3FF00000u, 0x412E8480u, 0x00000000u, 500000ull, 0xC2600000u, 0x4385799Au},
    {0x3FF00000u, 0x412E8480u, 0x00000000u, 1020000ull, 0xC24A28F6u, 0x4382B168u},
    {0x3FF00000u, 0x412E8480u, 0x00000000u, 510000ull, 0xC25F947Bu, 0x43856BE7u},
    {0x3FF00000u, 0x7FF7FFFFu, 0xFFFFFFFFu, 500000ull, 0x7FBFFFFFu, 0x7FBFFFFFu},
};
// clang-format on

}  // namespace scene_108_golden
