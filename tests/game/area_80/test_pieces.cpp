// Area 80 with code file 21 in the slot: the moving pieces, set up from their
// templates. The burst piece waits for its placement's flag, takes its rise
// speed and flies off spinning by 128 a frame (the flag's parity choosing the
// way) until it is destroyed in its 33rd frame; the sliding piece slides 1.5 a
// frame and jumps back to 0.0 at 40.0; the turning piece turns by the module's
// step in six frames with flag 428 set, then idles.
#include "tests/game/area_80/area_80_fixture.h"

namespace file21_pieces_test {

using namespace gametest::area_modules;  // NOLINT

class File21Pieces : public File21Test {
protected:
    static constexpr uint32_t kBurst = 0x80244C80, kSlide = 0x80245680, kTurn = 0x8024580C;
    File21Pieces() { image_f64(0x80257148, 100.75); }
    uint16_t angle(uint32_t o) { return mem().u16(compact(o, 0) + 0x10); }
};

TEST_F(File21Pieces, ABurstPieceFliesOffOnItsFlagSpinningByItsParityAndIsGoneIn33Frames) {
    for (uint16_t flag : {440, 441}) {
        SCOPED_TRACE(flag);
        const uint32_t o = make(0, kBurst, 0, 0, 0, 0, 1290);
        mem().u16(kPlacements + 0x14, flag).u16(kPlacements + 0x16, 7);
        frame();
        ASSERT_EQ(state(o), a80::file21_burst_wait);
        frame();
        EXPECT_EQ(state(o), a80::file21_burst_wait);
        set_flag(flag);
        frame();
        ASSERT_EQ(state(o), a80::file21_burst_fly);
        EXPECT_EQ(mem().u32(o + 0x2C), 0x60u);
        EXPECT_EQ(fx(o + 0x44), 7.0f);
        const uint16_t a0 = angle(o);
        uint32_t frames = 0;
        while (under(area, o) && frames < 40) {
            const uint32_t c = compact(o, 0);
            frame();
            ++frames;
            if (frames == 1) {
                EXPECT_EQ(mem().u16(c + 0x10), static_cast<uint16_t>(a0 + (flag & 1 ? 128 : -128)));
            }
        }
        EXPECT_EQ(frames, 33u);
        set_flag(flag, false);
    }
}

TEST_F(File21Pieces, TheSlidingPieceSlidesAndJumpsBackAt40) {
    const uint32_t o = make(0, kSlide, 0, 0, 0, 370, 1290);
    frame();
    ASSERT_EQ(state(o), a80::file21_slide_piece_move);
    frame();
    EXPECT_EQ(fx(compact(o, 0) + 12), 38.5f);
    frame();
    EXPECT_EQ(fx(compact(o, 0) + 12), 0.0f) << "40.0 is at least 40.0";
    frame();
    EXPECT_EQ(fx(compact(o, 0) + 12), 1.5f);
    const uint32_t p = make(1, kSlide, 1, 0, 0, 450, 1290);
    frame();
    frame();
    EXPECT_EQ(fx(compact(p, 0) + 12), 0.0f) << "placed beyond: back at once";
}

TEST_F(File21Pieces, TheTurningPieceTurnsSixTimesWithFlag428SetThenIdles) {
    const uint32_t o = make(0, kTurn, 0, 0, 0, 0, 1290);
    frame();
    ASSERT_EQ(state(o), a80::file21_turn_piece_turn);
    mem().u16(compact(o, 0) + 0x10, static_cast<uint16_t>(-300));
    frame();
    EXPECT_EQ(static_cast<int16_t>(angle(o)), -300) << "nothing while the flag is clear";
    int16_t expect = -300;
    for (int k = 1; k <= 6; ++k) {
        set_flag(428, true);
        frame();
        expect = static_cast<int16_t>(static_cast<int32_t>(expect + 100.75));  // toward zero
        EXPECT_EQ(static_cast<int16_t>(angle(o)), expect) << "turn " << k;
        set_flag(428, false);
        frame();
        EXPECT_EQ(static_cast<int16_t>(angle(o)), expect) << "the count waits too";
        EXPECT_EQ(state(o), k < 6 ? a80::file21_turn_piece_turn : a80::state_idle_802459C8);
    }
    EXPECT_EQ(expect, 302) << "-199, -98, 2, 102, 202, 302: each sum cut toward zero";
}

}  // namespace file21_pieces_test
