// Scene 127's set-build script but its builder, and its effect scripts,
// through code file 53's rows on the kit's fakes: the kind files into file
// 100's records (each first file counted only when it loaded), the slides of
// set parts 2, 3 and 9 frame by frame, set part 8's fade-in against the MIPS
// goldens, the burst, and the three effect waves with their record lists
// copied onto the step's stack, one state a frame.
#include <tuple>

#include "game/scene_127/effects.h"
#include "game/scene_127/stage_build.h"
#include "tests/game/scene_127/scene_127_golden.h"
#include "tests/game/scene_127/scene_127_steps.h"

namespace scene_127_set_effects_test {

using namespace scene_127_test;
namespace golden = scene_127_oracle;

class Scene127SetEffects : public Scene127Steps {};

TEST_F(Scene127SetEffects, TheSetsKindsLoadIntoFile100sRecordsEachFirstFileCountedOnlyWhenLoaded) {
    answer(sv::load_kind_file_first, 0);
    EXPECT_EQ(run_step(at<&s127::set_build_script>(0)), 1);
    EXPECT_EQ(args_of(sv::load_kind_files, 2), (std::vector<V>{{1136, 0x8038DD90}}));
    EXPECT_EQ(calls_to(sv::support_cast_resource_add).size(), 1u);
    EXPECT_EQ(args_of(sv::load_kind_file_first, 2),
              (std::vector<V>{{882, 0x8038DF70}, {1137, 0x8038DF7C}, {1139, 0x8038DF88}, {1140, 0x8038DF94}, {1141, 0x8038DFA0}}));
    EXPECT_EQ((V{mem().u32(0x8038DF74), mem().u32(0x8038DF80), mem().u32(0x8038DF8C), mem().u32(0x8038DF98), mem().u32(0x8038DFA4)}),
              (V{512, 4096, 16384, 16384, 4096}));
    EXPECT_TRUE(calls_to(sv::support_file_record_add).empty());
    clear_calls();
    answer(sv::load_kind_file_first, 1);
    EXPECT_EQ(run_step(at<&s127::set_build_script>(0)), 1);
    EXPECT_EQ(calls_to(sv::support_file_record_add).size(), 5u);
}

// Parts 2 and 3 slide apart from the frame after actor 4's slot 0 reaches 13,
// part 9 from the frame after it reaches 43; each write comes before the
// test, so the passing frame writes the end.
TEST_F(Scene127SetEffects, TheSlidesMoveEachFrameFromTheFrameAfterTheirStepAndEndAtTheirEnds) {
    struct Slide {
        int guard, ramp;
        int32_t step;
        std::vector<std::pair<uint32_t, const uint32_t*>> parts;
        int32_t sound;
    };
    const Slide slides[] = {{2, 3, 13, {{2, golden::kSlide15}, {3, golden::kSlideMinus15}}, 514}, {8, 9, 43, {{9, golden::kSlide20}}, 0}};
    for (const Slide& s : slides) {
        clear_calls();
        set_slot_step(4, 0, s.step - 1);
        EXPECT_EQ(run_step(at<&s127::set_build_script>(s.guard)), s.guard);
        set_slot_step(4, 0, s.step);
        EXPECT_EQ(run_step(at<&s127::set_build_script>(s.guard)), s.guard + 1);
        EXPECT_EQ(sounds(), s.sound ? V{static_cast<uint32_t>(s.sound)} : V{});
        for (uint32_t e = 1; e <= 10; ++e) {
            next_frame();
            EXPECT_EQ(run_step(at<&s127::set_build_script>(s.ramp)), e == 10 ? s.ramp + 1 : s.ramp) << e;
            for (const auto& [k, want] : s.parts) EXPECT_EQ(mem().u32(record(k) + 0x04), want[e]) << k << " at " << e;
        }
        EXPECT_TRUE(calls_to(sv::actor_frame_timer_stop).size() == 1);
    }
    for (int i = 4; i <= 7; ++i) EXPECT_EQ(run_step(at<&s127::set_build_script>(i)), i + 1);
    EXPECT_EQ(run_step(at<&s127::set_build_script>(10)), 10);
}

TEST_F(Scene127SetEffects, EachEffectScriptWaitsForTheSetThenPart8FadesInOver240Frames) {
    for (uint32_t opener : {at<&s127::part8_script>(0), at<&s127::burst_script>(0), at<&s127::wave_script>(0)}) {
        set_slot_step(3, 0, 1);
        EXPECT_EQ(run_step(opener), 0);
        set_slot_step(3, 0, 2);
        EXPECT_EQ(run_step(opener), 1);
    }
    set_clock_us(3'299'998);
    EXPECT_EQ(run_step(at<&s127::part8_script>(1)), 1);
    set_clock_us(3'299'999);
    EXPECT_EQ(run_step(at<&s127::part8_script>(1)), 2);
    for (uint32_t e = 1; e <= 240; ++e) {
        next_frame();
        EXPECT_EQ(run_step(at<&s127::part8_script>(2)), e == 240 ? 3 : 2) << e;
        EXPECT_EQ(mem().u8(record(8) + 0x4B), golden::kPart8Alpha[e]) << e;
    }
    EXPECT_EQ(golden::kPart8Alpha[1], 1);
    EXPECT_EQ(golden::kPart8Alpha[100], 106);
    EXPECT_EQ(golden::kPart8Alpha[239], 253);
    EXPECT_EQ(run_step(at<&s127::part8_script>(6)), 6);
}

TEST_F(Scene127SetEffects, TheBurstIsResetAt1Point3SecondsAndSpawnedOnTheNextStep) {
    set_clock_us(1'299'998);
    EXPECT_EQ(run_step(at<&s127::burst_script>(1)), 1);
    set_clock_us(1'299'999);
    EXPECT_EQ(run_step(at<&s127::burst_script>(1)), 2);
    EXPECT_EQ(calls_to(s127::effect_burst_reset).size(), 1u);
    EXPECT_EQ(run_step(at<&s127::burst_script>(2)), 3);
    const auto spawn = calls_to(s127::effect_burst_spawn);
    ASSERT_EQ(spawn.size(), 1u);
    EXPECT_EQ((std::vector<float>{spawn[0].f12, spawn[0].f14}), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ((V{spawn[0].a[2], spawn[0].a[3]}), (V{0x422C6666, bits(10.0f)}));
    EXPECT_EQ(run_step(at<&s127::burst_script>(7)), 7);
}

// One state a frame: the first wave just after 3.3 s, off at 5.3 s, the
// second on the next frame, the third after the reseed on the frame after
// 5.8 s, then the script goes on; each list handed over as a copy on the
// step's stack with its count.
TEST_F(Scene127SetEffects, TheWavesComeOneStateAFrameEachListACopyOnTheStepsStack) {
    for (uint32_t w = 0; w < 4240; w += 4) mem().u32(s127::kWave1 + w, 0x5A000000u + w);
    const uint32_t sp = static_cast<uint32_t>(ctx().r29);
    std::vector<std::tuple<uint32_t, uint32_t, bool>> lists;  // (count, bytes matched, below sp)
    auto spawn = [&](uint32_t from, uint32_t bytes) {
        return [&, from, bytes](uint8_t* r, vuderu_context* c) {
            const uint32_t n = static_cast<uint32_t>(c->r4), a = static_cast<uint32_t>(c->r5);
            bool same = a != from;
            for (uint32_t w = 0; w < bytes; w += 4) same = same && vuderu::load_u32(r, a + w) == vuderu::load_u32(r, from + w);
            lists.emplace_back(n, same ? bytes : 0, a + bytes <= sp && a == static_cast<uint32_t>(c->r29) + 0x10);
        };
    };
    fake(s127::effect_list_spawn).does(spawn(s127::kWave1, 560));
    fake(s127::effect_list_spawn_b).does(spawn(s127::kWave2, 1760));
    fake(s127::effect_list_spawn_c).does(spawn(s127::kWave3, 1920));
    // Step 1 waits for 3,299,999 us before it clears the state word.
    set_clock_us(3'299'998);
    mem().u32(s127::kEffectState, 77);
    EXPECT_EQ(run_step(at<&s127::wave_script>(1)), 1);
    EXPECT_EQ(mem().u32(s127::kEffectState), 77u);
    set_clock_us(3'299'999);
    EXPECT_EQ(run_step(at<&s127::wave_script>(1)), 2);
    EXPECT_EQ(mem().u32(s127::kEffectState), 0u);
    const uint32_t s2 = at<&s127::wave_script>(2);
    clear_calls();
    EXPECT_EQ(run_step(s2), 2);
    EXPECT_EQ(called(), (V{s127::effect_objects_enable}));
    EXPECT_EQ(lists.size(), 1u) << "the first list spawned after the enable";
    EXPECT_EQ(mem().u32(s127::kEffectState), 1u);
    set_clock_us(5'299'999);
    EXPECT_EQ(run_step(s2), 2);
    EXPECT_EQ(mem().u32(s127::kEffectState), 1u) << "held until 5.3 s";
    set_clock_us(5'300'000);
    clear_calls();
    EXPECT_EQ(run_step(s2), 2);
    EXPECT_EQ(called(), (V{sv::scene_clock_passed, s127::effect_objects_disable}));
    EXPECT_EQ(run_step(s2), 2);
    EXPECT_EQ(lists.size(), 2u) << "the second list on the frame after 5.3 s";
    EXPECT_EQ(mem().u32(s127::kEffectState), 3u);
    set_clock_us(5'799'999);
    EXPECT_EQ(run_step(s2), 2);
    EXPECT_EQ(mem().u32(s127::kEffectState), 3u);
    set_clock_us(5'800'000);
    EXPECT_EQ(run_step(s2), 2);
    clear_calls();
    EXPECT_EQ(run_step(s2), 2);
    EXPECT_EQ(called(), (V{s127::effect_list_seed_reset}));
    EXPECT_EQ(lists.size(), 3u) << "the third after the reseed";
    EXPECT_EQ(mem().u32(s127::kEffectState), 5u);
    clear_calls();
    EXPECT_EQ(run_step(s2), 3) << "state 5: the script goes on";
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(mem().u32(s127::kEffectState), 5u);
    EXPECT_EQ(lists, (std::vector<std::tuple<uint32_t, uint32_t, bool>>{{20, 560, true}, {55, 1760, true}, {60, 1920, true}}));
    EXPECT_EQ(static_cast<uint32_t>(ctx().r29), sp);
    // A state past 5, or a negative one, does nothing and holds the script.
    for (uint32_t state : {6u, 0x80000000u, 0xFFFFFFFFu}) {
        mem().u32(s127::kEffectState, state);
        clear_calls();
        EXPECT_EQ(run_step(s2), 2) << state;
        EXPECT_TRUE(calls().empty()) << state;
        EXPECT_EQ(mem().u32(s127::kEffectState), state);
    }
    EXPECT_EQ(run_step(at<&s127::wave_script>(7)), 7);
}

}  // namespace scene_127_set_effects_test
