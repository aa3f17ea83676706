// Scene 118's screen fade script through file 44's rows on the kit's fakes: in
// from white at 0.1 s, out to black with sound 10 at 6,829,999 us, each held
// while a fade runs, the skip halfword cleared three times.
#include <vector>

#include "game/scene_118/fades.h"
#include "game/scene_118/scene_118.h"
#include "tests/game/scene_steps/script_seen.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_118_fade_test {

namespace s118 = ::game::scene_118;
namespace sv = ::game::step_services;

// Drives the fade script one step at a time by address, with the clock, the fade-running byte and
// the skip halfword set by hand, and reads the next step number from each run. A step that returns
// its own number is still waiting. The listing test needs no memory; the other carries its clock,
// flags and recorded calls from one check to the next, so its order matters.
class Scene118Fade : public scenetest::SupportSceneTest {
protected:
    Scene118Fade() : SupportSceneTest(s118::kFile, 3, 10, 12) { mem().u32(sv::kDirectorObjectWord, 0x80456000); }
    void fade_running(bool on) { mem().u8(sv::kFadeRunningByte, on ? 1 : 0); }
    // Any nonzero value would do to make a later clear to 0 visible.
    void skip_blocked() { mem().u16(sv::kSkipHalfword, 2); }
    uint32_t skip() { return mem().u16(sv::kSkipHalfword); }
};

TEST(Scene118FadeListing, TheFadeScriptIs17StepsRestingAt16) {
    script_seen::expect_forward_to_rest<&s118::fade_script>(16);
    const auto v = script_seen::vrams<&s118::fade_script>();
    // Stops before v[16] is read if the script has another length.
    ASSERT_EQ(v.size(), 17u);
    EXPECT_EQ((std::vector<uint32_t>{v[0], v[1], v[2], v[13], v[14], v[15], v[16]}),
              (std::vector<uint32_t>{0x801EAEEC, 0x801EAF74, 0x801EAFA4, 0x801EB054, 0x801EB064, 0x801EB0F4, 0x801EB11C}));
}

TEST_F(Scene118Fade, TheFadesWaitForAnyRunningFadeAndClearTheSkipHalfwordThreeTimes) {
    skip_blocked();
    // One microsecond short of 0.1 s, so step 0 holds on time alone, with no fade running.
    set_clock_us(99'999);
    EXPECT_EQ(run_step(0x801EAEEC), 0);
    set_clock_us(500'000);
    fade_running(true);
    EXPECT_EQ(run_step(0x801EAEEC), 0) << "a running fade holds it past its time";
    EXPECT_EQ(skip(), 2u);
    fade_running(false);
    EXPECT_EQ(run_step(0x801EAEEC), 1);
    EXPECT_EQ(skip(), 0u);
    auto fades = calls_to(sv::support_fade_begin);
    ASSERT_EQ(fades.size(), 1u);
    // The first argument is the director object word planted by the constructor, followed by 255
    // three times for white.
    EXPECT_EQ((std::vector<uint32_t>{fades[0].a[0], fades[0].a[1], fades[0].a[2], fades[0].a[3], fades[0].stack[0],
                                     fades[0].stack[1], fades[0].stack[2]}),
              (std::vector<uint32_t>{0x80456000, 255, 255, 255, 9, 0, 2}));
    skip_blocked();
    fade_running(true);
    // Step 1 waits for the fade to end and leaves the halfword at 2 until then; the clear comes
    // with the move to step 2.
    EXPECT_EQ(run_step(0x801EAF74), 1);
    EXPECT_EQ(skip(), 2u);
    fade_running(false);
    EXPECT_EQ(run_step(0x801EAF74), 2);
    EXPECT_EQ(skip(), 0u);
    skip_blocked();
    // Drops the first fade's calls so that the list below holds just what step 14 does.
    clear_calls();
    set_clock_us(6'829'998);
    EXPECT_EQ(run_step(0x801EB064), 14);
    set_clock_us(7'500'000);  // late, no fade running: at once
    EXPECT_EQ(run_step(0x801EB064), 15);
    EXPECT_EQ(skip(), 0u);
    // The clock is asked twice because step 14 ran twice: once at 6,829,998 us, too early, and
    // once late. The fade and the sound follow only on the second run, in that order.
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::scene_clock_passed, sv::support_fade_begin,
                                               sv::support_sound_play}));
    fades = calls_to(sv::support_fade_begin);
    EXPECT_EQ((std::vector<uint32_t>{fades[0].a[1], fades[0].a[2], fades[0].a[3], fades[0].stack[0], fades[0].stack[1],
                                     fades[0].stack[2]}),
              (std::vector<uint32_t>{0, 0, 0, 15, 0, 1}));
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{10}));
    fade_running(true);
    EXPECT_EQ(run_step(0x801EB0F4), 15);
    fade_running(false);
    EXPECT_EQ(run_step(0x801EB0F4), 16);
    // The last step returns its own number, so the script stays there.
    EXPECT_EQ(run_step(0x801EB11C), 16);
}

}  // namespace scene_118_fade_test
