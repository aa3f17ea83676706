// The destination menu: the window's glide and cursor moves, the lines' styles
// and blanking, and the chosen line's request with the byte that decides the
// results.
#include "tests/game/screen_module/screens_b_fixture.h"

namespace {

using namespace gametest;  // NOLINT

// Cursor is the chosen line from 0 to 10, row its place in the window from 0 to 4, and top the
// first line shown, with cursor = top + row. At rest the scroll is -13 * top.
constexpr uint32_t kMenuCursor = 0x801CFDE0, kMenuRow = 0x801CFDE1, kMenuTop = 0x801CFDE2, kMenuScroll = 0x801CFDE4;
constexpr uint32_t kMenuLines = 0x801CE3DC, kDestinations = 0x801CE384;

class DestinationMenu : public ScreensBTest {
protected:
    DestinationMenu() {
        // Eleven lines 13 pixels apart from y 120, slot 1 + i; destination 10 - i.
        for (uint32_t i = 0; i < 11; ++i) {
            const uint32_t r = kMenuLines + 48 * i;
            mem().words(r, {scr::vram::destination_menu_line, scr::vram::destination_request})
                .u8(r + 0x26, static_cast<uint8_t>(1 + i)).u16(r + 0x28, 60)
                .u16(r + 0x2A, static_cast<uint16_t>(13 * i)).u8(r + 0x2C, static_cast<uint8_t>(10 - i));
            const uint32_t e = kDestinations + 8 * i;
            mem().u8(e, static_cast<uint8_t>(20 + i)).u16(e + 2, static_cast<uint16_t>(300 + i))
                .u8(e + 4, static_cast<uint8_t>(i)).u8(e + 5, 6).u8(e + 6, static_cast<uint8_t>(40 + i));
        }
    }
    // One frame of the menu with the stick and buttons newly pressed.
    void input(uint16_t directions, uint16_t buttons = 0) {
        stick(directions);
        press(buttons);
        step();
        stick(0);
        press(0);
    }
    uint8_t cursor() { return mem().u8(kMenuCursor); }
    // The offset is stored as a halfword and is negative once the list has scrolled, hence the
    // signed cast.
    int16_t scroll() { return static_cast<int16_t>(mem().u16(kMenuScroll)); }
};

TEST_F(DestinationMenu, TheMenuOpensOverTheWidePictureAndWaitsForTheArea) {
    start(scr::vram::destination_menu_start);
    EXPECT_EQ(encounter_->calls().at(0).a[0], 0u);
    EXPECT_EQ(repeat_->calls().at(0).a[0], 0x0C000C0Cu);
    EXPECT_EQ(repeat_->calls().at(0).a[1], 10u);
    EXPECT_EQ((*boxes_)[0].w, (std::vector<uint32_t>{0, 0x801CF624, 8, 8, 304, 224, 8, 0, 0, 0, 255, 0, 0, 0, 255}));
    step();
    ASSERT_EQ(kind_parts_calls_->size(), 9u);
    for (uint32_t i = 0; i < 9; ++i) {
        const WideCall& k = (*kind_parts_calls_)[i];
        // The picture is made of nine pieces side by side from x 24. Eight are 32 wide and the
        // last 16, which gives 272 in all and a right edge at 296.
        EXPECT_EQ(k[3], 24 + 32 * i);
        EXPECT_EQ(k[4], 86u);
        EXPECT_EQ(k[5], i == 8 ? 16u : 32u);
        EXPECT_EQ(k[10], 552u);
        EXPECT_EQ(k[11], i);
        EXPECT_EQ(colours_->calls()[i].a[1], 13u);
        EXPECT_EQ(colours_->calls()[i].a[2], 13u);
        EXPECT_EQ(mem().u16(part(i) + 0x28), 0x100u);
    }
    EXPECT_EQ(state_of(object_), scr::vram::destination_menu_wait);
    // Two conditions hold the menu back: the first byte must be 0, and the second must have
    // reached 8. With 0 and 7 it still waits.
    mem().u8(0x801BBD54, 1);
    step();
    mem().u8(0x801BBD54, 0).u8(0x801BBD6E, 7);
    step();
    EXPECT_EQ(state_of(object_), scr::vram::destination_menu_wait);
    mem().u8(0x801BBD6E, 8);
    step();
    EXPECT_EQ(state_of(object_), scr::vram::destination_menu_run);
}

TEST_F(DestinationMenu, DownFromRowFourGlidesThirteenPixelsInSevenFramesIgnoringInput) {
    run(game::vram::object_set_state, object_, scr::vram::destination_menu_run);
    // Four presses only move the row down to 4, the last in the window. The fifth has no row left,
    // so top goes up by one and the list glides instead.
    for (int i = 0; i < 4; ++i) input(0x400);
    EXPECT_EQ(cursor(), 4u);
    EXPECT_EQ(mem().u8(kMenuRow), 4u);
    input(0x400);
    EXPECT_EQ(cursor(), 5u);
    EXPECT_EQ(mem().u8(kMenuTop), 1u);
    EXPECT_EQ(scroll(), 0);  // the move is seen from the next frame on
    std::vector<int16_t> glide;
    for (int i = 0; i < 7; ++i) {
        input(0x400, 0x8000);  // ignored while gliding
        glide.push_back(scroll());
    }
    // The glide moves 2 pixels a frame, and since 13 is odd the seventh frame covers the single
    // pixel left after six steps to -12.
    EXPECT_EQ(glide, (std::vector<int16_t>{-2, -4, -6, -8, -10, -12, -13}));
    EXPECT_EQ(cursor(), 5u);
    EXPECT_EQ(state_of(object_), scr::vram::destination_menu_run);
    // The lines were drawn each frame with the offset: line 0 is now at y 107.
    const std::size_t before = places_->count();
    input(0);
    EXPECT_EQ(places_->calls()[before].a[2], 107u);
    EXPECT_EQ(places_->calls()[before].a[3], 0xF3u);
}

TEST_F(DestinationMenu, CursorMovesUpBeforeDownAndStopsAtBothEnds) {
    run(game::vram::object_set_state, object_, scr::vram::destination_menu_run);
    struct Case {
        uint8_t cursor, row, top;
        uint16_t stick;
        uint8_t after, row_after, top_after;
    };
    const Case cases[] = {
        {0, 0, 0, 0x800, 0, 0, 0},    {0, 0, 0, 0xC00, 1, 1, 0},  // up does nothing at 0, then down
        {3, 3, 0, 0xC00, 3, 3, 0},                                 // up then down: back where it was
        {6, 0, 6, 0xC00, 6, 1, 5},                                 // up scrolls, down moves the row
        {10, 4, 6, 0x400, 10, 4, 6},                               // no wrap at the end
        {10, 4, 6, 0x800, 9, 3, 6},
    };
    for (const Case& c : cases) {
        mem().u8(kMenuCursor, c.cursor).u8(kMenuRow, c.row).u8(kMenuTop, c.top);
        // The offset has to match top, or the menu would take itself to be gliding and ignore the
        // input.
        mem().u16(kMenuScroll, static_cast<uint16_t>(-13 * c.top));
        input(c.stick);
        EXPECT_EQ(cursor(), c.after) << int(c.cursor) << " " << c.stick;
        EXPECT_EQ(mem().u8(kMenuRow), c.row_after) << int(c.cursor);
        EXPECT_EQ(mem().u8(kMenuTop), c.top_after) << int(c.cursor);
    }
}

TEST_F(DestinationMenu, LinesAreDrawnWithStylesInsideTheWindowAndBlankedOutside) {
    const uint32_t r = kMenuLines;
    struct Case {
        int32_t y;
        bool drawn;
        uint32_t style;
    };
    // The window's five lines stand at y 120 to 172. The style is the signed distance outside that
    // range as a byte: 107 gives -13, which is 0xF3, and 185 gives 13. One pixel further, at 106
    // or 186, the line is blanked.
    const Case cases[] = {{106, false, 0}, {107, true, 0xF3}, {119, true, 0xFF}, {120, true, 0},
                          {172, true, 0},  {173, true, 1},    {185, true, 13},   {186, false, 0}};
    for (const Case& c : cases) {
        const std::size_t places = places_->count(), prints = prints_->size();
        run(scr::vram::destination_menu_line, r, static_cast<uint32_t>(c.y - 120), 2);
        // A blanked line is printed too, with another string, so that its slot does not keep the
        // text of an earlier frame.
        ASSERT_EQ(prints_->size(), prints + 1);
        const WideCall& p = prints_->back();
        if (!c.drawn) {
            EXPECT_EQ(p[3], 0x801CF620u) << c.y;
            EXPECT_EQ(places_->count(), places) << c.y;
            continue;
        }
        EXPECT_EQ(p.w, (std::vector<uint32_t>{1, 60, static_cast<uint32_t>(c.y), r + 8, 0, 2, 0, 0, 0, 0, 0, 0, 0}));
        ASSERT_EQ(places_->count(), places + 1);
        EXPECT_EQ(places_->calls().back().a[3], c.style) << c.y;
    }
}

TEST_F(DestinationMenu, ConfirmRunsTheLinesRequestAndDecidesWhetherTheResultsFollow) {
    for (uint8_t line : {0, 3, 10}) {
        requests_->clear();
        // A starting value of 7 is neither of the two results, so the test sees that the byte is
        // really written: 0 for the first line, 1 for the others tried.
        mem().u8(0x801BBF3D, 7);
        run(game::vram::object_set_state, object_, scr::vram::destination_menu_run);
        mem().u8(kMenuCursor, line).u8(kMenuTop, 0).u16(kMenuScroll, 0);
        const std::size_t prints = prints_->size();
        input(0, 0x1000);
        EXPECT_EQ(prints_->size(), prints + 1);  // the heading only: no lines in that frame
        EXPECT_EQ(state_of(object_), scr::vram::destination_menu_confirm);
        step();
        EXPECT_EQ(mem().u8(0x801BBF3D), line == 0 ? 0u : 1u);
        const uint32_t e = 10 - line;  // the line's destination entry
        ASSERT_EQ(requests_->size(), 1u);
        EXPECT_EQ((*requests_)[0].w, (std::vector<uint32_t>{20 + e, 300 + e, e, 6, 40 + e}));
        EXPECT_EQ(state_of(object_), scr::vram::destination_menu_idle);
        EXPECT_EQ(repeat_reset_->calls().back().a[0], 0u);
    }
}

}  // namespace
