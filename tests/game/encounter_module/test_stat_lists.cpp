// The stat list's rows (risen stats brighter, with their old values and a
// marker), its waits and close; the learned moves five to a page; the line printer.
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gv = game::vram;

// The recorders keep the four register arguments and then the given number of stack words, so a
// print has 13 entries and a frame 8.
class StatListTest : public ModuleTest {
protected:
    std::vector<std::vector<uint32_t>> prints, frames;
    uint32_t list_ = 0;
    StatListTest() {
        record_calls(gv::text_print, prints, 9);
        record_calls(em::vram::create_frame_image_part, frames, 4);
        list_ = run(gv::object_create_child, player(), object_template(8, 0x70000008, 0x10));
        plant_template(0x80389B64, 0x80399960);
        fake(0x80399960);
        // Row order is not memory order at the end: the fifth row reads offset 0x46 and the sixth
        // 0x44. Values 500 to 505 follow the rows.
        for (uint32_t k = 0; k < 6; ++k) mem().u16(em::kPlayerStats + std::array<uint32_t, 6>{0, 8, 0x40, 0x42, 0x46, 0x44}[k], 500 + k);
    }
};

TEST_F(StatListTest, RowsOneByOneTheRisenOnesBrighterWithTheirOldValues) {
    // Mask 0x42 has bits 1 and 6 set: bit 1 is the second row, and bit 6 lies past the six rows.
    // Old values are halfwords from 0x90, so row 1 has its 321 at 0x92.
    mem().u8(list_ + 0xA0, 0x42).u8(list_ + 0xA9, 0).u16(list_ + 0x90 + 2, 321).u16(list_ + 0xB0, 0);
    run(gv::object_set_state, list_, em::vram::stat_list_delay);
    run(em::vram::stat_list_delay, list_);
    EXPECT_EQ(state_of(list_), em::vram::stat_list_row_show) << "a delay of 0: on at once";
    mem().u16(0x80089478, 0);
    int runs = 0;
    // Each pass runs whatever state the list is in, as the game's object loop would; the limit of
    // 200 ends the test if the close is never reached.
    while (state_of(list_) != em::vram::stat_list_close && runs < 200) {
        run(state_of(list_), list_);
        ++runs;
    }
    EXPECT_EQ(runs, 6 * 12) << "each row shown once and waited 11 runs";
    ASSERT_EQ(frames.size(), 6u);
    ASSERT_EQ(prints.size(), 6u);
    for (uint32_t i = 0; i < 6; ++i) {
        const bool risen = i == 1;
        EXPECT_EQ(frames[i][1], 46u);
        EXPECT_EQ(frames[i][2], 100 + 14 * i);
        EXPECT_EQ(frames[i][3], risen ? 192u : 96u) << i;
        EXPECT_EQ(frames[i][6], i + 6);
        EXPECT_EQ(prints[i][0], i);
        EXPECT_EQ(prints[i][2], 100 + 14 * i);
        EXPECT_EQ(prints[i][3], risen ? 0x8038CAE0u : 0x8038CB00u) << i;
    }
    // An unrisen row passes one value, the 500. Entries 9 to 12 are compared with themselves
    // because nothing is expected of those stack words.
    EXPECT_EQ(prints[0], (std::vector<uint32_t>{0, 117, 100, 0x8038CB00, 1, 0, 1, 0, 500, prints[0][9], prints[0][10], prints[0][11], prints[0][12]}));
    // A risen row passes the old value 321 before the new 501, each after its own pair of small
    // arguments.
    EXPECT_EQ(prints[1], (std::vector<uint32_t>{1, 117, 114, 0x8038CAE0, 1, 2, 1, 0, 0, 321, 1, 2, 501}));
    const auto markers = children(list_);
    ASSERT_EQ(markers.size(), 1u) << "bit 6 has no row";
    EXPECT_EQ(mem().u16(markers[0] + 0xB0), 2u);
    EXPECT_EQ(mem().u8(markers[0] + 0xA9), 4u);
    // The last row leaves 200 in the counter for the close state that follows.
    EXPECT_EQ(mem().u16(list_ + 0xB0), 200u);
}

TEST_F(StatListTest, AOrZSkipsOnlyTheRowWait) {
    // 0x8000 is the A button. It stays held for both calls, so the difference in outcome comes
    // from the states alone.
    mem().u16(0x80089478, 0x8000).u16(list_ + 0xB0, 5).u8(list_ + 0xA9, 2);
    run(em::vram::stat_list_delay, list_);
    EXPECT_NE(state_of(list_), em::vram::stat_list_row_show) << "the first delay is not skipped";
    mem().u16(list_ + 0xB0, 10);
    run(em::vram::stat_list_row_wait, list_);
    EXPECT_EQ(mem().u8(list_ + 0xA9), 3u);
    EXPECT_EQ(state_of(list_), em::vram::stat_list_row_show);
}

TEST_F(StatListTest, LearnedMovesFiveToAPageAndTheLinePrinter) {
    // A name is two pointers away: the first word of a 28-byte move record points to a word that
    // points to the text.
    for (uint32_t m = 0; m < 40; ++m) mem().u32(0x801842A0 + 28 * m, 0x80339000 + 4 * m).u32(0x80339000 + 4 * m, 0x8033A000 + 0x10 * m);
    mem().bytes(0x80240730, {3, 9, 11, 20, 21, 33, 7});
    for (uint32_t k = 0; k < 7; ++k) {
        mem().u8(list_ + 0xA9, static_cast<uint8_t>(k));
        run(em::vram::learned_move_row_show, list_);
        // Move 5 starts the next page at row 0 again. For k = 6 the row is 1, the text lies at y
        // 113, and move number 7 gives the name at 0x8033A070.
        const uint32_t r = k % 5;
        EXPECT_EQ(frames.back(), (std::vector<uint32_t>{list_, 40, 90 + 20 * r, 160, 160, 160, 23, frames.back()[7]}));
        EXPECT_EQ(std::vector<uint32_t>(prints.back().begin(), prints.back().begin() + 6),
                  (std::vector<uint32_t>{r, 92, 93 + 20 * r, 0x8038CB14, 4, 0x8033A000 + 0x10u * mem().u8(0x80240730 + k)}));
        // Only the fifth row of a page gets the long wait of 50; the last move, k = 6, gets 10
        // like the others.
        EXPECT_EQ(mem().u16(list_ + 0xB0), r == 4 ? 50u : 10u) << k;
        EXPECT_EQ(state_of(list_), em::vram::learned_move_row_wait);
    }
    // All three arguments are cut to bytes: 0x102 becomes row 2, at y 100 + 14 * 2 = 128, while
    // 0x307 and 0x1FF are printed as 7 and 0xFF.
    run(em::vram::list_line_print, 0x1FF, 0x102, 0x307);
    EXPECT_EQ(std::vector<uint32_t>(prints.back().begin(), prints.back().begin() + 7), (std::vector<uint32_t>{3, 117, 128, 0x8038CA30, 1, 7, 0xFF}));
}

}  // namespace
