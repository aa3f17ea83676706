// The list menu: four items moved without wrap-around; A glides the chosen
// frame and label to the header half the way each frame, leaving fading
// copies while the step exceeds 2, and ends only when the last copy is gone.
#include "tests/game/oracle/scene_screens_golden.h"
#include "tests/game/scene_module/screen_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace sv = game::scene_module::vram;
namespace word = game::scene_module::word;

// Runs the list menu frame by frame with scripted buttons and checks its state, its selected index
// and the chain of screen parts. The constructor only sets the menu's state word, so each test
// needs one plain frame to build the menu before pressing anything. Choosing an item glides its
// frame and label to the header and then enters the state belonging to that item, while B glides
// them back and rebuilds the list.
class ListMenu : public ScreenTest {
protected:
    ListMenu() {
        mem().bytes(0x80388C00, {30, 31, 32, 33, 34});
        mem().u32(menu() + 0x1C, sv::list_menu_enter);
    }
    // The parts after the backdrop (the trail and the live cursor) with their y.
    std::vector<int16_t> ys_after_backdrop() {
        std::vector<int16_t> out;
        // Parts are linked through the word at +0x10, and zero ends the chain. Starting from the
        // backdrop's own link leaves the backdrop out.
        for (uint32_t p = mem().u32(backdrop() + 0x10); p != 0; p = mem().u32(p + 0x10)) out.push_back(y_of(p));
        return out;
    }
    // The item's frame: colours 16/17 when selected.
    std::vector<uint8_t> frame_colors() {
        std::vector<uint8_t> out;
        // Takes four consecutive links from the first frame part without checking for the end, so
        // it is valid only while the full menu is built.
        for (uint32_t p = word(word::menu_frame_part), i = 0; i < 4; ++i, p = mem().u32(p + 0x10))
            out.push_back(mem().u8(compact(p) + 0x08));
        return out;
    }
};

TEST_F(ListMenu, BuildsAndMovesWithoutWrapAround) {
    frame();
    ASSERT_EQ(state_of(menu()), sv::list_menu_run);
    EXPECT_EQ(files_->calls().back().a[1], 291u);
    EXPECT_EQ(parts().size(), 11u) << "backdrop, title panel and label, four frames, four labels";
    // Expected colours are read from the colour table, four bytes per entry, so the check follows
    // the table's contents rather than fixed values.
    const uint8_t selected = mem().u8(0x801819E8 + 4 * 16), other = mem().u8(0x801819E8 + 4 * 2);
    EXPECT_EQ(frame_colors(), (std::vector<uint8_t>{selected, other, other, other}));
    frame(0, 0x800);
    EXPECT_EQ(mem().u8(menu() + 0x97), 0u);
    EXPECT_EQ(sounds(0x300), 0u) << "up on item 0";
    // Four presses from item 0 give 1, 2, 3 and 3 again, so only three of them make the move
    // sound.
    for (int i = 0; i < 4; ++i) frame(0, 0x400);
    EXPECT_EQ(mem().u8(menu() + 0x97), 3u);
    EXPECT_EQ(sounds(0x300), 3u) << "down on item 3 plays nothing";
    EXPECT_EQ(frame_colors(), (std::vector<uint8_t>{other, other, other, selected}));
    frame(0x8000, 0x800);
    EXPECT_EQ(state_of(menu()), sv::list_menu_run) << "a direction holds the buttons back";
}

TEST_F(ListMenu, TheGlideVisitsHalfwayPointsAndEndsWhenTheTrailHasFaded) {
    frame();
    frame(0x8000);
    ASSERT_EQ(state_of(menu()), sv::cursor_glide_to_header);
    EXPECT_EQ(sounds(0x104), 1u);
    EXPECT_EQ(word(word::trail_anchor_part), backdrop());
    EXPECT_EQ(parts().size(), 3u) << "the chosen frame and label stay";
    std::vector<int16_t> path;
    int frames = 0;
    // The limit of 40 frames turns a glide that never ends into a failed check instead of an
    // endless loop.
    while (state_of(menu()) == sv::cursor_glide_to_header && frames < 40) {
        frame();
        ++frames;
        path.push_back(y_of(word(word::menu_frame_part)));
        if (frames == 3) {
            // Each stop contributes two parts, frame and label. The newest copy shares y 44 with
            // the live cursor, hence four entries of 44.
            EXPECT_EQ(ys_after_backdrop(), (std::vector<int16_t>{57, 57, 48, 48, 44, 44, 44, 44}))
                << "copies at 57, 48 and 44 before the live cursor";
        }
    }
    // Each y is the midpoint to 40 rounded down: 57 gives 48, then 44, 42, 41 and 40. The steps
    // after 57 are 9, 4, 2, 1 and 1, so no copy is left once the step has shrunk to 2.
    const std::vector<int16_t> visited(path.begin(), path.begin() + 6);
    EXPECT_EQ(visited, (std::vector<int16_t>{57, 48, 44, 42, 41, 40}));
    EXPECT_EQ(std::vector<int16_t>(std::begin(kGlideDown), std::end(kGlideDown)), visited) << "MIPS oracle";
    EXPECT_EQ(frames, 15) << "the copies of frame 3 fade out in frame 14";
    EXPECT_EQ(state_of(menu()), sv::entry_list_setup);
    EXPECT_EQ(mem().u16(menu() + 0x3C), 15u);
    EXPECT_EQ(ys_after_backdrop(), (std::vector<int16_t>{40, 40})) << "the header cursor alone";
}

TEST_F(ListMenu, TheGlideBackFollowsTheOracleToItsRow) {
    frame();
    for (int i = 0; i < 3; ++i) frame(0, 0x400);
    frame(0x8000);
    int frames = 0;
    while (state_of(menu()) == sv::cursor_glide_to_header && frames++ < 40) frame();
    ASSERT_EQ(state_of(menu()), sv::submenu_run) << "item 3 opens the text submenu";
    // The index byte starts at 0 for the submenu, yet the way back restores 3, so the chosen row
    // has to survive elsewhere in the meantime.
    EXPECT_EQ(mem().u8(menu() + 0x97), 0u);
    frame(0x4000);
    ASSERT_EQ(state_of(menu()), sv::cursor_glide_back);
    EXPECT_EQ(mem().u8(menu() + 0x97), 3u);
    std::vector<int16_t> path;
    frames = 0;
    while (state_of(menu()) == sv::cursor_glide_back && frames++ < 40) {
        frame();
        path.push_back(y_of(word(word::menu_frame_part)));
    }
    ASSERT_EQ(state_of(menu()), sv::list_menu_run);
    const std::vector<int16_t> golden(std::begin(kGlideBack), std::end(kGlideBack));
    // The glide may last longer than its golden positions, so only that many leading values are
    // compared.
    EXPECT_EQ(std::vector<int16_t>(path.begin(), path.begin() + golden.size()), golden);
    EXPECT_EQ(parts().size(), 11u) << "the menu built again";
    EXPECT_EQ(mem().u8(menu() + 0x97), 3u) << "with item 3 selected";
}

TEST_F(ListMenu, BReturnsToThePauseMenuAndStartClosesIt) {
    expect_b_returns_and_start_closes(sv::list_menu_enter, 4);
}

}  // namespace
