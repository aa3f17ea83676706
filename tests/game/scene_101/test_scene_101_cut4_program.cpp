// Scene 101's cut 4 through the director: a one-second first cut, then all of
// cut 4's scripts: the camera (actor 0), the lights (1), stages A (2) and B
// with the seven gated scripts (3, slots 0-7), the cast, members 1, 2 (the
// kind-50 member) and 3 (4, slots 0-3), the fades, the opening and the
// closing sounds (6, slots 0-2) and the message script as actor 7's slot 0,
// whose wait tests 3, 6, 11 and 14 the camera, the cast and the fades gate
// on (its seven triples name them). The pieces stand where stage B puts them;
// the gated scripts pass together with the stage, the seventh plays sound 289
// once at 13.5 s; the lights turn a step a frame. Played to the message
// script's rest: every meeting passes with it, the camera flies its two
// paths, the cast plays its sounds on their animation positions, the members
// stand parked at x 5120.0, the fades in and out never one over another.
#include "game/scene_101/cut4_cast.h"
#include "game/scene_101/cut4_fade_messages.h"
#include "game/scene_101/cut4_lights.h"
#include "game/scene_101/cut4_member2.h"
#include "game/scene_101/cut4_stage.h"
#include "game/scene_101/cut4_timing.h"
#include "tests/game/scene_101/scene_101_fixture.h"

namespace scene_101_run_test {

class Scene101CutFourRun : public Scene101Run {
protected:
    Scene101CutFourRun() {
        using event_scene_test::step_table;
        cuts_ = {{},
                 {{0, {step_table<&s101::cut4_camera_script>()}},
                  {1, {step_table<&s101::cut4_light_script>()}},
                  {2, {step_table<&s101::cut4_stage_a_script>()}},
                  {3, {step_table<&s101::cut4_stage_b_script>(), step_table<&s101::cut4_gated1_script>(),
                       step_table<&s101::cut4_gated2_script>(), step_table<&s101::cut4_gated3_script>(),
                       step_table<&s101::cut4_gated4_script>(), step_table<&s101::cut4_gated5_script>(),
                       step_table<&s101::cut4_gated6_script>(), step_table<&s101::cut4_gated7_script>()}},
                  {4, {step_table<&s101::cut4_cast_script>(), step_table<&s101::cut4_member1_script>(),
                       step_table<&s101::cut4_member2_script>(), step_table<&s101::cut4_member3_script>()}},
                  {6, {step_table<&s101::cut4_fade_script>(), step_table<&s101::cut4_opening_script>(),
                       step_table<&s101::cut4_closing_sound_script>()}},
                  {7, {step_table<&s101::cut4_message_script>()}}}};
        cut_end_us_ = {1'000'000, 60'000'000};
    }
    // The gates on the message script (actor, slot, gate step) by wait test, in list order.
    static constexpr Meet kMeets[] = {{3, {0, 0, 1}}, {3, {6, 0, 1}}, {6, {6, 0, 4}}, {11, {4, 0, 3}},
                                      {11, {0, 0, 3}}, {14, {4, 0, 6}}, {14, {0, 0, 6}}};
    void add_to_dump(FileBytes& f25, FileBytes& f27) override {
        Scene101Run::add_to_dump(f25, f27);
        f27.single(0x801F5A20, 1.5f);
        f27.single(0x801F5A24, 2.5f);
        f27.single(0x801F5A28, 3.5f);
        // The light turn: limit 2 x 3.0, step 0.5, red 1.0 x 100, blue -1.0 (255).
        f27.single(0x801F5A00, 3.0f);
        f27.single(0x801F5A04, 0.5f);
        f27.dword(0x801F5A08, 1.0);
        f27.dword(0x801F5A10, -1.0);
        // The message script's seven triples, in the order of its lists.
        uint32_t at = 0x801F4DEC;
        for (const Meet& m : kMeets) f27.words(at, {m.gate.actor, m.gate.slot, m.gate.step}), at += 12;
        // The camera's views and paths (the second 2 s long), the cast's places and volumes.
        for (uint32_t a = 0x801F59B8; a <= 0x801F59FC; a += 4) f27.single(a, 6.0f);
        f27.single(0x801F59E0, 2.0f);
        f27.single(0x801F59E8, -12.0f);
        f27.single(0x801F5A2C, 3.0f);   // member 0's x and z
        f27.single(0x801F5A30, -26.0f);
        f27.single(0x801F5A34, 0.9f);   // the two sounds' volumes
        f27.single(0x801F5A38, 0.7f);
        f27.single(0x801F5A3C, -24.0f); // member 1's z
    }
    void SetUp() override {
        Scene101Run::SetUp();
        log_point_sounds();
    }
};

TEST_F(Scene101CutFourRun, CutFoursStagesAndGatedScriptsPlayThroughTheDirector) {
    ASSERT_NO_FATAL_FAILURE(enter_scene([&] { mem().words(s101::kFullPart, {0x51, 10, (1u << 16) | 6, kLightParams}); }));
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2; }, 120), 0);
    const int built = static_cast<int>(scene_us() / 16'667);
    // The gated scripts pass on the frame the stage reaches its step 2 (actor 3 runs them after slot 0).
    for (int s = 1; s <= 7; ++s) EXPECT_EQ(slot_step(3, s), 1) << "gated script " << s << " at " << built;
    ASSERT_GT(frames_until([&] { return slot_step(3, 1) == 2; }, 3), 0);
    const struct {
        uint32_t k;
        float x, z;
        uint16_t heading;
    } rows[] = {{0, 0.0f, -42.0f, 0},   {1, 0.0f, -42.0f, 0},   {2, 0.0f, -42.0f, 0},   {3, 5120.0f, 0.0f, 0},
                {4, 5120.0f, 0.0f, 0},  {5, 5120.0f, 0.0f, 0},  {6, 5120.0f, 0.0f, 0},  {7, 0.0f, 44.0f, 4096}};
    for (const auto& r : rows) {
        ASSERT_NE(piece(r.k), 0u) << r.k;
        EXPECT_EQ(f32(piece(r.k) + 4), r.x) << r.k;
        EXPECT_EQ(f32(piece(r.k) + 0xC), r.z) << r.k;
        EXPECT_EQ(mem().u16(piece(r.k) + 0x12), r.heading) << r.k;
    }
    EXPECT_EQ(f32(piece(7) + 0x18), 2.5f);
    EXPECT_EQ(f32(piece(7) + 0x1C), 3.5f);
    EXPECT_EQ(f32(piece(7) + 0x20), 1.0f);
    const uint32_t stage2 = mem().u32(mem().u32(s101::kActor2Pair) + 0x24);
    ASSERT_NE(stage2, 0u);
    EXPECT_EQ(f32(mem().u32(stage2 + 0x2C) + 0x20), 1.5f);
    // Sound 289 once, in the first frame at or after 13.5 s.
    ASSERT_GT(frames_until([&] { return slot_step(3, 7) == 3; }, 60 * 15), 0);
    EXPECT_GE(scene_us(), 13'500'000u);
    EXPECT_LT(scene_us(), 13'500'000u + 16'667u);
    frames_until([] { return false; }, 30);
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), 289u), 1);
    EXPECT_EQ(slot_step(3, 7), 3);
    // The lights turn every frame through scene_lights_rotate_step, reached from steps 2 and 3.
    EXPECT_EQ(slot_step(1, 0), 3);
    EXPECT_EQ(mem().u32(sl::lights::kCount), 2u);
    EXPECT_EQ(mem().u8(sl::lights::kBlock + sl::lights::ambient), 50u);
    for (uint32_t k = 0; k < 2; ++k) {
        const uint32_t c = sl::lights::kBlock + sl::lights::light_colour(k);
        EXPECT_EQ(mem().u8(c), 100u);
        EXPECT_EQ(mem().u8(c + 1), 25u);
        EXPECT_EQ(mem().u8(c + 2), 255u) << "a negative product";
        EXPECT_EQ(mem().u8(sl::lights::kBlock + sl::lights::light_direction(k)), 20u);
    }
    const float a = f32(s101::kCut4LightAngle);
    EXPECT_GE(a, 0.0f);
    EXPECT_LE(a, 6.0f);
    frame();
    EXPECT_EQ(f32(s101::kCut4LightAngle), a + 0.5f > 6.0f ? 0.0f : a + 0.5f) << "one turn a frame";
}

TEST_F(Scene101CutFourRun, CutFourPlaysThroughTheDirectorToTheMessageScriptsRest) {
    ASSERT_NO_FATAL_FAILURE(enter_scene([&] { mem().words(s101::kFullPart, {0x51, 10, (1u << 16) | 6, kLightParams}); }));
    // The opening and closing sounds as the cut starts; the camera parked on the negative side.
    ASSERT_GT(frames_until([&] { return slot_step(4, 0) >= 2 && slot_step(6, 2) >= 1; }, 120), 0);
    for (uint32_t id : {137u, 354u, 355u}) EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), id), 1) << id;
    EXPECT_EQ(slot_step(0, 0), 1) << "the camera waits for the message script's step 3";
    EXPECT_EQ(f32(kCameraSlot + 0x30), -5120.0f);

    CutRun run;
    int sound356_frames = 0, sound1636_frames = 0;
    uint64_t second_path_us = 0;
    while (run.frames < 60 * 120 && !(slot_step(7, 0) == 19 && slot_step(6, 0) == 9 && slot_step(0, 0) == 12)) {
        const int32_t camera = slot_step(0, 0), cast = slot_step(4, 0);
        // Member 0's animations (the controller copies them after the scripts
        // ran, so the scripts read them a frame later): at 222 for the first
        // frame of step 5, then 223; at 249 (a cue) and 250 (none) in the rest step.
        if (cast == 5) animation_at(0, 0x03480012, sound356_frames++ == 0 ? 222 : 223);
        if (cast == 10) {
            ++sound1636_frames;
            animation_at(0, 0x02A80016, sound1636_frames <= 2 ? 249 : 250);
        }
        frame(run, kMeets);
        if (camera == 9 && slot_step(0, 0) == 10) second_path_us = scene_us();
    }
    ASSERT_EQ(slot_step(7, 0), 19) << "frames " << run.frames << "; camera " << slot_step(0, 0) << ", cast " << slot_step(4, 0)
                                   << ", fades " << slot_step(6, 0);
    expect_meetings(run, kMeets);
    EXPECT_EQ(message_->count(), 3u);
    EXPECT_EQ(message_->calls()[0].a[0], 0x801F395Cu);
    EXPECT_EQ(message_->calls()[2].a[0], 0x801F3A14u);
    // The camera: the second path from 3,799,999 us (or the frame after the gate), at rest.
    EXPECT_EQ(slot_step(0, 0), 12);
    EXPECT_GE(second_path_us, 3'799'999u);
    // The cast rests at step 10; sound 356 once (its frame at 222), 1636 on the two frames at 249.
    EXPECT_EQ(slot_step(4, 0), 10);
    EXPECT_EQ(point_sounds(356), 1);
    EXPECT_EQ(point_sounds(1636), 2);
    ASSERT_NE(root(0), 0u);
    EXPECT_EQ(f32(root(0) + 4), 3.0f);
    EXPECT_EQ(f32(root(0) + 0xC), -26.0f);
    // Members 1, 2 and 3 parked at x 5120.0 and at rest (the kind-50 member in its step 3).
    for (uint32_t n : {1u, 2u, 3u}) {
        ASSERT_NE(root(n), 0u) << n;
        EXPECT_EQ(f32(root(n) + 4), 5120.0f) << n;
        EXPECT_EQ(slot_step(4, static_cast<int>(n)), 3) << n;
    }
    EXPECT_EQ(f32(root(1) + 0xC), -24.0f);
    EXPECT_EQ(f32(root(2) + 0xC), -11.0f);
    EXPECT_EQ(mem().u16(root(2) + 0x12), 4915u);
    EXPECT_EQ(f32(root(3) + 0xC), -32.0f);
    EXPECT_EQ(mem().u16(root(3) + 0x12), 2958u);
    // The opening script waits for a step 56 the message script never reaches;
    // the closing sounds 10 at 10.5 s; the fades in after step 3, out at 10.5 s after step 6.
    EXPECT_EQ(slot_step(6, 1), 1);
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), 1708u), 0);
    EXPECT_EQ(slot_step(6, 2), 4);
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), 10u), 1);
    EXPECT_EQ(slot_step(6, 0), 9);
    EXPECT_EQ(fade_->count(), 2u);
    EXPECT_EQ(run.fades_over_a_fade, 0);
}

}  // namespace scene_101_run_test
