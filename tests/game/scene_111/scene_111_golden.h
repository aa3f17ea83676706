#pragma once
// Scene 111's rise and the column layout as MIPS computes them (tests/game/oracle/scene_111_oracle.c):
// the layout's running y from a start by a spacing (twelve values, each the sum before plus the
// spacing, in single precision); the rise y0 + ((y0 + 121.0) - y0) x (float(us / 1e6) / 10.0) for six
// start heights (the last infinite: NaN, the end formed first) at 0, one frame, 3.33 s, just before 10 s and at 10 s.
#include <cstdint>

namespace scene_111_golden {

// clang-format off
// layouts: start, spacing, y of parts 4..15
inline constexpr uint32_t kLayouts[][14] = {
    {0xC4923666u, 0x43430000u, 0xC4923666u, 0xC473ACCCu, 0xC442ECCCu, 0xC4122CCCu, 0xC3C2D998u, 0xC342B330u, 0x3E99A000u, 0x43434CD0u, 0x43C32668u, 0x44125334u, 0x44431334u, 0x4473D334u},
    {0x3DCCCCCDu, 0x43430000u, 0x3DCCCCCDu, 0x4343199Au, 0x43C30CCDu, 0x44124666u, 0x44430666u, 0x4473C666u, 0x44924333u, 0x44AAA333u, 0x44C30333u, 0x44DB6333u, 0x44F3C333u, 0x4506119Au},
    {0xC51244CDu, 0x43434CCDu, 0xC51244CDu, 0xC5061000u, 0xC4F3B666u, 0xC4DB4CCCu, 0xC4C2E332u, 0xC4AA7998u, 0xC4920FFEu, 0xC4734CC9u, 0xC4427996u, 0xC411A663u, 0xC3C1A660u, 0xC33FFFF3u},
};
// rises: y0, us, y
inline constexpr uint64_t kRises[][3] = {
    {0x41100000u, 0ull, 0x41100000u},
    {0x41100000u, 16667ull, 0x41133A0Bu},
    {0x41100000u, 3333333ull, 0x42455555u},
    {0x41100000u, 9999999ull, 0x4301FFFFu},
    {0x41100000u, 10000000ull, 0x43020000u},
    {0x3DCCCCCDu, 0ull, 0x3DCCCCCDu},
    {0x3DCCCCCDu, 16667ull, 0x3E9A7495u},
    {0x3DCCCCCDu, 3333333ull, 0x4221BBBBu},
    {0x3DCCCCCDu, 9999999ull, 0x42F23331u},
    {0x3DCCCCCDu, 10000000ull, 0x42F23333u},
    {0xC29A999Au, 0ull, 0xC29A999Au},
    {0xC29A999Au, 16667ull, 0xC29A3259u},
    {0xC29A999Au, 3333333ull, 0xC213DDDFu},
    {0xC29A999Au, 9999999ull, 0x422ECCC8u},
    {0xC29A999Au, 10000000ull, 0x422ECCCCu},
    {0x449A5225u, 0ull, 0x449A5225u},
    {0x449A5225u, 16667ull, 0x449A5899u},
    {0x449A5225u, 3333333ull, 0x449F5CD0u},
    {0x449A5225u, 9999999ull, 0x44A97225u},
    {0x449A5225u, 10000000ull, 0x44A97225u},
    {0x4BE4E1C0u, 0ull, 0x4BE4E1C0u},
    {0x4BE4E1C0u, 16667ull, 0x4BE4E1C0u},
    {0x4BE4E1C0u, 3333333ull, 0x4BE4E1D4u},
    {0x4BE4E1C0u, 9999999ull, 0x4BE4E1FCu},
    {0x4BE4E1C0u, 10000000ull, 0x4BE4E1FCu},
    {0x7F800000u, 0ull, 0x7FBFFFFFu},
    {0x7F800000u, 16667ull, 0x7FBFFFFFu},
    {0x7F800000u, 3333333ull, 0x7FBFFFFFu},
    {0x7F800000u, 9999999ull, 0x7FBFFFFFu},
    {0x7F800000u, 10000000ull, 0x7FBFFFFFu},
};
// clang-format on

}  // namespace scene_111_golden
