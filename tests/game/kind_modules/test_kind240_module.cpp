// Kind 240 (code file 73): the planner's budget of four long-range strikes
// (the A press between 25 and 35, the chooser's category 19), the stick by the
// distance without a full gauge, the press cycle's long wait and extra A.
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind240_test {

namespace m240 = game::kind_modules::kind240::vram;
using gametest::Fake;

// Drives kind 240's code through the shared frame harness: each row sets up memory, lets the
// driver run, then compares stick, buttons, engaged flag and step with the expected columns. The
// driver rows show the strike budget being spent at planner_ + 0x98, and the chooser test shows
// the same word being read when a move is planned. Both tests get a freshly loaded module and a
// budget of four from the fixture.
const gametest::ModuleUnderTest k240{240, 73, 0x8038DC30, m240::func_8038CFC0_1352390, m240::func_8038CFF4_13523C4,
                                     m240::func_8038D7D8_1352BA8, m240::func_8038D8FC_1352CCC, m240::func_8038D98C_1352D5C};

class Kind240 : public gametest::ModuleFrames {
protected:
    void SetUp() override {
        load(k240);
        // The chooser test relies on this four and expects it unchanged after the second entry, so
        // planning a strike does not spend the budget. The driver rows overwrite it through their
        // own setup.
        mem().u16(planner_ + 0x98, 4);
    }
    // The count is captured by value because the returned check runs after this call has ended.
    std::function<void(uint32_t, const char*)> budget(int16_t n) {
        return [this, n](uint32_t, const char* w) { EXPECT_EQ(s16(planner_ + 0x98), n) << w; };
    }
};

TEST_F(Kind240, DriverFrames) {
    const auto far = [&](float dist, int16_t gauge, int16_t left) {
        set_distance(dist);
        set_gauge(kOpponentSide, gauge);
        mem().u16(planner_ + 0x98, static_cast<uint16_t>(left));
    };
    // The strike takes the budget from 4 to 3, while a row that runs instead leaves it at 0 or 4,
    // so only a press is charged. Distance 35 already falls outside the strike's range. In step 3
    // a stored count of 80 still waits and 81 moves on to step 4.
    run_frames({
        {"between 25 and 35, full, facing: a long-range strike", [&](uint32_t) { far(30, 100, 4); facing(true); }, kNone, 0, kSentinel, 0x8000, 0, 0, budget(3)},
        {"the budget spent: the run at the foe", [&](uint32_t) { far(30, 100, 0); facing(true); }, 0, 80, kSentinel, kSentinel, 0, 0, budget(0)},
        {"at 35: the run", [&](uint32_t) { far(35, 100, 4); facing(true); }, 0, 80, kSentinel, kSentinel, 0, 0, budget(4)},
        {"no gauge below 20: at the foe", [&](uint32_t) { far(19, 0, 0); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"no gauge at 20: circles with mask 8", [&](uint32_t) { far(20, 0, 0); }, 0x1800, 40, kSentinel, kSentinel, 0, 0},
        {"no gauge between 20 and 25: away", [&](uint32_t) { far(22, 0, 0); }, 0x1000, 80, kSentinel, kSentinel, 0, 0},
        {"no gauge at 25: circles", [&](uint32_t) { far(25, 0, 0); }, 0x1800, 40, kSentinel, kSentinel, 0, 0},
        {"below 15 without a full gauge: the far branch", [&](uint32_t) { far(10, 99, 0); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"close, full: entered", [&](uint32_t) { far(10, 100, 0); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"step 3: 81 frames counted in the move: step 4", [&](uint32_t d) { engage(d, 3); far(10, 100, 0); mem().u32(kOpponentSide + 0x38, 1u << 31).u8(d + 0x90, 81); }, kNone, 0, kSentinel, kSentinel, 1, 4},
        {"step 3: 80 waits", [&](uint32_t d) { engage(d, 3); far(10, 100, 0); mem().u32(kOpponentSide + 0x38, 1u << 31).u8(d + 0x90, 80); }, kNone, 0, kSentinel, kSentinel, 1, 3},
        {"step 3, the pattern 1 in the first part: a request", [&](uint32_t d) { engage(d, 3); far(10, 100, 0); mem().u32(kOpponentSide + 0x38, 1u << 31 | 1u << 26).u8(kOpponentSide + 0x328, 0); }, kNone, 0, kSentinel, kSentinel, 1, 3,
         [&](uint32_t, const char* w) { EXPECT_EQ(mem().u8(kOpponentSide + 0x328), 3u) << w; }},
        {"step 4 not facing, the pattern in the second part: the extra A", [&](uint32_t d) { engage(d, 4); far(10, 100, 0); mem().u32(kOpponentSide + 0x38, 1u << 31 | 1u << 28 | 1u << 26); }, kNone, 0, kSentinel, 0x8000, 1, 4,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u16(d + 0x9A), 1u) << w; }},
        {"the foe open: A on the full gauge", [&](uint32_t d) { engage(d, 1); far(10, 100, 0); set_status(kPlayerSide, 2u << 25); }, kNone, 0, kSentinel, 0x8000, 1, 1},
    });
}

TEST_F(Kind240, TheChooserPlansTheLongRangeStrikeWhileTheBudgetLasts) {
    std::vector<uint8_t> moves(29, 0xFF);
    moves[0] = 7;
    plant_profile(kProfileRow, 240, 50, 500, moves);
    mem().u8(kOpponentSide + 0x385, 1);
    clean();
    // Just past the near edge of 25, so the planner must pick category 19 with move 6.
    set_distance(25.5f);
    run(k240.second_entry, planner_);
    EXPECT_EQ(s16(planner_ + 0x98), 4);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 19u);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), 6u);
    // The distance and budget still allow the strike here, so the change from move 6 to 35 comes
    // from this byte. The draw is fixed at 1 to make the replacement move predictable.
    mem().u8(kPlayerSide + 0x396, 1);
    fake(game::encounter::vram::random_choice).returns({1});
    run(k240.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), 35u) << "the foe's +0x396 closes it";
}

}  // namespace kind240_test
