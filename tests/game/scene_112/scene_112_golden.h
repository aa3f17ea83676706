#pragma once
// Scene 112's drops as MIPS computes them (tests/game/oracle/scene_112_oracle.c): y = (q / F) x k + y0
// in single precision, q = float(us / 1e6), for the short drop (F 0.33, k -105, y0 -69), the long
// drop (F 0.8, k -102, y0 -116) and the 2.5 s drop (F 2.5, k -212, y0 158).
#include <cstdint>

namespace scene_112_golden {

// clang-format off
// drops: F, k, y0, us, y
inline constexpr uint64_t kDrops[][5] = {
    {0x3EA8F5C3u, 0xC2D20000u, 0xC28A0000u, 0ull, 0xC28A0000u},
    {0x3EA8F5C3u, 0xC2D20000u, 0xC28A0000u, 16667ull, 0xC2949B35u},
    {0x3EA8F5C3u, 0xC2D20000u, 0xC28A0000u, 100000ull, 0xC2C9A2E8u},
    {0x3EA8F5C3u, 0xC2D20000u, 0xC28A0000u, 333333ull, 0xC32F0F7Cu},
    {0x3EA8F5C3u, 0xC2D20000u, 0xC28A0000u, 766666ull, 0xC39C7837u},
    {0x3EA8F5C3u, 0xC2D20000u, 0xC28A0000u, 1234567ull, 0xC3E6E88Cu},
    {0x3EA8F5C3u, 0xC2D20000u, 0xC28A0000u, 2499999ull, 0xC4581D11u},
    {0x3F4CCCCDu, 0xC2CC0000u, 0xC2E80000u, 0ull, 0xC2E80000u},
    {0x3F4CCCCDu, 0xC2CC0000u, 0xC2E80000u, 16667ull, 0xC2EC4006u},
    {0x3F4CCCCDu, 0xC2CC0000u, 0xC2E80000u, 100000ull, 0xC300C000u},
    {0x3F4CCCCDu, 0xC2CC0000u, 0xC2E80000u, 333333ull, 0xC31E7FFDu},
    {0x3F4CCCCDu, 0xC2CC0000u, 0xC2E80000u, 766666ull, 0xC355BFFAu},
    {0x3F4CCCCDu, 0xC2CC0000u, 0xC2E80000u, 1234567ull, 0xC388B422u},
    {0x3F4CCCCDu, 0xC2CC0000u, 0xC2E80000u, 2499999ull, 0xC3D95FFCu},
    {0x40200000u, 0xC3540000u, 0x431E0000u, 0ull, 0x431E0000u},
    {0x40200000u, 0xC3540000u, 0x431E0000u, 16667ull, 0x431C962Eu},
    {0x40200000u, 0xC3540000u, 0x431E0000u, 100000ull, 0x4315851Fu},
    {0x40200000u, 0xC3540000u, 0x431E0000u, 333333ull, 0x4301BBBEu},
    {0x40200000u, 0xC3540000u, 0x431E0000u, 766666ull, 0x42B9F934u},
    {0x40200000u, 0xC3540000u, 0x431E0000u, 1234567ull, 0x42553C20u},
    {0x40200000u, 0xC3540000u, 0x431E0000u, 2499999ull, 0xC257FFECu},
};
// clang-format on

}  // namespace scene_112_golden
