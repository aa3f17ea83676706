// Scene 115's kind-41 cast script through file 41's rows: the cast set-up in
// slots 0 and 1, the chain of two members, member 0's sequence on its stage
// word (stage 2 leaving for step 11, stage 4 for step 10, both keeping the
// word; stage 3 only when the word holds it; 5 or more staying idle) and its
// move at 15 s.
#include <bit>
#include <vector>

#include "game/scene_115/cast.h"
#include "game/scene_115/scene_115.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_115_cast_test {

namespace sv = ::game::step_services;
namespace s115 = ::game::scene_115;

// Runs single steps of the cast script by address and checks three things: the step number
// returned, the service calls recorded and the memory left behind. Tests set what a step reads,
// such as the clock, the stage word, the answers of the transition and animation queries or floats
// in module memory, and then run it. A waiting step returns its own number, and one that goes on
// returns another. State carries over between runs within a test, so the call record is cleared
// before a run whose calls are compared. Animation requests are compared whole and in order.
class Scene115Cast : public scenetest::SupportSceneTest {
protected:
    Scene115Cast() : SupportSceneTest(s115::kFile, 2, 15) {}
    // The requests made (service, slot, id, h1, h2, f).
    struct Request {
        uint32_t service, slot, id, h1, h2;
        float f;
        bool operator==(const Request&) const = default;
    };
    // Filters the record down to the two animation requests and keeps their order. The last value
    // is the first stack word, recorded as an integer, so its bits are reinterpreted as a float
    // rather than converted.
    std::vector<Request> requests() {
        std::vector<Request> out;
        for (const auto& c : calls())
            if (c.vram == sv::cast_request_anim || c.vram == sv::cast_request_anim_transition)
                out.push_back({c.vram, c.a[0], c.a[1], c.a[2], c.a[3], std::bit_cast<float>(c.stack[0])});
        return out;
    }
};

TEST_F(Scene115Cast, TheSetUpLoadsKinds41And45IntoSlotsZeroAndOneThenMakesTheChain) {
    EXPECT_EQ(run_step(0x801E5910), 1);
    const auto loads = calls_to(sv::load_kind_files);
    // Stops the test here if the count is wrong, since the lines below index both entries.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].a[0], 41u);
    EXPECT_EQ(loads[0].a[1], 0x801E0A48u);
    EXPECT_EQ(loads[1].a[0], 45u);
    EXPECT_EQ(loads[1].a[1], 0x801E0A60u);
    // Drops the two loads, because called() below is compared as the complete list for the next
    // step alone.
    clear_calls();
    EXPECT_EQ(run_step(0x801E59A4), 2);
    // Order matters here: both attachment calls come after the first creation and before the
    // second, and updates are enabled last.
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::object_create_child, sv::cast_k45_set_attachment,
                                               sv::cast_k45_set_attachment_variant, sv::object_create_child, sv::cast_enable_updates}));
    const auto made = calls_to(sv::object_create_child);
    EXPECT_EQ(made[0].a[1], 0x801DAC5Cu);
    EXPECT_EQ(made[1].a[1], 0x801DAD14u);
    EXPECT_NE(made[0].a[0], made[1].a[0]) << "member 1 under member 0's object";
}

TEST_F(Scene115Cast, MemberZerosSequenceLeavesForStepElevenThenForStepTenKeepingItsWord) {
    const uint32_t A = sv::cast_request_anim, T = sv::cast_request_anim_transition;
    struct Case {
        int32_t stage;
        uint32_t pending, done;
        uint64_t clock;
        int32_t returns, stage_after;
        std::vector<Request> made;
    };
    // Each row is one run of step 9. With stage 1 and done 1 it requests the transition to
    // 0x0348004A and leaves stage 2; with done 0 it requests nothing and stage 1 remains. The
    // stage 3 rows keep pending at 1, so the clock alone decides: 8'500'000 moves on to stage 4
    // and 8'499'999 does not.
    const Case cases[] = {
        {0, 0, 0, 0, 9, 1, {{A, 0, 0x03480049, 0, 0, 4.0f}}},
        {0, 1, 1, 0, 9, 0, {}},
        {1, 0, 1, 0, 9, 2, {{T, 0, 0x0348004A, 0, 0, 5.0f}}},
        {1, 0, 0, 0, 9, 1, {}},
        {2, 0, 0, 0, 11, 2, {{A, 0, 0x0348004A, 0, 0x100, 4.0f}}},
        {2, 1, 0, 0, 9, 2, {}},
        {3, 1, 0, 8'500'000, 9, 4, {{T, 0, 0x03480048, 0, 0, 5.0f}}},
        {3, 1, 0, 8'499'999, 9, 3, {}},
        {4, 0, 0, 0, 10, 4, {{A, 0, 0x03480048, 0, 0x100, 7.0f}}},
        {4, 1, 1, 0, 9, 4, {}},
        {5, 0, 1, 9'000'000, 9, 5, {}},
        {-1, 0, 1, 9'000'000, 9, -1, {}},
    };
    for (const Case& c : cases) {
        // Packs the row into one number, so stage 2 with pending 1 and done 0 traces as 210.
        SCOPED_TRACE(c.stage * 100 + static_cast<int32_t>(c.pending * 10 + c.done));
        // Stage -1 is stored as 0xFFFFFFFF and reads back as -1 through the signed cast below,
        // which tests a negative stage as well as one past the end.
        mem().u32(s115::kMember0Stage, static_cast<uint32_t>(c.stage));
        answer(sv::cast_k41.transition_pending, c.pending);
        answer(sv::cast_k41.anim_done, c.done);
        set_clock_us(c.clock);
        clear_calls();
        EXPECT_EQ(run_step(0x801E5B8C), c.returns);
        EXPECT_EQ(static_cast<int32_t>(mem().u32(s115::kMember0Stage)), c.stage_after);
        EXPECT_EQ(requests(), c.made);
    }
}

TEST_F(Scene115Cast, MemberZeroMovesAt15sAndTheRestsHold) {
    // The step takes its first two coordinates from these two module words, while the third, 544,
    // is its own.
    setf(0x801E8908, -12.5f);
    setf(0x801E890C, 3.0f);
    set_clock_us(14'999'999);
    EXPECT_EQ(run_step(0x801E5D20), 11);
    // Still zero one microsecond early, so the wait writes no position.
    EXPECT_EQ(member(0, 0x0C), 0.0f);
    set_clock_us(15'000'000);
    EXPECT_EQ(run_step(0x801E5D20), 12);
    EXPECT_EQ(member(0, 0x04), -12.5f);
    EXPECT_EQ(member(0, 0x08), 3.0f);
    EXPECT_EQ(member(0, 0x0C), 544.0f);
    EXPECT_EQ(heading(0), 0x1B6Eu);
    EXPECT_EQ(member(1, 0x0C), 0.0f) << "member 1 untouched";
    EXPECT_EQ(run_step(0x801E5AD4), 4);
    EXPECT_EQ(run_step(0x801E5B14), 8);
    // Only the first entry names std::pair; the element type comes from it and the other entries
    // convert to it.
    for (const auto& [vram, i] : {std::pair{0x801E5EE0u, 15}, {0x801E5F00u, 17}, {0x801E5F10u, 18}, {0x801E5F20u, 19}, {0x801E5F30u, 20}}) {
        clear_calls();
        EXPECT_EQ(run_step(vram), i);
        EXPECT_TRUE(calls().empty());
    }
}

// Step 2 waits on member 0's part, then places it with its first request;
// step 8 at its first call the transition and the stage word to 0; the passes and rests.
TEST_F(Scene115Cast, MemberZeroIsPlacedOnceItsPartExistsThenItsTransitionClearsTheStageWord) {
    constexpr uint32_t kMember0Object = kManager + 0x1000;
    // Saved so that it can be put back, and required to be non-zero so that writing zero below
    // really changes what the step sees.
    const uint32_t part = mem().u32(kMember0Object + 0x24);
    ASSERT_NE(part, 0u);
    mem().u32(kMember0Object + 0x24, 0);
    clear_calls();
    EXPECT_EQ(run_step(0x801E5A0C), 2);
    EXPECT_TRUE(requests().empty());
    mem().u32(kMember0Object + 0x24, part);
    EXPECT_EQ(run_step(0x801E5A0C), 3);
    EXPECT_EQ((std::vector<float>{member(0, 0x04), member(0, 0x08), member(0, 0x0C)}), (std::vector<float>{-43.0f, 0.0f, 44.0f}));
    EXPECT_EQ(heading(0), 7022u);
    EXPECT_EQ(member(1, 0x0C), 0.0f) << "member 1 untouched";
    // The same request as stage 4 of step 9 makes: h2 256 is the 0x100 of that table.
    EXPECT_EQ(requests(), (std::vector<Request>{{sv::cast_request_anim, 0, 0x03480048, 0, 256, 7.0f}}));
    // A non-zero start value, so that the reset to 0 is visible; the clock at 0 shows that the
    // step waits for no time.
    mem().u32(s115::kMember0Stage, 4);
    set_clock_us(0);
    clear_calls();
    EXPECT_EQ(run_step(0x801E5B24), 9);
    EXPECT_EQ(requests(), (std::vector<Request>{{sv::cast_request_anim_transition, 0, 0x03480049, 0, 0, 5.0f}}));
    EXPECT_EQ(mem().u32(s115::kMember0Stage), 0u);
    for (const auto& [vram, next] : {std::pair{0x801E5AE4u, 5}, {0x801E5AF4u, 6}, {0x801E5B04u, 7}, {0x801E5D10u, 11}, {0x801E5DD4u, 13},
                                     {0x801E5EF0u, 16}, {0x801E5F30u, 20}}) {
        clear_calls();
        EXPECT_EQ(run_step(vram), next);
        EXPECT_TRUE(calls().empty());
    }
}

}  // namespace scene_115_cast_test
