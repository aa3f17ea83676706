// Kind 246 (code file 65): the 304-step far pattern, the close branch's one A
// press and its 30-frame hold; the chooser's alternation.
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind246_test {

namespace m246 = game::kind_modules::kind246::vram;
namespace enc = game::encounter;

// The initialiser is positional, so the five functions must stay in the field order of
// ModuleUnderTest; the tests reach them by field name, as main and chooser.
const gametest::ModuleUnderTest k246{246, 65, 0x8038D720, m246::func_8038CFC0_134C670, m246::func_8038CFF4_134C6A4,
                                     m246::func_8038D450_134CB00, m246::func_8038D514_134CBC4, m246::func_8038D59C_134CC4C};

class Kind246 : public gametest::ModuleFrames {
protected:
    void SetUp() override { load(k246); }
    // Builds the optional check that ends a frame row. n is captured by value because the lambda
    // runs after this call has returned, and the halfword is read as signed.
    std::function<void(uint32_t, const char*)> hold_left(int16_t n) {
        return [this, n](uint32_t d, const char* w) { EXPECT_EQ(s16(d + 0x98), n) << w; };
    }
};

TEST_F(Kind246, ThePatternByTheClock) {
    struct Step {
        uint32_t clock;
        int turn;
    };
    // The clocks sit where the turn changes: 47 still goes straight, 48 turns by 0x800, and 272 to
    // 303 give no input. The last case proves the wrap: 354 - 304 = 50, which lies between 48 and
    // 95 and so turns by 0x800 again.
    for (const Step& k : {Step{0, 0}, Step{47, 0}, Step{48, 0x800}, Step{95, 0x800}, Step{96, 0}, Step{144, 0x1800},
                          Step{191, 0x1800}, Step{192, 0}, Step{224, 0x800}, Step{271, 0x800}, Step{272, kNone},
                          Step{303, kNone}, Step{304, 0}, Step{304 + 50, 0x800}}) {
        clean();
        set_distance(30);
        mem().u32(driver_ + 0x9C, k.clock);
        run(k246.main, driver_);
        if (k.turn == kNone) {
            // A silent step must leave the sentinel in the stick and Z fields; that tells a field
            // left alone from one written with zero.
            EXPECT_EQ(mem().u16(kPad + 6), kSentinel) << k.clock;
            EXPECT_EQ(mem().u16(kPad + 2), kSentinel) << k.clock;
        } else {
            EXPECT_EQ(pad_s16(kPad, 6), stick_x(toward_ + k.turn, 40)) << k.clock;
            EXPECT_EQ(pad_s16(kPad, 8), stick_y(toward_ + k.turn, 40)) << k.clock;
            EXPECT_EQ(mem().u16(kPad + 2), 0x2000) << k.clock;
        }
    }
}

TEST_F(Kind246, DriverFrames) {
    // After the setup, a row lists the expected stick turn and length, the halfwords at kPad + 2
    // and kPad + 4, the engagement flag and the step. The hold counts only on steps that give
    // input: 30 becomes 29 at the start of the pattern, while 5 stays 5 at clock 280, inside the
    // silent stretch.
    run_frames({
        {"at 14.9: entered", [&](uint32_t) { set_distance(14.9f); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"at 15: the pattern, Z along the foe's heading", [&](uint32_t) { set_distance(15.0f); }, 0, 40, 0x2000, kSentinel, 0, 0},
        {"close, full, facing: A and the hold", [&](uint32_t d) { engage(d, 1); set_gauge(kOpponentSide, 100); facing(true); }, kNone, 0, kSentinel, 0x8000, 1, 1, hold_left(30)},
        {"close, not facing: circles", [&](uint32_t d) { engage(d, 1); set_gauge(kOpponentSide, 100); }, 0x1800, 40, kSentinel, kSentinel, 1, 1},
        {"held: the pattern even close, counted down", [&](uint32_t d) { engage(d, 1); mem().u16(d + 0x98, 30); }, 0, 40, 0x2000, kSentinel, 1, 1, hold_left(29)},
        {"held on a still step: not counted", [&](uint32_t d) { mem().u16(d + 0x98, 5).u32(d + 0x9C, 280); set_distance(30); }, kNone, 0, kSentinel, kSentinel, 0, 0, hold_left(5)},
        {"the foe's stance (+0x312 11) holds it beyond 20", [&](uint32_t d) { engage(d, 1); set_distance(25); set_status(kPlayerSide, 1u << 20); mem().u16(kPlayerSide + 0x312, 11); set_gauge(kOpponentSide, 100); }, kNone, 0, kSentinel, 0x8000, 1, 1},
        {"without it left beyond 20", [&](uint32_t d) { engage(d, 1); set_distance(25); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"phase 8 drops the engagement", [&](uint32_t d) { engage(d, 1); mem().u8(enc::kPhase, 8); }, kNone, 0, kSentinel, kSentinel, 0, 0, [&](uint32_t, const char*) { mem().u8(enc::kPhase, 5); }},
    });
}

TEST_F(Kind246, TheChooserTakesCategoriesZeroAndOneInTurn) {
    std::vector<uint8_t> moves(29, 0xFF);
    moves[0] = 7;
    plant_profile(kProfileRow, 246, 50, 500, moves);
    mem().u8(kOpponentSide + 0x385, 1).u8(kOpponentSide + 0x386, 1).u8(kOpponentSide + 0x38F, 1);
    clean();
    mem().u8(planner_ + 0x92, 0);
    // The byte at planner_ + 0x92 holds whose turn is next: 0 gives category 0 and stores 1, 1
    // gives category 1 and stores 0, so three runs give 0, 1, 0 and leave it at 1.
    for (uint8_t expected : {0, 1, 0}) {
        run(k246.chooser, planner_, kOpponentSide, kPlayerSide);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), expected);
        EXPECT_EQ(mem().u8(planner_ + 0x92), expected == 0 ? 1u : 0u);
    }
    // This run starts from the 1 left by the loop. The stance branch stores category 8 and flag 8
    // without using up that turn, so the next ordinary choice would still be category 1.
    set_status(kPlayerSide, 1u << 19);
    run(k246.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 8u);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 8u);
    EXPECT_EQ(mem().u8(planner_ + 0x92), 1u) << "the turn kept";
}

}  // namespace kind246_test
