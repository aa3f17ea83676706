// Expected values come from the MIPS oracle (trunc.w.s / round.w.s under qemu)
// and, for division by zero, from the VR4300's documented answer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/support/mips_math.h"

namespace {
using namespace game::mips;

struct ConversionCase {
    float in;
    uint32_t trunc, round;
};

TEST(MipsMath, FloatToWordMatchesTheFpu) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN, infinities and values outside the signed range give 0x7FFFFFFF whatever their sign, so
    // -3e9 does not become INT32_MIN. 2147483520 is the largest float below 2^31. Halves round to
    // even: 2.5 gives 2, 3.5 gives 4.
    const ConversionCase cases[] = {
        {nan, 0x7FFFFFFF, 0x7FFFFFFF},          {-nan, 0x7FFFFFFF, 0x7FFFFFFF},
        {3e9f, 0x7FFFFFFF, 0x7FFFFFFF},         {-3e9f, 0x7FFFFFFF, 0x7FFFFFFF},
        {inf, 0x7FFFFFFF, 0x7FFFFFFF},          {-inf, 0x7FFFFFFF, 0x7FFFFFFF},
        {2147483520.0f, 0x7FFFFF80, 0x7FFFFF80}, {-2147483648.0f, 0x80000000, 0x80000000},
        {2.5f, 2, 2},                           {3.5f, 3, 4},
        {-2.5f, 0xFFFFFFFE, 0xFFFFFFFE},        {-0.5f, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<uint32_t>(trunc_w(c.in)), c.trunc) << c.in;
        EXPECT_EQ(static_cast<uint32_t>(round_w(c.in)), c.round) << c.in;
        EXPECT_EQ(static_cast<uint32_t>(trunc_w(static_cast<double>(c.in))), c.trunc) << c.in;
    }
    // Doubles, since a float would round 2147483647.9 up to 2^31. The range applies to the
    // truncated value, so this input still fits.
    EXPECT_EQ(trunc_w(2147483647.9), 0x7FFFFFFF);
    EXPECT_EQ(trunc_w(-2147483648.9), -2147483647 - 1);  // truncates to INT_MIN, in range
    EXPECT_EQ(trunc_w(2147483648.0), 0x7FFFFFFF);
    EXPECT_EQ(floor_w(-1.5f), -2);
    EXPECT_EQ(ceil_w(-1.5f), -1);
    EXPECT_EQ(trunc_l(1e30), kInvalidL);
    EXPECT_EQ(trunc_uw(3e9f), 3000000000u);
}

// lo holds the quotient, hi the remainder with the dividend's sign. Division by zero leaves the
// dividend in hi, and lo is -1 for 7 but 1 for -7.
TEST(MipsMath, DivisionGivesTheHardwareResults) {
    EXPECT_EQ(div_s32(7, 2).lo, 3);
    EXPECT_EQ(div_s32(-7, 2).hi, -1);
    EXPECT_EQ(div_s32(7, 0).lo, -1);
    EXPECT_EQ(div_s32(7, 0).hi, 7);
    EXPECT_EQ(div_s32(-7, 0).lo, 1);
    EXPECT_EQ(div_s32(-7, 0).hi, -7);
    // The quotient 2^31 does not fit and wraps to INT32_MIN; plain C++ division would be undefined
    // here.
    EXPECT_EQ(div_s32(INT32_MIN, -1).lo, INT32_MIN);
    EXPECT_EQ(div_s32(INT32_MIN, -1).hi, 0);
    EXPECT_EQ(div_u32(7, 0).lo, 0xFFFFFFFFu);
    EXPECT_EQ(div_u32(7, 0).hi, 7u);
    EXPECT_EQ(div_u64(0x100000005ull, 0x10).hi, 5u);
    EXPECT_EQ(div_u64(9, 0).hi, 9u);
}

// Word shifts use count & 31, doubleword shifts count & 63: 33 and 65 both shift by 1, and 32
// leaves the value unchanged.
TEST(MipsMath, VariableShiftsUseTheLowBitsOfTheCount) {
    EXPECT_EQ(sllv(1, 33), 2u);
    EXPECT_EQ(sllv(1, 32), 1u);
    EXPECT_EQ(srlv(0x80000000u, 63), 1u);
    EXPECT_EQ(srav(-8, 33), -4);
    EXPECT_EQ(dsllv(1, 65), 2u);
}

TEST(MipsMathDeathTest, CheckedDivisionByZeroTakesTheBreakExit) {
    EXPECT_EXIT(div_checked(1, 0, 0x80001234), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(div_checked(9, 3, 0x80001234), 3);
    EXPECT_EQ(rem_checked(9, 4, 0x80001234), 1);
}

}  // namespace
