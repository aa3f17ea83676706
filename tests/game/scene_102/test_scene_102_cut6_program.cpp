// Scene 102's last cut whole through the director after a one-second first
// cut with no scripts (as the cut 2 run): its twenty-six scripts (camera actor
// 0, lights 1, the kind-728 model 2, the eight parts with the turning and
// hiding scripts 3, the cast and members 1-4 actor 4, the bursts and sinking
// models 5 (their spawns logged), the fades and sounds 6, the dialogue 7) play
// to the dialogue's rest at 14 and then every script rests but the lights'
// sweep, which turns for ever: the meetings within a frame, the flicker
// until 10.8 s, then the sweep; parts 6 and 7 hidden; 58 short effects, ten
// lasting, six sinking models; two messages; the closing fade after 26.8 s.
#include "tests/game/scene_102/scene_102_cuts.h"

namespace scene_102_run_test {

class Scene102CutSixRun : public Scene102Cuts {
protected:
    Scene102CutSixRun() {
        cuts_ = {{}, cut6_actors()};
        cut_end_us_ = {1'000'000, 900'000'000};
    }
    void add_to_dump(FileBytes& f25, FileBytes& f28) override {
        Scene102Run::add_to_dump(f25, f28);
        plant_controllers(f25, {sl::Cast::k41, sl::Cast::k50, sl::Cast::k87});
    }
    void SetUp() override {
        Scene102Run::SetUp();
        set_up_cut6();
    }
    void add_cut2_data(FileBytes& f28) override { plant_cut6(f28); }
    bool rested() { return cut6_rest(); }
};

TEST_F(Scene102CutSixRun, TheLastCutPlaysThroughTheDirectorUntilEveryScriptRests) {
    ASSERT_NO_FATAL_FAILURE(enter_scene([&] { mem().words(s102::kFullPart, {0x51, 10, (1u << 16) | 6, kLightParams}); }));
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2; }, 120), 0);
    ASSERT_NE(part(7), 0u) << "eight parts";
    ASSERT_EQ(part(8), 0u);
    // Part 4 the glass piece far off at 0x200; parts 6 and 7 scaled by [0x80208DA0].
    const uint32_t glass = mem().u32(part(4) + 0x30), six = mem().u32(part(6) + 0x30), seven = mem().u32(part(7) + 0x30);
    EXPECT_EQ(f32(glass + 0x04), 5120.0f);
    EXPECT_EQ(mem().u16(glass + 0x12), 0x200u);
    EXPECT_EQ(mem().u32(glass + 0x30), 0xC01D9110u);
    EXPECT_EQ(mem().u8(glass + 0x4B), 0x7Fu);
    EXPECT_EQ(f32(six + 0x18), 2.0f);
    EXPECT_EQ(f32(seven + 0x20), 2.0f);
    EXPECT_EQ(f32(six + 0x04), 13.0f);
    EXPECT_EQ(f32(mem().u32(part(2) + 0x30) + 0x04), -22.0f);
    const auto all = cut6_gates();
    ASSERT_EQ(all.size(), 4u) << "the three lists' triples";
    int frames = 0, hidden6 = -1, hidden7 = -1;
    bool flickered = false;
    const Played p = play(all, 14, 60 * 20, [&] { ++frames; });
    ASSERT_EQ(slot_step(7, 0), 14) << "frames " << p.frames << "; camera " << slot_step(0, 0) << ", member 3 " << slot_step(4, 3);
    EXPECT_GE(check_meetings(p, seen<&s102::cut6_dialogue_script>(), all), 1);
    std::vector<uint8_t> sweep;
    ASSERT_GT(frames_until([&] {
                  if (hidden6 < 0 && mem().u8(part(6) + 0x22) == 0) hidden6 = frames;
                  if (hidden7 < 0 && mem().u8(part(7) + 0x22) == 0) hidden7 = frames;
                  if (slot_step(1, 0) == 4 && mem().u32(s102::kFlickerCounter) != 0) flickered = true;
                  if (slot_step(1, 0) == 5 && sweep.size() < 70) sweep.push_back(mem().u8(s102::kSweepDirection));
                  ++frames;
                  return rested();
              }, 60 * 40), 0)
        << "camera " << slot_step(0, 0) << ", bursts " << slot_step(5, 0) << ", fades " << slot_step(6, 0) << ", sounds " << slot_step(6, 1);
    EXPECT_TRUE(flickered);
    ASSERT_GE(sweep.size(), 61u);
    // Armed at (4, 4, 4) with no sweep frame; then 4 more a frame to 124 after 30 frames and back to 4 after 60.
    EXPECT_EQ(sweep[0], 4u);
    EXPECT_EQ(sweep[1], 8u);
    EXPECT_EQ(sweep[30], 124u);
    EXPECT_EQ(sweep[31], 120u);
    EXPECT_EQ(sweep[60], 4u);
    EXPECT_EQ(hidden6, hidden7) << "parts 6 and 7 hidden on one frame at 4.3 s";
    EXPECT_GE(hidden6, 0);
    EXPECT_EQ(effects_->count(), 58u);
    EXPECT_EQ(lasting_->count(), 10u);
    EXPECT_EQ(sinking_->count(), 6u);
    ASSERT_EQ(message_->count(), 2u);
    EXPECT_EQ(message_->calls()[0].a[0], 0x80205378u);
    EXPECT_EQ(message_->calls()[1].a[0], 0x80205470u);
    EXPECT_EQ(fade_->count(), 2u);
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 10; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 6u) << "the manager and its five members";
    EXPECT_EQ(f32(root(2) + 4), 2.0f) << "the kind-41 member brought in at 10.8 s";
    EXPECT_EQ(f32(root(4) + 0xC), 56.5f);
    const auto has = [&](uint32_t id) { return std::find(sounds_.begin(), sounds_.end(), id) != sounds_.end(); };
    for (uint32_t id : {8u, 365u, 117u, 366u, 10u}) EXPECT_TRUE(has(id)) << id;
}

}  // namespace scene_102_run_test
