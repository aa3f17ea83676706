// The results after the staff roll: the statistics readers, the hold and
// cross-fade, the printed values, reveal, wait, cover and the save dialog.
#include "tests/game/screen_module/screens_b_fixture.h"

namespace {

using namespace gametest;  // NOLINT

// The top-entry reader works on two parallel tables: 6-byte records whose byte at +4 is compared,
// and one 32-bit value per record in the second table, which is what the reader returns.
constexpr uint32_t kStatCounters = 0x8017DCCE, kTopRecords = 0x80183CE0, kTopValues = 0x80184140;

class RollResults : public ScreensBTest {
protected:
    RollResults() {
        have_parts(5);
        for (uint32_t i = 0; i < 5; ++i) mem().u8(compact(i) + 0x0B, 255);
        // Value n is 0x1000 + n, so a returned value names the record that won: 0x101E means
        // record 30.
        for (uint32_t n = 0; n < 85; ++n) mem().u32(kTopValues + 4 * n, 0x1000 + n);
    }
};

TEST_F(RollResults, TheReadersSumCountAndPickTheLastLargestRecord) {
    // Seven halfwords from 0x3000 to 0x3006 add up to 0x15015, so the 16-bit total must come back
    // as 0x5015.
    for (uint32_t i = 0; i < 7; ++i) mem().u16(kStatCounters + 2 * i, static_cast<uint16_t>(0x3000 + i));
    EXPECT_EQ(run(scr::vram::play_stat_total), (7 * 0x3000 + 21) & 0xFFFFu);  // wraps at 16 bits
    EXPECT_EQ(run(scr::vram::play_stat_counter, 0x305), 0x3005u);               // low byte of a0
    // 0xFFFF + 3 is 0x10002, and the pair sum is also cut to 16 bits, leaving 2.
    mem().u16(0x8017DCDC, 0xFFFF).u16(0x8017DDA4, 3);
    EXPECT_EQ(run(scr::vram::play_stat_pair_sum), 2u);
    EXPECT_EQ(run(scr::vram::play_stat_top_entry), 0x1000u + 84);  // all 0: the last record
    // The tie is placed around a smaller count: records 10 and 30 hold 7 and record 20 holds 6. A
    // strict comparison would answer 10; accepting equality moves the choice on to 30.
    mem().u8(kTopRecords + 6 * 10 + 4, 7).u8(kTopRecords + 6 * 30 + 4, 7).u8(kTopRecords + 6 * 20 + 4, 6);
    EXPECT_EQ(run(scr::vram::play_stat_top_entry), 0x1000u + 30);  // equal counts: the later wins
    // 255 must beat 7, so the count is an unsigned byte; read as signed it would be -1 and record
    // 30 would stay the winner.
    mem().u8(kTopRecords + 6 * 84 + 4, 255).u8(kTopRecords + 6 * 84 + 5, 0xFF);
    EXPECT_EQ(run(scr::vram::play_stat_top_entry), 0x1000u + 84);
}

TEST_F(RollResults, ABPressSkipsTheHoldAndTheCrossFadePrintsTheStatistics) {
    // The halfword at +0x3C is the hold's countdown here. The later states reuse it as the fade
    // level, which is why it reads 255 once the reveal state is reached.
    mem().u16(object_ + 0x3C, 100).u16(game::gs::at(game::gs::play_clock), 130);
    run(game::vram::object_set_state, object_, scr::vram::roll_results_show);
    press(0x4000);  // B skips here
    step();
    EXPECT_EQ(mem().u16(object_ + 0x3C), 0u);
    EXPECT_TRUE(boxes_->empty());
    press(0);
    step();  // the cross-fade starts in the next frame
    EXPECT_EQ(alpha(0), 249u);
    EXPECT_EQ(boxes_->back()[10], 6u);
    EXPECT_EQ(boxes_->back()[1], 0x801CF58Cu);
    // The level moves by 6 a frame: 42 steps take 255 down to 3, and the 43rd would pass 0 and is
    // clamped. One of the 43 was already run above.
    EXPECT_EQ(steps_until(scr::vram::roll_results_reveal), 42u);  // 43 frames of cross-fade in all
    EXPECT_EQ(alpha(4), 0u);
    EXPECT_EQ(mem().u16(object_ + 0x3C), 255u);
    ASSERT_EQ(prints_->size(), 13u);
    const std::vector<uint32_t> slots = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15};
    for (std::size_t i = 0; i < slots.size(); ++i) EXPECT_EQ((*prints_)[i][0], slots[i]);
    EXPECT_EQ((*prints_)[0][5], 0u);  // all counts 0
    EXPECT_EQ((*prints_)[3][1], 2000u);
    EXPECT_EQ((*prints_)[3][5], 0x1000u + 84);
    EXPECT_EQ((*prints_)[4][5], 2u);  // 130: 2 and 2
    EXPECT_EQ((*prints_)[4][6], 2u);
    // Row 6 of evenly spaced lines: y is 113 + 84 = 197 and the format is at 0x801CF4C4 + 0xA8 =
    // 0x801CF56C.
    EXPECT_EQ((*prints_)[11][2], 113u + 14 * 6);
    EXPECT_EQ((*prints_)[11][3], 0x801CF4C4u + 0x1C * 6);
    EXPECT_EQ((*prints_)[12][3], 0x801CF588u);
}

TEST_F(RollResults, RevealWaitCoverAndTheSaveDialogEndInTheAreaChange) {
    mem().u16(object_ + 0x3C, 255);
    run(game::vram::object_set_state, object_, scr::vram::roll_results_reveal);
    std::vector<uint32_t> seen;
    // The bound of 100 ends the loop if the state is never left, so the size check below fails
    // instead of the test hanging.
    while (state_of(object_) == scr::vram::roll_results_reveal && seen.size() < 100) {
        step();
        seen.push_back(mem().u16(object_ + 0x3C));
    }
    ASSERT_EQ(seen.size(), 43u);
    EXPECT_EQ(seen[0], 249u);
    EXPECT_EQ(seen[41], 3u);
    EXPECT_EQ(seen[42], 0u);
    EXPECT_EQ(boxes_->back().w, (std::vector<uint32_t>{5, 0x801CF5DC, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // 77 is an arbitrary non-zero mark; the wait state has to wipe it without any button pressed.
    mem().u16(game::gs::at(0x0C), 77);
    step();
    EXPECT_EQ(mem().u16(game::gs::at(0x0C)), 0u);  // cleared every frame
    EXPECT_EQ(state_of(object_), scr::vram::roll_results_wait);
    press(0x2000);
    step();
    press(0);
    EXPECT_EQ(state_of(object_), scr::vram::roll_results_cover);
    EXPECT_EQ(steps_until(scr::vram::roll_results_save_begin), 43u);  // 0 .. 252, then 255
    EXPECT_EQ(boxes_->back().w, (std::vector<uint32_t>{5, 0x801CF5EC, 8, 8, 304, 224, 4, 0, 0, 0, 255, 0, 0, 0, 255}));
    EXPECT_EQ(mem().u32(0x801CD234), kChild);
    EXPECT_EQ(children_->calls().back().a[1], 0x80044090u);
    step();
    EXPECT_EQ(texts_clear_->count(), 1u);
    EXPECT_EQ(save_open_->count(), 1u);
    EXPECT_EQ(mem().u8(0x801BBBF0), 1u);
    // The dialog's step is polled once a frame. Two zeros keep it open and the first non-zero
    // answer closes it, hence three steps to the idle state.
    save_step_->returns({0, 0, 1});
    EXPECT_EQ(steps_until(scr::vram::roll_results_idle), 3u);
    ASSERT_EQ(requests_->size(), 1u);
    EXPECT_EQ((*requests_)[0].w, (std::vector<uint32_t>{35, 196, 1, 1, 0}));
    EXPECT_EQ(destroy_->calls().back().a[0], kChild);
    // The word holds the child's address from its creation until its destruction, so it has to be
    // zeroed along with the destroy call.
    EXPECT_EQ(mem().u32(0x801CD234), 0u);
    EXPECT_EQ(texts_clear_->count(), 2u);
}

}  // namespace
