// The button-sequence watcher: allowed sequences by the saved progress, exact
// presses, pauses, refusals and the sequences not tested after one is handled.
#include "tests/game/screen_module/screens_b_fixture.h"

namespace {

using namespace gametest;  // NOLINT

constexpr uint32_t kSequences = 0x801CE604, kProgress = 0x801CFDF0, kCompleted = 0x801BBCE7;
// Three sequences: the first two share their first press.
constexpr uint16_t kPresses[3][5] = {{0x0800, 0x0800, 0x0400, 0x0400, 0x8000},
                                     {0x0800, 0x0200, 0x0100, 0x0200, 0x0100},
                                     {0x2000, 0x2000, 0x1000, 0x0008, 0x0004}};

class ButtonCodes : public ScreensBTest {
protected:
    ButtonCodes() {
        for (uint32_t i = 0; i < 3; ++i)
            for (uint32_t p = 0; p < 5; ++p) mem().u16(kSequences + 10 * i + 2 * p, kPresses[i][p]);
    }
    // The watcher started with the saved-progress mask `mask`.
    void watch(uint32_t mask) {
        mask_->returns({mask});
        mem().u8(kCompleted, 9);
        start(scr::vram::button_code_start);
    }
    void frame(uint16_t pressed) {
        press(pressed);
        step();
        press(0);
    }
    void enter(uint32_t sequence, uint32_t from = 0, uint32_t to = 5) {
        for (uint32_t p = from; p < to; ++p) frame(kPresses[sequence][p]);
    }
    uint8_t progress(uint32_t i) { return mem().u8(kProgress + i); }
};

TEST_F(ButtonCodes, TheWatcherStaysOnlyWhenTheSavedProgressAllowsASequence) {
    struct Case {
        uint32_t mask;
        bool stays;
        uint8_t first, others;
    };
    for (const Case& c : {Case{0, false, 0, 0}, Case{1, false, 0, 0}, Case{8, false, 0, 0}, Case{2, true, 1, 0},
                          Case{4, true, 0, 1}, Case{6, true, 1, 1}}) {
        run(game::vram::object_set_state, object_, 0);
        const std::size_t destroyed = destroy_->count();
        mem().u8(kProgress, 3);
        watch(c.mask);
        EXPECT_EQ(mem().u8(kCompleted), 0u);
        EXPECT_EQ(progress(0), 0u);
        EXPECT_EQ(destroy_->count(), destroyed + (c.stays ? 0 : 1)) << c.mask;
        if (!c.stays) continue;
        EXPECT_EQ(state_of(object_), scr::vram::button_code_run);
        EXPECT_EQ(mem().u8(0x801CFDF3), c.first);
        EXPECT_EQ(mem().u8(0x801CFDF4), c.others);
    }
}

TEST_F(ButtonCodes, AnAllowedSequenceStoresItsNumberPlaysItsSoundAndEndsTheWatcher) {
    const uint32_t sounds[] = {0x506, 0x509, 0x340};
    for (uint32_t i = 0; i < 3; ++i) {
        watch(6);
        enter(i, 0, 4);
        EXPECT_TRUE(sounds_->count() == 0 || sounds_->calls().back().a[0] != sounds[i]);
        const std::size_t destroyed = destroy_->count();
        enter(i, 4, 5);
        EXPECT_EQ(mem().u8(kCompleted), i + 1);
        EXPECT_EQ(sounds_->calls().back().a[0], sounds[i]);
        EXPECT_EQ(prints_->back().w, (std::vector<uint32_t>{15, 239, 98, 0x801CF724, 0, i, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(destroy_->count(), destroyed + 1);
        EXPECT_EQ(destroy_->calls().back().a[0], object_);
    }
}

TEST_F(ButtonCodes, TwoButtonsResetAPauseKeepsAndARefusedSequenceStartsOver) {
    watch(4);  // sequences 1 and 2 allowed, 0 not
    frame(kPresses[2][0]);
    frame(kPresses[2][1]);
    for (int n = 0; n < 50; ++n) frame(0);  // a pause keeps the progress
    EXPECT_EQ(progress(2), 2u);
    frame(kPresses[2][2] | 0x8000);  // two buttons in one frame never match
    EXPECT_EQ(progress(2), 0u);

    // Sequence 0 completed but not allowed: cleared, started over; sequence 1,
    // which shares its first press, is not tested in that frame.
    frame(kPresses[1][0]);
    EXPECT_EQ(progress(0), 1u);
    EXPECT_EQ(progress(1), 1u);
    for (uint32_t p = 1; p < 4; ++p) frame(kPresses[0][p]);
    EXPECT_EQ(progress(0), 4u);
    EXPECT_EQ(progress(1), 0u);
    frame(kPresses[0][4]);
    EXPECT_EQ(progress(0), 0u);
    EXPECT_EQ(mem().u8(kCompleted), 0u);
    EXPECT_EQ(sounds_->count(), 0u);
    EXPECT_EQ(state_of(object_), scr::vram::button_code_run);
    EXPECT_EQ(destroy_->count(), 0u);

    // The handled frame's press does not count for the later sequences: a
    // sequence completed in the same frame as a refused one waits for the next.
    mem().u8(kProgress + 1, 4).u8(kProgress + 0, 4);
    mem().u16(kSequences + 10 * 1 + 8, kPresses[0][4]);  // sequence 1's last press is sequence 0's
    frame(kPresses[0][4]);
    EXPECT_EQ(progress(1), 4u);
    EXPECT_EQ(sounds_->count(), 0u);
}

}  // namespace
