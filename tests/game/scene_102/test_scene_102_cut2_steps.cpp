// Cut 2's scripts at their edges on the scene fakes: member 0's drop and
// member 3's against the MIPS rows (the fraction in single, the product and
// sum in double), neither written on the frame the timer passes; member 0's
// walks compared in double (a NaN z keeps it walking, footsteps on every
// call); the swing and the sink against the MIPS rows; member 2's three
// chained two-steps; member 3's landing asking the clock only once its
// animation is done; the camera's held view and the fade script's pause.
#include <limits>

#include "game/scene_102/cut2_camera.h"
#include "game/scene_102/cut2_cast.h"
#include "game/scene_102/cut2_members.h"
#include "game/scene_102/cut2_members_3_to_5.h"
#include "game/scene_102/cut2_set_up.h"
#include "tests/game/scene_102/scene_102_golden.h"
#include "tests/game/scene_102/scene_102_steps_fixture.h"

namespace scene_102_cut2_steps_test {

using namespace game::scene_102;  // NOLINT
namespace sv = ::game::step_services;

class Scene102Cut2 : public scene_102_steps::Scene102Steps {
protected:
    Scene102Cut2() : Scene102Steps({kDropScale, kSwingScale, kSinkScale, kMember3DropScale}) {
        map(script_routines<&cut2_camera_script>);
        map(script_routines<&cut2_swing_script>);
        map(script_routines<&cut2_sink_script>);
        map(script_routines<&cut2_cast_script>);
        map(script_routines<&cut2_member2_script>);
        map(script_routines<&cut2_member3_script>);
        map(script_routines<&cut2_fade_script>);
    }
};

// Member 0 (step 4 phase 0) and member 3 (step 3 phase 0) fall from 21.0 by the MIPS rows; at 0.5 s the landing.
TEST_F(Scene102Cut2, TheDropsFollowTheMipsRowsAndLandWithTheirSounds) {
    struct Drop {
        uint32_t start_step, drop_step, phase;
        int32_t start_k, drop_k;
        uint32_t member, sound;
    };
    for (const Drop& d : {Drop{0x801EBD2C, 0x801EBE14, kCut2Member0Phase, 3, 4, 0, 359},
                          Drop{0x801EE778, 0x801EE890, kMember3Drop, 2, 3, 3, 360}}) {
        set_clock_us(6'000'000);
        mem().u32(d.phase, 7);
        EXPECT_EQ(run_step(d.start_step), d.start_k + 1);
        EXPECT_EQ(mem().u32(d.phase), 0u);
        EXPECT_EQ(f32(member(d.member) + 8), 21.0f);
        for (const auto& g : scene_102_golden::kCut2Motions) {
            set_clock_us(6'000'000 + g.drop_us);
            EXPECT_EQ(run_step(d.drop_step), d.drop_k) << g.drop_us;
            EXPECT_EQ(mem().u32(member(d.member) + 8), g.drop_y) << "member " << d.member << " at " << g.drop_us;
        }
        set_clock_us(6'500'000);
        clear_calls();
        EXPECT_EQ(run_step(d.drop_step), d.drop_k);
        EXPECT_EQ(mem().u32(member(d.member) + 8), scene_102_golden::kCut2Motions[3].drop_y) << "no write at 0.5 s";
        EXPECT_EQ(mem().u32(d.phase), 1u);
        ASSERT_EQ(calls_to(sv::support_sound_play).size(), 1u);
        EXPECT_EQ(calls_to(sv::support_sound_play)[0].a[0], d.sound);
    }
}

// Member 0's first walk: z against 10.0 in double, the footstep tests in order
// (0x03200000 at 0, else 0x0320001B at 36) on every call; NaN keeps walking.
TEST_F(Scene102Cut2, MemberZerosWalkComparesInDoubleAndStepsOnEveryCall) {
    mem().f32(kFirstWalkVolume, 0.5f);
    struct Row {
        float z;
        uint32_t at;  // what both position queries answer
        uint32_t phase;
        size_t sounds, queries;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Row& r : {Row{10.0f, 1, 3, 1, 1}, Row{10.0f, 1, 3, 1, 1}, Row{10.0f, 0, 3, 0, 2}, Row{nan, 1, 3, 1, 1},
                         Row{9.999999f, 1, 4, 0, 0}}) {
        mem().u32(kCut2Member0Phase, 3).f32(member(0) + 0xC, r.z);
        answer(sv::cast_k47.current_anim_is, r.at);
        clear_calls();
        EXPECT_EQ(run_step(0x801EBE14), 4) << r.z;
        EXPECT_EQ(mem().u32(kCut2Member0Phase), r.phase) << r.z;
        const auto q = calls_to(sv::cast_k47.current_anim_is);
        EXPECT_EQ(q.size(), r.queries) << r.z;
        if (!q.empty()) {
            EXPECT_EQ(q[0].a[0], 0x03200000u);
            EXPECT_EQ(q[0].a[1], 0u);
        }
        if (q.size() == 2) {
            EXPECT_EQ(q[1].a[0], 0x0320001Bu);
            EXPECT_EQ(q[1].a[1], 36u);
        }
        const auto s = calls_to(sv::scene_sound_at_point);
        ASSERT_EQ(s.size(), r.sounds) << r.z;
        if (!s.empty()) {
            EXPECT_EQ(s[0].a[3], 1185u);
            EXPECT_EQ(s[0].stack[0], std::bit_cast<uint32_t>(0.5f));
        }
    }
    // The second walk ends below -30.0: the step goes on, nothing else called.
    mem().u32(kCut2Member0Phase, 2).f32(member(0) + 0xC, -30.0f);
    answer(sv::cast_k47.current_anim_is, 0);
    EXPECT_EQ(run_step(0x801EC110), 7);
    mem().f32(member(0) + 0xC, -30.000002f);
    clear_calls();
    EXPECT_EQ(run_step(0x801EC110), 8);
    EXPECT_TRUE(calls().empty());
    mem().u32(kCut2Member0Phase, 5);
    EXPECT_EQ(run_step(0x801EBE14), 4) << "a phase of 5 waits for ever";
}

// The swing turns part 1 by the MIPS rows on timer (3, 1) and writes nothing at
// 3.0 s; the sink pauses 1.5 s, restarts its timer, lowers part 4 by the rows.
TEST_F(Scene102Cut2, TheSwingAndTheSinkFollowTheMipsRows) {
    mem().u32(kSwingPhase, 0).u32(kSinkPhase, 0);
    set_clock_us(1'000'000);
    EXPECT_EQ(run_step(0x801EB470), 3);
    for (const auto& g : scene_102_golden::kCut2Motions) {
        set_clock_us(1'000'000 + g.swing_us);
        EXPECT_EQ(run_step(0x801EB470), 3) << g.swing_us;
        EXPECT_EQ(static_cast<int16_t>(mem().u16(piece(1) + 0x12)), g.heading) << g.swing_us;
    }
    set_clock_us(4'000'000);
    EXPECT_EQ(run_step(0x801EB470), 4);
    EXPECT_EQ(static_cast<int16_t>(mem().u16(piece(1) + 0x12)), 2048) << "no heading written at 3.0 s";
    // The sink: nothing for 1.5 s, the timer restarted at the pause's end.
    mem().f32(piece(4) + 8, 5.0f);
    set_clock_us(10'000'000);
    EXPECT_EQ(run_step(0x801EB798), 3);
    set_clock_us(11'499'999);
    EXPECT_EQ(run_step(0x801EB798), 3);
    EXPECT_EQ(mem().u32(kSinkPhase), 1u);
    set_clock_us(11'500'000);
    EXPECT_EQ(run_step(0x801EB798), 3);
    EXPECT_EQ(mem().u32(kSinkPhase), 2u);
    EXPECT_EQ(f32(piece(4) + 8), 5.0f) << "the pause writes nothing";
    for (const auto& g : scene_102_golden::kCut2Motions) {
        set_clock_us(11'500'000 + g.sink_us);
        EXPECT_EQ(run_step(0x801EB798), 3) << g.sink_us;
        EXPECT_EQ(mem().u32(piece(4) + 8), g.sink_y) << g.sink_us;
    }
    set_clock_us(13'000'000);
    EXPECT_EQ(run_step(0x801EB798), 4);
    EXPECT_EQ(mem().u32(piece(4) + 8), scene_102_golden::kCut2Motions[3].sink_y) << "no write at 1.5 s";
    mem().u32(kSinkPhase, 3);
    clear_calls();
    EXPECT_EQ(run_step(0x801EB798), 3);
    EXPECT_TRUE(calls().empty()) << "a phase of 3 holds for good";
}

// Member 2's step 18: each two-step done moves the phase on (reset on that
// call); the next two-step's request comes on the following call.
TEST_F(Scene102Cut2, MemberTwosThreeChainedTwoStepsMoveOnAsEachCompletes) {
    EXPECT_EQ(run_step(0x801ED5C0), 18);
    EXPECT_EQ(mem().u32(kCut2Member2Phase), 0u);
    answer(sv::cast_k47c.anim_done, 1);
    answer(sv::cast_k47c.transition_pending, 0);
    const uint32_t want_a[] = {0x0320001A, 0x0320002A, 0x0320002A};
    const uint32_t want_b[] = {0x0320002A, 0x0320002A, 0x0320001A};
    for (uint32_t phase = 0; phase < 3; ++phase) {
        clear_calls();
        EXPECT_EQ(run_step(0x801ED5F0), 18) << "the request";
        ASSERT_EQ(calls_to(sv::cast_request_anim).size(), 1u) << phase;
        EXPECT_EQ(calls_to(sv::cast_request_anim)[0].a[1], want_a[phase]);
        EXPECT_EQ(run_step(0x801ED5F0), 18) << "the transition";
        ASSERT_EQ(calls_to(sv::cast_request_anim_transition).size(), 1u) << phase;
        EXPECT_EQ(calls_to(sv::cast_request_anim_transition)[0].a[1], want_b[phase]);
        const int32_t done = run_step(0x801ED5F0);
        EXPECT_EQ(done, phase < 2 ? 18 : 19) << phase;
        EXPECT_EQ(mem().u32(kCut2Member2Phase), phase < 2 ? phase + 1 : 2u);
        EXPECT_EQ(calls_to(sv::cast_request_anim).size(), 1u) << "no request on the call a two-step completes";
    }
    mem().u32(kCut2Member2Phase, 3);
    clear_calls();
    EXPECT_EQ(run_step(0x801ED5F0), 18);
    EXPECT_TRUE(calls().empty());
}

// Member 3's landing: the clock is asked only once the animation is done.
TEST_F(Scene102Cut2, MemberThreesLandingWaitsForItsAnimationThenTheClock) {
    mem().u32(kMember3Drop, 1);
    set_clock_us(7'000'000);
    answer(sv::cast_k284.anim_done, 0);
    EXPECT_EQ(run_step(0x801EE890), 3);
    EXPECT_TRUE(calls_to(sv::scene_clock_passed).empty());
    answer(sv::cast_k284.anim_done, 1);
    set_clock_us(6'499'999);
    EXPECT_EQ(run_step(0x801EE890), 3);
    EXPECT_EQ(mem().u32(kMember3Drop), 1u);
    set_clock_us(6'500'000);
    EXPECT_EQ(run_step(0x801EE890), 3);
    EXPECT_EQ(mem().u32(kMember3Drop), 2u);
    EXPECT_EQ(calls_to(sv::cast_request_anim).back().a[1], 0x03480010u);
    EXPECT_EQ(run_step(0x801EE890), 4);
}

// The opening view is written on every call before 2.0 s; at 2.0 s sound 114
// and the path timer, the camera not written.
TEST_F(Scene102Cut2, TheOpeningViewHoldsUntilTwoSeconds) {
    mem().f32(0x80208868, 12.0f).f32(0x8020886C, 6.0f);
    set_clock_us(1'999'999);
    EXPECT_EQ(run_step(0x801E96E8), 0);
    EXPECT_EQ(camera(0x30), 12.0f);
    EXPECT_EQ(camera(0x34), 72.5f);
    EXPECT_EQ(camera(0x40), 6.0f);
    mem().f32(scenetest::kCameraRecord + 0x30, 1.0f);
    set_clock_us(2'000'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E96E8), 1);
    EXPECT_EQ(camera(0x30), 1.0f);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::support_sound_play, sv::camera_path_timer_start}));
    EXPECT_EQ(calls_to(sv::support_sound_play)[0].a[0], 114u);
}

// The fade script's pause of 2 s on timer (6, 0), then the fade out over 30 frames with sound 8.
TEST_F(Scene102Cut2, TheLastFadeWaitsTwoSecondsAfterItsGate) {
    mem().u32(kCut2FadePause, 0);
    set_clock_us(50'000'000);
    EXPECT_EQ(run_step(0x801EF394), 4);
    set_clock_us(51'999'999);
    EXPECT_EQ(run_step(0x801EF394), 4);
    set_clock_us(52'000'000);
    EXPECT_EQ(run_step(0x801EF394), 5);
    mem().u8(sv::kFadeRunningByte, 0);
    clear_calls();
    EXPECT_EQ(run_step(0x801EF418), 6);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::support_fade_begin, sv::support_sound_play}));
    EXPECT_EQ(calls_to(sv::support_fade_begin)[0].stack[0], 30u);
    EXPECT_EQ(calls_to(sv::support_fade_begin)[0].stack[2], 1u);
}

}  // namespace scene_102_cut2_steps_test
