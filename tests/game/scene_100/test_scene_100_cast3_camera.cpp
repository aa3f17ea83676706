// The three-member cast's cut, the camera script through file 26's rows
// against the step kit's fakes: held shots and segment windows by the clock,
// the end actions and the frames that write nothing, the drifts and their end
// shots, placements A and B, the leg word of the three- and five-leg paths,
// the closing segments with the field of view; a missing camera reported.
#include "game/scene_100/cast3_camera_script.h"
#include "tests/game/scene_100/cast3_steps.h"

namespace scene_100_cast3_test {

using namespace game::scene_100;  // NOLINT
using scenetest::kCameraRecord;

class Cast3Camera : public Cast3Steps {
protected:
    std::vector<uint32_t> t = table<&cast3_camera_script>();
    uint32_t bits(uint32_t field) { return mem().u32(kCameraRecord + field); }
    // Every camera field set to a marker, so that a write shows.
    void mark() {
        for (uint32_t f = 0x1C; f <= 0x44; f += 4) mem().f32(kCameraRecord + f, -777.0f);
    }
    bool untouched(std::initializer_list<uint32_t> fields) {
        for (uint32_t f : fields)
            if (camera(f) != -777.0f) return false;
        return true;
    }
    // A segment's time base: 1e6 us a second, its start (s) and its length.
    void base(uint32_t d1, uint32_t d2, double start, uint32_t d3 = 0, double length = 0) {
        dbl(d1, 1'000'000.0);
        if (d2) dbl(d2, start);
        if (d3) dbl(d3, length);
    }
};

// Step 0: near and field of view on every call; H0a before 3.0 s, H0b to 3.1
// s, segment 0 (u from s rounded to single, kept in double) to 6.1 s; at 6.1
// s only near and field of view, and step 1.
TEST_F(Cast3Camera, StepZeroHoldsItsShotsThenItsSegmentAndEndsWritingNeitherEyeNorLookAt) {
    mem().f32(0x801FC920, 33.0f).f32(0x801FC998, 1.0f).f32(0x801FC988, 2.0f);
    base(0x801FC928, 0x801FC930, 3.1, 0x801FC938, 3.0);
    dbl(0x801FC948, 10.0);
    dbl(0x801FC940, 4.0);
    dbl(0x801FC970, -1.0);
    set_clock_us(2'999'999);
    EXPECT_EQ(run_step(t[0]), 0);
    EXPECT_EQ(camera(0x30), 1.0f);
    EXPECT_EQ(camera(0x38), 10.3f);
    EXPECT_EQ(camera(0x1C), 33.0f);
    set_clock_us(3'050'000);
    EXPECT_EQ(run_step(t[0]), 0);
    EXPECT_EQ(camera(0x30), 2.0f);
    EXPECT_EQ(camera(0x44), 1.9f);
    set_clock_us(4'600'000);  // s = 1.5, u = 0.5
    EXPECT_EQ(run_step(t[0]), 0);
    EXPECT_EQ(camera(0x30), 12.0f);
    EXPECT_EQ(camera(0x3C), -1.0f) << "a rate of 0.0 keeps A";
    mark();
    set_clock_us(6'100'000);
    clear_calls();
    EXPECT_EQ(run_step(t[0]), 1);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_near, sv::camera_set_fovy, sv::scene_clock_passed}));
    EXPECT_EQ(camera(0x1C), 33.0f);
    EXPECT_TRUE(untouched({0x30, 0x34, 0x38, 0x3C, 0x40, 0x44}));
}

// Step 2's windows by the latest start passed (12.9 s selects 2g, which writes
// one value into eye x and y, and 1 us less 2f with its field of view); after
// its end the end shot and step 3 on the first call. Steps 1 and 4-6 write
// nothing on the call that moves on.
TEST_F(Cast3Camera, StepTwoChoosesItsWindowAndTheSegmentStepsEndWithoutWriting) {
    base(0x801FCA18, 0x801FCA20, 12.9, 0x801FCA28, 0.2);
    dbl(0x801FCA30, 6.5);
    mem().f32(0x801FCA58, 21.0f).f32(0x801FCA90, 22.0f);
    base(0x801FCA60, 0x801FCA68, 12.7, 0x801FCA70, 0.2);
    base(0x801FCBB8, 0x801FCBC0, 9.1);
    dbl(0x801FCBD0, 40.0);
    set_clock_us(12'899'999);
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_EQ(camera(0x30), 6.5f);
    EXPECT_EQ(camera(0x34), 6.5f);
    EXPECT_EQ(camera(0x1C), 21.0f);
    set_clock_us(12'899'998);
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_EQ(camera(0x34), 10.0f);
    EXPECT_EQ(camera(0x1C), 22.0f);
    set_clock_us(9'100'000);
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_EQ(camera(0x30), 40.0f) << "window 2a from the step's start";
    EXPECT_EQ(camera(0x40), 15.5f);
    set_clock_us(20'000'000);
    EXPECT_EQ(run_step(t[2]), 3);
    EXPECT_EQ(camera(0x34), 47.0f);
    EXPECT_EQ(camera(0x44), 4.4f);
    for (const auto& [step, end] : {std::pair<size_t, uint64_t>{1, 9'100'000}, {4, 17'099'999}, {5, 20'099'999}, {6, 23'099'999}}) {
        mark();
        set_clock_us(end);
        EXPECT_EQ(run_step(t[step]), static_cast<int32_t>(step) + 1);
        EXPECT_TRUE(untouched({0x1C, 0x30, 0x34, 0x38, 0x3C, 0x40, 0x44})) << step;
        set_clock_us(end - 1);
        EXPECT_EQ(run_step(t[step]), static_cast<int32_t>(step));
        EXPECT_FALSE(untouched({0x30})) << step;
    }
}

// Drifts: the fields move by their deltas every frame, eye x of step 8 kept
// bit for bit, step 15 leaves the look-at alone; on the frame of the end time
// the end shot and no drift; step 18 changes its deltas at 72.5 s.
TEST_F(Cast3Camera, TheDriftsMoveTheirFieldsAndEndInTheirShots) {
    mem().f32(0x801FCE70, 0.5f).f32(0x801FCE80, -0.25f).f32(0x801FCE68, 3.0f);
    mem().u32(kCameraRecord + 0x30, 0x80000000u).f32(kCameraRecord + 0x34, 1.0f).f32(kCameraRecord + 0x44, 2.0f);
    set_clock_us(29'000'000);
    EXPECT_EQ(run_step(t[8]), 8);
    EXPECT_EQ(run_step(t[8]), 8);
    EXPECT_EQ(bits(0x30), 0x80000000u) << "eye x kept, -0.0 too";
    EXPECT_EQ(camera(0x34), 2.0f);
    EXPECT_EQ(camera(0x44), 1.5f);
    set_clock_us(29'099'999);
    EXPECT_EQ(run_step(t[8]), 9);
    EXPECT_EQ(camera(0x30), 5.0f);
    EXPECT_EQ(camera(0x34), 3.0f);
    EXPECT_EQ(camera(0x38), -20.7f);
    mem().f32(0x801FD064, 1.0f).f32(0x801FD05C, 8.0f);
    mark();
    set_clock_us(60'000'000);
    EXPECT_EQ(run_step(t[15]), 15);
    EXPECT_EQ(camera(0x30), -776.0f);
    EXPECT_TRUE(untouched({0x3C, 0x40, 0x44})) << "the look-at is not written";
    mem().f32(0x801FD0CC, 1.0f).f32(0x801FD0B4, 100.0f);
    mem().f32(kCameraRecord + 0x30, 0.0f);
    set_clock_us(72'533'332);
    EXPECT_EQ(run_step(t[18]), 18);
    EXPECT_EQ(camera(0x30), 1.0f);
    set_clock_us(72'533'333);
    EXPECT_EQ(run_step(t[18]), 18);
    EXPECT_EQ(camera(0x30), 101.0f) << "the second deltas from where the first left it";
    set_clock_us(74'533'333);
    EXPECT_EQ(run_step(t[18]), 19);
    EXPECT_EQ(camera(0x34), 948.0f);
    EXPECT_EQ(camera(0x3C), -15.5f);
    EXPECT_EQ(camera(0x40), 0.0f);
    EXPECT_EQ(camera(0x44), 15.5f);
}

// Step 11's end: the end shot, cast indices 0 and 1 placed and requested, the
// leg word reset and the path timer started; step 12's legs on the leg word
// (a leg ends: timer restarted, next leg, the next frame interpolates); leg 2
// hands step 13 its leg 0.
TEST_F(Cast3Camera, StepElevenPlacesTheCastAndStepTwelveRunsItsThreeLegs) {
    plant_cast(2);
    mem().u32(camera_path_leg, 9).f32(0x801FCEDC, 4.25f);
    set_clock_us(42'099'999);
    EXPECT_EQ(run_step(t[11]), 12);
    EXPECT_EQ(f32(cast_record(0) + 0x04), -7.0f);
    EXPECT_EQ(f32(cast_record(0) + 0x0C), 5.0f);
    EXPECT_EQ(mem().u16(cast_record(0) + 0x12), 0x1000u);
    EXPECT_EQ(f32(cast_record(1) + 0x04), 4.25f);
    EXPECT_EQ(f32(cast_record(1) + 0x0C), -10.0f);
    const auto requests = calls_to(sv::cast_request_anim);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(args(requests[0], 5), (std::vector<uint32_t>{0, 0x02A8000F, 0, 0, std::bit_cast<uint32_t>(3.0f)}));
    EXPECT_EQ(args(requests[1], 5), (std::vector<uint32_t>{1, 0x02A80010, 0, 0, std::bit_cast<uint32_t>(3.0f)}));
    EXPECT_EQ(mem().u32(camera_path_leg), 0u);
    EXPECT_EQ(calls().back().vram, sv::camera_path_fovy_timer_start);
    mem().f32(0x801FCEFC, 1.0f).f32(0x801FCF28, 2.0f).f32(0x801FCF48, 1.0f);
    advance_us(500'000);
    EXPECT_EQ(run_step(t[12]), 12);
    EXPECT_EQ(camera(0x1C), 41.5f);
    EXPECT_EQ(camera(0x30), -13.5f + (std::bit_cast<float>(mem().u32(0x801FCF04)) + 13.5f) * 0.5f);
    advance_us(500'000);
    clear_calls();
    EXPECT_EQ(run_step(t[12]), 12);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_path_fovy_step, sv::camera_path_fovy_timer_start}));
    EXPECT_EQ(mem().u32(camera_path_leg), 1u);
    EXPECT_EQ(run_step(t[12]), 12);
    EXPECT_EQ(camera(0x30), 15.4f) << "leg 1 from its own start";
    advance_us(2'000'000);
    EXPECT_EQ(run_step(t[12]), 12);
    EXPECT_EQ(mem().u32(camera_path_leg), 2u);
    advance_us(1'000'000);
    clear_calls();
    EXPECT_EQ(run_step(t[12]), 13);
    EXPECT_EQ(mem().u32(camera_path_leg), 0u);
    EXPECT_EQ(calls().back().vram, sv::camera_path_fovy_timer_start);
    mem().u32(camera_path_leg, 3);
    clear_calls();
    EXPECT_EQ(run_step(t[12]), 12);
    EXPECT_TRUE(calls().empty()) << "a leg word past 2 holds the step for good";
}

// Step 13: legs 0-3 restart the timer, leg 4 does not; the wait for 57.1 s,
// then field of view, eye, look-at and placements B; a leg word of 6 or more
// (unsigned) holds it without a call.
TEST_F(Cast3Camera, StepThirteenRunsFiveLegsThenWaitsAndPlacesTheCastAgain) {
    plant_cast(2);
    for (uint32_t a : {0x801FCF74u, 0x801FCF9Cu, 0x801FCFC0u, 0x801FCFE8u, 0x801FD018u}) mem().f32(a, 1.0f);
    mem().f32(0x801FD020, 17.0f).f32(0x801FD034, 3.5f).f32(0x801FD038, -4.5f);
    std::vector<uint32_t> restarts;
    for (uint32_t legs = 0; legs < 5; ++legs) {
        mem().u32(camera_path_leg, legs);
        set_clock_us(50'000'000);
        run_step(sv::camera_path_fovy_timer_start);  // the leg's path timer from a known start
        set_clock_us(51'000'000);
        clear_calls();
        EXPECT_EQ(run_step(t[13]), 13);
        EXPECT_EQ(mem().u32(camera_path_leg), legs + 1) << legs;
        restarts.push_back(static_cast<uint32_t>(calls_to(sv::camera_path_fovy_timer_start).size()));
    }
    EXPECT_EQ(restarts, (std::vector<uint32_t>{1, 1, 1, 1, 0}));
    set_clock_us(57'099'998);
    EXPECT_EQ(run_step(t[13]), 13);
    set_clock_us(57'099'999);
    clear_calls();
    EXPECT_EQ(run_step(t[13]), 14);
    const std::vector<uint32_t> order = {sv::scene_clock_passed, sv::camera_set_fovy, sv::camera_set_eye, sv::camera_set_look_at,
                                         sv::cast_request_anim, sv::cast_request_anim};
    EXPECT_EQ(called(), order);
    EXPECT_EQ(camera(0x1C), 17.0f);
    EXPECT_EQ(mem().u32(camera_path_leg), 5u);
    EXPECT_EQ(f32(cast_record(0) + 0x0C), 3.5f);
    EXPECT_EQ(mem().u16(cast_record(0) + 0x12), 0x999u);
    EXPECT_EQ(f32(cast_record(1) + 0x04), 5120.0f);
    EXPECT_EQ(f32(cast_record(1) + 0x0C), -4.5f);
    EXPECT_EQ(args(calls()[5], 5), (std::vector<uint32_t>{1, 0x01900001, 0, 0x100, std::bit_cast<uint32_t>(1.0f)}));
    for (uint32_t leg : {6u, 0xFFFFFFFFu}) {
        mem().u32(camera_path_leg, leg);
        clear_calls();
        EXPECT_EQ(run_step(t[13]), 13);
        EXPECT_TRUE(calls().empty()) << leg;
    }
}

// The closing segments: step 20's look-at z is its eye z; step 22's field of
// view interpolated until 93.6 s, then the fixed float; step 23 ends without
// writing and step 24 holds.
TEST_F(Cast3Camera, TheClosingSegmentsEndInTheHold) {
    base(0x801FD0F0, 0x801FD0F8, 77.5, 0x801FD100, 4.0);
    dbl(0x801FD128, 2.0);
    dbl(0x801FD120, 8.0);
    set_clock_us(79'500'000);  // u = 0.5
    EXPECT_EQ(run_step(t[20]), 20);
    EXPECT_EQ(camera(0x38), 6.0f);
    EXPECT_EQ(camera(0x44), 6.0f);
    base(0x801FD208, 0x801FD210, 87.6);
    dbl(0x801FD260, 30.0);
    dbl(0x801FD258, 12.0);
    base(0x801FD1A0, 0x801FD1A8, 93.6);
    mem().f32(0x801FD200, 45.0f);
    set_clock_us(90'600'000);  // s = 3.0, u = 0.5
    EXPECT_EQ(run_step(t[22]), 22);
    EXPECT_EQ(camera(0x1C), 36.0f);
    EXPECT_EQ(camera(0x30), -3.0f);
    set_clock_us(93'633'333);
    EXPECT_EQ(run_step(t[22]), 22);
    EXPECT_EQ(camera(0x1C), 45.0f);
    EXPECT_EQ(camera(0x40), 6.0f + 0.0f);
    mark();
    set_clock_us(102'633'333);
    EXPECT_EQ(run_step(t[23]), 24);
    EXPECT_TRUE(untouched({0x1C, 0x30, 0x34, 0x38, 0x3C, 0x40, 0x44}));
    for (size_t s = 24; s <= 26; ++s) EXPECT_EQ(run_step(t[s]), static_cast<int32_t>(s));
}

// A camera node of 0: the drift's fields are reported once for the step and
// skipped; the shots go through the support module's setters as they stand.
TEST_F(Cast3Camera, AMissingCameraIsReportedOnceAndItsFieldsSkipped) {
    mem().u32(sv::kCameraPartWord, 0);
    set_clock_us(30'000'000);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(t[9]), 9);
    EXPECT_EQ(run_step(t[9]), 9);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("0x801F1FBC"), std::string::npos) << said;
    EXPECT_EQ(said.find("0x801F1FBC", said.find("0x801F1FBC") + 1), std::string::npos) << "once: " << said;
}

// A cast chain one controller short: placements A write index 0 and report
// index 1's missing link once for the step; the requests, the leg word and
// the timer go on.
TEST_F(Cast3Camera, AShortCastChainIsReportedOnceAndItsPlacementSkipped) {
    plant_cast(1);
    set_clock_us(42'099'999);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(t[11]), 12);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(f32(cast_record(0) + 0x04), -7.0f);
    EXPECT_EQ(calls_to(sv::cast_request_anim).size(), 2u);
    EXPECT_EQ(mem().u32(camera_path_leg), 0u);
    EXPECT_NE(said.find("0x801F21F8"), std::string::npos) << said;
    EXPECT_EQ(said.find("0x801F21F8", said.find("0x801F21F8") + 1), std::string::npos) << "once: " << said;
}

}  // namespace scene_100_cast3_test
