// Kind actors' animation pairs, the stick's walk of a model's root part (its
// rotation against the MIPS oracle), the stick model routine, and the
// animation control panel driven by controller 1's buttons.
#include <bit>
#include <string>
#include <vector>

#include "game/records/game_state.h"
#include "game/vram/state.h"
#include "tests/game/main_fixture.h"
#include "tests/game/state/characters_golden.h"
#include "tests/game/trig_tables.h"

namespace {

using namespace gametest;
namespace vram = game::vram;
namespace gs = game::gs;

// Runs the stick and animation routines against a small hand-made model and checks the memory they
// leave behind. The base fixture lays the data path: a table of 24 part pointers, each part
// leading through +0x2C to a zeroed state record, and an object whose +0x5C leads to the actor
// record. The derived fixture adds a reference record, a key table and fakes, so that one press is
// one run of the panel and the log shows the order of its calls. Within a test memory carries over
// from run to run, so values a run has changed must be planted again.
class StickControl : public MainTest {
protected:
    static constexpr uint32_t kParts = 0x80500000, kRec = 0x801BD980, kObject = 0x80460000;
    void SetUp() override {
        plant_trig_tables(mem());
        for (uint32_t i = 0; i < 24; ++i) {
            const uint32_t part = 0x80510000 + 0x100 * i;
            mem().u32(kParts + 4 * i, part).u32(part + 0x2C, state(i)).fill(state(i), 0xB8, 0);
        }
        mem().u32(kObject + 0x5C, kRec);
    }
    static uint32_t state(uint32_t i) { return 0x80520000 + 0x100 * i; }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
};

TEST_F(StickControl, PairsByKindAndRowGiveBonesNineAndTwelveTheirEntries) {
    // Kinds 7 and 8 hold the entries the rows name.
    for (uint32_t k : {7u, 8u}) {
        // The lookup takes three steps: the kind's word in the table at 0x80171CEC, the pointer at
        // +4 of what it names, then entry n. Each entry holds its own kind and index, so kind 7
        // entry 3 reads 0x07000003 and a wrong step shows in the result.
        mem().u32(0x80171CEC + 4 * k, 0x80470000 + 0x100 * k).u32(0x80470004 + 0x100 * k, 0x80480000 + 0x1000 * k);
        for (uint32_t n = 0; n < 16; ++n) mem().u32(0x80480000 + 0x1000 * k + 4 * n, (k << 24) | n);
    }
    struct Case {
        uint16_t kind;
        uint32_t table;
        uint8_t row;
    };
    // Each table has three rows of 8 bytes, so the bases lie 0x18 apart and eight tables fill 0xC0
    // bytes. Kind 43 with row 1 reads at 0x8017BCE4 + 8 = 0x8017BCEC. Kinds 87 (0x57) and 0x4057
    // differ only in bit 14 yet have separate tables, so the kind must be compared in full.
    const Case cases[] = {{41, 0x8017BCCC, 0}, {43, 0x8017BCE4, 1}, {44, 0x8017BCFC, 2}, {45, 0x8017BD14, 0},
                          {283, 0x8017BD2C, 1}, {284, 0x8017BD44, 2}, {87, 0x8017BD5C, 0}, {0x4057, 0x8017BD74, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Clearing all the tables for each case keeps an earlier case's row from hiding a read of
        // the wrong table.
        mem().fill(0x8017BCCC, 0xC0, 0);
        const uint32_t row = c.table + 8 * c.row;
        // A row is two pairs of kind and entry index, the first for part 9 and the second for part
        // 12.
        mem().u16(row, 7).u16(row + 2, 3).u16(row + 4, 8).u16(row + 6, 11);
        mem().u16(kRec + 0x0E, c.kind);
        mem().u32(state(9) + 0x28, 0).u32(state(12) + 0x28, 0);
        // Only the low byte picks the row: 0x301 has to act as row 1.
        run(vram::set_kind_animation_by_index, kObject, kParts, 0x300u | c.row);
        EXPECT_EQ(mem().u32(state(9) + 0x28), 0x07000003u);
        EXPECT_EQ(mem().u32(state(12) + 0x28), 0x0800000Bu);
        EXPECT_EQ(mem().u32(state(10) + 0x28), 0u);
    }
    // An object without its actor record, a model without part 12: refused, reported.
    mem().u32(kObject + 0x5C, 0).u32(state(9) + 0x28, 0x5A5A);
    testing::internal::CaptureStderr();
    run(vram::set_kind_animation_by_index, kObject, kParts, 0);
    run(vram::stick_model_routine, kObject, kParts);
    // With the actor record back and part 12's pointer gone, this run gets past the record check
    // and is refused only at the second part.
    mem().u32(kObject + 0x5C, kRec).u16(kRec + 0x0E, 41).u32(kParts + 4 * 12, 0);
    mem().u16(0x8017BCCC, 7).u16(0x8017BCCE, 3).u16(0x8017BCD0, 8).u16(0x8017BCD2, 11);
    run(vram::set_kind_animation_by_index, kObject, kParts, 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("set_kind_animation_by_index (0x8013AE20): no actor record"), std::string::npos);
    EXPECT_NE(said.find("stick_model_routine (0x8013ADD4): no actor record"), std::string::npos);
    EXPECT_NE(said.find("set_kind_animation_by_index (0x8013AE20): no part 12"), std::string::npos);
    EXPECT_EQ(mem().u32(state(9) + 0x28), 0x07000003u) << "part 9 still takes its entry";
    // The pointer is put back so that the kinds below are refused for their number alone.
    mem().u32(kParts + 4 * 12, 0x80510000 + 0x100 * 12);
    // Kind 42 and kinds outside the tables: nothing changes.
    for (uint16_t kind : {42, 0x58, 0x4041}) {
        // Kind 42 falls in the gap between 41 and 43, and 0x58 is one above 87. The marker 0x5A5A
        // is no planted entry, so finding it again shows that nothing was written.
        mem().u16(kRec + 0x0E, kind).u32(state(9) + 0x28, 0x5A5A);
        run(vram::set_kind_animation_by_index, kObject, kParts, 0);
        EXPECT_EQ(mem().u32(state(9) + 0x28), 0x5A5Au) << kind;
    }
}

TEST_F(StickControl, TheStickWalksAndTurnsTheRootAgainstTheMipsOracle) {
    for (const auto& row : characters_golden::kSticks) {
        SCOPED_TRACE(testing::Message() << row.sx << "," << row.sy << " yaw " << row.yaw);
        // Controller records are 32 bytes apart, with stick x at +6 and y at +8; this fills the
        // record of controller 2.
        mem().u16(0x80089474 + 32 * 2 + 6, static_cast<uint16_t>(row.sx)).u16(0x80089474 + 32 * 2 + 8, static_cast<uint16_t>(row.sy));
        mem().u16(gs(gs::view_yaw), static_cast<uint16_t>(row.yaw));
        mem().u32(state(0) + 0x04, row.px).u32(state(0) + 0x0C, row.pz).u32(state(0) + 0x08, 0x12345678);
        // The controller number counts as 16 bits: 0x10002 has to read the record of controller 2.
        run(vram::stick_move_root_part, kParts, 0x10002);
        EXPECT_EQ(mem().u32(state(0) + 0x04), row.x);
        EXPECT_EQ(mem().u32(state(0) + 0x0C), row.z);
        EXPECT_EQ(mem().u32(state(0) + 0x08), 0x12345678u);
        // The heading: the stick's angle plus the yaw offset, in 16 bits.
        ctx().f12.fl = static_cast<float>(-row.sx / 20);
        // Both divisions work on integers and drop the fraction toward zero, so a stick value of
        // 39 counts as 1 and 19 as 0.
        ctx().f14.fl = static_cast<float>(row.sy / 20);
        const uint32_t angle = run(vram::angle_atan2);
        // The offset wraps to 13 bits but the sum only to 16. With yaw 3000 the offset is -952 &
        // 0x1FFF = 7240, and an angle of 2048 then gives 9288, not 1096.
        EXPECT_EQ(mem().u16(state(0) + 0x12), static_cast<uint16_t>(angle + ((2048 - row.yaw) & 0x1FFF)));
    }
}

TEST_F(StickControl, InsideTheDeadZoneNothingMoves) {
    // Each value is below 20 in size, so the division by 20 leaves 0 on both axes, and position
    // and heading must both keep their planted values.
    const std::pair<int16_t, int16_t> still[] = {{19, -19}, {-19, 19}, {0, 0}, {10, -5}};
    for (const auto& [x, y] : still) {
        mem().u16(0x80089474 + 6, static_cast<uint16_t>(x)).u16(0x80089474 + 8, static_cast<uint16_t>(y));
        mem().f32(state(0) + 0x04, 5.0f).u16(state(0) + 0x12, 0x777);
        run(vram::stick_move_root_part, kParts, 0);
        EXPECT_EQ(f32(state(0) + 0x04), 5.0f);
        EXPECT_EQ(mem().u16(state(0) + 0x12), 0x777u);
    }
    // (20, 0) at view yaw 2048: one unit along world x, the other way for -x.
    mem().u16(0x80089474 + 6, 0xFFEC).u16(0x80089474 + 8, 0).u16(gs(gs::view_yaw), 2048);
    // The stick x of 0xFFEC is -20; negated and divided by 20 it becomes +1. Yaw 2048 makes the
    // heading offset 0, so x goes from 5 to 6 and z stays.
    mem().f32(state(0) + 0x04, 5.0f).f32(state(0) + 0x0C, 1.0f);
    run(vram::stick_move_root_part, kParts, 0);
    EXPECT_EQ(f32(state(0) + 0x04), 6.0f);
    EXPECT_EQ(f32(state(0) + 0x0C), 1.0f);
}

TEST_F(StickControl, TheModelRoutineAnimatesRunsThePanelAndWalksWithControllerZero) {
    // A fake's own call list says nothing about its order among other routines, so each one adds
    // its number here.
    std::vector<uint32_t> order;
    Fake& animate = fake(vram::model_animate).does([&](uint8_t*, vuderu_context*) { order.push_back(1); });
    Fake& panel = fake(vram::animation_control_panel).does([&](uint8_t*, vuderu_context*) { order.push_back(2); });
    Fake& walk = fake(vram::stick_move_root_part).does([&](uint8_t*, vuderu_context*) { order.push_back(3); });
    run(vram::stick_model_routine, kObject, kParts);
    EXPECT_EQ(order, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(animate.calls()[0].a[0], kParts);
    EXPECT_EQ(animate.calls()[0].a[1], kRec);
    EXPECT_EQ(panel.calls()[0].a[0], kParts);
    // The panel is handed the animation reference inside the actor record, at +0x1C, not the
    // record's start.
    EXPECT_EQ(panel.calls()[0].a[1], kRec + 0x1C);
    EXPECT_EQ(walk.calls()[0].a[0], kParts);
    EXPECT_EQ(walk.calls()[0].a[1], 0u);
}

// The animation control panel over a reference record R with the key table
// planted and the vector setters, the labels and the flag toggles recorded.
class AnimationPanel : public StickControl {
protected:
    // kButtons is the halfword at +4 of controller 0's record, just before its stick values.
    static constexpr uint32_t kR = 0x80490000, kButtons = 0x80089478;
    void SetUp() override {
        StickControl::SetUp();
        // An entry is 6 bytes, the key and then its number of indices: entry 2 is key 0x102 with
        // 4, entry 9 is key 0x109 with 11.
        for (uint32_t i = 0; i < 10; ++i)
            mem().u16(0x801636B0 + 6 * i, static_cast<uint16_t>(0x100 + i)).u16(0x801636B2 + 6 * i, static_cast<uint16_t>(i + 2));
        v18 = &fake(vram::set_parts_vector_18).does([this](uint8_t*, vuderu_context*) { log.push_back("18"); });
        v24 = &fake(vram::set_parts_vector_24).does([this](uint8_t*, vuderu_context*) { log.push_back("24"); });
        // Labels are recorded but not logged, so the log holds only setter and flag calls.
        labels = &fake(vram::label_print);
        flags = &fake(vram::part_set_state_flags).does([this](uint8_t*, vuderu_context* c) {
            log.push_back("flag" + std::to_string(c->r5));
        });
        reference(0x102, 1, 0, 0, 1.0f);
    }
    // Key and index are neighbouring halfwords, so both can be read as one word with the key on
    // top, as the setters and labels receive them.
    void reference(uint16_t key, uint16_t index, uint16_t frame, uint16_t bits, float speed) {
        mem().u16(kR, key).u16(kR + 2, index).u16(kR + 4, frame).u16(kR + 6, bits).f32(kR + 8, speed);
    }
    // Only the log starts afresh. The fakes keep their calls across presses, so later checks take
    // the labels from the end of the list.
    void press(uint16_t buttons) {
        log.clear();
        mem().u16(kButtons, buttons);
        run(vram::animation_control_panel, kParts, kR);
    }
    float speed() { return f32(kR + 8); }
    Fake *v18{}, *v24{}, *labels{}, *flags{};
    std::vector<std::string> log;
};

TEST_F(AnimationPanel, StartCyclesTheKeysAndTheLabelsShowTheReference) {
    reference(0x109, 3, 7, 0, 0.5f);
    press(0x1000);
    EXPECT_EQ(mem().u32(kR), 0x01000000u) << "entry 9's key wraps to entry 0's, index 0";
    EXPECT_EQ(mem().u16(kR + 4), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"18"}));
    ASSERT_EQ(v18->count(), 1u);
    EXPECT_EQ(v18->calls()[0].a[0], kParts);
    EXPECT_EQ(v18->calls()[0].a[1], 0x01000000u);
    ASSERT_EQ(labels->count(), 2u);
    // The stack words are the new key with its index, then entry 0's count of 2, so the labels are
    // printed after START has acted.
    const FakeCall& key = labels->calls()[0];
    EXPECT_EQ((std::vector<uint32_t>{key.a[0], key.a[1], key.a[2], key.a[3], key.stack[0], key.stack[1]}),
              (std::vector<uint32_t>{9, 20, 160, 0x8018DF54, 0x01000000, 2}));
    // The last value is the speed in hundredths: 0.5 * 100 = 50.
    const FakeCall& frame = labels->calls()[1];
    EXPECT_EQ((std::vector<uint32_t>{frame.a[0], frame.a[1], frame.a[2], frame.a[3], frame.stack[0], frame.stack[1]}),
              (std::vector<uint32_t>{10, 20, 170, 0x8018DF68, 0, 50}));
    reference(0x104, 0, 0, 0, 1.0f);
    press(0x1000);
    EXPECT_EQ(mem().u16(kR), 0x105u);
}

TEST_F(AnimationPanel, AKeyOutsideTheTableTakesEntryZerosKeyReported) {
    reference(0x555, 1, 0, 0, 1.0f);
    press(0x1000);
    EXPECT_EQ(mem().u16(kR), 0x100u) << "START with a key not in the table";
    // The run above replaced the unknown key, so it has to be planted again.
    reference(0x555, 1, 0, 0, 1.0f);
    testing::internal::CaptureStderr();
    press(0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("animation_control_panel (0x8013A7D4)"), std::string::npos);
    EXPECT_EQ(mem().u16(kR), 0x100u);
    EXPECT_EQ(labels->calls().back().a[0], 10u);
    EXPECT_EQ(labels->calls()[labels->count() - 2].stack[1], 2u) << "entry 0's count";
}

TEST_F(AnimationPanel, TheDpadStepsTheIndexAroundTheKeysCount) {
    // Key 0x102 has 4 indices.
    const struct {
        uint16_t button, from, to;
    } cases[] = {{0x0800, 0, 3}, {0x0800, 2, 1}, {0x0400, 3, 0}, {0x0400, 1, 2}, {0x0C00, 1, 0}};
    // Up lowers the index and down raises it, modulo 4: 0 goes to 3 and 3 to 0. With both pressed
    // (0x0C00) up wins, 1 to 0. The planted frame 9 shows that a step also restarts the frame.
    for (const auto& c : cases) {
        reference(0x102, c.from, 9, 0, 1.0f);
        press(c.button);
        EXPECT_EQ(mem().u16(kR + 2), c.to) << std::hex << c.button << " from " << c.from;
        EXPECT_EQ(mem().u16(kR + 4), 0u);
        EXPECT_EQ(log, (std::vector<std::string>{"24"}));
    }
}

TEST_F(AnimationPanel, ButtonsActInTheOrderOfTheSteps) {
    // Everything at once: START, D-pad down, R, B, A (hold set), right, C-right, C-down, Z.
    mem().u16(state(1) + 0x60, 40);
    // START moves key 0x103 to 0x104 and down makes the index 1. Bits 2, 16 and 1 give 0x13. The
    // hold bit just set makes the frame follow part 1's 40, and right adds 1. The speed goes from
    // 0 to 1/256, to 1/128, then to 1.0 through Z.
    reference(0x103, 0, 0, 0, 0.0f);
    press(0x1000 | 0x0400 | 0x0010 | 0x4000 | 0x8000 | 0x0100 | 0x0001 | 0x0004 | 0x2000);
    // Of the last four entries one is the hold step, copy and frame key together, and three are
    // the speed keys.
    EXPECT_EQ(log, (std::vector<std::string>{"18", "24", "flag2", "flag16", "flag1", "24", "24", "24", "24"}));
    EXPECT_EQ(mem().u16(kR), 0x104u);
    EXPECT_EQ(mem().u16(kR + 2), 1u);
    EXPECT_EQ(mem().u16(kR + 6), 0x13u);
    EXPECT_EQ(mem().u16(kR + 4), 41u);
    EXPECT_EQ(speed(), 1.0f);
    EXPECT_EQ(flags->calls()[0].a[0], mem().u32(kParts));
    EXPECT_EQ(flags->calls()[0].a[2], 3u);
    EXPECT_EQ(flags->calls()[0].a[3], 0u);
}

TEST_F(AnimationPanel, TheHeldFrameFollowsPartOneAndSteps) {
    mem().u16(state(1) + 0x60, 0);
    reference(0x102, 0, 9, 1, 1.0f);
    press(0);
    EXPECT_EQ(mem().u16(kR + 4), 0u) << "copied from part 1 every frame";
    EXPECT_EQ(log, (std::vector<std::string>{"24"}));
    press(0x0200);
    EXPECT_EQ(mem().u16(kR + 4), 0u) << "left at 0 stays 0";
    // Part 1 keeps its 12 because the setters are fakes, so each press starts from 12 again and
    // the steps do not add up.
    mem().u16(state(1) + 0x60, 12);
    press(0x0200);
    EXPECT_EQ(mem().u16(kR + 4), 11u);
    press(0x0300);
    EXPECT_EQ(mem().u16(kR + 4), 11u) << "left wins over right";
    press(0x0100);
    EXPECT_EQ(mem().u16(kR + 4), 13u);
    reference(0x102, 0, 9, 0, 1.0f);
    press(0x0100);
    EXPECT_EQ(mem().u16(kR + 4), 9u) << "without the hold bit the frame keys do nothing";
    EXPECT_TRUE(log.empty());
}

TEST_F(AnimationPanel, SpeedKeys) {
    const struct {
        float from;
        uint16_t button;
        float to;
    } cases[] = {{0.0f, 0x0001, 1.0f / 256}, {1.0f / 256, 0x0001, 1.0f / 256 + 1.0f / 64}, {-1.0f, 0x0001, 1.0f / 256},
                 {0.5f, 0x0002, 0.5f - 1.0f / 64}, {0.0f, 0x0002, 0.0f},         {0.5f, 0x0003, 0.5f - 1.0f / 64},
                 {0.5f, 0x0008, 0.25f},            {-0.5f, 0x0008, -0.5f},         {0.0f, 0x0004, 1.0f / 256},
                 {0.75f, 0x0004, 1.5f},            {3.0f, 0x2000, 1.0f}};
    // C-right lifts a speed of 0 or -1 to 1/256 and otherwise adds 1/64; C-left takes 1/64 off,
    // leaves 0 alone and wins over C-right. C-down doubles, or starts 0 at 1/256, while C-up
    // halves 0.5 but leaves -0.5.
    for (const auto& c : cases) {
        reference(0x102, 0, 0, 0, c.from);
        press(c.button);
        // Exact comparison works because these speeds are binary fractions that a float holds
        // without rounding.
        EXPECT_EQ(speed(), c.to) << c.from << " " << std::hex << c.button;
        EXPECT_EQ(log, (std::vector<std::string>{"24"}));
    }
    // The label shows the speed times 100 truncated.
    reference(0x102, 0, 0, 0, 0.0999f);
    // 0.0999 * 100 is about 9.99, which rounding to nearest would show as 10.
    press(0);
    EXPECT_EQ(labels->calls().back().stack[1], 9u);
}

}  // namespace
