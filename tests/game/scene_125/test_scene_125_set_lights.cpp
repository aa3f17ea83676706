// Scene 125's light and set scripts through code file 51's rows on the kit's
// fakes: the two lights, the set kind's load, the slides of both pairs of set
// parts (written before the timer's test, so a late frame overshoots), the
// panel pair's wait on the kind-45 script's slot and its 31-frame hold.
#include "game/scene_125/lights.h"
#include "game/scene_125/stage.h"
#include "tests/game/scene_125/scene_125_steps.h"

namespace scene_125_set_lights_test {

using namespace scene_125_test;

class Scene125Set : public Scene125Steps {
protected:
    float x_of(uint32_t k) { return f(record(k) + 0x04); }
    void frames(uint32_t n) {
        for (uint32_t i = 0; i < n; ++i) next_frame();
    }
};

TEST_F(Scene125Set, TheLightScriptMakesTwoWhiteLightsAndAGreyAmbient) {
    EXPECT_EQ(run_step(at<&s125::light_script>(0)), 1);
    EXPECT_EQ(called(), (V{sv::scene_fog_clear, sv::scene_lights_create}));
    clear_calls();
    EXPECT_EQ(run_step(at<&s125::light_script>(1)), 2);
    expect_light_calls({{sv::scene_light_count_set, {2}},
                        {sv::scene_light_colour_set, {0, 179, 179, 179}},
                        {sv::scene_light_direction_set, {0, static_cast<uint32_t>(-64), static_cast<uint32_t>(-64), 26}},
                        {sv::scene_light_colour_set, {1, 179, 179, 179}},
                        {sv::scene_light_direction_set, {1, 64, 64, static_cast<uint32_t>(-26)}},
                        {sv::scene_ambient_set, {40, 40, 40}}});
    EXPECT_EQ(run_step(at<&s125::light_script>(7)), 7);
}

TEST_F(Scene125Set, TheSetKindIsLoadedIntoTheFirstSupportRecordAndCounted) {
    EXPECT_EQ(run_step(0x801E2C6Cu), 1);
    EXPECT_EQ(called(), (V{sv::load_kind_files, sv::support_cast_resource_add}));
    EXPECT_EQ(calls()[0].a[0], 1136u);
    EXPECT_EQ(calls()[0].a[1], 0x8038DD90u);
}

// Set parts 0 and 1 open from 6.4 s (the sound first) and shut from
// 9,066,666 us (the timer first): x written on every call, 10 frames each.
TEST_F(Scene125Set, TheFirstPairSlidesOpenAndShutOverTenFrames) {
    const uint32_t s2 = 0x801E34F4u, s3 = 0x801E354Cu, s4 = 0x801E360Cu,
                   s5 = 0x801E3660u;
    set_clock_us(6'399'999);
    EXPECT_EQ(run_step(s2), 2);
    set_clock_us(6'400'000);
    clear_calls();
    EXPECT_EQ(run_step(s2), 3);
    EXPECT_EQ(called(), (V{sv::scene_clock_passed, sv::support_sound_play, sv::actor_frame_timer_start}));
    EXPECT_EQ(sounds(), V{512});
    for (uint32_t e = 0; e <= 10; ++e) {
        EXPECT_EQ(run_step(s3), e < 10 ? 3 : 4) << e;
        const float t = static_cast<float>(e) / 10.0f;
        EXPECT_EQ(x_of(0), t * 15.0f) << e;
        EXPECT_EQ(x_of(1), -15.0f * t) << e;
        next_frame();
    }
    EXPECT_EQ(x_of(0), 15.0f);
    set_clock_us(9'066'666);
    clear_calls();
    EXPECT_EQ(run_step(s4), 5);
    EXPECT_EQ(called(), (V{sv::scene_clock_passed, sv::actor_frame_timer_start, sv::support_sound_play}));
    EXPECT_EQ(sounds(), V{513});
    frames(4);
    EXPECT_EQ(run_step(s5), 5);
    EXPECT_EQ(x_of(0), 0.4f * -15.0f + 15.0f);
    EXPECT_EQ(x_of(1), 0.4f * 15.0f + -15.0f);
    frames(6);
    EXPECT_EQ(run_step(s5), 6);
    EXPECT_EQ(x_of(0), 0.0f);
    EXPECT_EQ(x_of(1), 0.0f);
    EXPECT_EQ(x_of(2), 0.0f) << "the other pair untouched";
}

// A late frame (12 frames gone) writes 18.0 and -18.0 and stops the timer.
TEST_F(Scene125Set, AFrameLateTheSlideOvershootsAndStops) {
    set_clock_us(6'400'000);
    ASSERT_EQ(run_step(0x801E34F4u), 3);
    frames(12);
    clear_calls();
    EXPECT_EQ(run_step(0x801E354Cu), 4);
    EXPECT_EQ(x_of(0), 18.0f);
    EXPECT_EQ(x_of(1), -18.0f);
    EXPECT_EQ(calls_to(sv::actor_frame_timer_stop).size(), 1u);
}

// The panel pair waits for actor 4's slot 1 (not slot 0) at step 33, opens
// with sound 514, holds 31 frames and on the 32nd shuts with sound 515.
TEST_F(Scene125Set, ThePanelPairWaitsForTheKindFortyFiveSlotAndHoldsThirtyOneFrames) {
    const uint32_t s5 = at<&s125::panel_script>(5), s6 = at<&s125::panel_script>(6), s7 = at<&s125::panel_script>(7),
                   s8 = at<&s125::panel_script>(8);
    set_slot_step(4, 0, 40);
    set_slot_step(4, 1, 32);
    EXPECT_EQ(run_step(s5), 5) << "slot 0's step does not count";
    set_slot_step(4, 1, 33);
    clear_calls();
    EXPECT_EQ(run_step(s5), 6);
    EXPECT_EQ(sounds(), V{514});
    mem().u32(s125::kPanelHold, 99);
    frames(10);
    EXPECT_EQ(run_step(s6), 7);
    EXPECT_EQ(x_of(2), 15.0f);
    EXPECT_EQ(x_of(3), -15.0f);
    EXPECT_EQ(mem().u32(s125::kPanelHold), 0u);
    clear_calls();
    int calls = 0;
    while (run_step(s7) == 7 && calls < 40) ++calls, next_frame();
    EXPECT_EQ(calls, 31) << "held 31 frames, on at the 32nd call";
    EXPECT_EQ(mem().u32(s125::kPanelHold), 31u) << "not counted on the passing call";
    EXPECT_EQ(sounds(), V{515});
    frames(10);
    EXPECT_EQ(run_step(s8), 9);
    EXPECT_EQ(x_of(2), 0.0f);
    EXPECT_EQ(x_of(3), 0.0f);
    EXPECT_EQ(x_of(0), 0.0f) << "the first pair untouched";
}

TEST_F(Scene125Set, ThePanelScriptWaitsForTheSetScriptPastItsBuild) {
    set_slot_step(3, 0, 1);
    EXPECT_EQ(run_step(at<&s125::panel_script>(0)), 0);
    set_slot_step(3, 0, 2);
    EXPECT_EQ(run_step(at<&s125::panel_script>(0)), 1);
    EXPECT_EQ(calls_to(sv::actor_record_copy).size(), 2u);
}

}  // namespace scene_125_set_lights_test
