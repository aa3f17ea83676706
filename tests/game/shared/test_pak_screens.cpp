// The pak menus' screens and list panels against their tables: the text reset,
// the four layouts, the panel for status 0, every message status and the empty
// panel, and the rows drawn alone.
#include "tests/game/shared/pak_screen_fixture.h"

namespace {
using namespace gametest;
namespace vram = game::vram;
namespace pm = game::pak_menu;

// The reset prints an empty line at (0, 0) into slots 0 to 27, then hides boxes 0 to 9, which
// makes 38 calls listed in call order. A slot or box added to the screens has to be added here
// too.
TEST_F(PakScreenTest, TextResetEmptiesEverySlotAndHidesEveryBox) {
    run(vram::pak_screen_text_reset);
    std::vector<Call> want;
    for (int32_t slot = 0; slot < 28; ++slot) want.push_back(print(slot, 0, 0, 0x8018F0F0));
    // Boxes 0 to 7 are hidden with one shared key while 8 and 9 have a key of their own, so the
    // loop stops at 8 and the last two are written out.
    for (int32_t b = 0; b < 8; ++b) want.push_back(hidden(b, 0x8018F0F4));
    want.push_back(hidden(8, 0x8018F11C));
    want.push_back(hidden(9, 0x8018F144));
    expect_calls(log(), want);
}

// Each layout: the reset, the title in slot 7 at (2000, 28), the second line in
// slot 11 at (38, 48), then its frame boxes.
TEST_F(PakScreenTest, LayoutsDrawTheirLinesAndFrames) {
    // The reset is swapped for a recorder that takes no arguments, so it shows up as a single 'T'
    // entry instead of its 38 calls, and the layout test does not depend on what the reset prints.
    record(vram::pak_screen_text_reset, 'T', 0);
    // Eleven numbers follow x and y in a frame's call. The frames at y 66 use the panel set and
    // those at y 166 the footer set, so a box call carries thirteen numbers in all.
    const std::vector<int32_t> panel = {122, 92, 1, 64, 64, 64, 128, 144, 144, 144, 128};
    const std::vector<int32_t> footer = {192, 53, 1, 64, 64, 64, 128, 192, 192, 192, 192};
    const auto frame = [](int32_t b, uint32_t key, int32_t x, int32_t y, const std::vector<int32_t>& numbers) {
        std::vector<int32_t> n = {x, y};
        n.insert(n.end(), numbers.begin(), numbers.end());
        return box(b, key, n);
    };
    // The title and the second line each pass one number after their format. It is 3 everywhere
    // but in the copy layout's second line, where it is 1.
    struct Case {
        uint32_t routine;
        uint32_t title, title_arg, second, second_arg;
        std::vector<Call> boxes;
    };
    const Case cases[] = {
        {vram::pak_layout_load, 0x8018F16C, 3, 0x8018F184, 3, {frame(6, 0x8018F194, 32, 66, panel)}},
        {vram::pak_layout_save, 0x8018F1BC, 3, 0x8018F1D4, 3, {frame(6, 0x8018F1E4, 32, 66, panel)}},
        {vram::pak_layout_copy, 0x8018F2F4, 3, 0x8018F30C, 1, {frame(6, 0x8018F33C, 32, 66, panel)}},
        {vram::pak_layout_pair,
         0x8018F20C,
         3,
         0x8018F230,
         3,
         {frame(6, 0x8018F254, 32, 66, panel), frame(7, 0x8018F27C, 166, 66, panel), frame(0, 0x8018F2A4, 32, 166, footer),
          frame(8, 0x8018F2CC, 166, 166, footer)}},
    };
    for (const Case& c : cases) {
        run(c.routine);
        std::vector<Call> want = {{'T', {}}, print(7, 2000, 28, c.title, {static_cast<int32_t>(c.title_arg)}),
                                  print(11, 38, 48, c.second, {static_cast<int32_t>(c.second_arg)})};
        want.insert(want.end(), c.boxes.begin(), c.boxes.end());
        // The label gives the routine's address in decimal, so a failure of the layout at
        // 0x801426B0 reads "layout at 2148804272".
        expect_calls(take_log(), want, "layout at " + std::to_string(c.routine));
    }
}

// Two panels in the layout tables (boxes, x, first message slot, message x),
// and a directory of two entries with distinct bytes.
class PakListPanel : public PakScreenTest {
protected:
    static constexpr uint32_t kDir = 0x80300000;
    // The row printer is replaced by a recorder of its nine arguments: box, x, y and six values
    // taken from a directory entry. The tests below therefore see which rows are asked for, not
    // how a row is drawn.
    PakListPanel() {
        record(vram::pak_row_print, 'R', 9);
        plant_layout(pm::kPanelLayouts, 0, {1, 2, 40, 8, 12});
        plant_layout(pm::kPanelLayouts, 1, {3, 4, 172, 16, 140});
        // The rows table gets boxes and x values that differ from the panel table's, so a draw
        // that read the wrong table would show. The x of -20 is stored as 0xFFEC and must come
        // back negative, which a zero-extending read would turn into 65516.
        plant_layout(pm::kRowsLayouts, 0, {5, 6, -20, 20, 0});
        plant_layout(pm::kRowsLayouts, 1, {7, 8, 190, 24, 0});
        // The first eight bytes are the upper row's entry and the zeros the lower row's. Bytes 4
        // and 5 are read as one big-endian number, so 0x0C and 0x8F reach the row printer as
        // 0x0C8F.
        mem().bytes(kDir, {1, 1, 0x21, 0x31, 0x0C, 0x8F, 0x61, 2, 0, 0, 0, 0, 0, 0, 0, 0});
    }
    struct Layout {
        uint8_t upper, lower;
        int16_t x;
        uint16_t slot, message_x;
    };
    // An entry is 10 bytes, so panel 1 starts at table + 10. The box numbers sit in bytes 1 and 3;
    // the 0xEE before each of them would turn up in the log as a wrong box number if a draw read
    // the neighbouring byte or the whole halfword.
    void plant_layout(uint32_t table, uint32_t panel, Layout l) {
        const uint32_t a = table + 10 * panel;
        mem().u8(a + 0, 0xEE).u8(a + 1, l.upper).u8(a + 2, 0xEE).u8(a + 3, l.lower);
        mem().u16(a + 4, static_cast<uint16_t>(l.x)).u16(a + 6, l.slot).u16(a + 8, l.message_x);
    }
    // The clearing every draw starts with, for a panel whose first message slot
    // is `slot` and row boxes `upper`, `lower`.
    static std::vector<Call> cleared(int32_t slot, int32_t upper, int32_t lower) {
        // The fourth slot of the group is skipped. For first slot 8 the cleared ones are 8, 9, 10,
        // 12, 13 and 14, and slot 11 stays as it is because the layouts keep their second line
        // there.
        return {print(slot, 0, 0, 0x8018F49C),     print(slot + 1, 0, 0, 0x8018F49C), print(slot + 2, 0, 0, 0x8018F49C),
                print(slot + 4, 0, 0, 0x8018F4A0), print(slot + 5, 0, 0, 0x8018F4A0), print(slot + 6, 0, 0, 0x8018F4A0),
                hidden(upper, 0x8018F4A4),         hidden(lower, 0x8018F4B4)};
    }
    // The upper row is printed at y 72 from the first directory entry and the lower at y 118 from
    // the second, whose zero bytes give six zero values.
    static std::vector<Call> rows(int32_t upper, int32_t lower, int32_t x) {
        return {{'R', {upper, x, 72, 1, 0x21, 0x31, 0x0C8F, 0x61, 2}}, {'R', {lower, x, 118, 0, 0, 0, 0, 0, 0}}};
    }
    static std::vector<Call> join(std::vector<Call> a, const std::vector<Call>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

// The clearing hides both row boxes, so it has to come before the rows are printed. Panel 3 has
// bit 0 set and therefore draws with entry 1 of the table: boxes 3 and 4 at x 172.
TEST_F(PakListPanel, StatusZeroDrawsTheTwoRowsOfEitherPanel) {
    run(vram::pak_list_panel_draw, 0, 0, kDir);
    expect_calls(take_log(), join(cleared(8, 1, 2), rows(1, 2, 40)), "panel 0");
    run(vram::pak_list_panel_draw, 3, 0x100, kDir);  // panel bit 0, status low byte
    expect_calls(take_log(), join(cleared(16, 3, 4), rows(3, 4, 172)), "panel 1");
}

// A message status goes through the same clearing first, then prints its message in the panel's
// first slot, empties four more slots and hides both boxes again with keys of its own. Statuses 4
// and 5 share one set of keys.
TEST_F(PakListPanel, EachStatusShowsItsMessageAndHidesTheRows) {
    struct Case {
        uint32_t status, format, empty_first, empty_last, upper_key, lower_key;
    };
    const Case cases[] = {
        {1, 0x8018F4C4, 0x8018F4C8, 0x8018F4CC, 0x8018F4D0, 0x8018F4E0},
        {3, 0x8018F4F0, 0x8018F4F4, 0x8018F4F8, 0x8018F4FC, 0x8018F50C},
        {4, 0x8018F548, 0x8018F54C, 0x8018F550, 0x8018F554, 0x8018F564},
        {5, 0x8018F548, 0x8018F54C, 0x8018F550, 0x8018F554, 0x8018F564},
        {7, 0x8018F574, 0x8018F578, 0x8018F57C, 0x8018F580, 0x8018F590},
        {9, 0x8018F5A0, 0x8018F5A4, 0x8018F5A8, 0x8018F5AC, 0x8018F5BC},
        {14, 0x8018F5CC, 0x8018F5D0, 0x8018F5D4, 0x8018F5D8, 0x8018F5E8},
        {15, 0x8018F51C, 0x8018F520, 0x8018F524, 0x8018F528, 0x8018F538},
        {253, 0x8018F5F8, 0x8018F5FC, 0x8018F600, 0x8018F604, 0x8018F614},
    };
    for (const Case& c : cases) {
        for (uint32_t panel : {0u, 1u}) {
            run(vram::pak_list_panel_draw, panel, c.status, kDir);
            const int32_t slot = panel ? 16 : 8, upper = panel ? 3 : 1, lower = panel ? 4 : 2;
            // The message x is the table's value plus 1000: 12 gives 1012 for panel 0 and 140
            // gives 1140 for panel 1.
            const int32_t x = panel ? 1140 : 1012;
            expect_calls(take_log(),
                         join(cleared(slot, upper, lower),
                              {print(slot, x, 106, c.format, {4}), print(slot + 1, 0, 0, c.empty_first),
                               print(slot + 2, 0, 0, c.empty_first), print(slot + 5, 0, 0, c.empty_last),
                               print(slot + 6, 0, 0, c.empty_last), hidden(upper, c.upper_key),
                               hidden(lower, c.lower_key)}),
                         "status " + std::to_string(c.status) + " panel " + std::to_string(panel));
        }
    }
}

TEST_F(PakListPanel, OtherStatusesAndTheEmptyPanelOnlyClear) {
    // These values fill the gaps between the statuses that have a message and lie on both sides of
    // 253, so a range test in place of an exact match would be noticed.
    for (uint32_t status : {2u, 6u, 8u, 10u, 11u, 12u, 13u, 16u, 100u, 252u, 254u, 255u}) {
        run(vram::pak_list_panel_draw, 0, status, kDir);
        expect_calls(take_log(), cleared(8, 1, 2), "status " + std::to_string(status));
    }
}

// Unlike the panel draw, this one clears nothing first, so the two rows are the whole log. A flag
// of 0x101 still counts as one because its low byte is 1.
TEST_F(PakListPanel, RowsDrawnAloneWithTheRowsTableWhenTheFlagIsOne) {
    run(vram::pak_list_rows_draw, 0, 1, kDir);
    expect_calls(take_log(), rows(5, 6, -20), "panel 0");
    run(vram::pak_list_rows_draw, 1, 0x101, kDir);
    expect_calls(take_log(), rows(7, 8, 190), "panel 1");
    // Any other low byte draws nothing: 2 and 255 are nonzero and still must not count as set.
    for (uint32_t flag : {0u, 2u, 255u}) {
        run(vram::pak_list_rows_draw, 0, flag, kDir);
        EXPECT_TRUE(take_log().empty()) << flag;
    }
}

}  // namespace

#include "tests/game/listing_check.h"

namespace {

// Every routine of the menu screens, list panels, rows, cursors and scrolling
// at its address, registered once in the main segment.
TEST(PakScreensListing, EveryRoutineAtItsAddressOnce) {
    const gametest::Listed rows[] = {
        LISTED(pak_screen_text_reset, 0x80142570),   LISTED(pak_layout_load, 0x801426B0),
        LISTED(pak_layout_save, 0x80142778),         LISTED(pak_layout_pair, 0x80142840),
        LISTED(pak_layout_copy, 0x80142A58),         LISTED(pak_list_panel_draw, 0x8014307C),
        LISTED(pak_list_rows_draw, 0x801439C0),      LISTED(pak_row_print, 0x8014456C),
        LISTED(pak_row_box_place, 0x80144A4C),       LISTED(pak_row_box_hide, 0x801444B0),
        LISTED(pak_row_highlight, 0x80142B28),       LISTED(pak_row_highlight_clear, 0x80142F2C),
        LISTED(pak_row_boxes_reset, 0x80142FC4),     LISTED(pak_row_highlight_alt, 0x80142C50),
        LISTED(pak_list_cursor_a, 0x80140E88),       LISTED(pak_list_cursor_b, 0x80140FC8),
        LISTED(pak_scroll_start, 0x80143AC4),        LISTED(pak_scroll_step, 0x80143B5C),
        LISTED(pak_scroll_start_a_down, 0x80143C08), LISTED(pak_scroll_step_a_down, 0x80143D38),
        LISTED(pak_scroll_start_a_up, 0x80143E38),   LISTED(pak_scroll_step_a_up, 0x80143F5C),
        LISTED(pak_scroll_start_b_down, 0x8014405C), LISTED(pak_scroll_step_b_down, 0x8014418C),
        LISTED(pak_scroll_start_b_up, 0x8014428C),   LISTED(pak_scroll_step_b_up, 0x801443B0),
    };
    // The count is a guard on the table itself: a routine added to or dropped from the rows fails
    // here until the number is changed with it.
    EXPECT_EQ(std::size(rows), 26u);
    gametest::expect_registered_once(game::kMainFile, rows);
    gametest::expect_in_main_section(rows);
}

}  // namespace
