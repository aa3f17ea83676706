// The notice screen's line sets by level byte and saved progress, and its
// confirm that asks for area 115 again after a refusal.
#include "tests/game/screen_module/screens_b_fixture.h"

namespace {

using namespace gametest;  // NOLINT

class NoticeScreen : public ScreensBTest {};

TEST_F(NoticeScreen, TheLinesFollowTheLevelByteAndTheSavedProgress) {
    struct Case {
        uint8_t level;
        uint32_t mask;
        std::vector<std::pair<uint32_t, uint32_t>> lines;  // (y, format) in slots 1..
    };
    // Level 0 ignores the mask. Levels 1 and 2 show their longer set when the low four bits are 6
    // and the shorter one for the other values here: 0x16 & 0xF = 6 gives four lines, 0x10 & 0xF =
    // 0 gives two.
    const Case cases[] = {
        {0, 0, {{130, 0x801CF7C4}, {150, 0x801CF7E0}}},
        {0, 6, {{130, 0x801CF7C4}, {150, 0x801CF7E0}}},
        {1, 4, {{130, 0x801CF85C}, {150, 0x801CF878}}},
        {1, 0x16, {{110, 0x801CF7F8}, {130, 0x801CF810}, {150, 0x801CF824}, {170, 0x801CF840}}},
        {2, 2, {{130, 0x801CF8F4}, {150, 0x801CF910}}},
        {2, 6, {{120, 0x801CF894}, {150, 0x801CF8B4}, {170, 0x801CF8D0}}},
        {2, 0x10, {{130, 0x801CF8F4}, {150, 0x801CF910}}},  // only the low four bits count
        {3, 6, {}},
    };
    for (const Case& c : cases) {
        mem().u8(game::gs::at(game::gs::level), c.level);
        mask_->returns({c.mask});
        // The previous case ended in the wait state, so the show state has to be installed again.
        run(game::vram::object_set_state, object_, scr::vram::notice_screen_show);
        mem().u8(0x801BBD54, 1);
        const std::size_t before = prints_->size();
        step();
        EXPECT_EQ(prints_->size(), before);  // waits while a fade runs
        mem().u8(0x801BBD54, 0);
        step();
        // The extra 1 is the text at 0x801CF788, which comes first and is printed even when the
        // level has no lines.
        ASSERT_EQ(prints_->size(), before + 1 + c.lines.size()) << int(c.level) << " " << c.mask;
        EXPECT_EQ((*prints_)[before][3], 0x801CF788u);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const WideCall& p = (*prints_)[before + 1 + i];
            EXPECT_EQ(p[0], i + 1);
            EXPECT_EQ(p[1], 2000u);
            EXPECT_EQ(p[2], c.lines[i].first);
            EXPECT_EQ(p[3], c.lines[i].second);
            EXPECT_EQ(p[4], 4u);
        }
        EXPECT_EQ(state_of(object_), scr::vram::notice_screen_wait);
        step();
        EXPECT_EQ(prints_->size(), before + 1 + c.lines.size());  // printed once
    }
}

TEST_F(NoticeScreen, ConfirmAsksForArea115AndAsksAgainAfterARefusal) {
    start(scr::vram::notice_screen_start);
    EXPECT_EQ(slots_->calls().at(0).a[0], 0x100u);
    EXPECT_EQ((*boxes_)[0][1], 0x801CF738u);
    step();
    EXPECT_EQ(kind_parts_calls_->size(), 9u);
    EXPECT_EQ(colours_->count(), 9u);
    EXPECT_EQ(state_of(object_), scr::vram::notice_screen_show);
    // Skips the show state, since the buttons matter only once the screen waits.
    run(game::vram::object_set_state, object_, scr::vram::notice_screen_wait);
    // 0x4000 does not confirm on this screen, while 0x8000 and 0x2000 each send one request.
    press(0x4000);
    step();
    EXPECT_TRUE(requests_->empty());
    for (uint16_t b : {0x8000, 0x2000}) {
        press(b);
        step();
    }
    // The second press can ask again because a request leaves the screen in its wait state. Moving
    // on after the first would strand the screen when that request is refused.
    ASSERT_EQ(requests_->size(), 2u);
    EXPECT_EQ((*requests_)[1].w, (std::vector<uint32_t>{23, 115, 1, 1, 0}));
    EXPECT_EQ(state_of(object_), scr::vram::notice_screen_wait);
}

}  // namespace
