// The short command menu: the cursor, back unless mode 2, the two lists with
// their page counts and slides, the third entry's commit at once.
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "tests/game/encounter/encounter_fixture.h"

namespace short_menu_test {

namespace ev = game::encounter::vram;
namespace enc = game::encounter;

// Directions and buttons are separate halfwords of the pad, so kRight, kLeft and kDown go in the
// first argument of press, kA and kB in the second.
constexpr uint16_t kRight = 0x100, kLeft = 0x200, kDown = 0x400, kA = 0x8000, kB = 0x4000;

// The screen with the real page slide.
class ShortMenuScreen : public gametest::EncounterTest {
protected:
    ShortMenuScreen() {
        menu_ = run(game::vram::object_create, object_template(2, 0x70700000, 0x100));
        // The menu reads its pad through +0x94. Three category rows are on show, and mode 1 is
        // chosen because mode 2 would refuse the back input.
        mem().u32(menu_ + 0x94, enc::kPlayerPad).u8(menu_ + 0xA4, 3).u8(menu_ + 0xA3, 3).u8(enc::kMenuMode, 1);
        // command_page_scroll is left out on purpose: it runs for real in this fixture, and
        // ShortMenu below replaces it with a counted one.
        for (uint32_t at : {ev::command_page_reset, ev::command_arrows_update, ev::command_rows_refresh,
                            game::vram::sound_play_twin})
            fakes_[at] = &fake(at);
        // The lists' openers: their lengths, the entries on the first page.
        fakes_[ev::command_open_list_a] = &fake(ev::command_open_list_a).does([this](uint8_t*, vuderu_context*) {
            // length_ is read when the opener is called, so a test can change it after
            // construction. With the default 7, +0xA7 gets 7 and +0xA3 gets 5, the most one page
            // holds.
            mem().u8(menu_ + 0xA7, length_).u8(menu_ + 0xA3, static_cast<uint8_t>(length_ < 5 ? length_ : 5));
        });
        fakes_[ev::command_open_list_b] = &fake(ev::command_open_list_b).does([this](uint8_t*, vuderu_context*) {
            mem().u8(menu_ + 0xA7, length_).u8(menu_ + 0xA3, static_cast<uint8_t>(length_ < 5 ? length_ : 5));
        });
    }
    // One call is one frame. Both halfwords are written each time, so nothing from the previous
    // press stays held.
    void press(uint16_t directions, uint16_t buttons) {
        mem().u16(enc::kPlayerPad + 0x0C, directions).u16(enc::kPlayerPad + 0x04, buttons);
        run(ev::command_short_menu_state, menu_, 0x8008DA88);
    }
    // at() throws for an address that was never faked, where operator[] would insert a null
    // pointer and crash on use.
    gametest::Fake& logged(uint32_t at) { return *fakes_.at(at); }
    uint32_t menu_ = 0;
    uint8_t length_ = 7;
    std::map<uint32_t, gametest::Fake*> fakes_;
};

// What the screen does while a slide lasts several frames: a stand-in slide,
// over on its `slide_frames_`th step.
class ShortMenu : public ShortMenuScreen {
protected:
    ShortMenu() {
        fakes_[ev::command_page_scroll] = &fake(ev::command_page_scroll).does([this](uint8_t*, vuderu_context*) {
            // Clearing +0xA2 is what tells the screen that the slide has ended. slid_ is never
            // reset, so once a test has reached slide_frames_, later slides end on their first
            // step.
            if (++slid_ >= slide_frames_) mem().u8(menu_ + 0xA2, 0);
        });
    }
    int slid_ = 0, slide_frames_ = 3;
};

TEST_F(ShortMenu, TheFirstEntryOpensItsListWhichSlidesIn) {
    mem().u8(menu_ + 0xA5, 0);
    // The opening frame already takes the first slide step. With slide_frames_ at 3, the A press
    // below is step two and the empty press step three, when the state changes.
    press(kRight, 0);
    EXPECT_EQ(logged(ev::command_open_list_a).count(), 1u);
    EXPECT_EQ(mem().u8(menu_ + 0xA1), 1u);
    EXPECT_EQ(mem().u8(menu_ + 0xA0), 2u) << "7 entries: two pages";
    EXPECT_EQ(static_cast<int8_t>(mem().u8(menu_ + 0xA2)), -1) << "sliding in";
    EXPECT_EQ(logged(ev::command_page_scroll).calls().back().a[2], 2u);
    press(0, kA);
    EXPECT_EQ(logged(ev::command_open_list_a).count(), 1u) << "no input while sliding";
    EXPECT_EQ(state_of(menu_), 0u);
    press(0, 0);
    EXPECT_EQ(state_of(menu_), 0x80237B7Cu) << "the list screen once the slide is over";
    EXPECT_EQ(mem().u8(menu_ + 0xA6), 0u) << "the category cursor saved";
    EXPECT_EQ(mem().u8(menu_ + 0xA5), 2u) << "half of five items";
    // The second entry opens the other list.
    mem().u8(menu_ + 0xA5, 1).u32(menu_ + 0x1C, 0);
    // The count is already past slide_frames_, so this slide would end at once. State and cursor
    // were put back just before, because the finished first slide had changed both.
    press(0, kA);
    EXPECT_EQ(logged(ev::command_open_list_b).count(), 1u);
}

TEST_F(ShortMenu, PageCountsByListLength) {
    // Pages are the length divided by 5 and rounded up, with at least one: 6 gives 2, 11 gives 3,
    // and an empty list still gives 1.
    for (auto [length, pages] : {std::pair{1, 1}, std::pair{5, 1}, std::pair{6, 2}, std::pair{10, 2}, std::pair{11, 3},
                                 std::pair{0, 1}}) {
        length_ = static_cast<uint8_t>(length);
        // A slide left running by the previous length would block the press, and a finished one
        // has moved the cursor to the middle row, so both are reset.
        mem().u8(menu_ + 0xA2, 0).u8(menu_ + 0xA5, 0);
        press(kRight, 0);
        EXPECT_EQ(mem().u8(menu_ + 0xA0), static_cast<uint8_t>(pages)) << length;
    }
}

TEST_F(ShortMenu, BackSlidesTheCategoriesInUnlessModeTwo) {
    mem().u8(enc::kMenuMode, 2).u8(menu_ + 0xA5, 1);
    // Back comes from the stick or from B, and mode 2 must refuse both. The arrows are still
    // updated on such a frame.
    for (auto [d, b] : {std::pair<uint16_t, uint16_t>{kLeft, 0}, {0, kB}}) {
        press(d, b);
        EXPECT_EQ(logged(ev::command_page_reset).count(), 0u);
        EXPECT_EQ(static_cast<uint32_t>(logged(ev::command_arrows_update).calls().back().a[2]), 0xFFFFFFFFu)
            << "the first arrow kept hidden";
    }
    mem().u8(enc::kMenuMode, 1);
    // Two steps: the B press takes the first and the empty frame the second, so the state can
    // change only on the later one.
    slide_frames_ = 2;
    press(0, kB);
    EXPECT_EQ(logged(ev::command_page_reset).count(), 1u);
    EXPECT_EQ(logged(ev::command_arrows_update).calls().back().a[2], 0u);
    EXPECT_EQ(mem().u8(menu_ + 0xA5), 0u);
    press(0, 0);
    EXPECT_EQ(state_of(menu_), 0x80237EC8u) << "the slide back over";
    EXPECT_EQ(logged(ev::command_page_scroll).calls().back().a[2], 0u);
    EXPECT_EQ(logged(game::vram::sound_play_twin).calls().at(0).a[0], 0x300u);
}

TEST_F(ShortMenu, TheThirdEntryCommitsAtOnceOnAOnly) {
    mem().u8(menu_ + 0xA5, 2);
    press(kRight, 0);
    EXPECT_EQ(logged(ev::command_open_list_a).count() + logged(ev::command_open_list_b).count(), 0u);
    EXPECT_EQ(state_of(menu_), 0u) << "stick right on the third entry does nothing";
    // The ignored stick press still runs through to the arrow update. The commit below leaves
    // earlier, which is why this count stays at 1.
    EXPECT_EQ(logged(ev::command_arrows_update).count(), 1u);
    press(0, kA);
    EXPECT_EQ(state_of(menu_), ev::coded_side_commit_state);
    EXPECT_EQ(logged(ev::command_arrows_update).count(), 1u) << "nothing more that frame";
    EXPECT_EQ(logged(ev::command_page_scroll).count(), 0u);
}

TEST_F(ShortMenu, AStickStepAndAInOneFrameMoveTheCursorOnly) {
    mem().u8(menu_ + 0xA5, 0);
    // The cursor goes from 0 to 1 and the frame ends there. If A were still handled, it would open
    // a list, either for the old row or for the new one.
    press(kDown, kA);
    EXPECT_EQ(mem().u8(menu_ + 0xA5), 1u);
    EXPECT_EQ(logged(ev::command_open_list_a).count(), 0u);
    EXPECT_EQ(logged(ev::command_arrows_update).count(), 0u);
    EXPECT_EQ(mem().u8(menu_ + 0xA2), 0u);
}

}  // namespace short_menu_test

namespace short_menu_test {

class ShortMenuSlides : public ShortMenuScreen {
protected:
    // With the destroy faked, parts that leave the screen are counted and their memory stays
    // readable.
    ShortMenuSlides() { destroyed_ = &fake(game::vram::part_destroy); }
    // Gathered entry i holds a part whose screen x is `x`.
    uint32_t plant_entry(uint32_t i, int16_t x) {
        const uint32_t p = 0x80348000 + 0x100 * i;
        // A part's +0x30 points to its screen data, whose first halfword is the signed x. An x of
        // -172 is stored as 0xFF54, and x_of needs its cast to get the sign back.
        mem().fill(p, 0x100, 0).u32(p + 0x30, p + 0x40).u16(p + 0x40, static_cast<uint16_t>(x));
        // This is the gathered-parts list that press hands to the state as its second argument,
        // one word per entry.
        mem().u32(0x8008DA88 + 4 * i, p);
        return p;
    }
    int16_t x_of(uint32_t part) { return static_cast<int16_t>(mem().u16(part + 0x40)); }
    gametest::Fake* destroyed_ = nullptr;
};

TEST_F(ShortMenuSlides, AListOpenedSlidesInAndTheListScreenTakesOverInTheSameFrame) {
    // The category window on show (three rows at entries 2-7) and the list's
    // first page built 280 to the right (five rows at entries 8-17).
    for (uint32_t i = 2; i < 8; ++i) plant_entry(i, 40);
    std::vector<uint32_t> labels;
    for (uint32_t i = 8; i < 13; ++i) plant_entry(i, 32 + 280);
    for (uint32_t i = 13; i < 18; ++i) labels.push_back(plant_entry(i, 108 + 280));
    // These are pointers into the gathered list, 4 bytes per entry. For the outgoing window, +8 is
    // entry 2 (strips) and +20 is entry 5 (labels).
    mem().u32(0x8024086C, 0x8008DA88 + 8).u32(0x80240870, 0x8008DA88 + 20);
    // The same pair for the incoming page: +32 is entry 8, the first strip, and +52 is entry 13,
    // the first label.
    mem().u32(0x80240864, 0x8008DA88 + 32).u32(0x80240868, 0x8008DA88 + 52);
    mem().u8(menu_ + 0xA5, 1);
    // The real slide runs to its end within this one call, so the hand-over is checked without a
    // second press.
    press(kRight, 0);
    EXPECT_EQ(logged(ev::command_open_list_b).count(), 1u);
    EXPECT_EQ(mem().u8(menu_ + 0xA2), 0u) << "the slide is over";
    EXPECT_EQ(state_of(menu_), 0x80237B7Cu) << "the list screen";
    EXPECT_EQ(mem().u8(menu_ + 0xA6), 1u) << "the category cursor saved";
    EXPECT_EQ(mem().u8(menu_ + 0xA5), 2u) << "half of five items";
    EXPECT_EQ(mem().u8(menu_ + 0xA4), 5u) << "the list's five rows on show";
    // The incoming label pointer has become the one on show, ready for the next slide to move out.
    EXPECT_EQ(mem().u32(0x80240870), 0x8008DA88u + 52);
    for (uint32_t p : labels) EXPECT_EQ(x_of(p), 108) << "centred on screen";
    EXPECT_EQ(destroyed_->count(), 6u) << "the category window's strips and labels";
}

TEST_F(ShortMenuSlides, BackSlidesTheCategoriesInAndHandsOnInTheSameFrame) {
    // The returning window waits to the left: 108 - 280 = -172, and the slide must bring it back
    // to 108. A list waits on the right instead, at 388.
    const uint32_t label = plant_entry(4, 108 - 280);
    // Zero pointers mean there is no outgoing window in this test, only the incoming one.
    mem().u32(0x8024086C, 0).u32(0x80240870, 0);
    // The incoming strips start at entry 3 and the labels at entry 4, with one row, so the planted
    // label is the only one to follow.
    mem().u32(0x80240864, 0x8008DA88 + 12).u32(0x80240868, 0x8008DA88 + 16).u8(menu_ + 0xA3, 1);
    mem().u8(menu_ + 0xA5, 2);
    press(kLeft, 0);
    EXPECT_EQ(logged(ev::command_page_reset).count(), 1u);
    EXPECT_EQ(mem().u8(menu_ + 0xA2), 0u);
    EXPECT_EQ(state_of(menu_), 0x80237EC8u);
    EXPECT_EQ(mem().u8(menu_ + 0xA5), 0u);
    EXPECT_EQ(x_of(label), 108);
}

}  // namespace short_menu_test
