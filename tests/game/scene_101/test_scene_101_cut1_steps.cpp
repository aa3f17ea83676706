// Cut 1's scripts at their edges on the scene fakes: member 1's pose steps
// (no root part, 5,199,998 against 5,199,999 us), its walk (a footstep at
// most per call, z equal to a limit waiting); member 2's wait on actor 4's
// slot 1 and its five states; the set pieces' windows (exact begin and end,
// part 7's wrapped spin against the MIPS rows); the camera's first path
// ending before 5.5 s and advancing at a call after its timer stopped; the
// cast's lowering; the fades' first step; the conductor's list published over
// another; a missing cast chain reported once, nothing written; members 1
// to 3's placements, the conductor's message starts, every camera path's
// points, the rise steps outside their window and the stage's ten parts.
#include <array>

#include "game/scene_101/cut1_camera.h"
#include "game/scene_101/cut1_cast.h"
#include "game/scene_101/cut1_conductor.h"
#include "game/scene_101/cut1_fades.h"
#include "game/scene_101/cut1_members.h"
#include "game/scene_101/cut1_set_pieces.h"
#include "game/scene_101/cut1_stage.h"
#include "tests/game/scene_101/scene_101_golden.h"
#include "tests/game/scene_101/cast_chain.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_101_steps_test {

using namespace game::scene_101;  // NOLINT
namespace sv = ::game::step_services;

constexpr uint32_t kManager = 0x80600000, kTable = 0x80608000;

class Cut1Steps : public scenetest::SceneTest {
protected:
    Cut1Steps() {
        map(script_routines<&cut1_camera_script>);
        map(script_routines<&cut1_cast_script>);
        map(script_routines<&cut1_member1_script>);
        map(script_routines<&cut1_member2_script>);
        map(script_routines<&set_piece3_script>);
        map(script_routines<&set_piece7_script>);
        map(script_routines<&cut1_fade_script>);
        map(script_routines<&cut1_conductor_script>);
        // The cast chain: the manager and five members, each with a root part and record.
        scene_101_test::plant_cast_chain(mem(), kManager, 5);
        // Actor 3's holder with ten parts, their compact records.
        mem().u32(kActor3Pair, 0x80610000).u32(kActor3Pair + 4, kTable);
        uint32_t prev = 0x80610000 + 0x24;
        for (uint32_t k = 0; k < 10; ++k) {
            const uint32_t p = 0x80611000 + 0x100 * k;
            mem().u32(prev, p).u32(p + 0x10, 0).u32(p + 0x30, p + 0x40).u32(kTable + 4 * k, p);
            prev = p + 0x10;
        }
    }
    uint32_t member(uint32_t n) { return kManager + 0x1000 * (n + 1) + 0x200; }
    uint32_t piece(uint32_t k) { return 0x80611000 + 0x100 * k + 0x40; }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
};

// Step 1: nothing while member 1 has no root part; state 1 waits for 5,199,999 us.
TEST_F(Cut1Steps, MemberOnesPoseWaitsForItsRootAndItsTime) {
    mem().u32(kManager + 0x2000 + 0x24, 0).u32(kMember1State, 0);
    EXPECT_EQ(run_step(0x801E5670), 1);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(mem().u32(kMember1State), 0u);
    mem().u32(kManager + 0x2000 + 0x24, kManager + 0x2100).f32(0x801F5888, -6.0f).f32(0x801F588C, 2.0f);
    EXPECT_EQ(run_step(0x801E5670), 1);
    EXPECT_EQ(mem().u32(kMember1State), 1u);
    EXPECT_EQ(f32(member(1) + 4), -6.0f);
    EXPECT_EQ(mem().u16(member(1) + 0x12), 3413u);
    struct Row {
        uint64_t us;
        uint32_t state;
        size_t requests;
    };
    for (const Row& r : {Row{5'199'998, 1, 1}, Row{5'199'999, 2, 2}}) {
        set_clock_us(r.us);
        EXPECT_EQ(run_step(0x801E5670), 1) << r.us;
        EXPECT_EQ(mem().u32(kMember1State), r.state) << r.us;
        EXPECT_EQ(calls_to(sv::cast_request_anim).size(), r.requests);
    }
    EXPECT_EQ(calls_to(sv::cast_request_anim).back().a[3], 0x1000u) << "flags 0x1000 the second time";
    answer(sv::cast_k49.anim_done, 1);
    EXPECT_EQ(run_step(0x801E5670), 2);
    EXPECT_EQ(mem().u32(kMember1State), 2u) << "the state stays";
    EXPECT_EQ(run_step(0x801E5670), 2) << "state 2 goes on again";
}

// The walk: z compared in double against D(0x801F5898), strictly; a footstep
// when the animation stands at position 20 (40 not asked then), none at
// neither; step 35 waits at z = 20.0 exactly.
TEST_F(Cut1Steps, MemberOnesWalkSoundsAtMostOnceAPassAndWaitsAtItsLimits) {
    vuderu::store_u64(rdram(), 0x801F5898, std::bit_cast<uint64_t>(10.0));
    struct Row {
        float z;
        uint32_t at_position;
        int32_t returns;
        size_t queries, sounds;
    };
    for (const Row& r : {Row{10.0f, 1, 33, 1, 1}, Row{10.0f, 0, 33, 2, 0}, Row{10.000001f, 1, 34, 0, 0}}) {
        mem().f32(member(1) + 0xC, r.z);
        answer(sv::cast_k49.current_anim_is, r.at_position);
        clear_calls();
        EXPECT_EQ(run_step(0x801E61CC), r.returns) << r.z;
        const auto q = calls_to(sv::cast_k49.current_anim_is);
        EXPECT_EQ(q.size(), r.queries);
        if (!q.empty()) {
            EXPECT_EQ(q[0].a[0], 0x01680003u);
            EXPECT_EQ(q[0].a[1], 20u);
        }
        EXPECT_EQ(calls_to(sv::support_sound_play).size(), r.sounds);
    }
    for (const auto& [z, returns] : {std::pair{20.0f, 35}, {20.000002f, 36}}) {
        mem().f32(member(1) + 0xC, z).f32(member(1) + 4, 1.0f);
        EXPECT_EQ(run_step(0x801E62B8), returns);
        EXPECT_EQ(f32(member(1) + 4), returns == 36 ? 5120.0f : 1.0f);
    }
}

// Member 2's step 16 on actor 4's slot 1; the five states with a state of 5 held.
TEST_F(Cut1Steps, MemberTwosWaitsAndFiveStates) {
    for (const auto& [slot1, returns] : {std::pair{19, 16}, {20, 17}, {25, 17}}) {
        set_slot_step(4, 1, slot1);
        clear_calls();
        EXPECT_EQ(run_step(0x801E6A78), returns);
        EXPECT_EQ(calls_to(sv::cast_request_anim).size(), returns == 17 ? 1u : 0u);
        EXPECT_TRUE(calls_to(sv::step_wait_done).empty());
    }
    mem().u32(kMember2State, 0);
    answer(sv::cast_k50.transition_pending, 1);
    const std::vector<uint32_t> want = {sv::cast_request_anim_transition, sv::cast_k50.transition_pending};
    clear_calls();
    EXPECT_EQ(run_step(0x801E678C), 10);
    EXPECT_EQ(run_step(0x801E678C), 10);
    EXPECT_EQ(called(), want);
    answer(sv::cast_k50.transition_pending, 0);
    answer(sv::cast_k50.anim_done, 1);
    for (uint32_t state : {2u, 3u, 4u}) {
        EXPECT_EQ(run_step(0x801E678C), 10);
        EXPECT_EQ(mem().u32(kMember2State), state);
    }
    EXPECT_EQ(run_step(0x801E678C), 11);
    EXPECT_EQ(mem().u32(kMember2State), 4u);
    mem().u32(kMember2State, 5);
    clear_calls();
    EXPECT_EQ(run_step(0x801E678C), 10);
    EXPECT_TRUE(calls().empty()) << "a state of 5 waits for ever";
}

// Part 3's window: at exactly 4 s the start (s = 0, the product 0.0); at
// exactly 22 s on with no write; part 7's spin of 370 degrees over 9 s is
// 227 units at its end as the oracle gives it.
TEST_F(Cut1Steps, TheSetPiecesWindowsWriteFromTheirBeginAndNotAtTheirEnd) {
    for (uint32_t d : {0x801F5818u, 0x801F5838u}) vuderu::store_u64(rdram(), d, std::bit_cast<uint64_t>(1e6));
    mem().f32(piece(3) + 4, 9.0f);
    set_clock_us(3'999'999);
    EXPECT_EQ(run_step(0x801E3F24), 9);
    EXPECT_EQ(f32(piece(3) + 4), 9.0f) << "before its begin";
    set_clock_us(4'000'000);
    EXPECT_EQ(run_step(0x801E3F24), 9);
    EXPECT_EQ(mem().u32(piece(3) + 4), 0u) << "s = 0: +0.0";
    set_clock_us(21'999'999);
    EXPECT_EQ(run_step(0x801E3F24), 9);
    const float last = f32(piece(3) + 4);
    EXPECT_LT(last, 8.0f);
    EXPECT_GT(last, 7.9999f);
    set_clock_us(22'000'000);
    EXPECT_EQ(run_step(0x801E3F24), 10);
    EXPECT_EQ(f32(piece(3) + 4), last) << "never snapped to 8.0";
    mem().f32(0x801F5840, 370.0f).f32(piece(7) + 4, 500.0f);
    const auto& g = scene_101_golden::kRecipes;
    for (int i = 0; i < 3; ++i) {
        set_clock_us(4'000'000 + 4'500'000 * static_cast<uint64_t>(i) - (i == 2 ? 1 : 0));
        EXPECT_EQ(run_step(0x801E4744), 9);
        if (i < 2) {
            EXPECT_EQ(static_cast<int16_t>(mem().u16(piece(7) + 0x12)), g[i].spin) << i;
            EXPECT_EQ(mem().u32(piece(7) + 8), g[i].rise) << i;
        }
        EXPECT_EQ(f32(piece(7) + 4), 0.0f);
    }
    set_clock_us(13'000'000);
    EXPECT_EQ(run_step(0x801E4744), 10);
    // At a = 370 exactly (u = 1) the heading of 10 degrees; at -370 its negative.
    for (const auto& [f, want] : {std::pair{370.0f, int16_t{227}}, {-370.0f, int16_t{-227}}}) {
        mem().f32(0x801F5840, f);
        vuderu::store_u64(rdram(), 0x801F5838, std::bit_cast<uint64_t>(0.5e6));  // s = 13 - 4 = 9 at 6.5 s: u = 1
        set_clock_us(6'500'000);
        EXPECT_EQ(run_step(0x801E4744), 9);
        EXPECT_EQ(static_cast<int16_t>(mem().u16(piece(7) + 0x12)), want) << f;
    }
}

// The first path ends at 4 s of its timer, before 5.5 s of the clock; the step
// waits; at 5.5 s the call with the timer stopped passes (a missing key has
// passed, as the library answers) and the view at x = 5120 is written.
TEST_F(Cut1Steps, TheFirstPathAdvancesAfterItsTimerStoppedOnceTheClockReachesFiveAndAHalf) {
    set_clock_us(1'500'000);
    EXPECT_EQ(run_step(0x801E1BE0), 1);
    // The path timer ahead of the scene clock (as after a pause during the path): restarted 0.3 s earlier.
    set_clock_us(1'200'000);
    run(sv::camera_path_timer_start);
    mem().f32(scenetest::kCameraRecord + 0x30, 1.0f);
    set_clock_us(5'300'000);
    EXPECT_EQ(run_step(0x801E1C60), 1) << "the path ended; the clock short of 5.5 s";
    EXPECT_EQ(camera(0x30), 1.0f) << "an ended path writes nothing";
    set_clock_us(5'500'000);
    EXPECT_EQ(run_step(0x801E1C60), 2) << "the timer stopped: the path answers 1";
    EXPECT_EQ(camera(0x30), 5120.0f);
}

// The lowering: phase 0 keeps y when the animation ends and starts (4, 0); then
// y = start + t x (-2/3) (the quotient in single, the rest in double); at 3 s
// the timer stops and y keeps the last value.
TEST_F(Cut1Steps, TheCastLowersMemberZeroFromWhereItsAnimationEnds) {
    vuderu::store_u64(rdram(), kLowerScale, std::bit_cast<uint64_t>(1e6));
    mem().u32(kLowerPhase, 0).f32(member(0) + 8, 19.5f);
    answer(sv::cast_k284.anim_done, 1);
    set_clock_us(10'000'000);
    EXPECT_EQ(run_step(0x801E5420), 17);
    EXPECT_EQ(f32(kLowerStart), 19.5f);
    const auto& g = scene_101_golden::kRecipes;
    for (int i = 0; i < 2; ++i) {
        set_clock_us(10'000'000 + 1'000'000 * static_cast<uint64_t>(i));
        EXPECT_EQ(run_step(0x801E5420), 17);
        EXPECT_EQ(mem().u32(member(0) + 8), g[i].lowered) << i;
    }
    set_clock_us(12'999'999);
    EXPECT_EQ(run_step(0x801E5420), 17);
    EXPECT_GE(f32(member(0) + 8), 17.5f);
    mem().f32(member(0) + 8, 99.0f);
    set_clock_us(13'000'000);
    EXPECT_EQ(run_step(0x801E5420), 18);
    EXPECT_EQ(f32(member(0) + 8), 99.0f) << "no last write";
}

TEST_F(Cut1Steps, TheFirstFadeWaitsForARunningFadeWithoutAskingTheClock) {
    mem().u8(sv::kFadeRunningByte, 1);
    set_clock_us(2'000'000);
    EXPECT_EQ(run_step(0x801E827C), 0);
    EXPECT_TRUE(calls().empty());
    mem().u8(sv::kFadeRunningByte, 0).u16(sv::kSkipHalfword, 2);
    EXPECT_EQ(run_step(0x801E827C), 1);
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
    const auto f = calls_to(sv::support_fade_begin);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].stack[0], 15u);
    EXPECT_EQ(f[0].stack[2], 2u);
}

// Step 1 at 5.5 s while a fade runs starts nothing; the first later call without one starts the cover.
TEST_F(Cut1Steps, TheFirstCoverWaitsForTheRunningFade) {
    set_clock_us(5'500'000);
    mem().u8(sv::kFadeRunningByte, 1);
    EXPECT_EQ(run_step(0x801E8304), 1);
    EXPECT_TRUE(calls_to(sv::support_fade_begin).empty());
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(run_step(0x801E8304), 2);
    const auto f = calls_to(sv::support_fade_begin);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].stack[0], 1u) << "one frame";
    EXPECT_EQ(f[0].stack[2], 1u) << "mode 1";
}

// Member 3's loop on timer (4, 3): kept before 1.5 s, stopped at it.
TEST_F(Cut1Steps, MemberThreesLoopRunsForOneAndAHalfSeconds) {
    map(script_routines<&cut1_member3_script>);
    set_clock_us(1'000'000);
    EXPECT_EQ(run_step(0x801E7AF0), 17);
    struct Row {
        uint64_t us;
        int32_t returns;
    };
    for (const Row& r : {Row{2'499'999, 17}, Row{2'500'000, 18}}) {
        set_clock_us(r.us);
        clear_calls();
        EXPECT_EQ(run_step(0x801E7B28), r.returns) << r.us;
        const auto loops = calls_to(sv::cast_k87.set_anim_loop);
        EXPECT_EQ(loops.size(), r.returns == 18 ? 1u : 0u);
        if (!loops.empty()) {
            EXPECT_EQ(loops[0].a[0], 0u);
        }
    }
    set_clock_us(2'600'000);
    EXPECT_EQ(run_step(0x801E7B28), 18) << "the timer freed: a missing key has passed";
}

// Member 2's three states: sound 347 exactly once, on the call that finds the first animation done.
TEST_F(Cut1Steps, MemberTwosThreeStatesPlayTheirSoundOnce) {
    mem().u32(kMember2State, 0);
    answer(sv::cast_k50.anim_done, 0);
    EXPECT_EQ(run_step(0x801E7264), 43);
    EXPECT_EQ(run_step(0x801E7264), 43);
    EXPECT_TRUE(calls_to(sv::support_sound_play).empty());
    answer(sv::cast_k50.anim_done, 1);
    EXPECT_EQ(run_step(0x801E7264), 43);
    EXPECT_EQ(calls_to(sv::support_sound_play).size(), 1u);
    EXPECT_EQ(calls_to(sv::support_sound_play)[0].a[0], 347u);
    EXPECT_EQ(run_step(0x801E7264), 44);
    EXPECT_EQ(calls_to(sv::support_sound_play).size(), 1u);
    EXPECT_EQ(mem().u32(kMember2State), 2u) << "kept until the next reset";
}

// Actor 3's loads: six kinds each counted, the file record's size 6144, the
// file counted only when loaded; the fall from exactly 26 s with part 0's y kept.
TEST_F(Cut1Steps, ActorThreesStageLoadsItsKindsAndStartsTheFallAtTwentySixSeconds) {
    map(script_routines<&cut1_actor3_stage_script>);
    for (uint32_t loaded : {0u, 1u}) {
        answer(sv::load_kind_file_first, loaded);
        clear_calls();
        EXPECT_EQ(run_step(0x801E31F8), 1);
        std::vector<uint32_t> want;
        for (int k = 0; k < 6; ++k) want.insert(want.end(), {sv::load_kind_files, sv::support_cast_resource_add});
        want.push_back(sv::load_kind_file_first);
        if (loaded) want.push_back(sv::support_file_record_add);
        EXPECT_EQ(called(), want) << loaded;
        EXPECT_EQ(mem().u32(0x8038DF74), 6144u);
        const auto kinds = calls_to(sv::load_kind_files);
        EXPECT_EQ(kinds[5].a[0], 167u);
        EXPECT_EQ(kinds[5].a[1], 0x8038DE08u);
    }
    mem().f32(piece(0) + 8, -1.25f);
    set_clock_us(25'999'999);
    EXPECT_EQ(run_step(0x801E38A4), 9);
    set_clock_us(26'000'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E38A4), 10);
    EXPECT_EQ(called().back(), sv::fall_timer_start);
    EXPECT_EQ(f32(kPart0FallBase), -1.25f);
}

// Step 71 publishes two triples over step 69's one: exactly the two.
TEST_F(Cut1Steps, TheConductorPublishesStepSeventyOnesListOverTheLastOne) {
    mem().words(0x801F423C, {4, 2, 22});
    mem().words(0x801F4248, {0, 0, 8, 4, 1, 27});
    EXPECT_EQ(run_step(0x801E9698), 70);
    EXPECT_EQ(run_step(0x801E9718), 72);
    EXPECT_EQ(wait_count(), 2u);
    EXPECT_EQ(mem().u32(scenetest::kWaitList + 16 * 1 + 8), 27u);
    EXPECT_EQ(mem().u32(scenetest::kWaitList + 16 * 2), 0xFFFFFFFFu) << "nothing beyond";
    EXPECT_TRUE(calls_to(sv::step_wait_clear).empty());
}

// A missing chain (member 1's object gone): one report for the step, nothing written.
TEST_F(Cut1Steps, AMissingCastChainIsReportedOnceAndThePlacementSkipped) {
    mem().u32(kManager + 0x1000 + 0x08, 0);
    set_clock_us(8'000'000);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(0x801E6540), 4);
    EXPECT_EQ(run_step(0x801E6540), 4);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("0x801E6540"), std::string::npos) << said;
    EXPECT_EQ(said.find("0x801E6540", said.find("0x801E6540") + 1), std::string::npos) << "once: " << said;
    EXPECT_EQ(mem().u32(member(2) + 4), 0u);
}

// Member 4's placements: parked at (5120, 0, 0) once its root exists; at
// (-1, 0, [0x801F58E0]) facing 0x1000 with 0x0348008A; by the clock at 0 s at
// ([0x801F58E4], 0, [0x801F58E8]) facing 0x1582 with 0x01B8000B; at 2 s at
// ([0x801F58EC], 0, -29) facing 0x1471 with 0x02A80004.
TEST_F(Cut1Steps, MemberFoursPlacementsAndRequestsAreTheListedOnes) {
    map(script_routines<&cut1_member4_script>);
    mem().f32(0x801F58E0, 7.5f).f32(0x801F58E4, -12.25f).f32(0x801F58E8, 33.0f).f32(0x801F58EC, 4.75f);
    const auto placed = [&](float x, float y, float z, uint16_t heading, const char* what) {
        EXPECT_EQ(f32(member(4) + 4), x) << what;
        EXPECT_EQ(f32(member(4) + 8), y) << what;
        EXPECT_EQ(f32(member(4) + 0xC), z) << what;
        EXPECT_EQ(mem().u16(member(4) + 0x12), heading) << what;
    };
    const auto requested = [&](uint32_t id, uint32_t flags, float speed, const char* what) {
        const auto r = calls_to(sv::cast_request_anim);
        ASSERT_EQ(r.size(), 1u) << what;
        EXPECT_EQ(r[0].a[0], 4u) << what;
        EXPECT_EQ(r[0].a[1], id) << what;
        EXPECT_EQ(r[0].a[2], 0u) << what;
        EXPECT_EQ(r[0].a[3], flags) << what;
        EXPECT_EQ(r[0].stack[0], std::bit_cast<uint32_t>(speed)) << what;
    };
    const uint32_t root = kManager + 0x5000 + 0x24;
    const uint32_t kept = mem().u32(root);
    mem().u32(root, 0);
    EXPECT_EQ(run_step(0x801E7D98), 1) << "no root part yet";
    mem().u32(root, kept).f32(member(4) + 4, 1.0f).f32(member(4) + 8, 2.0f).f32(member(4) + 0xC, 3.0f).u16(member(4) + 0x12, 77);
    EXPECT_EQ(run_step(0x801E7D98), 2);
    placed(5120.0f, 0.0f, 0.0f, 0, "parked");
    clear_calls();
    EXPECT_EQ(run_step(0x801E7E80), 5);
    placed(-1.0f, 0.0f, 7.5f, 0x1000, "step 4");
    requested(0x0348008A, 0x100, 5.0f, "step 4");
    clear_calls();
    set_clock_us(0);
    EXPECT_EQ(run_step(0x801E7FA8), 9);
    placed(-12.25f, 0.0f, 33.0f, 0x1582, "step 8");
    requested(0x01B8000B, 0x1000, 1.0f, "step 8");
    clear_calls();
    set_clock_us(1'900'000);
    EXPECT_EQ(run_step(0x801E80F8), 13);
    EXPECT_TRUE(calls_to(sv::cast_request_anim).empty());
    placed(-12.25f, 0.0f, 33.0f, 0x1582, "not before 2 s");
    set_clock_us(2'100'000);
    EXPECT_EQ(run_step(0x801E80F8), 14);
    placed(4.75f, 0.0f, -29.0f, 0x1471, "step 13");
    requested(0x02A80004, 0x1100, 1.0f, "step 13");
}

// Members 1 to 3's placements and their requests, each row as listed: the
// member's x, y, z and heading afterwards (fields a step leaves keep the
// planted 1, 2, 3 and 77), the attachment variant 0 where a row sets it, the
// one request on the member's own slot; timed rows stay a microsecond early.
TEST_F(Cut1Steps, MembersOneToThreesPlacementsAndRequestsAreTheListedOnes) {
    map(script_routines<&cut1_member3_script>);
    mem().f32(0x801F5888, -6.0f).f32(0x801F588C, 2.5f).f32(0x801F5890, 8.25f).f32(0x801F5894, -14.0f);
    mem().f32(0x801F58A0, 3.5f).f32(0x801F58A4, -7.75f);
    mem().f32(0x801F58D0, 21.0f).f32(0x801F58D4, -2.25f).f32(0x801F58D8, 16.5f).f32(0x801F58DC, 9.75f);
    constexpr uint64_t kUntimed = ~0ull;
    constexpr uint32_t kNone = 0;
    struct Row {
        const char* what;
        uint32_t vram;
        uint32_t n;
        int32_t state;  // member 1's state word before, -1: not used
        uint64_t at_us;
        int32_t next;
        float x, y, z;
        uint16_t heading;
        uint32_t variant;  // the attachment-variant service called with 0
        uint32_t id, flags;
        float speed;
    };
    const Row rows[] = {
        {"member 1 state 0", 0x801E5670, 1, 0, kUntimed, 1, -6.0f, 0.0f, 2.5f, 3413, kNone, 0x0348008F, 0x1001, 1.0f},
        {"member 1 state 2", 0x801E5670, 1, 2, kUntimed, 2, 8.25f, 0.0f, -14.0f, 0, sv::cast_k49_set_attachment_variant, 0x03480000, 0x1001, 1.0f},
        {"member 2 step 1", 0x801E6450, 2, -1, kUntimed, 2, 3.5f, 0.0f, -5.5f, 0, kNone, 0x03200000, 0x1001, 1.0f},
        {"member 2 step 3", 0x801E6540, 2, -1, 7'500'000, 4, -7.75f, 0.0f, -5.5f, 0, kNone, 0x03200000, 0x1001, 1.0f},
        {"member 2 step 52", 0x801E751C, 2, -1, 2'000'000, 53, 19.0f, 0.0f, -20.5f, 0x1333, kNone, 0x03200000, 1, 1.0f},
        {"member 3 step 1", 0x801E76D8, 3, -1, kUntimed, 2, 5120.0f, 0.0f, 3.0f, 77, kNone, 0, 0, 0.0f},
        {"member 3 step 4", 0x801E7770, 3, -1, kUntimed, 5, 12.0f, 0.0f, 21.0f, 0x1000, sv::cast_k87_set_attachment_variant, 0x03480089, 0x100, 5.0f},
        {"member 3 step 8", 0x801E7890, 3, -1, kUntimed, 9, 1.0f, 2.0f, 3.0f, 77, kNone, 0x01B8001A, 1, 1.0f},
        {"member 3 step 9", 0x801E78D8, 3, -1, 0, 10, -2.25f, 0.0f, 16.5f, 0x1000, kNone, 0x01B8001A, 0, 1.5f},
        {"member 3 step 22", 0x801E7C00, 3, -1, 2'000'000, 23, 9.75f, 0.0f, -32.0f, 2958, kNone, 0x02A80004, 0x1100, 1.0f},
    };
    answer(sv::cast_k49.anim_done, 1);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const uint32_t m = member(r.n);
        mem().f32(m + 4, 1.0f).f32(m + 8, 2.0f).f32(m + 0xC, 3.0f).u16(m + 0x12, 77);
        if (r.state >= 0) mem().u32(kMember1State, static_cast<uint32_t>(r.state));
        clear_calls();
        if (r.at_us != kUntimed) {
            if (r.at_us > 0) {
                set_clock_us(r.at_us - 1);
                EXPECT_EQ(run_step(r.vram), r.next - 1) << "a microsecond early";
                EXPECT_TRUE(calls_to(sv::cast_request_anim).empty());
                EXPECT_EQ(f32(m + 4), 1.0f);
            }
            set_clock_us(r.at_us);
        }
        EXPECT_EQ(run_step(r.vram), r.next);
        EXPECT_EQ(f32(m + 4), r.x);
        EXPECT_EQ(f32(m + 8), r.y);
        EXPECT_EQ(f32(m + 0xC), r.z);
        EXPECT_EQ(mem().u16(m + 0x12), r.heading);
        for (uint32_t s : {sv::cast_k49_set_attachment_variant, sv::cast_k87_set_attachment_variant}) {
            const auto v = calls_to(s);
            ASSERT_EQ(v.size(), s == r.variant ? 1u : 0u);
            if (!v.empty()) {
                EXPECT_EQ(v[0].a[0], 0u);
            }
        }
        const auto q = calls_to(sv::cast_request_anim);
        ASSERT_EQ(q.size(), r.id ? 1u : 0u);
        if (r.id) {
            EXPECT_EQ(q[0].a[0], r.n);
            EXPECT_EQ(q[0].a[1], r.id);
            EXPECT_EQ(q[0].a[2], 0u);
            EXPECT_EQ(q[0].a[3], r.flags);
            EXPECT_EQ(q[0].stack[0], std::bit_cast<uint32_t>(r.speed));
        }
    }
}

// The conductor's eighteen message starts: each one start with the delay 0.0
// and its message, the wait list cleared first where the row says so.
TEST_F(Cut1Steps, TheConductorsMessageStartsAskForTheirMessagesAtOnce) {
    struct Row {
        uint32_t vram;
        int32_t step;
        uint32_t message;
        bool clears;
    };
    const Row rows[] = {
        {0x801E87B0, 1, 0x801F1F40, false},   {0x801E8940, 7, 0x801F1FAC, true},    {0x801E8A28, 11, 0x801F20D0, true},
        {0x801E8BB8, 18, 0x801F218C, true},   {0x801E8CC8, 23, 0x801F2294, false},  {0x801E8E7C, 31, 0x801F2440, false},
        {0x801E9030, 39, 0x801F25B4, false},  {0x801E91E4, 47, 0x801F2610, false},  {0x801E9458, 58, 0x801F28A0, false},
        {0x801E960C, 66, 0x801F29E0, false},  {0x801E97B0, 73, 0x801F2A88, false},  {0x801E9B14, 87, 0x801F2CEC, false},
        {0x801E9C38, 92, 0x801F2DF8, false},  {0x801E9D44, 97, 0x801F2F74, false},  {0x801E9EA8, 106, 0x801F3080, false},
        {0x801E9FC4, 112, 0x801F320C, false}, {0x801EA1A8, 120, 0x801F32B8, false}, {0x801EA374, 128, 0x801F3340, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.step);
        clear_calls();
        EXPECT_EQ(run_step(r.vram), r.step + 1);
        const auto starts = calls_to(sv::message_sequence_start);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].f12, 0.0f);
        EXPECT_EQ(starts[0].a[1], r.message);
        EXPECT_EQ(calls_to(sv::step_wait_clear).size(), r.clears ? 1u : 0u);
        if (r.clears) {
            EXPECT_EQ(called().front(), sv::step_wait_clear) << "the list cleared first";
        }
    }
}

// Step 1 of the fades: a microsecond before 5.5 s nothing, at it the cover.
TEST_F(Cut1Steps, TheFirstCoverStartsAtFiveAndAHalfSecondsExactly) {
    set_clock_us(5'499'999);
    EXPECT_EQ(run_step(0x801E8304), 1);
    EXPECT_TRUE(calls_to(sv::support_fade_begin).empty());
    set_clock_us(5'500'000);
    EXPECT_EQ(run_step(0x801E8304), 2);
    EXPECT_EQ(calls_to(sv::support_fade_begin).size(), 1u);
}

// Every path of the opening camera as the path service is asked it, each of
// the camera's data floats planted with a value of its own: the eye's start
// and end, the look-at's start and end; step 36's four phases by the phase
// word, with step 21's end time from the data.
TEST_F(Cut1Steps, EachCameraPathAsksTheServiceItsOwnPoints) {
    const auto D = [](uint32_t a) { return static_cast<float>(a - 0x801F5600) * 0.25f + 900.0f; };
    for (uint32_t a = 0x801F564C; a <= 0x801F57FC; a += 4) mem().f32(a, D(a));
    struct Path {
        uint32_t vram;
        int32_t step, phase;  // phase -1: no phase word
        float t1;
        std::array<float, 12> w;
    };
    const Path paths[] = {
        {0x801E1C60, 1, -1, 4.0f, {-19.4f, 7.0f, D(0x801F5654), D(0x801F5658), D(0x801F5650), -1.5f, D(0x801F565C), D(0x801F5650), 16.5f, -1.0f, 14.0f, D(0x801F5660)}},
        {0x801E1DE0, 5, -1, 4.0f, {-1.6f, 16.6f, D(0x801F5668), -3.0f, D(0x801F566C), D(0x801F5670), D(0x801F5674), 11.5f, D(0x801F5678), D(0x801F567C), D(0x801F5680), D(0x801F5684)}},
        {0x801E20A0, 11, -1, 4.0f, {-23.6f, 89.7f, 47.5f, -8.0f, D(0x801F56B0), 84.5f, D(0x801F56A8), D(0x801F56AC), -4.5f, D(0x801F56A8), D(0x801F56AC), -4.5f}},
        {0x801E2310, 17, -1, 1.0f, {-19.5f, 34.7f, D(0x801F56D0), D(0x801F56D4), D(0x801F56D8), -5.0f, D(0x801F56DC), D(0x801F56E0), D(0x801F56E4), D(0x801F56E8), D(0x801F56EC), 14.5f}},
        {0x801E241C, 19, -1, 2.0f, {15.8f, 8.5f, D(0x801F56FC), D(0x801F5700), D(0x801F5704), D(0x801F5708), D(0x801F56F0), D(0x801F56F4), D(0x801F56F8), D(0x801F56F0), D(0x801F56F4), D(0x801F56F8)}},
        {0x801E2510, 21, -1, D(0x801F5710), {-19.3f, 41.4f, D(0x801F5714), D(0x801F5718), D(0x801F571C), D(0x801F5720), D(0x801F570C), 9.0f, 7.0f, D(0x801F570C), 9.0f, 7.0f}},
        {0x801E285C, 34, -1, 2.0f, {-7.6f, 11.7f, D(0x801F573C), D(0x801F5740), D(0x801F5744), D(0x801F5748), 2.0f, 14.0f, D(0x801F574C), D(0x801F5750), D(0x801F5754), D(0x801F5758)}},
        {0x801E296C, 36, 0, 6.0f, {-0.6f, 10.6f, D(0x801F5768), D(0x801F576C), D(0x801F5770), D(0x801F5774), D(0x801F575C), D(0x801F5760), D(0x801F5764), D(0x801F575C), D(0x801F5760), D(0x801F5764)}},
        {0x801E296C, 36, 1, 2.0f, {24.1f, 7.4f, D(0x801F5780), D(0x801F5784), D(0x801F5788), D(0x801F578C), 18.5f, D(0x801F5778), D(0x801F577C), 18.5f, D(0x801F5778), D(0x801F577C)}},
        {0x801E296C, 36, 2, 6.0f, {4.7f, 42.6f, D(0x801F5790), D(0x801F5794), D(0x801F5798), -18.5f, D(0x801F579C), 26.5f, D(0x801F57A0), D(0x801F57A4), D(0x801F57A8), -40.0f}},
        {0x801E296C, 36, 3, 4.0f, {-4.4f, 2.4f, D(0x801F57AC), D(0x801F57B0), D(0x801F57B4), 64.0f, D(0x801F57B8), D(0x801F57BC), D(0x801F57C0), D(0x801F57C4), D(0x801F57C8), D(0x801F57CC)}},
        {0x801E2DAC, 40, -1, 5.0f, {24.6f, 27.7f, 21.0f, -1.0f, D(0x801F57E4), D(0x801F57E8), -2.5f, D(0x801F57EC), D(0x801F57F0), D(0x801F57F4), D(0x801F57F8), D(0x801F57FC)}},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(testing::Message() << p.step << " phase " << p.phase);
        if (p.phase >= 0) mem().u32(kCameraPhase, static_cast<uint32_t>(p.phase));
        set_clock_us(0);
        expect_camera_path(p.vram, p.step, p.t1, p.w);
        if (p.phase >= 0) {
            const auto near = calls_to(sv::camera_set_near);
            ASSERT_EQ(near.size(), 1u) << "the near distance first";
            EXPECT_EQ(near[0].f12, 5.0f);
        }
    }
}

// Parts 7 and 8's motion steps outside their window of 4 to 13 s: before it
// they stay and write nothing, from its end on they advance and write nothing.
TEST_F(Cut1Steps, TheRiseStepsWriteNothingOutsideTheirWindow) {
    map(script_routines<&set_piece8_script>);
    for (uint32_t d : {0x801F5838u, 0x801F5848u}) vuderu::store_u64(rdram(), d, std::bit_cast<uint64_t>(1e6));
    for (const auto& [vram, k] : {std::pair{0x801E4744u, 7u}, std::pair{0x801E4A44u, 8u}}) {
        SCOPED_TRACE(k);
        for (const auto& [us, next] : {std::pair{3'999'999ull, 9}, std::pair{13'000'000ull, 10}}) {
            for (uint32_t off : {0x04u, 0x08u, 0x0Cu}) mem().f32(piece(k) + off, 77.0f);
            mem().u16(piece(k) + 0x12, 0x5555).u16(piece(k) + 0x14, 0x5555);
            set_clock_us(us);
            EXPECT_EQ(run_step(vram), next) << us;
            for (uint32_t off : {0x04u, 0x08u, 0x0Cu}) EXPECT_EQ(f32(piece(k) + off), 77.0f) << us;
            EXPECT_EQ(mem().u16(piece(k) + 0x12), 0x5555u);
            EXPECT_EQ(mem().u16(piece(k) + 0x14), 0x5555u);
        }
    }
}

// Step 1 of actor 3's stage: ten parts made and gathered, each part's kind
// and entry, and each compact record's place, heading and further fields as
// the build lists them (fields it leaves keep the planted -9.0 and 0x5555).
TEST_F(Cut1Steps, ActorThreesStageBuildsItsTenListedParts) {
    map(script_routines<&cut1_actor3_stage_script>);
    mem().f32(0x801F5804, 0.75f);
    answer(sv::object_gather_parts, 10);
    for (uint32_t k = 0; k < 10; ++k) {
        for (uint32_t off : {0x04u, 0x08u, 0x0Cu, 0x18u, 0x1Cu, 0x20u}) mem().f32(piece(k) + off, -9.0f);
        mem().u16(piece(k) + 0x12, 0x5555).u32(piece(k) + 0x24, 0x5555).u32(piece(k) + 0x30, 0x5555).u32(piece(k) + 0x48, 0x5555);
    }
    EXPECT_EQ(run_step(0x801E32D4), 2);
    EXPECT_EQ(calls_to(sv::part_create).size(), 10u);
    ASSERT_EQ(calls_to(sv::object_gather_parts).size(), 1u);
    struct Row {
        uint32_t kind, entry;
        float x, y, z;
        bool glass;
        float size;  // -9.0: not written
    };
    const Row rows[10] = {
        {722, 0, 0.0f, 0.0f, -42.0f, false, -9.0f}, {724, 0, 2.5f, 0.0f, -42.0f, false, -9.0f},
        {724, 1, -2.5f, 0.0f, -42.0f, false, -9.0f}, {724, 2, 0.0f, 0.0f, 0.0f, false, -9.0f},
        {724, 3, 0.0f, 0.0f, 0.0f, false, -9.0f},   {724, 5, 0.0f, -8.0f, -42.0f, false, -9.0f},
        {724, 6, 0.0f, 11.0f, -42.0f, false, -9.0f}, {724, 7, 500.0f, 0.0f, -42.0f, true, 0.75f},
        {724, 8, 5120.0f, 0.0f, -42.0f, true, -9.0f}, {723, 2, 0.0f, 0.0f, 43.0f, false, -9.0f},
    };
    const auto kinds = calls_to(sv::set_part_animation);
    ASSERT_EQ(kinds.size(), 10u);
    for (uint32_t k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const Row& r = rows[k];
        EXPECT_EQ(kinds[k].a[1], k);
        EXPECT_EQ(kinds[k].a[2], r.kind);
        EXPECT_EQ(kinds[k].a[3], r.entry);
        EXPECT_EQ(f32(piece(k) + 0x04), r.x);
        EXPECT_EQ(f32(piece(k) + 0x08), r.y);
        EXPECT_EQ(f32(piece(k) + 0x0C), r.z);
        EXPECT_EQ(mem().u16(piece(k) + 0x12), 0u);
        for (uint32_t off : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(f32(piece(k) + off), r.size) << std::hex << off;
        EXPECT_EQ(mem().u32(piece(k) + 0x30), r.glass ? 0xC01D9110u : 0x5555u);
        EXPECT_EQ(mem().u32(piece(k) + 0x24), r.glass ? 256u : 0x5555u);
        EXPECT_EQ(mem().u32(piece(k) + 0x48), r.glass ? 0x66E5E57Fu : 0x5555u) << "colour 102, 229, 229, 127";
    }
}

}  // namespace scene_101_steps_test
