// The item grid: cells of icons and counts with empty and uncounted cells
// hidden, page angles and turns, the turning preview, the item table's
// questions, and an icon that cannot be made.
#include <bit>

#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "tests/game/shared/item_panel_fixture.h"

namespace {

using namespace gametest;
namespace vram = game::vram;

// Builds the item grid and the turning preview in a panel object and reads back the parts they
// create. A grid is 20 cells of three parts each, icon, units digit and tens digit, in cell order,
// so cell n starts at part 3n. Turning a page replaces the whole grid and keeps the three page
// markers made before it. The page and cell bytes in the panel steer both the grid and the
// preview, and the words at fixed addresses keep the first grid part and the two preview parts for
// later calls.
constexpr uint32_t kGridFirst = 0x801BED24, kMarkers = 0x801BED28, kPreview1 = 0x80181D5C, kPreview2 = 0x80181D60;

class ItemGrid : public ItemPanelTest {
protected:
    float f(uint32_t at) { return std::bit_cast<float>(mem().u32(at)); }
    int16_t s16(uint32_t at) { return static_cast<int16_t>(mem().u16(at)); }
};

TEST_F(ItemGrid, CellsShowIconsAndCountsAndHideEmptyOrUncountedCells) {
    count_all(0);
    // The second argument is the side. Item 2 is counted only on side 1, so its cell, number 1,
    // has to show nothing in a grid built from side 0.
    count(1, 0, 5), count(3, 0, 12), count(2, 1, 4), count(0, 0, 9), count(20, 0, 99);
    run(vram::build_item_grid, panel(), kGathered);
    const std::vector<uint32_t> ps = parts();
    ASSERT_EQ(ps.size(), 60u);
    EXPECT_EQ(mem().u32(kGridFirst), ps[0]);
    // The build steps the panel's own cell byte through the grid, so a caller that needs the old
    // cursor cell must set it again afterwards.
    EXPECT_EQ(mem().u8(panel() + 0x90), 19u) << "left at the last cell";
    for (uint32_t r = 0; r < 5; ++r)
        for (uint32_t c = 0; c < 4; ++c) {
            const uint32_t cell = c + 4 * r, icon = ps[3 * cell], units = ps[3 * cell + 1], tens = ps[3 * cell + 2];
            SCOPED_TRACE(cell);
            const uint32_t s = compact(icon);
            EXPECT_EQ(mem().u16(icon + 0x2A), 12u);
            EXPECT_EQ(f(s + 0x04), 32.0f * c + 42);
            EXPECT_EQ(f(s + 0x08), 32.0f * r + 59);
            EXPECT_EQ(f(s + 0x0C), 0.0f);
            EXPECT_EQ(s16(s + 0x10), 4096);
            EXPECT_EQ(s16(s + 0x12), 1024);
            EXPECT_EQ(s16(s + 0x14), 614);
            EXPECT_EQ(mem().u32(s + 0x24), 258u);
            EXPECT_EQ(mem().u32(s + 0x28), entry(541, cell + 1));
            EXPECT_EQ(mem().u32(s + 0x30), 0xC0181C40u);
            EXPECT_EQ(f(s + 0x18), 0.5f);
            EXPECT_EQ(mem().bytes(s + 0x48, 4), mem().bytes(kColorTable, 4)) << "colour number 0";
            EXPECT_EQ(static_cast<int16_t>(mem().u16(compact(units))), static_cast<int16_t>(32 * c + 50));
            EXPECT_EQ(mem().u16(compact(units) + 2), 32 * r + 65);
            // Cells hold item cell + 1, except cell 5, which holds item 0: items 1, 3 and 20 are
            // in cells 0, 2 and 19.
            const uint32_t n = cell == 0 ? 5 : cell == 2 ? 12 : cell == 5 ? 9 : cell == 19 ? 99 : 0;
            // The word at +0x2E is five times the digit: a count of 12 gives 10 for the units and
            // 5 for the tens. It is set in hidden cells too, so cell 5 still has 45 for its 9.
            EXPECT_EQ(mem().u16(compact(units) + 0x2E), 5 * (n % 10));
            EXPECT_EQ(mem().u16(compact(tens) + 0x2E), 5 * (n / 10));
            const uint8_t shown = n != 0 && cell != 5 ? 1 : 0;  // cell 5 (item 0) is hidden although counted
            EXPECT_EQ(visible(icon), shown);
            EXPECT_EQ(visible(units), shown);
            // The tens digit is hidden below 10, so 5 does not appear as 05.
            EXPECT_EQ(visible(tens), shown && n >= 10 ? 1 : 0);
        }
}

TEST_F(ItemGrid, PageAnglesAndTurnsThroughThePages) {
    count_all(1);
    // The markers are made before the grid and so come first in the panel's part list, which puts
    // the first grid part at index 3 below.
    const uint32_t markers = make_rect(0x80490000, 0, 0);
    make_rect(0x80490000, 0, 0), make_rect(0x80490000, 0, 0);
    mem().u32(kMarkers, markers);
    struct Case {
        uint8_t page_before, page_after;
        int16_t angle_y;
        float y_offset;
    };
    mem().u8(panel() + 0x91, 1);
    run(vram::build_item_grid, panel(), kGathered);
    Fake& sound = fake(vram::sound_play_twin);
    // The rows form a chain: the page is set once, to 1, and each turn starts from the page the
    // last one left, so their order matters. Z and R both go forward, and page 2 wraps to 0.
    for (const Case& c : {Case{1, 2, 1137, 2.0f}, Case{2, 0, 1024, 0.0f}, Case{0, 1, 2730, 0.0f}}) {
        SCOPED_TRACE(int(c.page_before));
        mem().u16(kPad + 4, c.page_before == 2 ? 0x0010 : 0x2000);
        EXPECT_EQ(run(vram::turn_item_page, panel(), kGathered), 1u);
        EXPECT_EQ(mem().u8(panel() + 0x91), c.page_after);
        const std::vector<uint32_t> ps = parts();
        // 3 markers and 60 grid parts; a grid left over from the previous page would make it 123.
        ASSERT_EQ(ps.size(), 63u) << "the old grid is gone";
        EXPECT_EQ(mem().u32(kGridFirst), ps[3]);
        const uint32_t icon = compact(ps[3]);
        EXPECT_EQ(s16(icon + 0x12), c.angle_y);
        EXPECT_EQ(f(icon + 0x08), 59.0f + c.y_offset);
        EXPECT_EQ(mem().u32(icon + 0x28), entry(541, 1));
        for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(visible(ps[i]), i == c.page_after ? 1 : 0);
    }
    EXPECT_EQ(sound.count(), 3u);
    EXPECT_EQ(sound.calls()[0].a[0], 768u);
    // No Z or R: nothing turns, the markers are still shown by the page.
    mem().u16(kPad + 4, 0x8000);
    // The last turn left marker 1 showing. Changing the page byte by hand proves that the markers
    // are refreshed even when the call returns 0.
    mem().u8(panel() + 0x91, 2);
    EXPECT_EQ(run(vram::turn_item_page, panel(), kGathered), 0u);
    EXPECT_EQ(std::vector<uint8_t>({visible(markers), visible(parts()[1]), visible(parts()[2])}),
              (std::vector<uint8_t>{0, 0, 1}));
    // A page count of 0 is taken as 1.
    mem().u8(panel() + 0x93, 0).u16(kPad + 4, 0x2000);
    EXPECT_EQ(run(vram::turn_item_page, panel(), kGathered), 1u);
    EXPECT_EQ(mem().u8(panel() + 0x91), 0u);
}

TEST_F(ItemGrid, ItemTableQuestions) {
    EXPECT_EQ(run(vram::find_item_record, 3), 2u) << "page 0 before page 2";
    // Only the low byte is searched for: 0x129 is item 0x29, or 41. An item in no record gives 60,
    // one past the last of the 3 * 20 cells.
    EXPECT_EQ(run(vram::find_item_record, 0x129), 41u);
    EXPECT_EQ(run(vram::find_item_record, 99), 60u);
    EXPECT_EQ(run(vram::item_cell_index, 3, 4), 19u);
    // 63 + 4 * 112 = 511, cut to a byte, is 255; the arguments are not limited to the grid's size.
    EXPECT_EQ(run(vram::item_cell_index, 0x3F, 0x70), 0xFFu & (0x3F + 4 * 0x70));
    mem().u8(panel() + 0x91, 0).u8(panel() + 0x90, 5);
    EXPECT_EQ(run(vram::item_cell_has_item, panel()), 0u);
    mem().u8(panel() + 0x90, 6);
    EXPECT_EQ(run(vram::item_cell_has_item, panel()), 1u);
}

TEST_F(ItemGrid, PreviewPartsCoincideAndTurn) {
    count_all(2);
    mem().u8(panel() + 0x90, 2).u16(panel() + 0xA0, 100);
    run(vram::create_item_preview, panel());
    const uint32_t p1 = mem().u32(kPreview1), p2 = mem().u32(kPreview2);
    ASSERT_EQ(parts(), (std::vector<uint32_t>{p1, p2}));
    const uint32_t s1 = compact(p1), s2 = compact(p2);
    EXPECT_EQ(mem().u32(s1 + 0x24), 258u);
    EXPECT_EQ(mem().u32(s2 + 0x24), 2306u);
    EXPECT_EQ(mem().u32(s1 + 0x28), entry(541, 3));
    // The second part's entry is 20 after the first's: cell 2 uses entries 3 and 23. Both parts
    // start at the angle kept in the panel.
    EXPECT_EQ(mem().u32(s2 + 0x28), entry(541, 23));
    EXPECT_EQ(mem().u32(s1 + 0x30), 0xC0181C40u);
    EXPECT_EQ(mem().u32(s2 + 0x30), 0xC0181CA8u);
    EXPECT_EQ(mem().bytes(s2 + 0x48, 4), mem().bytes(kColorTable + 4, 4)) << "colour number 1";
    EXPECT_EQ(f(s1 + 0x04), 225.0f);
    EXPECT_EQ(f(s1 + 0x18), 0.75f);
    EXPECT_EQ(s16(s1 + 0x10), 4352);
    EXPECT_EQ(s16(s1 + 0x14), 408);
    EXPECT_EQ(s16(s1 + 0x12), 100);
    EXPECT_EQ(s16(s2 + 0x12), 100);
    EXPECT_EQ(visible(p1), 1u);
    // The first part moved: the second follows on each spin.
    mem().f32(s1 + 0x08, 70.5f).u16(s1 + 0x10, 1).u16(s1 + 0x14, 2);
    for (int i = 0; i < 8; ++i) run(vram::spin_item_preview, panel(), 256);
    // Eight spins of 256 add 2048 to the starting 100. The total is kept in the panel and written
    // to the parts.
    EXPECT_EQ(s16(panel() + 0xA0), 100 + 2048);
    EXPECT_EQ(s16(s1 + 0x12), 2148);
    // 0x12 bytes from +0x04 cover the three position floats and the three 16-bit angles, up to
    // +0x15.
    EXPECT_EQ(mem().bytes(s2 + 0x04, 0x12), mem().bytes(s1 + 0x04, 0x12));
    EXPECT_EQ(s16(s2 + 0x14), 2);
    run(vram::spin_item_preview, panel(), 0xFFFF8000);
    // The angle wraps in 16 bits, so a step of -0x8000 is a valid half range and not an overflow.
    EXPECT_EQ(mem().u16(panel() + 0xA0), static_cast<uint16_t>(2148 - 0x8000));
    // An empty cell's preview is made hidden.
    run(vram::destroy_object_parts, panel());
    mem().u8(panel() + 0x90, 5);
    run(vram::create_item_preview, panel());
    // p1 and p2 name parts that were destroyed, so the new ones are looked up again.
    EXPECT_EQ(visible(mem().u32(kPreview1)), 0u);
    EXPECT_EQ(visible(mem().u32(kPreview2)), 0u);
}

TEST_F(ItemGrid, AnIconThatCannotBeMadeEndsThePanelAndTheBuild) {
    count_all(1);
    const uint32_t other = run(vram::object_create, object_template(4, 0x70000004, 0x100));
    // Taking 92 of 96 parts leaves four, far fewer than the 60 a grid needs, so the build fails
    // after it has already made some.
    for (int i = 0; i < 96 - 4; ++i)
        ASSERT_EQ(run_args(vram::create_part_from_args2, {other, 0x80490000, 0, 0, 1, 1, 0, 0, 0, 0, 0}), 0u);
    // The marker value shows whether the word is written: a build that fails must not publish a
    // first part that is about to be destroyed.
    mem().u32(kGridFirst, 0xFEEDFACE);
    run(vram::build_item_grid, panel(), kGathered);
    // Exactly one call means the build stops at the failure and does not go on to fail again in
    // the remaining cells.
    ASSERT_EQ(closed().count(), 1u);
    EXPECT_EQ(closed().calls()[0].a[0], 16u);
    EXPECT_EQ(mem().u32(kGridFirst), 0xFEEDFACEu) << "the build stopped";
    EXPECT_EQ(mem().u32(panel() + 0x24), 0u) << "the panel's parts went with it";
}

}  // namespace
