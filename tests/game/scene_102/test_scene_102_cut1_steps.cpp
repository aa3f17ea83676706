// Cut 1's scripts at their edges on the scene fakes: the module's first
// routine touching no register; member 1's two-steps through the faithful
// fake (reset, request, transition once the first test holds, done once) and
// its watched walk (a NaN z keeps it walking); member 0's walk and member 6's
// slide against the MIPS rows, neither written on the frame the timer passes;
// gates (a conductor far past the threshold with an empty list holds, two
// gates take a frame each); the fades (step 8 over a running fade, step 26
// without the list, sound 8 only with its fade); the lights' fade arguments;
// a short stage pool and a short cast chain reported once and skipped.
#include <cmath>
#include <cstring>
#include <limits>

#include "game/code_files.h"
#include "game/scene_102/cut1_camera.h"
#include "game/scene_102/cut1_cast.h"
#include "game/scene_102/cut1_conductor.h"
#include "game/scene_102/cut1_fades.h"
#include "game/scene_102/cut1_members.h"
#include "game/scene_102/cut1_stage.h"
#include "game/scene_102/scene_102.h"
#include "tests/game/scene_102/scene_102_golden.h"
#include "tests/game/scene_102/scene_102_steps_fixture.h"

namespace scene_102_steps_test {

using namespace game::scene_102;  // NOLINT
namespace sv = ::game::step_services;

using scene_102_steps::kManager;

class Scene102Cut1 : public scene_102_steps::Scene102Steps {
protected:
    Scene102Cut1() : Scene102Steps({kWalkScale, kSlideScale}) {
        map(script_routines<&cut1_camera_script>);
        map(script_routines<&cut1_light_script>);
        map(script_routines<&cut1_stage2_script>);
        map(script_routines<&cut1_cast_script>);
        map(script_routines<&cut1_member1_script>);
        map(script_routines<&cut1_member2_script>);
        map(script_routines<&cut1_member4_script>);
        map(script_routines<&cut1_member5_script>);
        map(script_routines<&cut1_member6_script>);
        map(script_routines<&cut1_fade_script>);
        map(script_routines<&cut1_conductor_script>);
    }
    // A wait list of one triple that holds: the lights script (actor 1) standing at step 9.
    void complete_list() {
        set_slot_step(1, 0, 9);
        mem().words(0x80205988, {1, 0, 9});
        EXPECT_EQ(run_step(0x801E70BC), 5);
    }
};

// The routine at 0x801E1BE0 returns with every register (v0 too) as it was.
TEST_F(Scene102Cut1, TheModulesFirstRoutineTouchesNoRegister) {
    vuderu_func* first = nullptr;
    for (const auto part : game::code_file_rows(kFile))
        for (const auto& row : part)
            if (row.vram == 0x801E1BE0) first = row.func;
    ASSERT_EQ(first, &func_801E1BE0_1217350);
    vuderu_context ctx;
    std::memset(&ctx, 0xA5, sizeof ctx);
    ctx.r2 = 0x1234'5678'9ABC'DEF0u;
    vuderu_context before;
    std::memcpy(&before, &ctx, sizeof ctx);
    const std::vector<uint8_t> memory(rdram(), rdram() + 0x800000);
    first(rdram(), &ctx);
    EXPECT_EQ(std::memcmp(&before, &ctx, sizeof ctx), 0);
    EXPECT_TRUE(std::equal(memory.begin(), memory.end(), rdram())) << "no memory either";
}

// Steps 3 and 4: the reset, then the request (0x0320001C, 0, 0, 3.0) with the
// kind-47 tests by address; the transition into 0x0320001A (0, 1, 15.0) on
// the call its first test holds; done once, on the call its second answers 0.
TEST_F(Scene102Cut1, MemberOnesTwoStepRequestsTransitionsAndIsDoneOnce) {
    mem().u32(0x801DAACC + 4, 0xFFFFFFFFu);
    EXPECT_EQ(run_step(0x801E3E6C), 4);
    EXPECT_EQ(mem().u32(0x801DAACC + 4), 0u) << "slot 1's state reset";
    clear_calls();
    struct Row {
        uint32_t anim_done, pending;
        int32_t returns;
        std::vector<uint32_t> calls;
    };
    const uint32_t two = sv::cast_anim_two_step, req = sv::cast_request_anim, tr = sv::cast_request_anim_transition;
    const uint32_t done = sv::cast_k47.anim_done, pend = sv::cast_k47.transition_pending;
    const Row rows[] = {{0, 1, 4, {two, req}},  {0, 1, 4, {two, done}},      {1, 1, 4, {two, done, tr}},
                        {1, 1, 4, {two, pend}}, {1, 0, 5, {two, pend}},      {1, 0, 4, {two}}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        answer(done, rows[i].anim_done);
        answer(pend, rows[i].pending);
        clear_calls();
        EXPECT_EQ(run_step(0x801E3E98), rows[i].returns) << i;
        EXPECT_EQ(called(), rows[i].calls) << i;
        if (i == 0) {
            ASSERT_EQ(calls_to(two).size(), 1u);
            ASSERT_EQ(calls_to(req).size(), 1u);
            const auto c = calls_to(two)[0];
            EXPECT_EQ(c.a[0], 1u);
            EXPECT_EQ(c.a[1], 0x801D2C10u) << "cast_k47_anim_done";
            EXPECT_EQ(c.a[2], 0x0320001Cu);
            EXPECT_EQ(c.a[3], 0u);
            const uint32_t want[] = {0, std::bit_cast<uint32_t>(3.0f), 0x801D2C00u, 0x0320001A, 0, 1, std::bit_cast<uint32_t>(15.0f)};
            for (unsigned k = 0; k < 7; ++k) EXPECT_EQ(c.stack[k], want[k]) << "stack word " << k + 5;
            const auto r = calls_to(req)[0];
            EXPECT_EQ(r.a[1], 0x0320001Cu);
            EXPECT_EQ(r.stack[0], std::bit_cast<uint32_t>(3.0f));
        }
        if (i == 2) {
            ASSERT_EQ(calls_to(tr).size(), 1u);
            const auto t = calls_to(tr)[0];
            EXPECT_EQ(t.a[0], 1u);
            EXPECT_EQ(t.a[1], 0x0320001Au);
            EXPECT_EQ(t.a[3], 1u);
            EXPECT_EQ(t.stack[0], std::bit_cast<uint32_t>(15.0f));
        }
    }
}

// Step 8: phase 0 waits for the request's end, resets and returns 8; phase 1
// is the two-step; a phase of 2 holds for ever and calls nothing.
TEST_F(Scene102Cut1, StepEightResetsOnTheFramePhaseZeroSeesTheAnimationDone) {
    EXPECT_EQ(run_step(0x801E3FC8), 8);
    EXPECT_EQ(mem().u32(kMember1Phase), 0u);
    answer(sv::cast_k47.anim_done, 0);
    EXPECT_EQ(run_step(0x801E4014), 8);
    EXPECT_EQ(mem().u32(kMember1Phase), 0u);
    answer(sv::cast_k47.anim_done, 1);
    mem().u32(0x801DAACC + 4, 2);
    EXPECT_EQ(run_step(0x801E4014), 8) << "8 on the frame it moves on";
    EXPECT_EQ(mem().u32(kMember1Phase), 1u);
    EXPECT_EQ(mem().u32(0x801DAACC + 4), 0u);
    clear_calls();
    EXPECT_EQ(run_step(0x801E4014), 8);
    EXPECT_EQ(calls_to(sv::cast_request_anim).at(0).a[1], 0x0320001Eu);
    mem().u32(kMember1Phase, 2);
    clear_calls();
    EXPECT_EQ(run_step(0x801E4014), 8);
    EXPECT_TRUE(calls().empty());
}

// Member 1's walk: placed at the walk's z, heading half a turn; footsteps on
// the frames the walk animation 0x0320001B stands at 0 or 18 (18 asked only
// when 0 does not hold); z equal to the limit or NaN keeps it walking; below
// the limit the blend back, then done when none is pending. The query answers
// by what it is asked: the animation and the position.
TEST_F(Scene102Cut1, MemberOnesWalkIsWatchedUntilItsZIsBelowTheLimit) {
    mem().f32(kMember1WalkZ, 40.0f).f32(kMember1WalkEnd, -20.0f).u32(kMember1Phase, 0);
    EXPECT_EQ(run_step(0x801E42F0), 15);
    EXPECT_EQ(f32(member(1) + 0xC), 40.0f);
    EXPECT_EQ(mem().u16(member(1) + 0x12), 4096u);
    EXPECT_EQ(calls_to(sv::cast_request_anim).at(0).a[3], 256u);
    struct Row {
        float z;
        uint32_t frame;  // where the walk animation stands
        uint32_t phase;
        size_t sounds;
    };
    uint32_t walk_frame = 0;
    answer_by(sv::cast_k47.current_anim_is,
              [&walk_frame](const scenetest::ServiceCall& c) { return c.a[0] == 0x0320001Bu && c.a[1] == walk_frame ? 1u : 0u; });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Row& r : {Row{-20.0f, 0, 1, 1}, Row{-20.0f, 0, 1, 1}, Row{nan, 0, 1, 1}, Row{-19.0f, 7, 1, 0},
                         Row{-19.0f, 18, 1, 1}, Row{-19.0f, 17, 1, 0}, Row{-20.000002f, 0, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << r.z << " frame " << r.frame);
        mem().f32(member(1) + 0xC, r.z);
        walk_frame = r.frame;
        clear_calls();
        EXPECT_EQ(run_step(0x801E42F0), 15) << r.z;
        EXPECT_EQ(mem().u32(kMember1Phase), r.phase) << r.z;
        const auto s = calls_to(sv::scene_sound_at_point);
        ASSERT_EQ(s.size(), r.sounds) << r.z;
        if (r.sounds) {
            EXPECT_EQ(s[0].a[3], 1185u);
            EXPECT_EQ(s[0].stack[0], std::bit_cast<uint32_t>(1.5f));
        }
        if (r.phase == 1) {
            const auto q = calls_to(sv::cast_k47.current_anim_is);
            ASSERT_EQ(q.size(), r.frame == 0 ? 1u : 2u) << "the first position holds: the second is not asked";
            EXPECT_EQ(q[0].a[0], 0x0320001Bu);
            EXPECT_EQ(q[0].a[1], 0u);
            if (q.size() == 2) {
                EXPECT_EQ(q[1].a[0], 0x0320001Bu);
                EXPECT_EQ(q[1].a[1], 18u);
            }
        }
        if (r.phase == 2) {
            const auto t = calls_to(sv::cast_request_anim_transition);
            ASSERT_EQ(t.size(), 1u);
            EXPECT_EQ(t[0].stack[0], std::bit_cast<uint32_t>(30.0f));
        }
    }
    answer(sv::cast_k47.transition_pending, 1);
    EXPECT_EQ(run_step(0x801E42F0), 15);
    answer(sv::cast_k47.transition_pending, 0);
    EXPECT_EQ(run_step(0x801E42F0), 16);
}

// Member 0's walk against the MIPS rows; at 2.0 s the blend, z as the frame before left it.
TEST_F(Scene102Cut1, MemberZerosWalkFollowsTheMipsRowsAndIsNotWrittenAtItsEnd) {
    mem().f32(kWalkStartZ, 88.0f).f32(kWalkFromZ, 85.0f).f32(kFootstepVolume, 0.75f);
    EXPECT_EQ(run_step(0x801E3A38 + 0), 5) << "the gate holds at the conductor's step 0";
    mem().u32(kMember0Phase, 0);
    set_clock_us(10'000'000);
    EXPECT_EQ(run_step(0x801E3A90), 6);
    EXPECT_EQ(f32(member(0) + 0xC), 88.0f);
    EXPECT_EQ(calls_to(sv::cast_request_anim).at(0).a[1], 0x01680003u);
    EXPECT_EQ(calls_to(sv::cast_request_anim).at(0).a[3], 4352u);
    for (const auto& g : scene_102_golden::kMotions) {
        set_clock_us(10'000'000 + g.us);
        EXPECT_EQ(run_step(0x801E3A90), 6) << g.us;
        EXPECT_EQ(mem().u32(member(0) + 0xC), g.walk_z) << g.us;
    }
    // Footsteps: position 20 answers, so 40 is not asked.
    answer(sv::cast_k284.current_anim_is, 1);
    clear_calls();
    EXPECT_EQ(run_step(0x801E3A90), 6);
    const auto s = calls_to(sv::scene_sound_at_point);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].a[3], 1186u);
    EXPECT_EQ(s[0].stack[0], std::bit_cast<uint32_t>(0.75f));
    EXPECT_EQ(s[0].stack[1], std::bit_cast<uint32_t>(1.0f));
    EXPECT_EQ(calls_to(sv::cast_k284.current_anim_is).size(), 1u);
    mem().f32(member(0) + 0xC, 1.0f);
    set_clock_us(12'000'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E3A90), 6);
    EXPECT_EQ(f32(member(0) + 0xC), 1.0f) << "no write at 2.0 s";
    ASSERT_EQ(calls_to(sv::cast_request_anim_transition).size(), 1u);
    EXPECT_EQ(calls_to(sv::cast_request_anim_transition)[0].a[1], 0x03480010u);
    EXPECT_EQ(mem().u32(kMember0Phase), 2u);
    answer(sv::cast_k284.transition_pending, 0);
    EXPECT_EQ(run_step(0x801E3A90), 7);
}

// Member 6's slide against the MIPS rows on timer (4, 6); no snap to 9.0.
TEST_F(Scene102Cut1, MemberSixsSlideFollowsTheMipsRowsAndDoesNotSnap) {
    set_clock_us(5'000'000);
    mem().u32(kMember6Slide, 0);
    EXPECT_EQ(run_step(0x801E64E0), 8);
    EXPECT_EQ(mem().u32(kMember6Slide), 1u);
    for (const auto& g : scene_102_golden::kMotions) {
        set_clock_us(5'000'000 + g.us);
        EXPECT_EQ(run_step(0x801E64E0), 8) << g.us;
        EXPECT_EQ(mem().u32(member(6) + 4), g.slide_x) << g.us;
    }
    set_clock_us(7'000'000);
    EXPECT_EQ(run_step(0x801E64E0), 9);
    EXPECT_EQ(mem().u32(member(6) + 4), scene_102_golden::kMotions[3].slide_x) << "the last frame's x kept";
}

// The placements wait for their members' parts: without a first part the step
// stays and calls nothing; with it the member is placed once and its request made.
TEST_F(Scene102Cut1, PlacementsWaitForTheirMembersParts) {
    struct Row {
        uint32_t vram;
        uint32_t member;
        int32_t k;
        float x, z;
        uint32_t id;
    };
    for (const Row& r : {Row{0x801E3D90, 1, 1, 0.0f, 10.0f, 0x0320001A}, Row{0x801E5474, 2, 1, 5120.0f, 0.0f, 0x03480000},
                         Row{0x801E5A44, 4, 1, 5120.0f, 0.0f, 0x03480000}, Row{0x801E5D08, 5, 1, 5120.0f, 0.0f, 0x03480000},
                         Row{0x801E6154, 6, 1, 5120.0f, 0.0f, 0x03480000}}) {
        const uint32_t object = kManager + 0x1000 * (r.member + 1);
        mem().u32(object + 0x24, 0).f32(member(r.member) + 4, 1.0f).f32(kMember1FirstZ, 10.0f);
        clear_calls();
        EXPECT_EQ(run_step(r.vram), r.k) << r.member;
        EXPECT_TRUE(calls().empty()) << r.member;
        mem().u32(object + 0x24, object + 0x100);
        EXPECT_EQ(run_step(r.vram), r.k + 1) << r.member;
        EXPECT_EQ(f32(member(r.member) + 4), r.x) << r.member;
        EXPECT_EQ(f32(member(r.member) + 0xC), r.z) << r.member;
        const auto q = calls_to(sv::cast_request_anim);
        ASSERT_EQ(q.size(), 1u) << r.member;
        EXPECT_EQ(q[0].a[0], r.member);
        EXPECT_EQ(q[0].a[1], r.id);
    }
}

// Gates: below the threshold, or at or past it with no list or an incomplete
// one, the gate holds; two gates in a row take a call each.
TEST_F(Scene102Cut1, AGateNeedsItsThresholdAndACompleteList) {
    struct Row {
        int32_t conductor;
        bool list;
        int32_t returns;
    };
    for (const Row& r : {Row{41, true, 9}, Row{42, false, 9}, Row{160, false, 9}, Row{42, true, 10}, Row{160, true, 10}}) {
        run(sv::step_wait_clear);
        if (r.list) complete_list();
        set_slot_step(7, 0, r.conductor);
        EXPECT_EQ(run_step(0x801E1FD4), r.returns) << r.conductor << " " << r.list;
    }
    // Steps 9 and 10 with the conductor long past both: a frame each, then the placement.
    set_slot_step(7, 0, 60);
    EXPECT_EQ(run_step(0x801E1FD4), 10);
    EXPECT_EQ(run_step(0x801E2028), 11);
    mem().f32(0x802087A8, 33.0f);
    EXPECT_EQ(run_step(0x801E207C), 12);
    EXPECT_EQ(camera(0x34), 33.0f);
    EXPECT_EQ(camera(0x38), 48.1f);
}

// The lights: the gate at 16 starts timer (1, 0) as it passes; the fade's
// fifteen arguments; it ends on the fade's 1 without a write of its own.
TEST_F(Scene102Cut1, TheLightsFadeTheirDirectionOnTimerOneZero) {
    complete_list();
    set_slot_step(7, 0, 16);
    clear_calls();
    EXPECT_EQ(run_step(0x801E2CB8), 4);
    ASSERT_EQ(calls_to(sv::actor_timer_start_1).size(), 1u);
    EXPECT_EQ(calls_to(sv::actor_timer_start_1)[0].a[0], 0u);
    answer(sv::scene_light_colour_fade, 0);
    clear_calls();
    EXPECT_EQ(run_step(0x801E2D14), 4);
    const auto f = calls_to(sv::scene_light_colour_fade);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].a[0], 0u);
    EXPECT_EQ(f[0].a[1], 0u);
    EXPECT_EQ(f[0].a[2], std::bit_cast<uint32_t>(3.0f));
    EXPECT_EQ(f[0].a[3], std::bit_cast<uint32_t>(0.0f));
    const float rest[] = {200, 255, 0, 200, 255, 0, 0, -100, 0, 0, 100};
    for (unsigned k = 0; k < 11; ++k) EXPECT_EQ(f[0].stack[k], std::bit_cast<uint32_t>(rest[k])) << "stack word " << k + 5;
    answer(sv::scene_light_colour_fade, 1);
    EXPECT_EQ(run_step(0x801E2D14), 5);
    clear_calls();
    EXPECT_EQ(run_step(0x801E2E4C), 8);
    const auto d = calls_to(sv::scene_light_direction_set);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].a[2], 100u) << "(0, 100, 0), not the fade's end";
}

// Step 8 fades in over whatever runs; step 4 waits for a running fade; step 26
// passes at the conductor's 167 without a list; step 27's sound comes with its fade.
TEST_F(Scene102Cut1, TheFadesStepEightAtOnceStepTwentySixWithoutTheList) {
    mem().u8(sv::kFadeRunningByte, 1).u16(sv::kSkipHalfword, 2);
    EXPECT_EQ(run_step(0x801E684C), 4);
    EXPECT_TRUE(calls_to(sv::support_fade_begin).empty());
    EXPECT_EQ(run_step(0x801E6988), 9);
    auto f = calls_to(sv::support_fade_begin);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].stack[0], 30u);
    EXPECT_EQ(f[0].stack[2], 2u);
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
    for (const auto& [conductor, returns] : {std::pair{166, 26}, {167, 27}, {168, 27}}) {
        set_slot_step(7, 0, conductor);
        clear_calls();
        EXPECT_EQ(run_step(0x801E6F10), returns) << conductor;
        EXPECT_TRUE(calls_to(sv::step_wait_done).empty());
    }
    clear_calls();
    EXPECT_EQ(run_step(0x801E6F50), 27);
    EXPECT_TRUE(calls().empty()) << "no sound while a fade runs";
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(run_step(0x801E6F50), 28);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::support_fade_begin, sv::support_sound_play}));
    EXPECT_EQ(calls_to(sv::support_sound_play)[0].a[0], 8u);
    EXPECT_EQ(calls_to(sv::support_fade_begin)[0].stack[0], 60u);
}

// The second stage with four parts gathered: parts 4 and 5 get no animation
// and no field, reported once; parts 0 to 3 as the table gives them.
TEST_F(Scene102Cut1, AShortStagePoolIsReportedOnceAndItsMissingPiecesSkipped) {
    answer(sv::object_gather_parts, 4);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(0x801E3068), 2);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("0x801E3068"), std::string::npos) << said;
    EXPECT_EQ(said.find("0x801E3068", said.find("0x801E3068") + 1), std::string::npos) << "once: " << said;
    EXPECT_EQ(calls_to(sv::part_create).size(), 6u);
    EXPECT_EQ(calls_to(sv::set_part_animation).size(), 4u);
    EXPECT_EQ(f32(piece(1) + 4), -79.0f);
    EXPECT_EQ(mem().u32(piece(3) + 0x30), 0xC01D9110u);
    EXPECT_EQ(mem().u32(piece(3) + 0x48), 0x66E5E57Fu) << "(102, 229, 229, 127)";
    EXPECT_EQ(f32(piece(3) + 8), -2.0f);
    EXPECT_EQ(mem().u32(piece(4) + 4), 0u);
    EXPECT_EQ(mem().u32(piece(5) + 0x24), 0u);
}

// The cast's creation with the chain ending at member 2: members 0 to 2 made,
// the later creations skipped with one report; the switch to kind 47 still made.
TEST_F(Scene102Cut1, AShortCastChainIsReportedOnceAndItsCreationsSkipped) {
    mem().u32(kManager + 0x3000 + 0x08, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(0x801E3814), 2);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("0x801E3814"), std::string::npos) << said;
    EXPECT_EQ(said.find("0x801E3814", said.find("0x801E3814") + 1), std::string::npos) << "once: " << said;
    const auto made = calls_to(sv::object_create_child);
    ASSERT_EQ(made.size(), 4u) << "members 0 to 3: member 3's parent is member 2";
    EXPECT_EQ(made[3].a[0], kManager + 0x3000);
    EXPECT_EQ(made[3].a[1], 0x801DB340u);
    EXPECT_EQ(calls_to(game::step_services::lib::cast_k328_use_kind_47).size(), 1u);
    EXPECT_EQ(called().back(), sv::cast_enable_updates);
}

// Member 1's direct requests and transitions, each with its listed
// arguments on slot 1, and its placements (fields a step leaves keep the
// planted 1, 2, 3 and 77); step 42 waits while the transition is pending.
TEST_F(Scene102Cut1, MemberOnesRequestsAndTransitionsAreTheListedOnes) {
    mem().f32(kMember1FirstZ, 10.0f).f32(kMember1BackZ, -17.5f);
    const uint32_t req = sv::cast_request_anim, tr = sv::cast_request_anim_transition;
    struct Row {
        uint32_t vram;
        int32_t step, next;
        bool placed;
        float x, y, z;
        uint16_t heading;
        uint32_t service, id, p1, p2;
        float f;
    };
    const Row rows[] = {
        {0x801E3D90, 1, 2, true, 0.0f, 0.0f, 10.0f, 0, req, 0x0320001A, 0, 1, 1.0f},
        {0x801E3FC8, 7, 8, false, 1.0f, 2.0f, 3.0f, 77, req, 0x0320001D, 0, 0, 3.0f},
        {0x801E4868, 25, 26, true, -100.0f, 0.0f, -29.0f, 0, req, 0x03200031, 0, 4097, 1.0f},
        {0x801E49E4, 29, 30, true, 0.0f, 0.0f, -17.5f, 0, req, 0x0320001A, 0, 1, 1.0f},
        {0x801E4CB4, 37, 38, false, 1.0f, 2.0f, 3.0f, 77, req, 0x03200022, 0, 0, 10.0f},
        {0x801E4DD4, 41, 42, false, 1.0f, 2.0f, 3.0f, 77, tr, 0x0320001A, 0, 1, 60.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.step);
        const uint32_t m = member(1);
        mem().f32(m + 4, 1.0f).f32(m + 8, 2.0f).f32(m + 0xC, 3.0f).u16(m + 0x12, 77);
        clear_calls();
        EXPECT_EQ(run_step(r.vram), r.next);
        EXPECT_EQ(f32(m + 4), r.x);
        EXPECT_EQ(f32(m + 8), r.y);
        EXPECT_EQ(f32(m + 0xC), r.z);
        EXPECT_EQ(mem().u16(m + 0x12), r.heading);
        const auto q = calls_to(r.service);
        ASSERT_EQ(q.size(), 1u);
        EXPECT_TRUE(calls_to(r.service == req ? tr : req).empty()) << "the one kind of request";
        EXPECT_EQ(q[0].a[0], 1u);
        EXPECT_EQ(q[0].a[1], r.id);
        EXPECT_EQ(q[0].a[2], r.p1);
        EXPECT_EQ(q[0].a[3], r.p2);
        EXPECT_EQ(q[0].stack[0], std::bit_cast<uint32_t>(r.f));
    }
    answer(sv::cast_k47.transition_pending, 1);
    EXPECT_EQ(run_step(0x801E4E1C), 42);
    answer(sv::cast_k47.transition_pending, 0);
    EXPECT_EQ(run_step(0x801E4E1C), 43);
}

// The first stage's kind-725 piece on actor 2's object: made from template
// 0x8038D830, gathered, kind 725 entry 0 on part 0, its full record at the
// origin with scale 1.0, heading 0 and the word 0x8017AE98.
TEST_F(Scene102Cut1, TheFirstStagesPieceIsTheListedOne) {
    map(script_routines<&cut1_stage1_script>);
    constexpr uint32_t kObject = 0x80620000, kParts = 0x80621000, kPart = 0x80622000, kRecord = 0x80622100;
    mem().u32(kActor2Pair, kObject).u32(kActor2Pair + 4, kParts).u32(kObject + 0x24, kPart).u32(kParts, kPart);
    mem().u32(kPart + 0x10, 0).u32(kPart + 0x2C, kRecord);
    for (uint32_t off : {0x04u, 0x08u, 0x0Cu, 0x18u, 0x1Cu, 0x20u}) mem().f32(kRecord + off, -9.0f);
    mem().u16(kRecord + 0x12, 0x5555).u32(kRecord + 0x30, 0x5555);
    answer(sv::object_gather_parts, 1);
    EXPECT_EQ(run_step(0x801E2EEC), 2);
    const auto made = calls_to(sv::part_create);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].a[0], kObject);
    EXPECT_EQ(made[0].a[1], 0x8038D830u);
    const auto kinds = calls_to(sv::set_part_animation);
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ((std::vector<uint32_t>{kinds[0].a[0], kinds[0].a[1], kinds[0].a[2], kinds[0].a[3]}), (std::vector<uint32_t>{kObject, 0, 725, 0}));
    for (uint32_t off : {0x04u, 0x08u, 0x0Cu}) EXPECT_EQ(f32(kRecord + off), 0.0f) << std::hex << off;
    for (uint32_t off : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(f32(kRecord + off), 1.0f) << std::hex << off;
    EXPECT_EQ(mem().u16(kRecord + 0x12), 0u);
    EXPECT_EQ(mem().u32(kRecord + 0x30), 0x8017AE98u);
}

}  // namespace scene_102_steps_test
