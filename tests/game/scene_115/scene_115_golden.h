#pragma once
// Scene 115's member-1 rise as MIPS computes it (tests/game/oracle/scene_115_oracle.c): from a
// start of -3.7, s = float(us / 1e6), y = start + (s / 5.0) x 178.0 in single precision; the
// column scroll's y - 1.0 after the wrap when (int)y < -1169 (wrap, y, result); the column's
// heights from a start, 195.0 added a part at a time in single precision (start, Y(3) .. Y(14)).
#include <cstdint>

namespace scene_115_golden {

inline constexpr float kRiseStart = -3.7f;
struct Rise {
    uint64_t us;
    uint32_t bits;
};
inline constexpr Rise kRise[] = {
    {1, 0xC06CCC38u}, {1'234'567, 0x42210099u}, {2'500'000, 0x42AA999Au}, {3'333'333, 0x42E5EEEEu}, {4'999'999, 0x432E4CCBu},
};

// scrolls: wrap, y, y after the call (the NaN row's result is NaN; its payload is the host's)
inline constexpr uint32_t kScrolls[][3] = {
    {0x44924000u, 0xC4923000u, 0xC4925000u}, {0x44924000u, 0xC4923CCDu, 0xC4925CCDu}, {0x44924000u, 0xC4923FFFu, 0xC4925FFFu},
    {0x44924000u, 0xC4924000u, 0x44922000u}, {0x44924000u, 0xC4925000u, 0x44922000u}, {0x44924000u, 0x7FC00000u, 0x7FBFFFFFu},
    {0x42C83333u, 0xC4923000u, 0xC4925000u}, {0x42C83333u, 0xC4923CCDu, 0xC4925CCDu}, {0x42C83333u, 0xC4923FFFu, 0xC4925FFFu},
    {0x42C83333u, 0xC4924000u, 0x42C63333u}, {0x42C83333u, 0xC4925000u, 0x42C63333u}, {0x42C83333u, 0x7FC00000u, 0x7FBFFFFFu},
};

inline constexpr uint32_t kColumnHeights[][13] = {
    {0x3DCCCCCDu, 0x3DCCCCCDu, 0x4343199Au, 0x43C30CCDu, 0x44124666u, 0x44430666u, 0x4473C666u, 0x44924333u, 0x44AAA333u, 0x44C30333u,
     0x44DB6333u, 0x44F3C333u, 0x4506119Au},
    {0xC48D5666u, 0xC48D5666u, 0xC469ECCCu, 0xC4392CCCu, 0xC4086CCCu, 0xC3AF5998u, 0xC31BB330u, 0x421D3340u, 0x436A4CD0u, 0x43D6A668u,
     0x441C1334u, 0x444CD334u, 0x447D9334u},
    {0x4B7FFFFFu, 0x4B7FFFFFu, 0x4B800061u, 0x4B8000C2u, 0x4B800124u, 0x4B800186u, 0x4B8001E8u, 0x4B80024Au, 0x4B8002ACu, 0x4B80030Eu,
     0x4B800370u, 0x4B8003D2u, 0x4B800434u},
};

}  // namespace scene_115_golden
