// Scene 127's kind-286 actor, its closing fade and its message script through
// code file 53's rows on the kit's fakes: the placement by the variant word
// (0 and 1), the first fade stage's alphas against the MIPS goldens, the fade
// to black at 3.3 s whether or not another fade runs, and the seven messages
// with their wait groups.
#include <cmath>
#include <string>

#include "game/scene_127/kind286.h"
#include "game/scene_127/messages.h"
#include "tests/game/scene_127/scene_127_golden.h"
#include "tests/game/scene_127/scene_127_steps.h"

namespace scene_127_kind286_messages_test {

using namespace scene_127_test;
namespace golden = scene_127_oracle;

class Scene127Kind286 : public Scene127Steps {
protected:
    using Rs = std::vector<Request>;
    int32_t k286(int i) { return run_step(at<&s127::kind286_script>(i)); }
    std::vector<float> placed() { return {member(2, 0x04), member(2, 0x08), member(2, 0x0C), static_cast<float>(heading(2))}; }
};

TEST_F(Scene127Kind286, TheOpenerSetsTheVariantWordEachTimeItPasses) {
    mem().u32(s127::kVariant, 0);
    set_slot_step(4, 0, 1);
    EXPECT_EQ(k286(0), 0);
    EXPECT_EQ(mem().u32(s127::kVariant), 0u) << "not before the cast exists";
    set_slot_step(4, 0, 2);
    EXPECT_EQ(k286(0), 1);
    EXPECT_EQ(mem().u32(s127::kVariant), 1u);
}

// The variant word picks z and the animation; x, y and the half turn are the same.
TEST_F(Scene127Kind286, ThePlacementWaitsForTheRootThenTakesTheVariantsZAndAnimation) {
    const uint32_t controller = mem().u32(mem().u32(mem().u32(kManager + 0x08) + 0x08) + 0x08), parts = mem().u32(controller + 0x24);
    mem().u32(controller + 0x24, 0);
    clear_calls();
    EXPECT_EQ(k286(1), 1);
    EXPECT_TRUE(calls().empty()) << "nothing without a root";
    mem().u32(controller + 0x24, parts);
    struct Case {
        uint32_t word;
        float z;
        uint32_t anim;
    };
    for (const Case& c : {Case{1, data_float(0x801E9984), 0x01900017}, Case{0, data_float(0x801E9988), 0x01900018},
                          Case{0xFFFFFFFF, data_float(0x801E9984), 0x01900017}}) {
        mem().u32(s127::kVariant, c.word);
        set_member(2, 0x04, 9.0f);
        set_member(2, 0x08, 9.0f);
        clear_calls();
        EXPECT_EQ(k286(1), 2);
        EXPECT_EQ(placed(), (std::vector<float>{0.0f, 0.0f, c.z, 4096.0f})) << c.word;
        EXPECT_EQ(requests(sv::cast_request_anim), (Rs{{2, c.anim, 0, 1, 1.0f}})) << c.word;
    }
}

// At 1.3 s sound 530 and timer (4, 2); then each frame's alpha 255 - 128 t
// (t = e / 90) before the test.
TEST_F(Scene127Kind286, TheFirstFadeStageLowersTheAlphaEachFrameFromItsTimer) {
    set_clock_us(1'299'998);
    EXPECT_EQ(k286(3), 3);
    set_clock_us(1'299'999);
    clear_calls();
    EXPECT_EQ(k286(3), 4);
    EXPECT_EQ(called(), (V{sv::scene_clock_passed, sv::actor_frame_timer_start, sv::support_sound_play}));
    EXPECT_EQ(sounds(), (V{530}));
    for (uint32_t e = 1; e < 90; ++e) {
        next_frame();
        clear_calls();
        EXPECT_EQ(k286(4), 4) << e;
        const auto alpha = calls_to(s127::cast_k286_set_alpha);
        ASSERT_EQ(alpha.size(), 1u);
        EXPECT_EQ(alpha[0].a[0] & 0xFF, golden::kFadeHalf[e]) << e;
    }
    EXPECT_EQ(golden::kFadeHalf[90], 127);
    EXPECT_EQ(k286(10), 10);
}

// The end of the first stage: alpha 127 written, then the timer stopped, x
// captured after the reseed and the timer started again. The second: each
// frame y = -5 t and alpha 127 - 127 t (t = e / 180), then the tremble about
// the captured x, the random sequence from state 1; on the 180th frame y and
// alpha but no tremble, then x = 5120.0.
TEST_F(Scene127Kind286, TheSecondStageSinksAndTremblesAboutTheCapturedXThenMovesTheActorOut) {
    set_member(2, 0x04, 3.25f);
    mem().u32(s127::kSavedX, 0xDEADBEEF);
    mem().u32(0x801DA610, 77);
    run(sv::actor_frame_timer_start, 4, 2);
    for (int e = 1; e <= 90; ++e) {
        next_frame();
        clear_calls();
        ASSERT_EQ(k286(4), e == 90 ? 5 : 4);
    }
    EXPECT_EQ(called(), (V{sv::actor_frame_timer_elapsed, s127::cast_k286_set_alpha, sv::actor_frame_timer_passed,
                           sv::actor_frame_timer_stop, sv::effect_random_seed_reset, sv::actor_frame_timer_start}));
    EXPECT_EQ(calls_to(s127::cast_k286_set_alpha)[0].a[0], 127u);
    EXPECT_EQ(f(s127::kSavedX), 3.25f) << "x captured into the word past the image";
    for (uint32_t e = 1; e <= 180; ++e) {
        next_frame();
        clear_calls();
        ASSERT_EQ(k286(5), e == 180 ? 6 : 5) << e;
        EXPECT_EQ(mem().u32(member_state(2) + 0x08), golden::kSinkY[e]) << e;
        const auto alpha = calls_to(s127::cast_k286_set_alpha);
        ASSERT_EQ(alpha.size(), 1u);
        EXPECT_EQ(alpha[0].a[0], golden::kFadeOut[e]) << e;
        if (e <= 20) {
            EXPECT_EQ(mem().u32(member_state(2) + 0x04), golden::kTrembleX[e - 1]) << e;
        }
        if (e < 180) {
            EXPECT_LE(std::abs(member(2, 0x04) - 3.25f), 0.5f) << e;
        }
    }
    EXPECT_TRUE(calls_to(sv::effect_random_unit).empty()) << "no tremble on the last frame";
    EXPECT_EQ(member(2, 0x04), 5120.0f);
    EXPECT_EQ(member(2, 0x08), -5.0f);
    EXPECT_EQ(golden::kFadeOut[180], 0);
    EXPECT_EQ(calls_to(sv::actor_frame_timer_stop).size(), 1u);
}

// A stage run on late, past its frame count: the alpha's low byte as the game
// takes it (t above 1 makes the value negative).
TEST_F(Scene127Kind286, ASecondStageEnteredLateStillWritesAndEndsAtOnce) {
    run(sv::actor_frame_timer_start, 4, 2);
    for (int e = 0; e < 200; ++e) next_frame();
    EXPECT_EQ(k286(5), 6);
    const float t = 200.0f / 180.0f;
    EXPECT_EQ(calls_to(s127::cast_k286_set_alpha)[0].a[0], static_cast<uint32_t>(static_cast<int32_t>(t * -127.0f + 127.0f)) & 0xFFu);
    EXPECT_EQ(member(2, 0x08), -5.0f * t);
}

// The chain's missing-link rule: with the kind-286 object's part list gone the
// stage reports the missing root and skips its writes, the alpha and the
// tremble still made.
TEST_F(Scene127Kind286, ASecondStageWithoutItsRootSkipsTheRootsWrites) {
    const uint32_t controller = mem().u32(mem().u32(mem().u32(kManager + 0x08) + 0x08) + 0x08);
    mem().u32(controller + 0x24, 0);
    run(sv::actor_frame_timer_start, 4, 2);
    next_frame();
    const std::string said = said_by(at<&s127::kind286_script>(5));
    EXPECT_NE(said.find("801E691C"), std::string::npos) << said;
    EXPECT_EQ(calls_to(s127::cast_k286_set_alpha).size(), 1u);
    EXPECT_EQ(calls_to(sv::effect_random_unit).size(), 1u);
}

TEST_F(Scene127Kind286, TheClosingFadeBeginsAt3Point3SecondsWithoutAskingWhetherAFadeRunsThenWaits) {
    const auto closing = [&](int i) { return run_step(at<&s127::closing_script>(i)); };
    set_clock_us(299'999);
    EXPECT_EQ(closing(0), 0);
    set_clock_us(300'000);
    EXPECT_EQ(closing(0), 1);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(closing(i), i + 1);
    mem().u8(sv::kFadeRunningByte, 1);
    mem().u16(sv::kSkipHalfword, 7);
    set_clock_us(3'299'998);
    EXPECT_EQ(closing(6), 6);
    set_clock_us(3'299'999);
    clear_calls();
    EXPECT_EQ(closing(6), 7) << "a running fade does not hold it";
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
    EXPECT_EQ(called(), (V{sv::scene_clock_passed, sv::support_fade_begin, sv::support_sound_play}));
    ASSERT_EQ(calls_to(sv::support_fade_begin).size(), 1u);
    const auto f = calls_to(sv::support_fade_begin)[0];
    EXPECT_EQ((V{f.a[1], f.a[2], f.a[3], f.stack[0], f.stack[1], f.stack[2]}), (V{0, 0, 0, 15, 0, 1}));
    EXPECT_EQ(sounds(), (V{10}));
    EXPECT_EQ(closing(7), 7);
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(closing(7), 8);
    EXPECT_EQ(closing(8), 8);
}

// The messages in order, each opened at once and waited for; after each its
// wait groups: cleared, set from the triples, waited for.
TEST_F(Scene127Kind286, TheMessageScriptShowsSevenMessagesWithTheirWaitGroups) {
    for (uint32_t k = 0; k < 21; ++k) mem().words(0x801E94A0 + 12 * k, {3, k, 100 + k});
    V texts;
    std::vector<std::pair<int32_t, uint32_t>> sets;  // (step, count)
    int32_t step = 0;
    for (int guard = 0; guard < 400 && step != 63; ++guard) {
        const int32_t was = step;
        clear_calls();
        step = run_step(at<&s127::message_script>(step));
        for (const auto& c : calls_to(sv::message_sequence_start)) {
            texts.push_back(c.a[1]);
            EXPECT_EQ(c.f12, 0.0f);
        }
        for (const auto& c : calls_to(sv::step_wait_set)) {
            sets.push_back({was, c.a[0]});
            for (uint32_t k = 0; k < c.a[0]; ++k) set_slot_step(3, static_cast<int>(mem().u32(c.a[1] + 12 * k + 4)),
                                                               static_cast<int32_t>(mem().u32(c.a[1] + 12 * k + 8)));
        }
        if (message_shown()) close_message();
    }
    ASSERT_EQ(step, 63);
    EXPECT_EQ(texts, (V{0x801E79C0, 0x801E7A10, 0x801E7AFC, 0x801E7C18, 0x801E7D8C, 0x801E7E34, 0x801E7ED4}));
    EXPECT_EQ(sets, (std::vector<std::pair<int32_t, uint32_t>>{{5, 1}, {8, 1}, {11, 1}, {14, 2}, {19, 2}, {22, 2}, {27, 2}, {30, 1},
                                                               {35, 1}, {38, 2}, {43, 2}, {46, 1}, {51, 1}, {54, 1}, {59, 1}}));
    EXPECT_EQ(wait_count(), 0u) << "emptied for good";
    EXPECT_EQ(run_step(at<&s127::message_script>(63)), 63);
}

TEST_F(Scene127Kind286, AWaitGroupWhoseScriptIsPastItsStepPlusOneHoldsTheMessageScript) {
    mem().words(0x801E94A0, {3, 1, 10});
    EXPECT_EQ(run_step(at<&s127::message_script>(5)), 6);
    set_slot_step(3, 1, 12);
    for (int n = 0; n < 5; ++n) EXPECT_EQ(run_step(at<&s127::message_script>(6)), 6);
    set_slot_step(3, 1, 11);
    EXPECT_EQ(run_step(at<&s127::message_script>(6)), 7);
}

}  // namespace scene_127_kind286_messages_test
