// The move list menu: its boxes, title and lines, the prompt's choice and the
// two ways on, and the close back to the encounter host.
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gv = game::vram;

// Runs the menu's state functions against emulated memory, with text, parts, pad repeat and sound
// faked, and checks the recorded calls and the bytes left behind. The init draws the list and
// installs the confirm state; frame then feeds pad words to the state installed at that moment,
// which leads on to the select or the close state. The fixture supplies the menu object, an owner
// to hand control back to, a table of move texts and three part pointers.
class MoveListMenuTest : public ModuleTest {
protected:
    static constexpr uint32_t kParts = 0x80338000;
    std::vector<std::vector<uint32_t>> prints, boxes;
    Fake* repeat_ = nullptr;
    Fake* destroy_part_ = nullptr;
    Fake* tick_ = nullptr;
    uint32_t menu_ = 0, owner_ = 0;
    MoveListMenuTest() {
        record_calls(gv::text_print, prints, 4);
        // A box is kept as its third and fourth arguments, then 12 stack words read from 0x10
        // above the stack pointer. So b[2] is the first stack word, and the colour comparison
        // starts at b[4].
        fake(gv::create_part_from_args).does([this](uint8_t* r, vuderu_context* c) {
            std::vector<uint32_t> b{static_cast<uint32_t>(c->r6), static_cast<uint32_t>(c->r7)};
            for (uint32_t k = 0; k < 12; ++k) b.push_back(vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10 + 4 * k));
            boxes.push_back(b);
            c->r2 = 0;
        });
        fake(gv::object_gather_parts).returns({3});
        repeat_ = &fake(gv::pad_set_repeat);
        destroy_part_ = &fake(gv::part_destroy);
        tick_ = &fake(gv::sound_play);
        fake(gv::pad_reset_repeat);
        owner_ = run(gv::object_create, object_template(7, 0x70000007, 0x10));
        menu_ = run(gv::object_create_child, player(), object_template(8, 0x70000008, 0x10));
        mem().u32(menu_ + 0x94, owner_).u8(menu_ + 0x98, 0);
        // Records lie 28 bytes apart and reach their text through two pointers: record 12 points
        // to 0x80339030, which holds 0x8033A0C0. A line built from the wrong id therefore shows a
        // different address. Ids used by a test must stay below 40.
        for (uint32_t m = 0; m < 40; ++m)
            mem().u32(0x801842A0 + 28 * m, 0x80339000 + 4 * m).u32(0x80339000 + 4 * m, 0x8033A000 + 0x10 * m);
        mem().words(kParts, {0x80336000, 0x80336100, 0x80336200});
    }
    // Runs whichever state is installed, so two calls in a row may run different functions.
    void frame(uint16_t directions, uint16_t pressed) {
        mem().u16(0x801BBC98, directions).u16(0x801BBC90, pressed);
        run(state_of(menu_), menu_, kParts);
    }
};

TEST_F(MoveListMenuTest, TheListShowsOneNumberedLinePerMove) {
    // The byte at +0x375 is the index of the last move, not a count: 0 still gives one line and 4
    // gives five.
    for (uint8_t last : {0, 4}) {
        prints.clear();
        boxes.clear();
        mem().u8(kPlayerSide + 0x375, last).bytes(kPlayerSide + 0x378, {7, 3, 12, 30, 1});
        run(em::vram::move_list_menu_init, menu_);
        ASSERT_EQ(prints.size(), last + 2u);
        // The last value is compared with itself, which leaves that argument free.
        EXPECT_EQ(prints[0], (std::vector<uint32_t>{1, 66, 87, 0x8038BC90, 4, 0, last + 1u, prints[0][7]}));
        const uint8_t ids[] = {7, 3, 12, 30, 1};
        // For i = 2 this is slot 5 at height 128, numbered 3, with the text of move 12.
        for (uint32_t i = 0; i <= last; ++i)
            EXPECT_EQ(prints[1 + i], (std::vector<uint32_t>{3 + i, 76, 104 + 12 * i, 0x8038BCB4, 4, 0, i + 1, 0x8033A000 + 0x10u * ids[i]}));
        ASSERT_EQ(boxes.size(), 3u);
        const std::vector<uint32_t> grey{11, 32, 32, 32, 128, 2, 32, 32, 32, 64};
        EXPECT_EQ(boxes[0][0], 60u);
        EXPECT_EQ(boxes[0][1], 84u);
        EXPECT_EQ(boxes[1][0], 186u);
        EXPECT_EQ(boxes[2][0], 70u);
        EXPECT_EQ(boxes[2][2], 192u);
        EXPECT_EQ(boxes[2][3], 12u * last + 16u) << "the list box's height";
        for (const auto& b : boxes) EXPECT_EQ(std::vector<uint32_t>(b.begin() + 4, b.end()), grey);
        EXPECT_EQ(repeat_->calls().back().a[0], 0x03000000u);
        EXPECT_EQ(state_of(menu_), em::vram::move_list_menu_confirm_state);
    }
}

TEST_F(MoveListMenuTest, ALongListPrintsNoLinePastSlot27) {
    mem().u8(kPlayerSide + 0x375, 255);
    run(em::vram::move_list_menu_init, menu_);
    // Slots 3 to 27 hold 25 lines, and the title makes 26 prints. The title's 256 does not fit in
    // a byte, so the count must be formed in a wider type.
    ASSERT_EQ(prints.size(), 1u + 25u);
    EXPECT_EQ(prints.back()[0], 27u);
    EXPECT_EQ(prints[0][6], 256u) << "the title counts them all";
}

TEST_F(MoveListMenuTest, ThePromptTogglesOncePerFrameAndLeadsOn) {
    mem().u8(kPlayerSide + 0x375, 1);
    run(em::vram::move_list_menu_init, menu_);
    prints.clear();
    frame(0, 0);
    EXPECT_EQ(prints.back(), (std::vector<uint32_t>{2, 192, 181, 0x8038BCC0, 1, 0, 0, 3}));
    frame(0x300, 0);  // left and right together: one toggle
    // Toggling once for each direction would bring the choice back to 0 and play the tick twice.
    EXPECT_EQ(mem().u8(menu_ + 0x91), 1u);
    EXPECT_EQ(tick_->count(), 1u);
    EXPECT_EQ(prints.back(), (std::vector<uint32_t>{2, 192, 181, 0x8038BCC0, 0, 3, 1, 0}));
    frame(0, 0x8000);
    EXPECT_EQ(state_of(menu_), em::vram::move_list_menu_close_state);
    // The first choice: the list box goes, the selection's title and box come.
    mem().u8(menu_ + 0x91, 0).u8(menu_ + 0x90, 9);
    // The press above left the menu in the close state, so the confirm state is put back by hand
    // to try the other choice.
    run(gv::object_set_state, menu_, em::vram::move_list_menu_confirm_state);
    prints.clear();
    boxes.clear();
    frame(0, 0x8000);
    // The count runs from the start of the test, so it also shows that the way to the close
    // destroyed no part.
    ASSERT_EQ(destroy_part_->count(), 1u);
    EXPECT_EQ(destroy_part_->calls()[0].a[0], 0x80336200u);
    // The 9 planted before the frame makes this reset visible.
    EXPECT_EQ(mem().u8(menu_ + 0x90), 0u);
    EXPECT_EQ(prints[1][0], 6u);
    EXPECT_EQ(prints[2][0], 7u);
    EXPECT_EQ(prints[3][3], 0x8038BCDCu);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0][0], 60u);
    EXPECT_EQ(boxes[0][1], 120u);
    EXPECT_EQ(repeat_->calls().back().a[0], 0x0C000C00u);
    EXPECT_EQ(state_of(menu_), em::vram::move_list_menu_select_state);
}

TEST_F(MoveListMenuTest, AMissingListBoxIsNotDestroyed) {
    // The third pointer is the list box. With zero there the destroy is skipped, yet the menu must
    // still move on.
    mem().u32(kParts + 8, 0);
    run(gv::object_set_state, menu_, em::vram::move_list_menu_confirm_state);
    frame(0, 0x8000);
    EXPECT_EQ(destroy_part_->count(), 0u);
    EXPECT_EQ(state_of(menu_), em::vram::move_list_menu_select_state);
}

TEST_F(MoveListMenuTest, TheCloseClearsSlots1To8AndResumesTheHost) {
    run(em::vram::move_list_menu_close_state, menu_);
    ASSERT_EQ(prints.size(), 8u);
    for (uint32_t k = 0; k < 8; ++k) {
        EXPECT_EQ(prints[k][0], k + 1);
        EXPECT_EQ(prints[k][3], 0x8038BD78 + 4 * k);
    }
    // The owner is no child of the player, so it outlives the menu and can take its next state;
    // the empty child list shows that the menu has gone.
    EXPECT_EQ(state_of(owner_), 0x8021C934u);
    EXPECT_TRUE(children(player()).empty());
}

}  // namespace
