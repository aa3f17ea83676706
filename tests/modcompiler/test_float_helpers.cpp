// The conversion helpers in each rounding mode, FCSR through get_cop1_cs and
// set_cop1_cs, and the results for NaN and out-of-range values.

#include "modcompiler/translate/float_helpers.h"
#include "runtime/cop1_cs.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace {

using namespace N64Vuderu;

// Restores the host's default mode whatever a test left.
class FloatHelpers : public testing::Test {
protected:
    void TearDown() override { std::fesetround(FE_TONEAREST); }
};

TEST_F(FloatHelpers, Cop1csKeepsOnlyTheRoundingMode) {
    EXPECT_EQ(get_cop1_cs(), 0u);  // the default mode, never set
    set_cop1_cs(0xFFFFFFFF);
    EXPECT_EQ(get_cop1_cs(), 3u);
    EXPECT_EQ(std::fegetround(), FE_DOWNWARD);
    const int host_modes[4] = {FE_TONEAREST, FE_TOWARDZERO, FE_UPWARD, FE_DOWNWARD};
    for (uint32_t mode = 0; mode < 4; ++mode) {
        set_cop1_cs(0x01000F00 | mode);  // flush-to-zero, enables, condition: ignored
        EXPECT_EQ(std::fegetround(), host_modes[mode]);
        EXPECT_EQ(get_cop1_cs(), mode);
    }
}

TEST_F(FloatHelpers, CurrentModeConversions) {
    struct Row {
        uint32_t mode;
        float in;
        int32_t out;
    };
    const Row rows[] = {{1, 2.7f, 2}, {1, -2.7f, -2}, {0, 2.7f, 3}, {0, -2.7f, -3}, {0, 2.5f, 2},
                        {2, 2.1f, 3}, {2, -2.9f, -2}, {3, 2.9f, 2},  {3, -2.1f, -3}};
    for (const Row& r : rows) {
        set_cop1_cs(r.mode);
        SCOPED_TRACE(r.mode);
        EXPECT_EQ(convert_w_from_s(r.in), r.out) << r.in;
        EXPECT_EQ(convert_w_from_d(r.in), r.out) << r.in;
        EXPECT_EQ(convert_l_from_s(r.in), r.out) << r.in;
        EXPECT_EQ(convert_l_from_d(r.in), r.out) << r.in;
    }
}

TEST_F(FloatHelpers, RoundCeilFloorIgnoreTheMode) {
    for (uint32_t mode = 0; mode < 4; ++mode) {
        set_cop1_cs(mode);
        SCOPED_TRACE(mode);
        EXPECT_EQ(round_w_from_s(2.5f), 3);
        EXPECT_EQ(round_w_from_s(-2.5f), -3);
        EXPECT_EQ(round_w_from_d(-2.5), -3);
        EXPECT_EQ(round_l_from_s(2.5f), 3);
        EXPECT_EQ(round_l_from_d(0.5), 1);
        EXPECT_EQ(ceil_w_from_s(-0.5f), 0);
        EXPECT_EQ(ceil_w_from_d(1.25), 2);
        EXPECT_EQ(ceil_l_from_s(-1.5f), -1);
        EXPECT_EQ(ceil_l_from_d(7.0000001), 8);
        EXPECT_EQ(floor_w_from_d(-0.5), -1);
        EXPECT_EQ(floor_w_from_s(1.75f), 1);
        EXPECT_EQ(floor_l_from_s(-0.25f), -1);
        EXPECT_EQ(floor_l_from_d(-1e12 - 0.5), -1000000000001LL);
    }
}

// NaN and out-of-range values: the integer minimum in every W and L conversion,
// as the inline truncation gives (not a narrowed 64-bit long).
TEST_F(FloatHelpers, NanAndOutOfRangeGiveTheIntegerMinimum) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double bad_w[] = {3e9, -3e9, 2147483648.0, nan, INFINITY, -INFINITY};
    for (double v : bad_w) {
        SCOPED_TRACE(v);
        const float f = static_cast<float>(v);
        for (int32_t got : {convert_w_from_s(f), convert_w_from_d(v), round_w_from_s(f), round_w_from_d(v),
                            ceil_w_from_s(f), ceil_w_from_d(v), floor_w_from_s(f), floor_w_from_d(v)})
            EXPECT_EQ(got, INT32_MIN);
    }
    const double bad_l[] = {1e19, -1e19, 9223372036854775808.0, nan, INFINITY};
    for (double v : bad_l) {
        SCOPED_TRACE(v);
        const float f = static_cast<float>(v);
        for (int64_t got : {convert_l_from_s(f), convert_l_from_d(v), round_l_from_s(f), round_l_from_d(v),
                            ceil_l_from_s(f), ceil_l_from_d(v), floor_l_from_s(f), floor_l_from_d(v)})
            EXPECT_EQ(got, INT64_MIN);
    }
    // The edges that still fit.
    EXPECT_EQ(convert_w_from_d(-2147483648.0), INT32_MIN);
    EXPECT_EQ(convert_w_from_d(2147483647.0), INT32_MAX);
    EXPECT_EQ(floor_w_from_d(2147483647.9), INT32_MAX);
    EXPECT_EQ(convert_l_from_d(3e9), 3000000000LL);  // a 64-bit result keeps what a 32-bit one cannot
}

}  // namespace
