// Kinds 81 and 82 (code files 59 and 60): one close-range cycle with a charge,
// each kind a row. Frames of the main state (pad words, steps, timers), the
// choosers and the second states.
#include "game/kind_modules/kind_modules.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/kind_fixture.h"

namespace charge_cycle_test {

namespace ev = game::encounter::vram;
namespace enc = game::encounter;
namespace m81 = game::kind_modules::kind81::vram;
namespace m82 = game::kind_modules::kind82::vram;
using gametest::Fake;

// Runs the driver and planner routines of two closely related modules against hand-set game memory
// and compares what they write. Loading a module maps its code, makes its planner and driver, and
// runs the driver's entry once, so the main state starts from an initialised object. The frame
// test then resets the shared memory for each row, applies the row's set-up, runs the main state
// once and reads back the pad and driver words. The second test runs the planner side: the entry
// that makes the first choice, then the state that decides when to choose again.
constexpr uint32_t kPad = enc::kOpponentPad;
// Planted in the pad words before a frame, so a word the routine left alone differs from one it
// wrote as zero.
constexpr uint16_t kSentinel = 0x7777;

// Addresses a row needs to drive one module: `entry` and `main` run on the driver, `second_entry`
// and `second` on the planner, and `chooser` is the routine the second test fakes to count
// choices.
struct Module {
    uint16_t kind, file;
    uint32_t block, entry, main, chooser, second_entry, second;
};
// The tests tell the modules apart by address (`c.m == &k81`), so rows must point at these objects
// and not at copies.
const Module k81{81, 59, 0x8038D960, m81::func_8038CFC0_1348590, m81::func_8038CFF4_13485C4, m81::func_8038D690_1348C60,
                 m81::func_8038D74C_1348D1C, m81::func_8038D7D4_1348DA4};
const Module k82{82, 60, 0x8038D800, m82::func_8038CFC0_1348FC0, m82::func_8038CFF4_1348FF4, m82::func_8038D4F4_13494F4,
                 m82::func_8038D5D8_13495D8, m82::func_8038D660_1349660};

// Holds what both tests share. Each load replaces the planner and driver handles of the base
// fixture, so they must be read after it, not kept across it.
class ChargeCycle : public gametest::KindTest {
protected:
    // The order matters: rows are mapped before any module routine runs, and the templates are
    // planted before the objects are created from them. The direction is measured last, once both
    // sides are placed. The player at (0, 0) and the opponent at (30, 40) are 50 apart, but the
    // frames read the distance word, which each row sets separately. The mask keeps 13 bits, so a
    // full turn is 0x2000.
    void load(const Module& m) {
        map_module(m.file);
        plant_block(m.block, m.entry, m.second_entry);
        mem().u16(other() + 0x36, m.kind);
        make_objects(other(), m.block);
        place(kPlayerState, 0.0f, 0.0f);
        place(kOtherState, 30.0f, 40.0f);
        mem().u16(enc::kViewHeading, 0x2800);
        mem().u8(enc::kPhase, 5);
        run(m.entry, driver_);
        toward_ = run(ev::side_angle_to_foe, driver_) & 0x1FFF;
    }
    // Expected x word: adding 2048, a quarter turn, makes the sine a cosine, and the sign is
    // flipped. The index wraps, so h = 0x1800 reads entry 0. Truncation goes toward zero: -56.6
    // becomes -56, not -57.
    static int16_t stick_x(uint32_t h, float l) { return static_cast<int16_t>(std::trunc(gametest::table_sine((h + 2048) & 0x1FFF) * -l)); }
    uint32_t toward_ = 0;
};

// Rows sit in pairs on both sides of a limit, so a changed comparison in either module fails a
// named row.
TEST_F(ChargeCycle, DriverFramesOfBothKinds) {
    struct Case {
        const Module* m;
        const char* what;
        std::function<void(uint32_t d)> setup;
        int heading;  // relative to the foe's direction; 0x7FFF: stick untouched
        float length;
        uint16_t held, pressed;
        uint8_t engaged, step;
        int16_t timer, slow;
    };
    // Puts the driver in the middle of the close cycle: +0x95 marks it engaged and +0x92 is the
    // step. It runs after the reset, so its values win.
    const auto close = [&](uint32_t d, uint8_t step, float dist, int16_t gauge) {
        mem().u8(d + 0x95, 1).u8(d + 0x92, step);
        set_distance(dist);
        set_gauge(kOpponentSide, gauge);
    };
    // Lies outside the 13-bit headings, so it can't be mistaken for a real one such as 0x1800.
    constexpr int kNone = 0x7FFF;
    // Limits are traced by neighbours: with 7 at the player's +0x385, gauge 50 still circles and
    // 51 gives buttons; with 8 there, the change moves to 70 and 71. The counters read as frames
    // left after this one: a pause of 3 ends at 2, and slowing begun at distance 61 ends at 29.
    // The slow counter also runs below zero, from 0 to -1 and from 0xFFFF to -2.
    const Case cases[] = {
        {&k81, "81 charges on at any distance", [&](uint32_t d) { close(d, 4, 30, 0); }, 0, 80, kSentinel, kSentinel, 1, 4, 0, 0},
        {&k82, "82's charge ends beyond 20", [&](uint32_t d) { close(d, 4, 21, 0); }, kNone, 0, kSentinel, kSentinel, 0, 0, 0, 0},
        {&k81, "81's charge presses A below 12", [&](uint32_t d) { close(d, 4, 11.9f, 0); }, 0, 80, kSentinel, 0x8000, 1, 4, 30, 0},
        {&k82, "82's below 11", [&](uint32_t d) { close(d, 4, 10.9f, 0); }, 0, 80, kSentinel, 0x8000, 1, 4, 0, 0},
        {&k81, "81 leaves beyond 25 with a pause", [&](uint32_t d) { close(d, 1, 25.5f, 0); }, kNone, 0, kSentinel, kSentinel, 0, 0, 30, 0},
        {&k81, "81 at exactly 25 stays and circles", [&](uint32_t d) { close(d, 1, 25.0f, 0); mem().u8(kPlayerSide + 0x385, 8); }, 0x1800, 40, kSentinel, kSentinel, 1, 1, 0, 0},
        {&k81, "81 few foe moves: buttons at 51", [&](uint32_t d) { close(d, 1, 10, 51); mem().u8(kPlayerSide + 0x385, 7); }, kNone, 0, 0x21, kSentinel, 1, 2, 0, 0},
        {&k81, "81 eight foe moves: circles at 51", [&](uint32_t d) { close(d, 1, 10, 51); mem().u8(kPlayerSide + 0x385, 8); }, 0x1800, 40, kSentinel, kSentinel, 1, 1, 0, 0},
        {&k81, "81 few foe moves: circles at 50", [&](uint32_t d) { close(d, 1, 10, 50); mem().u8(kPlayerSide + 0x385, 7); }, 0x1800, 40, kSentinel, kSentinel, 1, 1, 0, 0},
        {&k81, "81 eight foe moves: circles at 70", [&](uint32_t d) { close(d, 1, 10, 70); mem().u8(kPlayerSide + 0x385, 8); }, 0x1800, 40, kSentinel, kSentinel, 1, 1, 0, 0},
        {&k81, "81 eight foe moves: buttons at 71", [&](uint32_t d) { close(d, 1, 10, 71); mem().u8(kPlayerSide + 0x385, 8); }, kNone, 0, 0x21, kSentinel, 1, 2, 0, 0},
        {&k82, "82 few foe moves: buttons at 50", [&](uint32_t d) { close(d, 1, 10, 50); mem().u8(kPlayerSide + 0x388, 5); }, kNone, 0, 0x21, kSentinel, 1, 2, 0, 0},
        {&k82, "82 buttons at 70", [&](uint32_t d) { close(d, 1, 10, 70); mem().u8(kPlayerSide + 0x388, 9); }, kNone, 0, 0x21, kSentinel, 1, 2, 0, 0},
        {&k81, "81 step 3: A without a full gauge", [&](uint32_t d) { close(d, 3, 10, 0); mem().u8(kPlayerSide + 0x385, 7).u16(kOpponentSide + 0x310, 0x2000); }, kNone, 0, kSentinel, 0x8000, 1, 3, 50, 0},
        {&k82, "82 step 3 waits for the gauge", [&](uint32_t d) { close(d, 3, 10, 99); mem().u8(kPlayerSide + 0x388, 6).u16(kOpponentSide + 0x310, 0x2000); }, 0x1800, 40, kSentinel, kSentinel, 1, 3, 0, 0},
        {&k81, "81's R press turns to the charge", [&](uint32_t d) { close(d, 1, 10, 0); mem().u32(kOpponentSide + 0x38, 1u << 31).u8(d + 0x94, 61); }, kNone, 0, kSentinel, 0x10, 1, 4, 0, 0},
        {&k81, "81's stance: the foe's action kind 2 alone", [&](uint32_t d) { close(d, 1, 10, 100); set_status(kPlayerSide, 2u << 25); }, kNone, 0, kSentinel, 0x8000, 1, 1, 0, 0},
        {&k82, "82's stance needs +0x2D1 at 5", [&](uint32_t d) { close(d, 1, 10, 100); set_status(kPlayerSide, 1u << 19); mem().u8(kPlayerSide + 0x2D1, 4).u8(kPlayerSide + 0x388, 9); }, kNone, 0, 0x21, kSentinel, 1, 2, 0, 0},
        {&k81, "81 paused far", [&](uint32_t d) { set_distance(40); mem().u16(d + 0x98, 3); }, kNone, 0, kSentinel, kSentinel, 0, 0, 2, 0},
        {&k81, "81 slowed beyond 60", [&](uint32_t d) { set_distance(61); (void)d; }, 0, 40, 0x2000, kSentinel, 0, 0, 0, 29},
        {&k81, "81 long stick once unslowed", [&](uint32_t d) { set_distance(40); mem().u16(d + 0x9A, 0); }, 0, 80, kSentinel, kSentinel, 0, 0, 0, -1},
        {&k81, "81 half stick within 30", [&](uint32_t d) { set_distance(30); mem().u16(d + 0x9A, 0xFFFF); }, 0, 40, kSentinel, kSentinel, 0, 0, 0, -2},
        {&k82, "82 stands within 30 on clock bits 10", [&](uint32_t d) { set_distance(30); mem().u32(d + 0x9C, 0x4A); }, kNone, 0, kSentinel, kSentinel, 0, 0, 0, 0},
        {&k82, "82 runs on clock bits 9", [&](uint32_t d) { set_distance(30); mem().u32(d + 0x9C, 0x49); }, 0, 80, kSentinel, kSentinel, 0, 0, 0, 0},
        {&k82, "82 foe state 1 holds it", [&](uint32_t d) { set_distance(40); mem().u32(kPlayerSide + 0x38, 1u << 29); (void)d; }, kNone, 0, kSentinel, kSentinel, 0, 0, 0, 0},
    };
    const Module* loaded = nullptr;
    for (const Case& c : cases) {
        // Loads only when the module changes between rows. Rows of the same module share one
        // driver, which is why the reset below has to undo what the last frame left.
        if (loaded != c.m) {
            load(*c.m);
            loaded = c.m;
        }
        // Distance is not part of this reset, so a new row must set its own, or it inherits the
        // previous row's.
        set_status(kOpponentSide, 1u << 21);
        set_status(kPlayerSide, 0);
        mem().u32(kOpponentSide + 0x38, 0).u32(kPlayerSide + 0x38, 0).u8(kOpponentSide + 0x32, 0x20);
        // The value 9 puts both counts above the limits the rows probe; rows about few foe moves
        // lower them.
        mem().u8(kPlayerSide + 0x2D1, 0).u8(kPlayerSide + 0x385, 9).u8(kPlayerSide + 0x388, 9);
        // Selects move 3 and clears byte 9 of its 28-byte table row (offset 28 * 3 + 9 = 93). That
        // byte is the move's class, which decides the buttons; the rows expecting 0x21 depend on
        // it being 0.
        mem().u8(kOpponentSide + 0x2D9, 3).u8(0x801842A0 + 28 * 3 + 9, 0).u16(kOpponentSide + 0x310, 0);
        mem().u8(driver_ + 0x91, 0).u8(driver_ + 0x92, 0).u8(driver_ + 0x94, 0).u8(driver_ + 0x95, 0);
        mem().u16(driver_ + 0x98, 0).u16(driver_ + 0x9A, 0).u32(driver_ + 0x9C, 0);
        set_gauge(kOpponentSide, 0);
        mem().u16(kPad + 2, kSentinel).u16(kPad + 4, kSentinel).u16(kPad + 6, kSentinel).u16(kPad + 8, kSentinel);
        c.setup(driver_);
        run(c.m->main, driver_);
        // The sum is masked because a foe direction plus 0x1800 can pass a full turn.
        if (c.heading != kNone)
            EXPECT_EQ(pad_s16(kPad, 6), stick_x((toward_ + c.heading) & 0x1FFF, c.length)) << c.what;
        else
            EXPECT_EQ(mem().u16(kPad + 6), kSentinel) << c.what;
        EXPECT_EQ(mem().u16(kPad + 2), c.held) << c.what;
        EXPECT_EQ(mem().u16(kPad + 4), c.pressed) << c.what;
        EXPECT_EQ(mem().u8(driver_ + 0x95), c.engaged) << c.what;
        EXPECT_EQ(mem().u8(driver_ + 0x92), c.step) << c.what;
        // Timers are compared for 81 alone; the zeros in 82's rows are not expectations. The casts
        // let 0xFFFF compare equal to -1.
        if (c.m == &k81) {
            EXPECT_EQ(static_cast<int16_t>(mem().u16(driver_ + 0x98)), c.timer) << c.what;
            EXPECT_EQ(static_cast<int16_t>(mem().u16(driver_ + 0x9A)), c.slow) << c.what;
        }
    }
}

// The choosers: a random move on the foe's stance (81: bits 19-20 alone; 82:
// with +0x2D1 at 5), else the ordinary chooser in category 0 (81) or 1 (82).
TEST_F(ChargeCycle, ChoosersAndSecondStates) {
    // Index 0x7F - 0x66 is 25, within the 29 entries. The rest stay 0xFF, leaving two filled
    // entries.
    std::vector<uint8_t> moves(29, 0xFF);
    moves[0] = 7;
    moves[(0x7F - 0x66)] = 21;  // the random list's first move
    struct Case {
        const Module* m;
        uint32_t foe_status;
        uint8_t foe_2d1;
        uint8_t category;
        uint16_t flags;
    };
    // A stance choice shows as category 8 together with flag 8. Action kind 2 (2 << 25) leaves 81
    // in category 0 even with +0x2D1 at 9, while 82 takes it as a stance when that byte is 5.
    const Case cases[] = {
        {&k81, 1u << 19, 0, 8, 8}, {&k81, 0, 0, 0, 0}, {&k81, 2u << 25, 9, 0, 0},
        {&k82, 1u << 19, 4, 1, 0}, {&k82, 1u << 19, 5, 8, 8}, {&k82, 2u << 25, 5, 8, 8},
    };
    for (const Case& c : cases) {
        // Reloaded for every row, since the entry moves the planner on to its second state and a
        // fresh planner is needed to run it again.
        load(*c.m);
        plant_profile(kProfileRow, c.m->kind, 50, 500, moves);
        mem().u8(kOpponentSide + 0x385, 1).u8(kOpponentSide + 0x386, 1).u8(kOpponentSide + 0x38F, 1);
        set_status(kPlayerSide, c.foe_status);
        mem().u8(kPlayerSide + 0x2D1, c.foe_2d1);
        // One run both installs the second state and makes the first choice, so the category is
        // already there to check.
        run(c.m->second_entry, planner_);
        EXPECT_EQ(state_of(planner_), c.m->second);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), c.category) << c.m->kind << " " << c.foe_status;
        EXPECT_EQ(mem().u16(planner_ + 0x9A), c.flags) << c.m->kind << " " << c.foe_status;
        EXPECT_EQ(mem().u8(planner_ + 0xA1), c.category);
    }
    // The second state's table: flag 8 with the foe's stance waits; without it, cleared and chosen again.
    for (const Module* m : {&k81, &k82}) {
        load(*m);
        plant_profile(kProfileRow, m->kind, 50, 500, moves);
        mem().u8(kOpponentSide + 0x385, 1);
        // With the chooser faked, the flags seen afterwards come from the second state itself. The
        // count is never reset, so the expected numbers add up: 0, 1, 2 for 81 and 0, 0, 1 for 82.
        Fake& chooser = fake(m->chooser);
        mem().u16(planner_ + 0x9A, 8);
        set_status(kPlayerSide, 1u << 19);
        run(m->second, planner_);
        EXPECT_EQ(chooser.count(), 0u);
        // The second state's stance test differs from the chooser's: 81 reacts here to action kind
        // 2, which its chooser ignores, and 82 does not, though its chooser accepts it.
        set_status(kPlayerSide, 2u << 25);
        mem().u16(planner_ + 0x9A, 0);
        run(m->second, planner_);
        EXPECT_EQ(chooser.count(), m == &k81 ? 1u : 0u) << "the action kind 2 counts for 81 only";
        set_status(kPlayerSide, 0);
        mem().u16(planner_ + 0x9A, 8);
        run(m->second, planner_);
        EXPECT_EQ(mem().u16(planner_ + 0x9A), 0u);
        EXPECT_EQ(chooser.count(), m == &k81 ? 2u : 1u);
        // Phase 7 parks the planner in the waiting state, with the second state's address kept at
        // +0xB0 so that it can resume there.
        mem().u8(enc::kPhase, 7);
        run(m->second, planner_);
        EXPECT_EQ(state_of(planner_), ev::planner_wait_for_turn);
        EXPECT_EQ(mem().u32(planner_ + 0xB0), m->second);
        EXPECT_EQ(mem().u32(planner_ + 0xAC), 0u) << "only the resume word is written";
    }
}

}  // namespace charge_cycle_test
