// Scene 101's cut 4 through the director, the scripts written so far: a
// one-second first cut, then cut 4's lights (actor 1) and stages (A actor 2, B actor 3 slot 0) and
// its seven gated scripts (actor 3 slots 1-7). The pieces stand where stage B
// puts them, part 7 animated from kind 723 that stage A loads; the gated
// scripts pass together with the stage, and the seventh plays sound 289 once,
// in the first frame at or after 13.5 s; the lights turn a step a frame.
#include "game/scene_101/cut4_lights.h"
#include "game/scene_101/cut4_stages.h"
#include "tests/game/scene_101/scene_101_fixture.h"

namespace scene_101_run_test {

class Scene101CutFourRun : public Scene101Run {
protected:
    Scene101CutFourRun() {
        using event_scene_test::step_table;
        cuts_ = {{},
                 {{1, {step_table<&s101::cut4_light_script>()}},
                  {2, {step_table<&s101::cut4_stage_a_script>()}},
                  {3, {step_table<&s101::cut4_stage_b_script>(), step_table<&s101::cut4_gated1_script>(),
                       step_table<&s101::cut4_gated2_script>(), step_table<&s101::cut4_gated3_script>(),
                       step_table<&s101::cut4_gated4_script>(), step_table<&s101::cut4_gated5_script>(),
                       step_table<&s101::cut4_gated6_script>(), step_table<&s101::cut4_gated7_script>()}}}};
        cut_end_us_ = {1'000'000, 60'000'000};
    }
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

}  // namespace scene_101_run_test
