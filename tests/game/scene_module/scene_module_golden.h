/*
 * Holds the expected results that tests compare against the routines' output. The float results
 * are stored as raw single-precision bit patterns, so a comparison fails on a one-bit rounding
 * difference that a tolerance would hide. Each row pairs its inputs with the results, and a test
 * feeds the inputs through scripted draws or planted constants.
 */
#pragma once
// Golden values computed on MIPS by tests/game/oracle/scene_module_oracle.c.
#include <cstdint>

namespace gametest::scene_golden {

// The columns differ in when the constant is added, because each single-precision addition rounds.
// First row: base 12.5 with draw 0 gives 4.5, 9.5, 18.5 and -47.5.
struct Offset { uint32_t base; int32_t draw; uint32_t centred, lifted, lift_last, tenths; };
// {base, draw, x + (a - 800)/100, (y + 1.0) + (a - 400)/100, (y + (a - 600)/100) + 12.0, x + (a - 600)/10}
inline constexpr Offset kOffsets[] = {
    {0x41480000u, 0, 0x40900000u, 0x41180000u, 0x41940000u, 0xC23E0000u},
    {0x41480000u, 799, 0x4147D70Au, 0x418BEB85u, 0x41D3EB85u, 0x4201999Au},
    {0x41480000u, 800, 0x41480000u, 0x418C0000u, 0x41D40000u, 0x42020000u},
    {0x41480000u, 1599, 0x41A3EB85u, 0x41CBEB85u, 0x4209F5C3u, 0x42E0CCCDu},
    {0x41480000u, 1234, 0x4186B852u, 0x41AEB852u, 0x41F6B852u, 0x4297CCCDu},
    {0xC3962000u, 0, 0xC39A2000u, 0xC397A000u, 0xC3932000u, 0xC3B42000u},
    {0xC3962000u, 799, 0xC3962148u, 0xC393A148u, 0xC38F2148u, 0xC38C2CCDu},
    {0xC3962000u, 800, 0xC3962000u, 0xC393A000u, 0xC38F2000u, 0xC38C2000u},
    {0xC3962000u, 1599, 0xC3922148u, 0xC38FA148u, 0xC38B2148u, 0xC348599Au},
    {0xC3962000u, 1234, 0xC393F47Bu, 0xC391747Bu, 0xC38CF47Bu, 0xC36CD99Au},
    {0x3DCCCCCDu, 0, 0xC0FCCCCDu, 0xC039999Au, 0x40C33333u, 0xC26F999Au},
    {0x3DCCCCCDu, 799, 0x3DB851ECu, 0x40A2E148u, 0x416170A4u, 0x41A00000u},
    {0x3DCCCCCDu, 800, 0x3DCCCCCDu, 0x40A33333u, 0x4161999Au, 0x41A0CCCDu},
    {0x3DCCCCCDu, 1599, 0x410170A4u, 0x415170A4u, 0x41B0B852u, 0x42C80000u},
    {0x3DCCCCCDu, 1234, 0x408E147Bu, 0x41170A3Du, 0x4193851Fu, 0x427E0000u},
    {0x449A5225u, 0, 0x44995225u, 0x4499F225u, 0x449B1225u, 0x4492D225u},
    {0x449A5225u, 799, 0x449A51D3u, 0x449AF1D3u, 0x449C11D3u, 0x449CCEF2u},
    {0x449A5225u, 800, 0x449A5225u, 0x449AF225u, 0x449C1225u, 0x449CD225u},
    {0x449A5225u, 1599, 0x449B51D3u, 0x449BF1D3u, 0x449D11D3u, 0x44A6CEF2u},
    {0x449A5225u, 1234, 0x449ADD06u, 0x449B7D06u, 0x449C9D06u, 0x44A23EF2u},
};

// The percentage is cut down, not rounded: 25% of 999 is 249.75, giving 249. The minimum then wins
// even above the maximum: 50% of 300 is 150, giving 500.
struct Restore { uint32_t pct, minimum, maximum, restore; };
// {pct, minimum, maximum health, restore}
inline constexpr Restore kRestores[] = {
    {25, 100, 300, 100},
    {50, 500, 300, 500},
    {75, 1000, 3000, 2250},
    {25, 100, 999, 249},
    {75, 1000, 65535, 49151},
    {50, 500, 1001, 500},
    {25, 100, 0, 100},
};

// Valid only with 0.35 and 80.0 planted as the two doubles: s = 26 gives 0.35 + 0.325 = 0.675.
struct SizeRow { int32_t s; uint32_t size; };
// {s, D(b) + s/D(q)}
inline constexpr SizeRow kSizes[] = {
    {0, 0x3EB33333u},
    {13, 0x3F033333u},
    {26, 0x3F2CCCCDu},
    {39, 0x3F566666u},
};

// c is a divisor, so the rows start at 1: c = 1 gives 0.25, c = 25 gives 0.01.
struct BeamRow { int32_t c; uint32_t width; };
// {c, 1.5 / (6.0 c)}
inline constexpr BeamRow kBeamWidths[] = {
    {1, 0x3E800000u},
    {13, 0x3C9D89D9u},
    {25, 0x3C23D70Au},
    {37, 0x3BDD67C9u},
    {49, 0x3BA72F05u},
};

}  // namespace gametest::scene_golden
