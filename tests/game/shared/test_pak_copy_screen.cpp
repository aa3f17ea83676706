// The save copy screen's steps against fakes of the text system, the messages
// and the pak operations: the paks by answer or by list, the slots, the copy and
// its messages, again or done.
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "tests/game/shared/pak_screen_fixture.h"

namespace {

using namespace gametest;
namespace vram = game::vram;
namespace pm = game::pak_menu;

// The screen finds each pak's directory through this two-word table, so a test tells the paks
// apart by address.
constexpr uint32_t kDirs = 0x801812E8, kDir0 = 0x80470000, kDir1 = 0x80470100;
constexpr uint32_t kFirstAnswer = 0x801BBF42, kConfirmAnswer = 0x801BBF46, kPad0 = 0x80089474;

// Replaces what the screen calls with fakes that log a letter and their arguments. Each step then
// shows as a list of calls and a change of the state byte, which a test can also set to enter the
// screen midway.
class PakCopyScreen : public PakScreenTest {
protected:
    void SetUp() override {
        mem().words(kDirs, {kDir0, kDir1});
        // An idle message system lets a step go on, so tests need not wait for a message to end.
        fake(vram::message_is_idle).returns({1});
        record(vram::message_start_if_idle, 'M', 1);
        record(vram::message_start, 'S', 1);
        record(vram::pak_list_panel_draw, 'D', 3);
        record(vram::pak_list_rows_draw, 'R', 3);
        record(vram::pak_header_read, 'H', 2);
        record(vram::pak_layout_copy, 'Y', 0);
        record(vram::pad_set_repeat, 'K', 4);
        for (uint32_t c : {vram::pak_list_cursor_a, vram::pak_list_cursor_b}) record(c, c == vram::pak_list_cursor_a ? 'a' : 'b', 3);
        record(vram::pak_row_highlight, 'h', 2);
        copy_ = &record(vram::pak_slot_copy, 'C', 4);
    }
    // The result is 0 while the screen runs and 1 once it has ended.
    uint32_t step() { return run(vram::pak_copy_menu_step); }
    uint8_t state() { return mem().u8(pm::kState); }
    void press(uint16_t buttons) { mem().u16(kPad0 + 4, buttons); }
    Fake* copy_ = nullptr;
};

TEST_F(PakCopyScreen, OpensAndAsksByTheSecondController) {
    // The halfword covers the state byte and the one after it, so the later check for zero proves
    // that opening clears both.
    mem().u16(pm::kState, 0x0505);
    run(vram::pak_copy_menu_open);
    expect_calls(take_log(), {{'S', {static_cast<int32_t>(0x80180B38)}}, {'D', {0, 255, static_cast<int32_t>(pm::kDirectoryC)}},
                              {'D', {1, 255, static_cast<int32_t>(pm::kDirectoryC)}}, {'Y', {}},
                              {'K', {0x0C000C0C, 10, 2, 0}}});
    EXPECT_EQ(mem().u16(pm::kState), 0u);
    EXPECT_EQ(mem().u8(pm::kDirectoryC + 0), 3u);
    EXPECT_EQ(mem().u8(pm::kDirectoryC + 8), 4u);
    for (const auto& [present, message] : {std::pair{0, 0x80180B54u}, std::pair{1, 0x80180BA8u}}) {
        // The second controller's record follows 32 bytes after the first, and its first halfword
        // decides which question is asked.
        mem().u8(pm::kState, 0).u16(kPad0 + 32, static_cast<uint16_t>(present));
        EXPECT_EQ(step(), 0u);
        expect_calls(take_log(), {{'M', {static_cast<int32_t>(message)}}});
        EXPECT_EQ(state(), 1u);
    }
    // Nothing while a message shows.
    fake(vram::message_is_idle).returns({0});
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(state(), 1u);
}

// Answers 1 and 2 name one pak as both source and destination and go straight to state 4. Answer 3
// passes through states 2 and 3, where each list picks a pak.
TEST_F(PakCopyScreen, PaksByAnswerOrByTheListsThenTheSlotsAndTheCopy) {
    struct Case {
        uint16_t answer;
        uint8_t src, dst;
        uint32_t line;
    };
    for (const Case& c : {Case{1, 0, 0, 0x8018EDCC}, Case{2, 1, 1, 0x8018EE80}, Case{3, 1, 0, 0x8018EE44}}) {
        SCOPED_TRACE(c.answer);
        mem().u8(pm::kState, 1).u16(kFirstAnswer, c.answer).u16(kConfirmAnswer, 0);
        press(0);
        step();
        take_log();
        if (c.answer == 3) {
            EXPECT_EQ(state(), 2u);
            // The row chosen in the first panel is the source pak, and the second panel's row is
            // the destination.
            mem().u8(pm::kPanels[0].row, 1);
            press(0x1000);
            step();
            EXPECT_EQ(state(), 3u);
            mem().u8(pm::kPanels[1].row, 0);
            press(0x2000);
            step();
            take_log();
        }
        ASSERT_EQ(state(), 4u);
        step();
        const uint32_t src_dir = c.src ? kDir1 : kDir0, dst_dir = c.dst ? kDir1 : kDir0;
        expect_calls(take_log(), {{'D', {0, 0, static_cast<int32_t>(src_dir)}}, {'D', {1, 0, static_cast<int32_t>(dst_dir)}},
                                  {'M', {static_cast<int32_t>(0x80180F28)}}, box(9, 0x8018EDA4, {166, 66, 122, 92}),
                                  print(11, 38, 48, c.line, {c.src + 1, c.dst + 1})});
        // Source row 2, destination row 3 (window 1): confirm, copy, show the destination's rows.
        press(0);
        step();
        expect_calls(take_log(), {{'a', {0, 4, static_cast<int32_t>(src_dir)}}, {'h', {0, 0}}});
        mem().u8(pm::kPanels[0].row, 2).u8(pm::kPanels[1].row, 3).u8(pm::kPanels[1].window, 1);
        // The button stays down for both steps: the first accepts the source row, the second the
        // destination row.
        press(0x8000);
        step();
        step();
        EXPECT_EQ(state(), 7u);
        take_log();
        step();
        // The copy takes paks counted from 1 but rows from 0. The redraw starts at the window's
        // top row, 3 - 1 = 2, and with 8-byte entries that is +16.
        expect_calls(take_log(), {{'C', {c.src + 1, c.dst + 1, 2, 3}}, {'H', {c.dst + 1, static_cast<int32_t>(dst_dir)}},
                                  {'R', {1, 1, static_cast<int32_t>(dst_dir + 16)}},
                                  {'M', {static_cast<int32_t>(0x801810D4)}}});
        EXPECT_EQ(state(), 8u);
        EXPECT_EQ(step(), 0u);
        // The confirmation is still 0, which in state 8 means no further copy, so the next step
        // ends the screen.
        EXPECT_EQ(state(), 9u);
        EXPECT_EQ(step(), 1u);
    }
}

// Sets the state directly to reach the branches that a successful copy does not pass through.
TEST_F(PakCopyScreen, FailuresNoCopyAgainAndNothing) {
    // The fake puts its result in r2. A nonzero one gives the failure message, and the header is
    // neither read again nor its rows redrawn.
    copy_->does([](uint8_t*, vuderu_context* c) { c->r2 = 3; });
    mem().u8(pm::kState, 7).u16(kConfirmAnswer, 0);
    step();
    EXPECT_EQ(copy_->count(), 1u);
    expect_calls(take_log(), {{'M', {static_cast<int32_t>(0x8018110C)}}});
    EXPECT_EQ(state(), 8u);
    // A nonzero confirmation: no copy; in state 8 it starts again.
    mem().u8(pm::kState, 7).u16(kConfirmAnswer, 1);
    step();
    expect_calls(take_log(), {{'M', {static_cast<int32_t>(0x80181150)}}});
    step();
    EXPECT_EQ(state(), 0u);
    // Answer 0: nothing to copy, the screen ends.
    mem().u8(pm::kState, 1).u16(kFirstAnswer, 0);
    step();
    EXPECT_EQ(state(), 9u);
    EXPECT_EQ(step(), 1u);
    // An answer the message did not give: the screen waits.
    mem().u8(pm::kState, 1).u16(kFirstAnswer, 7);
    step();
    EXPECT_EQ(state(), 1u);
    mem().u8(pm::kState, 10);
    // A state past the last known one does nothing and does not count as the end.
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(state(), 10u);
}

}  // namespace
