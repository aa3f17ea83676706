// Scene 102's cut 3 through the director after a one-second first cut with no
// scripts (as the cut 2 run): its seventeen scripts (camera actor 0, lights 1,
// the kind-728 model actor 2, the seven parts with the turn and five waiting
// scripts actor 3, the cast and members 1-3 actor 4, the fades, the message
// and the sound actor 6) play until every one rests at its end step: the
// second view after sound 146, the eye's 9 s move from 1.2 s, the seven parts
// with part 1 turned by its timer for 6 s from 4.2 s and left short of its
// end, the chain of four placed, the fade in from black and out to white at
// 7.2 s, the message once the fade script reaches step 2, sound 363 at 4.2 s.
#include "tests/game/scene_102/scene_102_cuts.h"

namespace scene_102_run_test {

class Scene102CutThreeRun : public Scene102Cuts {
protected:
    Scene102CutThreeRun() {
        cuts_ = {{}, cut3_actors()};
        cut_end_us_ = {1'000'000, 900'000'000};
    }
    void add_cut2_data(FileBytes& f28) override { plant_cut3(f28); }
    bool all_rest() { return cut3_rest(); }
};

TEST_F(Scene102CutThreeRun, CutThreePlaysThroughTheDirectorUntilEveryScriptRests) {
    ASSERT_NO_FATAL_FAILURE(enter_scene([&] { mem().words(s102::kFullPart, {0x51, 10, (1u << 16) | 6, kLightParams}); }));
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2 && slot_step(4, 0) >= 2; }, 120), 0);
    const size_t sounds_before = sounds_.size();
    // The stages: seven parts, part 1 at a quarter turn until 4.2 s, the model with its display word.
    uint32_t count = 0;
    for (uint32_t p = mem().u32(mem().u32(s102::kActor3Pair) + 0x24); p != 0; p = mem().u32(p + 0x10)) ++count;
    EXPECT_EQ(count, 7u);
    EXPECT_EQ(mem().u16(piece(1) + 0x12), 4096u);
    EXPECT_EQ(mem().u16(piece(5) + 0x12), 512u);
    const uint32_t model = mem().u32(mem().u32(s102::kActor2Pair) + 0x24);
    ASSERT_NE(model, 0u);
    EXPECT_EQ(mem().u32(mem().u32(model + 0x2C) + 0x30), 0x8017AE98u);
    EXPECT_EQ(mem().u32(sl::lights::kCount), 1u);
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 10; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 5u) << "the manager and its four members";

    int frames = 0, turned_frames = 0, turn_started = -1, turn_ended = -1, message_at = -1, fade_script_2 = -1;
    int16_t last = 4096;
    bool only_up = true;
    for (; frames < 60 * 20 && !all_rest(); ++frames) {
        frame();
        const auto h = static_cast<int16_t>(mem().u16(piece(1) + 0x12));
        if (h != last) {
            ++turned_frames;
            only_up = only_up && h > last;
            if (turn_started < 0) turn_started = frames;
        }
        last = h;
        if (turn_ended < 0 && slot_step(3, 1) == 4) turn_ended = frames;
        if (fade_script_2 < 0 && slot_step(6, 0) >= 2) fade_script_2 = frames;
        if (message_at < 0 && message_->count() > 0) message_at = frames;
    }
    ASSERT_TRUE(all_rest()) << "frames " << frames << "; camera " << slot_step(0, 0) << ", turn " << slot_step(3, 1) << ", cast "
                            << slot_step(4, 0) << ", members " << slot_step(4, 1) << " " << slot_step(4, 2) << " " << slot_step(4, 3)
                            << ", fades " << slot_step(6, 0) << ", message " << slot_step(6, 1) << ", sound " << slot_step(6, 2);
    // The turn: 6 s of frames on timer (3, 1), each raising the heading, left short of 270 degrees (6144).
    EXPECT_TRUE(only_up);
    EXPECT_GE(turn_ended - turn_started, 6 * 60 - 2);
    EXPECT_LE(turn_ended - turn_started, 6 * 60 + 2);
    EXPECT_GT(last, 6100) << turned_frames << " frames turned";
    EXPECT_LT(last, 6144);
    // The cast placed.
    EXPECT_EQ(f32(root(0) + 4), 4.0f);
    EXPECT_EQ(f32(root(0) + 0xC), -34.0f);
    EXPECT_EQ(mem().u16(root(0) + 0x12), 4096u);
    EXPECT_EQ(f32(root(1) + 4), -6.0f);
    EXPECT_EQ(f32(root(1) + 0xC), -31.0f);
    EXPECT_EQ(mem().u16(root(1) + 0x12), 2685u);
    EXPECT_EQ(f32(root(2) + 4), 24.0f);
    EXPECT_EQ(f32(root(2) + 0xC), -26.0f);
    EXPECT_EQ(f32(root(3) + 8), 2.0f);
    EXPECT_EQ(mem().u16(root(3) + 0x12), 7645u);
    // The eye moved towards its end x, left short of it (no last placement); the look-at held.
    EXPECT_GT(f32(kCameraSlot + 0x30), 11.5f);
    EXPECT_LT(f32(kCameraSlot + 0x30), 12.0f);
    EXPECT_EQ(f32(kCameraSlot + 0x3C), 22.5f);
    // The fades; the message after the fade script's step 2; the sounds.
    EXPECT_EQ(fade_->count(), 2u);
    ASSERT_EQ(message_->count(), 1u);
    EXPECT_EQ(message_->calls()[0].a[0], s102::kCut3Message);
    EXPECT_GE(message_at, fade_script_2);
    const std::vector<uint32_t> sounds(sounds_.begin() + static_cast<std::ptrdiff_t>(sounds_before), sounds_.end());
    EXPECT_EQ(sounds, (std::vector<uint32_t>{363})) << "146 came with the cut's first frames";
    EXPECT_NE(std::find(sounds_.begin(), sounds_.end(), 146u), sounds_.end());
}

}  // namespace scene_102_run_test
