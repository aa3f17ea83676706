#pragma once
// Scene 112's drops as MIPS computes them (tests/game/oracle/scene_112_oracle.c): y = (q / F) x k + y0
// in single precision, q = float(us / 1e6), for the short drop (F 0x3EAAAAB0, k -105, y0 -69), the long
// drop (F 0x3F444440, k -102, y0 -116) and the 2.5 s drop (F 2.5, k -212, y0 158).
#include <cstdint>

namespace scene_112_golden {

// clang-format off
// drops: F, k, y0, us, y
inline constexpr uint64_t kDrops[][5] = {
    {0x3EAAAAB0u, 0xC2D20000u, 0xC28A0000u, 0ull, 0xC28A0000u},
    {0x3EAAAAB0u, 0xC2D20000u, 0xC28A0000u, 16667ull, 0xC294800Du},
    {0x3EAAAAB0u, 0xC2D20000u, 0xC28A0000u, 100000ull, 0xC2C8FFFEu},
    {0x3EAAAAB0u, 0xC2D20000u, 0xC28A0000u, 333333ull, 0xC32DFFF6u},
    {0x3EAAAAB0u, 0xC2D20000u, 0xC28A0000u, 766666ull, 0xC39B3FF5u},
    {0x3EAAAAB0u, 0xC2D20000u, 0xC28A0000u, 1234567ull, 0xC3E4F1B8u},
    {0x3EAAAAB0u, 0xC2D20000u, 0xC28A0000u, 2499999ull, 0xC4561FF5u},
    {0x3F444440u, 0xC2CC0000u, 0xC2E80000u, 0ull, 0xC2E80000u},
    {0x3F444440u, 0xC2CC0000u, 0xC2E80000u, 16667ull, 0xC2EC6F54u},
    {0x3F444440u, 0xC2CC0000u, 0xC2E80000u, 100000ull, 0xC3014DEAu},
    {0x3F444440u, 0xC2CC0000u, 0xC2E80000u, 333333ull, 0xC3205909u},
    {0x3F444440u, 0xC2CC0000u, 0xC2E80000u, 766666ull, 0xC359FFFCu},
    {0x3F444440u, 0xC2CC0000u, 0xC2E80000u, 1234567ull, 0xC38C2026u},
    {0x3F444440u, 0xC2CC0000u, 0xC2E80000u, 2499999ull, 0xC3E04DEAu},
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
