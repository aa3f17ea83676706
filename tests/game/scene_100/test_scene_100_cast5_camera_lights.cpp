// The five-member cast's cut, its camera and light scripts through file 26's
// rows against the step kit's fakes: the first step's order, the windows of
// drifts, segments and shots, the path legs on the leg-state word with cast
// index 3's placement, the shake, the segment waiting for actor 4's signal,
// the closing segments; the pair's fades, the orbit wait on actor 3, the
// flicker and the dark set-ups.
#include "game/scene_100/cast5_camera.h"
#include "game/scene_100/cast5_lights.h"
#include "tests/game/scene_100/scene_100_steps.h"
#include "tests/game/scene_steps/scene_trig_fakes.h"

namespace game::script_library {
void actor_signal_take(uint8_t* rdram, vuderu_context* ctx);
}

namespace scene_100_cast5_camera_test {

using namespace scene_100_test;
using namespace game::scene_100;  // NOLINT

inline constexpr uint32_t kSignal4 = game::script_library::handover::kSignals + 4 * 4;

// A script of the cut by its rows.
class Cast5Script : public Scene100Steps {
protected:
    explicit Cast5Script(std::vector<uint32_t> rows) : t(std::move(rows)) {}
    std::vector<uint32_t> t;
    // On the frame T reaches `us` the step moves on, having asked the clock only.
    void expect_quiet_end(int32_t step, uint64_t us) {
        set_clock_us(us);
        clear_calls();
        EXPECT_EQ(run_step(t[static_cast<size_t>(step)]), step + 1);
        EXPECT_EQ(called(), std::vector<uint32_t>{sv::scene_clock_passed}) << "step " << step << " wrote on its last frame";
    }
};

class Cast5Camera : public Cast5Script {
protected:
    Cast5Camera() : Cast5Script(table<&cast5_camera_script>()) {
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(sv::actor_signal_take),
                                               &game::script_library::actor_signal_take);
    }
    void dbl(uint32_t a, double d) { vuderu::store_u64(rdram(), a, std::bit_cast<uint64_t>(d)); }
    void path_units() {
        dbl(0x8038DD08, 1000000.0);
        dbl(0x801DCED8, 1000000.0);
    }
    // Segment `base`'s time base: D = 1e6 us, B = `from` s, its doubles A, R.
    void time_base(uint32_t d, double from) {
        dbl(d, 1000000.0);
        dbl(d + 8, from);
    }
};

// Step 0 makes its five calls first; on the frame T reaches 5.5 s shot P0 and
// then shot E0, so the camera shows E0.
TEST_F(Cast5Camera, StepZeroSetsItsShotThenTheEndShotOnTheFrameItMovesOn) {
    mem().f32(0x801FC070, 33.0f).f32(0x801FC078, -190.0f).f32(0x801FC074, -150.0f);
    set_clock_us(5'499'999);
    EXPECT_EQ(run_step(t[0]), 0);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_near, sv::camera_set_fovy, sv::camera_set_eye,
                                               sv::camera_set_look_at, sv::scene_clock_passed}));
    EXPECT_EQ(camera(0x30), -195.0f);
    set_clock_us(5'500'000);
    clear_calls();
    EXPECT_EQ(run_step(t[0]), 1);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_near, sv::camera_set_fovy, sv::camera_set_eye,
                                               sv::camera_set_look_at, sv::scene_clock_passed, sv::camera_set_eye,
                                               sv::camera_set_look_at}));
    EXPECT_EQ(camera(0x30), -190.0f);
    EXPECT_EQ(camera(0x44), -32.5f);
}

// Drift windows: step 1 nothing before 8.5 s; step 2 holds still from 19.5 s
// and adds the same float to eye y and look-at y; step 4 writes nothing before
// 23.9 s; step 6's drift reads look-at x and y back unchanged (-0.0 too).
TEST_F(Cast5Camera, DriftsApplyInTheirWindowsOnly) {
    mem().f32(0x801FC090, 1.0f).f32(0x801FC0A8, 0.25f).f32(0x801FC140, 2.0f).f32(0x801FC208, 3.0f).f32(0x801FC214, 0.5f);
    set_clock_us(8'499'999);
    EXPECT_EQ(run_step(t[1]), 1);
    EXPECT_EQ(camera(0x30), 0.0f);
    set_clock_us(8'500'000);
    EXPECT_EQ(run_step(t[1]), 1);
    EXPECT_EQ(camera(0x30), 1.0f);
    set_clock_us(19'499'999);
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_EQ(camera(0x34), 0.25f);
    EXPECT_EQ(camera(0x40), 0.25f);
    set_clock_us(19'500'000);
    clear_calls();
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::scene_clock_passed}));
    EXPECT_EQ(camera(0x34), 0.25f);
    set_clock_us(23'899'999);
    clear_calls();
    EXPECT_EQ(run_step(t[4]), 4);
    EXPECT_EQ(calls_to(sv::scene_clock_passed).size(), 3u);  // end, 27.9 s, 23.9 s: nothing else
    EXPECT_EQ(called().size(), 3u);
    set_clock_us(23'900'000);
    EXPECT_EQ(run_step(t[4]), 4);
    EXPECT_EQ(camera(0x30), 3.0f);
    mem().u32(scenetest::kCameraRecord + 0x3C, 0x80000000u).f32(scenetest::kCameraRecord + 0x40, 7.5f);
    set_clock_us(30'000'000);
    EXPECT_EQ(run_step(t[6]), 6);
    EXPECT_EQ(camera(0x30), 6.0f);
    EXPECT_EQ(camera(0x44), 0.5f);
    EXPECT_EQ(mem().u32(scenetest::kCameraRecord + 0x3C), 0x80000000u);
    EXPECT_EQ(camera(0x40), 7.5f);
}

// Step 6: S6b's look-at held as single floats; nothing written on the frame it
// returns 7. Step 7 shows P7 before 46.4 s and starts the path timer at its end.
TEST_F(Cast5Camera, SegmentWindowsHoldTheirSinglesAndTheLastFrameWritesNothing) {
    time_base(0x801FC168, 42.9);
    dbl(0x801FC180, 10.0);
    dbl(0x801FC178, 4.0);
    mem().f32(0x801FC1A0, 12.25f).f32(0x801FC1A4, -3.5f);
    set_clock_us(43'650'000);  // u = 0.75 / 1.5
    EXPECT_EQ(run_step(t[6]), 6);
    EXPECT_EQ(camera(0x30), 12.0f);
    EXPECT_EQ(camera(0x3C), -197.0f);
    EXPECT_EQ(camera(0x40), 12.25f);
    EXPECT_EQ(camera(0x44), -3.5f);
    expect_quiet_end(6, 44'400'000);
    EXPECT_EQ(camera(0x30), 12.0f);
    EXPECT_EQ(run_step(t[7]), 7);
    EXPECT_EQ(camera(0x30), 77.0f);
    EXPECT_EQ(camera(0x38), -42.3f);
    set_clock_us(49'400'000);
    clear_calls();
    EXPECT_EQ(run_step(t[7]), 8);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::camera_path_fovy_timer_start}));
}

// Step 8: the frame its leg ends sets shot E8 and the field of view.
TEST_F(Cast5Camera, PathLegEightsEndFrameSetsTheShotAndFieldOfView) {
    path_units();
    mem().f32(0x801FC288, 2.0f).f32(0x801FC2B4, 28.5f);
    set_clock_us(0);
    run_step(sv::camera_path_fovy_timer_start);
    advance_us(1'000'000);
    EXPECT_EQ(run_step(t[8]), 8);
    EXPECT_EQ(camera(0x1C), 24.0f);
    advance_us(1'000'001);
    clear_calls();
    EXPECT_EQ(run_step(t[8]), 9);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_path_fovy_step, sv::camera_set_eye, sv::camera_set_look_at,
                                               sv::camera_set_fovy}));
    EXPECT_EQ(camera(0x30), 100.5f);
    EXPECT_EQ(camera(0x1C), 28.5f);
}

// Step 12 resets the leg state; step 13's legs ignore the clock: legs ending
// after 78.67 s place cast index 3 on the first frame of state 2, then its
// animation, the leg state 0, the field of view, shot E13, the path timer. A
// leg state of 3 or more holds step 13; 4 to 8 and 9 or more hold step 14 as
// the table says.
TEST_F(Cast5Camera, LegsOfStepThirteenPlaceCastIndexThreeWhenTheyEnd) {
    path_units();
    plant_cast(4);
    mem().u32(kCameraLegState, 5).f32(0x801FC34C, 6.5f).f32(0x801FC350, 40.0f);
    set_clock_us(74'666'666);
    EXPECT_EQ(run_step(t[12]), 13);
    EXPECT_EQ(mem().u32(kCameraLegState), 0u);
    advance_us(2'000'001);
    EXPECT_EQ(run_step(t[13]), 13);  // L13a ends: timer restarted, state 1
    EXPECT_EQ(mem().u32(kCameraLegState), 1u);
    advance_us(2'000'001);  // 78.67 s passed while L13b runs
    clear_calls();
    EXPECT_EQ(run_step(t[13]), 13);  // L13b ends: state 2, no restart
    EXPECT_EQ(called(), std::vector<uint32_t>{sv::camera_path_fovy_step});
    EXPECT_EQ(mem().u32(kCameraLegState), 2u);
    clear_calls();
    EXPECT_EQ(run_step(t[13]), 14);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::cast_request_anim, sv::camera_set_fovy,
                                               sv::camera_set_eye, sv::camera_set_look_at, sv::camera_path_fovy_timer_start}));
    EXPECT_EQ(f32(cast_record(3) + 0x04), -197.0f);
    EXPECT_EQ(f32(cast_record(3) + 0x0C), 6.5f);
    EXPECT_EQ(mem().u16(cast_record(3) + 0x12), 0x1000);
    EXPECT_EQ(args(calls()[1], 5), (std::vector<uint32_t>{3, 0x01B8001F, 0, 0, std::bit_cast<uint32_t>(10.0f)}));
    EXPECT_EQ(mem().u32(kCameraLegState), 0u);
    EXPECT_EQ(camera(0x1C), 40.0f);
    for (uint32_t state : {3u, 7u, 0xFFFFFFFFu}) {
        mem().u32(kCameraLegState, state);
        clear_calls();
        EXPECT_EQ(run_step(t[13]), 13);
        EXPECT_TRUE(calls().empty()) << state;
    }
    for (uint32_t state : {4u, 7u, 9u, 0x80000000u}) {
        mem().u32(kCameraLegState, state);
        clear_calls();
        EXPECT_EQ(run_step(t[14]), 14);
        EXPECT_TRUE(calls().empty()) << state;
    }
}

// Step 14: three legs, the wait sets the field of view and state 8, which
// shows shot E14 on its first frame and returns 15.
TEST_F(Cast5Camera, StepFourteensWaitSetsTheFieldOfViewThenTheShotMovesOn) {
    path_units();
    mem().u32(kCameraLegState, 3).f32(0x801FC3F8, 31.0f).f32(0x801FC418, -150.0f);
    set_clock_us(83'666'665);
    EXPECT_EQ(run_step(t[14]), 14);
    EXPECT_EQ(mem().u32(kCameraLegState), 3u);
    advance_us(1);
    EXPECT_EQ(run_step(t[14]), 14);
    EXPECT_EQ(mem().u32(kCameraLegState), 8u);
    EXPECT_EQ(camera(0x1C), 31.0f);
    clear_calls();
    EXPECT_EQ(run_step(t[14]), 15);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_eye, sv::camera_set_look_at}));
    EXPECT_EQ(camera(0x30), -150.0f);
    EXPECT_EQ(mem().u32(kCameraLegState), 8u);
}

// Step 15 shows S15 then E15 on its last frame; step 17 pushes the shake on the
// frame it stays and moves on at 88.92 s; step 18 holds H18 until its end frame.
TEST_F(Cast5Camera, TheShakeIsPushedOnAFrameThatStaysAndTheHeldShotStopsAtItsEnd) {
    mem().f32(0x801FC424, 1.0f).f32(0x801FC434, 2.0f).f32(0x801FC468, 0.5f).f32(0x801FC474, 9.0f);
    set_clock_us(84'416'665);
    EXPECT_EQ(run_step(t[15]), 15);
    EXPECT_EQ(camera(0x30), 0.0f);
    set_clock_us(85'416'666);
    clear_calls();
    EXPECT_EQ(run_step(t[15]), 16);
    EXPECT_EQ(calls_to(sv::camera_set_eye).size(), 2u);
    EXPECT_EQ(camera(0x30), 2.0f);
    mem().u32(kCameraLegState, 0);
    set_clock_us(88'616'665);
    EXPECT_EQ(run_step(t[17]), 17);
    EXPECT_EQ(camera(0x30), 2.5f);
    set_clock_us(88'616'666);
    clear_calls();
    EXPECT_EQ(run_step(t[17]), 17);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::camera_shake_push}));
    EXPECT_EQ(calls()[1].a[0], 2u);
    EXPECT_EQ(calls()[1].a[1], 0u);
    EXPECT_EQ(camera(0x30), 2.5f);
    EXPECT_EQ(mem().u32(kCameraLegState), 1u);
    EXPECT_EQ(run_step(t[17]), 17);
    set_clock_us(88'916'666);
    EXPECT_EQ(run_step(t[17]), 18);
    set_clock_us(91'916'665);
    EXPECT_EQ(run_step(t[18]), 18);
    EXPECT_EQ(camera(0x30), 9.0f);
    expect_quiet_end(18, 91'916'666);
}

// Step 19 writes on its last frame before 93916666 and nothing at it; a script
// reaching step 20 late moves on at once.
TEST_F(Cast5Camera, SegmentStepsEndWithoutWritingAndALateStepMovesOnAtOnce) {
    time_base(0x801FC488, 91.916666);
    dbl(0x801FC4A0, -100.0);
    dbl(0x801FC498, 10.0);
    set_clock_us(93'916'665);
    EXPECT_EQ(run_step(t[19]), 19);
    const float last = camera(0x30);
    EXPECT_EQ(last, static_cast<float>(-100.0 + 10.0 * (static_cast<double>(static_cast<float>(93.916665 - 91.916666)) / 2.0)));
    expect_quiet_end(19, 93'916'666);
    EXPECT_EQ(camera(0x30), last);
    set_clock_us(96'000'000);
    EXPECT_EQ(run_step(t[20]), 21);
    EXPECT_EQ(camera(0x30), last);
}

// Step 22 waits after its end time for actor 4's signal, the segment going on
// with u growing; a signal raised earlier is taken on the first call at or after
// 99.92 s, cleared, and nothing written on that call.
TEST_F(Cast5Camera, TheSegmentAfterItsEndWaitsForActorFoursSignal) {
    time_base(0x801FC580, 97.916666);
    dbl(0x801FC598, 0.0);
    dbl(0x801FC590, 1.0);
    mem().u32(kSignal4, 1);
    set_clock_us(99'916'665);
    EXPECT_EQ(run_step(t[22]), 22);
    EXPECT_EQ(mem().u32(kSignal4), 1u) << "not read before its time";
    mem().u32(kSignal4, 0);
    set_clock_us(101'000'000);
    EXPECT_EQ(run_step(t[22]), 22);
    const float u = static_cast<float>(static_cast<double>(static_cast<float>(101.0 - 97.916666)) / 2.0);
    EXPECT_EQ(camera(0x30), u);
    EXPECT_GT(camera(0x30), 1.0f) << "u goes on past 1";
    EXPECT_EQ(camera(0x40), static_cast<float>(0.5 - 0.5 * (static_cast<double>(static_cast<float>(101.0 - 97.916666)) / 2.0)));
    mem().u32(kSignal4, 1);
    advance_us(kFrameUs);
    clear_calls();
    EXPECT_EQ(run_step(t[22]), 23);
    EXPECT_EQ(called(), std::vector<uint32_t>{sv::scene_clock_passed}) << "no clock read, nothing written";
    EXPECT_EQ(mem().u32(kSignal4), 0u);
    EXPECT_EQ(camera(0x30), u);
}

// Segment 25 moves eye y and look-at y by one rate; segment 31 stores eye y's
// float into look-at y; step 28 holds H28 until its end; steps 32 and 33 stay.
TEST_F(Cast5Camera, ClosingSegmentsShareRatesAndRepeatEyeYAndTheScriptEndsAtThirtyTwo) {
    time_base(0x801FC668, 103.916666);
    dbl(0x801FC680, 10.0);
    dbl(0x801FC698, 20.0);
    dbl(0x801FC678, 3.0);
    set_clock_us(104'916'666);
    EXPECT_EQ(run_step(t[25]), 25);
    const double u25 = static_cast<double>(static_cast<float>(104.916666 - 103.916666)) / 2.0;
    EXPECT_EQ(camera(0x34), static_cast<float>(10.0 + 3.0 * u25));
    EXPECT_EQ(camera(0x40), static_cast<float>(20.0 + 3.0 * u25));
    EXPECT_EQ(camera(0x30), -136.0f);
    mem().f32(0x801FC740, 4.0f);
    set_clock_us(117'416'665);
    EXPECT_EQ(run_step(t[28]), 28);
    EXPECT_EQ(camera(0x30), 4.0f);
    EXPECT_EQ(camera(0x38), -57.7f);
    expect_quiet_end(28, 117'416'666);
    time_base(0x801FC7A8, 121.216666);
    dbl(0x801FC7C0, 2.0);
    for (uint64_t us : {121'216'666ull, 122'500'000ull, 124'216'665ull}) {
        set_clock_us(us);
        EXPECT_EQ(run_step(t[31]), 31);
        EXPECT_EQ(mem().u32(scenetest::kCameraRecord + 0x40), mem().u32(scenetest::kCameraRecord + 0x34)) << us;
    }
    set_clock_us(124'216'666);
    EXPECT_EQ(run_step(t[31]), 32);
    clear_calls();
    EXPECT_EQ(run_step(t[32]), 32);
    EXPECT_EQ(run_step(t[33]), 33);
    EXPECT_TRUE(calls().empty());
}

// Without a camera node (or with a node without its slot) a segment's and a
// drift's writes are reported once per step and skipped; a cast chain cut
// short skips step 13's placement with one report, the rest of its end action
// made.
TEST_F(Cast5Camera, MissingCameraWordsAndAShortCastChainAreReportedOnceAndSkipped) {
    const auto segment_and_drift = [&] {
        set_clock_us(93'000'000);
        EXPECT_EQ(run_step(t[19]), 19);
        set_clock_us(20'000'000);
        EXPECT_EQ(run_step(t[3]), 3);
    };
    mem().u32(sv::kCameraPartWord, 0);
    testing::internal::CaptureStderr();
    for (int f = 0; f < 3; ++f) segment_and_drift();
    const std::string out = testing::internal::GetCapturedStderr();
    for (const char* vram : {"0x801E8A7C", "0x801E7200"}) {
        const size_t first = out.find(vram);
        EXPECT_NE(first, std::string::npos) << vram;
        EXPECT_EQ(out.find(vram, first + 1), std::string::npos) << "once: " << vram;
    }
    mem().u32(sv::kCameraPartWord, 0x80310000).u32(0x80310000 + 0x2C, 0);  // a node without its slot
    segment_and_drift();
    mem().u32(0x80310000 + 0x2C, scenetest::kCameraRecord);
    plant_cast(2);
    mem().u32(kCameraLegState, 2);
    set_clock_us(80'000'000);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(t[13]), 14);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("0x801E8044"), std::string::npos);
    EXPECT_EQ(calls_to(sv::cast_request_anim).size(), 1u);
    EXPECT_EQ(mem().u32(kCameraLegState), 0u);
}

class Cast5Lights : public Cast5Script {
protected:
    Cast5Lights() : Cast5Script(table<&cast5_light_script>()) { scenetest::map_trig_fakes(); }
    std::vector<int32_t> light_call(uint32_t vram, size_t i) {
        const auto c = calls_to(vram).at(i);
        return {static_cast<int32_t>(c.a[0]), static_cast<int32_t>(c.a[1]), static_cast<int32_t>(c.a[2]),
                static_cast<int32_t>(c.a[3])};
    }
};

// Step 1 goes dark; step 2 fades the pair, light 1 with the mirrored z, and
// returns 3 at 8.5 s without a fade frame.
TEST_F(Cast5Lights, ThePairFadesInFromBlackWithLightOneMirroredAndStopsWithoutAFrame) {
    mem().f32(kFadeColour, 9.0f).f32(kFadeDirection + 8, 5.0f);
    EXPECT_EQ(run_step(t[1]), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_light_count_set, sv::scene_ambient_set, sv::scene_light_colour_set,
                                               sv::scene_light_colour_set, sv::scene_light_direction_set,
                                               sv::scene_light_direction_set}));
    EXPECT_EQ(light_call(sv::scene_light_colour_set, 1), (std::vector<int32_t>{1, 0, 0, 0}));
    EXPECT_EQ(f32(kFadeDirection + 8), 0.0f);
    mem().f32(0x801FC7E8, 2.5f).f32(0x801FC7EC, 0.5f).f32(0x801FC7F0, 4.0f);
    clear_calls();
    set_clock_us(0);
    for (int f = 0; f < 3; ++f) EXPECT_EQ(frame(t, 2), 2);
    EXPECT_EQ(f32(kFadeColour), 7.5f);
    EXPECT_EQ(light_call(sv::scene_light_colour_set, 4), (std::vector<int32_t>{0, 7, 7, 7}));
    EXPECT_EQ(light_call(sv::scene_light_direction_set, 4), (std::vector<int32_t>{0, 0, 1, 12}));
    EXPECT_EQ(light_call(sv::scene_light_direction_set, 5), (std::vector<int32_t>{1, 0, 1, -12}));
    expect_quiet_end(2, 8'500'000);
    EXPECT_EQ(f32(kFadeColour), 7.5f);
}

// Step 4 entered with actor 3 already at step 4 sets the key light at once;
// with actor 3 below step 4 it writes nothing before 8.5 s and turns the pair
// from then on, wrapping past the limit.
TEST_F(Cast5Lights, TheOrbitWaitsOnActorThreeAndTheKeyLightFollows) {
    set_slot_step(3, 0, 4);
    set_clock_us(0);
    EXPECT_EQ(run_step(t[4]), 5);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_record_copy, sv::scene_light_count_set, sv::scene_ambient_set,
                                               sv::scene_light_colour_set, sv::scene_light_direction_set,
                                               sv::scene_light_colour_set, sv::scene_light_colour_set}));
    EXPECT_EQ(calls()[1].a[0], 3u);
    EXPECT_EQ(light_call(sv::scene_light_direction_set, 0), (std::vector<int32_t>{0, -100, 0, 0}));
    EXPECT_EQ(light_call(sv::scene_light_colour_set, 2), (std::vector<int32_t>{2, 0, 0, 0}));
    set_slot_step(3, 0, 3);
    mem().f32(0x801FC7F4, 0.25f).f32(0x801FC7F8, 0.5f).f32(0x801FC7FC, 1.0f).f32(0x801FC800, 1.5f).f32(0x801FC804, 0.0f);
    EXPECT_EQ(run_step(t[3]), 4);
    EXPECT_EQ(f32(kOrbitAngle), 0.25f);
    set_clock_us(8'499'999);
    clear_calls();
    EXPECT_EQ(run_step(t[4]), 4);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_record_copy, sv::scene_clock_passed}));
    set_clock_us(8'500'000);
    EXPECT_EQ(run_step(t[4]), 4);
    EXPECT_EQ(f32(kOrbitAngle), 0.75f);
    EXPECT_EQ(scenetest::g_trig_angles, (std::vector<float>{0.75f, 0.75f, 2.25f, 0.75f}));
    EXPECT_EQ(light_call(sv::scene_light_colour_set, 0), (std::vector<int32_t>{0, 188, 188, 188}));
    EXPECT_EQ(light_call(sv::scene_light_direction_set, 1).at(1), static_cast<int32_t>(80.0f * std::cos(2.25f)));
    EXPECT_EQ(run_step(t[4]), 4);  // 1.25 > 1.0: 0.0
    EXPECT_EQ(f32(kOrbitAngle), 0.0f);
    EXPECT_EQ(light_call(sv::scene_light_direction_set, 2), (std::vector<int32_t>{0, 80, 20, 0}));
}

// The flicker: the timer held at zero before 91.92 s; the first frame after it
// reads a positive time and shows entry 1; one entry per frame; at 99.92 s the
// flicker frame, then lights 1 and 2 black and the timer stopped.
TEST_F(Cast5Lights, TheFlickerRunsFromItsResetToItsEnd) {
    vuderu::store_u64(rdram(), 0x801FC808, std::bit_cast<uint64_t>(1000000.0));
    for (uint32_t k = 0; k < 10; ++k) mem().f32(0x801FBBD8 + 4 * k, 100.0f).f32(0x801FBC00 + 4 * k, 0.1f * static_cast<float>(k));
    mem().f32(0x801FBC00 + 4, 0.5f).u32(kFlickerIndex, 6).f32(kFlickerSwitch, 9.0f);
    set_clock_us(91'916'665);
    EXPECT_EQ(run_step(t[5]), 5);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::actor_timer_start}));
    EXPECT_EQ(mem().u32(kFlickerIndex), 0u);
    EXPECT_EQ(f32(kFlickerSwitch), 0.0f);
    advance_us(kFrameUs);
    clear_calls();
    EXPECT_EQ(run_step(t[5]), 5);
    EXPECT_EQ(mem().u32(kFlickerIndex), 1u);
    EXPECT_EQ(f32(kFlickerSwitch), 100.0f);
    EXPECT_EQ(light_call(sv::scene_light_colour_set, 0), (std::vector<int32_t>{1, 0, 0, 50}));
    EXPECT_EQ(light_call(sv::scene_light_direction_set, 1), (std::vector<int32_t>{2, -80, -20, 0}));
    set_clock_us(99'916'666);
    clear_calls();
    EXPECT_EQ(run_step(t[5]), 6);
    EXPECT_EQ(mem().u32(kFlickerIndex), 1u) << "8 s is short of the next switch";
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::actor_timer_elapsed_us, sv::ull_to_d,
                                               sv::scene_light_colour_set, sv::scene_light_direction_set,
                                               sv::scene_light_colour_set, sv::scene_light_direction_set,
                                               sv::scene_clock_passed, sv::scene_light_colour_set,
                                               sv::scene_light_colour_set, sv::actor_timer_stop}));
    EXPECT_EQ(light_call(sv::scene_light_colour_set, 3), (std::vector<int32_t>{2, 0, 0, 0}));
}

// Step 6 goes dark only on its end frame; step 9 turns the pair for good.
TEST_F(Cast5Lights, TheSecondDarkSetUpComesOnItsFrameAndTheLastOrbitNeverEnds) {
    set_clock_us(117'416'665);
    EXPECT_EQ(run_step(t[6]), 6);
    EXPECT_EQ(called(), std::vector<uint32_t>{sv::scene_clock_passed});
    set_clock_us(117'416'666);
    EXPECT_EQ(run_step(t[6]), 7);
    EXPECT_EQ(calls_to(sv::scene_light_count_set).size(), 1u);
    mem().f32(0x801FC81C, 0.5f).f32(0x801FC820, 0.25f).f32(0x801FC824, 10.0f);
    EXPECT_EQ(run_step(t[8]), 9);
    for (int f = 0; f < 3; ++f) EXPECT_EQ(run_step(t[9]), 9);
    EXPECT_EQ(f32(kOrbitAngle), 1.25f);
    EXPECT_EQ(run_step(t[10]), 10);
}

// The legs of steps 13 and 14 with their points as the path service is asked
// them, by the leg state, each data float planted with a value of its own;
// step 4's end shot exactly at 29.9 s.
TEST_F(Cast5Camera, EachLegAsksTheServiceItsOwnPointsAndStepFoursShotComesAt29Point9) {
    const auto D = [](uint32_t a) { return static_cast<float>(a - 0x801FC000) * 0.25f + 900.0f; };
    for (uint32_t a = 0x801FC31C; a <= 0x801FC3F4; a += 4) mem().f32(a, D(a));
    struct Leg {
        int32_t step;
        uint32_t state;
        float t1;
        std::vector<float> w;
    };
    const Leg legs[] = {
        {13, 0, 2.0f, {-214.0f, 11.5f, -8.0f, D(0x801FC320), D(0x801FC324), -8.5f, -165.0f, D(0x801FC328), D(0x801FC31C), D(0x801FC32C), 13.5f, D(0x801FC31C), 41.5f, 41.5f}},
        {13, 1, 2.0f, {-216.8f, 16.6f, -10.5f, D(0x801FC338), D(0x801FC33C), -10.5f, D(0x801FC330), D(0x801FC340), -10.0f, D(0x801FC330), D(0x801FC344), D(0x801FC348), D(0x801FC334), D(0x801FC334)}},
        {14, 0, D(0x801FC38C), {-191.6f, 6.9f, D(0x801FC390), -189.0f, D(0x801FC394), D(0x801FC398), D(0x801FC39C), D(0x801FC3A0), D(0x801FC3A4), D(0x801FC3A8), D(0x801FC3AC), -5.0f, D(0x801FC388), D(0x801FC388)}},
        {14, 1, D(0x801FC3B8), {-210.4f, 17.1f, -11.0f, D(0x801FC3BC), D(0x801FC3C0), D(0x801FC3C4), D(0x801FC3B0), D(0x801FC3C8), D(0x801FC3CC), D(0x801FC3B0), D(0x801FC3D0), D(0x801FC3D4), D(0x801FC3B4), D(0x801FC3B4)}},
        {14, 2, D(0x801FC3D8), {-180.4f, 17.3f, D(0x801FC3DC), D(0x801FC3E0), D(0x801FC3E4), D(0x801FC3E8), D(0x801FC3EC), D(0x801FC3F0), -5.0f, -188.0f, D(0x801FC3F4), -5.0f, 25.5f, 25.5f}},
    };
    for (const Leg& l : legs) {
        SCOPED_TRACE(testing::Message() << l.step << " state " << l.state);
        mem().u32(kCameraLegState, l.state);
        expect_fovy_path(t[static_cast<size_t>(l.step)], l.step, l.t1, l.w);
    }
    mem().f32(0x801FC0D8, 3.25f).f32(0x801FC0DC, 4.5f);
    set_clock_us(29'899'999);
    clear_calls();
    EXPECT_EQ(run_step(t[4]), 4);
    EXPECT_TRUE(calls_to(sv::camera_set_eye).empty());
    set_clock_us(29'900'000);
    clear_calls();
    EXPECT_EQ(run_step(t[4]), 5);
    const auto eye = calls_to(sv::camera_set_eye), look = calls_to(sv::camera_set_look_at);
    ASSERT_EQ(eye.size(), 1u);
    ASSERT_EQ(look.size(), 1u);
    EXPECT_EQ((std::vector<float>{eye[0].f12, eye[0].f14, std::bit_cast<float>(eye[0].a[2])}), (std::vector<float>{3.25f, 29.0f, -11.5f}));
    EXPECT_EQ((std::vector<float>{look[0].f12, look[0].f14, std::bit_cast<float>(look[0].a[2])}), (std::vector<float>{74.0f, 4.5f, -11.5f}));
}

}  // namespace scene_100_cast5_camera_test
