// Scene 106's cut end to end through the game's frame: area 90 entered through
// start_area as scene 106 loads files 25 and 32 by the code-set loader and
// file 100 as the scene module from a synthetic dump; the library's director
// runs the cut's scripts from the step tables in file 32's data
// frame by frame through the real support module to the dialogue's rest. The
// dialogue's 41 meetings take their lists in order and the camera and the
// kind-41 and kind-45 members pass each of their dialogue waits within a frame
// of the dialogue's wait step; the set-up's scripts, the members and the
// camera reach their rests; the stage parts and lights are set; the fades
// play in turn, the last once the dialogue reaches its step 168; the 20
// messages open in order; the paths take their times (6 and 3 s from the
// start, the chain of 2, 6 and 3 s) and the views the floats they name; the
// camera rests at its step 71.
#include "tests/game/scene_106/scene_106_fixture.h"

namespace scene_106_run_test {

TEST_F(Scene106Run, TheCutPlaysThroughTheDirectorToTheDialoguesRest) {
    // Actor 2's part template; the game state's environment colour bytes, which the first stage part copies.
    ASSERT_NO_FATAL_FAILURE(enter_scene([&] {
        mem().words(s106::kFullPart, {0x51, 10, (1u << 16) | 6, kLightParams});
        mem().u8(0x801BCB22, 0x21).u8(0x801BCB23, 0x43).u8(0x801BCB24, 0x65).u8(0x801BCB25, 0x87);
    }));
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 106u);
    const auto camera_eye = [&](uint32_t field) { return f32(kCameraSlot + field); };
    float eye8[3] = {}, look65_z = 0.0f, kind45_z_at_65 = 0.0f;
    int approach_frames = 0, fades_over_a_fade = 0;
    size_t fades = fade_->count();
    int32_t phase_max = 0;
    for (; frames_ < 60 * 600 && slot_step(6, 0) != s106::kFadesRest;) {
        const bool fading = mem().u8(sl::director_uses::kFadeByte) != 0;
        const int32_t camera = slot_step(0, 0);
        // The kind-41 member's animation would carry it forward; the synthetic
        // model does not, so after a second of its approach it is set past -28.0.
        if (slot_step(4, 0) == 3 && ++approach_frames == 60) mem().u32(root(0) + 0x0C, std::bit_cast<uint32_t>(-30.0f));
        watched_frame();
        if (camera == 65 && slot_step(0, 0) == 66 && root(1) != 0) kind45_z_at_65 = f32(root(1) + 0x0C);
        if (fade_->count() > fades && fading) ++fades_over_a_fade;
        fades = fade_->count();
        phase_max = std::max(phase_max, static_cast<int32_t>(mem().u32(s106::kGesturePhase)));
        if (camera == 8 && slot_step(0, 0) == 9)
            for (uint32_t k = 0; k < 3; ++k) eye8[k] = camera_eye(0x30 + 4 * k);
        if (camera == 65 && slot_step(0, 0) == 66) look65_z = camera_eye(0x44);
    }
    ASSERT_EQ(slot_step(6, 0), s106::kFadesRest)
        << "frames " << frames_ << "; camera " << slot_step(0, 0) << ", dialogue " << slot_step(7, 0) << ", kind 47 "
        << slot_step(4, 2) << ", kind 41 " << slot_step(4, 0) << ", kind 45 " << slot_step(4, 1) << ", kind 321 "
        << slot_step(4, 3) << ", phase " << mem().u32(s106::kGesturePhase) << ", fades " << slot_step(6, 0);
    EXPECT_EQ(slot_step(7, 0), s106::kDialogueRest);
    ASSERT_GT(frames_until([&] { return slot_step(0, 0) == 71; }, 60), 0) << "camera " << slot_step(0, 0);
    // Each meeting: the dialogue passed its wait step; every listed script its
    // own within a frame.
    int met = 0, together = 0;
    for (const Meeting& m : meetings()) {
        const auto d = passed_.find({7, 0, m.wait_step});
        ASSERT_NE(d, passed_.end()) << "the dialogue never passed " << m.wait_step;
        for (const Gate& g : m.gates) {
            const auto c = passed_.find({g.actor, g.slot, g.step});
            ASSERT_NE(c, passed_.end()) << "actor " << g.actor << " slot " << g.slot << " never passed " << g.step;
            EXPECT_LE(std::abs(c->second - d->second), 1) << "meeting " << m.wait_step;
            ++met;
            together += c->second == d->second;
        }
    }
    EXPECT_EQ(met, 78) << "every triple";
    EXPECT_GT(together, 30) << "meetings passed in one frame";
    // The set-up's scripts rest; the kind-41 member after its last wait, the kind-45 member after its tenth gesture.
    EXPECT_EQ(slot_step(1, 0), 11);
    EXPECT_EQ(slot_step(2, 0), 9);
    EXPECT_EQ(slot_step(3, 0), 9);
    EXPECT_EQ(slot_step(3, 1), 9);
    EXPECT_EQ(slot_step(4, 0), 20);
    EXPECT_EQ(slot_step(4, 1), 52);
    EXPECT_EQ(slot_step(4, 2), 50);
    EXPECT_EQ(slot_step(4, 3), 14);
    EXPECT_EQ(phase_max, 3);
    EXPECT_EQ(mem().u32(s106::kGesturePhase), 3u) << "the last gesture leaves its phase";
    // The kind-321 member moved to the floats at 0x801EB9B0 and 0x801EB9B4, three quarters of a turn.
    ASSERT_NE(root(3), 0u);
    EXPECT_EQ(f32(root(3) + 0x04), planted_float(0x801EB9B0));
    EXPECT_EQ(f32(root(3) + 0x0C), planted_float(0x801EB9B4));
    EXPECT_EQ(mem().u16(root(3) + 0x12), 6144u);
    // Six game fades (in, out, in, out, in, then the last out once the dialogue passed 168), none over a running one;
    // sounds 116 first of the fades' and 10 last.
    EXPECT_EQ(fade_->count(), 6u);
    EXPECT_EQ(fades_over_a_fade, 0);
    EXPECT_GE(passed_us_.at({6, 0, 0}), 1'000'000u);
    EXPECT_GT(passed_.at({6, 0, 15}), passed_.at({7, 0, 168}) - 1);
    for (uint32_t id : {116u, 10u}) EXPECT_NE(std::find(sounds_.begin(), sounds_.end(), id), sounds_.end()) << id;
    EXPECT_EQ(sounds_.back(), 10u);
    // The lights change at 3 and 9 s.
    for (const auto& [step, at] : {std::pair{5, 3'000'000ull}, {6, 9'000'000ull}}) {
        EXPECT_GE(passed_us_.at({1, 0, step}), at) << step;
        EXPECT_LT(passed_us_.at({1, 0, step}), at + 2 * kFrameUs) << step;
    }
    // Actor 3's parts: the first with the environment colour bytes, the second moved in.
    std::vector<uint32_t> records;
    for (uint32_t p = mem().u32(mem().u32(s106::kActor3Pair) + 0x24); p != 0 && records.size() < 4; p = mem().u32(p + 0x10))
        records.push_back(mem().u32(p + 0x30));
    ASSERT_EQ(records.size(), 2u);
    if (f32(records[0] + 0x0C) != 65.0f) std::swap(records[0], records[1]);
    const uint32_t first = records[0], second = records[1];
    EXPECT_EQ(f32(first + 0x0C), 65.0f);
    const uint8_t colour[] = {0x21, 0x43, 0x65, 0x87};
    for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(mem().u8(first + 0x4C + k), colour[k]) << k;
    EXPECT_EQ(mem().u32(first + 0x30), 0xC01DA0E8u);
    EXPECT_EQ(f32(second + 0x04), -160.0f);
    EXPECT_EQ(f32(second + 0x08), 33.0f);
    EXPECT_EQ(f32(second + 0x0C), -6.0f);
    // The members: kind 41 placed at x -2.0; kind 45 moved by the camera's step 65 to the float at 0x801EB99C.
    ASSERT_NE(root(0), 0u);
    EXPECT_EQ(f32(root(0) + 0x04), -2.0f);
    EXPECT_EQ(kind45_z_at_65, planted_float(0x801EB99C));
    // The twenty messages, file 32's in order.
    const uint32_t texts[] = {0x801E9640, 0x801E97AC, 0x801E9878, 0x801E99D4, 0x801E9AC8, 0x801E9B70, 0x801E9C54,
                              0x801E9D0C, 0x801E9DB8, 0x801E9FEC, 0x801EA14C, 0x801EA1A8, 0x801EA278, 0x801EA3B8,
                              0x801EA3FC, 0x801EA604, 0x801EA828, 0x801EA8DC, 0x801EA9A0, 0x801EAA28};
    ASSERT_EQ(message_->count(), 20u);
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(message_->calls()[i].a[0], texts[i]) << i;
    // The paths' times: 6 s from step 0's start, 3 s after; the chain 2, 6 and 3
    // s after their clock waits.
    const auto us = [&](int32_t step) { return passed_us_.at({0, 0, step}); };
    for (const auto& [from, to, seconds] :
         {std::tuple{0, 1, 6}, {1, 2, 3}, {20, 21, 4}, {36, 37, 2}, {38, 39, 6}, {40, 41, 3}, {50, 51, 2}}) {
        const uint64_t took = us(to) - us(from), want = static_cast<uint64_t>(seconds) * 1'000'000;
        EXPECT_GE(took, want) << "step " << to;
        EXPECT_LE(took, want + 2 * kFrameUs) << "step " << to;
    }
    // Step 8's view: eye x and y the floats at 0x801EB874 and 0x801EB878, z
    // -25.0; step 65's look-at z -31.4.
    EXPECT_EQ(eye8[0], planted_float(0x801EB874));
    EXPECT_EQ(eye8[1], planted_float(0x801EB878));
    EXPECT_EQ(eye8[2], -25.0f);
    EXPECT_EQ(look65_z, -31.4f);
}

}  // namespace scene_106_run_test
