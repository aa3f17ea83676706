// The status screen: built once file 290 is resident, its page turned by up
// and down with wrap-around (the page's numbers redrawn, its name shown), its
// numbers' leading zeros hidden, B keeping only the pause menu's backdrop.
#include "tests/game/scene_module/screen_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace sv = game::scene_module::vram;
namespace word = game::scene_module::word;

// Runs the status screen as the pause menu's state, with planted numbers behind the pointers it
// reads, and checks the chain of parts it leaves. Setup builds the parts and hands over to the run
// state, which turns pages. New parts join the end of the chain, so the tests find them by their
// index from the count taken beforehand.
class StatusScreen : public ScreenTest {
protected:
    static constexpr uint32_t kValues = 0x80450000;
    StatusScreen() {
        for (uint32_t i = 0; i < 4; ++i) {
            mem().u32(0x80388C78 + 4 * i, kValues + 2 * i).u16(kValues + 2 * i, static_cast<uint16_t>(10 + i));
            mem().u32(0x80388C88 + 4 * i, kValues + 0x10 + 2 * i).u16(kValues + 0x10 + 2 * i, static_cast<uint16_t>(i));
            mem().u8(0x80388D48 + i, static_cast<uint8_t>(16 + i));
        }
        // Page p's values 3p + 1 + i: the first number's units digit is (3p + 1) mod 10.
        for (uint32_t p = 0; p < 4; ++p) {
            // Each page has a pointer to six halfwords, and pages lie 0x10 bytes apart. The first
            // values are 1, 4, 7 and 10, so their units digits 1, 4, 7 and 0 tell the pages apart.
            mem().u32(0x80388CC0 + 4 * p, kValues + 0x40 + 0x10 * p);
            for (uint32_t i = 0; i < 6; ++i)
                mem().u16(kValues + 0x40 + 0x10 * p + 2 * i, static_cast<uint16_t>(3 * p + 1 + i));
        }
        for (uint32_t i = 0; i < 3; ++i) mem().u16(0x80388D38 + 4 * i, 541).u16(0x80388D3A + 4 * i, static_cast<uint16_t>(i));
        for (uint32_t i = 0; i < 6; ++i) mem().u16(0x80388C98 + 4 * i, static_cast<uint16_t>(20 * i)).u16(0x80388C9A + 4 * i, 50);
        // Puts the menu straight into this screen's setup state, so the first frame runs it
        // without going through the menu.
        mem().u32(menu() + 0x1C, sv::status_screen_setup);
    }
    // The page name parts' visible bytes.
    std::vector<uint8_t> names() {
        std::vector<uint8_t> v;
        // Follows the link at +0x10 from the selector part; this relies on the four name parts
        // being next to each other in the chain, in page order.
        for (uint32_t p = word(word::status_selector_part), i = 0; i < 4; ++i, p = mem().u32(p + 0x10))
            v.push_back(visible(p));
        return v;
    }
    // The units digit shown by the page's first number (its picture's source x / 7).
    uint32_t first_units_digit() { return mem().u16(compact(word(word::status_page_part)) + 0x2E) / 7; }
};

TEST_F(StatusScreen, WaitsForItsFileThenBuildsOnceAndRunsNext) {
    files_->returns({0});
    frame();
    EXPECT_EQ(parts(), std::vector<uint32_t>{backdrop()}) << "nothing while file 290 is not resident";
    EXPECT_EQ(state_of(menu()), sv::status_screen_setup);
    EXPECT_EQ(files_->calls().back().a[1], 290u);
    files_->returns({1});
    frame();
    EXPECT_EQ(state_of(menu()), sv::status_screen_run);
    // Backdrop, 12 icon pieces, 2 edge pictures, 5 panel pieces, 3 labels, 8 strip
    // pieces, 2 arrows, the box, 4 names, 17 summary pieces, 16 strip digits, 24 page digits.
    EXPECT_EQ(parts().size(), 95u);
    // A new screen opens on page 0: only its name is visible, and its first number is 1.
    EXPECT_EQ(names(), (std::vector<uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(first_units_digit(), 1u);
}

TEST_F(StatusScreen, UpAndDownTurnThePageWithWrapAround) {
    struct Case {
        int8_t from;
        uint16_t dirs;
        int8_t to;
    };
    // 0x800 steps back and 0x400 steps forward, both wrapping between 0 and 3. With both held,
    // 0x800 wins: page 1 goes to 0.
    const Case cases[] = {{0, 0x800, 3}, {3, 0x400, 0}, {1, 0x800 | 0x400, 0}, {2, 0x400, 3}, {2, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.from) << " dirs " << c.dirs);
        mem().u32(menu() + 0x1C, sv::status_screen_setup);
        mem().u8(menu() + 0x91, 0);
        // Drops everything behind the backdrop before building again, since otherwise the parts of
        // the previous case would stay in the chain.
        if (mem().u32(backdrop() + 0x10) != 0) run(game::vram::destroy_part_chain, mem().u32(backdrop() + 0x10));
        frame();
        // The page is changed after the build, so the digits still show page 0. Going from 0 to 3
        // must then change the first units digit from 1 to 0, which only a redraw can do.
        mem().u8(menu() + 0x91, static_cast<uint8_t>(c.from));
        const std::size_t before = sounds(0x300);
        frame(0, c.dirs);
        EXPECT_EQ(static_cast<int8_t>(mem().u8(menu() + 0x91)), c.to);
        EXPECT_EQ(sounds(0x300) - before, c.from != c.to ? 1u : 0u);
        std::vector<uint8_t> shown(4, 0);
        shown[static_cast<uint32_t>(c.to)] = 1;
        EXPECT_EQ(names(), shown);
        // Without a direction the digits are not redrawn and still belong to page 0, so they are
        // not compared. The names are, because they follow the page byte on every frame.
        if (c.dirs != 0) {
            EXPECT_EQ(first_units_digit(), (3u * static_cast<uint32_t>(c.to) + 1) % 10) << "redrawn";
        }
        EXPECT_EQ(mem().u8(menu() + 0x94), 0u);
    }
}

TEST_F(StatusScreen, NumbersHideTheirLeadingZeros) {
    struct Case {
        uint32_t value, size;
        std::vector<uint8_t> shown;    // units first
        std::vector<uint16_t> digits;  // units first
    };
    // Zero still shows its units digit, zeros inside a number stay visible (1005), and a value
    // over four digits keeps only its low four: 12345 shows 2345.
    const Case cases[] = {{0, 1, {1, 0, 0, 0}, {0, 0, 0, 0}},
                          {1005, 0, {1, 1, 1, 1}, {5, 0, 0, 1}},
                          {12345, 1, {1, 1, 1, 1}, {5, 4, 3, 2}},
                          {40, 0, {1, 1, 0, 0}, {0, 4, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::size_t n = parts().size();
        run_args(sv::draw_number_parts, {menu(), kGathered, c.value, 100, 50, 23, 0, c.size});
        const std::vector<uint32_t> all = parts();
        ASSERT_EQ(all.size(), n + 4);
        // Large digits are 8 wide and 8 apart, small ones 7 wide but only 6 apart, so small
        // neighbours overlap by one. For 40 in the small size, the 4 is the second part, at x 100
        // - 6 = 94 with source x 7 * 4 = 28.
        const uint32_t step = c.size == 1 ? 8 : 6, width = c.size == 1 ? 8 : 7;
        for (uint32_t i = 0; i < 4; ++i) {
            const uint32_t rec = compact(all[n + i]);
            EXPECT_EQ(visible(all[n + i]), c.shown[i]) << i;
            EXPECT_EQ(mem().u16(rec + 0x2E), width * c.digits[i]) << i;
            EXPECT_EQ(static_cast<int16_t>(mem().u16(rec)), static_cast<int16_t>(100 - step * i)) << i;
        }
    }
}

// The summary: S0 (10) at 130, 69; S2 (12) at 130, 85; the slash glyph at 98, 85;
// S1 (11) at 90, 85; S3 (13) at 130, 101; each number large, four digit parts.
TEST_F(StatusScreen, TheSummaryPlacesItsNumbersAndTheSlash) {
    const std::size_t n = parts().size();
    run_args(sv::status_draw_summary, {menu(), kGathered});
    const std::vector<uint32_t> all = parts();
    ASSERT_EQ(all.size(), n + 17);
    struct Number {
        uint32_t first;  // the units digit's part
        int16_t x, y;
        uint32_t units, colour;
    };
    // Four numbers of four digits and the slash make 17 parts. The slash sits at index 8, between
    // the second and third numbers, which is why those start at 4 and 9.
    const Number numbers[] = {{0, 130, 69, 0, 23}, {4, 130, 85, 2, 25}, {9, 90, 85, 1, 25}, {13, 130, 101, 3, 20}};
    auto colour = [&](uint32_t entry) { return mem().bytes(0x801819E8 + 4 * entry, 3); };
    for (const Number& k : numbers) {
        SCOPED_TRACE(k.first);
        const uint32_t rec = compact(all[n + k.first]);
        EXPECT_EQ(static_cast<int16_t>(mem().u16(rec)), k.x);
        EXPECT_EQ(static_cast<int16_t>(mem().u16(rec + 2)), k.y);
        EXPECT_EQ(mem().u16(rec + 0x2E), 8 * k.units);
        EXPECT_EQ(mem().bytes(rec + 0x08, 3), colour(k.colour));
    }
    // The row has no gaps: the units digit at 90 ends at 98, the slash fills 98 to 106, and the
    // leftmost digit of the number at 130 starts at 130 - 3 * 8 = 106.
    const uint32_t slash = compact(all[n + 8]);
    EXPECT_EQ(static_cast<int16_t>(mem().u16(slash)), 98);
    EXPECT_EQ(static_cast<int16_t>(mem().u16(slash + 2)), 85);
    EXPECT_EQ(mem().u16(slash + 4), 8u);
    EXPECT_EQ(mem().u16(slash + 6), 12u);
    EXPECT_EQ(mem().u16(slash + 0x10), 0x26u);
    EXPECT_EQ(mem().u32(slash + 0x1C), image_entry(541, 9));
    // Source x 80 is 8 * 10, the cell right after the ten large digits.
    EXPECT_EQ(mem().u16(slash + 0x2E), 80u);
    EXPECT_EQ(mem().u16(slash + 0x2C), 0u);
    EXPECT_EQ(mem().bytes(slash + 0x08, 3), colour(25));
    EXPECT_EQ(mem().bytes(slash + 0x0C, 3), colour(0));
    EXPECT_EQ(visible(all[n + 8]), 1u);
}

TEST_F(StatusScreen, BKeepsOnlyTheBackdropAndStartClosesEverything) {
    expect_b_returns_and_start_closes(sv::status_screen_setup, 3);
}

}  // namespace
