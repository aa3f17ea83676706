/*
 * Tables of inputs and expected outputs for six motion formulas: falling speed, turning, steering,
 * a sector test, flying pieces and a fade. Except for the fade's step, floating-point values are
 * held as 32-bit patterns, so a comparison sees a difference in the last bit that a printed
 * decimal could hide. Headings run in units of 8192 to a full turn, as the wrapping rows of the
 * turn table show. The tables are independent of each other and constant. A row makes sense only
 * as a whole, because its outputs belong to exactly the inputs beside it, or to its row number.
 */
#pragma once
// Golden rows printed by tests/game/oracle/object_motion_oracle.c under the MIPS
// oracle (../shared/tools/mips-oracle): the formulas bit for bit as compiled for MIPS.
#include <cstdint>

namespace gametest::motion_golden {

// Each gravity unit takes 0.04 off vy, and the result is held at -10 or above. A negative result
// nearer to zero than m is pushed out to -m, while zero and positive results stay. With gravity
// 25, vy 0.8 falls to -0.2 and becomes -0.5 for m 0.5 or -1.0 for m 1.0.
struct Fall { uint8_t gravity; uint32_t vy, m, out; };
// fall: gravity, vy, m -> vy
inline constexpr Fall kFall[] = {
    {0, 0xC1280000u, 0x3F000000u, 0xC1200000u},
    {0, 0xC1280000u, 0x3F800000u, 0xC1200000u},
    {0, 0xC1200000u, 0x3F000000u, 0xC1200000u},
    {0, 0xC1200000u, 0x3F800000u, 0xC1200000u},
    {0, 0xC11FD70Au, 0x3F000000u, 0xC11FD70Au},
    {0, 0xC11FD70Au, 0x3F800000u, 0xC11FD70Au},
    {0, 0xC1180000u, 0x3F000000u, 0xC1180000u},
    {0, 0xC1180000u, 0x3F800000u, 0xC1180000u},
    {0, 0xBF8CCCCDu, 0x3F000000u, 0xBF8CCCCDu},
    {0, 0xBF8CCCCDu, 0x3F800000u, 0xBF8CCCCDu},
    {0, 0xBF800000u, 0x3F000000u, 0xBF800000u},
    {0, 0xBF800000u, 0x3F800000u, 0xBF800000u},
    {0, 0xBF7D70A4u, 0x3F000000u, 0xBF7D70A4u},
    {0, 0xBF7D70A4u, 0x3F800000u, 0xBF800000u},
    {0, 0xBF000000u, 0x3F000000u, 0xBF000000u},
    {0, 0xBF000000u, 0x3F800000u, 0xBF800000u},
    {0, 0xBEFAE148u, 0x3F000000u, 0xBF000000u},
    {0, 0xBEFAE148u, 0x3F800000u, 0xBF800000u},
    {0, 0xBE4CCCCDu, 0x3F000000u, 0xBF000000u},
    {0, 0xBE4CCCCDu, 0x3F800000u, 0xBF800000u},
    {0, 0x00000000u, 0x3F000000u, 0x00000000u},
    {0, 0x00000000u, 0x3F800000u, 0x00000000u},
    {0, 0x3E4CCCCDu, 0x3F000000u, 0x3E4CCCCDu},
    {0, 0x3E4CCCCDu, 0x3F800000u, 0x3E4CCCCDu},
    {0, 0x3F4CCCCDu, 0x3F000000u, 0x3F4CCCCDu},
    {0, 0x3F4CCCCDu, 0x3F800000u, 0x3F4CCCCDu},
    {0, 0x3F800000u, 0x3F000000u, 0x3F800000u},
    {0, 0x3F800000u, 0x3F800000u, 0x3F800000u},
    {1, 0xC1280000u, 0x3F000000u, 0xC1200000u},
    {1, 0xC1280000u, 0x3F800000u, 0xC1200000u},
    {1, 0xC1200000u, 0x3F000000u, 0xC1200000u},
    {1, 0xC1200000u, 0x3F800000u, 0xC1200000u},
    {1, 0xC11FD70Au, 0x3F000000u, 0xC1200000u},
    {1, 0xC11FD70Au, 0x3F800000u, 0xC1200000u},
    {1, 0xC1180000u, 0x3F000000u, 0xC118A3D7u},
    {1, 0xC1180000u, 0x3F800000u, 0xC118A3D7u},
    {1, 0xBF8CCCCDu, 0x3F000000u, 0xBF91EB85u},
    {1, 0xBF8CCCCDu, 0x3F800000u, 0xBF91EB85u},
    {1, 0xBF800000u, 0x3F000000u, 0xBF851EB8u},
    {1, 0xBF800000u, 0x3F800000u, 0xBF851EB8u},
    {1, 0xBF7D70A4u, 0x3F000000u, 0xBF83D70Au},
    {1, 0xBF7D70A4u, 0x3F800000u, 0xBF83D70Au},
    {1, 0xBF000000u, 0x3F000000u, 0xBF0A3D71u},
    {1, 0xBF000000u, 0x3F800000u, 0xBF800000u},
    {1, 0xBEFAE148u, 0x3F000000u, 0xBF07AE15u},
    {1, 0xBEFAE148u, 0x3F800000u, 0xBF800000u},
    {1, 0xBE4CCCCDu, 0x3F000000u, 0xBF000000u},
    {1, 0xBE4CCCCDu, 0x3F800000u, 0xBF800000u},
    {1, 0x00000000u, 0x3F000000u, 0xBF000000u},
    {1, 0x00000000u, 0x3F800000u, 0xBF800000u},
    {1, 0x3E4CCCCDu, 0x3F000000u, 0x3E23D70Au},
    {1, 0x3E4CCCCDu, 0x3F800000u, 0x3E23D70Au},
    {1, 0x3F4CCCCDu, 0x3F000000u, 0x3F428F5Cu},
    {1, 0x3F4CCCCDu, 0x3F800000u, 0x3F428F5Cu},
    {1, 0x3F800000u, 0x3F000000u, 0x3F75C28Fu},
    {1, 0x3F800000u, 0x3F800000u, 0x3F75C28Fu},
    {25, 0xC1280000u, 0x3F000000u, 0xC1200000u},
    {25, 0xC1280000u, 0x3F800000u, 0xC1200000u},
    {25, 0xC1200000u, 0x3F000000u, 0xC1200000u},
    {25, 0xC1200000u, 0x3F800000u, 0xC1200000u},
    {25, 0xC11FD70Au, 0x3F000000u, 0xC1200000u},
    {25, 0xC11FD70Au, 0x3F800000u, 0xC1200000u},
    {25, 0xC1180000u, 0x3F000000u, 0xC1200000u},
    {25, 0xC1180000u, 0x3F800000u, 0xC1200000u},
    {25, 0xBF8CCCCDu, 0x3F000000u, 0xC0066666u},
    {25, 0xBF8CCCCDu, 0x3F800000u, 0xC0066666u},
    {25, 0xBF800000u, 0x3F000000u, 0xC0000000u},
    {25, 0xBF800000u, 0x3F800000u, 0xC0000000u},
    {25, 0xBF7D70A4u, 0x3F000000u, 0xBFFEB852u},
    {25, 0xBF7D70A4u, 0x3F800000u, 0xBFFEB852u},
    {25, 0xBF000000u, 0x3F000000u, 0xBFC00000u},
    {25, 0xBF000000u, 0x3F800000u, 0xBFC00000u},
    {25, 0xBEFAE148u, 0x3F000000u, 0xBFBEB852u},
    {25, 0xBEFAE148u, 0x3F800000u, 0xBFBEB852u},
    {25, 0xBE4CCCCDu, 0x3F000000u, 0xBF99999Au},
    {25, 0xBE4CCCCDu, 0x3F800000u, 0xBF99999Au},
    {25, 0x00000000u, 0x3F000000u, 0xBF800000u},
    {25, 0x00000000u, 0x3F800000u, 0xBF800000u},
    {25, 0x3E4CCCCDu, 0x3F000000u, 0xBF4CCCCDu},
    {25, 0x3E4CCCCDu, 0x3F800000u, 0xBF800000u},
    {25, 0x3F4CCCCDu, 0x3F000000u, 0xBF000000u},
    {25, 0x3F4CCCCDu, 0x3F800000u, 0xBF800000u},
    {25, 0x3F800000u, 0x3F000000u, 0x00000000u},
    {25, 0x3F800000u, 0x3F800000u, 0x00000000u},
};

// The difference target minus current, taken modulo 8192, picks the way: up to 4095 turns upwards
// (result 1), from 4096 on downwards (result 2). Result 0 needs a remaining difference strictly
// below maximum, so a step that lands exactly on the target still reports 1 or 2. From -8000
// towards 100 by 30, the difference is 8100, so the heading goes down to -8030 and wraps to 162.
struct Turn { int32_t target, current, maximum; uint32_t result; int32_t heading; };
// turn: target, current, maximum -> result, heading
inline constexpr Turn kTurn[] = {
    {100, 100, 0, 1, 100},
    {100, 100, 1, 0, 100},
    {4195, 100, 50, 1, 150},
    {4195, 100, 4095, 1, 4195},
    {4195, 100, 4096, 0, 4195},
    {4196, 100, 50, 2, 50},
    {4196, 100, 4096, 2, 4196},
    {4196, 100, 4097, 0, 4196},
    {8191, 0, 1, 2, 8191},
    {8191, 0, 2, 0, 8191},
    {0, 8191, 1, 1, 0},
    {0, 8191, 2, 0, 0},
    {100, -8000, 30, 2, 162},
    {5000, 200, 0, 2, 200},
    {50, 8100, 100, 1, 8},
    {3000, 1000, -5, 1, 995},
    {3000, 1000, 2000, 1, 3000},
    {3000, 1000, 2001, 0, 3000},
    {1000, 3000, 2000, 2, 1000},
};

// The row number stands in for the position, target and speed, which are not stored here, so
// whoever reads the table must keep its inputs in the same order. Result 0 goes with a velocity of
// all zeros; row 5 shows a moving case, with velocity (3, 0, 4), which has length 5.
struct Steer { int row; uint32_t v[3], p[3]; uint32_t result; };
// steer: p[3], t[3], speed -> v[3], p[3], result (3D)
inline constexpr Steer kSteer[] = {
    {0, {0x3F800000u, 0x00000000u, 0x00000000u}, {0x00000000u, 0x00000000u, 0x00000000u}, 1},
    {1, {0x400A380Du, 0x3F8A380Du, 0xBF25DCDCu}, {0x00000000u, 0x00000000u, 0x00000000u}, 1},
    {2, {0x00000000u, 0x00000000u, 0x00000000u}, {0x3F800000u, 0x3F800000u, 0x3F800000u}, 0},
    {3, {0x00000000u, 0x00000000u, 0x00000000u}, {0x3FC00000u, 0x40000000u, 0xC0400000u}, 0},
    {4, {0x00000000u, 0x00000000u, 0x00000000u}, {0x3FC00000u, 0x40000000u, 0xC0400000u}, 0},
    {5, {0x40400000u, 0x00000000u, 0x40800000u}, {0x00000000u, 0x00000000u, 0x00000000u}, 1},
    {6, {0x40853A6Cu, 0x3F423969u, 0xBFC3D454u}, {0x3DCCCCCDu, 0xC0E9999Au, 0x414E6666u}, 1},
    {7, {0xBC75C1C6u, 0x00000000u, 0x403FFF62u}, {0x42C80000u, 0x42480000u, 0xC1A00000u}, 1},
    {8, {0x41200000u, 0x3A83126Fu, 0x00000000u}, {0xC0A00000u, 0x00000000u, 0x00000000u}, 1},
    {9, {0x00000000u, 0x00000000u, 0x40000000u}, {0x00000000u, 0x00000000u, 0x00000000u}, 1},
};

// The rows sit on the edges of the accepted range. With the directions and the flag at 0, heading
// 5120 is accepted and 5121 refused, which is 1024 units past the opposite heading 4096. With the
// flag at 1, s and m change together between the 512 and 513 rows, so that pair does not tell
// which of them caused the refusal.
struct Sector { int32_t dir_a, s, m, heading; uint8_t flag; uint32_t result; };
// sector: dirA, s raw, m raw, heading, flag -> result
inline constexpr Sector kSector[] = {
    {0, 0, 0, 4096, 0, 1},
    {0, 0, 0, 5120, 0, 1},
    {0, 0, 0, 5121, 0, 0},
    {0, 512, 0, 0, 1, 1},
    {0, 513, 513, 0, 1, 0},
    {0, 8000, 8000, 4000, 0, 1},
    {6000, 6100, 5900, 1800, 0, 0},
    {6000, 6000, 100, 0, 1, 0},
    {4096, 4096, 4096, 0, 0, 1},
    {4095, 4095, 4095, 8191, 0, 1},
    {100, 7900, 200, 3000, 0, 0},
};

// Position and angles grow linearly with frames, and the angles are not wrapped. For index 1, ay
// gains 54 a frame, so 62 frames give 4096 + 3348 = 7444. Directions come round again with the
// index: 19 and 38 both have x 0, and 77 repeats the row of 1.
struct Piece { int32_t index, frames; uint32_t x, y, z; int16_t ax, ay, az; };
// pieces: i, frames -> x, y, z, ax, ay, az (from angles 0, 0x1000, 0)
inline constexpr Piece kPiece[] = {
    {1, 1, 0x3EA5D0E5u, 0x3F7233F4u, 0x3F800000u, 13, 4150, 54},
    {1, 62, 0x41A0A261u, 0x426AA25Cu, 0x42780000u, 806, 7444, 3348},
    {2, 1, 0x3F1D3084u, 0x3F4A0EDCu, 0x3F800000u, 26, 4145, 49},
    {2, 62, 0x421846FDu, 0x4243BE5Eu, 0x42780000u, 1612, 7134, 3038},
    {19, 1, 0x00000000u, 0x3F800000u, 0x3F800000u, -56, 4096, 0},
    {19, 62, 0x00000000u, 0x42780000u, 0x42780000u, -3472, 4096, 0},
    {37, 1, 0xBEA68F12u, 0x3F721352u, 0x3F800000u, 13, 4041, -54},
    {37, 62, 0xC1A15A9Bu, 0x426A82B3u, 0x42780000u, 806, 686, -3348},
    {38, 1, 0x00000000u, 0x3F800000u, 0x3F800000u, 0, 4040, -56},
    {38, 62, 0x00000000u, 0x42780000u, 0x42780000u, 0, 624, -3472},
    {77, 1, 0x3EA5D0E5u, 0x3F7233F4u, 0x3F800000u, 13, 4150, 54},
    {77, 62, 0x41A0A261u, 0x426AA25Cu, 0x42780000u, 806, 7444, 3348},
};

// The level starts at 127 and loses step each frame until it is below zero; alpha is twice the
// level, cut to an integer. Step 1.5 gives 254, then 251, and after 85 frames a level of -0.5. For
// step 0.7 the final level is about -0.3998 instead of -0.4, so the row also pins the rounding
// gathered on the way.
struct Fade { double step; int32_t frames, first, second, last; uint32_t level; };
// fade: step -> frames, first alphas, last alpha
inline constexpr Fade kFade[] = {
    {1.5, 85, 254, 251, 2, 0xBF000000u},
    {0.69999999999999996, 182, 254, 252, 0, 0xBECCAF34u},
    {2, 64, 254, 250, 2, 0xBF800000u},
};

}  // namespace gametest::motion_golden
