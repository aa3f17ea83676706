#pragma once
// Scene 101's ramp recipes on MIPS (tests/game/oracle/scene_101_oracle.c, run
// with tools/mips-oracle), at f = 0, 0.5, 1 and NaN (a divisor of 0 at 0 us).
// NaN rows: the MIPS float is its quiet NaN 0x7FBFFFFF (the host's NaN has
// other bits: those rows compare as NaN); headings are the truncated words'
// low halves (NaN truncates to 0x7FFFFFFF).
#include <cstdint>

namespace scene_101_golden {

struct Recipes {
    uint32_t sum_widened, sum_single, product_plus, product_minus;
    int16_t heading_plus, heading_minus;
    uint32_t rise;
    int16_t spin;
    uint32_t lowered;
};
inline constexpr Recipes kRecipes[] = {
    {0x40200000u, 0xC0200000u, 0x00000000u, 0x80000000u, 0, 0, 0x41800000u, 0, 0x419C0000u},
    {0x3FA00000u, 0xBFA00000u, 0x40800000u, 0xC0800000u, 2048, -2048, 0x41C80000u, 4209, 0x4196AAABu},
    {0x00000000u, 0x00000000u, 0x41000000u, 0xC1000000u, 4096, -4096, 0x42080000u, 227, 0x41915555u},
    {0x7FBFFFFFu, 0x7FBFFFFFu, 0x7FBFFFFFu, 0xFFBFFFFFu, -1, -1, 0x7FBFFFFFu, -1, 0x7FBFFFFFu},
};
// The widened ramp at 1,522,655 us (start 19.5), where the sum in single would round otherwise.
inline constexpr uint32_t kWidenedAt1522655 = 0x4193E111u;

}  // namespace scene_101_golden
