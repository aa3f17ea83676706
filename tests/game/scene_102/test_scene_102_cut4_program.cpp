// Scene 102's cut 4 through the director after a one-second first cut with no
// scripts (as the cut 2 run): its eight scripts (camera actor 0, lights 1, the
// kind-730 model actor 2, the script of nothing actor 3, the cast and members
// 1 and 2 actor 4, the white fade actor 6) on the library's own controllers,
// model fades and screen fade play until every one rests: the six moves, the
// cast of three at its places with both model fades run to their ends on
// timers (4, 0) and (4, 1), member 2's second animation at 16 s, the
// library's fade started, restarted at 24 s and stopped after the game's fade
// to white.
#include "game/scene_102/cut4_camera_set_up.h"
#include "game/scene_102/cut4_cast_fade.h"
#include "game/script_library/effect_records.h"
#include "tests/game/scene_102/scene_102_fixture.h"

namespace scene_102_run_test {

class Scene102CutFourRun : public Scene102Run {
protected:
    Scene102CutFourRun() {
        using event_scene_test::step_table;
        cuts_ = {{}};
        cuts_.push_back({{0, {step_table<&s102::cut4_camera_script>()}},
                         {1, {step_table<&s102::cut4_light_script>()}},
                         {2, {step_table<&s102::cut4_stage1_script>()}},
                         {3, {step_table<&s102::cut4_idle_script>()}},
                         {4, {step_table<&s102::cut4_cast_script>(), step_table<&s102::cut4_member1_script>(),
                              step_table<&s102::cut4_member2_script>()}},
                         {6, {step_table<&s102::cut4_fade_script>()}}});
        cut_end_us_ = {1'000'000, 900'000'000};
    }
    void add_to_dump(FileBytes& f25, FileBytes& f28) override {
        Scene102Run::add_to_dump(f25, f28);
        plant_controllers(f25, {sl::Cast::k41, sl::Cast::k321});
        plant_screen_fade(f25);
    }
    void add_cut2_data(FileBytes& f28) override {
        for (uint32_t a = 0x80208A54; a <= 0x80208B3C; a += 4) f28.single(a, 2.0f);
        f28.single(s102::kCut4Member2X, 190.0f);
        f28.single(s102::kCut4Member2Z, 4.0f);
    }
    void SetUp() override {
        Scene102Run::SetUp();
        for (uint32_t kind : {41u, 321u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        plant_asset_kind(730);
    }
    bool all_rest() {
        return slot_step(0, 0) == 13 && slot_step(1, 0) == 8 && slot_step(2, 0) == 4 && slot_step(3, 0) == 2 && slot_step(4, 0) == 8 &&
               slot_step(4, 1) == 8 && slot_step(4, 2) == 5 && slot_step(6, 0) == 7;
    }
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
