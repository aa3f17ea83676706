// Scene 109 through the game's frame: area 90 entered by start_area as scene
// 109 (the library's scene 9) loads files 25 and 35 by the code-set loader and
// file 100 as the scene module from a synthetic dump; the director runs the
// seventeen scripts from step tables behind file 35's data (test data: the
// camera to actor 0, the lights to actor 1, prop A to actor 2, props B and
// prop scripts 5-10 to actor 3, the cast to actor 4, the fade and the timeline
// to actor 6) frame by frame through the real cast manager, controllers,
// screen overlay and support module, on the test's clock, to the closing fade.
// The lights switch rigs as the camera passes its steps, the overlay shows
// from the end of step 18 through step 21, in 23-24 and 26-28, the props are
// built, hidden, blinked and faded at their times, the cast reaches its
// rests, the fades never start over a running one; at the cut's end the director
// asks for the scene's exit area.
#include <algorithm>
#include <map>

#include "tests/game/scene_109/scene_109_run_fixture.h"

namespace scene_109_run_test {

TEST_F(Scene109Run, TheCutPlaysThroughTheDirectorWithItsLightsOverlayPropsAndCastToTheClosingFade) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 109u);
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2 && slot_step(4, 0) >= 3; }, 30), 0)
        << "set-up: actor 3 " << slot_step(3, 0) << ", member 0 " << slot_step(4, 0);
    // Prop A and the seven props.
    const uint32_t part2 = mem().u32(mem().u32(s109::kActor2Pair) + 0x24);
    ASSERT_NE(part2, 0u);
    EXPECT_EQ(f32(mem().u32(part2 + 0x2C) + 0x18), 2.0f);
    for (uint32_t n = 0; n < 7; ++n) ASSERT_NE(support_record(n), 0u) << n;
    EXPECT_EQ(support_part(7), 0u) << "seven parts";
    EXPECT_EQ(mem().u8(support_part(3) + 0x22), 0u);
    EXPECT_EQ(mem().u8(support_part(4) + 0x22), 0u);
    for (uint32_t n = 4; n <= 6; ++n) EXPECT_EQ(mem().u32(support_record(n) + 0x24) & 0x100, 0x100u) << n;
    EXPECT_NE(mem().u32(support_record(4) + 0x40), 0u) << "kind 1089's image";
    // The cast chain of five under the cast manager.
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 9; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 6u) << "the manager and its five members";

    std::map<int32_t, std::vector<uint32_t>> counts_at, overlay_at;  // by the camera's step
    std::vector<int> image_switches;
    std::vector<uint32_t> alpha5, alpha6;
    uint32_t image = mem().u32(support_record(4) + 0x40);
    bool part4_shown_early = false, part4_shown_late = false;
    size_t fades = fade_->count();
    int fades_over_a_fade = 0, frames = 0;
    int effect_frames = 0;
    while (frames < 60 * 90 && slot_step(6, 0) != 10) {
        const bool fading = mem().u8(sl::director_uses::kFadeByte) != 0;
        frame();
        ++frames;
        if (mem().u32(game::script_library::fx::kCaptureRunning) != 0 && ++effect_frames == 30)
            mem().u32(game::script_library::fx::kCaptureRunning, 0), effect_frames = 0;
        const uint64_t us = scene_us();
        const int32_t cam = slot_step(0, 0);
        counts_at[cam].push_back(mem().u32(sl::lights::kCount));
        overlay_at[cam].push_back(mem().u32(game::script_library::fx::kPairMode));
        const bool shown = mem().u8(support_part(4) + 0x22) != 0;
        if (shown && us < 33'599'998) part4_shown_early = true;
        if (shown && us > 36'700'000) part4_shown_late = true;
        if (mem().u32(support_record(4) + 0x40) != image) image = mem().u32(support_record(4) + 0x40), image_switches.push_back(frames);
        if (us < 4'400'000) alpha5.push_back(mem().u8(support_record(5) + 0x4B));
        if (us > 59'966'664 && us < 64'266'664) alpha6.push_back(mem().u8(support_record(6) + 0x4B));
        if (fade_->count() > fades && fading) ++fades_over_a_fade;
        fades = fade_->count();
    }
    ASSERT_EQ(slot_step(6, 0), 10) << "frames " << frames << " us " << scene_us() << " fade " << slot_step(6, 0) << ", camera " << slot_step(0, 0) << ", member 0 " << slot_step(4, 0);
    EXPECT_GE(scene_us(), 65'366'668u);
    EXPECT_EQ(fade_->count(), 2u) << "the opening and the closing fade";
    ASSERT_EQ(effects_.size(), 2u) << "two framebuffer effects";
    EXPECT_GE(effects_[0], 4'500'000u);
    EXPECT_LT(effects_[0], 4'600'000u);
    EXPECT_GE(effects_[1], 57'366'664u);
    EXPECT_EQ(fades_over_a_fade, 0);
    // The rigs: one white light while the camera is past 18 and not past 21, at 23-24 and 26-28; five otherwise.
    for (int32_t step : {20, 21, 23, 24, 26, 27, 28}) {
        ASSERT_TRUE(counts_at.count(step)) << step;
        EXPECT_EQ(counts_at[step].back(), 1u) << "camera at " << step;
    }
    for (int32_t step : {17, 22, 25, 30}) {
        ASSERT_TRUE(counts_at.count(step)) << step;
        EXPECT_EQ(counts_at[step].back(), 5u) << "camera at " << step;
    }
    // The overlay: shown from step 18's end to 21's, in 23-24 and 26-28.
    for (int32_t step : {19, 20, 21, 23, 24, 26, 27, 28}) {
        ASSERT_TRUE(overlay_at.count(step)) << step;
        EXPECT_EQ(overlay_at[step].back(), 1u) << "shown at " << step;
    }
    for (int32_t step : {22, 25, 29, 30, 31}) {
        ASSERT_TRUE(overlay_at.count(step)) << step;
        EXPECT_EQ(overlay_at[step].front(), 0u) << "hidden at " << step;
    }
    EXPECT_NE(mem().u32(game::script_library::fx::kPairActive), 0u) << "made once at step 18";
    // Support part 4 shown only between 33.6 s and 36.6 s, its image switched on every fourth frame.
    EXPECT_FALSE(part4_shown_early);
    EXPECT_FALSE(part4_shown_late);
    EXPECT_EQ(mem().u8(support_part(4) + 0x22), 0u);
    ASSERT_GE(image_switches.size(), 40u);
    for (size_t i = 1; i < image_switches.size(); ++i) ASSERT_EQ(image_switches[i] - image_switches[i - 1], 4) << i;
    // Part 5 fading out from 255 over its first 4.5 s.
    ASSERT_GT(alpha5.size(), 200u);
    EXPECT_GE(alpha5.front(), 250u);
    EXPECT_TRUE(std::is_sorted(alpha5.rbegin(), alpha5.rend())) << "falling";
    EXPECT_LT(alpha5.back(), 20u);
    // Part 6's second pass from 59.866664 s: in to 255 by the half-time test, out again.
    ASSERT_GT(alpha6.size(), 200u);
    const auto peak = std::max_element(alpha6.begin(), alpha6.end());
    EXPECT_GE(*peak, 250u);
    EXPECT_LT(alpha6.front(), 20u);
    EXPECT_LT(alpha6.back(), 20u);
    EXPECT_TRUE(std::is_sorted(alpha6.begin(), peak)) << "rising to the half";
    EXPECT_TRUE(std::is_sorted(std::make_reverse_iterator(alpha6.end()), std::make_reverse_iterator(peak + 1))) << "falling after";
    const auto at_half = static_cast<size_t>(peak - alpha6.begin());
    EXPECT_NEAR(static_cast<double>(at_half), alpha6.size() / 2.0, 8.0);
    // Members 2 and 4 at their last places.
    EXPECT_EQ(f32(root(4) + 0x04), 2.0f);
    EXPECT_EQ(mem().u16(root(4) + 0x12), 6144u);
    EXPECT_EQ(f32(root(2) + 0x0C), 1.0f) << "[0x801E8D4C]";
    EXPECT_EQ(mem().u32(s109::kMember2Stage), 3u) << "member 2's last step through its three requests";
    // The scripts at their rests.
    EXPECT_EQ(slot_step(0, 0), 32);
    EXPECT_EQ(slot_step(1, 0), 9);
    EXPECT_EQ(slot_step(6, 1), 25);
    const int32_t prop_rests[] = {9, 3, 4, 7, 2, 5, 5};  // props B, prop scripts 5-10 (9 and 10 after both passes)
    for (int s = 0; s <= 6; ++s) EXPECT_EQ(slot_step(3, s), prop_rests[s]) << s;
    EXPECT_EQ(slot_step(4, 4), 4);
    EXPECT_EQ(mem().u32(s109::kMember4Once), 1u);
    EXPECT_EQ(f32(root(1) + 0x04), -6.5f) << "member 1 placed";
    // The cut ends (80 s in the run's data); the director ends the scene and asks for its own exit area.
    ASSERT_GT(frames_until([&] { return director() == 0 || director_state() == v::event_scene_done_state; }, 60 * 20), 0);
    EXPECT_EQ(mem().u8(gs(game::gs::change_pending)), 1u);
    EXPECT_EQ(mem().u16(gs(game::gs::area_number)), kExitArea);
}

}  // namespace scene_109_run_test
