// The text submenu: five rows without wrap-around; counted lists of 2 to 5
// texts changed by left and right, fixed lists that stop at a missing text,
// and B stepping back with the same row highlighted.
#include "game/vram/scene_module.h"
#include "tests/game/scene_module/screen_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace sv = game::scene_module::vram;
namespace word = game::scene_module::word;

class TextSubmenu : public ScreenTest {
protected:
    static constexpr uint32_t kText = 0x80441000;
    TextSubmenu() {
        mem().bytes(0x80388C00, {30, 31, 32, 33, 34});
        for (uint32_t r = 0; r < 5; ++r) mem().u32(0x80388C04 + 4 * r, 0x80442000 + 0x10 * r);
        // list_entry_text: entry i of (n, v) is kText + 0x100 n + 0x10 i; a missing one 0.
        texts_of_ = &fake(game::vram::move_sequence_step_word).does([this](uint8_t*, vuderu_context* c) {
            const uint32_t n = static_cast<uint32_t>(c->r4), i = static_cast<uint32_t>(c->r6);
            c->r2 = i < n && i < last_ ? kText + 0x100 * n + 0x10 * i : 0;
        });
        run(sv::submenu_build, menu(), kGathered);
        mem().u32(menu() + 0x1C, sv::submenu_run);
    }
    // The list texts printed since `from` (the emptied slots' prints left out).
    std::vector<uint32_t> list_texts(std::size_t from) {
        std::vector<uint32_t> out;
        for (std::size_t i = from; i < texts().size(); ++i)
            if (texts()[i].a[3] == 0x803899EC || texts()[i].a[3] == 0x803899F4) out.push_back(texts()[i].stack[2]);
        return out;
    }
    // The joining arrows: the parts after the backdrop rectangle (the last part made before them).
    std::vector<uint8_t> joins() {
        std::vector<uint8_t> out;
        bool after = false;
        for (uint32_t p : parts()) {
            if (after) out.push_back(visible(p));
            if (p != backdrop() && mem().u16(compact(p) + 4) == 160 && mem().u16(compact(p) + 6) == 130) after = true;
        }
        return out;
    }
    // Colour 1 or 2 (which 0 or 1) of a part as R, G, B, A, by its kind's record.
    std::vector<uint8_t> colour(uint32_t part, uint32_t which) {
        const uint16_t kind = mem().u16(part + 0x2A);
        const uint32_t at = compact(part) + (kind == 13 ? 0x08u : 0x48u) + 4 * which;
        return {mem().u8(at), mem().u8(at + 1), mem().u8(at + 2), mem().u8(at + 3)};
    }
    // Entry n of the planted colour table: (5n, 200 - n, 3n + 1, 255 - n).
    static std::vector<uint8_t> entry(uint32_t n) {
        return {uint8_t(n * 5), uint8_t(200 - n), uint8_t(n * 3 + 1), uint8_t(255 - n)};
    }
    static std::vector<uint8_t> rgb(std::vector<uint8_t> c) { return {c[0], c[1], c[2]}; }
    // START from any of the three: everything cleared, the leave wait into the
    // pause menu's close with the bytes 4 and 1.
    void expect_start_closes() {
        frame(0x1000);
        EXPECT_TRUE(parts().empty());
        EXPECT_EQ(state_of(menu()), game::vram::panel_close_countdown);
        EXPECT_EQ(mem().u32(0x801BED10), 0x8014AB48u);
        EXPECT_EQ(mem().u8(0x801BED14), 4u);
        EXPECT_EQ(mem().u8(0x801BED15), 1u);
    }
    Fake* texts_of_ = nullptr;
    uint32_t last_ = 5;  // entries from this index on are missing
};

TEST_F(TextSubmenu, CountedListsHoldTwoToFiveTexts) {
    frame(0x8000);
    ASSERT_EQ(state_of(menu()), sv::counted_list_run);
    EXPECT_EQ(mem().u8(menu() + 0x91), 2u) << "every opening starts at 2";
    struct Step {
        uint16_t dirs;
        uint32_t count;
        bool sound;
    };
    const Step steps[] = {{0x200, 2, false}, {0x100, 3, true}, {0x100, 4, true},
                          {0x100, 5, true},  {0x100, 5, false}, {0x200, 4, true},
                          {0x200, 3, true},  {0x200, 2, true},  {0x200, 2, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.count);
        const std::size_t sounds_before = sounds(0x300), from = texts().size();
        frame(0, s.dirs);
        EXPECT_EQ(mem().u8(menu() + 0x91), s.count);
        EXPECT_EQ(sounds(0x300) - sounds_before, s.sound ? 1u : 0u);
        if (!s.sound) continue;
        std::vector<uint32_t> expected;
        for (uint32_t i = 0; i < s.count; ++i) expected.push_back(kText + 0x100 * s.count + 0x10 * i);
        EXPECT_EQ(list_texts(from), expected);
        const uint32_t left = word(word::arrow_part);
        EXPECT_EQ(visible(left), s.count != 2);
        EXPECT_EQ(visible(mem().u32(left + 0x10)), s.count != 5);
        std::vector<uint8_t> shown(s.count, 1);
        shown.back() = 0;
        EXPECT_EQ(joins(), shown) << "a joining arrow under each text, the last hidden";
    }
}

TEST_F(TextSubmenu, AFixedListStopsAtAMissingText) {
    last_ = 1;
    frame(0, 0x400);
    frame(0, 0x400);
    ASSERT_EQ(mem().u8(menu() + 0x97), 2u);
    const std::size_t from = texts().size();
    frame(0x8000);
    ASSERT_EQ(state_of(menu()), sv::fixed_list_run);
    EXPECT_EQ(list_texts(from), std::vector<uint32_t>{kText + 0x500});
    EXPECT_EQ(joins(), std::vector<uint8_t>{0}) << "no joining arrow shows";
    EXPECT_EQ(texts_of_->calls().back().a[1], 2u) << "the row is the variant";
}

TEST_F(TextSubmenu, BackFromAListRebuildsTheSubmenuOnTheSameRow) {
    frame(0, 0x400);
    frame(0, 0x800 | 0x400);
    EXPECT_EQ(mem().u8(menu() + 0x97), 0u) << "up wins";
    for (int i = 0; i < 6; ++i) frame(0, 0x400);
    EXPECT_EQ(mem().u8(menu() + 0x97), 4u) << "no wrap at row 4";
    frame(0x8000);
    ASSERT_EQ(state_of(menu()), sv::fixed_list_run);
    const std::size_t from = texts().size();
    frame(0x4000);
    EXPECT_EQ(state_of(menu()), sv::submenu_run);
    // The rows printed again: row 4 bright (format 0x803899D0, alpha 255), the others dimmed.
    std::vector<uint32_t> formats;
    for (std::size_t i = from; i < texts().size(); ++i)
        if (texts()[i].a[0] <= 6 && texts()[i].a[1] == 2000) formats.push_back(texts()[i].a[3]);
    EXPECT_EQ(formats, (std::vector<uint32_t>{0x803899D8, 0x803899D8, 0x803899D8, 0x803899D8, 0x803899D0}));
    EXPECT_EQ(parts().size(), 13u) << "backdrop, header frame and label, five frames, five holders";
    frame(0x4000);
    EXPECT_EQ(state_of(menu()), sv::cursor_glide_back);
    EXPECT_EQ(mem().u8(menu() + 0x97), 3u) << "the glide back ends at item 3";
    EXPECT_EQ(parts().size(), 3u) << "the header stays";
}

// The row frames: the current row's frame in colours 16 and 17, the others
// in 2 and 0, following the row.
TEST_F(TextSubmenu, TheCurrentRowsFrameIsColoured16And17) {
    for (uint8_t row : {0, 1, 4}) {
        SCOPED_TRACE(int(row));
        while (mem().u8(menu() + 0x97) < row) frame(0, 0x400);
        frame();
        const std::vector<uint32_t> all = parts();
        ASSERT_EQ(all.size(), 13u);
        for (uint32_t r = 0; r < 5; ++r) {
            const uint32_t f = all[3 + r];
            EXPECT_EQ(colour(f, 0), entry(r == row ? 16 : 2)) << "row " << r;
            EXPECT_EQ(colour(f, 1), entry(r == row ? 17 : 0)) << "row " << r;
        }
    }
}

// The counted list's arrows pulse on phase slot 0 with step 0x180: at the
// quarter turn colour 1 is entry 1 and colour 2 entry 26, at three quarters
// entries 26 and 3; the right arrow (step 0) takes the same phase.
TEST_F(TextSubmenu, TheCountArrowsPulseBetweenTheirColours) {
    frame(0x8000);
    frame(0, 0x100);  // three texts: both arrows shown
    ASSERT_EQ(state_of(menu()), sv::counted_list_run);
    const uint32_t left = word(word::arrow_part), right = mem().u32(left + 0x10);
    struct Case {
        uint16_t before, after;
        uint32_t c1, c2;
    };
    for (const Case& c : {Case{0x680, 0x800, 1, 26}, Case{0x1680, 0x1800, 26, 3}}) {
        mem().u16(0x801BEC88, c.before);
        frame();
        EXPECT_EQ(mem().u16(0x801BEC88), c.after) << "advanced by 0x180";
        const std::vector<uint8_t> one = c.c1 == 3 ? std::vector<uint8_t>{10, 200, 255} : rgb(entry(c.c1));
        const std::vector<uint8_t> two = c.c2 == 3 ? std::vector<uint8_t>{10, 200, 255} : rgb(entry(c.c2));
        EXPECT_EQ(rgb(colour(left, 0)), one) << std::hex << c.after;
        EXPECT_EQ(rgb(colour(left, 1)), two) << std::hex << c.after;
        EXPECT_EQ(rgb(colour(right, 0)), one) << std::hex << c.after;
        EXPECT_EQ(rgb(colour(right, 1)), two) << std::hex << c.after;
    }
}

TEST_F(TextSubmenu, StartClosesThePauseMenuFromTheSubmenuAndFromEitherList) {
    expect_start_closes();
    for (uint8_t row : {0, 2}) {
        SCOPED_TRACE(int(row));
        run(sv::submenu_build, menu(), kGathered);
        mem().u32(menu() + 0x1C, sv::submenu_run);
        mem().u8(menu() + 0x97, row);
        frame(0x8000);
        ASSERT_EQ(state_of(menu()), row == 0 ? sv::counted_list_run : sv::fixed_list_run);
        expect_start_closes();
    }
}

// Where everything stands: the header frame and label at (120, 40), the row
// frames and holders at (120, 75 + 22 r), all 80 x 16; the rows printed
// centred at their holders' y with alpha 255 (current) or 130; A prints the
// header text on slot 2 at y 40; the counted list's title on slot 3 at y 59
// with (1, n), its arrows at (126, 63) and (186, 63), 8 x 8, the backdrop at
// (80, 75) 160 x 130, the texts on slots 4.. at y 79 + 26 i with alpha 255 and
// their joining arrows at (156, 96 + 26 i).
TEST_F(TextSubmenu, TheSubmenuAndTheCountedListStandWhereListed) {
    struct Box {
        int16_t x, y;
        uint16_t w, h;
    };
    const auto box = [&](uint32_t part) {
        const uint32_t c = compact(part);
        return Box{static_cast<int16_t>(mem().u16(c)), static_cast<int16_t>(mem().u16(c + 2)), mem().u16(c + 4), mem().u16(c + 6)};
    };
    const auto expect_box = [&](uint32_t part, Box want, const char* what) {
        const Box b = box(part);
        EXPECT_EQ(b.x, want.x) << what;
        EXPECT_EQ(b.y, want.y) << what;
        EXPECT_EQ(b.w, want.w) << what;
        EXPECT_EQ(b.h, want.h) << what;
    };
    std::vector<uint32_t> all = parts();
    ASSERT_EQ(all.size(), 13u);
    expect_box(all[1], {120, 40, 80, 16}, "header frame");
    expect_box(all[2], {120, 40, 80, 16}, "header label");
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        expect_box(all[3 + r], {120, static_cast<int16_t>(75 + 22 * r), 80, 16}, "row frame");
        expect_box(all[8 + r], {120, static_cast<int16_t>(75 + 22 * r), 80, 16}, "row holder");
        EXPECT_EQ(visible(all[8 + r]), 0u);
    }
    // The rows' texts: slot r + 2, centred, at the holder's y.
    std::size_t from = texts().size();
    frame();
    std::vector<const FakeCall*> rows;
    for (std::size_t i = from; i < texts().size(); ++i) rows.push_back(&texts()[i]);
    ASSERT_EQ(rows.size(), 5u);
    for (uint32_t r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(rows[r]->a[0], r + 2);
        EXPECT_EQ(rows[r]->a[1], 2000u);
        EXPECT_EQ(rows[r]->a[2], 75 + 22 * r);
        EXPECT_EQ(rows[r]->stack[0], r == 0 ? 255u : 130u);
        EXPECT_EQ(rows[r]->stack[1], 0u);
        EXPECT_EQ(rows[r]->stack[2], 0x80442000u + 0x10 * r);
    }
    from = texts().size();
    frame(0x8000);
    ASSERT_EQ(state_of(menu()), sv::counted_list_run);
    std::vector<FakeCall> printed(texts().begin() + static_cast<std::ptrdiff_t>(from), texts().end());
    const auto on_slot = [&](uint32_t slot) -> const FakeCall* {
        for (const FakeCall& c : printed)
            if (c.a[0] == slot && c.a[1] == 2000) return &c;  // not the blanking of an emptied slot
        return nullptr;
    };
    const FakeCall* header = on_slot(2);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->a[1], 2000u);
    EXPECT_EQ(header->a[2], 40u);
    EXPECT_EQ(header->a[3], 0x80389A24u);
    EXPECT_EQ(header->stack[0], 255u);
    EXPECT_EQ(header->stack[2], 0x80442000u) << "row 0's text";
    const FakeCall* title = on_slot(3);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->a[2], 59u);
    EXPECT_EQ(title->a[3], 0x803899E0u);
    EXPECT_EQ(title->stack[0], 1u);
    EXPECT_EQ(title->stack[1], 2u);
    for (uint32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const FakeCall* t = on_slot(4 + i);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->a[1], 2000u);
        EXPECT_EQ(t->a[2], 79 + 26 * i);
        EXPECT_EQ(t->a[3], 0x803899ECu);
        EXPECT_EQ(t->stack[0], 255u);
        EXPECT_EQ(t->stack[1], 0u);
    }
    const uint32_t left = word(word::arrow_part), right = mem().u32(left + 0x10);
    expect_box(left, {126, 63, 8, 8}, "left arrow");
    expect_box(right, {186, 63, 8, 8}, "right arrow");
    all = parts();
    std::vector<uint32_t> after_backdrop;
    bool seen = false;
    for (uint32_t p : all) {
        if (seen) after_backdrop.push_back(p);
        if (p != backdrop() && box(p).w == 160 && box(p).h == 130) {
            seen = true;
            expect_box(p, {80, 75, 160, 130}, "the lists' backdrop");
        }
    }
    ASSERT_EQ(after_backdrop.size(), 2u);
    for (uint32_t i = 0; i < 2; ++i) expect_box(after_backdrop[i], {156, static_cast<int16_t>(96 + 26 * i), 8, 8}, "joining arrow");
}

}  // namespace
