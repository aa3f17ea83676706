// Scene 104's casts through file 30's rows on the kit's fakes: both cuts'
// set-ups making the same calls (kinds 41, 45 and 47 into the library's
// records 0-2 and request slots 0-2, the three controllers a chain of first
// children with the kind-45 attachment off, the updates enabled last);
// member 0's first placement waiting for its actor; the sound cue (1659 at
// member 0's point while its animation stands at 10 or 22, once a frame, the
// second test only when the first fails); sequence A, member 1's transition
// at 6.5 s and member 2's pairs state by state (a stray state holds).
#include <bit>
#include <iterator>
#include <tuple>
#include <vector>

#include "game/code_files.h"
#include "game/scene_104/cut1_cast.h"
#include "game/scene_104/cut2_cast.h"
#include "game/scene_104/scene_104.h"
#include "tests/game/scene_101/cast_chain.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_104_cut1_cast_test {

namespace sv = ::game::step_services;
namespace s104 = ::game::scene_104;
using game::steps::script_vrams;
using scene_101_test::member_record;

// The chain is planted from this address and member k's controller lies 0x1000 x (k + 1) past it,
// so member 0's controller is at kManager + 0x1000 and its actor word at + 0x24 from there.
constexpr uint32_t kManager = 0x80500000;

// Each test plants the chain, the clock and the kinds' answers, runs one step by its vram, then
// compares the returned step, the calls recorded and the member record. A step that returns its
// own index is holding. The recorded calls pile up until clear_calls, so a test clears them before
// the step whose calls it counts.
class Scene104Cast : public scenetest::SceneTest {
protected:
    Scene104Cast() {
        for (const auto part : game::code_file_rows(s104::kFile)) map(part);
    }
    // Planting again repairs a link that a test has zeroed, so one test can go from a broken chain
    // to a whole one.
    void chain() { scene_101_test::plant_cast_chain(mem(), kManager, 3); }
    float f(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    // The calls made, each as its service and its four register arguments.
    std::vector<std::vector<uint32_t>> log() const {
        // Built by value in call order, so a log kept in a local outlives clear_calls. It holds
        // the four register words only; stack and float arguments take no part in a comparison of
        // two logs.
        std::vector<std::vector<uint32_t>> out;
        for (const auto& c : calls()) out.push_back({c.vram, c.a[0], c.a[1], c.a[2], c.a[3]});
        return out;
    }
    // The requests made (animation or transition): service, slot, animation, second halfword.
    std::vector<std::vector<uint32_t>> requests() const {
        // One pass over both services keeps the order between an animation and a transition, which
        // two separate calls_to lists would lose. The first halfword, a[2], is left out here; the
        // table of request steps below checks it along with the float.
        std::vector<std::vector<uint32_t>> out;
        for (const auto& c : calls())
            if (c.vram == sv::cast_request_anim || c.vram == sv::cast_request_anim_transition)
                out.push_back({c.vram, c.a[0], c.a[1], c.a[3]});
        return out;
    }
};

// The first cut's set-up is checked call by call, then the second's whole log is compared with it,
// so the second needs no expectations of its own.
TEST_F(Scene104Cast, BothCutsSetUpTheSameCastOfKinds41_45And47) {
    chain();
    const auto& one = script_vrams<&s104::cut1_member0_script>;
    const auto& two = script_vrams<&s104::cut2_member0_script>;
    EXPECT_EQ(run_step(one[0]), 1);
    EXPECT_EQ(run_step(one[1]), 2);
    // Taken before clear_calls and before the second cut runs, while the record holds the calls of
    // the first cut's steps 0 and 1 alone.
    const auto first = log();
    const auto loads = calls_to(sv::load_kind_files);
    ASSERT_EQ(loads.size(), 3u);
    const uint32_t kinds[][2] = {{41, 0x801E0A48}, {45, 0x801E0A60}, {47, 0x801E0A78}};
    for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ((std::vector<uint32_t>{loads[k].a[0], loads[k].a[1]}), (std::vector<uint32_t>{kinds[k][0], kinds[k][1]}));
    const auto slots = calls_to(sv::cast_set_anim_request_slot);
    ASSERT_EQ(slots.size(), 3u);
    // The slot's address lies inside the third template listed below: 0x801DB300 + 0x14 =
    // 0x801DB314.
    EXPECT_EQ(slots[2].a[1], 0x801DB314u);
    const auto children = calls_to(sv::object_create_child);
    ASSERT_EQ(children.size(), 3u);
    // Each parent is the object before it in the chain: the manager gets the first controller,
    // that controller the second, and the second the third.
    const uint32_t parents[] = {kManager, kManager + 0x1000, kManager + 0x2000}, templates[] = {0x801DAC5C, 0x801DAD14, 0x801DB300};
    for (uint32_t k = 0; k < 3; ++k)
        EXPECT_EQ((std::vector<uint32_t>{children[k].a[0], children[k].a[1]}), (std::vector<uint32_t>{parents[k], templates[k]})) << k;
    EXPECT_EQ(called().back(), sv::cast_enable_updates);
    clear_calls();
    EXPECT_EQ(run_step(two[0]), 1);
    EXPECT_EQ(run_step(two[1]), 2);
    EXPECT_EQ(log(), first) << "the second cut's set-up is the first's";
}

// Three tries at the same step: no manager object, a controller without its actor, and a whole
// chain. The first two must return 2 and request nothing, so that the placement and its request
// come together on the frame the actor exists.
TEST_F(Scene104Cast, Member0sFirstPlacementWaitsForItsActor) {
    const uint32_t step2 = script_vrams<&s104::cut1_member0_script>[2];
    mem().u32(sv::kCastManagerObjectWord, 0);
    EXPECT_EQ(run_step(step2), 2);
    EXPECT_TRUE(requests().empty());
    // The whole chain comes back first, so that the actor word zeroed next is the only thing the
    // step can be waiting on.
    chain();
    mem().u32(kManager + 0x1000 + 0x24, 0);  // the controller has not made its actor yet
    EXPECT_EQ(run_step(step2), 2);
    EXPECT_TRUE(requests().empty());
    chain();
    EXPECT_EQ(run_step(step2), 3);
    const uint32_t r = member_record(kManager, 0);
    // The position is three floats at + 4, + 8 and + 0xC of the member's record, and the heading
    // is a halfword at + 0x12.
    EXPECT_EQ((std::vector<float>{f(r + 4), f(r + 8), f(r + 0xC)}), (std::vector<float>{-2.0f, 0.0f, 89.0f}));
    EXPECT_EQ(mem().u16(r + 0x12), 0x1000u);
    EXPECT_EQ(requests(), (std::vector<std::vector<uint32_t>>{{sv::cast_request_anim, 0, 0x0168003F, 0}}));
}

// Steps 18 and 27 place member 0 without testing its part: with the chain
// broken the writes are skipped (reported once for the step), the request is
// still made and the step moves on.
TEST_F(Scene104Cast, TheLaterPlacementsWithoutTheActorWriteNothingAndMoveOn) {
    chain();
    mem().u32(kManager + 0x1000 + 0x24, 0);
    set_clock_us(2'200'000);
    // Capture starts just before the step and ends just after it, so the text searched below is
    // this step's alone.
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(script_vrams<&s104::cut1_member0_script>[18]), 19);
    const std::string said = testing::internal::GetCapturedStderr();
    // The second search starts one character past the first hit and must find nothing. If there
    // was no first hit, npos + 1 wraps to 0 and the whole text is searched again, so only the
    // first expectation fails.
    const size_t first = said.find("0x801E5CA4");
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("0x801E5CA4", first + 1), std::string::npos) << "once: " << said;
    // With its actor present this step writes x = -38, so a 0 here shows that the write was
    // skipped.
    EXPECT_EQ(f(member_record(kManager, 0) + 4), 0.0f);
    EXPECT_EQ(requests(), (std::vector<std::vector<uint32_t>>{{sv::cast_request_anim, 0, 0x03480024, 0}}));
    chain();
    // Step 27 takes its z from this data word. It is 44 here and -44.25 in the table below, so a z
    // fixed in the code could not pass both.
    mem().u32(0x801EC720, std::bit_cast<uint32_t>(44.0f));
    EXPECT_EQ(run_step(script_vrams<&s104::cut1_member0_script>[27]), 28);
    const uint32_t r = member_record(kManager, 0);
    EXPECT_EQ((std::vector<float>{f(r + 4), f(r + 8), f(r + 0xC)}), (std::vector<float>{-3.5f, 0.0f, 44.0f}));
}

// The step tests the animation's place only while the animation is not done; once it is done, the
// step asks for the next transition and moves on without a test or a sound.
TEST_F(Scene104Cast, TheSoundCuePlaysOnceAFrameWhileTheAnimationStandsAt10Or22) {
    chain();
    const uint32_t r = member_record(kManager, 0);
    // Three different coordinates, so that a swapped pair would show in the sound's arguments.
    mem().u32(r + 4, std::bit_cast<uint32_t>(3.0f)).u32(r + 8, std::bit_cast<uint32_t>(4.0f)).u32(r + 0xC, std::bit_cast<uint32_t>(5.0f));
    mem().u32(0x801EC710, std::bit_cast<uint32_t>(0.75f));
    const uint32_t step3 = script_vrams<&s104::cut1_member0_script>[3];
    struct Row {
        uint32_t done, at;
        int32_t returns;
        size_t tests;  // cast_k41_current_anim_is calls
        std::vector<uint32_t> sounds;
    };
    // A hit on the first test plays the sound and skips the second (one call); a miss on both
    // plays nothing (two calls); a finished animation makes no test and returns 4.
    const Row rows[] = {{0, 1, 3, 1, {1659}}, {0, 0, 3, 2, {}}, {1, 1, 4, 0, {}}};
    for (const Row& row : rows) {
        answer(sv::cast_k41.anim_done, row.done);
        // The fake gives one answer for both 10 and 22, so the number of calls tells whether the
        // second test was reached.
        answer(sv::cast_k41.current_anim_is, row.at);
        clear_calls();
        EXPECT_EQ(run_step(step3), row.returns);
        EXPECT_EQ(sounds(), row.sounds) << row.done << row.at;
        const auto tests = calls_to(sv::cast_k41.current_anim_is);
        ASSERT_EQ(tests.size(), row.tests);
        if (!tests.empty()) {
            // The animation tested is the one step 2 requested at the placement.
            EXPECT_EQ((std::vector<uint32_t>{tests[0].a[0], tests[0].a[1]}), (std::vector<uint32_t>{0x0168003F, 10}));
        }
        if (tests.size() > 1) {
            EXPECT_EQ(tests[1].a[1], 22u);
        }
        if (!row.sounds.empty()) {
            const auto at = calls_to(sv::scene_sound_at_point);
            // Under the MIPS o32 convention the first two float arguments travel in f12 and f14
            // and the third in the integer register a2, so z is read back from its bits.
            EXPECT_EQ((std::vector<float>{at[0].f12, at[0].f14, std::bit_cast<float>(at[0].a[2])}), (std::vector<float>{3.0f, 4.0f, 5.0f}));
        }
    }
    // Each row clears the calls, so these are the last row's requests: the finished animation asks
    // for its transition exactly once.
    EXPECT_EQ(requests(), (std::vector<std::vector<uint32_t>>{{sv::cast_request_anim_transition, 0, 0x01B8000B, 0}}));
}

// Each request step of both cuts with its waits met (the clock late, no
// transition pending, every animation done), called from state 0 until it
// leaves: its requests with every argument, and the placement it makes.
TEST_F(Scene104Cast, EachRequestStepAsksWithItsOwnArguments) {
    chain();
    mem().u32(0x801EC720, std::bit_cast<uint32_t>(-44.25f));
    // All three kinds are answered up front because the rows mix members 0, 1 and 2.
    for (const auto& k : {sv::cast_k41, sv::cast_k45, sv::cast_k47}) {
        answer(k.transition_pending, 0);
        answer(k.anim_done, 1);
    }
    using R = std::tuple<uint32_t, uint32_t, uint32_t, uint32_t, float>;  // slot, animation, h1, h2, the float
    struct Row {
        uint32_t vram;
        int32_t next;
        // Transitions and animations are compared as two lists, each in its own order; how they
        // interleave is checked state by state in the next test.
        std::vector<R> transitions, anims;
        bool placed;
        float xyz[3];
        uint32_t heading;
    };
    const Row rows[] = {
        {0x801E5470, 3, {}, {{0, 0x0168003F, 0, 0, 1.0f}}, true, {-2.0f, 0.0f, 89.0f}, 0x1000},
        {0x801E5538, 4, {{0, 0x01B8000B, 0, 0, 15.0f}}, {}, false, {}, 0},
        {0x801E580C, 8, {{0, 0x04100026, 0, 0, 15.0f}}, {{0, 0x03480019, 0, 0, 2.0f}, {0, 0x04100026, 0, 0, 3.0f}}, false, {}, 0},
        {0x801E59A0, 11, {{0, 0x03480029, 0, 0, 15.0f}}, {{0, 0x03480029, 0, 0, 4.0f}}, false, {}, 0},
        {0x801E5B20, 14, {{0, 0x0348002A, 0, 0, 15.0f}}, {{0, 0x0348002A, 0, 0, 3.0f}}, false, {}, 0},
        {0x801E5CA4, 19, {}, {{0, 0x03480024, 0, 0, 3.0f}}, true, {-38.0f, 0.0f, 57.0f}, 0x17A4},
        {0x801E5E3C, 28, {}, {{0, 0x01B8000B, 0, 0, 3.0f}}, true, {-3.5f, 0.0f, -44.25f}, 0x1000},
        {0x801E5FA4, 2, {}, {{1, 0x02A8005A, 0, 0x100, 3.0f}}, true, {0.0f, 19.0f, -42.0f}, 0},
        {0x801E6100, 11, {{1, 0x02A8005A, 0, 0, 30.0f}}, {{1, 0x02A8005A, 0, 1, 1.0f}}, false, {}, 0},
        {0x801E62A8, 2, {}, {{2, 0x03200033, 0, 1, 1.0f}}, true, {33.0f, 0.0f, -9.5f}, 0x138E},
        {0x801E63B8, 5, {}, {{2, 0x03200033, 0, 0, 3.0f}, {2, 0x03200034, 0, 0, 3.0f}}, false, {}, 0},
        {0x801E6538, 8, {}, {{2, 0x03200035, 0, 0, 4.0f}}, false, {}, 0},
        {0x801E6670, 13, {}, {{2, 0x03200036, 0, 0, 3.0f}, {2, 0x03200033, 0, 0, 3.0f}}, false, {}, 0},
        {0x801E6808, 17, {}, {{2, 0x03200037, 0, 0, 4.0f}, {2, 0x03200033, 0, 0, 3.0f}}, false, {}, 0},
        {0x801E697C, 23, {}, {{2, 0x03200037, 0, 0, 4.0f}, {2, 0x03200032, 0, 0x100, 3.0f}}, false, {}, 0},
        {0x801E6A44, 25, {}, {{2, 0x03200037, 0, 0, 4.0f}, {2, 0x03200032, 0, 0x100, 3.0f}}, false, {}, 0},
        {0x801E6B30, 28, {}, {{2, 0x03200034, 0, 0, 4.0f}, {2, 0x03200035, 0, 0, 4.0f}}, false, {}, 0},
        // The second cut.
        {0x801E8360, 3, {}, {{0, 0x0348001E, 0, 0x110, 5.0f}}, true, {-19.0f, 0.0f, -14.0f}, 0xA38},
        {0x801E849C, 2, {}, {{1, 0x02A8005B, 0, 0x100, 5.0f}}, true, {-16.0f, 0.0f, -9.0f}, 0x1A38},
        {0x801E85E8, 2, {}, {{2, 0x0320001C, 0, 1, 1.0f}}, true, {-30.0f, 0.0f, -7.0f}, 0x999},
        {0x801E874C, 6, {{2, 0x0320001F, 0, 0, 30.0f}}, {{2, 0x0320001C, 0, 0, 10.0f}}, false, {}, 0},
        {0x801E88CC, 9, {}, {{2, 0x0320001F, 0, 0, 10.0f}}, false, {}, 0},
        {0x801E8A04, 14, {{2, 0x0320001D, 0, 0, 30.0f}}, {{2, 0x0320001D, 0, 0, 3.0f}, {2, 0x0320001E, 0, 0, 3.0f}}, false, {}, 0},
        {0x801E8BCC, 17, {}, {{2, 0x0320001A, 0, 0, 6.0f}}, false, {}, 0},
    };
    const auto of = [&](uint32_t service) {
        std::vector<R> out;
        // The fifth argument goes on the stack, since o32 passes only four words in registers; its
        // bits are the request's float.
        for (const auto& c : calls_to(service)) out.emplace_back(c.a[0], c.a[1], c.a[2], c.a[3], std::bit_cast<float>(c.stack[0]));
        return out;
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << std::hex << r.vram);
        set_clock_us(20'000'000);
        // A staged step leaves its word at its last state (the sequence that leads to step 8 ends
        // at 3), and other steps share that word, so without this reset a later row would start
        // part way through.
        for (uint32_t word : {0x801EB924u, 0x801EB9A4u, 0x801EB9FCu, 0x801EBD88u}) mem().u32(word, 0);  // the state words
        // Every row makes at least one request and all its requests go to one slot, so the first
        // one names the member whose record is checked.
        const uint32_t slot = r.anims.empty() ? std::get<0>(r.transitions[0]) : std::get<0>(r.anims[0]);
        const uint32_t state = member_record(kManager, slot);
        // No row places a member at 777 or turns it to 0x1234, so these values surviving prove
        // that a step without a placement left the record alone.
        for (uint32_t field : {0x04u, 0x08u, 0x0Cu}) mem().u32(state + field, std::bit_cast<uint32_t>(777.0f));
        mem().u16(state + 0x12, 0x1234);
        clear_calls();
        int32_t next = 0;
        // The row that leads to 8 needs four calls: an animation, a transition, an animation, then
        // the exit, returning 7, 7, 7, 8. The loop goes on only while the step returns its own
        // index, and the limit of six ends a step that never leaves.
        for (int k = 0; k < 6 && (k == 0 || next == r.next - 1); ++k) next = run_step(r.vram);  // a staged step stays on its own index
        EXPECT_EQ(next, r.next);
        EXPECT_EQ(of(sv::cast_request_anim_transition), r.transitions);
        EXPECT_EQ(of(sv::cast_request_anim), r.anims);
        const std::vector<float> at{f(state + 0x04), f(state + 0x08), f(state + 0x0C)};
        EXPECT_EQ(at, r.placed ? std::vector<float>(std::begin(r.xyz), std::end(r.xyz)) : std::vector<float>(3, 777.0f));
        EXPECT_EQ(mem().u16(state + 0x12), r.placed ? r.heading : 0x1234u);
    }
}

// State by state: the state word before, the tests' answers, what is asked, the state after and the step returned.
struct Row {
    // The two answers are planted for the member's own kind. A step that stays returns its own
    // index, and a state that only waits must leave the word as it was and request nothing.
    uint32_t state, pending, done, state_after;
    int32_t returns;
    std::vector<std::vector<uint32_t>> requests;
};

// Setting the state word by hand for each row reaches every state directly, including stray ones
// that the step would not get to by itself.
TEST_F(Scene104Cast, SequenceAAndTheMembersStatesRunStateByState) {
    chain();
    // The word, both answers and the call record are set afresh for each row, so a row does not
    // depend on the one before it; only the clock and the chain carry over.
    const auto run_rows = [&](uint32_t vram, uint32_t word, const sv::CastKind& kind, const std::vector<Row>& rows) {
        for (const Row& r : rows) {
            mem().u32(word, r.state);
            answer(kind.transition_pending, r.pending);
            answer(kind.anim_done, r.done);
            clear_calls();
            EXPECT_EQ(run_step(vram), r.returns) << std::hex << vram << " state " << r.state;
            EXPECT_EQ(mem().u32(word), r.state_after) << std::hex << vram << " state " << r.state;
            EXPECT_EQ(requests(), r.requests) << std::hex << vram << " state " << r.state;
        }
    };
    const uint32_t a = sv::cast_request_anim, t = sv::cast_request_anim_transition;
    // States 0 and 2 wait for the transition to be over and ignore the done answer; states 1 and 3
    // wait for the animation to be done and ignore the pending one. That is why the rows often set
    // both answers alike. Leaving for step 8 keeps the word at 3.
    run_rows(script_vrams<&s104::cut1_member0_script>[7], s104::kMember0Sequence, sv::cast_k41,
             {{0, 1, 1, 0, 7, {}},
              {0, 0, 0, 1, 7, {{a, 0, 0x03480019, 0}}},
              {1, 0, 0, 1, 7, {}},
              {1, 1, 1, 2, 7, {{t, 0, 0x04100026, 0}}},
              {2, 1, 1, 2, 7, {}},
              {2, 0, 0, 3, 7, {{a, 0, 0x04100026, 0}}},
              {3, 0, 0, 3, 7, {}},
              {3, 1, 1, 3, 8, {}},
              {4, 0, 1, 4, 7, {}}});
    // This step uses the same word as step 7 but starts with the transition, which it requests
    // even while one is pending; it then waits for that to end before the animation, and for the
    // animation before leaving.
    run_rows(script_vrams<&s104::cut1_member0_script>[13], s104::kMember0Sequence, sv::cast_k41,
             {{0, 1, 0, 1, 13, {{t, 0, 0x0348002A, 0}}}, {1, 1, 1, 1, 13, {}}, {1, 0, 0, 2, 13, {{a, 0, 0x0348002A, 0}}},
              {2, 0, 1, 2, 14, {}}, {9, 0, 1, 9, 13, {}}});
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{}));
    run_rows(script_vrams<&s104::cut1_member2_script>[4], s104::kMember2Pair, sv::cast_k47,
             {{0, 0, 0, 1, 4, {{a, 2, 0x03200033, 0}}}, {1, 0, 0, 1, 4, {}}, {1, 0, 1, 2, 4, {{a, 2, 0x03200034, 0}}},
              {2, 0, 0, 2, 4, {}}, {2, 0, 1, 2, 5, {}}, {3, 0, 1, 3, 4, {}}});
    // Step 24: state 0 waits for 6.5 s.
    set_clock_us(6'499'999);
    // The animation is answered as done, so the clock alone holds the step, one microsecond short.
    run_rows(script_vrams<&s104::cut1_member2_script>[24], s104::kMember2Pair, sv::cast_k47, {{0, 0, 1, 0, 24, {}}});
    set_clock_us(6'500'000);
    // State 0 now goes ahead with the animation not done, so it depends on the time only. The
    // second request and the exit come on the same call, which leaves the word at 1.
    run_rows(script_vrams<&s104::cut1_member2_script>[24], s104::kMember2Pair, sv::cast_k47,
             {{0, 0, 0, 1, 24, {{a, 2, 0x03200037, 0}}}, {1, 0, 1, 1, 25, {{a, 2, 0x03200032, 0x100}}}});
    // Member 1's step 10: the transition at 6.5 s, then the animation once it is no longer pending.
    set_clock_us(6'499'999);
    run_rows(script_vrams<&s104::cut1_member1_script>[10], s104::kMember1State, sv::cast_k45, {{0, 0, 0, 0, 10, {}}});
    set_clock_us(6'500'000);
    run_rows(script_vrams<&s104::cut1_member1_script>[10], s104::kMember1State, sv::cast_k45,
             {{0, 1, 0, 1, 10, {{t, 1, 0x02A8005A, 0}}}, {1, 1, 0, 1, 10, {}}, {1, 0, 0, 1, 11, {{a, 1, 0x02A8005A, 1}}},
              {2, 0, 0, 2, 10, {}}});
}

}  // namespace scene_104_cut1_cast_test
