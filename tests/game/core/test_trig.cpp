/*
 * Runs the sine, cosine, arc tangent, arc sine and arc cosine routines on planted tables, in units
 * of 8192 to a full turn. SetUp plants the tables; the small wrappers load the argument registers,
 * run a routine and hand back f0 or the integer result. The tests then feed one wrapper's output
 * into another, so forward and inverse routines check each other. ArcTangentEdges overwrites table
 * entries between its checks, so their order matters.
 */
#include <cmath>

#include "game/support/routine.h"
#include "game/vram/core.h"
#include "tests/game/game_fixture.h"
#include "tests/game/trig_tables.h"

namespace {
using gametest::GameTest;
namespace vram = game::vram;

constexpr auto* bits = &game::f32_bits;

class Trig : public GameTest {
protected:
    void SetUp() override {
        gametest::plant_trig_tables(mem());
    }
    float sin_of(uint32_t a) { run(vram::angle_sin, a); return ctx().f0.fl; }
    float cos_of(uint32_t a) { run(vram::angle_cos, a); return ctx().f0.fl; }
    // The angle grows from the y axis towards x: (0, 1) is near 0 and (1, 0) near 2048, so a sine
    // goes in as x and a cosine as y.
    uint32_t atan2_of(float x, float y) {
        ctx().f12.fl = x;
        ctx().f14.fl = y;
        return run(vram::angle_atan2);
    }
    int32_t asin_of(float s) { ctx().f12.fl = s; return static_cast<int32_t>(run(vram::angle_asin)); }
    int32_t acos_of(float c) { ctx().f12.fl = c; return static_cast<int32_t>(run(vram::angle_acos)); }
};

TEST_F(Trig, SineAndCosineTableRules) {
    using gametest::table_sine;
    // Angles wrap at 8192: 0x2005 is 8192 + 5, and 0xFFFFFFFF acts as -1.
    EXPECT_EQ(bits(sin_of(0x2005)), bits(sin_of(5)));
    EXPECT_EQ(bits(sin_of(0xFFFFFFFF)), bits(-table_sine(1)));
    EXPECT_EQ(bits(sin_of(4096)), 0x80000000u);  // -S[0]: negative zero
    EXPECT_EQ(bits(cos_of(2048)), 0x80000000u);
    EXPECT_EQ(bits(sin_of(2048)), bits(table_sine(2048)));
    // Cosine is sine a quarter turn on: 6151 + 2048 = 8199, which wraps to 7.
    EXPECT_EQ(bits(cos_of(6144 + 7)), bits(table_sine(7)));
}

TEST_F(Trig, IdentitiesOverEveryAngle) {
    for (uint32_t b = 0; b < 8192; ++b) {
        const float s = sin_of(b), c = cos_of(b);
        ASSERT_EQ(bits(c), bits(sin_of(b + 2048))) << b;
        // Compared as floats, not bits: at b = 0 this sets 0.0 against -0.0, which are equal but
        // differ in the sign bit.
        ASSERT_EQ(s, -sin_of(8192 - b)) << b;
        ASSERT_EQ(c, cos_of(8192 - b)) << b;
        ASSERT_NEAR(s * s + c * c, 1.0f, 2e-7f) << b;
        ASSERT_NEAR(s, std::sin(b * 2.0 * M_PI / 8192.0), 1e-7) << b;
        const uint32_t back = atan2_of(s, c);
        // Wraps the difference into -4096..4095, so 8191 coming back for 0 counts as -1 and not as
        // 8191.
        const int32_t diff = static_cast<int32_t>((back - b + 4096) & 0x1FFF) - 4096;
        ASSERT_LE(std::abs(diff), 1) << b << " came back as " << back;
        ASSERT_LT(back, 8192u);
    }
}

TEST_F(Trig, ArcSineAndArcCosineAreSymmetric) {
    unsigned boundary = 0;
    for (uint32_t b = 0; b <= 2048; ++b) {
        const float s = sin_of(b);
        const int32_t a = asin_of(s);
        // Odd-symmetric but for the one boundary the step rules treat apart:
        // 1023 steps up to 1024, while -1024 steps up to -1023.
        if (a == 1024 && asin_of(-s) == -1023) {
            ++boundary;
        } else {
            ASSERT_EQ(asin_of(-s), -a) << b;
        }
        ASSERT_LE(std::abs(a - static_cast<int32_t>(b)), 2) << b;
        const int32_t c = acos_of(cos_of(b));
        ASSERT_EQ(acos_of(-cos_of(b)), 4096 - c) << b;
        ASSERT_LE(std::abs(c - static_cast<int32_t>(b)), 2) << b;
    }
    // Neighbouring angles can share an arc sine, so up to two values of b may land on the
    // boundary.
    EXPECT_LE(boundary, 2u);
}

TEST_F(Trig, ArcTangentEdges) {
    const uint32_t a0 = static_cast<uint16_t>(gametest::table_atan(0));
    EXPECT_EQ(atan2_of(0, 0), 1024u);
    EXPECT_EQ(atan2_of(1, 1), 1024u);
    EXPECT_EQ(atan2_of(1, -1), 3072u);
    EXPECT_EQ(atan2_of(-1, -1), 5120u);
    EXPECT_EQ(atan2_of(-1, 1), 7168u);
    EXPECT_EQ(atan2_of(0, 1), a0);
    EXPECT_EQ(atan2_of(1, 0), 2048 - a0);
    EXPECT_EQ(atan2_of(0, -1), 4096 - a0);
    EXPECT_EQ(atan2_of(-1, 0), 6144 + a0);
    // A ratio that overflows to infinity is taken as 2048: the last entry.
    mem().u16(0x80046934 + 2 * 2048, 1000);
    EXPECT_EQ(atan2_of(1e38f, 3e38f), 1000u);
    // The swapped and negated forms give 1047 and 7191, one less than the plain mirrors 1048 and
    // 7192.
    EXPECT_EQ(atan2_of(3e38f, 1e38f), 2048u - 1000u - 1u);
    EXPECT_EQ(atan2_of(-1e38f, 3e38f), 8192u - 1001u);
    // An entry 0 that is not 0 shows how a zero component is placed: "negative"
    // means below 0.0, so 0 and -0 both count as not negative.
    mem().u16(0x80046934, 7);
    const struct {
        float x, y;
        uint32_t angle;
    } zeros[] = {
        {0.0f, 1.0f, 7},           {-0.0f, 1.0f, 7},           {0.0f, -1.0f, 4096 - 7}, {-0.0f, -1.0f, 4096 - 7},
        {1.0f, 0.0f, 2048 - 7},    {1.0f, -0.0f, 2048 - 7},    {-1.0f, 0.0f, 8192 - 2041},
        {-1.0f, -0.0f, 8192 - 2041},
    };
    // For x = -1 and y = 0 the angle is 8192 - 2041 = 6151, that is 6144 + 7.
    for (const auto& z : zeros) EXPECT_EQ(atan2_of(z.x, z.y), z.angle) << z.x << " " << z.y;
}

TEST_F(Trig, ArcSineAndArcCosineEnds) {
    EXPECT_EQ(asin_of(1.0f), 2048);
    EXPECT_EQ(asin_of(-1.0f), -2048);
    EXPECT_EQ(asin_of(0.0f), 0);
    EXPECT_EQ(acos_of(1.0f), 0);
    EXPECT_EQ(acos_of(-1.0f), 4096);
    EXPECT_EQ(acos_of(0.0f), 2048);
}

}  // namespace
