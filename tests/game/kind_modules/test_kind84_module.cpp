// Kind 84 (code file 62): the close cycle (buttons from gauge 71, the wait of
// 20 to 30 frames by vitality, A on a full gauge while facing), the far run
// with its budget of three A presses; the chooser and the second state.
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind84_test {

namespace m84 = game::kind_modules::kind84::vram;
namespace enc = game::encounter;
using gametest::Fake;

// Positional like the other modules. k84.second is also used as a plain value below, where the
// test expects to find it in the planner's memory.
const gametest::ModuleUnderTest k84{84, 62, 0x8038DAD0, m84::func_8038CFC0_134A340, m84::func_8038CFFC_134A37C,
                                    m84::func_8038D5C4_134A944, m84::func_8038D6FC_134AA7C, m84::func_8038D784_134AB04};
// Addresses in the module's data, eight bytes apart, each holding one double. They are the shares
// of the foe's vitality that the far A press, the chooser and the second state compare with.
constexpr uint32_t kFarFactor = 0x8038DB78, kChooseFactor = 0x8038DB80, kPlanFactor = 0x8038DB88;

// The three factors are planted before load() because load() already runs the module's entry, as
// the next test shows. They differ on purpose: with a foe of 100 the limits fall at 50, 25 and 75,
// so a routine that read its neighbour's factor would miss its limit.
class Kind84 : public gametest::ModuleFrames {
protected:
    void SetUp() override {
        plant_f64(kFarFactor, 0.5);
        plant_f64(kChooseFactor, 0.25);
        plant_f64(kPlanFactor, 0.75);
        load(k84);
    }
    // Sets bit 31 alone; bits 28 to 30 stay clear, so the move is neither held nor marked.
    void in_move() { mem().u32(kOpponentSide + 0x38, 1u << 31); }
};

// Nothing is run here beyond SetUp, so the 3 must have been written by the entry. The driver rows
// plant their own number of presses.
TEST_F(Kind84, TheEntryGivesThreeFarPresses) { EXPECT_EQ(s16(driver_ + 0x98), 3); }

TEST_F(Kind84, DriverFrames) {
    // Starts step 3 in its move with the counter at c. The limit is 30 at full vitality and 20 at
    // none, and the wait ends once the counter is above it: 30 of 30 is only counted on to 31,
    // while 31, or 21 without vitality, gives step 4 and a counter of 0. The row that is out of
    // its move clears the action word after this call, since the call sets it.
    const auto wait = [&](uint32_t d, uint8_t c, int16_t vitality) {
        engage(d, 3);
        in_move();
        mem().u8(d + 0x90, c);
        set_vitality(kOpponentSide, 100, vitality);
    };
    const auto waited = [&](uint8_t after) {
        return [this, after](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x90), after) << w; };
    };
    // Reads the far presses left. One A takes 3 to 2; a frame that does not press leaves the
    // number as it was, and 0 stays 0 rather than going negative.
    const auto budget = [&](int16_t left) {
        return [this, left](uint32_t d, const char* w) { EXPECT_EQ(s16(d + 0x98), left) << w; };
    };
    // Gives a far row its distance, gauge and remaining presses. The foe's vitality is left to the
    // row: at 50 of 100 it is not above the planted half and the press is withheld.
    const auto far = [&](uint32_t d, float dist, int16_t gauge, int16_t presses) {
        set_distance(dist);
        set_gauge(kOpponentSide, gauge);
        mem().u16(d + 0x98, static_cast<uint16_t>(presses));
    };
    // Entering and pressing happen in one frame, so at gauge 71 the first row already ends in step
    // 2. Byte +0x91 is 1 after the buttons, goes back to 0 with the A of step 4, and a planted 2
    // forces step 4 from step 1. Leaving beyond 20 turns the button byte 0x21 into 0x20. A far
    // press needs more than 25, a full gauge, a strong foe and a press left; when one is lacking
    // the run goes on with the stick alone. The clock 0x2A has 10 in its low four bits, which
    // stops the stick.
    run_frames({
        {"entering close range at gauge 71: the move's buttons", [&](uint32_t) { set_gauge(kOpponentSide, 71); }, kNone, 0, 0x21, kSentinel, 1, 2,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x91), 1u) << w << ": the drive mode"; }},
        {"gauge 70: circles", [&](uint32_t) { set_gauge(kOpponentSide, 70); }, 0x1800, 40, kSentinel, kSentinel, 1, 1},
        {"step 1 in its move: the wait", [&](uint32_t d) { engage(d, 1); in_move(); mem().u8(d + 0x90, 9); }, kNone, 0, kSentinel, kSentinel, 1, 3, waited(0)},
        {"full vitality: 30 frames are not enough", [&](uint32_t d) { wait(d, 30, 100); }, kNone, 0, kSentinel, kSentinel, 1, 3, waited(31)},
        {"full vitality: the 31st ends the wait", [&](uint32_t d) { wait(d, 31, 100); }, kNone, 0, kSentinel, kSentinel, 1, 4, waited(0)},
        {"no vitality: 21 frames", [&](uint32_t d) { wait(d, 21, 0); }, kNone, 0, kSentinel, kSentinel, 1, 4, waited(0)},
        {"out of its move: step 0, still counted", [&](uint32_t d) { wait(d, 40, 100); mem().u32(kOpponentSide + 0x38, 0); }, kNone, 0, kSentinel, kSentinel, 1, 0, waited(41)},
        {"step 2, buttons taken: step 4", [&](uint32_t d) { engage(d, 2); mem().u8(kOpponentSide + 0x32, 0x22); }, kNone, 0, kSentinel, kSentinel, 1, 4},
        {"step 4, full and facing: A", [&](uint32_t d) { engage(d, 4); set_gauge(kOpponentSide, 100); facing(true); mem().u8(d + 0x91, 1); }, kNone, 0, kSentinel, 0x8000, 1, 5,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x91), 0u) << w; }},
        {"mode 2 forces step 4", [&](uint32_t d) { engage(d, 1); mem().u8(d + 0x91, 2); }, 0x1800, 40, kSentinel, kSentinel, 1, 4},
        {"step 5 ends the cycle", [&](uint32_t d) { engage(d, 5); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"leaving beyond 20 clears the taken bits", [&](uint32_t d) { engage(d, 2); set_distance(20.5f); mem().u8(kOpponentSide + 0x32, 0x21); }, kNone, 0, kSentinel, kSentinel, 0, 0,
         [&](uint32_t, const char* w) { EXPECT_EQ(mem().u8(kOpponentSide + 0x32), 0x20u) << w; }},
        {"the foe's action kind 2: A on a full gauge only", [&](uint32_t d) { engage(d, 1); set_status(kPlayerSide, 2u << 25); set_gauge(kOpponentSide, 100); }, kNone, 0, kSentinel, 0x8000, 1, 1},
        {"far beyond 25, foe strong, full: A and the stick", [&](uint32_t d) { far(d, 26, 100, 3); }, 0, 80, kSentinel, 0x8000, 0, 0, budget(2)},
        {"no presses left: the stick only", [&](uint32_t d) { far(d, 26, 100, 0); }, 0, 80, kSentinel, kSentinel, 0, 0, budget(0)},
        {"the foe at half its vitality: no press", [&](uint32_t d) { far(d, 26, 100, 3); set_vitality(kPlayerSide, 100, 50); }, 0, 80, kSentinel, kSentinel, 0, 0, budget(3)},
        {"at 25: no press", [&](uint32_t d) { far(d, 25, 100, 3); }, 0, 80, kSentinel, kSentinel, 0, 0, budget(3)},
        {"clock bits 10: no stick", [&](uint32_t d) { far(d, 30, 0, 3); mem().u32(d + 0x9C, 0x2A); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"foe state B held: the R press counts, nothing else", [&](uint32_t) { mem().u32(kOpponentSide + 0x38, 1u << 31 | 1u << 28 | 2u << 26); }, kNone, 0, kSentinel, kSentinel, 0, 0},
    });
}

// Tests the two vitality limits of the planner: a quarter in the real chooser, then three quarters
// in the second state with the chooser faked.
TEST_F(Kind84, ChooserAndSecondState) {
    std::vector<uint8_t> moves(29, 0xFF);
    moves[0] = 7;
    plant_profile(kProfileRow, 84, 50, 500, moves);
    mem().u8(kOpponentSide + 0x385, 1).u8(kOpponentSide + 0x386, 1).u8(kOpponentSide + 0x387, 1);
    struct Case {
        float dist;
        int16_t foe_vitality;
        uint8_t category, move;
    };
    // Far and the foe above a quarter: category 19, move 2; at 25 or weaker: category 1.
    for (const Case& c : {Case{26, 26, 19, 2}, Case{26, 25, 1, 0xEE}, Case{25, 100, 1, 0xEE}}) {
        clean();
        set_distance(c.dist);
        set_vitality(kPlayerSide, 100, c.foe_vitality);
        // The move is preset to 0xEE, and the same value in the table means that the move is not
        // compared. Category 1 takes its move from the general choice, so the table leaves it
        // open.
        mem().u8(kOpponentSide + 0x2D9, 0xEE).u16(planner_ + 0x9A, 0);
        run(k84.chooser, planner_, kOpponentSide, kPlayerSide);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), c.category) << c.dist << " " << c.foe_vitality;
        if (c.move != 0xEE) {
            EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), c.move);
        }
    }
    Fake& chooser = fake(k84.chooser);
    struct Step {
        float dist;
        int16_t foe_vitality;
        uint16_t flags;
        uint32_t own_state;
        uint16_t flags_after;
        std::size_t chosen;
    };
    // At 76 the far plan 0x100 is set and a choice made; at 75, exactly three quarters, nothing
    // happens. At 20 the flag is dropped and flag 2 survives, although it is out of its move; at
    // 30 the same state clears 0x106 completely. So dropping the far plan ends that pass before
    // the clearing of the move flags. In its move 0x102 is left alone.
    for (const Step& k : {Step{26, 76, 0, 0, 0x100, 1}, Step{26, 75, 0, 0, 0, 0}, Step{20, 100, 0x102, 0, 0x2, 1},
                          Step{30, 100, 0x8, 0, 0, 1}, Step{30, 100, 0x106, 0, 0x0, 1}, Step{30, 100, 0x102, 1u << 31, 0x102, 0}}) {
        clean();
        const std::size_t before = chooser.count();
        set_distance(k.dist);
        set_vitality(kPlayerSide, 100, k.foe_vitality);
        // Bytes +0x92 and +0x93 get different values so that a copy from one to the other would
        // show. They are planted again in each step, so the checks after the loop speak for the
        // last step.
        mem().u16(planner_ + 0x9A, k.flags).u8(planner_ + 0xA8, 0).u8(planner_ + 0x93, 6).u8(planner_ + 0x92, 0);
        mem().u32(kOpponentSide + 0x38, k.own_state);
        run(k84.second, planner_);
        EXPECT_EQ(mem().u16(planner_ + 0x9A), k.flags_after) << k.dist << " " << k.flags;
        EXPECT_EQ(chooser.count() - before, k.chosen) << k.dist << " " << k.flags;
    }
    EXPECT_EQ(mem().u8(planner_ + 0x92), 0u);
    EXPECT_EQ(mem().u8(planner_ + 0x92 + 1), 6u);
    mem().u8(enc::kPhase, 7);
    run(k84.second, planner_);
    // In phase 7 this second state also writes its own address to +0xAC, unlike kind 83, which
    // leaves that word at 0.
    EXPECT_EQ(mem().u32(planner_ + 0xAC), k84.second) << "its own word kept too";
}

}  // namespace kind84_test
