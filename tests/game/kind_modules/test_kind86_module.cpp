// Kind 86 (code file 64): the wander with its probe, pauses and B press, the
// far A presses from the planner's budget, the close cycle's R presses and its
// heading requests; the chooser's category 19.
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind86_test {

namespace m86 = game::kind_modules::kind86::vram;
namespace enc = game::encounter;
using gametest::Fake;

// The entry is matched by position like the rest; load() runs it, which is why the first test can
// check the aimed heading without a run of its own.
const gametest::ModuleUnderTest k86{86, 64, 0x8038DBF0, m86::func_8038CFC0_134B9B0, m86::func_8038D000_134B9F0,
                                    m86::func_8038D77C_134C16C, m86::func_8038D8B8_134C2A8, m86::func_8038D948_134C338};

// The budget of far A presses is the planner's +0x98, not the driver's: the driver's own +0x98 is
// the pause counter here. It is planted after load() so that nothing done while loading can
// replace the 3.
class Kind86 : public gametest::ModuleFrames {
protected:
    void SetUp() override {
        load(k86);
        mem().u16(planner_ + 0x98, 3);
    }
    // Checks the pause frames left and the steps walked so far. The numbers are captured by value,
    // since the returned check runs after this call has ended.
    std::function<void(uint32_t, const char*)> paused(int16_t left, int16_t wander) {
        return [this, left, wander](uint32_t d, const char* w) {
            EXPECT_EQ(s16(d + 0x98), left) << w;
            EXPECT_EQ(s16(d + 0xAC), wander) << w;
        };
    }
};

// The heading is kept in the driver and not recomputed in each frame; a row below shows the walk
// following a planted heading 0x400 away from the foe.
TEST_F(Kind86, TheEntryAimsAtTheFoe) { EXPECT_EQ(static_cast<uint32_t>(s16(driver_ + 0x96)), toward_); }

TEST_F(Kind86, DriverFrames) {
    const auto far = [&](float dist) { set_distance(dist); };
    // The wander counter is raised before it is compared: 40 becomes 41 and still walks, 41
    // becomes 42 and starts a pause of 20. A hit probe pauses without counting the step. B falls
    // on the frame that finds 10 left, and the last pause frame aims at the foe again and zeroes
    // the counter. Byte +0x2FC is taken by its low two bits: 5 gives 1 and leads to step 4, 7
    // gives 3 and leads to step 5. The row after the probe hit clears blocked, which would
    // otherwise stay set.
    run_frames({
        {"far: Z along its heading", [&](uint32_t) { far(50); }, 0, 40, 0x2000, kSentinel, 0, 0, paused(0, 1)},
        {"its own heading, not the foe's", [&](uint32_t d) { far(50); mem().u16(d + 0x96, static_cast<uint16_t>(toward_ + 0x400)); }, 0x400, 40, 0x2000, kSentinel, 0, 0},
        {"the probe hits: a pause", [&](uint32_t) { far(50); blocked = [](const Probe&) { return true; }; }, kNone, 0, kSentinel, kSentinel, 0, 0, paused(20, 0)},
        {"10 left: B", [&](uint32_t d) { blocked = nullptr; far(50); mem().u16(d + 0x98, 10); }, kNone, 0, kSentinel, 0x4000, 0, 0, paused(9, 0)},
        {"the pause's end aims at the foe again", [&](uint32_t d) { far(50); mem().u16(d + 0x98, 1).u16(d + 0x96, 0x123).u16(d + 0xAC, 30); }, kNone, 0, kSentinel, kSentinel, 0, 0,
         [&](uint32_t d, const char* w) { EXPECT_EQ(static_cast<uint32_t>(s16(d + 0x96)), toward_) << w; EXPECT_EQ(s16(d + 0xAC), 0) << w; }},
        {"the 41st step still walks", [&](uint32_t d) { far(50); mem().u16(d + 0xAC, 40); }, 0, 40, 0x2000, kSentinel, 0, 0, paused(0, 41)},
        {"the next pauses", [&](uint32_t d) { far(50); mem().u16(d + 0xAC, 41); }, kNone, 0, kSentinel, kSentinel, 0, 0, paused(20, 42)},
        {"below 15 while paused: the pause runs", [&](uint32_t d) { far(10); mem().u16(d + 0x98, 5); }, kNone, 0, kSentinel, kSentinel, 0, 0, paused(4, 0)},
        {"between 20 and 40, full, facing: A from the budget", [&](uint32_t) { far(30); set_gauge(kOpponentSide, 100); facing(true); }, kNone, 0, kSentinel, 0x8000, 0, 0,
         [&](uint32_t, const char* w) { EXPECT_EQ(s16(planner_ + 0x98), 2) << w; }},
        {"the budget spent: the walk", [&](uint32_t) { far(30); set_gauge(kOpponentSide, 100); facing(true); mem().u16(planner_ + 0x98, 0); }, 0, 40, 0x2000, kSentinel, 0, 0},
        {"the foe's +0x9E: the walk", [&](uint32_t) { far(30); set_gauge(kOpponentSide, 100); facing(true); mem().u16(planner_ + 0x98, 3).u16(kPlayerSide + 0x9E, 1); }, 0, 40, 0x2000, kSentinel, 0, 0},
        {"close, +0x2FC & 3 = 1: R and step 4", [&](uint32_t d) { engage(d, 1); mem().u8(kOpponentSide + 0x2FC, 5); }, kNone, 0, kSentinel, 0x10, 1, 4},
        {"close, +0x2FC & 3 = 3: R and step 5", [&](uint32_t d) { engage(d, 1); mem().u8(kOpponentSide + 0x2FC, 7); mem().u8(d + 0x90, 9); }, kNone, 0, kSentinel, 0x10, 1, 5,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x90), 0u) << w; }},
        {"close, gauge 70: circles with mask 8", [&](uint32_t d) { engage(d, 1); set_gauge(kOpponentSide, 70); mem().u32(d + 0x9C, 4); }, 0x1800, 40, kSentinel, kSentinel, 1, 1},
        {"step 5 out of its move: a heading request, step 1", [&](uint32_t d) { engage(d, 5); }, kNone, 0, kSentinel, kSentinel, 1, 1,
         [&](uint32_t d, const char* w) {
             // The request is written to the opponent's side in +0x328 and +0x329, with the
             // heading in +0x32A tested separately below. The counter in +0x90 restarts at 1.
             EXPECT_EQ(mem().u8(kOpponentSide + 0x328), 3u) << w;
             EXPECT_EQ(mem().u8(kOpponentSide + 0x329), 0u) << w;
             EXPECT_EQ(mem().u8(d + 0x90), 1u) << w;
         }},
        {"step 5 in its move with bit 28: step 4", [&](uint32_t d) { engage(d, 5); mem().u32(kOpponentSide + 0x38, 1u << 31 | 1u << 28); }, kNone, 0, kSentinel, kSentinel, 1, 4},
        {"step 3, held (bits 29-30): stays", [&](uint32_t d) { engage(d, 3); mem().u32(kOpponentSide + 0x38, 1u << 29); }, kNone, 0, kSentinel, kSentinel, 1, 3},
        {"step 4, full, facing: A, aimed at the foe", [&](uint32_t d) { engage(d, 4); set_gauge(kOpponentSide, 100); facing(true); mem().u16(d + 0xAC, 9).u16(d + 0x96, 0x55); }, kNone, 0, kSentinel, 0x8000, 1, 4, paused(0, 0)},
        {"the foe's stance with +0x312 at 10: not open", [&](uint32_t d) { engage(d, 1); set_status(kPlayerSide, 1u << 19); mem().u16(kPlayerSide + 0x312, 10); set_gauge(kOpponentSide, 100); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"at 11: A only", [&](uint32_t d) { engage(d, 1); set_status(kPlayerSide, 1u << 19); mem().u16(kPlayerSide + 0x312, 11); set_gauge(kOpponentSide, 100); }, kNone, 0, kSentinel, 0x8000, 1, 1},
    });
}

// The request passes the arctangent the cosine's term first and the sine's
// second, as the game does: the heading it asks for is the quarter turn beside
// the foe's direction mirrored, 0x800 - (a + 0x800) = -a, less the view offset.
TEST_F(Kind86, TheHeadingRequestMirrorsTheQuarterTurnBesideTheFoe) {
    clean();
    engage(driver_, 5);
    // The view offset is 0x2800 less this heading, so 0x2700 gives 0x100. With an offset of 0 the
    // test could not tell whether it is subtracted at all.
    mem().u16(enc::kViewHeading, 0x2800 - 0x100);  // a view offset of 0x100
    run(k86.main, driver_);
    // Headings wrap at 0x2000, so the difference is masked and the shorter way round is taken:
    // 0x1FFF counts as 1 unit. For a foe at 0x600 the expected request would be 0x2000 - 0x600 -
    // 0x100 = 0x1900. The 2 units allowed cover rounding in the angle.
    const int diff = (static_cast<int>(mem().u16(kOpponentSide + 0x32A)) - static_cast<int>(0x2000 - toward_ - 0x100)) & 0x1FFF;
    EXPECT_LE(std::min(diff, 0x2000 - diff), 2) << mem().u16(kOpponentSide + 0x32A);
}

// Beyond 20 with the foe's +0x9E at 0, category 19 is chosen even though the foe's stance would
// give 8, so it is decided first. Losing either condition falls back to the stance, and without
// the stance to category 1.
TEST_F(Kind86, TheChooserAsksForCategory19BeyondTwenty) {
    std::vector<uint8_t> moves(29, 0xFF);
    moves[0] = 7;
    plant_profile(kProfileRow, 86, 50, 500, moves);
    mem().u8(kOpponentSide + 0x385, 1).u8(kOpponentSide + 0x386, 1);
    struct Case {
        float dist;
        uint16_t foe_9e;
        uint32_t foe_status;
        uint8_t category;
        uint16_t flags;
    };
    for (const Case& c : {Case{20.5f, 0, 1u << 19, 19, 0x55}, Case{20.5f, 1, 1u << 19, 8, 8}, Case{20, 0, 1u << 19, 8, 8}, Case{20, 0, 0, 1, 0x55}}) {
        clean();
        set_distance(c.dist);
        // 0x55 shows how the flags are written: the stance case must give exactly 8, a plain
        // store, since adding the flag would give 0x5D. Categories 19 and 1 leave 0x55 as it was.
        mem().u16(kPlayerSide + 0x9E, c.foe_9e).u16(planner_ + 0x9A, 0x55);
        set_status(kPlayerSide, c.foe_status);
        mem().u8(kOpponentSide + 0x38F, 1);
        run(k86.chooser, planner_, kOpponentSide, kPlayerSide);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), c.category) << c.dist << " " << c.foe_9e;
        EXPECT_EQ(mem().u16(planner_ + 0x9A), c.flags) << c.dist << " " << c.foe_9e;
    }
    // The second state: far with no flags and a budget asks with flag 0x100; near it is cleared.
    Fake& chooser = fake(k86.chooser);
    clean();
    set_distance(30);
    // The loop above left other values in the flags, and the far plan is made only when they are
    // empty. The budget is still the 3 from SetUp.
    mem().u16(planner_ + 0x9A, 0).u8(planner_ + 0xA8, 0);
    run(k86.second, planner_);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 0x100u);
    // There is no clean() here on purpose: the second run starts from the 0x100 that the first one
    // set, and at 20 it must drop it.
    set_distance(20);
    run(k86.second, planner_);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 0u);
    // Setting the far flag and dropping it both ask for a new choice, hence two calls.
    EXPECT_EQ(chooser.count(), 2u);
}

}  // namespace kind86_test
