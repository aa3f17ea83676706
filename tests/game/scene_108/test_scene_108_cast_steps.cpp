// Scene 108's cast steps through file 34's rows on the kit's fakes: the
// cast's chain with kind 87's options before its creation; the kind-41 walks
// going on past u = 1 until 55 frames and the animation's end meet, step 25's
// x in double and its end by the clock; the root-motion gesture adding only
// components below 1.0 (NaN not added); the kind-48 walk's strict boundary,
// step 27's -240.0, the timed turns against the MIPS rows and their stop
// frame; the kind-87 move with a frame count of bit 31 taken unsigned; the
// clock steps of both scripts with their requests, timers and stage words;
// the cast's resources into their records and slots.
#include <cmath>
#include <vector>

#include "game/scene_108/kind41.h"
#include "game/scene_108/kind48.h"
#include "game/scene_108/kind87.h"
#include "tests/game/scene_108/scene_108_golden.h"
#include "tests/game/scene_108/scene_108_steps.h"

namespace scene_108_steps_test {

// run_step returns the step the script stands on afterwards, so a result equal to the current step
// means it is still waiting. The exact call list fixes the order: the three kind-87 setters fall
// between the second and third creation, and updates are enabled only once the whole chain exists.
TEST_F(Scene108Steps, TheCastChainClearsKind87sOptionsBeforeItsCreationAndEnablesLast) {
    EXPECT_EQ(run_step(0x801E4494), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::object_create_child, sv::object_create_child, sv::cast_k87_set_alt_parts,
                                               sv::cast_k87_set_attachment, sv::cast_k87_set_attachment_variant, sv::object_create_child,
                                               sv::cast_enable_updates}));
    const auto made = calls_to(sv::object_create_child);
    // The first argument advances by 0x1000 with each creation, so the second and third hang from
    // the link before them and not all from the manager.
    EXPECT_EQ((std::vector<uint32_t>{made[0].a[0], made[1].a[0], made[2].a[0]}),
              (std::vector<uint32_t>{kManager, kManager + 0x1000, kManager + 0x2000}));
    EXPECT_EQ((std::vector<uint32_t>{made[0].a[1], made[1].a[1], made[2].a[1]}), (std::vector<uint32_t>{0x801DAC5C, 0x801DADE8, 0x801DAF04}));
    for (uint32_t s : {sv::cast_k87_set_alt_parts, sv::cast_k87_set_attachment, sv::cast_k87_set_attachment_variant})
        EXPECT_EQ(calls_to(s)[0].a[0], 0u);
}

// The step before plants the actor and the walk then recomputes its place from the frame count, so
// x and z follow u = frames / 55 with no clamp at 1. Leaving takes the animation's end as well as
// the frames.
TEST_F(Scene108Steps, AKind41WalkGoesOnPastUOneUntilFiftyFiveFramesAndTheAnimationsEndMeet) {
    setf(0x801E960C, 11.0f);  // rx
    setf(0x801E9610, 5.5f);   // rz
    setf(0x801E9614, 20.0f);  // z0
    setf(0x801E9618, 0.75f);  // the footstep's volume
    set_clock_us(1'500'000);
    EXPECT_EQ(run_step(0x801E481C), 19);
    // No data word is planted for the starting x, so -51.5 has to come from the step.
    EXPECT_EQ(member(0, 0x04), -51.5f);
    EXPECT_EQ(heading(0), 7265u);
    // 110 frames give u = 2: x = -51.5 + 22 = -29.5 and z = 20 + 11 = 31. A walk clamped at u = 1
    // would stop at x = -40.5.
    for (int n = 0; n < 110; ++n) next_frame();
    answer(sv::cast_k41.anim_done, 0);
    clear_calls();
    EXPECT_EQ(run_step(0x801E4900), 19) << "55 frames passed, the animation not done";
    EXPECT_EQ(member(0, 0x04), -51.5f + 11.0f * 2.0f) << "u = 110 / 55";
    EXPECT_EQ(member(0, 0x0C), 20.0f + 5.5f * 2.0f);
    EXPECT_TRUE(sounds().empty()) << "the footstep only on its halfwords";
    // The fake now says yes to any animation and halfword asked about, so a step that played a
    // sound for each matching halfword would play more than the one expected below.
    answer(sv::cast_k41.current_anim_is, 1);
    EXPECT_EQ(run_step(0x801E4900), 19);
    const auto steps = calls_to(sv::scene_sound_at_point);
    ASSERT_EQ(steps.size(), 1u) << "one sound when the first test holds";
    EXPECT_EQ(steps[0].a[3], 1637u);
    EXPECT_EQ(steps[0].f12, member(0, 0x04));
    EXPECT_EQ(steps[0].stack[0], std::bit_cast<uint32_t>(0.75f));
    answer(sv::cast_k41.anim_done, 1);
    // Moves the actor off its path, so that one more position update on the ending frame would
    // show: it would put x back to -29.5.
    set_member(0, 0x04, 7.0f);
    clear_calls();
    EXPECT_EQ(run_step(0x801E4900), 20);
    EXPECT_EQ(member(0, 0x04), 7.0f) << "the ending frame moves nothing";
    EXPECT_EQ(calls_to(sv::actor_frame_timer_stop).size(), 1u);
    EXPECT_TRUE(sounds().empty());
}

// The frame count drives the position here but the clock alone ends the step, so the two are set
// independently: 69 frames for the place, 12.6 s for the end.
TEST_F(Scene108Steps, Step25WalksXInDoubleAndEndsByTheClockAt12Point6Seconds) {
    setd(0x801E9648, -40.0);
    setd(0x801E9640, 0.1);
    setf(0x801E9650, 2.0f);
    setf(0x801E9654, 300.0f);
    set_clock_us(8'000'000);
    EXPECT_EQ(run_step(0x801E4DE8), 25);
    for (int n = 0; n < 69; ++n) next_frame();
    EXPECT_EQ(run_step(0x801E4E58), 25);
    const float u = 69.0f / 138.0f;
    // u is 0.5, so x = -40 + 0.05 = -39.95. The product and sum are formed in double and rounded
    // once to single, and the expectation must do the same to match exactly; z = 301 is single
    // throughout.
    EXPECT_EQ(member(0, 0x04), static_cast<float>(-40.0 + 0.1 * static_cast<double>(u)));
    EXPECT_EQ(member(0, 0x0C), 300.0f + 2.0f * u);
    // A non-zero marker, so that the clearing on the last frame can be seen.
    mem().u32(s108::kKind41Stage, 7);
    set_clock_us(12'600'000);
    // Still only 69 of the 138 frames have passed, so a frame test could not have ended the step.
    EXPECT_EQ(run_step(0x801E4E58), 26) << "by the clock, whatever the frames";
    EXPECT_EQ(mem().u32(s108::kKind41Stage), 0u);
}

// Each run adds the animation's motion vector to the actor's current position, unlike the walks
// that recompute it from a start. The x and z components are judged separately, so one can be
// dropped while the other is added.
TEST_F(Scene108Steps, TheGestureAddsOnlyMotionComponentsBelowOneInMagnitude) {
    constexpr uint32_t kVector = 0x80530000;
    answer(sv::cast_k41_motion_vector, kVector);
    answer(sv::cast_k41.anim_done, 0);
    struct Case {
        float vx, vy, vz, x, z;
    };
    const float nan = std::nanf("");
    // The limit is strict: 1.0 and -1.0 are dropped while 0.9375 is added, giving z = 20.9375. A
    // NaN fails the below-one comparison and is dropped too, so it can't spoil the position. The
    // values are sums of binary fractions, which keeps the equality checks exact.
    const Case cases[] = {{0.5f, 3.0f, -0.25f, 10.5f, 19.75f},   {1.0f, 0.0f, 0.9375f, 10.0f, 20.9375f},
                          {-1.0f, 0.0f, -1.5f, 10.0f, 20.0f},    {nan, 0.0f, 0.125f, 10.0f, 20.125f},
                          {-0.75f, 0.0f, nan, 9.25f, 20.0f}};
    for (const Case& c : cases) {
        setf(kVector, c.vx);
        setf(kVector + 4, c.vy);
        setf(kVector + 8, c.vz);
        set_member(0, 0x04, 10.0f);
        set_member(0, 0x08, -470.0f);
        set_member(0, 0x0C, 20.0f);
        EXPECT_EQ(run_step(0x801E530C), 34);
        EXPECT_EQ(member(0, 0x04), c.x) << c.vx;
        EXPECT_EQ(member(0, 0x0C), c.z) << c.vz;
        EXPECT_EQ(member(0, 0x08), -470.0f) << "y never moved";
    }
    // The sound at the position after the update, on its halfword.
    answer(sv::cast_k41.current_anim_is, 1);
    setf(kVector, 0.5f);
    setf(kVector + 8, 0.0f);
    // Puts x back to 10.0, so a sound at 10.5 can only have been given the position after the 0.5
    // was added.
    set_member(0, 0x04, 10.0f);
    clear_calls();
    EXPECT_EQ(run_step(0x801E530C), 34);
    const auto sound = calls_to(sv::scene_sound_at_point);
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(sound[0].a[3], 1664u);
    EXPECT_EQ(sound[0].f12, 10.5f);
    EXPECT_EQ(calls_to(sv::cast_k41.current_anim_is)[0].a[0], 0x01900035u);
    EXPECT_EQ(calls_to(sv::cast_k41.current_anim_is)[0].a[1], 9u);
    answer(sv::cast_k41.anim_done, 1);
    clear_calls();
    // With the animation done the step leaves before asking for the motion vector, so its last
    // frame adds nothing.
    EXPECT_EQ(run_step(0x801E530C), 35);
    EXPECT_TRUE(calls_to(sv::cast_k41_motion_vector).empty());
}

// Either coordinate can end the walk: x below the first planted bound or z above the second. The
// rows cross one bound at a time.
TEST_F(Scene108Steps, TheKind48WalkEndsOnlyStrictlyPastItsBoundary) {
    setf(0x801E9670, -100.0f);
    setf(0x801E9674, 50.0f);
    // Every halfword question is answered yes, so a frame that walks on must play sound 1654, and
    // silence on the crossing frame shows that the boundary is tested first.
    answer(sv::cast_k48.current_anim_is, 1);
    struct Case {
        float x, z;
        int32_t next;
    };
    // Standing exactly on both bounds walks on, as does a NaN x, because comparisons with NaN are
    // false. Only -100.01 in x or 50.01 in z moves the script to step 5.
    const Case cases[] = {{-100.0f, 50.0f, 4}, {-99.0f, 49.0f, 4}, {-100.01f, 0.0f, 5}, {0.0f, 50.01f, 5}, {std::nanf(""), 0.0f, 4}};
    for (const Case& c : cases) {
        set_member(1, 0x04, c.x);
        set_member(1, 0x0C, c.z);
        clear_calls();
        EXPECT_EQ(run_step(0x801E57E8), c.next) << c.x << " " << c.z;
        if (c.next == 5) {
            EXPECT_TRUE(sounds().empty()) << "no footstep on the crossing frame";
            ASSERT_EQ(calls_to(sv::cast_request_anim_transition).size(), 1u);
            EXPECT_EQ(calls_to(sv::cast_request_anim_transition)[0].a[1], 0x0410000Fu);
        } else {
            EXPECT_EQ(sounds(), (std::vector<uint32_t>{1654}));
        }
    }
    // Step 27: x equal to -240.0 walks on; below it the actor is placed and the loop stopped.
    setf(0x801E96C0, -250.0f);
    // Step 27's own limit of -240.0 is not planted; the two words set here are where the actor is
    // put once it has passed, so x jumps from -240.001 to -250.0.
    setf(0x801E96C4, 12.0f);
    set_member(1, 0x04, -240.0f);
    EXPECT_EQ(run_step(0x801E6334), 27);
    set_member(1, 0x04, -240.001f);
    clear_calls();
    EXPECT_EQ(run_step(0x801E6334), 28);
    EXPECT_EQ(member(1, 0x04), -250.0f);
    EXPECT_EQ(member(1, 0x0C), 12.0f);
    EXPECT_EQ(calls_to(sv::cast_k48.set_anim_loop)[0].a[0], 0u);
    EXPECT_EQ(calls_to(sv::cast_request_anim)[0].a[3], 0x1001u);
}

// With rate -90, base 10 and divisor 1e6, one second gives t = 0.5 and -35 degrees. Then -35 x
// 2048 / 90 = -796.4 is cut toward zero to -796, whose low 16 bits are 0xFCE4, the value in the
// table's second row.
TEST_F(Scene108Steps, TheTimedTurnsAreTheMipsRowsAndTheFrameTheTwoSecondsPassSetsNoHeading) {
    for (const auto& row : scene_108_golden::kTurns) {
        // Rate, base and divisor are planted as raw bits, the divisor's high word at the lower
        // address, so the NaN rows reach the step with their exact pattern.
        mem().u32(0x801E9688, static_cast<uint32_t>(row[0])).u32(0x801E968C, static_cast<uint32_t>(row[1]));
        mem().u32(0x801E9680, static_cast<uint32_t>(row[2])).u32(0x801E9684, static_cast<uint32_t>(row[3]));
        set_clock_us(0);
        // Running step 10 again for each row restarts the timer at 0 and puts the stage back to 0;
        // without that, rows after a finished turn would start in stage 1.
        EXPECT_EQ(run_step(0x801E59EC), 11);  // the timer (4, 1) started, stage 0
        // A marker that none of the expected headings equals, so it shows whether the turn wrote
        // the heading on this frame.
        mem().u16(member_record(kManager, 1) + 0x12, 0x1234);
        set_clock_us(row[4]);
        EXPECT_EQ(run_step(0x801E5A6C), 11);
        // At exactly 2 s the table still holds the heading the formula would give, but the step
        // only moves to stage 1, so the marker is expected here in place of the table's value.
        if (row[4] >= 2'000'000) {
            EXPECT_EQ(heading(1), 0x1234u) << "the stop frame leaves the heading";
            EXPECT_EQ(mem().u32(s108::kKind48Stage), 1u);
        } else {
            EXPECT_EQ(heading(1), static_cast<uint16_t>(row[5])) << row[4] << " " << std::hex << row[0];
            EXPECT_EQ(mem().u32(s108::kKind48Stage), 0u);
        }
    }
}

TEST_F(Scene108Steps, Step11WaitsInStage2ForTheEndOfTheAnimationItRequested) {
    // Enters after the turn, skipping stage 0, with the animation already reported done.
    mem().u32(s108::kKind48Stage, 1);
    answer(sv::cast_k48.anim_done, 1);
    // The first done answer moves the stage to 2 but doesn't end the step. Only a done answer met
    // in stage 2 does, so the end of the earlier animation can't be taken for that of the
    // requested one.
    EXPECT_EQ(run_step(0x801E5A6C), 11);
    EXPECT_EQ(mem().u32(s108::kKind48Stage), 2u);
    answer(sv::cast_k48.anim_done, 0);  // the new request pending
    EXPECT_EQ(run_step(0x801E5A6C), 11);
    answer(sv::cast_k48.anim_done, 1);
    clear_calls();
    EXPECT_EQ(run_step(0x801E5A6C), 12);
    EXPECT_EQ(calls_to(sv::cast_k48.set_anim_loop)[0].a[0], 0u);
}

// Step 30 starts the timer and step 31 ends it at 2 s. The exact call list shows the second loop
// switched on as the last call, with nothing after it to switch it off.
TEST_F(Scene108Steps, Step31StartsTheSecondLoopAndLeavesItRunning) {
    set_clock_us(0);
    EXPECT_EQ(run_step(0x801E651C), 31);
    set_clock_us(2'000'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E65C4), 32);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_timer_passed, sv::cast_k48.set_anim_loop, sv::actor_timer_stop,
                                               sv::cast_request_anim, sv::cast_k48_set_second_anim_loop}));
    EXPECT_EQ(calls_to(sv::cast_k48_set_second_anim_loop)[0].a[0], 1u);
}

namespace {
uint32_t g_frames = 0;
// The count is sign-extended into the 64-bit register, as MIPS holds 32-bit results: 0x80000000
// arrives as 0xFFFFFFFF80000000. Code that converts the register as it stands would see a negative
// number.
void frames_elapsed(uint8_t*, vuderu_context* ctx) { ctx->r2 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(g_frames))); }
}  // namespace

// The planted words make x equal to n / 55, so the result shows directly how the count was
// converted.
TEST_F(Scene108Steps, AKind87FrameCountWithBit31IsTakenUnsigned) {
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(sv::actor_frame_timer_elapsed), &frames_elapsed);
    setf(0x801E96F4, 1.0f);
    setf(0x801E96F8, 0.0f);
    setf(0x801E96FC, 0.0f);
    answer(sv::cast_k87.anim_done, 0);
    struct Case {
        uint32_t n;
        float x;
    };
    // Taken as signed, 0x80000000 would give x near -39 million instead of +39 million, and
    // 0xFFFFFFFF would give about -0.018. The last row expects 4294967296 because 0xFFFFFFFF
    // rounds up to that in single.
    const Case cases[] = {{55, 1.0f}, {0x80000000u, 2147483648.0f / 55.0f}, {0xFFFFFFFFu, 4294967296.0f / 55.0f}};
    for (const Case& c : cases) {
        g_frames = c.n;
        EXPECT_EQ(run_step(0x801E6B88), 16);
        EXPECT_EQ(member(2, 0x04), c.x) << std::hex << c.n;
        EXPECT_GT(member(2, 0x0C), -1.0f) << "never negative";
    }
}

// 276 frames of 138 make t = 2, so x = -56 + 8 = -48 and z = 10 + 4 = 14. The move runs past its
// nominal end until the clock reaches 12.6 s.
TEST_F(Scene108Steps, TheKind87ClockMoveRunsUntil12Point6Seconds) {
    setf(0x801E9718, 4.0f);
    setf(0x801E971C, 2.0f);
    setf(0x801E9720, 10.0f);
    set_clock_us(8'000'000);
    EXPECT_EQ(run_step(0x801E6F68), 22);
    for (int n = 0; n < 276; ++n) next_frame();
    EXPECT_EQ(run_step(0x801E6FD8), 22);
    EXPECT_EQ(member(2, 0x04), -56.0f + 4.0f * 2.0f) << "past t = 1 before 12.6 s";
    EXPECT_EQ(member(2, 0x0C), 10.0f + 2.0f * 2.0f);
    set_clock_us(12'600'000);
    EXPECT_EQ(run_step(0x801E6FD8), 23);
    EXPECT_EQ(calls_to(sv::actor_frame_timer_stop).back().a[1], 2u);
}

// Steps 17 to 34 of the kind-87 script, each with its listed values: the clock
// waits (held a tenth of a second before their time, passed a tenth after)
// with their requests, blends and timer starts; the animation waits; the two
// frame moves 18 and 20; the three two-stage blends and step 34's guarded request.
TEST_F(Scene108Steps, TheKind87StepsFrom17To34MakeTheirListedRequests) {
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(sv::actor_frame_timer_elapsed), &frames_elapsed);
    struct Request {
        uint32_t service, id, h2;
        float speed;
    };
    // Demands exactly one call to the service since the last clear_calls, so each use needs a
    // clear before the stretch it covers. The speed is the fifth argument, which the o32
    // convention passes on the stack after the four registers, hence stack[0].
    const auto expect_request = [&](const Request& r, const char* what) {
        const auto c = calls_to(r.service);
        ASSERT_EQ(c.size(), 1u) << what;
        EXPECT_EQ(c[0].a[0], 2u) << what << ": request slot 2";
        EXPECT_EQ(c[0].a[1], r.id) << what;
        EXPECT_EQ(c[0].a[2], 0u) << what;
        EXPECT_EQ(c[0].a[3], r.h2) << what;
        EXPECT_EQ(c[0].stack[0], std::bit_cast<uint32_t>(r.speed)) << what;
    };
    const uint32_t plain = sv::cast_request_anim, blend = sv::cast_request_anim_transition;
    struct ClockRow {
        uint32_t vram;
        int32_t step;
        uint64_t at_us;
        Request request;
        bool timer;
        bool clears_stage;
    };
    const ClockRow clocked[] = {
        {0x801E6C88, 17, 3'000'000, {plain, 0x02A80024, 0x1000, 5.0f}, true, false},
        {0x801E6DF8, 19, 6'000'000, {plain, 0x02A80024, 0x1000, 5.0f}, true, false},
        {0x801E6F68, 21, 8'000'000, {plain, 0x02A80024, 0x1100, 5.0f}, true, false},
        {0x801E71B0, 25, 14'600'000, {plain, 0x02A80026, 0x1000, 1.5f}, false, false},
        {0x801E7244, 27, 15'600'000, {plain, 0x02A80026, 0x1000, 1.5f}, false, true},
        {0x801E734C, 29, 16'600'000, {plain, 0x01B8001A, 0x1000, 1.5f}, false, false},
        {0x801E73E0, 31, 18'600'000, {blend, 0x02A80027, 0x1000, 15.0f}, false, true},
        {0x801E74E8, 33, 19'600'000, {blend, 0x01900016, 0x1000, 15.0f}, false, false},
    };
    for (const ClockRow& r : clocked) {
        SCOPED_TRACE(r.step);
        // The marker 7 tells a step that clears the stage word from one that leaves it alone; a
        // starting 0 would hide the difference.
        mem().u32(s108::kKind87Stage, 7);
        set_clock_us(r.at_us - 100'000);
        clear_calls();
        EXPECT_EQ(run_step(r.vram), r.step) << "a tenth of a second early";
        EXPECT_TRUE(calls_to(r.request.service).empty());
        set_clock_us(r.at_us + 100'000);
        // The calls are not cleared after the early run, so the count of one in expect_request
        // covers both runs.
        EXPECT_EQ(run_step(r.vram), r.step + 1);
        expect_request(r.request, "clock row");
        const auto starts = calls_to(sv::actor_frame_timer_start);
        ASSERT_EQ(starts.size(), r.timer ? 1u : 0u);
        if (r.timer) {
            EXPECT_EQ(starts[0].a[0], 4u);
            EXPECT_EQ(starts[0].a[1], 2u);
        }
        EXPECT_EQ(mem().u32(s108::kKind87Stage), r.clears_stage ? 0u : 7u);
    }
    // These three steps only wait for the animation: the same call returns its own step while the
    // answer is 0 and the next one when it is 1.
    for (const auto& [vram, step] : {std::pair{0x801E7180u, 24}, std::pair{0x801E7214u, 26}, std::pair{0x801E73B0u, 30}}) {
        answer(sv::cast_k87.anim_done, 0);
        EXPECT_EQ(run_step(vram), step);
        answer(sv::cast_k87.anim_done, 1);
        EXPECT_EQ(run_step(vram), step + 1);
    }
    // The frame moves: eleven frames of 55, t = 0.2.
    struct Move {
        uint32_t vram;
        int32_t step;
        uint32_t x0, dx, z0;
    };
    // The loop above leaves the answer at 1; it is set back so that the moves stay in their step
    // while their positions are read.
    answer(sv::cast_k87.anim_done, 0);
    g_frames = 11;
    // With t = 0.2, x = 10 - 1 = 9 and z = 20 + 0.3 = 20.3. In the data the x factor lies one word
    // before the starting x, and the 1.5 for z is in the step, not in a planted word.
    for (const Move& m : {Move{0x801E6CF8, 18, 0x801E9704, 0x801E9700, 0x801E9708}, Move{0x801E6E68, 20, 0x801E9710, 0x801E970C, 0x801E9714}}) {
        SCOPED_TRACE(m.step);
        setf(m.x0, 10.0f);
        setf(m.dx, -5.0f);
        setf(m.z0, 20.0f);
        EXPECT_EQ(run_step(m.vram), m.step);
        const float t = 11.0f / 55.0f;
        EXPECT_EQ(member(2, 0x04), 10.0f + -5.0f * t);
        EXPECT_EQ(member(2, 0x0C), 20.0f + 1.5f * t) << "dz 1.5";
    }
    // Step 23: the blend, then the request once no transition is pending.
    mem().u32(s108::kKind87Stage, 0);
    clear_calls();
    answer(sv::cast_k87.transition_pending, 1);
    // The blend goes out even though a transition is reported pending; that answer matters only
    // from the next run on. Once it turns 0, the request and the move to step 24 happen in the
    // same run.
    EXPECT_EQ(run_step(0x801E70D0), 23);
    expect_request({blend, 0x02A80026, 0x1000, 12.0f}, "step 23's blend");
    EXPECT_EQ(run_step(0x801E70D0), 23);
    EXPECT_TRUE(calls_to(plain).empty());
    answer(sv::cast_k87.transition_pending, 0);
    EXPECT_EQ(run_step(0x801E70D0), 24);
    expect_request({plain, 0x02A80026, 0x1000, 1.5f}, "step 23's request");
    // Step 28: the blend once the animation is done, then the wait for it.
    mem().u32(s108::kKind87Stage, 0);
    clear_calls();
    answer(sv::cast_k87.anim_done, 0);
    answer(sv::cast_k87.transition_pending, 1);
    EXPECT_EQ(run_step(0x801E72B0), 28);
    EXPECT_TRUE(calls_to(blend).empty());
    answer(sv::cast_k87.anim_done, 1);
    // The done answer starts the blend but keeps the step, and the pending transition then holds
    // it for another run. Step 29 follows when the transition clears, with no further request.
    EXPECT_EQ(run_step(0x801E72B0), 28);
    expect_request({blend, 0x01B8001A, 0x1000, 6.0f}, "step 28's blend");
    EXPECT_EQ(run_step(0x801E72B0), 28);
    answer(sv::cast_k87.transition_pending, 0);
    EXPECT_EQ(run_step(0x801E72B0), 29);
    // Step 32: the request once no transition is pending, then the animation's end.
    mem().u32(s108::kKind87Stage, 0);
    clear_calls();
    answer(sv::cast_k87.transition_pending, 1);
    // The animation is reported done from the start, yet the pending transition still holds the
    // request back. After the request the done answer is first withdrawn, so step 33 is reached
    // only by a done answer given after it.
    answer(sv::cast_k87.anim_done, 1);
    EXPECT_EQ(run_step(0x801E744C), 32);
    EXPECT_TRUE(calls_to(plain).empty());
    answer(sv::cast_k87.transition_pending, 0);
    answer(sv::cast_k87.anim_done, 0);
    EXPECT_EQ(run_step(0x801E744C), 32);
    expect_request({plain, 0x02A80027, 0x1000, 2.0f}, "step 32's request");
    answer(sv::cast_k87.anim_done, 1);
    EXPECT_EQ(run_step(0x801E744C), 33);
    // Step 34.
    clear_calls();
    // A single stage here: while the transition is pending nothing is sent, and the run that finds
    // it clear sends the request and moves on without waiting for the animation.
    answer(sv::cast_k87.transition_pending, 1);
    EXPECT_EQ(run_step(0x801E754C), 34);
    EXPECT_TRUE(calls_to(plain).empty());
    answer(sv::cast_k87.transition_pending, 0);
    EXPECT_EQ(run_step(0x801E754C), 35);
    expect_request({plain, 0x01900016, 0x100, 1.0f}, "step 34");
}

// Step 5 waits for 4.5 s on the scene clock, then asks slot 2 for 0x01B80023
// (0x100, 3.0); step 22 at 12.6 s stops timer (4, 2) and clears the stage
// word, and moves along its row on every frame before: N = 138 from -56.0.
TEST_F(Scene108Steps, Kind87Step5WaitsForFourAndAHalfSecondsAndStep22EndsTheLongMove) {
    mem().u32(s108::kKind87Stage, 7);
    // One microsecond short, so a wait written as strictly later than 4.5 s would fail on the next
    // run, which is at exactly 4.5 s.
    set_clock_us(4'499'999);
    EXPECT_EQ(run_step(0x801E6990), 5);
    EXPECT_TRUE(calls_to(sv::cast_request_anim).empty());
    set_clock_us(4'500'000);
    EXPECT_EQ(run_step(0x801E6990), 6);
    const auto r = calls_to(sv::cast_request_anim);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].a[0], 2u);
    EXPECT_EQ(r[0].a[1], 0x01B80023u);
    EXPECT_EQ(r[0].a[2], 0u);
    EXPECT_EQ(r[0].a[3], 0x100u);
    EXPECT_EQ(r[0].stack[0], std::bit_cast<uint32_t>(3.0f));
    EXPECT_EQ(mem().u32(s108::kKind87Stage), 7u) << "step 5 leaves the stage word";

    vuderu::overlays::add_runtime_function(static_cast<int32_t>(sv::actor_frame_timer_elapsed), &frames_elapsed);
    setf(0x801E9718, 8.0f);   // dx
    setf(0x801E971C, -3.0f);  // dz
    setf(0x801E9720, 40.0f);  // z0
    // 69 of 138 frames give t = 0.5: x = -56 + 4 = -52 and z = 40 - 1.5 = 38.5. The count stays at
    // 69 for the run at 12.6 s, so the step's end is due to the clock.
    g_frames = 69;
    clear_calls();
    set_clock_us(12'599'999);
    EXPECT_EQ(run_step(0x801E6FD8), 22);
    EXPECT_EQ(member(2, 0x04), -56.0f + 8.0f * 0.5f) << "t = 69 / 138";
    EXPECT_EQ(member(2, 0x0C), 40.0f + -3.0f * 0.5f);
    EXPECT_TRUE(calls_to(sv::actor_frame_timer_stop).empty());
    EXPECT_EQ(mem().u32(s108::kKind87Stage), 7u);
    clear_calls();
    set_clock_us(12'600'000);
    EXPECT_EQ(run_step(0x801E6FD8), 23);
    const auto stop = calls_to(sv::actor_frame_timer_stop);
    ASSERT_EQ(stop.size(), 1u);
    EXPECT_EQ(stop[0].a[0], 4u);
    EXPECT_EQ(stop[0].a[1], 2u);
    EXPECT_EQ(mem().u32(s108::kKind87Stage), 0u);
}

// The kind-41 script's clock waits from step 5 to 35, each with its listed
// request on slot 0 (a tenth of a second early nothing), its frame timer
// (4, 0) started, its sound and its stage word cleared where the row says;
// step 8's two stages; step 25's end stopping timer (4, 0).
TEST_F(Scene108Steps, TheKind41ClockStepsMakeTheirListedRequests) {
    struct Request {
        uint32_t service, id, h1, h2;
        float speed;
    };
    const auto expect_request = [&](const Request& r, const char* what) {
        const auto c = calls_to(r.service);
        // A row with service 0 makes no request: its count must be 0, and the return below avoids
        // indexing an empty list.
        ASSERT_EQ(c.size(), r.service ? 1u : 0u) << what;
        if (!r.service) return;
        EXPECT_EQ(c[0].a[0], 0u) << what << ": request slot 0";
        EXPECT_EQ(c[0].a[1], r.id) << what;
        EXPECT_EQ(c[0].a[2], r.h1) << what;
        EXPECT_EQ(c[0].a[3], r.h2) << what;
        EXPECT_EQ(c[0].stack[0], std::bit_cast<uint32_t>(r.speed)) << what;
    };
    const uint32_t plain = sv::cast_request_anim;
    struct ClockRow {
        uint32_t vram;
        int32_t step;
        uint64_t at_us;
        Request request;
        bool timer;
        bool clears_stage;
        uint32_t sound;
    };
    // Steps 5 and 7 are bare clock waits, so their requests are all zero. A 0 in the last column
    // means no sound; step 32 alone plays one, 436, and step 30 clears the stage word ahead of the
    // step after it.
    const ClockRow clocked[] = {
        {0x801E460C, 5, 3'000'000, {0, 0, 0, 0, 0.0f}, false, false, 0},
        {0x801E4658, 7, 4'300'000, {0, 0, 0, 0, 0.0f}, false, true, 0},
        {0x801E4738, 9, 4'500'000, {plain, 0x01B80022, 0, 0x100, 3.0f}, false, false, 0},
        {0x801E4A58, 20, 3'000'000, {plain, 0x02A80023, 0, 0x1000, 5.0f}, true, false, 0},
        {0x801E4C20, 22, 6'000'000, {plain, 0x02A80023, 0, 0x1000, 5.0f}, true, false, 0},
        {0x801E4DE8, 24, 8'000'000, {plain, 0x02A80023, 0, 0x1100, 5.0f}, true, false, 0},
        {0x801E5090, 28, 14'600'000, {plain, 0x02A80025, 0, 0x1000, 1.5f}, false, false, 0},
        {0x801E5124, 30, 15'600'000, {plain, 0x02A80025, 0, 0x1000, 1.5f}, false, true, 0},
        {0x801E522C, 32, 16'600'000, {plain, 0x01B80019, 0, 0, 1.5f}, false, false, 436},
        {0x801E5444, 35, 18'600'000, {plain, 0x0190002B, 0, 0, 1.0f}, false, false, 0},
    };
    for (const ClockRow& r : clocked) {
        SCOPED_TRACE(r.step);
        mem().u32(s108::kKind41Stage, 7);
        set_clock_us(r.at_us - 100'000);
        clear_calls();
        EXPECT_EQ(run_step(r.vram), r.step) << "a tenth of a second early";
        EXPECT_TRUE(calls_to(plain).empty());
        // The early run must leave the marker as well: clearing the stage word belongs to the run
        // that passes the time.
        EXPECT_EQ(mem().u32(s108::kKind41Stage), 7u);
        set_clock_us(r.at_us + 100'000);
        EXPECT_EQ(run_step(r.vram), r.step + 1);
        expect_request(r.request, "clock row");
        const auto starts = calls_to(sv::actor_frame_timer_start);
        ASSERT_EQ(starts.size(), r.timer ? 1u : 0u);
        if (r.timer) {
            EXPECT_EQ(starts[0].a[0], 4u);
            EXPECT_EQ(starts[0].a[1], 0u);
        }
        EXPECT_EQ(mem().u32(s108::kKind41Stage), r.clears_stage ? 0u : 7u);
        EXPECT_EQ(sounds(), r.sound ? std::vector<uint32_t>{r.sound} : std::vector<uint32_t>{});
    }
    // Step 8: the request and sound 431 in stage 0, then the wait for the animation.
    mem().u32(s108::kKind41Stage, 0);
    // The animation is reported done before step 8 has asked for its own. The first run must still
    // return 8, having sent the request and set the stage to 1; otherwise the old animation's end
    // would skip the wait.
    answer(sv::cast_k41.anim_done, 1);
    clear_calls();
    EXPECT_EQ(run_step(0x801E46A0), 8);
    expect_request({plain, 0x02A80028, 9, 0, 3.0f}, "step 8");
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{431}));
    EXPECT_EQ(mem().u32(s108::kKind41Stage), 1u);
    answer(sv::cast_k41.anim_done, 0);
    clear_calls();
    EXPECT_EQ(run_step(0x801E46A0), 8);
    EXPECT_TRUE(calls_to(plain).empty());
    answer(sv::cast_k41.anim_done, 1);
    EXPECT_EQ(run_step(0x801E46A0), 9);
    EXPECT_TRUE(sounds().empty());
    // Step 25's end by the clock stops timer (4, 0).
    clear_calls();
    // The clock alone is enough to end step 25; this test plants none of its walk data and passes
    // no frames.
    set_clock_us(12'600'000);
    EXPECT_EQ(run_step(0x801E4E58), 26);
    const auto stop = calls_to(sv::actor_frame_timer_stop);
    ASSERT_EQ(stop.size(), 1u);
    EXPECT_EQ(stop[0].a[0], 4u);
    EXPECT_EQ(stop[0].a[1], 0u);
}

// The kind-48 steps that open a stage step: each clears the stage word; steps
// 10 and 22 also start the walk loop with (0x0410000F, 0, 0x1000, 5.0) on
// slot 1, step 10 turning to 7416 and starting timer (4, 1).
TEST_F(Scene108Steps, TheKind48StageOpenersClearTheStageWordAndStartTheirWalks) {
    struct Row {
        uint32_t vram;
        int32_t step;
        bool walks, turns;
    };
    // Only step 10 both walks and turns; step 22 walks without turning and step 14 does neither,
    // so the last two rows also check that no heading, loop or timer call slips in.
    for (const Row& r : {Row{0x801E59EC, 10, true, true}, Row{0x801E5C84, 14, false, false}, Row{0x801E6024, 22, true, false}}) {
        SCOPED_TRACE(r.step);
        mem().u32(s108::kKind48Stage, 7);
        // 77 stands for the heading the actor had before; steps 14 and 22 must leave it, while
        // step 10 replaces it with 7416.
        mem().u16(member_record(kManager, 1) + 0x12, 77);
        clear_calls();
        set_clock_us(0);
        EXPECT_EQ(run_step(r.vram), r.step + 1);
        EXPECT_EQ(mem().u32(s108::kKind48Stage), 0u);
        EXPECT_EQ(heading(1), r.turns ? 7416u : 77u);
        const auto loops = calls_to(sv::cast_k48.set_anim_loop);
        const auto q = calls_to(sv::cast_request_anim);
        ASSERT_EQ(loops.size(), r.walks ? 1u : 0u);
        ASSERT_EQ(q.size(), r.walks ? 1u : 0u);
        if (r.walks) {
            EXPECT_EQ(loops[0].a[0], 1u);
            EXPECT_EQ(q[0].a[0], 1u);
            EXPECT_EQ(q[0].a[1], 0x0410000Fu);
            EXPECT_EQ(q[0].a[2], 0u);
            EXPECT_EQ(q[0].a[3], 0x1000u);
            EXPECT_EQ(q[0].stack[0], std::bit_cast<uint32_t>(5.0f));
        }
        const auto timers = calls_to(sv::actor_timer_start);
        ASSERT_EQ(timers.size(), r.turns ? 1u : 0u);
        if (r.turns) {
            EXPECT_EQ(timers[0].a[0], 4u);
            EXPECT_EQ(timers[0].a[1], 1u);
        }
    }
}

// Step 0 of the kind-41 script: the three kinds' files into the library's
// records 0x801E0A48, 0x801E0A60 and 0x801E0A78, each counted, then its
// request and transition slots 0-2 with their words.
TEST_F(Scene108Steps, TheCastResourcesLoadThreeKindsIntoTheirRecordsAndSlots) {
    EXPECT_EQ(run_step(0x801E43C8), 1);
    const uint32_t load = sv::load_kind_files, add = sv::cast_resource_add, anim = sv::cast_set_anim_request_slot,
                   tr = sv::cast_set_transition_request_slot;
    // Each kind is finished before the next begins: load its files, count the resource, then set
    // the animation slot and the transition slot.
    EXPECT_EQ(called(), (std::vector<uint32_t>{load, add, anim, tr, load, add, anim, tr, load, add, anim, tr}));
    struct Row {
        uint32_t kind, record, anim_word, transition_word;
    };
    // The records lie 0x18 bytes apart and each transition word follows its animation word by 4.
    // The row index is also the slot: kind 41 takes 0, kind 48 takes 1 and kind 87 takes 2, the
    // numbers the request checks in the tests above expect as first argument.
    const Row rows[3] = {{41, 0x801E0A48, 0x801DAC70, 0x801DAC74}, {48, 0x801E0A60, 0x801DADFC, 0x801DAE00}, {87, 0x801E0A78, 0x801DAF18, 0x801DAF1C}};
    for (uint32_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(calls_to(load)[k].a[0], rows[k].kind);
        EXPECT_EQ(calls_to(load)[k].a[1], rows[k].record);
        EXPECT_EQ(calls_to(anim)[k].a[0], k);
        EXPECT_EQ(calls_to(anim)[k].a[1], rows[k].anim_word);
        EXPECT_EQ(calls_to(tr)[k].a[0], k);
        EXPECT_EQ(calls_to(tr)[k].a[1], rows[k].transition_word);
    }
}

}  // namespace scene_108_steps_test
