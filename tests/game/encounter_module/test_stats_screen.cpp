// The statistics screen: counts, percentage (a count of 0 gives 255, above
// 255 the low byte), grade picture, the delays that A or Z skips, the close.
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gv = game::vram;

// The screen is a child of the player object, so after the close the player's children show both
// that the screen is gone and that its successor exists.
class StatsTest : public ModuleTest {
protected:
    std::vector<std::vector<uint32_t>> prints, frames, grades;
    uint32_t screen_ = 0;
    StatsTest() {
        record_calls(gv::text_print, prints, 2);
        record_calls(em::vram::create_stats_image_part, frames, 4);
        record_calls(em::vram::create_grade_image_part, grades, 4);
        screen_ = run(gv::object_create_child, player(), object_template(8, 0x70000008, 0x10));
        plant_template(0x80389B14, 0x80399970);
        fake(0x80399970);
    }
    // Runs of the screen's current state until it changes.
    int runs_of(uint32_t state, uint16_t pressed = 0) {
        // The button word is written once and stays for every run. The limit of 200 keeps a state
        // that never ends from hanging the test.
        int n = 0;
        mem().u16(0x80089478, pressed);
        while (state_of(screen_) == state && n < 200) {
            run(state, screen_);
            ++n;
        }
        return n;
    }
};

TEST_F(StatsTest, CountsPercentageAndGradeOneAfterTheOther) {
    mem().u8(kPlayerSide + 0x2FC, 3).u8(kPlayerSide + 0x2FD, 1).u8(kOpponentSide + 0x2FC, 9).u8(kPlayerSide + 0x2FF, 2);
    // The three tables are indexed by the grade 2 at 0x2FF, giving 30, 70 and 110. Their other
    // entries all differ, so a wrong index or a swapped table would show in the grade picture's
    // arguments.
    mem().bytes(0x80389BC4, {1, 2, 30, 4}).bytes(0x80389BCC, {5, 6, 70, 8}).bytes(0x80389BD4, {9, 10, 110, 12});
    run(gv::object_set_state, screen_, em::vram::stats_show_counts);
    mem().u16(screen_ + 0xB0, 3);
    EXPECT_EQ(runs_of(em::vram::stats_show_counts), 5) << "delay 3: on at the fifth run";
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1], (std::vector<uint32_t>{screen_, 110, 116, 192, 192, 0, 4, frames[1][7]}));
    EXPECT_EQ(prints[0], (std::vector<uint32_t>{3, 140, 118, 0x8038CA64, 4, 3}));
    EXPECT_EQ(prints[1], (std::vector<uint32_t>{4, 208, 118, 0x8038CA6C, 4, 9}));
    EXPECT_EQ(runs_of(em::vram::stats_show_ratio), 22);
    // The percentage is 1 * 100 / 3 = 33. It is stored in the side record as well as printed.
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2FE), 33u);
    EXPECT_EQ(prints[2], (std::vector<uint32_t>{5, 116, 139, 0x8038CA74, 4, 33}));
    EXPECT_EQ(runs_of(em::vram::stats_show_grade, 0x2000), 1) << "Z skips the delay";
    ASSERT_EQ(grades.size(), 1u);
    EXPECT_EQ(grades[0], (std::vector<uint32_t>{screen_, 124, 158, 30, 70, 110, 2, grades[0][7]}));
    EXPECT_EQ(frames.back()[2], 156u);
    EXPECT_EQ(runs_of(em::vram::stats_hold), 66);
    // Dropping the earlier prints leaves just the close's own five, to slots 2 to 6, which cover
    // the slots 3, 4 and 5 used above.
    prints.clear();
    run(em::vram::stats_close, screen_);
    ASSERT_EQ(prints.size(), 5u);
    for (uint32_t k = 0; k < 5; ++k) EXPECT_EQ(prints[k][0], 2 + k);
    EXPECT_EQ(prints[4][3], 0x8038CA8Cu);
    const auto kids = children(player());
    ASSERT_EQ(kids.size(), 1u) << "the next screen beside it, this one gone";
    EXPECT_EQ(state_of(kids[0]), 0x80399970u);
}

TEST_F(StatsTest, PercentageByteForCountsOf0AndAbove255) {
    // The division truncates: 2 of 3 gives 66, and 1 of 200 gives 0. 255 * 100 / 1 is 25500, or
    // 0x639C, of which the byte 0x9C remains. A count of 0 gives 255 whatever the second number
    // is, so no division by zero takes place.
    const struct {
        uint8_t count, second, percent;
    } cases[] = {{3, 1, 33}, {0, 0, 255}, {0, 3, 255}, {1, 255, 0x9C}, {4, 4, 100}, {200, 1, 0}, {3, 2, 66}, {200, 3, 1}};
    for (const auto& c : cases) {
        // With 0xFFFF in the delay counter a single run is enough to get the percentage stored.
        mem().u8(kPlayerSide + 0x2FC, c.count).u8(kPlayerSide + 0x2FD, c.second).u16(screen_ + 0xB0, 0xFFFF);
        run(em::vram::stats_show_ratio, screen_);
        EXPECT_EQ(mem().u8(kPlayerSide + 0x2FE), c.percent) << int{c.count} << " " << int{c.second};
    }
}

}  // namespace
