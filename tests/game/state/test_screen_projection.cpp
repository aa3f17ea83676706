// A world point projected through a camera record to normalised view and to
// 320 x 240 screen coordinates (golden rows from the MIPS oracle,
// tests/game/oracle/screen_oracle.c), halved again in high resolution.
#include <bit>
#include <cmath>
#include <cstring>

#include "tests/game/main_fixture.h"
#include "tests/game/trig_tables.h"

namespace {

using namespace gametest;
namespace vram = game::vram;

constexpr uint32_t kCamera = 0x80490000, kOut = 0x80490100, kHighRes = 0x80037758;

struct Row {
    float fov, p[3];
    uint32_t k, view_x, view_y, x, y, high_x, high_y;
};
const Row kRows[] = {
    {60.0f, {3.0f, -2.0f, 0.0f}, 0x40B888B3, 0x3F052DC1, 0xBEB19256, 0x435E6D72, 0x43219E4C, 0x42DE6D72, 0x42A19E4C},
    {60.0f, {-7.25f, 4.5f, -30.0f}, 0x41B888B3, 0xBEA0EC9E, 0x3E47C4A1, 0x42F49116, 0x42C12DEA, 0x42749116, 0x42412DEA},
    {45.5f, {0.1f, 0.3f, 9.5f}, 0x3E5661A3, 0x3EF48EFD, 0x3FB76B3E, 0x43595183, 0xC24FD228, 0x42D95183, 0xC1CFD228},
    {45.5f, {1000.0f, -333.3f, -5.0f}, 0x40C8FB88, 0x431F37C2, 0xC25444E9, 0x46968446, 0x45CAC09A, 0x46168446,
     0x454AC09A},
};

class ScreenProjection : public MainTest {
protected:
    void SetUp() override {
        plant_trig_tables(mem());
        const double vertical = 1e-6;
        uint64_t bits;
        std::memcpy(&bits, &vertical, 8);
        // The double goes in as two words, high half at the lower address, because the MIPS side
        // is big-endian.
        mem().u32(0x8018D6B0, static_cast<uint32_t>(bits >> 32)).u32(0x8018D6B4, static_cast<uint32_t>(bits));
        // Eye (0, 0, 10) looking at the origin; viewport scale 640, 480, translation 640, 480.
        mem().fill(kCamera, 0x50, 0).u16(kCamera + 0x08, 640).u16(kCamera + 0x0A, 480);
        mem().u16(kCamera + 0x10, 640).u16(kCamera + 0x12, 480).f32(kCamera + 0x38, 10.0f);
    }
    float project(uint32_t routine, float fov, const float p[3]) {
        mem().f32(kCamera + 0x1C, fov);
        // The coordinates travel as raw float bits: after an integer first argument the o32
        // convention passes floats like integers. The result k comes back in f0, the two
        // coordinates through the pointers.
        run_args(routine, {kCamera, std::bit_cast<uint32_t>(p[0]), std::bit_cast<uint32_t>(p[1]),
                           std::bit_cast<uint32_t>(p[2]), kOut, kOut + 4});
        return ctx().f0.fl;
    }
};

TEST_F(ScreenProjection, ViewAndScreenCoordinatesAsTheMipsCodeComputesThem) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.p[0]);
        mem().u16(kHighRes, 0);
        EXPECT_EQ(std::bit_cast<uint32_t>(project(vram::project_point_to_view, r.fov, r.p)), r.k);
        EXPECT_EQ(mem().u32(kOut), r.view_x);
        EXPECT_EQ(mem().u32(kOut + 4), r.view_y);
        EXPECT_EQ(std::bit_cast<uint32_t>(project(vram::project_point_to_screen, r.fov, r.p)), r.k);
        EXPECT_EQ(mem().u32(kOut), r.x);
        EXPECT_EQ(mem().u32(kOut + 4), r.y);
        // The mode word is read on each call, so the same point now lands at half the coordinates:
        // 222.4 becomes 111.2.
        mem().u16(kHighRes, 1);
        project(vram::project_point_to_screen, r.fov, r.p);
        EXPECT_EQ(mem().u32(kOut), r.high_x);
        EXPECT_EQ(mem().u32(kOut + 4), r.high_y);
    }
}

TEST_F(ScreenProjection, BehindTheCameraOrOnItsPlane) {
    const float behind[3] = {1.0f, 1.0f, 20.0f};
    for (uint32_t routine : {vram::project_point_to_view, vram::project_point_to_screen}) {
        mem().u32(kOut, 0x12345678).u32(kOut + 4, 0x9ABCDEF0);
        // At z = 20 the point is 10 behind the eye, so k is negative. The sign is the caller's
        // only signal, since the outputs keep whatever they held before.
        EXPECT_LT(project(routine, 60.0f, behind), 0.0f);
        EXPECT_EQ(mem().u32(kOut), 0x12345678u) << "left untouched";
        EXPECT_EQ(mem().u32(kOut + 4), 0x9ABCDEF0u);
    }
    // On the camera's plane: k = -0, the outputs infinite, no trap.
    const float plane[3] = {1.0f, -1.0f, 10.0f};
    // Negative zero is not less than zero, so this point does not take the early exit for points
    // behind the camera, and the division by k goes ahead.
    const float k = project(vram::project_point_to_screen, 60.0f, plane);
    EXPECT_EQ(k, 0.0f);
    EXPECT_TRUE(std::isinf(std::bit_cast<float>(mem().u32(kOut))));
    EXPECT_TRUE(std::isinf(std::bit_cast<float>(mem().u32(kOut + 4))));
}

}  // namespace
