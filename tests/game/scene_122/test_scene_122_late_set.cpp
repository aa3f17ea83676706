// Scene 122's scripts of set parts 12 to 21 through code file 48's rows on
// the kit's fakes: the waits on the set build, part 12's fade and endless
// turn, parts 13 to 17 lit in turn on one handed-on timer, and parts 18 to 20
// grown along x (the oracle's floats, never 1.0) before 21 takes 19 and 20's
// place.
#include <functional>

#include "game/scene_122/late_stage.h"
#include "tests/game/scene_122/scene_122_golden.h"
#include "tests/game/scene_122/scene_122_steps.h"

namespace scene_122_test {

namespace golden = scene_122_oracle;

class Scene122LateSet : public Scene122Steps {
protected:
    uint16_t angle12() { return mem().u16(record(12) + 0x12); }
    // Runs a step once per frame of its timer from e = first to the passing call.
    int32_t frames_of(uint32_t step, uint32_t n, const std::function<void(uint32_t)>& after = {}, uint32_t first = 0) {
        int32_t next = -1;
        for (uint32_t e = first; e <= n; ++e) {
            next = run_step(step);
            if (after && e < n) after(e);
            next_frame();
        }
        return next;
    }
};

TEST_F(Scene122LateSet, EachScriptWaitsForTheSetBuild) {
    for (const uint32_t s0 : {at<&s122::script_e>(0), at<&s122::script_f>(0), at<&s122::script_g>(0)}) {
        set_slot_step(3, 0, 1);
        EXPECT_EQ(run_step(s0), 0) << std::hex << s0;
        set_slot_step(3, 0, 2);
        EXPECT_EQ(run_step(s0), 1) << std::hex << s0;
    }
}

// Each script's start on its first call at or after its time.
TEST_F(Scene122LateSet, TheScriptsStartAtTheirTimes) {
    struct Start {
        uint32_t step;
        int32_t index;
        uint64_t due;
        uint32_t id;
    };
    for (const Start& s : std::vector<Start>{{at<&s122::script_e>(1), 1, 35'199'996, 9},
                                             {at<&s122::script_f>(1), 1, 36'199'996, 13},
                                             {at<&s122::script_g>(1), 1, 36'199'996, 11},
                                             {at<&s122::script_g>(3), 3, 38'199'996, 11}}) {
        set_clock_us(s.due - 1);
        clear_calls();
        EXPECT_EQ(run_step(s.step), s.index) << std::hex << s.step;
        EXPECT_TRUE(calls_to(sv::actor_frame_timer_start).empty()) << std::hex << s.step;
        set_clock_us(s.due);
        EXPECT_EQ(run_step(s.step), s.index + 1) << std::hex << s.step;
        EXPECT_EQ(args_of(sv::actor_frame_timer_start, 2), (std::vector<V>{{3, s.id}})) << std::hex << s.step;
    }
}

// Part 12: faded in over 30 frames while it turns 34 a call, then turned by
// every later step, the last one for ever; the angle wraps in 16 bits.
TEST_F(Scene122LateSet, PartTwelveFadesInTurningAndTurnsForEver) {
    set_clock_us(35'199'996);
    EXPECT_EQ(run_step(at<&s122::script_e>(1)), 2);
    EXPECT_EQ(visible(12), 1);
    mem().u16(record(12) + 0x12, 65500);
    uint16_t want = 65500;
    EXPECT_EQ(frames_of(at<&s122::script_e>(2), 30, [&](uint32_t e) {
                  want = static_cast<uint16_t>(want + 34);
                  ASSERT_EQ(angle12(), want) << e;
                  ASSERT_EQ(mem().u8(record(12) + 0x4B), golden::kAlphaUp[e]) << e;
                  ASSERT_EQ(mem().u8(record(12) + 0x4F), golden::kAlphaUp[e]) << e;
              }),
              3);
    EXPECT_EQ(angle12(), want) << "the passing call does not turn";
    EXPECT_EQ(mem().u8(record(12) + 0x4B), 122);
    EXPECT_EQ(want, static_cast<uint16_t>(65500 + 30 * 34)) << "wrapped past 65535";
    for (int i = 3; i <= 7; ++i) {
        EXPECT_EQ(run_step(at<&s122::script_e>(i)), i == 7 ? 7 : i + 1) << i;
        want = static_cast<uint16_t>(want + 34);
        EXPECT_EQ(angle12(), want) << i;
    }
    for (int k = 0; k < 100; ++k) EXPECT_EQ(run_step(at<&s122::script_e>(7)), 7);
    EXPECT_EQ(angle12(), static_cast<uint16_t>(want + 100 * 34));
}

// Parts 13 to 17 one after another: each step ramps its part's red, green and
// blue (alpha and visible left alone), then hands the timer on; the last stops it.
// A part after the first sees its timer's frame 1 first (restarted on the frame
// before), so it takes nine values.
TEST_F(Scene122LateSet, PartsThirteenToSeventeenLightUpInTurnOnOneTimer) {
    run(sv::actor_frame_timer_start, 3, 13);
    for (int i = 2; i <= 6; ++i) {
        const uint32_t k = static_cast<uint32_t>(11 + i), r = record(k);
        mem().u8(r + 0x4B, 0x33);
        mem().u8(part(k) + 0x22, 0x44);
        if (k < 17) mem().u8(record(k + 1) + 0x48, 0xEE);
        clear_calls();
        EXPECT_EQ(frames_of(at<&s122::script_f>(i), 10, [&](uint32_t e) {
                      for (uint32_t b = 0x48; b <= 0x4A; ++b) ASSERT_EQ(mem().u8(r + b), golden::kLit10[e]) << k << " e " << e;
                  }, k == 13 ? 0 : 1),
                  i + 1);
        for (uint32_t b = 0x48; b <= 0x4A; ++b) EXPECT_EQ(mem().u8(r + b), 229) << k;
        EXPECT_EQ(mem().u8(r + 0x4B), 0x33) << k;
        EXPECT_EQ(mem().u8(part(k) + 0x22), 0x44) << k;
        if (k < 17) {
            EXPECT_EQ(mem().u8(record(k + 1) + 0x48), 0xEE) << "the next part waits for its turn";
        }
        EXPECT_EQ(calls_to(sv::actor_frame_timer_stop).size(), 1u) << k;
        EXPECT_EQ(calls_to(sv::actor_frame_timer_start).size(), k < 17 ? 1u : 0u) << k;
    }
    for (int i = 7; i <= 10; ++i) EXPECT_EQ(run_step(at<&s122::script_f>(i)), i == 10 ? 10 : i + 1) << i;
}

// Parts 18, 19 and 20 grown along x from 0.0 on the oracle's floats; the
// passing call writes nothing, so the last scale is 69/70 or 59/60.
TEST_F(Scene122LateSet, PartsEighteenToTwentyGrowAlongXAndStopShortOfWhole) {
    set_clock_us(36'199'996);
    setf(record(18) + 0x18, 5.0f);
    EXPECT_EQ(run_step(at<&s122::script_g>(1)), 2);
    EXPECT_EQ(sounds(), V{523});
    EXPECT_EQ(visible(18), 1);
    EXPECT_EQ((V{mem().u32(record(18) + 0x18), mem().u32(record(18) + 0x1C), mem().u32(record(18) + 0x20)}),
              (V{bits(0.0f), bits(1.0f), bits(1.0f)}));
    EXPECT_EQ(frames_of(at<&s122::script_g>(2), 70, [&](uint32_t e) {
                  ASSERT_EQ(mem().u32(record(18) + 0x18), golden::kGrow70[e]) << e;
              }),
              3);
    EXPECT_EQ(mem().u32(record(18) + 0x18), golden::kGrow70[69]);
    EXPECT_NEAR(f(record(18) + 0x18), 0.9857f, 5e-5f);

    set_clock_us(38'199'996);
    EXPECT_EQ(run_step(at<&s122::script_g>(3)), 4);
    for (const auto& [k, x] : std::vector<std::pair<uint32_t, uint32_t>>{{19, 0xC2480000}, {20, 0x42480000}}) {
        const uint32_t r = record(k);
        EXPECT_EQ((V{mem().u32(r + 0x04), mem().u32(r + 0x08), mem().u32(r + 0x0C)}), (V{x, 0, 0x42740000})) << k;
        EXPECT_EQ((V{mem().u32(r + 0x18), mem().u32(r + 0x1C), mem().u32(r + 0x20)}), (V{bits(0.0f), bits(1.0f), bits(1.0f)})) << k;
        EXPECT_EQ(visible(k), 1) << k;
    }
    EXPECT_EQ(frames_of(at<&s122::script_g>(4), 60, [&](uint32_t e) {
                  ASSERT_EQ(mem().u32(record(19) + 0x18), golden::kGrow60[e]) << e;
                  ASSERT_EQ(mem().u32(record(20) + 0x18), golden::kGrow60[e]) << e;
              }),
              5);
    EXPECT_NEAR(f(record(20) + 0x18), 0.9833f, 5e-5f);
    EXPECT_EQ(mem().u32(record(18) + 0x18), golden::kGrow70[69]) << "part 18 left as it was";
}

// Parts 19 and 20 give way to 21, the stores made again on every call of the rest.
TEST_F(Scene122LateSet, PartTwentyOneTakesNineteenAndTwentysPlaceOnEveryCall) {
    for (int i = 5; i <= 7; ++i) EXPECT_EQ(run_step(at<&s122::script_g>(i)), i + 1) << i;
    for (int k = 0; k < 2; ++k) {
        mem().u8(part(19) + 0x22, 1).u8(part(20) + 0x22, 1).u8(part(21) + 0x22, 0);
        EXPECT_EQ(run_step(at<&s122::script_g>(8)), 8);
        EXPECT_EQ((V{visible(19), visible(20), visible(21)}), (V{0, 0, 1})) << k;
    }
    EXPECT_EQ(run_step(at<&s122::script_g>(9)), 9);
    EXPECT_EQ(run_step(at<&s122::script_g>(10)), 10);
}

}  // namespace scene_122_test
