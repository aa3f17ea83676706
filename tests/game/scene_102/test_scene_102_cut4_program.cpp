// Scene 102's cut 4 through the director after a one-second first cut with no
// scripts (as the cut 2 run): its eight scripts (camera actor 0, lights 1, the
// kind-730 model actor 2, the script of nothing actor 3, the cast and members
// 1 and 2 actor 4, the white fade actor 6) on the library's own controllers,
// model fades and screen fade play until every one rests: the six moves, the
// cast of three at its places with both model fades run to their ends on
// timers (4, 0) and (4, 1), member 2's second animation at 16 s, the
// library's fade started, restarted at 24 s and stopped after the game's fade
// to white.
#include "tests/game/scene_102/scene_102_cuts.h"

namespace scene_102_run_test {

class Scene102CutFourRun : public Scene102Cuts {
protected:
    Scene102CutFourRun() {
        cuts_ = {{}, cut4_actors()};
        cut_end_us_ = {1'000'000, 900'000'000};
    }
    void add_to_dump(FileBytes& f25, FileBytes& f28) override {
        Scene102Run::add_to_dump(f25, f28);
        plant_controllers(f25, {sl::Cast::k41, sl::Cast::k321});
        plant_screen_fade(f25);
    }
    void add_cut2_data(FileBytes& f28) override { plant_cut4(f28); }
    void SetUp() override {
        Scene102Run::SetUp();
        plant_cut4_kinds();
    }
    bool all_rest() { return cut4_rest(); }
};

TEST_F(Scene102CutFourRun, CutFourPlaysThroughTheDirectorUntilEveryScriptRests) {
    ASSERT_NO_FATAL_FAILURE(enter_scene([&] { mem().words(s102::kFullPart, {0x51, 10, (1u << 16) | 6, kLightParams}); }));
    ASSERT_GT(frames_until([&] { return slot_step(4, 0) >= 2; }, 120), 0);
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 10; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 4u) << "the manager and its three members";
    namespace fx = game::script_library::fx;
    int frames = 0, started = -1, counted = -1, restarted = -1, member0_faded = -1, member1_faded = -1;
    for (; frames < 60 * 40 && !all_rest(); ++frames) {
        frame();
        if (started < 0 && slot_step(6, 0) == 1) started = frames;
        if (counted < 0 && mem().u32(s102::kCut4FadePhase) == 2) counted = frames;
        if (restarted < 0 && slot_step(6, 0) == 3) restarted = frames;
        if (member0_faded < 0 && slot_step(4, 0) == 8) member0_faded = frames;
        if (member1_faded < 0 && slot_step(4, 1) == 8) member1_faded = frames;
    }
    ASSERT_TRUE(all_rest()) << "frames " << frames << "; camera " << slot_step(0, 0) << ", lights " << slot_step(1, 0) << ", cast "
                            << slot_step(4, 0) << ", members " << slot_step(4, 1) << " " << slot_step(4, 2) << ", fade "
                            << slot_step(6, 0);
    // The fade's phases: a frame to set the counter, ten to count, one to clear: phase 2 twelve frames after the start.
    EXPECT_EQ(counted - started, 12);
    EXPECT_GT(restarted, started);
    EXPECT_EQ(mem().u32(fx::kFadeActive), 0u) << "stopped after the game's fade";
    EXPECT_EQ(fade_->count(), 1u) << "the game's fade to white";
    // Both model fades ended after 20 s plus their 4 s (the scene clock at 60 frames a second, from the cut's start).
    EXPECT_GE(member0_faded, 24 * 60 - 60);
    EXPECT_GE(member1_faded, 24 * 60 - 60);
    // The cast at its places.
    EXPECT_EQ(f32(root(0) + 4), 200.0f);
    EXPECT_EQ(f32(root(1) + 4), 200.0f);
    EXPECT_EQ(f32(root(2) + 4), 190.0f);
    EXPECT_EQ(f32(root(2) + 0xC), 4.0f);
    EXPECT_EQ(mem().u16(root(2) + 0x12), 6144u);
    // The last move (eye y from 31.3 down to 13.0) left short of its end: no view after it.
    EXPECT_GT(f32(kCameraSlot + 0x34), 13.0f);
    EXPECT_LT(f32(kCameraSlot + 0x34), 13.5f);
}

}  // namespace scene_102_run_test
