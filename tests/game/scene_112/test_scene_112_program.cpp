// Scene 112 end to end through the game's frame: area 90 entered through
// start_area as scene 112 (the library's scene 12) loads files 25 and 38 by
// the code-set loader and file 100 as the scene module from a synthetic
// dump; the library's director runs the twelve scripts from step tables
// behind file 38's data (the actors the module's own tests name: the props
// on actor 3's slots 0-4, the cast on actor 4's slots 0-2, the messages on
// actor 7; as test data the camera on 0, the lights on 1, the fades on 6)
// frame by frame through the real cast manager, controllers and support
// module; the five wait lists name the camera's and the kind-283 actor's
// sync steps. The run restarts the scene clock once the message script has
// passed its last wait point (step 20), as a time-driven script phase would:
// the times after it (the camera's 5.5 s and 7.6 s) lie below the ones before.
// The cut plays to its end and the exit it requests.
#include <algorithm>
#include <bit>
#include <set>

#include "tests/game/scene_112/scene_112_run_fixture.h"

namespace scene_112_run_test {

TEST_F(Scene112Run, TheCutPlaysThroughTheDirectorToTheMessageScriptsRest) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 112u);
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2 && slot_step(3, 4) >= 2 && slot_step(4, 0) >= 3; }, 30), 0)
        << "props " << slot_step(3, 0) << ", column " << slot_step(3, 4) << ", kind 41 " << slot_step(4, 0);
    EXPECT_EQ(mem().u32(sl::lights::kCount), 3u);
    for (uint32_t n = 0; n < 16; ++n) ASSERT_NE(prop(n), 0u) << n;
    EXPECT_EQ(prop_part(16), 0u) << "sixteen props";
    EXPECT_EQ(mem().u8(prop_part(2) + 0x22), 0u);
    EXPECT_EQ(mem().u8(prop_part(3) + 0x22), 0u);
    EXPECT_EQ(mem().u32(prop(1) + 0x30), 0xC01D9040u);
    // The column: laid out by 195.0 from -1100.0, then lowered a unit a frame.
    EXPECT_EQ(f32(prop(4) + 0x08), -1100.0f) << "laid out on the frame the column step ran";
    EXPECT_GT(f32(prop(15) + 0x08), f32(prop(14) + 0x08));
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 8; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 4u) << "the manager and its three members";
    const auto at = [&](uint32_t id) { return std::find(sounds_.begin(), sounds_.end(), id) - sounds_.begin(); };
    EXPECT_LT(at(573), static_cast<long>(sounds_.size()));

    std::set<int> xs;
    int wraps = 0, off_column = 0, restarted_at = -1, fades_over_a_fade = 0, shown_at = -1, frames = 0;
    float prop4 = f32(prop(4) + 0x08);
    size_t fades = fade_->count();
    std::vector<std::pair<int32_t, int32_t>> released;  // (wait point, frame) each time the camera or the kind-283 actor left one
    while (frames < 60 * 120 && !(slot_step(0, 0) == 33 && slot_step(7, 0) == 23 && slot_step(4, 0) == 30 && slot_step(4, 2) == 30)) {
        if (restarted_at < 0 && slot_step(7, 0) > 20) restarted_at = frames, run(v::scene_clock_reset);
        const bool fading = mem().u8(sl::director_uses::kFadeByte) != 0;
        const int32_t cam = slot_step(0, 0), k283 = slot_step(4, 2);
        frame();
        ++frames;
        xs.insert(light0_x());
        const float y4 = f32(prop(4) + 0x08);
        if (y4 > prop4) {
            ++wraps;
            if (y4 != 1169.0f) ++off_column;  // wrapped to [0x801E7298] and lowered in the same call
        } else if (y4 != prop4 - 1.0f) {
            ++off_column;
        }
        prop4 = y4;
        if (shown_at < 0 && mem().u8(prop_part(2) + 0x22) == 1) shown_at = frames;
        for (uint32_t n = 0; n < 5; ++n) {
            if (cam == static_cast<int32_t>(kCameraSyncs[n]) && slot_step(0, 0) == cam + 1) released.push_back({static_cast<int32_t>(n), frames});
            if (k283 == static_cast<int32_t>(kKind283Syncs[n]) && slot_step(4, 2) == k283 + 1) released.push_back({static_cast<int32_t>(n), frames});
        }
        if (fade_->count() > fades && fading) ++fades_over_a_fade;
        fades = fade_->count();
    }
    ASSERT_EQ(slot_step(7, 0), 23) << "frames " << frames << "; camera " << slot_step(0, 0) << ", kind 41 " << slot_step(4, 0)
                                   << ", kind 45 " << slot_step(4, 1) << ", kind 283 " << slot_step(4, 2);
    EXPECT_EQ(slot_step(0, 0), 33);
    EXPECT_EQ(slot_step(4, 0), 30);
    EXPECT_EQ(slot_step(4, 1), 23) << "kind 45 rests at 23";
    EXPECT_EQ(slot_step(4, 2), 30);
    EXPECT_GT(restarted_at, 0);
    // Both scripts leave each wait point on one frame.
    for (uint32_t n = 0; n < 5; ++n) {
        std::vector<int> f;
        for (const auto& [point, frame] : released)
            if (point == static_cast<int32_t>(n)) f.push_back(frame);
        ASSERT_EQ(f.size(), 2u) << "wait point " << n;
        EXPECT_LE(std::abs(f[0] - f[1]), 1) << "wait point " << n << ": within a frame (the later arrival's own script leaves a frame on)";
    }
    ASSERT_EQ(message_->count(), 3u);
    EXPECT_EQ(fade_->count(), 2u);
    EXPECT_EQ(fades_over_a_fade, 0);
    EXPECT_EQ(xs.size(), 24u);
    EXPECT_EQ(*xs.begin(), 16);
    EXPECT_EQ(*xs.rbegin(), 108);
    EXPECT_GT(wraps, 0);
    EXPECT_EQ(off_column, 0) << "prop 4 lowered 1.0 every frame, wrapped at -1170.0";
    // Props 2 and 3 shown at 3.0 s, their drops ended below the last placement at -116.0.
    EXPECT_GT(shown_at, 0);
    EXPECT_EQ(mem().u8(prop_part(3) + 0x22), 1u);
    EXPECT_LT(f32(prop(2) + 0x08), -116.0f - 95.0f);
    EXPECT_EQ(f32(prop(2) + 0x08), f32(prop(3) + 0x08)) << "the two drops together";
    // Step 25 placed members 0 and 2 on the restarted clock.
    EXPECT_EQ(f32(root(0) + 0x04), -40.0f);
    EXPECT_EQ(f32(root(2) + 0x04), -38.5f);
    EXPECT_LT(at(8), static_cast<long>(sounds_.size())) << "sound 8 with the closing fade";
    EXPECT_LT(at(102), at(1415)) << "the camera's sounds in order";
    // The cut plays to its end at 25 s of the restarted clock; the director ends the scene and requests its exit.
    ASSERT_GT(frames_until([&] { return director() == 0 || director_state() == v::event_scene_done_state; }, 60 * 20), 0);
    EXPECT_EQ(mem().u8(gs(game::gs::change_pending)), 1u);
    EXPECT_EQ(mem().u16(gs(game::gs::area_number)), kExitArea);
}

}  // namespace scene_112_run_test
