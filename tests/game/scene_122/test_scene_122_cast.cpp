// Scene 122's cast through code file 48's rows on the kit's fakes: the set-up
// and start of the kind-41 and kind-47 actors, their placing, the four timed
// moves (the 3.0 s move against the MIPS oracle, scene_122_golden.h) with
// their footsteps, the requests on their guards as a table, the staged step
// 11, the transition on the 20th frame of step 42 and the one sound on the
// 36th frame of step 44.
#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/scene_122/cast.h"
#include "tests/game/scene_122/scene_122_golden.h"
#include "tests/game/scene_122/scene_122_steps.h"

namespace scene_122_cast_test {

using namespace scene_122_test;
namespace golden = scene_122_oracle;


class Scene122Cast : public Scene122Steps {
protected:
    static uint32_t k41(int i) { return at<&s122::kind41_script>(i); }
    static uint32_t k47(int i) { return at<&s122::kind47_script>(i); }
    Scene122Cast() {
        for (uint32_t d : {0x801EA578u, 0x801EA598u, 0x801EA5C0u, 0x801EA5D8u}) setd(d, 1e6);  // the moves' D
        const std::pair<uint32_t, float> data[] = {
            {0x801EA568, 0.75f}, {0x801EA56C, 0.625f},  // the kind-41 actor's place
            {0x801EA570, 2.5f},  {0x801EA580, 7.5f},  {0x801EA584, -2.25f}, {0x801EA588, 61.5f}, {0x801EA58C, 3.5f},  // step 5
            {0x801EA590, 0.5f},  {0x801EA594, 0.75f},  // the scales of step 5's footsteps and step 6's sound
            {0x801EA5A0, -12.75f}, {0x801EA5A4, -20.5f}, {0x801EA5A8, 70.25f},  // step 10 (3.0 s)
            {0x801EA5AC, 0.5f}, {0x801EA5B0, 0.25f}, {0x801EA5B4, 0.125f},  // step 10's, 11's and 44's scales
            {0x801EA5B8, -8.5f}, {0x801EA5BC, 20.0f},  // the kind-47 actor's place
            {0x801EA0D0, 4.0f}, {0x801EA5C8, -30.0f}, {0x801EA5CC, 14.0f}, {0x801EA5D0, 0.375f}, {0x801EA5D4, 0.875f},  // its first leg
            {0x801EA0D4, 1.5f}, {0x801EA5E0, 31.0f}, {0x801EA5E4, 4.25f},  // its second
        };
        for (const auto& [a, v] : data) setf(a, v);
        answer(sv::cast_k41.transition_pending, 0);
        answer(sv::cast_k47.transition_pending, 0);
    }
    std::vector<Request> anims() { return requests(sv::cast_request_anim); }
    std::vector<Request> blends() { return requests(sv::cast_request_anim_transition); }
    // The point sounds made: (x, y, z, id, volume scale, distance) of each.
    std::vector<V> point_sounds() {
        std::vector<V> out;
        for (const auto& c : calls_to(sv::scene_sound_at_point))
            out.push_back({bits(c.f12), bits(c.f14), c.a[2], c.a[3], c.stack[0], c.stack[1]});
        return out;
    }
    V at_member(uint32_t n, uint32_t id, float scale) {
        return {mem().u32(member_state(n) + 0x04), mem().u32(member_state(n) + 0x08), mem().u32(member_state(n) + 0x0C), id, bits(scale),
                bits(1.0f)};
    }
};

TEST_F(Scene122Cast, TheSetUpLoadsBothKindsIntoTheirSlotsAndTheStartChainsTheirControllers) {
    EXPECT_EQ(run_step(k41(0)), 1);
    EXPECT_EQ(services(), (V{sv::load_kind_files, sv::cast_resource_add, sv::cast_set_anim_request_slot, sv::cast_set_transition_request_slot,
                             sv::load_kind_files, sv::cast_resource_add, sv::cast_set_anim_request_slot,
                             sv::cast_set_transition_request_slot}));
    EXPECT_EQ(args_of(sv::load_kind_files, 2), (std::vector<V>{{41, 0x801E0A48}, {47, 0x801E0A60}}));
    EXPECT_EQ(args_of(sv::cast_set_anim_request_slot, 2), (std::vector<V>{{0, 0x801DAC70}, {1, 0x801DB314}}));
    EXPECT_EQ(args_of(sv::cast_set_transition_request_slot, 2), (std::vector<V>{{0, 0x801DAC74}, {1, 0x801DB318}}));
    clear_calls();
    EXPECT_EQ(run_step(k41(1)), 2);
    EXPECT_EQ(services(), (V{sv::object_create_child, sv::object_create_child, sv::cast_enable_updates}));
    EXPECT_EQ(args_of(sv::object_create_child, 2), (std::vector<V>{{kManager, 0x801DAC5C}, {kManager + 0x1000, 0x801DB300}}))
        << "the kind-47 controller under the kind-41 one";
}

// Each actor placed once its controller has a part: x and z from the data,
// y 0.0, heading 4096, then its first animation; before that nothing.
TEST_F(Scene122Cast, EachActorIsPlacedAndGivenItsWalkOnceItHasAPart) {
    struct Case {
        uint32_t step, member;
        int32_t index;
        float x, z;
        Request anim;
    };
    for (const Case c : {Case{k41(2), 0, 2, 0.75f, 0.625f, {0, 0x01B8001B, 0, 0x1100, 1.0f}},
                         Case{k47(1), 1, 1, -8.5f, 20.0f, {1, 0x0320001B, 0, 0x1100, 6.0f}}}) {
        const uint32_t object = kManager + 0x1000 * (c.member + 1);
        mem().u32(object + 0x24, 0);
        set_member(c.member, 0x08, 9.0f);
        clear_calls();
        EXPECT_EQ(run_step(c.step), c.index) << c.member;
        EXPECT_TRUE(anims().empty());
        EXPECT_EQ(member(c.member, 0x08), 9.0f);
        mem().u32(object + 0x24, object + 0x100);
        EXPECT_EQ(run_step(c.step), c.index + 1);
        EXPECT_EQ((std::vector<float>{member(c.member, 0x04), member(c.member, 0x08), member(c.member, 0x0C)}),
                  (std::vector<float>{c.x, 0.0f, c.z}));
        EXPECT_EQ(heading(c.member), 4096u);
        EXPECT_EQ(anims(), (std::vector<Request>{c.anim}));
    }
}

// The 3.0 s move (step 10) at the oracle's nine elapsed times, the high word
// of the microseconds included: x and z written on every call, the passing
// ones too (t >= 1.0); then the timer stopped, the transition and p = 0.
TEST_F(Scene122Cast, TheThreeSecondMoveWritesTheOraclesPositionOnEveryCallTheLastOneToo) {
    answer(sv::cast_k41.current_anim_is, 0);
    for (const auto& row : golden::kMove3) {
        const uint64_t e = (uint64_t{row[0]} << 32) | row[1];
        set_clock_us(0);
        run(sv::actor_timer_start, 4, 0);
        set_clock_us(e);
        mem().u32(s122::kCastPhase, 5);
        clear_calls();
        const bool done = e >= 3'000'000;
        EXPECT_EQ(run_step(k41(10)), done ? 11 : 10) << e;
        EXPECT_EQ(mem().u32(member_state(0) + 0x04), row[3]) << e;
        EXPECT_EQ(mem().u32(member_state(0) + 0x0C), row[4]) << e;
        EXPECT_EQ(member(0, 0x08), 0.0f) << "y left alone";
        EXPECT_EQ(services()[0], sv::actor_timer_elapsed_us);
        EXPECT_EQ(services()[1], sv::ull_to_d);
        if (done) {
            EXPECT_EQ(calls_to(sv::actor_timer_stop).size(), 1u) << e;
            EXPECT_EQ(blends(), (std::vector<Request>{{0, 0x0348005E, 0, 0, 3.0f}})) << e;
            EXPECT_EQ(mem().u32(s122::kCastPhase), 0u);
            EXPECT_TRUE(calls_to(sv::cast_k41.current_anim_is).empty()) << "no footstep on the passing call";
        } else {
            EXPECT_TRUE(blends().empty());
            EXPECT_EQ(mem().u32(s122::kCastPhase), 5u);
            EXPECT_EQ(args_of(sv::cast_k41.current_anim_is, 2), (std::vector<V>{{0x01B8001B, 12}, {0x01B8001B, 30}})) << "both pairs asked";
            run(sv::actor_timer_stop, 4, 0);
        }
    }
    EXPECT_EQ(golden::kMove3[6][2], bits(1.0f)) << "3.0 s: t = 1.0";
}

// The four moves on their timers, durations and lines: half-way and at the
// end (the passing call writes too), with each one's done action.
TEST_F(Scene122Cast, EachMoveRunsItsLineOnItsTimerAndMakesItsDoneAction) {
    struct Move {
        uint32_t step;
        int32_t index, id;
        uint32_t member;
        float seconds, x0, ex, z0, ez;
        std::vector<Request> blend;
        bool restarts;
    };
    const std::vector<Move> moves = {
        {k41(5), 5, 0, 0, 2.5f, -2.25f, 7.5f, 3.5f, 61.5f, {{0, 0x0348007A, 0, 0, 5.0f}}, false},
        {k41(10), 10, 0, 0, 3.0f, 4.5f, -12.75f, 70.25f, -20.5f, {{0, 0x0348005E, 0, 0, 3.0f}}, false},
        {k47(4), 4, 1, 1, 4.0f, 14.0f, -30.0f, 0.375f, -44.5f, {}, true},
        {k47(5), 5, 1, 1, 1.5f, 31.0f, -7.0f, 4.25f, -6.0f, {{1, 0x0320001A, 0, 0, 3.0f}}, false},
    };
    for (const Move& m : moves) {
        set_clock_us(0);
        run(sv::actor_timer_start, 4, static_cast<uint32_t>(m.id));
        for (const double part : {0.5, 1.0}) {
            set_clock_us(static_cast<uint64_t>(m.seconds * part * 1e6));
            clear_calls();
            EXPECT_EQ(run_step(m.step), part < 1.0 ? m.index : m.index + 1) << m.index;
            volatile float t = static_cast<float>(static_cast<double>(clock_us()) / 1e6) / m.seconds;
            EXPECT_EQ(member(m.member, 0x04), m.x0 + m.ex * t) << m.index;
            EXPECT_EQ(member(m.member, 0x0C), m.z0 + m.ez * t) << m.index;
        }
        EXPECT_EQ(args_of(sv::actor_timer_stop, 2), (std::vector<V>{{4, static_cast<uint32_t>(m.id)}})) << m.index;
        EXPECT_EQ(blends(), m.blend) << m.index;
        EXPECT_EQ(calls_to(sv::actor_timer_start).size(), m.restarts ? 1u : 0u) << "the kind-47 legs share one timer";
        if (m.restarts) {
            EXPECT_EQ(services().back(), sv::actor_timer_start) << "started again after the stop";
        } else {
            run(sv::actor_timer_stop, 4, static_cast<uint32_t>(m.id));
        }
    }
}

// Footsteps: one sound at the actor as just placed when the first pair holds
// (the second not asked), none when neither does; the kind-47 move asks its
// one pair twice; the second leg has none.
TEST_F(Scene122Cast, TheMovesPlayOneFootstepAtTheActorOnAWalkFrame) {
    struct Case {
        uint32_t step;
        int32_t index, id;
        uint32_t member, query, sound;
        float scale;
        std::vector<V> asked;
    };
    const std::vector<Case> cases = {
        {k41(5), 5, 0, 0, sv::cast_k41.current_anim_is, 1660, 0.5f, {{0x01B8001B, 12}, {0x01B8001B, 30}}},
        {k41(10), 10, 0, 0, sv::cast_k41.current_anim_is, 1660, 0.5f, {{0x01B8001B, 12}, {0x01B8001B, 30}}},
        {k47(4), 4, 1, 1, sv::cast_k47.current_anim_is, 1185, 0.875f, {{0x0320001B, 0}, {0x0320001B, 0}}},
        {k47(5), 5, 1, 1, sv::cast_k47.current_anim_is, 0, 0.0f, {}},
    };
    for (const Case& c : cases) {
        set_clock_us(0);
        run(sv::actor_timer_start, 4, static_cast<uint32_t>(c.id));
        set_clock_us(400'000);
        set_member(c.member, 0x08, 2.5f);
        answer(c.query, 0);
        clear_calls();
        EXPECT_EQ(run_step(c.step), c.index);
        EXPECT_EQ(args_of(c.query, 2), c.asked) << c.index;
        EXPECT_TRUE(point_sounds().empty());
        answer(c.query, 1);
        clear_calls();
        EXPECT_EQ(run_step(c.step), c.index);
        if (c.sound == 0) {
            EXPECT_TRUE(point_sounds().empty());
        } else {
            EXPECT_EQ(args_of(c.query, 2).size(), 1u) << "the first pair holds: the second not asked";
            EXPECT_EQ(point_sounds(), (std::vector<V>{at_member(c.member, c.sound, c.scale)})) << c.index;
        }
        run(sv::actor_timer_stop, 4, static_cast<uint32_t>(c.id));
    }
}

// The requests on their guards: each holds (no request) until its guard
// passes, then makes its one request (and for 6 the sound first; for 9 the
// timer start) and goes on.
TEST_F(Scene122Cast, EachRequestStepWaitsForItsGuardThenMakesItsRequest) {
    enum Guard { free41, clock, done41, none, free47 };
    struct Row {
        uint32_t step;
        int32_t index;
        Guard guard;
        uint64_t us;
        bool transition;
        Request r;
    };
    const std::vector<Row> rows = {
        {k41(6), 6, free41, 0, false, {0, 0x0348007A, 0, 0x100, 10.0f}},
        {k41(8), 8, clock, 8'600'000, true, {0, 0x01B8001B, 0, 0, 5.0f}},
        {k41(9), 9, free41, 0, false, {0, 0x01B8001B, 0, 0x1100, 1.0f}},
        {k41(12), 12, done41, 0, true, {0, 0x0348007B, 0, 0, 5.0f}},
        {k41(13), 13, free41, 0, false, {0, 0x0348007B, 0, 0x100, 7.0f}},
        {k41(15), 15, clock, 13'800'000, true, {0, 0x0348005E, 0, 0, 15.0f}},
        {k41(16), 16, free41, 0, false, {0, 0x0348005E, 0, 0x100, 6.0f}},
        {k41(21), 21, clock, 20'799'999, true, {0, 0x01B8002F, 0, 0, 5.0f}},
        {k41(22), 22, free41, 0, false, {0, 0x01B8002F, 0, 0, 4.0f}},
        {k41(24), 24, clock, 25'799'999, true, {0, 0x0348005E, 0, 0, 5.0f}},
        {k41(25), 25, free41, 0, false, {0, 0x0348005E, 0, 0x100, 6.0f}},
        {k41(27), 27, clock, 38'199'996, true, {0, 0x04100043, 0, 0, 5.0f}},
        {k41(28), 28, free41, 0, false, {0, 0x04100043, 0, 0, 7.5f}},
        {k41(36), 36, none, 0, true, {0, 0x0348005E, 0, 0, 30.0f}},
        {k41(37), 37, free41, 0, false, {0, 0x0348005E, 0, 0x100, 6.0f}},
        {k41(43), 43, free41, 0, false, {0, 0x019100CD, 0, 0, 6.0f}},
        {k47(6), 6, free47, 0, false, {1, 0x0320001A, 0, 0x100, 10.0f}},
    };
    for (const Row& r : rows) {
        const uint32_t pending = r.guard == free47 ? sv::cast_k47.transition_pending : sv::cast_k41.transition_pending;
        if (r.guard != none) {
            answer(pending, r.guard == free41 || r.guard == free47 ? 1 : 0);
            answer(sv::cast_k41.anim_done, 0);
            set_clock_us(r.us == 0 ? 0 : r.us - 1);
            if (r.guard == clock || r.guard == done41) answer(sv::cast_k41.transition_pending, 1);  // not their guard
            clear_calls();
            EXPECT_EQ(run_step(r.step), r.index) << r.index;
            EXPECT_TRUE(anims().empty() && blends().empty()) << r.index;
            EXPECT_TRUE(point_sounds().empty()) << r.index;
        }
        answer(pending, 0);
        answer(sv::cast_k41.anim_done, 1);
        set_clock_us(r.us);
        clear_calls();
        EXPECT_EQ(run_step(r.step), r.index + 1) << r.index;
        EXPECT_EQ(r.transition ? blends() : anims(), (std::vector<Request>{r.r})) << r.index;
        EXPECT_TRUE(r.transition ? anims().empty() : blends().empty()) << r.index;
        EXPECT_EQ(point_sounds().size(), r.index == 6 && r.guard == free41 ? 1u : 0u) << r.index;
        if (r.index == 6 && r.guard == free41) {  // the sound first
            EXPECT_EQ(services()[1], sv::scene_sound_at_point) << "the sound before the request";
            EXPECT_EQ(point_sounds()[0][4], bits(0.75f)) << "step 6's scale K594";
        }
        EXPECT_EQ(calls_to(sv::actor_timer_start).size(), r.index == 9 ? 1u : 0u) << r.index;
    }
}

// Step 11 by its phase word: the first request with a sound once no
// transition is pending, the transition, then the last request once none is
// pending again; an unknown phase stays and calls nothing.
TEST_F(Scene122Cast, TheStagedStepRequestsTransitionsAndRequestsAgainOverAtLeastThreeFrames) {
    const uint32_t s11 = k41(11);
    mem().u32(s122::kCastPhase, 0);
    answer(sv::cast_k41.transition_pending, 1);
    EXPECT_EQ(run_step(s11), 11);
    EXPECT_EQ(services(), V{sv::cast_k41.transition_pending});
    answer(sv::cast_k41.transition_pending, 0);
    clear_calls();
    EXPECT_EQ(run_step(s11), 11);
    EXPECT_EQ(services(), (V{sv::cast_k41.transition_pending, sv::scene_sound_at_point, sv::cast_request_anim}));
    EXPECT_EQ(point_sounds(), (std::vector<V>{at_member(0, 1660, 0.25f)}));
    EXPECT_EQ(anims(), (std::vector<Request>{{0, 0x0348005E, 0, 0, 6.0f}}));
    EXPECT_EQ(mem().u32(s122::kCastPhase), 1u);
    clear_calls();
    answer(sv::cast_k41.transition_pending, 1);
    EXPECT_EQ(run_step(s11), 11);
    EXPECT_EQ(blends(), (std::vector<Request>{{0, 0x04100034, 0, 0, 5.0f}})) << "no test before the transition";
    EXPECT_EQ(mem().u32(s122::kCastPhase), 2u);
    clear_calls();
    EXPECT_EQ(run_step(s11), 11);
    EXPECT_TRUE(anims().empty());
    answer(sv::cast_k41.transition_pending, 0);
    EXPECT_EQ(run_step(s11), 12);
    EXPECT_EQ(anims(), (std::vector<Request>{{0, 0x04100034, 0, 0, 5.0f}}));
    EXPECT_EQ(mem().u32(s122::kCastPhase), 2u) << "left as it reads";
    for (const uint32_t p : {3u, 0xFFFFFFFFu}) {
        mem().u32(s122::kCastPhase, p);
        clear_calls();
        EXPECT_EQ(run_step(s11), 11);
        EXPECT_TRUE(calls().empty());
    }
}

// Step 41 waits for 1.0 s and sets p = 0; step 42 counts 19 frames on p and
// makes its transition on the 20th; step 43 requests and clears q; step 44
// counts q and plays its one sound on the frame it becomes 36, going on
// once the animation is done.
TEST_F(Scene122Cast, TheTwentiethFrameOfStep42TransitionsAndStep44SoundsOnItsThirtySixthFrame) {
    mem().u32(s122::kCastPhase, 7);
    set_clock_us(999'999);
    EXPECT_EQ(run_step(k41(41)), 41);
    EXPECT_EQ(mem().u32(s122::kCastPhase), 7u);
    set_clock_us(1'000'000);
    EXPECT_EQ(run_step(k41(41)), 42);
    EXPECT_EQ(mem().u32(s122::kCastPhase), 0u);
    int frames = 0;
    clear_calls();
    while (run_step(k41(42)) == 42 && frames < 40) {
        ++frames;
        EXPECT_TRUE(blends().empty());
    }
    EXPECT_EQ(frames + 1, 20) << "the transition on the 20th frame";
    EXPECT_EQ(blends(), (std::vector<Request>{{0, 0x019100CD, 0, 0, 5.0f}}));
    EXPECT_EQ(mem().u32(s122::kCastPhase), 19u);
    mem().u32(s122::kCastFrames, 99);
    EXPECT_EQ(run_step(k41(43)), 44);
    EXPECT_EQ(mem().u32(s122::kCastFrames), 0u);
    answer(sv::cast_k41.anim_done, 0);
    std::vector<int> sounded;
    for (int f = 1; f <= 50; ++f) {
        clear_calls();
        EXPECT_EQ(run_step(k41(44)), 44);
        if (!point_sounds().empty()) sounded.push_back(f);
    }
    EXPECT_EQ(sounded, (std::vector<int>{36})) << "once, as q becomes 36";
    EXPECT_EQ(mem().u32(s122::kCastFrames), 50u) << "q keeps counting";
    EXPECT_EQ(point_sounds().size(), 0u);
    answer(sv::cast_k41.anim_done, 1);
    clear_calls();
    EXPECT_EQ(run_step(k41(44)), 45);
    EXPECT_EQ(mem().u32(s122::kCastFrames), 50u);
    // The sound's scale K5B4 at the actor.
    mem().u32(s122::kCastFrames, 35);
    answer(sv::cast_k41.anim_done, 0);
    clear_calls();
    run_step(k41(44));
    EXPECT_EQ(point_sounds(), (std::vector<V>{at_member(0, 1660, 0.125f)}));
}

// The kind-47 script waits on a copy of actor 4's record for its step 2; the
// kind-41 script's meetings on the message script's steps 7 and 12.
TEST_F(Scene122Cast, TheKind47ScriptWaitsForTheCastAndTheKind41ScriptForItsMeetings) {
    set_slot_step(4, 0, 1);
    EXPECT_EQ(run_step(k47(0)), 0);
    EXPECT_EQ(services(), V{sv::actor_record_copy});
    set_slot_step(4, 0, 2);
    EXPECT_EQ(run_step(k47(0)), 1);
    struct Meet {
        int32_t index, message;
    };
    for (const Meet m : {Meet{35, 7}, Meet{39, 12}}) {
        set_slot_step(7, 0, m.message - 1);
        clear_calls();
        EXPECT_EQ(run_step(k41(m.index)), m.index);
        EXPECT_TRUE(calls_to(sv::step_wait_done).empty()) << "the list not asked before the step";
        set_slot_step(7, 0, m.message);
        EXPECT_EQ(run_step(k41(m.index)), m.index) << "an empty list never satisfies";
        mem().u32(scenetest::kWaitCount, 1).u32(scenetest::kWaitList, 4).u32(scenetest::kWaitList + 4, 0);
        mem().u32(scenetest::kWaitList + 8, static_cast<uint32_t>(m.index));
        set_slot_step(4, 0, m.index + 2);
        EXPECT_EQ(run_step(k41(m.index)), m.index) << "a listed script two steps past its step does not meet";
        set_slot_step(4, 0, m.index);
        EXPECT_EQ(run_step(k41(m.index)), m.index + 1);
        mem().u32(scenetest::kWaitCount, 0);
    }
}

// A move without its actor (the controller gone): reported once, nothing
// written, no footstep; the step still goes on when its time is over.
TEST_F(Scene122Cast, AMoveWithoutItsActorSaysSoAndWritesNothing) {
    run(sv::actor_timer_start, 4, 0);
    answer(sv::cast_k41.current_anim_is, 1);
    mem().u32(kManager + 0x08, 0);
    set_clock_us(1'000'000);
    int32_t next = 0;
    EXPECT_FALSE(said_by(k41(10), next).empty());
    EXPECT_EQ(next, 10);
    EXPECT_TRUE(point_sounds().empty());
    EXPECT_EQ(member(0, 0x04), 0.0f);
    EXPECT_EQ(member(0, 0x0C), 0.0f);
    EXPECT_TRUE(said_by(k41(10), next).empty()) << "once for the step";
    set_clock_us(3'000'000);
    said_by(k41(10), next);
    EXPECT_EQ(next, 11);
    mem().u32(kManager + 0x08, kManager + 0x1000);
}

}  // namespace scene_122_cast_test
