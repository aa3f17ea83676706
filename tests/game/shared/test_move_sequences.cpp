// Encounter move sequences over planted side records and sequence tables:
// which sequences a side may start, starting (by gauge, by slot, single
// moves), the extra sixth move, stepping and cutting, symbols, step words, the
// link bonus; item counts in and outside an encounter.
#include <string>
#include <vector>

#include "game/records/game_state.h"
#include "game/vram/shared.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace gametest;
namespace vram = game::vram;

// The two side records are adjacent: they lie 0x39C bytes apart, which is also the length SetUp
// clears for each.
constexpr uint32_t kSeqPlayer = 0x801BC03C, kSeqOpponent = 0x801BC3D8;
// Each side's slots are 7 bytes apart: a move count, up to five moves, and a last byte where a
// five-move slot receives its extra move.
constexpr uint32_t kSeqPlayerSlots = 0x8017DF14, kSeqOpponentSlots = 0x8017DF2C;
// Move records are 28 bytes long. These tests use the condition index at +9 and the class at
// +0x1A.
uint32_t seq_record(uint32_t move) { return 0x801842A0 + 28 * move; }

// Plants move data whose values follow from the move number, so an expected result can be worked
// out by hand. The routines share the side record: gauge at +6, conditions from +0x2BC, current
// move at +0x2D9, step and last step at +0x375 and +0x376, the move buffer at +0x378 and the
// address being stepped through at +0x380.
class MoveSequences : public MainTest {
protected:
    void SetUp() override {
        // Move m needs condition m % 4 and is of class m / 10.
        for (uint32_t m = 0; m < 64; ++m) {
            mem().u8(seq_record(m) + 9, static_cast<uint8_t>(m % 4)).u8(seq_record(m) + 0x1A, static_cast<uint8_t>(m / 10));
            // The low byte repeats the move number, so a step word shows which move it was looked
            // up for.
            mem().u32(0x80184140 + 4 * m, 0xAB000000 | m);
        }
        // Gauge sequences: level L entry n holds moves 10L + 5n + j.
        const uint32_t tables[] = {0x8017DEE4, 0x8017DEEC, 0x8017DEF8, 0x8017DF04};
        for (uint32_t level = 2; level <= 5; ++level)
            for (uint32_t n = 0; n < 2; ++n) {
                // An entry takes level + 2 bytes with its moves starting at the second: at level
                // 5, entry 1 starts 7 bytes in.
                const uint32_t e = tables[level - 2] + (level + 2) * n;
                // The lead byte is no planted move, so a reader that took it for one would show up
                // at once.
                mem().u8(e, 0xEE);
                for (uint32_t j = 0; j < level; ++j) mem().u8(e + 1 + j, static_cast<uint8_t>(10 * level + 5 * n + j));
            }
        slot(kSeqPlayerSlots, 0, {1, 2, 3});
        slot(kSeqPlayerSlots, 1, {4, 5, 6, 7, 8});
        slot(kSeqOpponentSlots, 0, {9, 13});
        // Extra moves: row 3 matches player slot 1's five moves.
        for (uint32_t r = 0; r < 44; ++r) mem().u8(0x8017DDB0 + 7 * r, static_cast<uint8_t>(40 + r)).u8(0x8017DDB1 + 7 * r, 60);
        // A row is the extra move followed by the moves it matches. Row 3 carries 40 + 3 = 43, and
        // the other rows begin with move 60, which no slot uses.
        mem().bytes(0x8017DDB0 + 7 * 3 + 1, {4, 5, 6, 7, 8});
        for (uint32_t side : {kSeqPlayer, kSeqOpponent}) mem().fill(side, 0x39C, 0);
    }
    // Bytes after the last move keep their old contents, so the count alone marks the end. More
    // than five moves would run into the extra move's byte.
    void slot(uint32_t table, uint32_t s, std::vector<uint8_t> moves) {
        const uint32_t e = table + 7 * s;
        mem().u8(e, static_cast<uint8_t>(moves.size()));
        for (uint32_t j = 0; j < moves.size(); ++j) mem().u8(e + 1 + j, moves[j]);
    }
    std::vector<uint32_t> buffer(uint32_t side, uint32_t n) {
        std::vector<uint32_t> out;
        for (uint32_t j = 0; j < n; ++j) out.push_back(mem().u8(side + 0x378 + j));
        return out;
    }
};

// Choices 0 and 1 are gauge entries at level gauge / 100, and choices from 2 up are the side's
// slots, n - 2. A slot costs 100 for each of its moves, and a negative condition blocks a choice
// that has a move needing it.
TEST_F(MoveSequences, AllowedByGaugeAndConditions) {
    struct Case {
        int16_t gauge;
        uint32_t side, n;
        int condition;  // the condition made negative, -1 none
        uint32_t allowed;
    };
    const Case cases[] = {
        {250, kSeqPlayer, 0, -1, 1},     {250, kSeqPlayer, 0, 0, 0},    // level 2 entry 0: moves 20, 21
        {250, kSeqPlayer, 0, 2, 1},      {250, kSeqPlayer, 1, 1, 0},    // entry 1: moves 25, 26 (conditions 1, 2)
        {150, kSeqPlayer, 0, 0, 1},      {600, kSeqPlayer, 1, 0, 1},    // level 1 and 6: no moves to block
        {299, kSeqPlayer, 2, -1, 0},     {300, kSeqPlayer, 2, -1, 1},   // slot of three moves needs 300
        {500, kSeqPlayer, 3, -1, 1},     {499, kSeqPlayer, 3, -1, 0},   // five moves need 500
        {500, kSeqPlayer, 3, 0, 0},      {500, kSeqPlayer, 3, 3, 0},    // moves 4-8 need every condition
        {200, kSeqOpponent, 2, 1, 0},    {200, kSeqOpponent, 2, 3, 1},  // opponent slot 0: moves 9, 13
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gauge << " n " << c.n << " condition " << c.condition);
        mem().u16(c.side + 6, static_cast<uint16_t>(c.gauge));
        // All four conditions are reset for each case, otherwise the one made negative before
        // would still block.
        for (uint32_t k = 0; k < 4; ++k) mem().u16(c.side + 0x2BC + 2 * k, 2);
        if (c.condition >= 0) mem().u16(c.side + 0x2BC + 2 * c.condition, 0xFFFF);
        // The extra 0x100 shows that only the low byte of the choice is read.
        EXPECT_EQ(run(vram::move_sequence_allowed, c.side, 0x100 | c.n), c.allowed);
    }
    // Only the first negative condition counts.
    mem().u16(kSeqPlayer + 6, 250).u16(kSeqPlayer + 0x2BC, 0xFFFF).u16(kSeqPlayer + 0x2BE, 0xFFFF);
    EXPECT_EQ(run(vram::move_sequence_allowed, kSeqPlayer, 1), 1u) << "moves 25, 26 need 1 and 2; condition 0 is first";
}

// The last step is the number of moves less one. Five moves start at exactly 500, while 501 gives
// the four-move entry, so the level is not a plain division at the top.
TEST_F(MoveSequences, GaugeSequencesStartByLevel) {
    struct Case {
        int16_t gauge;
        uint32_t last;
        std::vector<uint32_t> moves;
    };
    const Case cases[] = {{500, 4, {55, 56, 57, 58, 59}}, {501, 3, {45, 46, 47, 48}}, {400, 3, {45, 46, 47, 48}},
                          {399, 2, {35, 36, 37}},         {200, 1, {25, 26}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gauge);
        // The step is set to 3 beforehand so that the check for zero proves the start resets it.
        mem().u16(kSeqPlayer + 6, static_cast<uint16_t>(c.gauge)).u8(kSeqPlayer + 0x375, 3);
        EXPECT_EQ(run(vram::move_sequence_start, kSeqPlayer, 1, 0), 1u);
        EXPECT_EQ(mem().u8(kSeqPlayer + 0x375), 0u);
        EXPECT_EQ(mem().u8(kSeqPlayer + 0x376), c.last);
        EXPECT_EQ(buffer(kSeqPlayer, static_cast<uint32_t>(c.moves.size())), c.moves);
        EXPECT_EQ(mem().u8(kSeqPlayer + 0x2D9), c.moves[0]);
        // The record address must agree with the current move: move 55 gives 0x801842A0 + 28 * 55.
        EXPECT_EQ(mem().u32(kSeqPlayer + 0x2D4), seq_record(c.moves[0]));
    }
    // Below 200 nothing is copied: the last step and the step address stay.
    mem().u16(kSeqPlayer + 6, 199).u8(kSeqPlayer + 0x376, 9);
    const uint32_t at = mem().u32(kSeqPlayer + 0x380);
    run(vram::move_sequence_start, kSeqPlayer, 0, 0);
    EXPECT_EQ(mem().u8(kSeqPlayer + 0x376), 9u);
    EXPECT_EQ(mem().u32(kSeqPlayer + 0x380), at);
    // A step address never set is reported, not read.
    mem().u32(kSeqOpponent + 0x380, 0).u16(kSeqOpponent + 6, 100);
    // A gauge of 100 is below every copied level, so the start leaves the zeroed address as it is.
    // The message on stderr is the only sign, since the call still returns 1.
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(vram::move_sequence_start, kSeqOpponent, 0, 0), 1u);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("move_sequence_start (0x8013CD04)"), std::string::npos);
}

// Starting a full slot looks up the extra move, writes it into the slot's seventh byte and counts
// it as a step. The stepping loop depends on that write, because it reads the slot and not the
// table of extra moves.
TEST_F(MoveSequences, AFiveMoveSlotEarnsItsExtraMoveAsTheSixthStep) {
    mem().u16(kSeqPlayer + 6, 500);
    run(vram::move_sequence_start, kSeqPlayer, 3, 0);
    EXPECT_EQ(mem().u8(kSeqPlayer + 0x376), 5u);
    EXPECT_EQ(buffer(kSeqPlayer, 6), (std::vector<uint32_t>{4, 5, 6, 7, 8, 43}));
    EXPECT_EQ(mem().u8(kSeqPlayerSlots + 7 + 6), 43u);
    EXPECT_EQ(mem().u32(kSeqPlayer + 0x380), kSeqPlayerSlots + 7 + 1);
    // Stepping walks the slot's bytes; the sixth is the written extra move.
    for (uint32_t step = 1; step <= 5; ++step) {
        run(vram::move_sequence_next, kSeqPlayer);
        EXPECT_EQ(mem().u8(kSeqPlayer + 0x375), step);
        // Steps 1 to 4 give moves 5 to 8, and step 5 reads the byte just written, 43.
        EXPECT_EQ(mem().u8(kSeqPlayer + 0x2D9), step < 5 ? 4 + step : 43u);
    }
    // Three moves: no extra move; shorter slots never look.
    run(vram::move_sequence_start, kSeqPlayer, 2, 0);
    EXPECT_EQ(mem().u8(kSeqPlayer + 0x376), 2u);
    // The second argument is the last step. At 3 the slot is too short to qualify, although slot 1
    // itself would match.
    EXPECT_EQ(run(vram::move_sequence_extra_move, kSeqPlayer, 3, 1), 0u);
    EXPECT_EQ(run(vram::move_sequence_extra_move, kSeqPlayer, 4, 1), 43u);
    EXPECT_EQ(run(vram::move_sequence_extra_move, kSeqOpponent, 4, 1), 0u) << "no row matches";
    run(vram::move_sequence_cut, kSeqPlayer);
    // Cutting sets the last step to 0 and so drops whatever was still to come.
    EXPECT_EQ(mem().u8(kSeqPlayer + 0x376), 0u);
}

// With the last argument set, the start ignores the tables and repeats the current move. The gauge
// only sets how many times: 250 gives two moves, and 50 still gives one.
TEST_F(MoveSequences, SingleMovesRepeatTheCurrentMove) {
    const std::pair<int16_t, uint32_t> lasts[] = {{500, 4}, {700, 3}, {450, 3}, {300, 2}, {250, 1}, {50, 0}};
    for (const auto& [gauge, last] : lasts) {
        mem().u16(kSeqOpponent + 6, static_cast<uint16_t>(gauge)).u8(kSeqOpponent + 0x2D9, 17);
        run(vram::move_sequence_start, kSeqOpponent, 1, 1);
        EXPECT_EQ(mem().u8(kSeqOpponent + 0x376), last) << gauge;
    }
    // Single moves are stepped from the side's own buffer, where a sequence is stepped from its
    // table entry.
    EXPECT_EQ(mem().u32(kSeqOpponent + 0x380), kSeqOpponent + 0x378);
    EXPECT_EQ(mem().u8(kSeqOpponent + 0x378), 17u);
    EXPECT_EQ(mem().u32(kSeqOpponent + 0x2D4), seq_record(17)) << "the current move's record at the start";
    run(vram::move_sequence_next, kSeqOpponent);
    EXPECT_EQ(mem().u8(kSeqOpponent + 0x379), 17u);
    EXPECT_EQ(mem().u32(kSeqOpponent + 0x2D4), seq_record(17));
}

// Checks the lookups that turn sequences into symbols and words, then the bonus for a move that
// resembles the one before it.
TEST_F(MoveSequences, SymbolsStepWordsAndTheLinkBonus) {
    mem().u8(0x8018E2FC, 'a').u8(0x8018E300, 'B');
    run(vram::move_sequence_symbols, 0, kSeqOpponent);  // moves 9, 13
    // Each slot number has six bytes of output, whichever side is read. Slot 1 starts at +6, and
    // its five symbols and the closing zero fill the space exactly.
    run(vram::move_sequence_symbols, 1, kSeqPlayer);    // moves 4..8
    EXPECT_EQ(mem().u8(0x801BEB20), 'a');
    EXPECT_EQ(mem().u8(0x801BEB21), 'a');
    EXPECT_EQ(mem().u8(0x801BEB22), 0u);
    EXPECT_EQ(mem().u8(0x801BEB26 + 4), 'a');
    EXPECT_EQ(mem().u8(0x801BEB26 + 5), 0u);
    // Move 14 is the one that gives the second symbol here; moves 2 to 13 in these slots give the
    // first.
    slot(kSeqPlayerSlots, 2, {14, 2});
    run(vram::move_sequence_symbols, 2, kSeqPlayer);
    EXPECT_EQ(mem().u8(0x801BEB20 + 12), 'B');
    EXPECT_EQ(mem().u8(0x801BEB20 + 13), 'a');
    EXPECT_EQ(mem().u8(0x801BEB20 + 14), 0u);
    EXPECT_EQ(run(vram::move_symbol_address, 0x10D), 0x8018E2FCu);

    struct Word {
        uint32_t level, n, t, word;
    };
    // A step must lie below the level and inside the slot. Level 4 on the three-move slot gives 0
    // at step 3, although the byte there would otherwise be read as move 0 with word 0xAB000000.
    const Word words[] = {{2, 0, 1, 0xAB000015}, {5, 1, 4, 0xAB00003B}, {1, 0, 0, 0},  {6, 0, 0, 0},
                          {3, 0, 3, 0},          {3, 2, 2, 0xAB000003},     {3, 3, 3, 0}, {5, 3, 4, 0xAB000008},
                          {4, 2, 3, 0}};
    for (const Word& w : words)
        EXPECT_EQ(run(vram::move_sequence_step_word, w.level, w.n, w.t), w.word) << w.level << " " << w.n << " " << w.t;

    // The bonus: same class 5, same condition 5.
    mem().bytes(kSeqPlayer + 0x378, {11, 15, 21, 23});
    const struct {
        uint8_t link, step;
        uint32_t bonus;
    } bonuses[] = {{9, 1, 10}, {10, 2, 0}, {9, 3, 5}, {8, 1, 0}, {9, 0, 0}};
    for (const auto& b : bonuses) {
        mem().u8(kSeqPlayer + 0x2D8, b.link).u8(kSeqPlayer + 0x375, b.step);
        EXPECT_EQ(run(vram::move_sequence_link_bonus, kSeqPlayer), b.bonus) << int(b.link) << " " << int(b.step);
    }
}

// Outside an encounter both sides share the item's row, and an add stops at 99. Inside one each
// side has its own byte, and the shared row must stay as it was.
TEST_F(MoveSequences, ItemCountsPerSideInAnEncounterAndCappedOutside) {
    constexpr uint32_t kRow5 = 0x8017DFFC + 8 * 5;
    // The text is reached through the row: its first word points to a record whose first word is
    // the text address.
    mem().u32(kRow5, 0x80490000).u32(0x80490000, 0x80491234).u8(kRow5 + 4, 97);
    EXPECT_EQ(run(vram::item_text_address, 0x105), 0x80491234u);
    EXPECT_EQ(run(vram::side_record_byte, 5, 1), 97u);
    EXPECT_EQ(run(vram::side_record_byte_add, 5, 2, 0), 0u);
    EXPECT_EQ(mem().u8(kRow5 + 4), 99u);
    // The result tells whether the cap cut the addition: reaching 99 exactly returns 0, going past
    // it returns 1.
    EXPECT_EQ(run(vram::side_record_byte_add, 5, 1, 0), 1u);
    EXPECT_EQ(mem().u8(kRow5 + 4), 99u) << "capped";
    // The amount is a signed byte, so 0xFF takes one away.
    EXPECT_EQ(run(vram::side_record_byte_add, 5, 0xFF, 1), 0u);
    EXPECT_EQ(mem().u8(kRow5 + 4), 98u);

    mem().u8(gs(game::gs::encounter_flag), 1);
    mem().u8(kSeqPlayer + 0x337 + 5, 0x83).u8(kSeqOpponent + 0x337 + 5, 0x7F);
    EXPECT_EQ(run(vram::side_record_byte, 5, 0), 3u) << "bit 7 is not part of the count";
    EXPECT_EQ(run(vram::side_record_byte, 5, 2), 0x7Fu);
    // 0x7F + 0x81 = 0x100, which leaves 0 in the byte.
    EXPECT_EQ(run(vram::side_record_byte_add, 5, 0x81, 1), 0u);
    EXPECT_EQ(mem().u8(kSeqOpponent + 0x337 + 5), 0x00u) << "8-bit wrap, no cap";
    EXPECT_EQ(mem().u8(kRow5 + 4), 98u);

    mem().u16(0x8017DCDC, 0xBEEF);
    EXPECT_EQ(run(vram::data_halfword_get), 0xBEEFu);
}

}  // namespace
