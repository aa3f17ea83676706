// Scene 117's stage steps through file 43's rows on the kit's fakes: the
// lights' set-up, the fade on timer (1, 0) and the sweep on every frame
// before 16.7 s and not on that frame; the five props' build (nothing past
// the gathered count); part 1 shown at 6,599,999 us and slid on timer (3, 1)
// by the data's float, the frame the timer passes writing nothing.
#include <bit>
#include <string>
#include <vector>

#include "game/scene_117/scene_117.h"
#include "game/scene_117/stage.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_117_stage_test {

namespace sv = ::game::step_services;
namespace s117 = ::game::scene_117;

// Each test drives one or a few step routines by address through run_step, whose return value is
// the step to go to next: a waiting step returns its own number, a finished one the number after
// it. The steps are not played through in order, so a test first plants what its step reads: the
// clock, words in memory and the answers of the service fakes. Results are then read back from the
// recorded calls and from memory. clear_calls between runs keeps the counts to the latest step
// alone.
class Scene117Stage : public scenetest::SupportSceneTest {
protected:
    Scene117Stage() : SupportSceneTest(s117::kFile, 2, 5) {}
};

TEST_F(Scene117Stage, TheLightsStartBlackWithTheSweepWordAt16) {
    // 99 is planted so that the 16 read at the end can only come from the second step's own write.
    mem().u32(s117::kSweep.word, 99);
    EXPECT_EQ(run_step(0x801E3548), 1);
    EXPECT_EQ(calls_to(sv::scene_fog_clear).size(), 1u);
    EXPECT_EQ(calls_to(sv::scene_lights_create).size(), 1u);
    clear_calls();
    EXPECT_EQ(run_step(0x801E35F0), 2);
    ASSERT_EQ(calls_to(sv::scene_light_count_set).size(), 1u);
    EXPECT_EQ(calls_to(sv::scene_light_count_set)[0].a[0], 2u);
    const auto colours = calls_to(sv::scene_light_colour_set), dirs = calls_to(sv::scene_light_direction_set);
    ASSERT_EQ(colours.size(), 2u);
    ASSERT_EQ(dirs.size(), 2u);
    for (uint32_t k = 0; k < 2; ++k) {
        EXPECT_EQ(colours[k].a[0], k);
        EXPECT_EQ(dirs[k].a[0], k);
        // The OR is zero only when both values are zero, so one check covers a colour and a
        // direction component; a[0] is the light's number and is skipped.
        for (int j = 1; j < 4; ++j) EXPECT_EQ(colours[k].a[j] | dirs[k].a[j], 0u) << k;
    }
    const auto amb = calls_to(sv::scene_ambient_set);
    ASSERT_EQ(amb.size(), 1u);
    EXPECT_EQ(amb[0].a[0], 82u);
    EXPECT_EQ(amb[0].a[1], 45u);
    EXPECT_EQ(amb[0].a[2], 1u);
    EXPECT_EQ(mem().u32(s117::kSweep.word), 16u);
}

TEST_F(Scene117Stage, LightZeroFadesToWhiteOnTimerOneZeroFrom5599999) {
    // One microsecond either side of the change pins the comparison: 5,599,998 still waits and
    // 5,599,999 already passes.
    set_clock_us(5'599'998);
    EXPECT_EQ(run_step(0x801E3684), 2);
    EXPECT_TRUE(calls_to(sv::actor_timer_start_1).empty());
    set_clock_us(5'599'999);
    EXPECT_EQ(run_step(0x801E3684), 3);
    ASSERT_EQ(calls_to(sv::actor_timer_start_1).size(), 1u);
    EXPECT_EQ(calls_to(sv::actor_timer_start_1)[0].a[0], 0u);
    // An answer of 0 means the fade is still running, so the step stays at 3; the answer of 1
    // further down lets it go on to 4.
    answer(sv::scene_light_colour_fade, 0);
    clear_calls();
    EXPECT_EQ(run_step(0x801E36D0), 3);
    const auto f = calls_to(sv::scene_light_colour_fade);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].a[0], 0u);
    EXPECT_EQ(f[0].a[1], 0u);
    // The bits are compared because the length is two float steps above 3.0 (0x40400000), a gap
    // that a tolerant float comparison would accept.
    EXPECT_EQ(f[0].a[2], 0x40400002u) << "3.0000005 s, not 3.0";
    EXPECT_EQ(f[0].a[3], std::bit_cast<uint32_t>(0.0f));
    const float rest[] = {0, 0, 255, 255, 255, 1, 119, 1, 1, 119, 1};
    // The first four arguments are in a[0] to a[3], so stack[0] is the fifth word, hence k + 5 in
    // the message. These are passed as floats, 255 included, and are compared as bits.
    for (unsigned k = 0; k < 11; ++k) EXPECT_EQ(f[0].stack[k], std::bit_cast<uint32_t>(rest[k])) << "stack word " << k + 5;
    answer(sv::scene_light_colour_fade, 1);
    clear_calls();
    EXPECT_EQ(run_step(0x801E36D0), 4);
    EXPECT_TRUE(calls_to(sv::scene_light_colour_set).empty()) << "the end sets nothing";
}

TEST_F(Scene117Stage, TheSweepRunsEveryFrameBefore16700000AndNotOnThatFrame) {
    // Each call sends the word as it stands and then adds 4: 16, 20 and 24 are sent and 28 is
    // left. The step is per call, not per elapsed time, as the clock jumps of several seconds
    // show.
    mem().u32(s117::kSweep.word, 16);
    std::vector<int32_t> ys;
    for (uint64_t us : {0ull, 9'000'000ull, 16'699'999ull}) {
        set_clock_us(us);
        clear_calls();
        EXPECT_EQ(run_step(0x801E37A8), 5);
        const auto c = calls_to(sv::scene_light_colour_set);
        const auto d = calls_to(sv::scene_light_direction_set);
        ASSERT_EQ(c.size(), 1u);
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(c[0].a[1] & c[0].a[2] & c[0].a[3], 255u) << "white";
        ys.push_back(static_cast<int32_t>(d[0].a[2]));
        EXPECT_TRUE(sounds().empty());
    }
    EXPECT_EQ(ys, (std::vector<int32_t>{16, 20, 24}));
    set_clock_us(16'700'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E37A8), 6);
    EXPECT_EQ(mem().u32(s117::kSweep.word), 28u) << "no sweep on the frame of the time";
    const auto c = calls_to(sv::scene_light_colour_set);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].a[0], 0u);
    EXPECT_EQ(c[0].a[1] | c[0].a[2] | c[0].a[3], 0u) << "light 0 black";
    EXPECT_EQ(c[1].a[0], 1u);
    EXPECT_EQ(c[1].a[1], 255u);
    EXPECT_EQ(c[1].a[2], 153u);
    EXPECT_EQ(c[1].a[3], 0u);
    const auto d = calls_to(sv::scene_light_direction_set);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].a[0], 1u);
    EXPECT_EQ(d[0].a[1] + d[0].a[2] + d[0].a[3], 90u);
    // The sound belongs to the passing frame alone; the loop above found none on the sweep's
    // frames.
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{1617}));
}

TEST_F(Scene117Stage, TheFivePropsArePart0At0AndFourHiddenInARow) {
    EXPECT_EQ(run_step(0x801E38A4), 1);
    const auto kinds = calls_to(sv::load_kind_files);
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds[0].a[0], 1097u);
    EXPECT_EQ(kinds[0].a[1], 0x8038DD90u);
    EXPECT_EQ(kinds[1].a[0], 166u);
    EXPECT_EQ(kinds[1].a[1], 0x8038DDA8u);
    EXPECT_EQ(calls_to(sv::support_cast_resource_add).size(), 2u);
    answer(sv::object_gather_parts, 5);
    // Every byte starts at 1, so a 0 afterwards proves a write to parts 1 to 4, and the 1 on part
    // 0 proves that it was not touched.
    for (uint32_t n = 0; n < 5; ++n) mem().u8(part(n) + 0x22, 1);
    clear_calls();
    EXPECT_EQ(run_step(0x801E38F8), 2);
    const auto made = calls_to(sv::part_create);
    ASSERT_EQ(made.size(), 5u);
    for (const auto& m : made) EXPECT_EQ(m.a[1], 0x801E96C0u);
    const auto anims = calls_to(sv::set_part_animation);
    ASSERT_EQ(anims.size(), 5u);
    for (uint32_t n = 0; n < 5; ++n) {
        EXPECT_EQ(anims[n].a[1], n);
        EXPECT_EQ(anims[n].a[2], n == 0 ? 1097u : 166u) << n;
    }
    // Parts 1 to 4 stand 187 apart along x, from 374 down to -187; part 0 stays at the origin.
    const float xs[5] = {0.0f, 374.0f, 187.0f, 0.0f, -187.0f};
    for (uint32_t n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(f(record(n) + 0x04), xs[n]);
        EXPECT_EQ(f(record(n) + 0x08), n == 0 ? 0.0f : 5.0f);
        EXPECT_EQ(f(record(n) + 0x0C), n == 0 ? 0.0f : -51.0f);
        EXPECT_EQ(mem().u16(record(n) + 0x12), n == 0 ? 0u : 4096u);
        for (uint32_t s : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(f(record(n) + s), 1.0f);
        EXPECT_EQ(mem().u8(part(n) + 0x22), n == 0 ? 1u : 0u) << "part 0's byte left as it was";
    }
    EXPECT_TRUE(sounds().empty());
}

TEST_F(Scene117Stage, TheBuildWritesNoPropPastTheGatheredCount) {
    answer(sv::object_gather_parts, 3);
    // 7.0 is a value the build never writes here (it writes 0 or -51), so finding it later means
    // the record was left alone.
    for (uint32_t n = 0; n < 5; ++n) setf(record(n) + 0x0C, 7.0f);
    testing::internal::CaptureStderr();
    // The step still returns 2 with too few parts: the shortage is reported on stderr and does not
    // hold the script back.
    EXPECT_EQ(run_step(0x801E38F8), 2);
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_NE(reported.find("(0x801E38F8): a part past the gathered count"), std::string::npos) << "reported: " << reported;
    // With a count of 3, part 2 is the last one built, and parts 3 and 4 must keep their 7.0.
    EXPECT_EQ(f(record(2) + 0x0C), -51.0f);
    EXPECT_EQ(f(record(3) + 0x0C), 7.0f);
    EXPECT_EQ(f(record(4) + 0x0C), 7.0f);
}

TEST_F(Scene117Stage, PartOneIsShownAt6599999AndSlidByTheDatasDuration) {
    answer(sv::object_gather_parts, 5);
    set_clock_us(6'599'998);
    EXPECT_EQ(run_step(0x801E3CCC), 1);
    EXPECT_EQ(mem().u8(part(1) + 0x22), 0u);
    set_clock_us(6'599'999);
    EXPECT_EQ(run_step(0x801E3CCC), 2);
    EXPECT_EQ(f(record(1) + 0x04), 198.0f);
    EXPECT_EQ(f(record(1) + 0x08), 23.0f);
    EXPECT_EQ(f(record(1) + 0x0C), 167.0f);
    EXPECT_EQ(mem().u16(record(1) + 0x12), 4096u);
    EXPECT_EQ(mem().u8(part(1) + 0x22), 1u);
    // The slide's fraction uses the data's float (1.0 here), not the 1.2500005 s of its end.
    setd(0x801EA1E0, 1'000'000.0);
    setf(0x801EA1E8, 1.0f);
    set_clock_us(9'100'000);
    // This step is run out of turn so that the slide's time counts from 9,100,000 us; without it
    // the elapsed times below would not hold.
    EXPECT_EQ(run_step(0x801E3FCC), 6);
    set_clock_us(9'100'000 + 625'000);
    EXPECT_EQ(run_step(0x801E3DD8), 3);
    // 625,000 us / 1,000,000 / 1.0 gives the fraction 0.625, so x is 198 - 58.125 = 139.875.
    EXPECT_EQ(f(record(1) + 0x04), 198.0f - 93.0f * 0.625f);
    set_clock_us(9'100'000 + 1'249'999);
    EXPECT_EQ(run_step(0x801E3DD8), 3);
    // The fraction is not held at 1: at 1.249999 x is about 81.75, beyond the 105 that a fraction
    // of 1 gives.
    EXPECT_EQ(f(record(1) + 0x04), 198.0f + -93.0f * static_cast<float>(1'249'999 / 1'000'000.0)) << "past 105.0: the data's 1.0 s";
    // 1,250,001 us is just over the 1.2500005 s end, while the 1,249,999 us above was just under
    // it.
    set_clock_us(9'100'000 + 1'250'001);
    clear_calls();
    // 1.5 lies off the slide's path, so any position written on this frame would show.
    setf(record(1) + 0x04, 1.5f);
    EXPECT_EQ(run_step(0x801E3DD8), 4);
    EXPECT_EQ(f(record(1) + 0x04), 1.5f) << "the frame the timer passes writes nothing";
    ASSERT_EQ(calls_to(sv::actor_timer_stop).size(), 1u);
    EXPECT_EQ(calls_to(sv::actor_timer_stop)[0].a[0], 3u);
    EXPECT_EQ(calls_to(sv::actor_timer_stop)[0].a[1], 1u);
}

}  // namespace scene_117_stage_test
