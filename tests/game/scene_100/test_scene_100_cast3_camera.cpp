// The three-member cast's cut, the camera script through file 26's rows
// against the step kit's fakes: held shots and segment windows by the clock,
// the end actions and the frames that write nothing, the drifts and their end
// shots, placements A and B, the leg word of the three- and five-leg paths,
// the closing segments with the field of view; a missing camera reported.
#include "game/scene_100/cast3_camera.h"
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

// Every leg of steps 12 and 13 with its points as the path service is asked
// them: t1, the eye's and the look-at's start and end and the field of view's,
// each data float of the legs planted with a value of its own.
TEST_F(Cast3Camera, EachLegAsksTheServiceItsOwnPoints) {
    const auto D = [](uint32_t a) { return static_cast<float>(a - 0x801FCE00) * 0.25f + 900.0f; };
    for (uint32_t a = 0x801FCEF8; a <= 0x801FD01C; a += 4) mem().f32(a, D(a));
    struct Leg {
        int32_t step;
        uint32_t leg;
        float t1;
        std::vector<float> w;  // eye start, eye end, look-at start, look-at end, field of view start and end
    };
    const Leg legs[] = {
        {12, 0, D(0x801FCEFC), {-13.5f, D(0x801FCEF8), D(0x801FCF00), D(0x801FCF04), D(0x801FCF08), D(0x801FCF0C), -4.0f, D(0x801FCF10), -7.0f, D(0x801FCF14), D(0x801FCF18), D(0x801FCF1C), 41.5f, 41.5f}},
        {12, 1, D(0x801FCF28), {15.4f, 0.7f, D(0x801FCF2C), D(0x801FCF30), D(0x801FCF34), D(0x801FCF38), D(0x801FCF20), 12.5f, D(0x801FCF24), D(0x801FCF20), 12.5f, D(0x801FCF24), 41.5f, 41.5f}},
        {12, 2, D(0x801FCF48), {-60.3f, 56.2f, D(0x801FCF4C), D(0x801FCF50), D(0x801FCF54), 49.0f, D(0x801FCF3C), D(0x801FCF40), D(0x801FCF44), D(0x801FCF3C), D(0x801FCF40), D(0x801FCF44), 41.5f, 41.5f}},
        {13, 0, D(0x801FCF74), {-53.7f, -12.1f, D(0x801FCF70), D(0x801FCF78), D(0x801FCF7C), D(0x801FCF80), D(0x801FCF70), D(0x801FCF84), D(0x801FCF88), D(0x801FCF8C), D(0x801FCF90), D(0x801FCF94), 13.5f, D(0x801FCF98)}},
        {13, 1, D(0x801FCF9C), {-10.3f, 34.3f, D(0x801FCFA0), D(0x801FCFA4), 7.0f, D(0x801FCFA8), D(0x801FCFAC), D(0x801FCFB0), D(0x801FCFB4), D(0x801FCFB8), 13.0f, D(0x801FCFBC), 41.5f, 41.5f}},
        {13, 2, D(0x801FCFC0), {-7.7f, -3.3f, D(0x801FCFC4), D(0x801FCFC8), D(0x801FCFCC), D(0x801FCFD0), D(0x801FCFD4), 17.0f, D(0x801FCFD8), D(0x801FCFDC), 14.5f, -14.5f, 19.0f, 19.0f}},
        {13, 3, D(0x801FCFE8), {10.7f, 31.5f, D(0x801FCFEC), D(0x801FCFF0), D(0x801FCFF4), 29.0f, D(0x801FCFE4), D(0x801FCFF8), -12.0f, D(0x801FCFFC), D(0x801FD000), D(0x801FD004), D(0x801FCFE0), D(0x801FCFE0)}},
        {13, 4, D(0x801FD018), {2.5f, 103.5f, D(0x801FD01C), 1.0f, 30.5f, -1.5f, D(0x801FD008), D(0x801FD00C), D(0x801FD010), D(0x801FD008), D(0x801FD00C), D(0x801FD010), D(0x801FD014), D(0x801FD014)}},
    };
    for (const Leg& l : legs) {
        SCOPED_TRACE(testing::Message() << l.step << " leg " << l.leg);
        mem().u32(camera_path_leg, l.leg);
        expect_fovy_path(t[static_cast<size_t>(l.step)], l.step, l.t1, l.w);
    }
}

// Each drift step's end shot on the frame its time comes, each data float of
// the shots planted with a value of its own; a microsecond before, no shot.
TEST_F(Cast3Camera, EachDriftStepsEndShotIsItsOwn) {
    const auto D = [](uint32_t a) { return static_cast<float>(a - 0x801FCE00) * 0.25f + 900.0f; };
    for (uint32_t a = 0x801FCE68; a <= 0x801FD0B0; a += 4) mem().f32(a, D(a));
    struct Shot {
        size_t step;
        uint64_t at_us;
        float eye[3], look[3];
    };
    const Shot shots[] = {
        {8, 29'099'999, {5.0f, D(0x801FCE68), -20.7f}, {-2.0f, D(0x801FCE6C), -1.2f}},
        {9, 31'099'999, {D(0x801FCE84), D(0x801FCE88), 4.0f}, {D(0x801FCE8C), D(0x801FCE90), 1.0f}},
        {10, 34'099'999, {D(0x801FCEAC), D(0x801FCEB0), 29.6f}, {42.5f, D(0x801FCEB4), -24.3f}},
        {14, 63'599'999, {D(0x801FD03C), D(0x801FD040), -10.0f}, {-3.0f, D(0x801FD044), 2.1f}},
        {15, 68'100'000, {-36.0f, D(0x801FD058), 48.3f}, {D(0x801FD05C), D(0x801FD060), 7.6f}},
        {16, 69'366'666, {D(0x801FD070), D(0x801FD074), -13.4f}, {D(0x801FD078), D(0x801FD07C), 7.8f}},
        {17, 70'533'333, {D(0x801FD098), D(0x801FD09C), 54.0f}, {21.5f, D(0x801FD0A0), -16.8f}},
        {18, 74'533'333, {D(0x801FD0B0), 948.0f, 23.5f}, {-15.5f, 0.0f, 15.5f}},
    };
    const auto point = [](const scenetest::ServiceCall& c) { return std::vector<float>{c.f12, c.f14, std::bit_cast<float>(c.a[2])}; };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.step);
        set_clock_us(s.at_us - 1);
        clear_calls();
        EXPECT_EQ(run_step(t[s.step]), static_cast<int32_t>(s.step));
        EXPECT_TRUE(calls_to(sv::camera_set_eye).empty());
        set_clock_us(s.at_us);
        clear_calls();
        EXPECT_EQ(run_step(t[s.step]), static_cast<int32_t>(s.step) + 1);
        const auto eye = calls_to(sv::camera_set_eye), look = calls_to(sv::camera_set_look_at);
        ASSERT_EQ(eye.size(), 1u);
        ASSERT_EQ(look.size(), 1u);
        EXPECT_EQ(point(eye[0]), (std::vector<float>{s.eye[0], s.eye[1], s.eye[2]}));
        EXPECT_EQ(point(look[0]), (std::vector<float>{s.look[0], s.look[1], s.look[2]}));
    }
}

}  // namespace scene_100_cast3_test
