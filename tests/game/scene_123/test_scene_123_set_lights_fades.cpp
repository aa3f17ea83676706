// Scene 123's light, set, set-piece and fade scripts on the kit's fakes: the
// two lights, the set's resources and its 16 parts as built (part 0 left as
// its template made it, parts 12-15 hidden, part 5 scaled), set part 6 turned
// twice, set part 3's two slides written first (MIPS goldens), and the fades.
#include <array>
#include <vector>

#include "game/scene_123/fades.h"
#include "game/scene_123/lights.h"
#include "game/scene_123/stage.h"
#include "tests/game/scene_123/scene_123_golden.h"
#include "tests/game/scene_123/scene_123_steps.h"

namespace scene_123_set_lights_fades_test {

using namespace scene_123_test;
namespace golden = scene_123_oracle;
namespace s = game::scene_123;

// Adds nothing to the shared step fixture; it gives these tests their own suite name.
class Scene123Set : public Scene123Steps {};

TEST_F(Scene123Set, TheLightsAreTwoAndAGreyAmbientSetOnce) {
    // Two different pointers are planted in the words that step 0 reads, so the check on the
    // create call's arguments shows that their contents are passed, and in this order.
    mem().u32(0x801DABB8, 0x80400000).u32(0x801DABBC, 0x80400100);
    // run_step gives the number of the step to run next: a different number moves the script on,
    // its own number makes it wait.
    EXPECT_EQ(run_step(at<&s::light_script>(0)), 1);
    EXPECT_EQ(called(), (V{sv::scene_fog_clear, sv::scene_lights_create}));
    EXPECT_EQ(args_of(sv::scene_lights_create, 2), (std::vector<V>{{0x80400000, 0x80400100}}));
    // Forgets step 0's calls, so that the list below is held against step 1's alone.
    clear_calls();
    EXPECT_EQ(run_step(at<&s::light_script>(1)), 2);
    // Arguments are recorded as unsigned words, so a negative direction has to be compared in its
    // 32-bit form: -20 is 0xFFFFFFEC.
    const auto b = [](int v) { return static_cast<uint32_t>(v); };
    expect_light_calls({{sv::scene_light_count_set, {2}},
                        {sv::scene_light_colour_set, {0, 170, 170, 170}},
                        {sv::scene_light_direction_set, {0, b(-20), b(-64), b(-53)}},
                        {sv::scene_light_colour_set, {1, 25, 112, 175}},
                        {sv::scene_light_direction_set, {1, 0, 64, 10}},
                        {sv::scene_ambient_set, {40, 40, 40}}});
    // The second script on actor 1 waits for the first, in slot 0, to reach step 2, the number the
    // light script returned above once its lights were set. One step short of that, it holds.
    set_slot_step(1, 0, 1);
    EXPECT_EQ(run_step(at<&s::light_wait_script>(0)), 0);
    set_slot_step(1, 0, 2);
    EXPECT_EQ(run_step(at<&s::light_wait_script>(0)), 1);
}

TEST_F(Scene123Set, TheSetResourcesAreKinds1130And1241) {
    EXPECT_EQ(run_step(at<&s::set_script>(0)), 1);
    // Each kind is loaded and then added before the next is loaded, so the order of the four calls
    // is checked as well as their arguments.
    EXPECT_EQ(called(), (V{sv::load_kind_files, sv::support_cast_resource_add, sv::load_kind_files, sv::support_cast_resource_add}));
    EXPECT_EQ(args_of(sv::load_kind_files, 2), (std::vector<V>{{1130, 0x8038DD90}, {1241, 0x8038DDA8}}));
}

TEST_F(Scene123Set, TheBuilderMakesSixteenPartsAsTheTableSays) {
    // A marker value that the builder is not expected to write: a field still holding it
    // afterwards was left alone.
    const uint32_t kept = 0xA5A5A5A5;
    mem().u32(record(0) + 0x30, kept).u32(record(0) + 0x24, kept).u32(record(0) + 0x48, kept).u32(record(0) + 0x4C, kept);
    // The byte starts at 1 on every part, so a part found hidden afterwards was hidden by the
    // builder, and one found visible was not touched or was set again.
    mem().u8(part(0) + 0x22, 1);
    for (uint32_t n = 1; n < kParts; ++n) mem().u8(part(n) + 0x22, 1).u32(record(n) + 0x4C, kept);
    // Not the 1.0 of the other parts, and exact as a float, so part 5's scale can be seen to come
    // from this word.
    setf(0x801E76DC, 0.375f);
    EXPECT_EQ(run_step(at<&s::set_script>(1)), 2);
    const uint32_t p = 0x8038D88C, m = 0x801E70CC, b = 0x8038D89C;
    V templates;
    for (const auto& c : calls_to(sv::part_create)) templates.push_back(c.a[1]);
    // In part order: parts 0 and 1 share one template, part 6 and the hidden parts 12 to 15
    // another, and the remaining nine the third.
    EXPECT_EQ(templates, (V{p, p, m, m, m, m, b, m, m, m, m, m, b, b, b, b}));
    EXPECT_EQ(args_of(sv::object_gather_parts, 1), (std::vector<V>{{kSupport}}));
    std::vector<V> models;
    for (const auto& c : calls_to(sv::set_part_animation)) models.push_back({c.a[1], c.a[2], c.a[3]});
    // Each row is the part, the kind and the entry within that kind. Entries do not follow part
    // numbers after part 4: part 5 is the only one from kind 1241, and the hidden parts take 10 to
    // 13 while 7 to 11 take 14 to 18.
    EXPECT_EQ(models, (std::vector<V>{{0, 1130, 0},  {1, 1130, 1},  {2, 1130, 2},  {3, 1130, 3},  {4, 1130, 4},  {5, 1241, 0},
                                      {6, 1130, 9},  {7, 1130, 14}, {8, 1130, 15}, {9, 1130, 16}, {10, 1130, 17}, {11, 1130, 18},
                                      {12, 1130, 10}, {13, 1130, 11}, {14, 1130, 12}, {15, 1130, 13}}));
    // Part 0 keeps its template's values.
    EXPECT_EQ(mem().u32(record(0) + 0x30), kept);
    EXPECT_EQ(mem().u32(record(0) + 0x24), kept);
    EXPECT_EQ(mem().u32(record(0) + 0x48), kept);
    EXPECT_EQ(visible(0), 1u);
    // Entry 0 only keeps the indices equal to part numbers; the loop below starts at 1, as part 0
    // was checked against the marker.
    const std::array<uint32_t, 16> lists = {0, 0xC01D9768, 0xC01D97C0, 0xC01D97C0, 0xC01D9628, 0xC01D96C8, 0xC01D9FE8, 0xC01D9628,
                                            0xC01D9628, 0xC01D9628, 0xC01D9628, 0xC01D9628, 0xC01D9628, 0xC01D9628, 0xC01D9628, 0xC01D9628};
    for (uint32_t n = 1; n < kParts; ++n) {
        EXPECT_EQ(mem().u32(record(n) + 0x30), lists[n]) << n;
        EXPECT_EQ(mem().u32(record(n) + 0x24), n == 6 ? 768u : 256u) << n;
        EXPECT_EQ(mem().u32(record(n) + 0x48), n == 6 ? 0xFFFFFF7Fu : 0xFFFFFFFFu) << n;
        EXPECT_EQ(mem().u32(record(n) + 0x4C), n == 6 ? 0xFFFFFF7Fu : kept) << "only part 6 has a second colour " << n;
        EXPECT_EQ(visible(n), n >= 12 ? 0u : 1u) << n;
    }
    for (uint32_t n = 0; n < kParts; ++n) {
        // Only parts 3 and 5 are off the origin. Part 3 starts at x -19.0 and z 65.0, from where
        // the set-piece script slides it to 0.0 and 68.0.
        const float x = n == 3 ? -19.0f : 0.0f, y = n == 5 ? -20.0f : 0.0f, z = n == 3 ? 65.0f : 0.0f, sc = n == 5 ? 0.375f : 1.0f;
        EXPECT_EQ(f(record(n) + 0x04), x) << n;
        EXPECT_EQ(f(record(n) + 0x08), y) << n;
        EXPECT_EQ(f(record(n) + 0x0C), z) << n;
        EXPECT_EQ(mem().u16(record(n) + 0x12), n == 5 ? 2048u : 0u) << n;
        for (uint32_t k : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(f(record(n) + k), sc) << n;
    }
}

TEST_F(Scene123Set, SetPartSixIsTurnedTwiceByThirtyFourWrapping) {
    // Starts close to the top of 16 bits so that the second turn wraps: 65500 + 34 = 65534, then
    // 65534 + 34 = 65568, which is stored as 32.
    mem().u16(record(6) + 0x12, 65500);
    EXPECT_EQ(run_step(at<&s::set_script>(2)), 3);
    EXPECT_EQ(mem().u16(record(6) + 0x12), 65534u);
    EXPECT_EQ(run_step(at<&s::set_script>(3)), 4);
    EXPECT_EQ(mem().u16(record(6) + 0x12), 32u);
}

// The set piece: after the set exists and the cast script's step 4, sound 525
// and the slides, each frame's value written before the end is tested, so the
// passing frame writes the end value (0.0 for x, 68.0 for z).
TEST_F(Scene123Set, SetPartThreeSlidesWritingFirst) {
    using game::scene_123::set_piece_script;
    const auto step = [](int i) { return at<&set_piece_script>(i); };
    // Actor 3's slot 0 is the set script, and it reaches step 2 when the builder has run. Each
    // wait is tried one step below its threshold and then exactly on it.
    set_slot_step(3, 0, 1);
    EXPECT_EQ(run_step(step(0)), 0);
    set_slot_step(3, 0, 2);
    EXPECT_EQ(run_step(step(0)), 1);
    set_slot_step(4, 0, 3);
    EXPECT_EQ(run_step(step(1)), 1);
    set_slot_step(4, 0, 4);
    EXPECT_EQ(run_step(step(1)), 2);
    EXPECT_EQ(sounds(), (V{525}));
    // A frame a call: each step first runs on the frame after its timer started (e = 1).
    for (uint32_t e = 1; e <= 17; ++e) {
        next_frame();
        EXPECT_EQ(run_step(step(2)), e == 17 ? 3 : 2) << e;
        // Compared as raw words, so every frame must match the golden value to the bit, not just
        // closely.
        EXPECT_EQ(mem().u32(record(3) + 0x04), golden::kSlideX[e]) << e;
    }
    // A pause of five frames between the two slides, with only the step number to check.
    for (uint32_t e = 1; e <= 5; ++e) {
        next_frame();
        EXPECT_EQ(run_step(step(3)), e == 5 ? 4 : 3) << e;
    }
    for (uint32_t e = 1; e <= 10; ++e) {
        next_frame();
        EXPECT_EQ(run_step(step(4)), e == 10 ? 5 : 4) << e;
        EXPECT_EQ(mem().u32(record(3) + 0x0C), golden::kSlideZ[e]) << e;
    }
    // Read after the z slide has ended, so this also shows that the later steps left x where the
    // first slide put it.
    EXPECT_EQ(mem().u32(record(3) + 0x04), 0u) << "x ends at 0.0";
    // One start and one stop for each of the three timed steps: 17 frames, 5 frames and 10 frames.
    EXPECT_EQ(calls_to(sv::actor_frame_timer_start).size(), 3u);
    EXPECT_EQ(calls_to(sv::actor_frame_timer_stop).size(), 3u);
}

TEST_F(Scene123Set, TheFirstFadeIsAtATenthOfASecondOnceNoFadeRuns) {
    using game::scene_123::fade_script;
    // The clock is already past the tenth of a second, so only the running fade can hold the step
    // here. The empty call list shows that the byte is tested before the clock is read.
    mem().u8(sv::kFadeRunningByte, 1);
    set_clock_us(200'000);
    EXPECT_EQ(run_step(at<&fade_script>(0)), 0);
    EXPECT_TRUE(calls().empty()) << "the clock not asked while a fade runs";
    mem().u8(sv::kFadeRunningByte, 0);
    // One microsecond short still waits; exactly 100,000 passes.
    set_clock_us(99'999);
    EXPECT_EQ(run_step(at<&fade_script>(0)), 0);
    set_clock_us(100'000);
    // Planted as 5 so that the zero read back must have been written by the step; the same is done
    // again for step 1.
    mem().u16(0x80089354, 5);
    mem().u32(sv::kDirectorObjectWord, 0x80460000);
    EXPECT_EQ(run_step(at<&fade_script>(0)), 1);
    EXPECT_EQ(mem().u16(0x80089354), 0u);
    const auto fades = calls_to(sv::support_fade_begin);
    // Stops the test here if no fade began, as the next check reads fades[0].
    ASSERT_EQ(fades.size(), 1u);
    // The first four arguments go in registers and the other three on the stack, so they are
    // recorded apart and joined here in call order.
    EXPECT_EQ((V{fades[0].a[0], fades[0].a[1], fades[0].a[2], fades[0].a[3], fades[0].stack[0], fades[0].stack[1], fades[0].stack[2]}),
              (V{0x80460000, 0, 0, 0, 9, 0, 2}));
    mem().u16(0x80089354, 5);
    EXPECT_EQ(run_step(at<&fade_script>(1)), 2);
    EXPECT_EQ(mem().u16(0x80089354), 0u);
}

// The second fade: the count starts at the camera's step 15 and the fade with
// sound 10 begins on the 92nd frame that runs while no fade runs.
TEST_F(Scene123Set, TheSecondFadeBeginsOnTheNinetySecondFreeFrame) {
    using game::scene_123::fade_script;
    // A leftover count, which step 5 has to clear when the camera arrives; otherwise the fade
    // would begin 40 frames early.
    mem().u32(s::kFadeCount, 40);
    set_slot_step(0, 0, 14);
    EXPECT_EQ(run_step(at<&fade_script>(5)), 5);
    set_slot_step(0, 0, 15);
    EXPECT_EQ(run_step(at<&fade_script>(5)), 6);
    EXPECT_EQ(mem().u32(s::kFadeCount), 0u);
    for (int frame = 1; frame <= 91; ++frame) {
        // By frame 50 the count has had 49 free frames. The extra call made under a running fade
        // must not add to it, so the loop still ends at 91.
        if (frame == 50) {
            mem().u8(sv::kFadeRunningByte, 1);
            EXPECT_EQ(run_step(at<&fade_script>(6)), 6);
            EXPECT_EQ(mem().u32(s::kFadeCount), 49u) << "a running fade leaves the count alone";
            mem().u8(sv::kFadeRunningByte, 0);
        }
        // ASSERT rather than EXPECT, so a fade that begins early ends the test at that frame.
        ASSERT_EQ(run_step(at<&fade_script>(6)), 6) << frame;
    }
    EXPECT_TRUE(calls_to(sv::support_fade_begin).empty());
    EXPECT_EQ(run_step(at<&fade_script>(6)), 7) << "the 92nd";
    const auto fades = calls_to(sv::support_fade_begin);
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ((V{fades[0].stack[0], fades[0].stack[1], fades[0].stack[2]}), (V{15, 0, 1}));
    EXPECT_EQ(sounds(), (V{10}));
    // Step 7 waits for the fade to finish, and then goes on to 8, the script's rest.
    mem().u8(sv::kFadeRunningByte, 1);
    EXPECT_EQ(run_step(at<&fade_script>(7)), 7);
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(run_step(at<&fade_script>(7)), 8);
}

}  // namespace scene_123_set_lights_fades_test
