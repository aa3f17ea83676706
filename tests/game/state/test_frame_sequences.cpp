// Part frame sequences: the countdown, frame advance, restart, end, the time
// scale against the MIPS oracle, and the root part's entry pointer.
#include "game/vram/state.h"
#include "tests/game/dlist/anim_oracle_golden.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;

// Runs part_frame_sequence_step on planted memory and checks the bytes it leaves in a part's
// record. SetUp hangs three parts on one object, frames() writes a sequence's list, start() writes
// a part's playback fields, and step() makes one call of the routine. A step that advances reads
// the list through the kind's entry table, so frames() has to come before it. start() rewrites the
// part's record but not the object, so marks set on the object carry over within a test.
class FrameSequences : public gametest::MainTest {
protected:
    static constexpr uint32_t kKind = 9, kRecord = 0x80281000, kFiles = 0x80281010, kEntries = 0x80281020;
    static constexpr uint32_t kFileA = 201, kFileB = 202, kLoadA = 0x80300000, kLoadB = 0x80340000;
    static constexpr uint32_t kGathered = 0x8008DA88, kParts = 0x80282000, kStates = 0x80283000;
    static constexpr uint32_t kObject = 0x80284000, kLists = 0x80285000;

    void SetUp() override {
        plant_kind({kKind, kRecord, kFiles, kEntries, kFileA, kLoadA, kFileB, kLoadB});
        finds = &fake(vram::resource_find);
        // Three parts on the object's list; part 1 has only a compact record.
        for (uint32_t i = 0; i < 3; ++i) {
            // The links at +0x10 run from part 0 to 1 to 2 and end with 0. The test that spoils
            // the gathered table needs them to get it rebuilt.
            mem().u32(part(i) + 0x10, i < 2 ? part(i + 1) : 0);
            // Parts 0 and 2 have both records, 0x100 apart, and seq() reads the first. A step that
            // took the compact one there would leave the checked bytes unchanged.
            mem().u32(part(i) + 0x2C, i == 1 ? 0 : state(i)).u32(part(i) + 0x30, state(i) + 0x100);
            mem().u8(part(i) + 0x22, 1);
            mem().u32(kGathered + 4 * i, part(i));
        }
        mem().u32(kObject + 0x24, part(0)).u32(kObject + 0x30, 0);
    }
    static uint32_t part(uint32_t i) { return kParts + 0x40 * i; }
    static uint32_t state(uint32_t i) { return kStates + 0x200 * i; }
    uint32_t seq(uint32_t i) { return i == 1 ? state(1) + 0x100 : state(i); }
    // Sequence n of the kind: its frames (segmented data, duration).
    void frames(uint32_t n, std::initializer_list<std::pair<uint32_t, uint8_t>> list) {
        const uint32_t l = kLists + 0x100 * n;
        // Sequence numbers start at 1, so sequence 1 owns entry word 0; n = 0 would write below
        // the table.
        mem().u32(kEntries + 4 * (n - 1), l);
        uint32_t k = 0;
        for (const auto& [data, duration] : list) {
            // The 0xEE right after the duration would spoil the countdown if more than one byte
            // were read.
            mem().u32(l + 8 * k, data).u8(l + 8 * k + 4, duration).u8(l + 8 * k + 5, 0xEE);
            ++k;
        }
    }
    void start(uint32_t i, uint8_t n, uint8_t frame, uint8_t left, uint8_t scale, uint16_t flags, uint16_t kind = kKind) {
        const uint32_t s = seq(i);
        mem().u16(s + 0x38, kind).u8(s + 0x3A, n).u8(s + 0x3B, frame).u8(s + 0x3C, left).u8(s + 0x3D, scale);
        // 0xFFFFFFFF stands in the data address until an advance writes a real one.
        mem().u16(s + 0x3E, flags).u32(s + 0x40, 0xFFFFFFFF);
    }
    // The results are expected in part i, so the routine has to drop the 0x300 above the index.
    void step(uint32_t i) { run(vram::part_frame_sequence_step, kObject, 0x300 | i); }
    gametest::Fake* finds = nullptr;
};

TEST_F(FrameSequences, TimeScaleMatchesTheMipsOracle) {
    frames(1, {{0x06000000, 1}, {0x06000100, 0}});
    for (const auto& g : animgolden::kTimes) {
        SCOPED_TRACE(testing::Message() << int{g.scale} << " x " << int{g.duration});
        frames(2, {{0x06000000, 1}, {0x06000040, g.duration}});
        // With a countdown of 1, one step is enough to enter frame 1 and store its scaled
        // duration.
        start(0, 2, 0, 1, g.scale, 0);
        step(0);
        EXPECT_EQ(mem().u8(seq(0) + 0x3C), g.left);
        EXPECT_EQ(mem().u8(seq(0) + 0x3B), 1u);
    }
}

TEST_F(FrameSequences, CountdownAdvanceAndDataAddress) {
    frames(1, {{0x06000010, 2}, {0x0D000020, 3}, {0x06000030, 1}, {0x06000040, 0}});
    start(1, 1, 0, 2, 10, 0);  // the compact record
    step(1);
    EXPECT_EQ(mem().u8(seq(1) + 0x3C), 1u) << "a countdown of 2 takes two calls";
    EXPECT_EQ(mem().u8(seq(1) + 0x3B), 0u);
    step(1);
    EXPECT_EQ(mem().u8(seq(1) + 0x3B), 1u);
    EXPECT_EQ(mem().u8(seq(1) + 0x3C), 3u);
    EXPECT_EQ(mem().u32(seq(1) + 0x40), 0x340020u) << "segment 0xD: file B, 24 bits";
    EXPECT_EQ(finds->count(), 1u);
    EXPECT_EQ(finds->calls()[0].a[0] & 0xFFFF, kFileB);
    // Three calls use up frame 1's count of 3 and enter frame 2. Segment 6 is file A: 0x300000 +
    // 0x30 = 0x300030.
    for (int n = 0; n < 3; ++n) step(1);
    EXPECT_EQ(mem().u32(seq(1) + 0x40), 0x300030u);

    // A countdown of 0 wraps to 255.
    start(0, 1, 0, 0, 10, 0);
    step(0);
    EXPECT_EQ(mem().u8(seq(0) + 0x3C), 255u);
    // Sequence 0 is stopped.
    start(0, 0, 0, 1, 10, 0);
    step(0);
    EXPECT_EQ(mem().u8(seq(0) + 0x3C), 1u);
}

TEST_F(FrameSequences, RestartEndLoopAndHide) {
    // 0xFF restarts with frame 0's duration whatever it is.
    frames(1, {{0x06000010, 0}, {0x06000020, 0xFF}});
    start(0, 1, 0, 1, 10, 0);
    step(0);
    EXPECT_EQ(mem().u8(seq(0) + 0x3B), 0u);
    EXPECT_EQ(mem().u8(seq(0) + 0x3C), 1u) << "duration 0 taken as is: 0 frames, stored as 1";
    EXPECT_EQ(mem().u32(seq(0) + 0x40), 0x300010u);

    // The end without loop: stopped, ended, the object marked, the data kept.
    frames(2, {{0x06000010, 1}, {0x06000050, 0}});
    start(0, 2, 0, 1, 10, 4);
    // Replaces the filler from start() with a real address, to show that the end leaves it alone.
    mem().u32(seq(0) + 0x40, 0x300010);
    step(0);
    EXPECT_EQ(mem().u8(seq(0) + 0x3A), 0u);
    // The end adds 2 to the flags and keeps the 4 that was there: 4 becomes 6.
    EXPECT_EQ(mem().u16(seq(0) + 0x3E), 6u);
    EXPECT_EQ(mem().u32(kObject + 0x30), 0x20u);
    EXPECT_EQ(mem().u32(seq(0) + 0x40), 0x300010u);
    EXPECT_EQ(mem().u8(part(0) + 0x22), 0u) << "flag bit 2 hides the part";

    // With loop: back to frame 0.
    start(2, 2, 0, 1, 20, 1);
    step(2);
    EXPECT_EQ(mem().u8(seq(2) + 0x3A), 2u);
    EXPECT_EQ(mem().u8(seq(2) + 0x3B), 0u);
    EXPECT_EQ(mem().u8(seq(2) + 0x3C), 2u);
    EXPECT_EQ(mem().u8(part(2) + 0x22), 1u);
}

TEST_F(FrameSequences, KindAbove0x1000HidesThePartAtTheFirstAdvance) {
    mem().u32(kGathered, 0xDEADBEEF);  // the table is gathered again
    start(2, 5, 0, 1, 10, 0, 0x1001);
    step(2);
    EXPECT_EQ(mem().u32(kGathered), part(0));
    EXPECT_EQ(mem().u8(part(2) + 0x22), 0u);
    EXPECT_EQ(mem().u8(seq(2) + 0x3A), 5u) << "the sequence number stays";
    EXPECT_EQ(mem().u32(kObject + 0x30), 0x20u);
}

TEST_F(FrameSequences, RootPartEntryPointer) {
    // The index counts from 0 here, unlike sequence numbers, so 4 is the word at +0x10. The
    // 0x50000 put above the kind in the call must not matter.
    mem().u32(kEntries + 4 * 4, 0x0D000123);
    run(vram::set_root_part_entry_pointer, kObject, 0x50000 | kKind, 4);
    EXPECT_EQ(mem().u32(state(0) + 0x40), 0x340123u);
}

}  // namespace
