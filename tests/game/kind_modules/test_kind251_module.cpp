// Kind 251 (code file 81): the short press cycle below 20 (left beyond 25, no
// circling at step 1), the far A strictly between 25 and 40 with its 50-frame
// wait, the foe's byte +0x396, the long stick on 63 of 128 counts, the chooser.
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind251_test {

namespace m251 = game::kind_modules::kind251::vram;
namespace ev = game::encounter::vram;
namespace enc = game::encounter;
using gametest::Fake;

const gametest::ModuleUnderTest k251{251, 81, 0x8038D7F0, m251::func_8038CFC0_1357AF0, m251::func_8038CFF4_1357B24,
                                     m251::func_8038D45C_1357F8C, m251::func_8038D548_1358078, m251::func_8038D5C0_13580F0};

// Its own far() also controls the wait at driver_ + 0x98 and the foe's byte at +0x396, because
// either of them can hold back the far A press.
class Kind251 : public gametest::ModuleFrames {
protected:
    void SetUp() override { load(k251); }
    void far(float dist, uint32_t clock, int16_t g = 0, int16_t wait = 0) {
        set_distance(dist);
        mem().u32(driver_ + 0x9C, clock).u16(driver_ + 0x98, static_cast<uint16_t>(wait));
        set_gauge(kOpponentSide, g);
        // Clears the foe's byte, so a row that wants it set must write it after calling far(), not
        // before.
        mem().u8(kPlayerSide + 0x396, 0);
    }
    // Checks the wait as a signed halfword: 50 right after an A press, then one less per far
    // frame, as 7 to 6.
    auto wait(int16_t left) {
        return [this, left](uint32_t d, const char* w) { EXPECT_EQ(s16(d + 0x98), left) << w; };
    }
};

TEST_F(Kind251, DriverFrames) {
    // The stick follows the low seven bits of the clock: 0x3E gives it, 0x3F does not, and 0x80
    // does because its low seven bits are 0. Both ends of the A range are excluded, so 25 and 40
    // fall back to the stick. The waiting row uses clock 0x40, where the stick is silent, so the
    // missing input shows the press was withheld.
    run_frames({
        {"far, count 0x3E: the long stick", [&](uint32_t) { far(20.0f, 0x3E); }, 0, 80, kSentinel, kSentinel, 0, 0, wait(0)},
        {"far, count 0x3F: no stick", [&](uint32_t) { far(20.0f, 0x3F); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"far, count 0x80: the long stick", [&](uint32_t) { far(20.0f, 0x80); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"at 25.5, full, facing: A and the wait", [&](uint32_t) { far(25.5f, 0, 100); facing(true); }, kNone, 0, kSentinel, 0x8000, 0, 0, wait(50)},
        {"at 25, full, facing: the stick", [&](uint32_t) { far(25.0f, 0, 100); facing(true); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"at 40, full, facing: the stick", [&](uint32_t) { far(40.0f, 0, 100); facing(true); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"the foe's +0x396 set: no A", [&](uint32_t) { far(30.0f, 0, 100); facing(true); mem().u8(kPlayerSide + 0x396, 1); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"waiting: counted down, no A", [&](uint32_t) { far(30.0f, 0x40, 100, 7); facing(true); }, kNone, 0, kSentinel, kSentinel, 0, 0, wait(6)},
        {"below 20: entered", [&](uint32_t) { far(19.9f, 0); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"step 1, gauge 69: nothing at all", [&](uint32_t d) { engage(d, 1); set_gauge(kOpponentSide, 69); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"step 1, gauge 70: the move's buttons", [&](uint32_t d) { engage(d, 1); set_gauge(kOpponentSide, 70); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"step 3, not facing: circles", [&](uint32_t d) { engage(d, 3); set_gauge(kOpponentSide, 100); }, 0x1800, 40, kSentinel, kSentinel, 1, 3},
        {"engaged at 25: kept", [&](uint32_t d) { engage(d, 2); set_distance(25.0f); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"engaged beyond 25: left", [&](uint32_t d) { engage(d, 2); set_distance(25.5f); }, kNone, 0, kSentinel, kSentinel, 0, 0},
    });
}

TEST_F(Kind251, ChooserAndSecondState) {
    // The draw and the picker are faked, but the chooser stays real for this first loop.
    Fake& draw = fake(ev::random_choice);
    Fake& pick = fake(ev::ai_choose_move);
    struct Case {
        float dist;
        uint8_t held, coin;
        uint8_t category, move;
        std::size_t picks;
    };
    // The foe's byte turns the choice at 25.5 from category 19, move 6, into the coin's branch,
    // where 1 gives category 1 with move 35. At 25.0 a coin of 0 gives category 0 and calls the
    // picker once.
    for (const Case& c : {Case{25.5f, 0, 1, 19, 6, 0}, Case{25.5f, 1, 1, 1, 35, 0}, Case{25.0f, 0, 0, 0, 3, 1}}) {
        clean();
        draw.returns({c.coin});
        mem().u8(kPlayerSide + 0x396, c.held);
        set_distance(c.dist);
        const std::size_t before = pick.count();
        run(k251.chooser, planner_, kOpponentSide, kPlayerSide);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), c.category) << c.dist << " " << int(c.held);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), c.move) << c.dist << " " << int(c.held);
        EXPECT_EQ(pick.count() - before, c.picks);
    }
    // Must come after the loop above, which runs the real chooser; from here on only calls are
    // counted.
    Fake& chooser = fake(k251.chooser);
    fake(ev::ai_direction_mask_changed).returns({0});
    struct Step {
        float dist;
        uint8_t held;
        uint16_t flags, flags_after;
        std::size_t chosen;
    };
    // The far plan obeys the same two conditions as the chooser's category 19: beyond 25 with the
    // foe's byte clear. Otherwise a leftover flag 8 is cleared and a choice made, while 0x3 stays
    // untouched.
    for (const Step& k : {Step{25.5f, 0, 0, 0x100, 1}, Step{25.5f, 1, 0, 0, 0}, Step{22.0f, 0, 0x8, 0, 1}, Step{22.0f, 0, 0x3, 0x3, 0}}) {
        clean();
        set_distance(k.dist);
        mem().u8(kPlayerSide + 0x396, k.held).u16(planner_ + 0x9A, k.flags).u8(planner_ + 0xA8, 0);
        const std::size_t before = chooser.count();
        run(k251.second, planner_);
        EXPECT_EQ(chooser.count() - before, k.chosen) << k.dist << " " << k.flags;
        EXPECT_EQ(mem().u16(planner_ + 0x9A), k.flags_after) << k.dist << " " << k.flags;
    }
}

}  // namespace kind251_test
