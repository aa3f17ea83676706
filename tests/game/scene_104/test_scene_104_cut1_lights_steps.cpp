// Scene 104's first lights through file 30's rows on the kit's fakes: the
// set-up aiming both lights' y at 17; both ramps against the MIPS goldens
// (tests/game/scene_104/scene_104_golden.h: U(x) bytes, a negative green
// giving 255, S(x) targets, a zero divisor), each value passed to light 0 then
// light 1 and each target re-aimed both; the closing frames at 9.5 and 20.5 s
// computing no ramp; the stop at 13.5 s, the dark lights at 16.5 s; steps
// 18-20 holding.
#include <bit>
#include <vector>

#include "game/code_files.h"
#include "game/scene_104/cut1_stage.h"
#include "game/scene_104/scene_104.h"
#include "tests/game/scene_104/scene_104_golden.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_104_cut1_lights_test {

namespace sv = ::game::step_services;
namespace s104 = ::game::scene_104;
namespace gold = ::scene_104_golden;

// A ramp test plants a divisor, runs the step that starts the timer, moves the clock on by the
// golden row's time and runs the ramp step, so the elapsed time is the row's own.
class Scene104Lights : public scenetest::SceneTest {
protected:
    // Plants the constants both ramps read. The divisors at 0x801EC680 and 0x801EC6B0 are left to
    // the tests, since they change from row to row.
    Scene104Lights() {
        for (const auto part : game::code_file_rows(s104::kFile)) map(part);
        setd(0x801EC688, gold::kGreenChange).setd(0x801EC690, gold::kGreenStart);
        setd(0x801EC698, gold::kBlueChange).setd(0x801EC6A0, gold::kBlueStart);
        mem().u32(0x801EC6A8, std::bit_cast<uint32_t>(gold::kDownFactor));
        setd(0x801EC6B8, gold::kRedUp).setd(0x801EC6C0, gold::kGreenUp);
        mem().u32(0x801EC6C8, std::bit_cast<uint32_t>(gold::kUpFactor));
    }
    // A double is stored high word first, as big-endian MIPS reads it: 500000.0 is 0x411E8480 at a
    // and 0 at a + 4. It returns the fixture so that calls can be chained.
    Scene104Lights& setd(uint32_t a, double v) {
        mem().u32(a, static_cast<uint32_t>(std::bit_cast<uint64_t>(v) >> 32)).u32(a + 4, static_cast<uint32_t>(std::bit_cast<uint64_t>(v)));
        return *this;
    }
    int32_t lights(int32_t i) { return run_step(game::steps::script_vrams<&s104::cut1_lights_script>[i]); }
    // The colours passed to lights 0 and 1 (both must be the same) and the targets re-aimed.
    void expect_frame(uint32_t r, uint32_t g, uint32_t b, int32_t target, const char* what) {
        // A failed ASSERT in here ends this helper only; the calling test goes on to its next row.
        const auto colours = calls_to(sv::scene_light_colour_set);
        ASSERT_EQ(colours.size(), 2u) << what;
        for (uint32_t k = 0; k < 2; ++k) {
            EXPECT_EQ(colours[k].a[0], k) << what;
            EXPECT_EQ((std::vector<uint32_t>{colours[k].a[1], colours[k].a[2], colours[k].a[3]}), (std::vector<uint32_t>{r, g, b}))
                << what;
        }
        const auto aims = calls_to(sv::scene_light_direction_change);
        ASSERT_EQ(aims.size(), 2u) << what;
        for (uint32_t k = 0; k < 2; ++k)
            EXPECT_EQ((std::vector<uint32_t>{aims[k].a[0], aims[k].a[1], aims[k].a[2], aims[k].a[3]}),
                      (std::vector<uint32_t>{k, 1, 2, static_cast<uint32_t>(target)}))
                << what;
    }
};

// The set-up gives both lights the same target, while the holding steps return their own index.
TEST_F(Scene104Lights, TheSetUpAimsBothLightsAt17) {
    EXPECT_EQ(lights(1), 2);
    const auto aims = calls_to(sv::scene_light_direction_change);
    ASSERT_EQ(aims.size(), 2u);
    EXPECT_EQ(aims[0].a[3], 17u);
    EXPECT_EQ(aims[1].a[0], 1u);
    EXPECT_EQ(calls_to(sv::scene_light_direction_set)[1].a[2], 127u);
    EXPECT_EQ(lights(18), 18) << "a hold reached only from outside";
    EXPECT_EQ(lights(20), 20);
}

TEST_F(Scene104Lights, TheFirstRampFollowsTheMipsGoldenAndClosesDarkAt9Point5) {
    for (const auto& row : gold::kDown) {
        // Joins the row's two words back into the divisor's bits, so a zero divisor goes through
        // the same path as the others.
        setd(0x801EC680, std::bit_cast<double>((static_cast<uint64_t>(row[0]) << 32) | static_cast<uint64_t>(row[1])));
        set_clock_us(2'500'000);
        ASSERT_EQ(lights(9), 10);
        // The halfway row has E 1750000 and D 500000, so f = 0.5: green is -3.7 + 150 = 146.3,
        // giving 146, blue is 170, A is 11.5 and the target is 7.3 x 11.5 = 83.95, giving 83.
        set_clock_us(2'500'000 + static_cast<uint64_t>(row[2]));
        clear_calls();
        EXPECT_EQ(lights(10), 10);
        expect_frame(0, static_cast<uint32_t>(row[3]), static_cast<uint32_t>(row[4]), static_cast<int32_t>(row[5]), "first ramp");
        EXPECT_EQ(calls_to(sv::actor_timer_elapsed_us).size(), 1u) << "read once a frame";
    }
    // 2.5 s plus the ramp's 7 s. The clock decides the end, so the last row's zero divisor, still
    // planted, does not matter.
    set_clock_us(9'500'000);
    clear_calls();
    EXPECT_EQ(lights(10), 11);
    EXPECT_TRUE(calls_to(sv::actor_timer_elapsed_us).empty()) << "no ramp on the closing frame";
    EXPECT_EQ(calls_to(sv::actor_timer_stop).size(), 1u);
    expect_frame(0, 0, 0, 4, "dark");
    const auto dirs = calls_to(sv::scene_light_direction_set);
    ASSERT_EQ(dirs.size(), 2u);
    EXPECT_EQ(dirs[0].a[2], static_cast<uint32_t>(-13));
    // Light 1's value is light 0's plus 128: -13 + 128 = 115.
    EXPECT_EQ(dirs[1].a[2], 115u);
    // 13.5 s stops both changes.
    set_clock_us(13'499'999);
    EXPECT_EQ(lights(11), 11);
    set_clock_us(13'500'000);
    clear_calls();
    EXPECT_EQ(lights(11), 12);
    const auto stops = calls_to(sv::scene_light_direction_change);
    ASSERT_EQ(stops.size(), 2u);
    // The ramp passes 1 in this argument to start a change; 0 stops it.
    EXPECT_EQ(stops[1].a[1], 0u);
}

TEST_F(Scene104Lights, TheSecondRampFollowsTheMipsGoldenAndClosesYellowAt20Point5) {
    // At f = 0.5 the target is 255 - 9.1 x 8.5 = 177.65, cut to 177, which as a signed byte is 177
    // - 256 = -79. At f = 1 green is 260.9, cut to 260, whose low byte is 4.
    for (const auto& row : gold::kUp) {
        setd(0x801EC6B0, std::bit_cast<double>((static_cast<uint64_t>(row[0]) << 32) | static_cast<uint64_t>(row[1])));
        // Each row goes through step 12 again at 16.5 s, so the timer starts afresh and the row's
        // time counts from there.
        set_clock_us(16'500'000);
        clear_calls();
        ASSERT_EQ(lights(12), 13);
        EXPECT_EQ(calls_to(sv::scene_light_colour_set).size(), 2u) << "dark at 16.5 s";
        set_clock_us(16'500'000 + static_cast<uint64_t>(row[2]));
        clear_calls();
        EXPECT_EQ(lights(13), 13);
        expect_frame(static_cast<uint32_t>(row[3]), static_cast<uint32_t>(row[4]), 0, static_cast<int32_t>(row[5]), "second ramp");
    }
    set_clock_us(20'500'000);
    clear_calls();
    EXPECT_EQ(lights(13), 14);
    EXPECT_TRUE(calls_to(sv::actor_timer_elapsed_us).empty());
    // The closing frame sets green to 255 outright, where the ramp itself would end on 4. The
    // target is passed as 242, not as the signed byte -14.
    expect_frame(255, 255, 0, 0xF2, "yellow");
}

}  // namespace scene_104_cut1_lights_test
