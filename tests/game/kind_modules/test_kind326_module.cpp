// Kind 326 (code file 90): the close mode only on the clock's bit 8, the far
// branch only from a low byte of 0xA1, the Z hold from 50, the far A below 25
// while the planner's budget of 5 lasts, the chooser's category 19 beyond 15
// and its seven in ten, the second state's far plan.
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind326_test {

namespace m326 = game::kind_modules::kind326::vram;
namespace ev = game::encounter::vram;
namespace enc = game::encounter;
using gametest::Fake;

const gametest::ModuleUnderTest k326{326, 90, 0x8038D970, m326::func_8038CFC0_135E4F0, m326::func_8038CFF4_135E524,
                                     m326::func_8038D4D4_135EA04, m326::func_8038D600_135EB30, m326::func_8038D680_135EBB0};

class Kind326 : public gametest::ModuleFrames {
protected:
    void SetUp() override { load(k326); }
    // Refills the planner's budget to 5 for every row, so an A spent in one row does not carry
    // into the next; a row that wants another budget must write it after this call. The clock is a
    // whole word: 0xA1 has bit 8 clear and a low byte that lets the far branch act, while 0x100
    // has bit 8 set and a low byte of 0.
    void at(float dist, uint32_t clock, int16_t g = 0) {
        set_distance(dist);
        set_gauge(kOpponentSide, g);
        mem().u32(driver_ + 0x9C, clock).u16(planner_ + 0x98, 5);
    }
};

TEST_F(Kind326, DriverFrames) {
    // Reads the planner's count, not the driver's, so rows can tell an A that was paid for (5 to
    // 4) from one held back (still 5, or 0 when nothing was left).
    const auto budget = [&](uint16_t b) {
        return [this, b](uint32_t, const char* w) { EXPECT_EQ(mem().u16(planner_ + 0x98), b) << w; };
    };
    // The row at distance 10 with clock 0xFF shows that nearness alone does not enter the close
    // mode: without bit 8 the far branch still walks in. At step 1 gauge 70 backs off and 71
    // presses, one point later than in kind 324. Step 2 goes by the low digit of +0x32: 2 leads to
    // step 3, 0 back to step 1, and 1 waits.
    run_frames({
        {"far, low byte 0xA0: nothing", [&](uint32_t) { at(30.0f, 0xA0); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"far, low byte 0xA1: the half stick", [&](uint32_t) { at(30.0f, 0xA1); }, 0, 40, kSentinel, kSentinel, 0, 0},
        {"beyond 50: Z held too", [&](uint32_t) { at(50.5f, 0xA1); }, 0, 40, 0x2000, kSentinel, 0, 0},
        {"below 25, full, facing: A, one spent", [&](uint32_t) { at(24.9f, 0xA1, 100); facing(true); }, 0, 40, kSentinel, 0x8000, 0, 0, budget(4)},
        {"at 25: no A", [&](uint32_t) { at(25.0f, 0xA1, 100); facing(true); }, 0, 40, kSentinel, kSentinel, 0, 0, budget(5)},
        {"budget spent: no A", [&](uint32_t) { at(20.0f, 0xA1, 100); facing(true); mem().u16(planner_ + 0x98, 0); }, 0, 40, kSentinel, kSentinel, 0, 0, budget(0)},
        {"below 15 without bit 8: far", [&](uint32_t) { at(10.0f, 0xFF); }, 0, 40, kSentinel, kSentinel, 0, 0},
        {"below 15 with bit 8: entered", [&](uint32_t) { at(10.0f, 0x100); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"step 1, gauge 70: backs off", [&](uint32_t d) { at(10.0f, 0x100, 70); engage(d, 1); }, 0x1000, 40, kSentinel, kSentinel, 1, 1},
        {"step 1, gauge 71: the buttons", [&](uint32_t d) { at(10.0f, 0x100, 71); engage(d, 1); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"step 2, taken 2: step 3", [&](uint32_t d) { at(10.0f, 0x100); engage(d, 2); mem().u8(kOpponentSide + 0x32, 0x22); }, kNone, 0, kSentinel, kSentinel, 1, 3},
        {"step 2, taken 0: step 1", [&](uint32_t d) { at(10.0f, 0x100); engage(d, 2); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"step 2, taken 1: waits", [&](uint32_t d) { at(10.0f, 0x100); engage(d, 2); mem().u8(kOpponentSide + 0x32, 0x21); }, kNone, 0, kSentinel, kSentinel, 1, 2},
        {"step 3, full, facing: A", [&](uint32_t d) { at(10.0f, 0x100, 100); engage(d, 3); facing(true); }, kNone, 0, kSentinel, 0x8000, 1, 3},
        {"step 3, not facing: nothing", [&](uint32_t d) { at(10.0f, 0x100, 100); engage(d, 3); }, kNone, 0, kSentinel, kSentinel, 1, 3},
        {"engaged beyond 20: left", [&](uint32_t d) { at(20.5f, 0x100); engage(d, 3); }, kNone, 0, kSentinel, kSentinel, 0, 0},
    });
}

TEST_F(Kind326, ChooserSecondEntryAndSecondState) {
    Fake& draw = fake(ev::random_choice);
    clean();
    // Beyond 15 the result is fixed at category 19 and move 7, so the draw has been given no
    // answer yet.
    set_distance(15.5f);
    run(k326.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 19u);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), 7u);
    // Exactly 15 no longer counts as beyond, so the draw decides from here: 0 to 6 give category
    // 0, seven of the ten, and 7 starts category 1.
    set_distance(15.0f);
    for (const uint32_t r : {6u, 7u}) {
        draw.returns({r});
        run(k326.chooser, planner_, kOpponentSide, kPlayerSide);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), r < 7 ? 0u : 1u) << r;
    }
    // Cleared first, so that the 5 found afterwards can only come from the second entry.
    mem().u16(planner_ + 0x98, 0);
    run(k326.second_entry, planner_);
    EXPECT_EQ(mem().u16(planner_ + 0x98), 5u);
    // Has to follow the runs above, which use the real chooser. Its count keeps growing over the
    // cases, hence the difference taken in the loop.
    Fake& chooser = fake(k326.chooser);
    fake(ev::ai_direction_mask_changed).returns({0});
    struct Step {
        float dist;
        uint16_t flags, flags_after;
        std::size_t chosen;
    };
    // Flag 0x100 marks the far plan. Crossing beyond 15 sets it and chooses once; while it is set,
    // 15.5 brings no further choice. Coming back to 15 takes off that bit alone, 0x102 to 0x2, and
    // chooses again. With 0x1 at 15 nothing happens.
    for (const Step& k : {Step{15.5f, 0, 0x100, 1}, Step{15.0f, 0x102, 0x2, 1}, Step{15.5f, 0x100, 0x100, 0}, Step{15.0f, 0x1, 0x1, 0}}) {
        clean();
        set_distance(k.dist);
        mem().u16(planner_ + 0x9A, k.flags).u8(planner_ + 0xA8, 0);
        const std::size_t before = chooser.count();
        run(k326.second, planner_);
        EXPECT_EQ(chooser.count() - before, k.chosen) << k.dist << " " << k.flags;
        EXPECT_EQ(mem().u16(planner_ + 0x9A), k.flags_after) << k.dist << " " << k.flags;
    }
}

}  // namespace kind326_test
