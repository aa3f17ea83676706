#include "tests/game/game_fixture.h"
#include "tests/game/lz_builder.h"

namespace {
using gametest::GameTest;
using gametest::LzBlock;
using gametest::lz_range;

constexpr uint32_t kLzDecompress = 0x80003824, kLzStreamStep = 0x80003F44;
constexpr uint32_t kLzDest = 0x80200000;
constexpr uint32_t kRomStart = 0x1000;

class Lz : public GameTest {
protected:
    // Places the range at kRomStart in a synthetic dump with room behind it.
    uint32_t place(const std::vector<uint8_t>& range) {
        rom().assign(kRomStart, 0x11);
        rom().insert(rom().end(), range.begin(), range.end());
        return static_cast<uint32_t>(range.size());
    }
    // Runs lz_stream_step with `budget` until it answers; returns the answer and the call count.
    std::pair<uint32_t, int> stream(uint32_t size, uint32_t budget, uint32_t dest = kLzDest) {
        mem().u32(0x8008D57C, budget);
        for (int calls = 1; calls < 100000; ++calls) {
            const uint32_t v = run(kLzStreamStep, kRomStart, dest, size);
            if (v != 0) return {v, calls};
        }
        ADD_FAILURE() << "lz_stream_step never finished";
        return {0, 0};
    }
};

TEST_F(Lz, TheFormatsOwnExampleConsumesTheWholeRange) {
    const uint32_t size = place({0x00, 0x00, 0x00, 0x0A, 0x82, 0x41, 0x42, 0xE0, 0xFF, 0x03, 1, 2, 3, 4, 5, 6});
    mem().fill(kLzDest, 16, 0x77);
    EXPECT_EQ(run(kLzDecompress, kRomStart, kLzDest, size), kLzDest + 9);
    EXPECT_EQ(mem().bytes(kLzDest, 10), (std::vector<uint8_t>{0x41, 0x42, 0, 0, 0, 0, 0, 0, 0, 0x77}));
    EXPECT_EQ(mem().u32(0x8005D014), kRomStart + 16);             // current offset
    EXPECT_EQ(static_cast<int32_t>(mem().u32(0x8005D01C)), -1);  // nothing left
}

TEST_F(Lz, EveryTokenFormAtItsLimits) {
    LzBlock b;
    b.literal({0x41}).copy(1, 3);  // overlaps its own output: 41 41 41 41
    b.raw({0x80});                 // an empty literal
    std::vector<uint8_t> thirty_one;
    for (int i = 0; i < 31; ++i) thirty_one.push_back(static_cast<uint8_t>(i * 7));
    b.literal(thirty_one).run(0x5A, 33).run(0x01, 2).zeros(2).zeros(32).zeros(33).zeros(257);
    for (int i = 0; i < 40; ++i) b.literal(thirty_one);  // enough output for the farthest distance
    b.copy(1023, 33).copy(0, 2).copy(2, 33);
    const uint32_t size = place(lz_range({b.bytes()}));
    const uint32_t end = run(kLzDecompress, kRomStart, kLzDest, size);
    // Distance 0 copies the bytes at the output itself: whatever RDRAM held there (zeros).
    std::vector<uint8_t> expected = b.output();
    EXPECT_EQ(end, kLzDest + expected.size());
    EXPECT_EQ(mem().bytes(kLzDest, static_cast<uint32_t>(expected.size())), expected);
}

// Each token's bytes land at any alignment of the destination, the bytes on
// either side untouched; distance 0 leaves what RDRAM held (here not zeros).
TEST_F(Lz, EveryTokenFormAtEveryDestinationAlignment) {
    LzBlock b;
    std::vector<uint8_t> long_literal;
    for (int i = 0; i < 31; ++i) long_literal.push_back(static_cast<uint8_t>(0x90 + i));
    b.literal({0x41, 0x42, 0x43}).copy(1, 5).copy(3, 33).literal(long_literal).copy(31, 33).run(0x5A, 3);
    b.run(0x6B, 33).zeros(2).zeros(5).zeros(257).literal({0x01}).copy(2, 2).copy(40, 7);
    const std::vector<uint8_t> before = b.output();
    b.copy(0, 9).literal({0x7E, 0x7F});
    const uint32_t size = place(lz_range({b.bytes()}));
    const uint32_t count = static_cast<uint32_t>(b.output().size());
    for (uint32_t shift = 0; shift < 4; ++shift) {
        const uint32_t dest = kLzDest + shift;
        mem().fill(kLzDest - 8, count + 16, 0xC3);
        EXPECT_EQ(run(kLzDecompress, kRomStart, dest, size), dest + count) << shift;
        std::vector<uint8_t> want(before);
        want.insert(want.end(), 9, 0xC3);  // distance 0 over the filled bytes
        want.insert(want.end(), {0x7E, 0x7F});
        EXPECT_EQ(mem().bytes(dest, count), want) << shift;
        EXPECT_EQ(mem().bytes(dest - 4, 4), std::vector<uint8_t>(4, 0xC3)) << shift;
        EXPECT_EQ(mem().bytes(dest + count, 4), std::vector<uint8_t>(4, 0xC3)) << shift;
    }
}

TEST_F(Lz, BlocksStartOnSixteenByteBoundariesAndTheLastMayEndTheRange) {
    LzBlock a, b, c;
    a.literal({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});  // 4 + 12 = 16 bytes: no padding
    b.literal({0xAA, 0xBB}).copy(2, 6);
    c.run(0x33, 5);  // 4 + 2 = 6 bytes, the range ends right after it
    const auto range = lz_range({a.bytes(), b.bytes(), c.bytes()}, false);
    ASSERT_EQ(a.bytes().size(), 16u);
    const uint32_t size = place(range);
    const uint32_t end = run(kLzDecompress, kRomStart, kLzDest, size);
    std::vector<uint8_t> expected = a.output();
    expected.insert(expected.end(), b.output().begin(), b.output().end());
    expected.insert(expected.end(), c.output().begin(), c.output().end());
    EXPECT_EQ(end, kLzDest + expected.size());
    EXPECT_EQ(mem().bytes(kLzDest, static_cast<uint32_t>(expected.size())), expected);
    for (const auto& call : rom_reads().calls()) EXPECT_LE(call.a[0] + call.a[2], kRomStart + size + 1);
}

TEST_F(Lz, StridedBlockInterleavesItsPlanes) {
    LzBlock p0, p1, p2;
    p0.literal({1, 2}).copy(2, 4);  // distance in plane units
    p1.run(9, 6);
    p2.literal({7}).copy(1, 5);
    std::vector<uint8_t> block = p0.bytes(2);
    const auto h1 = p1.bytes(), h2 = p2.bytes();
    block.insert(block.end(), h1.begin(), h1.end());
    block.insert(block.end(), h2.begin(), h2.end());
    const uint32_t size = place(lz_range({block}));
    const uint32_t end = run(kLzDecompress, kRomStart, kLzDest, size);
    EXPECT_EQ(end, kLzDest + 2 + 3 * 6);  // after the last plane's last byte
    for (uint32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(mem().u8(kLzDest + 3 * i), p0.output()[i]) << i;
        EXPECT_EQ(mem().u8(kLzDest + 3 * i + 1), p1.output()[i]) << i;
        EXPECT_EQ(mem().u8(kLzDest + 3 * i + 2), p2.output()[i]) << i;
    }
}

TEST_F(Lz, LongRangesAreReadInEightKilobyteRefills) {
    std::vector<std::vector<uint8_t>> blocks;
    std::vector<uint8_t> expected;
    for (int n = 0; n < 12; ++n) {
        LzBlock b;
        for (int i = 0; i < 70; ++i) {
            std::vector<uint8_t> lit;
            for (int j = 0; j < 31; ++j) lit.push_back(static_cast<uint8_t>(n * 31 + i * 3 + j));
            b.literal(lit).copy(17, 9).run(static_cast<uint8_t>(i), 4);
        }
        blocks.push_back(b.bytes());
        expected.insert(expected.end(), b.output().begin(), b.output().end());
    }
    const auto range = lz_range(blocks);
    const uint32_t size = place(range);
    ASSERT_GT(size, 3u * 0x2000);
    EXPECT_EQ(run(kLzDecompress, kRomStart, kLzDest, size), kLzDest + expected.size());
    EXPECT_EQ(mem().bytes(kLzDest, static_cast<uint32_t>(expected.size())), expected);
    ASSERT_EQ(rom_reads().count(), (size + 0x1FFF) / 0x2000);
    EXPECT_EQ(rom_reads().calls()[0].a[2], 0x2000u);
    EXPECT_EQ(rom_reads().calls()[1].a[0], kRomStart + 0x2000);

    // The streamed decoder gives the same bytes with any budget.
    for (uint32_t budget : {0x7FFFFFFFu, 0x1000u, 100u}) {
        mem().fill(kLzDest, static_cast<uint32_t>(expected.size()), 0);
        const auto [end, calls] = stream(size, budget);
        EXPECT_EQ(end, kLzDest + expected.size()) << budget;
        EXPECT_EQ(mem().bytes(kLzDest, static_cast<uint32_t>(expected.size())), expected) << budget;
        if (budget == 0x7FFFFFFF) {
            EXPECT_EQ(calls, 1);
        }
        if (budget == 100) {
            EXPECT_GT(calls, static_cast<int>(size / 150));
        }
    }
}

TEST_F(Lz, StreamWithNoBudgetDecodesOneTokenPerCall) {
    LzBlock b;
    b.literal({1, 2}).run(3, 4).zeros(2);
    const uint32_t size = place(lz_range({b.bytes()}));
    mem().u32(0x8008D57C, 0);
    EXPECT_EQ(run(kLzStreamStep, kRomStart, kLzDest, size), 0u);  // header only
    EXPECT_EQ(mem().u32(0x8008D5A8), kLzDest);
    EXPECT_EQ(run(kLzStreamStep, kRomStart, kLzDest, size), 0u);
    EXPECT_EQ(mem().u32(0x8008D5A8), kLzDest + 2);
    EXPECT_EQ(run(kLzStreamStep, kRomStart, kLzDest, size), 0u);
    EXPECT_EQ(mem().u32(0x8008D5A8), kLzDest + 6);
    EXPECT_EQ(mem().u32(0x8008D56C), kLzDest + 2);  // where this call began
    EXPECT_EQ(run(kLzStreamStep, kRomStart, kLzDest, size), kLzDest + 8);
    EXPECT_EQ(mem().u8(0x8008D59C), 0);
}

TEST_F(Lz, BackReferenceBeforeTheDestinationCopiesWhatRdramHolds) {
    mem().bytes(kLzDest - 4, {0xDE, 0xAD, 0xBE, 0xEF});
    LzBlock b;
    b.raw({0x08, 0x04});  // 4 bytes from 4 back: before the destination
    const uint32_t size = place(lz_range({b.bytes()}));
    EXPECT_EQ(run(kLzDecompress, kRomStart, kLzDest, size), kLzDest + 4);
    EXPECT_EQ(mem().bytes(kLzDest, 4), (std::vector<uint8_t>{0xDE, 0xAD, 0xBE, 0xEF}));
}

// Each token form whose output ends on RDRAM's last byte, in either decoder.
struct EdgeToken {
    const char* name;
    LzBlock block;
};
std::vector<EdgeToken> edge_tokens() {
    std::vector<uint8_t> literal(31);
    for (size_t i = 0; i < literal.size(); ++i) literal[i] = static_cast<uint8_t>(0x30 + i);
    return {{"zeros", LzBlock().zeros(257)},
            {"run", LzBlock().run(0x5A, 33)},
            {"literal", LzBlock().literal(literal)},
            {"copy", LzBlock().literal({1, 2, 3, 4}).copy(4, 33)},
            {"overlapping copy", LzBlock().literal({9}).copy(1, 33)}};
}
constexpr uint32_t kRdramEnd = 0x80800000;
// The edge token's block, alone or followed by a block of 40 tokens that write
// nothing: with that much input left in the buffer the token is decoded on the
// decoder's fast path, without it on the token-by-token one.
std::vector<uint8_t> edge_range(const LzBlock& block, bool fast) {
    LzBlock nothing;
    for (int i = 0; i < 40; ++i) nothing.literal({});
    return fast ? lz_range({block.bytes(), nothing.bytes()}) : lz_range({block.bytes()});
}

// Output that ends on RDRAM's last byte is written whole, and nothing before it
// changes, in either decoder and on either of its paths.
TEST_F(Lz, OutputEndingOnTheLastByteOfRdramIsWrittenWhole) {
    for (const bool streamed : {false, true}) {
        for (const bool fast : {false, true}) {
            for (const EdgeToken& t : edge_tokens()) {
                SCOPED_TRACE(testing::Message() << t.name << (streamed ? ", streamed" : "") << (fast ? ", fast" : ""));
                const std::vector<uint8_t>& expected = t.block.output();
                const uint32_t dest = kRdramEnd - static_cast<uint32_t>(expected.size());
                mem().fill(dest - 16, 16 + static_cast<uint32_t>(expected.size()), 0xEE);
                const uint32_t size = place(edge_range(t.block, fast));
                const uint32_t end =
                    streamed ? stream(size, 0x10000, dest).first : run(kLzDecompress, kRomStart, dest, size);
                EXPECT_EQ(end, kRdramEnd);
                EXPECT_EQ(mem().bytes(dest, static_cast<uint32_t>(expected.size())), expected);
                EXPECT_EQ(mem().bytes(dest - 16, 16), std::vector<uint8_t>(16, 0xEE));
            }
        }
    }
}

// A stream call whose range is used up (at most one byte of it left) returns at
// once with its destination, writing nothing and leaving no decode in progress;
// lz_decompress the same. Only a range of one byte is fetched (two bytes, rounded
// up to even).
TEST_F(Lz, ARangeUsedUpReturnsAtOnce) {
    struct Case {
        uint32_t size;
        size_t reads;
    };
    for (const bool streamed : {false, true}) {
        for (const Case c : {Case{0, 0}, Case{1, 1}}) {
            SCOPED_TRACE(testing::Message() << "size " << c.size << (streamed ? ", streamed" : ""));
            place({0x00, 0x00, 0x00, 0x08, 0xE0, 0xE0, 0xE0, 0xE0});
            // What an earlier decode left in the reader's buffer is not read as a block.
            mem().bytes(streamed ? 0x8008B518 : 0x80089518, {0x00, 0x00, 0x00, 0x08, 0xE0, 0xE0, 0xE0, 0xE0});
            mem().fill(kLzDest, 16, 0xEE);
            mem().u32(0x8008D57C, 0x10000);
            const size_t before = rom_reads().count();
            EXPECT_EQ(run(streamed ? kLzStreamStep : kLzDecompress, kRomStart, kLzDest, c.size), kLzDest);
            EXPECT_EQ(mem().bytes(kLzDest, 16), std::vector<uint8_t>(16, 0xEE));
            ASSERT_EQ(rom_reads().count() - before, c.reads);
            if (c.reads != 0) EXPECT_EQ(rom_reads().calls().back().a[2], 2u);
            if (streamed) {
                EXPECT_EQ(mem().u8(0x8008D59C), 0) << "no decode in progress";
                EXPECT_EQ(mem().u32(0x8008D56C), kLzDest);
            }
        }
    }
}

using LzDeathTest = Lz;

TEST_F(LzDeathTest, BackReferenceBelowRdramEndsWithAMessage) {
    LzBlock b;
    b.raw({0x0B, 0xFF});  // distance 1023 from the very start of RDRAM
    const uint32_t size = place(lz_range({b.bytes()}));
    EXPECT_EXIT(run(kLzDecompress, kRomStart, 0x80000010u, size), ::testing::ExitedWithCode(3),
                "lz_decompress \\(0x80003824\\): a back-reference from 0x80000010 reaches below RDRAM");
}

TEST_F(LzDeathTest, OutputPastTheEndOfRdramEndsWithAMessage) {
    LzBlock b;
    b.zeros(257);
    const uint32_t size = place(lz_range({b.bytes()}));
    EXPECT_EXIT(run(kLzDecompress, kRomStart, 0x807FFF80u, size), ::testing::ExitedWithCode(3),
                "its output runs outside RDRAM at 0x807FFF80");
}

// One byte more than RDRAM holds, in each token form, decoder and path: refused
// with a message.
TEST_F(LzDeathTest, OutputOneBytePastTheEndOfRdramIsRefused) {
    for (const bool streamed : {false, true}) {
        for (const bool fast : {false, true}) {
            for (const EdgeToken& t : edge_tokens()) {
                SCOPED_TRACE(testing::Message() << t.name << (streamed ? ", streamed" : "") << (fast ? ", fast" : ""));
                const uint32_t dest = kRdramEnd - static_cast<uint32_t>(t.block.output().size()) + 1;
                const uint32_t size = place(edge_range(t.block, fast));
                EXPECT_EXIT((streamed ? stream(size, 0x10000, dest).first : run(kLzDecompress, kRomStart, dest, size)),
                            ::testing::ExitedWithCode(3), "its output runs outside RDRAM");
            }
        }
    }
}

// A back-reference may start at RDRAM's first byte, not one before it.
TEST_F(LzDeathTest, ABackReferenceReachesDownToRdramsFirstByteOnly) {
    mem().bytes(0x80000000, {0xA1, 0xA2, 0xA3, 0xA4});
    LzBlock reaches;
    reaches.raw({0x08, 0x10});  // 4 bytes from 16 back
    uint32_t size = place(lz_range({reaches.bytes()}));
    EXPECT_EQ(run(kLzDecompress, kRomStart, 0x80000010u, size), 0x80000014u);
    EXPECT_EQ(mem().bytes(0x80000010, 4), (std::vector<uint8_t>{0xA1, 0xA2, 0xA3, 0xA4}));
    LzBlock below;
    below.raw({0x08, 0x11});  // 4 bytes from 17 back
    size = place(lz_range({below.bytes()}));
    EXPECT_EXIT(run(kLzDecompress, kRomStart, 0x80000010u, size), ::testing::ExitedWithCode(3),
                "a back-reference from 0x80000010 reaches below RDRAM");
}

TEST_F(LzDeathTest, AHeaderLongerThanTheRangeStaysInsideRdram) {
    // The block claims 0x0FFFFFFF bytes: the decoder reads on past its buffer until
    // its input leaves RDRAM, which is reported instead of read.
    const uint32_t size = place({0x0F, 0xFF, 0xFF, 0xFF, 0x80, 0x80, 0x80, 0x80});
    EXPECT_EXIT(run(kLzDecompress, kRomStart, kLzDest, size), ::testing::ExitedWithCode(3),
                "(its input ran outside RDRAM|its output runs outside RDRAM)");
}

}  // namespace

namespace {

class LzPastInput : public gametest::GameTest {};

TEST_F(LzPastInput, AStreamRunningPastItsRangeReadsOnlyWhatTheBufferHolds) {
    // The header claims 10 bytes; the range holds 6. The decoder reads on in its
    // buffer (stale bytes) but asks ROM for nothing past the range.
    rom().assign(0x1000, 0);
    rom().insert(rom().end(), {0x00, 0x00, 0x00, 0x0A, 0x82, 0x41});
    rom().resize(0x3000, 0x99);
    const uint32_t end = run(0x80003824, 0x1000, 0x80200000, 6);
    EXPECT_GE(end, 0x80200000u);
    EXPECT_LT(end, 0x80200000u + 0x200);
    for (const auto& call : rom_reads().calls()) EXPECT_LE(call.a[0] + call.a[2], 0x1000u + 6);
}

}  // namespace
