// Kind 283 (code file 86): the three-way choice on its module byte plus
// +0x2FC, the byte counted on each cycle back to step 1 and cleared only by
// the entry, the 30 idle far frames after leaving, the Z run from 60, the
// half stick at 20 below index 21, step 4's category-10 strike.
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind283_test {

namespace m283 = game::kind_modules::kind283::vram;
namespace ev = game::encounter::vram;
namespace enc = game::encounter;
using gametest::Fake;

const gametest::ModuleUnderTest k283{283, 86, 0x8038DC20, m283::func_8038CFC0_135B090, m283::func_8038CFFC_135B0CC,
                                     m283::func_8038D7EC_135B8BC, m283::func_8038D918_135B9E8, m283::func_8038D9A8_135BA78};
// kChoice is a fixed address in the module and not an offset from the driver, so engaging the
// driver does not reset it. Each row that depends on it has to set it.
constexpr uint32_t kActor = 0x80331000, kChoice = 0x8038DCB0;

class Kind283 : public gametest::ModuleFrames {
protected:
    void SetUp() override {
        // Must be written before load(): the first test expects 0, and that proves something only
        // if the byte held another value when the entry ran.
        mem().u8(kChoice, 9);
        load(k283);
        mem().u32(player() + 0x5C, kActor).u32(kActor + 0x1C, 0x80201234);
        index_ = &fake(ev::state_routine_list_index).returns({20});
    }
    // The expected presses fit the remainder by 3 of `choice` plus `kind`. The rows split the sum
    // in different ways, such as 3 + 0 and 0 + 3 for 0, 0 + 4 for 1, and 1 + 1 for 2, so that both
    // parts are seen to count. The distance is not set here, so a row about leaving sets its own.
    void close(uint32_t d, uint8_t step, int16_t g, uint8_t choice, uint8_t kind = 0) {
        engage(d, step);
        set_gauge(kOpponentSide, g);
        mem().u8(kChoice, choice).u8(kOpponentSide + 0x2FC, kind);
    }
    // `c` is copied into the check, which runs after the frame and so sees the byte as the module
    // left it.
    auto choice(uint8_t c) {
        return [this, c](uint32_t, const char* w) { EXPECT_EQ(mem().u8(kChoice), c) << w; };
    }
    Fake* index_ = nullptr;
};

// SetUp does the work here: it puts 9 in the byte and loads the module.
TEST_F(Kind283, TheEntryClearsTheModuleByte) { EXPECT_EQ(mem().u8(kChoice), 0u); }

TEST_F(Kind283, DriverFrames) {
    // Going back to step 1 from step 3 or 5 adds one to the module byte, and 255 wraps to 0.
    // Reaching step 4 by the 31st frame leaves it alone. In step 4, category 10 compares the gauge
    // with its own maximum: 60 of 60 strikes without facing, yet 100 of 120 circles even when
    // facing. Other categories need 100 and facing. Leaving beyond 25 starts a wait of 30 far
    // frames, of which each far frame takes one. Unlike kind 281, phase 8 drops the engagement
    // here, and the wait with it.
    run_frames({
        {"far at 20.5: the long stick", [&](uint32_t) { set_distance(20.5f); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"engaged 0 in its move at 20: close, entered", [&](uint32_t) { set_distance(20.0f); mem().u32(kOpponentSide + 0x38, 1u << 31); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"beyond 60: Z", [&](uint32_t) { set_distance(60.5f); }, 0, 40, 0x2000, kSentinel, 0, 0},
        {"far wait: counted, nothing", [&](uint32_t d) { set_distance(40.0f); mem().u16(d + 0x98, 2); }, kNone, 0, kSentinel, kSentinel, 0, 0,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u16(d + 0x98), 1u) << w; }},
        {"step 99: the far branch stops", [&](uint32_t d) { set_distance(40.0f); mem().u8(d + 0x92, 99); }, kNone, 0, kSentinel, kSentinel, 0, 99},
        {"left beyond 25: 30 far frames to wait", [&](uint32_t d) { engage(d, 3); set_distance(25.5f); }, kNone, 0, kSentinel, kSentinel, 0, 0,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u16(d + 0x98), 30u) << w; }},
        {"choice 0, gauge 71: the move's buttons", [&](uint32_t d) { close(d, 1, 71, 3, 0); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"choice 0, gauge 70: backs off", [&](uint32_t d) { close(d, 1, 70, 0, 3); }, 0x1000, 40, kSentinel, kSentinel, 1, 1},
        {"choice 1, full: R, step 3", [&](uint32_t d) { close(d, 1, 100, 0, 4); }, kNone, 0, kSentinel, 0x10, 1, 3},
        {"choice 2, full: R, step 5", [&](uint32_t d) { close(d, 1, 100, 1, 1); }, kNone, 0, kSentinel, 0x10, 1, 5},
        {"choice 2, gauge 99: circles", [&](uint32_t d) { close(d, 1, 99, 2, 0); }, 0x1800, 40, kSentinel, kSentinel, 1, 1},
        {"step 3 out of its move: step 1, the byte counted", [&](uint32_t d) { close(d, 3, 0, 4); }, kNone, 0, kSentinel, kSentinel, 1, 1, choice(5)},
        {"step 3, the 31st frame: step 4", [&](uint32_t d) { close(d, 3, 0, 4); mem().u32(kOpponentSide + 0x38, 1u << 31).u8(d + 0x90, 31); }, kNone, 0, kSentinel, kSentinel, 1, 4, choice(4)},
        {"step 5 out of its move: step 1, counted", [&](uint32_t d) { close(d, 5, 0, 255); }, kNone, 0, kSentinel, kSentinel, 1, 1, choice(0)},
        {"step 5 in its move, no bit 28: kept", [&](uint32_t d) { close(d, 5, 0, 1); mem().u32(kOpponentSide + 0x38, 1u << 31); }, kNone, 0, kSentinel, kSentinel, 1, 5, choice(1)},
        {"step 4, category 10, gauge at its maximum: A unfacing", [&](uint32_t d) { close(d, 4, 60, 0); mem().u16(kOpponentSide + 0x04, 60).u8(kOpponentSide + 0x2D8, 10); }, kNone, 0, kSentinel, 0x8000, 1, 4},
        {"step 4, category 10, full and facing: circles", [&](uint32_t d) { close(d, 4, 100, 0); mem().u16(kOpponentSide + 0x04, 120).u8(kOpponentSide + 0x2D8, 10); facing(true); }, 0x1800, 40, kSentinel, kSentinel, 1, 4},
        {"step 4, full and facing: A", [&](uint32_t d) { close(d, 4, 100, 0); facing(true); }, kNone, 0, kSentinel, 0x8000, 1, 4},
        {"the foe's stance, gauge 99: nothing", [&](uint32_t d) { close(d, 1, 99, 0); set_status(kPlayerSide, 1u << 19); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"phase 8: the far wait dropped too", [&](uint32_t d) { close(d, 3, 0, 0); mem().u16(d + 0x98, 7).u8(enc::kPhase, 8); }, kNone, 0, kSentinel, kSentinel, 0, 0,
         [&](uint32_t d, const char* w) { mem().u8(enc::kPhase, 5); EXPECT_EQ(mem().u16(d + 0x98), 0u) << w; }},
    });
}

// The real chooser takes the low move once and then falls back to the draw. The fake then shows
// when the second state asks for a plan.
TEST_F(Kind283, ChooserAndSecondState) {
    fake(ev::random_choice).returns({0});
    clean();
    set_vitality(kOpponentSide, 100, 19);
    // Makes one low move available. The flags start at 0, so the 0x20 expected below is the
    // chooser's own.
    mem().u8(planner_ + 0xA0, 1).u16(planner_ + 0x9A, 0);
    run(k283.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 11u);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), 1u);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 0x20u);
    // The vitality is still low, so the category 1 that follows shows that the move is not given
    // twice.
    run(k283.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 1u) << "a draw of 0 gives category 1";
    Fake& chooser = fake(k283.chooser);
    fake(ev::ai_direction_mask_changed).returns({0});
    // `left` goes to the planner's +0xA0, the low move still to be spent.
    struct Step {
        uint32_t own_state;
        uint16_t flags, flags_after;
        uint8_t left;
        std::size_t chosen;
    };
    // With flag 0x1 out of the move, the chooser is called when `left` is 1 and not when it is 0,
    // and adding 0x20 stops it again. Flag 0x2 is cleared out of the move but kept in it, where
    // the unspent low move still brings a call. Flag 0x4 in the move brings one with nothing left.
    for (const Step& k : {Step{0, 0x2, 0, 0, 1}, Step{0, 0x1, 0x1, 0, 0}, Step{0, 0x1, 0x1, 1, 1}, Step{0, 0x21, 0x21, 1, 0},
                          Step{1u << 31, 0x4, 0x4, 0, 1}, Step{1u << 31, 0x2, 0x2, 1, 1}}) {
        clean();
        // Low in each case, so whether the low move is asked for rests on +0xA0 and flag 0x20
        // alone.
        set_vitality(kOpponentSide, 100, 19);
        mem().u32(kOpponentSide + 0x38, k.own_state).u16(planner_ + 0x9A, k.flags).u8(planner_ + 0xA8, 0).u8(planner_ + 0xA0, k.left);
        const std::size_t before = chooser.count();
        run(k283.second, planner_);
        EXPECT_EQ(chooser.count() - before, k.chosen) << k.flags << " " << k.own_state << " " << int(k.left);
        EXPECT_EQ(mem().u16(planner_ + 0x9A), k.flags_after) << k.flags << " " << k.own_state;
    }
}

}  // namespace kind283_test
