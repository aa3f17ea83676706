#pragma once
// Scene 104's spinning and rising parts as MIPS computes them
// (tests/game/oracle/scene_104_spins_oracle.c): the spin-down's turn
// trunc(float(24 - 18 f) x 2048 / 90), f = E / D / 7.0; the spin-up's
// trunc(float(24 f) x 2048 / 90), f = E / D / 4.0; the fade-in's alpha
// U(float(A x E / D / 4.0)); the slow turn's alpha U(127 - 127 n / 120) in
// single; the rise's y float(E / D / 5.0 x 31.0). A zero divisor gives the
// FPU's answers (an infinite or NaN fraction truncates to 0x7FFFFFFF); a NaN
// y is MIPS's 0x7FBFFFFF (the host's NaN has other bits: that row compares as NaN).
#include <cstdint>

namespace scene_104_spins_golden {

// clang-format off
// spin-down: divisor bits (hi, lo), timer us, turn
inline constexpr int64_t kSpinDown[][4] = {
    {0x412E8480u, 0x00000000u, 0ull, 546},
    {0x412E8480u, 0x00000000u, 3500000ull, 341},
    {0x412E8480u, 0x00000000u, 7000000ull, 136},
    {0x412E8480u, 0x00000000u, 6999999ull, 136},
    {0x00000000u, 0x00000000u, 1000000ull, 2147483647},
};
// spin-up: divisor bits (hi, lo), timer us, turn (before its sign)
inline constexpr int64_t kSpinUp[][4] = {
    {0x412E8480u, 0x00000000u, 0ull, 0},
    {0x412E8480u, 0x00000000u, 2000000ull, 273},
    {0x412E8480u, 0x00000000u, 4000000ull, 546},
    {0x412E8480u, 0x00000000u, 3999999ull, 546},
    {0x00000000u, 0x00000000u, 1000000ull, 2147483647},
};
// fade-in: alpha double, divisor double, timer us, alpha byte
inline constexpr double kFadeIn[][4] = {
    {127.0, 1000000.0, 0ull, 0},
    {127.0, 1000000.0, 2000000ull, 63},
    {127.0, 1000000.0, 4000000ull, 127},
    {127.0, 1000000.0, 3999999ull, 126},
    {300.0, 1000000.0, 4000000ull, 44},
    {-5.0, 1000000.0, 4000000ull, 255},
    {127.0, 0.0, 1000000ull, 255},
};
// slow turn: count, alpha
inline constexpr uint32_t kSlowAlpha[][2] = {
    {1, 125},
    {2, 124},
    {60, 63},
    {118, 2},
    {119, 1},
};
// rise: divisor double, timer us, y bits (1007920 us: a fraction in single would round otherwise)
struct RiseRow { double divisor; uint64_t us; uint32_t y; };
inline constexpr RiseRow kRise[] = {
    {1000000.0, 0ull, 0x00000000u},
    {1000000.0, 2500000ull, 0x41780000u},
    {1000000.0, 4999999ull, 0x41F7FFFDu},
    {1000000.0, 1007920ull, 0x40C7F8A9u},
    {0.0, 0ull, 0x7FBFFFFFu},
    {0.0, 1000000ull, 0x7F800000u},
};
// clang-format on

}  // namespace scene_104_spins_golden
