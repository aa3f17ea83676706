// A panel's cursor moved by the pad, and the rows scrolling when it leaves the
// two-row window: the cursor cases as one table, then the four scroll kinds run
// from their start to their end.
#include "game/records/kernel_records.h"
#include "game/records/pad_records.h"
#include "game/vram/shared.h"
#include "tests/game/shared/pak_screen_fixture.h"

namespace {
using namespace gametest;
namespace vram = game::vram;
namespace pm = game::pak_menu;

constexpr uint32_t kDir = 0x80300000;
// The press halfword has one bit for each direction, and other bits must not move the cursor.
constexpr uint16_t kUp = 0x800, kDown = 0x400;
// The order matters: the index is the scroll kind, 2 * panel + direction, with down as 0 and up as
// 1.
constexpr uint32_t kStarts[4] = {vram::pak_scroll_start_a_down, vram::pak_scroll_start_a_up, vram::pak_scroll_start_b_down,
                                 vram::pak_scroll_start_b_up};

// Fakes the four scroll starts so that the cursor can be checked alone. Each logs its kind as a
// digit together with the directory address it was given.
class PakListCursor : public PakScreenTest {
protected:
    PakListCursor() {
        for (uint32_t k = 0; k < 4; ++k) record(kStarts[k], static_cast<char>('0' + k), 1);
    }
    void press(uint32_t pad, uint16_t directions) {
        const uint32_t rec = game::pad::kPadRecords + 32 * pad;
        mem().u16(rec + 0xA, 0xFFFF).u16(rec + 0xC, directions);  // held directions are not read
    }
};

// The row is the entry under the cursor, and the window byte is the cursor's place in the two
// visible rows. Moving inside the window changes both, while moving past its edge changes only the
// row and starts a scroll.
TEST_F(PakListCursor, MovesWithinTheWindowOrScrolls) {
    struct Case {
        const char* what;
        uint32_t panel, pad, count;
        uint8_t row, window;
        uint16_t press;
        uint8_t want_row, want_window;
        int scroll_kind;  // -1: none
        uint32_t entry;   // of the scroll, from the directory
    };
    // A scroll is given the entry coming into view, 8 bytes for each row: going down to row 2
    // gives 16. With both directions pressed, up is handled first, so row 1 goes to 0 and back
    // without a scroll.
    const Case cases[] = {
        {"row 0, up", 0, 0, 4, 0, 0, kUp, 0, 0, -1, 0},
        {"row 3, down", 0, 0, 4, 3, 1, kDown, 3, 1, -1, 0},
        {"row 1 window 1, up", 0, 0, 4, 1, 1, kUp, 0, 0, -1, 0},
        {"row 1 window 0, up", 0, 0, 4, 1, 0, kUp, 0, 0, 1, 0},
        {"row 1 window 1, down", 0, 0, 4, 1, 1, kDown, 2, 1, 0, 16},
        {"row 0 window 0, down", 0, 0, 4, 0, 0, kDown, 1, 1, -1, 0},
        {"row 2 window 0, up", 0, 0, 4, 2, 0, kUp, 1, 0, 1, 8},
        {"row 2 window 1, down", 0, 2, 4, 2, 1, kDown, 3, 1, 0, 24},
        {"no press", 0, 0, 4, 1, 1, 0x33FF, 1, 1, -1, 0},
        {"up and down in one call", 0, 0, 4, 1, 1, kUp | kDown, 1, 1, -1, 0},
        {"count 2, down", 0, 0, 2, 0, 0, kDown, 1, 1, -1, 0},
        {"count 2, down at the end", 0, 0, 2, 1, 1, kDown, 1, 1, -1, 0},
        {"count 2, up", 0, 0, 2, 1, 1, kUp, 0, 0, -1, 0},
        {"count 0, down", 0, 0, 0, 0, 0, kDown, 0, 0, -1, 0},
        {"panel B, row 1 window 0, up", 1, 1, 4, 1, 0, kUp, 0, 0, 3, 0},
        {"panel B, row 2 window 1, down", 1, 0, 4, 2, 1, kDown, 3, 1, 2, 24},
    };
    const uint32_t routines[2] = {vram::pak_list_cursor_a, vram::pak_list_cursor_b};
    for (const Case& c : cases) {
        const pm::PanelBytes& p = pm::kPanels[c.panel];
        const pm::PanelBytes& other = pm::kPanels[c.panel ^ 1];
        // The marker 0x77 fills both panels before the tested one is set, so a write to the wrong
        // panel is seen.
        for (uint32_t a : {p.row, p.window, p.scrolling, other.row, other.window, other.scrolling}) mem().u8(a, 0x77);
        mem().u8(p.row, c.row).u8(p.window, c.window).u8(p.scrolling, 0);
        mem().u8(pm::kScrollKind, 9);
        press(c.pad, c.press);
        press(c.pad ^ 1, kUp | kDown);  // another pad's presses are not read
        // The bits above the low byte must be ignored in both the pad number and the count.
        run(routines[c.panel], c.pad | 0x100, c.count | 0x300, kDir);

        EXPECT_EQ(mem().u8(p.row), c.want_row) << c.what;
        EXPECT_EQ(mem().u8(p.window), c.want_window) << c.what;
        EXPECT_EQ(mem().u8(p.scrolling), c.scroll_kind >= 0 ? 1 : 0) << c.what;
        for (uint32_t a : {other.row, other.window, other.scrolling}) EXPECT_EQ(mem().u8(a), 0x77) << c.what;
        const std::vector<Call> calls = take_log();
        if (c.scroll_kind < 0) {
            EXPECT_TRUE(calls.empty()) << c.what;
            // Without a scroll the kind is not checked further, and the empty log is the proof
            // that none started.
            continue;
        }
        EXPECT_EQ(mem().u8(pm::kScrollKind), c.scroll_kind) << c.what;
        expect_calls(calls, {{static_cast<char>('0' + c.scroll_kind), {static_cast<int32_t>(kDir + c.entry)}}}, c.what);
    }
}

// The kind is stored as a byte even when no start routine belongs to it, and a step on such a kind
// returns 0 without a call.
TEST_F(PakListCursor, KindsPastThreeStartNothing) {
    run(vram::pak_scroll_start, 2, 0, kDir);
    EXPECT_EQ(mem().u8(pm::kScrollKind), 4);
    run(vram::pak_scroll_start, 1, 0x81, kDir);  // (2 + 0x81) & 0xFF
    EXPECT_EQ(mem().u8(pm::kScrollKind), 0x83);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(run(vram::pak_scroll_step), 0u);
    EXPECT_TRUE(log().empty());
}

// The four kinds with the real start and step routines, the rows' routines
// faked: start tables and step tables with a point per box, directory entries
// told apart by their bytes.
class PakScroll : public PakScreenTest {
protected:
    // Each entry byte has its own high digit and the row in its low digit, so a swapped field or a
    // wrong row shows in the logged arguments.
    PakScroll() {
        record(vram::pak_row_print, 'R', 9);
        record(vram::pak_row_box_place, 'C', 5);
        record(vram::pak_row_box_hide, 'H', 1);
        for (uint32_t e = 0; e < 4; ++e)
            mem().bytes(kDir + 8 * e, {static_cast<uint8_t>(e), static_cast<uint8_t>(0x10 + e), static_cast<uint8_t>(0x20 + e),
                                       static_cast<uint8_t>(0x30 + e), 0x0C, static_cast<uint8_t>(0x40 + e),
                                       static_cast<uint8_t>(0x50 + e), static_cast<uint8_t>(0x60 + e)});
    }
    // The second entry byte is not passed on, and the fifth and sixth arrive together as one
    // halfword, 0x0C40 + e.
    static Call row_of(int32_t b, int32_t x, int32_t y, int32_t e) {
        return {'R', {b, x, y, e, 0x20 + e, 0x30 + e, 0x0C40 + e, 0x50 + e, 0x60 + e}};
    }
    static Call placed(int32_t b, int32_t x, int32_t y) { return {'C', {b, x, y, 66, 158}}; }
};

// A scroll needs three boxes for a two-row window. Box 5 is the spare that carries the row going
// out, while the panel's own two boxes end up with the rows that stay, so hiding box 5 finishes
// the scroll.
TEST_F(PakScroll, EachKindRunsFiveStepsToTheEnd) {
    struct Kind {
        uint32_t panel, direction, new_row;
        uint32_t start_table, step_table;
        int32_t boxes[3], entries[3];
        int entering;  // of the three boxes
        int32_t sign;  // boxes move up (-1) or down
    };
    const Kind kinds[] = {
        {0, 0, 2, 0x801814E0, 0x801814EC, {5, 1, 2}, {0, 1, 2}, 2, -1},
        {0, 1, 0, 0x801814F8, 0x80181504, {1, 2, 5}, {0, 1, 2}, 0, +1},
        {1, 0, 3, 0x80181510, 0x8018151C, {5, 3, 4}, {1, 2, 3}, 2, -1},
        {1, 1, 1, 0x80181528, 0x80181534, {3, 4, 5}, {1, 2, 3}, 0, +1},
    };
    for (uint32_t k = 0; k < 4; ++k) {
        const Kind& kind = kinds[k];
        // The x values come from the table's own address, so a start that read the step table, or
        // the reverse, would give other numbers.
        const auto x = [&](uint32_t table, int i) { return static_cast<int32_t>(table & 0xFF) + 10 * i; };
        const auto y = [&](uint32_t table, int i) { return 60 + static_cast<int32_t>(k) * 7 + 23 * i + (table & 1) * 3; };
        for (int i = 0; i < 3; ++i)
            for (uint32_t table : {kind.start_table, kind.step_table})
                mem().u16(table + 4 * i, static_cast<uint16_t>(x(table, i))).u16(table + 4 * i + 2, static_cast<uint16_t>(y(table, i)));
        // A leftover offset must not matter, because the start has to set it to 6.
        mem().u16(pm::kScrollOffset, 0x1234);

        const std::string what = "kind " + std::to_string(k);
        run(vram::pak_scroll_start, kind.panel, kind.direction, kDir + 8 * kind.new_row);
        EXPECT_EQ(mem().u8(pm::kScrollKind), k) << what;
        EXPECT_EQ(mem().u16(pm::kScrollOffset), 6) << what;
        std::vector<Call> want;
        for (int i = 0; i < 3; ++i)
            want.push_back(row_of(kind.boxes[i], x(kind.start_table, i), y(kind.start_table, i), kind.entries[i]));
        // All three rows are printed at the start, but only the box of the entering row is placed.
        want.push_back(placed(kind.boxes[kind.entering], x(kind.start_table, kind.entering), y(kind.start_table, kind.entering)));
        expect_calls(take_log(), want, what + " start");

        for (int32_t step = 1; step <= 5; ++step) {
            // The offset grows by 8 before the boxes are placed: 14, 22, 30, 38, 46. In kind 0 the
            // first box has a base y of 60, so it stands at 46 after step 1 and at 14 after step
            // 5.
            const int32_t offset = 6 + 8 * step;
            EXPECT_EQ(run(vram::pak_scroll_step), step == 5 ? 1u : 0u) << what << " step " << step;
            EXPECT_EQ(mem().u16(pm::kScrollOffset), offset) << what;
            want.clear();
            for (int i = 0; i < 3; ++i)
                want.push_back(placed(kind.boxes[i], x(kind.step_table, i), y(kind.step_table, i) + kind.sign * offset));
            // The spare box is hidden only after the last placement, in the same step that returns
            // 1.
            if (step == 5) want.push_back({'H', {5}});
            expect_calls(take_log(), want, what + " step " + std::to_string(step));
        }
    }
}

}  // namespace
