// Kind 89 (code file 68): the approach windows of the frame counter, the runs
// beyond 60 and the charge's budget beyond 35, the press cycle within 12 and
// its end beyond 18 on the ground; the chooser's category 12 beyond 35.
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind89_test {

namespace m89 = game::kind_modules::kind89::vram;
namespace enc = game::encounter;
using gametest::Fake;

const gametest::ModuleUnderTest k89{89, 68, 0x8038DCC0, m89::func_8038CFC0_134E7C0, m89::func_8038CFFC_134E7FC,
                                    m89::func_8038D900_134F100, m89::func_8038D9D4_134F1D4, m89::func_8038DA4C_134F24C};
// The driver takes its approach window from this 16-bit counter, so the rows must plant it to get
// a fixed answer.
constexpr uint32_t kFrameCounter = 0x801BBC20;

class Kind89 : public gametest::ModuleFrames {
protected:
    void SetUp() override { load(k89); }
    // Sets the ground distance, which the windows, the run beyond 60 and the press cycle are
    // tested by. The charge and the chooser are tested by set_distance instead, so a row that
    // needs both must set both.
    void at(float ground, uint16_t frame) {
        set_ground_distance(ground);
        mem().u16(kFrameCounter, frame);
    }
    // Compares as signed, so a budget that slipped below zero would show as -1 and not as 65535.
    std::function<void(uint32_t, const char*)> budget(int16_t n) {
        return [this, n](uint32_t d, const char* w) { EXPECT_EQ(s16(d + 0x98), n) << w; };
    }
    std::function<void(uint32_t, const char*)> waiting(uint8_t n) {
        return [this, n](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x90), n) << w; };
    }
};

// Nothing is run in the test itself: load() in SetUp has already brought the module past its
// entry, and the budget is read as it was left.
TEST_F(Kind89, TheEntryGivesFiveCharges) { EXPECT_EQ(s16(driver_ + 0x98), 5); }

TEST_F(Kind89, DriverFrames) {
    // Frame 50 lies in the idle window 48-79, so once the budget is 0 the row expects neither
    // stick nor button, and a stray charge can't be hidden by a turn. Ground distance 40 stays
    // short of the run beyond 60, while distance 36 is just past the charge's edge of 35.
    const auto charge = [&](uint32_t d, int16_t left) {
        at(40, 50);
        set_distance(36);
        set_gauge(kOpponentSide, 100);
        facing(true);
        mem().u16(d + 0x98, static_cast<uint16_t>(left));
    };
    // The windows repeat after 160 frames: 160 + 127 = 287 falls on 127, the last frame of the
    // second turn. This driver's step is planted straight at +0x92 and the engaged column stays 0
    // throughout. Two rows leave state for a later check to undo: the block set for the window at
    // frame 90 lasts through the run beyond 60, which clears it, and phase 7 is put back to 5 by
    // its own check. Keep such pairs together when adding rows.
    run_frames({
        {"window 0-47: a quarter turn to one side", [&](uint32_t) { at(30, 0); }, 0x800, 80, kSentinel, kSentinel, 0, 0},
        {"window 48-79: nothing", [&](uint32_t) { at(30, 48); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"window 80-127: the other side", [&](uint32_t) { at(30, 160 + 127); }, -0x800, 80, kSentinel, kSentinel, 0, 0},
        {"window 128-159: nothing", [&](uint32_t) { at(30, 128); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"gauge 70 beyond 14: straight", [&](uint32_t) { at(14.5f, 10); set_gauge(kOpponentSide, 70); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"gauge 70 at 14: the turn", [&](uint32_t) { at(14.0f, 10); set_gauge(kOpponentSide, 70); }, 0x800, 80, kSentinel, kSentinel, 0, 0},
        {"gauge 69 beyond 14: the turn", [&](uint32_t) { at(14.5f, 10); set_gauge(kOpponentSide, 69); }, 0x800, 80, kSentinel, kSentinel, 0, 0},
        {"a blocked window writes no stick", [&](uint32_t) { at(30, 90); blocked = [](const Probe&) { return true; }; }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"beyond 60 on the ground: straight at the foe", [&](uint32_t) { at(60.5f, 50); }, 0, 80, kSentinel, kSentinel, 0, 0,
         [&](uint32_t, const char*) { blocked = nullptr; }},
        {"beyond 35, full, facing: a charge", [&](uint32_t d) { charge(d, 5); }, kNone, 0, kSentinel, 0x8000, 0, 0, budget(4)},
        {"no charges left: the window", [&](uint32_t d) { charge(d, 0); }, kNone, 0, kSentinel, kSentinel, 0, 0, budget(0)},
        {"within 12, gauge 70, facing: step 1", [&](uint32_t) { at(11.9f, 0); set_gauge(kOpponentSide, 70); facing(true); }, kNone, 0, kSentinel, kSentinel, 0, 1},
        {"in its move (held, so no R count): the 20-frame wait", [&](uint32_t) { at(30, 0); mem().u32(kOpponentSide + 0x38, 1u << 31 | 1u << 29); }, kNone, 0, kSentinel, kSentinel, 0, 3, waiting(20)},
        {"step 1: the move's buttons", [&](uint32_t d) { mem().u8(d + 0x92, 1); at(18, 0); }, kNone, 0, 0x21, kSentinel, 0, 2},
        {"step 1 beyond 18: step 0", [&](uint32_t d) { mem().u8(d + 0x92, 1); at(18.5f, 0); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"step 1, the foe's stance, full: A and the buttons", [&](uint32_t d) { mem().u8(d + 0x92, 1); at(30, 0); set_status(kPlayerSide, 1u << 19); set_gauge(kOpponentSide, 100); }, kNone, 0, 0x21, 0x8000, 0, 2},
        {"step 3 waiting: counted down", [&](uint32_t d) { mem().u8(d + 0x92, 3).u8(d + 0x90, 2); at(10, 0); set_gauge(kOpponentSide, 100); facing(true); }, kNone, 0, kSentinel, kSentinel, 0, 3, waiting(1)},
        {"step 3 waited: A", [&](uint32_t d) { mem().u8(d + 0x92, 3); at(10, 0); set_gauge(kOpponentSide, 100); facing(true); }, kNone, 0, kSentinel, 0x8000, 0, 4},
        {"step 3 in its move's second part: no A", [&](uint32_t d) { mem().u8(d + 0x92, 3); at(10, 0); set_gauge(kOpponentSide, 100); facing(true); mem().u32(kOpponentSide + 0x38, 1u << 31 | 1u << 28); }, kNone, 0, kSentinel, kSentinel, 0, 3},
        {"phase 7 clears the charges", [&](uint32_t d) { mem().u8(enc::kPhase, 7); (void)d; }, kNone, 0, kSentinel, kSentinel, 0, 0,
         [&](uint32_t d, const char* w) { EXPECT_EQ(s16(d + 0x98), 0) << w; mem().u8(enc::kPhase, 5); }},
    });
}

// Within 35 out of a stance: category 1 on a coin of 2 that shows 1, else 0, selector 1.
TEST_F(Kind89, WithinThirtyFiveTheChooserTossesACoinForTheCategory) {
    Fake& draw = fake(game::encounter::vram::random_choice);
    Fake& pick = fake(game::encounter::vram::ai_choose_move);
    for (uint32_t coin : {0u, 1u}) {
        clean();
        // Exactly 35 still counts as within, which is the other side of the 35.5 used for category
        // 12 below.
        set_distance(35.0f);
        draw.returns({coin});
        run(k89.chooser, planner_, kOpponentSide, kPlayerSide);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), coin) << coin;
        // The recorded calls pile up over both passes, so back() picks the one made in this pass.
        EXPECT_EQ(draw.calls().back().a[0], 2u);
        EXPECT_EQ(pick.calls().back().a[2], 1u);
    }
}

TEST_F(Kind89, TheChooserAsksForCategory12Beyond35) {
    std::vector<uint8_t> moves(29, 0xFF);
    moves[0] = 7;
    plant_profile(kProfileRow, 89, 50, 500, moves);
    mem().u8(kOpponentSide + 0x385, 1).u8(kOpponentSide + 0x386, 1);
    clean();
    set_distance(35.5f);
    run(k89.second_entry, planner_);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 12u);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), 24u);
    // Faked after the real plan has been checked. The two writes below then clear the planner's
    // marks, so that the first run of second has a reason to choose.
    Fake& chooser = fake(k89.chooser);
    mem().u16(planner_ + 0x9A, 0).u8(planner_ + 0xA8, 0);
    run(k89.second, planner_);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 0x100u);
    // The mark 0x100 spares a new choice until the distance comes down to 30. Unlike kind 87,
    // whose lower edge of 20 still keeps the plan, exactly 30 already drops it: 30.5 leaves the
    // count at 1, and 30.0 clears the mark and makes it 2.
    set_distance(30.5f);
    run(k89.second, planner_);
    EXPECT_EQ(chooser.count(), 1u) << "kept between 30 and 35";
    set_distance(30.0f);
    run(k89.second, planner_);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 0u);
    EXPECT_EQ(chooser.count(), 2u);
}

}  // namespace kind89_test
