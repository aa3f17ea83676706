// Kind 242 (code file 75): its far behaviours by the clock, its R presses on
// two of five values from gauge 70, the category-10 strike at the gauge's
// maximum and its answering hook.
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind242_test {

namespace m242 = game::kind_modules::kind242::vram;
namespace ev = game::encounter::vram;

// Checks kind 242 in two halves: the driver's pad output frame by frame, and the planner's second
// state by its flags and number of choices. Driver rows place the clock, gauge, step and drive
// mode in memory, run, and compare the pad and the resulting step. The answering hook is run after
// those rows, on the same loaded module.
const gametest::ModuleUnderTest k242{242, 75, 0x8038D9F0, m242::func_8038CFC0_1353D10, m242::func_8038CFF4_1353D44,
                                     m242::func_8038D680_13543D0, m242::func_8038D750_13544A0, m242::func_8038D7D8_1354528};

class Kind242 : public gametest::ModuleFrames {
protected:
    void SetUp() override { load(k242); }
};

TEST_F(Kind242, DriverFrames) {
    // Distance stays at 30 so that the clock word alone separates the far behaviours.
    const auto far = [&](uint32_t clock) {
        set_distance(30);
        mem().u32(driver_ + 0x9C, clock);
    };
    // The inner lambda copies the category, since the parameter is gone by the time the row's
    // check runs.
    const auto category = [&](uint8_t c) {
        return [this, c](uint32_t, const char* w) { EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), c) << w; };
    };
    // Clock 31 has bit 5 clear and circles, 32 sets it and gives Z, and 48 (0x30) has bits 4 and 5
    // set and gives B. For the R press, 8 mod 5 is 3 and 7 mod 5 is 2, so only the first presses
    // R; at gauge 69 the value 3 would qualify too, but the gauge is short. Step 4 needs both a
    // gauge of 100 and facing, and category 10 also needs the gauge to equal the maximum at +0x04,
    // here 120.
    run_frames({
        {"far, clock 31: circles with mask 0x20", [&](uint32_t) { far(31); }, 0x1800, 40, kSentinel, kSentinel, 0, 0},
        {"far, clock 32: Z and the stick at the foe", [&](uint32_t) { far(32); }, 0, 40, 0x2000, kSentinel, 0, 0},
        {"far, clock 48: B", [&](uint32_t) { far(48); }, kNone, 0, kSentinel, 0x4000, 0, 0},
        {"step 1, gauge 69: circles whatever +0x2FC", [&](uint32_t d) { engage(d, 1); set_gauge(kOpponentSide, 69); mem().u8(kOpponentSide + 0x2FC, 3); }, 0x1800, 40, kSentinel, kSentinel, 1, 1},
        {"step 1, +0x2FC mod 5 = 3, gauge 70: R", [&](uint32_t d) { engage(d, 1); set_gauge(kOpponentSide, 70); mem().u8(kOpponentSide + 0x2FC, 8); }, kNone, 0, kSentinel, 0x10, 1, 3},
        {"step 1, +0x2FC mod 5 = 2: the buttons", [&](uint32_t d) { engage(d, 1); set_gauge(kOpponentSide, 70); mem().u8(kOpponentSide + 0x2FC, 7); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"step 2 in its move: step 4", [&](uint32_t d) { engage(d, 2); mem().u32(kOpponentSide + 0x38, 1u << 31).u8(kOpponentSide + 0x32, 0x21); }, kNone, 0, kSentinel, kSentinel, 1, 4},
        {"step 4 at the gauge's maximum: A and category 10", [&](uint32_t d) { engage(d, 4); set_gauge(kOpponentSide, 120); mem().u16(kOpponentSide + 0x04, 120); facing(true); }, kNone, 0, kSentinel, 0x8000, 1, 4, category(10)},
        {"step 4 below it: A only", [&](uint32_t d) { engage(d, 4); set_gauge(kOpponentSide, 100); mem().u16(kOpponentSide + 0x04, 120); facing(true); }, kNone, 0, kSentinel, 0x8000, 1, 4, category(0)},
        {"drive mode 2 forces step 4: A when full and facing", [&](uint32_t d) { engage(d, 1); mem().u8(d + 0x91, 2); set_gauge(kOpponentSide, 100); facing(true); }, kNone, 0, kSentinel, 0x8000, 1, 4,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x91), 0u) << w; }},
        {"step 4 full, not facing: circles", [&](uint32_t d) { engage(d, 4); set_gauge(kOpponentSide, 100); }, 0x1800, 40, kSentinel, kSentinel, 1, 4},
        {"step 4 facing at gauge 99: circles", [&](uint32_t d) { engage(d, 4); set_gauge(kOpponentSide, 99); facing(true); }, 0x1800, 40, kSentinel, kSentinel, 1, 4},
    });
    // The hook only answers 0.
    constexpr uint32_t kMenu = 0x80330000;
    gametest::Fake& evade = fake(ev::ai_choose_evade_move);
    // A nonzero byte is planted so that the hook's 0 is seen as a real write, and the fake's count
    // of 0 shows that the answer is given without asking for an evade move.
    mem().u8(kMenu + 0xA5, 0xEE);
    run(ev::kind_module_hook_call, kMenu, kOpponentSide);
    EXPECT_EQ(mem().u8(kMenu + 0xA5), 0u);
    EXPECT_EQ(evade.count(), 0u);
}

// The second state's tail: the foe's stance chooses; flag 8 cleared and a
// choice; out of the own move flags 2 and 4 cleared (the others kept), P+0x92
// from P+0x93 and a choice; in it a choice when flag 2 (bit 28 clear) or 4
// (bit 28 set) is missing.
TEST_F(Kind242, SecondStateFlags) {
    // Flags 0x107 become 0x101 out of the move: 2 and 4 go, while 1 and 0x100 stay. The expected 9
    // is the value copied from +0x93, and 5 means that +0x92 was left alone. Inside the move a
    // missing flag leads to a choice but is not set by this state, so 0x4 stays 0x4.
    run_plan_steps({
        {"the foe's stance: chosen", 10.0f, 0, 1u << 19, 0x6, 0x6, 1, nullptr, p92(5)},
        {"flag 8: cleared and chosen", 10.0f, 0, 0, 0x109, 0x101, 1, nullptr, p92(5)},
        {"out of its move, flags 2 and 4: cleared, +0x93 copied, chosen", 10.0f, 0, 0, 0x107, 0x101, 1, nullptr, p92(9)},
        {"out of its move, flag 4: cleared, chosen", 10.0f, 0, 0, 0x4, 0, 1, nullptr, p92(9)},
        {"out of its move, no flag: nothing", 10.0f, 0, 0, 0x101, 0x101, 0, nullptr, p92(5)},
        {"in its move without flag 2: chosen", 10.0f, 1u << 31, 0, 0x4, 0x4, 1, nullptr, p92(5)},
        {"in its move with flag 2: nothing", 10.0f, 1u << 31, 0, 0x2, 0x2, 0, nullptr, p92(5)},
        {"in its second part without flag 4: chosen", 10.0f, 1u << 31 | 1u << 28, 0, 0x2, 0x2, 1, nullptr, p92(5)},
        {"in its second part with flag 4: nothing", 10.0f, 1u << 31 | 1u << 28, 0, 0x4, 0x4, 0, nullptr, p92(5)},
    });
}

}  // namespace kind242_test
