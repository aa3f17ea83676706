// Scenes 109 and 110 in one run, as the library chains them: area 90 entered
// by start_area as scene 109 (the library's scene 9) plays its cut to its end,
// whose exit is area 91, shown as scene 110 (the library's scene 10). The
// director's request goes through the main object's area change into
// start_area, whose code-set loader loads file 36 where file 35 was (the port's
// file map forgetting file 35's routines and mapping file 36's); the new
// director plays scene 110's cut to its rest and asks for its own exit area.
#include <algorithm>
#include <bit>
#include <set>

#include "runtime/overlays.h"
#include "tests/game/scene_109/scene_109_run_fixture.h"
#include "tests/game/scene_110/scene_110_run_data.h"

namespace scenes_109_110_run_test {

using namespace scene_109_run_test;
namespace s110 = game::scene_110;
namespace s110run = scene_110_run_test;

constexpr uint16_t kScene110Area = 91;

class Scenes109To110Run : public Scene109Run {
protected:
    Scenes109To110Run() {
        next_ = FollowingScene{kScene110Area, 110, 10, s110::kFile, s110run::kModuleBytes, s110run::kTablesAt,
                               s110run::scene_110_cuts(), {s110run::kCutEndUs}};
    }
    void add_to_next_dump(FileBytes& f25, FileBytes& f36) override { s110run::scene_110_dump(f25, f36); }
    void SetUp() override {
        Scene109Run::SetUp();
        for (uint32_t kind : s110run::kAssetKinds) plant_asset_kind(kind);
        for (uint32_t kind : s110run::kCastKinds) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        neighbour(sv::lib::spawn_point_effect, [this](uint8_t*, vuderu_context* c) {
            spawns_.push_back({std::bit_cast<float>(static_cast<uint32_t>(c->r6)), scene_us()});
            c->r2 = 1;
        });
    }
    // One frame; a framebuffer effect that has run 30 frames is ended.
    void effect_frame() {
        frame();
        if (mem().u32(game::script_library::fx::kCaptureRunning) != 0 && ++effect_frames_ == 30)
            mem().u32(game::script_library::fx::kCaptureRunning, 0), effect_frames_ = 0;
    }
    struct Spawn {
        float z;
        uint64_t us;
    };
    std::vector<Spawn> spawns_;
    int effect_frames_ = 0;
};

TEST_F(Scenes109To110Run, SceneNineLeavesForSceneTensAreaWhoseModuleReplacesItsOwnAndPlaysToItsRest) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 109u);
    EXPECT_EQ(mem().u32(sl::director::kSceneNumber), 9u);
    expect_module_in_place(s109::kFile, s110::kFile, tables_at_, step_table<&s109::camera_script>());

    // Scene 109 to its closing fade and the end of its cut.
    int frames = 0;
    std::set<uint32_t> light_counts;
    while (frames < 60 * 90 && slot_step(6, 0) != 10) {
        effect_frame();
        ++frames;
        light_counts.insert(mem().u32(sl::lights::kCount));
    }
    ASSERT_EQ(slot_step(6, 0), 10) << "frames " << frames << ": the fade script past its closing fade";
    EXPECT_GE(scene_us(), 65'366'668u);
    EXPECT_EQ(slot_step(0, 0), 32) << "the camera at rest";
    EXPECT_EQ(fade_->count(), 2u);
    EXPECT_EQ(effects_.size(), 2u) << "two framebuffer effects";
    EXPECT_EQ(light_counts, (std::set<uint32_t>{1, 5})) << "the two rigs";
    // The cut ends at 80 s; the director leaves.
    ASSERT_GT(frames_until([&] { return director_state() == v::event_scene_done_state; }, 60 * 20), 0);
    // The hand-over: scene 9's exit is scene 10's area, by exit 3 (type 15, no leaving effect).
    expect_exit_request(kScene110Area);

    // The area change: start_area again, file 36 in file 35's place, the new director.
    ASSERT_NO_FATAL_FAILURE(enter_next_scene());
    expect_next_scene_entered();
    expect_module_in_place(s110::kFile, s109::kFile, s110run::kTablesAt, step_table<&s110::camera_script>());
    EXPECT_EQ(f32(0x801E51E8), 12.0f) << "file 36's prop place";

    // Scene 110 to its rest: the burst, the flicker, both emitters, the cast's rests.
    std::vector<int> light_switches;
    const uint32_t light0 = sl::lights::kBlock + sl::lights::light_colour(0);
    uint32_t colour = mem().u32(light0) >> 8;
    int played = 0;
    while (played < 60 * 80 && scene_us() < 68'000'000) {
        frame();
        ++played;
        const uint32_t now = mem().u32(light0) >> 8;
        if (now != colour && slot_step(1, 0) == 2) light_switches.push_back(played);
        colour = now;
    }
    EXPECT_EQ(slot_step(0, 0), 21) << "scene 110's camera at rest";
    EXPECT_EQ(slot_step(1, 0), 2) << "the lights flickering";
    EXPECT_EQ(slot_step(4, 0), 13) << "kind 44";
    EXPECT_EQ(slot_step(4, 1), 41) << "kind 322";
    EXPECT_EQ(slot_step(3, 1), 5) << "the second emitter moved";
    ASSERT_GT(light_switches.size(), 100u);
    for (size_t i = 1; i < light_switches.size(); ++i) ASSERT_EQ(light_switches[i] - light_switches[i - 1], 22) << i;
    uint32_t flakes = 0;
    for (uint32_t o : children(mem().u32(s110::kActor3Pair))) flakes += mem().u32(o + 0x10) == s110run::kFlakeType;
    EXPECT_EQ(flakes, 60u) << "one burst";
    ASSERT_FALSE(spawns_.empty());
    const auto first = std::find_if(spawns_.begin(), spawns_.end(), [](const Spawn& s) { return s.z == -94.5f; });
    ASSERT_NE(first, spawns_.end()) << "the first emitter spawned";
    EXPECT_GE(first->us, 47'833'335u) << "on scene 110's clock";
    EXPECT_EQ(fade_->count(), 3u) << "scene 110's black fade after scene 109's two";
    for (uint32_t id : {1586u, 1587u}) EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), id), 1) << id;
    // Its cut ends at 70 s; the director asks for scene 10's own exit area.
    ASSERT_GT(frames_until([&] { return director_state() == v::event_scene_done_state; }, 60 * 5), 0);
    EXPECT_EQ(mem().u8(gs(game::gs::change_pending)), 1u);
    EXPECT_EQ(mem().u16(gs(game::gs::area_number)), kExitArea);
}

}  // namespace scenes_109_110_run_test
