// Kind 327 (code file 91): the escape ways of 50 units and their 50 frames
// with Z, the old heading kept when all three are blocked, the full-gauge
// approach with the planner's three far A presses, the close mode only on a
// full gauge, the chooser's category 19 and the second state's far plan.
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind327_test {

namespace m327 = game::kind_modules::kind327::vram;
namespace ev = game::encounter::vram;
namespace enc = game::encounter;
using gametest::Fake;

const gametest::ModuleUnderTest k327{327, 91, 0x8038DAC0, m327::func_8038CFC0_135EF30, m327::func_8038CFF4_135EF64,
                                     m327::func_8038D744_135F6B4, m327::func_8038D810_135F780, m327::func_8038D8A0_135F810};

class Kind327 : public gametest::ModuleFrames {
protected:
    void SetUp() override { load(k327); }
    // Sets the escape timer on the driver and the three far presses on the planner, both at +0x98
    // of their own block. The default +0x2FC of 3 keeps the far A possible, since 3 & 3 is not the
    // 2 that turns it into Z.
    void at(float dist, int16_t g = 0, uint16_t timer = 0) {
        set_distance(dist);
        set_gauge(kOpponentSide, g);
        mem().u16(driver_ + 0x98, timer).u16(planner_ + 0x98, 3).u8(kOpponentSide + 0x2FC, 3);
        blocked = nullptr;
    }
    // Blocks the probes whose end lies `count` first in the order they are made.
    void block_first(int count) {
        // A probe is already in the list when this is asked, so the first one sees a size of 1:
        // with count 1 it is blocked, and the second, at size 2, is free. The list must be emptied
        // here, or probes of earlier rows would count too. Call it after at(), which removes the
        // hook.
        blocked = [this, count](const Probe&) { return static_cast<int>(probes_.size()) <= count; };
        probes_.clear();
    }
    // The driver keeps the escape heading as an absolute angle, so the turn is added to toward_
    // and wrapped at 0x2000: 0x1800 + 0x1000 = 0x2800 becomes 0x800.
    auto aim(int turn, uint16_t timer) {
        return [this, turn, timer](uint32_t d, const char* w) {
            EXPECT_EQ(mem().u16(d + 0x96), (toward_ + turn) & 0x1FFF) << w;
            EXPECT_EQ(mem().u16(d + 0x98), timer) << w;
        };
    }
};

TEST_F(Kind327, DriverFrames) {
    // The ways are tried in the order 0x1000, 0x1800, 0x800 and the first free one is taken. The
    // frame that picks a way only stores it with a timer of 50 and moves no stick; a later frame
    // with the timer running holds Z along it and counts 7 down to 6. With all three blocked the
    // old heading stays, here 0x123 off the foe, yet the timer is still set. Below 15 the gauge
    // decides: 99 escapes, 100 enters.
    run_frames({
        {"at 50, no timer, gauge 99: nothing", [&](uint32_t) { at(50.0f, 99); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"below 50: straight back free", [&](uint32_t) { at(49.5f); }, kNone, 0, kSentinel, kSentinel, 0, 0, aim(0x1000, 50)},
        {"back blocked: three quarters", [&](uint32_t) { at(30.0f); block_first(1); }, kNone, 0, kSentinel, kSentinel, 0, 0, aim(0x1800, 50)},
        {"two blocked: a quarter", [&](uint32_t) { at(30.0f); block_first(2); }, kNone, 0, kSentinel, kSentinel, 0, 0, aim(0x800, 50)},
        {"all blocked: the heading kept, the timer set", [&](uint32_t d) { at(30.0f); mem().u16(d + 0x96, static_cast<uint16_t>((toward_ + 0x123) & 0x1FFF)); block_first(3); }, kNone, 0, kSentinel, kSentinel, 0, 0, aim(0x123, 50)},
        {"running: Z along the heading", [&](uint32_t d) { at(30.0f, 0, 7); mem().u16(d + 0x96, static_cast<uint16_t>((toward_ + 0x1000) & 0x1FFF)); }, 0x1000, 40, 0x2000, kSentinel, 0, 0,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u16(d + 0x98), 6u) << w; }},
        {"full, beyond 40, facing: A, one spent", [&](uint32_t) { at(40.5f, 100); facing(true); }, kNone, 0, kSentinel, 0x8000, 0, 0,
         [&](uint32_t, const char* w) { EXPECT_EQ(mem().u16(planner_ + 0x98), 2u) << w; }},
        {"full, +0x2FC & 3 = 2: Z at the foe", [&](uint32_t) { at(40.5f, 100); facing(true); mem().u8(kOpponentSide + 0x2FC, 2); }, 0, 40, 0x2000, kSentinel, 0, 0},
        {"full, no presses left: Z at the foe", [&](uint32_t) { at(40.5f, 100); facing(true); mem().u16(planner_ + 0x98, 0); }, 0, 40, 0x2000, kSentinel, 0, 0},
        {"full at 40: Z at the foe", [&](uint32_t) { at(40.0f, 100); facing(true); }, 0, 40, 0x2000, kSentinel, 0, 0},
        {"below 15, gauge 99: escapes", [&](uint32_t) { at(14.0f, 99); }, kNone, 0, kSentinel, kSentinel, 0, 0, aim(0x1000, 50)},
        {"below 15, full: entered", [&](uint32_t) { at(14.0f, 100); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"step 1, full: the buttons", [&](uint32_t d) { at(14.0f, 100); engage(d, 1); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"the foe's stance standing 11: A", [&](uint32_t d) { at(14.0f, 100); engage(d, 1); set_status(kPlayerSide, 1u << 19); mem().u16(kPlayerSide + 0x312, 11); }, kNone, 0, kSentinel, 0x8000, 1, 1},
        {"step 3, not facing: circles", [&](uint32_t d) { at(14.0f, 100); engage(d, 3); }, 0x1800, 40, kSentinel, kSentinel, 1, 3},
    });
}

TEST_F(Kind327, ThreePressesThenNoFarPlan) {
    clean();
    // A distance of 30 lets the real chooser pick the far category, so the check below also covers
    // the order inside the second entry: the three presses must be in place before it chooses.
    set_distance(30.0f);
    run(k327.second_entry, planner_);
    EXPECT_EQ(mem().u16(planner_ + 0x98), 3u);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 19u) << "chosen after the budget was set";
    // Replaced only after the second entry, which needs the real chooser to write category 19.
    Fake& chooser = fake(k327.chooser);
    fake(ev::ai_direction_mask_changed).returns({0});
    struct Step {
        float dist;
        uint32_t foe_status;
        uint16_t budget, flags, flags_after;
        std::size_t chosen;
    };
    // At 25.5 the far plan needs presses left: a budget of 3 sets 0x100 and chooses, 0 does
    // neither. At 20 the bit is taken off, 0x101 to 0x1, with a new choice. At 22 the foe's bit 19
    // is compared with flag 0x8: set without the flag, or clear with it, means one choice, and
    // when both are set nothing happens. The flag stays 0 in the stance case because the faked
    // chooser writes none.
    for (const Step& k : {Step{25.5f, 0, 3, 0, 0x100, 1}, Step{25.5f, 0, 0, 0, 0, 0}, Step{20.0f, 0, 3, 0x101, 0x1, 1},
                          Step{22.0f, 1u << 19, 3, 0, 0, 1}, Step{22.0f, 1u << 19, 3, 0x8, 0x8, 0}, Step{22.0f, 0, 3, 0x8, 0, 1}}) {
        clean();
        set_distance(k.dist);
        set_status(kPlayerSide, k.foe_status);
        mem().u16(planner_ + 0x98, k.budget).u16(planner_ + 0x9A, k.flags).u8(planner_ + 0xA8, 0);
        const std::size_t before = chooser.count();
        run(k327.second, planner_);
        EXPECT_EQ(chooser.count() - before, k.chosen) << k.dist << " " << k.flags;
        EXPECT_EQ(mem().u16(planner_ + 0x9A), k.flags_after) << k.dist << " " << k.flags;
    }
}

}  // namespace kind327_test
