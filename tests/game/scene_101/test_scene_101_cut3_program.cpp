// Scene 101's cut 3 through the director: a one-second first cut, then cut
// 3's scripts (camera actor 0, lights 1, stage A actor 2, stage B and seven
// gated scripts actor 3 slots 0-7, the cast, member 1, the kind-50 member and
// member 3 actor 4 slots 0-3, fades 6, the conductor 7). The conductor's
// triples name the camera, the kind-50 member and the fades at their gates.
// Played to the conductor's rest: every meeting passes with the conductor;
// the set and the cast stand at x 5120.0 but the kind-50 member, which turns,
// walks to x 31.5 with its footsteps and plays its animations to its rest;
// the fades in at 1 s and out after the step 56, never one over another.
#include <cmath>

#include "game/scene_101/cut3_camera.h"
#include "game/scene_101/cut3_conductor.h"
#include "game/scene_101/cut3_member2.h"
#include "game/scene_101/cut3_member3_fade.h"
#include "game/scene_101/cut3_stage.h"
#include "tests/game/scene_101/scene_101_fixture.h"

namespace scene_101_run_test {

class Scene101CutThreeRun : public Scene101Run {
protected:
    Scene101CutThreeRun() {
        using event_scene_test::step_table;
        cuts_ = {{},
                 {{0, {step_table<&s101::cut3_camera_script>()}},
                  {1, {step_table<&s101::cut3_light_script>()}},
                  {2, {step_table<&s101::cut3_stage_a_script>()}},
                  {3, {step_table<&s101::cut3_stage_b_script>(), step_table<&s101::cut3_gated1_script>(),
                       step_table<&s101::cut3_gated2_script>(), step_table<&s101::cut3_gated3_script>(),
                       step_table<&s101::cut3_gated4_script>(), step_table<&s101::cut3_gated5_script>(),
                       step_table<&s101::cut3_gated6_script>(), step_table<&s101::cut3_gated7_script>()}},
                  {4, {step_table<&s101::cut3_cast_script>(), step_table<&s101::cut3_member1_script>(),
                       step_table<&s101::cut3_member2_script>(), step_table<&s101::cut3_member3_script>()}},
                  {6, {step_table<&s101::cut3_fade_script>()}},
                  {7, {step_table<&s101::cut3_conductor_script>()}}}};
        cut_end_us_ = {1'000'000, 900'000'000};
    }

    // The gates on the conductor (actor, slot, gate step) by wait test.
    static constexpr Meet kMeets[] = {{3, {4, 2, 3}},   {8, {4, 2, 6}},   {11, {0, 0, 1}},  {11, {4, 2, 7}},  {14, {0, 0, 3}},
                                      {14, {4, 2, 10}}, {17, {4, 2, 11}}, {22, {4, 2, 14}}, {27, {4, 2, 17}}, {30, {4, 2, 20}},
                                      {35, {4, 2, 23}}, {40, {0, 0, 4}},  {40, {4, 2, 24}}, {45, {0, 0, 6}},  {45, {4, 2, 27}},
                                      {48, {4, 2, 28}}, {53, {4, 2, 31}}, {56, {0, 0, 7}},  {56, {6, 0, 2}},  {59, {0, 0, 10}},
                                      {59, {6, 0, 5}}};
    void SetUp() override {
        Scene101Run::SetUp();
        plant_asset_kind(132);  // the eighth piece's kind
        log_point_sounds();
    }
    void add_to_dump(FileBytes& f25, FileBytes& f27) override {
        Scene101Run::add_to_dump(f25, f27);
        // The 22 triples, list by list (wait tests 3 ... 59), the rest stage B at rest.
        const std::pair<int32_t, uint32_t> lists[] = {{3, 1},  {8, 1},  {11, 2}, {14, 2}, {17, 1}, {22, 1}, {27, 1}, {30, 1},
                                                      {35, 1}, {40, 2}, {45, 2}, {48, 1}, {53, 1}, {56, 3}, {59, 2}};
        uint32_t at = 0x801F4978;
        for (const auto& [test, n] : lists) {
            uint32_t k = 0;
            for (const Meet& m : kMeets)
                if (m.test == test) f27.words(at + 12 * k++, {m.gate.actor, m.gate.slot, m.gate.step});
            for (; k < n; ++k) f27.words(at + 12 * k, {3, 0, 3});
            at += 12 * n;
        }
        EXPECT_EQ(at, 0x801F4978u + 264u);
        for (uint32_t a = 0x801F5948; a <= 0x801F5984; a += 4) f27.single(a, 5.0f);
        f27.single(0x801F5988, 1.5f);   // actor 2's piece's scale
        f27.single(0x801F598C, -20.0f); // members 0 and 1's z
        f27.single(0x801F5990, -24.0f);
        f27.single(0x801F59B4, 5121.0f); // member 3's x
        f27.single(0x801F5994, 1.5f);    // the kind-50 member's first x
        f27.single(0x801F5998, -30.0f);  // the walk's z
        f27.single(0x801F599C, 0.8f);    // the footsteps' volume
    }
};

TEST_F(Scene101CutThreeRun, CutThreePlaysThroughTheDirectorToTheConductorsRest) {
    ASSERT_NO_FATAL_FAILURE(enter_scene([&] { mem().words(s101::kFullPart, {0x51, 10, (1u << 16) | 6, kLightParams}); }));
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2 && slot_step(4, 0) >= 2; }, 120), 0);
    uint32_t count = 0;
    for (uint32_t p = mem().u32(mem().u32(s101::kActor3Pair) + 0x24); p != 0; p = mem().u32(p + 0x10)) ++count;
    EXPECT_EQ(count, 8u);
    for (uint32_t k = 0; k < 8; ++k) EXPECT_EQ(f32(piece(k) + 4), 5120.0f) << "piece " << k;
    const uint32_t stage2 = mem().u32(mem().u32(s101::kActor2Pair) + 0x24);
    ASSERT_NE(stage2, 0u);
    EXPECT_EQ(f32(mem().u32(stage2 + 0x2C) + 0x18), 1.5f);
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 8; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 5u) << "the manager and its four members";

    CutRun run;
    // The kind-50 member: its heading at the turn's start and end, where the walk ends, the frames its walk animation stands at 20.
    int16_t turned_from = 0, turned_to = 0;
    float walked_x = 0.0f, walked_z = 0.0f;
    int walk_frames = 0, footstep_frames = 0;
    while (run.frames < 60 * 600 && slot_step(7, 0) != 62) {
        const int32_t member = slot_step(4, 2), q = static_cast<int32_t>(mem().u32(s101::kCut3Member2Q));
        if (member == 9 && q == 2) {
            // Two frames at position 20, then one at 21: a footstep on each of the two.
            const int k = walk_frames++ % 3;
            animation_at(2, 0x01680003, k < 2 ? 20 : 21);
            footstep_frames += k < 2 ? 1 : 0;
        }
        frame(run, kMeets);
        if (member == 8 && slot_step(4, 2) == 9) turned_from = static_cast<int16_t>(mem().u16(root(2) + 0x12));
        if (member == 9 && q == 0 && mem().u32(s101::kCut3Member2Q) == 1) turned_to = static_cast<int16_t>(mem().u16(root(2) + 0x12));
        if (member == 9 && slot_step(4, 2) == 10) walked_x = f32(root(2) + 4), walked_z = f32(root(2) + 0xC);
    }
    ASSERT_EQ(slot_step(7, 0), 62) << "frames " << run.frames << "; camera " << slot_step(0, 0) << ", member 3 " << slot_step(4, 3)
                                   << ", fades " << slot_step(6, 0);
    expect_meetings(run, kMeets);
    EXPECT_EQ(message_->count(), 8u);
    EXPECT_EQ(message_->calls()[0].a[0], 0x801F33A0u);
    EXPECT_EQ(message_->calls()[7].a[0], 0x801F38E4u);
    // The camera rests after the path; the lights rest; the gated scripts and the cast rest.
    EXPECT_EQ(slot_step(0, 0), 12);
    EXPECT_EQ(slot_step(1, 0), 6);
    for (int s = 1; s <= 7; ++s) EXPECT_EQ(slot_step(3, s), 2) << "gated script " << s;
    EXPECT_EQ(slot_step(4, 1), 3) << "member 1 rests";
    EXPECT_EQ(slot_step(4, 3), 7) << "member 3 rests";
    EXPECT_EQ(slot_step(4, 2), 33) << "the kind-50 member rests";
    ASSERT_NE(root(0), 0u);
    EXPECT_EQ(f32(root(0) + 4), 5120.0f);
    EXPECT_EQ(mem().u16(root(0) + 0x12), 4096u);
    ASSERT_NE(root(1), 0u);
    EXPECT_EQ(f32(root(1) + 0xC), -24.0f);
    ASSERT_NE(root(3), 0u);
    EXPECT_EQ(f32(root(3) + 4), 5121.0f);
    EXPECT_EQ(mem().u16(root(3) + 0x12), 2958u);
    EXPECT_NE(std::find(sounds_.begin(), sounds_.end(), 350u), sounds_.end()) << "member 3's sound at the conductor's step 38";
    // The kind-50 member: placed at F(0x801F5994), turned for 0.5 s from 2958 by
    // trunc(-86 / 15 + heading) a frame (6 less each), walked 2 s with the steps
    // planned for (31.5, -30.0) in 60 frames, one a frame (the program's frames
    // here come 60 a second, so the walk goes twice its plan), a footstep at each
    // frame its walk stood at 20, and at rest.
    EXPECT_EQ(turned_from, 2958);
    EXPECT_EQ((2958 - turned_to) % 6, 0);
    EXPECT_GE(2958 - turned_to, 6 * 29) << "about 30 frames of the turn";
    EXPECT_LE(2958 - turned_to, 6 * 31);
    EXPECT_GE(walk_frames, 119);
    EXPECT_LE(walk_frames, 121);
    EXPECT_FLOAT_EQ(walked_x, 1.5f + 0.5f * static_cast<float>(walk_frames));
    EXPECT_NEAR(walked_z, -11.0f - 19.0f / 60.0f * static_cast<float>(walk_frames), 0.01f);
    EXPECT_GT(footstep_frames, 0);
    EXPECT_EQ(point_sounds(1635), footstep_frames);
    // The fades: in at 1 s, out over 90 frames after the step 56; never one over another.
    ASSERT_GT(frames_until([&] { return slot_step(6, 0) == 7; }, 200), 0);
    EXPECT_EQ(fade_->count(), 2u);
    EXPECT_EQ(run.fades_over_a_fade, 0);
}

}  // namespace scene_101_run_test
