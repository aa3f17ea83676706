// Scene 102's cut 2 through the director after a one-second first cut with no
// scripts (cut 1 plays to its own rest in its own run: the fixture's cast
// manager is an object of the area's spawn list, which no cut end removes, so
// cut 1's seven members would still hang below it); cut 2's eighteen scripts (camera actor
// 0, lights 1, stage 1 actor 2, stage 2 with the swing, sink and four idle
// scripts actor 3, the cast and members 1-5 actor 4, the fades and the sound
// cues of 0x801F20CC actor 6, the conductor 7) then play to the conductor's
// rest at 193: the seven stage parts, the chain of six, every meeting within
// a frame (the last only after the final fade), member 0's drop and walks,
// member 3's drop, member 4's model fade, the swing and the sink, no fade
// over another, the cues' sounds 358, 369, 361 and 362 once each in order.
#include "tests/game/scene_102/scene_102_cuts.h"

namespace scene_102_run_test {

class Scene102CutTwoRun : public Scene102Cuts {
protected:
    Scene102CutTwoRun() {
        cuts_ = {{}, cut2_actors()};
        cut_end_us_ = {1'000'000, 900'000'000};
    }
    void add_cut2_data(FileBytes& f28) override { plant_cut2(f28); }
};

TEST_F(Scene102CutTwoRun, CutTwoPlaysThroughTheDirectorToTheConductorsRest) {
    ASSERT_NO_FATAL_FAILURE(enter_scene([&] { mem().words(s102::kFullPart, {0x51, 10, (1u << 16) | 6, kLightParams}); }));
    // The first cut ends after a second; cut 2's scripts start at step 0.
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2 && slot_step(4, 0) >= 2; }, 120), 0);
    ASSERT_GT(frames_until([&] { return root(0) != 0 && slot_step(4, 0) == 3; }, 30), 0);
    EXPECT_EQ(f32(root(0) + 4), 5120.0f) << "member 0 parked until 5.5 s";
    uint32_t count = 0;
    for (uint32_t p = mem().u32(mem().u32(s102::kActor3Pair) + 0x24); p != 0; p = mem().u32(p + 0x10)) ++count;
    EXPECT_EQ(count, 7u) << "cut 2's seven stage parts";
    EXPECT_EQ(mem().u16(piece(2) + 0x12), 7680u);
    EXPECT_EQ(mem().u32(piece(5) + 0x30), 0xC01D9110u);
    EXPECT_EQ(f32(piece(3) + 4), -22.0f);
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 10; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 7u) << "the manager and its six members";

    const auto all = cut2_gates();
    ASSERT_EQ(all.size(), 95u);
    int walk1 = 0, walk2 = 0;
    float top = 0.0f, member4_x_before_55 = 0.0f;
    bool dropping = false;
    int frame_no = 0, cue_timer = -1, cue_361 = -1;
    const Played p = play(all, 193, 60 * 900, [&] {
        ++frame_no;
        if (cue_timer < 0 && slot_step(6, 1) == 7) cue_timer = frame_no;
        if (cue_361 < 0 && std::find(sounds_.begin(), sounds_.end(), 361u) != sounds_.end()) cue_361 = frame_no;
        // Member 0's walks carried past their limits (no root motion in the synthetic model).
        if (slot_step(4, 0) == 4 && mem().u32(s102::kCut2Member0Phase) == 3 && ++walk1 == 30) mem().f32(root(0) + 0x0C, 9.0f);
        if (slot_step(4, 0) == 7 && mem().u32(s102::kCut2Member0Phase) == 2 && ++walk2 == 30) mem().f32(root(0) + 0x0C, -31.0f);
        if (slot_step(4, 0) == 4 && mem().u32(s102::kCut2Member0Phase) == 0) {
            const float y = f32(root(0) + 8);
            if (!dropping) top = y, dropping = true;
            EXPECT_LE(y, top) << "the drop only falls";
        }
        if (slot_step(7, 0) < 55 && root(4) != 0) member4_x_before_55 = f32(root(4) + 4);
    });
    ASSERT_EQ(slot_step(7, 0), 193) << "frames " << p.frames << "; camera " << slot_step(0, 0) << ", cast " << slot_step(4, 0)
                                    << ", members " << slot_step(4, 1) << " " << slot_step(4, 2) << " " << slot_step(4, 3) << ", fades "
                                    << slot_step(6, 0) << ", cues " << slot_step(6, 1);
    EXPECT_GT(check_meetings(p, seen<&s102::cut2_conductor_script>(), all), 40) << "meetings passed in one frame";
    // Meeting 49 only after the last fade: the fade script past its wait for the fade's end.
    EXPECT_GE(slot_step(6, 0), 8);
    EXPECT_EQ(p.overlaps, 0) << "no fade started over a running one";
    // Member 0: dropped from 21.0 to the ground, walked, placed at (7, -28).
    EXPECT_EQ(top, 21.0f);
    EXPECT_EQ(f32(root(0) + 4), 7.0f);
    EXPECT_EQ(f32(root(0) + 0xC), -28.0f);
    EXPECT_EQ(mem().u16(root(0) + 0x12), 0u);
    EXPECT_EQ(slot_step(4, 0), 19);
    // Member 3 dropped and landed near 0; member 4 parked until 55, placed, parked again after 117; member 5 at its place.
    EXPECT_LT(f32(root(3) + 8), 1.0f);
    EXPECT_GE(f32(root(3) + 8), 0.0f);
    EXPECT_EQ(member4_x_before_55, 5120.0f);
    EXPECT_EQ(f32(root(4) + 4), 5120.0f);
    EXPECT_EQ(f32(root(4) + 0xC), -33.0f) << "placed at step 4, only x parked again";
    EXPECT_EQ(f32(root(5) + 4), -22.0f);
    EXPECT_EQ(mem().u16(root(5) + 0x12), 512u);
    // The swing turned part 1 short of half a turn; the sink lowered part 4 short of -23.0.
    const int16_t h = static_cast<int16_t>(mem().u16(piece(1) + 0x12));
    EXPECT_GT(h, 4000);
    EXPECT_LT(h, 4096);
    EXPECT_LT(f32(piece(4) + 8), -22.0f);
    EXPECT_GT(f32(piece(4) + 8), -23.0f);
    for (int n : {1, 2}) EXPECT_EQ(slot_step(3, n), 6) << "swing and sink rest";
    EXPECT_EQ(slot_step(4, 2), 65) << "member 2 rests, past its last gate keyed on 176";
    EXPECT_EQ(message_->count(), 22u);
    EXPECT_EQ(message_->calls().back().a[0], 0x80204A24u);
    const auto has = [&](uint32_t id) { return std::find(sounds_.begin(), sounds_.end(), id) != sounds_.end(); };
    for (uint32_t id : {114u, 359u, 360u}) EXPECT_TRUE(has(id)) << id;
    // The cues: 358 at 2.0 s, 369 at the conductor's 55, 361 1.5 s after its 101, 362 at its 187, each once, in order.
    std::vector<uint32_t> cues;
    for (uint32_t id : sounds_)
        if (id == 358 || id == 369 || id == 361 || id == 362) cues.push_back(id);
    EXPECT_EQ(cues, (std::vector<uint32_t>{358, 369, 361, 362}));
    EXPECT_GE(cue_361 - cue_timer, 89) << "1.5 s on timer (8, 0) from the frame after the gate at 101";
    EXPECT_LE(cue_361 - cue_timer, 92);
    EXPECT_EQ(slot_step(6, 1), 13) << "the cues rest";
    EXPECT_EQ(fade_->count(), 2u);
}

}  // namespace scene_102_run_test
