// Scene 118's kind-45 actor script through file 44's rows on the kit's fakes:
// its listing; the first placement waiting for the actor; step 12's three
// phases; the leap's rise over frames 1-20 of the arc and its landing over
// 21-25 with two sparks a frame, the final actions in their order; the saved
// height and the slide toward its targets from it.
#include <bit>
#include <iterator>
#include <vector>

#include "game/scene_118/kind45.h"
#include "tests/game/scene_steps/script_seen.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_118_kind45_test {

namespace s118 = ::game::scene_118;
namespace sv = ::game::step_services;

uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

class Scene118Kind45 : public scenetest::SupportSceneTest {
protected:
    Scene118Kind45() : SupportSceneTest(s118::kFile, 3, 10) {
        // The leap's, landings' and slides' floats: rates and starts of x and z, the sparks' values.
        for (uint32_t a = 0x801EDE04; a <= 0x801EDE78; a += 4) setf(a, static_cast<float>(a - 0x801EDE00) / 8.0f);
    }
    float x() { return member(1, 0x04); }
    float y() { return member(1, 0x08); }
    float z() { return member(1, 0x0C); }
    // Runs step `vram` once a frame until it leaves; the x, y, z it left after each call.
    std::vector<std::array<float, 3>> run_until_on(uint32_t vram, int32_t at, int limit) {
        std::vector<std::array<float, 3>> seen;
        for (int k = 0; k < limit; ++k) {
            next_frame();
            const int32_t next = run_step(vram);
            seen.push_back({x(), y(), z()});
            if (next != at) {
                EXPECT_EQ(next, at + 1);
                break;
            }
        }
        return seen;
    }
};

// Every step's routine, in step order, as the script's listing gives it.
constexpr uint32_t kKind45Vrams[61] = {
    0x801E8104, 0x801E8148, 0x801E8220, 0x801E8230, 0x801E8240, 0x801E8250, 0x801E8260, 0x801E8270,
    0x801E8354, 0x801E8364, 0x801E83A0, 0x801E83E8, 0x801E8448, 0x801E8530, 0x801E8540, 0x801E8550,
    0x801E8560, 0x801E8570, 0x801E8650, 0x801E86C0, 0x801E86F0, 0x801E87D4, 0x801E87E4, 0x801E8820,
    0x801E8830, 0x801E8840, 0x801E8888, 0x801E88E0, 0x801E88F0, 0x801E8944, 0x801E8998, 0x801E89E0,
    0x801E8A38, 0x801E8A68, 0x801E8ABC, 0x801E8B10, 0x801E8B58, 0x801E8BB0, 0x801E8BC0, 0x801E8C14,
    0x801E8C24, 0x801E8C34, 0x801E8CA4, 0x801E8CF4, 0x801E8EC0, 0x801E8F3C, 0x801E9134, 0x801E9198,
    0x801E92B4, 0x801E92C4, 0x801E92D4, 0x801E93B8, 0x801E95B0, 0x801E9614, 0x801E9730, 0x801E9740,
    0x801E9750, 0x801E9760, 0x801E9770, 0x801E9780, 0x801E9790,
};

TEST(Scene118Kind45Listing, TheScriptIs61StepsRestingAt54WithTheDialoguesFiveRendezvous) {
    const auto v = script_seen::vrams<&s118::kind45_script>();
    ASSERT_EQ(v.size(), 61u);
    EXPECT_EQ(v, (std::vector<uint32_t>(std::begin(kKind45Vrams), std::end(kKind45Vrams))));
    EXPECT_EQ(v.front(), 0x801E8104u);
    EXPECT_EQ(v.back(), 0x801E9790u);
    EXPECT_EQ((std::vector<uint32_t>{v[12], v[17], v[42], v[43], v[45], v[47], v[50], v[51], v[53], v[54]}),
              (std::vector<uint32_t>{0x801E8448, 0x801E8570, 0x801E8CA4, 0x801E8CF4, 0x801E8F3C, 0x801E9198, 0x801E92D4, 0x801E93B8,
                                     0x801E9614, 0x801E9730}));
    script_seen::expect_forward_to_rest<&s118::kind45_script>(54, -1, 60);
    const auto seen = script_seen::seen<&s118::kind45_script>();
    EXPECT_EQ(seen.thresholds, (std::vector<int32_t>{57, 60, 63, 66, 71}));
    EXPECT_EQ(seen.wait_tests, (std::vector<int32_t>{28, 29, 33, 34, 38})) << "each a listed wait";
}

TEST_F(Scene118Kind45, TheFirstPlacementWaitsForTheActorThenPlacesItAndRequestsInSlotOne) {
    setf(0x801EDDE4, 12.5f);
    setf(0x801EDDE8, -7.25f);
    const uint32_t c2 = kManager + 0x2000;
    mem().u32(c2 + 0x24, 0);
    EXPECT_EQ(run_step(0x801E8148), 1);
    EXPECT_TRUE(calls_to(sv::cast_request_anim).empty());
    mem().u32(c2 + 0x24, c2 + 0x100);
    set_member(1, 0x08, 9.0f);
    EXPECT_EQ(run_step(0x801E8148), 2);
    EXPECT_EQ((std::vector<float>{x(), y(), z()}), (std::vector<float>{12.5f, 0.0f, -7.25f}));
    EXPECT_EQ(heading(1), 3117u);
    const auto req = calls_to(sv::cast_request_anim);
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ((std::vector<uint32_t>{req[0].a[0], req[0].a[1], req[0].a[2], req[0].a[3], req[0].stack[0]}),
              (std::vector<uint32_t>{1, 0x03480012, 0, 17, bits(1.0f)}));
}

// Step 12 by its phase word: the calls made, the phase after, the step returned.
// Step 20 at 2,150,000 us: the actor placed from the module's two floats,
// heading 2760, and its request in slot 1.
TEST_F(Scene118Kind45, StepTwentyPlacesTheActorAtItsTimeAndRequests) {
    setf(0x801EDDFC, 31.25f);
    setf(0x801EDE00, -17.5f);
    set_member(1, 0x04, 9.0f);
    set_clock_us(2'149'999);
    EXPECT_EQ(run_step(0x801E86F0), 20);
    EXPECT_EQ(x(), 9.0f);
    set_clock_us(2'150'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E86F0), 21);
    EXPECT_EQ((std::vector<float>{x(), y(), z()}), (std::vector<float>{31.25f, 0.0f, -17.5f}));
    EXPECT_EQ(heading(1), 2760u);
    EXPECT_EQ(SupportSceneTest::requests(sv::cast_request_anim), (std::vector<Request>{{1, 0x02A80052, 0, 256, 7.0f}}));
}

TEST_F(Scene118Kind45, StepTwelvesPhasesWaitForTheAnimationTheClockAndTheTransition) {
    struct Case {
        uint32_t phase, done, pending;
        uint64_t us;
        uint32_t phase_after;
        int32_t next;
        std::vector<uint32_t> requests;  // cast_request_anim_transition / cast_request_anim, in order
    };
    const Case cases[] = {
        {0, 0, 0, 9'000'000, 0, 12, {}},
        {0, 1, 0, 0, 1, 12, {}},
        {1, 1, 0, 8'949'998, 1, 12, {}},
        {1, 0, 1, 8'949'999, 2, 12, {sv::cast_request_anim_transition}},
        {2, 0, 1, 0, 2, 12, {}},
        {2, 0, 0, 0, 2, 13, {sv::cast_request_anim}},
        {3, 1, 0, 9'000'000, 3, 12, {}},
        {0xFFFFFFFF, 1, 0, 9'000'000, 0xFFFFFFFF, 12, {}},
    };
    for (const Case& c : cases) {
        clear_calls();
        mem().u32(s118::kKind45Phase, c.phase);
        answer(sv::cast_k45.anim_done, c.done);
        answer(sv::cast_k45.transition_pending, c.pending);
        set_clock_us(c.us);
        EXPECT_EQ(run_step(0x801E8448), c.next) << c.phase;
        EXPECT_EQ(mem().u32(s118::kKind45Phase), c.phase_after) << c.phase;
        std::vector<uint32_t> made;
        for (const auto& k : calls())
            if (k.vram == sv::cast_request_anim || k.vram == sv::cast_request_anim_transition) made.push_back(k.vram);
        EXPECT_EQ(made, c.requests) << c.phase;
        for (const auto& t : calls_to(sv::cast_request_anim))
            EXPECT_EQ((std::vector<uint32_t>{t.a[0], t.a[1], t.a[3], t.stack[0]}), (std::vector<uint32_t>{1, 0x02A80030, 256, bits(6.0f)}));
        for (const auto& t : calls_to(sv::cast_request_anim_transition))
            EXPECT_EQ((std::vector<uint32_t>{t.a[0], t.a[1], t.a[3], t.stack[0]}), (std::vector<uint32_t>{1, 0x02A80030, 0, bits(5.0f)}));
    }
}

// The leap: step 42 starts timer (4, 1) and sets the arc (10.0 over 25); the
// rise writes frames 1-20 (the height fake answers n / 4) and ends at 20
// keeping that frame's position; step 44 turns the actor and restarts the
// arc; the landing writes frames 21-25, ends on the last, then the transition
// and sound 605.
TEST_F(Scene118Kind45, TheLeapRisesOverTwentyFramesThenLandsOnTheArcsLastFive) {
    answer(sv::cast_k45.transition_pending, 0);
    EXPECT_EQ(run_step(0x801E8CA4), 43);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::cast_k45.transition_pending, sv::actor_frame_timer_start, sv::lib::arc_params_set}));
    const auto arc = calls_to(sv::lib::arc_params_set)[0];
    EXPECT_EQ(arc.f12, 10.0f);
    EXPECT_EQ(arc.a[1], 25u);
    const auto rise = run_until_on(0x801E8CF4, 43, 40);
    ASSERT_EQ(rise.size(), 20u);
    const float xr = f(0x801EDE04), x0 = f(0x801EDE08), zr = f(0x801EDE0C), z0 = f(0x801EDE10);
    for (uint32_t n = 1; n <= 20; ++n) {
        const float u = static_cast<float>(n) / 25.0f;
        EXPECT_EQ(rise[n - 1], (std::array<float, 3>{x0 + xr * u, static_cast<float>(n) * 0.25f, z0 + zr * u})) << n;
    }
    const auto sparks = calls_to(sv::lib::spawn_flipbook_sprite_b);
    ASSERT_EQ(sparks.size(), 20u);
    EXPECT_EQ(sparks.back().stack[2], bits(f(0x801EDE18)));
    EXPECT_EQ(calls_to(sv::lib::spawn_flipbook_sprite_a).back().stack[2], bits(f(0x801EDE14)));
    clear_calls();
    set_clock_us(1'979'999);
    EXPECT_EQ(run_step(0x801E8EC0), 44);
    set_clock_us(1'980'000);
    EXPECT_EQ(run_step(0x801E8EC0), 45);
    EXPECT_EQ(heading(1), 2048u);
    EXPECT_EQ(rise.back()[1], y()) << "the heading alone changes";
    clear_calls();
    const auto land = run_until_on(0x801E8F3C, 45, 40);
    ASSERT_EQ(land.size(), 5u);
    for (uint32_t n = 21; n <= 25; ++n) {
        const float u = static_cast<float>(n) / 25.0f;
        EXPECT_EQ(land[n - 21], (std::array<float, 3>{f(0x801EDE20) + f(0x801EDE1C) * u, static_cast<float>(n) * 0.25f,
                                                      f(0x801EDE28) + u * f(0x801EDE24)}))
            << n;
    }
    const auto last = calls();
    ASSERT_GE(last.size(), 4u);
    const std::vector<uint32_t> tail = {last[last.size() - 4].vram, last[last.size() - 3].vram, last[last.size() - 2].vram,
                                        last[last.size() - 1].vram};
    EXPECT_EQ(tail, (std::vector<uint32_t>{sv::actor_frame_timer_passed, sv::actor_frame_timer_stop, sv::cast_request_anim_transition,
                                           sv::support_sound_play}));
    EXPECT_EQ(calls_to(sv::cast_request_anim_transition)[0].a[1], 0x01B80036u);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{605}));
}

// Step 51 after step 50's placement at height 0: the landing from frame 21,
// then sound 605 before the transition.
TEST_F(Scene118Kind45, TheSecondLandingStartsAtFrameTwentyOneAndSoundsBeforeItsTransition) {
    EXPECT_EQ(run_step(0x801E92D4), 51);
    EXPECT_EQ(y(), 0.0f);
    const auto req = calls_to(sv::cast_request_anim);
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ((std::vector<uint32_t>{req[0].a[0], req[0].a[1], req[0].a[2], req[0].a[3]}), (std::vector<uint32_t>{1, 0x02A80055, 8, 0}));
    const auto land = run_until_on(0x801E93B8, 51, 10);
    ASSERT_EQ(land.size(), 5u);
    EXPECT_EQ(land[0][1], 21.0f * 0.25f);
    EXPECT_EQ(land[0][0], f(0x801EDE54) + f(0x801EDE50) * (21.0f / 25.0f));
    const auto all = called();
    EXPECT_EQ((std::vector<uint32_t>(all.end() - 2, all.end())), (std::vector<uint32_t>{sv::support_sound_play, sv::cast_request_anim_transition}));
}

// Step 46 saves the height and starts the timer once no transition is
// pending; the slide goes from u = 0.04 to 1 toward its targets and ends
// exactly on them; the saved height is read at every call.
TEST_F(Scene118Kind45, TheSlideStartsFromTheSavedHeightAndEndsOnItsTargets) {
    set_member(1, 0x08, 6.3999996f);
    answer(sv::cast_k45.transition_pending, 1);
    EXPECT_EQ(run_step(0x801E9134), 46);
    EXPECT_TRUE(calls_to(sv::actor_frame_timer_start).empty());
    answer(sv::cast_k45.transition_pending, 0);
    EXPECT_EQ(run_step(0x801E9134), 47);
    EXPECT_EQ(f(s118::kSlideStartHeight), 6.3999996f);
    const float xr = f(0x801EDE34), xs = f(0x801EDE38), ye = f(0x801EDE3C), zr = f(0x801EDE40), zs = f(0x801EDE44);
    const auto slide = run_until_on(0x801E9198, 47, 40);
    ASSERT_EQ(slide.size(), 25u);
    EXPECT_EQ(slide[0], (std::array<float, 3>{xs + xr * 0.04f, (ye - 6.3999996f) * 0.04f + 6.3999996f, zs + zr * 0.04f}));
    EXPECT_EQ(slide.back(), (std::array<float, 3>{xs + xr, ye, zs + zr})) << "the last call writes u = 1";
    // A slide that sees n > 25 overshoots by the extra fraction and ends there.
    set_member(1, 0x08, 2.0f);
    EXPECT_EQ(run_step(0x801E95B0), 53);
    for (int k = 0; k < 27; ++k) next_frame();
    EXPECT_EQ(run_step(0x801E9614), 54);
    const float u = 27.0f / 25.0f;
    EXPECT_EQ(x(), f(0x801EDE6C) + f(0x801EDE68) * u);
    EXPECT_EQ(y(), (f(0x801EDE70) - 2.0f) * u + 2.0f);
}

}  // namespace scene_118_kind45_test
