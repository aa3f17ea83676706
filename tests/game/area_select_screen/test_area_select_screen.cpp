// Code file 99's value-selection screen: rows of inputs and the four halfwords
// before and after one frame, the five texts of each frame, and the buttons
// that leave for start_area; its listing's one row.
#include <vector>

#include "game/area_select_screen/area_select_screen.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_select_screen.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "tests/game/listing_check.h"
#include "tests/game/main_fixture.h"

namespace area_select_screen_test {

namespace as = game::area_select_screen;
using game::vram::start_area;

constexpr uint32_t kPressed = 0x80089478, kStick = 0x80089480;
// One bit for each button, so a case can hold several at once by or-ing them. The same bits serve
// both input halfwords.
constexpr uint16_t kA = 0x8000, kB = 0x4000, kZ = 0x2000, kStart = 0x1000, kUp = 0x0800, kDown = 0x0400,
                   kLeft = 0x0200, kRight = 0x0100, kCUp = 0x0008, kCDown = 0x0004, kCLeft = 0x0002, kCRight = 0x0001;
constexpr uint32_t kObject = 0x80440000;

// The four halfwords: area, area selector, value, value selector.
struct Halves {
    // The area runs from 0 to 299 and its selector 0, 1 or 2 picks a step of 1, 10 or 100. The
    // value uses the full halfword, and its selector 0 to 3 picks a step of 1, 16, 256 or 4096.
    uint16_t area, area_sel, value, value_sel;
    // Comparing all four together makes a case fail when an edit spills into a halfword it should
    // leave alone.
    bool operator==(const Halves&) const = default;
};

// Runs the real screen routine with its callees faked: the text fake records what is printed, and
// the neighbours log their addresses so that the order of calls can be checked.
class AreaSelectScreen : public gametest::MainTest {
protected:
    AreaSelectScreen() {
        for (const auto& row : as::area_select_screen_routines())
            vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        texts_ = &fake(game::vram::text_print);
        repeat_ = &neighbour(game::vram::pad_reset_repeat);
        neighbour(game::vram::empty_routine);
        state_ = &neighbour(game::vram::object_set_state);
        // Each of the 300 table words holds its own index above 0xA000, so a printed word tells
        // which entry was read: area 51 gives 0xA033.
        for (uint32_t a = 0; a < 300; ++a) mem().u32(0x8038BD30 + 4 * a, 0xA000 + a);
    }
    // The callback captures this and appends to order_, which is shared by the neighbours;
    // text_print is faked without it and so never appears in the log.
    gametest::Fake& neighbour(uint32_t vram) {
        return fake(vram).does([this, vram](uint8_t*, vuderu_context*) { order_.push_back(vram); });
    }
    void put(const Halves& h) {
        mem().u16(gs(0x04), h.area).u16(gs(0x36), h.area_sel).u16(gs(0x02), h.value).u16(gs(0x34), h.value_sel);
    }
    Halves halves() { return {mem().u16(gs(0x04)), mem().u16(gs(0x36)), mem().u16(gs(0x02)), mem().u16(gs(0x34))}; }
    // Both input halfwords are written each time, so no button carries over from the previous
    // frame.
    void frame(uint16_t pressed, uint16_t stick = 0) {
        mem().u16(kPressed, pressed).u16(kStick, stick);
        run(as::vram::area_select_screen_state, kObject, 0x8008DA88);
    }
    gametest::Fake *texts_ = nullptr, *repeat_ = nullptr, *state_ = nullptr;
    std::vector<uint32_t> order_;
};

TEST_F(AreaSelectScreen, EditsOfTheAreaTheValueAndTheSelectors) {
    struct Case {
        const char* what;
        Halves before;
        uint16_t pressed, stick;
        Halves after;
    };
    // A step that would leave the range is dropped whole, not clamped: 295 + 10 stays 295 while
    // 289 + 10 gives 299, and 0xFFF0 + 16 stays while 0xFFEF + 16 gives 0xFFFF. Up acts before
    // down, which is why both on area 0 give 1: up is refused, then down adds one. The area's
    // larger steps lie to the left, the value's to the right. The stick halfword moves the area
    // and its selector but not the value's pair.
    const Case cases[] = {
        {"area 0 up stays", {0, 0, 5, 0}, kUp, 0, {0, 0, 5, 0}},
        {"area 299 down stays", {299, 0, 5, 0}, kDown, 0, {299, 0, 5, 0}},
        {"stick down adds one", {7, 0, 5, 0}, 0, kDown, {8, 0, 5, 0}},
        {"295 tens down stays", {295, 1, 5, 0}, kDown, 0, {295, 1, 5, 0}},
        {"289 tens down", {289, 1, 5, 0}, 0, kDown, {299, 1, 5, 0}},
        {"tens up below 10 stays", {9, 1, 5, 0}, kUp, 0, {9, 1, 5, 0}},
        {"150 hundreds up", {150, 2, 5, 0}, kUp, 0, {50, 2, 5, 0}},
        {"150 hundreds down", {150, 2, 5, 0}, kDown, 0, {250, 2, 5, 0}},
        {"250 hundreds down stays", {250, 2, 5, 0}, kDown, 0, {250, 2, 5, 0}},
        {"up and down on area 0", {0, 0, 5, 0}, kUp | kDown, 0, {1, 0, 5, 0}},
        {"up and down on area 4", {4, 0, 5, 0}, kUp, kDown, {4, 0, 5, 0}},
        {"left to tens", {4, 0, 5, 0}, kLeft, 0, {4, 1, 5, 0}},
        {"stick left at hundreds stays", {4, 2, 5, 0}, 0, kLeft, {4, 2, 5, 0}},
        {"right at ones stays", {4, 0, 5, 0}, kRight, 0, {4, 0, 5, 0}},
        {"left and right", {4, 1, 5, 0}, kLeft, kRight, {4, 1, 5, 0}},
        {"value C-down", {4, 0, 5, 0}, kCDown, 0, {4, 0, 6, 0}},
        {"value 0 C-up stays", {4, 0, 0, 0}, kCUp, 0, {4, 0, 0, 0}},
        {"0xFFFF C-down stays", {4, 0, 0xFFFF, 0}, kCDown, 0, {4, 0, 0xFFFF, 0}},
        {"0xFFF0 by 16 stays", {4, 0, 0xFFF0, 1}, kCDown, 0, {4, 0, 0xFFF0, 1}},
        {"0xFFEF by 16", {4, 0, 0xFFEF, 1}, kCDown, 0, {4, 0, 0xFFFF, 1}},
        {"0xFF00 by 256 stays", {4, 0, 0xFF00, 2}, kCDown, 0, {4, 0, 0xFF00, 2}},
        {"0x0100 by 256 up", {4, 0, 0x0100, 2}, kCUp, 0, {4, 0, 0, 2}},
        {"0xF000 by 4096 stays", {4, 0, 0xF000, 3}, kCDown, 0, {4, 0, 0xF000, 3}},
        {"0x0FFF by 4096 up stays", {4, 0, 0x0FFF, 3}, kCUp, 0, {4, 0, 0x0FFF, 3}},
        {"the stick does not edit the value", {4, 0, 5, 0}, 0, kCDown | kCRight, {4, 0, 5, 0}},
        {"C-right to the larger step", {4, 0, 5, 2}, kCRight, 0, {4, 0, 5, 3}},
        {"C-right at 3 stays", {4, 0, 5, 3}, kCRight, 0, {4, 0, 5, 3}},
        {"C-left at 0 stays", {4, 0, 5, 0}, kCLeft, 0, {4, 0, 5, 0}},
        {"C-left and C-right", {4, 0, 5, 1}, kCLeft | kCRight, 0, {4, 0, 5, 1}},
    };
    for (const Case& c : cases) {
        put(c.before);
        frame(c.pressed, c.stick);
        EXPECT_EQ(halves(), c.after) << c.what;
    }
    // Checked once after the loop, as the count covers all the cases run so far.
    EXPECT_EQ(state_->count(), 0u) << "no leaving button among them";
}

// Each frame's five texts: the labels of the selectors as they were at the
// frame's start, the area's table word and number after the D-pad's edit, the
// value after the C buttons' edit.
TEST_F(AreaSelectScreen, FiveTextsEveryFrame) {
    put({41, 1, 0x10, 2});
    // Four edits in one frame: area 41 goes down by ten to 51 and its selector from 1 to 2, while
    // the value 0x10 cannot lose 256 and stays, and its selector goes from 2 to 3.
    frame(kDown | kLeft | kCUp | kCRight);
    // An assert, because the loop below indexes the recorded calls.
    ASSERT_EQ(texts_->count(), 5u);
    struct Text {
        uint32_t slot, x, y, format, arg;
        bool has_arg;
    };
    const Text want[] = {{0, 100, 80, 0x8038D2C4, 0, false},
                         {1, 80, 100, 0x8038D2E8, 0xA000 + 51, true},
                         {2, 140, 120, 0x8038D2EC, 51, true},
                         {3, 100, 40, 0x8038D310, 0, false},
                         {4, 140, 50, 0x8038D338, 0x10, true}};
    for (std::size_t i = 0; i < 5; ++i) {
        const auto& c = texts_->calls()[i];
        EXPECT_EQ((std::vector<uint32_t>{c.a[0], c.a[1], c.a[2], c.a[3]}),
                  (std::vector<uint32_t>{want[i].slot, want[i].x, want[i].y, want[i].format}))
            << "text " << i;
        // The fifth argument travels on the stack. The two labels are printed without one, so
        // their stack word is not compared.
        if (want[i].has_arg) {
            EXPECT_EQ(c.stack[0], want[i].arg) << "text " << i;
        }
    }
    EXPECT_EQ(halves(), (Halves{51, 2, 0x10, 3}));
    // The labels follow the selectors: the next frame shows hundreds and 4096.
    frame(0);
    // Calls 5 to 9 belong to the second frame: 5 is the area label, 6 the table word and 8 the
    // value label.
    EXPECT_EQ(texts_->calls()[5].a[3], 0x8038D2D4u);
    EXPECT_EQ(texts_->calls()[8].a[3], 0x8038D324u);
    EXPECT_EQ(texts_->calls()[6].stack[0], 0xA000u + 51);
}

// The label of each selector: three for the area, four for the value.
TEST_F(AreaSelectScreen, EachSelectorPrintsItsOwnLabel) {
    const uint32_t area_labels[] = {0x8038D2B4, 0x8038D2C4, 0x8038D2D4};
    const uint32_t value_labels[] = {0x8038D2F0, 0x8038D300, 0x8038D310, 0x8038D324};
    for (uint16_t k = 0; k < 4; ++k) {
        // The area has no fourth selector, so the last round puts it back to 0 and checks only the
        // value's label.
        put({41, static_cast<uint16_t>(k < 3 ? k : 0), 0x10, k});
        // The fake keeps the calls of earlier rounds, so this round's texts start at the old
        // count.
        const std::size_t before = texts_->count();
        frame(0);
        ASSERT_EQ(texts_->count() - before, 5u) << k;
        if (k < 3) {
            EXPECT_EQ(texts_->calls()[before].a[3], area_labels[k]) << k;
        }
        EXPECT_EQ(texts_->calls()[before + 3].a[3], value_labels[k]) << k;
    }
}

// Selectors kept between visits may hold any value: one outside its labels
// prints no label and edits nothing (no host table is read past its end).
TEST_F(AreaSelectScreen, ASelectorOutsideItsLabelsPrintsAndEditsNothing) {
    // 3 and 4 are the first values past the area's three labels and the value's four.
    put({41, 3, 0x10, 4});
    frame(kDown | kCDown);
    // Two of the five texts drop out and the others keep their slot numbers, so the first call is
    // slot 1 and the last slot 4.
    ASSERT_EQ(texts_->count(), 3u);
    EXPECT_EQ(texts_->calls()[0].a[0], 1u);
    EXPECT_EQ(texts_->calls()[2].a[0], 4u);
    EXPECT_EQ(halves(), (Halves{41, 3, 0x10, 4}));
}

TEST_F(AreaSelectScreen, AbZOrStartLeaveForStartArea) {
    struct Case {
        uint16_t pressed, stick;
        uint32_t leaves;  // times the screen's state is set
    };
    // Each leaving button is tested on its own, so A and B together set the state twice in one
    // frame. The stick halfword does not leave, even with A's bit in it.
    const Case cases[] = {{kA, 0, 1}, {kB, 0, 1}, {kZ, 0, 1}, {kStart, 0, 1}, {kA | kB, 0, 2}, {0, 0, 0}, {0, kA, 0}};
    for (const Case& c : cases) {
        // The log is emptied for each case, but the fakes' counts keep growing, hence the
        // difference taken from before.
        order_.clear();
        const std::size_t before = state_->count();
        put({120, 0, 5, 0});
        frame(c.pressed, c.stick);
        ASSERT_EQ(state_->count() - before, c.leaves) << std::hex << c.pressed;
        for (std::size_t i = before; i < state_->count(); ++i) {
            EXPECT_EQ(state_->calls()[i].a[0], kObject);
            EXPECT_EQ(state_->calls()[i].a[1], start_area);
            EXPECT_EQ(repeat_->calls().back().a[0], 0u);
        }
        // The exact order is compared only for a single leave, since two leaves put more than one
        // round of calls in the log. The repeat reset comes first and the state change last.
        if (c.leaves == 1) {
            EXPECT_EQ(order_, (std::vector<uint32_t>{game::vram::pad_reset_repeat, game::vram::empty_routine,
                                                     game::vram::object_set_state}));
        }
    }
}

TEST(AreaSelectScreenListing, OneRoutineAtTheFilesLink) {
    const auto rows = as::area_select_screen_routines();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].vram, 0x8038B7E0u);
    EXPECT_EQ(as::kLink, 0x8038B7E0u);
    // The address is spelled out here as a literal, so the listing is checked against a fixed
    // number and not against its own constant.
    const gametest::Listed listed[] = {{as::vram::area_select_screen_state, 0x8038B7E0, "area_select_screen_state"}};
    gametest::expect_registered_once(as::kFile, listed);
}

}  // namespace area_select_screen_test
