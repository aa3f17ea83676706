// Scene 100's three-member cast's cut through the game's frame: after the
// opening, the four-member cast's cut and a short cut 2, the director plays
// cut 3, whose step tables (in file 26's data) give actor 0 the camera script,
// actor 1 the lights, actor 3 its set-up and part scripts, actor 4 the cast's
// three scripts and actor 6 the fades and sounds; at set times the camera
// slot, the light block, the twenty parts, the cast's roots and requests, the
// fades and the sounds hold what those scripts give them, and at the cut's end
// the director ends the scene and requests its exit.
#include <algorithm>

#include "game/scene_100/cast3_camera.h"
#include "game/scene_100/cast3_cast.h"
#include "game/scene_100/cast3_fades_sounds.h"
#include "game/scene_100/cast3_lights.h"
#include "game/scene_100/cast3_parts.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_100_run_test {

class Cast3Run : public Scene100Run {
protected:
    Cast3Run() {
        // Cuts 1 and 2 run no scripts here (their own tests play them): two
        // seconds of nothing between the opening and cut 3.
        cuts_.at(1).clear();
        cut_end_us_.at(1) = 1'000'000;
        cuts_.push_back({});
        cut_end_us_.push_back(1'000'000);
        cuts_.push_back({{0, {step_table<&s100::cast3_camera_script>()}},
                         {1, {step_table<&s100::cast3_light_script>()}},
                         {3, {step_table<&s100::cast3_actor3_setup_script>(), step_table<&s100::cast3_part1_script>(),
                              step_table<&s100::cast3_part2_script>(), step_table<&s100::cast3_part3_script>(),
                              step_table<&s100::cast3_part4_script>(), step_table<&s100::cast3_part5_script>(),
                              step_table<&s100::cast3_part6_script>(), step_table<&s100::cast3_part7_script>(),
                              step_table<&s100::cast3_column_script>()}},
                         {4, {step_table<&s100::cast3_cast_script>(), step_table<&s100::cast3_k87_script>(),
                              step_table<&s100::cast3_k87b_script>()}},
                         {6, {step_table<&s100::cast3_fade_script>(), step_table<&s100::cast3_sound_script>()}}});
        cut_end_us_.push_back(105'000'000);
    }
    void add_to_dump(FileBytes& f25, FileBytes& f26) override {
        Scene100Run::add_to_dump(f25, f26);
        for (const auto cast : {sl::Cast::k284, sl::Cast::k87b}) {
            const auto& k = sl::controller(cast);
            f25.words(k.object_template, {kControllerType, 0x80, 0, k.create, 0});
        }
        f26.single(0x801FC920, 40.0f);
        // Segment 1 (6.1 s .. 9.1 s): eye x = 7 + 3 u.
        f26.dword(0x801FC9A8, 1'000'000.0);
        f26.dword(0x801FC9B0, 6.1);
        f26.dword(0x801FC9B8, 3.0);
        // The three path legs of 1 s each, the five of 2 s each.
        for (uint32_t a : {0x801FCEFCu, 0x801FCF28u, 0x801FCF48u}) f26.single(a, 1.0f);
        for (uint32_t a : {0x801FCF74u, 0x801FCF9Cu, 0x801FCFC0u, 0x801FCFE8u, 0x801FD018u}) f26.single(a, 2.0f);
        // The blue of light 1 grows by 0.5 a frame; the orbit turns by 0.125 to 6.0.
        f26.single(0x801FD2A4, 0.5f);
        f26.single(0x801FD2A0, 0.125f);
        f26.single(0x801FD2DC, 6.0f);
        // Part 5's rise: y = 5 + 13 u over 9.3 s .. 13.3 s.
        f26.dword(0x801FD390, 1'000'000.0);
        f26.dword(0x801FD398, 9.3);
        f26.dword(0x801FD3A0, 4.0);
    }
    void SetUp() override {
        Scene100Run::SetUp();
        plant_kind(284, 1284, 2284);
        for (uint32_t kind : {611u, 612u, 613u, 614u, 615u, 616u, 617u, 132u, 3u}) plant_asset_kind(kind);
    }
    // Actor 3's part k (along its part list: the gathered-part table is refilled for every object).
    uint32_t part_record(uint32_t k) {
        uint32_t p = mem().u32(mem().u32(s100::kActor3Pair) + 0x24);
        for (uint32_t i = 0; i < k && p != 0; ++i) p = mem().u32(p + 0x10);
        return p == 0 ? 0 : mem().u32(p + 0x30);
    }
    uint8_t light_byte(uint32_t offset) { return mem().u8(sl::lights::kBlock + offset); }
    // Cast member n's root record.
    uint32_t root(uint32_t n) {
        uint32_t o = mem().u32(sl::cast::kManagerObject);
        for (uint32_t i = 0; i <= n && o != 0; ++i) o = mem().u32(o + 0x08);
        return o == 0 || mem().u32(o + 0x24) == 0 ? 0 : mem().u32(mem().u32(o + 0x24) + 0x2C);
    }
    size_t heard(uint32_t id) { return static_cast<size_t>(std::count(sounds_.begin(), sounds_.end(), id)); }
};

TEST_F(Cast3Run, TheThreeMemberCastsCutPlaysThroughTheDirectorToTheScenesEnd) {
    ASSERT_NO_FATAL_FAILURE(enter_scene([&] {
        mem().words(0x8038D8AC, {0x51, 10, (1u << 16) | 12, kLightParams});  // part 5's template
        mem().words(0x80164F40, {0x51, 10, (1u << 16) | 12, kLightParams});  // the effect particles' part template
    }));
    // The opening and two empty cuts, to cut 3's first held shot (eye z 10.3, field of view 40).
    ASSERT_GT(frames_until([&] { return f32(kCameraSlot + 0x38) == 10.3f && f32(kCameraSlot + 0x1C) == 40.0f; }, 60 * 30), 0)
        << "cut 3's first shot";
    EXPECT_EQ(mem().u32(sl::director::kCutNumber), 3u);
    EXPECT_LT(scene_us(), 100'000u) << "from the cut's start";
    const size_t fades_before = fade_->count();
    // Actor 3's twenty parts: part 5 drawn in its colour, the column parked.
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) == 2; }, 5), 0);
    ASSERT_NE(mem().u32(s100::kActor3Pair), 0u);
    uint32_t count = 0;
    for (uint32_t p = mem().u32(mem().u32(s100::kActor3Pair) + 0x24); p != 0; p = mem().u32(p + 0x10)) ++count;
    EXPECT_EQ(count, 20u);
    const uint32_t part5 = part_record(5);
    ASSERT_NE(part5, 0u);
    EXPECT_EQ(mem().u32(part5 + 0x48), 0x42DEF83Cu);
    EXPECT_EQ(mem().u32(part5 + 0x30), 0xC01D90B8u);
    const uint32_t part19 = part_record(19);
    ASSERT_NE(part19, 0u);
    EXPECT_EQ(f32(part19 + 4), 5120.0f);
    // The cast: three controllers chained under the manager; index 0 placed once its model exists.
    ASSERT_GT(frames_until([&] { return slot_step(4, 0) >= 3; }, 120), 0) << "the kind-284 model and its placement";
    EXPECT_NE(root(2), 0u) << "the second kind-87 controller's model";
    ASSERT_NE(root(0), 0u);
    EXPECT_EQ(f32(root(0) + 4), -3.5f);
    EXPECT_EQ(mem().u16(root(0) + 0x12), 2048u);
    // 1.0 s: the fade in of kind 2, sound 482; the red key light from the second frame.
    ASSERT_GT(frames_until([&] { return scene_us() >= 1'100'000; }, 120), 0);
    ASSERT_EQ(fade_->count(), fades_before + 1);
    EXPECT_EQ(fade_->calls().back().stack[2], 2u) << "kind 2";
    const auto first = std::find(sounds_.begin(), sounds_.end(), 481u);
    EXPECT_EQ(std::vector<uint32_t>(first, sounds_.end()), (std::vector<uint32_t>{481, 482})) << "481 on the cut's first frame";
    EXPECT_EQ(mem().u32(sl::lights::kCount), 3u);
    EXPECT_EQ(light_byte(sl::lights::light_colour(0)), 255u);
    EXPECT_EQ(light_byte(sl::lights::light_colour(0) + 1), 100u);
    // 7.6 s: segment 1 moves eye x (7 + 3 u, u in double); part 5 at (0, 5, 0) from 9.3 s, then rising.
    ASSERT_GT(frames_until([&] { return scene_us() >= 7'600'000; }, 60 * 7), 0);
    EXPECT_EQ(slot_step(0, 0), 1);
    const double u = static_cast<double>(static_cast<float>(static_cast<double>(scene_us()) / 1e6 - 6.1)) / 3.0;
    EXPECT_EQ(f32(kCameraSlot + 0x30), static_cast<float>(7.0 + 3.0 * u));
    ASSERT_GT(frames_until([&] { return scene_us() >= 11'300'000; }, 60 * 4), 0);
    EXPECT_GT(f32(part5 + 8), 5.0f);
    // 16.1 s: light 1's blue grew by 0.5 a frame since 6.1 s, then the flicker starts.
    ASSERT_GT(frames_until([&] { return slot_step(1, 0) == 4; }, 60 * 6), 0);
    EXPECT_GT(light_byte(sl::lights::light_colour(1) + 2), 0u);
    // 42.1 s: placements A and the three path legs; 44.1 s: step 13.
    ASSERT_GT(frames_until([&] { return slot_step(0, 0) == 12; }, 60 * 30), 0);
    EXPECT_EQ(f32(root(0) + 4), -7.0f);
    EXPECT_EQ(mem().u16(root(0) + 0x12), 0x1000u);
    ASSERT_GT(frames_until([&] { return slot_step(0, 0) == 13; }, 60 * 4), 0);
    EXPECT_EQ(f32(kCameraSlot + 0x1C), 41.5f);
    // The frame cues from 42.1 s: 489 on the counted run's first call.
    EXPECT_EQ(heard(489), 1u);
    // 57.1 s: the end shot and placements B (index 1 parked at 5120), sound 498.
    ASSERT_GT(frames_until([&] { return slot_step(0, 0) == 14; }, 60 * 14), 0);
    EXPECT_GE(scene_us(), 57'099'999u);
    ASSERT_NE(root(1), 0u);
    EXPECT_EQ(f32(root(1) + 4), 5120.0f);
    EXPECT_EQ(heard(498), 1u);
    EXPECT_EQ(heard(497), 1u) << "the cue of the 403rd call, at 60 frames a second";
    // 70.5 s: part 0 parked, the orbit sped up; 74.5 s: one grey light.
    ASSERT_GT(frames_until([&] { return scene_us() >= 75'000'000; }, 60 * 19), 0);
    EXPECT_EQ(f32(part_record(0) + 4), 5120.0f);
    EXPECT_GT(f32(s100::long_orbit_speed), 0.125f);
    EXPECT_EQ(mem().u32(sl::lights::kCount), 1u);
    EXPECT_EQ(light_byte(sl::lights::light_colour(0)), 100u);
    // 77.0 and 77.5 s: the white fades.
    ASSERT_GT(frames_until([&] { return fade_->count() == fades_before + 3; }, 60 * 5), 0);
    EXPECT_EQ(fade_->calls().back().a[1], 255u);
    // 102.1 s: the black fade out and sound 10; 102.63 s: the camera's hold; 103.6 s: sound 502.
    ASSERT_GT(frames_until([&] { return slot_step(0, 0) == 24; }, 60 * 30), 0);
    EXPECT_GE(scene_us(), 102'633'333u);
    ASSERT_EQ(fade_->count(), fades_before + 4);
    EXPECT_EQ(fade_->calls().back().stack[2], 1u);
    EXPECT_EQ(heard(10), 1u);
    ASSERT_GT(frames_until([&] { return heard(502) == 1; }, 120), 0);
    EXPECT_EQ(slot_step(6, 1), 15);
    EXPECT_GE(slot_step(4, 2), 5) << "the second kind-87 actor's effect started";
    EXPECT_EQ(slot_step(4, 1), 14) << "the kind-87 actor parked and at its end";
    EXPECT_EQ(slot_step(3, 8), 4) << "the column laid out from 130 at 74.5 s";
    // 105 s: the last cut ends; the director ends the scene and requests the exit area.
    ASSERT_GT(frames_until([&] { return director() == 0 || director_state() == v::event_scene_done_state; }, 60 * 3), 0);
    EXPECT_EQ(mem().u8(gs(game::gs::change_pending)), 1u);
    EXPECT_EQ(mem().u16(gs(game::gs::area_number)), kExitArea);
}

}  // namespace scene_100_run_test
