// Kind 41 (code file 12) on the kind modules' fixture: the demo overlay its
// main state runs first every frame (the text by bit 4 of the frame counter,
// the demo's end on a new A, B, Z or Start unless a transition runs); the
// main state's ranges, steps and low path; the choosing state's moves; the
// second state's returns to it; the hook's answers.
#include <bit>

#include "game/encounter_extras/encounter_extras.h"
#include "game/encounter_module/module_records.h"
#include "game/kernel/frame_loop.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/encounter.h"
#include "game/vram/encounter_extras.h"
#include "game/vram/encounter_module.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind41_test {

namespace ex = game::encounter_extras::vram;
namespace ev = game::encounter::vram;
using gametest::Fake;

// Runs kind 41's routines one call at a time on prepared memory and checks what they leave in the
// driver, the planner and the side records. The record k41 gathers the kind's number, code file
// and routine addresses, and the tests call the routines through it, except for the hook, which is
// called by its own address. The fixture writes the file's constants, replaces outside routines
// with fakes and runs the second entry, so the planner is already preset when a test body starts.
// The driver tests follow the main state, the choice tests the planner's choosing state, and the
// rest its second state and the hook. Most cases reset the shared memory, apply one setup and then
// run one routine, so setups must come after the resets.
const gametest::ModuleUnderTest k41{41, 12, 0x80248EE0, ex::func_802417B0_110B510, ex::func_802417E4_110B544,
                                    ex::func_80242364_110C0C4, ex::func_80242328_110C088, ex::func_80242874_110C5D4};

constexpr uint32_t kPressed = 0x80089478, kAreaNumber = 0x801BBBF4;

// The code under test plays kOpponentSide, so in these tests the foe is kPlayerSide. Each fake is
// held by pointer from SetUp onwards so that a case can script its return values and count its
// calls.
class Kind41 : public gametest::ModuleFrames {
protected:
    void SetUp() override {
        map_module(game::encounter_module::kFile);
        // The file's fractions c1..c11, its two move lists.
        const double c[] = {0.25, 0.3, 0.7, 0.3, 0.3, 0.5, 0.5, 0.5, 0.3, 0.3, 0.4};
        // The addresses are listed one by one because the spacing is not even: they go up by 8
        // except after 0x802491C0, where the next is 0x802491D0. A base plus 8 times the index
        // would misplace the last four.
        const uint32_t at[] = {0x80249190, 0x80249198, 0x802491A0, 0x802491A8, 0x802491B0, 0x802491B8,
                               0x802491C0, 0x802491D0, 0x802491D8, 0x802491E0, 0x802491E8};
        for (int i = 0; i < 11; ++i) {
            // Each double is stored as two words with the high one at the lower address, the order
            // in which the code loads it. For 0.25 the bits are 0x3FD0000000000000, so 0x3FD00000
            // goes to the address and 0 to the address plus 4.
            const uint64_t w = std::bit_cast<uint64_t>(c[i]);
            mem().u32(at[i], static_cast<uint32_t>(w >> 32)).u32(at[i] + 4, static_cast<uint32_t>(w));
        }
        // The lists hold 40 to 48 and 50 to 52, ranges that do not overlap, so an expected move
        // tells both the list and the index: 44 is entry 4 of the nine, 52 is entry 2 of the
        // three.
        for (uint32_t i = 0; i < 9; ++i) mem().u8(0x80248F08 + i, static_cast<uint8_t>(40 + i));
        for (uint32_t i = 0; i < 3; ++i) mem().u8(0x80248F14 + i, static_cast<uint8_t>(50 + i));
        text_ = &fake(game::vram::text_print);
        busy_ = &fake(game::vram::transition_status);
        area_ = &fake(game::vram::func_8012FE50_1028620);
        sound_ = &fake(game::vram::sound_play);
        random_ = &fake(game::vram::random_number);
        load(k41);
        // Leaves the choosing state installed in the planner. Tests that look for a state change
        // have to overwrite that field first.
        run(k41.second_entry, planner_);
    }
    // Writes the maximum and the present amount as signed halfwords through their unsigned bit
    // patterns. The rows use 100 with 60 or with 100.
    void pool(uint32_t side, int16_t max, int16_t now) {
        mem().u16(side + 0x08, static_cast<uint16_t>(max)).u16(side + 0x0A, static_cast<uint16_t>(now));
    }
    Fake *text_ = nullptr, *busy_ = nullptr, *area_ = nullptr, *sound_ = nullptr, *random_ = nullptr;
};

// The overlay runs before everything else, so phase 3 (nothing else runs) shows it alone.
TEST_F(Kind41, TheDemoTextBlinksAndAPressEndsTheDemo) {
    // One frame's input and the overlay expected from it. Counter 0x10 has bit 4 set and gives the
    // text at 24, 208; 0x0F has it clear and gives the other text at 0, 0. Each of the top four
    // button bits ends the demo by itself, 0x0FFF holds all the others and does not, and 0x8000
    // with a transition running does not either.
    struct Case {
        uint16_t counter, pressed;
        uint32_t busy;
        uint32_t x, y, text;
        bool ends;
    } cases[] = {
        {0x10, 0, 0, 24, 208, 0x8024917C, false},      {0x0F, 0, 0, 0, 0, 0x80249188, false},
        {0x20, 0x8000, 0, 0, 0, 0x80249188, true},     {0x30, 0x4000, 0, 24, 208, 0x8024917C, true},
        {0x11, 0x2000, 0, 24, 208, 0x8024917C, true},  {0x01, 0x1000, 0, 0, 0, 0x80249188, true},
        {0x01, 0x0FFF, 0, 0, 0, 0x80249188, false},    {0x01, 0x8000, 1, 0, 0, 0x80249188, false},
    };
    mem().u8(game::encounter::kPhase, 3);
    for (const Case& c : cases) {
        // The fakes keep their calls from case to case, so each case is judged by the increase
        // over these counts.
        const size_t texts = text_->count(), areas = area_->count(), sounds = sound_->count();
        // The area number goes back to 7 every time, since a case that ends the demo leaves 115
        // there and would hide a missing write in the next.
        mem().u16(game::frame::kFrameCounter, c.counter).u16(kPressed, c.pressed).u16(kAreaNumber, 7);
        busy_->returns({c.busy});
        run(k41.main, driver_);
        // Must stop the test on failure, because the last recorded call is read straight after.
        ASSERT_EQ(text_->count(), texts + 1) << c.counter;
        const auto& t = text_->calls().back();
        EXPECT_EQ(t.a[0], 19u);
        EXPECT_EQ(t.a[1], c.x) << c.counter;
        EXPECT_EQ(t.a[2], c.y) << c.counter;
        EXPECT_EQ(t.a[3], c.text) << c.counter;
        EXPECT_EQ(area_->count(), areas + (c.ends ? 1 : 0)) << std::hex << c.pressed;
        EXPECT_EQ(sound_->count(), sounds + (c.ends ? 1 : 0)) << std::hex << c.pressed;
        EXPECT_EQ(mem().u16(kAreaNumber), c.ends ? 115u : 7u) << std::hex << c.pressed;
        if (c.ends) {
            const auto& a = area_->calls().back();
            EXPECT_EQ(a.a[0], 2u);
            EXPECT_EQ(a.a[1], 115u);
            EXPECT_EQ(a.a[2], 1u);
            EXPECT_EQ(a.a[3], 1u);
            // The fifth argument is passed on the stack, after the four in registers, and the fake
            // records it separately.
            EXPECT_EQ(a.stack[0], 2u);
            EXPECT_EQ(sound_->calls().back().a[0], 10u);
        }
    }
    EXPECT_EQ(mem().u8(driver_ + 0x91), 2u);
}

// The second entry (run by the fixture): P+0x92 3, P+0x93 0, no flags, a countdown of 3, the choosing state.
TEST_F(Kind41, TheSecondEntryPresetsThePlanner) {
    EXPECT_EQ(mem().u8(planner_ + 0x92), 3u);
    EXPECT_EQ(mem().u8(planner_ + 0x93), 0u);
    EXPECT_EQ(mem().u16(planner_ + 0x9A), 0u);
    EXPECT_EQ(mem().u8(planner_ + 0xA0), 3u);
    EXPECT_EQ(state_of(planner_), k41.chooser);
}

// The columns after each setup are the expected stick direction and length, two button words, the
// engaged flag and the step, with an optional extra check at the end. The rows named for an A
// expect 0x8000 in the second word, and the one named for R expects 0x10 in the first. Many rows
// come in pairs that differ in one input, such as a draw of 2 against 3, to pin down a limit.
TEST_F(Kind41, DriverFrames) {
    const auto countdown = [&](uint8_t n) {
        // The count is captured by value because the returned check runs after this helper has
        // ended and its parameter is gone.
        return [this, n](uint32_t, const char* w) { EXPECT_EQ(mem().u8(planner_ + 0xA0), n) << w; };
    };
    run_frames({
        {"beyond 30: the weave at the foe, slowed", [&](uint32_t) { set_distance(35.0f); }, 0, 40, 0x2000, kSentinel, 0, 0},
        {"at 25: the long stick", [&](uint32_t) { set_distance(25.0f); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"at 25 on gauge 200 with the pool: R in place of the stick",
         [&](uint32_t) { set_distance(25.0f); set_gauge(kOpponentSide, 200); pool(kOpponentSide, 100, 60); random_->returns({2}); },
         kNone, 0, 0x10, kSentinel, 0, 0},
        {"the draw of 3: the stick", [&](uint32_t) { set_distance(25.0f); set_gauge(kOpponentSide, 200); pool(kOpponentSide, 100, 60); random_->returns({3}); },
         0, 80, kSentinel, kSentinel, 0, 0},
        {"close, not engaged: engaged at step 3", [&](uint32_t) {}, kNone, 0, kSentinel, kSentinel, 1, 3},
        {"engaged on a low gauge: dropped to step 2", [&](uint32_t d) { engage(d, 3); set_gauge(kOpponentSide, 99); },
         kNone, 0, kSentinel, kSentinel, 0, 2},
        {"engaged beyond 25: dropped", [&](uint32_t d) { engage(d, 3); set_gauge(kOpponentSide, 300); set_distance(25.5f); },
         kNone, 0, kSentinel, kSentinel, 0, 2},
        {"category 11: step 4 and the A", [&](uint32_t d) { engage(d, 1); set_gauge(kOpponentSide, 300); mem().u8(kOpponentSide + 0x2D8, 11); },
         kNone, 0, kSentinel, 0x8000, 0, 5},
        {"step 3, facing, the gauge at its maximum: step 4, +0x90 cleared", [&](uint32_t d) {
             // Byte +0x90 starts at 9 so that the clearing can be seen. The gauge counts as full
             // because 300 is also written as its maximum at +0x04.
             engage(d, 3); facing(true); set_gauge(kOpponentSide, 300); mem().u16(kOpponentSide + 0x04, 300).u8(d + 0x90, 9); },
         kNone, 0, kSentinel, kSentinel, 1, 4, [this](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x90), 0) << w; }},
        {"step 3 on gauge 150, the foe at 0.3 of its vitality: circles", [&](uint32_t d) {
             // This row and the next differ by one point of the foe's vitality: 30 of 100 keeps
             // circling and 29 moves on to step 4, so the limit itself does not pass.
             engage(d, 3); facing(true); set_gauge(kOpponentSide, 150); set_vitality(kOpponentSide, 100, 60); set_vitality(kPlayerSide, 100, 30); },
         0x1800, 40, kSentinel, kSentinel, 1, 3},
        {"step 3 on gauge 150, the foe below 0.3: step 4", [&](uint32_t d) {
             engage(d, 3); facing(true); set_gauge(kOpponentSide, 150); set_vitality(kOpponentSide, 100, 60); set_vitality(kPlayerSide, 100, 29); },
         kNone, 0, kSentinel, kSentinel, 1, 4},
        {"step 4 facing the axis: A, step 5", [&](uint32_t d) { engage(d, 4); set_gauge(kOpponentSide, 300); fake(ev::side_facing_within_half_tolerance).returns({1}); },
         kNone, 0, kSentinel, 0x8000, 1, 5},
        {"step 4 not facing: waits", [&](uint32_t d) { engage(d, 4); set_gauge(kOpponentSide, 300); fake(ev::side_facing_within_half_tolerance).returns({0}); },
         kNone, 0, kSentinel, kSentinel, 1, 4},
        {"step 5 goes back to 2", [&](uint32_t d) { engage(d, 5); set_gauge(kOpponentSide, 300); }, kNone, 0, kSentinel, kSentinel, 1, 2},
        {"low and counting, far, in the low move: A counted off", [&](uint32_t) {
             // With 30 of 100 vitality and the countdown running, a gauge of 31 gives the A and
             // takes the countdown from 3 to 2. The next row lowers the gauge to 30, which gives
             // flight and leaves the countdown at 3.
             set_distance(35.0f); mem().u8(planner_ + 0xA0, 3); set_vitality(kOpponentSide, 100, 30); set_gauge(kOpponentSide, 31); mem().u8(kOpponentSide + 0x2D8, 11); },
         kNone, 0, kSentinel, 0x8000, 0, 0, countdown(2)},
        {"low, a gauge of 30: flees", [&](uint32_t) {
             set_distance(35.0f); mem().u8(planner_ + 0xA0, 3); set_vitality(kOpponentSide, 100, 30); set_gauge(kOpponentSide, 30); mem().u8(kOpponentSide + 0x2D8, 11); },
         0x1000, 40, 0x2000, kSentinel, 0, 0, countdown(3)},
        {"low, close, the way behind free: flees at full stick", [&](uint32_t) {
             // Close to the foe the flight uses a stick length of 80 and leaves the first button
             // word alone, where the far flight uses 40 with 0x2000. The countdown is not spent.
             mem().u8(planner_ + 0xA0, 3); set_vitality(kOpponentSide, 100, 30); set_gauge(kOpponentSide, 50); mem().u8(kOpponentSide + 0x2D8, 11); },
         0x1000, 80, kSentinel, kSentinel, 0, 0, countdown(3)},
        {"low, close, the way behind blocked: A", [&](uint32_t) {
             mem().u8(planner_ + 0xA0, 3); set_vitality(kOpponentSide, 100, 30); set_gauge(kOpponentSide, 50); mem().u8(kOpponentSide + 0x2D8, 11);
             // Makes every probe report an obstacle, so flight is ruled out and the A is used
             // instead. The next row's setup clears this again before its own frame.
             blocked = [](const Probe&) { return true; }; },
         kNone, 0, kSentinel, 0x8000, 0, 0, countdown(2)},
        {"low with the countdown spent: the approach", [&](uint32_t) {
             // With the countdown at 0 the low vitality no longer matters: the result is the same
             // 0 and 80 as in the plain row at distance 25.
             set_distance(25.0f); set_vitality(kOpponentSide, 100, 30); mem().u8(planner_ + 0xA0, 0); blocked = nullptr; },
         0, 80, kSentinel, kSentinel, 0, 0, countdown(0)},
        {"phase 6: step 3, nothing else", [&](uint32_t d) { engage(d, 1); mem().u8(game::encounter::kPhase, 6); },
         kNone, 0, kSentinel, kSentinel, 0, 3},
        {"status bits 21-22 clear: nothing", [&](uint32_t) { set_status(kOpponentSide, 0); set_distance(35.0f); },
         kNone, 0, kSentinel, kSentinel, 0, 0},
    });
}

// One choosing case. The category and move are the bytes expected in the side at +0x2D8 and
// +0x2D9, and the flags are those expected in the planner at +0x9A.
struct Pick {
    const char* what;
    std::function<void()> setup;
    uint8_t category, move;
    uint16_t flags;
    bool second;  // the second state installed
    // When false, the planner's copies of the category and move must keep their filler, and the
    // listed pair is what the side held before the run.
    bool chosen = true;
};

// Adds a scripted facing answer and small setters for the inputs the choosing state reads, so that
// each case can be written as one line.
class Kind41Choice : public Kind41 {
public:
    void SetUp() override {
        Kind41::SetUp();
        foe_facing_ = &fake(game::encounter_module::vram::side_foe_facing);
    }
    Fake* foe_facing_ = nullptr;
    // Resets everything a former case may have changed, applies the setup, runs the choosing state
    // once and compares the side, the planner's copies and the installed state.
    void choose(const Pick& p) {
        clean();
        mem().u16(planner_ + 0x9A, 0).u8(planner_ + 0xA0, 3);
        // Clears the four direction halfwords from +0x2BC to +0x2C2, which dir() sets one at a
        // time.
        mem().fill(kOpponentSide + 0x2BC, 8, 0);
        // The state is zeroed because the fixture left the choosing state there, so a zero
        // afterwards means that nothing was installed. The 0xEE bytes likewise tell a copied
        // category or move from an untouched one.
        mem().u32(planner_ + game::kernel::obj::state, 0).u8(planner_ + 0xA1, 0xEE).u8(planner_ + 0xA2, 0xEE);
        blocked = nullptr;
        foe_facing_->returns({0});
        // Runs after the defaults, since a setup may replace any of them.
        p.setup();
        run(k41.chooser, planner_);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), p.category) << p.what;
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), p.move) << p.what;
        EXPECT_EQ(mem().u16(planner_ + 0x9A), p.flags) << p.what;
        EXPECT_EQ(mem().u8(planner_ + 0xA1), p.chosen ? p.category : 0xEE) << p.what;
        EXPECT_EQ(mem().u8(planner_ + 0xA2), p.chosen ? p.move : 0xEE) << p.what;
        EXPECT_EQ(state_of(planner_), p.second ? k41.second : 0u) << p.what;
    }
    // The maximum defaults to 500, so a gauge of 500 is full while 400, 300 and 200 are not.
    void gauge_at(int16_t g, int16_t max = 500) { set_gauge(kOpponentSide, g); mem().u16(kOpponentSide + 0x04, static_cast<uint16_t>(max)); }
    void dir(uint32_t i, int16_t v) { mem().u16(kOpponentSide + 0x2BC + 2 * i, static_cast<uint16_t>(v)); }
    void draws(std::initializer_list<uint32_t> r) { random_->returns(r); }
    // Replaces the foe's whole status word, with the stance in bits 19 and 20; stance 3 is
    // 0x180000.
    void stance(uint32_t s) { set_status(kPlayerSide, s << 19); }
    void own_state(uint32_t s) { mem().u32(kOpponentSide + 0x38, s); }
};

TEST_F(Kind41Choice, MovesByScenario) {
    // With no direction negative, a gauge of 199 still gives category 1, while 200 gives category
    // 10. In the direction rows, category 1 moves are 14 plus the draw with bit 0 then forced: a
    // draw of 4 makes 18, and setting the bit makes 19. The category 0 rows fit 8 plus the draw in
    // the same way.
    const Pick picks[] = {
        {"low vitality, counting: the low move", [this] { set_vitality(kOpponentSide, 100, 30); }, 11, 10, 0x20, true},
        {"low in its move: not the low move", [this] { set_vitality(kOpponentSide, 100, 30);
             // Bit 31 of the own state takes precedence over low vitality: the draw of 4 picks 44
             // from the nine-list and flag 2 is set instead of 0x20.
             own_state(1u << 31); draws({4}); }, 2, 44, 2, true},
        {"stance 1 with a low pool: 8, 62", [this] { stance(1); }, 8, 62, 8, false},
        {"stance 1, not facing: 4, 65", [this] { stance(1); pool(kOpponentSide, 100, 100); }, 4, 65, 8, false},
        {"stance 1, facing: 5, 70", [this] { stance(1); pool(kOpponentSide, 100, 100); foe_facing_->returns({1}); }, 5, 70, 8, false},
        {"stance 2, facing: 6, 68", [this] { stance(2); pool(kOpponentSide, 100, 100); foe_facing_->returns({1}); }, 6, 68, 8, false},
        {"stance 3, not facing: 7, 76", [this] { stance(3); pool(kOpponentSide, 100, 100); }, 7, 76, 8, false},
        {"in its move, bit 28 with bits 26-27 at 1: the three-list", [this] {
             own_state(1u << 31 | 1u << 28 | 1u << 26); draws({2}); }, 2, 52, 4, true},
        {"in its move, bit 28 with bits 26-27 at 2: the move kept", [this] {
             // Only bits 26 and 27 differ from the row before. At 2 no list is read, so the
             // category becomes 2 while the move stays at 3 and no flag is set.
             own_state(1u << 31 | 1u << 28 | 2u << 26); }, 2, 3, 0, true},
        {"gauge 199, near, directions clear: category 0", [this] { gauge_at(199); draws({5}); }, 1, 14 + 5, 0, true},
        {"near with +0x2BC and +0x2BE negative: category 1, +0x2C2 clears bit 0", [this] {
             // At distance 9 the pair +0x2BC and +0x2BE decides the category, and a further
             // negative direction only adjusts the move: 14 plus 5 is 19, and clearing bit 0 gives
             // 18.
             gauge_at(300); dir(0, -1); dir(1, -1); dir(3, -1); set_distance(9.0f); draws({5}); }, 1, 18, 0, true},
        {"far with +0x2C0 and +0x2C2 negative: category 0, +0x2BC sets bit 0", [this] {
             gauge_at(300); dir(2, -1); dir(3, -1); dir(0, -1); draws({2}); }, 0, 11, 0, true},
        {"near, only +0x2BC negative: category 0, bit 0 set", [this] {
             gauge_at(300); dir(0, -1); set_distance(9.0f); draws({2}); }, 0, 11, 0, true},
        {"near, only +0x2BE negative: category 0, bit 0 cleared", [this] {
             gauge_at(300); dir(1, -1); set_distance(9.0f); draws({3}); }, 0, 10, 0, true},
        {"at 10, only +0x2C0 negative: category 1, bit 0 set", [this] {
             gauge_at(300); dir(2, -1); draws({4}); }, 1, 19, 0, true},
        {"at 10, only +0x2C2 negative: category 1, bit 0 cleared", [this] {
             gauge_at(300); dir(3, -1); draws({5}); }, 1, 18, 0, true},
        {"a full gauge: 5 becomes 2", [this] { gauge_at(500); draws({5}); }, 10, 2, 0, true},
        {"gauge 400: r 2 gives 3", [this] { gauge_at(400); draws({6}); }, 10, 3, 0, true},
        {"gauge 300: r 2 gives 4", [this] { gauge_at(300); draws({2}); }, 10, 4, 0, true},
        {"gauge 200: the coin", [this] { gauge_at(200); draws({1}); }, 10, 1, 0, true},
    };
    for (const Pick& p : picks) choose(p);
}

TEST_F(Kind41Choice, WaitsWhileTheOwnSideIsBusyAndInPhase6) {
    // Bit 21 is set along with bit 16, so the case does not rest on an empty status word.
    choose({"status bits 16-18 set: nothing", [this] { set_status(kOpponentSide, 1u << 21 | 1u << 16); }, 0, 3, 0, false, false});
    choose({"phase 6: nothing", [this] { mem().u8(game::encounter::kPhase, 6); }, 0, 3, 0, false, false});
}

TEST_F(Kind41, TheSecondStateReturnsToChoosingAndParksInPhase7) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        uint32_t state;
    };
    // Not the address of any state used here, so finding it afterwards proves that the run
    // installed nothing.
    const uint32_t kept = 0x11111111;
    const Case cases[] = {
        {"phase 6: replan marked", [&] { mem().u8(game::encounter::kPhase, 6); }, kept},
        {"phase 7: parked", [&] { mem().u8(game::encounter::kPhase, 7); }, ev::planner_wait_for_turn},
        {"low vitality without the low move: choose", [&] { set_vitality(kOpponentSide, 100, 30); }, k41.chooser},
        {"the low move planned: no", [&] { set_vitality(kOpponentSide, 100, 30); mem().u16(planner_ + 0x9A, 0x20); }, k41.chooser},
        {"the foe's stance out of the move: choose", [&] { set_status(kPlayerSide, 1u << 19); }, k41.chooser},
        {"nothing set: stays", [&] { mem().u16(kOpponentSide + 0x04, 500); }, kept},
        {"in its move with flag 2: stays", [&] { mem().u32(kOpponentSide + 0x38, 1u << 31).u16(planner_ + 0x9A, 2); }, kept},
        {"in its move with flag 2, the gauge full: stays", [&] { mem().u32(kOpponentSide + 0x38, 1u << 31).u16(planner_ + 0x9A, 2); set_gauge(kOpponentSide, 500); mem().u16(kOpponentSide + 0x04, 500); }, kept},
        {"in its move without flag 2: choose", [&] { mem().u32(kOpponentSide + 0x38, 1u << 31); }, k41.chooser},
        {"bit 28 without flag 4: choose", [&] { mem().u32(kOpponentSide + 0x38, 1u << 31 | 1u << 28).u16(planner_ + 0x9A, 2); }, k41.chooser},
        {"a full gauge out of category 10: choose", [&] { set_gauge(kOpponentSide, 500); mem().u16(kOpponentSide + 0x04, 500); }, k41.chooser},
        {"a full gauge in category 10: stays", [&] { set_gauge(kOpponentSide, 500); mem().u16(kOpponentSide + 0x04, 500).u8(kOpponentSide + 0x2D8, 10); }, kept},
        {"gauge 200 and a draw of 0: choose", [&] { set_gauge(kOpponentSide, 200); random_->returns({0}); }, k41.chooser},
        {"gauge 200 and a draw of 1: stays", [&] { set_gauge(kOpponentSide, 200); random_->returns({1}); }, kept},
    };
    // Held at 0 through the loop, so that no return to choosing below can come from a changed
    // direction mask.
    fake(ev::ai_direction_mask_changed).returns({0});
    for (const Case& c : cases) {
        clean();
        // The phase and the mark at +0xA8 are written again for each case, because the phase 6 and
        // phase 7 cases change what the next would start from.
        mem().u8(game::encounter::kPhase, 5).u16(planner_ + 0x9A, 0).u8(planner_ + 0xA0, 3).u8(planner_ + 0xA8, 0);
        mem().u32(planner_ + game::kernel::obj::state, kept);
        c.setup();
        run(k41.second, planner_);
        EXPECT_EQ(state_of(planner_), c.state) << c.what;
    }
    // A new direction mask: P+0x91 cleared and the choosing state.
    fake(ev::ai_direction_mask_changed).returns({1});
    clean();
    // Both +0x90 and +0x91 start at 6, which shows that the new mask clears one and leaves the
    // other.
    mem().u8(game::encounter::kPhase, 5).u16(planner_ + 0x9A, 0).u8(planner_ + 0xA8, 0).u8(planner_ + 0x91, 6).u8(planner_ + 0x90, 6);
    // The same maximum of 500 is used in the case that stays put, so the return to choosing here
    // is due to the mask.
    mem().u32(planner_ + game::kernel::obj::state, kept).u16(kOpponentSide + 0x04, 500);
    run(k41.second, planner_);
    EXPECT_EQ(state_of(planner_), k41.chooser);
    EXPECT_EQ(mem().u8(planner_ + 0x91), 0u);
    EXPECT_EQ(mem().u8(planner_ + 0x90), 6u);
    fake(ev::ai_direction_mask_changed).returns({0});
    clean();
    mem().u8(game::encounter::kPhase, 7);
    run(k41.second, planner_);
    // Parking installs the waiting state and leaves two addresses for it in the planner: the
    // second state at +0xAC and the choosing state at +0xB0.
    EXPECT_EQ(mem().u32(planner_ + 0xAC), k41.second);
    EXPECT_EQ(mem().u32(planner_ + 0xB0), k41.chooser);
    // The planner's state field still holds the waiting state, which does not matter because run()
    // is given the routine directly. Phase 6 leaves its mark at +0xA8.
    mem().u8(game::encounter::kPhase, 6);
    run(k41.second, planner_);
    EXPECT_EQ(mem().u8(planner_ + 0xA8), 1u);
}

// The hook takes the planner and the side, writes its answer at P+0xA5 and in some cases replaces
// the side's move at +0x2D9. The cases follow its order of tests, so a later one has to avoid
// every earlier condition. With a gauge of 100, for instance, vitality 39 of 100 is below c11
// (0.4) and answers 1, while 45 is only below half and answers 0.
TEST_F(Kind41, HookAnswers) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        uint8_t answer, move;
    };
    auto& balance = fake(ev::ai_choose_move_by_balance);
    auto& facing_half = fake(ev::side_facing_within_half_tolerance);
    const Case cases[] = {
        {"in its move, below half: 0", [&] { mem().u32(kOpponentSide + 0x38, 1u << 31); set_vitality(kOpponentSide, 100, 49); }, 0, 3},
        {"in its move, gauge 100: 1", [&] { mem().u32(kOpponentSide + 0x38, 1u << 31); set_gauge(kOpponentSide, 100); }, 1, 3},
        {"in its move, gauge 99: 2", [&] { mem().u32(kOpponentSide + 0x38, 1u << 31); set_gauge(kOpponentSide, 99); }, 2, 3},
        {"stance, low and gauge 100: 1", [&] { set_status(kOpponentSide, 1u << 21 | 1u << 19); set_vitality(kOpponentSide, 100, 49); set_gauge(kOpponentSide, 100); }, 1, 3},
        {"stance otherwise: 2", [&] { set_status(kOpponentSide, 1u << 21 | 1u << 19); set_gauge(kOpponentSide, 100); }, 2, 3},
        {"action kind 4: 2 and move 0", [&] { set_status(kOpponentSide, 1u << 21 | 4u << 25); }, 2, 0},
        {"byte +0x33 bit 7: 2 and move 0", [&] { set_status(kOpponentSide, 1u << 21 | 0x80); }, 2, 0},
        {"not facing: 2 and move 0", [&] { facing_half.returns({0}); }, 2, 0},
        {"below c11, gauge 100: 1", [&] { set_vitality(kOpponentSide, 100, 39); set_gauge(kOpponentSide, 100); }, 1, 3},
        {"below half: 0", [&] { set_vitality(kOpponentSide, 100, 45); set_gauge(kOpponentSide, 100); }, 0, 3},
        {"near: 2 and move 0", [&] { set_distance(14.9f); }, 2, 0},
        {"within 22: 2 and move 4", [&] { set_distance(21.9f); }, 2, 4},
    };
    for (const Case& c : cases) {
        clean();
        // Facing is the default because the answers by vitality and distance are reached only past
        // that test; the case for not facing scripts 0 over it.
        facing_half.returns({1});
        // The filler 0x77 is none of the answers, so a missing write shows. The move starts at 3
        // so that a kept move differs from the 0 and 4 the hook can write.
        mem().u8(planner_ + 0xA5, 0x77).u8(kOpponentSide + 0x2D9, 3);
        c.setup();
        run(ex::func_80242B2C_110C88C, planner_, kOpponentSide);
        EXPECT_EQ(mem().u8(planner_ + 0xA5), c.answer) << c.what;
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), c.move) << c.what;
    }
    // Every case above must be settled by the hook itself, without falling through to the choice
    // by balance.
    EXPECT_EQ(balance.count(), 0u);
    clean();
    facing_half.returns({1});
    // Exactly 22 is already outside the near range, where 21.9 still gave move 4, so the hook
    // hands the choice on with the same planner and side.
    set_distance(22.0f);
    run(ex::func_80242B2C_110C88C, planner_, kOpponentSide);
    ASSERT_EQ(balance.count(), 1u);
    EXPECT_EQ(facing_half.calls().back().a[0], other());
    EXPECT_EQ(balance.calls()[0].a[0], planner_);
    EXPECT_EQ(balance.calls()[0].a[1], kOpponentSide);
}

}  // namespace kind41_test
