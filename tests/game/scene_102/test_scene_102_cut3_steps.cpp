// Scene 102's cut 2 sound cues and cut 3's steps on the scene fakes: the cues'
// phase word (358 on the clock's frame, the advance on the next, a stray
// value holding), the timer of step 7 started on the first frame and sound
// 361 at 1.5 s; the camera's sound first and second view after; part 1's
// turn against the MIPS rows on timer (3, 1), nothing written at 6.0 s; the
// placements waiting for their parts; member 0's second request; the white
// fade asking the clock first; the message on actor 6's step.
#include "game/scene_102/cut2_sound_cues.h"
#include "game/scene_102/cut3_cast.h"
#include "game/scene_102/cut3_stage.h"
#include "tests/game/scene_102/scene_102_steps_fixture.h"
#include "tests/game/scene_102/scene_102_turn_golden.h"

namespace scene_102_cut3_steps_test {

using namespace game::scene_102;  // NOLINT
namespace sv = ::game::step_services;

class Scene102Cut3 : public scene_102_steps::Scene102Steps {
protected:
    Scene102Cut3() : Scene102Steps({kCut3TurnScale}) {
        map(script_routines<&cut2_sound_cue_script>);
        map(script_routines<&cut3_camera_script>);
        map(script_routines<&cut3_turn_script>);
        map(script_routines<&cut3_cast_script>);
        map(script_routines<&cut3_member1_script>);
        map(script_routines<&cut3_member2_script>);
        map(script_routines<&cut3_member3_script>);
        map(script_routines<&cut3_fade_script>);
        map(script_routines<&cut3_message_script>);
    }
    std::vector<uint32_t> sounds() const {
        std::vector<uint32_t> out;
        for (const auto& c : calls_to(sv::support_sound_play)) out.push_back(c.a[0]);
        return out;
    }
};

// Step 1: 358 on the frame the clock passes 2.0 s, staying; the advance on the next frame without a sound.
TEST_F(Scene102Cut3, TheFirstCueSoundsOnTheClocksFrameAndAdvancesOnTheNext) {
    mem().u32(kCut2CuePhase, 9);
    EXPECT_EQ(run_step(0x801F20CC), 1);
    EXPECT_EQ(mem().u32(kCut2CuePhase), 0u);
    set_clock_us(1'999'999);
    EXPECT_EQ(run_step(0x801F20E4), 1);
    EXPECT_TRUE(sounds().empty());
    set_clock_us(2'000'000);
    EXPECT_EQ(run_step(0x801F20E4), 1);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{358}));
    EXPECT_EQ(mem().u32(kCut2CuePhase), 1u);
    clear_calls();
    EXPECT_EQ(run_step(0x801F20E4), 2);
    EXPECT_TRUE(calls().empty());
    // A phase other than 0 or 1 holds for good, in steps 1 and 7.
    for (uint32_t vram : {0x801F20E4u, 0x801F229Cu}) {
        mem().u32(kCut2CuePhase, 2);
        EXPECT_EQ(run_step(vram), vram == 0x801F20E4u ? 1 : 7);
        EXPECT_TRUE(calls().empty());
    }
}

// Step 6 clears the phase as its gate passes; step 7 starts timer (8, 0) on
// its first frame and plays 361 then stops the timer on the first at 1.5 s.
TEST_F(Scene102Cut3, TheTimedCueStartsItsTimerThenSoundsAtOneAndAHalfSeconds) {
    mem().u32(kCut2CuePhase, 1);
    set_slot_step(7, 0, 100);
    EXPECT_EQ(run_step(0x801F2244), 6);
    EXPECT_EQ(mem().u32(kCut2CuePhase), 1u) << "below 101 nothing";
    set_slot_step(7, 0, 101);
    EXPECT_EQ(run_step(0x801F2244), 6) << "no wait list set: it holds";
    EXPECT_EQ(mem().u32(kCut2CuePhase), 1u);
    mem().words(scenetest::kWaitList, {1, 0, 9}).u32(scenetest::kWaitCount, 1);
    set_slot_step(1, 0, 9);
    EXPECT_EQ(run_step(0x801F2244), 7) << "the list satisfied";
    EXPECT_EQ(mem().u32(kCut2CuePhase), 0u);
    set_clock_us(10'000'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801F229C), 7);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_timer_start}));
    EXPECT_EQ(calls()[0].a[0], 8u);
    EXPECT_EQ(calls()[0].a[1], 0u);
    set_clock_us(11'499'999);
    EXPECT_EQ(run_step(0x801F229C), 7);
    EXPECT_TRUE(sounds().empty());
    set_clock_us(11'500'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801F229C), 8);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_timer_passed, sv::support_sound_play, sv::actor_timer_stop}));
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{361}));
}

// Step 1 of the camera: sound 146 on its first frame, the second view (after
// scene_clock_passed(0)) on the next; a stray phase holds.
TEST_F(Scene102Cut3, TheCameraSoundsFirstAndSetsItsSecondViewOnTheNextFrame) {
    for (uint32_t a = 0x802089F0; a <= 0x80208A0C; a += 4) mem().f32(a, static_cast<float>(a - 0x802089F0));
    EXPECT_EQ(run_step(0x801F2474), 1);
    EXPECT_EQ(camera(0x38), 28.5f);
    EXPECT_EQ(mem().u32(kCut3CameraPhase), 0u);
    clear_calls();
    EXPECT_EQ(run_step(0x801F24D0), 1);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::support_sound_play}));
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{146}));
    clear_calls();
    EXPECT_EQ(run_step(0x801F24D0), 2);
    EXPECT_EQ(called().front(), sv::scene_clock_passed);
    EXPECT_EQ(camera(0x30), 16.0f);
    EXPECT_EQ(camera(0x38), -55.8f);
    EXPECT_EQ(camera(0x44), -35.2f);
    mem().u32(kCut3CameraPhase, 5);
    clear_calls();
    EXPECT_EQ(run_step(0x801F24D0), 1);
    EXPECT_TRUE(calls().empty());
}

// Part 1's heading by the MIPS rows; on the frame 6.0 s pass the timer stops and nothing is written.
TEST_F(Scene102Cut3, PartOnesTurnFollowsTheMipsRowsAndIsNotWrittenAtItsEnd) {
    for (const auto& g : scene_102_turn_golden::kTurns) {
        for (const auto& [a, d] : {std::pair{kCut3TurnLength, g.d2}, std::pair{kCut3TurnSpan, g.d3}, std::pair{kCut3TurnStart, g.d4}})
            vuderu::store_u64(rdram(), a, std::bit_cast<uint64_t>(d));
        set_clock_us(4'199'999);
        EXPECT_EQ(run_step(0x801F2DE8), 2);
        set_clock_us(4'200'000);
        EXPECT_EQ(run_step(0x801F2DE8), 3);
        set_clock_us(4'200'000 + g.us);
        EXPECT_EQ(run_step(0x801F2E34), 3) << g.us;
        EXPECT_EQ(static_cast<int16_t>(mem().u16(piece(1) + 0x12)), g.heading) << g.us << " " << g.d3;
    }
    clear_calls();
    set_clock_us(10'200'000);
    EXPECT_EQ(run_step(0x801F2E34), 4);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_timer_passed, sv::actor_timer_stop}));
    EXPECT_EQ(static_cast<int16_t>(mem().u16(piece(1) + 0x12)), std::end(scene_102_turn_golden::kTurns)[-1].heading);
}

// A placement whose walk finds no part writes nothing and asks nothing; then it places and requests once.
TEST_F(Scene102Cut3, PlacementsWaitForTheirMembersParts) {
    struct Row {
        uint32_t vram;
        uint32_t member;
        int32_t k;
        float x, y;
        uint16_t heading;
        uint32_t id;
        uint32_t h2;
    };
    mem().f32(kCut3Member1X, -6.0f).f32(kCut3Member1Z, -31.0f).f32(kCut3Member2Z, -26.0f);
    for (const Row& r : {Row{0x801F32E8, 0, 2, 4.0f, 0.0f, 4096, 0x03200029, 1}, Row{0x801F34C4, 1, 1, -6.0f, 0.0f, 2685, 0x0320001A, 0},
                         Row{0x801F3640, 2, 1, 24.0f, 0.0f, 4096, 0x0320001A, 0}, Row{0x801F37CC, 3, 1, 22.0f, 2.0f, 7645, 0x0348007A, 1}}) {
        const uint32_t object = scene_102_steps::kManager + 0x1000 * (r.member + 1);
        mem().u32(object + 0x24, 0).f32(member(r.member) + 4, 1.0f);
        clear_calls();
        EXPECT_EQ(run_step(r.vram), r.k) << r.member;
        EXPECT_TRUE(calls().empty()) << r.member;
        EXPECT_EQ(f32(member(r.member) + 4), 1.0f);
        mem().u32(object + 0x24, object + 0x100);
        EXPECT_EQ(run_step(r.vram), r.k + 1) << r.member;
        EXPECT_EQ(f32(member(r.member) + 4), r.x) << r.member;
        EXPECT_EQ(f32(member(r.member) + 8), r.y) << r.member;
        EXPECT_EQ(mem().u16(member(r.member) + 0x12), r.heading) << r.member;
        const auto q = calls_to(sv::cast_request_anim);
        ASSERT_EQ(q.size(), 1u) << r.member;
        EXPECT_EQ(q[0].a[0], r.member);
        EXPECT_EQ(q[0].a[1], r.id);
        EXPECT_EQ(q[0].a[3], r.h2);
    }
    // Step 5 asks member 0's animation again with the second halfword 0, on its first frame.
    clear_calls();
    EXPECT_EQ(run_step(0x801F33D0), 6);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::cast_request_anim}));
    EXPECT_EQ(calls()[1].a[1], 0x03200029u);
    EXPECT_EQ(calls()[1].a[3], 0u);
}

// The white fade: the clock first, then the fade byte; begun on the first frame both hold.
TEST_F(Scene102Cut3, TheWhiteFadeWaitsForTheClockThenForNoFade) {
    mem().u8(sv::kFadeRunningByte, 1);
    set_clock_us(7'199'999);
    clear_calls();
    EXPECT_EQ(run_step(0x801F3A18), 3);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed}));
    set_clock_us(7'200'000);
    EXPECT_EQ(run_step(0x801F3A18), 3);
    EXPECT_TRUE(calls_to(sv::support_fade_begin).empty());
    mem().u8(sv::kFadeRunningByte, 0).u16(0x80089354, 2);
    EXPECT_EQ(run_step(0x801F3A18), 4);
    const auto f = calls_to(sv::support_fade_begin);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].a[1], 255u);
    EXPECT_EQ(f[0].a[2], 255u);
    EXPECT_EQ(f[0].a[3], 255u);
    EXPECT_EQ(mem().u16(0x80089354), 0u) << "the skip halfword cleared first";
}

// The message waits for actor 6's slot 0 at step 2 (an earlier pass advances at once).
TEST_F(Scene102Cut3, TheMessageOpensOnceActorSixReachesStepTwo) {
    set_slot_step(6, 0, 1);
    EXPECT_EQ(run_step(0x801F3AE8), 0);
    EXPECT_TRUE(calls_to(sv::message_sequence_start).empty());
    set_slot_step(6, 0, 5);
    EXPECT_EQ(run_step(0x801F3AE8), 1);
    const auto m = calls_to(sv::message_sequence_start);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].a[1], kCut3Message);
    EXPECT_EQ(m[0].f12, 0.0f);
}

}  // namespace scene_102_cut3_steps_test
