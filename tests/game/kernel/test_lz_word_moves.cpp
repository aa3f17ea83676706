// lz_decompress moving its bytes a word at a time: every distance, count and
// alignment, tokens on either side of a refill, output at either end of RDRAM
// and output written over the input still to be read give what the game's
// byte-by-byte decoder gives.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/game_fixture.h"
#include "tests/game/lz_builder.h"

namespace lz_word_moves_test {

using gametest::LzBlock;
using gametest::lz_range;

constexpr uint32_t kLzDecompress = 0x80003824;
constexpr uint32_t kRomStart = 0x1000;
constexpr uint32_t kDest = 0x80200000;
constexpr uint32_t kBuffer = 0x80089518;  // the reader's 8 KiB buffer
constexpr uint32_t kRdramEnd = 0x80800000;
constexpr uint8_t kFill = 0xC3;

class LzWordMoves : public gametest::GameTest {
protected:
    // The range at kRomStart with room behind it (a refill reads an even count).
    uint32_t place(const std::vector<uint8_t>& range) {
        rom().assign(kRomStart, 0x11);
        rom().insert(rom().end(), range.begin(), range.end());
        rom().resize(rom().size() + 16, 0x11);
        return static_cast<uint32_t>(range.size());
    }
    // Decodes `b` alone at `dest` over kFill (what its distance-0 references
    // read: they show what earlier tokens left past their ends); checks the
    // output, the answer and four bytes on either side.
    void expect_decodes(const LzBlock& b, uint32_t dest, const std::string& what) {
        const uint32_t size = place(lz_range({b.bytes()}));
        const auto& want = b.output();
        const uint32_t count = static_cast<uint32_t>(want.size());
        const uint32_t before = std::min<uint32_t>(4, dest - 0x80000000), after = std::min<uint32_t>(4, kRdramEnd - dest - count);
        mem().fill(dest - before, before + count + after, kFill);
        ASSERT_EQ(run(kLzDecompress, kRomStart, dest, size), dest + count) << what;
        EXPECT_EQ(mem().bytes(dest, count), want) << what;
        EXPECT_EQ(mem().bytes(dest - before, before), std::vector<uint8_t>(before, kFill)) << what;
        EXPECT_EQ(mem().bytes(dest + count, after), std::vector<uint8_t>(after, kFill)) << what;
    }
};

// Distinct bytes for the history a back-reference copies from.
std::vector<uint8_t> history(int i) {
    std::vector<uint8_t> bytes;
    for (int j = 0; j < 31; ++j) bytes.push_back(static_cast<uint8_t>(i * 31 + j * 7 + 1));
    return bytes;
}

// Overlapping references (distance below the count) repeat what they have just
// written; each count follows the last, so the source's alignment against the
// destination's moves through all four.
TEST_F(LzWordMoves, BackReferencesAtEveryDistanceCountAndAlignment) {
    for (unsigned distance : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 11u, 12u, 15u, 16u, 17u, 31u, 32u, 33u, 100u, 1023u}) {
        LzBlock b;
        b.held(kFill);
        for (int i = 0; i < 34; ++i) b.literal(history(i));
        for (unsigned count = 2; count <= 33; ++count)
            b.copy(distance, count).copy(0, 4).literal({static_cast<uint8_t>(count)});
        for (uint32_t shift = 0; shift < 4; ++shift)
            expect_decodes(b, kDest + shift, "distance " + std::to_string(distance) + " shift " + std::to_string(shift));
    }
}

TEST_F(LzWordMoves, LiteralsAndRunsOfEveryLengthAtEveryAlignment) {
    LzBlock b;
    b.held(kFill);
    for (unsigned n = 0; n <= 31; ++n) {
        std::vector<uint8_t> lit;
        for (unsigned j = 0; j < n; ++j) lit.push_back(static_cast<uint8_t>(0x40 + n + j * 3));
        b.literal(lit).copy(0, 4).run(static_cast<uint8_t>(0x80 + n), 2 + n).copy(0, 3).literal(lit);
        b.zeros(2 + n % 31).copy(0, 5).literal({1, 2, 3}).zeros(33 + n * 7);
    }
    for (uint32_t shift = 0; shift < 4; ++shift) expect_decodes(b, kDest + shift, "shift " + std::to_string(shift));
}

// The first 8 KiB of input are one refill; a mix of tokens starts at each of the
// 40 bytes before its end, so every token form meets the refill at every point.
TEST_F(LzWordMoves, TokensOnEitherSideOfARefillAtEveryPhase) {
    rom();  // the ROM reads are counted from here
    for (uint32_t phase = 0; phase < 40; ++phase) {
        LzBlock b;
        b.held(kFill);
        for (uint32_t i = 4; i < 0x2000 - 40 + phase; ++i) b.zeros(2);  // one input byte each
        for (int i = 0; i < 3; ++i) {
            b.literal(history(i)).copy(9, 33).run(0x44, 5).literal({0xAB, 0xCD, 0xEF}).copy(0, 3).copy(5, 12).zeros(40);
            b.copy(2, 7).literal(history(i + 5)).copy(40, 33);
        }
        const std::size_t reads = rom_reads().count();
        expect_decodes(b, kDest + (phase & 3), "phase " + std::to_string(phase));
        EXPECT_EQ(rom_reads().count() - reads, 2u) << phase;
    }
}

// One block with every form, its output ending at each of the last 20 bytes of
// RDRAM, or starting at RDRAM's first bytes with references reaching back to them.
TEST_F(LzWordMoves, OutputAtEitherEndOfRdram) {
    LzBlock b;
    b.held(kFill);
    b.literal(history(0)).copy(9, 33).copy(5, 10).copy(2, 9).copy(0, 3).run(0x3C, 17).zeros(9);
    b.literal({1, 2, 3, 4, 5}).copy(31, 31).zeros(45).literal(history(1));
    const uint32_t count = static_cast<uint32_t>(b.output().size());
    for (uint32_t gap = 0; gap < 20; ++gap) expect_decodes(b, kRdramEnd - count - gap, "gap " + std::to_string(gap));
    LzBlock start;
    start.held(kFill).literal({0x21, 0x22, 0x23}).copy(3, 8).copy(0, 2).copy(1, 5).copy(4, 9).copy(11, 20).literal({0x24}).copy(8, 16);
    for (uint32_t at = 0; at < 6; ++at) expect_decodes(start, 0x80000000 + at, "start " + std::to_string(at));
}

// Each token reads all its input before it writes: a literal written over its
// own bytes is copied whole, and a later token reads what earlier output left in
// the buffer.
TEST_F(LzWordMoves, OutputWrittenOverTheInputStillToBeRead) {
    struct Case {
        uint32_t dest;              // from the buffer's start
        std::vector<uint8_t> tail;  // the tokens after the literal, as the ROM holds them
        std::vector<std::pair<int, uint8_t>> changed;  // the literal's bytes that differ
        std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)> after;  // output after the literal's
    };
    // The range: header at 0, a 31-byte literal's count at 4 and its bytes at
    // 5..35, the tail from 36.
    const std::vector<Case> cases = {
        // Output from 10 covers the literal's own bytes 10..35 and the tail at 36,
        // 37: there it left lit[26], lit[27], a run of three 0x66 in place of two 0x55.
        {10, {0xA0, 0x55}, {{26, 0xA1}, {27, 0x66}}, [](const auto&) { return std::vector<uint8_t>(3, 0x66); }},
        // Output from 40 leaves the literal's bytes alone but covers the second
        // literal's last five (40..44) before that literal is read.
        {40, {0x88, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78}, {}, [](const auto& lit) {
             return std::vector<uint8_t>{0x71, 0x72, 0x73, lit[0], lit[1], lit[2], lit[3], lit[4]};
         }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> lit(31);
        for (int i = 0; i < 31; ++i) lit[i] = static_cast<uint8_t>(0x10 + i);
        for (const auto& [i, v] : c.changed) lit[i] = v;
        std::vector<uint8_t> range{0, 0, 0, static_cast<uint8_t>(4 + 32 + c.tail.size()), 0x9F};
        range.insert(range.end(), lit.begin(), lit.end());
        range.insert(range.end(), c.tail.begin(), c.tail.end());
        std::vector<uint8_t> want(lit);
        const auto more = c.after(lit);
        want.insert(want.end(), more.begin(), more.end());
        const uint32_t size = place(range);
        const uint32_t dest = kBuffer + c.dest;
        EXPECT_EQ(run(kLzDecompress, kRomStart, dest, size), dest + want.size()) << c.dest;
        EXPECT_EQ(mem().bytes(dest, static_cast<uint32_t>(want.size())), want) << c.dest;
    }
}

}  // namespace lz_word_moves_test
