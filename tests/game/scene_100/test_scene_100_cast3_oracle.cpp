// The three-member cast's cut's arithmetic against the MIPS oracle
// (scene_100_cast3_golden.h): the camera's segments with u kept in double
// (rows where rounding u to single would differ), part 4's grey ramp in single
// precision and the ramps in double as colour bytes, the kind-284 actor's
// lowering, and the key light's drift by a single product.
#include "game/scene_100/cast3_camera.h"
#include "game/scene_100/cast3_cast.h"
#include "game/scene_100/cast3_lights.h"
#include "game/scene_100/cast3_parts.h"
#include "tests/game/scene_100/cast3_steps.h"
#include "tests/game/scene_100/scene_100_cast3_golden.h"

namespace scene_100_cast3_test {

using namespace game::scene_100;  // NOLINT
namespace golden = scene_100_cast3_oracle;

class Cast3Oracle : public Cast3Steps {};

// Camera step 1's eye y: A and R of the module's data, D3 the immediate 3.0.
TEST_F(Cast3Oracle, TheCamerasSegmentsKeepUInDouble) {
    const auto t = table<&cast3_camera_script>();
    int differ = 0;
    for (const golden::Segment& row : golden::kSegments) {
        ASSERT_EQ(row.l, 3.0);
        dbl(0x801FC9A8, row.d);
        dbl(0x801FC9B0, row.b);
        dbl(0x801FC9C8, row.a);
        dbl(0x801FC9C0, row.r);
        set_clock_us(row.us);
        EXPECT_EQ(run_step(t[1]), 1);
        EXPECT_EQ(mem().u32(scenetest::kCameraRecord + 0x34), row.value) << row.us;
        differ += row.value != row.value_u_single;
    }
    EXPECT_EQ(differ, 2) << "two rows tell the roundings apart";
}

// Part 4's ramp R3 (single precision) and the ramps R2 (part 3's blue) and R4
// (part 4's grey) in double, as colour bytes.
TEST_F(Cast3Oracle, TheColourRampsGiveTheOraclesBytes) {
    plant_actor3(20);
    const auto p3 = table<&cast3_part3_script>();
    const auto p4 = table<&cast3_part4_script>();
    for (const golden::SingleRamp& row : golden::kSingleRamps) {
        dbl(0x801FD358, row.d);
        dbl(0x801FD360, row.b);
        set_clock_us(row.us);
        EXPECT_EQ(run_step(p4[2]), 2);
        EXPECT_EQ(mem().u8(rec(4) + 0x48), row.byte) << row.us;
        EXPECT_EQ(mem().u8(rec(4) + 0x4A), row.byte) << row.us;
    }
    for (const golden::Ramp& row : golden::kRamps) {
        const bool blue = row.l == 3.0;
        dbl(blue ? 0x801FD338 : 0x801FD368, row.d);
        dbl(blue ? 0x801FD340 : 0x801FD370, row.b);
        dbl(blue ? 0x801FD350 : 0x801FD380, row.a);
        dbl(blue ? 0x801FD348 : 0x801FD378, row.r);
        set_clock_us(row.us);
        EXPECT_EQ(run_step(blue ? p3[2] : p4[3]), blue ? 2 : 3);
        EXPECT_EQ(mem().u8(blue ? rec(3) + 0x4A : rec(4) + 0x48), row.byte) << row.us;
    }
}

// The kind-284 actor lowered from its height to 0.0 over five seconds.
TEST_F(Cast3Oracle, TheLoweringMatchesTheOracle) {
    plant_cast(1);
    const auto t = table<&cast3_cast_script>();
    for (const golden::Lowering& row : golden::kLowerings) {
        dbl(0x801FD3D8, row.d);
        dbl(0x801FD3E0, row.b);
        mem().f32(kCast284Height, row.y0);
        set_clock_us(row.us);
        EXPECT_EQ(run_step(t[24]), 24);
        EXPECT_EQ(mem().u32(cast_record(0) + 0x08), row.value) << row.us;
    }
}

// Step 7's key light: red + D x K (the product in single), shown as its colour byte.
TEST_F(Cast3Oracle, TheKeyLightsDriftMatchesTheOracle) {
    const auto t = table<&cast3_light_script>();
    set_clock_us(34'000'000);
    for (const golden::Drift& row : golden::kDrifts) {
        mem().f32(long_light0_colour, row.c).f32(0x801FD2D0, row.v).f32(0x801FD2CC, row.k);
        clear_calls();
        EXPECT_EQ(run_step(t[7]), 7);
        EXPECT_EQ(mem().u32(long_light0_colour), row.value) << row.c;
        EXPECT_EQ(calls_to(sv::scene_light_colour_set).at(0).a[1], row.byte) << row.c;
    }
}

}  // namespace scene_100_cast3_test
