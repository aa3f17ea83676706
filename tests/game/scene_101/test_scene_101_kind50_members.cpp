// The kind-50 members of cuts 3 and 4 at their edges on the scene fakes, and
// the MIPS oracle's rows: cut 3's counter kept when step 7 passes at once and
// cleared while it waits (then 16 calls counted, the 17th acting); the float
// turn (2958 gives 2952, a heading that wraps) on every frame of the turn,
// the one that ends it too; the plan's frame moving nothing; the walk moving
// every frame, the last too, with a footstep on each frame the animation
// stands at 20 or 40 and the transition asked once; the chain of four with
// its identical second and third requests and a state past 4 doing nothing;
// cut 4's member parked and held at step 3, its walk planned with the walk's
// animation, and its half turn of 91 a frame (with 16-bit wrap) that does not
// turn on the frame 1.5 s pass.
#include "game/scene_101/cut3_member2.h"
#include "game/scene_101/cut4_member2.h"
#include "tests/game/scene_101/scene_101_walks_golden.h"
#include "tests/game/scene_101/cast_chain.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_101_kind50_test {

using namespace game::scene_101;  // NOLINT
namespace sv = ::game::step_services;
namespace g = scene_101_walks_golden;

constexpr uint32_t kManager = 0x80600000;
constexpr uint64_t kFrame = 33'334;  // 30 frames a second, 2.0 s in 60

class Kind50Members : public scenetest::SceneTest {
protected:
    Kind50Members() {
        map(script_routines<&cut3_member2_script>);
        map(script_routines<&cut4_member2_script>);
        // The cast chain: the manager and four members, each with a root part and record.
        scene_101_test::plant_cast_chain(mem(), kManager, 4);
        mem().f32(0x801F5998, -30.0f).f32(0x801F599C, 0.8f).f32(0x801F5A40, -20.0f).f32(0x801F5A44, 0.6f);
    }
    uint32_t member2() { return kManager + 0x3000 + 0x200; }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    int16_t heading() { return static_cast<int16_t>(mem().u16(member2() + 0x12)); }
    // The conductor at `step` with a wait list naming actor 4's slot 2 at `at`, which it stands at.
    void meeting(int32_t step, int32_t at) {
        set_slot_step(7, 0, step);
        set_slot_step(4, 2, at);
        mem().words(scenetest::kWaitList, {4, 2, static_cast<uint32_t>(at), 0}).u32(scenetest::kWaitCount, 1);
    }
    int32_t frame_step(uint32_t vram) {
        advance_us(kFrame);
        return run_step(vram);
    }
};

// Step 7 passing at once leaves the counter as the module's data has it;
// waiting a frame clears it, and step 8 then waits 16 calls and acts on the 17th.
TEST_F(Kind50Members, TheCounterIsClearedOnlyWhileStepSevenWaits) {
    struct Case {
        bool waits;
        uint32_t counter;  // as the data holds it
        int calls;         // step 8's calls up to the one that acts
    };
    for (const Case& c : {Case{false, 10, 7}, Case{false, 16, 1}, Case{true, 10, 17}, Case{true, 0xFFFFFFF0u, 17}}) {
        mem().u32(kCut3Member2Count, c.counter).u32(kCut3Member2Q, 7);
        meeting(c.waits ? 10 : 11, 7);
        if (c.waits) {
            EXPECT_EQ(run_step(0x801ED050), 7);
            EXPECT_EQ(mem().u32(kCut3Member2Count), 0u);
            set_slot_step(7, 0, 11);
        }
        EXPECT_EQ(run_step(0x801ED050), 8);
        EXPECT_EQ(mem().u32(kCut3Member2Count), c.waits ? 0u : c.counter);
        clear_calls();
        int calls = 0;
        while (calls < 40 && run_step(0x801ED0A8) == 8) ++calls;
        EXPECT_EQ(calls + 1, c.calls) << c.counter << (c.waits ? " waited" : " at once");
        EXPECT_EQ(heading(), 2958);
        EXPECT_EQ(mem().u32(kCut3Member2Q), 0u);
        ASSERT_EQ(calls_to(sv::cast_request_anim).size(), 1u);
        EXPECT_EQ(calls_to(sv::cast_request_anim)[0].a[1], 0x01680003u);
        EXPECT_EQ(calls_to(sv::cast_request_anim)[0].a[3], 4352u);
        EXPECT_EQ(calls_to(sv::actor_timer_start).size(), 1u);
    }
}

// The turn's frames (the MIPS rows), the last one too; then the plan, the walk and its end.
TEST_F(Kind50Members, CutThreesTurnPlanAndWalk) {
    for (const auto& row : g::kFloatTurn) {
        mem().u32(kCut3Member2Q, 0).u16(member2() + 0x12, static_cast<uint16_t>(row[0]));
        EXPECT_EQ(run_step(0x801ED14C), 9);
        EXPECT_EQ(heading(), row[1]) << row[0];
    }
    // A whole turn: 15 frames of 1/30 s turn, the one that passes 0.5 s ends it and turns too.
    mem().u32(kCut3Member2Q, 0).u16(member2() + 0x12, 2958);
    run(sv::actor_timer_start, 4, 2);
    int frames = 0;
    while (frames < 30 && mem().u32(kCut3Member2Q) == 0) ++frames, frame_step(0x801ED14C);
    EXPECT_EQ(frames, 15);
    EXPECT_EQ(heading(), 2958 - 6 * 15);
    EXPECT_EQ(mem().u32(kCut3Member2Q), 1u);
    // The plan: one frame, nothing moves; the steps a frame over 60 frames.
    mem().f32(member2() + 4, 1.5f).f32(member2() + 0xC, -11.0f);
    clear_calls();
    EXPECT_EQ(frame_step(0x801ED14C), 9);
    EXPECT_EQ(mem().u32(kCut3WalkDx), g::kWalkPlan[0][3]);
    EXPECT_EQ(mem().u32(kCut3WalkDz), g::kWalkPlan[1][3]);
    EXPECT_EQ(f32(member2() + 4), 1.5f);
    EXPECT_EQ(calls_to(sv::actor_timer_start).size(), 1u);
    EXPECT_EQ(mem().u32(kCut3Member2Q), 2u);
    // The walk: a step every frame; footsteps on consecutive frames while the animation holds 20.
    answer(sv::cast_k50.current_anim_is, 1);
    clear_calls();
    frames = 0;
    while (frames < 90 && mem().u32(kCut3Member2Q) == 2) ++frames, frame_step(0x801ED14C);
    EXPECT_EQ(frames, 60) << "2.0 s at 30 frames a second";
    EXPECT_FLOAT_EQ(f32(member2() + 4), 31.5f) << "the frame that ends the walk moves too";
    const auto steps = calls_to(sv::scene_sound_at_point);
    ASSERT_EQ(steps.size(), 60u) << "a footstep each frame";
    EXPECT_EQ(steps[0].a[3], 1635u);
    EXPECT_EQ(steps[0].stack[0], std::bit_cast<uint32_t>(0.8f));
    EXPECT_EQ(steps[0].stack[1], std::bit_cast<uint32_t>(1.0f));
    EXPECT_EQ(calls_to(sv::cast_k50.current_anim_is).size(), 60u) << "20 holds: 40 is not asked";
    ASSERT_EQ(calls_to(sv::cast_request_anim_transition).size(), 1u);
    EXPECT_EQ(calls_to(sv::cast_request_anim_transition)[0].a[1], 0x03200000u);
    EXPECT_EQ(calls_to(sv::cast_request_anim_transition)[0].stack[0], std::bit_cast<uint32_t>(15.0f));
    // Neither position: no footstep, both asked (20 first).
    answer(sv::cast_k50.current_anim_is, 0);
    mem().u32(kCut3Member2Q, 2);
    run(sv::actor_timer_start, 4, 2);
    clear_calls();
    frame_step(0x801ED14C);
    ASSERT_EQ(calls_to(sv::cast_k50.current_anim_is).size(), 2u);
    EXPECT_EQ(calls_to(sv::cast_k50.current_anim_is)[0].a[1], 20u);
    EXPECT_EQ(calls_to(sv::cast_k50.current_anim_is)[1].a[1], 40u);
    EXPECT_TRUE(calls_to(sv::scene_sound_at_point).empty());
    // The end: waits while the transition is pending.
    mem().u32(kCut3Member2Q, 3);
    answer(sv::cast_k50.transition_pending, 1);
    EXPECT_EQ(run_step(0x801ED14C), 9);
    answer(sv::cast_k50.transition_pending, 0);
    EXPECT_EQ(run_step(0x801ED14C), 10);
    mem().u32(kCut3Member2Q, 4);
    clear_calls();
    EXPECT_EQ(run_step(0x801ED14C), 9);
    EXPECT_TRUE(calls().empty()) << "a state the step does not know";
}

// The chain: requests 0x0320000A, 0x0320000B twice, 0x0320000C, each after the
// one before is done; the loop off at the end; a state of 5 (or negative) does nothing.
TEST_F(Kind50Members, TheChainOfFourWaitsForEachAnimation) {
    for (const auto& [vram, q, h2] : {std::tuple{0x801ED5DCu, kCut3Member2Q, 0u}, std::tuple{0x801F0E74u, kCut4Member2Q, 4096u}}) {
        mem().u32(q, 0);
        answer(sv::cast_k50.anim_done, 0);
        clear_calls();
        EXPECT_EQ(run_step(vram), 13);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(run_step(vram), 13) << "not done yet";
        answer(sv::cast_k50.anim_done, 1);
        EXPECT_EQ(run_step(vram), 13);
        EXPECT_EQ(run_step(vram), 13);
        EXPECT_EQ(run_step(vram), 13);
        EXPECT_EQ(run_step(vram), 14);
        std::vector<uint32_t> ids;
        for (const auto& c : calls_to(sv::cast_request_anim)) {
            ids.push_back(c.a[1]);
            EXPECT_EQ(c.a[3], h2);
        }
        EXPECT_EQ(ids, (std::vector<uint32_t>{0x0320000A, 0x0320000B, 0x0320000B, 0x0320000C}));
        const auto loops = calls_to(sv::cast_k50.set_anim_loop);
        ASSERT_EQ(loops.size(), 2u);
        EXPECT_EQ(loops[0].a[0], 1u);
        EXPECT_EQ(loops[1].a[0], 0u);
        for (uint32_t past : {5u, 0xFFFFFFFFu}) {
            mem().u32(q, past);
            clear_calls();
            EXPECT_EQ(run_step(vram), 13);
            EXPECT_TRUE(calls().empty());
        }
    }
}

// Cut 4's member: parked and held at step 3; its walk planned with the walk's
// animation (nothing moves), footsteps 1657; the half turn.
TEST_F(Kind50Members, CutFoursMemberParksAndItsStepsFromOutsideWalkAndHalfTurn) {
    set_slot_step(4, 0, 2);
    EXPECT_EQ(run_step(0x801F0830), 1);
    EXPECT_EQ(run_step(0x801F0874), 2);
    EXPECT_EQ(f32(member2() + 4), 5120.0f);
    EXPECT_EQ(heading(), 4915);
    EXPECT_EQ(run_step(0x801F0958), 3);
    EXPECT_EQ(run_step(0x801F0968), 3) << "steps 4-33 only from outside";
    // Step 8 and the plan.
    EXPECT_EQ(run_step(0x801F0AB0), 9);
    EXPECT_EQ(heading(), 2958);
    mem().f32(member2() + 4, 1.5f).f32(member2() + 0xC, -20.0f);
    clear_calls();
    EXPECT_EQ(frame_step(0x801F0AEC), 9);
    EXPECT_EQ(mem().u32(kCut4WalkDx), g::kWalkPlan[0][3]);
    EXPECT_EQ(f32(kCut4WalkDz), 0.0f);
    EXPECT_EQ(f32(member2() + 4), 1.5f);
    ASSERT_EQ(calls_to(sv::cast_request_anim).size(), 1u);
    EXPECT_EQ(calls_to(sv::cast_request_anim)[0].a[1], 0x01680003u);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::cast_request_anim, sv::actor_timer_start}));
    answer(sv::cast_k50.current_anim_is, 1);
    clear_calls();
    EXPECT_EQ(frame_step(0x801F0AEC), 9);
    EXPECT_EQ(f32(member2() + 4), 2.0f);
    ASSERT_EQ(calls_to(sv::scene_sound_at_point).size(), 1u);
    EXPECT_EQ(calls_to(sv::scene_sound_at_point)[0].a[3], 1657u);
    EXPECT_EQ(calls_to(sv::scene_sound_at_point)[0].stack[0], std::bit_cast<uint32_t>(0.6f));
    // The half turn: 91 a frame with 16-bit wrap (the MIPS rows), none on the frame 1.5 s pass.
    EXPECT_EQ(static_cast<int32_t>(kHalfTurnStep), g::kHalfTurnStep);
    for (const auto& row : g::kHalfTurn) {
        mem().u32(kCut4Member2Q, 0).u16(member2() + 0x12, static_cast<uint16_t>(row[0]));
        EXPECT_EQ(run_step(0x801F1370), 26);
        EXPECT_EQ(heading(), row[0]) << "the start does not turn";
        EXPECT_EQ(frame_step(0x801F1370), 26);
        EXPECT_EQ(heading(), row[1]) << row[0];
    }
    mem().u32(kCut4Member2Q, 0).u16(member2() + 0x12, 0);
    clear_calls();
    run_step(0x801F1370);
    int frames = 0;
    while (frames < 90 && frame_step(0x801F1370) == 26) ++frames;
    EXPECT_EQ(frames, 44) << "45 frames in 1.5 s, the last not turning";
    EXPECT_EQ(heading(), 44 * 91);
    const auto loops = calls_to(sv::cast_k50.set_anim_loop);
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_EQ(loops[0].a[0], 1u);
    EXPECT_EQ(loops[1].a[0], 0u);
    EXPECT_EQ(calls_to(sv::actor_timer_stop).size(), 1u);
}

// Without the member's chain the turn and the walk's moves write nothing and
// say so once for their step (the game reads the part without a test).
TEST_F(Kind50Members, WithoutTheChainTheTurnAndTheWalkSaySoOnceAndWriteNothing) {
    mem().u32(sv::kCastManagerObjectWord, 0).u32(kCut3WalkDx, 0x3F000000).u32(kCut3WalkDz, 0x3F000000);
    testing::internal::CaptureStderr();
    for (uint32_t q : {0u, 0u, 2u, 2u}) {
        mem().u32(kCut3Member2Q, q);
        EXPECT_EQ(run_step(0x801ED14C), 9);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("0x801ED14C"), std::string::npos) << said;
    EXPECT_EQ(said.find("0x801ED14C", said.find("0x801ED14C") + 1), std::string::npos) << "once: " << said;
    EXPECT_EQ(f32(member2() + 4), 0.0f);
    EXPECT_EQ(heading(), 0);
}

}  // namespace scene_101_kind50_test
