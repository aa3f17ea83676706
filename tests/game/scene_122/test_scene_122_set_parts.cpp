// Scene 122's scripts of set parts 2, 3, 4, and 5 with 22 through code file
// 48's rows on the kit's fakes; their ramps against the MIPS oracle
// (scene_122_golden.h).
#include <cmath>
#include <limits>

#include "game/scene_122/stage_parts.h"
#include "tests/game/scene_122/scene_122_golden.h"
#include "tests/game/scene_122/scene_122_steps.h"

namespace scene_122_test {

namespace golden = scene_122_oracle;

// In this table step 0 of each script returns 0 while slot (3, 0) stands at step 1 and 1 once it
// reaches 2. The service list is compared whole, so on the holding call a step that asked for
// anything besides the one record copy would fail here.
TEST_F(Scene122Steps, EachSetPartScriptWaitsForTheSetBuildOnACopyOfActorThreesRecord) {
    for (const uint32_t s0 : {at<&s122::part2_script>(0), at<&s122::part3_script>(0), at<&s122::part4_script>(0),
                              at<&s122::twin_script>(0)}) {
        set_slot_step(3, 0, 1);
        clear_calls();
        EXPECT_EQ(run_step(s0), 0) << std::hex << s0;
        EXPECT_EQ(services(), V{sv::actor_record_copy}) << std::hex << s0;
        set_slot_step(3, 0, 2);
        EXPECT_EQ(run_step(s0), 1) << std::hex << s0;
    }
}

// The tested-first colour ramps from their timers' starts: the oracle's byte
// at every e, nothing on the passing call (the end never reached).
TEST_F(Scene122Steps, TheColourAndAlphaRampsWriteTheOraclesBytesAndNeverTheirEnds) {
    // One row per ramp: id is the second half of the frame timer's key (3, id), index is the
    // step's own number, which run_step returns while the step holds, and want has one byte for
    // each of the frames.
    struct Ramp {
        uint32_t step;
        int32_t id, index;
        uint32_t frames;
        std::vector<uint32_t> bytes;  // where each value goes
        const uint8_t* want;
    };
    const uint32_t r2 = record(2), r4 = record(4), r5 = record(5), r22 = record(22);
    const std::vector<Ramp> ramps = {
        {at<&s122::part2_script>(2), 1, 2, 60, {r2 + 0x48, r2 + 0x49, r2 + 0x4A}, golden::kWhite60},
        {at<&s122::part4_script>(2), 3, 2, 30, {r4 + 0x48, r4 + 0x49, r4 + 0x4A}, golden::kWhite30},
        {at<&s122::twin_script>(2), 4, 2, 30, {r5 + 0x4B, r5 + 0x4F, r22 + 0x4B, r22 + 0x4F}, golden::kAlphaUp},
        {at<&s122::twin_script>(4), 4, 4, 30, {r5 + 0x4B, r5 + 0x4F, r22 + 0x4B, r22 + 0x4F}, golden::kAlphaDown},
    };
    for (const Ramp& r : ramps) {
        // The ramp step is run directly, without the steps before it, so its timer has to be
        // started here; e then counts the next_frame calls since this start.
        run(sv::actor_frame_timer_start, 3, static_cast<uint32_t>(r.id));
        for (uint32_t e = 0; e < r.frames; ++e) {
            // Overwriting the bytes before each call keeps the value of the frame before from
            // passing as this frame's write.
            for (uint32_t b : r.bytes) mem().u8(b, 0xEE);
            ASSERT_EQ(run_step(r.step), r.index) << r.index << " e " << e;
            for (uint32_t b : r.bytes) ASSERT_EQ(mem().u8(b), r.want[e]) << std::hex << b << std::dec << " e " << e;
            next_frame();
        }
        // The loop has called next_frame r.frames times, so the timer now stands at the ramp's
        // full length. The step tests this before writing, which is why the marker bytes must
        // survive the call.
        for (uint32_t b : r.bytes) mem().u8(b, 0xEE);
        clear_calls();
        EXPECT_EQ(run_step(r.step), r.index + 1);
        for (uint32_t b : r.bytes) EXPECT_EQ(mem().u8(b), 0xEE) << "nothing written on the passing call";
        EXPECT_EQ(calls_to(sv::actor_frame_timer_stop).size(), 1u);
    }
    // The last bytes stop short of the ends: 59/60 of 255 is 250.75, held as 250, and 29/30 of 127
    // is 122.77, held as 122. The downward ramp ends on 4, not 0.
    EXPECT_EQ(golden::kWhite60[59], 250);
    EXPECT_EQ(golden::kAlphaUp[29], 122);
    EXPECT_EQ(golden::kAlphaDown[29], 4);
}

TEST_F(Scene122Steps, PartsFiveAndTwentyTwoAreShownAtThirteenPointEightWithSound521) {
    const uint32_t s1 = at<&s122::twin_script>(1);
    // The clock counts microseconds, so this is one tick below 13.8 seconds; the step must hold
    // and leave part 5 hidden. Reaching the exact value is enough to release it.
    set_clock_us(13'799'999);
    EXPECT_EQ(run_step(s1), 1);
    EXPECT_EQ(visible(5), 0);
    set_clock_us(13'800'000);
    EXPECT_EQ(run_step(s1), 2);
    EXPECT_EQ(visible(5), 1);
    EXPECT_EQ(visible(22), 1);
    EXPECT_EQ(sounds(), V{521});
}

// Part 3's step 7 waits for the kind-41 actor's z below 60.0: 60.0 and a NaN hold.
TEST_F(Scene122Steps, PartThreeTurnsBlackOnceTheKindFortyOneActorIsBelowSixty) {
    const uint32_t s7 = at<&s122::part3_script>(7);
    // The part starts white so that a write of black on a holding call would show.
    mem().u8(record(3) + 0x48, 255).u8(record(3) + 0x49, 255).u8(record(3) + 0x4A, 255);
    // Comparisons with a NaN are false, so the step has to be released by "z below 60.0". Written
    // the other way round, as holding while z is at least 60.0, it would let the NaN through.
    for (const float z : {61.0f, 60.0f, std::numeric_limits<float>::quiet_NaN()}) {
        set_member(0, 0x0C, z);
        clear_calls();
        EXPECT_EQ(run_step(s7), 7) << z;
        EXPECT_TRUE(sounds().empty()) << z;
    }
    EXPECT_EQ(mem().u8(record(3) + 0x48), 255);
    set_member(0, 0x0C, 59.99f);
    clear_calls();
    EXPECT_EQ(run_step(s7), 8);
    EXPECT_EQ(mem().u8(record(3) + 0x48), 0);
    EXPECT_EQ(mem().u8(record(3) + 0x4A), 0);
    // The releasing call also starts one frame timer; step 8, which comes next, is a timed stroke
    // and measures its frames from there.
    EXPECT_EQ(calls_to(sv::actor_frame_timer_start).size(), 1u);
    EXPECT_EQ(sounds(), V{520});
}

TEST_F(Scene122Steps, WithoutTheKindFortyOneActorPartThreeWaitsAndSaysSo) {
    // Word 0x08 is the link down to the next object, so clearing it on the manager cuts the chain
    // before the kind-41 actor.
    mem().u32(kManager + 0x08, 0);
    // Starting from -1 makes sure that the 7 checked below was written by the call.
    int32_t next = -1;
    EXPECT_FALSE(said_by(at<&s122::part3_script>(7), next).empty());
    EXPECT_EQ(next, 7);
}

// The written-first strokes write the passing frame's value (x 0.0 and z 65.0
// at their ends), then restart the timer for the next stroke.
TEST_F(Scene122Steps, TheWrittenFirstStrokesWriteThePassingFramesValue) {
    struct Stroke {
        int index;
        uint32_t field, frames;
        const uint32_t* want;
    };
    for (const Stroke& s : {Stroke{8, 0x04, 12, golden::kStrokeX}, Stroke{17, 0x0C, 10, golden::kStrokeZ}}) {
        const uint32_t vram = at<&s122::part3_script>(s.index);
        run(sv::actor_frame_timer_start, 3, 2);
        // The loop includes e == s.frames, unlike the colour ramps: on that frame the step still
        // writes its value and only then returns the next index.
        for (uint32_t e = 0; e <= s.frames; ++e) {
            clear_calls();
            const int32_t next = run_step(vram);
            ASSERT_EQ(mem().u32(record(3) + s.field), s.want[e]) << s.index << " e " << e;
            ASSERT_EQ(next, e == s.frames ? s.index + 1 : s.index) << s.index << " e " << e;
            next_frame();
        }
        EXPECT_EQ(calls_to(sv::actor_frame_timer_stop).size(), 1u);
        EXPECT_EQ(calls_to(sv::actor_frame_timer_start).size(), 1u) << "restarted for the next stroke";
        // The passing call left timer (3, 2) running again for the following stroke. It is stopped
        // here so that the second row begins from a fresh start.
        run(sv::actor_frame_timer_stop, 3, 2);
    }
    // The comparison is on bit patterns: at e = 12 the stroke gives 12 / 12 * 19 - 19 = +0.0, all
    // bits zero, while -0.0 would fail.
    EXPECT_EQ(golden::kStrokeX[12], 0u) << "x 0.0";
    EXPECT_EQ(golden::kStrokeZ[10], bits(65.0f));
}

// A stroke reached late writes its overshooting value once and goes on.
TEST_F(Scene122Steps, AStrokeReachedLateOvershootsOnce) {
    run(sv::actor_frame_timer_start, 3, 2);
    for (int k = 0; k < 24; ++k) next_frame();
    EXPECT_EQ(run_step(at<&s122::part3_script>(8)), 9);
    // After 24 frames of a 12-frame stroke the progress is 2.0 and is not clamped, so x becomes 2
    // * 19 - 19 = 19.0 instead of 0.0. The equality is exact, so the order of the operations
    // matters for the rounding.
    EXPECT_EQ(f(record(3) + 0x04), 24.0f / 12.0f * 19.0f - 19.0f);
}

TEST_F(Scene122Steps, PartThreesFirstStrokesAndTheStepThatGoesOnAtOnce) {
    setf(0x801EA528, 4.0f);
    setf(0x801EA52C, 2.0f);
    setf(0x801EA530, 4.0f);
    set_clock_us(5'600'000);
    EXPECT_EQ(run_step(at<&s122::part3_script>(1)), 2);
    EXPECT_EQ(sounds(), V{519});
    // No timer is started by hand here: step 1 has started it, and step 2 counts these five frames
    // from that start. Halfway through its 10 frames z is 0.5 * -3.0 + 68.0 = 66.5.
    for (int k = 0; k < 5; ++k) next_frame();
    EXPECT_EQ(run_step(at<&s122::part3_script>(2)), 2);
    EXPECT_EQ(f(record(3) + 0x0C), 5.0f / 10.0f * -3.0f + 68.0f);
    // Stopping and starting brings the elapsed frames back to zero, so step 5 sees 2 of its 5
    // frames and gives x = 4.0 + 2.0 * 0.4 = 4.8.
    run(sv::actor_frame_timer_stop, 3, 2);
    run(sv::actor_frame_timer_start, 3, 2);
    for (int k = 0; k < 2; ++k) next_frame();
    EXPECT_EQ(run_step(at<&s122::part3_script>(5)), 5);
    EXPECT_EQ(f(record(3) + 0x04), 4.0f + 2.0f * (2.0f / 5.0f));
    // With the clock back at zero, step 16 still goes on in its first call, which shows that it
    // does not wait for a time.
    set_clock_us(0);
    clear_calls();
    EXPECT_EQ(run_step(at<&s122::part3_script>(16)), 17);
    EXPECT_EQ(sounds(), V{524});
    // Step 11 is released at exactly 35'199'996 microseconds, just under 35.2 seconds; one
    // microsecond less holds it. A rounded threshold would fail one of the two calls.
    set_clock_us(35'199'995);
    EXPECT_EQ(run_step(at<&s122::part3_script>(11)), 11);
    set_clock_us(35'199'996);
    EXPECT_EQ(run_step(at<&s122::part3_script>(11)), 12);
    EXPECT_EQ(mem().u8(record(3) + 0x49), 255);
}

}  // namespace scene_122_test
