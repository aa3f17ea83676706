// The staff roll: line records scrolled with their styles, the banner's fades
// and the two ways on (results, or the fade-out and area 194).
#include <bit>

#include "game/vram/screen_module.h"
#include "tests/game/screen_module/screens_b_fixture.h"

namespace {

using namespace gametest;  // NOLINT

// Runs the staff roll's state routines against game memory and checks which drawing calls they
// make and which state follows. The line routine is called alone with chosen times, while the roll
// state walks a table of records that each hold their own routine and progress. The banner goes
// from creation through a fade-in to one of two exits picked by a byte in memory. The records,
// clock and end time are shared memory, so each test plants the ones it depends on before
// stepping.
constexpr uint32_t kRollLines = 0x801CD238, kRollClock = 0x801CFDD0, kRollEnd = 0x801CF614;

class StaffRoll : public ScreensBTest {
protected:
    // Line record 0 with its routine the real line routine: slot 7, x 40, start 0.
    uint32_t plant_line(uint32_t record = kRollLines, int16_t start = 0) {
        // The byte at +0x2A is the line's progress: 0 not yet printed, 1 on screen, 2 blanked.
        // Planting a record again puts it back to 0, so the line can be replayed. The 3 and 9 come
        // back as the print call's first two values after the text.
        mem().u32(record, scr::vram::staff_roll_line).u8(record + 0x22, 7).u16(record + 0x24, 40)
            .u16(record + 0x26, static_cast<uint16_t>(start)).u8(record + 0x28, 3).u8(record + 0x29, 9)
            .u8(record + 0x2A, 0);
        return record;
    }
    // The time travels as a float's raw bits in an integer argument; a converted value would be
    // read as a tiny number.
    void line_at(uint32_t record, float roll_time) { run(scr::vram::staff_roll_line, record, std::bit_cast<uint32_t>(roll_time)); }
};

// The position is y = start + 120 - time. The style is y - 225 from 239 down to 226, 0 from 225 to
// 8, and the low byte of y - 8 further up: y 239 gives 14, y 7 gives -1 or 0xFF, y -20 gives -28
// or 0xE4.
TEST_F(StaffRoll, ALineIsPrintedOnceMovedWithItsStyleByYAndBlankedAboveTheTop) {
    const uint32_t r = plant_line();
    struct Case {
        int32_t y;
        bool placed;
        uint32_t style;
        uint8_t state;
    };
    // In roll order: below the screen, entering, the styles, leaving.
    const Case cases[] = {{240, false, 0, 0}, {239, true, 14, 1}, {226, true, 1, 1}, {225, true, 0, 1},
                          {8, true, 0, 1},    {7, true, 0xFF, 1}, {-20, true, 0xE4, 1}, {-21, false, 0, 2},
                          {-40, false, 0, 2}};
    // One record passes through all the rows, so its progress carries over: the blanking at -21
    // follows from the print at 239, and -40 shows that state 2 prints nothing more.
    for (const Case& c : cases) {
        const std::size_t places = places_->count(), prints = prints_->size();
        line_at(r, static_cast<float>(120 - c.y));
        EXPECT_EQ(mem().u8(r + 0x2A), c.state) << c.y;
        ASSERT_EQ(places_->count(), places + (c.placed ? 1 : 0)) << c.y;
        if (c.placed) {
            const FakeCall& p = places_->calls().back();
            EXPECT_EQ(p.a[0], 7u);
            EXPECT_EQ(p.a[1], 40u);
            EXPECT_EQ(static_cast<int32_t>(p.a[2]), c.y);
            EXPECT_EQ(p.a[3], c.style) << c.y;
        }
        if (c.y == 239) {  // printed in the frame it enters, with its format and arguments
            ASSERT_EQ(prints_->size(), prints + 1);
            const WideCall& p = prints_->back();
            EXPECT_EQ(p.w, (std::vector<uint32_t>{7, 40, 239, r + 4, 3, 9, 0, 0, 0, 0, 0, 0, 0}));
        } else if (c.y == -21) {  // blanked once
            ASSERT_EQ(prints_->size(), prints + 1);
            EXPECT_EQ((*prints_).back()[3], 0x801CF3F0u);
            EXPECT_EQ((*prints_).back()[1], 0u);
        } else {
            EXPECT_EQ(prints_->size(), prints) << c.y;
        }
    }
}

// The records run first, then the clock gains 1.0 and is compared with the end time. The first
// step passes 0.0 and leaves 1.0; the second passes 1.0, reaches 2.0 and hands over to the banner.
TEST_F(StaffRoll, TheRollCallsEveryRecordsOwnRoutineWithTheRollTime) {
    std::vector<std::pair<uint32_t, float>> seen;
    fake(kRoutines).does([&seen](uint8_t*, vuderu_context* c) {
        seen.emplace_back(static_cast<uint32_t>(c->r4), std::bit_cast<float>(static_cast<uint32_t>(c->r5)));
    });
    for (uint32_t i = 0; i < 100; ++i) mem().u32(kRollLines + 44 * i, kRoutines);
    mem().u32(kRollLines + 44 * 100, 0xDEAD0000);  // past the count: never called
    mem().f32(kRollEnd, 2.0f);
    run(game::vram::object_set_state, object_, scr::vram::staff_roll_run);
    mem().f32(kRollClock, 0.0f);
    step();
    ASSERT_EQ(seen.size(), 100u);
    for (uint32_t i = 0; i < 100; ++i) {
        EXPECT_EQ(seen[i].first, kRollLines + 44 * i);
        EXPECT_EQ(seen[i].second, 0.0f);
    }
    EXPECT_EQ(state_of(object_), scr::vram::staff_roll_run);
    step();
    EXPECT_EQ(seen.back().second, 1.0f);
    EXPECT_EQ(state_of(object_), scr::vram::staff_roll_banner_show);  // 2.0 <= 2.0
    EXPECT_EQ(seen.size(), 200u);
}

TEST_F(StaffRoll, WithTheEndTimeAtZeroTheRecordsRunOnceBeforeTheBanner) {
    for (uint32_t i = 0; i < 100; ++i) plant_line(kRollLines + 44 * i, static_cast<int16_t>(500 + i));
    mem().f32(kRollEnd, 0.0f);
    start(scr::vram::staff_roll_start);
    EXPECT_EQ(slots_->calls().at(0).a[0], 0x100u);
    ASSERT_EQ(boxes_->size(), 1u);
    EXPECT_EQ((*boxes_)[0].w, (std::vector<uint32_t>{5, 0x801CF3F4, 8, 8, 304, 224, 4, 0, 0, 0, 1, 0, 0, 0, 1}));
    step();  // the banner
    ASSERT_EQ(kind_parts_calls_->size(), 5u);
    // Four pieces 64 wide and a last one 32 wide join without gaps from x 16 to x 304; the last
    // begins at 16 + 64 x 4 = 272.
    for (uint32_t i = 0; i < 5; ++i) {
        const WideCall& k = (*kind_parts_calls_)[i];
        EXPECT_EQ(k.w, (std::vector<uint32_t>{object_, k[1], 0x66, 16 + 64 * i, 196, i == 4 ? 32u : 64u, 32, 0, 0, 0,
                                               552, 21 + i}));
        EXPECT_EQ(colours_->calls()[i].a[1], 1u);
        EXPECT_EQ(mem().u16(part(i) + 0x28), 0x100u);
        EXPECT_EQ(alpha(i), 0u);
    }
    EXPECT_EQ(state_of(object_), scr::vram::staff_roll_run);
    step();  // the records once
    EXPECT_EQ(state_of(object_), scr::vram::staff_roll_banner_show);
    EXPECT_EQ(mem().u8(kRollLines + 0x2A), 0u);  // y 620: not on screen yet
}

// The fade adds 6 a frame: 42 frames give 252, and the 43rd stops at 255 where a plain addition
// would make 258 and wrap the byte. That same frame loads the counter at +0x3C with 100 and
// chooses the next state.
TEST_F(StaffRoll, TheBannerFadesInThenTheResultsFollowOrTheRollFadesOutToArea194) {
    for (uint8_t follow : {0, 1}) {
        have_parts(5);
        for (uint32_t i = 0; i < 5; ++i) mem().u8(compact(i) + 0x0B, 0);
        mem().u8(0x801BBF3D, follow);
        run(game::vram::object_set_state, object_, scr::vram::staff_roll_banner_show);
        for (int n = 0; n < 42; ++n) step();
        EXPECT_EQ(alpha(0), 252u);
        EXPECT_EQ(alpha(4), 252u);
        EXPECT_EQ(state_of(object_), scr::vram::staff_roll_banner_show);
        mem().u16(kPad0Pressed, 0xF000);  // the skip buttons do nothing on this path
        step();
        EXPECT_EQ(alpha(3), 255u);
        EXPECT_EQ(mem().u16(object_ + 0x3C), 100u);
        if (follow == 0) {
            EXPECT_EQ(state_of(object_), scr::vram::roll_results_show);
            continue;
        }
        EXPECT_EQ(state_of(object_), scr::vram::staff_roll_leave);
        const std::size_t boxes = boxes_->size();
        for (int n = 0; n < 100; ++n) step();
        EXPECT_EQ(boxes_->size(), boxes);  // the hold
        // The fade-out takes off 6 a frame, and 255 / 6 is 42.5, so the 43rd frame is the one that
        // reaches 0.
        EXPECT_EQ(steps_until(scr::vram::staff_roll_idle), 43u);
        ASSERT_EQ(requests_->size(), 1u);
        EXPECT_EQ((*requests_)[0].w, (std::vector<uint32_t>{32, 194, 1, 1, 0}));
        EXPECT_EQ(alpha(2), 0u);
        // The box's value is 255 minus the banner's alpha, so it rises from 6 to 255 as the banner
        // disappears.
        EXPECT_EQ(boxes_->back()[10], 255u);
        EXPECT_EQ(boxes_->back()[1], 0x801CF41Cu);
        EXPECT_EQ((*boxes_)[boxes][10], 6u);  // 255 - 249
    }
}

// An empty banner counts as finished: the show state passes on at its first step, and the leave
// state makes its request as soon as its counter is 0.
TEST_F(StaffRoll, ABannerThePoolCouldNotMakeIsReportedAndTheRollStillMovesOn) {
    // No part made: the gathered table's first entry is 0.
    kind_parts_calls_->clear();
    fake(game::vram::create_kind_part);
    have_parts(0);
    run(game::vram::object_set_state, object_, scr::vram::staff_roll_banner_create);
    step();
    EXPECT_EQ(state_of(object_), scr::vram::staff_roll_run);
    mem().u8(0x801BBF3D, 1);
    run(game::vram::object_set_state, object_, scr::vram::staff_roll_banner_show);
    step();
    EXPECT_EQ(state_of(object_), scr::vram::staff_roll_leave);
    mem().u16(object_ + 0x3C, 0);
    step();
    EXPECT_EQ(state_of(object_), scr::vram::staff_roll_idle);
    EXPECT_EQ(requests_->size(), 1u);
}

}  // namespace

namespace {

using namespace gametest;  // NOLINT

// Against the line rule compiled for MIPS (screens_b_oracle.c): fractional roll
// times truncate toward zero (-0.5 gives y 0, not -1).
TEST_F(StaffRoll, TheLinesYAndStyleMatchTheMipsGoldens) {
    struct Golden {
        int16_t start;
        uint32_t time_bits;
        int32_t y;
        uint32_t style;
    };
    // 0x42E10000 is 112.5, so start 0 gives 7.5, cut to y 7, and style 7 - 8 = -1 or 255.
    // 0x42F10000 is 120.5, so start 100 gives 99.5, cut to 99.
    const Golden goldens[] = {
        {0, 0x42E10000, 7, 255},     {0, 0x42EF8000, 0, 248},     {0, 0x3E800000, 119, 0},
        {0, 0x42F10000, 0, 248},     {100, 0x42E10000, 107, 0},   {100, 0x42F10000, 99, 0},
        {100, 0x436F0000, -19, 229}, {-50, 0x42E10000, -42, 0},  {119, 0x3E800000, 238, 13},
        {119, 0x436F0000, 0, 248},   {-50, 0x436F0000, -169, 0}, {0, 0x43AA7EB8, -220, 0},
    };
    for (const Golden& g : goldens) {
        const uint32_t r = plant_line(kRollLines, g.start);
        const std::size_t places = places_->count();
        run(scr::vram::staff_roll_line, r, g.time_bits);
        // These rows expect no placement at all, so their y serves to select this branch and their
        // style is not compared.
        if (g.y < -20) {  // above the top: not placed
            EXPECT_EQ(places_->count(), places) << g.start << " " << g.time_bits;
            continue;
        }
        ASSERT_EQ(places_->count(), places + 1) << g.start << " " << g.time_bits;
        EXPECT_EQ(static_cast<int32_t>(places_->calls().back().a[2]), g.y) << g.start << " " << g.time_bits;
        EXPECT_EQ(places_->calls().back().a[3], g.style) << g.start << " " << g.time_bits;
    }
}

}  // namespace
