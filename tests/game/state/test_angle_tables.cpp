// The main segment's angle services. Expected values come from the MIPS oracle:
// ../shared/tools/mips-oracle tests/game/oracle/camera_oracle.c computes the same
// formulas over the same synthetic tables (oracle/angle_tables.h) and prints them.
#include <array>

#include "game/vram/dlist.h"
#include "game/vram/sdk_math.h"
#include "game/vram/state.h"
#include "tests/game/camera_fixture.h"

namespace {
using gametest::bitsf;
using gametest::fbits;
namespace vram = game::vram;

// Checks the angle routines in both directions, from coordinates to an angle and from an angle to
// sine, cosine and tangent, comparing integers or exact float bits. Integers go in as call
// arguments and floats through f12 and f14, and float results come back in f0. Where one routine
// calls another, a fake in its place shows the value passed on, or that no call was made. The test
// that alters a table does so after its other checks, since the change stays for the rest of that
// test.
class AngleTables : public gametest::CameraTest {
protected:
    // This order, x in f12 and y in f14, suits the two integer arctangents; float_atan2 takes them
    // the other way round.
    uint32_t atan2_with(uint32_t routine, float x, float y) {
        ctx().f12.fl = x;
        ctx().f14.fl = y;
        return run(routine);
    }
    // Comparing bits keeps -0.0 apart from 0.0, as the cosine of 256 and the sine of 512 need.
    uint32_t f0_bits() { return fbits(ctx().f0.fl); }
};

// (X, Y) pairs: the origin, the four axes, diagonals, each quadrant, tiny and
// huge ratios, and negative zeros.
constexpr float kXY[][2] = {{0, 0},      {1, 0},       {0, 1},       {0, -1},          {-1, 0},          {1, 1},
                            {-1, -1},    {3, 4},       {-3, 4},      {3, -4},          {-3, -4},         {1e-9f, 2e-9f},
                            {0.001f, -1000}, {-1000, 0.001f}, {-1e-3f, -0.0f}, {5, -0.0f}};

TEST_F(AngleTables, Atan2In65536And1024UnitsMatchTheOracle) {
    // Angles run from +Y toward +X: (0, 1) is 0 and (1, 0) is 0x4000, while the origin gives
    // 0x2000. The second column is the first divided by 64 and rounded: 0x1A38 is 6712, or 104.875
    // units, hence 105.
    constexpr uint32_t kExpected[][2] = {{0x2000, 128}, {0x4000, 256}, {0x0000, 0},   {0x8000, 512},
                                         {0xC000, 768}, {0x2000, 128}, {0xA000, 640}, {0x1A38, 105},
                                         {0xE5C8, 919}, {0x65C8, 407}, {0x9A38, 617}, {0x12E4, 76},
                                         {0x8000, 512}, {0xC000, 768}, {0xC000, 768}, {0x4000, 256}};
    for (std::size_t i = 0; i < std::size(kXY); ++i) {
        EXPECT_EQ(atan2_with(vram::angle_atan2_16, kXY[i][0], kXY[i][1]), kExpected[i][0]) << i;
        EXPECT_EQ(atan2_with(vram::angle_atan2_1024, kXY[i][0], kXY[i][1]), kExpected[i][1]) << i;
    }
}

TEST_F(AngleTables, Atan2_1024WrapsTheTopOfTheTurnToZero) {
    // Just left of +Y: the 65536-unit angle is 0xFFE0 or more and rounds to 1024, kept to 10 bits.
    const uint32_t a = atan2_with(vram::angle_atan2_16, -0.003f, 1.0f);
    // A result of 0 needs at least 0xFFE0 here: 0xFFDF would still round to 1023.
    ASSERT_GE(a, 0xFFE0u);
    EXPECT_EQ(atan2_with(vram::angle_atan2_1024, -0.003f, 1.0f), 0u);
}

TEST_F(AngleTables, RatioToAngleCountsThresholdsThenAddsTheFineByte) {
    // A ratio of 8192 stands for 1 and gives an eighth of a turn, 0x2000. The high byte is the
    // threshold count: 5000 gives 0x1654, 22 thresholds and a fine byte of 0x54.
    const uint32_t r[] = {0, 1, 100, 3393, 3394, 5000, 8191, 8192};
    const uint32_t expected[] = {0x0000, 0x0001, 0x007F, 0x1000, 0x1001, 0x1654, 0x1FFF, 0x2000};
    for (std::size_t i = 0; i < std::size(r); ++i) EXPECT_EQ(run(vram::ratio_to_angle16, r[i]), expected[i]) << r[i];
    // A ratio between the 16th and 17th threshold that no upper threshold passes: 0x1000 | fine.
    mem().u16(0x80178BAC + 2 * 16, 9000);
    // Entries 16 to 31 now lie above 5000, so the coarse part falls from 0x16 to 0x10.
    for (uint32_t n = 17; n < 32; ++n) mem().u16(0x80178BAC + 2 * n, 9000);
    EXPECT_EQ(run(vram::ratio_to_angle16, 5000), 0x1000u | at_fine(5000));
}

TEST_F(AngleTables, SineCosineAndTangentOf1024UnitsByQuadrant) {
    // Only 10 bits of the angle count, so 1024 acts as 0 and 0xFFFF as 1023. At 256 and 768 the
    // cosine is a zero, and the tangent comes out as 0 instead of infinity.
    const uint32_t angles[] = {0, 1, 255, 256, 257, 511, 512, 513, 767, 768, 1023, 1024, 0xFFFF};
    constexpr uint32_t kExpected[][3] = {
        {0x00000000, 0x3F800000, 0x00000000}, {0x3BC90F88, 0x3F7FFEC4, 0x3BC91080}, {0x3F7FFEC4, 0x3BC90F88, 0x4322F8FD},
        {0x3F800000, 0x80000000, 0x00000000}, {0x3F7FFEC4, 0xBBC90F88, 0xC322F8FD}, {0x3BC90F88, 0xBF7FFEC4, 0xBBC91080},
        {0x80000000, 0xBF800000, 0x00000000}, {0xBBC90F88, 0xBF7FFEC4, 0x3BC91080}, {0xBF7FFEC4, 0xBBC90F88, 0x4322F8FD},
        {0xBF800000, 0x00000000, 0x00000000}, {0xBBC90F88, 0x3F7FFEC4, 0xBBC91080}, {0x00000000, 0x3F800000, 0x00000000},
        {0xBBC90F88, 0x3F7FFEC4, 0xBBC91080}};
    for (std::size_t i = 0; i < std::size(angles); ++i) {
        run(vram::table_sin_1024, angles[i]);
        EXPECT_EQ(f0_bits(), kExpected[i][0]) << angles[i];
        run(vram::table_cos_1024, angles[i]);
        EXPECT_EQ(f0_bits(), kExpected[i][1]) << angles[i];
        // The marker shows that the cosine is stored anew on each pass; the sine comes back in f0.
        mem().u32(kScratch, 0xDEADBEEF);
        run(vram::table_sincos_1024, angles[i], kScratch);
        EXPECT_EQ(f0_bits(), kExpected[i][0]) << angles[i];
        EXPECT_EQ(mem().u32(kScratch), kExpected[i][1]) << angles[i];
        run(vram::table_tan_1024, angles[i]);
        EXPECT_EQ(f0_bits(), kExpected[i][2]) << angles[i];
    }
}

TEST_F(AngleTables, TangentLeavesItsStackFrameAsItFoundIt) {
    // r29 is the MIPS stack pointer; if it came back shifted, a caller would reload its saved
    // registers from the wrong place.
    const uint64_t sp = ctx().r29;
    run(vram::table_tan_1024, 100);
    EXPECT_EQ(ctx().r29, sp);
}

TEST_F(AngleTables, SineOf16BitAngleScalesThroughTheConstantIntoTheFloatSine) {
    // Doubling the input gives a result that no true sine would match, so it shows that f0 is
    // passed back unchanged.
    auto& sine = fake(vram::float_sin).does([](uint8_t*, vuderu_context* c) { c->f0.fl = c->f12.fl * 2.0f; });
    // The angle is cut to 16 bits and scaled by 2 pi / 65536: 0x4000 becomes pi/2, and 0xFFFFFFFF
    // acts as 0xFFFF, just under 2 pi.
    const uint32_t angles[] = {0, 1, 0x3000, 0x4000, 0x8000, 0xC000, 0xFFFFFFFF};
    const uint32_t expected[] = {0x00000000, 0x38C90FDB, 0x3F96CBE4, 0x3FC90FDB, 0x40490FDB, 0x4096CBE4, 0x40C90F12};
    for (std::size_t i = 0; i < std::size(angles); ++i) {
        run(vram::angle16_sin, angles[i]);
        EXPECT_EQ(fbits(sine.calls().back().f12), expected[i]) << angles[i];
        EXPECT_EQ(ctx().f0.fl, bitsf(expected[i]) * 2.0f) << "the float sine's result is the result";
    }
}

TEST_F(AngleTables, ArcsineThroughTheFloatArctangent) {
    const float x[] = {-1.0f, -0.5f, 0.0f, 0.25f, 0.7071f, 0.999f, 1.0f, 1.5f};
    // These carry the routine's own precision: -0.5 gives about -0.5227, where -pi/6 is about
    // -0.5236, so a library arcsine cannot replace them.
    const uint32_t expected[] = {0x00000000, 0xBF05D09F, 0x00000000, 0x3E812FD3,
                                 0x3F48CFCB, 0x3FC390B8, 0x3FC90FDB, 0x3F490FDB};
    for (std::size_t i = 0; i < std::size(x); ++i) {
        ctx().f12.fl = x[i];
        run(vram::float_asin);
        EXPECT_EQ(f0_bits(), expected[i]) << x[i];
    }
    // -1 and +1: s is 0.0, so the arctangent is not called.
    auto& atan = fake(vram::float_atan2);
    // The fake goes in only now, so the loop above ran through the real arctangent.
    for (float v : {-1.0f, 1.0f}) {
        ctx().f12.fl = v;
        run(vram::float_asin);
    }
    EXPECT_EQ(atan.count(), 0u);
    // The loop ends on +1, so f0 holds that result.
    EXPECT_EQ(fbits(ctx().f0.fl), fbits(static_cast<float>(AT_PI / 2)));
}

TEST_F(AngleTables, FloatArctangentByOctantAndQuadrant) {
    // Here angles run from +X, between -pi and pi. A y of -0.0 counts as positive: pair 14 gives
    // +pi, where the C library's atan2 gives -pi.
    constexpr uint32_t kExpected[] = {0x3F490FDB, 0x00000000, 0x3FC90FDB, 0xBFC90FDB, 0x40490FDB, 0x3F490FDB,
                                      0xC016CBE4, 0x3F6D6338, 0x400DB70D, 0xBF6D6338, 0xC00DB70D, 0x3F8DB70D,
                                      0xBFC90FDB, 0x40490FDB, 0x40490FDB, 0x00000000};
    for (std::size_t i = 0; i < std::size(kXY); ++i) {
        ctx().f12.fl = kXY[i][1];  // y
        ctx().f14.fl = kXY[i][0];  // x
        run(vram::float_atan2);
        EXPECT_EQ(f0_bits(), kExpected[i]) << i;
    }
}

}  // namespace
