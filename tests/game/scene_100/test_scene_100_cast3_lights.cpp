// The three-member cast's cut, the light script through file 26's rows
// against the step kit's fakes: the lights of steps 1 and 2, the blue growth,
// the flicker with its wrap and the blue fade-out floored at 0, the key
// light's colour drifts and their colour bytes, the orbit with its speed-up
// and its limit, the grey light, the counter light's fade.
#include <cmath>

#include "game/scene_100/cast3_lights.h"
#include "tests/game/scene_100/cast3_steps.h"

namespace scene_100_cast3_test {

using namespace game::scene_100;  // NOLINT

class Cast3Lights : public Cast3Steps {
protected:
    Cast3Lights() {
        fake(sv::float_cos).does([](uint8_t*, vuderu_context* c) { c->f0.fl = std::cos(c->f12.fl); });
        fake(sv::float_sin).does([](uint8_t*, vuderu_context* c) { c->f0.fl = std::sin(c->f12.fl); });
    }
    std::vector<uint32_t> t = table<&cast3_light_script>();
    // The (light, r, g, b) of every colour call, and (light, x, y, z) of every direction call.
    std::vector<std::vector<int32_t>> sets(uint32_t service) {
        std::vector<std::vector<int32_t>> out;
        for (const auto& c : calls_to(service))
            out.push_back({static_cast<int32_t>(c.a[0]), static_cast<int32_t>(c.a[1]), static_cast<int32_t>(c.a[2]),
                           static_cast<int32_t>(c.a[3])});
        return out;
    }
    using Sets = std::vector<std::vector<int32_t>>;
};

// Steps 0-2: the lights made, step 1's set for one frame, step 2's on every
// call, the last one included.
TEST_F(Cast3Lights, TheFirstStepsSetTheRedKeyLightAndTheUnlitSecondLight) {
    mem().f32(0x801FD2A0, 0.125f);
    EXPECT_EQ(run_step(t[0]), 1);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_fog_clear, sv::scene_lights_create}));
    clear_calls();
    EXPECT_EQ(run_step(t[1]), 2);
    EXPECT_EQ(sets(sv::scene_light_direction_set), (Sets{{0, -127, 25, 0}}));
    EXPECT_EQ(f32(long_orbit_speed), 0.125f);
    for (const auto& [us, next] : {std::pair<uint64_t, int32_t>{6'099'999, 2}, {6'100'000, 3}}) {
        clear_calls();
        set_clock_us(us);
        EXPECT_EQ(run_step(t[2]), next);
        EXPECT_EQ(calls_to(sv::scene_light_count_set).at(0).a[0], 3u);
        EXPECT_EQ(sets(sv::scene_light_colour_set), (Sets{{0, 255, 100, 100}, {1, 0, 0, 0}}));
        EXPECT_EQ(sets(sv::scene_light_direction_set), (Sets{{0, -80, 20, 0}, {1, 0, -80, 0}}));
    }
}

// Step 3 grows light 1's blue each frame; on its last frame it sets no light,
// resets the index and starts actor 1's timer 0.
TEST_F(Cast3Lights, TheBlueGrowsUntilTheFlickerStarts) {
    mem().f32(0x801FD2A4, 100.5f).u32(long_flicker_index, 7);
    set_clock_us(16'000'000);
    EXPECT_EQ(run_step(t[3]), 3);
    EXPECT_EQ(run_step(t[3]), 3);
    EXPECT_EQ(run_step(t[3]), 3);
    EXPECT_EQ(sets(sv::scene_light_colour_set).back(), (std::vector<int32_t>{1, 0, 0, 45})) << "301.5 gives 301's low byte";
    clear_calls();
    set_clock_us(16'099'999);
    EXPECT_EQ(run_step(t[3]), 4);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::actor_timer_start}));
    EXPECT_EQ(mem().u32(long_flicker_index), 0u);
}

// Step 4: the flicker from 17.1 s (index first moved on, at most one entry a
// call, 9 wraps to 0), the blue fade-out from 20.1 s floored at 0.0; at 23.1 s
// the timer stops and lights 1 and 2 go black without a flicker frame.
TEST_F(Cast3Lights, TheFlickerWrapsAndTheBlueFadesToZero) {
    vuderu::store_u64(rdram(), 0x801FD2B0, std::bit_cast<uint64_t>(1'000'000.0));
    for (uint32_t k = 0; k < 10; ++k) mem().f32(0x801FBC60 + 4 * k, 0.25f).f32(0x801FBC88 + 4 * k, 0.1f * static_cast<float>(k));
    set_clock_us(16'099'999);
    EXPECT_EQ(run_step(t[3]), 4);  // timer (1, 0) from now
    mem().u32(long_flicker_index, 9).f32(long_flicker_due, -5.0f).f32(long_light1_colour + 8, 1.0f).f32(0x801FD2A8, -0.75f);
    set_clock_us(17'000'000);
    clear_calls();
    EXPECT_EQ(run_step(t[4]), 4);
    EXPECT_TRUE(sets(sv::scene_light_colour_set).empty()) << "nothing before 17.1 s";
    set_clock_us(18'000'000);  // the timer reads 1.9 s: s = 0.9
    EXPECT_EQ(run_step(t[4]), 4);
    EXPECT_EQ(mem().u32(long_flicker_index), 0u) << "9 wraps to 0";
    EXPECT_EQ(f32(long_flicker_due), -4.75f) << "one entry a call";
    EXPECT_EQ(sets(sv::scene_light_colour_set), (Sets{{2, 0, 0, 0}}));
    EXPECT_EQ(sets(sv::scene_light_direction_set), (Sets{{2, -80, -20, 0}}));
    clear_calls();
    EXPECT_EQ(run_step(t[4]), 4);
    EXPECT_EQ(mem().u32(long_flicker_index), 1u);
    EXPECT_EQ(sets(sv::scene_light_colour_set), (Sets{{2, 10, 10, 10}}));
    set_clock_us(20'099'999);
    clear_calls();
    EXPECT_EQ(run_step(t[4]), 4);
    EXPECT_EQ(f32(long_light1_colour + 8), 0.25f);
    EXPECT_EQ(sets(sv::scene_light_colour_set).at(0), (std::vector<int32_t>{1, 0, 0, 0}));
    EXPECT_EQ(run_step(t[4]), 4);
    EXPECT_EQ(std::bit_cast<uint32_t>(f32(long_light1_colour + 8)), 0u) << "floored at +0.0, not -0.5";
    clear_calls();
    set_clock_us(23'099'999);
    EXPECT_EQ(run_step(t[4]), 5);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::actor_timer_stop, sv::scene_light_colour_set,
                                               sv::scene_light_direction_set, sv::scene_light_colour_set}));
    EXPECT_EQ(sets(sv::scene_light_colour_set), (Sets{{1, 0, 0, 0}, {2, 0, 0, 0}}));
}

// Steps 5-7: the key light drifts by its deltas (the products in single
// precision) and is shown as colour bytes without a clamp; step 5's last frame
// shows the drifted light, then resets the floats without showing them;
// step 7's last frame shows (100, 100, 255).
TEST_F(Cast3Lights, TheKeyLightDriftsAndItsColourBytesWrap) {
    mem().f32(0x801FD2B8, 2.0f).f32(0x801FD2BC, -3.0f);
    mem().f32(long_light0_colour, 256.5f).f32(long_light0_colour + 4, 254.0f).f32(long_light0_colour + 8, 0.25f);
    set_clock_us(28'000'000);
    EXPECT_EQ(run_step(t[5]), 5);
    EXPECT_EQ(f32(long_light0_colour), 255.4375f);
    EXPECT_EQ(sets(sv::scene_light_colour_set), (Sets{{0, 255, 255, 255}})) << "255.4, 255.0 and -1.25 (255)";
    clear_calls();
    set_clock_us(29'099'999);
    EXPECT_EQ(run_step(t[5]), 6);
    EXPECT_EQ(sets(sv::scene_light_colour_set), (Sets{{0, 254, 0, 255}})) << "256.0 gives 0";
    EXPECT_EQ(f32(long_light0_colour), 255.0f);
    EXPECT_EQ(f32(long_light0_colour + 4), 100.0f);
    mem().f32(0x801FD2C0, 0.0f).f32(0x801FD2C4, 0.0f);
    clear_calls();
    EXPECT_EQ(run_step(t[6]), 6);
    EXPECT_EQ(f32(long_light0_colour), 252.875f);
    mem().f32(0x801FD2CC, 0.5f).f32(0x801FD2D0, 1.0f);
    set_clock_us(34'099'999);
    clear_calls();
    EXPECT_EQ(run_step(t[7]), 8);
    EXPECT_EQ(sets(sv::scene_light_colour_set).back(), (std::vector<int32_t>{0, 100, 100, 255}));
}

// Step 8: the pair orbits about x by the speed from 34.1 s, x fixed at 20;
// an angle past the limit restarts at 0.0; the speed grows 2.5 times a call
// from 70.5 s; from 74.5 s one grey light, angle and speed left alone.
TEST_F(Cast3Lights, TheBluePairOrbitsAndSpeedsUp) {
    mem().f32(long_orbit_speed, 0.5f).f32(long_orbit_angle, 1.0f).f32(0x801FD2DC, 6.0f).f32(0x801FD2E0, 0.25f).f32(0x801FD2E4, 0.5f);
    set_clock_us(34'099'998);
    EXPECT_EQ(run_step(t[8]), 8);
    EXPECT_TRUE(calls_to(sv::scene_light_colour_set).empty());
    set_clock_us(34'099'999);
    EXPECT_EQ(run_step(t[8]), 8);
    EXPECT_EQ(f32(long_orbit_angle), 1.5f);
    const auto b = [](float f) { return static_cast<int32_t>(static_cast<int8_t>(static_cast<int32_t>(f))); };
    EXPECT_EQ(sets(sv::scene_light_colour_set), (Sets{{0, 0, 0, 254}, {1, 0, 0, 254}}));
    EXPECT_EQ(sets(sv::scene_light_direction_set),
              (Sets{{0, 20, b(80.0f * std::cos(1.5f)), b(80.0f * std::sin(1.5f))},
                    {1, 20, b(80.0f * std::cos(1.75f)), b(80.0f * std::sin(2.0f))}}));
    EXPECT_EQ(calls_to(sv::scene_ambient_set).at(0).a[0], 50u);
    mem().f32(long_orbit_angle, 5.75f);
    clear_calls();
    EXPECT_EQ(run_step(t[8]), 8);
    EXPECT_EQ(f32(long_orbit_angle), 0.0f) << "6.25 is past the limit";
    EXPECT_EQ(sets(sv::scene_light_direction_set).at(0), (std::vector<int32_t>{0, 20, 80, 0}));
    set_clock_us(70'533'333);
    EXPECT_EQ(run_step(t[8]), 8);
    EXPECT_EQ(run_step(t[8]), 8);
    EXPECT_EQ(f32(long_orbit_speed), 3.125f);
    EXPECT_EQ(f32(long_orbit_angle), 4.375f) << "1.25, then 3.125 more";
    EXPECT_EQ(run_step(t[8]), 8);
    EXPECT_EQ(f32(long_orbit_speed), 7.8125f);
    EXPECT_EQ(f32(long_orbit_angle), 0.0f) << "past the limit again";
    clear_calls();
    set_clock_us(75'000'000);
    EXPECT_EQ(run_step(t[8]), 8);
    EXPECT_EQ(sets(sv::scene_light_colour_set), (Sets{{0, 100, 100, 100}}));
    EXPECT_EQ(sets(sv::scene_light_direction_set), (Sets{{0, 0, 80, 0}}));
    EXPECT_EQ(f32(long_orbit_speed), 7.8125f);
    clear_calls();
    set_clock_us(77'533'333);
    EXPECT_EQ(run_step(t[8]), 9);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed}));
}

// Steps 9 and 10: the blue key and white counter lights; before 82.6 s the
// fade changes nothing; at s = 2.5 (u = 0.5) all three channels show the
// colour byte of A + R x 0.5.
TEST_F(Cast3Lights, TheCounterLightFadesToGrey) {
    EXPECT_EQ(run_step(t[9]), 10);
    EXPECT_EQ(sets(sv::scene_light_colour_set), (Sets{{0, 100, 100, 255}, {1, 255, 255, 255}}));
    vuderu::store_u64(rdram(), 0x801FD2E8, std::bit_cast<uint64_t>(1'000'000.0));
    vuderu::store_u64(rdram(), 0x801FD2F0, std::bit_cast<uint64_t>(82.5));
    vuderu::store_u64(rdram(), 0x801FD300, std::bit_cast<uint64_t>(255.0));
    vuderu::store_u64(rdram(), 0x801FD2F8, std::bit_cast<uint64_t>(-155.0));
    clear_calls();
    set_clock_us(82'633'332);
    EXPECT_EQ(run_step(t[10]), 10);
    EXPECT_TRUE(calls_to(sv::scene_light_colour_set).empty());
    set_clock_us(85'000'000);
    EXPECT_EQ(run_step(t[10]), 10);
    EXPECT_EQ(sets(sv::scene_light_colour_set), (Sets{{1, 177, 177, 177}})) << "255 - 77.5";
    EXPECT_EQ(f32(long_light1_colour + 4), 177.5f);
    clear_calls();
    set_clock_us(87'633'333);
    EXPECT_EQ(run_step(t[10]), 11);
    EXPECT_TRUE(calls_to(sv::scene_light_colour_set).empty());
    EXPECT_EQ(run_step(t[11]), 11);
    EXPECT_EQ(run_step(t[12]), 12);
}

// Step 9: two lights, ambient 75, light 0 blue-white and light 1 white with
// their listed directions (0, 80, 0) and (0, -80, 0).
TEST_F(Cast3Lights, StepNineSetsTheTwoLightsWithTheirListedColoursAndDirections) {
    EXPECT_EQ(run_step(t[9]), 10);
    EXPECT_EQ(calls_to(sv::scene_light_count_set).at(0).a[0], 2u);
    EXPECT_EQ(calls_to(sv::scene_ambient_set).at(0).a[0], 75u);
    EXPECT_EQ(sets(sv::scene_light_colour_set), (Sets{{0, 100, 100, 255}, {1, 255, 255, 255}}));
    EXPECT_EQ(sets(sv::scene_light_direction_set), (Sets{{0, 0, 80, 0}, {1, 0, -80, 0}}));
}

}  // namespace scene_100_cast3_test
