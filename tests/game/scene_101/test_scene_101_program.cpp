// Scene 101's cut 1 end to end through the game's frame: the area entered
// through start_area loads files 25 and 27 by the code-set loader and file 100
// as the scene module from a synthetic dump; the library's director runs cut
// 1's twenty scripts from the step tables in file 27's data (camera actor 0,
// lights 1, stages 2 and 3 with the nine set pieces in actor 3's slots 1-9,
// cast and members 4, fades 6, conductor 7) frame by frame; the run restarts
// the scene clock when the camera reaches its steps 16 and 33, as a timed
// script phase would. The cut plays to the conductor's rest step: lights,
// stages, the chain of five, the meeting points passing in one frame, the
// motions and the fall of the set with member 0.
#include "tests/game/scene_101/scene_101_fixture.h"

namespace scene_101_run_test {

TEST_F(Scene101Run, CutOnePlaysThroughTheDirectorToTheConductorsRest) {
    // Actor 2's part template gives a full state record (a model part).
    ASSERT_NO_FATAL_FAILURE(enter_scene([&] { mem().words(s101::kFullPart, {0x51, 10, (1u << 16) | 6, kLightParams}); }));
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 101u);
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2 && slot_step(4, 0) >= 2; }, 10), 0);
    // Actor 3's ten parts as the stage's table gives them; the scene lights.
    uint32_t count = 0;
    for (uint32_t p = mem().u32(mem().u32(s101::kActor3Pair) + 0x24); p != 0; p = mem().u32(p + 0x10)) ++count;
    EXPECT_EQ(count, 10u);
    ASSERT_NE(piece(8), 0u);
    EXPECT_EQ(f32(piece(8) + 4), 5120.0f);
    EXPECT_EQ(mem().u32(piece(7) + 0x30), 0xC01D9110u);
    EXPECT_EQ(f32(piece(9) + 0xC), 43.0f);
    // Actor 2's one part with its full state record.
    const uint32_t stage2 = mem().u32(mem().u32(s101::kActor2Pair) + 0x24);
    ASSERT_NE(stage2, 0u);
    const uint32_t record2 = mem().u32(stage2 + 0x2C);
    ASSERT_NE(record2, 0u);
    EXPECT_EQ(mem().u32(record2 + 0x30), 0x8017AE98u);
    EXPECT_EQ(f32(record2 + 0x1C), 1.0f) << "F(0x801F5800)";
    EXPECT_EQ(mem().u32(sl::lights::kCount), 1u) << "one light on the lights script's steps 1 and 2";
    // The chain of five under the cast manager.
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 8; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 6u) << "the manager and its five members";
    // The conductor waits for 5.5 s, then meets its partners: at every wait
    // test each gated script passes its gate in the conductor's frame, or one
    // frame apart where the object pass runs that script's actor after the
    // conductor's (the cast manager's actor 4) or it reached its gate late.
    bool restarted16 = false, restarted33 = false;
    const auto restart = [&] {
        if (!restarted16 && slot_step(0, 0) == 16) restarted16 = true, run(v::scene_clock_reset);
        if (!restarted33 && slot_step(0, 0) == 33) restarted33 = true, run(v::scene_clock_reset);
    };
    const auto by_test = gates_by_test();
    const int32_t tests[] = {4, 6, 10, 14, 17, 22, 27, 30, 35, 38, 43, 46, 51, 54, 57, 62, 65, 70, 72, 77, 80, 83, 86, 91, 96, 101,
                             111, 116, 119, 124, 127, 132};
    std::map<int32_t, int> conductor_passed;                       // wait test -> frame
    std::map<std::tuple<uint32_t, uint32_t, uint32_t>, int> gate_passed;  // gate -> frame
    int walking = 0, frames = 0;
    for (; frames < 60 * 600 && slot_step(7, 0) != 136; ++frames) {
        restart();
        // Member 1's walk carries it past its z limits (the synthetic model has no root motion).
        if (slot_step(4, 1) == 33 && ++walking == 40) mem().f32(root(1) + 0x0C, 25.0f);
        const int32_t conductor = slot_step(7, 0);
        std::map<std::pair<uint32_t, uint32_t>, int32_t> was;
        for (const auto& gs : by_test)
            for (const Gate& g : gs) was[{g.actor, g.slot}] = slot_step(static_cast<int>(g.actor), static_cast<int>(g.slot));
        frame();
        if (slot_step(7, 0) == conductor + 1) conductor_passed[conductor] = frames;
        for (const auto& gs : by_test)
            for (const Gate& g : gs)
                if (was[{g.actor, g.slot}] == static_cast<int32_t>(g.step) &&
                    slot_step(static_cast<int>(g.actor), static_cast<int>(g.slot)) == static_cast<int32_t>(g.step) + 1)
                    gate_passed[{g.actor, g.slot, g.step}] = frames;
    }
    ASSERT_EQ(slot_step(7, 0), 136) << "frames " << frames << "; camera " << slot_step(0, 0) << ", members " << slot_step(4, 1) << " "
                                    << slot_step(4, 2) << " " << slot_step(4, 3) << ", fades " << slot_step(6, 0);
    int together = 0;
    for (size_t i = 0; i < by_test.size(); ++i) {
        ASSERT_TRUE(conductor_passed.count(tests[i])) << tests[i];
        for (const Gate& g : by_test[i]) {
            const auto it = gate_passed.find({g.actor, g.slot, g.step});
            ASSERT_NE(it, gate_passed.end()) << "actor " << g.actor << " slot " << g.slot << " step " << g.step;
            const int d = it->second - conductor_passed[tests[i]];
            EXPECT_TRUE(d >= -1 && d <= 1) << "wait test " << tests[i] << ": actor " << g.actor << " slot " << g.slot << " " << d;
            together += d == 0;
        }
    }
    EXPECT_GT(together, 10) << "meetings passed in one frame";
    // Two lights from the lights script's step 3.
    EXPECT_EQ(mem().u32(sl::lights::kCount), 2u);
    EXPECT_EQ(slot_step(1, 0), 9) << "the lights rest";
    // The fades: in at 1.5 s, out at 5.5 s, in after the conductor's step 4 (the stand-in sees each start).
    ASSERT_GE(fade_->count(), 3u);
    ASSERT_EQ(message_->count(), 18u);
    EXPECT_EQ(message_->calls()[0].a[0], 0x801F1F40u);
    EXPECT_EQ(message_->calls()[17].a[0], 0x801F3340u) << "file 27's texts in order";
    EXPECT_EQ(slot_step(4, 4), 14) << "member 4 rests";
    // On the restarted clock the camera's sequence and the set pieces' motions run; from 26 s the set falls.
    ASSERT_GT(frames_until([&] { return slot_step(3, 1) == 12 && slot_step(0, 0) >= 41; }, 60 * 60), 0);
    EXPECT_EQ(slot_step(3, 3), 10) << "part 3 rests";
    EXPECT_GT(f32(piece(3) + 4), 7.5f) << "slid towards 8.0";
    EXPECT_LT(f32(piece(3) + 4), 8.0f) << "never snapped to its end";
    const int16_t h5 = static_cast<int16_t>(mem().u16(piece(5) + 0x12));
    EXPECT_GT(h5, 4000);
    EXPECT_LT(h5, 4096);
    const float fall1 = f32(piece(1) + 8), fall0 = f32(piece(0) + 8);
    EXPECT_LT(fall1, -20.0f) << "part 1 fell with the set";
    EXPECT_FLOAT_EQ(fall1, fall0) << "the same distance from the same height";
    ASSERT_NE(root(0), 0u);
    EXPECT_EQ(slot_step(4, 0), 20);
    // Member 0 fell by the set's distance from where it stood at 26 s.
    const float d_set = fall0 - f32(s101::kPart0FallBase), d_member = f32(root(0) + 8) - f32(s101::kMember0FallBase);
    EXPECT_LT(d_set, -20.0f);
    EXPECT_EQ(d_member, d_set);
    EXPECT_EQ(slot_step(7, 0), 136) << "the conductor rests";
    // The cover at 30 s of the restarted clock: the last of six fades, the script at rest.
    ASSERT_GT(frames_until([&] { return slot_step(6, 0) == 20; }, 60 * 40), 0);
    EXPECT_EQ(fade_->count(), 6u);
    EXPECT_GE(scene_us(), 30'000'000u);
}

}  // namespace scene_101_run_test
