// The actor records' look-up, command dispatch, reset, script steps and resume,
// and the hand-over lists' routines against their contracts.
#include <map>

#include "tests/game/script_library/library_fixture.h"

namespace actor_handover_test {

namespace sl = game::script_library;
namespace v = sl::vram;
using namespace sl;

constexpr uint32_t kBuffer = 0x80390000;

class Actors : public gametest::LibraryTest {
protected:
    Actors() { fake_actor_records(); }
};

TEST_F(Actors, RecordGetAnswersActorsUpToEight) {
    struct Case {
        uint32_t n, result, stored;
    } cases[] = {{0, 1, kActorRecords}, {8, 1, kActorRecords + 0x1000}, {9, 0, 0xAAAA}, {100, 0, 0xAAAA}};
    for (const Case& c : cases) {
        // The marker is written again for each row, so a refused actor number shows as a buffer
        // left untouched.
        mem().u32(kBuffer, 0xAAAA);
        EXPECT_EQ(run(v::actor_record_get, c.n, kBuffer), c.result) << c.n;
        EXPECT_EQ(mem().u32(kBuffer), c.stored) << c.n;
    }
}

TEST_F(Actors, RunCommandCopiesThePendingCommandAndDispatchesItsWord) {
    const uint32_t table = 0x80391000;
    std::map<uint32_t, gametest::Fake*> fakes;
    for (uint32_t e = 0; e < 4; ++e) {
        mem().u32(table + 4 * e, kRoutines + 0x10 * e);
        // The handlers answer 77 and 5 while the rows expect 1, which shows that the dispatcher
        // does not pass on its handler's result.
        fakes[kRoutines + 0x10 * e] = &neighbour(kRoutines + 0x10 * e, 77);
    }
    for (uint32_t h : {v::actor_run_scripts, v::actor_suspend_script, v::actor_resume_script, v::actor_command_idle})
        fakes[h] = &neighbour(h, 5);
    struct Case {
        // A built-in handler receives the actor number and the command buffer. A table handler
        // receives the upper half of argument A, 0xBEEF from 0xBEEF0011, and the whole of argument
        // B. The entry is the word's upper half less 5, so both 0x00070000 and 0x00078000 reach
        // entry 2, at kRoutines + 0x20.
        uint32_t word, result, handler, a0, a1;
    } cases[] = {{0x00010000, 1, v::actor_run_scripts, 6, kBuffer},
                 {0x00020000, 1, v::actor_suspend_script, 6, kBuffer},
                 {0x00030000, 1, v::actor_resume_script, 6, kBuffer},
                 {0x00040000, 1, v::actor_command_idle, 6, kBuffer},
                 {0x00050000, 1, kRoutines, 0xBEEF, 0x12345678},
                 {0x00070000, 1, kRoutines + 0x20, 0xBEEF, 0x12345678},
                 {0x00078000, 1, kRoutines + 0x20, 0xBEEF, 0x12345678},
                 {0x00018000, 0, 0, 0, 0},
                 {0x00000000, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        init_actor(6);
        // Planted straight into the record, because giving the command would apply precedence and
        // refuse words not above the idle command left by init_actor.
        mem().words(record(6) + actor::command, {c.word, 0xBEEF0011, 0x12345678});
        clear_order();
        EXPECT_EQ(run(v::actor_run_command, table, 6, kBuffer), c.result) << std::hex << c.word;
        EXPECT_EQ(mem().u32(kBuffer), c.word);
        EXPECT_EQ(mem().u32(kBuffer + 4), 0xBEEF0011u);
        std::vector<uint32_t> expect = {v::actor_command_get};
        if (c.handler) expect.push_back(c.handler);
        EXPECT_EQ(order(), expect) << std::hex << c.word;
        // Rows without a handler stop here, since looking up address 0 in the map would insert a
        // null pointer and the next line would follow it.
        if (!c.handler) continue;
        ASSERT_FALSE(fakes[c.handler]->calls().empty()) << std::hex << c.word;
        // The fakes live through all rows and entry 2 is called by two of them, so the latest call
        // is the one that belongs to this row.
        const auto& call = fakes[c.handler]->calls().back();
        EXPECT_EQ(call.a[0], c.a0);
        EXPECT_EQ(call.a[1], c.a1);
    }
}

TEST_F(Actors, ActorBitShiftsOneAndMinusOneGivesNothing) {
    // The shift count wraps at 32, so 32 gives bit 0 again. Minus one is a case of its own:
    // wrapped, it would be a shift by 31 and give 0x80000000, not 0.
    const std::pair<uint32_t, uint32_t> cases[] = {{0, 1}, {8, 0x100}, {31, 0x80000000}, {32, 1}, {0xFFFFFFFF, 0}};
    for (const auto& [n, bit] : cases) EXPECT_EQ(run(v::actor_bit, n), bit) << n;
}

TEST_F(Actors, InitAllResetsActorsZeroToEightInOrder) {
    EXPECT_EQ(run(v::actor_records_init_all), 1u);
    // The log holds addresses without arguments, so it proves nine calls; the loop below shows
    // which records they reached.
    std::vector<uint32_t> expect(9, v::actor_record_init);
    EXPECT_EQ(order(), expect);
    for (uint32_t n = 0; n < 9; ++n) EXPECT_EQ(command_word(n), command::kIdle);
}

TEST_F(Actors, ResumeRestoresTheSlotsSavedStepAndForcesRun) {
    init_actor(3);
    const uint32_t slot = record(3) + actor::slot_at(4);
    mem().u32(slot + actor::slot_step, 20).u32(slot + actor::slot_saved, 12);
    // The slot is the upper half of argument A: 0x00040000 selects slot 4, the one prepared above.
    mem().words(kBuffer, {command::kResume, 0x00040000, 0});
    EXPECT_EQ(run(v::actor_resume_script, 3, kBuffer), 1u);
    EXPECT_EQ(slot_step(3, 4), 12);
    EXPECT_EQ(command_word(3), command::kRun);  // forced over idle
}

// Scripts of actor 2 in scene 3, cut 1: two slots whose step routines answer
// 5 and 9; slot 1's step 9 is the phase's checkpoint.
class Scripts : public Actors {
protected:
    // Base of the planted tables: scene 3 leads to +0, cut 1 to +0x100, and actor 2 to the slot
    // list at +0x200. That list names one step table per slot, +0x300 and +0x400, and ends with a
    // zero.
    static constexpr uint32_t kTables = 0x80392000;
    Scripts() {
        mem().u32(director::kSceneNumber, 3).u32(director::kCutNumber, 1);
        mem().u32(actor::kStepTables + 4 * 3, kTables);
        mem().u32(kTables + 4 * 1, kTables + 0x100);
        mem().u32(kTables + 0x100 + 4 * 2, kTables + 0x200);
        mem().words(kTables + 0x200, {kTables + 0x300, kTables + 0x400, 0});
        // Slot 0 starts at step 0 and moves to 5, so both entries need a routine for a test that
        // runs the scripts twice.
        mem().u32(kTables + 0x300 + 4 * 0, kRoutines).u32(kTables + 0x300 + 4 * 5, kRoutines);
        mem().u32(kTables + 0x400 + 4 * 7, kRoutines + 0x10);
        steps_ = {&neighbour(kRoutines, 5), &neighbour(kRoutines + 0x10, 9)};
        // Must come before the slot's step is planted, because it zeroes the step of every slot.
        init_actor(2);
        mem().u32(record(2) + actor::slot_at(1) + actor::slot_step, 7);
        mem().words(record(2) + actor::command, {command::kRun, 0x00340000, 0x56});
        mem().words(kBuffer, {command::kRun, 0x00340000, 0x56});
        // One phase of kind 3, then the end marker.
        mem().u32(handover::kPhaseLists + 4 * 3, kTables + 0x500);
        // Phase records are 32 bytes apart, so the end marker written at +0x620 is the record of
        // phase number 1.
        mem().u32(kTables + 0x500 + 4 * 1, kTables + 0x600);
        mem().u32(kTables + 0x600 + phase::kind, 3).u32(kTables + 0x620 + phase::kind, 0xFFFFFFFF);
        for (uint32_t i = 0; i < 32; ++i) mem().words(handover::kCheckpoints + 12 * i, {0xFFFFFFFF, 0xFFFFFFFF, 0});
        neighbour(v::phase_is_checkpoint, [this](uint8_t*, vuderu_context* c) {
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            // The fifth and sixth arguments lie on the stack, above the 16 bytes that the calling
            // convention reserves for the four register arguments.
            const uint32_t slot = mem().u32(sp + 0x10), step = mem().u32(sp + 0x14);
            const bool hit = c->r5 == 3 && c->r6 == 1 && c->r7 == 2 && slot == 1 && step == 9;
            if (hit) mem().u32(static_cast<uint32_t>(c->r4), 3);
            c->r2 = hit ? 1 : 0;
        });
        // It really fills the first free record, since the second run in the phase test has to
        // find the checkpoint listed. With all 32 in use it adds nothing.
        neighbour(v::checkpoint_add, [this](uint8_t*, vuderu_context* c) {
            for (uint32_t i = 0; i < 32; ++i)
                if (mem().u32(handover::kCheckpoints + 12 * i) == 0xFFFFFFFF) {
                    mem().words(handover::kCheckpoints + 12 * i, {static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5), 0});
                    break;
                }
        });
    }
    std::vector<gametest::Fake*> steps_;
};

TEST_F(Scripts, CueModeStoresEveryReturnedStepWithTheCommandsArguments) {
    mem().u32(director::kModeCues, 1);
    EXPECT_EQ(run(v::actor_run_scripts, 2, kBuffer), 1u);
    EXPECT_EQ(slot_step(2, 0), 5);
    EXPECT_EQ(slot_step(2, 1), 9);
    // The exact list also shows that cue mode never asks whether a step is a checkpoint.
    EXPECT_EQ(order(), (std::vector<uint32_t>{kRoutines, kRoutines + 0x10}));
    for (const auto* f : steps_) {
        ASSERT_EQ(f->calls().size(), 1u);
        // The step routines get the upper half of argument A, so 0x00340000 arrives as 0x34, and
        // argument B unchanged.
        EXPECT_EQ(f->calls()[0].a[0], 0x34u);
        EXPECT_EQ(f->calls()[0].a[1], 0x56u);
    }
}

TEST_F(Scripts, PhaseModeHoldsACheckpointStepAndListsItOnce) {
    mem().u32(director::kModeCues, 0);
    run(v::actor_run_scripts, 2, kBuffer);
    EXPECT_EQ(slot_step(2, 0), 5);
    EXPECT_EQ(slot_step(2, 1), 7);  // held
    // Each step routine runs first, and the step it returns is what gets tested. Slot 0's 5 is no
    // checkpoint and is stored; slot 1's 9 is one, so the slot stays at 7 and the pair of actor 2
    // and slot 1 is listed.
    EXPECT_EQ(order(), (std::vector<uint32_t>{kRoutines, v::phase_is_checkpoint, kRoutines + 0x10,
                                              v::phase_is_checkpoint, v::checkpoint_add}));
    EXPECT_EQ(mem().u32(handover::kCheckpoints), 2u);
    EXPECT_EQ(mem().u32(handover::kCheckpoints + 4), 1u);
    clear_order();
    // Slot 0 now runs from step 5, while the held slot 1 calls the routine of step 7 again and
    // returns 9 once more.
    run(v::actor_run_scripts, 2, kBuffer);  // listed already: not added again
    EXPECT_EQ(order(), (std::vector<uint32_t>{kRoutines, v::phase_is_checkpoint, kRoutines + 0x10,
                                              v::phase_is_checkpoint}));
    EXPECT_EQ(mem().u32(handover::kCheckpoints + 12), 0xFFFFFFFFu);
}

TEST_F(Scripts, AfterTheLastPhaseNoStepIsStoredAndWithoutAListNothingRuns) {
    // Phase number 1 selects the end marker. The call still answers 1, but the slots keep their
    // starting steps 0 and 7.
    mem().u32(director::kModeCues, 0).u32(handover::kPhaseNumber, 1);
    EXPECT_EQ(run(v::actor_run_scripts, 2, kBuffer), 1u);
    EXPECT_EQ(slot_step(2, 0), 0);
    EXPECT_EQ(slot_step(2, 1), 7);
    clear_order();
    EXPECT_EQ(run(v::actor_run_scripts, 3, kBuffer), 0u);  // actor 3 has no list
    EXPECT_TRUE(order().empty());
    mem().u32(director::kCutNumber, 5);  // nor has cut 5
    EXPECT_EQ(run(v::actor_run_scripts, 2, kBuffer), 0u);
}

class Handover : public gametest::LibraryTest {
protected:
    Handover() {
        fake_actor_records();
        for (uint32_t i = 0; i < 32; ++i) {
            // In both lists the last word is the done flag: at +8 in a checkpoint of 12 bytes and
            // at +12 in a step wait of 16.
            mem().words(handover::kCheckpoints + 12 * i, {0xFFFFFFFF, 0xFFFFFFFF, 0});
            mem().words(handover::kStepWaits + 16 * i, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0});
        }
        // Both answer 0 and serve only to appear in the call order, so a result of 1 from their
        // callers cannot come from them.
        neighbour(v::checkpoints_noop);
        neighbour(v::step_waits_noop);
    }
    uint32_t checkpoint(uint32_t i) { return handover::kCheckpoints + 12 * i; }
    uint32_t wait(uint32_t i) { return handover::kStepWaits + 16 * i; }
};

TEST_F(Handover, SignalTakeAnswersTheWordAndClearsIt) {
    for (uint32_t value : {0u, 1u, 0x80u}) {
        mem().u32(handover::kSignals + 4 * 5, value);
        EXPECT_EQ(run(v::actor_signal_take, 5), value);
        EXPECT_EQ(mem().u32(handover::kSignals + 4 * 5), 0u);
    }
}

TEST_F(Handover, CheckpointsAreSetDoneListedAndAllDone) {
    EXPECT_EQ(run(v::checkpoints_all_done), 1u);  // none used
    // Records 1 and 4 hold the same pair on purpose, to show that marking it done stops at the
    // first match. Gaps between used records are allowed.
    mem().words(checkpoint(1), {2, 1, 0}).words(checkpoint(4), {2, 1, 0}).words(checkpoint(6), {0, 3, 1});
    EXPECT_EQ(run(v::checkpoint_listed, 2, 1), 1u);
    EXPECT_EQ(run(v::checkpoint_listed, 2, 3), 0u);
    EXPECT_EQ(run(v::checkpoints_all_done), 0u);
    run(v::checkpoint_set_done, 2, 1);
    EXPECT_EQ(mem().u32(checkpoint(1) + 8), 1u);
    EXPECT_EQ(mem().u32(checkpoint(4) + 8), 0u);  // only the first
    EXPECT_EQ(run(v::checkpoints_all_done), 0u);
    mem().u32(checkpoint(4) + 8, 1);
    clear_order();
    EXPECT_EQ(run(v::checkpoints_all_done), 1u);
    EXPECT_EQ(order(), std::vector<uint32_t>{v::checkpoints_noop});
}

TEST_F(Handover, StepWaitsTakeStepsFromRegistersThenTheStack) {
    // The first argument is the number of steps. Steps 10 to 12 travel in the remaining registers,
    // 13 and 14 on the stack, and record k receives step 10 + k.
    run_args(v::step_wait_set_steps, {5, 10, 11, 12, 13, 14});
    for (uint32_t k = 0; k < 5; ++k) EXPECT_EQ(mem().u32(wait(k) + 8), 10 + k);
    EXPECT_EQ(mem().u32(wait(5) + 8), 0xFFFFFFFFu);
    // A count of 0 stores nothing, so 99 must not reach record 0.
    run(v::step_wait_set_steps, 0, 99);
    EXPECT_EQ(mem().u32(wait(0) + 8), 10u);
}

TEST_F(Handover, StepWaitsSetDoneCountAndAllDone) {
    mem().words(wait(0), {1, 2, 3, 0}).words(wait(3), {4, 5, 6, 1}).u32(handover::kStepWaitCount, 2);
    EXPECT_EQ(run(v::step_waits_count), 2u);
    EXPECT_EQ(run(v::step_waits_all_done), 0u);
    // The record is found by its first two words, here 1 and 2; the step, 3, is not passed.
    run(v::step_wait_set_done, 1, 2);
    EXPECT_EQ(mem().u32(wait(0) + 12), 1u);
    EXPECT_EQ(run(v::step_waits_all_done), 1u);
}

TEST_F(Handover, StepWaitDoneTestsEveryUsedRecordOfTheThirtyTwo) {
    std::vector<std::vector<uint32_t>> asked;
    uint32_t unreached_slot = 99;
    neighbour(v::step_reached, [&](uint8_t*, vuderu_context* c) {
        asked.push_back({static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5), static_cast<uint32_t>(c->r6)});
        c->r2 = c->r5 == unreached_slot ? 0 : 1;
    });
    EXPECT_EQ(run(v::step_wait_done), 0u);  // count 0
    EXPECT_TRUE(asked.empty());
    // The count is 1 although two records are in use, the last at index 31. A count other than
    // zero opens the scan but does not limit it.
    mem().words(wait(2), {1, 4, 7, 0}).words(wait(31), {3, 0, 2, 0}).u32(handover::kStepWaitCount, 1);
    EXPECT_EQ(run(v::step_wait_done), 1u);
    EXPECT_EQ(asked, (std::vector<std::vector<uint32_t>>{{1, 4, 7}, {3, 0, 2}}));
    unreached_slot = 4;
    clear_order();
    EXPECT_EQ(run(v::step_wait_done), 0u);
    // Record 2 fails first, yet record 31 is still asked, so a failure does not end the scan
    // early.
    EXPECT_EQ(order(), (std::vector<uint32_t>{v::step_reached, v::step_reached, v::step_waits_noop}));
}

TEST_F(Handover, StepNotPassedComparesTheSlotsStepSigned) {
    init_actor(4);
    mem().u32(record(4) + actor::slot_at(2) + actor::slot_step, 7);
    // The answer is 1 while the slot's step is at or below the given one. With 7 stored, -1 gives
    // 0; an unsigned comparison would take it for a huge step and give 1.
    const std::pair<int32_t, uint32_t> cases[] = {{7, 1}, {8, 1}, {6, 0}, {-1, 0}};
    for (const auto& [step, result] : cases) EXPECT_EQ(run(v::step_not_passed, 4, 2, step), result) << step;
    // The reverse case: a stored -1 lies below 0 only when compared signed.
    mem().u32(record(4) + actor::slot_at(2) + actor::slot_step, 0xFFFFFFFF);
    EXPECT_EQ(run(v::step_not_passed, 4, 2, 0), 1u);
    EXPECT_EQ(run(v::step_not_passed, 9, 2, 100), 0u);  // no record past actor 8
}

TEST_F(Handover, PhaseKindReadsTheCurrentPhaseRecord) {
    const uint32_t cuts = 0x80393000, phases = 0x80393100;
    mem().u32(handover::kPhaseLists + 4 * 7, cuts).u32(cuts + 4 * 2, phases);
    // The kind is at +4 of each 32-byte record, so phase number 1 reads offset 36 and finds 5. The
    // end marker is returned as it stands.
    mem().u32(phases + 4, 0).u32(phases + 32 + 4, 5).u32(phases + 64 + 4, 0xFFFFFFFF);
    const std::pair<uint32_t, uint32_t> cases[] = {{0, 0}, {1, 5}, {2, 0xFFFFFFFF}};
    for (const auto& [number, kind] : cases) {
        mem().u32(handover::kPhaseNumber, number);
        EXPECT_EQ(run(v::phase_kind, 7, 2), kind) << number;
    }
    EXPECT_EQ(run(v::phase_kind, 7, 3), 0xFFFFFFFFu);  // a cut without phases: reported, the end
    EXPECT_EQ(run(v::phase_kind, 8, 0), 0xFFFFFFFFu);  // a scene without a cut table
}

}  // namespace actor_handover_test
