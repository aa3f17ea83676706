// Kind 49 (code file 95): the engagement by planned category inside 10 units
// (kept at 15, left beyond it with the 30-frame pause), its four steps; the
// run-in with Z for 30 frames after the foe was beyond 60 and the half stick
// within 20 below foe action index 21; the back-off within 25 (all ways
// blocked: at the foe); the ranged strike; the chooser's far moves by +0xA6;
// the second state's replans; a missing foe actor read as index 255.
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind49_test {

namespace m49 = game::kind_modules::kind49::vram;
namespace ev = game::encounter::vram;
namespace enc = game::encounter;
using gametest::Fake;

const gametest::ModuleUnderTest k49{49, 95, 0x8038E120, m49::func_8038CFC0_13627D0, m49::func_8038CFF4_1362804,
                                    m49::func_8038DB8C_136339C, m49::func_8038DDC0_13635D0, m49::func_8038DE50_1363660};
// Address of a made-up actor in the fake memory, linked to the foe at +0x5C so that the driver
// finds a nonzero link.
constexpr uint32_t kActor = 0x80331000;

class Kind49 : public gametest::ModuleFrames {
protected:
    // The link is written once here and not per case. The index 20 is the largest that still
    // allows the half stick near the foe, since 21 already gives the long one.
    void SetUp() override {
        load(k49);
        mem().u32(player() + 0x5C, kActor).u32(kActor + 0x1C, 0x80201234);
        index_ = &fake(ev::state_routine_list_index).returns({20});
    }
    // Sets distance, planned category, gauge and step, and puts the blocked ways and the index
    // back to their defaults. A row that changes either must therefore do so after this call. It
    // does not touch the engaged byte, which `engaged` sets.
    void at(float dist, uint8_t category, int16_t g = 0, uint8_t step = 0) {
        set_distance(dist);
        mem().u8(kOpponentSide + 0x2D8, category).u8(driver_ + 0x92, step);
        set_gauge(kOpponentSide, g);
        blocked = nullptr;
        index_->returns({20});
    }
    // The byte at +0x95 says the driver is engaged, and the step only counts as an engagement step
    // with it set. Call it after `at`, whose default step of 0 would otherwise overwrite the step
    // given here.
    void engaged(uint8_t step) { mem().u8(driver_ + 0x95, 1).u8(driver_ + 0x92, step); }
    // Checks the two countdowns of the driver: the pause at +0x98 and the slowed run-in at +0x9A.
    // The second is read signed because it rests at -1, which an unsigned read would show as
    // 65535.
    std::function<void(uint32_t, const char*)> words(uint16_t pause, int16_t slow) {
        return [this, pause, slow](uint32_t d, const char* w) {
            EXPECT_EQ(mem().u16(d + 0x98), pause) << w;
            EXPECT_EQ(s16(d + 0x9A), slow) << w;
        };
    }
    // Set in `SetUp` and used by `at`, so a test can change the index without looking the fake up
    // again.
    Fake* index_ = nullptr;
};

// The rows follow the driver from the run-in through the engagement to its end. The columns are
// those of kind 46: heading, stick length, two button words, engaged byte, step.
TEST_F(Kind49, DriverFrames) {
    const auto hold = [&](uint8_t n) {
        return [this, n](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x90), n) << w; };
    };
    // Writes the combatant's own state word, where bit 31 means in its move. The capture by
    // reference is sound because the rows run inside this call of `run_frames`, while the lambda
    // still exists.
    const auto move = [&](uint32_t bits) { mem().u32(kOpponentSide + 0x38, bits); };
    // Backing off probes straight away (0x1000) first, then 0x800, then 0x1800, and heads for the
    // foe when all three are blocked; the `blocked` lambdas count their own calls to fail just the
    // first one or two. Engaging needs less than 10 units but holds to 15, so the driver does not
    // flicker at the edge. Beyond 60 the slowed count starts at 30 and reads 29 after the frame;
    // from 0 it falls to -1 and the long stick returns. In step 1 a gauge of 70 circles and 71
    // presses the buttons.
    run_frames({
        {"9.9, category 2: engaged", [&](uint32_t) { at(9.9f, 2); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"10, category 1: runs in, the half stick", [&](uint32_t) { at(10.0f, 1); }, 0, 40, kSentinel, kSentinel, 0, 0, words(0, -1)},
        {"9, category 3: backs off", [&](uint32_t) { at(9.0f, 3); }, 0x1000, 80, kSentinel, kSentinel, 0, 0},
        {"backing off, the first way blocked", [&](uint32_t) { at(9.0f, 3); blocked = [n = 0](const Probe&) mutable { return n++ == 0; }; }, 0x800, 80, kSentinel, kSentinel, 0, 0},
        {"backing off, two blocked", [&](uint32_t) { at(9.0f, 3); blocked = [n = 0](const Probe&) mutable { return n++ < 2; }; }, 0x1800, 80, kSentinel, kSentinel, 0, 0},
        {"backing off, all blocked: at the foe", [&](uint32_t) { at(25.0f, 11); blocked = [](const Probe&) { return true; }; }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"25.5, category 11, full, facing: A and the pause", [&](uint32_t d) { at(25.5f, 11, 100); facing(true); mem().u8(d + 0x91, 1); }, kNone, 0, kSentinel, 0x8000, 0, 0, words(30, 0)},
        {"25.5, category 11: circles", [&](uint32_t) { at(25.5f, 11); }, 0x1000 + 0x800, 40, kSentinel, kSentinel, 0, 0},
        {"the pause counted, nothing else", [&](uint32_t d) { at(30.0f, 0); mem().u16(d + 0x98, 3); }, kNone, 0, kSentinel, kSentinel, 0, 0, words(2, 0)},
        {"beyond 60: Z, the half stick, slowed 29 on", [&](uint32_t) { at(60.5f, 0); }, 0, 40, 0x2000, kSentinel, 0, 0, words(0, 29)},
        {"at 60, slowed at 0: the long stick, -1", [&](uint32_t) { at(60.0f, 8); }, 0, 80, kSentinel, kSentinel, 0, 0, words(0, -1)},
        {"at 20, index 21: the long stick", [&](uint32_t) { at(20.0f, 0); index_->returns({21}); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"at 20.5: the long stick", [&](uint32_t) { at(20.5f, 0); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"engaged at 15: kept, the open foe's A", [&](uint32_t) { at(15.0f, 0, 100, 1); engaged(1); set_status(kPlayerSide, 2u << 25); }, kNone, 0, kSentinel, 0x8000, 1, 1},
        {"engaged beyond 15: left, paused", [&](uint32_t) { at(15.5f, 0, 0, 2); engaged(2); }, kNone, 0, kSentinel, kSentinel, 0, 0, words(30, 0)},
        {"the foe's stance, +0x312 at 10: the steps", [&](uint32_t) { at(5.0f, 0, 100, 1); engaged(1); set_status(kPlayerSide, 1u << 19); mem().u16(kPlayerSide + 0x312, 10); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"step 1, field 1 with 70: R, step 3", [&](uint32_t d) { at(5.0f, 0, 70, 1); engaged(1); mem().u8(kOpponentSide + 0x2FC, 1).u8(d + 0x90, 9); }, kNone, 0, kSentinel, 0x10, 1, 3, hold(0)},
        {"step 1, field 1 with 69: circles", [&](uint32_t) { at(5.0f, 0, 69, 1); engaged(1); mem().u8(kOpponentSide + 0x2FC, 5); }, 0x1800, 40, kSentinel, kSentinel, 1, 1},
        {"step 1, 70: circles", [&](uint32_t) { at(5.0f, 0, 70, 1); engaged(1); }, 0x1800, 40, kSentinel, kSentinel, 1, 1},
        {"step 1, 71: the buttons", [&](uint32_t d) { at(5.0f, 0, 71, 1); engaged(1); mem().u8(d + 0x91, 0); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"mode 2: step 4", [&](uint32_t d) { at(5.0f, 0, 0, 1); engaged(1); mem().u8(d + 0x91, 2); }, 0x1800, 40, kSentinel, kSentinel, 1, 4},
        {"step 2, in its move, taken 0: step 1", [&](uint32_t) { at(5.0f, 0, 0, 2); engaged(2); move(1u << 31 | 1u << 29); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"step 2, taken 1, in its move: step 3", [&](uint32_t) { at(5.0f, 0, 0, 2); engaged(2); move(1u << 31 | 1u << 29); mem().u8(kOpponentSide + 0x32, 0x21); }, kNone, 0, kSentinel, kSentinel, 1, 3},
        {"step 2, taken 2: step 4", [&](uint32_t) { at(5.0f, 0, 0, 2); engaged(2); mem().u8(kOpponentSide + 0x32, 0x22); }, kNone, 0, kSentinel, kSentinel, 1, 4},
        {"step 3, the wait at 30: on", [&](uint32_t d) { at(5.0f, 0, 0, 3); engaged(3); move(1u << 31 | 1u << 29); mem().u8(d + 0x90, 30); }, kNone, 0, kSentinel, kSentinel, 1, 3, hold(31)},
        {"step 3, the wait at 31: step 4", [&](uint32_t d) { at(5.0f, 0, 0, 3); engaged(3); move(1u << 31 | 1u << 29); mem().u8(d + 0x90, 31); }, kNone, 0, kSentinel, kSentinel, 1, 4, hold(0)},
        {"step 3 out of its move: step 1", [&](uint32_t) { at(5.0f, 0, 0, 3); engaged(3); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"step 3 out of its move, status bit 24: kept", [&](uint32_t) { at(5.0f, 0, 0, 3); engaged(3); set_status(kOpponentSide, 1u << 21 | 1u << 24); }, kNone, 0, kSentinel, kSentinel, 1, 3},
        {"step 4, full, facing: A", [&](uint32_t d) { at(5.0f, 0, 100, 4); engaged(4); facing(true); mem().u8(d + 0x91, 1); }, kNone, 0, kSentinel, 0x8000, 1, 4,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x91), 0u) << w; }},
        {"step 4, category 8... not facing: circles", [&](uint32_t) { at(5.0f, 8, 100, 4); engaged(4); }, 0x1800, 40, kSentinel, kSentinel, 1, 4},
        {"phase 9: pause, engagement and step dropped", [&](uint32_t d) { at(5.0f, 0, 0, 3); engaged(3); mem().u16(d + 0x98, 7).u8(enc::kPhase, 9); }, kNone, 0, kSentinel, kSentinel, 0, 0,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u16(d + 0x98), 0u) << w; mem().u8(enc::kPhase, 5); }},
    });
}

TEST_F(Kind49, TheChooserTakesItsFarMoves) {
    Fake& draw = fake(ev::random_choice);
    Fake& pick = fake(ev::ai_choose_move);
    // `a6` is the byte at +0xA6 of the combatant that tells which far moves are done. Here it is
    // an input only; the test does not check it afterwards. `p92` is the expected byte at +0x92 of
    // the planner.
    struct Case {
        const char* what;
        int16_t vitality;
        float dist;
        uint8_t a6;
        uint32_t draw;
        uint8_t category, move, p92;
        uint16_t flags;
        std::size_t picks;
    };
    // Bit 1 stands for move 30, bit 4 for 31 and bit 0x10 for 32, and the lowest clear one is
    // taken: 0x11 lacks 4, so it gives 31. With 0x15 all are done and the draw decides: 3 gives
    // move 28 and writes 3 to +0x92, 4 gives move 29 and writes 4.
    const Case cases[] = {
        {"low: move 4", 19, 30.0f, 0, 0, 11, 4, 7, 0x20, 0},
        {"at 25: the coin's category", 100, 25.0f, 0, 1, 1, 3, 1, 0, 1},
        {"beyond 25, none: 30", 100, 25.5f, 0, 0, 11, 30, 7, 0x100, 0},
        {"bit 1: 31", 100, 25.5f, 0x01, 0, 11, 31, 7, 0x100, 0},
        {"bits 1, 4: 32", 100, 25.5f, 0x05, 0, 11, 32, 7, 0x100, 0},
        {"bits 1, 0x10: 31", 100, 25.5f, 0x11, 0, 11, 31, 7, 0x100, 0},
        {"all, draw 3: category 12, 28", 100, 25.5f, 0x15, 3, 12, 28, 3, 0x100, 0},
        {"all, draw 4: 29", 100, 25.5f, 0x15, 4, 12, 29, 4, 0x100, 0},
    };
    for (const Case& c : cases) {
        clean();
        draw.returns({c.draw});
        set_vitality(kOpponentSide, 100, c.vitality);
        // The 7 at +0x92 marks the byte as untouched: the low and the single far moves must leave
        // it, while the coin and category 12 overwrite it.
        mem().u8(planner_ + 0xA0, 1).u16(planner_ + 0x9A, 0).u8(planner_ + 0x92, 7).u8(kOpponentSide + 0xA6, c.a6);
        set_distance(c.dist);
        const std::size_t before = pick.count();
        run(k49.chooser, planner_, kOpponentSide, kPlayerSide);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), c.category) << c.what;
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), c.move) << c.what;
        EXPECT_EQ(mem().u8(planner_ + 0x92), c.p92) << c.what;
        EXPECT_EQ(mem().u16(planner_ + 0x9A), c.flags) << c.what;
        EXPECT_EQ(mem().u8(planner_ + 0xA1), c.category) << c.what;
        EXPECT_EQ(pick.count() - before, c.picks) << c.what;
    }
    // The foe's stance: the random list, the flags set to 8.
    clean();
    // Starts with two other flags set, so the 8 expected below proves that the word is replaced;
    // adding the bit would give 0x109.
    mem().u16(planner_ + 0x9A, 0x101);
    set_status(kPlayerSide, 1u << 19);
    run(k49.chooser, planner_, kOpponentSide, kPlayerSide);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 8u);
}

TEST_F(Kind49, SecondStateReplans) {
    // As a fake the chooser only counts calls, so flags it would set itself stay out of the
    // results.
    Fake& chooser = fake(k49.chooser);
    fake(ev::ai_direction_mask_changed).returns({0});
    struct Step {
        const char* what;
        float dist;
        uint32_t foe_status, own_state;
        uint16_t flags, flags_after;
        std::size_t chosen;
    };
    // Flag 8 marks a plan made for the foe's stance. While the stance lasts it holds the plan, and
    // once the stance is over the whole word goes, 0x108 to 0, even in its own move (0x10A to 0).
    // The far flag alone is dropped at 20, 0x120 to 0x20, so the low plan's mark survives. At 22
    // units distance causes no replan.
    const Step steps[] = {
        {"the foe's stance, no flag 8: chosen", 22.0f, 1u << 19, 0, 0x100, 0x100, 1},
        {"the foe's stance with flag 8: kept", 22.0f, 1u << 19, 0, 0x8, 0x8, 0},
        {"beyond 25, no flags: chosen", 25.5f, 0, 0, 0, 0, 1},
        {"beyond 25, the far plan: kept", 25.5f, 0, 0, 0x100, 0x100, 0},
        {"at 20 with the far plan: dropped", 20.0f, 0, 0, 0x120, 0x20, 1},
        {"out of its move, flag 2: cleared", 22.0f, 0, 0, 0x102, 0, 1},
        {"in its move without flag 2: chosen", 22.0f, 0, 1u << 31, 0x100, 0x100, 1},
        {"in its move, bit 28, flag 4: kept", 22.0f, 0, 1u << 31 | 1u << 28, 0x104, 0x104, 0},
        {"the stance over, flag 8: cleared", 22.0f, 0, 0, 0x108, 0, 1},
        {"in its move, flag 2 and 8, the stance over: cleared", 22.0f, 0, 1u << 31, 0x10A, 0, 1},
    };
    for (const Step& k : steps) {
        clean();
        set_distance(k.dist);
        set_status(kPlayerSide, k.foe_status);
        mem().u32(kOpponentSide + 0x38, k.own_state);
        mem().u16(planner_ + 0x9A, k.flags).u8(planner_ + 0xA8, 0);
        const std::size_t before = chooser.count();
        run(k49.second, planner_);
        EXPECT_EQ(chooser.count() - before, k.chosen) << k.what;
        EXPECT_EQ(mem().u16(planner_ + 0x9A), k.flags_after) << k.what;
    }
}

// A foe combatant whose linked actor is 0: reported at most once, read as
// index 255 (the long stick at 20), the routine list index never asked.
TEST_F(Kind49, AMissingLinkedActorOfTheFoeReadsIndex255) {
    // Breaks the link that `SetUp` made. The test relies on `clean` leaving it at 0.
    mem().u32(player() + 0x5C, 0);
    clean();
    // At 20 units the index alone decides the stick: 20 gives 40, and 21 or more gives 80. The
    // fake would answer 20, so a stick of 80 can only come from the substituted 255.
    at(20.0f, 0);
    index_->returns({20});
    const std::size_t before = index_->count();
    ::testing::internal::CaptureStderr();
    run(k49.main, driver_);
    // The second frame meets the same missing link, which shows that the report is not repeated.
    run(k49.main, driver_);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("(0x8038CFF4): the combatant's linked actor (+0x5C) is 0x00000000"), std::string::npos) << err;
    // The first and the last match at the same place mean a single report. This needs the check
    // before it, because with no match at all both searches would return `npos` and compare equal.
    EXPECT_EQ(err.find("linked actor"), err.rfind("linked actor")) << "once: " << err;
    EXPECT_EQ(index_->count(), before);
    // The stick words at +6 and +8 must be the full length of 80 straight at the foe, as for an
    // index of 21 or more.
    EXPECT_EQ(pad_s16(kPad, 6), stick_x(toward_, 80));
    EXPECT_EQ(pad_s16(kPad, 8), stick_y(toward_, 80));
}

}  // namespace kind49_test
