// Kind 253 (code file 83): the far weave with the long stick and link mode 1
// on its own combatant's linked actor, the close cycle's link mode 3 and its
// wait for the mode's clearing, the approach-retreat stick, the one preset low
// move, and a missing linked actor reported once with its writes skipped.
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind253_test {

namespace m253 = game::kind_modules::kind253::vram;
namespace ev = game::encounter::vram;
namespace enc = game::encounter;
using gametest::Fake;

// The tests call the module through this record's main, second, second_entry and chooser, so the
// five functions must stay in the order that ModuleUnderTest expects.
const gametest::ModuleUnderTest k253{253, 83, 0x8038D8E0, m253::func_8038CFC0_1358E00, m253::func_8038CFF4_1358E34,
                                     m253::func_8038D59C_13593DC, m253::func_8038D688_13594C8, m253::func_8038D718_1359558};
// Address of a made-up linked actor. The tests read the link mode back from its byte at +0x9C.
constexpr uint32_t kActor = 0x80332000;

class Kind253 : public gametest::ModuleFrames {
protected:
    // Gives each test a linked actor by default. The last test overwrites the pointer with 0 after
    // this has run.
    void SetUp() override {
        load(k253);
        mem().u32(other() + 0x5C, kActor);
    }
    // Clears the actor's link mode as well, so a row expecting link(1) or link(3) passes only when
    // the module wrote that value in the frame. A row that needs another starting mode must set it
    // after this call.
    void far(float dist, uint32_t clock, int16_t timer = 0) {
        set_distance(dist);
        mem().u32(driver_ + 0x9C, clock).u16(driver_ + 0x98, static_cast<uint16_t>(timer)).u8(kActor + 0x9C, 0);
    }
    // The mode is captured by value because the check runs after this call has returned. `w` is
    // the row's label, printed when the check fails.
    auto link(uint8_t mode) {
        return [this, mode](uint32_t, const char* w) { EXPECT_EQ(mem().u8(kActor + 0x9C), mode) << w; };
    }
};

TEST_F(Kind253, DriverFrames) {
    // The clock rows fit a sine of period 64: offset 0 at clock 0, +0x400 at 16, -0x400 at 48 and
    // 0 again at 64. Distances come in pairs around each limit: 20.0 is still far while 19.9
    // enters, and an engaged driver is expected to leave at 25.5, so entering and leaving have
    // different limits. Gauges do the same, with 70 against 71 in step 1 and 99 against 100 in
    // step 4. The phase 6 row puts phase 5 back in its check so the change does not outlive it.
    run_frames({
        {"far, clock 0: the long stick at the foe, link mode 1", [&](uint32_t) { far(20.0f, 0); }, 0, 80, kSentinel, kSentinel, 0, 0, link(1)},
        {"far, clock 16: a quarter of the sine's reach beside", [&](uint32_t) { far(30.0f, 16); }, 0x400, 80, kSentinel, kSentinel, 0, 0, link(1)},
        {"far, clock 48: the other side", [&](uint32_t) { far(30.0f, 48); }, -0x400, 80, kSentinel, kSentinel, 0, 0, link(1)},
        {"far at 40 with the timer set: no link mode", [&](uint32_t) { far(40.0f, 64, 5); }, 0, 80, kSentinel, kSentinel, 0, 0, link(0)},
        {"far beyond 40: the timer cleared, link mode 1", [&](uint32_t) { far(40.5f, 64, 5); }, 0, 80, kSentinel, kSentinel, 0, 0, link(1)},
        {"below 20: entered", [&](uint32_t) { far(19.9f, 0); }, kNone, 0, kSentinel, kSentinel, 1, 1, link(0)},
        {"step 1, gauge 70: backs off", [&](uint32_t d) { far(10.0f, 0); engage(d, 1); set_gauge(kOpponentSide, 70); }, 0x1000, 40, kSentinel, kSentinel, 1, 1},
        {"mode 2 forces nothing", [&](uint32_t d) { far(10.0f, 0); engage(d, 1); mem().u8(d + 0x91, 2); set_gauge(kOpponentSide, 70); }, 0x1000, 40, kSentinel, kSentinel, 1, 1},
        {"step 1, gauge 71: the move's buttons", [&](uint32_t d) { far(10.0f, 0); engage(d, 1); set_gauge(kOpponentSide, 71); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"step 2, taken 2: link mode 3, step 3", [&](uint32_t d) { far(10.0f, 0); engage(d, 2); mem().u8(kOpponentSide + 0x32, 0x22); }, kNone, 0, kSentinel, kSentinel, 1, 3, link(3)},
        {"step 2, taken 0: step 1", [&](uint32_t d) { far(10.0f, 0); engage(d, 2); }, kNone, 0, kSentinel, kSentinel, 1, 1, link(0)},
        {"step 3, link mode 3: waits", [&](uint32_t d) { far(10.0f, 0); engage(d, 3); mem().u8(kActor + 0x9C, 3); }, kNone, 0, kSentinel, kSentinel, 1, 3, link(3)},
        {"step 3, link mode cleared: step 4", [&](uint32_t d) { far(10.0f, 0); engage(d, 3); }, kNone, 0, kSentinel, kSentinel, 1, 4},
        {"step 4, full, facing: A", [&](uint32_t d) { far(10.0f, 0); engage(d, 4); set_gauge(kOpponentSide, 100); facing(true); }, kNone, 0, kSentinel, 0x8000, 1, 4},
        {"step 4, gauge 99: backs off", [&](uint32_t d) { far(10.0f, 0); engage(d, 4); set_gauge(kOpponentSide, 99); facing(true); }, 0x1000, 40, kSentinel, kSentinel, 1, 4},
        {"engaged beyond 25: left", [&](uint32_t d) { far(25.5f, 0); engage(d, 4); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"phase 6: nothing", [&](uint32_t) { far(30.0f, 0); mem().u8(enc::kPhase, 6); }, kNone, 0, kSentinel, kSentinel, 0, 0,
         [&](uint32_t, const char* w) { mem().u8(enc::kPhase, 5); EXPECT_EQ(mem().u8(kActor + 0x9C), 0u) << w; }},
    });
}

// Follows the planner's +0xA0 and flag 0x20 through the low move: used up by the entry, refused
// while spent, left alone at the limit, and then asked for again by the second state.
TEST_F(Kind253, OneLowMovePerPlannerLife) {
    clean();
    // One below the limit: a fifth of 100 is 20, so 19 counts as low.
    set_vitality(kOpponentSide, 100, 19);
    // With the draw fixed at 1 the coin gives category 1, so the category 11 expected below cannot
    // have come from it.
    fake(ev::random_choice).returns({1});
    run(k253.second_entry, planner_);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 11u);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), 3u);
    // The entry has already spent the move, so the chooser run that follows meets the same low
    // vitality with nothing left.
    EXPECT_EQ(mem().u8(planner_ + 0xA0), 0u);
    EXPECT_EQ(mem().u16(planner_ + 0x9A) & 0x20, 0x20u);
    run(k253.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 1u) << "spent: the coin's category";
    // At a fifth exactly the vitality is not low.
    mem().u8(planner_ + 0xA0, 1);
    set_vitality(kOpponentSide, 100, 20);
    run(k253.chooser, planner_, kOpponentSide, kPlayerSide);
    // The 1 written by hand is still there, which shows that the move was not spent at 20.
    EXPECT_EQ(mem().u8(planner_ + 0xA0), 1u);
    // The second state asks for it only while 0x20 is clear.
    Fake& chooser = fake(k253.chooser);
    // Answers 0 so that a changed direction mask cannot be what calls the chooser in the loop
    // below.
    fake(ev::ai_direction_mask_changed).returns({0});
    set_vitality(kOpponentSide, 100, 19);
    // Flag 0x20 is the one thing that differs between the two passes. +0xA0 still holds the 1 set
    // above and the vitality is low again, so the second state must call the chooser for 0 and not
    // for 0x20.
    for (const uint16_t f : {uint16_t(0x20), uint16_t(0)}) {
        mem().u16(planner_ + 0x9A, f).u8(planner_ + 0xA8, 0);
        // The fake's count runs on across passes, so each pass compares against its own start.
        const std::size_t before = chooser.count();
        run(k253.second, planner_);
        EXPECT_EQ(chooser.count() - before, f == 0 ? 1u : 0u) << f;
    }
}

TEST_F(Kind253, AMissingLinkedActorIsReportedOnceAndItsWritesSkipped) {
    mem().u32(other() + 0x5C, 0);
    ::testing::internal::CaptureStderr();
    // Three far frames, each of which would write the link mode. Repeating them is what lets the
    // check at the end tell one report from one per frame.
    for (int i = 0; i < 3; ++i) {
        clean();
        set_distance(30.0f);
        run(k253.main, driver_);
        // The stick is still expected at its full 80, so a missing actor costs the link write and
        // not the rest of the far branch.
        EXPECT_EQ(pad_s16(kPad, 6), stick_x(toward_, 80));
    }
    clean();
    // Step 3 moves on when the link mode reads 0. A missing actor must therefore not read as 0, or
    // the cycle would run on to step 4.
    engage(driver_, 3);
    run(k253.main, driver_);
    EXPECT_EQ(mem().u8(driver_ + 0x92), 3u) << "the mode reads 255: step 3 waits";
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The modules' main states share 0x8038CFF4: each test starts untold.
    EXPECT_NE(err.find("(0x8038CFF4): the combatant's linked actor (+0x5C) is 0x00000000"), std::string::npos) << err;
    // The first and last matches being the same place means one report. Both searches would also
    // agree on finding nothing, so this check relies on the one before it.
    EXPECT_EQ(err.find("linked actor"), err.rfind("linked actor")) << "once: " << err;
}

}  // namespace kind253_test
