// Kind 85 (code file 63): the press cycle with the approach-retreat stick, R or
// the move's buttons by the side's byte +0x2FC, counted A presses; the far run
// slowed beyond the distance of its data; the three low-vitality moves.
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind85_test {

namespace m85 = game::kind_modules::kind85::vram;
namespace enc = game::encounter;
using gametest::Fake;

// The second state's entry is used by role as well, as k85.second_entry, because it presets the
// countdown that the low-vitality test starts from.
const gametest::ModuleUnderTest k85{85, 63, 0x8038D9D0, m85::func_8038CFC0_134AF10, m85::func_8038CFF4_134AF44,
                                    m85::func_8038D53C_134B48C, m85::func_8038D684_134B5D4, m85::func_8038D704_134B654};
// Address of a double in the module's data: the distance beyond which the far run is slowed.
constexpr uint32_t kSlowBeyond = 0x8038DA58;

// The limit is planted before load(), so it is in place when module code first runs. With 30.0 the
// rows use 30.5 for beyond and 30.0 for within.
class Kind85 : public gametest::ModuleFrames {
protected:
    void SetUp() override {
        plant_f64(kSlowBeyond, 30.0);
        load(k85);
    }
};

TEST_F(Kind85, DriverFrames) {
    // Checks the slowing counter, which this kind keeps in +0x9A. Beyond 30 it is set to 30 and
    // one is spent at once, leaving 29. A planted 1 still gives Z and ends at 0. From 0x8000, the
    // lowest signed value, the count wraps to 0x7FFF, yet the row expects the long stick: the
    // decision does not come from the wrapped result.
    const auto slow = [&](int16_t left) {
        return [this, left](uint32_t d, const char* w) { EXPECT_EQ(s16(d + 0x9A), left) << w; };
    };
    // Byte +0x2FC modulo 3 selects the press: 4 gives 1, which is R from gauge 80, and 3 gives 0,
    // which needs 71 for the move's buttons. One gauge point less makes the driver back off with
    // direction 0x1000. The A of step 4 counts upward in +0x98, from 2 to 3, where kind 84 counts
    // its presses down. The phase 6 row puts phase 5 back in its check.
    run_frames({
        {"at 15 the close branch is not entered", [&](uint32_t) { set_distance(15.0f); }, 0, 80, kSentinel, kSentinel, 0, 0, slow(-1)},
        {"below 15: entered, no input", [&](uint32_t) { set_distance(14.9f); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"at 20 it is kept", [&](uint32_t d) { engage(d, 1); set_distance(20.0f); set_gauge(kOpponentSide, 71); }, kNone, 0, 0x21, kSentinel, 1, 4},
        {"beyond 20 it is left", [&](uint32_t d) { engage(d, 1); set_distance(20.5f); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"+0x2FC mod 3 = 1, gauge 80: R", [&](uint32_t d) { engage(d, 1); mem().u8(kOpponentSide + 0x2FC, 4); set_gauge(kOpponentSide, 80); }, kNone, 0, kSentinel, 0x10, 1, 4},
        {"+0x2FC mod 3 = 1, gauge 79: backs off", [&](uint32_t d) { engage(d, 1); mem().u8(kOpponentSide + 0x2FC, 4); set_gauge(kOpponentSide, 79); }, 0x1000, 40, kSentinel, kSentinel, 1, 1},
        {"+0x2FC mod 3 = 0, gauge 70: backs off", [&](uint32_t d) { engage(d, 1); mem().u8(kOpponentSide + 0x2FC, 3); set_gauge(kOpponentSide, 70); }, 0x1000, 40, kSentinel, kSentinel, 1, 1},
        {"step 3, the 31st frame in its move: step 4", [&](uint32_t d) { engage(d, 3); mem().u32(kOpponentSide + 0x38, 1u << 31).u8(d + 0x90, 31); }, kNone, 0, kSentinel, kSentinel, 1, 4},
        {"step 3 out of its move: step 1", [&](uint32_t d) { engage(d, 3); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"step 4, full, facing: A counted", [&](uint32_t d) { engage(d, 4); set_gauge(kOpponentSide, 100); facing(true); mem().u16(d + 0x98, 2); }, kNone, 0, kSentinel, 0x8000, 1, 4,
         [&](uint32_t d, const char* w) { EXPECT_EQ(s16(d + 0x98), 3) << w; }},
        {"step 4, gauge 99: backs off", [&](uint32_t d) { engage(d, 4); set_gauge(kOpponentSide, 99); facing(true); }, 0x1000, 40, kSentinel, kSentinel, 1, 4},
        {"the foe's stance: A only", [&](uint32_t d) { engage(d, 1); set_status(kPlayerSide, 1u << 20); set_gauge(kOpponentSide, 100); }, kNone, 0, kSentinel, 0x8000, 1, 1},
        {"far beyond 30: Z and the half stick", [&](uint32_t) { set_distance(30.5f); }, 0, 40, 0x2000, kSentinel, 0, 0, slow(29)},
        {"far within 30, slowed: still Z", [&](uint32_t d) { set_distance(30.0f); mem().u16(d + 0x9A, 1); }, 0, 40, 0x2000, kSentinel, 0, 0, slow(0)},
        {"far, the slowing spent: the long stick", [&](uint32_t d) { set_distance(30.0f); mem().u16(d + 0x9A, 0x8000); }, 0, 80, kSentinel, kSentinel, 0, 0, slow(0x7FFF)},
        {"phase 6: nothing", [&](uint32_t) { mem().u8(enc::kPhase, 6); }, kNone, 0, kSentinel, kSentinel, 0, 0, [&](uint32_t, const char*) { mem().u8(enc::kPhase, 5); }},
    });
}

TEST_F(Kind85, ThreeLowMovesThenTheOthers) {
    std::vector<uint8_t> moves(29, 0xFF);
    moves[0] = 7;
    plant_profile(kProfileRow, 85, 50, 500, moves);
    mem().u8(kOpponentSide + 0x385, 1).u8(kOpponentSide + 0x386, 1);
    clean();
    set_vitality(kOpponentSide, 100, 19);
    // The entry is run rather than the chooser because it sets the countdown to 3 and makes the
    // first choice itself, which leaves 2.
    run(k85.second_entry, planner_);
    EXPECT_EQ(mem().u8(planner_ + 0xA0), 2u) << "preset 3, one spent";
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 11u);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), 1u);
    // Three more calls for two remaining low moves: the countdown goes 2, 1, 0, and the third call
    // must fall through to the other choices. It must also leave the byte at 0, since one less
    // would wrap to 255 and allow the low moves again.
    for (int i = 0; i < 3; ++i) run(k85.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(mem().u8(planner_ + 0xA0), 0u);
    EXPECT_NE(mem().u8(kOpponentSide + 0x2D8), 11u) << "a fourth is not made";
    // At a fifth exactly the vitality is not low.
    mem().u8(planner_ + 0xA0, 3);
    // 20 of 100 is exactly a fifth, and the comparison is strict, so the countdown planted as 3 is
    // not touched.
    set_vitality(kOpponentSide, 100, 20);
    run(k85.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(mem().u8(planner_ + 0xA0), 3u);
    // The second state: flags out of its move all cleared; in it, flag 8 retries.
    Fake& chooser = fake(k85.chooser);
    struct Step {
        uint16_t flags;
        uint32_t own_state;
        uint16_t flags_after;
        std::size_t chosen;
    };
    // Out of its move 0x28 becomes 0, so the unrelated 0x20 goes too, where kind 83 keeps it; 0x20
    // alone is left and asks for nothing. In its move flag 8 clears the word and chooses again,
    // with bit 28 set or clear. 0x22 has the flag 2 it needs and rests, while 0x20 lacks it and
    // asks once.
    for (const Step& k : {Step{0x28, 0, 0, 1}, Step{0x20, 0, 0x20, 0}, Step{0x2A, 1u << 31, 0, 1},
                          Step{0x22, 1u << 31, 0x22, 0}, Step{0x20, 1u << 31, 0x20, 1}, Step{0x2C, 1u << 31 | 1u << 28, 0, 1}}) {
        clean();
        // Taken before the run, because the fake's count carries over from earlier steps.
        const std::size_t before = chooser.count();
        mem().u16(planner_ + 0x9A, k.flags).u8(planner_ + 0xA8, 0);
        mem().u32(kOpponentSide + 0x38, k.own_state);
        run(k85.second, planner_);
        EXPECT_EQ(mem().u16(planner_ + 0x9A), k.flags_after) << k.flags << " " << k.own_state;
        EXPECT_EQ(chooser.count() - before, k.chosen) << k.flags << " " << k.own_state;
    }
}

}  // namespace kind85_test
