// Kind 249 (code file 79): the press cycle within 15 (left beyond 20, given up
// on a full gauge), the heading request on a low gauge with no run left, the
// far run with Z refilled beyond the distance of its data, the standing still
// on the give-up flag, and the chooser's cycle of categories 1, 2, 1, 1.
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind249_test {

namespace m249 = game::kind_modules::kind249::vram;
namespace ev = game::encounter::vram;
namespace enc = game::encounter;
using gametest::Fake;

const gametest::ModuleUnderTest k249{249, 79, 0x8038DA70, m249::func_8038CFC0_1356700, m249::func_8038CFF4_1356734,
                                     m249::func_8038D638_1356D78, m249::func_8038D7B8_1356EF8, m249::func_8038D830_1356F70};
// The driver compares the distance with the double at this address, so the fixture has to plant
// it. The compare is strict: at 30.5 the run is refilled, at exactly 30.0 a spent run stays spent.
constexpr uint32_t kRunBeyond = 0x8038DB00;

class Kind249 : public gametest::ModuleFrames {
protected:
    void SetUp() override {
        plant_f64(kRunBeyond, 30.0);
        load(k249);
    }
    // Engaged at `step` with the run timer at `timer` and the give-up flag clear.
    void close(uint32_t d, uint8_t step, int16_t timer = 5) {
        engage(d, step);
        // The default of 5 keeps the run timer from being spent. With the timer at 0 and the gauge
        // short of full, the driver makes its heading request instead of following the press
        // cycle, so a row that wants that passes 0 itself.
        mem().u16(d + 0x98, static_cast<uint16_t>(timer));
    }
    // Sets only the distance and the run timer, leaving the engagement to whatever the driver
    // decides; a distance below 15 therefore tests the entry itself.
    void far(float dist, int16_t timer) {
        set_distance(dist);
        mem().u16(driver_ + 0x98, static_cast<uint16_t>(timer));
    }
    // The timer is stored through an unsigned cast but read back as signed, so a count that ran
    // below zero would show as negative.
    auto timer(int16_t left) {
        return [this, left](uint32_t d, const char* w) { EXPECT_EQ(s16(d + 0x98), left) << w; };
    }
};

TEST_F(Kind249, DriverFrames) {
    // Checks the byte at d + 0x91, which the press at step 1 sets to 1, the A press at step 4
    // clears, and a planted 2 uses to force step 4.
    const auto mode = [&](uint8_t m) {
        return [this, m](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x91), m) << w; };
    };
    // Step 1 gives the buttons from gauge 70 up, and category 2 goes from there straight to step
    // 3. Step 2 reads the low bits of +0x32: 0x20 returns to step 1, 0x21 goes on to step 3. Step
    // 3 counts the byte at d + 0x90, so 20 becomes 21 and stays, while 21 moves on to step 4 with
    // the byte back at 0. Step 4 presses A when full and facing, and circles when not facing.
    run_frames({
        {"far beyond 30: the run refilled, Z and the half stick", [&](uint32_t) { far(30.5f, 0); }, 0, 40, 0x2000, kSentinel, 0, 0, timer(14)},
        {"far at 30, the run spent, gauge 99: nothing", [&](uint32_t) { far(30.0f, 0); set_gauge(kOpponentSide, 99); }, kNone, 0, kSentinel, kSentinel, 0, 0, timer(0)},
        {"far at 30, the run spent, full: the long stick without Z", [&](uint32_t) { far(30.0f, 0); set_gauge(kOpponentSide, 100); }, 0, 80, kSentinel, kSentinel, 0, 0, timer(0)},
        {"far, one frame of the run left: Z", [&](uint32_t) { far(15.0f, 1); }, 0, 40, 0x2000, kSentinel, 0, 0, timer(0)},
        {"far with the buttons taken: cleared", [&](uint32_t) { far(20.0f, 0); mem().u8(kOpponentSide + 0x32, 0x22); }, kNone, 0, kSentinel, kSentinel, 0, 0,
         [&](uint32_t, const char* w) { EXPECT_EQ(mem().u8(kOpponentSide + 0x32), 0x20u) << w; }},
        {"below 15: entered, no input", [&](uint32_t) { far(14.9f, 0); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"engaged, gauge 99, no run: a heading request away, the run at 30", [&](uint32_t d) { close(d, 1, 0); set_gauge(kOpponentSide, 99); }, kNone, 0, kSentinel, kSentinel, 1, 1,
         [&](uint32_t d, const char* w) {
             // The request is seen as a 3 in the opponent side's +0x328 and not as stick input, so
             // the pad stays untouched while the engagement and its step are kept.
             EXPECT_EQ(mem().u8(kOpponentSide + 0x328), 3u) << w;
             EXPECT_EQ(s16(d + 0x98), 30) << w;
         }},
        {"engaged beyond 20: left", [&](uint32_t d) { close(d, 1); set_distance(20.5f); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"step 1 at 20, full: given up", [&](uint32_t d) { close(d, 1); set_distance(20.0f); set_gauge(kOpponentSide, 100); }, kNone, 0, kSentinel, kSentinel, 0, 0,
         [&](uint32_t, const char* w) {
             // A distance of exactly 20 is still inside the limit, so here it is the full gauge
             // that drops the engagement. The neighbouring row with status bits 3-4 at 1 has the
             // same full gauge and gets the move's buttons instead.
             EXPECT_EQ(s16(kOpponentSide + 0x44), 50) << w;
             EXPECT_EQ(mem().u8(kOpponentSide + 0x390), 1u) << w;
             // Put back by hand because the give-up flag changes later rows: together with status
             // bits 3-4 it makes the driver stand still.
             mem().u8(kOpponentSide + 0x390, 0).u16(kOpponentSide + 0x44, 0);
         }},
        {"step 1, bits 3-4 = 1, full: the move's buttons", [&](uint32_t d) { close(d, 1); set_status(kOpponentSide, 1u << 21 | 1u << 3); set_gauge(kOpponentSide, 100); }, kNone, 0, 0x21, kSentinel, 1, 2, mode(1)},
        {"step 1, gauge 70: the move's buttons", [&](uint32_t d) { close(d, 1); set_gauge(kOpponentSide, 70); }, kNone, 0, 0x21, kSentinel, 1, 2, mode(1)},
        {"step 1, gauge 69: nothing", [&](uint32_t d) { close(d, 1); set_gauge(kOpponentSide, 69); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"step 1, category 2: step 3", [&](uint32_t d) { close(d, 1); mem().u8(kOpponentSide + 0x2D8, 2); }, kNone, 0, kSentinel, kSentinel, 1, 3},
        {"step 2 in its move, taken 0: step 1", [&](uint32_t d) { close(d, 2); mem().u32(kOpponentSide + 0x38, 1u << 31).u8(kOpponentSide + 0x32, 0x20); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"step 2, taken 1: step 3 kept", [&](uint32_t d) { close(d, 2); mem().u32(kOpponentSide + 0x38, 1u << 31).u8(kOpponentSide + 0x32, 0x21); }, kNone, 0, kSentinel, kSentinel, 1, 3},
        {"step 3, the wait at 20: counted", [&](uint32_t d) { close(d, 3); mem().u8(d + 0x90, 20); }, kNone, 0, kSentinel, kSentinel, 1, 3,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x90), 21u) << w; }},
        {"step 3, the wait at 21: step 4, the wait restarts", [&](uint32_t d) { close(d, 3); mem().u8(d + 0x90, 21); }, kNone, 0, kSentinel, kSentinel, 1, 4,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x90), 0u) << w; }},
        {"step 4, full, facing: A, the run cleared", [&](uint32_t d) { close(d, 4); set_gauge(kOpponentSide, 100); facing(true); mem().u8(d + 0x91, 1).u8(kOpponentSide + 0x32, 0x22); }, kNone, 0, kSentinel, 0x8000, 1, 4,
         [&](uint32_t d, const char* w) {
             // The row starts with the timer at 5, the mode at 1 and 0x22 in +0x32, so all three
             // checks prove a write: the press zeroes the first two and takes 0x22 down to 0x20.
             EXPECT_EQ(s16(d + 0x98), 0) << w;
             EXPECT_EQ(mem().u8(d + 0x91), 0u) << w;
             EXPECT_EQ(mem().u8(kOpponentSide + 0x32), 0x20u) << w;
         }},
        {"mode 2: step 4, not facing: circles", [&](uint32_t d) { close(d, 1); mem().u8(d + 0x91, 2); set_gauge(kOpponentSide, 100); }, 0x1800, 40, kSentinel, kSentinel, 1, 4},
        {"the foe's stance with +0x312 at 1, full: A", [&](uint32_t d) { close(d, 1); set_status(kPlayerSide, 1u << 19); mem().u16(kPlayerSide + 0x312, 1); set_gauge(kOpponentSide, 100); }, kNone, 0, kSentinel, 0x8000, 1, 1},
        {"the foe's stance with +0x312 at 0: the cycle", [&](uint32_t d) { close(d, 1); set_status(kPlayerSide, 1u << 19); set_gauge(kOpponentSide, 70); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"the foe's action kind 2, gauge 99: nothing", [&](uint32_t d) { close(d, 1); set_status(kPlayerSide, 2u << 25); set_gauge(kOpponentSide, 99); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"the planner's last step 1, full, facing: A", [&](uint32_t d) { close(d, 2); mem().u8(planner_ + 0x93, 1); set_gauge(kOpponentSide, 100); facing(true); }, kNone, 0, kSentinel, 0x8000, 1, 2,
         [&](uint32_t, const char*) { mem().u8(planner_ + 0x93, 0); }},
        {"status bits 3-4 = 3: cleared, the frame goes on", [&](uint32_t) { far(30.5f, 0); set_status(kOpponentSide, 1u << 21 | 3u << 3); }, 0, 40, 0x2000, kSentinel, 0, 0,
         [&](uint32_t, const char* w) { EXPECT_EQ(mem().u32(kOpponentSide + 0x30), 1u << 21) << w; }},
        {"given up, bits 3-4 = 2: stands still", [&](uint32_t) { far(30.5f, 0); set_status(kOpponentSide, 1u << 21 | 2u << 3); mem().u8(kOpponentSide + 0x390, 1); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"given up, bits 3-4 clear: runs", [&](uint32_t) { far(30.5f, 0); mem().u8(kOpponentSide + 0x390, 1); }, 0, 40, 0x2000, kSentinel, 0, 0,
         [&](uint32_t, const char*) { mem().u8(kOpponentSide + 0x390, 0); }},
        {"phase 6: nothing", [&](uint32_t) { far(30.5f, 0); mem().u8(enc::kPhase, 6); }, kNone, 0, kSentinel, kSentinel, 0, 0,
         [&](uint32_t, const char*) { mem().u8(enc::kPhase, 5); }},
        {"phase 8: the engagement dropped", [&](uint32_t d) { close(d, 3); mem().u8(enc::kPhase, 8); }, kNone, 0, kSentinel, kSentinel, 0, 0,
         [&](uint32_t, const char*) { mem().u8(enc::kPhase, 5); }},
    });
}

TEST_F(Kind249, TheChooserCyclesCategoriesOneTwoOneOne) {
    clean();
    // With the move picker faked, the test sees which arguments the chooser passes and how often
    // it asks, without depending on a planted move profile.
    Fake& pick = fake(ev::ai_choose_move);
    Fake& draw = fake(ev::random_choice).returns({1});
    mem().u8(planner_ + 0x92, 0);
    // Indexed by run, not by step: steps 0 to 3 give 1, 2, 1, 1, and the last two entries repeat
    // steps 0 and 1 to show the wrap.
    const uint8_t categories[] = {1, 2, 1, 1, 1, 2};
    const uint32_t selectors[] = {1, 1, 1, 1, 1, 1};
    for (int i = 0; i < 6; ++i) {
        const uint8_t before = mem().u8(planner_ + 0x92);
        run(k249.chooser, planner_, kOpponentSide, kPlayerSide);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), categories[i]) << i;
        // The selector is the third argument. It is 1 in each run because the faked draw also
        // returns 1, so the draw count after the loop is what tells a drawn selector from a fixed
        // one.
        EXPECT_EQ(pick.calls().back().a[2], selectors[i]) << i;
        // The step just used is kept at +0x93 while +0x92 moves on. The driver reads the former: a
        // 1 there, the step that gives category 2, lets it press A at step 2 when full and facing.
        EXPECT_EQ(mem().u8(planner_ + 0x93), before) << i;
        // The step wraps by masking, so 3 goes to (3 + 1) & 3 = 0.
        EXPECT_EQ(mem().u8(planner_ + 0x92), (before + 1) & 3) << i;
        EXPECT_EQ(mem().u8(planner_ + 0xA1), categories[i]) << i;
    }
    // Step 1 comes up at i = 1 and i = 5, hence two draws in six runs.
    EXPECT_EQ(draw.count(), 2u) << "only category 2 draws its selector";
    // Out of the cycle: the step stays, nothing is chosen.
    mem().u8(planner_ + 0x92, 4).u8(planner_ + 0x93, 9);
    // Calls are compared with a count taken beforehand, since the fake has already recorded the
    // six picks of the loop. The 9 planted at +0x93 would be overwritten if the chooser still
    // recorded its step.
    const std::size_t picks = pick.count();
    run(k249.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(pick.count(), picks);
    EXPECT_EQ(mem().u8(planner_ + 0x92), 4u);
    EXPECT_EQ(mem().u8(planner_ + 0x93), 9u);
    // In its own move: category 2 with flag 2, the cycle kept.
    mem().u8(planner_ + 0x92, 1).u16(planner_ + 0x9A, 0x10);
    mem().u32(kOpponentSide + 0x38, 1u << 31);
    run(k249.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 2u);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 0x12u);
    // The choice made during its own move stands outside the cycle, so step 1 is still waiting
    // afterwards.
    EXPECT_EQ(mem().u8(planner_ + 0x92), 1u);
    // The foe's stance: the random list, flag 8.
    Fake& random_move = fake(ev::ai_choose_random_move);
    // Bit 31 of the own state is still set from the run above, so this also shows that the stance
    // is handled even during its own move. The flags build up again: 0x12 | 0x8 = 0x1A.
    set_status(kPlayerSide, 1u << 20);
    run(k249.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(random_move.count(), 1u);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 0x1Au);
}

TEST_F(Kind249, SecondStateChoices) {
    // Faking the chooser lets the test count its calls, and keeps its own flag writes out of
    // flags_after. That is why a row can expect a choice and still see flags 0x2 unchanged: flag 8
    // is added by the chooser, not by the second state.
    Fake& chooser = fake(k249.chooser);
    fake(ev::ai_direction_mask_changed).returns({0});
    // The status words go to +0x30 and the state words to +0x38 of each side; flags is the
    // planner's halfword at +0x9A before the run, flags_after the same halfword afterwards, and
    // chosen the number of chooser calls.
    struct Step {
        const char* what;
        uint32_t own_status, own_state, foe_status, foe_state;
        uint8_t give_up;
        uint16_t flags, flags_after;
        std::size_t chosen;
    };
    // Neighbouring rows differ in one condition. Flag 0x2 left over is cleared and a new choice
    // made when the foe is idle, but both are held back while the foe's state has bit 31 set.
    const Step steps[] = {
        {"given up with bits 3-4: still", 1u << 21 | 1u << 3, 0, 0, 0, 1, 0x10, 0x10, 0},
        {"bits 3-4 = 3: chosen", 1u << 21 | 3u << 3, 0, 0, 0, 0, 0x10, 0x10, 1},
        {"the foe's stance without flag 8", 1u << 21, 0, 1u << 19, 0, 0, 0x2, 0x2, 1},
        {"the foe's stance with flag 8: kept", 1u << 21, 0, 1u << 19, 0, 0, 0x8, 0x8, 0},
        {"in its move without flag 2", 1u << 21, 1u << 31, 0, 0, 0, 0x4, 0x4, 1},
        {"in its move's second part with flag 4, flags left: cleared", 1u << 21, 1u << 31 | 1u << 28, 0, 0, 0, 0x4, 0, 1},
        {"flags left, the foe in its move: kept", 1u << 21, 0, 0, 1u << 31, 0, 0x2, 0x2, 0},
        {"no flags: kept", 1u << 21, 0, 0, 0, 0, 0, 0, 0},
        {"flags left: cleared and chosen", 1u << 21, 0, 0, 0, 0, 0x2, 0, 1},
    };
    for (const Step& k : steps) {
        clean();
        set_status(kOpponentSide, k.own_status);
        set_status(kPlayerSide, k.foe_status);
        mem().u32(kOpponentSide + 0x38, k.own_state).u32(kPlayerSide + 0x38, k.foe_state);
        mem().u8(kOpponentSide + 0x390, k.give_up).u16(planner_ + 0x9A, k.flags).u8(planner_ + 0xA8, 0);
        // The fake's count runs on through the loop, so each row is judged by the difference.
        const std::size_t before = chooser.count();
        run(k249.second, planner_);
        EXPECT_EQ(chooser.count() - before, k.chosen) << k.what;
        EXPECT_EQ(mem().u16(planner_ + 0x9A), k.flags_after) << k.what;
    }
    // Phase 7 parks it, to come back to the second state.
    clean();
    mem().u8(enc::kPhase, 7);
    run(k249.second, planner_);
    // The address stored at +0xB0 is the second state itself, so that it is the one resumed once
    // the phase is over.
    EXPECT_EQ(mem().u32(planner_ + 0xB0), k249.second);
    // The phase lies in shared memory rather than in the planner, so it is set back to 5 here.
    mem().u8(enc::kPhase, 5);
}

}  // namespace kind249_test
