// Scene 124's sprites (the reset, place and animate routines, the set-up, the
// timeline over 235 frames and the rest) and fade steps through code file 50's
// rows on the kit's fakes; the sprite frames against the MIPS oracle.
#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include "game/scene_124/fades.h"
#include "game/scene_124/sprites.h"
#include "tests/game/scene_124/scene_124_golden.h"
#include "tests/game/scene_124/scene_124_steps.h"

namespace scene_124_sprites_fades_test {

using namespace scene_124_test;  // NOLINT: the fixture's names
namespace golden = scene_124_oracle;

// ---- the routines ------------------------------------------------------------------------

TEST_F(Scene124Steps, TheResetLeavesEverySpriteInactiveAtFrameZeroAndHidden) {
    // Every sprite starts active, at frame 3 and visible, the opposite of what the reset must
    // leave, so an untouched sprite shows up in the check.
    for (uint32_t i = 0; i < 14; ++i) {
        mem().u32(s124::kSpriteActive + 4 * i, 1).u32(s124::kSpriteFrame + 4 * i, 3).u8(part(8 + i) + 0x22, 1);
    }
    // 56 is 4 * 14, one word past sprite 13's frame. The 9 must survive, which proves the reset
    // loop stops at fourteen.
    mem().u32(s124::kSpriteFrame + 56, 9);  // the word after the last sprite's frame
    run(s124::vram::sprite_reset);
    for (uint32_t i = 0; i < 14; ++i) EXPECT_EQ((V{active(i), static_cast<uint32_t>(frame_of(i)), shown(i)}), (V{0, 0, 0})) << i;
    EXPECT_EQ(mem().u32(s124::kSpriteFrame + 56), 9u);
}

TEST_F(Scene124Steps, PlacingShowsTheSpriteAtItsPointAndOffHidesItAndStopsItKeepingItsFrame) {
    place(3, 1, 250.0f, 20.0f, -9.0f);
    EXPECT_EQ((V{active(3), shown(3)}), (V{1, 1}));
    EXPECT_EQ((std::vector<float>{f(sprite_record(3) + 0x04), f(sprite_record(3) + 0x08), f(sprite_record(3) + 0x0C)}),
              (std::vector<float>{250.0f, 20.0f, -9.0f}));
    // Two animations move the frame from 0 to 2, a value that a later clear of the frame could not
    // be mistaken for.
    animate(3);
    animate(3);
    EXPECT_EQ(frame_of(3), 2);
    // Switching off goes through the same routine with on = 0; it touches the active word and the
    // visible byte but leaves the frame, so a sprite placed again goes on from where it stopped.
    place(3, 0, 1.0f, 2.0f, 3.0f);
    EXPECT_EQ((V{active(3), shown(3)}), (V{0, 0}));
    clear_calls();
    animate(3);
    EXPECT_TRUE(calls().empty()) << "an inactive sprite does nothing";
    EXPECT_EQ(frame_of(3), 2) << "its frame kept";
    // The active word takes the argument unchanged, while the visible byte is reduced to 0 or 1.
    // Code that tests the active word must therefore treat any nonzero value as on.
    place(3, 7, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ((V{active(3), shown(3)}), (V{7, 1})) << "on as given, shown as 1";
}

// Frames for N = 1, 5 and -3 against the oracle; each call shows the frame it finds.
TEST_F(Scene124Steps, AnimatingShowsTheFramesEntryThenStepsTheFrameModuloN) {
    // n is signed because a negative frame count is one of the cases; it is cast to a word only
    // when it is stored.
    struct Case {
        int32_t n;
        const int32_t* frames;
    };
    for (const Case& c : {Case{1, golden::kFramesOf1}, Case{5, golden::kFramesOf5}, Case{-3, golden::kFramesOfMinus3}}) {
        mem().u32(s124::kFrameCount, static_cast<uint32_t>(c.n));
        // An inactive sprite is skipped, so it has to be placed before it can animate.
        place(5, 1, 0.0f, 0.0f, 0.0f);
        // Offset 20 is 4 * 5, sprite 5's frame. Placing does not clear it, so each case must, or
        // it would begin at the frame the last one ended on.
        mem().u32(s124::kSpriteFrame + 20, 0);
        clear_calls();
        // Twelve calls wrap the five-frame cycle twice, and each must ask for one entry. The
        // fixture's entry words are 40 + n, so frame 2 is seen as entry 42.
        for (int k = 0; k < 12; ++k) animate(5);
        const auto got = args_of(sv::kind_entry_address);
        ASSERT_EQ(got.size(), 12u) << c.n;
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(got[static_cast<std::size_t>(k)], (V{kSupport, sprite_record(5) + 0x40, 1135, 40u + static_cast<uint32_t>(c.frames[k])}))
                << "N " << c.n << " call " << k;
        // The remainder takes the sign of the dividend, so a count of -3 still cycles upwards: 1 %
        // -3 is 1, 2 % -3 is 2 and 3 % -3 is 0.
        EXPECT_EQ(frame_of(5), (c.frames[11] + 1) % c.n) << c.n;
    }
}

TEST_F(Scene124Steps, AFrameCountOfZeroTakesTheGamesBreakExitNamingTheAnimateRoutine) {
    // Stepping the frame takes a remainder by this count, so zero ends the program through the
    // break exit. The sprite must be active to get that far. EXPECT_EXIT runs its statement in a
    // child process and matches stderr alone, and the redirection there leaves this process's
    // stdout as it was.
    mem().u32(s124::kFrameCount, 0);
    place(0, 1, 0.0f, 0.0f, 0.0f);
    // The exit's line goes to stdout: sent to stderr, unbuffered, for the check.
    EXPECT_EXIT(
        {
            std::fflush(stdout);
            dup2(2, 1);
            std::setvbuf(stdout, nullptr, _IONBF, 0);
            animate(0);
        },
        ::testing::ExitedWithCode(1), "break at original vram 0x801E2EAC");
}

TEST_F(Scene124Steps, AnAnimatedSpriteWithoutItsPartIsReportedSkipsTheCallAndStillSteps) {
    // With ten parts gathered, sprite 4 would be part 8 + 4 = 12, past the end of what exists.
    plant_parts(10, 22);
    answer(sv::object_gather_parts, 10);
    // The active word is set directly and not by placing, so the animate routine is the only one
    // that runs and the captured report is its own.
    mem().u32(s124::kSpriteActive + 4 * 4, 1);
    testing::internal::CaptureStderr();
    animate(4);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_TRUE(calls_to(sv::kind_entry_address).empty());
    EXPECT_EQ(frame_of(4), 1);
}

// ---- the script ------------------------------------------------------------------------------

TEST_F(Scene124Steps, TheSpritesWaitForTheSetThenPlay1282OnceAndArePosedAndReset) {
    const uint32_t s0 = at<&s124::sprite_script>(0);
    // Slot 0 of actor 3 holds the set's script. Its step 1 builds the parts and returns 2, so a
    // slot step of 2 is the sign that the sprites' parts exist; before that the step must return 0
    // without a sound.
    set_slot_step(3, 0, 1);
    EXPECT_EQ(run_step(s0), 0);
    EXPECT_TRUE(sounds().empty());
    set_slot_step(3, 0, 2);
    EXPECT_EQ(run_step(s0), 1);
    EXPECT_EQ(sounds(), V{1282});
    EXPECT_EQ(calls_to(sv::actor_record_copy)[0].a[0], 3u);
    // Made active and visible between the steps, so that the zeros found after step 1 come from
    // its reset.
    for (uint32_t i = 0; i < 14; ++i) mem().u32(s124::kSpriteActive + 4 * i, 1).u8(part(8 + i) + 0x22, 1);
    EXPECT_EQ(run_step(at<&s124::sprite_script>(1)), 2);
    for (uint32_t i = 0; i < 14; ++i) {
        const uint32_t r = sprite_record(i);
        // The pose splits at sprite 6: sprites 0 to 5 have no turn and full scale, and 6 to 13
        // have 6144 in the third angle and half scale in x and y.
        EXPECT_EQ((V{mem().u16(r + 0x10), mem().u16(r + 0x12), mem().u16(r + 0x14)}), (V{0, 0, i < 6 ? 0u : 6144u})) << i;
        EXPECT_EQ((std::vector<float>{f(r + 0x18), f(r + 0x1C), f(r + 0x20)}),
                  (std::vector<float>{i < 6 ? 1.0f : 0.5f, i < 6 ? 1.0f : 0.5f, 1.0f}))
            << i;
        EXPECT_EQ((V{active(i), shown(i)}), (V{0, 0})) << i << ": reset after the pose";
    }
    clear_calls();
    EXPECT_EQ(run_step(at<&s124::sprite_script>(2)), 3);
    EXPECT_EQ(args_of(sv::actor_frame_timer_start, 2), (std::vector<V>{{3, 1}}));
}

// One row of the timeline: the frame e on which the sprite appears, its point, and the sound
// played with it.
struct Placed {
    uint32_t e, sprite;
    float x, y, z;
    uint32_t sound;
};
// The frames are all different, so a map keyed by e keeps every row. The first sprite has sound
// 1283 and the other thirteen 1284.
const Placed kPlaced[] = {
    {30, 0, 230.0f, 20.0f, 5.0f, 1283},     {60, 1, 170.0f, 20.0f, 10.0f, 1284},     {70, 2, 210.0f, 20.0f, -14.0f, 1284},
    {90, 3, 250.0f, 20.0f, -9.0f, 1284},    {95, 4, 260.0f, 20.0f, -9.0f, 1284},     {110, 5, 187.0f, 20.0f, -3.0f, 1284},
    {121, 6, -130.0f, -59.0f, 33.0f, 1284}, {130, 7, -130.0f, -55.0f, -16.0f, 1284}, {135, 8, -130.0f, -14.0f, -22.0f, 1284},
    {170, 9, -130.0f, -35.0f, 4.0f, 1284},  {190, 10, -130.0f, -101.0f, 32.0f, 1284}, {195, 11, -130.0f, -36.0f, 25.0f, 1284},
    {210, 12, -130.0f, -72.0f, 47.0f, 1284}, {230, 13, -130.0f, -70.0f, 11.0f, 1284},
};

// Frame by frame through the timeline: each sprite placed on its frame with
// its sound, and animated from that very frame (N = 5); at 235 the timer
// stopped and step 4 at once, nothing animated; then step 4 animates all.
TEST_F(Scene124Steps, TheTimelinePlacesEachSpriteOnItsFrameAnimatesItFromThereAndEndsAt235) {
    // The reset gives known zero frames, and step 2 starts the frame timer that the timeline step
    // reads; without both, the frame numbers expected below would not hold.
    run(s124::vram::sprite_reset);
    run_step(at<&s124::sprite_script>(2));
    const uint32_t s3 = at<&s124::sprite_script>(3);
    std::map<uint32_t, const Placed*> on;
    for (const Placed& p : kPlaced) on[p.e] = &p;
    // e is the number of frames elapsed since step 2: the step runs first, and next_frame moves
    // the timer on only at the end of the pass.
    for (uint32_t e = 0; e < 235; ++e) {
        clear_calls();
        ASSERT_EQ(run_step(s3), 3) << e;
        const auto it = on.find(e);
        if (it != on.end()) {
            const Placed& p = *it->second;
            EXPECT_EQ(sounds(), V{p.sound}) << e;
            EXPECT_EQ((V{active(p.sprite), shown(p.sprite)}), (V{1, 1})) << e;
            EXPECT_EQ((std::vector<float>{f(sprite_record(p.sprite) + 0x04), f(sprite_record(p.sprite) + 0x08), f(sprite_record(p.sprite) + 0x0C)}),
                      (std::vector<float>{p.x, p.y, p.z}))
                << e;
            const V order = services();
            // A placement frame has at least three calls: the timer read, the sound, and one
            // animation for the sprite just placed.
            ASSERT_GE(order.size(), 3u);
            EXPECT_EQ(order[1], sv::support_sound_play) << "the sound after the placement, before the animations";
        } else {
            EXPECT_TRUE(sounds().empty()) << e;
        }
        // Every placed sprite shows the frame its placement frame started it on.
        for (const Placed& p : kPlaced) {
            if (p.e <= e) {
                // The + 1 is there because a sprite is animated in the same call that places it.
                // Sprite 0, placed at 30, stands at frame 1 after e = 30 and is back at 0 after e
                // = 34.
                EXPECT_EQ(frame_of(p.sprite), static_cast<int32_t>((e - p.e + 1) % 5)) << "sprite " << p.sprite << " e " << e;
            } else {
                EXPECT_EQ(active(p.sprite), 0u) << p.sprite;
            }
        }
        next_frame();
    }
    clear_calls();
    EXPECT_EQ(run_step(s3), 4);
    EXPECT_EQ(services(), (V{sv::actor_frame_timer_elapsed, sv::actor_frame_timer_stop}));
    // The stop must name the same pair, 3 and 1, that step 2 gave when it started the timer.
    EXPECT_EQ(args_of(sv::actor_frame_timer_stop, 2), (std::vector<V>{{3, 1}}));
    EXPECT_EQ(frame_of(13), 0) << "(234 - 230 + 1) mod 5, not animated on frame 235";
    clear_calls();
    // The last step returns its own index and animates every sprite on each call, so the cycle
    // goes on after the timeline is over.
    EXPECT_EQ(run_step(at<&s124::sprite_script>(4)), 4);
    const auto entries = args_of(sv::kind_entry_address);
    ASSERT_EQ(entries.size(), 14u);
    for (uint32_t i = 0; i < 14; ++i) EXPECT_EQ(entries[i][1], sprite_record(i) + 0x40) << "in sprite order";
    EXPECT_EQ(frame_of(13), 1);
}

// ---- the fades ---------------------------------------------------------------------------

TEST_F(Scene124Steps, TheFadesBeginAtHalfASecondAndThirteenAndAHalfOnlyOnceNoneRuns) {
    // step is the script index that begins the fade and us the clock at which it may; frames and
    // mode are the values expected in the fade call.
    struct Case {
        int step;
        uint64_t us;
        uint32_t frames, mode;
    };
    for (const Case& c : {Case{0, 500'000, 30, 2}, Case{3, 13'500'000, 60, 1}}) {
        const uint32_t s = at<&s124::fade_script>(c.step);
        // A nonzero byte here stands for a fade in progress. The clock is already at the bound, so
        // the byte alone holds the step back.
        mem().u8(0x801BBD54, 1);
        set_clock_us(c.us);
        clear_calls();
        EXPECT_EQ(run_step(s), c.step) << c.step;
        EXPECT_TRUE(calls().empty()) << "a running fade: the clock not asked";
        mem().u8(0x801BBD54, 0);
        set_clock_us(c.us - 1);
        EXPECT_EQ(run_step(s), c.step);
        EXPECT_TRUE(calls_to(sv::support_fade_begin).empty());
        set_clock_us(c.us);
        // The 7 is planted so that the zero read after the step proves the step cleared the
        // halfword.
        mem().u16(0x80089354, 7);
        EXPECT_EQ(run_step(s), c.step + 1);
        EXPECT_EQ(mem().u16(0x80089354), 0u);
        // The calls were last cleared before the blocked run, so a size of 1 covers all three
        // runs: neither the running fade nor the early clock began one.
        const auto fades = calls_to(sv::support_fade_begin);
        ASSERT_EQ(fades.size(), 1u);
        EXPECT_EQ((V{fades[0].a[1], fades[0].a[2], fades[0].a[3], fades[0].stack[0], fades[0].stack[1], fades[0].stack[2]}),
                  (V{0, 0, 0, c.frames, 0, c.mode}))
            << c.step;
    }
    // The waits: the first clears the halfword again on its pass.
    const uint32_t w1 = at<&s124::fade_script>(1), w4 = at<&s124::fade_script>(4);
    // Both waits must hold their index while the byte is set, and neither may touch the halfword,
    // hence the 5 still there.
    mem().u8(0x801BBD54, 1).u16(0x80089354, 5);
    EXPECT_EQ(run_step(w1), 1);
    EXPECT_EQ(run_step(w4), 4);
    EXPECT_EQ(mem().u16(0x80089354), 5u);
    mem().u8(0x801BBD54, 0);
    EXPECT_EQ(run_step(w1), 2);
    EXPECT_EQ(mem().u16(0x80089354), 0u);
    // Planted again because step 1 has just cleared it. Step 4 differs from step 1 in leaving the
    // halfword alone, so the 5 must remain after it passes.
    mem().u16(0x80089354, 5);
    EXPECT_EQ(run_step(w4), 5);
    EXPECT_EQ(mem().u16(0x80089354), 5u);
    // Step 2 moves to 3 with no condition to meet, and step 5 returns itself, the script's rest.
    EXPECT_EQ(run_step(at<&s124::fade_script>(2)), 3);
    EXPECT_EQ(run_step(at<&s124::fade_script>(5)), 5);
}

}  // namespace scene_124_sprites_fades_test
