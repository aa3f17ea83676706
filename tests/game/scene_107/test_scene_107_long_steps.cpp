// The long conversation's steps through file 33's rows on the kit's fakes:
// the two timed moves against the MIPS rows (a NaN divisor without a trap),
// footsteps on every matching frame and nothing on the ending one; step 20's
// sound counter; step 23 entered at stage 3; step 76's loop off at once; the
// kind-41 actor's 0.8 s stage with sound 409; the camera's first step and its
// rests nothing reaches; the set-up's light and wait.
#include <bit>
#include <cmath>
#include <tuple>
#include <vector>

#include "game/code_files.h"
#include "game/scene_107/long_kind283.h"
#include "game/scene_107/long_kind41.h"
#include "game/scene_107/long_kind52.h"
#include "game/scene_107/scene_107.h"
#include "tests/game/scene_101/cast_chain.h"
#include "tests/game/scene_107/scene_107_moves_golden.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_107_long_steps_test {

namespace sv = ::game::step_services;
namespace s107 = ::game::scene_107;
using scene_101_test::member_record;

constexpr uint32_t kManager = 0x80500000;

class Scene107LongSteps : public scenetest::SceneTest {
protected:
    Scene107LongSteps() {
        for (const auto part : game::code_file_rows(s107::kFile)) map(part);
        scene_101_test::plant_cast_chain(mem(), kManager, 3);
    }
    float member(uint32_t n, uint32_t field) { return std::bit_cast<float>(mem().u32(member_record(kManager, n) + field)); }
    void set_member(uint32_t n, uint32_t field, float v) { mem().u32(member_record(kManager, n) + field, std::bit_cast<uint32_t>(v)); }

    // A move's rows: its stage word at the timer's start stage, the timer started at 0, then each row's time.
    void expect_move(uint32_t vram, int32_t i, uint32_t stage, uint32_t start_stage, uint32_t divisor, uint32_t member_n,
                     uint32_t field, std::span<const uint64_t[4]> rows) {
        for (const auto& row : rows) {
            mem().u32(divisor, static_cast<uint32_t>(row[0])).u32(divisor + 4, static_cast<uint32_t>(row[1]));
            set_clock_us(0);
            mem().u32(stage, start_stage);
            answer(sv::cast_k283.transition_pending, 0);
            EXPECT_EQ(run_step(vram), i);  // the request and the timer started
            set_clock_us(row[2]);
            EXPECT_EQ(run_step(vram), i);
            const float v = member(member_n, field);
            if (std::isnan(std::bit_cast<float>(static_cast<uint32_t>(row[3]))))
                EXPECT_TRUE(std::isnan(v)) << "a NaN divisor: no trap";
            else
                EXPECT_EQ(std::bit_cast<uint32_t>(v), static_cast<uint32_t>(row[3])) << row[2];
        }
    }
};

TEST_F(Scene107LongSteps, TheKind283MoveIsTheMipsRows) {
    expect_move(0x801EBC00, 15, s107::kLongKind283Stage, 1, 0x801F4A70, 1, 0x0C, scene_107_moves_golden::kLongKind283Move);
}

TEST_F(Scene107LongSteps, TheKind52MoveIsTheMipsRows) {
    expect_move(0x801EDD3C, 19, s107::kLongKind52Stage, 0, 0x801F4AE0, 2, 0x04, scene_107_moves_golden::kLongKind52Move);
}

// Footsteps on every frame the animation stands at one of its halfwords;
// the ending frame stops the timer and writes nothing.
TEST_F(Scene107LongSteps, TheMovesSoundOnEveryMatchingFrameAndTheEndingFrameWritesNothing) {
    struct Move {
        uint32_t vram;
        int32_t i, next;
        uint32_t stage, start_stage, query, member, field;
        uint64_t end_us;
        uint32_t anim, first, second;
    };
    const Move moves[] = {
        {0x801EBC00, 15, 16, s107::kLongKind283Stage, 1, sv::cast_k283.current_anim_is, 1, 0x0C, 4'000'000, 0x03480052, 15, 42},
        {0x801EDD3C, 19, 20, s107::kLongKind52Stage, 0, sv::cast_k52.current_anim_is, 2, 0x04, 2'000'000, 0x03200052, 24, 56}};
    for (const Move& m : moves) {
        mem().u32(0x801F4A70, 0x412E8480u).u32(0x801F4A74, 0).u32(0x801F4AE0, 0x412E8480u).u32(0x801F4AE4, 0);
        set_clock_us(0);
        mem().u32(m.stage, m.start_stage);
        run_step(m.vram);
        clear_calls();
        for (uint32_t a : {1u, 1u, 0u, 1u}) {
            answer(m.query, a);
            advance_us(33'333);
            EXPECT_EQ(run_step(m.vram), m.i);
        }
        EXPECT_EQ(calls_to(sv::scene_sound_at_point).size(), 3u) << std::hex << m.vram;
        EXPECT_EQ(calls_to(sv::scene_sound_at_point).back().a[3], 1656u);
        std::vector<uint32_t> asked;
        for (const auto& c : calls_to(m.query)) {
            EXPECT_EQ(c.a[0], m.anim);
            asked.push_back(c.a[1]);
        }
        EXPECT_EQ(asked, (std::vector<uint32_t>{m.first, m.first, m.first, m.second, m.first})) << "the second only when the first fails";
        set_member(m.member, m.field, 42.0f);
        set_clock_us(m.end_us);
        clear_calls();
        EXPECT_EQ(run_step(m.vram), m.next);
        EXPECT_EQ(member(m.member, m.field), 42.0f) << "not moved on the ending frame";
        EXPECT_TRUE(calls_to(sv::scene_sound_at_point).empty());
        EXPECT_EQ(calls_to(sv::actor_timer_stop).size(), 1u);
    }
}

// Requests to one service: slot, animation, h1, h2, the float.
using Request = std::tuple<uint32_t, uint32_t, uint32_t, uint32_t, float>;
std::vector<Request> requests_of(const std::vector<scenetest::ServiceCall>& calls) {
    std::vector<Request> out;
    for (const auto& c : calls) out.emplace_back(c.a[0], c.a[1], c.a[2], c.a[3], std::bit_cast<float>(c.stack[0]));
    return out;
}

// The kind-283 actor's looped animations: step k asks for A and switches the
// loop on, step k + 1 waits for it to finish and switches the loop off.
TEST_F(Scene107LongSteps, EachKind283LoopAsksItsAnimationAndEndsWhenItIsDone) {
    struct Loop {
        int32_t k;
        uint32_t vram, anim;
        float f;
    };
    const Loop loops[] = {{10, 0x801EBAC8, 0x03480036, 3.0f}, {27, 0x801EC348, 0x03480040, 4.0f}, {31, 0x801EC480, 0x03480041, 4.0f},
                          {35, 0x801EC5B8, 0x03480040, 4.0f}, {39, 0x801EC6F0, 0x03480041, 4.0f}, {51, 0x801ECC84, 0x03480040, 4.0f},
                          {63, 0x801ED0DC, 0x03480040, 4.0f}, {67, 0x801ED214, 0x03480041, 4.0f}};
    for (const Loop& l : loops) {
        SCOPED_TRACE(l.k);
        clear_calls();
        EXPECT_EQ(run_step(l.vram), l.k + 1);
        EXPECT_EQ(requests_of(calls_to(sv::cast_request_anim)), (std::vector<Request>{{1, l.anim, 0, 0, l.f}}));
        EXPECT_TRUE(calls_to(sv::cast_request_anim_transition).empty());
        ASSERT_EQ(calls_to(sv::cast_k283.set_anim_loop).size(), 1u);
        EXPECT_EQ(calls_to(sv::cast_k283.set_anim_loop)[0].a[0], 1u);
        const uint32_t next = l.vram + 0x50;
        answer(sv::cast_k283.anim_done, 0);
        clear_calls();
        EXPECT_EQ(run_step(next), l.k + 1);
        EXPECT_TRUE(calls_to(sv::cast_k283.set_anim_loop).empty());
        answer(sv::cast_k283.anim_done, 1);
        EXPECT_EQ(run_step(next), l.k + 2);
        ASSERT_EQ(calls_to(sv::cast_k283.set_anim_loop).size(), 1u);
        EXPECT_EQ(calls_to(sv::cast_k283.set_anim_loop)[0].a[0], 0u);
    }
}

// The transition-and-request steps: a transition of A with 15.0, then A
// itself with its own float once the transition is taken, then the loop off
// when it is done.
TEST_F(Scene107LongSteps, EachKind283TransitionAndRequestStepRunsItsThreeStages) {
    struct Row {
        int32_t i;
        uint32_t vram, anim;
        float f;
    };
    answer(sv::cast_k283.transition_pending, 0);
    answer(sv::cast_k283.anim_done, 1);
    for (const Row& r : {Row{20, 0x801EBE6C, 0x03480037, 3.0f}, Row{48, 0x801ECAFC, 0x03480040, 4.0f}, Row{72, 0x801ED380, 0x0348003F, 4.0f},
                         Row{76, 0x801ED53C, 0x0348003B, 9.0f}}) {
        SCOPED_TRACE(r.i);
        mem().u32(s107::kLongKind283Stage, 0);
        clear_calls();
        EXPECT_EQ(run_step(r.vram), r.i);
        EXPECT_EQ(run_step(r.vram), r.i);
        EXPECT_EQ(run_step(r.vram), r.i + 1);
        EXPECT_EQ(requests_of(calls_to(sv::cast_request_anim_transition)), (std::vector<Request>{{1, r.anim, 0, 0, 15.0f}}));
        EXPECT_EQ(requests_of(calls_to(sv::cast_request_anim)), (std::vector<Request>{{1, r.anim, 0, 0, r.f}}));
        ASSERT_EQ(calls_to(sv::cast_k283.set_anim_loop).size(), 1u);
        EXPECT_EQ(calls_to(sv::cast_k283.set_anim_loop)[0].a[0], 0u);
    }
}

// The kind-52 actor is placed from the module's three floats, unturned, once its part exists.
TEST_F(Scene107LongSteps, TheKind52ActorIsPlacedFromTheModulesFloats) {
    mem().u32(0x801F4ACC, std::bit_cast<uint32_t>(-12.5f)).u32(0x801F4AD0, std::bit_cast<uint32_t>(3.25f)).u32(0x801F4AD4, std::bit_cast<uint32_t>(-48.75f));
    mem().u16(member_record(kManager, 2) + 0x12, 999);
    EXPECT_EQ(run_step(0x801ED6E4), 2);
    EXPECT_EQ((std::vector<float>{member(2, 0x04), member(2, 0x08), member(2, 0x0C)}), (std::vector<float>{-12.5f, 3.25f, -48.75f}));
    EXPECT_EQ(mem().u16(member_record(kManager, 2) + 0x12), 0u);
    EXPECT_EQ(requests_of(calls_to(sv::cast_request_anim)), (std::vector<Request>{{2, 0x0320004B, 0, 1, 1.0f}}));
}

TEST_F(Scene107LongSteps, StepTwentySoundsWhenItsCounterReadsFour) {
    struct Case {
        int pending_frames;  // frames at stage 1 with the blend pending before it ends
        size_t sounds;
    };
    // Ended at the first stage-1 frame: on to stage 2 with the counter at 1, no sound.
    // Pending four frames: the fifth (counter 4) sounds, also as the blend ends on it.
    for (const Case c : {Case{0, 0}, Case{3, 0}, Case{4, 1}, Case{6, 1}}) {
        mem().u32(s107::kLongKind283Stage, 0).u32(s107::kLongKind283Sounds, 77);
        EXPECT_EQ(run_step(0x801EBE6C), 20);
        EXPECT_EQ(mem().u32(s107::kLongKind283Sounds), 0u);
        clear_calls();
        for (int f = 0; f < c.pending_frames; ++f) {
            answer(sv::cast_k283.transition_pending, 1);
            EXPECT_EQ(run_step(0x801EBE6C), 20);
        }
        answer(sv::cast_k283.transition_pending, 0);
        EXPECT_EQ(run_step(0x801EBE6C), 20);
        EXPECT_EQ(mem().u32(s107::kLongKind283Stage), 2u);
        EXPECT_EQ(calls_to(sv::scene_sound_at_point).size(), c.sounds) << c.pending_frames;
        EXPECT_EQ(mem().u32(s107::kLongKind283Sounds), static_cast<uint32_t>(c.pending_frames + 1));
        answer(sv::cast_k283.anim_done, 0);
        EXPECT_EQ(run_step(0x801EBE6C), 20);
        answer(sv::cast_k283.anim_done, 1);
        EXPECT_EQ(run_step(0x801EBE6C), 21);
        EXPECT_EQ(calls_to(sv::cast_k283.set_anim_loop).back().a[0], 0u);
    }
    mem().u32(s107::kLongKind283Stage, 3);
    clear_calls();
    EXPECT_EQ(run_step(0x801EBE6C), 20);
    EXPECT_TRUE(calls().empty()) << "a stage out of range holds";
}

TEST_F(Scene107LongSteps, StepTwentyThreeEnteredAtThreeRequestsAtOnce) {
    mem().u32(s107::kLongKind52Stage, 3);
    answer(sv::cast_k52.transition_pending, 0);
    EXPECT_EQ(run_step(0x801EDFB4), 24);
    EXPECT_EQ(calls_to(sv::cast_request_anim).back().a[1], 0x03200051u);
    // From 0 it counts one stage a frame, calling nothing.
    mem().u32(s107::kLongKind52Stage, 0);
    clear_calls();
    for (uint32_t s = 1; s <= 3; ++s) {
        EXPECT_EQ(run_step(0x801EDFB4), 23);
        EXPECT_EQ(mem().u32(s107::kLongKind52Stage), s);
    }
    EXPECT_TRUE(calls().empty());
}

TEST_F(Scene107LongSteps, StepSeventySixSwitchesTheLoopOffAtOnceAtStageTwo) {
    mem().u32(s107::kLongKind283Stage, 2);
    answer(sv::cast_k283.anim_done, 0);
    EXPECT_EQ(run_step(0x801ED53C), 77);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::cast_k283.set_anim_loop}));
}

TEST_F(Scene107LongSteps, TheKind41OpeningSoundsAfterPointEightSeconds) {
    mem().u32(s107::kLongKind41Stage, 1);
    answer(sv::cast_k41.transition_pending, 0);
    EXPECT_EQ(run_step(0x801EB154), 15);
    EXPECT_EQ(calls_to(sv::actor_timer_start).size(), 1u);
    advance_us(799'999);
    clear_calls();
    EXPECT_EQ(run_step(0x801EB154), 15);
    EXPECT_TRUE(calls_to(sv::support_sound_play).empty());
    advance_us(1);
    EXPECT_EQ(run_step(0x801EB154), 15);
    EXPECT_EQ(calls_to(sv::support_sound_play).back().a[0], 409u);
    EXPECT_EQ(calls_to(sv::cast_request_anim).back().a[1], 0x03480035u);
    EXPECT_EQ(mem().u32(s107::kLongKind41Stage), 3u);
    mem().u32(s107::kLongKind41Stage, 6);
    clear_calls();
    EXPECT_EQ(run_step(0x801EB154), 15);
    EXPECT_TRUE(calls().empty()) << "6 (unsigned past 5) holds";
}

TEST_F(Scene107LongSteps, TheKind41StageStepsStartEachSequenceAtStageZero) {
    for (const auto& [vram, next] : {std::pair{0x801EB13Cu, 15}, std::pair{0x801EB39Cu, 19}}) {
        mem().u32(s107::kLongKind41Stage, 4);
        EXPECT_EQ(run_step(vram), next);
        EXPECT_EQ(mem().u32(s107::kLongKind41Stage), 0u) << next;
    }
}

TEST_F(Scene107LongSteps, TheCamerasFirstStepAndTheRestsNothingReaches) {
    EXPECT_EQ(run_step(0x801E8C00), 1);
    EXPECT_EQ(called().front(), sv::camera_set_near);
    for (uint32_t k = 0; k < 9; ++k) EXPECT_EQ(run_step(0x801EA7C8 + 16 * k), static_cast<int32_t>(82 + k));
    EXPECT_EQ(run_step(0x801EA7B8), 81);
}

TEST_F(Scene107LongSteps, TheLongLightsAndTheActor3PartsWait) {
    EXPECT_EQ(run_step(0x801EA894), 2);
    const auto directions = calls_to(sv::scene_light_direction_set);
    ASSERT_EQ(directions.size(), 2u);
    EXPECT_EQ((std::vector<int32_t>{static_cast<int32_t>(directions[1].a[1]), static_cast<int32_t>(directions[1].a[2]),
                                    static_cast<int32_t>(directions[1].a[3])}),
              (std::vector<int32_t>{-41, 60, -16}));
    set_slot_step(2, 0, 0);
    clear_calls();
    EXPECT_EQ(run_step(0x801EAB4C), 0);
    EXPECT_TRUE(calls_to(sv::load_kind_files).empty());
    set_slot_step(2, 0, 1);
    EXPECT_EQ(run_step(0x801EAB4C), 1);
    EXPECT_EQ(calls_to(sv::load_kind_files).back().a[0], 609u);
    EXPECT_EQ(calls_to(sv::support_cast_resource_add).size(), 1u);
}

}  // namespace scene_107_long_steps_test
