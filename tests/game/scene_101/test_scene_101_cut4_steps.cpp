// Cut 4's cast and opening scripts at their edges on the scene fakes: member
// 0's sound 356 tested before the end of its animation (both in one frame);
// the transition asked in step 9's first frame and the animation only once
// it is taken; the rest step's five positions tested in order, the first that
// holds ending the tests; the opening's sounds 1708 and 10 at the
// conductor's step 56 (a gate the cut-4 run's message script never reaches);
// stage B's eight parts, the camera's two paths, member 2's walk plan.
#include <array>

#include "game/scene_101/cut4_cast.h"
#include "game/scene_101/cut4_member2.h"
#include "game/scene_101/cut4_stage.h"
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

// Stage B's eight parts on actor 3's holder: each part's kind and entry and
// each compact record's place and heading, part 7's three floats (fields the
// build leaves keep the planted -9.0).
TEST_F(Cut4Steps, StageBBuildsItsEightListedParts) {
    map(script_routines<&cut4_stage_b_script>);
    constexpr uint32_t kHolder = 0x80610000, kTable = 0x80608000;
    const auto piece = [](uint32_t k) { return 0x80611000 + 0x100 * k + 0x40; };
    mem().u32(kActor3Pair, kHolder).u32(kActor3Pair + 4, kTable);
    for (uint32_t k = 0; k < 8; ++k) {
        const uint32_t p = 0x80611000 + 0x100 * k;
        mem().u32(p + 0x30, p + 0x40).u32(kTable + 4 * k, p);
        for (uint32_t off : {0x04u, 0x08u, 0x0Cu, 0x18u, 0x1Cu, 0x20u}) mem().f32(piece(k) + off, -9.0f);
        mem().u16(piece(k) + 0x12, 0x5555);
    }
    mem().f32(0x801F5A24, 0.5f).f32(0x801F5A28, 0.25f);
    answer(sv::object_gather_parts, 8);
    EXPECT_EQ(run_step(0x801EFAB0), 2);
    EXPECT_EQ(calls_to(sv::part_create).size(), 8u);
    struct Row {
        uint32_t kind, entry;
        float x, z;
        uint16_t heading;
    };
    const Row rows[8] = {{722, 0, 0.0f, -42.0f, 0}, {724, 0, 0.0f, -42.0f, 0}, {724, 1, 0.0f, -42.0f, 0}, {724, 2, 5120.0f, 0.0f, 0},
                         {724, 3, 5120.0f, 0.0f, 0}, {724, 5, 5120.0f, 0.0f, 0}, {724, 6, 5120.0f, 0.0f, 0}, {723, 1, 0.0f, 44.0f, 4096}};
    const auto kinds = calls_to(sv::set_part_animation);
    ASSERT_EQ(kinds.size(), 8u);
    for (uint32_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(kinds[k].a[1], k);
        EXPECT_EQ(kinds[k].a[2], rows[k].kind);
        EXPECT_EQ(kinds[k].a[3], rows[k].entry);
        EXPECT_EQ(std::bit_cast<float>(mem().u32(piece(k) + 0x04)), rows[k].x);
        EXPECT_EQ(std::bit_cast<float>(mem().u32(piece(k) + 0x08)), 0.0f);
        EXPECT_EQ(std::bit_cast<float>(mem().u32(piece(k) + 0x0C)), rows[k].z);
        EXPECT_EQ(mem().u16(piece(k) + 0x12), rows[k].heading);
        const float sizes[3] = {k == 7 ? 0.5f : -9.0f, k == 7 ? 0.25f : -9.0f, k == 7 ? 1.0f : -9.0f};
        for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(std::bit_cast<float>(mem().u32(piece(k) + 0x18 + 4 * i)), sizes[i]) << i;
    }
}

// The camera's two paths with their points, each data float planted with a
// value of its own (step 10's end time from the data).
TEST_F(Cut4Steps, TheCamerasPathsAskTheServiceTheirOwnPoints) {
    map(script_routines<&cut4_camera_script>);
    const auto D = [](uint32_t a) { return static_cast<float>(a - 0x801F5900) * 0.25f + 900.0f; };
    for (uint32_t a = 0x801F59C4; a <= 0x801F59FC; a += 4) mem().f32(a, D(a));
    expect_camera_path(0x801EF224, 5, 10.0f,
                       std::array<float, 12>{28.4f, 71.0f, D(0x801F59C4), D(0x801F59C8), 44.5f, -9.0f, D(0x801F59CC), D(0x801F59D0),
                                             -23.0f, D(0x801F59D4), D(0x801F59D8), D(0x801F59DC)});
    expect_camera_path(0x801EF3A4, 10, D(0x801F59E0),
                       std::array<float, 12>{1.6f, 9.8f, D(0x801F59E4), D(0x801F59E8), D(0x801F59EC), -35.0f, D(0x801F59F0),
                                             D(0x801F59F4), -17.0f, D(0x801F59F8), 17.5f, D(0x801F59FC)});
}

// Member 2's walk plan: the walk's animation (0x01680003, 0, 4352, 1.0) on
// slot 2 and timer (4, 2) started, Q moved to 1.
TEST_F(Cut4Steps, MemberTwosWalkPlanAsksForTheWalkAndStartsItsTimer) {
    map(script_routines<&cut4_member2_script>);
    mem().u32(kCut4Member2Q, 0);
    EXPECT_EQ(run_step(0x801F0AEC), 9);
    const auto q = calls_to(sv::cast_request_anim);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].a[0], 2u);
    EXPECT_EQ(q[0].a[1], 0x01680003u);
    EXPECT_EQ(q[0].a[2], 0u);
    EXPECT_EQ(q[0].a[3], 4352u);
    EXPECT_EQ(q[0].stack[0], std::bit_cast<uint32_t>(1.0f));
    const auto t = calls_to(sv::actor_timer_start);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].a[0], 4u);
    EXPECT_EQ(t[0].a[1], 2u);
    EXPECT_EQ(mem().u32(kCut4Member2Q), 1u);
}

}  // namespace scene_101_cut4_steps_test
