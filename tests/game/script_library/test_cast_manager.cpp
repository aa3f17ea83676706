// The cast manager's entry and run states, animation requests through the
// registered words, the request words' reset, the two-step reset and the part
// animators' sequences frame by frame.
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "tests/game/script_library/library_fixture.h"

namespace cast_manager_test {

namespace sl = game::script_library;
namespace v = sl::vram;
namespace gv = game::vram;
using namespace sl;

// These are addresses in the emulated memory, not host pointers: the tests write the object, its
// parts and the animator's sequence there and pass the numbers to the code under test.
constexpr uint32_t kObject = 0x80398000, kParts = 0x8039B000, kSequence = 0x8039C000;

class CastManager : public gametest::LibraryTest {
protected:
    // Copies the first three argument registers of a recorded call, so that one comparison covers
    // them together and a failure prints all three.
    static std::vector<uint32_t> args3(const gametest::FakeCall& c) { return {c.a[0], c.a[1], c.a[2]}; }
};

// The three words are given nonzero values first, so reading 0 afterwards proves that the start
// state wrote them. The callees are fakes that only record, which leaves the order of calls as the
// thing tested: the actor record first, the three resets next, the change of state last.
TEST_F(CastManager, StartClearsItsWordsResetsTheCastAndWaits) {
    mem().u32(cast::kStateWord, 1).u32(cast::kManagerObject, kObject).u32(cast::kManagerParts, 0x8008DA88);
    auto& init = neighbour(v::actor_record_init);
    for (uint32_t a : {v::cast_resources_reset, v::cast_request_slots_reset, v::part_animators_reset}) neighbour(a);
    auto& state = neighbour(gv::object_set_state);
    run(v::cast_manager_start, kObject, 0x8008DA88);
    EXPECT_EQ(mem().u32(cast::kStateWord), 0u);
    EXPECT_EQ(mem().u32(cast::kManagerObject), 0u);
    EXPECT_EQ(mem().u32(cast::kManagerParts), 0u);
    EXPECT_EQ(order(), (std::vector<uint32_t>{v::actor_record_init, v::cast_resources_reset, v::cast_request_slots_reset,
                                              v::part_animators_reset, gv::object_set_state}));
    // Actor 4 is the same number that the run state hands to actor_run_command in the next test;
    // the two must agree.
    EXPECT_EQ(init.calls()[0].a[0], 4u);
    EXPECT_EQ((std::vector<uint32_t>{state.calls()[0].a[0], state.calls()[0].a[1]}),
              (std::vector<uint32_t>{kObject, v::cast_manager_wait_state}));
    // Drops the calls recorded for the start state, otherwise the empty order expected of the idle
    // state could not be seen.
    clear_order();
    // The idle state does nothing.
    run(v::cast_manager_idle_state, kObject, 0x8008DA88);
    EXPECT_TRUE(order().empty());
}

// The three managers' run states share one form: their words, actor, table and buffer.
TEST_F(CastManager, RunStatesRunTheirActorsCommand) {
    struct Case {
        uint32_t vram, object_word, parts_word, table, actor, buffer;
    } cases[] = {{v::cast_manager_run_state, cast::kManagerObject, cast::kManagerParts, 0x801DAAB0, 4, 0x801E0BB0},
                 {v::scene_assets_run_state, assets::kManagerObject, assets::kManagerParts, 0x801DABC0, 5, 0x801E1188}};
    for (const Case& c : cases) {
        // Registering the fake again in each pass starts its count from zero, which the count of
        // exactly 1 below relies on.
        auto& command = neighbour(v::actor_run_command);
        run(c.vram, kObject, 0x8008DA88);
        EXPECT_EQ(mem().u32(c.object_word), kObject);
        EXPECT_EQ(mem().u32(c.parts_word), 0x8008DA88u);
        ASSERT_EQ(command.count(), 1u);
        EXPECT_EQ(args3(command.calls()[0]), (std::vector<uint32_t>{c.table, c.actor, c.buffer}));
    }
}

// A slot is 12 bytes: a word, two halfwords and a float. Actor 3's slot therefore lies 36 bytes
// into the table, and its registered word, at w, receives that slot's address. The plain and the
// transition requests have the same layout at different addresses, so one body checks both.
TEST_F(CastManager, RequestsFillTheActorsSlotAndTellItsRegisteredWord) {
    const uint32_t w = 0x8039A000;
    struct Case {
        uint32_t set, request, slots, words;
    } cases[] = {{v::cast_set_anim_request_slot, v::cast_request_anim, 0x801E0660, 0x801E06D8},
                 {v::cast_set_transition_request_slot, v::cast_request_anim_transition, 0x801E0700, 0x801E0778}};
    for (const Case& c : cases) {
        // Cleared in each pass, so the second request cannot pass on the address that the first
        // one left here.
        mem().u32(w, 0);
        run(c.set, 3, w);
        // The third and fourth arguments are wider than their fields: 0x10005 and 0x20006 are
        // stored as the halfwords 5 and 6, the upper bits being dropped.
        EXPECT_EQ(run_args(c.request, {3, 0x00A1B2C3, 0x10005, 0x20006, f32_of(1.5f)}), 1u);
        const uint32_t slot = c.slots + 36;
        EXPECT_EQ(mem().u32(w), slot);
        EXPECT_EQ((std::vector<uint32_t>{mem().u32(slot), mem().u16(slot + 4), mem().u16(slot + 6), mem().u32(slot + 8)}),
                  (std::vector<uint32_t>{0x00A1B2C3, 5, 6, f32_of(1.5f)}));
        // Actor 4 has no registered word: the slot is filled, nothing is stored at 0.
        mem().u32(c.words + 16, 0);
        // The request still answers 1 without a registered word; actor 4's slot is at 4 * 12 = 48
        // and its word at 4 * 4 = 16.
        EXPECT_EQ(run_args(c.request, {4, 7, 0, 0, 0}), 1u);
        EXPECT_EQ(mem().u32(c.slots + 48), 7u);
    }
    EXPECT_EQ(0x801E0660u + 36, 0x801E0684u);
}

TEST_F(CastManager, SlotsResetClearsTheTwentyWordsOnly) {
    // The range is 0x140 bytes: ten 12-byte slots and ten words for requests, then the same for
    // transitions, 2 * (120 + 40) = 320. The 0x55 pattern shows which bytes the reset touched; the
    // slots must keep it, as only the pointers to them are dropped.
    mem().fill(0x801E0660, 0x801E07A0 - 0x801E0660, 0x55);
    run(v::cast_request_slots_reset);
    for (uint32_t n = 0; n < 10; ++n) {
        EXPECT_EQ(mem().u32(cast::kRequestWords + 4 * n), 0u);
        EXPECT_EQ(mem().u32(cast::kTransitionWords + 4 * n), 0u);
        EXPECT_EQ(mem().u32(cast::kRequests + 12 * n), 0x55555555u);
        EXPECT_EQ(mem().u32(cast::kTransitions + 12 * n + 8), 0x55555555u);
    }
}

// Actor 6 has its own state word. Five runs answer 0, 0, 1, 0, 0: the 1 comes once, on the third,
// and does not return by itself. After the reset the same arguments give 0, 0, 1, 0 again.
TEST_F(CastManager, TwoStepAnswersOncePerRunUntilItsStateIsReset) {
    neighbour(v::cast_request_anim, 1);
    neighbour(v::cast_request_anim_transition, 1);
    neighbour(kRoutines, 1);
    neighbour(kRoutines + 0x10, 0);
    const std::initializer_list<uint32_t> args = {6, kRoutines, 0xA1, 1, 2, 0, kRoutines + 0x10, 0xB2, 3, 4, 0};
    // Actor 5's word holds 9 as a guard: the reset must clear the word of the actor it is given
    // and leave the neighbouring one alone.
    mem().u32(cast::kTwoStepStates + 4 * 6, 0).u32(cast::kTwoStepStates + 4 * 5, 9);
    std::vector<uint32_t> results;
    for (int i = 0; i < 5; ++i) results.push_back(run_args(v::cast_anim_two_step, args));
    run(v::cast_anim_two_step_reset, 6);
    EXPECT_EQ(mem().u32(cast::kTwoStepStates + 4 * 6), 0u);
    EXPECT_EQ(mem().u32(cast::kTwoStepStates + 4 * 5), 9u);
    for (int i = 0; i < 4; ++i) results.push_back(run_args(v::cast_anim_two_step, args));
    EXPECT_EQ(results, (std::vector<uint32_t>{0, 0, 1, 0, 0, 0, 0, 1, 0}));
}

// Plants one animator record and one sequence after running the real reset, which has to come
// first or it could wipe what is planted. Each test then changes single fields of the record
// before ticking.
class Animators : public CastManager {
protected:
    // Animator numbers count from 1, so number 2 is one record past the start of the table.
    static constexpr uint32_t kRecord = animator::kRecords + animator::kSize;  // number 2
    Animators() {
        run(v::part_animators_reset);
        mem().u32(kObject + 0x24, kParts).u32(cast::kAnimatorSequences + 4, kSequence);
        // A sequence is a list of pairs, pose and frame count, closed by a pose of -1.
        mem().words(kSequence, {0, 3, 1, 1, 0xFFFFFFFF, 0});
        // After the object come four pairs of kind and entry: variant 0 has {320, 2} for pose 0
        // and {320, 6} for pose 1, variant 1 has {321, 3} and {321, 7}. The expected calls in the
        // tests below are read from these pairs.
        mem().words(kRecord, {kObject, 320, 2, 320, 6, 321, 3, 321, 7, 1, 1, 0, 1, 0, 0, 0xFFFFFFFF, 0});
        one_ = &neighbour(gv::set_root_part_entry_pointer);
    }
    gametest::Fake* one_ = nullptr;
};

// {0, 3}, {1, 1}, {-1}: frame 1 loads, frames 2-4 pose 0, frame 5 loads, frame 6 pose 1, frame 7 loads the first again.
TEST_F(Animators, TickPlaysTheSequenceFrameByFrame) {
    // The record as it stands after each tick. Loading an entry takes a tick of its own in which
    // nothing is applied, so an entry of 3 frames lasts 4 ticks. When the countdown reaches 0
    // running drops to 0, and the next tick loads the entry at next; at the -1 it wraps to entry
    // 0.
    struct Frame {
        int32_t applied_entry;  // -1: nothing applied this frame
        uint32_t pose, next, running, frames;
    } frames[] = {{-1, 0, 1, 1, 3}, {2, 0, 1, 1, 2}, {2, 0, 1, 1, 1}, {2, 0, 1, 0, 0},
                  {-1, 1, 2, 1, 1}, {6, 1, 2, 0, 0}, {-1, 0, 1, 1, 3}, {2, 0, 1, 1, 2}};
    int n = 1;
    for (const Frame& f : frames) {
        // The fake collects calls over the whole sequence, so each frame compares against the
        // count just before its tick.
        const std::size_t before = one_->count();
        run(v::part_animator_tick, 2);
        if (f.applied_entry < 0) {
            EXPECT_EQ(one_->count(), before) << "frame " << n;
        } else {
            ASSERT_EQ(one_->count(), before + 1) << "frame " << n;
            EXPECT_EQ(args3(one_->calls().back()),
                      (std::vector<uint32_t>{kObject, 320, static_cast<uint32_t>(f.applied_entry)}));
        }
        EXPECT_EQ((std::vector<uint32_t>{mem().u32(kRecord + animator::pose), mem().u32(kRecord + animator::next),
                                         mem().u32(kRecord + animator::running), mem().u32(kRecord + animator::frames)}),
                  (std::vector<uint32_t>{f.pose, f.next, f.running, f.frames}))
            << "frame " << n;
        ++n;
    }
}

TEST_F(Animators, TickWaitsForPartsUsesTheVariantAndTargetAndStopsWhenInactive) {
    auto& two = neighbour(gv::set_root_part_entry_pointer2);
    // Variant 7 has no pairs of its own: any nonzero variant here is expected to use those of
    // variant 1. Target 2 sends the pose to the second pointer routine, so the first must stay
    // uncalled to the end.
    mem().u32(kRecord + animator::target, 2).u32(kRecord + animator::variant, 7);
    run(v::part_animator_tick, 2);  // loads
    mem().u32(kObject + 0x24, 0);
    run(v::part_animator_tick, 2);  // no parts: the frame is not counted
    EXPECT_EQ(mem().u32(kRecord + animator::frames), 3u);
    EXPECT_EQ(two.count(), 0u);
    mem().u32(kObject + 0x24, kParts);
    run(v::part_animator_tick, 2);
    ASSERT_EQ(two.count(), 1u);
    EXPECT_EQ(args3(two.calls()[0]), (std::vector<uint32_t>{kObject, 321, 3}));  // variant 1, pose 0
    // An inactive animator neither applies a pose nor counts down: frames stays at the 2 left by
    // the tick before.
    mem().u32(kRecord + animator::active, 0);
    run(v::part_animator_tick, 2);
    EXPECT_EQ(two.count(), 1u);
    EXPECT_EQ(mem().u32(kRecord + animator::frames), 2u);
    EXPECT_EQ(one_->count(), 0u);
}

// An entry of 0 frames never ends: its countdown runs below 0.
TEST_F(Animators, AnEntryOfZeroFramesKeepsRunning) {
    // The first tick loads pose 1 with a count of 0 and the other four apply it, taking the count
    // from 0 to -4. The decrement comes before the test for the end, so the count passes 0 without
    // being seen there.
    mem().words(kSequence, {1, 0, 0xFFFFFFFF, 0});
    for (int i = 0; i < 5; ++i) run(v::part_animator_tick, 2);
    EXPECT_EQ(mem().u32(kRecord + animator::running), 1u);
    EXPECT_EQ(mem().u32(kRecord + animator::frames), static_cast<uint32_t>(-4));
    EXPECT_EQ(one_->count(), 4u);
}

TEST_F(Animators, SetActiveNeedsPartsAndZeroAppliesPoseZero) {
    struct Case {
        uint32_t parts, variant, value, active;
        std::vector<uint32_t> applied;  // kind, entry
    } cases[] = {{0, 0, 0, 1, {}},               // no parts: nothing changes
                 {kParts, 0, 5, 5, {}},          // a value is stored
                 {kParts, 0, 0, 0, {320, 2}},    // 0: pose 0 of variant 0
                 {kParts, 1, 0, 0, {321, 3}}};   // 0: pose 0 of variant 1
    for (const Case& c : cases) {
        auto& one = neighbour(gv::set_root_part_entry_pointer);
        // Active is preset to 1 so that the outcomes differ: 1 means the call was ignored, 5 or 0
        // that the value was stored.
        mem().u32(kObject + 0x24, c.parts).u32(kRecord + animator::active, 1).u32(kRecord + animator::variant, c.variant);
        run(v::part_animator_set_active, 2, c.value);
        EXPECT_EQ(mem().u32(kRecord + animator::active), c.active);
        if (c.applied.empty()) {
            EXPECT_EQ(one.count(), 0u);
        } else {
            ASSERT_EQ(one.count(), 1u);
            EXPECT_EQ((std::vector<uint32_t>{one.calls()[0].a[1], one.calls()[0].a[2]}), c.applied);
        }
    }
}

}  // namespace cast_manager_test
