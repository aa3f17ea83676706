#pragma once
// Scene 102's cut 5 walk plan on MIPS (tests/game/oracle/scene_102_walk_oracle.c,
// run with tools/mips-oracle): the walk's seconds [A], its target z and the
// member's z, n = round([A] x 30.0) taken unsigned and d = (target - z) / n in
// single (an n of 0 gives the infinity).
#include <cstdint>

namespace scene_102_walk_golden {

struct Plan {
    uint32_t seconds, target, z, n, d;
};
inline constexpr Plan kPlans[] = {
    {0x40400000u, 0xC1F00000u, 0x42440000u, 90, 0xBF60B60Bu},
    {0x40200000u, 0x41200000u, 0x42440000u, 75, 0xBF051EB8u},
    {0x3C87FCB9u, 0x3F800000u, 0x00000000u, 0, 0x7F800000u},
    {0x3C88CE70u, 0x3F800000u, 0x00000000u, 1, 0x3F800000u},
    {0x3F866666u, 0x40E9999Au, 0xC00CCCCDu, 31, 0x3E9CE73Au},
    {0x3F866667u, 0x40E9999Au, 0xC00CCCCDu, 32, 0x3E980000u},
    {0x00000000u, 0x40A00000u, 0x3F800000u, 0, 0x7F800000u},
    {0x40422222u, 0xC1440000u, 0x42440000u, 91, 0xBF2C4EC5u},
};

}  // namespace scene_102_walk_golden
