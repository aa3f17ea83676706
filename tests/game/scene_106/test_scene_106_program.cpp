// Scene 106's cut end to end through the game's frame: area 90 entered through
// start_area as scene 106 loads files 25 and 32 by the code-set loader and
// file 100 as the scene module from a synthetic dump; the library's director
// runs the camera and the dialogue from the step tables in file 32's data
// frame by frame through the real support module to the dialogue's rest. The
// dialogue's 41 meetings take their lists in order and the camera passes each
// of its 35 dialogue waits within a frame of the dialogue's wait step; the 20
// messages open in order; the paths take their times (6 and 3 s from the
// start, the chain of 2, 6 and 3 s) and the views the floats they name; the
// camera rests at its step 71.
#include "tests/game/scene_106/scene_106_fixture.h"

namespace scene_106_run_test {

TEST_F(Scene106Run, TheCutPlaysTheCameraAndTheDialogueThroughTheDirectorToTheDialoguesRest) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 106u);
    const auto camera_eye = [&](uint32_t field) { return f32(kCameraSlot + field); };
    float eye8[3] = {}, look65_z = 0.0f;
    for (; frames_ < 60 * 900 && slot_step(7, 0) != s106::kDialogueRest;) {
        const int32_t camera = slot_step(0, 0);
        watched_frame();
        if (camera == 8 && slot_step(0, 0) == 9)
            for (uint32_t k = 0; k < 3; ++k) eye8[k] = camera_eye(0x30 + 4 * k);
        if (camera == 65 && slot_step(0, 0) == 66) look65_z = camera_eye(0x44);
    }
    ASSERT_EQ(slot_step(7, 0), s106::kDialogueRest) << "frames " << frames_ << "; camera " << slot_step(0, 0);
    ASSERT_GT(frames_until([&] { return slot_step(0, 0) == 71; }, 60), 0) << "camera " << slot_step(0, 0);
    // Each meeting: the dialogue passed its wait step; the camera its own within
    // a frame.
    int met = 0, together = 0;
    for (const Meeting& m : meetings()) {
        const auto d = passed_.find({7, 0, m.wait_step});
        ASSERT_NE(d, passed_.end()) << "the dialogue never passed " << m.wait_step;
        if (m.camera_step < 0) continue;
        const auto c = passed_.find({0, 0, m.camera_step});
        ASSERT_NE(c, passed_.end()) << "the camera never passed " << m.camera_step;
        EXPECT_LE(std::abs(c->second - d->second), 1) << "meeting " << m.wait_step;
        ++met;
        together += c->second == d->second;
    }
    EXPECT_EQ(met, 35);
    EXPECT_GT(together, 30) << "meetings passed in one frame";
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
