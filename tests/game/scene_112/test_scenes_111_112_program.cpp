// Scenes 111 and 112 in one run, as the library chains them: area 90 entered
// by start_area as scene 111 (the library's scene 11) plays its cut to its
// end, whose exit is area 91, shown as scene 112 (the library's scene 12). The
// director's request goes through the main object's area change into
// start_area, whose code-set loader loads file 38 where file 37 was (the port's
// file map forgetting file 37's routines and mapping file 38's); the new
// director plays scene 112's cut to its rest (the scene clock restarted once
// its message script has passed step 20, as its own run does) and asks for
// its own exit area.
#include <algorithm>

#include "tests/game/scene_111/scene_111_run_fixture.h"
#include "tests/game/scene_112/scene_112_run_data.h"

namespace scenes_111_112_run_test {

using namespace scene_111_run_test;
namespace s112 = game::scene_112;
namespace s112run = scene_112_run_test;

constexpr uint16_t kScene112Area = 91;

class Scenes111To112Run : public Scene111Run {
protected:
    Scenes111To112Run() {
        next_ = FollowingScene{kScene112Area, 112, 12, s112::kFile, s112run::kModuleBytes, s112run::kTablesAt,
                               s112run::scene_112_cuts(), {s112run::kCutEndUs}};
    }
    void add_to_next_dump(FileBytes& f25, FileBytes& f38) override { s112run::scene_112_dump(f25, f38); }
    void SetUp() override {
        Scene111Run::SetUp();
        for (uint32_t kind : s112run::kAssetKinds) plant_asset_kind(kind);
        for (uint32_t kind : s112run::kCastKinds) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
    }
    uint32_t prop(uint32_t n) { return listed_record(s112::kActor3Pair, n); }
    long count(uint32_t id, size_t from) { return std::count(sounds_.begin() + static_cast<long>(from), sounds_.end(), id); }
};

TEST_F(Scenes111To112Run, SceneElevenLeavesForSceneTwelvesAreaWhoseModuleReplacesItsOwnAndPlaysToItsRest) {
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 111u);
    EXPECT_EQ(mem().u32(sl::director::kSceneNumber), 11u);
    expect_module_in_place(s111::kFile, s112::kFile, tables_at_, step_table<&s111::camera_script>());
    EXPECT_NE(f32(0x801E7294), s112run::kColumnStart) << "not yet file 38's column start";

    // Scene 111 to the rests of its camera, cast and fade.
    int frames = 0;
    while (frames < 60 * 40 && !(slot_step(0, 0) == 17 && slot_step(4, 0) == 19 && slot_step(4, 1) == 9 && slot_step(6, 0) == 5)) {
        frame();
        ++frames;
    }
    ASSERT_EQ(slot_step(0, 0), 17) << "frames " << frames << "; kind 41 " << slot_step(4, 0) << ", kind 45 " << slot_step(4, 1)
                                   << ", fade " << slot_step(6, 0);
    EXPECT_EQ(mem().u32(sl::lights::kCount), 3u);
    EXPECT_EQ(tracked_->count(), 13u);
    EXPECT_EQ(model_us_.size(), 2u);
    EXPECT_EQ(fade_->count(), 2u);
    EXPECT_EQ(sounds_.back(), 8u) << "the closing fade's sound";
    EXPECT_EQ(message_->count(), 0u);
    // The cut ends at 31 s; the director leaves for scene 12's area.
    uint64_t peak_us = 0;  // the cut's end restarts the clock
    ASSERT_GT(frames_until([&] { return director_state() == v::event_scene_done_state || (peak_us = std::max(peak_us, scene_us()), false); }, 60 * 5), 0);
    EXPECT_GE(peak_us + kFrameUs, 31'000'000u) << "the cut's end";
    expect_exit_request(kScene112Area);

    // The area change: start_area again, file 38 in file 37's place, the new director.
    const size_t sounds_before = sounds_.size();
    ASSERT_NO_FATAL_FAILURE(enter_next_scene());
    expect_next_scene_entered();
    expect_module_in_place(s112::kFile, s111::kFile, s112run::kTablesAt, step_table<&s112::camera_script>());
    EXPECT_EQ(f32(0x801E7294), s112run::kColumnStart) << "file 38's column start";
    EXPECT_EQ(f32(0x801E7298), s112run::kColumnWrap);

    // Scene 112's set-up: the sixteen props, props 2 and 3 hidden, the column, the chain of three.
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2 && slot_step(3, 4) >= 2 && slot_step(4, 0) >= 3; }, 30), 0)
        << "props " << slot_step(3, 0) << ", column " << slot_step(3, 4) << ", kind 41 " << slot_step(4, 0);
    for (uint32_t n = 0; n < 16; ++n) ASSERT_NE(prop(n), 0u) << n;
    EXPECT_EQ(prop(16), 0u) << "sixteen props";
    EXPECT_EQ(f32(prop(4) + 0x08), s112run::kColumnStart) << "laid out on the frame the column step ran";
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 8; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 4u) << "scene 112's manager and its three members, scene 111's two gone";
    EXPECT_EQ(count(573, sounds_before), 1);

    // Scene 112 to its rest, the clock restarted past the message script's step 20.
    int restarted_at = -1, wraps = 0;
    frames = 0;
    float prop4 = f32(prop(4) + 0x08);
    while (frames < 60 * 120 && !(slot_step(0, 0) == 33 && slot_step(7, 0) == 23 && slot_step(4, 0) == 30 && slot_step(4, 2) == 30)) {
        if (restarted_at < 0 && slot_step(7, 0) > 20) restarted_at = frames, run(v::scene_clock_reset);
        frame();
        ++frames;
        wraps += f32(prop(4) + 0x08) > prop4;
        prop4 = f32(prop(4) + 0x08);
    }
    ASSERT_EQ(slot_step(7, 0), 23) << "frames " << frames << "; camera " << slot_step(0, 0) << ", kind 41 " << slot_step(4, 0)
                                   << ", kind 283 " << slot_step(4, 2);
    EXPECT_EQ(slot_step(0, 0), 33) << "scene 112's camera at rest";
    EXPECT_EQ(slot_step(4, 1), 23) << "kind 45 rests at 23";
    EXPECT_GT(restarted_at, 0);
    EXPECT_EQ(message_->count(), 3u) << "scene 112's three messages";
    EXPECT_EQ(fade_->count(), 4u) << "scene 112's two fades after scene 111's two";
    EXPECT_GT(wraps, 0) << "the column wrapped";
    EXPECT_EQ(f32(prop(2) + 0x08), f32(prop(3) + 0x08)) << "the two drops together";
    EXPECT_EQ(f32(root(0) + 0x04), -40.0f) << "step 25 placed member 0";
    EXPECT_EQ(count(8, sounds_before), 1) << "scene 112's closing fade's sound";
    // Its cut ends at 25 s of the restarted clock; the director asks for scene 12's own exit area.
    ASSERT_GT(frames_until([&] { return director_state() == v::event_scene_done_state; }, 60 * 20), 0);
    EXPECT_EQ(mem().u8(gs(game::gs::change_pending)), 1u);
    EXPECT_EQ(mem().u16(gs(game::gs::area_number)), kExitArea);
}

}  // namespace scenes_111_112_run_test
