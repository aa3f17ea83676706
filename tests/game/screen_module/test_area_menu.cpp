// The area menu: its two layouts, the cursor's wrap, the area number set from
// the position every frame and the requests on confirm.
#include "game/records/game_state.h"
#include "tests/game/screen_module/title_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gs = game::gs;

// Drives the area menu on one host object by planting memory, running its routines and reading
// back the cursor, the area number, the texts and the requests. The layout byte must be planted
// before the menu is opened; the host's current state routine is then run once per frame with
// planted pad words. The cursor is the halfword at host + 0x92, and the tests overwrite it after
// opening to start from a chosen position. The fakes' call logs keep growing, so each check counts
// from a mark taken beforehand.
constexpr uint32_t kLayout = 0x8008D5AE, kAreaNumber = 0x801BBBF4;

class AreaMenu : public TitleTest {
protected:
    AreaMenu() {
        map_file(scr::kFile);
        mem().words(0x80044090, {0x70000300, 0x40, 0, 0, 0});
        fake(game::vram::close_slot_object);
        host_ = run(game::vram::object_create, object_template(25, 0x70000025, 0x40, 0, scr::vram::area_menu_host_set));
    }
    // The host set and the menu opened, run to its per-frame state.
    void open(uint8_t layout) {
        mem().u8(kLayout, layout);
        run(scr::vram::area_menu_host_set, host_);
        run(scr::vram::area_menu_open);
        // Four frames take the host from opening to its per-frame state. A failed assertion below
        // returns from this helper only, and the calling test carries on.
        for (int i = 0; i < 4; ++i) step();
        ASSERT_EQ(state_of(host_), scr::vram::area_menu_run);
    }
    // Both pad words are written on each call, so the defaults also clear the input left by the
    // frame before.
    void step(uint16_t buttons = 0, uint16_t stick = 0) {
        mem().u16(0x80089478, buttons).u16(0x80089480, stick);
        run(state_of(host_), host_, game::kernel::kGatheredParts);
    }
    uint16_t cursor() { return mem().u16(host_ + 0x92); }
    uint32_t host_ = 0;
};

TEST_F(AreaMenu, OpeningClearsTheTitleAndDrawsTheLayout) {
    mem().u32(scr::title_controller, 0x80360000).u32(scr::fade_object, 0);
    mem().u16(0x80089342, 7).u16(0x80089348, 7);
    mem().u16(host_ + 0x92, 5);  // a cursor left from before
    const std::size_t before = texts_->count();
    open(0);
    EXPECT_EQ(cursor(), 0) << "the drawn menu starts at position 0";
    EXPECT_EQ(mem().u32(scr::area_menu_host), host_);
    EXPECT_EQ(mem().u32(scr::area_menu_counters), host_ + 0x90);
    EXPECT_EQ(destroy_->calls().back().a[0], 0x80360000u);
    EXPECT_EQ(mem().u16(0x80089342), 0);
    EXPECT_EQ(mem().u16(0x80089348), 0);
    // The first new call is the header, so index before + 16 is the last of the sixteen lines.
    ASSERT_EQ(texts_->count() - before, 17u);  // the header and 16 lines
    EXPECT_EQ(texts_->calls()[before].a[1], 2000u);
    EXPECT_EQ(texts_->calls()[before + 16].a[0], 17u);
    EXPECT_EQ(texts_->calls()[before + 16].a[2], 190u);
    EXPECT_EQ(texts_->calls()[before + 16].stack[0], 2u);
    const std::size_t shorts = texts_->count();
    open(1);
    ASSERT_EQ(texts_->count() - shorts, 8u);
    EXPECT_EQ(texts_->calls()[shorts + 7].a[0], 13u);
    EXPECT_EQ(texts_->calls()[shorts + 7].stack[0], 3u);
}

TEST_F(AreaMenu, CursorWrapAndTheAreaNumberOfEachPosition) {
    struct Case {
        uint8_t layout;
        uint16_t from, buttons, stick, to;
        uint16_t area;  // after the frame (started at 999)
    };
    // Layout 1 has positions 0 to 6 and layout 0 has 0 to 16, each wrapping at both ends. Either
    // pad word can move the cursor, and opposite directions in the same frame cancel, as in the
    // case that stays at 2. The planted 999 survives only at layout 0's position 16, which sets no
    // area number.
    const Case cases[] = {
        {1, 0, 0x0800, 0, 6, 194},  {1, 6, 0, 0x0400, 0, 0},    {1, 2, 0x0008, 0, 1, 260},
        {1, 2, 0x0004, 0, 3, 110},  {1, 2, 0x0808, 0x0400, 2, 140},
        {0, 0, 0, 0x0800, 16, 999}, {0, 16, 0x0400, 0, 0, 260}, {0, 8, 0, 0, 8, 75},
        {0, 14, 0, 0x0400, 15, 190},
    };
    for (const Case& c : cases) {
        open(c.layout);
        // Planted after opening, because opening puts the cursor back to 0. The 999 and the 5 are
        // markers that show whether the frame wrote these fields.
        mem().u16(host_ + 0x92, c.from).u16(kAreaNumber, 999).u8(gs::at(0xF6), 5);
        const std::size_t before = texts_->count();
        step(c.buttons, c.stick);
        EXPECT_EQ(cursor(), c.to) << int{c.layout} << " " << c.from;
        EXPECT_EQ(mem().u16(kAreaNumber), c.area) << int{c.layout} << " " << c.from;
        // Position 16 of layout 0 is the exception there: the byte keeps its 5 and the frame
        // prints nothing, while the other positions tried clear it and print one text.
        EXPECT_EQ(mem().u8(gs::at(0xF6)), c.layout == 0 && c.to != 16 ? 0 : 5);
        EXPECT_EQ(texts_->count() - before, c.layout == 0 && c.to == 16 ? 0u : 1u);
        if (c.layout == 1) {
            // The short layout's highlight: slot 1 at (100, 96 + 12 x cursor), its format with the argument 1.
            const FakeCall& h = texts_->calls().back();
            EXPECT_EQ((std::vector<uint32_t>{h.a[0], h.a[1], h.a[2], h.a[3], h.stack[0]}),
                      (std::vector<uint32_t>{1, 100, 96 + 12u * c.to, 0x801CE8A8, 1}))
                << c.from;
        }
    }
}

TEST_F(AreaMenu, ConfirmRequestsTheAreaOfThePreviousPositionOrTheFixedOne) {
    struct Case {
        uint8_t layout;
        uint16_t from, stick;
        std::vector<uint32_t> request;
        uint16_t area_after;
    };
    // The request is built before the frame stores the new area number, so it carries 999 even
    // where 110 or 260 is in memory afterwards. Position 6 of layout 1 and position 15 of layout 0
    // send a fixed 190 instead, and position 0 of both layouts ends its request with 2.
    const Case cases[] = {
        {1, 0, 0, {7, 999, 0, 0, 2}, 0},          {1, 3, 0, {7, 999, 0, 0, 0}, 110},
        {1, 6, 0, {20, 190, 0, 0, 0}, 194},       {0, 0, 0, {15, 999, 0, 0, 2}, 260},
        {0, 15, 0, {20, 190, 0, 0, 0}, 190},      {0, 16, 0, {15, 999, 0, 0, 0}, 999},
        {0, 3, 0x0400, {15, 999, 0, 0, 0}, 30},  // moved and confirmed: the old area number travels
    };
    for (const Case& c : cases) {
        open(c.layout);
        mem().u16(host_ + 0x92, c.from).u16(kAreaNumber, 999);
        const std::size_t before = request_->count();
        step(0x8000, c.stick);
        ASSERT_EQ(request_->count(), before + 1);
        EXPECT_EQ(request(before), c.request) << int{c.layout} << " " << c.from;
        EXPECT_EQ(mem().u16(kAreaNumber), c.area_after) << int{c.layout} << " " << c.from;
    }
}

}  // namespace
