// Kind 252 (code file 82): the far budget of 5 never refilled, the run with Z
// refilled beyond 60, the long stick beyond 20 or on a foe action index of 21
// or more, the close requests bounded by the foe's +0x2FC, the approach-retreat
// press cycle, the second entry's budget set after its first choice, and a
// missing linked actor of the foe read as index 255.
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind252_test {

namespace m252 = game::kind_modules::kind252::vram;
namespace ev = game::encounter::vram;
namespace enc = game::encounter;
using gametest::Fake;

const gametest::ModuleUnderTest k252{252, 82, 0x8038D970, m252::func_8038CFC0_13583B0, m252::func_8038CFF4_13583E4,
                                     m252::func_8038D5F8_13589E8, m252::func_8038D6DC_1358ACC, m252::func_8038D76C_1358B5C};
constexpr uint32_t kActor = 0x80331000;

// The fixture also gives the foe a linked actor, since the driver takes the foe's action index
// from it on far frames.
class Kind252 : public gametest::ModuleFrames {
protected:
    void SetUp() override {
        load(k252);
        mem().u32(player() + 0x5C, kActor).u32(kActor + 0x1C, 0x80201234);
        // 20 is the highest index that still gives the half stick, so the default leaves the long
        // stick to the distance. The fake is kept in index_ so that a row can raise it to 21 and
        // then restore it.
        index_ = &fake(ev::state_routine_list_index).returns({20});
    }
    void far(float dist, int16_t g = 0, int16_t run = 0) {
        set_distance(dist);
        set_gauge(kOpponentSide, g);
        mem().u16(driver_ + 0x9A, static_cast<uint16_t>(run));
        // Every call fills the budget to 5 and sets the foe's allowance to 0, which rules out
        // close requests. Rows that need other values have to write them after far().
        mem().u16(planner_ + 0x98, 5).u8(kPlayerSide + 0x2FC, 0);
    }
    // Checks the planner's budget and the driver's run together, so a row shows which of the two
    // its frame used.
    auto left(int16_t budget, int16_t run) {
        return [this, budget, run](uint32_t d, const char* w) {
            EXPECT_EQ(s16(planner_ + 0x98), budget) << w;
            EXPECT_EQ(s16(d + 0x9A), run) << w;
        };
    }
    Fake* index_ = nullptr;
};

TEST_F(Kind252, DriverFrames) {
    // The run counts below zero: from 0 it goes to -1 on a frame without Z, but stays at 0 on the
    // frame that presses A. At 10 with status bits 3-4 set the far branch is taken even though the
    // engagement is still on, and that engagement is left as it was.
    run_frames({
        {"beyond 60: the run refilled, Z", [&](uint32_t) { far(60.5f); }, 0, 40, 0x2000, kSentinel, 0, 0, left(5, 29)},
        {"at 60, the run spent, beyond 20: the long stick", [&](uint32_t) { far(60.0f); }, 0, 80, kSentinel, kSentinel, 0, 0, left(5, -1)},
        {"at 20 far by bits 3-4, index 20: the half stick", [&](uint32_t) { far(20.0f); set_status(kOpponentSide, 1u << 21 | 1u << 3); }, 0, 40, kSentinel, kSentinel, 0, 0},
        {"at 20, index 21: the long stick", [&](uint32_t) { far(20.0f); set_status(kOpponentSide, 1u << 21 | 1u << 4); index_->returns({21}); }, 0, 80, kSentinel, kSentinel, 0, 0,
         [&](uint32_t, const char*) { index_->returns({20}); }},
        {"at 30, full, facing: A, one spent", [&](uint32_t) { far(30.0f, 100); facing(true); }, kNone, 0, kSentinel, 0x8000, 0, 0, left(4, 0)},
        {"at 45, full, facing: no A", [&](uint32_t) { far(45.0f, 100); facing(true); }, 0, 80, kSentinel, kSentinel, 0, 0, left(5, -1)},
        {"budget spent: no A", [&](uint32_t) { far(30.0f, 100); facing(true); mem().u16(planner_ + 0x98, 0); }, 0, 80, kSentinel, kSentinel, 0, 0, left(0, -1)},
        {"the foe's stance: no A", [&](uint32_t) { far(30.0f, 100); facing(true); set_status(kPlayerSide, 1u << 20); }, 0, 80, kSentinel, kSentinel, 0, 0, left(5, -1)},
        {"below 20: entered", [&](uint32_t) { far(19.9f); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"below 20 with bits 3-4: far", [&](uint32_t d) { far(10.0f); engage(d, 1); set_status(kOpponentSide, 1u << 21 | 3u << 3); }, 0, 40, kSentinel, kSentinel, 1, 1},
        {"engaged beyond 30: left", [&](uint32_t d) { far(30.5f); engage(d, 1); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"full, the foe allows 2, one made: the request", [&](uint32_t d) { far(10.0f, 100); engage(d, 1); mem().u8(kPlayerSide + 0x2FC, 2).u16(d + 0x98, 1); }, kNone, 0, kSentinel, kSentinel, 0, 0,
         [&](uint32_t d, const char* w) {
             // One request made against an allowance of 2 leaves room for another, and the count
             // goes from 1 to 2. The same full gauge with an allowance of 0 gives the move's
             // buttons instead.
             EXPECT_EQ(s16(d + 0x98), 2) << w;
             EXPECT_EQ(mem().u8(kOpponentSide + 0x390), 1u) << w;
             EXPECT_EQ(s16(kOpponentSide + 0x44), 50) << w;
             // Undone here so that the request does not carry over into the following rows.
             mem().u8(kOpponentSide + 0x390, 0).u16(kOpponentSide + 0x44, 0);
         }},
        {"full, the foe allows 0: step 1 gives the buttons", [&](uint32_t d) { far(10.0f, 100); engage(d, 1); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"step 1, gauge 70: backs off", [&](uint32_t d) { far(10.0f, 70); engage(d, 1); }, 0x1000, 40, kSentinel, kSentinel, 1, 1},
        {"step 3, not facing: backs off", [&](uint32_t d) { far(10.0f, 100); engage(d, 3); }, 0x1000, 40, kSentinel, kSentinel, 1, 3},
        {"phase 8: dropped", [&](uint32_t d) { far(10.0f); engage(d, 3); mem().u8(enc::kPhase, 8); }, kNone, 0, kSentinel, kSentinel, 0, 0,
         [&](uint32_t, const char*) { mem().u8(enc::kPhase, 5); }},
    });
}

TEST_F(Kind252, TheBudgetIsSetAfterTheFirstChoiceAndSpentForGood) {
    clean();
    set_distance(30.0f);
    // Starts at 0 so that the first choice and the later refill can be told apart: at the same
    // distance of 30, category 19 is refused before the budget is set and taken after it.
    mem().u16(planner_ + 0x98, 0);
    fake(ev::random_choice).returns({0});
    run(k252.second_entry, planner_);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 0u) << "chosen with no budget: not category 19";
    EXPECT_EQ(s16(planner_ + 0x98), 5);
    run(k252.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 19u);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), 3u);
    // Five far presses spend it; the sixth frame runs instead.
    for (int i = 0; i < 6; ++i) {
        // Gauge and facing are set again before each frame, so the budget is the only condition
        // that changes from one frame to the next.
        set_gauge(kOpponentSide, 100);
        facing(true);
        // Cleared each time, or the press of the frame before would still be read as a press in
        // the sixth.
        mem().u16(kPad + 4, 0);
        run(k252.main, driver_);
        EXPECT_EQ(mem().u16(kPad + 4), i < 5 ? 0x8000 : 0) << i;
    }
    EXPECT_EQ(s16(planner_ + 0x98), 0);
    run(k252.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 0u) << "no category 19 once spent";
    // The real chooser was needed up to here; now it is replaced to count whether the second state
    // asks for a choice.
    Fake& chooser = fake(k252.chooser);
    fake(ev::ai_direction_mask_changed).returns({0});
    mem().u16(planner_ + 0x9A, 0).u8(planner_ + 0xA8, 0);
    run(k252.second, planner_);
    EXPECT_EQ(chooser.count(), 0u) << "no far plan without budget";
    // The distance is still 30 and the flags are still 0, so the single unit of budget is all that
    // brings in the far plan, flag 0x100.
    mem().u16(planner_ + 0x98, 1);
    run(k252.second, planner_);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 0x100u);
}

// A foe combatant whose linked actor is 0: reported once, read as index 255
// (the long stick), the routine list index never asked.
TEST_F(Kind252, AMissingLinkedActorOfTheFoeReadsIndex255) {
    mem().u32(player() + 0x5C, 0);
    clean();
    // 15 is below the distance that gives the long stick by itself, and the status bits on the
    // next line force the far branch. Only an index of 21 or more can then explain the long stick,
    // and 255 is one.
    set_distance(15.0f);
    set_status(kOpponentSide, 1u << 21 | 1u << 3);
    mem().u16(driver_ + 0x9A, 0);
    ::testing::internal::CaptureStderr();
    run(k252.main, driver_);
    // The second frame meets the same missing actor and must add no second report.
    run(k252.main, driver_);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The modules' main states share 0x8038CFF4: each test starts untold.
    EXPECT_NE(err.find("(0x8038CFF4): the combatant's linked actor (+0x5C) is 0x00000000"), std::string::npos) << err;
    // The first and last match coincide only if the phrase occurs once; the check above rules out
    // the case where it occurs not at all and both searches fail alike.
    EXPECT_EQ(err.find("linked actor"), err.rfind("linked actor")) << "once: " << err;
    EXPECT_EQ(index_->count(), 0u);
    EXPECT_EQ(pad_s16(kPad, 6), stick_x(toward_, 80));
    EXPECT_EQ(pad_s16(kPad, 8), stick_y(toward_, 80));
}

}  // namespace kind252_test
