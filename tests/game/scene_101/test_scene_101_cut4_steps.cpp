// Cut 4's cast and opening scripts at their edges on the scene fakes: member
// 0's sound 356 tested before the end of its animation (both in one frame);
// the transition asked in step 9's first frame and the animation only once
// it is taken; the rest step's five positions tested in order, the first that
// holds ending the tests; the opening's sounds 1708 and 10 at the
// conductor's step 56 (a gate the cut-4 run's message script never reaches).
#include "game/scene_101/cut4_cast.h"
#include "game/scene_101/cut4_timing.h"
#include "tests/game/scene_101/cast_chain.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_101_cut4_steps_test {

using namespace game::scene_101;  // NOLINT
namespace sv = ::game::step_services;

constexpr uint32_t kManager = 0x80600000;

class Cut4Steps : public scenetest::SceneTest {
protected:
    Cut4Steps() {
        map(script_routines<&cut4_cast_script>);
        map(script_routines<&cut4_opening_script>);
        scene_101_test::plant_cast_chain(mem(), kManager, 4);
        mem().f32(member0(), 0.0f).f32(member0() + 4, 1.0f).f32(member0() + 8, 2.0f).f32(member0() + 0xC, 3.0f);
        mem().f32(0x801F5A34, 0.9f).f32(0x801F5A38, 0.7f);
    }
    uint32_t member0() { return kManager + 0x1000 + 0x200; }
};

TEST_F(Cut4Steps, StepFiveSoundsAtPosition222BeforeItTestsTheEnd) {
    struct Case {
        uint32_t at222, done;
        int32_t returns;
    };
    for (const Case& c : {Case{1, 1, 6}, Case{1, 0, 5}, Case{0, 1, 6}, Case{0, 0, 5}}) {
        answer(sv::cast_k284.current_anim_is, c.at222);
        answer(sv::cast_k284.anim_done, c.done);
        clear_calls();
        EXPECT_EQ(run_step(0x801F0480), c.returns);
        const std::vector<uint32_t> expected =
            c.at222 ? std::vector<uint32_t>{sv::cast_k284.current_anim_is, sv::scene_sound_at_point, sv::cast_k284.anim_done}
                    : std::vector<uint32_t>{sv::cast_k284.current_anim_is, sv::cast_k284.anim_done};
        ASSERT_EQ(called(), expected);
        EXPECT_EQ(calls_to(sv::cast_k284.current_anim_is)[0].a[0], 0x03480012u);
        EXPECT_EQ(calls_to(sv::cast_k284.current_anim_is)[0].a[1], 222u);
        if (c.at222) {
            const auto s = calls_to(sv::scene_sound_at_point)[0];
            EXPECT_EQ(s.f12, 1.0f);
            EXPECT_EQ(s.f14, 2.0f);
            EXPECT_EQ(s.a[2], std::bit_cast<uint32_t>(3.0f)) << "member 0's root point";
            EXPECT_EQ(s.a[3], 356u);
            EXPECT_EQ(s.stack[0], std::bit_cast<uint32_t>(0.9f));
            EXPECT_EQ(s.stack[1], std::bit_cast<uint32_t>(1.0f));
        }
    }
}

TEST_F(Cut4Steps, StepNineAsksTheTransitionFirstAndTheAnimationOnceItIsTaken) {
    EXPECT_EQ(run_step(0x801F056C), 9);
    EXPECT_EQ(mem().u32(kCut4CastState), 0u);
    answer(sv::cast_k284.transition_pending, 1);
    EXPECT_EQ(run_step(0x801F0584), 9);
    EXPECT_EQ(calls_to(sv::cast_request_anim_transition).size(), 1u);
    EXPECT_EQ(run_step(0x801F0584), 9);
    EXPECT_EQ(calls_to(sv::cast_request_anim_transition).size(), 1u) << "asked once";
    EXPECT_TRUE(calls_to(sv::cast_request_anim).empty()) << "nothing while the transition is pending";
    answer(sv::cast_k284.transition_pending, 0);
    EXPECT_EQ(run_step(0x801F0584), 10);
    ASSERT_EQ(calls_to(sv::cast_request_anim).size(), 1u);
    EXPECT_EQ(calls_to(sv::cast_request_anim)[0].a[1], 0x02A80016u);
    EXPECT_EQ(calls_to(sv::cast_request_anim)[0].stack[0], std::bit_cast<uint32_t>(3.0f));
    mem().u32(kCut4CastState, 2);
    clear_calls();
    EXPECT_EQ(run_step(0x801F0584), 9);
    EXPECT_TRUE(calls().empty());
}

// The rest step asks the positions 180, 210, 249, 294, 327 in order until one holds.
TEST_F(Cut4Steps, TheRestStepSoundsAtTheFirstOfItsFivePositions) {
    answer(sv::cast_k284.current_anim_is, 0);
    EXPECT_EQ(run_step(0x801F0634), 10);
    std::vector<uint32_t> asked;
    for (const auto& c : calls_to(sv::cast_k284.current_anim_is)) {
        EXPECT_EQ(c.a[0], 0x02A80016u);
        asked.push_back(c.a[1]);
    }
    EXPECT_EQ(asked, (std::vector<uint32_t>{180, 210, 249, 294, 327}));
    EXPECT_TRUE(calls_to(sv::scene_sound_at_point).empty());
    answer(sv::cast_k284.current_anim_is, 1);
    clear_calls();
    EXPECT_EQ(run_step(0x801F0634), 10);
    EXPECT_EQ(calls_to(sv::cast_k284.current_anim_is).size(), 1u) << "the first that holds ends the tests";
    ASSERT_EQ(calls_to(sv::scene_sound_at_point).size(), 1u);
    EXPECT_EQ(calls_to(sv::scene_sound_at_point)[0].a[3], 1636u);
    EXPECT_EQ(calls_to(sv::scene_sound_at_point)[0].stack[0], std::bit_cast<uint32_t>(0.7f));
}

TEST_F(Cut4Steps, TheOpeningSoundsAtTheConductorsStep56) {
    EXPECT_EQ(run_step(0x801EEFF4), 1);
    set_slot_step(7, 0, 55);
    EXPECT_EQ(run_step(0x801EF028), 1);
    set_slot_step(7, 0, 56);
    set_slot_step(6, 1, 1);
    mem().words(scenetest::kWaitList, {6, 1, 1, 0}).u32(scenetest::kWaitCount, 1);
    EXPECT_EQ(run_step(0x801EF028), 2);
    std::vector<uint32_t> sounds;
    for (const auto& c : calls_to(sv::support_sound_play)) sounds.push_back(c.a[0]);
    EXPECT_EQ(sounds, (std::vector<uint32_t>{137, 354, 1708, 10}));
}

}  // namespace scene_101_cut4_steps_test
