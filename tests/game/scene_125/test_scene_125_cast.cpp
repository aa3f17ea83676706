// Scene 125's cast scripts through code file 51's rows on the kit's fakes: the
// cast's set-up and start, the placements that wait for their controllers'
// parts, the kind-41 counter's sound, the kind-45 delay and moves with their
// point sounds, the kind-328 and kind-285 sequences and the kind-285 stretches
// (the moves against the MIPS oracle, scene_125_golden.h).
#include "game/scene_125/kind285.h"
#include "game/scene_125/kind328.h"
#include "game/scene_125/kind41.h"
#include "game/scene_125/kind45.h"
#include "tests/game/scene_125/scene_125_golden.h"
#include "tests/game/scene_125/scene_125_steps.h"

namespace scene_125_cast_test {

using namespace scene_125_test;
namespace golden = scene_125_oracle;

class Scene125Cast : public Scene125Steps {
protected:
    uint32_t object(uint32_t n) { return kManager + 0x1000 * n; }  // 0: the manager
    void frames(uint32_t n) {
        for (uint32_t i = 0; i < n; ++i) next_frame();
    }
    // The point sounds at member n's root: (id, x, volume) of each.
    struct Point {
        uint32_t id;
        float x;
        uint32_t volume;
        bool operator==(const Point&) const = default;
    };
    std::vector<Point> points() {
        std::vector<Point> out;
        for (const auto& c : calls_to(sv::scene_sound_at_point)) out.push_back({c.a[3], c.f12, c.stack[0]});
        return out;
    }
};

TEST_F(Scene125Cast, TheSetUpLoadsTheFourKindsAndTheStartChainsTheirControllers) {
    EXPECT_EQ(run_step(at<&s125::kind41_script>(0)), 1);
    const uint32_t kinds[4] = {41, 45, 328, 285};
    const uint32_t words[4][2] = {{0x801DAC70, 0x801DAC74}, {0x801DAD28, 0x801DAD2C}, {0x801DB374, 0x801DB378}, {0x801DBAD4, 0x801DBAD8}};
    ASSERT_EQ(calls().size(), 16u);
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(calls()[4 * i].vram, sv::load_kind_files) << i;
        EXPECT_EQ((V{calls()[4 * i].a[0], calls()[4 * i].a[1]}), (V{kinds[i], 0x801E0A48 + 24 * i})) << i;
        EXPECT_EQ(calls()[4 * i + 1].vram, sv::cast_resource_add) << i;
        EXPECT_EQ(calls()[4 * i + 2].vram, sv::cast_set_anim_request_slot) << i;
        EXPECT_EQ((V{calls()[4 * i + 2].a[0], calls()[4 * i + 2].a[1]}), (V{i, words[i][0]})) << i;
        EXPECT_EQ(calls()[4 * i + 3].vram, sv::cast_set_transition_request_slot) << i;
        EXPECT_EQ((V{calls()[4 * i + 3].a[0], calls()[4 * i + 3].a[1]}), (V{i, words[i][1]})) << i;
    }
    clear_calls();
    EXPECT_EQ(run_step(at<&s125::kind41_script>(1)), 2);
    EXPECT_EQ(called(), (V{sv::object_create_child, sv::cast_k45_set_attachment, sv::cast_k45_set_attachment_variant,
                           sv::object_create_child, sv::lib::cast_k328_use_kind_47, sv::object_create_child, sv::object_create_child,
                           sv::cast_enable_updates}));
    EXPECT_EQ(args_of(sv::object_create_child, 2),
              (std::vector<V>{{object(0), 0x801DAC5C}, {object(1), 0x801DAD14}, {object(2), 0x801DB360}, {object(3), 0x801DBAC0}}))
        << "each the first child of the one before";
    EXPECT_EQ(calls_to(sv::lib::cast_k328_use_kind_47)[0].a[0], 0u) << "kind 328 kept";
    EXPECT_EQ(calls_to(sv::cast_k45_set_attachment)[0].a[0], 0u);
}

// Each member's first step holds until its controller has its root part.
TEST_F(Scene125Cast, ThePlacementsWaitForTheirControllersParts) {
    struct Case {
        int32_t member;
        uint32_t step;
        float x, y, z;
        uint16_t heading;
        uint32_t anim, h2;
        float f;
    };
    for (const Case& c : {Case{0, at<&s125::kind41_script>(2), data(0x801E7904), 0.0f, data(0x801E7908), 1024, 0x0348007A, 256, 10.0f},
                          Case{1, at<&s125::kind45_script>(1), data(0x801E790C), 0.0f, data(0x801E7910), 2048, 0x02A80046, 256, 3.0f},
                          Case{2, at<&s125::kind328_script>(1), 5120.0f, 4.0f, 95.0f, 4096, 0x0320005B, 1, 1.0f},
                          Case{3, at<&s125::kind285_script>(1), 5120.0f, 0.0f, 95.0f, 4096, 0x0191009E, 256, 4.0f}}) {
        const uint32_t o = object(static_cast<uint32_t>(c.member) + 1), parts = mem().u32(o + 0x24);
        mem().u32(o + 0x24, 0);
        clear_calls();
        const int32_t i = c.member == 0 ? 2 : 1;
        EXPECT_EQ(run_step(c.step), i) << c.member;
        EXPECT_TRUE(calls_to(sv::cast_request_anim).empty()) << c.member;
        mem().u32(o + 0x24, parts);
        EXPECT_EQ(run_step(c.step), i + 1) << c.member;
        EXPECT_EQ(member(c.member, 0x04), c.x) << c.member;
        EXPECT_EQ(member(c.member, 0x08), c.y) << c.member;
        EXPECT_EQ(member(c.member, 0x0C), c.z) << c.member;
        EXPECT_EQ(heading(c.member), c.heading) << c.member;
        EXPECT_EQ(requests(sv::cast_request_anim),
                  (std::vector<Request>{{static_cast<uint32_t>(c.member), c.anim, 0, c.h2, c.f}}))
            << c.member;
    }
}

// The counter from step 5 plays 1655 when steps 7, 8 or 9 find it at 18;
// step 9 counts only on its pass.
TEST_F(Scene125Cast, TheKindFortyOneCounterSoundsAtEighteen) {
    EXPECT_EQ(run_step(at<&s125::kind41_script>(5)), 6);
    EXPECT_EQ(mem().u32(s125::kKind41Counter), 0u);
    EXPECT_EQ(run_step(at<&s125::kind41_script>(6)), 7);
    EXPECT_EQ(mem().u32(s125::kKind41Counter), 1u);
    for (int s : {7, 8}) {
        mem().u32(s125::kKind41Counter, 17);
        clear_calls();
        EXPECT_EQ(run_step(at<&s125::kind41_script>(s)), s + 1);
        EXPECT_TRUE(sounds().empty()) << s;
        EXPECT_EQ(run_step(at<&s125::kind41_script>(s)), s + 1);
        EXPECT_EQ(sounds(), V{1655}) << s << ": at 18";
        EXPECT_EQ(mem().u32(s125::kKind41Counter), 19u);
    }
    mem().u32(s125::kKind41Counter, 18);
    clear_calls();
    set_slot_step(7, 0, 4);
    EXPECT_EQ(run_step(at<&s125::kind41_script>(9)), 9) << "the list empty";
    EXPECT_EQ(mem().u32(s125::kKind41Counter), 18u);
    mem().words(scenetest::kWaitList, {7, 0, 4, 0});
    mem().u32(scenetest::kWaitCount, 1);
    EXPECT_EQ(run_step(at<&s125::kind41_script>(9)), 10);
    EXPECT_EQ(sounds(), V{1655});
    EXPECT_EQ(mem().u32(s125::kKind41Counter), 19u);
}

// Kind 45's step 4 counts six calls after step 3 and asks for the transition on the seventh.
TEST_F(Scene125Cast, TheKindFortyFiveDelayCountsSixCalls) {
    set_clock_us(7'400'000);
    mem().u32(s125::kKind45Delay, 55);
    EXPECT_EQ(run_step(at<&s125::kind45_script>(3)), 4);
    EXPECT_EQ(mem().u32(s125::kKind45Delay), 0u);
    for (uint32_t k = 1; k <= 6; ++k) {
        EXPECT_EQ(run_step(at<&s125::kind45_script>(4)), 4) << k;
        EXPECT_EQ(mem().u32(s125::kKind45Delay), k);
    }
    EXPECT_TRUE(calls_to(sv::cast_request_anim_transition).empty());
    EXPECT_EQ(run_step(at<&s125::kind45_script>(4)), 5);
    EXPECT_EQ(requests(sv::cast_request_anim_transition), (std::vector<Request>{{1, 0x04100034, 0, 0, 5.0f}}));
    EXPECT_EQ(mem().u32(s125::kKind45Delay), 6u);
}

// The first move over 55 frames: x and z every call (the oracle's), the point
// sound 1655 while the walk plays (its first halfword 9, or failing that 18),
// never on the call the move ends; the second over 45 moves z alone with 1659.
TEST_F(Scene125Cast, TheKindFortyFiveMovesWriteEveryCallAndSoundButOnTheLast) {
    setf(0x801E7918, 2.5f), setf(0x801E7914, 1.75f), setf(0x801E791C, 3.25f);
    answer(sv::cast_k45.current_anim_is, 1);
    run_step(at<&s125::kind45_script>(28));
    set_member(1, 0x08, 7.0f);
    const uint32_t s29 = at<&s125::kind45_script>(29);
    for (uint32_t e = 0; e <= 55; ++e) {
        clear_calls();
        EXPECT_EQ(run_step(s29), e < 55 ? 29 : 30) << e;
        EXPECT_EQ(bits(member(1, 0x04)), golden::kKind45X[e]) << e;
        EXPECT_EQ(bits(member(1, 0x0C)), golden::kKind45Z[e]) << e;
        if (e < 55) {
            ASSERT_EQ(points(), (std::vector<Point>{{1655, member(1, 0x04), bits(data(0x801E7920))}})) << e;
            EXPECT_EQ(calls_to(sv::scene_sound_at_point)[0].f14, 7.0f);
            EXPECT_EQ(calls_to(sv::scene_sound_at_point)[0].stack[1], bits(1.0f));
            EXPECT_EQ(args_of(sv::cast_k45.current_anim_is, 2), (std::vector<V>{{0x04100000, 9}})) << "one query when it holds";
        } else {
            EXPECT_TRUE(points().empty()) << "no sound on the last call";
        }
        next_frame();
    }
    answer(sv::cast_k45.current_anim_is, 0);
    run_step(at<&s125::kind45_script>(34));
    clear_calls();
    const float x = member(1, 0x04);
    frames(9);
    EXPECT_EQ(run_step(at<&s125::kind45_script>(35)), 35);
    EXPECT_EQ(member(1, 0x0C), data(0x801E7928) + data(0x801E7924) * (9.0f / 45.0f));
    EXPECT_EQ(member(1, 0x04), x) << "x left alone";
    EXPECT_TRUE(points().empty());
    EXPECT_EQ(args_of(sv::cast_k45.current_anim_is, 2), (std::vector<V>{{0x04100000, 9}, {0x04100000, 18}})) << "the second asked too";
    answer(sv::cast_k45.current_anim_is, 1);
    clear_calls();
    EXPECT_EQ(run_step(at<&s125::kind45_script>(35)), 35);
    EXPECT_EQ(points(), (std::vector<Point>{{1659, x, bits(data(0x801E792C))}}));
    frames(36);
    EXPECT_EQ(run_step(at<&s125::kind45_script>(35)), 36);
}

// The transitions the camera script's steps 22 and 23 release: one step
// short each holds and requests nothing.
TEST_F(Scene125Cast, TheCameraScriptsStepsTwentyTwoAndTwentyThreeReleaseTheirTransitions) {
    struct Gate {
        uint32_t step;
        int32_t index, camera;
        Request blend;
    };
    const Gate gates[] = {{at<&s125::kind41_script>(17), 17, 22, {0, 0x01B80026, 0, 0, 5.0f}},
                          {at<&s125::kind45_script>(17), 17, 22, {1, 0x01B80027, 0, 0, 5.0f}},
                          {at<&s125::kind45_script>(27), 27, 23, {1, 0x04100000, 0, 0, 5.0f}}};
    for (const Gate& g : gates) {
        set_slot_step(0, 0, g.camera - 1);
        clear_calls();
        EXPECT_EQ(run_step(g.step), g.index) << g.camera;
        EXPECT_TRUE(calls_to(sv::cast_request_anim_transition).empty()) << g.camera;
        set_slot_step(0, 0, g.camera);
        EXPECT_EQ(run_step(g.step), g.index + 1) << g.camera;
        EXPECT_EQ(requests(sv::cast_request_anim_transition), (std::vector<Request>{g.blend})) << g.camera;
    }
}

// Step 33 waits for actor 3's slot 1 (the panel script's open hold, step 7),
// not its slot 0 (the set script, long past 7 by then).
TEST_F(Scene125Cast, TheKindFortyFiveWaitsForThePanelScriptsSlotNotTheSetScripts) {
    const uint32_t s33 = at<&s125::kind45_script>(33);
    set_slot_step(3, 0, 9);
    set_slot_step(3, 1, 6);
    EXPECT_EQ(run_step(s33), 33);
    EXPECT_TRUE(calls_to(sv::cast_request_anim_transition).empty());
    set_slot_step(3, 0, 0);
    set_slot_step(3, 1, 7);
    EXPECT_EQ(run_step(s33), 34);
    EXPECT_EQ(requests(sv::cast_request_anim_transition), (std::vector<Request>{{1, 0x04100000, 0, 0, 5.0f}}));
}

// Kind 328: the hover once the camera reaches step 8; a second into the phase
// the hover off and the part shade at (0, 0, 95); then the sequence, given the
// step's own arguments, until it reports its end.
TEST_F(Scene125Cast, TheKindThreeTwentyEightSequenceRunsAfterTheShade) {
    set_slot_step(0, 0, 7);
    EXPECT_EQ(run_step(at<&s125::kind328_script>(3)), 3);
    set_slot_step(0, 0, 8);
    EXPECT_EQ(run_step(at<&s125::kind328_script>(3)), 4);
    EXPECT_EQ(args_of(sv::cast_k328_set_hover, 1), (std::vector<V>{{1}}));
    EXPECT_EQ(run_step(at<&s125::kind328_script>(9)), 10) << "the clock against 0";
    clear_calls();
    set_clock_us(1'000'000);
    EXPECT_EQ(run_step(at<&s125::kind328_script>(12)), 13);
    EXPECT_EQ(called(), (V{sv::scene_clock_passed, sv::cast_k328_set_hover, sv::cast_k328_set_part_shade}));
    EXPECT_EQ(calls()[1].a[0], 0u);
    EXPECT_EQ(calls()[2].f12, 0.0f);
    EXPECT_EQ(calls()[2].f14, 0.0f);
    EXPECT_EQ(calls()[2].a[2], 0x42BE0000u);
    for (const auto& [answered, next] : {std::pair{0u, 13}, std::pair{1u, 14}}) {
        answer(sv::func_801D38B4_11DDED4, answered);
        clear_calls();
        EXPECT_EQ(run_step(at<&s125::kind328_script>(13)), next);
        ASSERT_EQ(called(), V{sv::func_801D38B4_11DDED4});
        EXPECT_EQ((V{calls()[0].a[0], calls()[0].a[1]}), (V{0x1234, 0x89ABCDEF})) << "the step's own a0 and a1";
    }
}

// Kind 285: its sequence once the kind-328 script stands at 14; then the
// stretches with the point sound before the timer's test.
TEST_F(Scene125Cast, TheKindTwoEightyFiveWaitsForTheKindThreeTwentyEightAndStretchesWithSounds) {
    set_slot_step(4, 0, 30);
    set_slot_step(4, 2, 13);
    EXPECT_EQ(run_step(at<&s125::kind285_script>(6)), 6);
    EXPECT_TRUE(sounds().empty());
    set_slot_step(4, 2, 14);
    EXPECT_EQ(run_step(at<&s125::kind285_script>(6)), 7);
    EXPECT_EQ(called(), (V{sv::actor_record, sv::actor_record, sv::support_sound_play, sv::cast_k285_set_part_shade}));
    EXPECT_EQ(sounds(), V{527});
    EXPECT_EQ(calls()[3].a[2], 0x42BE0000u);
    answer(sv::func_801D7798_11E1DB8, 1);
    clear_calls();
    EXPECT_EQ(run_step(at<&s125::kind285_script>(7)), 8);
    EXPECT_EQ((V{calls()[0].a[0], calls()[0].a[1]}), (V{0x1234, 0x89ABCDEF}));

    answer(sv::cast_k285.current_anim_is, 1);
    run_step(at<&s125::kind285_script>(14));
    const uint32_t s15 = at<&s125::kind285_script>(15);
    for (uint32_t e = 0; e <= 60; ++e) {
        clear_calls();
        EXPECT_EQ(run_step(s15), e < 60 ? 15 : 16) << e;
        EXPECT_EQ(bits(member(3, 0x0C)), golden::kKind285First[e]) << e;
        EXPECT_EQ(points(), (std::vector<Point>{{1620, member(3, 0x04), bits(data(0x801E7930))}})) << e << ": the last call too";
        next_frame();
    }
    EXPECT_EQ(args_of(sv::cast_k285.current_anim_is, 2), (std::vector<V>{{0x01B80047, 6}}));
    // Step 18: z grows with e, unbounded, until the camera reaches step 24.
    set_slot_step(0, 0, 23);
    EXPECT_EQ(run_step(at<&s125::kind285_script>(17)), 18);
    frames(270);
    clear_calls();
    EXPECT_EQ(run_step(at<&s125::kind285_script>(18)), 18);
    EXPECT_EQ(member(3, 0x0C), data(0x801E7940) + data(0x801E793C) * 2.0f) << "e = 270, twice the 135";
    EXPECT_EQ(points().size(), 1u);
    set_slot_step(0, 0, 24);
    clear_calls();
    EXPECT_EQ(run_step(at<&s125::kind285_script>(18)), 19);
    EXPECT_TRUE(points().empty());
    EXPECT_EQ(calls_to(sv::actor_frame_timer_stop).size(), 1u);
    EXPECT_EQ(calls_to(sv::actor_frame_timer_start).size(), 1u);
    const uint32_t s19 = at<&s125::kind285_script>(19);
    for (uint32_t e = 0; e <= 75; ++e) {
        EXPECT_EQ(run_step(s19), e < 75 ? 19 : 20) << e;
        EXPECT_EQ(bits(member(3, 0x0C)), golden::kKind285Last[e]) << e;
        next_frame();
    }
    // Step 20: sounds until actor 6's slot 0 reaches 8, then nothing.
    for (const auto& [six, sounded] : {std::pair{7, 1u}, std::pair{8, 0u}, std::pair{9, 0u}}) {
        set_slot_step(6, 0, six);
        clear_calls();
        EXPECT_EQ(run_step(at<&s125::kind285_script>(20)), 20);
        EXPECT_EQ(points().size(), sounded) << six;
    }
}

}  // namespace scene_125_cast_test
