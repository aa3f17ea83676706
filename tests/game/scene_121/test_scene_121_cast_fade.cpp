// Scene 121's cast and fade scripts through code file 47's rows on the kit's
// fakes.
#include "game/scene_121/cast.h"
#include "game/scene_121/fades.h"
#include "tests/game/scene_121/scene_121_steps.h"

namespace scene_121_test {

using V = std::vector<uint32_t>;

TEST_F(Scene121Steps, TheCastSetUpLoadsKindFortyOneIntoSlotZeroAndCreatesItsController) {
    EXPECT_EQ(run_step(at<&s121::cast_script>(0)), 1);
    EXPECT_EQ(called(), (V{sv::load_kind_files, sv::cast_resource_add, sv::cast_set_anim_request_slot,
                           sv::cast_set_transition_request_slot}));
    // The first call asks for kind 41 and names where its files are listed; only these two
    // arguments are compared, as the other registers carry nothing the test relies on.
    EXPECT_EQ((V{calls()[0].a[0], calls()[0].a[1]}), (V{41, 0x801E0A48}));
    EXPECT_EQ((V{calls()[2].a[0], calls()[2].a[1]}), (V{0, 0x801DAC70}));
    EXPECT_EQ((V{calls()[3].a[0], calls()[3].a[1]}), (V{0, 0x801DAC74}));
    clear_calls();
    EXPECT_EQ(run_step(at<&s121::cast_script>(1)), 2);
    EXPECT_EQ(called(), (V{sv::object_create_child, sv::cast_enable_updates}));
    EXPECT_EQ(calls()[0].a[0], kManager);
    EXPECT_EQ(calls()[0].a[1], 0x801DAC5Cu);
}

TEST_F(Scene121Steps, TheMemberIsPlacedOnceItsControllerHasAPartThenRequestedAtItsTimes) {
    const uint32_t s2 = at<&s121::cast_script>(2);
    // The controller is found through the manager, and its part link is saved so that it can be
    // cut now and put back unchanged later.
    const uint32_t controller = mem().u32(kManager + 0x08);
    const uint32_t parts = mem().u32(controller + 0x24);
    mem().u32(controller + 0x24, 0);
    // An x of 7 that is not read until after the placement makes the final 0.0 a value the step
    // must have written.
    set_member(0, 0x04, 7.0f);
    EXPECT_EQ(run_step(s2), 2) << "no part yet";
    EXPECT_TRUE(requests(sv::cast_request_anim).empty());
    mem().u32(controller + 0x24, parts);
    // The 999 does the same for the heading: a result of 0 must come from the placement and not
    // from a fresh fixture.
    mem().u16(member_state(0) + 0x12, 999);
    EXPECT_EQ(run_step(s2), 3);
    EXPECT_EQ((std::vector<float>{member(0, 0x04), member(0, 0x08), member(0, 0x0C)}), (std::vector<float>{0.0f, 0.0f, 100.0f}));
    EXPECT_EQ(heading(0), 0u);
    using R = Request;
    // Placement and first request happen in the same call, the one that first finds a part.
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<R>{{0, 0x03480062, 0, 1, 1.0f}}));
    struct Timed {
        int step;
        uint64_t at;
        uint32_t service;
        R request;
    };
    // Rows 3 and 4 share one pattern, a wait followed by one request, but they go through
    // different services, so the service is part of the table.
    const Timed timed[] = {{3, 4'300'000, sv::cast_request_anim, {0, 0x03480062, 0, 256, 6.0f}},
                           {4, 7'300'000, sv::cast_request_anim_transition, {0, 0x03480051, 0, 0, 10.0f}}};
    for (const Timed& t : timed) {
        clear_calls();
        // One microsecond before its time the row must return its own index and ask for nothing;
        // at the exact time it must go on.
        set_clock_us(t.at - 1);
        EXPECT_EQ(run_step(at<&s121::cast_script>(t.step)), t.step);
        EXPECT_TRUE(requests(t.service).empty());
        set_clock_us(t.at);
        EXPECT_EQ(run_step(at<&s121::cast_script>(t.step)), t.step + 1);
        EXPECT_EQ(requests(t.service), std::vector<R>{t.request});
    }
    clear_calls();
    // The fake reports a transition still under way, which holds row 5. Once the answer is 0, the
    // row makes its request and goes on in the same call.
    answer(sv::cast_k41.transition_pending, 1);
    EXPECT_EQ(run_step(at<&s121::cast_script>(5)), 5);
    answer(sv::cast_k41.transition_pending, 0);
    EXPECT_EQ(run_step(at<&s121::cast_script>(5)), 6);
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<R>{{0, 0x03480051, 0, 0, 8.0f}}));
    EXPECT_EQ(run_step(at<&s121::cast_script>(6)), 7);
    // Row 7 returns its own index, so the script comes to rest there.
    EXPECT_EQ(run_step(at<&s121::cast_script>(7)), 7);
}

TEST_F(Scene121Steps, TheFadeToWhiteBeginsAtNinePointThreeSecondsAndTheScriptRestsOnceItEnds) {
    set_clock_us(299'999);
    EXPECT_EQ(run_step(at<&s121::fade_script>(0)), 0);
    set_clock_us(300'000);
    EXPECT_EQ(run_step(at<&s121::fade_script>(0)), 1);
    EXPECT_EQ(run_step(at<&s121::fade_script>(1)), 2);
    EXPECT_EQ(run_step(at<&s121::fade_script>(2)), 3);
    const uint32_t s3 = at<&s121::fade_script>(3);
    // The halfword is planted to show when it is cleared: not while row 3 waits, only in the call
    // that begins the fade.
    mem().u16(0x80089354, 0x1234);
    set_clock_us(9'299'999);
    EXPECT_EQ(run_step(s3), 3);
    EXPECT_EQ(mem().u16(0x80089354), 0x1234u);
    clear_calls();
    set_clock_us(9'300'000);
    EXPECT_EQ(run_step(s3), 4);
    EXPECT_EQ(mem().u16(0x80089354), 0u);
    const auto fades = calls_to(sv::support_fade_begin);
    ASSERT_EQ(fades.size(), 1u);
    // The colour of 255, 255, 255 goes in registers after the first argument, and the remaining
    // three values follow on the stack. a[0] is left out of the comparison.
    EXPECT_EQ((V{fades[0].a[1], fades[0].a[2], fades[0].a[3], fades[0].stack[0], fades[0].stack[1], fades[0].stack[2]}),
              (V{255, 255, 255, 60, 0, 1}));
    // Row 4 polls this byte: 1 keeps it waiting and 0 lets it go on to row 5, which then stays on
    // itself.
    mem().u8(0x801BBD54, 1);
    EXPECT_EQ(run_step(at<&s121::fade_script>(4)), 4);
    mem().u8(0x801BBD54, 0);
    EXPECT_EQ(run_step(at<&s121::fade_script>(4)), 5);
    EXPECT_EQ(run_step(at<&s121::fade_script>(5)), 5);
}

}  // namespace scene_121_test
