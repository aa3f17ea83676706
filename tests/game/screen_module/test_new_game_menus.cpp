// The title's list screens: the new-game and level menus with the shared list
// mechanics, the return to the title menu and the new game's start.
#include "game/records/game_state.h"
#include "tests/game/screen_module/title_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gs = game::gs;


class NewGameMenus : public TitleTest {
protected:
    uint8_t cursor() { return mem().u8(kSubmenuCursor); }
    // The (format, highlight) of the text calls since `from` in slots 1-3.
    std::vector<std::pair<uint32_t, uint32_t>> option_rows(std::size_t from) {
        std::vector<std::pair<uint32_t, uint32_t>> rows;
        for (std::size_t i = from; i < texts_->count(); ++i) {
            const FakeCall& c = texts_->calls()[i];
            // Slot 0 holds the cursor mark and is left out. The highlight is the fifth argument,
            // so the first on the stack: 2 for the current row, 6 for the others.
            if (c.a[0] >= 1 && c.a[0] <= 3) rows.emplace_back(c.a[3], c.stack[0]);
        }
        return rows;
    }
};

TEST_F(NewGameMenus, ListsWrapAndBothDirectionsApplyInOneFrame) {
    struct Case {
        uint32_t start;
        uint8_t from;
        uint16_t stick;
        uint8_t to;
    };
    // 0x0800 moves up and 0x0400 down. The new-game menu has three rows and the level menu four,
    // so up from row 0 lands on 2 or 3. Both bits together take one step each way and cancel out,
    // even at the ends: from level row 3, down wraps to 0 and up wraps back to 3.
    const Case cases[] = {
        {scr::vram::new_game_menu_start, 0, 0x0800, 2}, {scr::vram::new_game_menu_start, 2, 0x0400, 0},
        {scr::vram::new_game_menu_start, 0, 0x0C00, 0}, {scr::vram::new_game_menu_start, 1, 0x0400, 2},
        {scr::vram::level_menu_start, 0, 0x0800, 3},    {scr::vram::level_menu_start, 3, 0x0400, 0},
        {scr::vram::level_menu_start, 3, 0x0C00, 3},
    };
    for (const Case& c : cases) {
        mem().u8(gs::at(gs::level), 0);
        open(c.start);
        // The row is set after opening because the start function places the cursor itself.
        mem().u8(kSubmenuCursor, c.from);
        input(c.stick);
        EXPECT_EQ(cursor(), c.to) << c.start << " " << int{c.from};
        EXPECT_EQ(texts_->calls().back().a[0], 0u);
        // The cursor mark is the last text printed and sits 10 lower for each row: row 3 is at 138
        // + 30 = 168.
        EXPECT_EQ(texts_->calls().back().a[2], 138u + 10u * c.to);
    }
}

TEST_F(NewGameMenus, TheNewGameMenusRowsAndBack) {
    mem().words(0x80044090, {0x70000300, 0x40, 0, 0, 0});
    struct Case {
        uint8_t row;
        uint16_t buttons;
        uint32_t state;
        bool child;
    };
    // 0x8000, 0x1000 and 0x2000 all confirm, each tried on a different row, while 0x4000 goes back
    // without regard to the row. Row 0 is the one that also creates a child.
    const Case cases[] = {
        {0, 0x8000, scr::vram::new_game_message_start, true}, {1, 0x1000, scr::vram::level_menu_start, false},
        {2, 0x2000, scr::vram::title_menu_return, false},     {1, 0x4000, scr::vram::title_menu_return, false},
        {0, 0xC000, scr::vram::new_game_message_start, true},  // B and A: the confirm's install runs
        {1, 0x0000, scr::vram::new_game_menu_run, false},
    };
    for (const Case& c : cases) {
        open(scr::vram::new_game_menu_start);
        // An earlier case can leave the cursor on row 1 or 2, so a 0 here shows that opening
        // resets it.
        EXPECT_EQ(cursor(), 0);
        mem().u8(kSubmenuCursor, c.row);
        // Children made by earlier cases may still be there, so a new one is found by the
        // difference.
        const std::size_t kids = children(controller_).size();
        input(0, c.buttons);
        EXPECT_EQ(state_of(controller_), c.state) << int{c.row} << " " << c.buttons;
        EXPECT_EQ(children(controller_).size() - kids, c.child ? 1u : 0u) << int{c.row};
    }
}

TEST_F(NewGameMenus, TheLevelMenuOpensOnTheCurrentLevelAndStoresTheChosenOne) {
    struct Open {
        uint8_t level;
        std::vector<std::pair<uint32_t, uint32_t>> rows;
        uint8_t cursor;
    };
    // The rows run from the highest level down, so the cursor opens on 2 - level: level 0 sits on
    // row 2.
    const Open opens[] = {
        {0, {{0x801CEF34, 6}, {0x801CEF40, 6}, {0x801CEF4C, 2}}, 2},
        {1, {{0x801CEF10, 6}, {0x801CEF1C, 2}, {0x801CEF28, 6}}, 1},
        {2, {{0x801CEEEC, 2}, {0x801CEEF8, 6}, {0x801CEF04, 6}}, 0},
        {3, {}, 1},  // no option rows; the cursor stays where it was
    };
    for (const Open& o : opens) {
        mem().u8(gs::at(gs::level), o.level).u8(kSubmenuCursor, 1);
        const std::size_t before = texts_->count();
        open(scr::vram::level_menu_start);
        EXPECT_EQ(option_rows(before), o.rows) << int{o.level};
        EXPECT_EQ(cursor(), o.cursor) << int{o.level};
        EXPECT_EQ(state_of(controller_), scr::vram::level_menu_run);
    }
    struct Choose {
        uint8_t row;
        std::vector<std::pair<uint32_t, uint32_t>> rows;
        uint8_t level;
    };
    // Choosing applies the same mapping in reverse, level = 2 - row, so row 0 stores 2.
    const Choose chosen[] = {
        {0, {{0x801CEF84, 2}, {0x801CEF90, 6}, {0x801CEF9C, 6}}, 2},
        {1, {{0x801CEFA8, 6}, {0x801CEFB4, 2}, {0x801CEFC0, 6}}, 1},
        {2, {{0x801CEFCC, 6}, {0x801CEFD8, 6}, {0x801CEFE4, 2}}, 0},
    };
    for (const Choose& c : chosen) {
        // No row stores 9, so the level read back must come from this choice. The menu is not
        // reopened: the loop above left it in its run state, and each choice keeps it there.
        mem().u8(gs::at(gs::level), 9).u8(kSubmenuCursor, c.row);
        const std::size_t before = texts_->count();
        input(0, 0x8000);
        EXPECT_EQ(option_rows(before), c.rows) << int{c.row};
        EXPECT_EQ(mem().u8(gs::at(gs::level)), c.level);
        EXPECT_EQ(state_of(controller_), scr::vram::level_menu_run);  // the menu stays open
        EXPECT_EQ(cursor(), c.row);
    }
    // Row 3 has no level behind it: confirming it leaves for the new-game menu, just as 0x4000
    // does below.
    mem().u8(kSubmenuCursor, 3);
    input(0, 0x8000);
    EXPECT_EQ(state_of(controller_), scr::vram::new_game_menu_start);
    open(scr::vram::level_menu_start);
    input(0, 0x4000);
    EXPECT_EQ(state_of(controller_), scr::vram::new_game_menu_start);
}

TEST_F(NewGameMenus, TheReturnReprintsTheTitleMenu) {
    mem().u8(scr::title_menu_cursor, 3).u16(game::frame::kExpansionFlag, 1);
    // Earlier text calls stay in the list, so the return's own are read from this index on.
    const std::size_t before = texts_->count();
    open(scr::vram::title_menu_return);
    EXPECT_EQ(formats(before), (std::vector<uint32_t>{0x801CF110, 0x801CF120, 0x801CF130, 0x801CF140, 0x801CF150,
                                                      0x801CF160}));
    EXPECT_EQ(texts_->calls()[before].a[2], 148u);
    EXPECT_EQ(counter(), 900u);
    EXPECT_EQ(state_of(controller_), scr::vram::title_menu_run);
}

TEST_F(NewGameMenus, TheNewGameWaitsForItsMessageAndRequestsArea260) {
    // One answer is used per frame: two 0s hold the wait and the 1 ends it, which makes exactly
    // three polls.
    Fake& done = fake(game::vram::pak_message_done).returns({0, 0, 1});
    Fake& message = fake(game::vram::pak_message_start);
    // The refusal shows that the start does not depend on the answer: it asks once, fills in the
    // game state and goes on to idle.
    Fake& request = request_->returns({0});  // refused: a change is pending
    Fake& tables = fake(game::vram::save_setup_new_game);
    open(scr::vram::new_game_message_start);
    EXPECT_EQ(message.count(), 1u);
    for (int i = 0; i < 2; ++i) {
        input(0);
        EXPECT_EQ(state_of(controller_), scr::vram::new_game_message_wait);
    }
    input(0);
    EXPECT_EQ(state_of(controller_), scr::vram::new_game_begin);
    EXPECT_EQ(done.count(), 3u);
    // Each field starts from a value it must not keep: 5 where the start writes 0, and 0 in
    // area_flags, where it writes 1. Otherwise a skipped write would go unnoticed.
    mem().u16(gs::at(0x0A), 5).u16(gs::at(0x0C), 5).u16(gs::at(gs::pending_area_flags), 5);
    mem().u16(gs::at(gs::area_flags), 0).u16(gs::at(0xEF2), 5).u8(0x801BBC06, 5).u8(0x801BBC07, 5);
    input(0);
    ASSERT_EQ(request.count(), 1u);
    const FakeCall& r = request.calls()[0];
    EXPECT_EQ(r.a[0], 21u);
    EXPECT_EQ(r.a[1], 260u);
    EXPECT_EQ(r.a[2], 0u);
    EXPECT_EQ(r.a[3], 1u);
    EXPECT_EQ(r.stack[0], 0u);
    // The area number is stored even though the request was answered with 0.
    EXPECT_EQ(mem().u16(gs::at(gs::area_number)), 260u);
    EXPECT_EQ(mem().u16(gs::at(0x0A)), 0u);
    EXPECT_EQ(mem().u16(gs::at(0x0C)), 0u);
    EXPECT_EQ(mem().u16(gs::at(gs::pending_area_flags)), 0u);
    EXPECT_EQ(mem().u16(gs::at(gs::area_flags)), 1u);
    EXPECT_EQ(mem().u16(gs::at(0xEF2)), 0u);
    EXPECT_EQ(mem().u8(0x801BBC06), 0u);
    EXPECT_EQ(mem().u8(0x801BBC07), 0u);
    EXPECT_EQ(tables.count(), 1u);
    EXPECT_EQ(sounds_->calls().back().a[0], 8u);
    EXPECT_EQ(state_of(controller_), scr::vram::new_game_idle);
}

}  // namespace
