// Scene 102's cut 5, its first thirteen scripts, through the director after a
// one-second first cut with no scripts (as the cut 2 run): the script of
// nothing (actor 6), the camera (actor 0), the lights (actor 1) with the
// library's light colour fade and ambient fade side by side, the kind-728
// model (actor 2), the seven parts with the four waiting scripts and the two
// visibility scripts (actor 3), the effect burst (actor 6, the spawns logged)
// and the cast with members 1-3 (actor 4). The cut's other scripts, the conductor among them,
// are not written yet: the camera and member 0 wait at their first gates.
// Every other script rests: both fades ended (each left short of its end
// colour, no last update), parts 5 and 6 swapped at 3.0 s, eight effects.
#include "game/scene_102/cut5_burst_cast.h"
#include "game/scene_102/cut5_members_1_to_3.h"
#include "game/scene_102/cut5_set_up.h"
#include "tests/game/scene_102/scene_102_fixture.h"

namespace scene_102_run_test {

class Scene102CutFiveRun : public Scene102Run {
protected:
    Scene102CutFiveRun() {
        using event_scene_test::step_table;
        cuts_ = {{}};
        cuts_.push_back({{0, {step_table<&s102::cut5_camera_script>()}},
                         {1, {step_table<&s102::cut5_light_script>()}},
                         {2, {step_table<&s102::cut5_stage1_script>()}},
                         {3, {step_table<&s102::cut5_stage2_script>(), step_table<&s102::cut5_waiting_a_script>(),
                              step_table<&s102::cut5_waiting_b_script>(), step_table<&s102::cut5_waiting_c_script>(),
                              step_table<&s102::cut5_waiting_d_script>(), step_table<&s102::cut5_hide5_script>(),
                              step_table<&s102::cut5_show6_script>()}},
                         {4, {step_table<&s102::cut5_cast_script>(), step_table<&s102::cut5_member1_script>(),
                              step_table<&s102::cut5_member2_script>(), step_table<&s102::cut5_member3_script>()}},
                         {6, {step_table<&s102::cut5_idle_script>(), step_table<&s102::cut5_burst_script>()}}});
        cut_end_us_ = {1'000'000, 900'000'000};
    }
    void add_to_dump(FileBytes& f25, FileBytes& f28) override {
        Scene102Run::add_to_dump(f25, f28);
        f25.dword(sl::lights::kFadeScale, 1e6);  // the ambient fade's microseconds per unit
        for (const auto cast : {sl::Cast::k50, sl::Cast::k87b}) {
            const auto& k = sl::controller(cast);
            f25.words(k.object_template, {kControllerType, 0x80, 0, k.create, 0});
            if (k.attachment.part_template != 0) f25.words(k.attachment.part_template, {0x51, 10, (1u << 16) | 6, kLightParams});
        }
    }
    void SetUp() override {
        Scene102Run::SetUp();
        plant_kind(50, 1050, 2050);
        spawns_ = &neighbour(game::script_library::vram::spawn_effect_model);  // logged only
    }
    Fake* spawns_ = nullptr;
    void add_cut2_data(FileBytes& f28) override {
        for (uint32_t a = 0x80208B48; a <= 0x80208BF8; a += 4) f28.single(a, 2.0f);
        // The ambient fade: over 2.0, red from 200 (green 27.3, blue 7.7) to (10, 20, 30).
        for (const auto& [a, v] : {std::pair{0u, 2.0f}, std::pair{4u, 200.0f}, std::pair{8u, 10.0f}, std::pair{12u, 20.0f}, std::pair{16u, 30.0f}})
            f28.single(s102::kAmbientFade + a, v);
        // Member 1's place, member 2's z; member 3's walk to z -11.0 planned over 3.0 s (90 frames at 30 a second).
        for (const auto& [a, v] : {std::pair{s102::kCut5Member1X, 8.0f}, std::pair{s102::kCut5Member1Z, -3.0f}, std::pair{s102::kCut5Member2Z, -6.0f},
                                   std::pair{s102::kCut5WalkToZ, -11.0f}, std::pair{s102::kCut5WalkSeconds, 3.0f},
                                   std::pair{s102::kCut5FootstepVolume, 1.0f}})
            f28.single(a, v);
    }
    uint32_t part(uint32_t k) {
        uint32_t p = mem().u32(mem().u32(s102::kActor3Pair) + 0x24);
        for (uint32_t i = 0; i < k && p != 0; ++i) p = mem().u32(p + 0x10);
        return p;
    }
    bool rested() {
        bool all = slot_step(6, 1) == 19 && slot_step(4, 0) == 4 && slot_step(4, 1) == 3 && slot_step(4, 2) == 3 && slot_step(4, 3) >= 6 && slot_step(1, 0) == 11 && slot_step(2, 0) == 7 && slot_step(3, 0) == 7 && slot_step(3, 1) == 5 && slot_step(6, 0) == 4;
        for (int s = 2; s <= 6; ++s) all = all && slot_step(3, s) == 6;
        return all;
    }
};

TEST_F(Scene102CutFiveRun, CutFivesSetUpPlaysThroughTheDirectorWithBothFadesAndTheSwap) {
    ASSERT_NO_FATAL_FAILURE(enter_scene([&] { mem().words(s102::kFullPart, {0x51, 10, (1u << 16) | 6, kLightParams}); }));
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2; }, 120), 0);
    ASSERT_NE(part(6), 0u);
    EXPECT_EQ(mem().u8(part(5) + 0x22), 1u) << "part 5 built shown";
    EXPECT_EQ(mem().u8(part(6) + 0x22), 0u) << "part 6 built hidden";
    int frames = 0, fades_from = -1, light_done = -1, ambient_done = -1, swapped = -1;
    for (; frames < 60 * 20 && !rested(); ++frames) {
        frame();
        if (fades_from < 0 && slot_step(1, 0) == 7) fades_from = frames;
        if (light_done < 0 && fades_from >= 0 && mem().u32(s102::kLightFadeDone) == 1) light_done = frames;
        if (ambient_done < 0 && fades_from >= 0 && mem().u32(s102::kAmbientFadeDone) == 1) ambient_done = frames;
        if (swapped < 0 && mem().u8(part(5) + 0x22) == 0) {
            swapped = frames;
            EXPECT_EQ(mem().u8(part(6) + 0x22), 1u) << "both on one frame";
        }
    }
    ASSERT_TRUE(rested()) << "frames " << frames << "; lights " << slot_step(1, 0) << ", parts " << slot_step(3, 0);
    EXPECT_EQ(slot_step(0, 0), 1) << "the camera at its first gate: no conductor yet";
    // The burst: eight effects between 2.5 and 2.9 s; the cast of seven, member 0 placed and waiting for the dialogue.
    ASSERT_EQ(spawns_->count(), 8u);
    EXPECT_EQ(spawns_->calls()[0].a[1], std::bit_cast<uint32_t>(6.0f));
    EXPECT_EQ(spawns_->calls()[7].a[3], std::bit_cast<uint32_t>(35.0f));
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 10; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 8u) << "the manager and its seven members";
    EXPECT_EQ(f32(root(0) + 4), 12.0f);
    EXPECT_EQ(f32(root(0) + 0xC), -1.0f);
    EXPECT_EQ(mem().u16(root(0) + 0x12), 6257u);
    // Members 1 and 2 placed, waiting for the dialogue; member 3 brought in at 3.8 s and walked by
    // -60/90 a frame for 3 s of this program's 60 frames a second: past its aim (the game's overshoot kept).
    EXPECT_EQ(f32(root(1) + 4), 8.0f);
    EXPECT_EQ(mem().u16(root(1) + 0x12), 1661u);
    EXPECT_EQ(f32(root(2) + 0xC), -6.0f);
    EXPECT_EQ(f32(root(3) + 4), -1.0f);
    EXPECT_LT(f32(root(3) + 0xC), -60.0f);
    EXPECT_GT(f32(root(3) + 0xC), -80.0f);
    // The light's fade over 3.0000002 s, the ambient's over 2.0, on the actor-1 timers.
    EXPECT_GE(light_done - fades_from, 3 * 60 - 2);
    EXPECT_LE(light_done - fades_from, 3 * 60 + 2);
    EXPECT_GE(ambient_done - fades_from, 2 * 60 - 2);
    EXPECT_LE(ambient_done - fades_from, 2 * 60 + 2);
    EXPECT_LT(swapped, fades_from) << "the swap at 3.0 s, the fades from 3.8 s";
    const uint32_t block = sl::lights::kBlock;
    const uint8_t red = mem().u8(block + sl::lights::ambient);
    EXPECT_GE(red, 10u);
    EXPECT_LT(red, 20u) << "the ambient left short of its end";
    EXPECT_LT(mem().u8(block + sl::lights::light_colour(0)), 10u);
}

}  // namespace scene_102_run_test
