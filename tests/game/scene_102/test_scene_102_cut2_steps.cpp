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
#include "game/scene_102/cut2_stage.h"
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

// Every view and move of the opening camera with its points, each data float
// of the camera planted with a value of its own: a view's eye and look-at as
// set; a move's eye start and end and look-at start and end as the path
// service is asked them.
TEST_F(Scene102Cut2, EachCameraViewAndMoveHasItsOwnPoints) {
    const auto D = [](uint32_t a) { return static_cast<float>(a - 0x80208800) * 0.25f + 900.0f; };
    for (uint32_t a = 0x80208868; a <= 0x80208998; a += 4) mem().f32(a, D(a));
    struct View {
        uint32_t vram;
        int32_t step;
        float w[6];
    };
    const View views[] = {
        {0x801E9A10, 7, {D(0x802088B8), 3.0f, 30.6f, 0.0f, D(0x802088BC), 2.5f}},
        {0x801E9B0C, 10, {D(0x802088C0), D(0x802088C4), -45.3f, D(0x802088C8), 15.0f, D(0x802088C8)}},
        {0x801E9C10, 13, {D(0x802088CC), D(0x802088D0), 13.9f, D(0x802088D4), 11.0f, 1.2f}},
        {0x801E9D14, 16, {D(0x802088D8), D(0x802088DC), -28.3f, 0.5f, D(0x802088E0), 3.4f}},
        {0x801E9E18, 19, {D(0x802088E4), D(0x802088E8), 8.6f, -1.0f, D(0x802088EC), -29.0f}},
        {0x801EA084, 25, {24.0f, D(0x80208908), 19.3f, D(0x8020890C), D(0x80208910), -1.2f}},
        {0x801EA188, 28, {D(0x80208914), D(0x80208918), 52.8f, -13.0f, 5.5f, -12.0f}},
        {0x801EA3FC, 34, {24.0f, D(0x80208930), 19.3f, D(0x80208934), D(0x80208938), -1.2f}},
        {0x801EA500, 37, {-6.5f, 20.0f, -24.7f, D(0x8020893C), 5.5f, 22.2f}},
        {0x801EA604, 40, {24.0f, D(0x80208940), 19.3f, D(0x80208944), D(0x80208948), -1.2f}},
        {0x801EA874, 46, {23.0f, -0.5f, 17.6f, D(0x80208964), D(0x80208968), 0.2f}},
        {0x801EAACC, 52, {D(0x80208980), 31.5f, 32.2f, 22.0f, D(0x80208984), -27.0f}},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.step);
        clear_calls();
        EXPECT_EQ(run_step(v.vram), v.step + 1);
        ASSERT_NO_FATAL_FAILURE(expect_one_view(v.w));
    }
    struct Move {
        uint32_t vram;
        int32_t step;
        float t1;
        std::array<float, 12> w;
    };
    const Move moves[] = {
        {0x801E976C, 1, 3.0f, {-7.6f, -0.4f, D(0x80208878), D(0x8020887C), D(0x80208880), D(0x80208884), -2.0f, D(0x80208870), D(0x80208874), -2.0f, D(0x80208870), D(0x80208874)}},
        {0x801E9864, 3, 1.5f, {-0.9f, 5.7f, D(0x80208890), D(0x80208894), D(0x80208898), D(0x8020889C), 0.0f, D(0x80208888), D(0x8020888C), 0.0f, D(0x80208888), D(0x8020888C)}},
        {0x801E9954, 5, 5.5f, {16.6f, 39.9f, D(0x802088AC), D(0x802088B0), D(0x802088B4), 49.5f, D(0x802088A0), D(0x802088A4), D(0x802088A8), D(0x802088A0), D(0x802088A4), D(0x802088A8)}},
        {0x801E9F20, 22, 3.0f, {-13.9f, 8.9f, -11.5f, D(0x802088F4), D(0x802088F8), D(0x802088FC), -4.5f, D(0x80208900), D(0x802088F0), -5.5f, D(0x80208904), D(0x802088F0)}},
        {0x801EA290, 31, 3.0f, {36.3f, 29.3f, D(0x8020891C), 1.0f, D(0x80208920), D(0x80208924), -13.0f, 5.5f, -12.0f, D(0x80208928), D(0x8020892C), -25.0f}},
        {0x801EA710, 43, 3.0f, {20.4f, 4.7f, D(0x80208950), D(0x80208954), D(0x80208958), D(0x8020895C), 4.5f, 10.0f, D(0x8020894C), D(0x80208960), 11.0f, D(0x8020894C)}},
        {0x801EA980, 49, 2.0f, {23.0f, -0.5f, D(0x80208978), 8.0f, -0.5f, D(0x8020897C), D(0x8020896C), D(0x80208970), D(0x80208974), D(0x8020896C), D(0x80208970), D(0x80208974)}},
        {0x801EABD4, 55, 2.0f, {-19.6f, 31.5f, D(0x8020898C), D(0x80208990), D(0x80208994), D(0x80208998), 22.0f, D(0x80208988), -27.0f, 22.0f, D(0x80208988), -27.0f}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.step);
        set_clock_us(0);
        expect_camera_path(m.vram, m.step, m.t1, m.w);
    }
}

// Member 2's single requests, each with its listed arguments on slot 2.
TEST_F(Scene102Cut2, MemberTwosSingleRequestsAreTheListedOnes) {
    const uint32_t req = sv::cast_request_anim, tr = sv::cast_request_anim_transition;
    struct Row {
        uint32_t vram;
        int32_t step;
        uint32_t service, id, p;
        float f;
    };
    const Row rows[] = {
        {0x801EDF74, 41, req, 0x03200027, 0, 6.0f},  {0x801EE094, 45, tr, 0x0320001A, 1, 45.0f},
        {0x801EE1B4, 49, req, 0x03200022, 0, 10.0f}, {0x801EE2D4, 53, tr, 0x0320001A, 1, 60.0f},
        {0x801EE550, 61, req, 0x03200027, 0, 6.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.step);
        clear_calls();
        EXPECT_EQ(run_step(r.vram), r.step + 1);
        const auto q = calls_to(r.service);
        ASSERT_EQ(q.size(), 1u);
        EXPECT_TRUE(calls_to(r.service == req ? tr : req).empty());
        EXPECT_EQ(q[0].a[0], 2u);
        EXPECT_EQ(q[0].a[1], r.id);
        EXPECT_EQ(q[0].a[2], 0u);
        EXPECT_EQ(q[0].a[3], r.p);
        EXPECT_EQ(q[0].stack[0], std::bit_cast<uint32_t>(r.f));
    }
}

}  // namespace scene_102_cut2_steps_test
