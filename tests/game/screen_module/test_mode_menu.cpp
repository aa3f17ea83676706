// The mode menu: its rows, the variant menu without wrap, the staged mode
// started from a loaded save, and the pak manager.
#include "tests/game/screen_module/title_fixture.h"

namespace {

using namespace gametest;  // NOLINT

// The word that holds the pak manager's second object, apart from the child in kPakChildWord.
constexpr uint32_t kManager = 0x801CC8C0;

class ModeMenu : public TitleTest {
protected:
    ModeMenu() {
        mem().words(0x80044090, {0x70000300, 0x40, 0, 0, 0}).words(0x801CCA34, {0x70000301, 0x40, 0, 0, 0});
        load_ = &fake(game::vram::pak_load_menu_step_b);
        fake(game::vram::pak_load_menu_open_b);
        manager_ = &fake(game::vram::pak_copy_menu_step);
        fake(game::vram::pak_copy_menu_open);
        fake(game::vram::pak_screen_text_reset);
        fake(game::vram::message_start);
        fake(game::vram::save_setup_new_game);
        chapter_ = &fake(game::vram::pak_entry_location);
        // The tests reach these fakes by position, so the order matters: 0 sets the variant, 1
        // selects the value, 2 sets the flag, 3 shuffles, 4 sets the next stage and 5 gives the
        // stage's area.
        for (uint32_t c : {scr::callee::mode_variant_set, scr::callee::mode_value_select, scr::callee::mode_flag_set,
                           scr::callee::mode_sequence_shuffle, scr::callee::mode_next_stage_set,
                           scr::callee::mode_stage_area})
            mode_.push_back(&fake(c));
        // Has a bit set above the low 16, to show that the request takes just the low halfword,
        // 0x0123, as its area.
        mode_[5]->returns({0x10123});
    }
    Fake *load_ = nullptr, *manager_ = nullptr, *chapter_ = nullptr;
    std::vector<Fake*> mode_;
};

TEST_F(ModeMenu, TheRowsOfTheModeMenu) {
    struct Case {
        uint8_t row;
        uint32_t state;
        std::vector<uint32_t> request;
        std::vector<uint32_t> sounds;
    };
    // Rows 0 and 2 play a sound of their own, and row 0 is the one that makes a request straight
    // away. The other rows only change the state.
    const Case cases[] = {{0, scr::vram::mode_menu_idle, {20, 190, 1, 1, 0}, {10}},
                          {1, scr::vram::variant_menu_start, {}, {}},
                          {2, scr::vram::pak_manager_open, {}, {8}},
                          {3, scr::vram::title_menu_return, {}, {}}};
    for (const Case& c : cases) {
        open(scr::vram::mode_menu_start);
        EXPECT_EQ(mem().u8(kSubmenuCursor), 0);
        // Written after opening, because the menu's start puts the cursor back to 0.
        mem().u8(kSubmenuCursor, c.row);
        const std::size_t before = request_->count(), sounds = sounds_->count();
        input(0, 0x1000);
        EXPECT_EQ(state_of(controller_), c.state) << int{c.row};
        std::vector<uint32_t> played;
        for (std::size_t i = sounds; i < sounds_->count(); ++i) played.push_back(sounds_->calls()[i].a[0]);
        EXPECT_EQ(played, c.sounds) << int{c.row};
        if (!c.request.empty()) {
            EXPECT_EQ(request(before), c.request);
        } else {
            EXPECT_EQ(request_->count(), before);
        }
    }
    open(scr::vram::mode_menu_start);
    input(0x0800);
    EXPECT_EQ(mem().u8(kSubmenuCursor), 3);  // rows 0..3 wrap
}

TEST_F(ModeMenu, TheVariantMenuStopsAtItsEnds) {
    const std::size_t printed = texts_->count();
    open(scr::vram::variant_menu_start);
    // Its set-up: the heading with the argument 2, three rows, slots 4-6 blank at (0, 0).
    std::vector<std::vector<uint32_t>> lines;
    for (std::size_t i = printed; i < texts_->count(); ++i) {
        const FakeCall& t = texts_->calls()[i];
        lines.push_back({t.a[0], t.a[1], t.a[2], t.a[3]});
    }
    // The frame that sets up the menu may print more than these lines, so only the first seven are
    // compared. ASSERT keeps the copy below from reading past the end of a shorter list.
    ASSERT_GE(lines.size(), 7u);
    const std::vector<std::vector<uint32_t>> first(lines.begin(), lines.begin() + 7);
    EXPECT_EQ(first, (std::vector<std::vector<uint32_t>>{{0, 2000, 138, 0x801CEE24}, {1, 2000, 148, 0x801CEE38}, {2, 2000, 148, 0x801CEE44},
                                                         {3, 2000, 158, 0x801CEE50}, {4, 0, 0, 0x801CEE5C}, {5, 0, 0, 0x801CEE60},
                                                         {6, 0, 0, 0x801CEE64}}));
    EXPECT_EQ(texts_->calls()[printed].stack[0], 2u);
    struct Case {
        uint8_t from;
        uint16_t stick;
        uint8_t to;
    };
    // With two variants, up at 0 and down at 1 leave the cursor where it is. Slot 1 is printed
    // again at 148 + 10 * cursor, which puts it on the row of slot 2 or of slot 3.
    for (const Case& c : {Case{0, 0x0800, 0}, Case{1, 0x0400, 1}, Case{0, 0x0400, 1}, Case{1, 0x0800, 0}}) {
        mem().u8(kSubmenuCursor, c.from);
        input(c.stick);
        EXPECT_EQ(mem().u8(kSubmenuCursor), c.to);
        EXPECT_EQ(texts_->calls().back().a[0], 1u);
        EXPECT_EQ(texts_->calls().back().a[2], 148u + 10u * c.to);
    }
    mem().u8(kSubmenuCursor, 1);
    input(0, 0x8000);
    ASSERT_EQ(mode_[0]->count(), 1u);
    // The cursor itself is the variant's number, handed over before the load screen opens.
    EXPECT_EQ(mode_[0]->calls()[0].a[0], 1u);
    EXPECT_EQ(state_of(controller_), scr::vram::variant_pak_open);
}

TEST_F(ModeMenu, ALoadedSaveStartsTheModesFirstStage) {
    struct Case {
        uint8_t variant, chapter;
        uint32_t value, flag, shuffles;
    };
    // Chapter 2 gives the value 0, and both 3 and 255 give 1. The flag is set for 255 alone. The
    // shuffle depends on the variant instead: it runs for 0 and not for 1.
    const Case cases[] = {{0, 2, 0, 0, 1}, {1, 3, 1, 0, 0}, {0, 255, 1, 1, 1}};
    for (const Case& c : cases) {
        mem().u32(scr::title_logo_object, 0).u32(scr::title_scene_objects + 4, 0);
        open(scr::vram::variant_pak_open);
        EXPECT_NE(mem().u32(kPakChildWord), 0u);
        input(0);  // the load screen starts
        EXPECT_EQ(state_of(controller_), scr::vram::variant_pak_run);
        // variant_pak_run reads the cursor again when the load succeeds, so it must still hold the
        // variant by then.
        mem().u8(kSubmenuCursor, c.variant);
        chapter_->returns({c.chapter});
        load_->returns({0x201});  // the low byte counts: loaded
        const std::size_t shuffles = mode_[3]->count(), before = request_->count();
        input(0);
        EXPECT_EQ(mode_[1]->calls().back().a[0], c.value) << int{c.chapter};
        EXPECT_EQ(mode_[2]->calls().back().a[0], c.flag) << int{c.chapter};
        EXPECT_EQ(mode_[3]->count() - shuffles, c.shuffles);
        EXPECT_EQ(request(before), (std::vector<uint32_t>{32, 0x0123, 1, 1, 0}));
        EXPECT_EQ(mem().u32(kPakChildWord), 0u);
        EXPECT_EQ(state_of(controller_), scr::vram::variant_pak_idle);
    }
    // Leaving without a load: area 115, the child left in place.
    open(scr::vram::variant_pak_open);
    input(0);
    // Result 2 leaves for area 115 without destroying the child, unlike a successful load, which
    // also clears its word.
    load_->returns({2});
    const std::size_t before = request_->count();
    input(0);
    EXPECT_EQ(request(before), (std::vector<uint32_t>{23, 115, 1, 1, 0}));
    EXPECT_NE(mem().u32(kPakChildWord), 0u);
}

TEST_F(ModeMenu, ThePakManagerRemovesBothObjectsBeforeLeaving) {
    Fake& repeat = fake(game::vram::pad_set_repeat);
    open(scr::vram::pak_manager_open);
    input(0);
    EXPECT_EQ(state_of(controller_), scr::vram::pak_manager_run);
    ASSERT_EQ(repeat.count(), 1u);
    EXPECT_EQ((std::vector<uint32_t>{repeat.calls()[0].a[0], repeat.calls()[0].a[1], repeat.calls()[0].a[2], repeat.calls()[0].a[3]}),
              (std::vector<uint32_t>{0x0C000C0C, 10, 2, 0}))
        << "up and down of the stick, the D-pad and C repeat after 10 frames, every 2, on pad 0";
    const uint32_t child = mem().u32(kPakChildWord), manager = mem().u32(kManager);
    ASSERT_NE(manager, 0u);
    // The fake answers 0x100 first and 1 next. The first has a low byte of 0, so the manager must
    // stay in its state for another frame.
    manager_->returns({0x100, 1});  // a low byte of 0 runs on
    input(0);
    EXPECT_EQ(state_of(controller_), scr::vram::pak_manager_run);
    input(0);
    ASSERT_GE(destroy_->count(), 2u);
    // The child goes first and the manager second, and both words are cleared, before the request
    // for area 115 ends the menu.
    EXPECT_EQ(destroy_->calls()[destroy_->count() - 2].a[0], child);
    EXPECT_EQ(destroy_->calls()[destroy_->count() - 1].a[0], manager);
    EXPECT_EQ(mem().u32(kPakChildWord), 0u);
    EXPECT_EQ(mem().u32(kManager), 0u);
    EXPECT_EQ(request(0), (std::vector<uint32_t>{23, 115, 1, 1, 0}));
    EXPECT_EQ(state_of(controller_), scr::vram::pak_manager_idle);
}

}  // namespace
