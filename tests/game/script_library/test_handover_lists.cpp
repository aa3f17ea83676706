// The hand-over structures against the library's own routines: signal masks,
// the checkpoint list, the step wait list with the actors' steps, and a cut's
// script phases (checkpoints reached, release, time and mask).
#include <vector>

#include "tests/game/script_library/library_fixture.h"

namespace handover_lists_test {

namespace sl = game::script_library;
namespace v = sl::vram;
using namespace sl;

// Base of the scratch area where the tests lay out the tables the routines read; the later
// fixtures place theirs at fixed offsets up to +0x600, so a new table must not overlap those.
constexpr uint32_t kData = 0x80392000;

// Empties the three structures through the library's own resets before each test, so counts and
// free records start from a known state.
class HandoverLists : public gametest::LibraryTest {
protected:
    HandoverLists() {
        run(v::checkpoints_reset);
        run(v::step_waits_reset);
        run(v::actor_signals_reset);
    }
    // A checkpoint record is three words, 12 bytes: actor, slot and the done word. A free record
    // reads -1, -1, 0.
    uint32_t checkpoint(uint32_t i, uint32_t w) { return mem().u32(handover::kCheckpoints + 12 * i + 4 * w); }
    // Writes the step word directly, without running a script, so a test can put a slot on
    // whatever step it needs.
    void set_step(uint32_t n, uint32_t slot, uint32_t step) {
        mem().u32(record(n) + actor::slot_at(slot) + actor::slot_step, step);
    }
};

// Taking is all or nothing: on success the masked signals go back to 0, and on failure the ones
// that were set stay set. With mask 0x005 and only actor 0 set, the answer is 0 and actor 0's word
// is still 1.
TEST_F(HandoverLists, SignalMasksAreTakenOnlyWhenEveryMaskedSignalIsSet) {
    struct Case {
        std::vector<uint32_t> set;  // actors whose signal word is 1
        uint32_t other_word;        // word of actor 2 when not in `set` (bit 0 decides)
        uint32_t mask, result;
        std::vector<uint32_t> after;  // the nine words after
    } cases[] = {
        {{0, 2}, 0, 0x005, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{0}, 0, 0x005, 0, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{0}, 2, 0x005, 0, {1, 0, 2, 0, 0, 0, 0, 0, 0}},  // bit 0 clear counts as not set
        {{0}, 3, 0x005, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{4}, 0, 0x000, 1, {0, 0, 0, 0, 1, 0, 0, 0, 0}},  // a mask of 0
        {{0, 2, 8}, 0, 0xE05, 1, {0, 0, 0, 0, 0, 0, 0, 0, 1}},  // bits above 8 ignored
        {{8}, 0, 0x100, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        run(v::actor_signals_reset);
        // Actor 2's word, at offset 4 * 2. It is written before the set calls, so a case that
        // lists actor 2 in `set` overwrites it with 1.
        mem().u32(handover::kSignals + 8, c.other_word);
        for (uint32_t n : c.set) run(v::actor_signal_set, n);
        // Mask 0xE05 holds bits 0, 2, 9, 10 and 11. Bit 8 is clear, which is why actor 8's signal
        // survives that case, while mask 0x100 takes it.
        EXPECT_EQ(run(v::actor_signals_take_all, c.mask), c.result) << std::hex << c.mask;
        std::vector<uint32_t> words;
        for (uint32_t n = 0; n < 9; ++n) words.push_back(mem().u32(handover::kSignals + 4 * n));
        EXPECT_EQ(words, c.after) << std::hex << c.mask;
    }
    run(v::actor_signal_set, 5);
    run(v::actor_signal_clear, 5);
    EXPECT_EQ(mem().u32(handover::kSignals + 20), 0u);
}

TEST_F(HandoverLists, CheckpointsAddTwiceRemoveOnceAndAFullListDrops) {
    auto& noop = neighbour(v::checkpoints_noop);
    EXPECT_EQ(run(v::checkpoints_any), 0u);
    run(v::checkpoint_add, 3, 1);
    run(v::checkpoint_add, 3, 1);
    EXPECT_EQ(run(v::checkpoints_count), 2u);
    EXPECT_EQ(run(v::checkpoints_any), 1u);
    EXPECT_EQ(checkpoint(1, 0), 3u);
    run(v::checkpoint_set_done, 3, 1);
    // Both records hold (3, 1) here; the first one carries the mark.
    EXPECT_EQ(checkpoint(0, 2), 1u);
    run(v::checkpoint_clear_done, 3, 1);
    EXPECT_EQ(checkpoint(0, 2), 0u);
    // A remove that finds no match leaves the count alone but still calls the no-op, which the
    // total below includes.
    run(v::checkpoint_remove, 4, 1);  // unlisted: nothing
    EXPECT_EQ(run(v::checkpoints_count), 2u);
    run(v::checkpoint_remove, 3, 1);
    EXPECT_EQ(run(v::checkpoints_count), 1u);
    // Removing frees the record in place: the later one is not moved down, so the list can have
    // holes and the count is not an end index.
    EXPECT_EQ((std::vector<uint32_t>{checkpoint(0, 0), checkpoint(0, 1), checkpoint(0, 2)}),
              (std::vector<uint32_t>{0xFFFFFFFF, 0xFFFFFFFF, 0}));
    EXPECT_EQ(run(v::checkpoint_listed, 3, 1), 1u) << "the second record";
    run(v::checkpoint_add, 6, 0);  // takes the freed first record
    EXPECT_EQ(checkpoint(0, 0), 6u);
    // Two records are in use, so 30 of these 31 adds bring the list to 32 and the last, (7, 30),
    // already finds no room.
    for (uint32_t i = 0; i < 31; ++i) run(v::checkpoint_add, 7, i);
    EXPECT_EQ(run(v::checkpoints_count), 32u);
    // The word just past the 32nd record, saved to show that an add to a full list does not write
    // beyond it.
    const uint32_t after = mem().u32(handover::kCheckpoints + 12 * 32);
    run(v::checkpoint_add, 8, 8);
    EXPECT_EQ(run(v::checkpoints_count), 32u) << "the 33rd is dropped";
    EXPECT_EQ(mem().u32(handover::kCheckpoints + 12 * 32), after);
    EXPECT_EQ(run(v::checkpoint_listed, 8, 8), 0u);
    // 35 adds (2 + 1 + 31 + 1) and 2 removes make 37, the dropped adds and the unlisted remove
    // included.
    EXPECT_EQ(noop.calls().size(), 37u) << "after every add and remove";
}

TEST_F(HandoverLists, StepReachedIsTheStepOrOnePast) {
    // For step 7 only 7 and 8 count. This is not a "7 or later" test: a script already at 9 is not
    // reached.
    for (const auto& [current, reached] : std::vector<std::pair<uint32_t, uint32_t>>{{6, 0}, {7, 1}, {8, 1}, {9, 0}}) {
        set_step(2, 4, current);
        EXPECT_EQ(run(v::step_reached, 2, 4, 7), reached) << current;
    }
    set_step(2, 4, 0);
    EXPECT_EQ(run(v::step_reached, 2, 4, 0xFFFFFFFF), 1u) << "-1 + 1 is 0";
    EXPECT_EQ(run(v::step_reached, 9, 4, 7), 0u) << "no record for actor 9";
}

TEST_F(HandoverLists, StepWaitsAreDoneWhenBothScriptsAreAtTheirStepOrOnePast) {
    // Two triples of actor, slot and step: actor 1's slot 2 at step 10, and actor 5's slot 0 at
    // step 3.
    mem().words(kData, {1, 2, 10, 5, 0, 3});
    // Nothing to wait for is reported as not done, so the answer 0 alone does not tell an empty
    // list from a pending one.
    EXPECT_EQ(run(v::step_wait_done), 0u) << "an empty list";
    EXPECT_EQ(run(v::step_wait_clear), 1u);
    EXPECT_EQ(run(v::step_wait_set, 2, kData), 1u);
    EXPECT_EQ(run(v::step_waits_count), 2u);
    EXPECT_EQ(run(v::step_waits_any), 1u);
    EXPECT_EQ(run(v::step_wait_listed, 5, 0), 1u);
    EXPECT_EQ(run(v::step_wait_listed, 5, 1), 0u);
    struct Case {
        uint32_t a, b, done;
    } cases[] = {{10, 3, 1}, {11, 4, 1}, {9, 3, 0}, {10, 5, 0}, {12, 4, 0}};
    // Each wait is judged by itself: 11 and 4 pass as one past their steps, while 12 and 4 fail
    // because 12 is two past 10.
    for (const Case& c : cases) {
        set_step(1, 2, c.a);
        set_step(5, 0, c.b);
        EXPECT_EQ(run(v::step_wait_done), c.done) << c.a << " " << c.b;
    }
    run(v::step_wait_set_done, 5, 0);
    // Records here are 16 bytes, the triple followed by a done word at +12; actor 5's wait is the
    // second record.
    EXPECT_EQ(mem().u32(handover::kStepWaits + 16 + 12), 1u);
    run(v::step_wait_clear_done, 5, 0);
    EXPECT_EQ(mem().u32(handover::kStepWaits + 16 + 12), 0u);
    run(v::step_wait_clear);
    EXPECT_EQ(run(v::step_waits_any), 0u);
    EXPECT_EQ(mem().u32(handover::kStepWaits + 8), 0xFFFFFFFFu);
    EXPECT_EQ(run(v::step_wait_set, 0xFFFFFFFF, kData), 1u);
    // The count is stored as given even when nothing is copied; the record still holds the -1 left
    // by the clear above.
    EXPECT_EQ(mem().u32(handover::kStepWaitCount), 0xFFFFFFFFu) << "n below 1 copies nothing";
    EXPECT_EQ(mem().u32(handover::kStepWaits), 0xFFFFFFFFu);
}

TEST_F(HandoverLists, AThirtyThirdStepWaitTripleIsWrittenOverThePhaseNumber) {
    // The triples differ so the last can be recognised: k = 32 gives {5, 32, 132}.
    for (uint32_t k = 0; k < 33; ++k) mem().words(kData + 12 * k, {k % 9, k, 100 + k});
    mem().u32(handover::kPhaseNumber, 2);
    run(v::step_wait_set, 33, kData);
    EXPECT_EQ(handover::kStepWaits + 16 * 32, handover::kPhaseNumber);
    EXPECT_EQ(mem().u32(handover::kPhaseNumber), 32u % 9);
    EXPECT_EQ(mem().u32(handover::kPhaseNumber + 8), 132u);
    EXPECT_EQ(mem().u32(handover::kStepWaitCount), 33u);
}

// Scene 3, cut 1: phase 0 of actors 0 and 3 with one checkpoint each, phase 1
// timed, then the end marker.
class PhaseRecords : public HandoverLists {
protected:
    // Offsets are spaced so the tables do not overlap: cuts, then phase records of 32 bytes, the
    // nine list pointers and the step lists.
    static constexpr uint32_t kCuts = kData, kPhases = kData + 0x40, kLists = kData + 0x100, kSteps = kData + 0x200;
    PhaseRecords() {
        // The lookup goes by scene, then cut: entry 3 leads to the cut table, whose entry 1 leads
        // to the phase records.
        mem().u32(handover::kPhaseLists + 4 * 3, kCuts).u32(kCuts + 4, kPhases);
        // Words in order: list table, kind, number of checkpoints, an unused 0 here, the time as
        // high and low word, and the actor mask. Mask 0b1001 is actors 0 and 3.
        mem().words(kPhases, {kLists, 5, 2, 0, 0, 0, 0b1001, 0});
        mem().words(kPhases + 32, {0, 0, 0, 0, 0x1, 0x2FAF0800, 0b10, 0});
        // Kind -1 is the end marker. Its mask, 0x80, is what the driver leaves in kEndCutMask when
        // the cut ends.
        mem().words(kPhases + 64, {0, 0xFFFFFFFF, 0, 0, 0, 0, 0x80, 0});
        for (uint32_t n = 0; n < 9; ++n) mem().u32(kLists + 4 * n, 0);
        mem().u32(kLists + 0, kSteps).u32(kLists + 12, kSteps + 0x10).u32(kLists + 16, kSteps + 0x20);
        // A step list is indexed by slot and closed by -1.
        mem().words(kSteps, {4, 0xFFFFFFFF});          // actor 0: slot 0's checkpoint is step 4
        mem().words(kSteps + 0x10, {7, 0xFFFFFFFF});   // actor 3: slot 0 at 7
        mem().words(kSteps + 0x20, {1, 2, 0xFFFFFFFF});  // actor 4 (not masked): slots 0 and 1
        run(v::phase_reset);
    }
};

TEST_F(PhaseRecords, TwoMaskedActorsReachNumberTwoButNeverThree) {
    EXPECT_EQ(run(v::cut_has_phases, 3, 1), 1u);
    // Only entry 1 of the cut table is filled in.
    EXPECT_EQ(run(v::cut_has_phases, 3, 0), 0u);
    EXPECT_EQ(run(v::phase_all_checkpoints_reached, 3, 1), 0u);
    run(v::checkpoint_add, 0, 0);
    EXPECT_EQ(run(v::phase_all_checkpoints_reached, 3, 1), 0u);
    run(v::checkpoint_add, 3, 0);
    EXPECT_EQ(run(v::phase_all_checkpoints_reached, 3, 1), 1u) << "actor 4's list is not masked";
    // Only actors 0 and 3 are in the mask, so the number reached stops at 2 even after both of
    // actor 4's checkpoints are listed below.
    mem().u32(kPhases + phase::checkpoints, 3);
    EXPECT_EQ(run(v::phase_all_checkpoints_reached, 3, 1), 0u);
    run(v::checkpoint_add, 4, 0);
    run(v::checkpoint_add, 4, 1);
    EXPECT_EQ(run(v::phase_all_checkpoints_reached, 3, 1), 0u) << "3 is never counted";
    mem().u32(kPhases + phase::lists, 0);
    EXPECT_EQ(run(v::phase_all_checkpoints_reached, 3, 1), 0u) << "without a list table";
}

TEST_F(PhaseRecords, CheckpointStepsOfTheCurrentPhase) {
    const uint32_t result = kData + 0x300;
    struct Case {
        uint32_t actor, slot, step, answer;
    } cases[] = {{0, 0, 4, 1}, {0, 0, 5, 0}, {3, 0, 7, 1}, {1, 0, 4, 0}, {4, 1, 2, 1}};
    for (const Case& c : cases) {
        // A marker value that shows whether the routine wrote its result: it stores the phase's
        // kind, 5, on a match and leaves the word alone otherwise. Actor 4 matches although it is
        // not in the mask.
        mem().u32(result, 0xEEEE);
        EXPECT_EQ(run_args(v::phase_is_checkpoint, {result, 3, 1, c.actor, c.slot, c.step}), c.answer)
            << c.actor << " " << c.step;
        EXPECT_EQ(mem().u32(result), c.answer ? 5u : 0xEEEEu);
    }
}

TEST_F(PhaseRecords, ReleaseMovesEveryListedSlotOntoItsCheckpointAndThePhasesAdvance) {
    EXPECT_EQ(run(v::phase_kind, 3, 1), 5u);
    EXPECT_EQ(run(v::phase_actor_mask, 3, 1), 0b1001u);
    set_step(0, 0, 3);
    set_step(3, 0, 6);
    set_step(4, 1, 0);
    // Slot 2 lies past the end of actor 4's two-entry list, so the release must leave it at 99.
    set_step(4, 2, 99);
    run(v::phase_release_checkpoints, 3, 1, actor::kRecordTable);
    EXPECT_EQ(slot_step(0, 0), 4);
    EXPECT_EQ(slot_step(3, 0), 7);
    EXPECT_EQ(slot_step(4, 0), 1) << "the mask is not consulted";
    EXPECT_EQ(slot_step(4, 1), 2);
    EXPECT_EQ(slot_step(4, 2), 99);
    EXPECT_EQ(run(v::phase_next), 1u);
    EXPECT_EQ(run(v::phase_get), 1u);
    run(v::phase_time, 3, 1);
    // The high word 0x1 and low word 0x2FAF0800 of phase 1 joined into 64 bits.
    EXPECT_EQ(result64(), 0x12FAF0800ull);
    EXPECT_EQ(run(v::phase_actor_mask, 3, 1), 0b10u);
    EXPECT_EQ(run(v::phase_kind, 3, 1), 0u);
    EXPECT_EQ(run(v::phase_all_checkpoints_reached, 3, 1), 0u) << "no list table";
    run(v::phase_next);
    EXPECT_EQ(static_cast<int32_t>(run(v::phase_kind, 3, 1)), -1);
    // After the end marker nothing is released.
    mem().u32(kPhases + 64, kLists);
    // The marker has just been given a list table, so it is its kind, not a missing table, that
    // keeps actor 0 at step 3.
    set_step(0, 0, 3);
    run(v::phase_release_checkpoints, 3, 1, actor::kRecordTable);
    EXPECT_EQ(slot_step(0, 0), 3);
    run(v::phase_reset);
    EXPECT_EQ(run(v::phase_get), 0u);
}

// The phase driver and the actors' scripts together: the scripts of actors 0
// and 3 step on until their checkpoint steps, are held and listed there; when
// both are listed the phase releases them onto their checkpoints and the timed
// phase that follows ends on its time, then the end marker ends the cut.
TEST_F(PhaseRecords, ScriptsAreHeldAtTheirCheckpointsUntilThePhaseReleasesThem) {
    constexpr uint32_t kStepTables = kData + 0x400, kStepTable = kData + 0x500, kStepRoutines = 0x8039B000;
    constexpr uint32_t kBuffer = kData + 0x600;
    for (uint32_t i = 0; i < 12; ++i) {
        neighbour(kStepRoutines + 0x10 * i, i < 10 ? i + 1 : i);  // step i returns i + 1 up to 10
        mem().u32(kStepTable + 4 * i, kStepRoutines + 0x10 * i);
    }
    // Scene 3, cut 1: actors 0 and 3 run one script each.
    mem().u32(actor::kStepTables + 4 * 3, kStepTables).u32(kStepTables + 4, kStepTables + 0x10);
    // A null pointer means the actor has no scripts in this cut.
    for (uint32_t n = 0; n < 9; ++n) mem().u32(kStepTables + 0x10 + 4 * n, 0);
    mem().u32(kStepTables + 0x10, kStepTables + 0x40).u32(kStepTables + 0x10 + 12, kStepTables + 0x40);
    // One script, in slot 0, with 0 closing the list.
    mem().words(kStepTables + 0x40, {kStepTable, 0});
    mem().u32(kPhases + 32 + phase::time, 0).u32(kPhases + 32 + phase::time + 4, 2000000);  // phase 1: 2 s
    mem().u32(director::kSceneNumber, 3).u32(director::kCutNumber, 1).u32(director::kModeCues, 0);
    mem().words(director::kPhaseStartCommand, {0x80010000, 0, 0});
    for (uint32_t n = 0; n < 9; ++n) run(v::actor_record_init, n);
    run(v::scene_clock_reset);
    // With the end routine replaced, the cut number, last cut and mask checked at the end must
    // come from the phase driver itself.
    neighbour(v::event_scene_end_cut);
    // The driver runs before the actors, so scripts released in a frame also step on in that same
    // frame. The clock moves a sixtieth of a second afterwards.
    auto frame = [&] {
        const uint32_t more = run(v::phase_driver_tick);
        for (uint32_t n : {0u, 3u}) run(v::actor_run_command, 0x80391000, n, kBuffer);
        advance_us(16667);
        return more;
    };
    // Frame 1 gives the start command; the scripts run from frame 1 on. Actor 0
    // returns 4 (its checkpoint) from step 3 in frame 4, actor 3 returns 7 in frame 7.
    for (int f = 1; f <= 6; ++f) ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(slot_step(0, 0), 3) << "held before its checkpoint step";
    EXPECT_EQ(slot_step(3, 0), 6);
    EXPECT_EQ(run(v::checkpoints_count), 1u) << "listed once though held three frames";
    EXPECT_EQ(run(v::phase_get), 0u);
    frame();  // frame 7: actor 3 listed too
    EXPECT_EQ(run(v::checkpoints_count), 2u);
    EXPECT_EQ(slot_step(3, 0), 6);
    frame();  // frame 8: both reached: released onto 4 and 7, then they step on
    EXPECT_EQ(run(v::phase_get), 1u);
    // The release sets step 4, then routine 4 runs in the same frame and returns 5; actor 3 goes
    // from 7 to 8 likewise.
    EXPECT_EQ(slot_step(0, 0), 5);
    EXPECT_EQ(slot_step(3, 0), 8);
    EXPECT_EQ(slot_step(4, 0), 1) << "actor 4's listed slots moved too";
    EXPECT_EQ(run(v::checkpoints_count), 0u);
    // Phase 1 is timed: it ends two seconds after the release restarted the clock.
    int frames = 0;
    while (run(v::phase_get) == 1 && frames < 200) frame(), ++frames;
    // 2,000,000 us at 16,667 us a frame is 120 frames, with one frame of leeway for where the
    // comparison falls.
    EXPECT_NEAR(frames, 120, 1);
    // Routine 10 returns its own number, so the script rests there however long the phase lasts.
    EXPECT_EQ(slot_step(0, 0), 10);
    EXPECT_EQ(frame(), 0u) << "the end marker ends the cut";
    EXPECT_EQ(mem().u32(director::kCutNumber), 2u);
    EXPECT_EQ(mem().u32(director::kLastCut), 1u);
    EXPECT_EQ(mem().u32(director::kEndCutMask), 0x80u);
}

}  // namespace handover_lists_test
