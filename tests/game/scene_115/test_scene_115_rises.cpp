// Scene 115's four rises of 178.0 over 5 s (props 0 and 1 on timers (3, 0)
// and (3, 1), members 0 and 1 on (4, 0) and (4, 1)), each against the MIPS
// goldens from its own start and microseconds-per-second words: started on
// the clock, unclamped, short of the top, the stop frame writing nothing.
#include <bit>
#include <functional>
#include <vector>

#include "game/scene_115/scene_115.h"
#include "tests/game/scene_115/scene_115_golden.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_115_rises_test {

namespace sv = ::game::step_services;
namespace s115 = ::game::scene_115;

// Runs each rise step by its address on the kit's fakes, with the support object built with
// fifteen parts.
class Scene115Rises : public scenetest::SupportSceneTest {
protected:
    Scene115Rises() : SupportSceneTest(s115::kFile, 2, 15) {}
};

TEST_F(Scene115Rises, EachRiseStartsOnItsTimerAndClimbsAsMipsDoesEndingShort) {
    struct Rise {
        uint32_t start_vram;  // the timer's start at 18 s (0: started elsewhere)
        uint32_t vram;
        int32_t i;
        uint32_t actor, id;
        uint32_t per_second, start;
        // Returns the height's raw bits, read from memory at each call, so it sees what the step
        // has just written.
        std::function<uint32_t()> height;
    };
    const Rise rises[] = {
        {0x801E34B4, 0x801E3500, 7, 3, 0, 0x801E8848, 0x801E8850, [&] { return mem().u32(record(0) + 0x08); }},
        {0x801E3704, 0x801E3750, 7, 3, 1, 0x801E8860, 0x801E8868, [&] { return mem().u32(record(1) + 0x08); }},
        {0x801E5DE4, 0x801E5E30, 14, 4, 0, 0x801E8910, 0x801E8918, [&] { return mem().u32(member_state(0) + 0x08); }},
        {0x801E7070, 0x801E70BC, 40, 4, 1, 0x801E8950, 0x801E8958, [&] { return mem().u32(member_state(1) + 0x08); }},
    };
    for (const Rise& r : rises) {
        SCOPED_TRACE(r.i);
        // One microsecond before 18 s the start step must return its own number and start no
        // timer.
        set_clock_us(17'999'999);
        clear_calls();
        EXPECT_EQ(run_step(r.start_vram), r.i - 1);
        EXPECT_TRUE(calls_to(sv::actor_timer_start).empty());
        set_clock_us(18'000'000);
        EXPECT_EQ(run_step(r.start_vram), r.i);
        const auto starts = calls_to(sv::actor_timer_start);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].a[0], r.actor);
        EXPECT_EQ(starts[0].a[1], r.id);
        // The rise reads its start and rate from the module's data, so both are planted before its
        // first frame. All four rises get the same start, which lets one golden table serve them
        // all.
        setf(r.start, scene_115_golden::kRiseStart);
        setd(r.per_second, 1'000'000.0);
        // Golden times count from the timer's start at 18 s. Bits are compared, not floats within
        // a tolerance, so a different rounding or order of operations fails.
        for (const auto& g : scene_115_golden::kRise) {
            SCOPED_TRACE(g.us);
            set_clock_us(18'000'000 + g.us);
            EXPECT_EQ(run_step(r.vram), r.i);
            EXPECT_EQ(r.height(), g.bits);
        }
        // Kept from the last golden frame, to show below that the stop frame leaves it alone.
        const uint32_t last = r.height();
        EXPECT_LT(std::bit_cast<float>(last), scene_115_golden::kRiseStart + 178.0f) << "ends short of the top";
        // 18 s plus the rise's 5 s. The calls are cleared first, so the single stop counted below
        // belongs to this frame.
        set_clock_us(23'000'000);
        clear_calls();
        EXPECT_EQ(run_step(r.vram), r.i + 1);
        EXPECT_EQ(r.height(), last) << "the stop frame writes nothing";
        const auto stops = calls_to(sv::actor_timer_stop);
        ASSERT_EQ(stops.size(), 1u);
        EXPECT_EQ(stops[0].a[0], r.actor);
        EXPECT_EQ(stops[0].a[1], r.id);
    }
}

}  // namespace scene_115_rises_test
