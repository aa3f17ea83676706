// The actor script records and commands: start state, command precedence and
// forced words, copy, suspend and resume, against the library's own routines
// (no stand-ins).
#include <vector>

#include "tests/game/script_library/library_fixture.h"

namespace actor_records_test {

namespace sl = game::script_library;
namespace v = sl::vram;
using namespace sl;

constexpr uint32_t kBuffer = 0x80390000;

class ActorRecords : public gametest::LibraryTest {
protected:
    uint32_t cmd(uint32_t n, uint32_t off) { return mem().u32(record(n) + actor::command + off); }
};

TEST_F(ActorRecords, InitWritesTheStartStateAndKeepsTheBytesItDoesNotOwn) {
    const uint32_t r = record(6);
    // Each word holds its own offset, so a word that should have survived can be checked exactly
    // and a stray write shows where it landed.
    for (uint32_t w = 0; w < actor::kRecordSize; w += 4) mem().u32(r + w, 0xA5A50000 + w);
    EXPECT_EQ(run(v::actor_record_init, 6), 1u);
    EXPECT_EQ(mem().u32(r + actor::index), 6u);
    EXPECT_EQ(mem().u32(r + 4), 0xA5A50004u);
    for (uint32_t s = 0; s < actor::kSlots; ++s) {
        const uint32_t at = r + actor::slot_at(s);
        EXPECT_EQ(mem().u32(at + actor::slot_actor), 6u);
        EXPECT_EQ(mem().u32(at + actor::slot_step), 0u);
        EXPECT_EQ(mem().u32(at + actor::slot_saved), 0u);
        // A slot owns only its first three words; at + w - r turns the address back into the
        // record offset that the pattern was built from.
        for (uint32_t w = 0x0C; w < actor::kSlotSize; w += 4) EXPECT_EQ(mem().u32(at + w), 0xA5A50000 + (at + w - r));
    }
    EXPECT_EQ(cmd(6, 0), command::kIdle);
    // The word at 0x1EC held 0xA5A501EC. Argument A is its upper halfword, so clearing that leaves
    // 0x01EC.
    EXPECT_EQ(cmd(6, 4), 0x000001ECu) << "argument A 0, the two carried bytes kept";
    EXPECT_EQ(cmd(6, 8), 0u);
    EXPECT_EQ(mem().u32(r + 0x1F4), 0xA5A501F4u);
    EXPECT_EQ(run(v::actor_record, 6), r);
}

TEST_F(ActorRecords, CommandPrecedenceForcedAndInBetweenWords) {
    // Each row gives a command after the one before; the stored word after it.
    struct Row {
        // A refused command must leave the stored word and both arguments of the row before, so
        // the rows depend on their order and a new one can change what later rows expect.
        uint32_t word, a, b, result, stored, stored_a, stored_b;
    } rows[] = {
        {0x00010000, 0, 0, 0, command::kIdle, 0, 0},                  // run is below idle
        {0x80010000, 0, 0, 1, 0x00010000, 0, 0},                      // forced run
        {0x00010000, 5, 5, 0, 0x00010000, 0, 0},                      // equal is refused
        {0x00018000, 0x00020000, 3, 1, 0x00018000, 0x00020000, 3},    // between the codes: by precedence
        {0x00040000, 0, 0, 1, command::kIdle, 0, 0},                  // idle outranks it
        {0x00060000, 0x00010000, 2, 1, 0x00060000, 0x00010000, 2},    // table entry 1
        {0x00050000, 0, 0, 0, 0x00060000, 0x00010000, 2},             // a lower entry is refused
        {0x80050003, 0x00070000, 9, 1, 0x00050000, 0x00070000, 9},    // forced: bits 31 and 0-15 dropped
        {0xFFFFFFFF, 0x00080000, 1, 1, 0x7FFF0000, 0x00080000, 1},    // forced, every bit
        {0x7FFF0000, 0, 0, 0, 0x7FFF0000, 0x00080000, 1},             // equal to the stored word
    };
    // Leaves idle pending, which the first row's run command has to lose against.
    run(v::actor_record_init, 3);
    for (const Row& r : rows) {
        // The whole word is compared unsigned, low half included: 0x00018000 beats a stored
        // 0x00010000 and is kept in full, then loses to 0x00040000.
        EXPECT_EQ(run(v::actor_set_command, 3, r.word, r.a, r.b), r.result) << std::hex << r.word;
        EXPECT_EQ(cmd(3, 0), r.stored) << std::hex << r.word;
        EXPECT_EQ(cmd(3, 4), r.stored_a) << std::hex << r.word;
        EXPECT_EQ(cmd(3, 8), r.stored_b) << std::hex << r.word;
    }
    // An in-between word above idle is pending but runs nothing; forced, its low half is dropped.
    run(v::actor_record_init, 3);
    EXPECT_EQ(run(v::actor_set_command, 3, 0x00048000, 0x00010000, 4), 1u);
    // Nothing is dispatched and the result is 0, but the command has still been copied to the
    // buffer, as the next check shows.
    EXPECT_EQ(run(v::actor_run_command, 0x80391000, 3, kBuffer), 0u);
    EXPECT_EQ((std::vector<uint32_t>{mem().u32(kBuffer), mem().u32(kBuffer + 4), mem().u32(kBuffer + 8)}),
              (std::vector<uint32_t>{0x00048000, 0x00010000, 4}));
    run(v::actor_set_command, 3, 0x80018000, 0, 0);
    // Copied to a second place, so the words left by the earlier dispatch cannot be mistaken for
    // this result.
    EXPECT_EQ(run(v::actor_command_get, 3, kBuffer + 0x20), 1u);
    EXPECT_EQ(mem().u32(kBuffer + 0x20), 0x00010000u);
}

TEST_F(ActorRecords, CopyRefusesActorsAboveEightAndCopiesTheWholeRecord) {
    const uint32_t r = record(8);
    for (uint32_t w = 0; w < actor::kRecordSize; w += 4) mem().u32(r + w, 0x1000 + w);
    // Fills two words beyond the record's length, so that a copy running too far would be seen.
    for (uint32_t w = 0; w < actor::kRecordSize + 8; w += 4) mem().u32(kBuffer + w, 0xEEEEEEEE);
    EXPECT_EQ(run(v::actor_record_copy, 9, kBuffer), 0u);
    // The refused actor 9 is tried first, while the buffer still holds nothing but the marker.
    EXPECT_EQ(mem().u32(kBuffer), 0xEEEEEEEEu);
    EXPECT_EQ(run(v::actor_record_copy, 8, kBuffer), 1u);
    for (uint32_t w = 0; w < actor::kRecordSize; w += 4) EXPECT_EQ(mem().u32(kBuffer + w), 0x1000 + w) << w;
    EXPECT_EQ(mem().u32(kBuffer + actor::kRecordSize), 0xEEEEEEEEu) << "504 bytes, no more";
}

TEST_F(ActorRecords, SuspendAndResumeThroughTheDispatcher) {
    constexpr uint32_t kTable = 0x80391000;
    run(v::actor_record_init, 2);
    const uint32_t slot3 = record(2) + actor::slot_at(3) + actor::slot_step;
    const uint32_t slot4 = record(2) + actor::slot_at(4) + actor::slot_step;
    mem().u32(slot3, 12).u32(slot4, 5);
    // Force is needed because suspend ranks below the idle command left by the reset. The upper
    // half of argument A names slot 3.
    run(v::actor_set_command, 2, command::kForce | command::kSuspend, 0x00030000, 0);
    EXPECT_EQ(run(v::actor_run_command, kTable, 2, kBuffer), 1u);
    EXPECT_EQ(mem().u32(record(2) + actor::slot_at(3) + actor::slot_saved), 12u);
    // Suspending puts idle back as the pending command, so the next dispatch does not suspend
    // again and overwrite the saved step.
    EXPECT_EQ(cmd(2, 0), command::kIdle);
    EXPECT_EQ(run(v::actor_run_command, kTable, 2, kBuffer), 1u) << "idle does nothing";
    // Both steps move after the suspend, so the checks below can tell a restored slot from an
    // untouched one: slot 3 goes from 40 back to 12, slot 4 stays at 6.
    mem().u32(slot3, 40).u32(slot4, 6);  // changed in between
    run(v::actor_set_command, 2, command::kForce | command::kResume, 0x00030000, 0);
    EXPECT_EQ(run(v::actor_run_command, kTable, 2, kBuffer), 1u);
    EXPECT_EQ(mem().u32(slot3), 12u);
    EXPECT_EQ(mem().u32(slot4), 6u) << "only the suspended slot's step is restored";
    // Resuming leaves run pending, so the next dispatch would carry on with the scripts.
    EXPECT_EQ(cmd(2, 0), command::kRun);
    EXPECT_EQ(run(v::actor_command_idle), 1u);
    EXPECT_EQ(run(v::actor_command_nop), 1u);
}

}  // namespace actor_records_test
