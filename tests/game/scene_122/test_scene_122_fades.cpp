// Scene 122's fade script through code file 48's rows on the kit's fakes: the
// two black fades at their times, each begun only once no fade runs, the skip
// halfword cleared, sound 10 with the second, and the waits.
#include "game/scene_122/fades.h"
#include "tests/game/scene_122/scene_122_steps.h"

namespace scene_122_test {

class Scene122Fades : public Scene122Steps {
protected:
    static constexpr uint32_t kDirectorWord = 0x801D8D60, kDirector = 0x80123450;
    Scene122Fades() { mem().u32(kDirectorWord, kDirector); }
    void fading(bool on) { mem().u8(sv::kFadeRunningByte, on ? 1 : 0); }
    static uint32_t t(int i) { return at<&s122::fade_script>(i); }
    V fade_args() {
        const auto c = calls_to(sv::support_fade_begin).at(0);
        return {c.a[0], c.a[1], c.a[2], c.a[3], c.stack[0], c.stack[1], c.stack[2]};
    }
};

// Black over 9 frames (kind 2) at 0.1 s, over 15 (kind 1) with sound 10 at
// 3.0 s; while a fade runs the step stays and the clock is not asked.
TEST_F(Scene122Fades, TheTwoFadesBeginAtTheirTimesOnceNoFadeRuns) {
    struct Case {
        int step;
        uint64_t us;
        V fade, sounds;
    };
    for (const Case& c : std::vector<Case>{{0, 100'000, {kDirector, 0, 0, 0, 9, 0, 2}, {}},
                                           {6, 3'000'000, {kDirector, 0, 0, 0, 15, 0, 1}, {10}}}) {
        mem().u16(sv::kSkipHalfword, 2);
        fading(true);
        set_clock_us(c.us + 5'000'000);
        clear_calls();
        EXPECT_EQ(run_step(t(c.step)), c.step);
        EXPECT_TRUE(calls().empty()) << "the clock is not asked while a fade runs";
        fading(false);
        set_clock_us(c.us - 1);
        EXPECT_EQ(run_step(t(c.step)), c.step);
        EXPECT_EQ(mem().u16(sv::kSkipHalfword), 2u);
        set_clock_us(c.us);
        clear_calls();
        EXPECT_EQ(run_step(t(c.step)), c.step + 1);
        EXPECT_EQ(fade_args(), c.fade) << c.step;
        EXPECT_EQ(sounds(), c.sounds) << c.step;
        EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u) << c.step;
    }
}

// The waits: 1 clears the skip halfword again once the fade is over, 7 leaves
// it; then the pass steps and the rest, and the rest no step leads to.
TEST_F(Scene122Fades, TheWaitsMoveOnWhenTheFadeEnds) {
    for (const auto& [step, clears] : {std::pair<int, bool>{1, true}, {7, false}}) {
        mem().u16(sv::kSkipHalfword, 2);
        fading(true);
        EXPECT_EQ(run_step(t(step)), step);
        fading(false);
        EXPECT_EQ(run_step(t(step)), step + 1);
        EXPECT_EQ(mem().u16(sv::kSkipHalfword), clears ? 0u : 2u) << step;
    }
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(run_step(t(i)), i + 1);
    EXPECT_EQ(run_step(t(8)), 8);
    EXPECT_EQ(run_step(t(9)), 9);
}

}  // namespace scene_122_test
