// Kind 285 (code file 97): the walk with Z from 450 and A every 100 frames
// from 500, the engagement within 30 (kept at 40) whatever the action kind;
// the planner's plan (by the facing along its axis), wait and phase-6 hold
// states; the hook's four sectors.
#include "game/encounter/encounter_records.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "game/vram/state.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind285_test {

namespace m285 = game::kind_modules::kind285::vram;
namespace ev = game::encounter::vram;
namespace enc = game::encounter;
using gametest::Fake;

// The tests reach the kind's routines through this record, and a few states that have no use as a
// named field are called by their symbol instead. The chooser hands over to func_8038D420_1364AB0,
// the wait, which goes back to func_8038D2C0_1364950 to plan or on to func_8038D4D8_1364B68 to
// hold.
const gametest::ModuleUnderTest k285{285, 97, 0x8038D670, m285::func_8038CFC0_1364650, m285::func_8038CFF4_1364684,
                                     m285::func_8038D2C0_1364950, m285::func_8038D28C_136491C, m285::func_8038D420_1364AB0};

class Kind285 : public gametest::ModuleFrames {
protected:
    void SetUp() override { load(k285); }
    // Facing is not set here, so a row that needs it calls facing(true) itself. A gauge left out
    // is 0, below the 450 at which Z begins.
    void at(float dist, int16_t g = 0) {
        set_distance(dist);
        set_gauge(kOpponentSide, g);
    }
};

// A row gives a setup run with the driver's address, then the expected stick angle and length
// (kNone and 0 for no stick), two button words with kSentinel where no press is expected, the
// engaged flag, the step and an optional extra check. The thresholds are pinned from both sides:
// 30 does not engage and 29.9 does, 40 keeps the engagement and 40.5 ends it.
TEST_F(Kind285, DriverFrames) {
    // The returned check runs after this call has ended, so it copies n instead of referring to
    // the parameter.
    const auto delay = [&](uint8_t n) {
        return [this, n](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x90), n) << w; };
    };
    // The delay byte at +0x90 spaces out the A presses. A press needs it at 0 and stores 99, and a
    // facing frame at 500 only counts it down, as 5 to 4, so the next press comes on the 100th
    // frame after the last. The phase 9 row also expects +0x98 to be cleared, and its check puts
    // phase 5 back.
    run_frames({
        {"at 30, 449: the half stick", [&](uint32_t) { at(30.0f, 449); facing(true); }, 0, 40, kSentinel, kSentinel, 0, 0},
        {"450: Z", [&](uint32_t) { at(31.0f, 450); facing(true); }, 0, 40, 0x2000, kSentinel, 0, 0},
        {"499 facing: no A", [&](uint32_t) { at(31.0f, 499); facing(true); }, 0, 40, 0x2000, kSentinel, 0, 0, delay(0)},
        {"500 facing: A, the delay at 99", [&](uint32_t) { at(31.0f, 500); facing(true); }, 0, 40, 0x2000, 0x8000, 0, 0, delay(99)},
        {"500 facing, the delay at 5: counted", [&](uint32_t d) { at(31.0f, 500); facing(true); mem().u8(d + 0x90, 5); }, 0, 40, 0x2000, kSentinel, 0, 0, delay(4)},
        {"500 not facing: no A", [&](uint32_t) { at(31.0f, 500); }, 0, 40, 0x2000, kSentinel, 0, 0},
        {"29.9: engaged", [&](uint32_t) { at(29.9f); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"the action kind 1 too", [&](uint32_t) { at(29.9f); set_status(kOpponentSide, 1u << 21 | 1u << 25); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"engaged at 40, 100 facing: A", [&](uint32_t d) { at(40.0f, 100); facing(true); engage(d, 1); }, kNone, 0, kSentinel, 0x8000, 1, 1},
        {"engaged, 99: nothing", [&](uint32_t d) { at(20.0f, 99); facing(true); engage(d, 1); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"engaged beyond 40: left", [&](uint32_t d) { at(40.5f, 100); facing(true); engage(d, 1); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"phase 9: dropped", [&](uint32_t d) { at(20.0f); engage(d, 1); mem().u16(d + 0x98, 3).u8(enc::kPhase, 9); }, kNone, 0, kSentinel, kSentinel, 0, 0,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u16(d + 0x98), 0u) << w; mem().u8(enc::kPhase, 5); }},
    });
}

TEST_F(Kind285, PlannerPlansWaitsAndHolds) {
    // The planner's facing is this fake's answer, 1 or 0, while the driver rows set theirs with
    // facing(). Both fakes are fetched once and given new answers for each case.
    Fake& facing_axis = fake(ev::combatant_facing_axis);
    Fake& draw = fake(game::vram::random_number);
    // The first three numbers are inputs: the axis answer, the random draw and the foe's halfword
    // at +0x9E. The rest is expected: category and move at +0x2D8 and +0x2D9, the planner's byte
    // at +0x92 and its flags at +0x9A.
    struct Case {
        const char* what;
        uint32_t facing, draw;
        uint16_t foe_9e;
        uint8_t category, move, p92;
        uint16_t flags;
    };
    // When facing, the draw picks the move of category 19: 0 gives 5, 1 gives 4 and 2 gives 7, but
    // a nonzero foe +0x9E turns the 7 into 5. When not facing the plan is 1 / 36.
    for (const Case& c : {Case{"facing, 0: 19 / 5", 1, 0, 0, 19, 5, 0, 0x80}, Case{"facing, 1: 4", 1, 1, 0, 19, 4, 0, 0x80},
                          Case{"facing, 2: 7", 1, 2, 0, 19, 7, 0, 0x80}, Case{"facing, 2, foe +0x9E: 5", 1, 2, 1, 19, 5, 0, 0x80},
                          Case{"not facing: 1 / 36", 0, 0, 0, 1, 36, 1, 0}}) {
        clean();
        facing_axis.returns({c.facing});
        draw.returns({c.draw});
        // Flags and the word at +0x2D4 start at 0, so a 0x80 or an address found afterwards was
        // written by this run.
        mem().u16(kPlayerSide + 0x9E, c.foe_9e).u16(planner_ + 0x9A, 0).u32(kOpponentSide + 0x2D4, 0);
        run(k285.chooser, planner_);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), c.category) << c.what;
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), c.move) << c.what;
        EXPECT_EQ(mem().u8(planner_ + 0x92), c.p92) << c.what;
        EXPECT_EQ(mem().u16(planner_ + 0x9A), c.flags) << c.what;
        // The planner keeps its own copy of the move at +0xA2, next to the category at +0xA1 that
        // the hold state restores from.
        EXPECT_EQ(mem().u8(planner_ + 0xA2), c.move) << c.what;
        // Only the plan made while not facing stores an address here; the facing plans leave the
        // 0.
        EXPECT_EQ(mem().u32(kOpponentSide + 0x2D4), c.facing ? 0u : 0x80184690u) << c.what;
        EXPECT_EQ(state_of(planner_), m285::func_8038D420_1364AB0) << c.what;
    }
    // The wait: plans again when the facing disagrees with the last plan's flag, holds in phase 6.
    struct Wait {
        const char* what;
        uint32_t facing;
        uint16_t flags, flags_after;
        uint8_t phase;
        uint32_t next;
    };
    // From 0x81 only bit 0x80 goes and 1 stays. The last row would also be a mismatch, yet its
    // 0x80 survives, so phase 6 is tested before the facing.
    for (const Wait& w : {Wait{"facing, flag set: stays", 1, 0x80, 0x80, 5, m285::func_8038D420_1364AB0},
                          Wait{"facing, no flag: plans", 1, 0, 0, 5, m285::func_8038D2C0_1364950},
                          Wait{"not facing, flag: cleared, plans", 0, 0x81, 1, 5, m285::func_8038D2C0_1364950},
                          Wait{"not facing, no flag: stays", 0, 0, 0, 5, m285::func_8038D420_1364AB0},
                          Wait{"phase 6: the hold", 0, 0x80, 0x80, 6, m285::func_8038D4D8_1364B68}}) {
        clean();
        facing_axis.returns({w.facing});
        mem().u16(planner_ + 0x9A, w.flags).u8(enc::kPhase, w.phase);
        // The state is set first because the rows that stay expect to read back this same state,
        // which the routine does not have to write.
        run(game::vram::object_set_state, planner_, m285::func_8038D420_1364AB0);
        run(m285::func_8038D420_1364AB0, planner_);
        EXPECT_EQ(state_of(planner_), w.next) << w.what;
        EXPECT_EQ(mem().u16(planner_ + 0x9A), w.flags_after) << w.what;
        mem().u8(enc::kPhase, 5);
    }
    // The hold: flags cleared; in phase 5 its own side acting plans, the other side acting restores the plan.
    struct Hold {
        const char* what;
        uint8_t phase, acting;
        uint32_t next;
        uint8_t category;
    };
    // Flags end at 0 in each row, even while held. After the plan is restored, the wait therefore
    // plans anew if the combatant is facing and stays if it is not.
    for (const Hold& h : {Hold{"phase 6: held", 6, 1, m285::func_8038D4D8_1364B68, 9},
                          Hold{"phase 5, own side acting: plans", 5, 1, m285::func_8038D2C0_1364950, 9},
                          Hold{"phase 5, the other side: the plan restored", 5, 0, m285::func_8038D420_1364AB0, 19}}) {
        clean();
        mem().u16(planner_ + 0x9A, 0x80).u8(planner_ + 0xA1, 19).u8(planner_ + 0xA2, 7).u8(kOpponentSide + 0x2D8, 9);
        mem().u8(enc::kPhase, h.phase).u8(enc::kActingSide, h.acting);
        run(game::vram::object_set_state, planner_, m285::func_8038D4D8_1364B68);
        run(m285::func_8038D4D8_1364B68, planner_);
        EXPECT_EQ(state_of(planner_), h.next) << h.what;
        EXPECT_EQ(mem().u16(planner_ + 0x9A), 0u) << h.what;
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), h.category) << h.what;
        mem().u8(enc::kPhase, 5);
    }
}

TEST_F(Kind285, TheHookSortsTheOpponentsHeadingIntoFourSectors) {
    // These are scratch records for the pointer chain the hook follows: 0x801BC038, the reference,
    // the combatant, its part at +0x24, the state record at +0x2C, and there the heading at +0x12.
    constexpr uint32_t kMenu = 0x80300000, kRef = 0x80300100, kCombatant = 0x80300200, kPart = 0x80300300,
                       kState = 0x80300400;
    mem().u32(0x801BC038, kRef).u32(kRef, kCombatant).u32(kCombatant + 0x24, kPart).u32(kPart + 0x2C, kState);
    // A nonzero axis shows that the hook measures the heading relative to it: for 1023 the record
    // holds 1279, and the answer is still that of 1023.
    mem().u16(enc::kEncounterAxis, 0x100);
    // The mark and move values equal to the planted 9, 9 and 3 mean that the hook left that byte
    // alone.
    struct Case {
        uint32_t g;
        uint8_t result, mark_a, mark_b, move;
    };
    // The values are the sector edges, with 8192 to a full turn. From 6145 through 0 to 1023 the
    // answer is 3, and from 3073 to 5119 it is 4; both set only the opponent's mark. The other two
    // sectors answer 2, clear both marks and choose the move: 6 from 1024 to 3072, 2 from 5120 to
    // 6144.
    for (const Case& c : {Case{1023, 3, 1, 9, 3}, Case{6145, 3, 1, 9, 3}, Case{1024, 2, 0, 0, 6}, Case{3072, 2, 0, 0, 6},
                          Case{3073, 4, 1, 9, 3}, Case{5119, 4, 1, 9, 3}, Case{5120, 2, 0, 0, 2}, Case{6144, 2, 0, 0, 2}}) {
        mem().u16(kState + 0x12, static_cast<uint16_t>(c.g + 0x100));
        mem().u8(kOpponentSide + 0x393, 9).u8(kPlayerSide + 0x393, 9).u8(kOpponentSide + 0x2D9, 3).u8(kMenu + 0xA5, 9);
        run(m285::func_8038D584_1364C14, kMenu, kOpponentSide);
        EXPECT_EQ(mem().u8(kMenu + 0xA5), c.result) << c.g;
        EXPECT_EQ(mem().u8(kOpponentSide + 0x393), c.mark_a) << c.g;
        EXPECT_EQ(mem().u8(kPlayerSide + 0x393), c.mark_b) << c.g;
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), c.move) << c.g;
    }
}

// A 0 anywhere in the chain from 0x801BC038 to the heading (the console would
// fault on it) is reported once and the hook answers nothing.
TEST_F(Kind285, TheHooksChainWithAZeroWordIsReportedOnceAndAnswersNothing) {
    constexpr uint32_t kMenu = 0x80300000, kRef = 0x80300100, kCombatant = 0x80300200, kPart = 0x80300300,
                       kState = 0x80300400;
    struct Link {
        const char* what;
        uint32_t at;
    };
    ::testing::internal::CaptureStderr();
    // Each pass rebuilds the whole chain and then zeroes one word, so the links are tested one at
    // a time.
    for (const Link& l : {Link{"0x801BC038", 0x801BC038}, Link{"the combatant word", kRef},
                          Link{"the first part", kCombatant + 0x24}, Link{"the state record", kPart + 0x2C}}) {
        mem().u32(0x801BC038, kRef).u32(kRef, kCombatant).u32(kCombatant + 0x24, kPart).u32(kPart + 0x2C, kState);
        // With an intact chain 2000 would answer 2, clear both marks and set move 6, so all four
        // planted bytes would change. That they stay shows the hook stopped at the zero.
        mem().u16(kState + 0x12, 2000).u16(enc::kEncounterAxis, 0);
        mem().u32(l.at, 0);
        mem().u8(kOpponentSide + 0x393, 9).u8(kPlayerSide + 0x393, 9).u8(kOpponentSide + 0x2D9, 3).u8(kMenu + 0xA5, 9);
        run(m285::func_8038D584_1364C14, kMenu, kOpponentSide);
        EXPECT_EQ(mem().u8(kMenu + 0xA5), 9u) << l.what;
        EXPECT_EQ(mem().u8(kOpponentSide + 0x393), 9u) << l.what;
        EXPECT_EQ(mem().u8(kPlayerSide + 0x393), 9u) << l.what;
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), 3u) << l.what;
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("func_8038D584_1364C14"), std::string::npos) << err;
    // The first and last match coincide only if the name was printed once over the four passes.
    // Two failed searches would also be equal, so the check above must come with this one.
    EXPECT_EQ(err.find("func_8038D584_1364C14"), err.rfind("func_8038D584_1364C14")) << "once: " << err;
    // The chain whole again: the sector of 2000 (move 6).
    mem().u32(kPart + 0x2C, kState);
    // Only the last pass's zero needed repair, as the other words were rewritten at the start of
    // that pass. The planted bytes are still in place, so 2 and 6 come from this run.
    run(m285::func_8038D584_1364C14, kMenu, kOpponentSide);
    EXPECT_EQ(mem().u8(kMenu + 0xA5), 2u);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), 6u);
}

}  // namespace kind285_test
