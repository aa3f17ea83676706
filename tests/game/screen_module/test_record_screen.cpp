// The record screen: the play time's split, the wait without the save offer,
// the two-position choice with file 56's extra screen and the save dialog,
// and the cleared record at the end.
#include "game/screen_module/record_screen.h"
#include "tests/game/screen_module/screens_b_fixture.h"

namespace {

using namespace gametest;  // NOLINT

constexpr uint32_t kPlayTime = 0x8017DDA0, kOffer = 0x8017DD93, kRecordBlock = 0x8017DD7C;

class RecordScreen : public ScreensBTest {
protected:
    RecordScreen() {
        mem().fill(kRecordBlock - 4, 48, 0xAB).u32(kPlayTime, 0).u8(kOffer, 0).u8(0x8017DD9E, 42);
        start(scr::vram::record_screen_start);
        EXPECT_EQ(parts_made_, 9u);
    }
    // The time line's hours, minutes and seconds of the last print of slot 1.
    std::vector<uint32_t> time_line() {
        for (auto it = prints_->rbegin(); it != prints_->rend(); ++it)
            if ((*it)[0] == 1) return {(*it)[6], (*it)[9], (*it)[12]};
        return {};
    }
};

TEST_F(RecordScreen, ThePlayTimeIsSplitIntoHoursMinutesAndSeconds) {
    struct Case {
        uint32_t t;
        std::vector<uint32_t> shown;
    };
    const Case cases[] = {
        {108000 * 2 + 1800 * 3 + 30 * 4 + 29, {2, 3, 4}},
        {108000 * 100 + 1800 * 59 + 30 * 59, {99, 59, 59}},   // 100 hours print 99
        {108000 * 256 + 1800 * 7, {0, 7, (108000 * 256 / 30) & 0xFF}},  // the hours' byte wraps to 0: the minutes are taken off, not the hours
        {1799, {0, 0, 59}},
        {0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const scr::PlayTime p = scr::play_time_split(c.t);
        EXPECT_EQ((std::vector<uint32_t>{p.hours, p.minutes, p.seconds}), c.shown) << c.t;
    }
    mem().u32(kPlayTime, cases[0].t);
    step();
    EXPECT_EQ(time_line(), cases[0].shown);
}

TEST_F(RecordScreen, ItOpensInDarkBlueAndPrintsTheLevelLine) {
    EXPECT_EQ(children_->calls().at(0).a[1], 0x80044434u);
    EXPECT_EQ(slots_->calls().at(0).a[0], 0x80u);
    EXPECT_EQ(slots_->calls().at(1).a[0], 0x100u);
    EXPECT_EQ(colours_->count(), 0u);
    for (uint32_t i = 0; i < 9; ++i) {
        EXPECT_EQ(mem().u16(part(i) + 0x28), 0x100u);
        EXPECT_EQ(mem().u32(compact(i) + 0x08), 0x000080FFu);
        EXPECT_EQ(mem().u32(compact(i) + 0x0C), 0x000080FFu);
    }
    EXPECT_EQ(state_of(object_), scr::vram::record_screen_run);
    struct Case {
        uint8_t level;
        uint32_t format, value;
    };
    for (const Case& c : {Case{0, 0x801CF9A0, 2}, Case{1, 0x801CF9BC, 4}, Case{2, 0x801CF9D4, 1}, Case{9, 0x801CF9D4, 1}}) {
        mem().u8(game::gs::at(game::gs::level), c.level);
        const std::size_t before = prints_->size();
        step();
        const WideCall& p = (*prints_)[before + 1];
        EXPECT_EQ(p[0], 4u);
        EXPECT_EQ(p[3], c.format);
        EXPECT_EQ(p[5], c.value);
        EXPECT_EQ((*prints_)[before + 3][6], 42u);  // the counter line
    }
}

TEST_F(RecordScreen, WithoutTheOfferThe302ndFrameOrBMovesOnAndTheRecordIsCleared) {
    EXPECT_EQ(steps_until(scr::vram::record_screen_next), 302u);
    step();
    EXPECT_EQ(state_of(object_), scr::vram::record_screen_leave);
    step();
    EXPECT_EQ(mem().bytes(kRecordBlock, 40), std::vector<uint8_t>(40, 0));
    EXPECT_EQ(mem().u8(kRecordBlock - 1), 0xABu);
    EXPECT_EQ(mem().u8(kRecordBlock + 40), 0xABu);
    ASSERT_EQ(requests_->size(), 1u);
    EXPECT_EQ((*requests_)[0].w, (std::vector<uint32_t>{14, 115, 1, 1, 0}));
    EXPECT_EQ(destroy_->calls().back().a[0], object_);

    run(game::vram::object_set_state, object_, scr::vram::record_screen_run);
    mem().u32(object_ + 0xAC, 0);
    step();
    press(0x4000);
    step();
    EXPECT_EQ(state_of(object_), scr::vram::record_screen_next);
}

TEST_F(RecordScreen, TheChoiceOpensTheExtraScreenAndComesBackOrGoesToTheSaveDialog) {
    mem().u8(kOffer, 1);
    const auto choose = [this](uint16_t directions, uint16_t buttons = 0) {
        mem().u16(0x801BBC98, directions);
        press(buttons);
        step();
        mem().u16(0x801BBC98, 0);
        press(0);
    };
    choose(0x100);
    EXPECT_EQ(mem().u8(object_ + 0x90), 1u);
    choose(0x300);  // left and right together: left
    EXPECT_EQ(mem().u8(object_ + 0x90), 0u);
    const WideCall& line = prints_->back();
    EXPECT_EQ(line.w, (std::vector<uint32_t>{3, 104, 200, 0x801CFA4C, 0, 3, 1, 0, 0, 0, 0, 0, 0}));  // choice was 1
    choose(0x100);
    EXPECT_EQ(steps_until(scr::vram::record_screen_next, 400), 0u);  // no time limit with the offer
    press(0x8000);
    step();
    press(0);
    EXPECT_EQ(state_of(object_), scr::vram::record_screen_wait_extra);
    EXPECT_EQ(waiter_spawn_->count(), 1u);
    for (uint32_t i = 0; i < 9; ++i) EXPECT_EQ(mem().u8(part(i) + 0x22), 0u);
    EXPECT_EQ((*prints_)[prints_->size() - 5][3], 0x801CFA6Cu);
    EXPECT_EQ(prints_->back()[3], 0x801CFA6Cu + 16);
    waiter_absent_->returns({0, 0, 1});
    EXPECT_EQ(steps_until(scr::vram::record_screen_run), 3u);
    for (uint32_t i = 0; i < 9; ++i) EXPECT_EQ(mem().u8(part(i) + 0x22), 1u);
    choose(0x200, 0x8000);
    EXPECT_EQ(state_of(object_), scr::vram::record_screen_next);
    step();
    EXPECT_EQ(children_->calls().back().a[1], 0x80044090u);
    EXPECT_EQ(state_of(object_), scr::vram::record_screen_save_begin);
    step();
    EXPECT_EQ(save_open_->count(), 1u);
    EXPECT_EQ(mem().u8(0x801BBBF0), 1u);
    EXPECT_EQ(boxes_->back().w, (std::vector<uint32_t>{8, 0x801CFAAC, 8, 8, 304, 224, 8, 0, 0, 0, 128, 0, 0, 0, 128}));
    save_step_->returns({0, 1});
    EXPECT_EQ(steps_until(scr::vram::record_screen_leave), 2u);
    for (uint32_t i = 0; i < 9; ++i) EXPECT_EQ(mem().u8(part(i) + 0x22), 0u);
    EXPECT_EQ(texts_clear_->count(), 2u);
}

}  // namespace

namespace {

using namespace gametest;  // NOLINT

// A picture the pool could not make: the creator left the gathered table
// empty; the writes to its parts are reported and skipped, and the screen
// still shows the record and goes on to the extra screen and back.
class RecordScreenWithoutPicture : public ScreensBTest {};

TEST_F(RecordScreenWithoutPicture, TheMissingPartsAreSkippedAndTheScreenRuns) {
    fake(game::vram::create_kind_part);
    have_parts(0);
    mem().u32(game::kernel::kGatheredParts, 0).u8(kOffer, 1);
    start(scr::vram::record_screen_start);
    EXPECT_EQ(state_of(object_), scr::vram::record_screen_run);
    mem().u8(object_ + 0x90, 1);
    press(0x8000);
    step();
    press(0);
    EXPECT_EQ(state_of(object_), scr::vram::record_screen_wait_extra);
    waiter_absent_->returns({1});
    step();
    EXPECT_EQ(state_of(object_), scr::vram::record_screen_run);
    for (uint32_t i = 0; i < 9; ++i) EXPECT_EQ(mem().u8(part(i) + 0x22), 0u) << "no part of the table was written";
}

}  // namespace
