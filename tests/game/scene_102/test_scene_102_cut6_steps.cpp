// Scene 102's last cut on the scene fakes: the camera's near distance before
// its first view, its chained paths each starting the next on the frame it
// ends (the last one not); the lights' 30-frame flicker by its counter (28, 29
// and values outside 0-29 change nothing), armed into the sweep at 10.8 s with
// no flicker frame, and the sweep's bytes 4 to 124 and back in 60 frames; the
// model script resting at step 3; the parts turning by degrees a frame between
// their times, testing the end first, part 7 rising and hidden at 4.3 s.
#include <array>

#include "game/scene_102/cut6_bursts.h"
#include "game/scene_102/cut6_camera.h"
#include "game/scene_102/cut6_cast.h"
#include "game/scene_102/cut6_closing.h"
#include "game/scene_102/cut6_lights.h"
#include "game/scene_102/cut6_model.h"
#include "game/scene_102/cut6_parts.h"
#include "game/scene_102/cut6_sinking.h"
#include "tests/game/scene_102/scene_102_cut6_golden.h"
#include "tests/game/scene_102/scene_102_steps_fixture.h"

namespace scene_102_cut6_steps_test {

using namespace game::scene_102;  // NOLINT
namespace sv = ::game::step_services;

class Scene102Cut6 : public scene_102_steps::Scene102Steps {
protected:
    Scene102Cut6() : Scene102Steps({}) {
        map(script_routines<&cut6_camera_script>);
        map(script_routines<&cut6_light_script>);
        map(script_routines<&cut6_stage1_script>);
        map(script_routines<&cut6_stage2_script>);
        map(script_routines<&cut6_turn1_script>);
        map(script_routines<&cut6_rise7_script>);
        map(script_routines<&cut6_sinking_script>);
        map(script_routines<&cut6_burst_script>);
        map(script_routines<&cut6_sound_script>);
        map(script_routines<&cut6_member2_script>);
        // An eighth part on actor 3's holder, after part 6.
        const uint32_t p7 = 0x80611000 + 0x700;
        mem().u32(0x80611000 + 0x600 + 0x10, p7).u32(p7 + 0x10, 0).u32(p7 + 0x30, p7 + 0x40).u32(scene_102_steps::kTable + 28, p7);
    }
    std::array<uint32_t, 3> colour_of(const scenetest::ServiceCall& c) { return {c.a[1], c.a[2], c.a[3]}; }
};

TEST_F(Scene102Cut6, TheFirstViewSetsTheNearDistanceFirst) {
    mem().f32(0x80208C38, 7.0f).f32(0x80208C3C, 8.0f).f32(0x80208C40, 9.0f);
    EXPECT_EQ(run_step(0x801FAEBC), 1);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_near, sv::camera_set_eye, sv::camera_set_look_at}));
    EXPECT_EQ(calls_to(sv::camera_set_near)[0].f12, 5.0f);
    const auto e = calls_to(sv::camera_set_eye)[0];
    EXPECT_EQ(e.f12, -24.0f);
    EXPECT_EQ(e.f14, 7.0f);
    EXPECT_EQ(e.a[2], std::bit_cast<uint32_t>(-16.6f));
}

// From 4.8 s paths 2 to 9 run back to back: 2, 1, 1, 2, 2.5, 1, [0x80208CF0]
// and 7 s; each step starts the next path's timer on the frame it ends. Path
// 10 (5 s) ends without a restart, and the script rests at 16.
TEST_F(Scene102Cut6, TheNinePathsRunBackToBackOnTheOnePathTimer) {
    mem().f32(0x80208CF0, 1.5f);
    set_clock_us(4'800'000);
    EXPECT_EQ(run_step(0x801FB0F8), 7);
    const uint32_t steps[] = {0x801FB144, 0x801FB1FC, 0x801FB2C0, 0x801FB37C, 0x801FB434, 0x801FB500, 0x801FB5BC, 0x801FB690, 0x801FB74C};
    const double lengths[] = {2.0, 1.0, 1.0, 2.0, 2.5, 1.0, 1.5, 7.0, 5.0};
    for (int32_t i = 0; i < 9; ++i) {
        int frames = 0;
        clear_calls();
        int32_t k = 0;
        for (;;) {
            advance_us(1'000'000 / 60);
            ++frames;
            k = run_step(steps[i]);
            if (k != 7 + i) break;
            ASSERT_LT(frames, 60 * 8) << "path " << i + 2;
        }
        EXPECT_EQ(k, 8 + i);
        EXPECT_NEAR(frames, lengths[i] * 60.0, 2.0) << "path " << i + 2;
        EXPECT_EQ(calls_to(sv::camera_path_timer_start).size(), i < 8 ? 1u : 0u) << "path " << i + 2;
    }
    EXPECT_EQ(run_step(0x801FB7F0), 16);
    EXPECT_EQ(run_step(0x801FB830), 20);
}

// c -> the colours of lights 0 and 1, or none.
TEST_F(Scene102Cut6, TheFlickerSetsBothColoursOnItsFramesAndCountsModuloThirty) {
    const std::array<uint32_t, 3> red{255, 0, 0}, orange{229, 76, 0}, black{0, 0, 0};
    set_clock_us(10'799'999);
    for (int32_t c = -2; c < 32; ++c) {
        mem().u32(kFlickerCounter, static_cast<uint32_t>(c));
        clear_calls();
        EXPECT_EQ(run_step(0x801FB994), 4);
        const auto set = calls_to(sv::scene_light_colour_set);
        std::vector<std::array<uint32_t, 3>> want;
        if (c == 0 || c == 3 || c == 12 || c == 18) want = {red, orange};
        if (c == 6 || c == 15 || c == 21 || c == 27) want = {black, orange};
        if (c == 9 || c == 24) want = {red, black};
        ASSERT_EQ(set.size(), want.size()) << "c = " << c;
        for (size_t i = 0; i < set.size(); ++i) {
            EXPECT_EQ(set[i].a[0], i) << "c = " << c;
            EXPECT_EQ(colour_of(set[i]), want[i]) << "c = " << c;
        }
        // (c + 1) mod 30 with the division's sign: -2 gives -1, -1 gives 0.
        EXPECT_EQ(static_cast<int32_t>(mem().u32(kFlickerCounter)), (c + 1) % 30) << "c = " << c;
    }
}

TEST_F(Scene102Cut6, At10Point8SecondsTheSweepIsArmedWithNoFlickerFrame) {
    mem().u32(kFlickerCounter, 0).u32(kSweepRising, 7).u32(kSweepSpare, 7);
    set_clock_us(10'800'000);
    EXPECT_EQ(run_step(0x801FB994), 5);
    EXPECT_TRUE(calls_to(sv::scene_light_colour_set).empty());
    EXPECT_EQ(mem().u32(kFlickerCounter), 0u);
    EXPECT_EQ(mem().u32(kSweepRising), 1u);
    EXPECT_EQ(mem().u32(kSweepSpare), 0u);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(mem().u8(kSweepDirection + i), 4u);
        EXPECT_EQ(mem().u8(kSweepDirection + 3 + i), 124u);
    }
}

// From (4, 4, 4) rising: 4, 8, ... 124, 120, ... 8 and again 4, each frame one
// red light; the step never advances.
TEST_F(Scene102Cut6, TheSweepRunsFromFourTo124AndBackInSixtyFrames) {
    set_clock_us(10'800'000);
    run_step(0x801FB994);
    std::vector<uint32_t> shown;
    for (int f = 0; f < 121; ++f) {
        clear_calls();
        EXPECT_EQ(run_step(0x801FBCB8), 5);
        EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_light_count_set, sv::scene_light_colour_set, sv::scene_light_direction_set}));
        const auto d = calls_to(sv::scene_light_direction_set)[0];
        EXPECT_EQ(d.a[1], d.a[2]);
        EXPECT_EQ(d.a[1], d.a[3]);
        EXPECT_EQ(colour_of(calls_to(sv::scene_light_colour_set)[0]), (std::array<uint32_t, 3>{255, 0, 0}));
        shown.push_back(d.a[1]);
    }
    std::vector<uint32_t> period;
    for (uint32_t v = 4; v <= 124; v += 4) period.push_back(v);
    for (uint32_t v = 120; v >= 8; v -= 4) period.push_back(v);
    ASSERT_EQ(period.size(), 60u);
    for (int f = 0; f < 121; ++f) EXPECT_EQ(shown[f], period[f % 60]) << "frame " << f;
}

TEST_F(Scene102Cut6, TheModelScriptRestsAtStepThree) {
    EXPECT_EQ(run_step(0x801FBEE8), 3);
    EXPECT_EQ(run_step(0x801FBEF8), 3);
    EXPECT_EQ(run_step(0x801FBF08), 5);
}

// Part 1 (+0x14) from 4.8 s by trunc(d x 2048 / 90) a frame, with the 16-bit
// wrap; on the frame that passes 7.8 s the step advances without a move.
TEST_F(Scene102Cut6, PartOneTurnsByDegreesAFrameBetweenItsTimes) {
    mem().f32(0x80208DA8, 1.7f).u16(piece(1) + 0x14, 0xFFF0);
    const uint16_t by = static_cast<uint16_t>(static_cast<int32_t>(1.7f * 2048.0f / 90.0f));
    ASSERT_EQ(by, 38u);
    set_clock_us(4'799'999);
    EXPECT_EQ(run_step(0x801FC5F0), 2);
    EXPECT_EQ(mem().u16(piece(1) + 0x14), 0xFFF0u);
    set_clock_us(4'800'000);
    EXPECT_EQ(run_step(0x801FC5F0), 2);
    EXPECT_EQ(mem().u16(piece(1) + 0x14), static_cast<uint16_t>(0xFFF0 + by));
    mem().f32(0x80208DA8, -1.7f);
    EXPECT_EQ(run_step(0x801FC5F0), 2);
    EXPECT_EQ(mem().u16(piece(1) + 0x14), 0xFFF0u) << "a negative turn truncates toward zero";
    set_clock_us(7'800'000);
    EXPECT_EQ(run_step(0x801FC5F0), 3);
    EXPECT_EQ(mem().u16(piece(1) + 0x14), 0xFFF0u);
}

// Part 0 in the stage script's own step 3: a late first call advances at once.
TEST_F(Scene102Cut6, ATurnFirstCalledPastItsEndNeverMovesItsPart) {
    mem().f32(0x80208DA4, 10.0f).u16(piece(0) + 0x14, 5);
    set_clock_us(9'000'000);
    EXPECT_EQ(run_step(0x801FC490), 4);
    EXPECT_EQ(mem().u16(piece(0) + 0x14), 5u);
}

// Part 7 from 2.0 s: y up by [0x80208DB8] and +0x12 by [0x80208DBC] degrees a
// frame until 4.0 s; hidden at 4.3 s.
TEST_F(Scene102Cut6, PartSevenRisesAndTurnsThenIsHidden) {
    const uint32_t p7 = 0x80611000 + 0x700, r7 = p7 + 0x40;
    mem().f32(0x80208DB8, 0.25f).f32(0x80208DBC, 4.5f).f32(r7 + 0x08, 1.0f).u16(r7 + 0x12, 0).u8(p7 + 0x22, 1);
    set_clock_us(2'000'000);
    EXPECT_EQ(run_step(0x801FCBF8), 2);
    EXPECT_EQ(run_step(0x801FCBF8), 2);
    EXPECT_EQ(f32(r7 + 0x08), 1.5f);
    EXPECT_EQ(mem().u16(r7 + 0x12), 2u * 102u);
    set_clock_us(4'000'000);
    EXPECT_EQ(run_step(0x801FCBF8), 3);
    EXPECT_EQ(f32(r7 + 0x08), 1.5f);
    set_clock_us(4'299'999);
    EXPECT_EQ(run_step(0x801FCCB8), 3);
    EXPECT_EQ(mem().u8(p7 + 0x22), 1u);
    set_clock_us(4'300'000);
    EXPECT_EQ(run_step(0x801FCCB8), 4);
    EXPECT_EQ(mem().u8(p7 + 0x22), 0u);
    EXPECT_EQ(run_step(0x801FCD68), 10);
}

// Started late (at 10.5 s), the script spawns one model a frame, in order;
// the sixth's third rotation from the data; x, y in f12, f14, the frames last.
TEST_F(Scene102Cut6, ALateSinkingScriptCatchesUpOneModelAFrame) {
    mem().f32(0x80208DE0, 12.5f);
    set_clock_us(10'500'000);
    const uint32_t steps[] = {0x801FFA44, 0x801FFAAC, 0x801FFB1C, 0x801FFB8C, 0x801FFC08, 0x801FFC84};
    const float ys[] = {30.0f, 27.0f, 30.0f, 38.0f, 33.0f, 34.0f};
    for (int32_t i = 0; i < 6; ++i) {
        clear_calls();
        EXPECT_EQ(run_step(steps[i]), i + 2);
        const auto s = calls_to(sv::lib::spawn_sinking_model);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0].f14, ys[i]);
        EXPECT_EQ(s[0].stack[2], 10u) << "the frame count";
    }
    const auto last = calls_to(sv::lib::spawn_sinking_model)[0];
    EXPECT_EQ(last.f12, 7.0f);
    EXPECT_EQ(last.a[2], std::bit_cast<uint32_t>(14.0f));
    EXPECT_EQ(last.a[3], std::bit_cast<uint32_t>(290.0f));
    EXPECT_EQ(last.stack[0], std::bit_cast<uint32_t>(65.0f));
    EXPECT_EQ(last.stack[1], std::bit_cast<uint32_t>(12.5f));
    set_clock_us(10'499'999);
    clear_calls();
    EXPECT_EQ(run_step(0x801FFC84), 6);
    EXPECT_TRUE(calls_to(sv::lib::spawn_sinking_model).empty());
    EXPECT_EQ(run_step(0x801FFD60), 13);
}

// Started late at 10.7 s, steps 1-60 catch up one a frame: 58 effects of
// type 0 and 20 frames, two each at steps 5 and 55, none at 4, 9, 25 and 41,
// all within x -31..30, y 0..33, z -21..15, the scale given twice.
TEST_F(Scene102Cut6, TheShortBurstsSpawnFiftyEightEffectsOneStepAFrame) {
    set_clock_us(10'700'000);
    uint32_t vram = 0x801FCD88;
    std::vector<size_t> per_step;
    for (int32_t i = 1; i <= 60; ++i) {
        clear_calls();
        // The next step's routine: the rows of the script in order.
        const auto rows = game::steps::script_routines<&cut6_burst_script>;
        vram = rows[static_cast<size_t>(i)].vram;
        ASSERT_EQ(run_step(vram), i + 1) << "step " << i;
        const auto fx = calls_to(sv::lib::spawn_effect_model);
        per_step.push_back(fx.size());
        for (const auto& c : fx) {
            EXPECT_EQ(c.a[0], 0u);
            const float x = std::bit_cast<float>(c.a[1]), y = std::bit_cast<float>(c.a[2]), z = std::bit_cast<float>(c.a[3]);
            EXPECT_TRUE(x >= -31.0f && x <= 30.0f && y >= 0.0f && y <= 33.0f && z >= -21.0f && z <= 15.0f) << "step " << i;
            EXPECT_EQ(c.stack[3], c.stack[4]) << "step " << i;
            EXPECT_EQ(c.stack[11], 20u) << "step " << i;
        }
    }
    size_t total = 0;
    for (size_t n : per_step) total += n;
    EXPECT_EQ(total, 58u);
    for (int32_t i : {4, 9, 25, 41}) EXPECT_EQ(per_step[static_cast<size_t>(i - 1)], 0u) << "step " << i;
    for (int32_t i : {5, 55}) EXPECT_EQ(per_step[static_cast<size_t>(i - 1)], 2u) << "step " << i;
}

// Step 5's two embers, their sixteen words in order.
TEST_F(Scene102Cut6, StepFiveSpawnsTwoEmbersWithTheirSixteenWords) {
    set_clock_us(4'699'999);
    EXPECT_EQ(run_step(0x801FCFC4), 5);
    EXPECT_TRUE(calls_to(sv::lib::spawn_effect_model).empty());
    set_clock_us(4'700'000);
    EXPECT_EQ(run_step(0x801FCFC4), 6);
    const auto fx = calls_to(sv::lib::spawn_effect_model);
    ASSERT_EQ(fx.size(), 2u);
    const auto f = [](float v) { return std::bit_cast<uint32_t>(v); };
    EXPECT_EQ((std::array<uint32_t, 4>{fx[1].a[0], fx[1].a[1], fx[1].a[2], fx[1].a[3]}), (std::array<uint32_t, 4>{0, f(2.0f), f(19.0f), f(-1.0f)}));
    const std::array<uint32_t, 12> words{270, 127, 0, f(2.0f), f(2.0f), 200, 104, 24, 11, 5, 5, 20};
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(fx[1].stack[i], words[i]) << "word " << i + 5;
    EXPECT_EQ(fx[0].stack[1], 315u);
}

// The lasting effects: found at 1 the once-flag holds the step for ever; at 0
// it waits for 10.8 s, then spawns seven and sets it; three more at 23.799999 s.
TEST_F(Scene102Cut6, TheLastingEffectsComeOnceOnTheirFlag) {
    mem().u32(kLastingSpawned, 1);
    set_clock_us(30'000'000);
    EXPECT_EQ(run_step(0x801FF4DC), 61);
    EXPECT_TRUE(called().empty());
    mem().u32(kLastingSpawned, 0);
    set_clock_us(10'799'999);
    EXPECT_EQ(run_step(0x801FF4DC), 61);
    EXPECT_TRUE(calls_to(sv::lib::spawn_effect_model_b).empty());
    set_clock_us(10'800'000);
    EXPECT_EQ(run_step(0x801FF4DC), 62);
    const auto fx = calls_to(sv::lib::spawn_effect_model_b);
    ASSERT_EQ(fx.size(), 7u);
    EXPECT_EQ(mem().u32(kLastingSpawned), 1u);
    EXPECT_EQ(fx[1].f12, 25.0f);
    EXPECT_EQ(fx[1].f14, 7.0f);
    EXPECT_EQ(fx[1].a[2], std::bit_cast<uint32_t>(-16.0f));
    const std::array<uint32_t, 12> words{0, 0, std::bit_cast<uint32_t>(1.0f), std::bit_cast<uint32_t>(0.5f), 255, 255, 120, 244, 0, 0, 0x801D8FA0, 2};
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(fx[1].stack[i], words[i]) << "word " << i + 5;
    clear_calls();
    set_clock_us(23'799'998);
    EXPECT_EQ(run_step(0x801FF80C), 62);
    set_clock_us(23'799'999);
    EXPECT_EQ(run_step(0x801FF80C), 63);
    const auto late = calls_to(sv::lib::spawn_effect_model_b);
    ASSERT_EQ(late.size(), 3u);
    EXPECT_EQ(late[2].stack[1], 351u);
    EXPECT_EQ(run_step(0x801FFA24), 70);
}

// Both cues due on the first frame (the clock past 4.3 s): 365 and 117 on
// it, 366 on the next, then step 4; any other cue word holds for ever.
TEST_F(Scene102Cut6, BothCuesDueComeOnTwoFramesAndAStrayWordHolds) {
    set_clock_us(5'000'000);
    EXPECT_EQ(run_step(0x8020100C), 3);
    EXPECT_EQ(run_step(0x80201024), 3);
    EXPECT_EQ(mem().u32(kCut6SoundStage), 1u);
    EXPECT_EQ(run_step(0x80201024), 4);
    std::vector<uint32_t> ids;
    for (const auto& c : calls_to(sv::support_sound_play)) ids.push_back(c.a[0]);
    EXPECT_EQ(ids, (std::vector<uint32_t>{365, 117, 366}));
    mem().u32(kCut6SoundStage, 2);
    clear_calls();
    EXPECT_EQ(run_step(0x80201024), 3);
    EXPECT_TRUE(calls_to(sv::support_sound_play).empty());
    set_clock_us(1'999'999);
    mem().u32(kCut6SoundStage, 0);
    EXPECT_EQ(run_step(0x80201024), 3);
    EXPECT_TRUE(calls_to(sv::support_sound_play).empty());
    EXPECT_EQ(mem().u32(kCut6SoundStage), 0u);
}

// The kind-41 member waits untouched until its part exists, then is parked
// and asked its animation on one frame; at 10.8 s it is brought in.
TEST_F(Scene102Cut6, TheKind41MemberIsParkedOnceItExistsAndBroughtInAt10Point8) {
    const uint32_t controller = scene_102_steps::kManager + 0x3000;
    const uint32_t parts = mem().u32(controller + 0x24);
    mem().u32(controller + 0x24, 0).f32(0x80208DF0, -3.0f).f32(0x80208DF4, 1.0f).f32(0x80208DF8, 2.0f).f32(0x80208DFC, 3.0f);
    EXPECT_EQ(run_step(0x80200298), 1);
    EXPECT_TRUE(calls_to(sv::cast_request_anim).empty());
    mem().u32(controller + 0x24, parts);
    EXPECT_EQ(run_step(0x80200298), 2);
    EXPECT_EQ(f32(member(2) + 0x04), 5120.0f);
    EXPECT_EQ(f32(member(2) + 0x0C), -3.0f);
    EXPECT_EQ(mem().u16(member(2) + 0x12), 0x1CFAu);
    ASSERT_EQ(calls_to(sv::cast_request_anim).size(), 1u);
    EXPECT_EQ(calls_to(sv::cast_request_anim)[0].a[1], 0x03480016u);
    set_clock_us(10'799'999);
    EXPECT_EQ(run_step(0x802003A0), 4);
    set_clock_us(10'800'000);
    EXPECT_EQ(run_step(0x802003A0), 5);
    EXPECT_EQ(f32(member(2) + 0x04), 1.0f);
    EXPECT_EQ(f32(member(2) + 0x08), 2.0f);
    EXPECT_EQ(mem().u16(member(2) + 0x12), 0u);
    EXPECT_EQ(calls_to(sv::cast_request_anim).size(), 2u);
}

// The sweep's bytes and the degree turns against the MIPS goldens: 130 sweep
// frames from the armed (4, 4, 4); part 1's turn three frames from each start.
TEST_F(Scene102Cut6, TheSweepAndTheDegreeTurnsMatchTheGoldens) {
    namespace g = scene_102_cut6_golden;
    set_clock_us(10'800'000);
    run_step(0x801FB994);
    for (size_t f = 0; f < std::size(g::kSweep); ++f) {
        clear_calls();
        run_step(0x801FBCB8);
        ASSERT_EQ(calls_to(sv::scene_light_direction_set).size(), 1u);
        EXPECT_EQ(calls_to(sv::scene_light_direction_set)[0].a[1], g::kSweep[f]) << "frame " << f;
    }
    set_clock_us(5'000'000);
    for (const g::Turn& t : g::kTurns) {
        mem().u32(0x80208DA8, t.degrees).u16(piece(1) + 0x14, t.start);
        for (int f = 0; f < 3; ++f) {
            EXPECT_EQ(run_step(0x801FC5F0), 2);
            EXPECT_EQ(mem().u16(piece(1) + 0x14), t.after[f]) << std::hex << t.degrees << " from " << t.start << " frame " << f;
        }
    }
}

// Each of the sixty bursts waits for its own time: a microsecond before it
// the step stays and spawns nothing, at it the step moves on.
TEST_F(Scene102Cut6, EachBurstWaitsForItsOwnTime) {
    const uint64_t times[60] = {
        4'300'000, 4'400'000, 4'500'000,  4'600'000,  4'700'000,  4'800'000,  4'900'000,  4'950'000,  5'100'000,  5'150'000,
        5'200'000, 5'250'000, 5'300'000,  5'450'000,  5'500'000,  5'550'000,  5'700'000,  5'800'000,  5'900'000,  6'000'000,
        6'100'000, 6'250'000, 6'400'000,  6'450'000,  6'600'000,  6'750'000,  7'000'000,  7'200'000,  7'250'000,  7'400'000,
        7'500'000, 7'550'000, 7'600'000,  7'650'000,  7'700'000,  7'800'000,  8'000'000,  8'200'000,  8'400'000,  8'700'000,
        8'800'000, 9'000'000, 9'100'000,  9'200'000,  9'400'000,  9'600'000,  9'700'000,  9'750'000,  9'900'000,  10'000'000,
        10'050'000, 10'100'000, 10'200'000, 10'250'000, 10'300'000, 10'350'000, 10'500'000, 10'600'000, 10'650'000, 10'700'000};
    const auto rows = game::steps::script_routines<&cut6_burst_script>;
    for (int32_t i = 1; i <= 60; ++i) {
        SCOPED_TRACE(i);
        const uint32_t vram = rows[static_cast<size_t>(i)].vram;
        set_clock_us(times[i - 1] - 1);
        clear_calls();
        EXPECT_EQ(run_step(vram), i);
        EXPECT_TRUE(calls_to(sv::lib::spawn_effect_model).empty());
        set_clock_us(times[i - 1]);
        EXPECT_EQ(run_step(vram), i + 1);
    }
}

// Step 0 of the parts script: kinds 729, 727 and 167 into their records, each
// counted; the two files with their buffer sizes, each counted only when it loaded.
TEST_F(Scene102Cut6, ThePartsScriptLoadsItsKindsAndTwoFiles) {
    for (const uint32_t loaded : {0u, 1u}) {
        SCOPED_TRACE(loaded);
        answer(sv::load_kind_file_first, loaded);
        clear_calls();
        EXPECT_EQ(run_step(0x801FBF48), 1);
        const auto kinds = calls_to(sv::load_kind_files);
        ASSERT_EQ(kinds.size(), 3u);
        const uint32_t want[3][2] = {{729, 0x8038DD90}, {727, 0x8038DDA8}, {167, 0x8038DDC0}};
        for (uint32_t k = 0; k < 3; ++k) {
            EXPECT_EQ(kinds[k].a[0], want[k][0]);
            EXPECT_EQ(kinds[k].a[1], want[k][1]);
        }
        EXPECT_EQ(calls_to(sv::support_cast_resource_add).size(), 3u);
        const auto files = calls_to(sv::load_kind_file_first);
        ASSERT_EQ(files.size(), 2u);
        EXPECT_EQ(files[0].a[0], 733u);
        EXPECT_EQ(files[0].a[1], 0x8038DF70u);
        EXPECT_EQ(files[1].a[0], 168u);
        EXPECT_EQ(files[1].a[1], 0x8038DF7Cu);
        EXPECT_EQ(mem().u32(0x8038DF74), 0xE000u);
        EXPECT_EQ(mem().u32(0x8038DF80), 0x4000u);
        EXPECT_EQ(calls_to(sv::support_file_record_add).size(), 2 * loaded);
    }
}

}  // namespace scene_102_cut6_steps_test
