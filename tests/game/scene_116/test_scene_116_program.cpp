// Scene 116 end to end through the game's frame: area 90 entered through
// start_area as scene 116 (the library's scene 16) loads files 25 and 42 by
// the code-set loader and file 100 as the scene module from a synthetic
// dump; the library's director runs the ten scripts from step tables behind
// file 42's data (the actors the module's own waits name: the support-cast
// script on actor 3's slot 0 with the rise, the two short scripts and the
// effect sequence on its slots 1-4, the cast on actor 4's slots 0 and 1; as
// test data the camera on 0, the lights on 1, the fades on 6) frame by frame
// through the real cast manager, controllers, effects and support module.
// The cut plays to the fade to white and every script's rest.
#include <algorithm>
#include <bit>
#include <set>

#include "game/scene_116/camera.h"
#include "game/scene_116/cast.h"
#include "game/scene_116/scene_116.h"
#include "game/scene_116/stage.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_116_run_test {

using namespace scene_100_run_test;
namespace s116 = game::scene_116;

class Scene116Run : public Scene100Run {
protected:
    Scene116Run() {
        using event_scene_test::step_table;
        scene_id_ = 116;
        scene_number_ = 16;
        module_file_ = s116::kFile;
        module_bytes_ = 0x10000;
        cuts_ = {{{0, {step_table<&s116::camera_script>()}},
                  {1, {step_table<&s116::lights_script>()}},
                  {3, {step_table<&s116::prop_script>(), step_table<&s116::prop1_script>(), step_table<&s116::idle_a_script>(),
                       step_table<&s116::idle_b_script>(), step_table<&s116::effect_script>()}},
                  {4, {step_table<&s116::cast_script>(), step_table<&s116::kind45_script>()}},
                  {6, {step_table<&s116::fade_script>()}}}};
        cut_end_us_ = {60'000'000};
    }
    void add_to_dump(FileBytes& f25, FileBytes& f42) override {
        plant_controllers(f25, {sl::Cast::k41, sl::Cast::k45});
        f42.words(s116::kModuleTemplate, {0x51, 10, (1u << 16) | 12, kLightParams});
        for (uint32_t d : {0x801E5010u, 0x801E5018u, 0x801E5050u, 0x801E5080u}) f42.dword(d, 1'000'000.0);
        f42.single(0x801E5058, -9.0f);  // member 0's x at 5,199,999 us
        f42.single(0x801E5088, 4.5f);   // member 1's
        for (uint32_t a = 0x801E5070; a < 0x801E507C; a += 4) f42.single(a, 0.5f);
        for (uint32_t a = 0x801E50A0; a < 0x801E50AC; a += 4) f42.single(a, 0.5f);
        f42.single(0x801E4FE4, 1.0f);  // the last path's length
    }
    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {41u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        for (uint32_t kind : {611u, 615u, 612u, 1097u, 167u}) plant_asset_kind(kind);
        // The library's effect-model spawner, watched: each call's position and time, then the spawner itself.
        vuderu_func* spawner = vuderu::overlays::find_function(sv::lib::spawn_effect_model);
        ASSERT_NE(spawner, nullptr);
        neighbour(sv::lib::spawn_effect_model, [this, spawner](uint8_t* r, vuderu_context* c) {
            effects_.push_back({std::bit_cast<float>(static_cast<uint32_t>(c->r5)), scene_us_now_});
            spawner(r, c);
        });
    }
    uint32_t prop(uint32_t n) { return listed_record(s116::kActor3Pair, n); }
    int8_t light0_x() { return static_cast<int8_t>(mem().u8(sl::lights::kBlock + sl::lights::light_direction(0))); }
    bool all_rest() {
        return slot_step(0, 0) >= 8 && slot_step(1, 0) == 2 && slot_step(3, 0) == 4 && slot_step(3, 1) == 3 && slot_step(3, 2) == 1 &&
               slot_step(3, 3) == 1 && slot_step(3, 4) == 3 && slot_step(4, 0) >= 11 && slot_step(4, 1) == 10 && slot_step(6, 0) == 5;
    }
    struct Effect {
        float x;
        uint64_t us;
    };
    std::vector<Effect> effects_;
    uint64_t scene_us_now_ = 0;
};

TEST_F(Scene116Run, TheCutPlaysThroughTheDirectorToTheFadeToWhiteWithEveryScriptAtRest) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 116u);
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2 && slot_step(4, 0) >= 3 && slot_step(4, 1) >= 2; }, 30), 0)
        << "support cast " << slot_step(3, 0) << ", kind 41 " << slot_step(4, 0) << ", kind 45 " << slot_step(4, 1);
    EXPECT_EQ(f32(0x801BBE8C), 5.0f) << "the near plane";
    EXPECT_EQ(mem().u32(sl::lights::kCount), 2u);
    for (uint32_t n = 0; n < 4; ++n) ASSERT_NE(prop(n), 0u) << n;
    EXPECT_EQ(f32(root(0) + 0x0C), -194.0f) << "member 0 placed once it had a part";
    EXPECT_EQ(f32(root(1) + 0x0C), -201.0f);

    std::set<int> xs;
    float prop0 = -1000.0f, member1 = -1000.0f;
    int prop0_falls = 0;
    bool member1_on_floor_at_once = false;
    while (frames_ < 60 * 30 && !all_rest()) {
        scene_us_now_ = scene_us();
        const bool rising = slot_step(4, 1) == 3;
        watched_frame();
        xs.insert(light0_x());
        const float y0 = f32(prop(0) + 0x08);
        prop0_falls += y0 < prop0;
        prop0 = std::max(prop0, y0);
        if (rising && slot_step(4, 1) == 4) member1 = f32(root(1) + 0x08);
        if (member1 != -1000.0f && slot_step(4, 1) == 5 && !member1_on_floor_at_once)
            member1_on_floor_at_once = f32(root(1) + 0x08) == 0.0f && f32(root(1) + 0x0C) == 212.0f;
    }
    ASSERT_TRUE(all_rest()) << "frames " << frames_ << "; camera " << slot_step(0, 0) << ", lights " << slot_step(1, 0) << ", props "
                            << slot_step(3, 0) << "/" << slot_step(3, 1) << ", effects " << slot_step(3, 4) << ", kind 41 "
                            << slot_step(4, 0) << ", kind 45 " << slot_step(4, 1) << ", fade " << slot_step(6, 0);
    // The rises: from -32.0 up, short of -19.0, props 0 and 1 alike.
    EXPECT_EQ(prop0_falls, 0);
    EXPECT_LT(prop0, -19.0f);
    EXPECT_GT(prop0, -19.2f);
    EXPECT_EQ(f32(prop(1) + 0x08), prop0) << "prop 1 rose on its own timer from the same 0.5 s";
    EXPECT_LT(member1, -19.0f) << "member 1's rise ended short of -19.0";
    EXPECT_GT(member1, -19.2f);
    EXPECT_TRUE(member1_on_floor_at_once) << "moved to y 0.0 and z 212.0 in one call at 3.2 s";
    EXPECT_EQ(f32(root(0) + 0x04), -9.0f) << "member 0 placed last at 5,199,999 us";
    EXPECT_EQ(f32(root(1) + 0x04), 4.5f);
    // Twelve effects, one a frame at most, from 5.3 s to 8.0 s.
    ASSERT_EQ(effects_.size(), 12u);
    EXPECT_EQ(effects_.front().x, 432.0f);
    EXPECT_EQ(effects_.back().x, 156.0f);
    EXPECT_GE(effects_.front().us, 5'300'000u - 16'667u);
    EXPECT_GE(effects_.back().us, 8'000'000u - 16'667u);
    for (size_t k = 1; k < effects_.size(); ++k) EXPECT_GT(effects_[k].us, effects_[k - 1].us) << k;
    // The sweep through 16 .. 108.
    EXPECT_EQ(xs.size(), 24u);
    EXPECT_EQ(*xs.begin(), 16);
    EXPECT_EQ(*xs.rbegin(), 108);
    // The sounds: the props' 1416, the effects' 596, prop 0's end 595, the footsteps.
    const auto at = [&](uint32_t id) { return std::find(sounds_.begin(), sounds_.end(), id) - sounds_.begin(); };
    for (uint32_t id : {1416u, 595u, 596u}) EXPECT_LT(at(id), static_cast<long>(sounds_.size())) << id;
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), 595u), 1);
    EXPECT_LT(at(1416), at(595));
    EXPECT_LT(at(595), at(596));
    EXPECT_EQ(fade_->count(), 2u) << "in from black at 0.5 s, to white after 8.0 s";
}

}  // namespace scene_116_run_test
