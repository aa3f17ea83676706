// Kind 243 (code file 76): its long-range close branch, its +0x391 mark, its
// far branch and its chooser's category 11 beyond 30.
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind243_test {

namespace m243 = game::kind_modules::kind243::vram;
namespace ev = game::encounter::vram;

const gametest::ModuleUnderTest k243{243, 76, 0x8038DA20, m243::func_8038CFC0_13547E0, m243::func_8038CFF4_1354814,
                                     m243::func_8038D5D8_1354DF8, m243::func_8038D708_1354F28, m243::func_8038D790_1354FB0};

class Kind243 : public gametest::ModuleFrames {
protected:
    void SetUp() override { load(k243); }
};

TEST_F(Kind243, DriverFrames) {
    const auto at = [&](float dist, int16_t gauge) {
        set_distance(dist);
        set_gauge(kOpponentSide, gauge);
        mem().u8(kOpponentSide + 0x328, 0);
    };
    const auto request = [&](uint8_t v) {
        return [this, v](uint32_t, const char* w) { EXPECT_EQ(mem().u8(kOpponentSide + 0x328), v) << w; };
    };
    run_frames({
        {"24.9 and full: entered", [&](uint32_t) { at(24.9f, 100); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"engaged at 30: the cycle, the foe's state not looked at", [&](uint32_t d) { engage(d, 1); at(30, 100); set_status(kPlayerSide, 2u << 25); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"engaged at 24: the foe's state, A", [&](uint32_t d) { engage(d, 1); at(24, 100); set_status(kPlayerSide, 2u << 25); }, kNone, 0, kSentinel, 0x8000, 1, 1},
        {"beyond 30: left", [&](uint32_t d) { engage(d, 1); at(30.5f, 100); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"step 4 facing: A and the mark", [&](uint32_t d) { engage(d, 4); at(20, 100); facing(true); mem().u8(kOpponentSide + 0x391, 0); }, kNone, 0, kSentinel, 0x8000, 1, 4,
         [&](uint32_t, const char* w) { EXPECT_EQ(mem().u8(kOpponentSide + 0x391), 1u) << w; }},
        {"far beyond 30, full: A", [&](uint32_t) { at(31, 100); }, kNone, 0, kSentinel, 0x8000, 0, 0},
        {"far beyond 30, full, +0xA6 bit 0: the walk", [&](uint32_t) { at(31, 100); mem().u8(kOpponentSide + 0xA6, 1); }, 0, 40, kSentinel, kSentinel, 0, 0,
         [&](uint32_t, const char*) { mem().u8(kOpponentSide + 0xA6, 0); }},
        {"no gauge within 25: a request away", [&](uint32_t) { at(24, 99); }, kNone, 0, kSentinel, kSentinel, 0, 0, request(3)},
        {"no gauge at 25 to 30: nothing", [&](uint32_t) { at(25, 99); }, kNone, 0, kSentinel, kSentinel, 0, 0, request(0)},
    });
}

// The second state past its opening, at 30 (neither far rule) unless a row
// says: beyond 30 without the far plan and with +0xA6 bit 0 clear a choice,
// below 30 the far plan cleared; the foe's stance answered once (flag 8); in
// its own move a missing flag 2 (bit 28 clear) or 4 (bit 28 set) chooses; flag
// 8 after the stance and flags 2 or 4 out of the move clear all flags.
TEST_F(Kind243, SecondStateFlags) {
    const auto ranged_off = [this] { mem().u8(kOpponentSide + 0xA6, 1); };
    const auto ranged_on = [this](const char*) { mem().u8(kOpponentSide + 0xA6, 0); };
    mem().u8(kOpponentSide + 0xA6, 0);
    run_plan_steps({
        {"beyond 30, no far plan: chosen", 30.5f, 0, 0, 0, 0, 1},
        {"beyond 30, +0xA6 bit 0: nothing", 30.5f, 0, 0, 0, 0, 0, ranged_off, ranged_on},
        {"below 30 with the far plan: cleared, chosen", 29.5f, 0, 0, 0x102, 0, 1},
        {"at 30 with the far plan: kept", 30.0f, 0, 0, 0x100, 0x100, 0},
        {"the foe's stance without flag 8: chosen", 30.0f, 0, 1u << 19, 0, 0, 1},
        {"the foe's stance with flag 8: nothing", 30.0f, 0, 1u << 19, 0x8, 0x8, 0},
        {"in its move without flag 2: chosen", 30.0f, 1u << 31, 0, 0x4, 0x4, 1},
        {"in its second part with flag 4: nothing", 30.0f, 1u << 31 | 1u << 28, 0, 0x4, 0x4, 0},
        {"flag 8 after the stance: all cleared", 30.0f, 0, 0, 0x9, 0, 1},
        {"out of its move with flag 2: cleared", 30.0f, 0, 0, 0x2, 0, 1},
        {"out of its move with flag 1 only: nothing", 30.0f, 0, 0, 0x1, 0x1, 0},
    });
}

TEST_F(Kind243, TheChooserPlansMove30Beyond30) {
    std::vector<uint8_t> moves(29, 0xFF);
    moves[0] = 7;
    plant_profile(kProfileRow, 243, 50, 500, moves);
    mem().u8(kOpponentSide + 0x385, 1);
    clean();
    set_distance(30.5f);
    mem().u16(planner_ + 0x9A, 0);
    run(k243.second_entry, planner_);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 11u);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), 30u);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 0x100u);
    gametest::Fake& chooser = fake(k243.chooser);
    set_distance(29.5f);
    run(k243.second, planner_);
    EXPECT_EQ(chooser.count(), 1u);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 0u);
}

}  // namespace kind243_test
