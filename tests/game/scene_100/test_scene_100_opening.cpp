// Scene 100's opening cut, its scripts run through file 26's rows frame by
// frame against the step kit's fakes: the camera drift up to 20 s, the lights,
// actor 3's first part, the fades, the typed caption and the sound cue.
#include <bit>

#include "game/code_files.h"
#include "game/scene_100/opening.h"
#include "game/scene_100/scene_100.h"
#include "tests/game/scene_100/scene_100_steps.h"

namespace scene_100_opening_test {

using namespace game::scene_100;  // NOLINT
namespace sv = game::step_services;
using scenetest::SceneTest;

constexpr uint64_t kFrameUs = 16'667;
constexpr uint32_t kDirector = 0x80660000, kActor3 = 0x80660100, kTable = 0x80660200, kPart = 0x80660300;

class Opening : public SceneTest {
protected:
    Opening() {
        for (const auto part : game::code_file_rows(kFile)) map(part);
        mem().u32(sv::kDirectorObjectWord, kDirector);
    }
    // Runs a script from step 0 for `frames` frames, the clock moving a frame each.
    int32_t play(uint32_t first_vram, const std::vector<uint32_t>& table, int frames, int32_t step = 0) {
        for (int f = 0; f < frames; ++f) {
            step = run_step(table.at(static_cast<std::size_t>(step)));
            advance_us(kFrameUs);
        }
        (void)first_vram;
        return step;
    }
    template <const auto* S>
    static std::vector<uint32_t> table() {
        return scene_100_test::table<S>();
    }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
};

// The camera: placed once, then the six deltas added on every call up to the
// one before 20 s, none on the call that returns 2; then it holds.
TEST_F(Opening, TheCameraDriftsEveryFrameUntilTwentySecondsAndNotOnTheReturningFrame) {
    const float deltas[6] = {0.25f, -0.125f, 0.1f, 0.3f, 0.01f, -0.2f};
    for (uint32_t i = 0; i < 6; ++i) mem().f32(0x801FBCBC + 4 * i, deltas[i]);
    mem().f32(0x801FBCB0, 12.5f).f32(0x801FBCB4, 30.0f).f32(0x801FBCB8, -3.0f);
    const auto t = table<&opening_camera_script>();
    EXPECT_EQ(run_step(t[0]), 1);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_eye, sv::camera_set_look_at}));
    EXPECT_EQ(calls()[0].a[2], std::bit_cast<uint32_t>(540.0f));
    EXPECT_EQ(calls()[1].f14, 90.5f);
    EXPECT_EQ(calls()[1].a[2], std::bit_cast<uint32_t>(-49.8f));
    float expect[6] = {12.5f, 30.0f, 540.0f, -3.0f, 90.5f, -49.8f};
    set_clock_us(20'000'000 - 3 * kFrameUs);
    int moved = 0;
    int32_t step = 1;
    while (step == 1) {
        step = run_step(t[1]);
        if (step == 1) {
            for (int i = 0; i < 6; ++i) expect[i] += deltas[i];
            ++moved;
        }
        for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(camera(0x30 + 4 * i), expect[i]) << i;
        advance_us(kFrameUs);
    }
    EXPECT_EQ(step, 2);
    EXPECT_EQ(moved, 3);
    // At 19.999999 s it still moves; at 20 s it returns 2 without moving.
    set_clock_us(19'999'999);
    EXPECT_EQ(run_step(t[1]), 1);
    EXPECT_EQ(camera(0x30), expect[0] + deltas[0]);
    set_clock_us(20'000'000);
    EXPECT_EQ(run_step(t[1]), 2);
    EXPECT_EQ(camera(0x30), expect[0] + deltas[0]);
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_EQ(run_step(t[3]), 4);
    EXPECT_EQ(run_step(t[4]), 4);
}

// Without a camera node the drift is reported and writes nothing.
TEST_F(Opening, ADriftWithoutACameraNodeWritesNothing) {
    mem().u32(sv::kCameraPartWord, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(table<&opening_camera_script>()[1]), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("0x801E1C38"), std::string::npos);
}

// The lights for actor 1's driver; actor 3's first part, placed at the origin.
TEST_F(Opening, TheLightsAndActor3sFirstPart) {
    mem().u32(sv::kLightDriverObjectWord, 0x80670000).u32(sv::kLightDriverPartsWord, 0x8008DA88);
    const auto lights = table<&opening_light_script>();
    EXPECT_EQ(play(0, lights, 3), 1);
    ASSERT_EQ(called(), std::vector<uint32_t>{sv::scene_lights_create});
    EXPECT_EQ(calls()[0].a[0], 0x80670000u);
    EXPECT_EQ(calls()[0].a[1], 0x8008DA88u);
    EXPECT_EQ(run_step(lights[2]), 3);
    EXPECT_EQ(run_step(lights[3]), 4);
    EXPECT_EQ(run_step(lights[4]), 4);
    clear_calls();
    mem().u32(kActor3Pair, kActor3).u32(kActor3Pair + 4, kTable).u32(kActor3 + 0x24, kPart).u32(kPart + 0x10, 0);
    mem().u32(kTable, kPart).u32(kPart + 0x30, 0x80660400).u32(0x80660404, 0xFFFFFFFF).u16(0x80660412, 0x1234);
    const auto part = table<&opening_part_script>();
    EXPECT_EQ(play(0, part, 3), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::load_kind_files, sv::support_cast_resource_add, sv::part_create,
                                               sv::object_gather_parts, sv::set_part_animation}));
    EXPECT_EQ(calls()[0].a[0], 161u);
    EXPECT_EQ(calls()[0].a[1], 0x8038DD90u);
    EXPECT_EQ(calls()[2].a[0], kActor3);
    EXPECT_EQ(calls()[2].a[1], 0x8038D88Cu);
    EXPECT_EQ(calls()[4].a[2], 161u);
    EXPECT_EQ(mem().u32(0x80660404), 0u);
    EXPECT_EQ(f32(0x80660408), 0.0f);
    EXPECT_EQ(mem().u16(0x80660412), 0u);
    EXPECT_EQ(run_step(part[3]), 3);
    EXPECT_EQ(run_step(part[4]), 4);
}

// The fades: step 0 waits while a fade runs, then clears the skip halfword and
// uncovers (kind 2, 30 frames); step 2 covers at 9 s even while a fade runs.
TEST_F(Opening, TheUncoveringFadeWaitsForARunningFadeTheCoveringOneDoesNot) {
    const auto t = table<&opening_fade_script>();
    mem().u8(sv::kFadeRunningByte, 1).u16(sv::kSkipHalfword, 2);
    for (int f = 0; f < 3; ++f) EXPECT_EQ(run_step(t[0]), 0);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 2u);
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(run_step(t[0]), 1);
    ASSERT_EQ(called(), std::vector<uint32_t>{sv::support_fade_begin});
    const auto& fade = calls()[0];
    EXPECT_EQ(fade.a[0], kDirector);
    EXPECT_EQ((std::vector<uint32_t>{fade.a[1], fade.a[2], fade.a[3], fade.stack[0], fade.stack[1], fade.stack[2]}),
              (std::vector<uint32_t>{0, 0, 0, 30, 0, 2}));
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
    mem().u8(sv::kFadeRunningByte, 1).u16(sv::kSkipHalfword, 2);
    EXPECT_EQ(run_step(t[1]), 1);
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(run_step(t[1]), 2);
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
    clear_calls();
    mem().u8(sv::kFadeRunningByte, 1);
    set_clock_us(8'999'999);
    EXPECT_EQ(run_step(t[2]), 2);
    set_clock_us(9'000'000);
    EXPECT_EQ(run_step(t[2]), 3);
    const auto fades = calls_to(sv::support_fade_begin);
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0].stack[2], 1u);
    EXPECT_EQ(run_step(t[3]), 3);
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(run_step(t[3]), 4);
    EXPECT_EQ(run_step(t[4]), 4);
}

// The caption from 3 s: 161 typing calls for 32 characters at y 170 and 186,
// then the two short texts on every frame; the sound cue plays 125 once.
TEST_F(Opening, TheCaptionTypesFromThreeSecondsAndTheShortTextsFollow) {
    const char* a = "THE OPENING CAPT";
    const char* b = "ION  SECOND LINE";
    for (uint32_t i = 0; i < 16; ++i) mem().u8(0x801FC100 + i, static_cast<uint8_t>(a[i])).u8(0x801FC120 + i, static_cast<uint8_t>(b[i]));
    mem().u32(kCaptionLineA, 0x801FC100).u32(kCaptionLineB, 0x801FC120).u32(kCaptionCount, 99).u32(kCaptionDelay, 99);
    const auto t = table<&caption_script>();
    set_clock_us(2'999'999);
    EXPECT_EQ(run_step(t[0]), 0);
    set_clock_us(3'000'000);
    EXPECT_EQ(run_step(t[0]), 1);
    EXPECT_EQ(mem().u32(kCaptionCount), 0u);
    EXPECT_EQ(mem().u32(kCaptionDelay), 0u);
    clear_calls();
    int n = 0;
    while (run_step(t[1]) == 1 && n < 400) ++n;
    EXPECT_EQ(n + 1, 161);
    EXPECT_EQ(calls_to(sv::support_sound_play).size(), 27u) << "five spaces typed silently";
    for (const auto& s : calls_to(sv::support_sound_play)) EXPECT_EQ(s.a[0], 457u);
    EXPECT_EQ(calls_to(sv::text_print).back().a[2], 186u);
    clear_calls();
    for (int f = 0; f < 2; ++f) EXPECT_EQ(run_step(t[2]), 2);
    const auto prints = calls_to(sv::text_print);
    ASSERT_EQ(prints.size(), 4u);
    EXPECT_EQ((std::vector<uint32_t>{prints[0].a[0], prints[0].a[3], prints[1].a[0], prints[1].a[3]}),
              (std::vector<uint32_t>{0, kShortTextA, 1, kShortTextB}));
    clear_calls();
    const auto cue = table<&opening_sound_script>();
    EXPECT_EQ(play(0, cue, 8), 4);
    ASSERT_EQ(called(), std::vector<uint32_t>{sv::support_sound_play});
    EXPECT_EQ(calls()[0].a[0], 125u);
}

}  // namespace scene_100_opening_test
