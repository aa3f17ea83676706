// The entry list window: the category's listed records, ten rows from the
// scroll row, arrows while rows lie beyond, scrolling by one row.
#include "tests/game/scene_module/screen_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace sv = game::scene_module::vram;
namespace word = game::scene_module::word;

// Plants 60 records with their texts, none listed. A test marks some through `open`, which also
// installs the setup state and runs it for one frame; later frames then drive the run state.
class EntryList : public ScreenTest {
protected:
    // Strides are 6 bytes a record, 4 a text pointer and 0x20 a string.
    static constexpr uint32_t kRecords = 0x80183CE0, kTexts = 0x80184140, kStrings = 0x80440000;
    EntryList() {
        // Categories 0..2: records 0-19, 20-39, 40-59.
        mem().bytes(0x80388CD8, {0, 20, 40}).bytes(0x80388CDC, {20, 40, 60});
        // Byte 0 of a record is its listed mark and byte 3 the number its row prints, here index +
        // 100, so a printed number identifies its record.
        for (uint32_t k = 0; k < 60; ++k) {
            mem().fill(kRecords + 6 * k, 6, 0).u8(kRecords + 6 * k + 3, static_cast<uint8_t>(k + 100));
            mem().u32(kTexts + 4 * k, kStrings + 0x20 * k).bytes(kStrings + 0x20 * k, {'A', 'B', 0});
        }
    }
    // `count` listed records in category 1 (every other record from 21), then the window opened.
    void open(uint32_t count, uint8_t category = 1) {
        // Marks consecutive records from 21 whatever the category, so up to 19 stay inside
        // category 1. Earlier marks remain, so a smaller count needs them cleared first.
        for (uint32_t i = 0; i < count; ++i) mem().u8(kRecords + 6 * (21 + i), 1);
        mem().u8(menu() + 0x97, category).u32(menu() + 0x1C, sv::entry_list_setup);
        frame();
        ASSERT_EQ(state_of(menu()), sv::entry_list_run);
    }
    uint8_t row() { return mem().u8(menu() + 0x96); }
    // The down arrow is found as the part linked right after the up arrow, so this relies on their
    // creation order.
    std::pair<uint8_t, uint8_t> arrows() {
        const uint32_t up = word(word::arrow_part);
        return {visible(up), visible(mem().u32(up + 0x10))};
    }
};

TEST_F(EntryList, ArrowsShowOnlyWhileRowsLieBeyondTheTen) {
    struct Case {
        uint32_t entries;
        std::vector<uint8_t> rows_after_downs;  // the scroll row after each of three downs
    };
    // The last scroll row is entries - 10, or 0 for ten or fewer: 12 entries stop at row 2, so the
    // third down changes nothing.
    const Case cases[] = {{9, {0, 0, 0}}, {10, {0, 0, 0}}, {11, {1, 1, 1}}, {12, {1, 2, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        for (uint32_t k = 0; k < 60; ++k) mem().u8(kRecords + 6 * k, 0);
        // Removes the previous case's window, which hangs behind the backdrop; the backdrop itself
        // stays.
        if (mem().u32(backdrop() + 0x10) != 0) run(game::vram::destroy_part_chain, mem().u32(backdrop() + 0x10));
        open(c.entries);
        EXPECT_EQ(mem().u8(menu() + 0x95), c.entries);
        frame();
        EXPECT_EQ(arrows(), std::make_pair(uint8_t{0}, uint8_t(c.entries > 10 ? 1 : 0))) << "at row 0";
        for (uint8_t expected : c.rows_after_downs) {
            frame(0, 0x400);
            EXPECT_EQ(row(), expected);
        }
        // Three downs reach the last row in every case, so the down arrow must be hidden, and the
        // up arrow shows only if the list moved.
        const bool scrolled = row() != 0;
        EXPECT_EQ(arrows(), std::make_pair(uint8_t(scrolled ? 1 : 0), uint8_t{0})) << "at the last row";
    }
}

TEST_F(EntryList, RowsPrintTheListedRecordsFromTheScrollRow) {
    open(12);
    // The list holds record indices, one byte each, ended by 0xFF.
    EXPECT_EQ(mem().bytes(word::entry_list, 13),
              (std::vector<uint8_t>{21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 0xFF}));
    // Opening has already printed rows, so only the texts after this count belong to the scrolled
    // frame.
    const std::size_t before = texts().size();
    frame(0, 0x400);
    ASSERT_EQ(texts().size(), before + 10);
    for (uint32_t r = 0; r < 10; ++r) {
        const FakeCall& t = texts()[before + r];
        EXPECT_EQ(t.a[0], 2 + r);
        EXPECT_EQ(t.a[1], 55u);
        EXPECT_EQ(t.a[2], 70 + 13 * r);
        EXPECT_EQ(t.a[3], 0x803899FCu);
        // List entry 1 is record 22, so row 0 prints 122 and row 9 prints 131.
        EXPECT_EQ(t.stack[3], 100 + 22 + r) << "the record's number from scroll row 1";
        EXPECT_GT(t.stack[2], t.sp) << "the line buffer lies on the emulated stack";
        EXPECT_LT(t.stack[2], t.sp + 0x100);
    }
    EXPECT_EQ(sounds(0x300), 1u);
}

TEST_F(EntryList, ATextWiderThanTheColumnOverrunsTheLineInRdram) {
    // 50 one-byte characters into the 40-byte line: copied whole with its terminator,
    // the emulated stack above the line overwritten as on the console.
    std::vector<uint8_t> wide(50, 'w');
    wide.push_back(0);
    // The 51 bytes run on into record 22's string, which is not printed because only record 21 is
    // listed.
    mem().bytes(kStrings + 0x20 * 21, wide);
    const std::size_t before = texts().size();
    open(1);
    // The line is read back after the frame has returned, so this holds only while nothing later
    // in that frame writes over those bytes.
    const uint32_t line = texts()[before].stack[2];
    EXPECT_EQ(mem().bytes(line, 51), wide);
    EXPECT_EQ(texts()[before + 1].a[3], 0x80389A08u) << "the next row empty";
}

TEST_F(EntryList, AnEmptyCategoryPrintsTenEmptyRowsAndNoArrow) {
    const std::size_t before = texts().size();
    // Category 2 covers records 40-59, none of them marked.
    open(0, 2);
    ASSERT_EQ(texts().size(), before + 10);
    for (uint32_t r = 0; r < 10; ++r) {
        EXPECT_EQ(texts()[before + r].a[0], 2 + r);
        EXPECT_EQ(texts()[before + r].a[3], 0x80389A08u);
    }
    EXPECT_EQ(mem().u8(word::entry_list), 0xFFu);
    frame(0, 0x400);
    EXPECT_EQ(arrows(), std::make_pair(uint8_t{0}, uint8_t{0}));
}

TEST_F(EntryList, UpAndDownTogetherLeaveAMiddleRow) {
    // With 14 entries the last scroll row is 4, so row 2 can move either way and an unchanged row
    // cannot come from a limit.
    open(14);
    frame(0, 0x400);
    frame(0, 0x400);
    ASSERT_EQ(row(), 2u);
    const std::size_t sounds_before = sounds(0x300);
    frame(0, 0x800 | 0x400);
    EXPECT_EQ(row(), 2u);
    EXPECT_EQ(sounds(0x300), sounds_before);
}

TEST_F(EntryList, BGlidesTheHeaderBackAndStartCloses) {
    // Counted before opening, so it includes the backdrop that B must leave in place.
    const std::size_t n = parts().size();
    open(3);
    EXPECT_EQ(parts().size(), n + 5) << "three window pieces and two arrows";
    frame(0x4000);
    EXPECT_EQ(parts().size(), n);
    EXPECT_EQ(state_of(menu()), sv::cursor_glide_back);
    // Installs the setup state directly, without waiting for the glide to finish; the same three
    // records are marked again.
    open(3);
    frame(0x1000);
    EXPECT_TRUE(parts().empty());
    EXPECT_EQ(mem().u32(0x801BED10), game::vram::panel_finish);
    EXPECT_EQ(mem().u8(0x801BED14), 4u);
}

}  // namespace
