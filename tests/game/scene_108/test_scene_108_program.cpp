// Scene 108 end to end through the game's frame: area 90 entered through
// start_area as scene 108 loads files 25 and 34 by the code-set loader and
// file 100 as the scene module from a synthetic dump; the library's director
// runs the sixteen scripts from the step tables in file 34's data frame by
// frame through the real cast manager, controllers and support module, to the
// message script's rest; the run restarts the scene clock when the message
// script has passed its step 48, as a time-driven script phase would. The
// set-up builds the lights, actor 2's part and the ten support parts (the
// template words left changed); the cast chain of three stands; every
// rendezvous of the twelve exchanges passes together; the six messages open
// in order; the camera rides with the kind-48 actor without turning and holds
// the Parts' positions at the restarted clock's times; the parts slide and
// snap; the fades never start over a running one; the three sounds play.
#include <algorithm>

#include "tests/game/scene_108/scene_108_fixture.h"

namespace scene_108_run_test {

TEST_F(Scene108Run, TheCutPlaysThroughTheDirectorToTheMessageScriptsRest) {
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 108u);
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2 && slot_step(4, 0) >= 3; }, 30), 0)
        << "set-up: actor 3 " << slot_step(3, 0) << ", kind 41 " << slot_step(4, 0);
    // The lights, actor 2's part and the ten support parts.
    EXPECT_EQ(mem().u32(sl::lights::kCount), 2u);
    const uint32_t part2 = mem().u32(mem().u32(s108::kActor2Pair) + 0x24);
    ASSERT_NE(part2, 0u);
    const uint32_t record2 = mem().u32(part2 + 0x2C);
    ASSERT_NE(record2, 0u);
    EXPECT_EQ(mem().u32(record2 + 0x24), 19u);
    EXPECT_EQ(mem().u32(record2 + 0x30), 0x8017AF38u);
    EXPECT_EQ(mem().u8(record2 + 0x4F), 173u);
    for (uint32_t n = 0; n < 10; ++n) ASSERT_NE(support_record(n), 0u) << n;
    EXPECT_EQ(support_part(10), 0u) << "ten parts";
    EXPECT_EQ(f32(support_record(0) + 0x04), -42.0f);
    EXPECT_EQ(f32(support_record(0) + 0x0C), 272.0f);
    EXPECT_EQ(f32(support_record(2) + 0x08), -470.0f);
    for (uint32_t n = 6; n < 10; ++n) EXPECT_EQ(mem().u8(support_part(n) + 0x22), 0u) << "hidden " << n;
    EXPECT_EQ(mem().u32(support_record(8) + 0x30), 0xC017B710u);
    EXPECT_EQ(mem().u32(s108::kSupportA + 4), 0x80000B00u);
    EXPECT_EQ(mem().u32(s108::kSupportC + 4), 0x80000A00u);
    // The chain of three under the cast manager, the kind-41 actor placed.
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 8; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 4u) << "the manager and its three members";
    ASSERT_NE(root(0), 0u);
    EXPECT_EQ(f32(root(0) + 0x08), -470.0f);

    size_t fades = fade_->count();
    int fades_over_a_fade = 0, walking27 = 0, restarted_at = -1;
    bool turned_rigidly = true, ride_left_still = false;
    for (; frames_ < 60 * 600 && slot_step(7, 0) != 51;) {
        if (restarted_at < 0 && slot_step(7, 0) > 48) restarted_at = frames_, run(v::scene_clock_reset);
        // The kind-48 actor's second walk carries it past -240.0 (the synthetic model has no root motion).
        if (slot_step(4, 1) == 27 && root(1) != 0 && ++walking27 == 30) mem().f32(root(1) + 0x04, -241.0f);
        const bool fading = mem().u8(sl::director_uses::kFadeByte) != 0;
        const int32_t camera_was = slot_step(0, 0);
        const float ex = camera(0x30), lx = camera(0x3C), ez = camera(0x38), lz = camera(0x44);
        watched_frame();
        if (camera_was == 14 && slot_step(0, 0) == 14 && (camera(0x30) - camera(0x3C) != ex - lx || camera(0x38) - camera(0x44) != ez - lz))
            turned_rigidly = false;
        if (camera_was == 14 && slot_step(0, 0) == 15) ride_left_still = camera(0x30) == ex && camera(0x38) == ez;
        if (fade_->count() > fades && fading) ++fades_over_a_fade;
        fades = fade_->count();
    }
    ASSERT_EQ(slot_step(7, 0), 51) << "frames " << frames_ << "; camera " << slot_step(0, 0) << ", kind 41 " << slot_step(4, 0)
                                   << ", kind 48 " << slot_step(4, 1) << ", kind 87 " << slot_step(4, 2);
    EXPECT_GE(expect_rendezvous(exchanges()), 10) << "rendezvous passed in one frame";
    ASSERT_EQ(message_->count(), 6u);
    const uint32_t texts[] = {0x801E8460, 0x801E85D4, 0x801E865C, 0x801E86EC, 0x801E8778, 0x801E89B8};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(message_->calls()[i].a[0], texts[i]) << i;
    EXPECT_TRUE(turned_rigidly) << "eye and look-at moved by one vector";
    EXPECT_TRUE(ride_left_still) << "the frame the ride ends moves nothing";
    EXPECT_GE(walking27, 30);
    EXPECT_GT(restarted_at, 0);
    EXPECT_GT(frames_, 60 * 5) << "nothing meets before the kind-48 actor's walk at 5.0 s";

    // On the restarted clock: the camera's cuts at 13.6 s and 18.6 s, its rest after 20.6 s.
    ASSERT_GT(frames_until([&] { return slot_step(0, 0) == 28; }, 60 * 30), 0) << "camera " << slot_step(0, 0);
    EXPECT_GE(scene_us(), 13'600'000u);
    EXPECT_EQ(camera(0x30), 65.0f) << "[0x801E94C4]";
    EXPECT_EQ(camera(0x38), 294.1f);
    ASSERT_GT(frames_until([&] { return slot_step(0, 0) == 32; }, 60 * 30), 0) << "camera " << slot_step(0, 0);
    EXPECT_EQ(camera(0x34), -466.0f);
    EXPECT_EQ(camera(0x38), 364.0f);
    // The second fade by 22.6 s, neither over a running one; the three sounds in order.
    ASSERT_GT(frames_until([&] { return slot_step(6, 0) == 9; }, 60 * 30), 0) << "fades " << slot_step(6, 0);
    EXPECT_EQ(fade_->count(), 2u);
    EXPECT_EQ(fades_over_a_fade, 0);
    EXPECT_EQ(slot_step(6, 1), 7);
    const auto at = [&](uint32_t id) { return std::find(sounds_.begin(), sounds_.end(), id) - sounds_.begin(); };
    EXPECT_LT(at(433), at(434));
    EXPECT_LT(at(434), at(435));
    EXPECT_LT(at(435), static_cast<long>(sounds_.size()));
    // The part motion scripts rest; part 1 at its snap, part 5 slid.
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(slot_step(3, s), 10) << s;
    EXPECT_EQ(slot_step(3, 6), 5);
    EXPECT_EQ(f32(support_record(1) + 0x04), -33.0f);
    EXPECT_EQ(f32(support_record(1) + 0x0C), 44.0f);
    EXPECT_NE(f32(support_record(5) + 0x04), 1.0f);
    // The cast at its rests; the kind-48 actor placed by step 30 and its second loop left running.
    EXPECT_EQ(slot_step(4, 1), 38);
    EXPECT_EQ(f32(root(1) + 0x04), -260.0f) << "[0x801E96CC]";
    EXPECT_NE(mem().u32(0x801DADE4), 0u) << "the second loop's flag";
    ASSERT_GT(frames_until([&] { return slot_step(4, 0) == 39 && slot_step(4, 2) == 40; }, 60 * 60), 0)
        << "kind 41 " << slot_step(4, 0) << ", kind 87 " << slot_step(4, 2);
}

}  // namespace scene_108_run_test
