// The two-choice setting and the video-mode screen: how they open, what a
// choice reprints and stores, and when the last row asks for a switch.
#include "game/records/game_state.h"
#include "tests/game/screen_module/title_fixture.h"

namespace {

using namespace gametest;  // NOLINT

// Two bytes of state that the screens write: the stored two-choice setting, and the video choice
// that is remembered until the last row is confirmed.
constexpr uint32_t kChoiceByte = 0x801BBF3C, kVideoChoice = 0x801CFD0E;
constexpr uint32_t kRequest = 0x80037750, kOptionByte = 0x801760B4;

class SettingsScreens : public TitleTest {
protected:
    // Puts the cursor straight on a row instead of steering it there, clears the stick word so
    // that no movement shifts it, and runs the controller's present state once with the confirm
    // button pressed.
    void confirm(uint8_t row) {
        mem().u8(kSubmenuCursor, row).u16(0x80089480, 0);
        press(0x8000);
        run(state_of(controller_), controller_, game::kernel::kGatheredParts);
    }
    // (slot, x, format, highlight) of the option rows printed since `from`.
    std::vector<std::vector<uint32_t>> rows(std::size_t from, uint32_t first_slot) {
        std::vector<std::vector<uint32_t>> out;
        for (std::size_t i = from; i < texts_->count(); ++i) {
            const FakeCall& c = texts_->calls()[i];
            // Three consecutive slots pass, 1 to 3 for a first slot of 1. Prints with an x of 0 or
            // a y of 158 or 168 are dropped, so the lists compared in the tests leave those lines
            // out.
            if (c.a[0] >= first_slot && c.a[0] < first_slot + 3 && c.a[1] != 0 && c.a[2] != 168 && c.a[2] != 158)
                out.push_back({c.a[0], c.a[1], c.a[3], c.stack[0]});
        }
        return out;
    }
    // Clears the request word as well, so a non-zero request found later was made by the screen
    // under test.
    void video(bool high, uint8_t option) {
        mem().u16(game::frame::kHighResFlag, high ? 1 : 0).u8(kOptionByte, option).u16(kRequest, 0);
    }
};

TEST_F(SettingsScreens, TheTwoChoiceSettingOpensOnItsValueAndStoresAChoice) {
    // The stored 2 opens on row 1, which shows that the value is not used directly as the row
    // number. Highlight 2 marks the current row and 6 the other.
    mem().u8(kChoiceByte, 2);
    std::size_t before = texts_->count();
    open(scr::vram::choice_setting_start);
    EXPECT_EQ(mem().u8(kSubmenuCursor), 1);
    EXPECT_EQ(rows(before, 1), (std::vector<std::vector<uint32_t>>{{1, 2000, 0x801CEE80, 6}, {2, 2000, 0x801CEE8C, 2}}));
    EXPECT_EQ(texts_->calls()[before].a[2], 148u);  // the marker on row 1
    struct Case {
        uint8_t row;
        uint32_t sound;
        std::vector<std::vector<uint32_t>> rows;
        uint8_t stored;
    };
    // Both rows are reprinted after a choice, with other formats than at opening, and the
    // highlight follows the chosen row.
    const Case cases[] = {{0, 5, {{1, 2000, 0x801CEEBC, 2}, {2, 2000, 0x801CEEC8, 6}}, 0},
                          {1, 6, {{1, 2000, 0x801CEED4, 6}, {2, 2000, 0x801CEEE0, 2}}, 1}};
    for (const Case& c : cases) {
        // 9 is neither choice, so reading 0 or 1 afterwards proves that the confirm wrote the
        // byte.
        mem().u8(kChoiceByte, 9);
        before = texts_->count();
        confirm(c.row);
        EXPECT_EQ(sounds_->calls().back().a[0], c.sound);
        EXPECT_EQ(rows(before, 1), c.rows) << int{c.row};
        EXPECT_EQ(mem().u8(kChoiceByte), c.stored);
        EXPECT_EQ(state_of(controller_), scr::vram::choice_setting_run);
    }
    confirm(2);
    EXPECT_EQ(state_of(controller_), scr::vram::title_menu_return);
}

TEST_F(SettingsScreens, TheVideoModeScreenOpensOnTheRunningMode) {
    struct Case {
        bool high;
        uint8_t option;
        uint8_t cursor;
        uint16_t choice;
        uint32_t highlighted;  // slot with the argument 2
    };
    // At low resolution the option byte does not matter and the screen opens on row 2. At high
    // resolution the option picks row 0 or 1. The highlighted slot is the cursor plus 2, and the
    // remembered choice is 0, 1 or 2 for rows 2, 0 and 1.
    const Case cases[] = {{false, 0, 2, 0, 4}, {false, 1, 2, 0, 4}, {true, 0, 0, 1, 2}, {true, 1, 1, 2, 3}};
    for (const Case& c : cases) {
        video(c.high, c.option);
        const std::size_t before = texts_->count();
        open(scr::vram::video_mode_menu_start);
        EXPECT_EQ(mem().u8(kSubmenuCursor), c.cursor) << c.high << int{c.option};
        EXPECT_EQ(mem().u16(kVideoChoice), c.choice) << c.high << int{c.option};
        EXPECT_EQ(texts_->calls()[before].a[1], 107u);
        // The marker stands 10 lines lower per row: 138, 148 or 158.
        EXPECT_EQ(texts_->calls()[before].a[2], 138u + 10u * c.cursor);
        for (const auto& r : rows(before, 2)) {
            EXPECT_EQ(r[1], 115u);
            EXPECT_EQ(r[3], r[0] == c.highlighted ? 2u : 6u) << c.high << int{c.option} << " slot " << r[0];
        }
    }
}

TEST_F(SettingsScreens, OnlyTheLastRowAppliesAndOnlyAChangeAsksForTheSwitch) {
    struct Case {
        const char* what;
        bool high;
        uint8_t option;
        uint8_t row;  // chosen before applying
        uint16_t request;
        uint8_t option_after;
        uint32_t state;
    };
    // A choice counts as unchanged when it is the row the screen opened on; then no request is
    // made and the title menu returns. Otherwise rows 0 and 1 request 2 and store 0 or 1 as the
    // option, even if high resolution was already on, while row 2 requests 1 and keeps the option
    // byte.
    const Case cases[] = {
        {"high with the option, row 0", true, 1, 0, 2, 0, scr::vram::video_mode_idle},
        {"low, row 1", false, 0, 1, 2, 1, scr::vram::video_mode_idle},
        {"low, row 0", false, 1, 0, 2, 0, scr::vram::video_mode_idle},
        {"low, row 2: unchanged", false, 1, 2, 0, 1, scr::vram::title_menu_return},
        {"high, row 0: unchanged", true, 0, 0, 0, 0, scr::vram::title_menu_return},
        {"high with the option, row 1: unchanged", true, 1, 1, 0, 1, scr::vram::title_menu_return},
        {"high, row 2", true, 0, 2, 1, 0, scr::vram::video_mode_idle},
    };
    for (const Case& c : cases) {
        video(c.high, c.option);
        open(scr::vram::video_mode_menu_start);
        // The choice is made and checked first, with the request still 0 and the screen still
        // running, so the request seen after row 3 can come from that row alone.
        confirm(c.row);
        EXPECT_EQ(mem().u16(kRequest), 0u) << c.what;  // choosing does not apply
        EXPECT_EQ(state_of(controller_), scr::vram::video_mode_menu_run);
        confirm(3);
        EXPECT_EQ(mem().u16(kRequest), c.request) << c.what;
        EXPECT_EQ(mem().u8(kOptionByte), c.option_after) << c.what;
        EXPECT_EQ(state_of(controller_), c.state) << c.what;
    }
}

}  // namespace
