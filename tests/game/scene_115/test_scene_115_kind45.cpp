// Scene 115's kind-45 cast script through file 41's rows: the gate on actor
// 4, member 1 placed with its first request only once its part exists, the
// loop starts, the sequences on 0x801E8220 stage by stage (step 31 leaving for
// 37 and step 33 going on at once), the rendezvous with the messages script,
// the timed transition and move, and the rise of 178.0 over 5 s on timer
// (4, 1) against MIPS goldens.
#include <bit>
#include <tuple>
#include <vector>

#include "game/scene_115/cast.h"
#include "game/scene_115/scene_115.h"
#include "tests/game/scene_115/scene_115_golden.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_115_kind45_test {

namespace sv = ::game::step_services;
namespace s115 = ::game::scene_115;

// Runs single routines of the kind-45 script by address and checks three results: the step number
// returned, the word at kMember1Stage, and the services asked. A test first sets up what the
// routine reads, such as other slots' steps, the clock, planted data or the answers to the pending
// and done queries, and then calls run_step. Most tests drop the call log with clear_calls before
// a run, so that made() holds that run's requests alone. A, T and L are the three services made()
// keeps: the plain request, the request by transition and the loop switch.
constexpr uint32_t A = sv::cast_request_anim, T = sv::cast_request_anim_transition, L = sv::cast_k45.set_anim_loop;

// Turns the call log and the raw memory behind member 1 into values the tests can compare in one
// expression.
class Scene115Kind45 : public scenetest::SupportSceneTest {
protected:
    Scene115Kind45() : SupportSceneTest(s115::kFile, 2, 15) {}
    // The requests and loop switches made (service, slot or flag, id, h1, h2, f).
    struct Made {
        uint32_t service, a0, id = 0, h1 = 0, h2 = 0;
        float f = 0.0f;
        bool operator==(const Made&) const = default;
    };
    // Keeps the log's order, so comparing with a list checks the sequence as well as the content.
    // The float is the fifth argument, which the MIPS calling convention passes on the stack after
    // the four in registers, hence stack[0] read as bits. For L only the flag in a[0] is kept and
    // the other fields stay 0. Calls to other services are dropped, so an empty result does not
    // mean that nothing was called.
    std::vector<Made> made() {
        std::vector<Made> out;
        for (const auto& c : calls())
            if (c.vram == A || c.vram == T) out.push_back({c.vram, c.a[0], c.a[1], c.a[2], c.a[3], std::bit_cast<float>(c.stack[0])});
            else if (c.vram == L) out.push_back({L, c.a[0]});
        return out;
    }
    // Signed, because the sequence cases also store negative stages: -1 is written as 0xFFFFFFFF
    // and must read back as -1.
    int32_t stage() { return static_cast<int32_t>(mem().u32(s115::kMember1Stage)); }
    static constexpr uint32_t kMember1Object = kManager + 0x2000;
};

// Step 0 holds while slot (4, 0) is at 1 and goes on at 2. Step 1 then needs a non-zero word at
// +0x24 of member 1's object, and until then it must neither move the member nor make a request.
TEST_F(Scene115Kind45, MemberOneIsPlacedWithItsFirstRequestOnlyOnceItsPartExists) {
    set_slot_step(4, 0, 1);
    EXPECT_EQ(run_step(0x801E5F40), 0);
    set_slot_step(4, 0, 2);
    EXPECT_EQ(run_step(0x801E5F40), 1);
    // Kept so that the same part can be put back once the empty case has run.
    const uint32_t part = mem().u32(kMember1Object + 0x24);
    mem().u32(kMember1Object + 0x24, 0);
    clear_calls();
    EXPECT_EQ(run_step(0x801E5F84), 1);
    EXPECT_TRUE(made().empty());
    EXPECT_EQ(member(1, 0x04), 0.0f);
    mem().u32(kMember1Object + 0x24, part);
    EXPECT_EQ(run_step(0x801E5F84), 2);
    EXPECT_EQ(member(1, 0x04), -55.0f);
    EXPECT_EQ(member(1, 0x08), 0.0f);
    EXPECT_EQ(member(1, 0x0C), 52.0f);
    EXPECT_EQ(heading(1), 0x0ABCu);
    EXPECT_EQ(member(0, 0x0C), 0.0f) << "member 0 untouched";
    EXPECT_EQ(made(), (std::vector<Made>{{A, 1, 0x02A8003A, 0, 0x100, 10.0f}}));
}

// The cleared word matters to the step that follows: each sequence begins at stage 0, while the
// one before leaves its last stage behind. Step 5 ends with 4 in the word, for example, and step 9
// clears it for step 10.
TEST_F(Scene115Kind45, TheLoopStartsAskTheTransitionClearTheWordAndSwitchTheLoopOn) {
    // Only the first entry spells out std::tuple; it fixes the type to which the braced entries
    // after it convert.
    for (const auto& [vram, i, id, f] : {std::tuple{0x801E607Cu, 4, 0x02A8003Bu, 5.0f}, {0x801E6318u, 9, 0x02A8003Cu, 30.0f},
                                         {0x801E655Cu, 14, 0x02A8003Cu, 5.0f}, {0x801E6818u, 19, 0x02A8003Cu, 5.0f},
                                         {0x801E6A5Cu, 24, 0x02A8003Bu, 5.0f}}) {
        SCOPED_TRACE(i);
        // A value other than 0, so that the check below sees the routine's own write.
        mem().u32(s115::kMember1Stage, 5);
        clear_calls();
        EXPECT_EQ(run_step(vram), i + 1);
        EXPECT_EQ(stage(), 0);
        EXPECT_EQ(made(), (std::vector<Made>{{T, 1, id, 0, 0, f}, {L, 1}}));
    }
}

// Even stages wait for no pending transition and then make a plain request; odd stages wait for
// the animation to be done and then ask the next transition. Step 10 thus goes 0, 1, 2, 3 and
// returns 11 from stage 3, with the word still at 3. A stage outside a step's range makes no
// request, keeps the word and returns the same step.
TEST_F(Scene115Kind45, EachSequenceMakesItsRequestsStageByStageAndLeavesItsWord) {
    // The word and the two query answers go in; the returned step, the word afterwards and the
    // requests come out.
    struct Case {
        uint32_t vram;
        int32_t stage;
        uint32_t pending, done;
        int32_t returns, stage_after;
        std::vector<Made> made;
    };
    // Some rows set the answer a stage does not wait for, to show that it is ignored: step 15 at
    // stage 3 moves on when done is 1 although pending is 1 too.
    const Case cases[] = {
        // Step 5: 0x2A8003B twice, each by its transition, then 0x2A8003A and the loop off (the word left at 4).
        {0x801E60D4, 0, 1, 0, 5, 0, {}},
        {0x801E60D4, 0, 0, 0, 5, 1, {{A, 1, 0x02A8003B, 0, 0, 4.0f}}},
        {0x801E60D4, 1, 0, 0, 5, 1, {}},
        {0x801E60D4, 1, 0, 1, 5, 2, {{T, 1, 0x02A8003B, 0, 0, 5.0f}}},
        {0x801E60D4, 2, 1, 0, 5, 2, {}},
        {0x801E60D4, 2, 0, 0, 5, 3, {{A, 1, 0x02A8003B, 0, 0, 4.0f}}},
        {0x801E60D4, 3, 0, 1, 5, 4, {{T, 1, 0x02A8003A, 0, 0, 5.0f}}},
        {0x801E60D4, 4, 1, 1, 5, 4, {}},
        {0x801E60D4, 4, 0, 0, 6, 4, {{A, 1, 0x02A8003A, 0, 0x100, 10.0f}, {L, 0}}},
        {0x801E60D4, 5, 0, 1, 5, 5, {}},
        {0x801E60D4, 7, 0, 1, 5, 7, {}},
        {0x801E60D4, -1, 0, 1, 5, -1, {}},
        // Step 10: 0x2A8003C, then 0x2A8003D by its transition, the loop off (the word left at 3).
        {0x801E6370, 0, 0, 0, 10, 1, {{A, 1, 0x02A8003C, 0, 0, 4.0f}}},
        {0x801E6370, 1, 0, 1, 10, 2, {{T, 1, 0x02A8003D, 0, 0, 5.0f}}},
        {0x801E6370, 2, 0, 0, 10, 3, {{A, 1, 0x02A8003D, 0, 0, 10.0f}}},
        {0x801E6370, 3, 0, 0, 10, 3, {}},
        {0x801E6370, 3, 0, 1, 11, 3, {{L, 0}}},
        {0x801E6370, 4, 0, 1, 10, 4, {}},
        {0x801E6370, -2, 0, 1, 10, -2, {}},
        // Step 15: 0x2A8003C, then 0x2A8003E and 0x2A8003D by their transitions, the loop off.
        {0x801E65B4, 0, 0, 0, 15, 1, {{A, 1, 0x02A8003C, 0, 0, 4.0f}}},
        {0x801E65B4, 0, 1, 1, 15, 0, {}},
        {0x801E65B4, 1, 0, 1, 15, 2, {{T, 1, 0x02A8003E, 0, 0, 5.0f}}},
        {0x801E65B4, 1, 0, 0, 15, 1, {}},
        {0x801E65B4, 2, 0, 0, 15, 3, {{A, 1, 0x02A8003E, 0, 0, 5.0f}}},
        {0x801E65B4, 3, 1, 1, 15, 4, {{T, 1, 0x02A8003D, 0, 0, 5.0f}}},
        {0x801E65B4, 4, 0, 0, 15, 5, {{A, 1, 0x02A8003D, 0, 0, 10.0f}}},
        {0x801E65B4, 5, 0, 0, 15, 5, {}},
        {0x801E65B4, 5, 0, 1, 16, 5, {{L, 0}}},
        {0x801E65B4, 6, 0, 1, 15, 6, {}},
        {0x801E65B4, -1, 0, 1, 15, -1, {}},
        // Steps 20 and 25: to 0x2A8003A, the loop off at the end.
        {0x801E6870, 0, 0, 0, 20, 1, {{A, 1, 0x02A8003C, 0, 0, 4.0f}}},
        {0x801E6870, 1, 0, 1, 20, 2, {{T, 1, 0x02A8003A, 0, 0, 30.0f}}},
        {0x801E6870, 2, 0, 0, 20, 3, {{A, 1, 0x02A8003A, 0, 0, 10.0f}}},
        {0x801E6870, 3, 0, 1, 21, 3, {{L, 0}}},
        {0x801E6870, 4, 0, 1, 20, 4, {}},
        {0x801E6AB4, 0, 0, 0, 25, 1, {{A, 1, 0x02A8003B, 0, 0, 4.0f}}},
        {0x801E6AB4, 1, 0, 1, 25, 2, {{T, 1, 0x02A8003A, 0, 0, 5.0f}}},
        {0x801E6AB4, 2, 0, 0, 25, 3, {{A, 1, 0x02A8003A, 0, 0, 1.0f}}},
        {0x801E6AB4, 3, 0, 1, 26, 3, {{L, 0}}},
        // Step 31: its third request leaves for 37 with the word at 2.
        {0x801E6CD4, 0, 0, 0, 31, 1, {{A, 1, 0x02A8003F, 0, 0, 4.0f}}},
        {0x801E6CD4, 1, 0, 1, 31, 2, {{T, 1, 0x02A80040, 0, 0, 5.0f}}},
        {0x801E6CD4, 2, 1, 0, 31, 2, {}},
        {0x801E6CD4, 2, 0, 0, 37, 2, {{A, 1, 0x02A80040, 0, 0x100, 4.0f}}},
        {0x801E6CD4, 3, 0, 1, 31, 3, {}},
        // Step 33: its second stage goes on at once, the animation not awaited.
        {0x801E6E44, 0, 1, 0, 33, 0, {}},
        {0x801E6E44, 0, 0, 0, 33, 1, {{A, 1, 0x02A8003D, 0, 0, 10.0f}}},
        {0x801E6E44, 1, 1, 0, 34, 1, {}},
        {0x801E6E44, 2, 0, 1, 33, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.vram << std::dec << " stage " << c.stage << " pending " << c.pending << " done "
                                        << c.done);
        // The word and both answers are set afresh for every row, so no row depends on the one
        // before it.
        mem().u32(s115::kMember1Stage, static_cast<uint32_t>(c.stage));
        answer(sv::cast_k45.transition_pending, c.pending);
        answer(sv::cast_k45.anim_done, c.done);
        clear_calls();
        EXPECT_EQ(run_step(c.vram), c.returns);
        EXPECT_EQ(stage(), c.stage_after);
        EXPECT_EQ(made(), c.made);
    }
}

// Steps 30 and 32: at their time the transition and the word to 0; step 35
// waits for no pending transition, then its request; the passes.
TEST_F(Scene115Kind45, TheTimedTransitionsClearTheWordAndStepThirtyFiveWaitsForThePendingOne) {
    // The word starts at 3 to make its clearing visible. For step 32 the clock is tried one
    // microsecond early, at 9,999,999, and then at 10,000,000.
    for (const auto& [vram, i, us, id] : {std::tuple{0x801E6C6Cu, 30, 0ull, 0x02A8003Fu}, {0x801E6DD8u, 32, 10'000'000ull, 0x02A8003Du}}) {
        SCOPED_TRACE(i);
        mem().u32(s115::kMember1Stage, 3);
        // Step 30 has time 0, and us - 1 on the unsigned value would wrap to a huge time, so it
        // has no early check.
        if (us > 0) {
            set_clock_us(us - 1);
            clear_calls();
            EXPECT_EQ(run_step(vram), i);
            EXPECT_TRUE(made().empty());
            EXPECT_EQ(stage(), 3);
        }
        set_clock_us(us);
        clear_calls();
        EXPECT_EQ(run_step(vram), i + 1);
        EXPECT_EQ(made(), (std::vector<Made>{{T, 1, id, 0, 0, 5.0f}}));
        EXPECT_EQ(stage(), 0);
    }
    answer(sv::cast_k45.transition_pending, 1);
    clear_calls();
    EXPECT_EQ(run_step(0x801E6F34), 35);
    EXPECT_TRUE(made().empty());
    answer(sv::cast_k45.transition_pending, 0);
    EXPECT_EQ(run_step(0x801E6F34), 36);
    EXPECT_EQ(made(), (std::vector<Made>{{A, 1, 0x02A8003A, 0, 0x100, 10.0f}}));
    // These routines call no service at all. Five return the next step, but the last, 0x801E71B0,
    // is step 45 and returns 45: it rests.
    for (const auto& [vram, next] : {std::pair{0x801E605Cu, 3}, {0x801E606Cu, 4}, {0x801E64A4u, 12}, {0x801E6F8Cu, 37}, {0x801E7060u, 39},
                                     {0x801E71B0u, 45}}) {
        clear_calls();
        EXPECT_EQ(run_step(vram), next);
        EXPECT_TRUE(calls().empty());
    }
}

// Two conditions hold a rendezvous: slot (7, 0) must have reached step k, and the wait list must
// then answer done. In the first row, step 7 stays with slot (7, 0) at 3, stays at 4 without a
// list, and returns 8 once the list is set.
TEST_F(Scene115Kind45, TheRendezvousStayBelowTheirStepAndPassWithTheirList) {
    constexpr uint32_t kTriple = 0x80400000;
    for (const auto& [vram, k, at] : {std::tuple{0x801E6270u, 4, 7}, {0x801E62C4u, 7, 8}, {0x801E64B4u, 12, 12}, {0x801E6508u, 15, 13},
                                      {0x801E6770u, 20, 17}, {0x801E67C4u, 23, 18}, {0x801E69B4u, 28, 22}, {0x801E6A08u, 31, 23},
                                      {0x801E6BF8u, 36, 27}}) {
        SCOPED_TRACE(at);
        // Drops the list left by the previous row; otherwise the "no list" check would run with
        // one still set.
        run(sv::step_wait_clear);
        set_slot_step(7, 0, k - 1);
        // The list set below names actor 4, slot 1 and this step, so the slot has to stand on it
        // for the wait to be met.
        set_slot_step(4, 1, at);
        clear_calls();
        EXPECT_EQ(run_step(vram), at);
        EXPECT_TRUE(calls_to(sv::step_wait_done).empty()) << "below K the list is not asked";
        set_slot_step(7, 0, k);
        EXPECT_EQ(run_step(vram), at) << "no list: waiting";
        mem().words(kTriple, {4, 1, static_cast<uint32_t>(at)});
        run(sv::step_wait_set, 1u, kTriple);
        EXPECT_EQ(run_step(vram), at + 1);
    }
}

// The steps run in script order on a clock that only moves forward, with each threshold tried one
// microsecond early and then exactly.
TEST_F(Scene115Kind45, TheTimedTransitionAndMoveThenTheRiseOnTimerFourOneUnclamped) {
    set_clock_us(12'999'999);
    EXPECT_EQ(run_step(0x801E6ED0), 34);
    set_clock_us(13'000'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E6ED0), 35);
    EXPECT_EQ(made(), (std::vector<Made>{{T, 1, 0x02A8003A, 0, 0, 20.0f}}));
    // The x and y of the move are read from the file's data, so they are planted here; the z of
    // 552.0 is not.
    setf(0x801E8948, 7.25f);
    setf(0x801E894C, -2.5f);
    set_clock_us(14'999'999);
    EXPECT_EQ(run_step(0x801E6F9C), 37);
    EXPECT_EQ(member(1, 0x0C), 0.0f);
    set_clock_us(15'000'000);
    EXPECT_EQ(run_step(0x801E6F9C), 38);
    EXPECT_EQ(member(1, 0x04), 7.25f);
    EXPECT_EQ(member(1, 0x08), -2.5f);
    EXPECT_EQ(member(1, 0x0C), 552.0f);
    EXPECT_EQ(heading(1), 0x0ABCu);
    EXPECT_EQ(member(0, 0x0C), 0.0f) << "member 0 untouched";
    set_clock_us(17'999'999);
    EXPECT_EQ(run_step(0x801E7070), 39);
    set_clock_us(18'000'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E7070), 40);
    // Stops the test here if the count is wrong, since the next lines index the first call.
    ASSERT_EQ(calls_to(sv::actor_timer_start).size(), 1u);
    EXPECT_EQ(calls_to(sv::actor_timer_start)[0].a[0], 4u);
    EXPECT_EQ(calls_to(sv::actor_timer_start)[0].a[1], 1u);
    // The rise from [0x801E8958] by 178.0 x (s / 5.0), s in single precision.
    setf(0x801E8958, scene_115_golden::kRiseStart);
    // Planted with the start height before step 40 runs, because the rise reads both from the
    // file's data.
    setd(0x801E8950, 1'000'000.0);
    for (const auto& g : scene_115_golden::kRise) {
        SCOPED_TRACE(g.us);
        // The timer was started at 18 s, so g.us is the time since then. At 2.5 s the rise would
        // be 178.0 x 0.5 = 89.0 above the start. The results are compared as bits, so reordering
        // the float arithmetic can break them.
        set_clock_us(18'000'000 + g.us);
        EXPECT_EQ(run_step(0x801E70BC), 40);
        EXPECT_EQ(std::bit_cast<uint32_t>(member(1, 0x08)), g.bits);
    }
    const float last = member(1, 0x08);
    EXPECT_LT(last, scene_115_golden::kRiseStart + 178.0f) << "ends short of the top";
    // Exactly 5 s after the start. This frame stops the timer and goes on without setting the
    // height to the top, so the member keeps the last height written.
    set_clock_us(23'000'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E70BC), 41);
    EXPECT_EQ(member(1, 0x08), last) << "the stop frame writes nothing";
    EXPECT_EQ(calls_to(sv::actor_timer_stop).size(), 1u);
    // Steps 41 to 44 return their own number: the script rests at 41 and does not walk on to 45.
    for (const auto& [vram, i] : {std::pair{0x801E7170u, 41}, {0x801E7180u, 42}, {0x801E7190u, 43}, {0x801E71A0u, 44}}) {
        clear_calls();
        EXPECT_EQ(run_step(vram), i);
        EXPECT_TRUE(calls().empty());
    }
}

}  // namespace scene_115_kind45_test
