// Scene 104's second cut's closing scripts through file 30's rows on the
// kit's fakes: the fade script's two fades on timer (6, 0) (each timer
// started only on a frame without a running fade, the fade-out's only once
// the camera stands at step 10 or later, the skip halfword cleared after the
// fade-in and left as the fade-out sets it); the dialogue's 4.0 wait on timer
// (7, 0) before its first list; the camera's first path behind 1.0 on its
// timer (0, 0), the skip halfword cleared as it starts; the second lights;
// the two-part model's compact records and the wait on actor 3's step 2;
// member 2's sequence D on its state word (a stray state holds).
#include <bit>
#include <vector>

#include "game/code_files.h"
#include "game/scene_104/cut2_cast.h"
#include "game/scene_104/cut2_closing.h"
#include "game/scene_104/cut2_stage.h"
#include "game/scene_104/scene_104.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_104_cut2_steps_test {

namespace sv = ::game::step_services;
namespace s104 = ::game::scene_104;

class Scene104Cut2 : public scenetest::SceneTest {
protected:
    Scene104Cut2() {
        for (const auto part : game::code_file_rows(s104::kFile)) map(part);
    }
    // The fade script's step from step i, run once on this frame.
    int32_t fades(int32_t i) { return run_step(game::steps::script_vrams<&s104::cut2_fades_script>[i]); }
};

// One frame each: the step that runs, what holds, and what it returns.
TEST_F(Scene104Cut2, TheFadeScriptFadesInAfterOneSecondAndOutTwoAndAHalfAfterTheCamerasStepTen) {
    // Step 0: a running fade delays the timer's start.
    mem().u8(sv::kFadeRunningByte, 1);
    set_clock_us(0);
    clear_calls();
    EXPECT_EQ(fades(0), 0);
    EXPECT_TRUE(calls_to(sv::actor_timer_start).empty());
    mem().u8(sv::kFadeRunningByte, 0);
    set_clock_us(200'000);
    EXPECT_EQ(fades(0), 1);
    ASSERT_EQ(calls_to(sv::actor_timer_start).size(), 1u);
    EXPECT_EQ(calls_to(sv::actor_timer_start)[0].a[0], 6u);
    EXPECT_EQ(calls_to(sv::actor_timer_start)[0].a[1], 0u);
    // Step 1: 1.0 on the timer, from its start.
    set_clock_us(1'199'999);
    EXPECT_EQ(fades(1), 1);
    EXPECT_TRUE(calls_to(sv::support_fade_begin).empty());
    mem().u16(0x80089354, 2);
    set_clock_us(1'200'000);
    clear_calls();
    EXPECT_EQ(fades(1), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_timer_passed, sv::support_fade_begin, sv::actor_timer_stop,
                                               sv::support_sound_play}));
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{113}));
    EXPECT_EQ(mem().u16(0x80089354), 0u) << "cleared before the fade";
    const auto in = calls_to(sv::support_fade_begin);
    EXPECT_EQ(in[0].a[1], 0u);
    EXPECT_EQ(in[0].stack[0], 30u) << "30 frames";
    EXPECT_EQ(in[0].stack[2], 2u) << "in from black";
    // Step 2: the halfword cleared once the fade is over.
    mem().u8(sv::kFadeRunningByte, 1).u16(0x80089354, 2);
    EXPECT_EQ(fades(2), 2);
    EXPECT_EQ(mem().u16(0x80089354), 2u);
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(fades(2), 3);
    EXPECT_EQ(mem().u16(0x80089354), 0u);
    // Step 3: the camera (actor 0, slot 0) below 10 holds it.
    set_slot_step(0, 0, 9);
    EXPECT_EQ(fades(3), 3);
    set_slot_step(0, 0, 10);
    EXPECT_EQ(fades(3), 4);
    set_slot_step(0, 0, 12);
    EXPECT_EQ(fades(3), 4) << "past step 10 too";
    // Steps 4 and 5: 2.5 on the restarted timer, then the fade out.
    mem().u8(sv::kFadeRunningByte, 1);
    set_clock_us(5'000'000);
    clear_calls();
    EXPECT_EQ(fades(4), 4);
    EXPECT_TRUE(calls_to(sv::actor_timer_start).empty());
    mem().u8(sv::kFadeRunningByte, 0);
    set_clock_us(6'000'000);
    EXPECT_EQ(fades(4), 5);
    set_clock_us(8'499'999);
    EXPECT_EQ(fades(5), 5);
    EXPECT_TRUE(calls_to(sv::support_fade_begin).empty());
    set_clock_us(8'500'000);
    clear_calls();
    EXPECT_EQ(fades(5), 6);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_timer_passed, sv::support_fade_begin, sv::actor_timer_stop}));
    EXPECT_EQ(calls_to(sv::support_fade_begin)[0].stack[2], 1u) << "out to black";
    EXPECT_TRUE(sounds().empty());
    // Steps 6-8: the halfword stays as the fade leaves it.
    mem().u8(sv::kFadeRunningByte, 1).u16(0x80089354, 2);
    EXPECT_EQ(fades(6), 6);
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(fades(6), 7);
    EXPECT_EQ(fades(7), 8);
    EXPECT_EQ(fades(8), 8);
    EXPECT_EQ(mem().u16(0x80089354), 2u) << "not cleared after the last fade";
}

// The first list is set only after 4.0 on timer (7, 0).
TEST_F(Scene104Cut2, TheDialogueWaitsFourSecondsBeforeItsFirstList) {
    const auto& v = game::steps::script_vrams<&s104::cut2_dialogue_script>;
    set_clock_us(300'000);
    EXPECT_EQ(run_step(v[0]), 1);
    ASSERT_EQ(calls_to(sv::actor_timer_start).size(), 1u);
    EXPECT_EQ(calls_to(sv::actor_timer_start)[0].a[0], 7u);
    set_clock_us(4'299'999);
    EXPECT_EQ(run_step(v[1]), 1);
    EXPECT_TRUE(calls_to(sv::actor_timer_stop).empty());
    set_clock_us(4'300'000);
    EXPECT_EQ(run_step(v[1]), 2);
    EXPECT_EQ(calls_to(sv::actor_timer_stop).size(), 1u);
    mem().words(0x801EBE18, {4, 0, 3});
    EXPECT_EQ(run_step(v[2]), 3);
    EXPECT_EQ(wait_count(), 1u);
    EXPECT_EQ(mem().u32(scenetest::kWaitList + 8), 3u) << "member 2's step 3";
}

TEST_F(Scene104Cut2, TheCameraStartsItsFirstPathAfterOneSecondOnItsTimer) {
    const auto& v = game::steps::script_vrams<&s104::cut2_camera_script>;
    set_clock_us(100'000);
    EXPECT_EQ(run_step(v[0]), 1);
    mem().u16(0x80089354, 2);
    set_clock_us(1'099'999);
    EXPECT_EQ(run_step(v[1]), 1);
    EXPECT_EQ(mem().u16(0x80089354), 2u);
    set_clock_us(1'100'000);
    clear_calls();
    EXPECT_EQ(run_step(v[1]), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_timer_passed, sv::actor_timer_stop, sv::camera_path_timer_start}));
    EXPECT_EQ(mem().u16(0x80089354), 0u);
    set_clock_us(4'099'999);
    EXPECT_EQ(run_step(v[2]), 2);
    set_clock_us(4'100'000);
    EXPECT_EQ(run_step(v[2]), 3) << "the 3 s path ends";
}

TEST_F(Scene104Cut2, TheLightsAreTwoColouredLightsAndTheAmbient) {
    const auto& v = game::steps::script_vrams<&s104::cut2_lights_script>;
    EXPECT_EQ(run_step(v[1]), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_light_count_set, sv::scene_light_colour_set, sv::scene_light_direction_set,
                                               sv::scene_light_colour_set, sv::scene_light_direction_set, sv::scene_ambient_set}));
    const auto dirs = calls_to(sv::scene_light_direction_set);
    EXPECT_EQ(dirs[0].a[2], static_cast<uint32_t>(-111));
    EXPECT_EQ(dirs[1].a[3], static_cast<uint32_t>(-81));
    EXPECT_EQ(calls_to(sv::scene_ambient_set)[0].a[1], 96u);
    const auto u = [](int32_t v) { return static_cast<uint32_t>(v); };
    const std::vector<std::vector<uint32_t>> want = {{2}, {0, 204, 127, 51}, {0, u(-105), u(-111), 10}, {1, 25, 178, 229}, {1, 17, 41, u(-81)}, {78, 96, 73}};
    ASSERT_EQ(calls().size(), want.size());
    for (size_t k = 0; k < want.size(); ++k)
        EXPECT_EQ(std::vector<uint32_t>(calls()[k].a, calls()[k].a + want[k].size()), want[k]) << k;
}

TEST_F(Scene104Cut2, TheTwoPartModelIsBuiltAndWaitedFor) {
    const auto& v = game::steps::script_vrams<&s104::cut2_pair_script>;
    EXPECT_EQ(run_step(v[0]), 1);
    ASSERT_EQ(calls_to(sv::load_kind_files).size(), 2u);
    EXPECT_EQ(calls_to(sv::load_kind_files)[1].a[0], 722u);
    EXPECT_EQ(calls_to(sv::load_kind_files)[1].a[1], 0x8038DDA8u);
    constexpr uint32_t kHolder = 0x80520000, kTable = 0x80521000, kPart0 = 0x80522000, kPart1 = 0x80522100,
                       kRecord0 = 0x80523000, kRecord1 = 0x80523100;
    mem().u32(0x8038D8CC, kHolder).u32(0x8038D8D0, kTable).u32(kTable, kPart0).u32(kTable + 4, kPart1);
    mem().u32(kPart0 + 0x30, kRecord0).u32(kPart1 + 0x30, kRecord1);
    answer(sv::object_gather_parts, 2);
    clear_calls();
    EXPECT_EQ(run_step(v[1]), 2);
    EXPECT_EQ(calls_to(sv::part_create).size(), 2u);
    const auto anims = calls_to(sv::set_part_animation);
    ASSERT_EQ(anims.size(), 2u);
    EXPECT_EQ(anims[0].a[2], 1162u);
    EXPECT_EQ(anims[1].a[1], 1u);
    EXPECT_EQ(anims[1].a[2], 722u);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(kRecord0 + 0x0C)), -42.0f);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(kRecord1 + 0x08)), 8.0f);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(kRecord1 + 0x20)), 1.0f);
    const auto& w = game::steps::script_vrams<&s104::cut2_pair_wait_script>;
    set_slot_step(3, 0, 1);
    EXPECT_EQ(run_step(w[0]), 0);
    set_slot_step(3, 0, 2);
    EXPECT_EQ(run_step(w[0]), 1);
}

TEST_F(Scene104Cut2, Member2sSequenceDEndsWhenTheTransitionIsCleared) {
    const uint32_t step5 = game::steps::script_vrams<&s104::cut2_member2_script>[5];
    const uint32_t tp = sv::cast_k47.transition_pending, ad = sv::cast_k47.anim_done;
    struct Row {
        uint32_t state, pending, done, state_after;
        int32_t returns;
        std::vector<uint32_t> requests;  // anim, or transition
    };
    const Row rows[] = {
        {0, 0, 0, 1, 5, {sv::cast_request_anim}},
        {1, 0, 0, 1, 5, {}},
        {1, 1, 1, 2, 5, {sv::cast_request_anim_transition}},
        {2, 1, 1, 2, 5, {}},
        {2, 0, 0, 2, 6, {}},  // no animation end needed
        {7, 0, 1, 7, 5, {}},  // a stray state holds
    };
    for (const Row& r : rows) {
        mem().u32(s104::kCut2Sequence, r.state);
        answer(tp, r.pending);
        answer(ad, r.done);
        clear_calls();
        EXPECT_EQ(run_step(step5), r.returns) << r.state;
        EXPECT_EQ(mem().u32(s104::kCut2Sequence), r.state_after) << r.state;
        std::vector<uint32_t> req;
        for (uint32_t c : called())
            if (c == sv::cast_request_anim || c == sv::cast_request_anim_transition) req.push_back(c);
        EXPECT_EQ(req, r.requests) << r.state;
    }
}

}  // namespace scene_104_cut2_steps_test
