// Kind 323 (code file 87): the far hold with Z or A, the far table on the
// clock's low byte, the press by move category, step 3 going on to step 5,
// the special move of category 10, the chooser's far plan and the hook's 15.
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind323_test {

namespace m323 = game::kind_modules::kind323::vram;
namespace ev = game::encounter::vram;
namespace enc = game::encounter;
using gametest::Fake;

// Both the driver rows and the planner test below go through this record; the hook is reached
// through the shared hook call.
const gametest::ModuleUnderTest k323{323, 87, 0x8038DE20, m323::func_8038CFC0_135BD80, m323::func_8038CFF4_135BDB4,
                                     m323::func_8038D8A0_135C660, m323::func_8038DA74_135C834, m323::func_8038DAF8_135C8B8};

// The movement helpers are not replaced by this fixture, so a circling row expects a real stick,
// angle 0x1800 and length 40.
class Kind323 : public gametest::ModuleFrames {
protected:
    void SetUp() override { load(k323); }
    // The hold count at +0x9A and the clock at +0x9C are set for every row, and +0xA6 is cleared
    // because one row sets its bit 4. That row must therefore set the bit after calling far().
    void far(float dist, int16_t hold, uint32_t clock = 0, int16_t g = 0) {
        set_distance(dist);
        set_gauge(kOpponentSide, g);
        mem().u16(driver_ + 0x9A, static_cast<uint16_t>(hold)).u32(driver_ + 0x9C, clock).u8(kOpponentSide + 0xA6, 0);
    }
};

TEST_F(Kind323, DriverFrames) {
    // The count is copied into the returned check, which runs after the frame and reads it as
    // signed.
    const auto hold = [&](int16_t t) {
        return [this, t](uint32_t d, const char* w) { EXPECT_EQ(s16(d + 0x9A), t) << w; };
    };
    // The hold is refilled to 30 beyond 60 and counted down at 60 or nearer, as 5 to 4. Once it is
    // 0 the low byte of the clock picks the stick in slots of 32: 0x1F is in the first slot and
    // 0x20 in the next, and a clock of 0x140 counts as 0x40. Engagement begins below 20, is kept
    // at 25 and is left at 25.5. Category 2 needs a gauge of 100 for its A, while category 0
    // presses its buttons at 71. The special move needs the gauge at its maximum and +0x2FC at 6;
    // 5 gives a plain A.
    run_frames({
        {"beyond 60: the hold refilled, Z", [&](uint32_t) { far(60.5f, 0); }, 0, 40, 0x2000, kSentinel, 0, 0, hold(30)},
        {"at 60 holding: counted, Z", [&](uint32_t) { far(60.0f, 5); }, 0, 40, 0x2000, kSentinel, 0, 0, hold(4)},
        {"holding, full, facing: A", [&](uint32_t) { far(30.0f, 5, 0, 100); facing(true); }, kNone, 0, kSentinel, 0x8000, 0, 0},
        {"holding, full, facing, +0xA6 bit 4: Z", [&](uint32_t) { far(30.0f, 5, 0, 100); facing(true); mem().u8(kOpponentSide + 0xA6, 0x10); }, 0, 40, 0x2000, kSentinel, 0, 0},
        {"the table at 0x1F: a quarter turn", [&](uint32_t) { far(30.0f, 0, 0x1F); }, 0x800, 80, kSentinel, kSentinel, 0, 0, hold(0)},
        {"at 0x20: nothing", [&](uint32_t) { far(30.0f, 0, 0x20); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"at 0x40: three quarters", [&](uint32_t) { far(30.0f, 0, 0x140); }, 0x1800, 80, kSentinel, kSentinel, 0, 0},
        {"at 0x9F: a quarter", [&](uint32_t) { far(30.0f, 0, 0x9F); }, 0x800, 80, kSentinel, kSentinel, 0, 0},
        {"at 0xBF: nothing", [&](uint32_t) { far(30.0f, 0, 0xBF); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"at 0xC0: at the foe", [&](uint32_t) { far(30.0f, 0, 0xC0); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"at 0xE0: nothing", [&](uint32_t) { far(30.0f, 0, 0xE0); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"below 20: entered", [&](uint32_t) { far(19.9f, 0); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"engaged at 25: kept, category 2 full: A, step 3", [&](uint32_t d) { far(25.0f, 0, 0, 100); engage(d, 1); mem().u8(kOpponentSide + 0x2D8, 2); }, kNone, 0, kSentinel, 0x8000, 1, 3},
        {"category 2, gauge 99: circles", [&](uint32_t d) { far(10.0f, 0, 0, 99); engage(d, 1); mem().u8(kOpponentSide + 0x2D8, 2); }, 0x1800, 40, kSentinel, kSentinel, 1, 1},
        {"category 0, gauge 71: the move's buttons", [&](uint32_t d) { far(10.0f, 0, 0, 71); engage(d, 1); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"step 3, the 32nd frame: step 5", [&](uint32_t d) { far(10.0f, 0); engage(d, 3); mem().u32(kOpponentSide + 0x38, 1u << 31).u8(d + 0x90, 31); }, kNone, 0, kSentinel, kSentinel, 1, 5},
        {"step 4, full, facing, gauge at its maximum, +0x2FC 6: category 10", [&](uint32_t d) { far(10.0f, 0, 0, 100); engage(d, 4); facing(true); mem().u16(kOpponentSide + 0x04, 100).u8(kOpponentSide + 0x2FC, 6); }, kNone, 0, kSentinel, 0x8000, 1, 4,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 10u) << w; EXPECT_EQ(mem().u16(d + 0x98), 1u) << w; }},
        {"step 4, +0x2FC 5: A only", [&](uint32_t d) { far(10.0f, 0, 0, 100); engage(d, 4); facing(true); mem().u16(kOpponentSide + 0x04, 100).u8(kOpponentSide + 0x2FC, 5); }, kNone, 0, kSentinel, 0x8000, 1, 4,
         [&](uint32_t, const char* w) { EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 0u) << w; }},
        {"step 4, not facing: nothing", [&](uint32_t d) { far(10.0f, 0, 0, 100); engage(d, 4); }, kNone, 0, kSentinel, kSentinel, 1, 4},
        {"beyond 25: left", [&](uint32_t d) { far(25.5f, 0); engage(d, 2); }, kNone, 0, kSentinel, kSentinel, 0, 0},
    });
}

TEST_F(Kind323, ChooserSecondStateAndHook) {
    fake(ev::random_choice).returns({1});
    clean();
    // At 25.5 with +0xA6 bit 4 clear the chooser makes the far plan 11 / 32 and marks it with flag
    // 0x100. The second run differs only in that bit, which is enough to send it to the drawn
    // category.
    set_distance(25.5f);
    mem().u16(planner_ + 0x9A, 0).u8(kOpponentSide + 0xA6, 0);
    run(k323.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 11u);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), 32u);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 0x100u);
    mem().u8(kOpponentSide + 0xA6, 0x10);
    run(k323.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 1u) << "a draw of 1: category 1";
    // The second entry: no reset, countdown 5, +0x98 cleared.
    mem().u16(planner_ + 0x98, 9).u8(planner_ + 0xA0, 0);
    run(k323.second_entry, planner_);
    EXPECT_EQ(mem().u8(planner_ + 0xA0), 5u);
    EXPECT_EQ(mem().u16(planner_ + 0x98), 0u);
    // The chooser is replaced only now because the calls above need the real one. From here on a
    // choice is just counted, and the flags are those the second state leaves.
    Fake& chooser = fake(k323.chooser);
    fake(ev::ai_direction_mask_changed).returns({0});
    // The halfword p98 goes to the planner's +0x98, where a nonzero value holds back a new far
    // plan.
    struct Step {
        float dist;
        uint16_t p98, flags, flags_after;
        std::size_t chosen;
    };
    // At 25.5 without the far flag a choice is made, unless +0x98 is 1. With the flag set, 20.5
    // keeps the plan, while 20.0 ends it: 0x102 loses only 0x100, leaving 2, and a choice follows.
    for (const Step& k : {Step{25.5f, 0, 0, 0, 1}, Step{25.5f, 1, 0, 0, 0}, Step{20.0f, 0, 0x102, 0x2, 1}, Step{20.5f, 0, 0x100, 0x100, 0}}) {
        clean();
        set_distance(k.dist);
        mem().u8(kOpponentSide + 0xA6, 0).u16(planner_ + 0x98, k.p98).u16(planner_ + 0x9A, k.flags).u8(planner_ + 0xA8, 0).u8(planner_ + 0xA0, 0);
        const std::size_t before = chooser.count();
        run(k323.second, planner_);
        EXPECT_EQ(chooser.count() - before, k.chosen) << k.dist << " " << k.flags;
        EXPECT_EQ(mem().u16(planner_ + 0x9A), k.flags_after) << k.dist << " " << k.flags;
    }
    // The hook: 0 below 15, the evade choice from 15.
    Fake& evade = fake(ev::ai_choose_evade_move);
    constexpr uint32_t kMenu = 0x80330000;
    // Below 15 the hook writes 0 itself. At 15 it calls the evade chooser, whose fake writes
    // nothing, so the planted 0xEE stays.
    for (const float d : {14.9f, 15.0f}) {
        mem().u8(kMenu + 0xA5, 0xEE);
        set_distance(d);
        run(ev::kind_module_hook_call, kMenu, kOpponentSide);
        EXPECT_EQ(mem().u8(kMenu + 0xA5), d < 15.0f ? 0u : 0xEEu) << d;
    }
    // One call over both distances shows that 14.9 did not reach the evade chooser.
    EXPECT_EQ(evade.count(), 1u);
}

}  // namespace kind323_test
