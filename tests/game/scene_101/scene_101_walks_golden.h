#pragma once
// Scene 101's later cuts on MIPS (tests/game/oracle/scene_101_walks_oracle.c,
// run with tools/mips-oracle): the kind-50 members' float turn, walk plans and
// half turn, the turning lights' direction bytes and cut 4's colour bytes.
// The 0 / 0 row: the MIPS float is its quiet NaN 0x7FBFFFFF (the host's NaN
// has other bits: that row compares as NaN).
#include <cstdint>

namespace scene_101_walks_golden {

// Heading h, then trunc(-86.0 / 15.0 + h) as a halfword.
inline constexpr int16_t kFloatTurn[][2] = {{2958, 2952}, {2952, 2946}, {3, -2}, {-100, -105}, {-32768, 32763}, {0, -5}};
// walk_plan: target, field, n, the word (bits).
inline constexpr uint32_t kWalkPlan[][4] = {
    {0x41FC0000u, 0x3FC00000u, 0x42700000u, 0x3F000000u}, {0xC1F00000u, 0xC1300000u, 0x42700000u, 0xBEA22222u},
    {0x41FC0000u, 0x45A00000u, 0x42700000u, 0xC2A99DDEu}, {0x3DCCCCCDu, 0xBE4CCCCDu, 0x42700000u, 0x3BA3D70Bu},
    {0x40A00000u, 0x3F800000u, 0x00000000u, 0x7F800000u}, {0x00000000u, 0x00000000u, 0x00000000u, 0x7FBFFFFFu},
};
// The half turn: 91 a frame (n = 45.0), heading before and after.
inline constexpr int32_t kHalfTurnStep = 91;
inline constexpr int16_t kHalfTurn[][2] = {{4915, 5006}, {32700, -32745}, {32676, 32767}, {-91, 0}};
// Direction bytes of cos 0, sin 0, cos pi/2, sin pi/2 (single, x 80.0) and of a sine of -0.51.
inline constexpr int8_t kDirections[] = {80, 0, 0, 80, -40};
// Colour bytes of D x 100.0 for D = -0.5, 0.999, 2.55, 2.56 and 0.25 (green).
inline constexpr uint8_t kColours[] = {255, 99, 254, 0, 25};

}  // namespace scene_101_walks_golden
