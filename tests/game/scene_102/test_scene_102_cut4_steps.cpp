// Scene 102's cut 4 steps on the scene fakes: the white fade's start (nine
// words, the last five on the stack) after the fade byte and actor 3's step,
// its frame counter (one frame to set, ten to count, one to clear the skip
// halfword) and its wait for the library's fade; the restart with the colours
// swapped; the members' model fades (arguments in order, member 1's animation
// only on the frame its hidden fade ends); the camera's step 6 jumping to 8
// with its view set on the path's last frame.
#include "game/scene_102/cut4_camera_stage.h"
#include "game/scene_102/cut4_cast_fade.h"
#include "tests/game/scene_102/scene_102_steps_fixture.h"

namespace scene_102_cut4_steps_test {

using namespace game::scene_102;  // NOLINT
namespace sv = ::game::step_services;

class Scene102Cut4 : public scene_102_steps::Scene102Steps {
protected:
    Scene102Cut4() : Scene102Steps({}) {
        map(script_routines<&cut4_camera_script>);
        map(script_routines<&cut4_cast_script>);
        map(script_routines<&cut4_member1_script>);
        map(script_routines<&cut4_fade_script>);
    }
    static std::vector<uint32_t> words(const scenetest::ServiceCall& c, unsigned stack) {
        std::vector<uint32_t> out(c.a, c.a + 4);
        out.insert(out.end(), c.stack, c.stack + stack);
        return out;
    }
};

// Step 0 holds while a fade runs, then while actor 3's slot 0 stands at 0; then
// the library's fade from opaque white to white of alpha 127 over 90.
TEST_F(Scene102Cut4, TheWhiteFadeStartsAfterTheFadeByteAndActorThreesFirstStep) {
    mem().u8(sv::kFadeRunningByte, 1).u32(kCut4FadePhase, 7);
    EXPECT_EQ(run_step(0x801F4EB4), 0);
    EXPECT_TRUE(calls().empty()) << "the byte is read first";
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(run_step(0x801F4EB4), 0);
    EXPECT_TRUE(calls_to(sv::lib::screen_fade_start).empty());
    set_slot_step(3, 0, 1);
    EXPECT_EQ(run_step(0x801F4EB4), 1);
    const auto f = calls_to(sv::lib::screen_fade_start);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(words(f[0], 5), (std::vector<uint32_t>{255, 255, 255, 255, 255, 255, 255, 127, 90}));
    EXPECT_EQ(mem().u32(kCut4FadePhase), 0u);
    // At 24 s the colours swapped over 15.
    set_clock_us(23'999'999);
    EXPECT_EQ(run_step(0x801F4FFC), 2);
    set_clock_us(24'000'000);
    EXPECT_EQ(run_step(0x801F4FFC), 3);
    const auto r = calls_to(sv::lib::screen_fade_restart);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(words(r[0], 5), (std::vector<uint32_t>{255, 255, 255, 127, 255, 255, 255, 255, 15}));
}

// Step 1: phase 0 sets the counter; ten frames count it down; the eleventh
// clears the skip halfword; then the step waits for the library's fade; a
// phase past 2 holds for good.
TEST_F(Scene102Cut4, TheFadeCountsTenFramesThenWaitsForTheLibrarysFade) {
    mem().u32(kCut4FadePhase, 0).u32(kCut4FadeCounter, 99).u16(0x80089354, 2);
    EXPECT_EQ(run_step(0x801F4F48), 1);
    EXPECT_EQ(mem().u32(kCut4FadeCounter), 10u);
    EXPECT_EQ(mem().u32(kCut4FadePhase), 1u);
    for (uint32_t n = 9;; --n) {
        EXPECT_EQ(run_step(0x801F4F48), 1);
        EXPECT_EQ(mem().u32(kCut4FadeCounter), n);
        EXPECT_EQ(mem().u16(0x80089354), 2u) << "not while counting";
        if (n == 0) break;
    }
    EXPECT_EQ(run_step(0x801F4F48), 1);
    EXPECT_EQ(mem().u16(0x80089354), 0u);
    EXPECT_EQ(mem().u32(kCut4FadePhase), 2u);
    EXPECT_EQ(mem().u32(kCut4FadeCounter), 0u);
    answer(sv::lib::screen_fade_running, 1);
    EXPECT_EQ(run_step(0x801F4F48), 1);
    answer(sv::lib::screen_fade_running, 0);
    EXPECT_EQ(run_step(0x801F4F48), 2);
    mem().u32(kCut4FadePhase, 3);
    clear_calls();
    EXPECT_EQ(run_step(0x801F4F48), 1);
    EXPECT_TRUE(calls().empty());
}

// The model fades: (1, timer, t, a, b, 0) to the member's kind; member 1's
// animation asked only on the frame its 0.5 fade from 0 to 0 reports done.
TEST_F(Scene102Cut4, TheModelFadesPassTheirWordsAndMemberOneWaitsHidden) {
    struct Row {
        uint32_t vram;
        uint64_t at;
        uint32_t service;
        std::vector<uint32_t> words;
    };
    const uint32_t four = std::bit_cast<uint32_t>(4.0f), half = std::bit_cast<uint32_t>(0.5f);
    for (const Row& r : {Row{0x801F48A8, 12'000'000, sv::lib::cast_k284_fade_start, {1, 0, four, 255, 127, 0}},
                         Row{0x801F4938, 20'000'000, sv::lib::cast_k284_fade_start, {1, 0, four, 127, 0, 0}},
                         Row{0x801F4B84, 12'000'000, sv::lib::cast_k41_fade_start, {1, 1, four, 0, 127, 0}},
                         Row{0x801F4C14, 20'000'000, sv::lib::cast_k41_fade_start, {1, 1, four, 127, 255, 0}},
                         Row{0x801F4A38, 0, sv::lib::cast_k41_fade_start, {1, 1, half, 0, 0, 0}}}) {
        clear_calls();
        set_clock_us(r.at);
        EXPECT_GT(run_step(r.vram), 0) << std::hex << r.vram;
        const auto f = calls_to(r.service);
        ASSERT_EQ(f.size(), 1u) << std::hex << r.vram;
        EXPECT_EQ(words(f[0], 2), r.words) << std::hex << r.vram;
    }
    clear_calls();
    EXPECT_EQ(run_step(0x801F4AFC), 2);
    EXPECT_TRUE(calls_to(sv::cast_request_anim).empty());
    answer(sv::lib::cast_k41_fade_done, 1);
    EXPECT_EQ(run_step(0x801F4AFC), 3);
    const auto q = calls_to(sv::cast_request_anim);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].a[0], 1u);
    EXPECT_EQ(q[0].a[1], 0x02A80012u);
    EXPECT_EQ(q[0].a[3], 0x1000u);
}

// Step 6's move: the view of its end set on the path's last frame, then step 8 (step 7 jumped over).
TEST_F(Scene102Cut4, TheFourthMoveSetsItsViewAndJumpsOverStepSeven) {
    for (uint32_t a = 0x80208A54; a <= 0x80208B3C; a += 4) mem().f32(a, 1.0f);
    set_clock_us(12'000'000);
    EXPECT_EQ(run_step(0x801F3F98), 6);
    set_clock_us(13'000'000);
    EXPECT_EQ(run_step(0x801F3FE4), 6);
    EXPECT_NE(camera(0x38), -6.6f);
    set_clock_us(16'100'000);
    EXPECT_EQ(run_step(0x801F3FE4), 8);
    EXPECT_EQ(camera(0x38), -6.6f);
    EXPECT_EQ(camera(0x40), 12.5f);
    EXPECT_EQ(camera(0x44), -6.0f);
}

// Step 4: the skip halfword cleared, then the game's fade out to white over
// one frame (255, 255, 255, 1, 0, 1) under the director.
TEST_F(Scene102Cut4, TheLastFadeIsTheGamesFadeToWhiteOverOneFrame) {
    mem().u16(sv::kSkipHalfword, 2).u32(0x801D8D60, 0x80455000);
    EXPECT_EQ(run_step(0x801F50A8), 5);
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
    const auto f = calls_to(sv::support_fade_begin);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].a[0], mem().u32(0x801D8D60));
    EXPECT_EQ((std::vector<uint32_t>{f[0].a[1], f[0].a[2], f[0].a[3]}), (std::vector<uint32_t>{255, 255, 255}));
    EXPECT_EQ((std::vector<uint32_t>{f[0].stack[0], f[0].stack[1], f[0].stack[2]}), (std::vector<uint32_t>{1, 0, 1}));
}

}  // namespace scene_102_cut4_steps_test
