#pragma once
// Scene 104's two light ramps as MIPS computes them (tests/game/oracle/scene_104_oracle.c):
// the first ramp's green and blue U(x) bytes and S(x) target, f = E / D / 7.0, A = float(17 - 11 f),
// green float(-3.7 + 300 f), blue float(200 - 60 f), target S(7.3 A); the second's red and green
// and target, f = E / D / 4.0, A = float(17 f), red float(255 f), green float(260.9 f), target
// S(255 - 9.1 A); at f 0, 0.5 and 1 (D 500000) and with a zero divisor (E 0 and 1 s).
#include <cstdint>

namespace scene_104_golden {

inline constexpr double kGreenChange = 300.0, kGreenStart = -3.7, kBlueChange = -60.0, kBlueStart = 200.0;
inline constexpr float kDownFactor = 7.3f;
inline constexpr double kRedUp = 255.0, kGreenUp = 260.9;
inline constexpr float kUpFactor = 9.1f;

// clang-format off
// first ramp: divisor bits (hi, lo), timer us, green, blue, target
inline constexpr int64_t kDown[][6] = {
    {0x411E8480u, 0x00000000u, 0ull, 255, 200, 124},
    {0x411E8480u, 0x00000000u, 1750000ull, 146, 170, 83},
    {0x411E8480u, 0x00000000u, 3500000ull, 40, 140, 43},
    {0x00000000u, 0x00000000u, 0ull, 255, 255, -1},
    {0x00000000u, 0x00000000u, 1000000ull, 255, 255, -1},
};
// second ramp: divisor bits (hi, lo), timer us, red, green, target
inline constexpr int64_t kUp[][6] = {
    {0x411E8480u, 0x00000000u, 0ull, 0, 0, -1},
    {0x411E8480u, 0x00000000u, 1000000ull, 127, 130, -79},
    {0x411E8480u, 0x00000000u, 2000000ull, 255, 4, 100},
    {0x00000000u, 0x00000000u, 0ull, 255, 255, -1},
    {0x00000000u, 0x00000000u, 1000000ull, 255, 255, -1},
};
// clang-format on

}  // namespace scene_104_golden
