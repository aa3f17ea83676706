// Scene 100's five-member cast's cut through the game's frame: after the
// opening and the four-member cast's cut, the director plays cut 2, whose step
// tables (in file 26's data) give actor 0 the camera script and actor 1 the
// light script; at set times the camera slot and the light block hold what
// those scripts give them.
#include "game/scene_100/cast5_camera_script.h"
#include "game/scene_100/cast5_light_script.h"
#include "game/scene_steps/step_forms.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_100_run_test {

class Cast5CameraRun : public Scene100Run {
protected:
    Cast5CameraRun() {
        cuts_.push_back({{0, {step_table<&s100::cast5_camera_script>()}}, {1, {step_table<&s100::cast5_light_script>()}}});
        cut_end_us_.push_back(125'000'000);
    }
    void add_to_dump(FileBytes& f25, FileBytes& f26) override {
        Scene100Run::add_to_dump(f25, f26);
        const auto fl = [](float f) { return std::bit_cast<uint32_t>(f); };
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
    }
    uint8_t light_byte(uint32_t offset) { return mem().u8(sl::lights::kBlock + offset); }
    double u_at(uint64_t us, double from, double length) {
        return static_cast<double>(static_cast<float>(static_cast<double>(us) / 1'000'000.0 - from)) / length;
    }
};

TEST_F(Cast5CameraRun, TheFiveMemberCastsCameraAndLightsPlayThroughTheDirector) {
    mem().u16(gs(game::gs::area_number), kArea).u8(gs(game::gs::transition_type), 5).u16(gs(game::gs::area_flags), 1);
    run(gv::object_create, object_template(1, 0x53545254, 5, 0, gv::start_area));
    ASSERT_GT(frames_until([&] { return director() != 0; }, 30), 0) << "the director was never created";
    mem().u32(sv::kCameraPartWord, kCameraNode).u32(kCameraNode + 0x2C, kCameraSlot);
    plant_support_templates();
    ASSERT_GT(frames_until([&] { return director_state() == v::event_scene_run_state; }, 10), 0);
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
    // The legs and shots to step 19; segment 19 moves eye x.
    ASSERT_GT(frames_until([&] { return slot_step(0, 0) == 19; }, 60 * 65), 0);
    EXPECT_GE(scene_us(), 91'916'666u);
    frame();
    EXPECT_EQ(f32(kCameraSlot + 0x30), static_cast<float>(-100.0 + 10.0 * u_at(scene_us(), 91.916666, 2.0)));
    // Step 22 goes on past its end time until actor 4's signal.
    ASSERT_GT(frames_until([&] { return scene_us() >= 101'000'000; }, 60 * 10), 0);
    EXPECT_EQ(slot_step(0, 0), 22);
}

}  // namespace scene_100_run_test
