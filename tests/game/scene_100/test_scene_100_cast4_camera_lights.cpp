// The four-member cast's cut, its camera and light scripts through file 26's
// rows against the step kit's fakes: the two-leg paths and their stage word,
// the drifts, the path called only until 46.3 s, the sweep's cases and legs,
// the placements; the light colours by time, the tick flash, the key lights.
#include "game/scene_100/cast4_camera.h"
#include "game/scene_100/cast4_lights.h"
#include "tests/game/scene_100/scene_100_steps.h"

namespace scene_100_camera_test {

using namespace scene_100_test;
using namespace game::scene_100;  // NOLINT

class Cast4Camera : public Scene100Steps {
protected:
    std::vector<uint32_t> t = table<&cast4_camera_script>();
    void dbl(uint32_t a, double d) { vuderu::store_u64(rdram(), a, std::bit_cast<uint64_t>(d)); }
};

// Step 0 places the camera every call and at 3.5 s resets the stage and starts
// the path timer; a stage word neither 0 nor 1 holds step 1 (and 8) for good.
TEST_F(Cast4Camera, TheTwoLegPathsFollowTheirStageWordAndAnUnknownStageHoldsForGood) {
    mem().u32(kPathStage, 7).f32(0x801FBCDC, 2.0f);
    set_clock_us(3'499'999);
    EXPECT_EQ(run_step(t[0]), 0);
    EXPECT_EQ(camera(0x30), 4096.0f);
    set_clock_us(3'500'000);
    EXPECT_EQ(run_step(t[0]), 1);
    EXPECT_EQ(mem().u32(kPathStage), 0u);
    ASSERT_EQ(calls().back().vram, sv::camera_path_fovy_timer_start);
    // Leg 1 ends at its t1: the timer restarts and the stage is 1, the step stays.
    advance_us(2'000'000);
    clear_calls();
    EXPECT_EQ(run_step(t[1]), 1);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_path_fovy_step, sv::camera_path_fovy_timer_start}));
    EXPECT_EQ(mem().u32(kPathStage), 1u);
    advance_us(7'250'000);
    clear_calls();
    EXPECT_EQ(run_step(t[1]), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_path_fovy_step, sv::camera_set_fovy, sv::support_sound_play,
                                               sv::camera_set_eye, sv::camera_set_look_at}));
    EXPECT_EQ(calls()[2].a[0], 1685u);
    EXPECT_EQ(calls()[3].a[2], std::bit_cast<uint32_t>(96.618f));
    for (uint32_t stage : {2u, 0xFFFFFFFFu}) {
        mem().u32(kPathStage, stage);
        clear_calls();
        for (int f = 0; f < 3; ++f) {
            EXPECT_EQ(run_step(t[1]), 1);
            EXPECT_EQ(run_step(t[8]), 8);
        }
        EXPECT_TRUE(calls().empty()) << stage;
    }
}

// Step 2 re-applies the white light first; its drift starts at 24.55 s and
// applies on the call that returns 3.
TEST_F(Cast4Camera, StepTwoLightsFirstAndDriftsOnTheCallThatMovesOn) {
    mem().f32(0x801FBD28, 0.5f);
    set_clock_us(24'549'999);
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_EQ(camera(0x34), 0.0f);
    EXPECT_EQ(called().front(), sv::scene_ambient_set);
    set_clock_us(31'049'999);
    EXPECT_EQ(run_step(t[2]), 2);
    set_clock_us(31'050'000);
    EXPECT_EQ(run_step(t[2]), 3);
    EXPECT_EQ(camera(0x34), 1.0f);
}

// Step 3 hides actor 3's part 6 right after gathering its parts; step 4 runs its
// path until 46.3 s, then stays without it and moves on at 46.8 s.
TEST_F(Cast4Camera, Part6IsHiddenAndTheSecondPathStopsBeforeItsStep) {
    plant_driver(kActor3Pair, 3, 7);
    mem().u32(sv::kGatheredParts + 24, part(3, 6)).u8(part(3, 6) + 0x22, 1);
    set_clock_us(43'300'000);
    EXPECT_EQ(run_step(t[3]), 4);
    EXPECT_EQ(mem().u8(part(3, 6) + 0x22), 0u);
    EXPECT_EQ(calls_to(sv::support_sound_play).at(0).a[0], 1684u);
    for (const auto& [us, next, path] : {std::tuple{46'299'999ull, 4, true}, {46'300'000ull, 4, false}, {46'800'000ull, 5, false}}) {
        clear_calls();
        set_clock_us(us);
        EXPECT_EQ(run_step(t[4]), next) << us;
        EXPECT_EQ(calls_to(sv::camera_path_fovy_step).size(), path ? 1u : 0u) << us;
    }
}

// The sweep: nothing before 119.27 s; the placement and request on every call
// to 120.27 s; the legs by the latest time passed; on at 148.57 s.
TEST_F(Cast4Camera, TheSweepTakesTheLatestCaseOnly) {
    plant_cast(1);
    for (uint32_t a = 0x801FBE28; a < 0x801FBF58; a += 8) dbl(a, 1.0);
    dbl(0x801FBF08, 0.0);  // leg 1 rates 0: the starts
    dbl(0x801FBF10, 11.0);
    dbl(0x801FBE48, 33.0);
    dbl(0x801FBE40, 0.0);
    struct Case {
        uint64_t us;
        int32_t next;
        std::vector<uint32_t> calls;
        float eye_x;  // NaN: not written
    };
    const Case cases[] = {
        {119'269'999, 11, {sv::scene_clock_passed, sv::scene_clock_passed, sv::scene_clock_passed, sv::scene_clock_passed,
                           sv::scene_clock_passed}, -1.0f},
        {119'270'000, 11, {sv::scene_clock_passed, sv::scene_clock_passed, sv::scene_clock_passed, sv::scene_clock_passed,
                           sv::scene_clock_passed, sv::camera_set_eye, sv::camera_set_look_at, sv::cast_request_anim}, 24.5f},
        {120'270'000, 11, {sv::scene_clock_passed, sv::scene_clock_passed, sv::scene_clock_passed, sv::scene_clock_passed,
                           sv::scene_clock_elapsed_us, sv::ull_to_d}, 11.0f},
        {141'120'000, 11, {sv::scene_clock_passed, sv::scene_clock_passed, sv::scene_clock_elapsed_us, sv::ull_to_d}, 33.0f},
        {148'570'000, 12, {sv::scene_clock_passed}, 33.0f},
    };
    mem().f32(scenetest::kCameraRecord + 0x30, -1.0f);
    for (const Case& c : cases) {
        clear_calls();
        set_clock_us(c.us);
        EXPECT_EQ(run_step(t[11]), c.next) << c.us;
        EXPECT_EQ(called(), c.calls) << c.us;
        EXPECT_EQ(camera(0x30), c.eye_x) << c.us;
    }
    EXPECT_EQ(f32(cast_record(0) + 0x0C), 4.5f);
    EXPECT_EQ(mem().u16(cast_record(0) + 0x12), 0u);
}

class Cast4Lights : public Scene100Steps {
protected:
    std::vector<uint32_t> t = table<&cast4_light_script>();
};

// Step 1: count and ambient every call; colours by the latest time while actor
// 0's slot 0 stands below 2; with it at 2 on the first call, no colour at all.
TEST_F(Cast4Lights, ColoursByTheLatestTimeUntilTheCameraReachesItsStepTwo) {
    struct Case {
        uint64_t us;
        int32_t camera_step, next;
        std::vector<uint32_t> colour;  // r, g, b of light 0; empty: none set
    };
    const Case cases[] = {{3'499'999, 0, 1, {}},        {3'500'000, 1, 1, {80, 0, 0}}, {7'699'999, 0, 1, {0, 80, 0}},
                          {11'699'999, 0, 1, {0, 0, 80}}, {11'699'999, 2, 2, {}},        {0, 9, 2, {}}};
    for (const Case& c : cases) {
        clear_calls();
        set_clock_us(c.us);
        set_slot_step(0, 0, c.camera_step);
        EXPECT_EQ(run_step(t[1]), c.next);
        EXPECT_EQ(calls()[0].vram, sv::scene_light_count_set);
        EXPECT_EQ(calls()[1].vram, sv::scene_ambient_set);
        const auto colours = calls_to(sv::scene_light_colour_set);
        ASSERT_EQ(colours.size(), c.colour.empty() ? 0u : 1u) << c.us;
        if (!c.colour.empty()) {
            EXPECT_EQ((std::vector<uint32_t>{colours[0].a[1], colours[0].a[2], colours[0].a[3]}), c.colour) << c.us;
            EXPECT_EQ(calls_to(sv::scene_light_direction_set).at(0).a[3], 100u);
        }
    }
}

// Step 2: only the count before 43.3 s; green or blue by the tick bit to 46.3 s;
// the white key light at 46.3 s. Step 3 from 50.8 s on every call, the last included.
TEST_F(Cast4Lights, TheFlashFollowsTheTickBitAndTheKeyLightsTheirTimes) {
    set_clock_us(43'299'999);
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_light_count_set, sv::scene_clock_passed, sv::scene_clock_passed}));
    for (const auto& [ticks, g] : {std::pair{0x2000000ull, 0u}, {0x3000000ull, 100u}}) {
        clear_calls();
        set_clock_us(44'000'000);
        set_ticks(ticks);
        EXPECT_EQ(run_step(t[2]), 2);
        EXPECT_EQ(calls_to(sv::scene_light_colour_set).at(0).a[2], g);
    }
    clear_calls();
    set_clock_us(46'300'000);
    EXPECT_EQ(run_step(t[2]), 3);
    EXPECT_EQ(calls_to(sv::scene_ambient_set).at(0).a[0], 50u);
    EXPECT_EQ(calls_to(sv::scene_light_direction_set).at(0).a[3], static_cast<uint32_t>(-127));
    clear_calls();
    set_clock_us(62'300'000);
    EXPECT_EQ(run_step(t[3]), 4);
    EXPECT_EQ(calls_to(sv::scene_light_direction_set).at(0).a[3], 70u) << "applied on the returning call";
    clear_calls();
    set_clock_us(66'300'000);
    EXPECT_EQ(run_step(t[4]), 5);
    EXPECT_EQ(calls_to(sv::scene_light_direction_set).at(0).a[1], static_cast<uint32_t>(-127));
}

// Step 8's two legs with their points as the path service is asked them: t1,
// the eye's and the look-at's start and end and the field of view's, each
// data float planted with a value of its own.
TEST_F(Cast4Camera, StepEightsLegsAskTheServiceTheirOwnPoints) {
    const auto D = [](uint32_t a) { return static_cast<float>(a - 0x801FBD00) * 0.25f + 900.0f; };
    for (uint32_t a = 0x801FBDA0; a <= 0x801FBDEC; a += 4) mem().f32(a, D(a));
    mem().u32(kPathStage, 0);
    expect_fovy_path(t[8], 8, D(0x801FBDA8),
                     {77.8f, 26.5f, D(0x801FBDAC), D(0x801FBDB0), D(0x801FBDB4), D(0x801FBDB8), D(0x801FBDBC), D(0x801FBDA4),
                      D(0x801FBDC0), D(0x801FBDC4), D(0x801FBDC8), D(0x801FBDCC), D(0x801FBDA0), D(0x801FBDA0)});
    mem().u32(kPathStage, 1);
    expect_fovy_path(t[8], 8, D(0x801FBDDC),
                     {73.6f, 16.3f, D(0x801FBDE0), 73.5f, D(0x801FBDE4), -0.5f, D(0x801FBDD0), 16.5f, D(0x801FBDE8), D(0x801FBDD0),
                      D(0x801FBDD4), D(0x801FBDEC), D(0x801FBDD8), D(0x801FBDD8)});
}

}  // namespace scene_100_camera_test
