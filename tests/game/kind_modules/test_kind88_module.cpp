// Kind 88 (code file 67): its rows of the approach cycle (entered below 18,
// left beyond 23, resting on action kind 4, the flight's A presses only with
// the low move planned, every far frame beyond 30 slowed) and its planner's
// one low move and category cycle.
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind88_test {

namespace m88 = game::kind_modules::kind88::vram;
namespace enc = game::encounter;

const gametest::ModuleUnderTest k88{88, 67, 0x8038DCB0, m88::func_8038CFC0_134DA40, m88::func_8038CFF4_134DA74,
                                    m88::func_8038D834_134E2B4, m88::func_8038D9D0_134E450, m88::func_8038DA54_134E4D4};

class Kind88 : public gametest::ModuleFrames {
protected:
    void SetUp() override { load(k88); }
    // Vitality 20 of 100 is exactly a fifth, the edge that still counts as low. The byte at +0xA0
    // is planted as 1 because the planner's own run leaves it at 0 once the low move is chosen, as
    // the planner test shows.
    void low() {
        set_vitality(kOpponentSide, 100, 20);
        mem().u8(planner_ + 0xA0, 1);
    }
};

TEST_F(Kind88, DriverFrames) {
    // Reads the same count as kind 87's check, but here an unslowed frame is expected to leave 0
    // and a slowed one 19.
    const auto slow = [&](int16_t left) {
        return [this, left](uint32_t d, const char* w) { EXPECT_EQ(s16(d + 0x9A), left) << w; };
    };
    // The row order matters at the end: the wall row makes each probe report a block, the last row
    // relies on that block still being set, and its check then clears it. In flight, A needs the
    // low move 11 planned and gauge 31, together with either a distance beyond 30 or a wall
    // behind. At distance 31 without the plan, the same gauge gives the slowed flight instead.
    run_frames({
        {"17.9 enters", [&](uint32_t) { set_distance(17.9f); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"18 approaches, within 30 unslowed", [&](uint32_t) { set_distance(18.0f); }, 0, 80, kSentinel, kSentinel, 0, 0, slow(0)},
        {"beyond 30 slowed, Z", [&](uint32_t) { set_distance(30.5f); }, 0, 40, 0x2000, kSentinel, 0, 0, slow(19)},
        {"23 keeps it", [&](uint32_t d) { engage(d, 1); set_distance(23.0f); set_gauge(kOpponentSide, 71); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"beyond 23 leaves", [&](uint32_t d) { engage(d, 1); set_distance(23.5f); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"the foe's stance without +0x2D1: A", [&](uint32_t d) { engage(d, 1); set_status(kPlayerSide, 1u << 19); set_gauge(kOpponentSide, 100); }, kNone, 0, kSentinel, 0x8000, 1, 1},
        {"action kind 4 rests", [&](uint32_t d) { engage(d, 1); set_status(kOpponentSide, 1u << 21 | 4u << 25); set_gauge(kOpponentSide, 71); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"low at a fifth: flight within 30, full stick", [&](uint32_t) { low(); set_distance(20); }, 0x1000, 80, kSentinel, kSentinel, 0, 0},
        {"low, beyond 30: flight slowed", [&](uint32_t) { low(); set_distance(31); }, 0x1000, 40, 0x2000, kSentinel, 0, 0, slow(19)},
        {"low, gauge 31, no low move planned: flight", [&](uint32_t) { low(); set_distance(31); set_gauge(kOpponentSide, 31); }, 0x1000, 40, 0x2000, kSentinel, 0, 0},
        {"low move planned, gauge 31, beyond 30: A", [&](uint32_t) { low(); set_distance(31); set_gauge(kOpponentSide, 31); mem().u8(kOpponentSide + 0x2D8, 11); }, kNone, 0, kSentinel, 0x8000, 0, 0},
        {"low move planned, a wall behind: A", [&](uint32_t) { low(); set_distance(25); set_gauge(kOpponentSide, 31); mem().u8(kOpponentSide + 0x2D8, 11); blocked = [](const Probe&) { return true; }; }, kNone, 0, kSentinel, 0x8000, 0, 0},
        {"blocked both ways: the other quarter", [&](uint32_t) { set_distance(25); }, -0x800, 80, kSentinel, kSentinel, 0, 0, [&](uint32_t, const char*) { blocked = nullptr; }},
    });
}

TEST_F(Kind88, OneLowMoveThenCategoriesZeroOneZeroOne) {
    std::vector<uint8_t> moves(29, 0xFF);
    moves[0] = 7;
    plant_profile(kProfileRow, 88, 50, 500, moves);
    mem().u8(kOpponentSide + 0x385, 1).u8(kOpponentSide + 0x386, 1);
    clean();
    set_vitality(kOpponentSide, 100, 20);
    // Planted so that the result 0x20 proves a plain store: merging the bit into the old value
    // would leave 0x75.
    mem().u16(planner_ + 0x9A, 0x55);
    run(k88.second_entry, planner_);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 11u) << "a fifth counts as low";
    EXPECT_EQ(mem().u8(planner_ + 0xA0), 0u);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 0x20u);
    // There is no clean() between the calls, because the cycle's place is kept in the planner from
    // one call to the next. Vitality is still at a fifth here, so the first 0 also shows that the
    // low move is not planned twice.
    for (uint8_t expected : {0, 1, 0, 1, 0}) {
        run(k88.chooser, planner_, kOpponentSide, kPlayerSide);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), expected);
    }
    // Both bytes are read after the fifth choice, so a longer or shorter list above may need other
    // values here.
    EXPECT_EQ(mem().u8(planner_ + 0x92), 1u);
    EXPECT_EQ(mem().u8(planner_ + 0x93), 0u);
}

}  // namespace kind88_test
