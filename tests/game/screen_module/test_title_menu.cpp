// The title's main menu: the cursor's wrap, the confirm table, the hold byte
// and the idle timer that starts the demonstration.
#include "tests/game/screen_module/title_fixture.h"

namespace {

using namespace gametest;  // NOLINT

// Plays single frames of the title's main menu and checks the cursor, the idle timer, the printed
// texts and the state chosen for the controller. A frame reads the stick and buttons, moves the
// cursor, prints the marker at its new line and acts on a confirm, with the timer's expiry having
// the last word on the state. Cursor, timer and hold byte stay in memory between frames, so each
// case plants them again before its frame.
class TitleMenu : public TitleTest {
protected:
    TitleMenu() {
        run(game::vram::object_set_state, controller_, scr::vram::title_menu_run);
        mem().u16(controller_ + 0x3C, 500);
    }
    // The menu routine is run by name and not through the controller's state, so it runs even
    // after an earlier frame has installed another state.
    void menu_frame(uint16_t stick, uint16_t buttons = 0) {
        mem().u16(0x80089480, stick);
        press(buttons);
        run(scr::vram::title_menu_run, controller_, game::kernel::kGatheredParts);
    }
    uint8_t cursor() { return mem().u8(scr::title_menu_cursor); }
};

TEST_F(TitleMenu, TheStickMovesTheCursorWithinFiveLinesAndResetsTheIdleTimer) {
    struct Case {
        uint8_t from;
        uint16_t stick;
        uint8_t to;
        uint16_t timer;
    };
    const Case cases[] = {{0, 0x0800, 4, 899}, {4, 0x0400, 0, 899}, {2, 0x0800, 1, 899},
                          {2, 0x0400, 3, 899}, {2, 0x0C00, 2, 899}, {3, 0x0000, 3, 499},
                          {5, 0x0400, 6, 899}};  // a cursor off the keys' range is stepped as it is
    for (const Case& c : cases) {
        mem().u8(scr::title_menu_cursor, c.from).u16(controller_ + 0x3C, 500);
        const std::size_t before = texts_->count();
        menu_frame(c.stick);
        EXPECT_EQ(cursor(), c.to) << int{c.from} << " " << c.stick;
        EXPECT_EQ(counter(), c.timer) << int{c.from};
        ASSERT_EQ(texts_->count(), before + 1);
        EXPECT_EQ(texts_->calls().back().a[3], ttl::kMarkerFormat);
        EXPECT_EQ(texts_->calls().back().a[2], 118u + 10u * c.to);
    }
}

TEST_F(TitleMenu, ConfirmOpensTheLinesScreen) {
    struct Case {
        uint8_t cursor;
        uint16_t expansion;
        uint32_t state;  // after the frame
        uint8_t cursor_after;
    };
    const Case cases[] = {
        {0, 1, scr::vram::new_game_menu_start, 0},   {1, 1, scr::vram::continue_open, 1},
        {2, 1, scr::vram::mode_menu_start, 2},       {3, 1, scr::vram::choice_setting_start, 3},
        {4, 1, scr::vram::video_mode_menu_start, 4}, {4, 0, scr::vram::title_menu_run, 4},
        {5, 1, scr::vram::title_idle, 5},              {6, 1, scr::vram::title_menu_run, 0},
        {200, 1, scr::vram::title_menu_run, 0},
    };
    for (const Case& c : cases) {
        run(game::vram::object_set_state, controller_, scr::vram::title_menu_run);
        mem().u8(scr::title_menu_cursor, c.cursor).u16(game::frame::kExpansionFlag, c.expansion);
        mem().u8(ttl::kNewGameByte, 7).u16(controller_ + 0x3C, 500);
        const std::size_t sounds = sounds_->count(), areas = callees_[2]->count(), texts = texts_->count();
        menu_frame(0, 0x1000);
        EXPECT_EQ(state_of(controller_), c.state) << int{c.cursor};
        EXPECT_EQ(cursor(), c.cursor_after) << int{c.cursor};
        EXPECT_EQ(mem().u8(ttl::kNewGameByte), c.cursor == 0 ? 0 : 7) << int{c.cursor};
        EXPECT_EQ(sounds_->count() - sounds, c.cursor == 1 ? 1u : 0u) << int{c.cursor};
        EXPECT_EQ(callees_[2]->count() - areas, c.cursor == 5 ? 1u : 0u) << int{c.cursor};
        EXPECT_EQ(texts_->count() - texts, c.cursor == 5 ? 7u : 1u) << int{c.cursor};
        EXPECT_EQ(counter(), 499u) << int{c.cursor};  // the idle timer runs on
    }
}

TEST_F(TitleMenu, TheHoldByteStopsEverythingAndTheIdleTimerStartsTheDemo) {
    mem().u8(ttl::kMenuHold, 1).u16(controller_ + 0x3C, 1);
    menu_frame(0x0800, 0x8000);
    EXPECT_EQ(cursor(), 0);
    EXPECT_EQ(counter(), 1u);
    EXPECT_EQ(texts_->count(), 0u);
    mem().u8(ttl::kMenuHold, 0);
    // The timer is tested before it is lowered: the frame that finds 1 leaves 0 without a demo,
    // and the next finds 0, starts the demo and wraps the counter to 0xFFFF.
    menu_frame(0);
    EXPECT_EQ(counter(), 0u);
    EXPECT_EQ(demo().count(), 0u);
    menu_frame(0);
    EXPECT_EQ(demo().count(), 1u);
    EXPECT_EQ(state_of(controller_), scr::vram::title_idle);
    EXPECT_EQ(counter(), 0xFFFF);
    // A confirm in the frame the timer runs out: the demo's state is installed last.
    run(game::vram::object_set_state, controller_, scr::vram::title_menu_run);
    mem().u16(controller_ + 0x3C, 0).u8(scr::title_menu_cursor, 2);
    menu_frame(0, 0x8000);
    EXPECT_EQ(state_of(controller_), scr::vram::title_idle);
}

TEST_F(TitleMenu, ThreePadsHoldingLRAndLeftRightShowTheMark) {
    for (uint32_t held : ttl::kPadHeld) mem().u16(held, 0x0330);
    menu_frame(0);
    ASSERT_EQ(texts_->count(), 2u);
    EXPECT_EQ(texts_->calls()[0].a[3], ttl::kCheatFormat);
    // 0x0310 lacks the 0x0020 bit on one pad, which is enough to drop the mark: this frame adds
    // one text, the cursor's marker, where the frame before added two.
    mem().u16(ttl::kPadHeld[2], 0x0310);
    menu_frame(0);
    EXPECT_EQ(texts_->count(), 3u);
}

}  // namespace
