// Kind 244 (code file 77): its Z run beyond 50 and for 20 frames after, its
// category-12 A press, its close branch from gauge 51 and the 11-frame wait.
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind244_test {

namespace m244 = game::kind_modules::kind244::vram;
namespace enc = game::encounter;

// Tests kind 244 at three levels: the driver's frames, the chooser's draws and the planner's
// second state. The driver rows pin the distance and gauge limits and the counters that carry over
// between frames in the driver's own memory. The chooser test replaces the random draw and the
// move choice with fakes, so that it can follow a draw to the category, the selector and the copy
// kept in the planner. The last test checks which flags survive a run and whether a new choice is
// made.
const gametest::ModuleUnderTest k244{244, 77, 0x8038DA90, m244::func_8038CFC0_13552D0, m244::func_8038CFF4_1355304,
                                     m244::func_8038D630_1355940, m244::func_8038D768_1355A78, m244::func_8038D7F0_1355B00};

class Kind244 : public gametest::ModuleFrames {
protected:
    void SetUp() override { load(k244); }
};

TEST_F(Kind244, DriverFrames) {
    // Puts the opponent in the second part of its own move (bits 31 and 28) with pattern 2 in the
    // field at bit 26, and preloads the held-frame count. The full gauge keeps the gauge limits
    // from deciding the row.
    const auto held = [&](uint32_t d, uint8_t frames) {
        set_gauge(kOpponentSide, 100);
        mem().u32(kOpponentSide + 0x38, 1u << 31 | 1u << 28 | 2u << 26).u8(d + 0xA8, frames);
    };
    // Reads the step 3 wait counter, which a row may preload to land next to the limit.
    const auto waited = [&](uint8_t n) {
        return [this, n](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x90), n) << w; };
    };
    const auto mode = [&](uint8_t n) {
        return [this, n](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x91), n) << w; };
    };
    // Reads the count back after the frame: 0 means the limit was passed and the count restarted,
    // while a value one above the preload means it is still running.
    const auto counted = [&](uint8_t n) {
        return [this, n](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0xA8), n) << w; };
    };
    // The counter is read as signed because it rests at -1 once spent, which would be 0xFFFF in an
    // unsigned comparison.
    const auto slow = [&](int16_t left) {
        return [this, left](uint32_t d, const char* w) { EXPECT_EQ(s16(d + 0x9A), left) << w; };
    };
    // The close branch is entered below 15 but left only beyond 20, so a distance between the two
    // keeps whichever branch is running. In step 1, +0x2FC of 5 has low bits 1 and gives R; the
    // wait counter starts at 7 there so that its reset to 0 shows. A preload of 10 makes the 11th
    // frame and moves to step 4, while 9 becomes 10 and waits. A held count of 21 is over the
    // limit of 20 and gives R, while 20 only becomes 21. The mode 2 row starts its wait at 0, so
    // the wait itself cannot end step 3.
    run_frames({
        {"beyond 50: Z, slowed 19", [&](uint32_t) { set_distance(50.5f); }, 0, 40, 0x2000, kSentinel, 0, 0, slow(19)},
        {"within 50, still slowed: Z", [&](uint32_t d) { set_distance(40); mem().u16(d + 0x9A, 5); }, 0, 40, 0x2000, kSentinel, 0, 0, slow(4)},
        {"slowing spent beyond 30: the long stick", [&](uint32_t) { set_distance(31); }, 0, 80, kSentinel, kSentinel, 0, 0, slow(-1)},
        {"slowing spent within 30: the half stick", [&](uint32_t) { set_distance(30); }, 0, 40, kSentinel, kSentinel, 0, 0, slow(-1)},
        {"category 12, full, facing, beyond 30: A, the mode cleared", [&](uint32_t d) { set_distance(31); set_gauge(kOpponentSide, 100); facing(true); mem().u8(kOpponentSide + 0x2D8, 12).u8(d + 0x91, 1); }, kNone, 0, kSentinel, 0x8000, 0, 0, mode(0)},
        {"category 12, full, facing, at 30: the half stick", [&](uint32_t) { set_distance(30); set_gauge(kOpponentSide, 100); facing(true); mem().u8(kOpponentSide + 0x2D8, 12); }, 0, 40, kSentinel, kSentinel, 0, 0, slow(-1)},
        {"below 15 at gauge 50: the far branch", [&](uint32_t) { set_distance(10); set_gauge(kOpponentSide, 50); }, 0, 40, kSentinel, kSentinel, 0, 0},
        {"below 15 at gauge 51: entered", [&](uint32_t) { set_distance(10); set_gauge(kOpponentSide, 51); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"at 15 at gauge 51: the far branch", [&](uint32_t) { set_distance(15); set_gauge(kOpponentSide, 51); }, 0, 40, kSentinel, kSentinel, 0, 0},
        {"engaged at 20: stays", [&](uint32_t d) { engage(d, 1); set_distance(20); set_gauge(kOpponentSide, 51); mem().u8(kOpponentSide + 0x2D8, 19); }, kNone, 0, kSentinel, kSentinel, 1, 4},
        {"engaged beyond 20: left", [&](uint32_t d) { engage(d, 1); set_distance(20.5f); set_gauge(kOpponentSide, 51); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"step 1, +0x2FC low bits 1: R, step 3, the wait from 0", [&](uint32_t d) { engage(d, 1); set_gauge(kOpponentSide, 51); mem().u8(kOpponentSide + 0x2FC, 5).u8(d + 0x90, 7); }, kNone, 0, kSentinel, 0x10, 1, 3, waited(0)},
        {"step 1 at gauge 71: the move's buttons", [&](uint32_t d) { engage(d, 1); set_gauge(kOpponentSide, 71); }, kNone, 0, 0x21, kSentinel, 1, 2, mode(1)},
        {"step 1 with category 19: step 4", [&](uint32_t d) { engage(d, 1); set_gauge(kOpponentSide, 51); mem().u8(kOpponentSide + 0x2D8, 19); }, kNone, 0, kSentinel, kSentinel, 1, 4},
        {"step 3: the 11th frame, step 4", [&](uint32_t d) { engage(d, 3); set_gauge(kOpponentSide, 51); mem().u8(d + 0x90, 10); }, kNone, 0, kSentinel, kSentinel, 1, 4, waited(0)},
        {"step 3: the 10th waits", [&](uint32_t d) { engage(d, 3); set_gauge(kOpponentSide, 51); mem().u8(d + 0x90, 9); }, kNone, 0, kSentinel, kSentinel, 1, 3, waited(10)},
        {"mode 2 does not force step 4", [&](uint32_t d) { engage(d, 3); set_gauge(kOpponentSide, 51); mem().u8(d + 0x91, 2).u8(d + 0x90, 0); }, kNone, 0, kSentinel, kSentinel, 1, 3},
        // Circling with mask 4: clock bit 2 set keeps the first direction, clear turns it half round.
        {"step 1 at gauge 70, clock 4: circles", [&](uint32_t d) { engage(d, 1); set_gauge(kOpponentSide, 70); mem().u32(d + 0x9C, 4); }, 0x800, 40, kSentinel, kSentinel, 1, 1},
        {"step 1 at gauge 70, clock 3: circles the other way", [&](uint32_t d) { engage(d, 1); set_gauge(kOpponentSide, 70); mem().u32(d + 0x9C, 3); }, 0x1800, 40, kSentinel, kSentinel, 1, 1},
        {"step 4 not facing, clock 4: circles", [&](uint32_t d) { engage(d, 4); set_gauge(kOpponentSide, 100); mem().u32(d + 0x9C, 4); }, 0x800, 40, kSentinel, kSentinel, 1, 4},
        // Its own held second part counted against a limit of 20: R on the 22nd frame.
        {"held 21 frames: R, the run ended", [&](uint32_t d) { engage(d, 1); held(d, 21); }, kNone, 0, kSentinel, 0x10, 1, 1, counted(0)},
        {"held 20 frames: counted on, the run ended", [&](uint32_t d) { engage(d, 1); held(d, 20); }, kNone, 0, kSentinel, kSentinel, 1, 1, counted(21)},
    });
}

// The chooser within 30: a draw of 5 below 3 plans category 0 with selector 1,
// 3 and 4 category 1 with a selector drawn of 2; beyond 30 move 1 of category 19.
TEST_F(Kind244, TheChooserDrawsCategory0ThreeTimesInFive) {
    // Answers are handed out in order, one per draw, and a draw past the end gets 0. The fake
    // holds this vector by reference, so refilling it in the loop changes what the next run sees.
    std::vector<uint32_t> answers;
    gametest::Fake& draw = fake(enc::vram::random_choice).does([&answers](uint8_t*, vuderu_context* c) {
        // The answer goes in r2, the register in which MIPS code returns its result.
        c->r2 = answers.empty() ? 0 : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
    });
    gametest::Fake& choose = fake(enc::vram::ai_choose_move);
    struct Case {
        float dist;
        uint32_t draw, second;
        uint8_t category, selector;
        bool chose;
    };
    // The draws 0 and 2 are the ends of the category 0 range, and 3 and 4 are those of category 1.
    // Distance 30 still draws, while 30.5 goes straight to category 19. The second value of 9
    // belongs to cases that should draw only once, and it lies outside a draw of two.
    const Case cases[] = {
        {30.0f, 0, 9, 0, 1, true}, {30.0f, 2, 9, 0, 1, true}, {30.0f, 3, 1, 1, 1, true},
        {10.0f, 4, 0, 1, 0, true}, {30.5f, 0, 0, 19, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dist << " draw " << c.draw);
        clean();
        answers = {c.draw, c.second};
        // Both fakes keep counting across the loop, so each case compares against its own starting
        // counts; draws is also the index of this case's first recorded draw.
        const std::size_t draws = draw.count(), chosen = choose.count();
        set_distance(c.dist);
        // A marker in the move byte: with the move choice faked it stays in place, and finding it
        // in the planner shows that the byte was copied from here.
        mem().u8(kOpponentSide + 0x2D9, 0x55);
        run(k244.chooser, planner_, kOpponentSide, kPlayerSide);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), c.category);
        EXPECT_EQ(mem().u8(planner_ + 0xA1), c.category) << "the plan kept";
        // Beyond 30 the chooser writes move 1 itself, so the planner's copy must be 1 and not the
        // marker.
        EXPECT_EQ(mem().u8(planner_ + 0xA2), c.chose ? 0x55u : 1u);
        // The direct plan must not call the move choice, and the case ends here because the checks
        // below index a recorded draw.
        if (!c.chose) {
            EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), 1u);
            EXPECT_EQ(choose.count(), chosen);
            continue;
        }
        // An assertion that stops the test, since the next line would otherwise read past the
        // recorded calls.
        ASSERT_GT(draw.count(), draws);
        EXPECT_EQ(draw.calls()[draws].a[0], 5u) << "one draw of five";
        // Category 1 takes a second draw of two, whose answer is passed on as the selector: 3 then
        // 1 gives selector 1, and 4 then 0 gives selector 0. Category 0 stops after one draw with
        // a fixed selector of 1.
        if (c.category == 1) {
            ASSERT_EQ(draw.count(), draws + 2);
            EXPECT_EQ(draw.calls()[draws + 1].a[0], 2u);
        } else {
            EXPECT_EQ(draw.count(), draws + 1);
        }
        ASSERT_EQ(choose.count(), chosen + 1);
        EXPECT_EQ(choose.calls().back().a[0], planner_);
        EXPECT_EQ(choose.calls().back().a[1], kOpponentSide);
        EXPECT_EQ(choose.calls().back().a[2], c.selector);
    }
}

// The second state past its opening: the foe's stance answered once (flag 8),
// in its own move a choice when flag 2 (bit 28 clear) or 4 (bit 28 set) is
// missing, beyond 30 with no flags and the foe's byte +0x396 clear the far
// plan (0x100), at 25 or less the far plan dropped, out of the move flags 2
// and 4 ending with P+0x92 from P+0x93, flag 8 cleared once the stance is over.
TEST_F(Kind244, SecondStateFlags) {
    // The foe's byte +0x396 is 0 but in the one row that sets it (and clears it after).
    mem().u8(kPlayerSide + 0x396, 0);
    const auto foe_byte = [this] { mem().u8(kPlayerSide + 0x396, 1); };
    // Stands in for p92(5) in this row, since it must also reset the byte before the later rows
    // run.
    const auto foe_byte_after = [this](const char* w) {
        EXPECT_EQ(mem().u8(planner_ + 0x92), 5u) << w;
        mem().u8(kPlayerSide + 0x396, 0);
    };
    // Most rows sit at 28, between the limits of 25 and 30, so neither far rule interferes. Flags
    // 0x106 become 0, so leaving the move drops the far plan along with 2 and 4. At 25, 0x108
    // becomes 0x8: the far plan is dropped and flag 8 stays for that run, even with the stance
    // over. At 30.5 a flag of 8 is cleared without setting 0x100, because the far plan needs the
    // flags empty at the start.
    run_plan_steps({
        {"the foe's stance, no flag 8: chosen", 28.0f, 0, 1u << 19, 0, 0, 1, nullptr, p92(5)},
        {"the foe's stance with flag 8: nothing", 28.0f, 0, 1u << 19, 0x8, 0x8, 0, nullptr, p92(5)},
        {"in its move without flag 2: chosen", 28.0f, 1u << 31, 0, 0x4, 0x4, 1, nullptr, p92(5)},
        {"in its move with flag 2: nothing", 28.0f, 1u << 31, 0, 0x2, 0x2, 0, nullptr, p92(5)},
        {"in its second part without flag 4: chosen", 28.0f, 1u << 31 | 1u << 28, 0, 0x2, 0x2, 1, nullptr, p92(5)},
        {"held (bit 30) without flag 2: not its move, nothing", 28.0f, 1u << 30, 0, 0, 0, 0, nullptr, p92(5)},
        {"held (bit 30) with flags 2 and 4: out of its move", 28.0f, 1u << 30, 0, 0x6, 0, 1, nullptr, p92(9)},
        {"at 25, no flags: nothing", 25.0f, 0, 0, 0, 0, 0, nullptr, p92(5)},
        {"beyond 30, no flags: the far plan", 30.5f, 0, 0, 0, 0x100, 1, nullptr, p92(5)},
        {"at 30: nothing", 30.0f, 0, 0, 0, 0, 0, nullptr, p92(5)},
        {"beyond 30, the foe's byte set: nothing", 30.5f, 0, 0, 0, 0, 0, foe_byte, foe_byte_after},
        {"beyond 30 with a flag: no far plan", 30.5f, 0, 0, 0x8, 0, 1, nullptr, p92(5)},
        {"at 25 with the far plan: dropped", 25.0f, 0, 0, 0x108, 0x8, 1, nullptr, p92(5)},
        {"at 25.5 with the far plan: kept", 25.5f, 0, 0, 0x100, 0x100, 0, nullptr, p92(5)},
        {"out of its move with flags 2 and 4: cleared, +0x93 copied", 28.0f, 0, 0, 0x106, 0, 1, nullptr, p92(9)},
        {"flag 8 after the stance: cleared", 28.0f, 0, 0, 0x9, 0x1, 1, nullptr, p92(5)},
    });
}

}  // namespace kind244_test
