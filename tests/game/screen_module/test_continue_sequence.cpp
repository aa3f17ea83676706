// Title-menu row 1: the load screen's results, the chapter's title fading in
// with its caption, the hold, and the requests for the saved area.
#include "game/records/game_state.h"
#include "tests/game/screen_module/title_fixture.h"

namespace {

using namespace gametest;  // NOLINT

// The two byte tables are indexed differently: titles by chapter - 1, caption arguments by the
// chapter itself. Chapter 7 therefore reads title byte 6 and caption byte 7.
constexpr uint32_t kTitleEntries = 0x801CCAD4, kCaptionArgs = 0x801CCAE0;
constexpr uint32_t kTitlePart = 0x80350000, kTitleRecord = 0x80350080;

class ContinueSequence : public TitleTest {
protected:
    // Prepares tables in which each chapter from 1 to 11 has a value of its own, with two
    // deliberate holes: chapter 4 has no title and chapter 3 no caption. A zero byte stands for
    // "none" in both tables.
    ContinueSequence() {
        mem().words(0x80044090, {0x70000300, 0x40, 0, 0, 0});
        step_ = &fake(game::vram::pak_load_menu_step);
        open_ = &fake(game::vram::pak_load_menu_open);
        clears_ = &fake(game::vram::pak_screen_text_reset);
        message_ = &fake(game::vram::message_start);
        chapter_ = &fake(game::vram::pak_entry_location);
        actors_ = &fake(game::vram::clear_actor_entries);
        fake(game::vram::save_setup_new_game);
        // Stands in for the creation of a part: it hangs kTitlePart on the object passed in r4 and
        // gives it a record whose byte 0x0B, the one the fade raises, starts at 0. The tests can
        // then follow the fade at a fixed address.
        part_ = &fake(game::vram::create_kind_part).does([this](uint8_t*, vuderu_context* c) {
            mem().u32(static_cast<uint32_t>(c->r4) + game::kernel::obj::first_part, kTitlePart);
            mem().u32(kTitlePart + game::kernel::part::compact, kTitleRecord).u8(kTitleRecord + 0x0B, 0);
        });
        for (uint32_t c = 1; c <= 11; ++c) mem().u8(kTitleEntries + c - 1, static_cast<uint8_t>(c == 4 ? 0 : c));
        for (uint32_t c = 0; c <= 11; ++c) mem().u8(kCaptionArgs + c, static_cast<uint8_t>(c == 3 ? 0 : 40 + c));
        mem().u32(scr::fade_object, 0);
    }
    void state(uint32_t s) { run(game::vram::object_set_state, controller_, s); }
    // Runs whatever routine the controller's state names at that moment, once, which makes one
    // call one frame. A state change made by the routine takes effect at the next call.
    void step() { run(state_of(controller_), controller_, game::kernel::kGatheredParts); }

    Fake *step_ = nullptr, *open_ = nullptr, *clears_ = nullptr, *message_ = nullptr, *chapter_ = nullptr,
         *actors_ = nullptr, *part_ = nullptr;
};

// Both words that held the title's objects must be zeroed once the objects are destroyed, so that
// a later state does not destroy them again. Opening takes two frames: the first makes the child
// object, the second starts the load menu on it.
TEST_F(ContinueSequence, OpeningRemovesTitleObjectsAndStartsTheLoadScreen) {
    mem().u32(scr::title_logo_object, 0x80360000).u32(scr::title_scene_objects + 4, 0x80361000);
    state(scr::vram::continue_open);
    step();
    ASSERT_EQ(destroy_->count(), 2u);
    EXPECT_EQ(destroy_->calls()[0].a[0], 0x80360000u);
    EXPECT_EQ(destroy_->calls()[1].a[0], 0x80361000u);
    EXPECT_EQ(mem().u32(scr::title_logo_object), 0u);
    EXPECT_EQ(mem().u32(scr::title_scene_objects + 4), 0u);
    EXPECT_EQ(children(controller_).size(), 1u);
    EXPECT_EQ(mem().u32(kPakChildWord), children(controller_)[0]);
    EXPECT_EQ(state_of(controller_), scr::vram::continue_start);
    step();
    ASSERT_EQ(open_->count(), 1u);
    EXPECT_EQ(open_->calls()[0].a[0], controller_);
    EXPECT_EQ(open_->calls()[0].a[1], game::kernel::kGatheredParts);
    EXPECT_EQ(state_of(controller_), scr::vram::continue_run);
}

TEST_F(ContinueSequence, TheLoadScreensResults) {
    struct Case {
        uint32_t result;
        uint32_t state;
        std::size_t clears, requests;
    };
    // The low byte of the result decides, so 0x101 acts like 1. Zero keeps the menu running
    // untouched. Any other value tried here resets the texts and starts a message, but 3 and 200
    // then stay in continue_run, while 2 leaves for area 115.
    const Case cases[] = {{0, scr::vram::continue_run, 0, 0},         {1, scr::vram::continue_title_start, 1, 0},
                          {0x101, scr::vram::continue_title_start, 1, 0}, {2, scr::vram::continue_idle, 1, 1},
                          {3, scr::vram::continue_run, 1, 0},         {200, scr::vram::continue_run, 1, 0}};
    for (const Case& c : cases) {
        state(scr::vram::continue_run);
        mem().u32(scr::fade_object, 0);
        step_->returns({c.result});
        // The fakes keep their calls from case to case, so each case is judged by the difference
        // from these counts.
        const std::size_t clears = clears_->count(), messages = message_->count(), requests = request_->count();
        step();
        EXPECT_EQ(state_of(controller_), c.state) << c.result;
        EXPECT_EQ(clears_->count() - clears, c.clears) << c.result;
        EXPECT_EQ(message_->count() - messages, c.clears) << c.result;
        EXPECT_EQ(request_->count() - requests, c.requests) << c.result;
        if (c.requests != 0) {
            EXPECT_EQ(request(requests), (std::vector<uint32_t>{23, 115, 1, 1, 0}));
        }
        if ((c.result & 0xFF) == 1) {
            ASSERT_NE(mem().u32(scr::fade_object), 0u);
            EXPECT_EQ(mem().u8(mem().u32(scr::fade_object) + 0x90), 10);
        }
    }
}

// Chapter 255 has no title to show. With the fade status at 1 the state waits and requests
// nothing; at 2 it asks for area 269 at once, without creating a part.
TEST_F(ContinueSequence, ChapterNoneContinuesInArea269OnceCovered) {
    chapter_->returns({255});
    state(scr::vram::continue_title_start);
    mem().u8(scr::fade_status, 1);
    step();
    EXPECT_EQ(state_of(controller_), scr::vram::continue_title_start);
    EXPECT_EQ(request_->count(), 0u);
    mem().u8(scr::fade_status, 2);
    step();
    ASSERT_EQ(request_->count(), 1u);
    EXPECT_EQ(request(0), (std::vector<uint32_t>{21, 269, 6, 1, 0}));
    EXPECT_EQ(part_->count(), 0u);
    EXPECT_EQ(state_of(controller_), scr::vram::continue_idle);
}

TEST_F(ContinueSequence, TheChaptersTitleFadesInWithItsCaptionThenHoldsAndEnters) {
    chapter_->returns({7});
    mem().u8(scr::fade_status, 2).u16(game::gs::at(game::gs::area_number), 42);
    state(scr::vram::continue_title_start);
    step();
    ASSERT_EQ(part_->count(), 1u);
    EXPECT_EQ(part_->calls()[0].a[3], 32u);
    EXPECT_EQ(part_->calls()[0].stack[0], 100u);
    EXPECT_EQ(mem().u16(kTitlePart + game::kernel::part::layers), 256);
    EXPECT_EQ(state_of(controller_), scr::vram::continue_title_fade);
    // The routine finds its part through the table of gathered parts. No kernel frame runs here to
    // fill that table, so the test puts the part in slot 0 itself.
    mem().u32(game::kernel::kGatheredParts, kTitlePart);
    const std::size_t texts = texts_->count();
    uint32_t frames = 0;
    // The limit of 100 frames turns a fade that never ends into a failed count instead of a
    // hanging test.
    while (state_of(controller_) == scr::vram::continue_title_fade && frames < 100) {
        step();
        ++frames;
    }
    // The fade adds 8 a frame and stops at 255: after 31 frames it stands at 31 * 8 = 248, and the
    // 32nd would give 256 and is held at 255. The caption is printed once a frame with the same
    // value.
    EXPECT_EQ(frames, 32u);
    EXPECT_EQ(mem().u8(kTitleRecord + 0x0B), 255);
    ASSERT_EQ(texts_->count() - texts, 32u);
    const FakeCall& last = texts_->calls().back();
    EXPECT_EQ(last.a[3], 0x801CED98u);
    EXPECT_EQ(last.stack[1], 255u);
    EXPECT_EQ(texts_->calls()[texts + 30].stack[1], 248u);
    EXPECT_EQ(mem().u32(last.sp + 0x18), 47u);  // the caption argument of chapter 7
    EXPECT_EQ(counter(), 80u);
    frames = 0;
    while (state_of(controller_) == scr::vram::continue_title_hold && frames < 200) {
        step();
        ++frames;
    }
    // One more than the counter's 80, since 80 frames bring it down to 0 and the next one finds it
    // there and leaves.
    EXPECT_EQ(frames, 81u);
    EXPECT_EQ(state_of(controller_), scr::vram::continue_enter);
    // This test did not pass through continue_open, so it supplies the child object that
    // continue_enter has to destroy and whose word it has to clear.
    const uint32_t child = run(game::vram::object_create, object_template(30, 0x70000030, 0x40));
    mem().u32(kPakChildWord, child);
    step();
    ASSERT_EQ(request_->count(), 1u);
    EXPECT_EQ(request(0), (std::vector<uint32_t>{24, 42, 6, 1, 2}));
    EXPECT_EQ(actors_->count(), 1u);
    EXPECT_EQ(destroy_->calls().back().a[0], child);
    EXPECT_EQ(mem().u32(kPakChildWord), 0u);
    EXPECT_EQ(state_of(controller_), scr::vram::continue_idle);
}

// The button does not skip the count: in the frame that leaves the hold, the counter still goes
// from 80 to 79.
TEST_F(ContinueSequence, ConfirmEndsTheHoldAtOnceAndTheCounterStillCounts) {
    state(scr::vram::continue_title_hold);
    mem().u16(controller_ + 0x3C, 80);
    press(0x2000);
    step();
    EXPECT_EQ(state_of(controller_), scr::vram::continue_enter);
    EXPECT_EQ(counter(), 79u);
}

TEST_F(ContinueSequence, AChapterWithoutTitleOrCaptionFadesSilentlyInItsFrames) {
    chapter_->returns({4});  // no title part; caption argument 40 + 4
    // A counter of 900 is left over on purpose. The fade must still take 32 frames, so its length
    // cannot depend on what the counter held before.
    mem().u8(scr::fade_status, 2).u16(controller_ + 0x3C, 900);
    state(scr::vram::continue_title_start);
    step();
    EXPECT_EQ(part_->count(), 0u);
    mem().u32(game::kernel::kGatheredParts, kTitlePart).u32(kTitlePart + game::kernel::part::compact, kTitleRecord);
    mem().u8(kTitleRecord + 0x0B, 77);  // another object's part left in the table
    uint32_t frames = 0;
    while (state_of(controller_) == scr::vram::continue_title_fade && frames < 100) {
        step();
        ++frames;
    }
    EXPECT_EQ(frames, 32u);
    // With no title of its own, the state must leave slot 0 of the gathered parts alone, whatever
    // lies there.
    EXPECT_EQ(mem().u8(kTitleRecord + 0x0B), 77);
    chapter_->returns({3});  // a title part, no caption
    // Enters the fade directly, which works because that state asks for the chapter again by
    // itself. The title goes from 77 to 77 + 8 = 85 while no caption is printed.
    state(scr::vram::continue_title_fade);
    const std::size_t texts = texts_->count();
    step();
    EXPECT_EQ(texts_->count(), texts);
    EXPECT_EQ(mem().u8(kTitleRecord + 0x0B), 85);
}

TEST_F(ContinueSequence, AChapterPastTheTablesReadsOnIntoTheFileImage) {
    chapter_->returns({200});
    // Chapter 200 reads title byte 200 - 1 = 199 and caption byte 200, so the test sets just these
    // two: no title, and 9 as the caption's argument.
    mem().u8(kTitleEntries + 199, 0).u8(kCaptionArgs + 200, 9);
    mem().u8(scr::fade_status, 2);
    state(scr::vram::continue_title_start);
    step();
    EXPECT_EQ(part_->count(), 0u);
    step();
    ASSERT_FALSE(texts_->calls().empty());
    EXPECT_EQ(mem().u32(texts_->calls().back().sp + 0x18), 9u);
}

}  // namespace
