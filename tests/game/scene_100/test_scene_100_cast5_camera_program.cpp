// Scene 100's five-member cast's cut through the game's frame: after the
// opening and the four-member cast's cut, the director plays cut 2, whose step
// tables (in file 26's data) give actor 0 the camera script and actor 1 the
// light script; at set times the camera slot and the light block hold what
// those scripts give them. Stand-ins for the actors they hand over with:
// actor 3's slot 0 reaching its step 4 at 30 s, actor 4 raising its signal on
// every frame until 102.92 s.
#include "game/support/routine.h"
#include "game/scene_100/cast5_camera.h"
#include "game/scene_100/cast5_lights.h"
#include "game/scene_steps/step_forms.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_100_run_test {

using namespace game::steps;  // NOLINT

inline constexpr auto kActor3StandIn =
    script(step(0x80700000, 0, at_time(30'000'000)), pass_steps(0x80700010, 1, 3), end_step(0x80700040, 4));
inline constexpr auto kActor4StandIn = script(end_step(0x80700100, 0, before(until_time(102'916'666, signal_set(4)))));

class Cast5CameraRun : public Scene100Run {
protected:
    Cast5CameraRun() {
        cuts_.push_back({{0, {step_table<&s100::cast5_camera_script>()}},
                         {1, {step_table<&s100::cast5_light_script>()}},
                         {3, {step_table<&kActor3StandIn>()}},
                         {4, {step_table<&kActor4StandIn>()}}});
        cut_end_us_.push_back(125'000'000);
    }
    void SetUp() override {
        Scene100Run::SetUp();
        for (const auto rows : {std::span<const game::RoutineRow>(script_routines<&kActor3StandIn>),
                                std::span<const game::RoutineRow>(script_routines<&kActor4StandIn>)})
            for (const auto& row : rows) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    }
    void add_to_dump(FileBytes& f25, FileBytes& f26) override {
        Scene100Run::add_to_dump(f25, f26);
        const auto fl = &game::f32_bits;
        const auto dbl = [&](uint32_t at, double d) {
            const uint64_t b = std::bit_cast<uint64_t>(d);
            f26.words(at, {static_cast<uint32_t>(b >> 32), static_cast<uint32_t>(b)});
        };
        f26.word(0x801FC070, fl(33.0f));
        // Segment S4 (27.9 s .. 29.9 s): look-at z = 2 + 2 u; segment 19: eye x = -100 + 10 u.
        dbl(0x801FC0E8, 1'000'000.0);
        dbl(0x801FC0F0, 27.9);
        dbl(0x801FC0E0, 2.0);
        dbl(0x801FC488, 1'000'000.0);
        dbl(0x801FC490, 91.916666);
        dbl(0x801FC4A0, -100.0);
        dbl(0x801FC498, 10.0);
        // The first fade grows the colour by 0.25 a frame; the first orbit turns by 0.1 to 6.0.
        f26.words(0x801FC7E8, {fl(0.25f), fl(0.0f), fl(0.125f)});
        f26.words(0x801FC7F4, {fl(0.0f), fl(0.1f), fl(6.0f), fl(0.0f), fl(0.0f)});
        // The flicker: seconds, half a second per entry, levels 0.05, 0.15 ... 0.95.
        dbl(0x801FC808, 1'000'000.0);
        for (uint32_t k = 0; k < 10; ++k) {
            f26.word(0x801FBBD8 + 4 * k, fl(0.5f));
            f26.word(0x801FBC00 + 4 * k, fl(0.05f + 0.1f * static_cast<float>(k)));
        }
        // The second orbit from 1.0 by 0.05.
        f26.words(0x801FC81C, {fl(1.0f), fl(0.05f), fl(6.0f), fl(0.0f), fl(0.0f)});
    }
    uint8_t light_byte(uint32_t offset) { return mem().u8(sl::lights::kBlock + offset); }
    double u_at(uint64_t us, double from, double length) {
        return static_cast<double>(static_cast<float>(static_cast<double>(us) / 1'000'000.0 - from)) / length;
    }
};

TEST_F(Cast5CameraRun, TheFiveMemberCastsCameraAndLightsPlayThroughTheDirector) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    // The first two cuts, to the five-member cut's first shot.
    ASSERT_GT(frames_until([&] { return f32(kCameraSlot + 0x30) == -195.0f && f32(kCameraSlot + 0x38) == -102.0f; },
                           60 * 185),
              0)
        << "cut 2's first shot";
    EXPECT_LT(scene_us(), 100'000u) << "from the cut's start";
    EXPECT_EQ(f32(kCameraSlot + 0x44), 63.0f);
    // The pair fades in from black, light 1 like light 0.
    ASSERT_GT(frames_until([&] { return scene_us() >= 4'000'000; }, 300), 0);
    const uint8_t grown = game::steps::colour_byte(f32(s100::kFadeColour));
    EXPECT_GT(grown, 40u);
    EXPECT_EQ(light_byte(sl::lights::light_colour(0)), grown);
    EXPECT_EQ(light_byte(sl::lights::light_colour(1) + 2), grown);
    // 5.5 s: shot E0.
    ASSERT_GT(frames_until([&] { return slot_step(0, 0) == 1; }, 120), 0);
    EXPECT_EQ(f32(kCameraSlot + 0x38), -36.6f);
    // From 8.5 s the pair turns: grey 188, 20 up.
    ASSERT_GT(frames_until([&] { return scene_us() >= 8'600'000; }, 300), 0);
    EXPECT_EQ(slot_step(1, 0), 4);
    EXPECT_EQ(light_byte(sl::lights::light_colour(0)), 188u);
    EXPECT_EQ(light_byte(sl::lights::light_direction(1) + 1), 20u);
    EXPECT_GT(f32(s100::kOrbitAngle), 0.0f);
    // Segment S4 moves look-at z on the clock.
    ASSERT_GT(frames_until([&] { return scene_us() >= 28'900'000; }, 60 * 21), 0);
    EXPECT_EQ(slot_step(0, 0), 4);
    EXPECT_EQ(f32(kCameraSlot + 0x44), static_cast<float>(2.0 + 2.0 * u_at(scene_us(), 27.9, 2.0)));
    EXPECT_EQ(slot_step(1, 0), 4) << "turning while actor 3 is short of its step 4";
    // Actor 3's slot 0 at its step 4 (30 s): the key light.
    ASSERT_GT(frames_until([&] { return slot_step(1, 0) == 5; }, 60 * 22), 0);
    EXPECT_GE(scene_us(), 30'000'000u);
    EXPECT_EQ(mem().u32(sl::lights::kCount), 3u);
    EXPECT_EQ(light_byte(sl::lights::light_colour(0)), 100u);
    EXPECT_EQ(light_byte(sl::lights::light_direction(0)), 0x9Cu) << "-100";
    EXPECT_EQ(light_byte(sl::lights::light_colour(1) + 2), 0u);
    // The legs and shots to step 19; segment 19 moves eye x.
    ASSERT_GT(frames_until([&] { return slot_step(0, 0) == 19; }, 60 * 65), 0);
    EXPECT_GE(scene_us(), 91'916'666u);
    frame();
    EXPECT_EQ(f32(kCameraSlot + 0x30), static_cast<float>(-100.0 + 10.0 * u_at(scene_us(), 91.916666, 2.0)));
    // The flicker from 91.92 s: lights 1 and 2 blue at the level of the entry shown.
    ASSERT_GT(frames_until([&] { return scene_us() >= 93'000'000; }, 60 * 2), 0);
    EXPECT_EQ(slot_step(1, 0), 5);
    const uint32_t entry = mem().u32(s100::kFlickerIndex);
    EXPECT_GE(entry, 2u) << "half a second an entry";
    const uint8_t level = game::steps::colour_byte((0.05f + 0.1f * static_cast<float>(entry)) * 100.0f);
    EXPECT_EQ(light_byte(sl::lights::light_colour(1)), 0u);
    EXPECT_EQ(light_byte(sl::lights::light_colour(1) + 2), level);
    EXPECT_EQ(light_byte(sl::lights::light_colour(2) + 2), level);
    EXPECT_EQ(light_byte(sl::lights::light_direction(1)), 80u);
    EXPECT_EQ(light_byte(sl::lights::light_direction(2) + 1), 0xECu) << "-20";
    // Step 22 takes actor 4's signal on its first call at or after 99.92 s.
    ASSERT_GT(frames_until([&] { return slot_step(0, 0) == 23; }, 60 * 8), 0);
    EXPECT_GE(scene_us(), 99'916'666u);
    EXPECT_LT(scene_us(), 99'916'666u + 2 * kFrameUs);
    EXPECT_EQ(slot_step(1, 0), 6);
    EXPECT_EQ(light_byte(sl::lights::light_colour(1) + 2), 0u) << "the flicker's lights black";
    // Dark at 117.42 s, the second fade, the pair turning again; the camera's end at 124.22 s.
    ASSERT_GT(frames_until([&] { return slot_step(0, 0) == 32; }, 60 * 25), 0);
    EXPECT_GE(scene_us(), 124'216'666u);
    EXPECT_EQ(slot_step(1, 0), 9);
    EXPECT_GT(f32(s100::kOrbitAngle), 1.0f);
    EXPECT_EQ(light_byte(sl::lights::light_colour(1)), 188u);
    frame();
    EXPECT_EQ(slot_step(0, 0), 32) << "the camera's script stays at its end";
}

}  // namespace scene_100_run_test
