// The four-member cast's cut, the gauge's list, the fade and time-marker
// scripts and the sound script through file 26's rows against the step kit's fakes.
#include "game/scene_100/cast4_fades.h"
#include "game/scene_100/cast4_sounds.h"
#include "game/scene_100/gauge.h"
#include "tests/game/scene_100/scene_100_steps.h"

namespace scene_100_gauge_test {

using namespace scene_100_test;
using namespace game::scene_100;  // NOLINT

class Cast4Gauge : public Scene100Steps {
protected:
    Cast4Gauge() {
        plant_driver(kActor5Pair, 5, 2);
        vuderu::store_u64(rdram(), gauge::kTickPeriod, std::bit_cast<uint64_t>(1'000'000.0));
        // Kind 165: its files (first 77) and its entry array (the two images).
        mem().u32(0x80171CEC + 4 * 165, 0x80676000).u32(0x80676000, 0x80676010).u32(0x80676004, 0x80676020);
        mem().u16(0x80676010, 77).u16(0x80676012, 78).u32(0x80676020, 0x0A000100).u32(0x80676024, 0x0A000200);
        answer(sv::resource_resolve, 0x80500000);
    }
    std::vector<uint32_t> t = table<&gauge_script>();
    std::vector<std::pair<uint32_t, uint32_t>> list(uint32_t buffer) {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        for (uint32_t a = buffer; a < buffer + gauge::kBufferBytes; a += 8) {
            out.push_back({mem().u32(a), mem().u32(a + 4)});
            if (out.back().first == 0xDF000000) break;
        }
        return out;
    }
    static size_t count(const std::vector<std::pair<uint32_t, uint32_t>>& l, uint32_t op) {
        size_t n = 0;
        for (const auto& c : l) n += (c.first >> 24) == op;
        return n;
    }
};

// Step 1 empties both buffers; at T = 0 the list holds the label and five
// ticks in the frame's buffer (index 1: the second); a tick more per period.
TEST_F(Cast4Gauge, TheListHoldsTheLabelAndATickPerPeriodInTheFramesBuffer) {
    EXPECT_EQ(run_step(t[1]), 2);
    EXPECT_EQ(list(gauge::kBuffers[0]).size(), 1u);
    EXPECT_EQ(mem().u32(gauge::kWritePointer), gauge::kBuffers[1] + 8);
    mem().u16(sv::kFrameBufferIndex, 1);
    EXPECT_EQ(run_step(t[2]), 2);
    auto l = list(gauge::kBuffers[1]);
    EXPECT_EQ(count(l, 0xE4), 6u) << "label + 5 ticks";
    EXPECT_EQ(l.size(), 21u - 3u + 6u * 3u);
    EXPECT_EQ(l[0], (std::pair<uint32_t, uint32_t>{0xDE000000, 0x801DAC10}));
    EXPECT_EQ(l[3], (std::pair<uint32_t, uint32_t>{0xFD100000, 0x80500000}));
    const auto resolved = calls_to(sv::resource_resolve);
    ASSERT_EQ(resolved.size(), 2u);
    EXPECT_EQ(args(resolved[0], 2), (std::vector<uint32_t>{77, 0x0A000100}));
    EXPECT_EQ(args(resolved[1], 2), (std::vector<uint32_t>{77, 0x0A000200}));
    EXPECT_EQ(mem().u32(record(5, 1) + 0x30), gauge::kBuffers[1] + 0x40000000);
    set_clock_us(2'000'000);
    mem().u16(sv::kFrameBufferIndex, 0);
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_EQ(count(list(gauge::kBuffers[0]), 0xE4), 8u) << "label + 7 ticks";
    answer(sv::high_resolution_option_set, 1);
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_EQ(count(list(gauge::kBuffers[0]), 0xE4), 0u) << "the option set: loads, no drawing";
    set_clock_us(3'400'000);
    EXPECT_EQ(run_step(t[2]), 3);
    EXPECT_EQ(list(gauge::kBuffers[0]).size(), 1u);
    EXPECT_EQ(mem().u32(record(5, 1) + 0x30), gauge::kBuffers[0] + 0x40000000);
    EXPECT_EQ(run_step(t[3]), 3);
    EXPECT_EQ(mem().u32(record(5, 1) + 0x30), 0u);
}

// A tick period of 0 asks for 0x7FFFFFFF ticks: the list takes the fourteen
// whole ticks its buffer holds and still ends inside it; one report.
TEST_F(Cast4Gauge, ATickPeriodOfZeroFillsTheBufferAndStillEndsTheList) {
    vuderu::store_u64(rdram(), gauge::kTickPeriod, 0);
    mem().u32(gauge::kBuffers[0] + gauge::kBufferBytes, 0x12345678);
    EXPECT_EQ(run_step(t[2]), 2);
    const auto l = list(gauge::kBuffers[0]);
    EXPECT_EQ(l.size(), 63u);
    EXPECT_EQ(count(l, 0xE4), 15u);
    EXPECT_EQ(l.back().first, 0xDF000000u);
    EXPECT_EQ(mem().u32(gauge::kBuffers[0] + gauge::kBufferBytes), 0x12345678u);
    // The report, once per routine in a process: seen in a fresh one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            run_step(t[2]);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "gauge_display_step \\(0x801E5848\\): room for more commands");
}

class Cast4Fades : public Scene100Steps {
protected:
    std::vector<uint32_t> t = table<&cast4_fade_script>();
};

// A timed fade waits for its time and then for a running fade; steps 10 and 13
// fade at their times whatever runs; step 11 asks the fade byte first.
TEST_F(Cast4Fades, TimedFadesWaitForRunningFadesExceptTheTwoThatDoNot) {
    mem().u8(sv::kFadeRunningByte, 1).u16(sv::kSkipHalfword, 2);
    set_clock_us(49'800'000);
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed}));
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(run_step(t[2]), 3);
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
    EXPECT_EQ(args(calls_to(sv::support_fade_begin).at(0), 7), (std::vector<uint32_t>{kDirector, 0, 0, 0, 30, 0, 1}));
    mem().u8(sv::kFadeRunningByte, 1).u16(sv::kSkipHalfword, 2);
    clear_calls();
    set_clock_us(113'970'000);
    EXPECT_EQ(run_step(t[10]), 11);
    EXPECT_EQ(calls_to(sv::support_fade_begin).size(), 1u);
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 2u);
    clear_calls();
    EXPECT_EQ(run_step(t[11]), 11);
    EXPECT_TRUE(calls().empty()) << "the fade byte first";
    const auto marker = table<&time_marker_script>();
    for (const auto& [us, step, next] : {std::tuple{20'549'999ull, 1, 1}, {20'550'000ull, 1, 2}, {20'550'000ull, 2, 3},
                                         {74'299'999ull, 3, 3}, {74'300'000ull, 3, 4}, {74'300'000ull, 4, 5},
                                         {122'769'999ull, 5, 5}, {122'770'000ull, 5, 6}, {122'770'000ull, 6, 7}}) {
        set_clock_us(us);
        EXPECT_EQ(run_step(marker[static_cast<std::size_t>(step)]), next);
    }
    EXPECT_EQ(run_step(marker[8]), 8);
    EXPECT_EQ(run_step(marker[10]), 10);
}

class Cast4Sounds : public Scene100Steps {
protected:
    std::vector<uint32_t> t = table<&cast4_sound_script>();
};

// Step 4 waits for its time, then for sound 459, and enters three ids in one
// frame; a never-emptied ring holds the sequence; 13 or more holds it for good.
TEST_F(Cast4Sounds, ChainsWaitForTheirSoundAndTheRingSequenceForAnEmptyRing) {
    set_clock_us(20'550'000);
    answer(sv::support_sound_playing, 1);
    EXPECT_EQ(run_step(t[4]), 4);
    answer(sv::support_sound_playing, 0);
    EXPECT_EQ(run_step(t[4]), 5);
    const auto adds = calls_to(sv::support_sound_ring_add);
    ASSERT_EQ(adds.size(), 3u);
    EXPECT_EQ(adds[2].a[0], 1547u);
    EXPECT_EQ(calls_to(sv::support_sound_playing).at(0).a[0], 459u);
    clear_calls();
    EXPECT_EQ(run_step(t[12]), 13);
    EXPECT_TRUE(calls_to(sv::support_sound_play).empty()) << "step 12 only waits";
    set_clock_us(74'300'000);
    EXPECT_EQ(run_step(t[14]), 15);
    EXPECT_EQ(mem().u32(kRingSequenceState), 0u);
    answer(sv::support_sound_ring_busy, 1);
    for (int f = 0; f < 30; ++f) EXPECT_EQ(run_step(t[15]), 15);
    answer(sv::support_sound_ring_busy, 0);
    clear_calls();
    int frames = 0;
    while (run_step(t[15]) == 15 && frames < 50) ++frames;
    EXPECT_EQ(frames, 12);
    ASSERT_EQ(calls_to(sv::support_sound_ring_add).size(), 12u);
    EXPECT_EQ(calls_to(sv::support_sound_ring_add).back().a[0], 1560u);
    mem().u32(kRingSequenceState, 13);
    clear_calls();
    EXPECT_EQ(run_step(t[20]), 20);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(run_step(t[19]), 20);
    EXPECT_EQ(mem().u32(kRingSequenceState), 0u);
}

// Every timed fade at its exact time: a microsecond early no fade, at it the
// listed fade (frames, mode) under the director.
TEST_F(Cast4Fades, EachTimedFadeStartsAtItsExactTime) {
    struct Row {
        size_t step;
        uint64_t at_us;
        uint32_t frames, mode;
    };
    const Row rows[] = {{2, 49'800'000, 30, 1},   {4, 57'300'000, 30, 2},   {6, 62'300'000, 30, 1},  {8, 70'300'000, 30, 2},
                        {10, 113'970'000, 30, 1}, {11, 116'770'000, 30, 2}, {13, 154'919'999, 30, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.step);
        set_clock_us(r.at_us - 1);
        clear_calls();
        EXPECT_EQ(run_step(t[r.step]), static_cast<int32_t>(r.step));
        EXPECT_TRUE(calls_to(sv::support_fade_begin).empty());
        set_clock_us(r.at_us);
        EXPECT_EQ(run_step(t[r.step]), static_cast<int32_t>(r.step) + 1);
        const auto f = calls_to(sv::support_fade_begin);
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(args(f[0], 7), (std::vector<uint32_t>{kDirector, 0, 0, 0, r.frames, 0, r.mode}));
    }
    clear_calls();
    EXPECT_EQ(run_step(t[0]), 1);
    EXPECT_EQ(args(calls_to(sv::support_fade_begin).at(0), 7), (std::vector<uint32_t>{kDirector, 0, 0, 0, 2, 0, 2})) << "step 0";
}

}  // namespace scene_100_gauge_test
