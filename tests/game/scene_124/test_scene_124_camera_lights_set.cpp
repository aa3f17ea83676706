// Scene 124's camera, light and set steps through code file 50's rows on the
// kit's fakes; the throb against the MIPS oracle (scene_124_golden.h).
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "game/scene_124/camera.h"
#include "game/scene_124/lights.h"
#include "game/scene_124/stage.h"
#include "tests/game/scene_124/scene_124_golden.h"
#include "tests/game/scene_124/scene_124_steps.h"

namespace scene_124_camera_lights_set_test {

using namespace scene_124_test;  // NOLINT: the fixture's names
namespace golden = scene_124_oracle;

// ---- the camera ------------------------------------------------------------------------

TEST_F(Scene124Steps, TheFirstShotIsSetAgainEveryCallUntilFiveAndAHalfSecondsAndTheSecondOnceThen) {
    // The step's return value is the index of the step to run next, so 0 here means the first shot
    // stays current and is set again on the next call.
    const uint32_t s0 = at<&s124::camera_script>(0);
    const V set_shot = {sv::camera_set_fovy, sv::camera_set_eye, sv::camera_set_look_at};
    // The two clocks are the start and one microsecond short of the 5'500'000 bound. Both must
    // give the same five calls, since the step keeps no record of having set the shot already.
    for (const uint64_t us : {0ull, 5'499'999ull}) {
        set_clock_us(us);
        clear_calls();
        EXPECT_EQ(run_step(s0), 0) << us;
        // The near plane is set before the clock is asked, so it goes out whichever shot follows.
        // The assert stops the test here on a shorter list, because the lines below index
        // calls()[0] to calls()[4].
        ASSERT_EQ(services(), (V{sv::camera_set_near, sv::scene_clock_passed, set_shot[0], set_shot[1], set_shot[2]})) << us;
        EXPECT_EQ(calls()[0].f12, 5.0f);
        EXPECT_EQ(calls()[1].a[1], 5'500'000u);
        EXPECT_EQ(calls()[2].f12, f(0x801E3B2C));
        EXPECT_EQ(calls()[3].f12, f(0x801E3B30));
        EXPECT_EQ(calls()[3].f14, f(0x801E3B34));
        EXPECT_EQ(calls()[3].a[2], bits(0.0f));
        // 0x43360000 is 182.0f, so the first shot looks at (182.0, 20.0, 0.0). Points are compared
        // as raw bits because x and y arrive in f12 and f14 but z in the integer argument a[2].
        EXPECT_EQ((V{bits(calls()[4].f12), bits(calls()[4].f14), calls()[4].a[2]}), (V{0x43360000, bits(20.0f), 0}));
    }
    // The bound is inclusive: at exactly 5'500'000 the step sets the second shot and returns 1, so
    // that shot is set a single time.
    set_clock_us(5'500'000);
    clear_calls();
    EXPECT_EQ(run_step(s0), 1);
    ASSERT_EQ(services(), (V{sv::camera_set_near, sv::scene_clock_passed, set_shot[0], set_shot[1], set_shot[2]}));
    EXPECT_EQ(calls()[2].f12, f(0x801E3B20));
    // The eye's x and y are read from the planted floats at 0x801E3B24 and 0x801E3B28, while z is
    // the constant 0x4235999A, about 45.4.
    EXPECT_EQ((V{bits(calls()[3].f12), bits(calls()[3].f14), calls()[3].a[2]}), (V{mem().u32(0x801E3B24), mem().u32(0x801E3B28), 0x4235999A}));
    // These words are -143.0f, 14.5f and 0, the second shot's look-at point.
    EXPECT_EQ((V{bits(calls()[4].f12), bits(calls()[4].f14), calls()[4].a[2]}), (V{0xC30F0000, 0x41680000, 0}));
}

TEST_F(Scene124Steps, AtNineAndAHalfSecondsThePathTimerStartsAndTheTurnPlays1589OnceOnItsEnd) {
    const uint32_t s1 = at<&s124::camera_script>(1), s2 = at<&s124::camera_script>(2);
    // One microsecond before the bound the step must return its own index and leave the path timer
    // alone; a timer started early would shift the whole turn.
    set_clock_us(9'499'999);
    EXPECT_EQ(run_step(s1), 1);
    EXPECT_TRUE(calls_to(sv::camera_path_fovy_timer_start).empty());
    set_clock_us(9'500'000);
    EXPECT_EQ(run_step(s1), 2);
    EXPECT_EQ(calls_to(sv::camera_path_fovy_timer_start).size(), 1u);
    clear_calls();
    // The turn is 3 seconds long and each pass advances 33'333 microseconds, so it takes about
    // 3'000'000 / 33'333 = 90 frames; the check allows one either side. The limit of 400 ends the
    // loop if the step never leaves index 2.
    int frames = 0;
    while (run_step(s2) == 2 && frames < 400) advance_us(33'333), ++frames;
    EXPECT_GE(frames, 89);
    EXPECT_LE(frames, 91);
    EXPECT_EQ(sounds(), V{1589}) << "once, on the frame the turn reports its end";
    const auto path = calls_to(sv::camera_path_fovy_step);
    ASSERT_FALSE(path.empty());
    const auto& c = path[0];
    // f12 and f14 carry 0.0 and 3.0, the turn's time span in seconds. The points that follow fill
    // a[2] and a[3] first and then run on into the stack words, so the first eye's z is stack[0].
    EXPECT_EQ((V{bits(c.f12), bits(c.f14)}), (V{bits(0.0f), bits(3.0f)}));
    // Eye fixed at ([B38], 70.5, [B3C]); look-at from [B40..B48] to (145.0, [B4C], [B50]); field of view 33.0 both ends.
    EXPECT_EQ((V{c.a[2], c.a[3], c.stack[0], c.stack[1], c.stack[2], c.stack[3]}),
              (V{mem().u32(0x801E3B38), 0x428D0000, mem().u32(0x801E3B3C), mem().u32(0x801E3B38), 0x428D0000, mem().u32(0x801E3B3C)}));
    EXPECT_EQ((V{c.stack[4], c.stack[5], c.stack[6], c.stack[7], c.stack[8], c.stack[9], c.stack[10], c.stack[11]}),
              (V{mem().u32(0x801E3B40), mem().u32(0x801E3B44), mem().u32(0x801E3B48), 0x43110000, mem().u32(0x801E3B4C),
                 mem().u32(0x801E3B50), bits(33.0f), bits(33.0f)}));
    // Step 3 returns its own index, which is how a script rests.
    EXPECT_EQ(run_step(at<&s124::camera_script>(3)), 3);
}

// ---- the lights --------------------------------------------------------------------------

TEST_F(Scene124Steps, TheLightsAreMadeThenTwoWhiteLightsAndTheGreyAmbient) {
    EXPECT_EQ(run_step(at<&s124::light_script>(0)), 1);
    EXPECT_EQ(services(), (V{sv::scene_fog_clear, sv::scene_lights_create}));
    clear_calls();
    EXPECT_EQ(run_step(at<&s124::light_script>(1)), 2);
    // The two directions are exact opposites, (-64, -64, 26) and (64, 64, -26), with the same
    // colour 179 on each channel. The casts are needed because the recorded arguments are unsigned
    // words.
    expect_light_calls({{sv::scene_light_count_set, {2}},
                        {sv::scene_light_colour_set, {0, 179, 179, 179}},
                        {sv::scene_light_direction_set, {0, static_cast<uint32_t>(-64), static_cast<uint32_t>(-64), 26}},
                        {sv::scene_light_colour_set, {1, 179, 179, 179}},
                        {sv::scene_light_direction_set, {1, 64, 64, static_cast<uint32_t>(-26)}},
                        {sv::scene_ambient_set, {40, 40, 40}}});
    EXPECT_EQ(run_step(at<&s124::light_script>(2)), 2);
}

// ---- the set -----------------------------------------------------------------------------

TEST_F(Scene124Steps, TheSetsKindsLoadAndKind1135sFirstFileIsCountedOnlyWhenItLoaded) {
    // Both results of the first-file load are tried. The three other kinds and the word 10240 must
    // come out the same either way; the file record alone depends on the answer.
    for (const uint32_t loaded : {0u, 1u}) {
        clear_calls();
        // Cleared on each pass, so that the 10240 checked below was written by this pass and not
        // left by the one before.
        mem().u32(0x8038DF74, 0);
        answer(sv::load_kind_file_first, loaded);
        EXPECT_EQ(run_step(at<&s124::set_script>(0)), 1);
        EXPECT_EQ(args_of(sv::load_kind_files, 2), (std::vector<V>{{1123, 0x8038DD90}, {1124, 0x8038DDA8}, {1134, 0x8038DDC0}}));
        EXPECT_EQ(calls_to(sv::support_cast_resource_add).size(), 3u);
        EXPECT_EQ(mem().u32(0x8038DF74), 10240u);
        EXPECT_EQ(args_of(sv::load_kind_file_first, 2), (std::vector<V>{{1135, 0x8038DF70}}));
        EXPECT_EQ(calls_to(sv::support_file_record_add).size(), loaded) << "counted only when it loaded";
    }
}

TEST_F(Scene124Steps, TheBuilderMakesTwentyTwoPartsFromOneCopyOfTheModulesTemplates) {
    // Every word of the eight 16-byte templates is filled with 0x7E000000 plus its own offset.
    // Whichever template a creation is handed, its first word then tells where in the block it
    // came from, even after the block was copied elsewhere.
    for (uint32_t w = 0; w < 128; w += 4) mem().u32(s124::kTemplates + w, 0x7E000000u + w);
    std::vector<uint32_t> from;  // the offset of each creation's template within the copy
    // The stack pointer is read before the step runs. A template address below it lies in the
    // step's own frame, which shows the parts are made from the copy and not from the module's
    // block.
    const uint32_t sp = static_cast<uint32_t>(ctx().r29);
    fake(sv::part_create).does([&](uint8_t* r, vuderu_context* c) {
        const uint32_t a1 = static_cast<uint32_t>(c->r5);
        EXPECT_EQ(vuderu::load_u32(r, a1) & 0xFF000000u, 0x7E000000u);
        EXPECT_LT(a1, sp) << "on the stack below the step's caller";
        EXPECT_EQ(static_cast<uint32_t>(c->r4), kSupport);
        // Taking the marker off leaves the offset: a first word of 0x7E000050 gives 80, which is
        // template 80 / 16 = 5.
        from.push_back(vuderu::load_u32(r, a1) - 0x7E000000u);
    });
    EXPECT_EQ(run_step(at<&s124::set_script>(1)), 2);
    V want = {16, 16, 80, 80, 80, 0, 64, 80};
    for (int i = 0; i < 14; ++i) want.push_back(64);
    EXPECT_EQ(from, want) << "T1, T1, T5, T5, T5, T0, T4, T5, then T4 for the sprites";
    std::vector<V> models;
    // Parts 0 to 4 use kind 1123, parts 5 to 7 kind 1124, and the sprites from part 8 on kind 1134
    // with model 0. Part 6, for example, is {kSupport, 6, 1124, 3}.
    for (uint32_t k = 0; k < 22; ++k)
        models.push_back(k < 8 ? V{kSupport, k, k < 5 ? 1123u : 1124u, V{0, 2, 3, 4, 5, 2, 3, 4}[k]} : V{kSupport, k, 1134, 0});
    EXPECT_EQ(args_of(sv::set_part_animation), models);
    std::vector<V> entries;
    // Each sprite's entry address goes to the word at 0x40 in its record, and starts as entry 0 of
    // kind 1135.
    for (uint32_t k = 8; k < 22; ++k) entries.push_back({kSupport, record(k) + 0x40, 1135, 0});
    EXPECT_EQ(args_of(sv::kind_entry_address), entries);
    // The fields of the set's table.
    const auto colours = [&](uint32_t k, uint32_t at) { return mem().u32(record(k) + at); };
    EXPECT_EQ(f(record(0) + 0x18), 1.0f);
    EXPECT_EQ((V{mem().u32(record(1) + 0x30), mem().u32(record(1) + 0x24), colours(1, 0x48)}), (V{0xC01D9768, 256, 0xFFFFFFFF}));
    EXPECT_EQ((V{mem().u32(record(2) + 0x30), mem().u32(record(2) + 0x24), colours(2, 0x48), colours(2, 0x4C)}),
              (V{0xC01D9FE8, 768, 0x00FFFF7F, 0xFFFFFF7F}));
    EXPECT_EQ((V{mem().u32(record(3) + 0x30), mem().u32(record(3) + 0x24), colours(3, 0x48), colours(3, 0x4C)}),
              (V{0xC01D9FE8, 768, 0xFF00007F, 0xFFFFFF7F}));
    EXPECT_EQ((V{mem().u32(record(4) + 0x30), mem().u32(record(4) + 0x24), colours(4, 0x48)}), (V{0xC01DA088, 256, 0xFFFFFF7F}));
    EXPECT_EQ((V{mem().u32(record(6) + 0x30), colours(6, 0x48)}), (V{0xC01D96C8, 0xFFFFFFFF}));
    EXPECT_EQ((V{mem().u32(record(7) + 0x30), mem().u32(record(7) + 0x24), colours(7, 0x48), colours(7, 0x4C)}),
              (V{0xC01DA0B8, 768, 0x0000007F, 0x3F5D297F}));
    // All fourteen sprites get the same fields, and the visible byte in the part, not in the
    // record, stays 0 so that none shows before the timeline places it.
    for (uint32_t k = 8; k < 22; ++k) {
        EXPECT_EQ((V{mem().u32(record(k) + 0x30), mem().u32(record(k) + 0x24), colours(k, 0x48), colours(k, 0x4C)}),
                  (V{0xC01D9F00, 768, 0xFFFFFF7F, 0xFFFFFF7F}))
            << k;
        EXPECT_EQ(mem().u8(part(k) + 0x22), 0u) << k;
    }
}

TEST_F(Scene124Steps, TheBuilderWritesNothingAtOrPastTheGatheredCount) {
    // Part numbers 10 to 21 still have table entries that look usable, so only the gathered count
    // can tell the builder to stop.
    plant_parts(10, 22);  // a pool that ran short: ten parts, the stale table entries after them
    answer(sv::object_gather_parts, 10);
    // A marker in each record's word at 0x30 shows later which records the builder wrote: the
    // value must be gone from record 9 and intact from record 10 on.
    for (uint32_t k = 0; k < 22; ++k) mem().u32(record(k) + 0x30, 0xABCDEF01u);
    EXPECT_FALSE(said_by(at<&s124::set_script>(1)).empty()) << "reported";
    EXPECT_EQ(calls_to(sv::set_part_animation).size(), 10u);
    // Sprites begin at part 8, so ten parts leave room for 10 - 8 = 2 of them.
    EXPECT_EQ(calls_to(sv::kind_entry_address).size(), 2u) << "sprites 0 and 1 only";
    EXPECT_EQ(mem().u32(record(9) + 0x30), 0xC01D9F00u);
    for (uint32_t k = 10; k < 22; ++k) EXPECT_EQ(mem().u32(record(k) + 0x30), 0xABCDEF01u) << k;
}

TEST_F(Scene124Steps, StepTwoMakesPartSixOpaqueAndClearsTheThrobsWords) {
    // All three start at values the step must replace, so a skipped write would show. The byte at
    // 0x4B is the last of the colour word at 0x48, the alpha that the throb then moves.
    mem().u32(s124::kThrobCounter, 17).u32(s124::kThrobDirection, 1).u8(record(6) + 0x4B, 3);
    EXPECT_EQ(run_step(at<&s124::set_script>(2)), 3);
    EXPECT_EQ(mem().u8(record(6) + 0x4B), 255u);
    EXPECT_EQ((V{mem().u32(s124::kThrobCounter), mem().u32(s124::kThrobDirection)}), (V{0, 0}));
}

// The throb from step 2 on: 62 calls against the oracle, the counter back at 0
// on the call the direction toggles, with no extra call counted.
TEST_F(Scene124Steps, TheThrobRunsRedToGreyThenGreyToRedThirtyCallsEachAsTheOracle) {
    // Step 2 zeroes the counter and the direction, which lines call 0 up with the oracle's first
    // row.
    run_step(at<&s124::set_script>(2));
    const uint32_t s3 = at<&s124::set_script>(3);
    // 62 calls cover both halves of 30 and two calls more, so the start of a second cycle is
    // checked too.
    for (int k = 0; k < 62; ++k) {
        clear_calls();
        EXPECT_EQ(run_step(s3), 3);
        const auto a = calls_to(sv::scene_ambient_set);
        ASSERT_EQ(a.size(), 1u) << k;
        // An oracle row holds the alpha, the red, and one value shared by green and blue, hence
        // the third column used twice.
        EXPECT_EQ((V{mem().u8(record(6) + 0x4B), a[0].a[0], a[0].a[1], a[0].a[2]}),
                  (V{golden::kThrob[k][0], golden::kThrob[k][1], golden::kThrob[k][2], golden::kThrob[k][2]}))
            << "call " << k;
        const uint32_t counter = mem().u32(s124::kThrobCounter);
        // The counter is read after the call: k = 28 leaves 29, and k = 29 leaves 0 with the
        // direction now 1. At k = 59 the counter is 0 again and the direction is back to 0.
        EXPECT_EQ(counter, static_cast<uint32_t>((k + 1) % 30)) << k;
        EXPECT_EQ(mem().u32(s124::kThrobDirection), static_cast<uint32_t>(((k + 1) / 30) % 2)) << k;
    }
    // Each half's last call: (43, 38, 38) and alpha 8 falling; (247, 1, 1) and 246 rising.
    EXPECT_EQ((V{golden::kThrob[29][0], golden::kThrob[29][1], golden::kThrob[29][2]}), (V{8, 43, 38}));
    EXPECT_EQ((V{golden::kThrob[59][0], golden::kThrob[59][1], golden::kThrob[59][2]}), (V{246, 247, 1}));
}

}  // namespace scene_124_camera_lights_set_test
