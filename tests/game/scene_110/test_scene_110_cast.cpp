// Scene 110's cast through file 36's rows on the kit's fakes: the set-up of
// both kinds in one frame, the chain of two controllers, the placing steps
// (member 0 held while its part is missing, member 1 at once), the four
// counted steps' frame counts (the count before the call compared signed),
// the blend completions, member 1's wait for actor 4 and for the camera's
// step 10, and its second look before its request.
#include <bit>
#include <string>
#include <tuple>
#include <vector>

#include "game/code_files.h"
#include "game/scene_110/cast.h"
#include "game/scene_steps/step_services.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_110_cast_test {

namespace sv = ::game::step_services;
namespace s110 = ::game::scene_110;

// The steps find these objects by following pointers: the manager's +0x08 word leads to member 0,
// member 0's +0x08 to member 1, a member's +0x24 to its part, and the part's +0x2C to the root
// record that the placing steps write.
constexpr uint32_t kManager = 0x80500000, kMember0 = 0x80500100, kMember1 = 0x80500200;
constexpr uint32_t kPart0 = 0x80500300, kPart1 = 0x80500400, kRoot0 = 0x80500500, kRoot1 = 0x80500600;
uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

class Scene110Cast : public scenetest::SceneTest {
protected:
    Scene110Cast() {
        for (const auto part : game::code_file_rows(s110::kFile)) map(part);
        // Links the chain but leaves the members' +0x24 words alone, so each test starts with two
        // members and no parts, and a step that needs a part must wait until the test plants one.
        mem().u32(sv::kCastManagerObjectWord, kManager).u32(kManager + 0x08, kMember0).u32(kMember0 + 0x08, kMember1);
    }
    // Both members with their root parts and records.
    void with_parts() {
        mem().u32(kMember0 + 0x24, kPart0).u32(kPart0 + 0x2C, kRoot0);
        mem().u32(kMember1 + 0x24, kPart1).u32(kPart1 + 0x2C, kRoot1);
    }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    // Runs the step until it moves on: the number of calls that took (0: not in `limit`).
    int calls_until_moved(uint32_t vram, int32_t step, int limit) {
        // n counts from 1 and includes the call that moved, so a step that leaves on its first
        // call gives 1, and 0 can only mean that it was still waiting after the last call allowed.
        for (int n = 1; n <= limit; ++n)
            if (run_step(vram) != step) return n;
        return 0;
    }
};

// Member 1's step 30 waits for 37,166,667 us and does nothing else.
TEST_F(Scene110Cast, Member1sStepThirtyWaitsFor37166667) {
    set_clock_us(37'166'666);
    EXPECT_EQ(run_step(0x801E46AC), 30);
    set_clock_us(37'166'667);
    // Drops the record of the early call, so the list below shows that the leaving call did
    // nothing but test the clock.
    clear_calls();
    EXPECT_EQ(run_step(0x801E46AC), 31);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed}));
}

TEST_F(Scene110Cast, TheSetUpLoadsBothKindsAndRegistersBothSlotsInOneFrame) {
    EXPECT_EQ(run_step(0x801E3A38), 1);
    // The order is part of the check: one kind's files, resource and two request slots are all
    // dealt with before the other kind's begin.
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::load_kind_files, sv::cast_resource_add, sv::cast_set_anim_request_slot,
                                               sv::cast_set_transition_request_slot, sv::load_kind_files, sv::cast_resource_add,
                                               sv::cast_set_anim_request_slot, sv::cast_set_transition_request_slot}));
    const auto loads = calls_to(sv::load_kind_files), anims = calls_to(sv::cast_set_anim_request_slot),
               transitions = calls_to(sv::cast_set_transition_request_slot);
    EXPECT_EQ(loads[0].a[0], 44u);
    EXPECT_EQ(loads[0].a[1], 0x801E0A48u);
    EXPECT_EQ(loads[1].a[0], 322u);
    EXPECT_EQ(loads[1].a[1], 0x801E0A60u);
    EXPECT_EQ(anims[0].a[0], 0u);
    EXPECT_EQ(anims[0].a[1], 0x801DB968u);
    // Each transition slot word lies 4 bytes after the same member's animation slot word:
    // 0x801DB968 + 4 = 0x801DB96C, and 0x801DBA24 + 4 = 0x801DBA28.
    EXPECT_EQ(transitions[0].a[1], 0x801DB96Cu);
    EXPECT_EQ(anims[1].a[0], 1u);
    EXPECT_EQ(anims[1].a[1], 0x801DBA24u);
    EXPECT_EQ(transitions[1].a[0], 1u);
    EXPECT_EQ(transitions[1].a[1], 0x801DBA28u);
}

TEST_F(Scene110Cast, TheCreationMakesMember1UnderMember0ThenEnablesTheUpdates) {
    EXPECT_EQ(run_step(0x801E3ACC), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::object_create_child, sv::object_create_child, sv::cast_enable_updates}));
    const auto made = calls_to(sv::object_create_child);
    EXPECT_EQ(made[0].a[0], kManager);
    // The animation slot word registered in the set-up lies 0x14 past the address passed here:
    // 0x801DB954 + 0x14 = 0x801DB968. The second creation keeps the same distance, 0x801DBA10 +
    // 0x14 = 0x801DBA24.
    EXPECT_EQ(made[0].a[1], 0x801DB954u);
    EXPECT_EQ(made[1].a[0], kMember0) << "the manager's first child, read after the first creation";
    EXPECT_EQ(made[1].a[1], 0x801DBA10u);
}

TEST_F(Scene110Cast, Member0WaitsForItsPartIsParkedAndIsPlacedAt37Point166667Seconds) {
    EXPECT_EQ(run_step(0x801E3B24), 2);
    EXPECT_TRUE(calls().empty()) << "no part: nothing written, nothing requested";
    // Member 1 gets its part first, which would let the step through if it followed the chain one
    // link too far.
    mem().u32(kMember1 + 0x24, kPart1).u32(kPart1 + 0x2C, kRoot1);
    EXPECT_EQ(run_step(0x801E3B24), 2) << "member 1's part is not member 0's";
    EXPECT_TRUE(calls().empty());
    with_parts();
    // A nonzero halfword is planted so that the zero expected below can only come from the step's
    // own write.
    mem().u16(kRoot0 + 0x12, 0x1234);
    EXPECT_EQ(run_step(0x801E3B24), 3);
    EXPECT_EQ(f32(kRoot0 + 0x04), 5120.0f);
    EXPECT_EQ(f32(kRoot0 + 0x08), 0.0f);
    EXPECT_EQ(f32(kRoot0 + 0x0C), -96.0f);
    EXPECT_EQ(mem().u16(kRoot0 + 0x12), 0u);
    const auto r = calls_to(sv::cast_request_anim);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].a[0], 0u);
    EXPECT_EQ(r[0].a[1], 0x0348007Au);
    EXPECT_EQ(r[0].a[2], 0u);
    EXPECT_EQ(r[0].a[3], 256u);
    // The fifth argument goes on the stack after the four register words, and is compared as raw
    // float bits.
    EXPECT_EQ(r[0].stack[0], bits(10.0f));
    // The final x is read from this word when the step runs, so a changed word moves the member;
    // the parked position of 5120 and -96 needed nothing planted.
    mem().u32(0x801E51F8, bits(47.25f));
    set_clock_us(37'166'666);
    clear_calls();
    // run_step calls the routine at an address directly, so step 4 can be tried here without first
    // playing step 3.
    EXPECT_EQ(run_step(0x801E3BF8), 4);
    EXPECT_EQ(f32(kRoot0 + 0x04), 5120.0f);
    set_clock_us(37'166'667);
    EXPECT_EQ(run_step(0x801E3BF8), 5);
    EXPECT_EQ(f32(kRoot0 + 0x04), 47.25f);
    // The calls were last cleared before the early run, so a count of one covers both runs.
    EXPECT_EQ(calls_to(sv::cast_request_anim).size(), 1u);
}

TEST_F(Scene110Cast, Member1WaitsForActor4ThenIsPlacedAtOnceOnItsPart) {
    // Step 0 looks at actor 4's slot 0: 1 is one short of what it needs and holds it, 2 lets it
    // go.
    set_slot_step(4, 0, 1);
    EXPECT_EQ(run_step(0x801E3F70), 0);
    EXPECT_EQ(calls_to(sv::actor_record_copy)[0].a[0], 4u);
    set_slot_step(4, 0, 2);
    EXPECT_EQ(run_step(0x801E3F70), 1);
    clear_calls();
    EXPECT_EQ(run_step(0x801E3FB4), 1);
    EXPECT_TRUE(calls().empty());
    mem().u32(kMember0 + 0x24, kPart0).u32(kPart0 + 0x2C, kRoot0);
    EXPECT_EQ(run_step(0x801E3FB4), 1) << "member 0's part is not member 1's";
    EXPECT_TRUE(calls().empty());
    with_parts();
    // The z comes from this word when the step runs. No clock is set anywhere in this test,
    // because this placing depends on the part alone.
    mem().u32(0x801E51FC, bits(-33.5f));
    EXPECT_EQ(run_step(0x801E3FB4), 2);
    EXPECT_EQ(f32(kRoot1 + 0x04), 46.0f);
    EXPECT_EQ(f32(kRoot1 + 0x0C), -33.5f);
    EXPECT_EQ(mem().u16(kRoot1 + 0x12), 0x5BEu);
    const auto r = calls_to(sv::cast_request_anim);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].a[0], 1u);
    EXPECT_EQ(r[0].a[1], 0x01B8003Du);
    EXPECT_EQ(r[0].a[3], 256u);
}

// One row describes one member's loop. The routine at `on` switches it on and goes to step + 1,
// whose routine `off` switches it off again and goes to step + 2; both count in the same word.
struct Counted {
    uint32_t on, off;  // the loop's two steps
    int32_t step;
    uint32_t word;
    // off_call counts from 1 again at the second step, although the word itself carries on from
    // on_call.
    int on_call, off_call;  // the call each moves on
    uint32_t loop, sound;
};
// The n-th call compares the count as it was before that call. Member 0's first step leaves on
// call 54, seeing 53, and its second 22 calls later, seeing 54 + 21 = 75. Member 1's leave seeing
// 85 and then 86 + 34 = 120.
const Counted kCounted[] = {
    {0x801E3E88, 0x801E3EEC, 11, s110::kMember0Frames, 54, 22, sv::cast_k44.set_anim_loop, 1586},
    {0x801E4944, 0x801E49A0, 39, s110::kMember1Frames, 86, 35, sv::cast_k322.set_anim_loop, 1587},
};

TEST_F(Scene110Cast, TheLoopStepsCountTheirCallsOnTheirWordsAndSwitchTheLoopWithASound) {
    for (const Counted& c : kCounted) {
        // The word is cleared once for the pair. Clearing it again before the second step would
        // make member 0 wait 76 calls there instead of 22.
        mem().u32(c.word, 0);
        clear_calls();
        EXPECT_EQ(calls_until_moved(c.on, c.step, 200), c.on_call) << c.step;
        EXPECT_EQ(mem().u32(c.word), static_cast<uint32_t>(c.on_call)) << "the leaving call counted too";
        EXPECT_EQ(called(), (std::vector<uint32_t>{c.loop, sv::support_sound_play})) << c.step;
        EXPECT_EQ(calls_to(c.loop)[0].a[0], 1u);
        EXPECT_EQ(calls_to(sv::support_sound_play)[0].a[0], c.sound);
        clear_calls();
        EXPECT_EQ(calls_until_moved(c.off, c.step + 1, 200), c.off_call) << c.step + 1;
        // Switching the loop off plays no sound, so its call stands alone.
        EXPECT_EQ(called(), (std::vector<uint32_t>{c.loop}));
        EXPECT_EQ(calls_to(c.loop)[0].a[0], 0u);
        // The second step adds to the first one's total and does not reset it: 54 + 22 = 76 for
        // member 0, 86 + 35 = 121 for member 1.
        EXPECT_EQ(static_cast<int32_t>(mem().u32(c.word)), c.on_call + c.off_call);
    }
}

TEST_F(Scene110Cast, ACountedStepReadsItsWordSigned) {
    // Read as unsigned, 0xFFFFFFFE would be far above the limit of 75 and the step would leave at
    // once.
    mem().u32(s110::kMember0Frames, 0xFFFFFFFE);
    EXPECT_EQ(run_step(0x801E3EEC), 12) << "-2 is below 75";
    EXPECT_EQ(mem().u32(s110::kMember0Frames), 0xFFFFFFFFu);
    // The lowest signed value holds the step, with neither the loop nor the sound touched; read as
    // unsigned it would be past the limit.
    mem().u32(s110::kMember1Frames, 0x80000000);
    EXPECT_EQ(run_step(0x801E4944), 39);
    EXPECT_TRUE(calls().empty());
    // The highest signed value is past the limit, so the step leaves. The leaving call still adds
    // one, and 0x7FFFFFFF + 1 is stored as 0x80000000.
    mem().u32(s110::kMember1Frames, 0x7FFFFFFF);
    EXPECT_EQ(run_step(0x801E49A0), 41);
    EXPECT_EQ(mem().u32(s110::kMember1Frames), 0x80000000u);
}

// One step that ends a blend. While `pending` answers nonzero it stays; on 0 it requests (slot,
// id, 0, h2) with f on the stack and goes to step + 1.
struct Blend {
    uint32_t vram;
    int32_t step;
    uint32_t pending;  // the kind's test
    uint32_t slot, id, h2;
    float f;
};
// Apart from step 6, member 1's rows complete what a timed step asked for just before: step 3 asks
// for the transition to 0x01B8003E and step 4 requests the same id. Step 6 follows step 5, which
// waits for an animation to be done instead of a time, and it alone passes 0x100.
const Blend kBlends[] = {
    {0x801E3D3C, 7, sv::cast_k44.transition_pending, 0, 0x03480076, 0, 5.0f},
    {0x801E3E28, 10, sv::cast_k44.transition_pending, 0, 0x03480077, 0, 5.0f},
    {0x801E4100, 4, sv::cast_k322.transition_pending, 1, 0x01B8003E, 0, 5.0f},
    {0x801E41B0, 6, sv::cast_k322.transition_pending, 1, 0x01B8003D, 0x100, 10.0f},
    {0x801E429C, 11, sv::cast_k322.transition_pending, 1, 0x01B8003F, 0, 4.0f},
    {0x801E4388, 14, sv::cast_k322.transition_pending, 1, 0x01B80040, 0, 6.0f},
    {0x801E4474, 17, sv::cast_k322.transition_pending, 1, 0x01B80041, 0, 6.0f},
    {0x801E474C, 32, sv::cast_k322.transition_pending, 1, 0x01B80043, 0, 10.0f},
    {0x801E4818, 35, sv::cast_k322.transition_pending, 1, 0x01B80044, 0, 6.0f},
    {0x801E48E4, 38, sv::cast_k322.transition_pending, 1, 0x01B80045, 0, 6.0f},
};

TEST_F(Scene110Cast, ABlendCompletionRequestsThePlainAnimationOnlyOnceTheTransitionIsOver) {
    for (const Blend& b : kBlends) {
        answer(b.pending, 1);
        clear_calls();
        EXPECT_EQ(run_step(b.vram), b.step);
        EXPECT_EQ(called(), (std::vector<uint32_t>{b.pending})) << b.step << ": nothing requested while pending";
        answer(b.pending, 0);
        clear_calls();
        EXPECT_EQ(run_step(b.vram), b.step + 1);
        const auto r = calls_to(sv::cast_request_anim);
        ASSERT_EQ(r.size(), 1u) << b.step;
        EXPECT_EQ(r[0].a[0], b.slot);
        EXPECT_EQ(r[0].a[1], b.id) << b.step;
        EXPECT_EQ(r[0].a[2], 0u);
        EXPECT_EQ(r[0].a[3], b.h2) << b.step;
        EXPECT_EQ(r[0].stack[0], bits(b.f)) << b.step;
    }
    // Step 10 clears member 0's count with its request; step 38 member 1's.
    EXPECT_EQ(mem().u32(s110::kMember0Frames), 0u);
    EXPECT_EQ(mem().u32(s110::kMember1Frames), 0u);
}

// Member 1's timed transitions: each waits for its time, then (1, id, 0, 0, f).
TEST_F(Scene110Cast, TheTimedTransitionsWaitForTheirTimesAndAskTheirOwnAnimations) {
    // (vram, step, time, id, f)
    const std::tuple<uint32_t, int32_t, uint64_t, uint32_t, float> rows[] = {
        {0x801E409C, 3, 9'500'000, 0x01B8003E, 5.0f},   {0x801E4238, 10, 16'000'000, 0x01B8003F, 20.0f},
        {0x801E4324, 13, 20'800'000, 0x01B80040, 5.0f}, {0x801E4410, 16, 24'500'000, 0x01B80041, 20.0f},
        {0x801E46E8, 31, 42'833'335, 0x01B80043, 5.0f}, {0x801E47B4, 34, 52'833'335, 0x01B80044, 5.0f},
        {0x801E4880, 37, 63'833'335, 0x01B80045, 5.0f},
    };
    for (const auto& [vram, i, us, id, f] : rows) {
        SCOPED_TRACE(i);
        // One microsecond early must hold the step and the exact time must release it, so the
        // comparison is at or after, not after.
        set_clock_us(us - 1);
        clear_calls();
        EXPECT_EQ(run_step(vram), i);
        EXPECT_TRUE(calls_to(sv::cast_request_anim_transition).empty());
        set_clock_us(us);
        EXPECT_EQ(run_step(vram), i + 1);
        const auto r = calls_to(sv::cast_request_anim_transition);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ((std::vector<uint32_t>{r[0].a[0], r[0].a[1], r[0].a[2], r[0].a[3], r[0].stack[0]}),
                  (std::vector<uint32_t>{1, id, 0, 0, bits(f)}));
    }
}

TEST_F(Scene110Cast, Member1WaitsForTheCameraAtStep10AndTakesItsSecondLookBeforeItsRequest) {
    set_slot_step(0, 0, 9);
    EXPECT_EQ(run_step(0x801E4558), 24);
    EXPECT_TRUE(calls_to(sv::cast_request_anim_transition).empty());
    set_slot_step(0, 0, 10);
    EXPECT_EQ(run_step(0x801E4558), 25);
    const auto t = calls_to(sv::cast_request_anim_transition);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].a[1], 0x01B80042u);
    EXPECT_EQ(t[0].stack[0], bits(15.0f));
    clear_calls();
    EXPECT_EQ(run_step(0x801E45BC), 26);
    // The second look has to be set once the transition is over and before the new animation is
    // requested; these three calls in another order fail here.
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::cast_k322.transition_pending, sv::cast_k322_set_alt_look, sv::cast_request_anim}));
    EXPECT_EQ(calls_to(sv::cast_k322_set_alt_look)[0].a[0], 1u);
    // Member 1's step 5: back to 0x01B8003D once the animation is done.
    answer(sv::cast_k322.anim_done, 0);
    EXPECT_EQ(run_step(0x801E4158), 5);
    answer(sv::cast_k322.anim_done, 1);
    clear_calls();
    EXPECT_EQ(run_step(0x801E4158), 6);
    EXPECT_EQ(calls_to(sv::cast_request_anim_transition)[0].a[1], 0x01B8003Du);
}

}  // namespace scene_110_cast_test

namespace scene_110_cast_test {

// Step 4 does not test the chain (step 2 found it); on the host a member gone
// missing is said once for the step and nothing is written through it.
TEST_F(Scene110Cast, Member0sSecondPlacingWithNoPartSaysSoOnceAndWritesNothing) {
    // The time is already due, but with no part planted member 0's +0x24 word is 0 and the walk to
    // its root record ends there.
    set_clock_us(37'166'667);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(0x801E3BF8), 5);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("801E3BF8"), std::string::npos) << said;
    EXPECT_EQ(calls_to(sv::cast_request_anim).size(), 1u) << "the request is still made";
    testing::internal::CaptureStderr();
    // The same step meets the same missing part again; it runs as before but must add nothing to
    // stderr.
    run_step(0x801E3BF8);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "said once";
    EXPECT_EQ(mem().u32(kMember0 + 0x24), 0u);
}

}  // namespace scene_110_cast_test
