// The title controller: the first shot under its covering fade, the second
// shot, the prompt and its timings, the confirm frames, and the skip path.
#include <bit>

#include "tests/game/screen_module/title_fixture.h"

namespace {

using namespace gametest;  // NOLINT

// Steps the title controller through its whole chain of states, with and without input, and counts
// the frames each stretch takes. The chain runs from a covered first shot to a second shot, a
// prompt and the menu, or to the demonstration if nobody presses; a skip goes under a quick cover
// straight to the second shot and menu. One counter on the controller is reused by successive
// states as a count up or a countdown, and the fade's status decides when a covered scene may be
// swapped.
float word_float(uint32_t w) { return std::bit_cast<float>(w); }

TEST_F(TitleTest, TheFirstShotIsBuiltOnceCoveredAndFadesIn) {
    frame();  // the cover is made, transparent
    EXPECT_EQ(mem().u32(scr::title_controller), controller_);
    EXPECT_EQ(mem().u8(kFadeCompact + 0x0B), 0);
    EXPECT_EQ(state_of(controller_), scr::vram::title_start);
    EXPECT_EQ(frames_until(scr::vram::title_intro_run), 4u);  // step 100 reports on its third frame
    ASSERT_EQ(camera_->count(), 1u);
    const FakeCall& c = camera_->calls()[0];
    EXPECT_EQ(c.a[0], ttl::kFirstShotTag);
    EXPECT_EQ(c.a[1], 517u);
    EXPECT_EQ(c.a[2], controller_);
    EXPECT_EQ(c.stack[0], 1u);
    EXPECT_EQ(word_float(c.stack[1]), 3.0f);
    EXPECT_EQ(word_float(c.stack[2]), 10.0f);
    // The eighth stack word is read from memory through the saved stack pointer. The expected
    // height is for an angle of 614 units out of 8192 to the turn, about 27 degrees, at distance
    // 10: 10 x 0.509 = 5.09.
    const float look_y = word_float(mem().u32(c.sp + 0x10 + 4 * 7));
    EXPECT_NEAR(look_y, 10.0f * std::tan(614 * 2 * M_PI / 8192), 1e-3);
    EXPECT_NE(mem().u32(scr::title_logo_object), 0u);
    EXPECT_NE(mem().u32(scr::title_intro_objects), 0u);
    EXPECT_EQ(mem().bytes(0x801BBC07, 6), (std::vector<uint8_t>{0, 1, 1, 0, 1, 1}));
    EXPECT_EQ(counter(), 0u);
}

// The prompt's countdown starts at 900 and is tested before it is lowered, so the values 900 to 0
// take 901 frames and the counter ends wrapped at 0xFFFF. The first shot's 450 frames and its slow
// cover are counted separately because the shot goes on while the cover closes.
TEST_F(TitleTest, WithoutInputThePromptComes49FramesAfterTheFadeInAndTheDemo901AfterIt) {
    frames_until(scr::vram::title_intro_run);
    // 450 frames, then the slow cover (its first frame transparent, 86 of step 3).
    EXPECT_EQ(frames_until(scr::vram::title_second_shot), 450u + 87u);
    EXPECT_EQ(frames_until(scr::vram::title_wait_fade_in), 1u);
    EXPECT_EQ(callees_[0]->count(), 1u);  // the logo's flash
    EXPECT_EQ(mem().u32(scr::title_intro_objects), 0u);
    EXPECT_NE(mem().u32(scr::title_scene_objects + 4), 0u);
    frames_until(scr::vram::title_prompt_delay);
    EXPECT_EQ(fade_status(), 0);
    const std::size_t before = texts_->count();
    EXPECT_EQ(frames_until(scr::vram::title_prompt_wait), 49u);
    EXPECT_EQ(formats(before), (std::vector<uint32_t>{ttl::kPromptFormat}));
    EXPECT_EQ(frames_until(scr::vram::title_idle), 901u);
    EXPECT_EQ(demo().count(), 1u);
    ASSERT_EQ(sounds_->count(), 1u);
    EXPECT_EQ(sounds_->calls()[0].a[0], 8u);
    EXPECT_EQ(counter(), 0xFFFF);
}

// When a press meets a state's own ending in one frame, the ending wins: a completed cover (status
// 2), a finished fade-in (status 0) or a counter at 0 takes its normal next state and the press
// has no effect. Otherwise the press leads to the skip, or from the prompt to the menu delay.
TEST_F(TitleTest, ConfirmFramesAtTheEdgesOfTheStates) {
    struct Case {
        const char* what;
        uint32_t state;        // the controller's state before the frame
        uint8_t fade;          // fade_status during the frame
        uint16_t counter;
        uint32_t next;         // its state after a frame with A pressed
    };
    const Case cases[] = {
        {"first shot", scr::vram::title_intro_run, 1, 10, scr::vram::title_skip},
        {"first shot covered in the same frame", scr::vram::title_intro_run, 2, 600, scr::vram::title_second_shot},
        {"second shot: lost", scr::vram::title_second_shot, 2, 600, scr::vram::title_wait_fade_in},
        {"fading in", scr::vram::title_wait_fade_in, 1, 0, scr::vram::title_skip},
        {"faded in in the same frame", scr::vram::title_wait_fade_in, 0, 0, scr::vram::title_prompt_delay},
        {"before the prompt", scr::vram::title_prompt_delay, 0, 5, scr::vram::title_skip},
        {"the prompt's frame", scr::vram::title_prompt_delay, 0, 0, scr::vram::title_prompt_wait},
        {"at the prompt", scr::vram::title_prompt_wait, 0, 800, scr::vram::title_menu_delay},
    };
    for (const Case& c : cases) {
        run(game::vram::object_set_state, controller_, c.state);
        // With no fade object the planted status stays as written while the routine is run
        // directly.
        mem().u8(scr::fade_status, c.fade).u32(scr::fade_object, 0).u16(controller_ + 0x3C, c.counter);
        press(0x2000);
        run(c.state, controller_, game::kernel::kGatheredParts);
        EXPECT_EQ(state_of(controller_), c.next) << c.what;
    }
}

// The pressing frame already uses up one count, leaving 29; the values 29 to 0 then take the 30
// frames before the menu runs. The logo is reached through its address word, so an object without
// sprites is enough to see its new state.
TEST_F(TitleTest, APressAtThePromptSendsTheLogoUpAndPrintsTheMenu30FramesLater) {
    const uint32_t logo = run(game::vram::object_create, object_template(22, 0x70000022, 0x40));
    mem().u32(scr::title_logo_object, logo).u8(scr::title_menu_cursor, 2).u16(game::frame::kExpansionFlag, 0);
    run(game::vram::object_set_state, controller_, scr::vram::title_prompt_wait);
    mem().u16(controller_ + 0x3C, 500);
    press(0x1000);
    run(scr::vram::title_prompt_wait, controller_, game::kernel::kGatheredParts);
    // The buttons are released so that the counted frames below run without input.
    press(0);
    ASSERT_EQ(texts_->count(), 1u);
    EXPECT_EQ(texts_->calls()[0].a[3], ttl::kPressedFormat);
    EXPECT_EQ(texts_->calls()[0].stack[0], 4u);
    EXPECT_EQ(state_of(logo), scr::vram::title_logo_rise);
    EXPECT_EQ(counter(), 29u);
    EXPECT_EQ(frames_until(scr::vram::title_menu_run), 30u);
    EXPECT_EQ(formats(1), (std::vector<uint32_t>{0x801CEBB4, 0x801CEBC4, 0x801CEBD4, 0x801CEBE4, 0x801CEBF4,
                                                 0x801CEC14}));
    EXPECT_EQ(texts_->calls()[1].a[2], 138u);  // the marker at cursor 2
    EXPECT_EQ(texts_->calls()[6].a[2], 158u);
    EXPECT_EQ(texts_->calls()[6].stack[0], 6u);  // line 5 without the Expansion Pak
    EXPECT_EQ(counter(), 900u);
}

TEST_F(TitleTest, TheSkipPathCoversBuildsTheSecondShotAndOpensTheMenu) {
    const uint32_t logo = run(game::vram::object_create, object_template(22, 0x70000022, 0x40));
    frames_until(scr::vram::title_intro_run);
    // This is planted after the first shot is built, because that step stores a logo address in
    // the same word.
    mem().u32(scr::title_logo_object, logo);
    for (int i = 0; i < 10; ++i) frame();  // the fade-in runs
    const uint32_t intro0 = mem().u32(scr::title_intro_objects), intro1 = mem().u32(scr::title_intro_objects + 4);
    press(0x8000);
    frame();
    press(0);
    EXPECT_EQ(state_of(controller_), scr::vram::title_skip);
    frame();  // the running fade turns round and covers with step 100
    EXPECT_EQ(state_of(controller_), scr::vram::title_skip_setup);
    EXPECT_EQ(mem().u8(mem().u32(scr::fade_object) + 0x90), 100);
    // A step of 100 covers from fully transparent in three frames (100, 200, 255), and a fade
    // already under way needs no more than that.
    EXPECT_LE(frames_until(scr::vram::title_skip_reveal), 3u);
    EXPECT_EQ(camera_->calls().back().a[0], ttl::kSkipShot.tag);
    EXPECT_EQ(camera_->calls().back().a[1], 640u);
    EXPECT_NE(mem().u32(scr::title_scene_objects), 0u);
    // The intro objects are destroyed; their words keep the addresses.
    ASSERT_GE(destroy_->count(), 2u);
    // The two intro objects are the last ones destroyed, in the order of their words. Their
    // addresses were saved before the press for this comparison.
    EXPECT_EQ(destroy_->calls()[destroy_->count() - 2].a[0], intro0);
    EXPECT_EQ(destroy_->calls()[destroy_->count() - 1].a[0], intro1);
    EXPECT_EQ(mem().u32(scr::title_intro_objects), intro0);
    frame();
    EXPECT_EQ(state_of(logo), scr::vram::title_logo_place);
    // The skip does not wait for the caption's slow fade: its five sprites are set opaque in the
    // same frame that sends the logo to its final place.
    for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(mem().u8(kCaptions + 0x100 * i + 0x80 + 0x0B), 255) << i;
    const std::size_t before = texts_->count();
    EXPECT_EQ(frames_until(scr::vram::title_menu_wait_fade), 30u);
    EXPECT_EQ(formats(before), (std::vector<uint32_t>{0x801CEC6C, 0x801CEC7C, 0x801CEC8C, 0x801CEC9C, 0x801CECAC,
                                                      0x801CECBC}));
    EXPECT_EQ(fade_status(), 0);  // the fade-in of step -100 ended long ago
    // The fade has already ended, so this state passes on at its first frame, and the menu begins
    // with a full idle time of 900.
    EXPECT_EQ(frames_until(scr::vram::title_menu_run), 1u);
    EXPECT_EQ(counter(), 900u);
}

}  // namespace
