// Cut 4's light-turning routine on the scene fakes: the angle kept across
// calls and at exactly twice the limit, reset to 0.0 past it; the colour
// bytes from the two doubles x 100.0 (a negative product 255, 0.999 giving
// 99, 2.55 giving 254 as 2.55 x 100.0 is 254.99..., 256.0 giving 0, green
// always 25); the direction bytes from the cosine
// and sine (1.0 gives 80, -0.51 gives -40); the lights script's steps 2 and 3
// calling it through the lookup, step 3 staying; the colour and direction
// bytes against the MIPS oracle's rows.
#include "game/scene_101/cut4_lights.h"
#include "tests/game/scene_101/scene_101_walks_golden.h"
#include "tests/game/scene_steps/scene_fixture.h"
#include "tests/game/scene_steps/scene_trig_fakes.h"

namespace scene_101_cut4_lights_test {

using namespace game::scene_101;  // NOLINT
namespace sv = ::game::step_services;

class Cut4Lights : public scenetest::SceneTest {
protected:
    Cut4Lights() {
        map(script_routines<&cut4_light_script>);
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram::scene_lights_rotate_step), &scene_lights_rotate_step);
        scenetest::map_trig_fakes();
        mem().f32(0x801F5A00, 3.0f).f32(0x801F5A04, 0.5f).f32(0x801F5A18, 1.0f).f32(0x801F5A1C, 2.0f);
    }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    void doubles(double red, double blue) {
        const uint64_t r = std::bit_cast<uint64_t>(red), b = std::bit_cast<uint64_t>(blue);
        mem().u32(0x801F5A08, static_cast<uint32_t>(r >> 32)).u32(0x801F5A0C, static_cast<uint32_t>(r));
        mem().u32(0x801F5A10, static_cast<uint32_t>(b >> 32)).u32(0x801F5A14, static_cast<uint32_t>(b));
    }
};

TEST_F(Cut4Lights, TheColourBytesComeFromTheDoublesAndGreenIs25) {
    struct Row {
        double red, blue;
        uint32_t r, b;
    };
    const Row rows[] = {{-0.5, 0.999, 255, 99}, {2.55, 0.0, 254, 0}, {1.0, -2.0, 100, 255}, {2.56, 0.0101, 0, 1}};
    for (const Row& row : rows) {
        doubles(row.red, row.blue);
        clear_calls();
        run(vram::scene_lights_rotate_step);
        const auto c = calls_to(sv::scene_light_colour_set);
        ASSERT_EQ(c.size(), 2u);
        for (const auto& call : c) {
            EXPECT_EQ(call.a[1], row.r) << row.red;
            EXPECT_EQ(call.a[2], 25u);
            EXPECT_EQ(call.a[3], row.b) << row.blue;
        }
        EXPECT_EQ(calls_to(sv::scene_ambient_set).at(0).a[0], 50u);
        EXPECT_EQ(calls_to(sv::scene_light_count_set).at(0).a[0], 2u);
    }
}

TEST_F(Cut4Lights, TheAngleIsKeptAcrossCallsAndResetOnlyPastTwiceTheLimit) {
    doubles(1.0, 1.0);
    struct Row {
        float before, after;
    };
    // 5.5 + 0.5 lands on 6.0 exactly and stays; 6.0 + 0.5 is past it: 0.0; then on from 0.0.
    const Row rows[] = {{5.5f, 6.0f}, {6.0f, 0.0f}, {0.0f, 0.5f}};
    mem().f32(kCut4LightAngle, 5.5f);
    for (const Row& r : rows) {
        EXPECT_EQ(f32(kCut4LightAngle), r.before);
        scenetest::g_trig_angles.clear();
        scenetest::g_trig_answers = {1.0f, -0.51f, 0.0f, 0.999f};
        clear_calls();
        run(vram::scene_lights_rotate_step);
        EXPECT_EQ(f32(kCut4LightAngle), r.after);
        EXPECT_EQ(scenetest::g_trig_angles, (std::vector<float>{r.after, r.after, r.after + 1.0f, r.after + 2.0f}));
        const auto d = calls_to(sv::scene_light_direction_set);
        ASSERT_EQ(d.size(), 2u);
        EXPECT_EQ(static_cast<int8_t>(d[0].a[1]), 20);
        EXPECT_EQ(static_cast<int8_t>(d[0].a[2]), 80) << "cos 1.0";
        EXPECT_EQ(static_cast<int8_t>(d[0].a[3]), -40) << "sin -0.51: -40.8 truncated";
        EXPECT_EQ(static_cast<int8_t>(d[1].a[2]), 0) << "passed as 0 (the library stores 1)";
        EXPECT_EQ(static_cast<int8_t>(d[1].a[3]), 79);
    }
}

TEST_F(Cut4Lights, StepsTwoAndThreeTurnThePairAndStepThreeStays) {
    doubles(1.0, 1.0);
    mem().f32(kCut4LightAngle, 0.0f);
    EXPECT_EQ(run_step(0x801EF890), 3);
    EXPECT_EQ(f32(kCut4LightAngle), 0.5f);
    EXPECT_EQ(run_step(0x801EF8B8), 3);
    EXPECT_EQ(run_step(0x801EF8B8), 3);
    EXPECT_EQ(f32(kCut4LightAngle), 1.5f);
    EXPECT_EQ(calls_to(sv::scene_light_direction_set).size(), 6u);
    // Steps 4 to 6, reached only when the step is set from outside: passes, then a rest.
    clear_calls();
    EXPECT_EQ(run_step(0x801EF8E0), 5);
    EXPECT_EQ(run_step(0x801EF8F0), 6);
    EXPECT_EQ(run_step(0x801EF900), 6);
    EXPECT_TRUE(calls().empty());
}

// The MIPS rows: colour bytes of D x 100.0 (a negative product 255, 0.999
// giving 99, 2.55 giving 254, 2.56 giving 0, green 25); direction bytes of
// cos and sin x 80.0 at 0 and pi/2 (cos pi/2 in single is -4.37e-8: 0) and of
// a sine of -0.51 (-40).
TEST_F(Cut4Lights, TheBytesAreTheMipsOnes) {
    namespace g = scene_101_walks_golden;
    const double reds[] = {-0.5, 0.999, 2.55, 2.56};
    for (size_t i = 0; i < std::size(reds); ++i) {
        doubles(reds[i], reds[i]);
        clear_calls();
        run(vram::scene_lights_rotate_step);
        const auto c = calls_to(sv::scene_light_colour_set);
        ASSERT_EQ(c.size(), 2u);
        EXPECT_EQ(c[0].a[1], g::kColours[i]) << reds[i];
        EXPECT_EQ(c[0].a[3], g::kColours[i]) << reds[i];
        EXPECT_EQ(c[0].a[2], g::kColours[4]);
    }
    mem().f32(kCut4LightAngle, 0.0f).f32(0x801F5A04, 0.0f);
    const float quarter = 1.5707963705062866f;
    scenetest::g_trig_answers = {std::cos(0.0f), std::sin(0.0f), std::cos(quarter), std::sin(quarter)};
    clear_calls();
    run(vram::scene_lights_rotate_step);
    const auto d = calls_to(sv::scene_light_direction_set);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(static_cast<int8_t>(d[0].a[2]), g::kDirections[0]);
    EXPECT_EQ(static_cast<int8_t>(d[0].a[3]), g::kDirections[1]);
    EXPECT_EQ(static_cast<int8_t>(d[1].a[2]), g::kDirections[2]);
    EXPECT_EQ(static_cast<int8_t>(d[1].a[3]), g::kDirections[3]);
    scenetest::g_trig_answers = {1.0f, -0.51f, 1.0f, 1.0f};
    clear_calls();
    run(vram::scene_lights_rotate_step);
    EXPECT_EQ(static_cast<int8_t>(calls_to(sv::scene_light_direction_set)[0].a[3]), g::kDirections[4]);
}

}  // namespace scene_101_cut4_lights_test
