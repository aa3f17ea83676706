// Scene 118's kind-328 actor script through file 44's rows on the kit's fakes:
// its listing; the entrance at 6 s (placed 2.0 high, the 3.0 s fade-in, the
// hop); the five-phase step 13 and the three-phase steps by their phase word;
// the 17-call delay with sound 604 at the 18th; the two camera jolts of three
// calls; the sound path started once and stepped by steps 45-48 but not on the
// calls that go on; the set-down at 825,000 us.
#include <bit>
#include <iterator>
#include <tuple>
#include <vector>

#include "game/scene_118/kind328.h"
#include "tests/game/scene_steps/script_seen.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_118_kind328_test {

namespace s118 = ::game::scene_118;
namespace sv = ::game::step_services;

uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

class Scene118Kind328 : public scenetest::SupportSceneTest {
protected:
    Scene118Kind328() : SupportSceneTest(s118::kFile, 3, 10) {}
    std::vector<uint32_t> requests() {
        std::vector<uint32_t> v;
        for (const auto& c : calls())
            if (c.vram == sv::cast_request_anim || c.vram == sv::cast_request_anim_transition) v.push_back(c.a[1]);
        return v;
    }
};

// Every step's routine, in step order, as the script's listing gives it.
constexpr uint32_t kKind328Vrams[71] = {
    0x801E97A0, 0x801E97E4, 0x801E98C4, 0x801E98D4, 0x801E99CC, 0x801E99FC, 0x801E9A0C, 0x801E9A54,
    0x801E9AB4, 0x801E9B98, 0x801E9BEC, 0x801E9C40, 0x801E9C88, 0x801E9CE8, 0x801E9E4C, 0x801E9EA0,
    0x801E9EF4, 0x801E9F3C, 0x801E9F9C, 0x801EA080, 0x801EA0D4, 0x801EA128, 0x801EA170, 0x801EA1C8,
    0x801EA1F8, 0x801EA24C, 0x801EA2A0, 0x801EA2E8, 0x801EA340, 0x801EA350, 0x801EA3A4, 0x801EA3B4,
    0x801EA3C4, 0x801EA424, 0x801EA484, 0x801EA4E0, 0x801EA5FC, 0x801EA710, 0x801EA720, 0x801EA730,
    0x801EA740, 0x801EA750, 0x801EA760, 0x801EA770, 0x801EA780, 0x801EA7F0, 0x801EA840, 0x801EA8A0,
    0x801EA8E0, 0x801EA9D8, 0x801EAA3C, 0x801EAA6C, 0x801EAB60, 0x801EAB70, 0x801EABAC, 0x801EABBC,
    0x801EABCC, 0x801EABDC, 0x801EABEC, 0x801EABFC, 0x801EAC50, 0x801EAC60, 0x801EAC70, 0x801EACD4,
    0x801EAD2C, 0x801EAD6C, 0x801EAE70, 0x801EAEAC, 0x801EAEBC, 0x801EAECC, 0x801EAEDC,
};

TEST(Scene118Kind328Listing, TheScriptIs71StepsRestingAt68WithTheDialoguesTenRendezvous) {
    const auto v = script_seen::vrams<&s118::kind328_script>();
    ASSERT_EQ(v.size(), 71u);
    EXPECT_EQ(v, (std::vector<uint32_t>(std::begin(kKind328Vrams), std::end(kKind328Vrams))));
    EXPECT_EQ(v.front(), 0x801E97A0u);
    EXPECT_EQ(v.back(), 0x801EAEDCu);
    EXPECT_EQ((std::vector<uint32_t>{v[13], v[34], v[35], v[36], v[44], v[48], v[65], v[68]}),
              (std::vector<uint32_t>{0x801E9CE8, 0x801EA484, 0x801EA4E0, 0x801EA5FC, 0x801EA780, 0x801EA8E0, 0x801EAD6C, 0x801EAEBC}));
    script_seen::expect_forward_to_rest<&s118::kind328_script>(68, -1, 70);
    const auto seen = script_seen::seen<&s118::kind328_script>();
    EXPECT_EQ(seen.thresholds, (std::vector<int32_t>{4, 7, 12, 15, 20, 23, 28, 31, 36, 57}));
    EXPECT_EQ(seen.wait_tests, (std::vector<int32_t>{9, 10, 14, 15, 19, 20, 24, 25, 29, 59})) << "each a listed wait";
}

TEST_F(Scene118Kind328, AtSixSecondsTheActorIsPlacedHighFadesInOverThreeSecondsAndHops) {
    set_clock_us(5'999'999);
    EXPECT_EQ(run_step(0x801E98D4), 3);
    set_clock_us(6'000'000);
    EXPECT_EQ(run_step(0x801E98D4), 4);
    EXPECT_EQ((std::vector<float>{member(2, 0x04), member(2, 0x08), member(2, 0x0C)}), (std::vector<float>{0.0f, 2.0f, 0.0f}));
    EXPECT_EQ(heading(2), 3233u);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::scene_clock_passed, sv::lib::cast_k328_fade_start,
                                                sv::lib::cast_k328_set_bobbing}));
    const auto fade = calls_to(sv::lib::cast_k328_fade_start)[0];
    EXPECT_EQ((std::vector<uint32_t>{fade.a[0], fade.a[1], fade.a[2], fade.a[3], fade.stack[0], fade.stack[1], fade.stack[2]}),
              (std::vector<uint32_t>{1, 2, bits(3.0f), 0, 255, 1, 0}));
    EXPECT_EQ(calls_to(sv::lib::cast_k328_set_bobbing)[0].a[0], 1u);
    answer(sv::lib::cast_k328_fade_done, 0);
    EXPECT_EQ(run_step(0x801E99CC), 4);
    answer(sv::lib::cast_k328_fade_done, 1);
    EXPECT_EQ(run_step(0x801E99CC), 5);
}

// Step 13 by its phase word: the requests made (their ids), the phase after,
// the step returned; a phase of 5 or more, or negative, stays for good; at 4
// it goes on once the animation is done, with no request.
// The three-phase steps 8 and 18 on the phase word 0x801ED0F8: the
// transition to A when the animation is done, A itself once it is taken, on
// when A is done; any other phase stays.
TEST_F(Scene118Kind328, TheThreePhaseStepsTransitionToTheirAnimationThenAskIt) {
    for (const auto& [vram, i, a] : {std::tuple{0x801E9AB4u, 8, 0x03200056u}, std::tuple{0x801E9F9Cu, 18, 0x0320005Au}}) {
        SCOPED_TRACE(i);
        mem().u32(0x801ED0F8, 0);
        answer(sv::cast_k328.anim_done, 1);
        answer(sv::cast_k328.transition_pending, 0);
        clear_calls();
        EXPECT_EQ(run_step(vram), i);
        EXPECT_EQ(run_step(vram), i);
        EXPECT_EQ(run_step(vram), i + 1);
        EXPECT_EQ(SupportSceneTest::requests(sv::cast_request_anim_transition), (std::vector<Request>{{2, a, 0, 0, 5.0f}}));
        EXPECT_EQ(SupportSceneTest::requests(sv::cast_request_anim), (std::vector<Request>{{2, a, 0, 0, 10.0f}}));
        mem().u32(0x801ED0F8, 3);
        clear_calls();
        EXPECT_EQ(run_step(vram), i);
        EXPECT_TRUE(calls().empty());
    }
}

TEST_F(Scene118Kind328, TheFivePhaseStepRequestsTwoAnimationsInTurnAndStaysOnAnUnknownPhase) {
    struct Case {
        uint32_t phase, done, pending, phase_after;
        int32_t next;
        std::vector<uint32_t> ids;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 13, {}},          {0, 1, 1, 1, 13, {0x0320005E}},
        {1, 1, 1, 1, 13, {}},          {1, 0, 0, 2, 13, {0x0320005E}},
        {2, 0, 0, 2, 13, {}},          {2, 1, 0, 3, 13, {0x0320005F}},
        {3, 1, 0, 4, 13, {0x0320005F}}, {4, 0, 0, 4, 13, {}},
        {4, 1, 0, 4, 14, {}},          {5, 1, 0, 5, 13, {}},
        {0x80000000, 1, 0, 0x80000000, 13, {}},
    };
    for (const Case& c : cases) {
        clear_calls();
        mem().u32(s118::kKind328Phase, c.phase);
        answer(sv::cast_k328.anim_done, c.done);
        answer(sv::cast_k328.transition_pending, c.pending);
        EXPECT_EQ(run_step(0x801E9CE8), c.next) << c.phase;
        EXPECT_EQ(mem().u32(s118::kKind328Phase), c.phase_after) << c.phase;
        EXPECT_EQ(requests(), c.ids) << c.phase;
    }
    // The three-phase step 18 with its animation: over to it at 5.0, then it at 10.0 once taken.
    clear_calls();
    mem().u32(s118::kKind328Phase, 0);
    answer(sv::cast_k328.anim_done, 1);
    answer(sv::cast_k328.transition_pending, 0);
    EXPECT_EQ(run_step(0x801E9F9C), 18);
    EXPECT_EQ(run_step(0x801E9F9C), 18);
    EXPECT_EQ(run_step(0x801E9F9C), 19);
    const auto t = calls_to(sv::cast_request_anim_transition), r = calls_to(sv::cast_request_anim);
    ASSERT_EQ(t.size(), 1u);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ((std::vector<uint32_t>{t[0].a[0], t[0].a[1], t[0].stack[0], r[0].a[0], r[0].a[1], r[0].a[3], r[0].stack[0]}),
              (std::vector<uint32_t>{2, 0x0320005A, bits(5.0f), 2, 0x0320005A, 0, bits(10.0f)}));
}

// Step 33 zeroes the word; step 34 counts 17 calls and goes on at the 18th
// with both words 0 and sound 604; each jolt sets the camera on three calls;
// step 35 resets its counter, step 36 leaves it at 3.
TEST_F(Scene118Kind328, TheDelayGoesOnAtItsEighteenthCallThenTwoJoltsOfThreeCalls) {
    for (uint32_t a = 0x801EDE90; a <= 0x801EDED8; a += 4) setf(a, static_cast<float>(a - 0x801EDE80) / 16.0f);
    mem().u32(s118::kKind328Phase, 9).u32(s118::kJoltCounter, 9);
    answer(sv::cast_k328.transition_pending, 0);
    EXPECT_EQ(run_step(0x801EA424), 34);
    EXPECT_EQ(mem().u32(s118::kKind328Phase), 0u);
    int calls_made = 0;
    while (run_step(0x801EA484) == 34 && calls_made < 40) ++calls_made;
    EXPECT_EQ(calls_made + 1, 18) << "on at the 18th call";
    EXPECT_EQ(mem().u32(s118::kKind328Phase), 0u);
    EXPECT_EQ(mem().u32(s118::kJoltCounter), 0u);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{604}));
    struct Jolt {
        uint32_t vram;
        int32_t at;
        uint32_t counter_after;
        uint32_t fovy, eye_x, eye_y_base, eye_y_rate;
        float eye_x_rate;
    };
    for (const Jolt& j : {Jolt{0x801EA4E0, 35, 0, 0x801EDE90, 0x801EDE94, 0x801EDE9C, 0x801EDE98, 0.5f},
                          Jolt{0x801EA5FC, 36, 3, 0x801EDEB4, 0x801EDEB8, 0x801EDEC0, 0x801EDEBC, -0.5f}}) {
        clear_calls();
        std::vector<int32_t> nexts;
        for (int k = 0; k < 3; ++k) nexts.push_back(run_step(j.vram));
        EXPECT_EQ(nexts, (std::vector<int32_t>{j.at, j.at, j.at + 1}));
        EXPECT_EQ(mem().u32(s118::kJoltCounter), j.counter_after);
        const auto fovy = calls_to(sv::camera_set_fovy), eye = calls_to(sv::camera_set_eye);
        ASSERT_EQ(fovy.size(), 3u);
        ASSERT_EQ(eye.size(), 3u);
        EXPECT_EQ(calls_to(sv::camera_set_look_at).size(), 3u);
        for (int k = 0; k < 3; ++k) {
            const float u = static_cast<float>(k) / 2.0f;
            EXPECT_EQ(fovy[k].f12, f(j.fovy));
            EXPECT_EQ(eye[k].f12, f(j.eye_x) + j.eye_x_rate * u);
            EXPECT_EQ(eye[k].f14, f(j.eye_y_base) + f(j.eye_y_rate) * u);
        }
        if (j.at == 35) {
            EXPECT_EQ(std::bit_cast<float>(eye[2].a[2]), f(0x801EDEA0) * 1.0f - 13.0f);
        }
    }
}

// The sound path: started once with its eleven arguments; stepped by step 45,
// by 46 and 47 only while they stay, by 48's hold until 825,000 us, when the
// hop stops and the actor is set down at the origin.
TEST_F(Scene118Kind328, TheSoundPathIsSteppedWhileTheStepsWaitAndNotOnTheCallsThatGoOn) {
    EXPECT_EQ(run_step(0x801EA780), 45);
    const auto start = calls_to(sv::sound_path_start);
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ((std::vector<float>{start[0].f12, start[0].f14}), (std::vector<float>{10.0f, 0.0f}));
    EXPECT_EQ((std::vector<uint32_t>{start[0].a[2], start[0].a[3], start[0].stack[0], start[0].stack[1], start[0].stack[2],
                                     start[0].stack[3], start[0].stack[4], start[0].stack[5], start[0].stack[6]}),
              (std::vector<uint32_t>{0, 0, 0, 0, 90, 1655, 4, 8, 10}));
    clear_calls();
    EXPECT_EQ(run_step(0x801EA7F0), 46);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::cast_request_anim_transition, sv::sound_path_step}));
    answer(sv::cast_k328.transition_pending, 1);
    answer(sv::cast_k328.anim_done, 0);
    struct Wait {
        uint32_t vram;
        int32_t at;
        uint32_t query;
    };
    for (const Wait& w : {Wait{0x801EA840, 46, sv::cast_k328.transition_pending}, Wait{0x801EA8A0, 47, sv::cast_k328.anim_done}}) {
        clear_calls();
        EXPECT_EQ(run_step(w.vram), w.at);
        EXPECT_EQ(run_step(w.vram), w.at);
        EXPECT_EQ(calls_to(sv::sound_path_step).size(), 2u);
        answer(w.query, w.at == 46 ? 0 : 1);
        clear_calls();
        EXPECT_EQ(run_step(w.vram), w.at + 1);
        EXPECT_TRUE(calls_to(sv::sound_path_step).empty()) << w.at;
    }
    set_member(2, 0x08, 3.5f);
    set_clock_us(824'999);
    clear_calls();
    EXPECT_EQ(run_step(0x801EA8E0), 48);
    EXPECT_EQ(calls_to(sv::sound_path_step).size(), 1u);
    set_clock_us(825'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801EA8E0), 49);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::lib::cast_k328_set_bobbing, sv::cast_request_anim}));
    EXPECT_EQ(calls_to(sv::lib::cast_k328_set_bobbing)[0].a[0], 0u);
    EXPECT_EQ((std::vector<float>{member(2, 0x04), member(2, 0x08), member(2, 0x0C)}), (std::vector<float>{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(heading(2), 3784u);
}

}  // namespace scene_118_kind328_test

namespace scene_118_late_test {

namespace s118 = ::game::scene_118;

// Timed steps of both cast scripts reached with the scene clock past their
// times go on at their first call; steps with time 0 hold at once.
class Scene118LateTriggers : public scenetest::SupportSceneTest {
protected:
    Scene118LateTriggers() : SupportSceneTest(s118::kFile, 3, 10) {}
};

TEST_F(Scene118LateTriggers, TimedStepsReachedLateGoOnAtTheirFirstCall) {
    struct Case {
        uint32_t vram;
        int32_t at;
        uint64_t time;
    };
    const Case cases[] = {{0x801E8570, 17, 0},         {0x801E8C34, 41, 1'149'999}, {0x801E8EC0, 44, 1'980'000},
                          {0x801E8270, 7, 6'460'000},  {0x801EA3C4, 32, 0},         {0x801EAC70, 62, 330'000},
                          {0x801EA9D8, 49, 990'000},   {0x801EAE70, 66, 4'469'999}, {0x801E98D4, 3, 6'000'000}};
    for (const Case& c : cases) {
        set_clock_us(c.time == 0 ? 0 : c.time - 1);
        if (c.time != 0) {
            EXPECT_EQ(run_step(c.vram), c.at) << std::hex << c.vram;
        }
        set_clock_us(c.time + 3'000'000);
        EXPECT_EQ(run_step(c.vram), c.at + 1) << std::hex << c.vram;
    }
}

}  // namespace scene_118_late_test
