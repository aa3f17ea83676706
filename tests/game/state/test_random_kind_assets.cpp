// Random numbers against the MIPS oracle, and the kind assets written into part
// state records.
#include <climits>
#include <set>

#include "tests/game/main_fixture.h"
#include "tests/game/state/random_oracle_golden.h"

namespace {

using namespace game;

// Address of the double the routine multiplies by; every test plants it through scale() before
// running the routine.
constexpr uint32_t kScale = 0x8018D530;

class RandomNumber : public gametest::MainTest {
protected:
    // Stores the double as two words, high word at kScale and low word at kScale + 4, which is the
    // big-endian order a MIPS double load expects. Swapping them would give a wholly different
    // number.
    void scale(double s) {
        const uint64_t bits = std::bit_cast<uint64_t>(s);
        mem().u32(kScale, static_cast<uint32_t>(bits >> 32)).u32(kScale + 4, static_cast<uint32_t>(bits));
    }
    uint16_t seed() { return mem().u16(gs(gs::random_seed)); }
};

TEST_F(RandomNumber, MatchesTheMipsOracleBitForBit) {
    // Golden rows hold an index into this array, so the order of the two values must match the
    // golden header.
    const double scales[] = {1.0 / 4535.0, 0.7};
    for (const RandomGolden& g : kRandomGolden) {
        SCOPED_TRACE(testing::Message() << "scale " << g.scale << " seed " << g.seed << " range " << g.range);
        scale(scales[g.scale]);
        // The seed is planted again for each row, so one wrong step cannot spoil the rows after
        // it.
        mem().u16(gs(gs::random_seed), static_cast<uint16_t>(g.seed));
        EXPECT_EQ(run(vram::random_number, static_cast<uint32_t>(g.range)), g.result);
        EXPECT_EQ(seed(), g.next_seed);
    }
}

TEST_F(RandomNumber, SeedRunFromZeroAndItsCycle) {
    scale(1.0 / 4535.0);
    mem().u16(gs(gs::random_seed), 0);
    std::vector<uint16_t> run_of;
    for (int i = 0; i < 4; ++i) {
        // A range of 0 yields 0 but still advances the seed, which is what the list below checks.
        EXPECT_EQ(run(vram::random_number, 0), 0u);
        run_of.push_back(seed());
    }
    EXPECT_EQ(run_of, (std::vector<uint16_t>{2345, 1860, 4310, 1705}));

    // Measured: the seeds from 0 until one repeats.
    mem().u16(gs(gs::random_seed), 0);
    // Step at which each seed was first met, with -1 for not yet. Seeds 0, a, b, a would leave
    // first[a] = 1 and steps = 3: a tail of 1 and a cycle of 3 - 1 = 2.
    std::vector<int> first(4535, -1);
    int steps = 0;
    uint16_t s = 0;
    while (first[s] < 0) {
        first[s] = steps++;
        run(vram::random_number, 1);
        s = seed();
        // Must come before the loop condition, which uses the seed as an index into 4535 entries.
        ASSERT_LT(s, 4535);
    }
    EXPECT_EQ(first[s], kSeedTailFromZero);
    EXPECT_EQ(steps - first[s], kSeedCycleFromZero);
}

// A kind table with one kind record, parts in the gathered table with full or
// compact state records, and files resident at known addresses.
class KindAssets : public gametest::MainTest {
protected:
    static constexpr uint32_t kKind = 7, kRecord = 0x80281000, kFiles = 0x80281010, kEntries = 0x80281020;
    static constexpr uint32_t kFileA = 201, kFileB = 202, kLoadA = 0x80300000, kLoadB = 0x80340000;
    static constexpr uint32_t kGathered = 0x8008DA88, kParts = 0x80282000, kStates = 0x80283000;
    static constexpr uint32_t kObject = 0x80284000, kHeaders = 0x80285000;

    // Starts every part unlinked (+0x10), with its +0x22 byte clear and both a full (+0x2C) and a
    // compact (+0x30) record. Part 0 is the object's first part. Tests then zero a full pointer or
    // link parts as needed.
    void SetUp() override {
        plant_kind({kKind, kRecord, kFiles, kEntries, kFileA, kLoadA, kFileB, kLoadB});
        for (uint32_t i = 0; i < 4; ++i) {
            mem().u32(kGathered + 4 * i, part(i));
            mem().u32(part(i) + 0x2C, full(i)).u32(part(i) + 0x30, compact(i)).u32(part(i) + 0x10, 0);
            mem().u8(part(i) + 0x22, 0);
        }
        mem().u32(kObject + 0x24, part(0)).u32(kObject + 0x2C, 0).u16(kObject + 0x36, kKind);
    }
    static uint32_t part(uint32_t i) { return kParts + 0x40 * i; }
    static uint32_t full(uint32_t i) { return kStates + 0x200 * i; }
    // Shares the 0x200 stride with full(), in its upper half: part 1 has 0x80283200 and
    // 0x80283300.
    static uint32_t compact(uint32_t i) { return kStates + 0x200 * i + 0x100; }
    void entry(uint32_t n, uint32_t word) { mem().u32(kEntries + 4 * n, word); }
    // An animation header: segmented data address and frame count.
    uint32_t header(uint32_t n, uint32_t data, uint8_t frames) {
        // Entry n of the kind then holds the header's address instead of a segmented address.
        const uint32_t h = kHeaders + 0x10 * n;
        mem().u32(h, data).u8(h + 4, frames);
        entry(n, h);
        return h;
    }
};

TEST_F(KindAssets, PartAnimationTakesTheEntryAndTheKindsFiles) {
    entry(3, 0x0D001230);
    // 0xDEAD is no usable object address, so this form has to work from the kind argument alone.
    // Both file numbers land in the record, and file B's is also returned.
    EXPECT_EQ(run(vram::set_part_animation, 0xDEAD, 1, kKind, 3), kFileB);
    EXPECT_EQ(mem().u32(full(1) + 0x28), 0x0D001230u);
    EXPECT_EQ(mem().u16(full(1) + 0x00), kFileA);
    EXPECT_EQ(mem().u16(full(1) + 0x2C), kFileB);

    // A part without a full record takes its compact one; the object's own kind.
    mem().u32(part(2) + 0x2C, 0);
    entry(0, 0x06000010);
    EXPECT_EQ(run(vram::set_part_animation_own_kind, kObject, 2, 0), kFileB);
    EXPECT_EQ(mem().u32(compact(2) + 0x28), 0x06000010u);
    EXPECT_EQ(mem().u16(compact(2) + 0x2C), kFileB);
}

TEST_F(KindAssets, EntryAddressesResolveInFileBForSegmentDAndKeepTheLow24Bits) {
    constexpr uint32_t kOut = 0x80286000;
    struct Case {
        uint32_t entry, address;
    };
    // The low four bits of the top byte pick the file: D means file B, the other values here file
    // A. So 0x8D000020 gives 0x340000 + 0x20, and a zero entry is simply the start of file A.
    // Results carry no 0x80000000 base.
    const Case cases[] = {{0x0D000010, 0x340010}, {0x06001234, 0x301234}, {0x0C0FFFF0, 0x3FFFF0},
                          {0x800C0000, 0x3C0000}, {0x8D000020, 0x340020}, {0x00000000, 0x300000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        entry(5, c.entry);
        run(vram::kind_entry_address, 0, kOut, 0x10000 + kKind, 5);  // the kind is a halfword
        EXPECT_EQ(mem().u32(kOut), c.address);
    }
}

TEST_F(KindAssets, EntryPointersGoToTheRecordTheObjectsFirstPartUses) {
    entry(2, 0x0D000100);
    // Part 0x103 is cut to 3. A zero flag selects the pointer at +0x40, a nonzero one +0x44.
    run_args(vram::set_part_entry_pointer, {kObject, kKind, 2, 0x103, 0});
    EXPECT_EQ(mem().u32(full(3) + 0x40), 0x340100u);
    run_args(vram::set_part_entry_pointer, {kObject, kKind, 2, 3, 0x201});
    EXPECT_EQ(mem().u32(full(3) + 0x44), 0x340100u) << "flag is a byte, part index a byte";
    // Part 3 still has its own full record here, so the compact result shows that part 0 decides
    // for it.
    mem().u32(part(0) + 0x2C, 0);  // the first part has no full record: compact ones
    run_args(vram::set_part_entry_pointer, {kObject, kKind, 2, 3, 1});
    EXPECT_EQ(mem().u32(compact(3) + 0x44), 0x340100u);
    mem().u32(part(0) + 0x2C, full(0));
    run(vram::set_root_part_entry_pointer2, kObject, kKind, 2);
    EXPECT_EQ(mem().u32(full(0) + 0x44), 0x340100u);
}

TEST_F(KindAssets, ModelAnimationSettings) {
    struct Case {
        float speed;
        uint8_t frames, rate, steps;
    };
    // The numbers fit rate = speed x 10 cut to a byte, and steps = frames x rate / 10, truncated
    // but at least 1. Speed 0.45 gives rate 4, and 2 x 4 / 10 = 0 becomes 1. Speed 30 gives 300,
    // kept as 44, then 200 x 44 / 10 = 880, kept as 112. A negative speed gives rate 0xFF, so 5 x
    // 255 / 10 = 127.
    const Case cases[] = {{1.0f, 28, 10, 28}, {0.45f, 2, 4, 1}, {2.5f, 30, 25, 75}, {-1.0f, 5, 0xFF, 127},
                          {30.0f, 200, 44, 112}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        header(4, 0x0D000200, c.frames);
        run_args(vram::set_model_animation, {kObject, kKind, 4, std::bit_cast<uint32_t>(c.speed), 0});
        EXPECT_EQ(mem().u8(full(0) + 0x3D), c.rate);
        EXPECT_EQ(mem().u8(full(0) + 0x3C), c.steps);
    }
    // {1.0 x 28}: the other fields.
    header(4, 0x06000200, 28);
    // A nonzero start value proves that the call clears this byte.
    mem().u8(full(0) + 0x3B, 9);
    run_args(vram::set_model_animation, {kObject, kKind, 4, std::bit_cast<uint32_t>(1.0f), 0});
    EXPECT_EQ(mem().u32(kObject + 0x2C) & 2, 2u);
    EXPECT_EQ(mem().u8(part(0) + 0x22), 1u);
    EXPECT_EQ(mem().u16(full(0) + 0x38), kKind);
    EXPECT_EQ(mem().u8(full(0) + 0x3A), 5u);
    EXPECT_EQ(mem().u8(full(0) + 0x3B), 0u);
    EXPECT_EQ(mem().u32(full(0) + 0x40), 0x300200u);
}

TEST_F(KindAssets, ModeBitsAndThePartIndex) {
    header(1, 0x0D000000, 10);
    const auto set = [&](uint32_t mode) {
        run_args(vram::set_model_animation_ex, {kObject, kKind, 1, std::bit_cast<uint32_t>(1.0f), mode, 0x102});
        return mem().u16(full(2) + 0x3E);
    };
    // The three calls build on each other's result, so their order matters: 0x8000 survives
    // throughout, bit 2 stays once on, and bit 0 comes with mode 1 and goes with mode 0.
    mem().u16(full(2) + 0x3E, 0x8000);
    EXPECT_EQ(set(2), 0x8004);
    EXPECT_EQ(set(1), 0x8005);
    EXPECT_EQ(set(0), 0x8004);
    EXPECT_EQ(mem().u8(part(2) + 0x22), 1u);
    EXPECT_EQ(mem().u8(part(0) + 0x22), 0u);
}

TEST_F(KindAssets, AnimationStepWalksTheObjectsOwnPartsWhileItAnimates) {
    // Part 3 stays out of the chain though it is in the gathered table, so three calls show that
    // the links are followed.
    mem().u32(part(0) + 0x10, part(1)).u32(part(1) + 0x10, part(2));
    auto& step = fake(vram::part_frame_sequence_step);
    run(vram::model_animation_step, kObject);
    EXPECT_EQ(step.count(), 0u) << "flag bit 1 clear";
    mem().u32(kObject + 0x2C, 2);
    run(vram::model_animation_step, kObject);
    ASSERT_EQ(step.count(), 3u);
    for (uint32_t n = 0; n < 3; ++n) {
        EXPECT_EQ(step.calls()[n].a[0], kObject);
        EXPECT_EQ(step.calls()[n].a[1], n);
    }
    // The animation flag is still set, so only the missing first part can stop the walk; the count
    // is cumulative.
    mem().u32(kObject + 0x24, 0);
    run(vram::model_animation_step, kObject);
    EXPECT_EQ(step.count(), 3u) << "no parts";
}

}  // namespace
