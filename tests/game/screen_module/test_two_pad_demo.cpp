// The two-pad sequence between its fades and `demo_start`'s four records.
#include <bit>

#include "game/records/game_state.h"
#include "tests/game/screen_module/title_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gs = game::gs;

// Starts the title's controller at the two-pad sequence with the calls it makes faked, so that
// `frame` and `frames_until` can drive it.
class TwoPadDemo : public TitleTest {
protected:
    TwoPadDemo() {
        map_file(scr::kFile);  // the real demo start in place of the title's fake
        // Five words in the shape of an object template, planted so that the screen's scene object
        // can be created from them.
        mem().words(0x80044090, {0x70000300, 0x40, 0, 0, 0});
        screen_ = &fake(game::vram::pak_pair_load_open);
        result_ = &fake(game::vram::func_8013EFF0_10377C0);
        clears_ = &fake(game::vram::pak_screen_text_reset);
        fake(game::vram::message_start);
        tables_ = &fake(game::vram::save_setup_new_game);
        repeat_ = &fake(game::vram::pads_reset_repeat);
        // `frame` runs a fade object whenever this word is non-zero. Clearing it means that the
        // first fade to run is the one the open state makes.
        mem().u32(scr::fade_object, 0);
        // Only sets the state; the open routine itself runs in the first `frame` of a test.
        run(game::vram::object_set_state, controller_, scr::vram::two_pad_open);
    }
    Fake *screen_ = nullptr, *result_ = nullptr, *clears_ = nullptr, *tables_ = nullptr,
         *repeat_ = nullptr;
};

TEST_F(TwoPadDemo, TheScreenStartsUnderTheCoverAndRunsAfterTheUncover) {
    frame();
    EXPECT_NE(mem().u32(0x801CC8BC), 0u);
    EXPECT_EQ(state_of(controller_), scr::vram::two_pad_start);
    ASSERT_NE(mem().u32(scr::fade_object), 0u);
    EXPECT_EQ(mem().u8(mem().u32(scr::fade_object) + 0x90), 100u) << "a fast cover: the fade's step 100";
    // `frames_until` returns 0 if the state is never reached, so an exact count also fails on a
    // sequence that gets stuck.
    EXPECT_EQ(frames_until(scr::vram::two_pad_wait), 4u);  // the camera and screen only once covered
    ASSERT_EQ(camera_->count(), 1u);
    EXPECT_EQ(camera_->calls()[0].a[0], 0x801CF190u);
    EXPECT_EQ(camera_->calls()[0].a[1], 2099u);
    EXPECT_EQ(std::bit_cast<float>(camera_->calls()[0].stack[3]), 120.0f);  // eye y
    EXPECT_EQ(screen_->count(), 1u);
    EXPECT_NE(mem().u32(scr::title_scene_objects), 0u);
    EXPECT_EQ(frames_until(scr::vram::two_pad_run), 13u);  // step -20 removes itself on its 13th frame
    struct Case {
        uint32_t result;
        std::vector<uint32_t> request;
    };
    // 0 and 3 request nothing. 0x101 and 0x102 show that the whole result counts: a test of the
    // low byte alone would take them for 1 and 2.
    const Case cases[] = {{0, {}}, {3, {}}, {0x101, {}}, {0x102, {}}, {1, {32, 192, 1, 1, 0}}, {2, {23, 115, 1, 1, 0}}};
    for (const Case& c : cases) {
        // A request moves the controller on to idle, so the running state is restored before each
        // result.
        run(game::vram::object_set_state, controller_, scr::vram::two_pad_run);
        result_->returns({c.result});
        const std::size_t before = request_->count();
        frame();
        if (c.request.empty()) {
            EXPECT_EQ(request_->count(), before) << c.result;
            EXPECT_EQ(state_of(controller_), scr::vram::two_pad_run);
        } else {
            ASSERT_EQ(request_->count(), before + 1) << c.result;
            EXPECT_EQ(request(before), c.request);
            EXPECT_EQ(state_of(controller_), scr::vram::two_pad_idle);
        }
    }
}

TEST_F(TwoPadDemo, TheDemonstrationsRunInTurnFromTheCounter) {
    // Each record takes 8 bytes. The fields at +1, +2, +5 and +6 become the request's type, area,
    // third argument and fifth word; its fourth argument is 1 for all four records.
    for (uint32_t i = 0; i < 4; ++i)
        mem().u8(0x801CC988 + 8 * i + 1, static_cast<uint8_t>(10 + i))
            .u16(0x801CC988 + 8 * i + 2, static_cast<uint16_t>(300 + i))
            .u8(0x801CC988 + 8 * i + 5, static_cast<uint8_t>(20 + i))
            .u16(0x801CC988 + 8 * i + 6, static_cast<uint16_t>(0x1230 + i));
    struct Case {
        uint16_t counter;
        uint32_t record;
        uint16_t after;
    };
    // A counter of 4 or more starts over at record 0 and is stored as 1; it is not reduced modulo
    // 4, or 7 would pick record 3. After record 3 the stored counter is 4, and the wrap happens on
    // the next run.
    const Case cases[] = {{0, 0, 1}, {1, 1, 2}, {3, 3, 4}, {4, 0, 1}, {7, 0, 1}};
    request_->returns({0});  // refused: the area number is written all the same
    for (const Case& c : cases) {
        // The area number is zeroed each time because counters 0, 4 and 7 all lead to area 300,
        // and a value left from an earlier case could hide a missing write.
        mem().u16(gs::at(0x178), c.counter).u16(gs::at(gs::area_number), 0);
        const std::size_t before = request_->count();
        run(scr::vram::demo_start);
        ASSERT_EQ(request_->count(), before + 1);
        EXPECT_EQ(request(before), (std::vector<uint32_t>{10 + c.record, 300 + c.record, 20 + c.record, 1,
                                                          0x1230 + c.record}))
            << c.counter;
        EXPECT_EQ(mem().u16(gs::at(gs::area_number)), 300 + c.record);
        EXPECT_EQ(mem().u16(gs::at(0x178)), c.after);
    }
    // One new-game set-up and one repeat reset for each of the five runs, though every request was
    // refused.
    EXPECT_EQ(tables_->count(), 5u);
    EXPECT_EQ(repeat_->count(), 5u);
}

}  // namespace
