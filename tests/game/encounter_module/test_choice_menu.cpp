// The three-line choice menu: both side pads move the cursor with wrapping,
// A confirms, and the close marks the choice in the parent.
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gv = game::vram;

// Drives the menu object frame by frame through planted pad words and checks the cursor, prints
// and sounds that follow. The cursor lives in the parent at +0xA4, not in the menu, so it outlasts
// the menu and carries the result. A confirm switches the menu to its close state, which is then
// run until the menu has left its parent.
class ChoiceMenuTest : public ModuleTest {
protected:
    std::vector<std::vector<uint32_t>> prints;
    Fake* sounds_ = nullptr;
    Fake* release_ = nullptr;
    Fake* reset_ = nullptr;
    uint32_t menu_ = 0;
    ChoiceMenuTest() {
        // The 3 asks for three arguments beyond the four in registers, so each recorded print has
        // seven values.
        record_calls(gv::text_print, prints, 3);
        sounds_ = &fake(gv::sound_play);
        release_ = &fake(gv::release_file_reference);
        reset_ = &fake(gv::pads_reset_repeat);
        menu_ = run(gv::object_create_child, player(), object_template(8, 0x70000008, 0x10));
        mem().u16(player() + 0xA4, 0);
    }
    void frame(uint16_t player_dirs, uint16_t opponent_dirs, uint16_t pressed = 0, uint16_t opponent_pressed = 0) {
        mem().u16(0x801BBC98, player_dirs).u16(0x801BBCB8, opponent_dirs).u16(0x801BBC90, pressed).u16(0x801BBCB0, opponent_pressed);
        // A state of 0 means the menu has not set one yet, so the run state is called directly;
        // afterwards the menu's own state decides, as it would in play.
        run(state_of(menu_) == 0 ? em::vram::choice_menu_run : state_of(menu_), menu_);
    }
    uint16_t cursor() { return mem().u16(player() + 0xA4); }
};

TEST_F(ChoiceMenuTest, EitherPadMovesTheCursorWrappingOverThreeLines) {
    const struct {
        uint16_t player, opponent;
        uint16_t line;
        uint32_t last_format, y;
    } frames[] = {
        {0x800, 0, 2, 0x8038CB68, 152},   // up from line 0 wraps to 2
        {0, 0x400, 0, 0x8038CB74, 128},   // the opponent's pad: down from 2 wraps to 0
        {0, 0x400, 1, 0x8038CB74, 140},
        {0x800, 0x400, 1, 0x8038CB74, 140},  // up and down together: up, then back down
    };
    for (const auto& f : frames) {
        const std::size_t before = prints.size();
        frame(f.player, f.opponent);
        EXPECT_EQ(cursor(), f.line);
        ASSERT_GT(prints.size(), before);
        EXPECT_EQ(prints.back(), (std::vector<uint32_t>{13, 106, f.y, f.last_format, 1, 1, 8}));
    }
    // Four frames give five moves, because the frame with up and down handles both, each with its
    // own sound and print.
    EXPECT_EQ(sounds_->count(), 5u);
    EXPECT_EQ(prints.size(), 5u);
    frame(0, 0);
    EXPECT_EQ(prints.size(), 5u) << "no direction, nothing printed";
}

TEST_F(ChoiceMenuTest, AConfirmsTheMovedCursorAndTheCloseMarksIt) {
    frame(0, 0x400, 0, 0x8000);  // down and the opponent's A in one frame
    EXPECT_EQ(prints.back(), (std::vector<uint32_t>{13, 106, 140, 0x8038CB80, 1, 1, 4}));
    EXPECT_EQ(sounds_->calls().back().a[0], 0x104u);
    EXPECT_EQ(state_of(menu_), em::vram::choice_menu_close);
    EXPECT_EQ(mem().u16(menu_ + 0xB0), 20u);
    prints.clear();
    int runs = 0;
    // The bound of 50 stops the loop if the menu never removes itself.
    while (!children(player()).empty() && runs < 50) {
        run(em::vram::choice_menu_close, menu_);
        ++runs;
    }
    EXPECT_EQ(runs, 22);
    // 0x81 is the line number 1 with 0x80 added as the confirmed mark, so the parent can read both
    // from one halfword.
    EXPECT_EQ(cursor(), 0x81u) << "line 1, confirmed";
    ASSERT_EQ(prints.size(), 4u);
    for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(prints[k], (std::vector<uint32_t>{10 + k, 0, 0, 0x8038CB8C + 4 * k, prints[k][4], prints[k][5], prints[k][6]}));
    ASSERT_EQ(release_->count(), 1u);
    EXPECT_EQ(release_->calls()[0].a[0], 303u);
    EXPECT_EQ(reset_->count(), 1u);
}

}  // namespace
