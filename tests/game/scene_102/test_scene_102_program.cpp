// Scene 102's cut 1 end to end through the game's frame: the area entered
// through start_area loads files 25 and 28 by the code-set loader and file 100
// as the scene module from a synthetic dump; the library's director runs cut
// 1's nineteen scripts from the step tables in file 28's data frame by frame
// (camera actor 0, lights 1, stages 2 and 3 with the five waiting scripts in
// actor 3's slots 1-5, cast and members 4, fades and sound 6, conductor 7).
// The cut plays to the conductor's rest step: the stages, the chain of seven,
// every meeting point passing within a frame, members parked until their cue,
// the walks, fades, slide and sounds, and the closing fade at step 167.
#include "tests/game/scene_102/scene_102_fixture.h"

namespace scene_102_run_test {

TEST_F(Scene102Run, CutOnePlaysThroughTheDirectorToTheConductorsRest) {
    ASSERT_NO_FATAL_FAILURE(enter_scene([&] { mem().words(s102::kFullPart, {0x51, 10, (1u << 16) | 6, kLightParams}); }));
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 102u);
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2 && slot_step(4, 0) >= 2; }, 10), 0);
    // Actor 3's six pieces in creation order; actor 2's one piece; one light.
    uint32_t count = 0;
    for (uint32_t p = mem().u32(mem().u32(s102::kActor3Pair) + 0x24); p != 0; p = mem().u32(p + 0x10)) ++count;
    EXPECT_EQ(count, 6u);
    ASSERT_NE(piece(5), 0u);
    EXPECT_EQ(f32(piece(2) + 4), -58.0f);
    EXPECT_EQ(f32(piece(3) + 0xC), -29.0f);
    EXPECT_EQ(mem().u32(piece(4) + 0x30), 0xC01D9110u);
    const uint32_t stage1 = mem().u32(mem().u32(s102::kActor2Pair) + 0x24);
    ASSERT_NE(stage1, 0u);
    EXPECT_EQ(mem().u32(mem().u32(stage1 + 0x2C) + 0x30), 0x8017AE98u);
    EXPECT_EQ(mem().u32(sl::lights::kCount), 1u);
    // The chain of seven under the cast manager.
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 10; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 8u) << "the manager and its seven members";
    ASSERT_GT(frames_until([&] { return root(6) != 0 && slot_step(4, 6) >= 2 && slot_step(4, 2) >= 2; }, 30), 0);
    EXPECT_EQ(f32(root(2) + 4), 5120.0f) << "member 2 parked";
    ASSERT_GT(frames_until([&] { return slot_step(3, 5) == 3; }, 5), 0);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(slot_step(3, n), 3) << "waiting script " << n << " rests";

    const auto all = gates();
    int walking = 0;
    float member2_x_before_67 = 0.0f;
    const Played p = play(all, 168, 60 * 900, [&] {
        // Member 1's walk carries it past its limit (the synthetic model has no root motion).
        if (slot_step(4, 1) == 15 && ++walking == 40) mem().f32(root(1) + 0x0C, -25.0f);
        if (slot_step(7, 0) == 66) member2_x_before_67 = f32(root(2) + 4);
    });
    ASSERT_EQ(slot_step(7, 0), 168) << "frames " << p.frames << "; camera " << slot_step(0, 0) << ", cast " << slot_step(4, 0)
                                    << ", members " << slot_step(4, 1) << " " << slot_step(4, 2) << " " << slot_step(4, 5) << " "
                                    << slot_step(4, 6) << ", fades " << slot_step(6, 0);
    // Every meeting point: each gate passes within a frame of the conductor's wait test.
    ASSERT_EQ(all.size(), 88u);
    EXPECT_GT(check_meetings(p, seen<&s102::cut1_conductor_script>(), all), 30) << "meetings passed in one frame";
    EXPECT_GT(p.frames, 60 * 10) << "the messages, walks, fades and slide take their time";
    // Members parked until the conductor's step 67, then at the pieces' x.
    EXPECT_EQ(member2_x_before_67, 5120.0f);
    EXPECT_EQ(f32(root(2) + 4), -79.0f);
    EXPECT_EQ(f32(root(3) + 4), -58.0f);
    EXPECT_EQ(f32(root(4) + 4), -100.0f);
    EXPECT_EQ(f32(root(4) + 0xC), -29.0f);
    // Member 0 walked toward -z (at most 33 units in 2 s), member 1 back at its z of step 29.
    EXPECT_LT(f32(root(0) + 0xC), 60.0f);
    EXPECT_GT(f32(root(0) + 0xC), 27.0f);
    EXPECT_EQ(slot_step(4, 0), 9);
    EXPECT_EQ(f32(root(1) + 0xC), 5.0f);
    EXPECT_EQ(slot_step(4, 1), 61) << "member 1 rests, past its gate keyed on the conductor's 165";
    // Member 6 slid towards 9.0 and was left short of it; members 5 and 6 at rest.
    EXPECT_GT(f32(root(6) + 4), 8.5f);
    EXPECT_LT(f32(root(6) + 4), 9.0f);
    EXPECT_EQ(f32(root(5) + 4), -9.0f);
    EXPECT_EQ(slot_step(4, 5), 11);
    EXPECT_EQ(slot_step(4, 6), 14);
    // Fifteen messages in order; the fades one after another; the light turned to (0, 100, 0).
    ASSERT_EQ(message_->count(), 15u);
    EXPECT_EQ(message_->calls()[0].a[0], 0x80201140u);
    EXPECT_EQ(message_->calls()[14].a[0], 0x80202870u) << "file 28's texts in order";
    EXPECT_EQ(p.overlaps, 0) << "no fade started over a running one";
    EXPECT_EQ(slot_step(1, 0), 9) << "the lights rest";
    EXPECT_EQ(slot_step(0, 0), 44) << "the camera rests";
    // The closing fade with sound 8 once the conductor reached 167.
    ASSERT_GT(frames_until([&] { return slot_step(6, 0) == 30; }, 60 * 5), 0);
    EXPECT_EQ(fade_->count(), 8u);
    EXPECT_EQ(slot_step(6, 1), 7) << "the sound script rests";
    const auto has = [&](uint32_t id) { return std::find(sounds_.begin(), sounds_.end(), id) != sounds_.end(); };
    for (uint32_t id : {113u, 369u, 8u}) EXPECT_TRUE(has(id)) << id;
    const auto at = [&](uint32_t id) { return std::find(sounds_.begin(), sounds_.end(), id) - sounds_.begin(); };
    EXPECT_LT(at(113), at(369));
    EXPECT_LT(at(369), at(8));
}

}  // namespace scene_102_run_test
