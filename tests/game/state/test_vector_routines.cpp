// Point rotations, normalisation, the direction frame and the Euler routines.
// Expected bits come from the MIPS oracle (../shared/tools/mips-oracle
// tests/game/oracle/camera_oracle.c) over the tables the fixture plants.
#include <array>

#include "game/vram/state.h"
#include "tests/game/camera_fixture.h"

namespace {
using gametest::fbits;
namespace vram = game::vram;

class VectorRoutines : public gametest::CameraTest {
protected:
    static constexpr uint32_t kV = 0x80210000, kOut = 0x80210010, kD = 0x80210020, kE = 0x80210030;
    void put(uint32_t a, std::array<float, 3> v) { mem().f32(a, v[0]).f32(a + 4, v[1]).f32(a + 8, v[2]); }
    std::array<uint32_t, 3> get(uint32_t a) { return {mem().u32(a), mem().u32(a + 4), mem().u32(a + 8)}; }
    std::array<uint16_t, 3> triple() { return {mem().u16(kE), mem().u16(kE + 2), mem().u16(kE + 4)}; }
    void set_triple(std::array<uint16_t, 3> e) { mem().u16(kE, e[0]).u16(kE + 2, e[1]).u16(kE + 4, e[2]); }
};

TEST_F(VectorRoutines, RotatePoint2dInPlaceAtQuarterTurnsAndWraps) {
    const uint32_t angles[] = {0, 2048, 8191, 0x7FFF, 0xFFFF1234};
    constexpr uint32_t kExpected[][2] = {{0x40400000, 0xC0000000}, {0x40000000, 0x40400000}, {0x403FE6DA, 0xC00025B0},
                                         {0x403FE6DA, 0xC00025B0}, {0xC063F951, 0x3F0EE10C}};
    for (std::size_t i = 0; i < std::size(angles); ++i) {
        mem().f32(kV, 3.0f).f32(kOut, -2.0f);
        run(vram::rotate_point_2d, angles[i], kV, kOut);
        EXPECT_EQ(mem().u32(kV), kExpected[i][0]) << i;
        EXPECT_EQ(mem().u32(kOut), kExpected[i][1]) << i;
    }
}

TEST_F(VectorRoutines, RotatePointEulerTurnsAboutXThenYThenZ) {
    constexpr uint32_t kAngles[][3] = {{0, 0, 0}, {2048, 0, 0}, {0, 2048, 0}, {0, 0, 2048}, {100, 7000, 0xFFFF}, {4096, 4096, 4096}};
    constexpr std::array<uint32_t, 3> kExpected[] = {
        {0x3FC00000, 0xC0000000, 0x3E800000}, {0x3FC00000, 0xBE800000, 0xC0000000}, {0x3E800000, 0xC0000000, 0xBFC00000},
        {0x40000000, 0x3FC00000, 0x3E800000}, {0x3F568574, 0xC000E40E, 0x3F9F9610}, {0x3FC00000, 0xC0000000, 0x3E800000}};
    for (std::size_t i = 0; i < std::size(kAngles); ++i) {
        put(kV, {1.5f, -2.0f, 0.25f});
        run_args(vram::rotate_point_euler, {kAngles[i][0], kAngles[i][1], kAngles[i][2], kV, kV + 4, kV + 8});
        EXPECT_EQ(get(kV), kExpected[i]) << i;
    }
}

TEST_F(VectorRoutines, NormalizeZeroUnitAndGeneralVectors) {
    constexpr std::array<float, 3> kIn[] = {{0, 0, 0}, {1, 0, 0}, {3, 0, 4}, {-1e-20f, 0, 0}, {1e20f, 1e20f, 0}, {0.1f, 0.2f, 0.3f}};
    struct Out {
        uint32_t v0;
        std::array<uint32_t, 3> v;
    };
    // A huge vector: q overflows to infinity, k = 0, the vector becomes zero and the result 0.
    constexpr Out kExpected[] = {{0, {0, 0, 0}},
                                 {1, {0x3F800000, 0, 0}},
                                 {1, {0x3F19999A, 0, 0x3F4CCCCD}},
                                 {1, {0xBF800016, 0, 0}},
                                 {0, {0, 0, 0}},
                                 {1, {0x3E88D677, 0x3F08D677, 0x3F4D41B2}}};
    for (std::size_t i = 0; i < std::size(kIn); ++i) {
        put(kV, kIn[i]);
        EXPECT_EQ(run(vram::vec3_normalize, kV), kExpected[i].v0) << i;
        EXPECT_EQ(get(kV), kExpected[i].v) << i;
    }
}

TEST_F(VectorRoutines, DirectionFrameGeneralAndVerticalBranches) {
    constexpr std::array<float, 3> kDirs[] = {{0, 0, 1}, {0, 1, 0}, {0, -1, 0}, {0.6f, 0, 0.8f}, {0.3f, 0.5f, -0.8f}, {1e-5f, 1, 0}};
    constexpr uint32_t kV0[] = {1, 0, 0, 1, 1, 0};
    constexpr std::array<uint32_t, 3> kExpected[] = {
        {0x3F800000, 0x40000000, 0x40400000}, {0x3F800000, 0xC0400000, 0x40000000}, {0x3F800000, 0x40400000, 0xC0000000},
        {0xBF800000, 0x40000000, 0x40400000}, {0xBFFEAE79, 0x403C03D1, 0xBF8CCCCE}, {0x3F800000, 0xC0400000, 0x40000000}};
    for (std::size_t i = 0; i < std::size(kDirs); ++i) {
        put(kV, {1, 2, 3});
        put(kD, kDirs[i]);
        EXPECT_EQ(run(vram::vec3_to_direction_frame, kV, kOut, kD), kV0[i]) << i;
        EXPECT_EQ(get(kOut), kExpected[i]) << i;
    }
    // The output may be the input itself.
    put(kV, {1, 2, 3});
    put(kD, {0, 1, 0});
    run(vram::vec3_to_direction_frame, kV, kV, kD);
    EXPECT_EQ(get(kV), (std::array<uint32_t, 3>{0x3F800000, 0xC0400000, 0x40000000}));
}

TEST_F(VectorRoutines, OrientationToEulerStaysNearThePreviousAngles) {
    constexpr std::array<uint16_t, 3> kPrevious[] = {{0, 0, 0}, {100, 200, 300}, {512, 0, 512}, {0, 0, 0}, {1000, 900, 10}, {0, 0, 0}};
    constexpr std::array<float, 3> kDir[] = {{0.6f, 0, 0.8f}, {0.3f, 0.5f, -0.8f}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {-0.5f, -0.5f, 0.7071f}};
    constexpr uint32_t kAngles[][3] = {{0, 0, 0}, {10, 20, 30}, {100, 0, 0}, {0, 256, 0}, {512, 300, 1000}, {1023, 1, 700}};
    constexpr std::array<uint16_t, 3> kExpected[] = {{151, 0, 768}, {367, 476, 425}, {356, 0, 0}, {768, 0, 768}, {0, 212, 488}, {61, 398, 731}};
    for (std::size_t i = 0; i < std::size(kDir); ++i) {
        set_triple(kPrevious[i]);
        put(kD, kDir[i]);
        run_args(vram::orientation_to_euler, {kE, kD, kAngles[i][0], kAngles[i][1], kAngles[i][2]});
        EXPECT_EQ(triple(), kExpected[i]) << i;
    }
}

TEST_F(VectorRoutines, AlternativeTwiceIsTheIdentityAndPickKeepsTheNearerTriple) {
    set_triple({100, 700, 1023});
    run(vram::euler_alternative, kE, kE + 2, kE + 4);
    EXPECT_EQ(triple(), (std::array<uint16_t, 3>{612, 836, 511}));
    run(vram::euler_alternative, kE, kE + 2, kE + 4);
    EXPECT_EQ(triple(), (std::array<uint16_t, 3>{100, 700, 1023}));

    // E equal to the reference: d1 = 0, kept.
    set_triple({100, 700, 1023});
    run_args(vram::euler_pick_nearest, {kE, kE + 2, kE + 4, 100, 700, 1023});
    EXPECT_EQ(triple(), (std::array<uint16_t, 3>{100, 700, 1023}));
    // The alternative equal to the reference (high halfword bits ignored): replaced.
    run_args(vram::euler_pick_nearest, {kE, kE + 2, kE + 4, 0xABCD0000 | 612, 836, 511});
    EXPECT_EQ(triple(), (std::array<uint16_t, 3>{612, 836, 511}));
    // A tie takes the alternative: E = (0, 256, 0) and its alternative (512, 256, 512) are
    // both 256 + 0 + 256 from (256, 256, 256).
    set_triple({0, 256, 0});
    run_args(vram::euler_pick_nearest, {kE, kE + 2, kE + 4, 256, 256, 256});
    EXPECT_EQ(triple(), (std::array<uint16_t, 3>{512, 256, 512}));
}

// scaled_matrix_to_angles against its own eps (the double at 0x8018D6D0, 0.25
// here, zeros around it): |a2| >= eps divides by a2, below it takes the T1, T2
// branch. The 1024-unit atan2 is a fake that records (p, q) and answers 0x100 + n.
TEST_F(VectorRoutines, TheScaledDecompositionSwitchesBranchAtItsOwnEps) {
    for (uint32_t a = 0x8018D6B8; a < 0x8018D6E8; a += 4) mem().u32(a, 0);
    mem().u32(0x8018D6D0, 0x3FD00000).u32(0x8018D6D4, 0);  // 0.25
    std::vector<std::pair<float, float>> asked;
    fake(vram::angle_atan2_1024).does([&asked](uint8_t*, vuderu_context* c) {
        c->r2 = 0x100 + asked.size();
        asked.push_back({c->f12.fl, c->f14.fl});
    });
    constexpr uint32_t kP = 0x80210040;
    mem().f32(kP, 1.0f).f32(kP + 4, 1.0f).f32(kP + 8, 1.0f);
    // a1 0.5, a3 0.1, arg5 0.2; sa 1, ca 0, sb 1, cb 1, sg 0.5, cg 0; P (1, 1, 1); arg13 1, arg14 1.
    const auto run_with = [&](float a2) {
        asked.clear();
        set_triple({0, 0, 0});
        run_args(vram::scaled_matrix_to_angles, {kE, fbits(0.5f), fbits(a2), fbits(0.1f), fbits(0.2f), fbits(1.0f), fbits(0.0f),
                                                 fbits(1.0f), fbits(1.0f), fbits(0.5f), fbits(0.0f), kP, fbits(1.0f), fbits(1.0f)});
    };
    using Pairs = std::vector<std::pair<float, float>>;
    run_with(-0.5f);  // ((0.5 + 0) x 1 + 1) / -0.5 and (0 + 0 x 1) / -0.5; 0.1 / -0.5 and 0.2 / -0.5
    EXPECT_EQ(asked, (Pairs{{0.5f, -0.5f}, {-3.0f, -0.0f}, {-0.2f, -0.4f}}));
    EXPECT_EQ(triple(), (std::array<uint16_t, 3>{0x101, 0x100, 0x102}));
    run_with(0.25f);  // on eps: still divided
    EXPECT_EQ(asked, (Pairs{{0.5f, 0.25f}, {6.0f, 0.0f}, {0.4f, 0.8f}}));
    EXPECT_EQ(triple(), (std::array<uint16_t, 3>{0x101, 0x100, 0x102}));
    run_with(-0.125f);  // below eps and negative: 0x200, then A(-T1, -T2) with T1 = T2 = 0.5 - 1
    EXPECT_EQ(asked, (Pairs{{0.5f, -0.125f}, {0.5f, 0.5f}}));
    EXPECT_EQ(triple(), (std::array<uint16_t, 3>{0x200, 0x100, 0x101}));
    run_with(0.125f);  // below eps and positive: 0, then A(T1, T2)
    EXPECT_EQ(asked, (Pairs{{0.5f, 0.125f}, {-0.5f, -0.5f}}));
    EXPECT_EQ(triple(), (std::array<uint16_t, 3>{0, 0x100, 0x101}));
}

TEST_F(VectorRoutines, DecompositionsOfAZeroDivisorAlternateOnThePreviousAngle) {
    // matrix_to_angles with m2 exactly 0: a triple holding 0 gets 0x200, one holding 0x200 gets 0.
    const auto b = [](float f) { return fbits(f); };
    const std::initializer_list<uint32_t> args = {kE, b(0.5f), b(0.0f), b(0.1f), b(0.2f), b(0.6f), b(0.8f), b(0.0f), b(1.0f), b(0.0f), b(1.0f)};
    set_triple({0, 0, 0});
    run_args(vram::matrix_to_angles, args);
    EXPECT_EQ(mem().u16(kE), 0x200u);
    run_args(vram::matrix_to_angles, args);
    EXPECT_EQ(mem().u16(kE), 0u);
    // euler_from_matrix_b the other way round: bit 0x200 set gives 0, clear gives 512.
    set_triple({0x200, 0, 0});
    run_args(vram::euler_from_matrix_b, args);
    EXPECT_EQ(mem().u16(kE), 0u);
    run_args(vram::euler_from_matrix_b, args);
    EXPECT_EQ(mem().u16(kE), 512u);
}

}  // namespace
