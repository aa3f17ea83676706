// The matrix routines against the same formulas compiled for MIPS
// (oracle/matrix_oracle.c; its inputs are the table below), bit for bit.
#include <cmath>
#include <cstring>

#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "tests/game/game_fixture.h"
#include "tests/game/matrix_oracle_golden.h"
#include "tests/game/trig_tables.h"

namespace {
using gametest::GameTest;
namespace vram = game::vram;

// Eight rows are written out and the other 56 are filled by kGenerated below, so the tables can't
// be const. The same row index selects the inputs here and the expected result in each golden
// table, so rows must not be moved or inserted.
int kAngles[64][3] = {{0, 0, 0},          {1024, 2048, 3000}, {-500, 7000, 123}, {4096, 8191, 2047},
                               {5000, -3000, 6000}, {333, 1777, 6543},  {8000, 100, 4100}, {-8187, 2, -2}};
float kPos[64][3] = {{0.0f, 0.0f, 0.0f},        {1.5f, -2.25f, 100.0f}, {-37.125f, 0.001f, 12.5f},
                              {1234.567f, -8.75f, 3.0f}, {0.3f, 0.7f, -0.9f},    {-1.0f, 2.0f, -3.0f},
                              {250.0f, 125.5f, -62.75f}, {7.0e-3f, -9.5f, 30000.0f}};
float kScale[64][3] = {{1.0f, 1.0f, 1.0f}, {2.0f, 1.0f, 0.5f},   {0.0f, -2.5f, 1.0f}, {1.1f, 0.9f, 3.3f},
                                {1.0f, 0.25f, 7.0f}, {-1.0f, -1.0f, 1.0f}, {0.01f, 100.0f, 1.0f}, {1.0f, 1.5f, 1.0f}};

// The generated cases, as the oracle makes them.
const bool kGenerated = [] {
    // The seed, the order of the draws and their count must match the oracle. A scale takes one
    // draw when it comes out as 1.0 and two otherwise, so a single changed draw shifts the values
    // that follow it.
    uint32_t seed = 12345u;
    auto next = [&] {
        // Unsigned arithmetic wraps at 32 bits by definition, which keeps the sequence the same on
        // every host. The shift drops the low eight bits, which have short periods in a generator
        // of this kind.
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int i = 8; i < 64; ++i)
        for (int k = 0; k < 3; ++k) {
            // Angles run from -8192 to 8191, positions to 390.625 either way (100000 / 256) and
            // scales to 3.90625 (2000 / 512). The power-of-two divisors keep the quotients exact
            // in a float.
            kAngles[i][k] = static_cast<int>(next() % 16384u) - 8192;
            kPos[i][k] = static_cast<float>(static_cast<int>(next() % 200001u) - 100000) / 256.0f;
            kScale[i][k] = next() % 4u == 0 ? 1.0f : static_cast<float>(static_cast<int>(next() % 4001u) - 2000) / 512.0f;
        }
    return true;
}();

// Four matrices of 64 bytes, back to back; the addresses are 0x40 apart, so a routine that writes
// past its result spoils the next one.
constexpr uint32_t kA = 0x80300000, kB = 0x80300040, kFixed = 0x80300080, kOut = 0x803000C0;

// Compares and passes floats as raw bits, so a last-place difference or a zero of the other sign
// fails a test.
uint32_t matrix_bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}
uint32_t word(int angle) { return static_cast<uint32_t>(angle); }

class Matrices : public GameTest {
protected:
    void SetUp() override {
        // Needed before each test, since the sine and arc tangent routines read their tables from
        // RDRAM.
        gametest::plant_trig_tables(mem());
    }
    std::vector<uint32_t> words(uint32_t at, int n = 16) {
        std::vector<uint32_t> w;
        for (int i = 0; i < n; ++i) w.push_back(mem().u32(at + 4 * static_cast<uint32_t>(i)));
        return w;
    }
    static std::vector<uint32_t> golden(const uint32_t (&row)[16]) { return {row, row + 16}; }
    // The floats go as integer words because the first argument is a pointer: under the MIPS o32
    // convention floats after an integer argument travel in integer registers and on the stack.
    void pos_rot_scale(uint32_t out, int i) {
        run_args(vram::mtx_pos_rot_scale_float,
                 {out, matrix_bits(kPos[i][0]), matrix_bits(kPos[i][1]), matrix_bits(kPos[i][2]), word(kAngles[i][0]), word(kAngles[i][1]),
                  word(kAngles[i][2]), matrix_bits(kScale[i][0]), matrix_bits(kScale[i][1]), matrix_bits(kScale[i][2])});
    }
    void rot_zyx_translate(uint32_t out, int i) {
        run_args(vram::mtx_rot_zyx_translate_float, {out, matrix_bits(kPos[i][0]), matrix_bits(kPos[i][1]), matrix_bits(kPos[i][2]),
                                                     word(kAngles[i][0]), word(kAngles[i][1]), word(kAngles[i][2])});
    }
};

TEST_F(Matrices, SinesAndArcTangentsMatchTheOracle) {
    // Reading the flag here ties the tests to the fill above, which must have run before the
    // tables are used.
    ASSERT_TRUE(kGenerated);
    for (int i = 0; i < 64; ++i) {
        // The golden row alternates sine and cosine for the three angles: angle k has its sine at
        // 2k and its cosine at 2k + 1.
        for (int k = 0; k < 3; ++k) {
            run(vram::angle_sin, word(kAngles[i][k]));
            EXPECT_EQ(matrix_bits(ctx().f0.fl), kOracleSines[i][2 * k]) << i;
            run(vram::angle_cos, word(kAngles[i][k]));
            EXPECT_EQ(matrix_bits(ctx().f0.fl), kOracleSines[i][2 * k + 1]) << i;
        }
        const float pairs[3][2] = {{kPos[i][0], kPos[i][1]}, {kPos[i][1], kPos[i][2]}, {kScale[i][2], kPos[i][0]}};
        for (int k = 0; k < 3; ++k) {
            // With floats as the leading arguments, o32 passes them in f12 and f14, so they are
            // set in the context directly. The angle comes back as an integer, unlike the sine and
            // cosine, which return in f0.
            ctx().f12.fl = pairs[k][0], ctx().f14.fl = pairs[k][1];
            EXPECT_EQ(run(vram::angle_atan2), kOracleAtan2[i][k]) << i << " " << k;
        }
    }
}

TEST_F(Matrices, BuildersMatchTheOracle) {
    for (int i = 0; i < 64; ++i) {
        pos_rot_scale(kOut, i);
        EXPECT_EQ(words(kOut), golden(kOraclePosRotScale[i])) << i;
        run(vram::mtx_rot_xyz_float, kOut, word(kAngles[i][0]), word(kAngles[i][1]), word(kAngles[i][2]));
        EXPECT_EQ(words(kOut), golden(kOracleRotXyz[i])) << i;
        run(vram::mtx_rot_zyx_float, kOut, word(kAngles[i][0]), word(kAngles[i][1]), word(kAngles[i][2]));
        EXPECT_EQ(words(kOut), golden(kOracleRotZyx[i])) << i;
        rot_zyx_translate(kOut, i);
        EXPECT_EQ(words(kOut), golden(kOracleRotZyxTranslate[i])) << i;
        // Offset 0x34 is element 13, the y of the last row.
        EXPECT_EQ(mem().u32(kOut + 0x34), matrix_bits(kPos[i][1])) << "the y translation is not rotated";
    }
}

TEST_F(Matrices, ProductsScalingsAndConversionsMatchTheOracle) {
    for (int i = 0; i < 64; ++i) {
        pos_rot_scale(kA, i);
        // The second factor comes from the next row, wrapping from 63 to 0, so the two matrices
        // differ and a swapped order shows.
        rot_zyx_translate(kB, (i + 1) % 64);
        // The product replaces the first matrix.
        run(vram::mtx_mul_affine_float, kA, kB);
        EXPECT_EQ(words(kA), golden(kOracleMulAffine[i])) << i;

        rot_zyx_translate(kA, i);
        run_args(vram::mtx_scale_rows_float, {kA, kOut, matrix_bits(kScale[i][0]), matrix_bits(kScale[i][1]), matrix_bits(kScale[i][2])});
        EXPECT_EQ(words(kOut), golden(kOracleScaleRows[i])) << i;
        // Source and destination are the same here, so the routine must not read an element again
        // after scaling it.
        run_args(vram::mtx_scale_columns_float, {kA, kA, matrix_bits(kScale[i][0]), matrix_bits(kScale[i][1]), matrix_bits(kScale[i][2])});
        EXPECT_EQ(words(kA), golden(kOracleScaleColumns[i])) << "in place " << i;

        // The scaling above overwrote kA, so the unscaled matrix is built again for the
        // conversion.
        rot_zyx_translate(kA, i);
        run(vram::mtx_store_fixed, kA, kFixed);
        EXPECT_EQ(words(kFixed), golden(kOracleFixed[i])) << i;
        // The way back has its own golden table because 16.16 fixed point drops what lies below
        // 1/65536, so the result need not equal the matrix that was stored.
        run(vram::mtx_load_fixed, kFixed, kOut);
        EXPECT_EQ(words(kOut), golden(kOracleFixedBack[i])) << i;

        // The fixed-point builder: the float form converted by the SDK routine.
        run_args(vram::mtx_rot_zyx_translate, {kOut, matrix_bits(kPos[i][0]), matrix_bits(kPos[i][1]), matrix_bits(kPos[i][2]),
                                               word(kAngles[i][0]), word(kAngles[i][1]), word(kAngles[i][2])});
        EXPECT_EQ(words(kOut), golden(kOracleFixed[i])) << i;
    }
}

TEST_F(Matrices, ProductWithItselfAndFixedPointTruncation) {
    // The product of a matrix with itself is taken twice, once with a separate copy as the
    // destination and once fully aliased. Equal results show that no source element is overwritten
    // before its last use.
    rot_zyx_translate(kA, 5);
    // Subtracting 0x80000000 turns a cached N64 address into an offset in RDRAM.
    std::memcpy(rdram() + (kB - 0x80000000), rdram() + (kA - 0x80000000), 64);
    run(vram::mtx_mul_affine_float, kB, kA);  // B := B.A with B == A: A.A
    run(vram::mtx_mul_affine_float, kA, kA);
    EXPECT_EQ(words(kA), words(kB));
    // In units of 1/65536 the inputs are 2.75 and -1.5, and they come back as 2 and -1. Rounding
    // to nearest would make the first 3, and rounding down would make the second -2, so the
    // conversion cuts towards zero.
    for (int e = 0; e < 16; ++e) mem().f32(kA + 4 * static_cast<uint32_t>(e), e % 2 ? -1.5f / 65536.0f : 2.75f / 65536.0f);
    run(vram::mtx_store_fixed, kA, kFixed);
    run(vram::mtx_load_fixed, kFixed, kOut);
    EXPECT_EQ(mem().u32(kOut), matrix_bits(2.0f / 65536.0f));
    EXPECT_EQ(mem().u32(kOut + 4), matrix_bits(-1.0f / 65536.0f));
}

TEST_F(Matrices, PartAndStateBuilders) {
    constexpr uint32_t kPart = 0x80310000, kState = 0x80310100;
    // The zero at 0x2C is what selects the record at 0x30. In it the position starts at 0x04, the
    // 16-bit angles at 0x10 and the scale at 0x18.
    mem().u32(kPart + 0x2C, 0).u32(kPart + 0x30, kState);  // a compact state record
    // Row 3 has three different scales and no zero in its position, so swapped axes or a missing
    // factor change the result.
    const int i = 3;
    for (int k = 0; k < 3; ++k) {
        mem().f32(kState + 0x04 + 4 * static_cast<uint32_t>(k), kPos[i][k]);
        mem().u16(kState + 0x10 + 2 * static_cast<uint32_t>(k), static_cast<uint16_t>(kAngles[i][k]));
        mem().f32(kState + 0x18 + 4 * static_cast<uint32_t>(k), kScale[i][k]);
    }
    run(vram::part_local_matrix_float, kOut, kPart);
    EXPECT_EQ(words(kOut), golden(kOraclePosRotScale[i]));

    // state_matrix_fixed: rotation, rows scaled, then the position, in fixed point.
    run(vram::state_matrix_fixed, kFixed, kState);
    run(vram::mtx_rot_xyz_float, kA, word(kAngles[i][0]), word(kAngles[i][1]), word(kAngles[i][2]));
    run_args(vram::mtx_scale_rows_float, {kA, kA, matrix_bits(kScale[i][0]), matrix_bits(kScale[i][1]), matrix_bits(kScale[i][2])});
    // The position goes in after the rows are scaled, so the scale doesn't act on it. It fills the
    // last row, from 0x30.
    for (int k = 0; k < 3; ++k) mem().f32(kA + 0x30 + 4 * static_cast<uint32_t>(k), kPos[i][k]);
    run(vram::mtx_store_fixed, kA, kOut);
    EXPECT_EQ(words(kFixed), words(kOut));

    // mtx_mul_part_matrix multiplies by the part's fixed-point matrix of this frame.
    mem().u32(kPart + 0x1C, kFixed);
    pos_rot_scale(kA, 1);
    pos_rot_scale(kB, 1);
    run(vram::mtx_mul_part_matrix, kA, kPart);
    run(vram::mtx_load_fixed, kFixed, kOut);
    run(vram::mtx_mul_affine_float, kB, kOut);
    EXPECT_EQ(words(kA), words(kB));
    mem().u32(kPart + 0x1C, 0);  // not drawn this frame: reported, left as it is
    run(vram::mtx_mul_part_matrix, kA, kPart);
    EXPECT_EQ(words(kA), words(kB));
}

TEST_F(Matrices, PartsTurnToFaceTheCamera) {
    constexpr uint32_t kView = 0x80320000, kViewRecord = 0x80320100, kPart = 0x80320200, kState = 0x80320300;
    // The camera is found in two steps: a global pointer to a part, then that part's record, with
    // the eye at 0x30 and the target at 0x3C.
    mem().u32(0x80089460, kView).u32(kView + 0x2C, kViewRecord);
    mem().u32(kPart + 0x2C, kState);
    auto eye_and_target = [&](float ex, float ey, float ez, float tx, float ty, float tz) {
        mem().f32(kViewRecord + 0x30, ex).f32(kViewRecord + 0x34, ey).f32(kViewRecord + 0x38, ez);
        mem().f32(kViewRecord + 0x3C, tx).f32(kViewRecord + 0x40, ty).f32(kViewRecord + 0x44, tz);
    };
    // The horizontal distance is the root of 3 * 3 + 4 * 4, exactly 5, so the pitch is the arc
    // tangent of 4 and 5. The yaw takes dx and dz, plus 4096 for the half turn, and is masked to
    // 13 bits.
    eye_and_target(0, 0, 0, 3, 4, 4);  // dx 3, dy 4, dz 4
    run(vram::part_face_camera, kPart);
    ctx().f12.fl = 3, ctx().f14.fl = 4;
    const uint32_t yaw = (run(vram::angle_atan2) + 4096) & 0x1FFF;
    ctx().f12.fl = 4, ctx().f14.fl = 5;
    const uint32_t pitch = run(vram::angle_atan2);
    EXPECT_EQ(mem().u16(kState + 0x12), yaw);
    EXPECT_EQ(mem().u16(kState + 0x10), pitch);
    // A leftover pitch is planted because the yaw-only routine must clear it, not just leave it
    // alone.
    mem().u16(kState + 0x10, 77);
    eye_and_target(1, 9, 1, 1, 2, 1);  // straight down: the yaw of atan2(0, 0)
    run(vram::part_face_camera_yaw, kPart);
    // 1024 + 4096 = 5120 is below 8192, so the mask changes nothing here.
    EXPECT_EQ(mem().u16(kState + 0x12), (1024u + 4096u) & 0x1FFF);
    EXPECT_EQ(mem().u16(kState + 0x10), 0u);
}

}  // namespace
