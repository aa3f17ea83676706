// Scene 111 end to end through the game's frame: area 90 entered through
// start_area as scene 111 (the library's scene 11) loads files 25 and 37 by
// the code-set loader and file 100 as the scene module from a synthetic
// dump; the library's director runs the module's scripts from step tables
// behind file 37's data (test data: the camera to actor 0, the lights to 1,
// actor 2's prop to 2, actor 3's prop and its eight part scripts to actor 3's
// slots 0-8, the cast to actor 4's slots 0 and 1, the fade to 6), frame by
// frame through the real cast manager, controllers and support module, on the
// test's clock, to the cut's end and the exit it requests. The effect
// spawners are stand-ins that log their calls.
#include <algorithm>
#include <set>

#include "tests/game/scene_111/scene_111_run_fixture.h"

namespace scene_111_run_test {

TEST_F(Scene111Run, TheCutPlaysThroughTheDirectorLightsPropsCastAndTheFollowPath) {
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 111u);
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 3 && slot_step(4, 0) >= 3 && slot_step(1, 0) == 5; }, 30), 0)
        << "prop " << slot_step(3, 0) << ", kind 41 " << slot_step(4, 0) << ", lights " << slot_step(1, 0);
    EXPECT_EQ(mem().u32(sl::lights::kCount), 3u);
    // Actor 2's prop and actor 3's seven parts.
    const uint32_t part2 = mem().u32(mem().u32(s111::kActor2Pair) + 0x24);
    ASSERT_NE(part2, 0u);
    EXPECT_EQ(mem().u32(mem().u32(part2 + 0x2C) + 0x30), 0x8017AE98u);
    for (uint32_t n = 0; n < 7; ++n) ASSERT_NE(support_record(n), 0u) << n;
    EXPECT_EQ(support_part(7), 0u) << "seven parts";
    EXPECT_EQ(mem().u32(support_record(3) + 0x30), 0xC01D9040u);
    EXPECT_EQ(mem().u32(support_record(6) + 0x30), 0xC01DA198u);
    EXPECT_EQ(mem().u16(support_record(4) + 0x12), 0x800u);
    EXPECT_EQ(f32(support_record(4) + 0x08), 97.0f);
    const auto at = [&](uint32_t id) { return std::find(sounds_.begin(), sounds_.end(), id) - sounds_.begin(); };
    EXPECT_LT(at(1718), at(585)) << "the build's sound, then the timer's";
    // The tracked effects: thirteen on one frame, once.
    EXPECT_EQ(tracked_->count(), 13u);
    // Two members under the cast manager.
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 8; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 3u) << "the manager and its two members";

    std::set<int> xs;
    int sweep_gaps_off = 0, armed_at = -1, path_from = -1, glow_changes = 0, fades_over_a_fade = 0;
    int8_t last_x = light0_x();
    uint32_t last_grey = mem().u8(support_record(6) + 0x48);
    float reference[3] = {};
    size_t fades = fade_->count();
    while (frames_ < 60 * 40 && !(slot_step(0, 0) == 17 && slot_step(4, 0) == 19 && slot_step(4, 1) == 9 && slot_step(6, 0) == 5)) {
        const int32_t camera_was = slot_step(0, 0), stage_was = static_cast<int32_t>(mem().u32(s111::kFollowStage));
        const bool fading = mem().u8(sl::director_uses::kFadeByte) != 0;
        float before[3] = {};
        for (uint32_t c = 0; c < 3 && root(0) != 0; ++c) before[c] = f32(root(0) + 0x04 + 4 * c);
        frame();
        ++frames_;
        const int8_t x = light0_x();
        xs.insert(x);
        if (x != last_x + 4 && !(last_x == 108 && x == 16)) ++sweep_gaps_off;
        last_x = x;
        if (mem().u8(support_record(6) + 0x48) != last_grey) ++glow_changes, last_grey = mem().u8(support_record(6) + 0x48);
        if (camera_was == 15 && stage_was == 0 && mem().u32(s111::kFollowStage) == 1) {
            armed_at = frames_;
            std::copy(before, before + 3, reference);  // where member 0 stood when the camera ran
            EXPECT_GE(slot_step(3, 2), 2) << "armed once actor 3's slot 2 reaches step 2";
        }
        if (camera_was == 15 && stage_was == 1 && path_from < 0) path_from = frames_;
        if (fade_->count() > fades && fading) ++fades_over_a_fade;
        fades = fade_->count();
    }
    ASSERT_EQ(slot_step(0, 0), 17) << "frames " << frames_ << "; camera " << slot_step(0, 0) << ", kind 41 " << slot_step(4, 0)
                                   << ", kind 45 " << slot_step(4, 1) << ", fade " << slot_step(6, 0);
    EXPECT_EQ(slot_step(4, 0), 19);
    EXPECT_EQ(slot_step(4, 1), 9);
    EXPECT_EQ(slot_step(6, 0), 5);
    EXPECT_GE(scene_us(), 28'800'001u) << "the lift and the rise end at 28,800,001 us";
    // The sweep: every frame by 4, 16 after 108, never 112.
    EXPECT_EQ(sweep_gaps_off, 0);
    EXPECT_EQ(xs.size(), 24u);
    EXPECT_EQ(*xs.begin(), 16);
    EXPECT_EQ(*xs.rbegin(), 108);
    // The follow path: armed on one frame, run from the next, about the member's place then.
    ASSERT_GT(armed_at, 0);
    EXPECT_EQ(path_from, armed_at + 1);
    EXPECT_EQ(f32(s111::kFollowBlock + 0x50), reference[0]);
    EXPECT_EQ(f32(s111::kFollowBlock + 0x54), reference[1] + 16.5f);
    EXPECT_EQ(f32(s111::kFollowBlock + 0x58), reference[2]);
    EXPECT_EQ(f32(s111::kFollowBlock + 0x28), 45.5f - 20.0f) << "eye end z offset: 45.5 - [0x801E6D2C]";
    // Part 0 slid to near -5.0 (never set to it), part 1 to near 20.0; parts 2 and 3 risen together.
    EXPECT_GT(f32(support_record(0) + 0x04), -5.1f);
    EXPECT_LT(f32(support_record(0) + 0x04), -5.0f);
    EXPECT_GT(f32(support_record(1) + 0x04), 20.0f);
    EXPECT_LT(f32(support_record(1) + 0x04), 20.1f);
    EXPECT_GT(f32(support_record(2) + 0x08), 9.0f + 120.0f);
    EXPECT_LT(f32(support_record(2) + 0x08), 9.0f + 121.0f);
    EXPECT_EQ(f32(support_record(2) + 0x08), f32(support_record(3) + 0x08));
    EXPECT_EQ(f32(support_record(4) + 0x08), 97.0f) << "parts 4 and 5 keep their place";
    EXPECT_GT(glow_changes, 60 * 20) << "part 6 glows every frame";
    // Member 0 risen from its start; member 1 lifted; the fades; the effect models.
    EXPECT_GT(f32(root(0) + 0x08), f32(s111::kKind41Start) + 100.0f) << "the rise from actor 0's step 12 to 28,800,001 us";
    EXPECT_GT(f32(root(1) + 0x08), f32(s111::kKind45Start) + 120.0f);
    EXPECT_EQ(fade_->count(), 2u);
    EXPECT_EQ(fades_over_a_fade, 0);
    ASSERT_EQ(model_us_.size(), 2u);
    EXPECT_GE(model_us_[0], 15'700'000u);
    EXPECT_LT(model_us_[0], 15'700'000u + kFrameUs);
    EXPECT_GE(model_us_[1], 18'800'001u);
    EXPECT_EQ(sounds_.end() - std::find(sounds_.begin(), sounds_.end(), 8), 1) << "sound 8 last, with the closing fade";
    // The cut plays to its end at 31 s; the director ends the scene and requests its exit area.
    ASSERT_GT(frames_until([&] { return director() == 0 || director_state() == v::event_scene_done_state; }, 60 * 5), 0);
    EXPECT_EQ(mem().u8(gs(game::gs::change_pending)), 1u);
    EXPECT_EQ(mem().u16(gs(game::gs::area_number)), kExitArea);
}

}  // namespace scene_111_run_test
