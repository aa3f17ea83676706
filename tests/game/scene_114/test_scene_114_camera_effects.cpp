// Scene 114's camera and effect scripts through file 40's rows: the opening's
// near distance on every run, sound 131 and the path timer; each path's
// sixteen arguments (immediates and the module's floats) and its restart on
// the frame it ends; the clock waits; the flame models' arguments; the four
// tracked effects of the second set at their times on the stage word, with
// their five stack words written and the two after them left as they were;
// step 5's stop, sound and two models; step 6's three models on three frames;
// step 15's stop on every frame.
#include <bit>
#include <vector>

#include "game/scene_114/camera.h"
#include "game/scene_114/effects.h"
#include "game/scene_114/scene_114.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_114_camera_effects_test {

namespace sv = ::game::step_services;
namespace s114 = ::game::scene_114;

// Each test calls single steps by their address, so a step needs none of those before it: what an
// earlier step would have left (a timer, the clock, a stage word) is set by hand. run_step gives
// the step number the script goes on with: the step's own number while it holds, the next one when
// it is done.
class Scene114Camera : public scenetest::SupportSceneTest {
protected:
    // The planted values all differ, so a step that reads a neighbouring float fails on that
    // argument: 0x801E84F4 reads 1268.0, and the last one, 0x801E87D0, reads 2000.0. The end
    // address is exclusive. Whole numbers this small are exact in a float, so they can be compared
    // bit for bit.
    Scene114Camera() : SupportSceneTest(s114::kFile, 2, 7) {
        // Each of the camera's floats in the module's data reads as its offset from 0x801E8000.
        for (uint32_t a = 0x801E84F0; a < 0x801E87D4; a += 4) setf(a, static_cast<float>(a - 0x801E8000));
    }
    // Arguments are recorded as raw 32-bit words, so an expected float is compared by its bit
    // pattern, with no rounding tolerance.
    static uint32_t b(float v) { return std::bit_cast<uint32_t>(v); }
    // The word a step passes on when it loads the float at this address. The formula has to stay
    // the same as the constructor's, and it holds only for addresses in the range planted there.
    static uint32_t at(uint32_t a) { return b(static_cast<float>(a - 0x801E8000)); }
};

TEST_F(Scene114Camera, TheOpeningSetsTheNearDistanceThenPlays131AndStartsThePathTimer) {
    EXPECT_EQ(run_step(0x801E1BE0), 1);
    // The whole call list is compared, so the order counts as well: the near distance is set ahead
    // of the clock test, which is why it does not depend on that test's result.
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_near, sv::scene_clock_passed, sv::support_sound_play,
                                               sv::camera_path_fovy_timer_start}));
    EXPECT_EQ(calls_to(sv::camera_set_near)[0].f12, 5.0f);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{131}));
}

// (vram, step, t1, the fourteen words after t0 and t1, the restart on the path's end: 1 fovy, 2 plain, 0 none)
struct PathRow {
    uint32_t vram;
    int32_t step;
    // Kept as bits like the other words. It is the path's end time in seconds, passed in f14
    // beside t0 in f12.
    uint32_t t1;
    // The first two words travel in a2 and a3 and the other twelve on the stack, as the MIPS
    // calling convention places what follows two leading floats.
    uint32_t w[14];
    int restart;
};

// Each row runs its step twice, once just after the timer's start and once past the path's end.
// The rows stand on their own and need not be in step order.
TEST_F(Scene114Camera, EachPathPassesItsSixteenArgumentsAndRestartsTheTimerOnTheFrameItEnds) {
    const PathRow rows[] = {
        {0x801E1C3C, 1, at(0x801E84F4),
         {b(-4.1f), b(5.2f), at(0x801E84F8), b(9.5f), at(0x801E84FC), at(0x801E8500), at(0x801E8504), at(0x801E8508), at(0x801E850C),
          at(0x801E8510), at(0x801E8514), b(-0.5f), at(0x801E84F0), at(0x801E84F0)},
         1},
        {0x801E1EE4, 4, at(0x801E8568),
         {b(5.4f), b(-1.4f), at(0x801E856C), at(0x801E8570), at(0x801E8574), at(0x801E8578), at(0x801E857C), at(0x801E8580),
          at(0x801E8584), at(0x801E8588), at(0x801E858C), at(0x801E8590), at(0x801E8564), at(0x801E8564)},
         1},
        {0x801E2888, 17, at(0x801E8708),
         {b(-46.9f), b(61.6f), at(0x801E870C), at(0x801E8710), at(0x801E8714), at(0x801E8718), at(0x801E871C), b(26.5f),
          at(0x801E8720), at(0x801E8724), at(0x801E8728), b(40.5f), at(0x801E872C), at(0x801E8730)},
         0},
        {0x801E23D4, 11, at(0x801E864C),
         {b(11.9f), b(-0.5f), at(0x801E8650), at(0x801E8654), b(4.0f), at(0x801E8658), b(-25.0f), at(0x801E8644), at(0x801E865C),
          at(0x801E8660), at(0x801E8644), b(34.0f), at(0x801E8648), at(0x801E8648)},
         1},
        {0x801E24AC, 12, at(0x801E8664),
         {b(-37.9f), b(49.8f), b(50.5f), at(0x801E8668), at(0x801E866C), at(0x801E8670), at(0x801E8674), at(0x801E8678), b(33.5f),
          b(-26.5f), at(0x801E867C), at(0x801E8680), at(0x801E8684), at(0x801E8688)},
         0},
        {0x801E25D4, 14, at(0x801E868C),
         {b(7.6f), b(-0.2f), at(0x801E8690), at(0x801E8694), at(0x801E8698), b(-19.5f), at(0x801E869C), b(31.5f), at(0x801E86A0),
          at(0x801E86A4), b(50.0f), at(0x801E86A8), at(0x801E86AC), b(47.0f)},
         1},
        {0x801E2A94, 20, b(2.0f),
         {b(-28.4f), b(49.7f), at(0x801E875C), at(0x801E8760), at(0x801E8764), at(0x801E8768), at(0x801E876C), b(26.0f), at(0x801E8770),
          at(0x801E8774), at(0x801E8778), at(0x801E877C), b(50.0f), b(35.5f)},
         2},
        {0x801E1D20, 2, at(0x801E8518),
         {b(-2.3f), b(2.3f), at(0x801E851C), at(0x801E8520), at(0x801E8524), at(0x801E8528), at(0x801E852C), at(0x801E8530), at(0x801E8534), at(0x801E8538), at(0x801E853C), at(0x801E8540), b(25.5f), b(20.0f)},
         1},
        {0x801E1E0C, 3, at(0x801E8548),
         {b(22.0f), b(3.6f), at(0x801E854C), at(0x801E8550), at(0x801E8554), b(4.5f), at(0x801E8544), b(20.5f), at(0x801E8558), at(0x801E8544), b(20.5f), at(0x801E855C), b(19.0f), at(0x801E8560)},
         1},
        {0x801E1FC8, 5, b(2.0f),
         {b(13.4f), b(2.6f), at(0x801E8594), at(0x801E8598), at(0x801E859C), at(0x801E85A0), at(0x801E85A4), at(0x801E85A8), at(0x801E85AC), at(0x801E85B0), b(17.5f), at(0x801E85B4), b(13.5f), at(0x801E85B8)},
         1},
        {0x801E20B4, 6, b(2.0f),
         {b(11.8f), b(1.3f), at(0x801E85BC), at(0x801E85C0), at(0x801E85C4), at(0x801E85C8), at(0x801E85CC), at(0x801E85D0), at(0x801E85D4), at(0x801E85D8), at(0x801E85DC), at(0x801E85E0), at(0x801E85E4), at(0x801E85E8)},
         1},
        {0x801E21A0, 7, at(0x801E85F4),
         {b(-8.6f), b(3.5f), at(0x801E85F8), b(-3.5f), at(0x801E85FC), at(0x801E8600), at(0x801E8604), at(0x801E8608), at(0x801E85EC), at(0x801E85EC), at(0x801E860C), at(0x801E85EC), at(0x801E85F0), at(0x801E85F0)},
         0},
        {0x801E22AC, 9, at(0x801E8610),
         {b(-10.1f), b(8.9f), at(0x801E8614), at(0x801E8618), at(0x801E861C), at(0x801E8620), at(0x801E8624), at(0x801E8628), at(0x801E862C), at(0x801E8630), at(0x801E8634), at(0x801E8638), at(0x801E863C), at(0x801E8640)},
         0},
        {0x801E26C0, 15, at(0x801E86B0),
         {b(-22.8f), b(54.6f), at(0x801E86B4), at(0x801E86B8), at(0x801E86BC), at(0x801E86C0), at(0x801E86C4), at(0x801E86C8), at(0x801E86CC), at(0x801E86D0), at(0x801E86D4), at(0x801E86D8), b(27.5f), at(0x801E86DC)},
         1},
        {0x801E27AC, 16, at(0x801E86E4),
         {b(-25.7f), b(96.9f), at(0x801E86E8), at(0x801E86EC), at(0x801E86E0), at(0x801E86F0), at(0x801E86F4), at(0x801E86F8), at(0x801E86FC), b(-41.5f), at(0x801E8700), at(0x801E8704), at(0x801E86E0), at(0x801E86E0)},
         2},
        {0x801E29B0, 19, b(2.0f),
         {b(-9.8f), b(-2.7f), at(0x801E8738), b(-21.0f), at(0x801E873C), at(0x801E8740), at(0x801E8744), at(0x801E8748), at(0x801E874C), at(0x801E8750), at(0x801E8754), at(0x801E8758), at(0x801E8734), at(0x801E8734)},
         2},
        {0x801E2B80, 21, b(2.0f),
         {b(-29.8f), b(35.4f), at(0x801E8780), at(0x801E8784), at(0x801E8788), at(0x801E878C), b(-43.0f), at(0x801E8790), at(0x801E8794), at(0x801E8798), at(0x801E879C), b(37.5f), at(0x801E87A0), at(0x801E87A4)},
         0},
        {0x801E2CA8, 23, b(4.0f),
         {b(-56.0f), b(204.3f), at(0x801E87AC), at(0x801E87B0), at(0x801E87B4), at(0x801E87B8), at(0x801E87BC), at(0x801E87C0), at(0x801E87C4), at(0x801E87C8), at(0x801E87CC), at(0x801E87D0), at(0x801E87A8), at(0x801E87A8)},
         0},
    };
    // A restart of 0 belongs to steps 7, 9, 12, 17, 21 and 23. The first five are followed by the
    // clock waits 8, 10, 13, 18 and 22, which start the plain timer themselves, and step 23 by the
    // camera's rest at 24.
    for (const PathRow& r : rows) {
        clear_calls();
        // Starting the timer here makes the path begin anew for this row; without it the 3000 s
        // added by the row before would count and the path would be over at once. The calls are
        // cleared afterwards so that this start is not taken for the step's own.
        run(sv::camera_path_fovy_timer_start);
        clear_calls();
        EXPECT_EQ(run_step(r.vram), r.step) << r.step;
        const auto paths = calls_to(sv::camera_path_fovy_step);
        ASSERT_EQ(paths.size(), 1u) << r.step;
        const auto& c = paths[0];
        EXPECT_EQ(c.f12, 0.0f) << r.step;
        // Compared as bits, since t1 is either an immediate such as 2.0 or a planted float such as
        // 1268.0.
        EXPECT_EQ(std::bit_cast<uint32_t>(c.f14), r.t1) << r.step;
        EXPECT_EQ(c.a[2], r.w[0]) << r.step;
        EXPECT_EQ(c.a[3], r.w[1]) << r.step;
        // Stack word k is word 2 + k of the row, the first two having been checked in a2 and a3
        // above.
        for (uint32_t k = 0; k < 12; ++k) EXPECT_EQ(c.stack[k], r.w[2 + k]) << r.step << " word " << k;
        EXPECT_EQ(called().size(), 1u) << "no restart while the path runs";
        // Past t1 (at most 2003 s here): the path ends and the timer is restarted, or not.
        advance_us(3'000'000'000);
        // Clearing here leaves only the ending run's calls to be counted below. The end times are
        // so long because most of them are planted offsets read as seconds.
        clear_calls();
        EXPECT_EQ(run_step(r.vram), r.step + 1) << r.step;
        // The two counts together tell the three cases apart: one start of the right timer and
        // none of the other, or none of either.
        EXPECT_EQ(calls_to(sv::camera_path_fovy_timer_start).size(), r.restart == 1 ? 1u : 0u) << r.step;
        EXPECT_EQ(calls_to(sv::camera_path_timer_start).size(), r.restart == 2 ? 1u : 0u) << r.step;
    }
}

// These waits fill the gaps between paths that end without a restart. The plain timer has to start
// when the wait is over, so that the next path counts from then and not from the end of the last
// one.
TEST_F(Scene114Camera, TheClockWaitsHoldTheShotUntilTheirTimesThenRestartThePlainTimer) {
    // (vram, step, time)
    const std::tuple<uint32_t, int32_t, uint64_t> waits[] = {
        {0x801E2260, 8, 14'666'666}, {0x801E2388, 10, 18'466'667}, {0x801E2588, 13, 21'933'334},
        {0x801E2964, 18, 30'966'667}, {0x801E2C5C, 22, 36'966'667}};
    for (const auto& [vram, i, t] : waits) {
        // One microsecond short of the time has to hold and the time itself has to pass, so the
        // limit is inclusive. The last digit matters: step 8 passes at 14'666'666, while step 10
        // still holds at 18'466'666.
        set_clock_us(t - 1);
        clear_calls();
        EXPECT_EQ(run_step(vram), i);
        EXPECT_TRUE(calls_to(sv::camera_path_timer_start).empty()) << i;
        set_clock_us(t);
        EXPECT_EQ(run_step(vram), i + 1);
        // The calls were cleared only before the first run, so this counts both runs: the single
        // start comes from the run that passed.
        EXPECT_EQ(calls_to(sv::camera_path_timer_start).size(), 1u) << i;
        EXPECT_TRUE(calls_to(sv::camera_path_fovy_timer_start).empty()) << i;
    }
    EXPECT_EQ(run_step(0x801E2D78), 24) << "the camera rests where step 23 left it";
}

// Steps 3, 5, 6 and 7 share one stage word, which outlives a single step. The tests write it
// before a step where its starting value matters and read it back afterwards.
class Scene114Effects : public Scene114Camera {
protected:
    // The model's sixteen words: type, position, three rotations, two floats, two colours, the last.
    static std::vector<uint32_t> model(float x, float y, float z, uint32_t rx, uint32_t ry, uint32_t rz, float s, uint32_t last) {
        // The rotations are plain integers, not float bits, and the scale s goes in twice. The six
        // words from 255 to 0 are the same for each model expected in these tests, so only the
        // values that differ are parameters.
        return {1, b(x), b(y), b(z), rx, ry, rz, b(s), b(s), 255, 255, 112, 216, 32, 0, last};
    }
    // Puts a call's first n words back in order, four from a0 to a3 and the rest from the stack:
    // 16 words are 4 + 12, 9 words are 4 + 5. With an integer as first argument, the floats after
    // it also travel in the general registers, as raw bits.
    static std::vector<uint32_t> words_of(const scenetest::ServiceCall& c, uint32_t n) {
        std::vector<uint32_t> w(c.a, c.a + 4);
        for (uint32_t k = 0; k + 4 < n; ++k) w.push_back(c.stack[k]);
        return w;
    }
    // Lists the models in the order they were spawned since the last clear_calls, so a test has to
    // clear between steps to see one step's models alone.
    std::vector<std::vector<uint32_t>> models() {
        std::vector<std::vector<uint32_t>> out;
        for (const auto& c : calls_to(sv::lib::spawn_effect_model)) out.push_back(words_of(c, 16));
        return out;
    }
};

// Step 1 is tried on both sides of its limit. Step 4 is then called directly, with no need for
// steps 2 and 3 to have run.
TEST_F(Scene114Effects, TheFirstModelAt4point3sAndTheFourthAt11966667us) {
    set_clock_us(4'299'999);
    EXPECT_EQ(run_step(0x801E4200), 1);
    EXPECT_TRUE(models().empty());
    set_clock_us(4'300'000);
    EXPECT_EQ(run_step(0x801E4200), 2);
    EXPECT_EQ(models(), (std::vector<std::vector<uint32_t>>{model(58.0f, 71.0f, -52.0f, 0, 314, 0, 3.0f, 60)}));
    clear_calls();
    set_clock_us(11'966'667);
    EXPECT_EQ(run_step(0x801E45BC), 5);
    EXPECT_EQ(models(), (std::vector<std::vector<uint32_t>>{model(25.0f, 18.0f, -34.0f, 0, 13, 0, 5.0f, 20)}));
}

TEST_F(Scene114Effects, StepThreeSpawnsTheSecondSetsFourEffectsOneAStageAtTheirTimes) {
    // (stage, clock, return, stage after, index word spawned (0: none))
    struct Row {
        int32_t stage;
        uint64_t us;
        // The step number returned, then the stage word as the step leaves it.
        int32_t next, after;
        uint32_t index;
    };
    // Stages 0, 1 and 3 are tried one microsecond early and on time. The last spawn ends the step
    // but leaves the stage at 3 instead of counting on to 4. A stage outside 0 to 3 spawns nothing
    // and keeps the script at step 3, however late the clock is.
    const Row rows[] = {{0, 5'966'665, 3, 0, 0},          {0, 5'966'666, 3, 1, 0x801E8910}, {1, 6'066'665, 3, 1, 0},
                        {1, 6'066'666, 3, 2, 0x801E8914}, {2, 6'266'666, 3, 3, 0x801E8918}, {3, 6'366'665, 3, 3, 0},
                        {3, 6'366'666, 4, 3, 0x801E891C}, {4, 99'000'000, 3, 4, 0},        {-1, 99'000'000, 3, -1, 0}};
    for (const Row& r : rows) {
        // Writing the stage for each row keeps the rows independent; -1 is stored as its unsigned
        // pattern and turned back to signed for the comparison.
        mem().u32(s114::kEffectStage, static_cast<uint32_t>(r.stage));
        set_clock_us(r.us);
        clear_calls();
        EXPECT_EQ(run_step(0x801E43C8), r.next) << r.stage << " at " << r.us;
        EXPECT_EQ(static_cast<int32_t>(mem().u32(s114::kEffectStage)), r.after) << r.stage << " at " << r.us;
        const auto spawns = calls_to(sv::lib::spawn_tracked_effect_b);
        ASSERT_EQ(spawns.size(), r.index != 0 ? 1u : 0u) << r.stage << " at " << r.us;
        if (r.index != 0) {
            EXPECT_EQ(spawns[0].a[0], r.index);
        }
    }
    // The first effect's words: its index word, position, then five parameters.
    mem().u32(s114::kEffectStage, 0);
    // The clock still stands at the 99 s of the last row, so this also shows that stage 0 spawns
    // when its time is long past.
    clear_calls();
    run_step(0x801E43C8);
    const auto first = calls_to(sv::lib::spawn_tracked_effect_b).at(0);
    EXPECT_EQ(words_of(first, 9), (std::vector<uint32_t>{0x801E8910, b(1.0f), b(90.0f), b(-55.0f), b(19.0f), b(12.0f), b(4.0f), b(5.0f),
                                                          b(5.0f)}));
}

// Step 13's four embers, one a call from stage 0, each with its index word,
// position, rotation and scale; stage 4 goes on at 36,966,667 us.
TEST_F(Scene114Effects, StepThirteensFourEmbersCarryTheirOwnValues) {
    mem().u32(0x801E82F4, 0);
    clear_calls();
    // One call makes one ember and moves the stage on, so four calls reach the waiting stage 4
    // while the step keeps returning 13.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(run_step(0x801E4E38), 13);
    const auto spawns = calls_to(sv::lib::spawn_tracked_effect_b);
    ASSERT_EQ(spawns.size(), 4u);
    const uint32_t words[4] = {0x801E8920, 0x801E8924, 0x801E8928, 0x801E892C};
    const float at[4][3] = {{-26.0f, 44.0f, 41.0f}, {-53.0f, 57.0f, 41.0f}, {-22.0f, 54.0f, 43.0f}, {-53.0f, 63.0f, 41.0f}};
    // Only the index word and the position differ between the embers; the five parameters after
    // them are the same for all four.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(words_of(spawns[k], 9), (std::vector<uint32_t>{words[k], b(at[k][0]), b(at[k][1]), b(at[k][2]), b(33.0f), b(169.0f), b(15.0f),
                                                                  b(6.0f), b(6.0f)}))
            << k;
    set_clock_us(36'966'666);
    EXPECT_EQ(run_step(0x801E4E38), 13);
    set_clock_us(36'966'667);
    EXPECT_EQ(run_step(0x801E4E38), 14);
    // The stage word is back at 0 when the step is left, ready for a later user of it.
    EXPECT_EQ(mem().u32(0x801E82F4), 0u);
}

TEST_F(Scene114Effects, TheTrackedSpawnLeavesTheTwoStackWordsAfterItsFiveAsTheFrameHoldsThem) {
    mem().u32(s114::kEffectStage, 0);
    set_clock_us(5'966'666);
    run_step(0x801E43C8);
    // The first run serves only to learn the stack pointer at the call, so that the two words can
    // be marked before the second run.
    const uint32_t sp = calls_to(sv::lib::spawn_tracked_effect_b).at(0).sp;
    mem().u32(sp + 0x24, 0x5EED0024).u32(sp + 0x28, 0x5EED0028);
    // The first run moved the stage on to 1, so it is set back for the same spawn to happen again.
    mem().u32(s114::kEffectStage, 0);
    clear_calls();
    run_step(0x801E43C8);
    const auto c = calls_to(sv::lib::spawn_tracked_effect_b).at(0);
    // The marks lie where the call looks only if the stack pointer is the same in both runs. The
    // recorded stack begins at sp+0x10, so sp+0x24 is word 5 and sp+0x28 word 6.
    ASSERT_EQ(c.sp, sp);
    EXPECT_EQ(c.stack[4], b(5.0f)) << "the fifth parameter at sp+0x20";
    EXPECT_EQ(c.stack[5], 0x5EED0024u);
    EXPECT_EQ(c.stack[6], 0x5EED0028u);
}

TEST_F(Scene114Effects, StepFiveStopsTheSetWithSound577AndTwoModelsThenStepSixMakesThreeOnThreeFrames) {
    // Stage 3 is what step 3 leaves behind when it ends.
    mem().u32(s114::kEffectStage, 3);
    set_clock_us(13'966'666);
    EXPECT_EQ(run_step(0x801E4664), 5);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed}));
    set_clock_us(13'966'667);
    clear_calls();
    EXPECT_EQ(run_step(0x801E4664), 6);
    // The order is part of the check: the sound, then the stop of the running effects, then the
    // two new models.
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::support_sound_play, sv::lib::tracked_effects_b_stop_all,
                                               sv::lib::spawn_effect_model, sv::lib::spawn_effect_model}));
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{577}));
    EXPECT_EQ(models(), (std::vector<std::vector<uint32_t>>{model(21.0f, 27.0f, -48.0f, 0, 350, 0, 5.0f, 40),
                                                            model(58.0f, 27.0f, -33.0f, 0, 314, 0, 5.0f, 40)}));
    // Step 6 picks its model by this word, so it has to find 0 here to begin with its first one.
    EXPECT_EQ(mem().u32(s114::kEffectStage), 0u);
    // One model a frame with no clock test, the stage word left at 2.
    clear_calls();
    // Stages 0 and 1 each make a model and stay in the step; stage 2 makes the third and leaves
    // without counting on.
    EXPECT_EQ(run_step(0x801E4790), 6);
    EXPECT_EQ(run_step(0x801E4790), 6);
    EXPECT_EQ(run_step(0x801E4790), 7);
    EXPECT_TRUE(calls_to(sv::scene_clock_passed).empty());
    // The third rotation, 0xFFDC, is -36 as a signed 16-bit value, but it is passed zero-extended,
    // so the expected word is 0x0000FFDC.
    EXPECT_EQ(models(), (std::vector<std::vector<uint32_t>>{model(0.0f, -23.0f, 0.0f, 34, 48, 0xFFDC, 5.0f, 40),
                                                            model(29.0f, 73.0f, -55.0f, 0, 337, 0, 5.0f, 40),
                                                            model(29.0f, 78.0f, -36.0f, 0, 337, 0, 5.0f, 40)}));
    EXPECT_EQ(mem().u32(s114::kEffectStage), 2u);
    mem().u32(s114::kEffectStage, 3);
    clear_calls();
    EXPECT_EQ(run_step(0x801E4790), 6) << "a stage past 2 stays for ever";
    EXPECT_TRUE(called().empty());
    // Step 7 at 18,466,667 us: two models, the stage word 0 again.
    set_clock_us(18'466'667);
    // The stage word still holds the 3 written above, so step 7 spawns by the clock alone and then
    // clears the word.
    EXPECT_EQ(run_step(0x801E4944), 8);
    EXPECT_EQ(models(), (std::vector<std::vector<uint32_t>>{model(-51.0f, 15.0f, 27.0f, 0, 125, 0, 3.0f, 40),
                                                            model(-34.0f, 15.0f, 46.0f, 0, 115, 0, 3.0f, 40)}));
    EXPECT_EQ(mem().u32(s114::kEffectStage), 0u);
}

// Step 15 returns its own number each time, so the stop is repeated for as long as the script
// stays there.
TEST_F(Scene114Effects, StepFifteenStopsTheSetOnEveryFrameAndTheRestsDoNothing) {
    for (int k = 0; k < 3; ++k) EXPECT_EQ(run_step(0x801E55E4), 15);
    EXPECT_EQ(calls_to(sv::lib::tracked_effects_b_stop_all).size(), 3u);
    clear_calls();
    // (vram, its own step): the effect models' and the tracked script's rests.
    const std::pair<uint32_t, int32_t> rests[] = {{0x801E561C, 17}, {0x801E562C, 18}, {0x801E564C, 20}, {0x801E5B48, 3},
                                                  {0x801E5B68, 5},  {0x801E5B88, 7},  {0x801E5BB8, 10}};
    // A rest returns its own number and calls no service, not even the clock test, which the empty
    // call list after the loop shows for all seven.
    for (const auto& [vram, i] : rests) EXPECT_EQ(run_step(vram), i);
    EXPECT_TRUE(called().empty());
    // The clock waits 9 and 10.
    set_clock_us(21'933'333);
    EXPECT_EQ(run_step(0x801E4B84), 9);
    set_clock_us(21'933'334);
    EXPECT_EQ(run_step(0x801E4B84), 10);
    // Still at step 9's time, step 10 holds: each wait has a limit of its own, so passing one does
    // not carry the script through the next.
    EXPECT_EQ(run_step(0x801E4BC0), 10);
    set_clock_us(27'066'667);
    EXPECT_EQ(run_step(0x801E4BC0), 11);
}

}  // namespace scene_114_camera_effects_test
