// Kinds 91 and 92 (code files 70 and 71): 91's heading requests, crosswise run
// and pause and its full-gauge close branch; 92's far branch by the gauge and
// its press cycle's fifth step; their second states' tails.
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind91_test {

namespace m91 = game::kind_modules::kind91::vram;
namespace m92 = game::kind_modules::kind92::vram;
namespace ev = game::encounter::vram;
using gametest::Fake;

const gametest::ModuleUnderTest k91{91, 70, 0x8038DC70, m91::func_8038CFC0_1350060, m91::func_8038CFF4_1350094,
                                    m91::func_8038D7E8_1350888, m91::func_8038D918_13509B8, m91::func_8038D990_1350A30};
// Both descriptors are at file scope because the last test loads the two modules in turn and
// compares them.
const gametest::ModuleUnderTest k92{92, 71, 0x8038DA20, m92::func_8038CFC0_1350DA0, m92::func_8038CFF4_1350DD4,
                                    m92::func_8038D668_1351448, m92::func_8038D74C_135152C, m92::func_8038D7D4_13515B4};

class Kind91 : public gametest::ModuleFrames {
protected:
    void SetUp() override { load(k91); }
    // Clears the request byte after reading it, so a request made in one row can't show up in the
    // next: the half-gauge row leaves 3, and the full-gauge row after it expects 0.
    std::function<void(uint32_t, const char*)> timer(uint16_t t, uint8_t request) {
        return [this, t, request](uint32_t d, const char* w) {
            EXPECT_EQ(mem().u16(d + 0x98), t) << w;
            EXPECT_EQ(mem().u8(kOpponentSide + 0x328), request) << w;
            mem().u8(kOpponentSide + 0x328, 0);
        };
    }
};

TEST_F(Kind91, DriverFrames) {
    // The pool at +0x0A decides before the gauge does: the rows with 9 steer with the stick, while
    // those with 10 go on to requests, runs or presses.
    const auto far = [&](float dist, int16_t gauge, uint16_t pool) {
        set_distance(dist);
        set_gauge(kOpponentSide, gauge);
        mem().u16(kOpponentSide + 0x0A, pool);
    };
    // The crosswise run can be followed by its timer. It starts at 50 in step 10, counts 40 to 39,
    // and at 30 goes to step 11 without a count, still writing Z and the stick in that frame. The
    // pause then counts 5 to 4 and at 0 returns to step 0. The run steers by the heading stored at
    // +0x96, so its rows plant one. An engaged driver without a full gauge acts as if far, yet
    // keeps its flag and step.
    run_frames({
        {"a small pool: the stick at the foe", [&](uint32_t) { far(30, 0, 9); }, 0, 40, kSentinel, kSentinel, 0, 0, timer(0, 0)},
        {"half a gauge, timer 0: a request at the foe", [&](uint32_t) { far(30, 50, 10); }, kNone, 0, kSentinel, kSentinel, 0, 0, timer(40, 3)},
        {"beyond 30, full: A", [&](uint32_t) { far(31, 100, 10); }, kNone, 0, kSentinel, 0x8000, 0, 0, timer(0, 0)},
        {"a low gauge at 20: a request away", [&](uint32_t) { far(20, 0, 10); }, kNone, 0, kSentinel, kSentinel, 0, 0, timer(20, 3)},
        {"a low gauge below 20: the crosswise run begins", [&](uint32_t) { far(19, 0, 10); }, kNone, 0, kSentinel, kSentinel, 0, 10, timer(50, 0)},
        {"the run: Z and the stick", [&](uint32_t d) { far(19, 0, 10); mem().u8(d + 0x92, 10).u16(d + 0x98, 40).u16(d + 0x96, static_cast<uint16_t>((toward_ + 0x800) & 0x1FFF)); }, 0x800, 40, 0x2000, kSentinel, 0, 10, timer(39, 0)},
        {"the run at 30: the pause", [&](uint32_t d) { far(19, 0, 10); mem().u8(d + 0x92, 10).u16(d + 0x98, 30).u16(d + 0x96, static_cast<uint16_t>(toward_)); }, 0, 40, 0x2000, kSentinel, 0, 11, timer(30, 0)},
        {"the pause counts down", [&](uint32_t d) { far(19, 0, 10); mem().u8(d + 0x92, 11).u16(d + 0x98, 5); }, kNone, 0, kSentinel, kSentinel, 0, 11, timer(4, 0)},
        {"the pause's end", [&](uint32_t d) { far(19, 0, 10); mem().u8(d + 0x92, 11); }, kNone, 0, kSentinel, kSentinel, 0, 0, timer(0, 0)},
        {"close, full: entered", [&](uint32_t) { far(19, 100, 10); }, kNone, 0, kSentinel, kSentinel, 1, 1, timer(0, 0)},
        {"close, not full: the far branch", [&](uint32_t d) { engage(d, 1); far(10, 99, 9); }, 0, 40, kSentinel, kSentinel, 1, 1, timer(0, 0)},
        {"step 1, +0x2FC mod 3: R and step 3", [&](uint32_t d) { engage(d, 1); far(10, 100, 10); mem().u8(kOpponentSide + 0x2FC, 2); }, kNone, 0, kSentinel, 0x10, 1, 3, timer(0, 0)},
        {"step 4 facing: A without a gauge test", [&](uint32_t d) { engage(d, 4); far(10, 100, 10); facing(true); }, kNone, 0, kSentinel, 0x8000, 1, 4, timer(0, 0)},
        {"the foe's stance in kind 1: A", [&](uint32_t d) { engage(d, 1); far(10, 100, 10); set_status(kPlayerSide, 1u << 20 | 1u << 25); }, kNone, 0, kSentinel, 0x8000, 1, 1, timer(0, 0)},
    });
}

class Kind92 : public gametest::ModuleFrames {
protected:
    void SetUp() override { load(k92); }
};

TEST_F(Kind92, DriverFrames) {
    // Clears the request byte up front, because the checks of this table only read it and a row
    // may leave 3 behind. A row that checks for a request without calling far must clear it
    // itself, as the step 5 row does.
    const auto far = [&](int16_t gauge, uint32_t clock) {
        set_distance(30);
        set_gauge(kOpponentSide, gauge);
        mem().u32(driver_ + 0x9C, clock).u8(kOpponentSide + 0x328, 0);
    };
    const auto request = [&](uint8_t v) {
        return [this, v](uint32_t, const char* w) { EXPECT_EQ(mem().u8(kOpponentSide + 0x328), v) << w; };
    };
    // With a full gauge the clock picks the act: stick at 9, nothing at 10, buttons at 32 unless
    // their bits are already in +0x32. The R choice here takes the low two bits of +0x2FC and not
    // a remainder by 3: the value 3 leads to step 5, where a remainder would have given 0.
    run_frames({
        {"full, clock 9: the long stick", [&](uint32_t) { far(100, 9); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"full, clock 10: nothing", [&](uint32_t) { far(100, 10); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"full, clock 32: the move's buttons", [&](uint32_t) { far(100, 32); }, kNone, 0, 0x21, kSentinel, 0, 0},
        {"full, clock 32, taken bits: nothing", [&](uint32_t) { far(100, 32); mem().u8(kOpponentSide + 0x32, 0x21); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"half a gauge: nothing at all", [&](uint32_t) { far(50, 0); }, kNone, 0, kSentinel, kSentinel, 0, 0, request(0)},
        {"49: a side request", [&](uint32_t) { far(49, 0); }, kNone, 0, kSentinel, kSentinel, 0, 0, request(3)},
        {"step 1, +0x2FC & 3 = 3: R and step 5", [&](uint32_t d) { engage(d, 1); mem().u8(kOpponentSide + 0x2FC, 3); }, kNone, 0, kSentinel, 0x10, 1, 5},
        {"step 1, +0x2FC & 3 = 1: R and step 3", [&](uint32_t d) { engage(d, 1); mem().u8(kOpponentSide + 0x2FC, 1); }, kNone, 0, kSentinel, 0x10, 1, 3},
        {"step 1, gauge 70: the buttons", [&](uint32_t d) { engage(d, 1); set_gauge(kOpponentSide, 70); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"step 5: a request beside the foe, then step 1", [&](uint32_t d) { engage(d, 5); mem().u8(kOpponentSide + 0x328, 0); }, kNone, 0, kSentinel, kSentinel, 1, 1, request(3)},
        {"step 3 out of its move, held: step 1", [&](uint32_t d) { engage(d, 3); mem().u32(kOpponentSide + 0x38, 1u << 29); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"the foe open, gauge 99: nothing pressed", [&](uint32_t d) { engage(d, 1); set_status(kPlayerSide, 2u << 25); set_gauge(kOpponentSide, 99); }, kNone, 0, kSentinel, kSentinel, 1, 1},
    });
}

// The side request stores the raw arctangent of (-2 cos a, 2 sin a) for a = 0x800 or 0x1800.
TEST_F(Kind92, TheSideRequestIsTheRawArctangent) {
    for (uint32_t draw : {0u, 1u}) {
        clean();
        set_distance(30);
        fake(ev::random_choice).returns({draw});
        run(k92.main, driver_);
        // The coin lands in bit 12, half a turn, so the two draws give opposite sides: 0 gives
        // 0x800 and 1 gives 0x1800.
        const uint32_t a = (draw << 12) | 0x800;
        EXPECT_EQ(mem().u16(driver_ + 0x96), a);
        // The sine table gives the cosine when read a quarter turn (2048) ahead. For a = 0x800 the
        // two arguments come to about 0 and 2, for 0x1800 to about 0 and -2. They are loaded after
        // the driver has run, since running it may overwrite these registers.
        ctx().f12.fl = static_cast<float>(gametest::table_sine((a + 2048) & 0x1FFF) * -2.0f);
        ctx().f14.fl = static_cast<float>(gametest::table_sine(a) * 2.0f);
        // The expected angle comes from the program's own arctangent, so the match is exact and a
        // heading offset added to the result would fail.
        EXPECT_EQ(mem().u16(kOpponentSide + 0x32A), run(game::vram::angle_atan2)) << draw;
    }
}

// The chooser out of any move and stance: a coin of 2; heads (1) category 0
// with selector 1, tails category 1 with a second coin as the selector.
TEST_F(Kind92, TheChooserTakesCategory0OnHeads) {
    // Declared before the fake, which holds it by reference and reads it at each draw. An empty
    // queue answers 0, so a surplus draw goes on quietly and is caught by the count below.
    std::vector<uint32_t> answers;
    Fake& draw = fake(ev::random_choice).does([&answers](uint8_t*, vuderu_context* c) {
        c->r2 = answers.empty() ? 0 : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
    });
    Fake& pick = fake(ev::ai_choose_move);
    struct Case {
        std::vector<uint32_t> coins;
        uint8_t category;
        uint32_t selector;
    };
    // The first coin works the other way round from kind 89: here 1 gives category 0. The two
    // tails cases differ only in the second coin, which shows that the selector follows it.
    for (const Case& c : {Case{{1}, 0, 1}, Case{{0, 1}, 1, 1}, Case{{0, 0}, 1, 0}}) {
        clean();
        answers = c.coins;
        // The fake keeps its calls over all cases, so the draws of this case are those from this
        // index on.
        const std::size_t draws = draw.count();
        run(k92.chooser, planner_, kOpponentSide, kPlayerSide);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), c.category) << c.coins[0];
        // An ASSERT, so that the argument loop below runs only over the expected number of draws.
        ASSERT_EQ(draw.count() - draws, c.coins.size()) << c.coins[0];
        for (std::size_t i = draws; i < draw.count(); ++i) EXPECT_EQ(draw.calls()[i].a[0], 2u);
        EXPECT_EQ(pick.calls().back().a[2], c.selector) << c.coins[0];
    }
}

// The in-move tail: kind 92 also chooses when flag 2 is missing in the move's second part.
TEST_F(Kind92, InTheMovesSecondPartAMissingFlag2ChoosesAgain) {
    for (const auto* m : {&k91, &k92}) {
        // Loads over the kind 92 module that SetUp put in; the chooser is faked afterwards for the
        // module now under test.
        load(*m);
        Fake& chooser = fake(m->chooser);
        clean();
        // The value 4 has bit 2 clear, which is the missing flag. The bits 31 and 28 planted next
        // stand for being in the move and in its second part.
        mem().u16(planner_ + 0x9A, 4).u8(planner_ + 0xA8, 0);
        mem().u32(kOpponentSide + 0x38, 1u << 31 | 1u << 28);
        set_distance(25);
        run(m->second, planner_);
        // The setup is the same for both kinds, so the differing counts, 0 for 91 and 1 for 92,
        // come from the modules alone.
        EXPECT_EQ(chooser.count(), m == &k92 ? 1u : 0u) << m->kind;
    }
}

}  // namespace kind91_test
