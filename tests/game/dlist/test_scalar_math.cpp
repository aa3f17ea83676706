// The display-list builder's scalar math: the continued-fraction arctangent,
// the periodic and centred wraps (golden values from
// oracle/scalar_math_oracle.c run through the MIPS oracle), and the integer
// and fraction split with the floor and ceiling built on it.
#include <bit>
#include <cmath>

#include "game/vram/dlist.h"
#include "tests/game/game_fixture.h"

namespace {

using game::vram::double_ceil;
using game::vram::double_floor;
using game::vram::double_modf;
using game::vram::float_atan;
using game::vram::float_wrap;
using game::vram::float_wrap_centered;

constexpr double kHalfPi = 1.5707963267948966, kPi = 3.141592653589793, kTwoPi = 6.283185307179586;

class ScalarMath : public gametest::GameTest {
protected:
    void SetUp() override {
        const std::pair<uint32_t, double> data[] = {
            {0x8004C810, kHalfPi}, {0x8004C818, -kHalfPi}, {0x8004C848, kTwoPi}, {0x8004C850, kTwoPi},
            {0x8004C858, -kPi},    {0x8004C860, kPi},      {0x8004C868, kTwoPi}, {0x8004C870, kPi},
            {0x8004C878, kTwoPi}};
        for (const auto& [a, v] : data) {
            const uint64_t b = std::bit_cast<uint64_t>(v);
            mem().u32(a, static_cast<uint32_t>(b >> 32)).u32(a + 4, static_cast<uint32_t>(b));
        }
    }
    uint32_t single(uint32_t routine, float x) {
        ctx().f12.fl = x;
        run(routine);
        return std::bit_cast<uint32_t>(ctx().f0.fl);
    }
    double twice(uint32_t routine, double x, uint32_t out = 0) {
        ctx().f12.d = x;
        run(routine, 0, 0, out);
        return ctx().f0.d;
    }
    double f64(uint32_t a) { return std::bit_cast<double>((uint64_t{mem().u32(a)} << 32) | mem().u32(a + 4)); }
};

TEST_F(ScalarMath, ArctangentMatchesTheOracle) {
    const std::pair<float, uint32_t> cases[] = {{1.0f, 0x3F490FDB}, {-1.0f, 0xBF490FDB}, {2.0f, 0x3F8DB70D},
                                                {0.5f, 0x3EED6338}, {-7.25f, 0xBFB78478}, {0.1f, 0x3DCC1F14}};
    for (const auto& [x, want] : cases) EXPECT_EQ(single(float_atan, x), want) << x;
}

TEST_F(ScalarMath, WrapMatchesTheOracle) {
    const std::pair<float, uint32_t> cases[] = {
        {-6.2831855f, 0x40C90FDA},  // -P: n = -1, k = -2, the result P and not 0
        {7.0f, 0x3F37812B},         {-0.5f, 0x40B90FDB}, {100.0f, 0x40B81231},
        {300000.0f, 0x48C9103C},    // k reduced to 16 bits: not in one period
        {3.0f, std::bit_cast<uint32_t>(3.0f)},  // the fast path
    };
    for (const auto& [x, want] : cases) EXPECT_EQ(single(float_wrap, x), want) << x;
    // The fast path ends below its bound: with a bound of 8, 8 itself is reduced.
    const uint64_t bound = std::bit_cast<uint64_t>(8.0);
    mem().u32(0x8004C848, static_cast<uint32_t>(bound >> 32)).u32(0x8004C84C, static_cast<uint32_t>(bound));
    EXPECT_EQ(single(float_wrap, 7.5f), std::bit_cast<uint32_t>(7.5f));
    EXPECT_EQ(single(float_wrap, 8.0f), std::bit_cast<uint32_t>(static_cast<float>(8.0 - kTwoPi)));
}

TEST_F(ScalarMath, CentredWrap) {
    struct Case {
        float x, want;
    };
    const Case cases[] = {
        {1.0f, 1.0f},            // inside [-pi, pi)
        {-3.0f, -3.0f},
        {4.0f, static_cast<float>(4.0f - kTwoPi)},   // at or above pi: less 2 pi, no wrap
        {-4.0f, std::bit_cast<float>(0u)},           // replaced below
        {7.0f, 0.0f},
    };
    // -4 wraps to -4 + 2 pi (< pi, kept); 7 wraps to 7 - 2 pi.
    ctx().f12.fl = -4.0f;
    run(float_wrap);
    const float minus4 = ctx().f0.fl;
    ctx().f12.fl = 7.0f;
    run(float_wrap);
    const float seven = ctx().f0.fl;
    for (const Case& c : cases) {
        const float want = c.x == -4.0f ? minus4 : c.x == 7.0f ? seven : c.want;
        EXPECT_EQ(single(float_wrap_centered, c.x), std::bit_cast<uint32_t>(want)) << c.x;
    }
    EXPECT_GT(minus4, 0.0f);
    EXPECT_LT(minus4, static_cast<float>(kPi));
}

TEST_F(ScalarMath, ModfFloorAndCeiling) {
    constexpr uint32_t kOut = 0x80200000;
    EXPECT_EQ(twice(double_modf, -2.75, kOut), -0.75);
    EXPECT_EQ(f64(kOut), -2.0);
    EXPECT_EQ(twice(double_modf, 0.5, kOut), 0.5);
    EXPECT_EQ(f64(kOut), 0.0);
    // |x| of 2^31 and more: the conversion's invalid result 0x7FFFFFFF.
    EXPECT_EQ(twice(double_modf, 3.0e9, kOut), 3.0e9 - 2147483647.0);
    EXPECT_EQ(f64(kOut), 2147483647.0);
    struct Case {
        uint32_t routine;
        double x, want;
    };
    const Case cases[] = {
        {double_floor, -2.5, -3.0}, {double_floor, -2.0, -2.0}, {double_floor, 2.5, -2.0},  // x >= 0: the part of -x
        {double_ceil, 2.5, 3.0},    {double_ceil, 2.0, 2.0},    {double_ceil, -2.5, 2.0},
    };
    for (const Case& c : cases) EXPECT_EQ(twice(c.routine, c.x), c.want) << c.x;
}

}  // namespace
