// The director's start, readiness wait, cut end, cut routines, skip test and
// exits to the field, against the state chain and the exit tables.
#include <vector>

#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/script_library/library_fixture.h"

namespace director_cuts_test {

namespace sl = game::script_library;
namespace v = sl::vram;
namespace gv = game::vram;
using namespace sl;

constexpr uint32_t kDirector = 0x80394000;
constexpr uint32_t kChild = 0x80394400;
constexpr uint32_t kTables = 0x80395000;

class DirectorCuts : public gametest::LibraryTest {
protected:
    DirectorCuts() {
        states_ = &neighbour(gv::object_set_state);
        mem().u32(director::kSceneNumber, 2).u32(director::kCutNumber, 0).u32(director::kCueIndex, 0);
    }
    std::vector<uint32_t> installed() {
        std::vector<uint32_t> s;
        for (const auto& c : states_->calls()) s.push_back(c.a[1]);
        return s;
    }
    gametest::Fake* states_ = nullptr;
};

TEST_F(DirectorCuts, StartStoresTheDirectorClearsItsFlagsAndMakesTheBaseObjects) {
    auto& base = neighbour(v::event_scene_create_base_objects);
    mem().u32(director::kRunning, 1).u32(director::kLastCut, 1).u32(director::kSkipped, 1).u32(director::kSkipLatch, 1);
    run(v::event_scene_start, kDirector, 0x8008DA88);
    EXPECT_EQ(mem().u32(director::kDirectorObject), kDirector);
    EXPECT_EQ(mem().u32(director::kDirectorParts), 0x8008DA88u);
    for (uint32_t a : {director::kRunning, director::kLastCut, director::kSkipped}) EXPECT_EQ(mem().u32(a), 0u);
    EXPECT_EQ(mem().u32(director::kSkipLatch), 1u);
    EXPECT_EQ(order(), (std::vector<uint32_t>{v::event_scene_create_base_objects, gv::object_set_state}));
    EXPECT_EQ(base.calls()[0].a[0], kDirector);
    EXPECT_EQ(installed(), std::vector<uint32_t>{v::event_scene_init_state});
}

TEST_F(DirectorCuts, WaitReadyCallsTheEightTestsInOrderAndStopsAtTheFirstZero) {
    // support_init_done, the ready words a and b, the lights and assets, the actor 6, 7 and 8 drivers
    const std::vector<uint32_t> tests = {0x8038BD3C, 0x8038B8C0, 0x8038BA64, v::scene_lights_ready, v::scene_assets_ready,
                                         0x8038C968, 0x8038CAE0, 0x8038D278};
    for (uint32_t t : tests) neighbour(t, 1);
    neighbour(v::scene_clock_reset);
    neighbour(v::scene_frames_reset);
    for (size_t zero = 0; zero < tests.size(); ++zero) {
        for (size_t i = 0; i < tests.size(); ++i) answer(tests[i], i == zero ? 0 : 1);
        clear_order();
        run(v::event_scene_wait_ready_state, kDirector);
        EXPECT_EQ(order(), std::vector<uint32_t>(tests.begin(), tests.begin() + static_cast<long>(zero) + 1)) << zero;
    }
    EXPECT_TRUE(states_->calls().empty());
    for (uint32_t t : tests) answer(t, 7);
    clear_order();
    run(v::event_scene_wait_ready_state, kDirector);
    std::vector<uint32_t> expect = tests;
    expect.insert(expect.end(), {v::scene_clock_reset, v::scene_frames_reset, gv::object_set_state});
    EXPECT_EQ(order(), expect);
    EXPECT_EQ(installed(), std::vector<uint32_t>{v::event_scene_run_state});
}

TEST_F(DirectorCuts, CutEndRunsTheMaskedActorsRoutinesUnlessItWasTheLastCut) {
    const uint32_t kRoutine2 = 0x80396000, kRoutine3 = 0x80396100;
    auto& r2 = neighbour(kRoutine2);
    auto& r3 = neighbour(kRoutine3);
    mem().u32(director::kEndCutRoutines + 4 * 2, kRoutine2).u32(director::kEndCutRoutines + 4 * 3, kRoutine3);
    // Actor 1 is masked without a routine; actor 3 has one but is not masked.
    mem().u32(director::kEndCutMask, 0b0110).u32(director::kLastCut, 0);
    run(v::event_scene_cut_end_state, kDirector);
    ASSERT_EQ(r2.calls().size(), 1u);
    EXPECT_EQ(r2.calls()[0].a[0], kDirector);
    EXPECT_TRUE(r3.calls().empty());
    EXPECT_EQ(mem().u32(director::kEndCutMask), 0u);
    mem().u32(director::kEndCutMask, 0b1100).u32(director::kLastCut, 1);
    run(v::event_scene_cut_end_state, kDirector);
    EXPECT_EQ(r2.calls().size(), 1u);
    EXPECT_TRUE(r3.calls().empty());
    EXPECT_EQ(mem().u32(director::kEndCutMask), 0u);
    EXPECT_EQ(installed(), (std::vector<uint32_t>{v::event_scene_next_cut_state, v::event_scene_next_cut_state}));
    EXPECT_EQ(run(v::cut_end_callbacks, kDirector), 1u);
}

TEST_F(DirectorCuts, EndCutResetsInOrderThenDestroysTheFirstChildWithItsDescendants) {
    const std::vector<uint32_t> resets = {
        v::actor_records_init_all, v::actor_signals_reset, v::checkpoints_reset,  v::step_waits_reset,
        v::phase_reset,            v::scene_pause_reset,   v::prompt_reset,       v::actor_timers_reset,
        v::actor_frame_timers_reset, v::scene_clock_reset, v::scene_frames_reset};
    for (uint32_t r : resets) neighbour(r);
    auto& destroy = neighbour(gv::object_destroy);
    mem().u32(director::kDirectorObject, kDirector).u32(kDirector + 0x08, kChild);
    run(v::event_scene_end_cut);
    std::vector<uint32_t> expect = resets;
    expect.push_back(gv::object_destroy);
    EXPECT_EQ(order(), expect);
    EXPECT_EQ(destroy.calls()[0].a[0], kChild);
    EXPECT_EQ(mem().u32(kDirector + 0x08), 0u);
    // No child: nothing destroyed (the word stays 0).
    clear_order();
    run(v::event_scene_end_cut);
    EXPECT_EQ(order(), resets);
}

TEST_F(DirectorCuts, TheTickFollowsTheModeAndPhaseActorsGetTheStartCommand) {
    neighbour(v::cue_driver_tick, 0);
    neighbour(v::phase_driver_tick, 1);
    mem().u32(director::kModeCues, 1);
    EXPECT_EQ(run(v::event_scene_cue_or_phase_tick), 0u);
    mem().u32(director::kModeCues, 0);
    EXPECT_EQ(run(v::event_scene_cue_or_phase_tick), 1u);
    EXPECT_EQ(order(), (std::vector<uint32_t>{v::cue_driver_tick, v::phase_driver_tick}));

    auto& mask = neighbour(v::phase_actor_mask, 0x209);  // actors 0, 3 and bit 9 (not an actor)
    auto& give = neighbour(v::actor_set_command, 1);
    mem().u32(director::kSceneNumber, 5).u32(director::kCutNumber, 2);
    mem().words(director::kPhaseStartCommand, {0x80010000, 0x00030000, 0x44});
    run(v::phase_run_actors);
    EXPECT_EQ(mask.calls()[0].a[0], 5u);
    EXPECT_EQ(mask.calls()[0].a[1], 2u);
    ASSERT_EQ(give.calls().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto& c = give.calls()[i];
        EXPECT_EQ((std::vector<uint32_t>{c.a[0], c.a[1], c.a[2], c.a[3]}),
                  (std::vector<uint32_t>{i == 0 ? 0u : 3u, 0x80010000, 0x00030000, 0x44}));
    }
    mem().u32(director::kCueIndex, 4);
    run(v::event_scene_next_cut);
    EXPECT_EQ(mem().u32(director::kCutNumber), 3u);
    EXPECT_EQ(mem().u32(director::kCueIndex), 0u);
    run(v::event_scene_set_cut, 9);
    EXPECT_EQ(mem().u32(director::kCutNumber), 9u);
    mem().u32(director::kRunning, 1);
    EXPECT_EQ(run(v::event_scene_running), 1u);
}

TEST_F(DirectorCuts, SkipIsRefusedInScenesNineAndTenAndWhileACastActionIsPending) {
    const uint32_t blockers[] = {v::cast_k43_action_pending, v::cast_k87b_action_pending, v::cast_k44_action_pending};
    for (uint32_t b : blockers) neighbour(b, 0);
    struct Case {
        uint32_t scene;
        int pending;  // index of the blocker answering 1, or -1
        uint32_t allowed;
        size_t asked;  // blockers called
    } cases[] = {{9, -1, 0, 0}, {10, -1, 0, 0}, {2, -1, 1, 3}, {2, 0, 0, 1}, {2, 1, 0, 2}, {2, 2, 0, 3}, {11, -1, 1, 3}};
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) answer(blockers[i], i == c.pending ? 0x5A : 0);
        mem().u32(director::kSceneNumber, c.scene);
        clear_order();
        EXPECT_EQ(run(v::event_scene_skip_allowed), c.allowed) << c.scene << " " << c.pending;
        const std::vector<uint32_t> asked(std::begin(blockers), std::begin(blockers) + c.asked);
        std::vector<uint32_t> got;
        for (uint32_t a : order())
            if (a != v::cast_skip_blocked) got.push_back(a);
        EXPECT_EQ(got, asked) << c.scene << " " << c.pending;
    }
}

TEST_F(DirectorCuts, SkipCutEndsTheSceneWithTheNextCuesOrTheFirstPhasesMask) {
    neighbour(v::event_scene_end_cut);
    auto& phase_mask = neighbour(v::phase_actor_mask, 0x0C);
    mem().u32(director::kCueLists + 4 * 2, kTables).u32(kTables + 4 * 1, kTables + 0x100);
    mem().u32(director::kCutNumber, 1).u32(director::kCueIndex, 2);
    mem().u32(kTables + 0x100 + 2 * cue::kSize + cue::mask, 0x1A5);
    mem().u32(director::kModeCues, 1).u32(director::kLastCut, 0);
    run(v::event_scene_skip_cut);
    EXPECT_EQ(mem().u32(director::kLastCut), 1u);
    EXPECT_EQ(mem().u32(director::kEndCutMask), 0x1A5u);
    EXPECT_TRUE(phase_mask.calls().empty());
    mem().u32(director::kModeCues, 0).u32(director::kLastCut, 0);
    clear_order();
    run(v::event_scene_skip_cut);
    EXPECT_EQ(order(), (std::vector<uint32_t>{v::event_scene_end_cut, v::phase_actor_mask}));
    EXPECT_EQ(mem().u32(director::kEndCutMask), 0x0Cu);
    EXPECT_EQ(phase_mask.calls()[0].a[1], 1u);
    // Timeline cues without a cue list for the cut: reported, mask 0.
    mem().u32(kTables + 4 * 1, 0).u32(director::kModeCues, 1);
    run(v::event_scene_skip_cut);
    EXPECT_EQ(mem().u32(director::kEndCutMask), 0u);
}

TEST_F(DirectorCuts, ExitAreasAndChains) {
    for (uint32_t s = 0; s < 32; ++s) {
        const bool own = s == 4 || s == 9 || s == 10 || s == 11 || s == 12 || s == 14 || s == 15 || s == 16;
        EXPECT_EQ(run(v::event_scene_has_exit_area, s), own ? 1u : 0u) << s;
    }
    const uint32_t kAt = 0x80397000;
    const uint32_t chains[][2] = {{14, 17}, {21, 18}, {3, 3}, {11, 13}, {4, 5}, {9, 10}, {22, 23}, {12, 13},
                                  {16, 17}, {18, 18}, {27, 27}, {0xFFFFFFFF, 0xFFFFFFFF}};
    for (const auto& c : chains) {
        mem().u32(kAt, c[0]);
        run(v::event_scene_last_of_chain, kAt);
        EXPECT_EQ(mem().u32(kAt), c[1]) << c[0];
    }
}

TEST_F(DirectorCuts, TheFieldRequestUsesTheScenesRow) {
    auto& area = neighbour(gv::func_8012FE50_1028620);
    struct Row {
        uint32_t type, a2, fifth;
    };
    auto row_of = [](uint32_t s) -> Row {
        for (uint32_t n : {4, 9, 11, 12, 14, 15, 16, 17, 19, 21, 22, 23, 24, 27})
            if (s == n) return {15, 6, 2};
        if (s == 7) return {15, 6, 0};
        if (s == 8) return {29, 6, 2};
        return {15, 1, 2};
    };
    for (uint32_t s : {0u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u, 19u, 20u, 21u, 22u,
                       23u, 24u, 25u, 26u, 27u, 28u, 30u}) {
        mem().u32(director::kSceneNumber, s).u16(director_uses::kAreaHalf, static_cast<uint16_t>(0x40 + s));
        run(v::event_scene_request_field_mode);
        const auto& c = area.calls().back();
        const Row r = row_of(s);
        EXPECT_EQ((std::vector<uint32_t>{c.a[0], c.a[1], c.a[2], c.a[3], c.stack[0]}),
                  (std::vector<uint32_t>{r.type, 0x40 + s, r.a2, 6, r.fifth}))
            << s;
    }
}

TEST_F(DirectorCuts, ASkipFromElevenLeavesWithSceneThirteensExitAndRow) {
    neighbour(gv::sound_play_twin);
    neighbour(gv::pads_reset_repeat);
    auto& area = neighbour(gv::func_8012FE50_1028620);
    for (uint32_t s : {11u, 13u}) {
        mem().u32(director::kExitAreas + 4 * s, 0x00050000 + 0x20 + s);
        mem().u32(director::kExitNumbers + 4 * s, 0x00070000 + s);
    }
    struct Case {
        uint32_t skipped, scene_after;
        std::vector<uint32_t> args;
    } cases[] = {{1, 13, {15, 0x20 + 13, 1, 6, 2}}, {0, 11, {15, 0x20 + 11, 6, 6, 2}}};
    for (const Case& c : cases) {
        mem().u32(director::kSceneNumber, 11).u32(director::kSkipped, c.skipped);
        mem().u16(director_uses::kSkipHalfword, 1);
        run(v::event_scene_exit_to_field);
        EXPECT_EQ(mem().u32(director::kSceneNumber), c.scene_after);
        EXPECT_EQ(mem().u16(director_uses::kAreaHalf), 0x20 + c.scene_after);
        EXPECT_EQ(mem().u16(director_uses::kExitNumberHalf), c.scene_after);
        EXPECT_EQ(mem().u16(director_uses::kSkipHalfword), c.skipped ? 0u : 1u);
        const auto& a = area.calls().back();
        EXPECT_EQ((std::vector<uint32_t>{a.a[0], a.a[1], a.a[2], a.a[3], a.stack[0]}), c.args);
    }
}

// The director's whole chain with the library's own routines: file 100's
// routines, the managers' ready words and the area change are the test's; the
// director's state is called once a frame as the object pass does.
class DirectorChain : public DirectorCuts {
protected:
    static constexpr uint32_t kCues = 0x80398000, kSteps = 0x80399000, kEndRoutine = 0x8039A000;
    static constexpr uint32_t kStep = 0x8039A100;
    DirectorChain() {
        states_->does([this](uint8_t*, vuderu_context* c) { state_ = static_cast<uint32_t>(c->r5); });
        neighbour(v::event_scene_create_base_objects, [this](uint8_t*, vuderu_context*) {
            mem().u32(kDirector + 0x08, kChild);
        });
        destroyed_ = &neighbour(gv::object_destroy);
        for (uint32_t a : {support::kInit, support::kResets[0], support::kResets[1], support::kResets[2],
                           support::kTicks[0], support::kTicks[1], support::kTicks[2], support::kTicks[3],
                           support::kFadeBegin, gv::pak_screen_text_reset, gv::sound_play_twin, gv::pads_reset_repeat,
                           gv::text_print, v::cast_k43_action_pending, v::cast_k87b_action_pending,
                           v::cast_k44_action_pending, gv::get_transition_type})
            neighbour(a);
        for (uint32_t a : support::kReady) neighbour(a, 1);
        mem().u32(lights::kReady, 1).u32(assets::kReady, 1);
        area_ = &neighbour(gv::func_8012FE50_1028620);
        end_routine_ = &neighbour(kEndRoutine);
        steps_ = &neighbour(kStep, 0);  // actor 2's one script stays at step 0
        // Scene 11 (chain 11, 12, 13) by timeline cues. Cut 0: actor 2 runs its
        // scripts from 0 s, actor 3 gets table entry 0 at 1 s, the cut ends at 5 s
        // with actor 2's end-of-cut routine; cut 1 ends at 0.5 s; cut 2 has none.
        mem().u32(director::kSceneNumber, 11).u32(director::kModeCues, 1);
        mem().u32(director::kCueLists + 4 * 11, kTables).words(kTables, {kCues, kCues + 0x100, 0});
        mem().words(kCues, {0, 0, 0b100, 0x80010000, 0, 0, 0, 1000000, 0b1000, 0x00050000, 0x00020000, 5,
                            0, 0x80000000 | 5000000, 0b100, 0, 0, 0});
        mem().words(kCues + 0x100, {0, 0x80000000 | 500000, 0, 0, 0, 0});
        mem().u32(director::kEndCutRoutines + 4 * 2, kEndRoutine);
        mem().u32(actor::kStepTables + 4 * 11, kSteps).words(kSteps, {kSteps + 0x10, 0, 0, 0});
        mem().words(kSteps + 0x10, {0, 0, kSteps + 0x40, 0});  // actor 2: one script
        mem().u32(kSteps + 0x40, kStep);
        for (uint32_t s : {11u, 13u}) {
            mem().u32(director::kExitAreas + 4 * s, 0x40 + s).u32(director::kExitNumbers + 4 * s, s);
        }
        set_us(1000000);
        state_ = v::event_scene_start;
    }
    // One frame: the director's state, then 1/60 s.
    void frame() {
        ctx().r5 = 0x8008DA88;
        run(state_, kDirector, 0x8008DA88);
        advance_us(16667);
        ++frames_;
    }
    void run_until(uint32_t state, int limit = 2000) {
        for (int i = 0; i < limit && state_ != state; ++i) frame();
        ASSERT_EQ(state_, state);
    }
    std::vector<uint32_t> area_change() {
        const auto& c = area_->calls().back();
        return {c.a[0], c.a[1], c.a[2], c.a[3], c.stack[0]};
    }
    uint32_t state_ = 0;
    int frames_ = 0;
    gametest::Fake *area_ = nullptr, *end_routine_ = nullptr, *steps_ = nullptr, *destroyed_ = nullptr;
};

TEST_F(DirectorChain, CutsPlayFromTheirCuesAPauseHoldsTheClockAndTheLastCutLeaves) {
    frame();  // start
    EXPECT_EQ(mem().u32(director::kDirectorObject), kDirector);
    frame();  // init: the records reset
    EXPECT_EQ(command_word(2), command::kIdle);
    frame();  // all eight readiness tests pass
    EXPECT_EQ(state_, v::event_scene_run_state);
    const uint64_t started = ticks();
    frame();  // the first cue
    EXPECT_EQ(command_word(2), command::kRun);
    EXPECT_EQ(mem().u32(director::kRunning), 1u);
    EXPECT_EQ(steps_->calls().size(), 0u) << "file 100's drivers run the actors, not the director";
    // A pause of three seconds while the run state accumulates it.
    run(v::scene_pause);
    for (int i = 0; i < 180; ++i) frame();
    run(v::scene_resume);
    EXPECT_EQ(command_word(3), command::kIdle) << "the 1 s cue waits for scene clock, not OS time";
    for (int i = 0; i < 61; ++i) frame();
    EXPECT_EQ(command_word(3), 0x00050000u);
    run_until(v::event_scene_cut_end_state);
    const double os_seconds = static_cast<double>(ticks() - started) / 46875000.0;
    EXPECT_NEAR(os_seconds, 8.0, 0.05) << "five seconds of scene clock and three paused";
    EXPECT_EQ(mem().u32(director::kCutNumber), 1u);
    EXPECT_EQ(mem().u32(director::kEndCutMask), 0b100u);
    EXPECT_EQ(destroyed_->calls().back().a[0], kChild);
    frame();  // cut end: actor 2's routine
    ASSERT_EQ(end_routine_->calls().size(), 1u);
    EXPECT_EQ(end_routine_->calls()[0].a[0], kDirector);
    frame();  // next cut: the base objects again
    EXPECT_EQ(state_, v::event_scene_run_state);
    run_until(v::event_scene_cut_end_state);
    EXPECT_EQ(mem().u32(director::kLastCut), 1u) << "cut 2 has no cues";
    frame();
    EXPECT_EQ(end_routine_->calls().size(), 1u) << "no end-of-cut routine after the last cut";
    frame();  // leaves: scene 11's own exit and row
    EXPECT_EQ(state_, v::event_scene_done_state);
    EXPECT_EQ(mem().u16(director_uses::kAreaHalf), 0x40 + 11);
    EXPECT_EQ(mem().u16(director_uses::kExitNumberHalf), 11u);
    EXPECT_EQ(area_change(), (std::vector<uint32_t>{15, 0x40 + 11, 6, 6, 2}));
}

TEST_F(DirectorChain, StartSkipsOnlyFromFrameSixtyThenFadesAndLeavesAtTheChainsEnd) {
    run_until(v::event_scene_run_state);
    for (int i = 0; i < 30; ++i) frame();
    pad0(0, director_uses::kStart);  // frame 30 of the cut: too early
    frame();
    pad0(0, 0);
    EXPECT_EQ(state_, v::event_scene_run_state);
    while (mem().u32(clock::kFrames) < 70) frame();
    pad0(0, director_uses::kStart);
    frame();
    pad0(0, 0);
    EXPECT_EQ(state_, v::event_scene_fade_state);
    EXPECT_EQ(mem().u32(director::kSkipped), 1u);
    frame();  // the fade to black starts
    frame();  // it has ended: the cut is skipped
    EXPECT_EQ(state_, v::event_scene_cut_end_state);
    EXPECT_EQ(mem().u32(director::kLastCut), 1u);
    EXPECT_EQ(mem().u32(director::kCueIndex), 2u);
    EXPECT_EQ(mem().u32(director::kEndCutMask), 0b100u) << "the next cue's mask (the end cue's)";
    frame();
    EXPECT_TRUE(end_routine_->calls().empty());
    frame();
    EXPECT_EQ(state_, v::event_scene_done_state);
    EXPECT_EQ(mem().u32(director::kSceneNumber), 13u);
    EXPECT_EQ(mem().u16(director_uses::kAreaHalf), 0x40 + 13);
    EXPECT_EQ(mem().u16(director_uses::kExitNumberHalf), 13u);
    EXPECT_EQ(area_change(), (std::vector<uint32_t>{15, 0x40 + 13, 1, 6, 2}));
}

}  // namespace director_cuts_test
