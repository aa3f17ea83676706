// Light sets (colours kept with their copies, sums mod 256 from the copies,
// the direction) and the float three-vector routines, with the square root the
// SDK's own.
#include <bit>
#include <cmath>

#include "game/vram/shared.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace gametest;
namespace vram = game::vram;

// Runs the light set and float vector routines on emulated memory and compares exact bytes and
// float bits. A light set is 24 bytes: ambient colour and copy at +0 and +4, directional colour
// and copy at +8 and +12, direction at +16. Setting a colour writes both places, and adding starts
// from the copy and writes both again. The vector routines take addresses, several of them work in
// place, and the length routines share one square root, so inputs must be stored again before
// reuse.
constexpr uint32_t kLightSet2 = 0x80181590 + 24 * 2;
constexpr uint32_t kLightA = 0x80490000, kLightB = 0x80490010, kLightOut = 0x80490020;

class LightSets : public MainTest {
protected:
    void vec(uint32_t at, float x, float y, float z) { mem().f32(at, x).f32(at + 4, y).f32(at + 8, z); }
    float f(uint32_t at) { return std::bit_cast<float>(mem().u32(at)); }
    std::vector<uint8_t> bytes(uint32_t at, uint32_t n) { return mem().bytes(at, n); }
};

TEST_F(LightSets, ColoursAreSetWithTheirCopiesAndShiftedFromTheCopies) {
    // Filling with 0xEE makes unwritten bytes visible: the fourth byte of each colour and the last
    // five of the set must keep it.
    mem().fill(kLightSet2, 24, 0xEE);
    // Only the low byte of the set number counts, so 0x102 means set 2.
    run(vram::set_ambient_light_color, 0x102, 10, 200, 252);
    EXPECT_EQ(bytes(kLightSet2, 8), (std::vector<uint8_t>{10, 200, 252, 0xEE, 10, 200, 252, 0xEE}));
    mem().u8(kLightSet2 + 1, 0);  // the colour differs from its copy: the copy is the base
    // 0xFFFFFFEC is -20. From the copy (10, 200, 252) the sums are -10, 200 and 257, stored mod
    // 256 as 246, 200 and 1. Starting from the colour would give 0 for green.
    run(vram::add_ambient_light_color, 2, 0xFFFFFFEC, 0, 5);
    EXPECT_EQ(bytes(kLightSet2, 8), (std::vector<uint8_t>{246, 200, 1, 0xEE, 246, 200, 1, 0xEE}));
    run(vram::set_directional_light_color, 2, 9, 9, 0x109);
    EXPECT_EQ(bytes(kLightSet2 + 8, 8), (std::vector<uint8_t>{9, 9, 9, 0xEE, 9, 9, 9, 0xEE}));
    // With the copy at (1, 2, 3) and the colour still at 9, the sums 251, 1 and 13 can only come
    // from the copy.
    mem().u8(kLightSet2 + 12, 1).u8(kLightSet2 + 13, 2).u8(kLightSet2 + 14, 3);
    run(vram::add_directional_light_color, 2, 250, 0xFFFFFFFF, 10);
    EXPECT_EQ(bytes(kLightSet2 + 8, 8), (std::vector<uint8_t>{251, 1, 13, 0xEE, 251, 1, 13, 0xEE}));
    // The direction is three signed bytes: 0xFFFFFF81 is -127, stored as 0x81. It has no copy.
    run(vram::set_directional_light_direction, 2, 0xFFFFFF81, 0, 127);
    EXPECT_EQ(bytes(kLightSet2 + 16, 8), (std::vector<uint8_t>{0x81, 0, 127, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(bytes(kLightSet2, 8)[0], 246u) << "the ambient light untouched";
}

TEST_F(LightSets, NormalisingChecksZeroAndUnitVectors) {
    Fake* sqrt_calls = nullptr;
    struct Case {
        float x, y, z;
        uint32_t result;
        float ex, ey, ez;
        size_t roots;
    };
    const float third = 1.0f / std::sqrt(3.0f);  // 1.0 / sqrt of (1 + 1) + 1, in single precision
    // A zero vector returns 0 and a vector of length 1 returns 1, both unchanged and without a
    // square root. The others are multiplied by the reciprocal of the length, so the expected
    // value is written 3 * 0.2f and not 3 / 5, to keep the same rounding.
    const Case cases[] = {{0, 0, 0, 0, 0, 0, 0, 0},
                          {1, 0, 0, 1, 1, 0, 0, 0},
                          {0, -1, 0, 1, 0, -1, 0, 0},
                          {3, 4, 0, 1, 3 * 0.2f, 4 * 0.2f, 0, 1},
                          {1, 1, 1, 1, third, third, third, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z);
        // The fake is installed again for each row so that its call count starts from zero.
        sqrt_calls = &fake(0x8002FC20).does([](uint8_t*, vuderu_context* ctx) { ctx->f0.fl = std::sqrt(ctx->f12.fl); });
        vec(kLightA, c.x, c.y, c.z);
        EXPECT_EQ(run(vram::vec3_normalize_checked, kLightA), c.result);
        EXPECT_EQ(f(kLightA), c.ex);
        EXPECT_EQ(f(kLightA + 4), c.ey);
        EXPECT_EQ(f(kLightA + 8), c.ez);
        EXPECT_EQ(sqrt_calls->count(), c.roots);
    }
}

TEST_F(LightSets, AddScaleSetLengthAndDistance) {
    vec(kLightA, 1.0f, 2.0f, 3.0f);
    vec(kLightB, 0.5f, -2.0f, 10.0f);
    run(vram::vec3_add, kLightA, kLightB, kLightOut);
    EXPECT_EQ(f(kLightOut), 1.5f);
    EXPECT_EQ(f(kLightOut + 4), 0.0f);
    EXPECT_EQ(f(kLightOut + 8), 13.0f);
    // The output may be the same address as an input, since each component needs only its own two
    // values.
    run(vram::vec3_add, kLightA, kLightB, kLightA);
    EXPECT_EQ(f(kLightA + 8), 13.0f) << "into a source";
    // Float arguments travel as raw bits in integer registers, hence the bit_cast. The scaling is
    // done in place.
    run(vram::vec3_scale, kLightB, std::bit_cast<uint32_t>(-2.0f));
    EXPECT_EQ(f(kLightB), -1.0f);
    EXPECT_EQ(f(kLightB + 8), -20.0f);
    vec(kLightOut, 0, 0, 0);
    // A zero vector has no direction to stretch: the result is 0 and the vector stays zero.
    EXPECT_EQ(run(vram::vec3_set_length, kLightOut, std::bit_cast<uint32_t>(5.0f)), 0u);
    EXPECT_EQ(f(kLightOut) + f(kLightOut + 4) + f(kLightOut + 8), 0.0f);
    vec(kLightOut, 0, 3, 4);
    EXPECT_EQ(run(vram::vec3_set_length, kLightOut, std::bit_cast<uint32_t>(10.0f)), 1u);
    // The vector is normalised first and then scaled: 3 * 0.2f * 10 is about 6. The expected value
    // multiplies in that same order because the comparison is exact.
    EXPECT_EQ(f(kLightOut + 4), 3 * 0.2f * 10.0f);
    EXPECT_EQ(f(kLightOut + 8), 4 * 0.2f * 10.0f);
    vec(kLightA, 1, 2, 3);
    vec(kLightB, 4, 6, 3);
    run(vram::vec3_distance, kLightA, kLightB);
    // The differences are -3, -4 and 0, so the distance is 5. It comes back in f0, the float
    // result register.
    EXPECT_EQ(ctx().f0.fl, 5.0f);
}

// tests/game/oracle/light_vector_oracle.c run through the MIPS oracle: the
// vector, the result, the normalised vector (float bits).
TEST_F(LightSets, NormalisingAndDistancesMatchTheOracle) {
    // In the last row x is about 1e-20, so its square is a denormal with few significant bits.
    // That is why the normalised x is slightly above 1; flushing denormals to zero would change
    // this row.
    const uint32_t rows[][7] = {
        {0x40400000, 0x40800000, 0x00000000, 1, 0x3F19999A, 0x3F4CCCCD, 0x00000000},
        {0x3F800000, 0x3F800000, 0x3F800000, 1, 0x3F13CD3A, 0x3F13CD3A, 0x3F13CD3A},
        {0xBE99999A, 0x418A0000, 0x3A83126F, 1, 0xBC8E72B2, 0x3F7FF616, 0x38731C7E},
        {0x42F6E979, 0xC29DCCCD, 0x3F000000, 1, 0x3F57B57C, 0xBF09DBB9, 0x3B5FA600},
        {0x1E3CE508, 0x00000000, 0x00000000, 1, 0x3F800016, 0x00000000, 0x00000000},
    };
    for (const auto& r : rows) {
        mem().words(kLightA, {r[0], r[1], r[2]});
        EXPECT_EQ(run(vram::vec3_normalize_checked, kLightA), r[3]);
        for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(mem().u32(kLightA + 4 * k), r[4 + k]) << std::hex << r[0] << " " << k;
    }
    // Each distance is between two neighbouring rows: (3, 4, 0) to (1, 1, 1) is the root of 14,
    // about 3.742. The fifth row has no partner.
    const uint32_t distances[] = {0x406F7751, 0x431CB7E1};
    for (uint32_t i = 0; i < 2; ++i) {
        // The loop above normalised kLightA in place, so both points are loaded afresh from the
        // table.
        mem().words(kLightA, {rows[2 * i][0], rows[2 * i][1], rows[2 * i][2]});
        mem().words(kLightB, {rows[2 * i + 1][0], rows[2 * i + 1][1], rows[2 * i + 1][2]});
        run(vram::vec3_distance, kLightA, kLightB);
        EXPECT_EQ(std::bit_cast<uint32_t>(ctx().f0.fl), distances[i]);
    }
}

}  // namespace
