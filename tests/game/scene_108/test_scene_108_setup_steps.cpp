// Scene 108's set-up, part motion, camera and sound steps through file 34's
// rows on the kit's fakes: the support build waiting for actor 2 and making
// its ten parts with the template words changed between the creations (and
// only the gathered count written); slides A and B with the frame the clock
// passes (no write; the snap over the slide) and against the MIPS rows; the
// offset shot, the ride along (strict, NaN rides on, the leaving frame still),
// the cut on the frame step 26's path ends; the three sounds on three frames;
// each part script's times, sounds, slides and snap by its own row.
#include <cmath>
#include <vector>

#include "game/scene_108/camera.h"
#include "game/scene_108/part_motion.h"
#include "game/scene_108/sounds.h"
#include "game/scene_108/stage.h"
#include "tests/game/scene_108/scene_108_golden.h"
#include "tests/game/scene_108/scene_108_steps.h"

namespace scene_108_steps_test {

namespace {
// part_create as the build calls it: the template and its priority word at the call.
std::vector<std::pair<uint32_t, uint32_t>> g_created;
// Loads the word at template + 4 while the call is under way. The build rewrites that word between
// creations, so a look after the step would show just its last value. The result in r2 is 0.
void record_part_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t tmpl = static_cast<uint32_t>(ctx->r5);
    g_created.push_back({tmpl, vuderu::load_u32(rdram, tmpl + 4)});
    ctx->r2 = 0;
}
}  // namespace

// The step is run twice: with actor 2's slot at step 0 it answers its own step 1 and creates
// nothing, and once that slot has left step 0 it does the whole build in one run and answers 2.
TEST_F(Scene108Steps, TheSupportBuildWaitsForActor2ThenMakesTenPartsChangingTwoTemplateWordsBetween) {
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(sv::part_create), &record_part_create);
    // The list lives outside the fixture and the next test fills it through the same recorder, so
    // it has to be emptied before the run whose order is compared.
    g_created.clear();
    // These are the second words of the three templates: 0x8038D8BC + 4 = 0x8038D8C0, and likewise
    // 0x8038D890 and 0x8038D8A0. Three different starting values let the recorded pairs tell a
    // word still untouched from one the build has stored.
    mem().u32(0x8038D8C0, 0x80000100).u32(0x8038D890, 0x80000200).u32(0x8038D8A0, 0x80000300);
    setf(0x801E94E0, -20.5f);
    setf(0x801E94E4, 250.25f);
    // The answer stands for the number of parts gathered; it bounds the animation and placement
    // loops, as the test with 7 below shows.
    answer(sv::object_gather_parts, 10);
    EXPECT_EQ(run_step(0x801E2AC4), 1) << "actor 2's slot still at step 0";
    EXPECT_TRUE(g_created.empty());
    set_slot_step(2, 0, 1);
    EXPECT_EQ(run_step(0x801E2AC4), 2);
    // One part comes from the first template, five from the second, then two from the first again
    // with its word now 0x80000B00, one from the third with 0x80000A00 and a last one from the
    // first. The second template's word stays 0x80000200 throughout, so a store to the wrong
    // template shows up here.
    const std::vector<std::pair<uint32_t, uint32_t>> made = {
        {0x8038D8BC, 0x80000100}, {0x8038D88C, 0x80000200}, {0x8038D88C, 0x80000200}, {0x8038D88C, 0x80000200},
        {0x8038D88C, 0x80000200}, {0x8038D88C, 0x80000200}, {0x8038D8BC, 0x80000B00}, {0x8038D8BC, 0x80000B00},
        {0x8038D89C, 0x80000A00}, {0x8038D8BC, 0x80000B00}};
    EXPECT_EQ(g_created, made) << "the priority words stored between the creations";
    EXPECT_EQ(mem().u32(0x8038D8C0), 0x80000B00u) << "left changed";
    EXPECT_EQ(mem().u32(0x8038D8A0), 0x80000A00u);
    const auto anims = calls_to(sv::set_part_animation);
    ASSERT_EQ(anims.size(), 10u);
    // The row number is the part index in the second argument; the pair is the third and fourth
    // arguments of that part's animation call. Swapping two rows would animate the wrong part even
    // if the ten creations were right.
    const uint32_t kinds[10][2] = {{660, 0}, {664, 2}, {664, 3}, {664, 0}, {664, 1}, {661, 0}, {648, 8}, {648, 3}, {648, 6}, {648, 7}};
    for (uint32_t n = 0; n < 10; ++n) {
        EXPECT_EQ(anims[n].a[0], kSupport);
        EXPECT_EQ(anims[n].a[1], n);
        EXPECT_EQ(anims[n].a[2], kinds[n][0]) << n;
        EXPECT_EQ(anims[n].a[3], kinds[n][1]) << n;
    }
    // Parts 0-5 placed with set A; parts 6-9 hidden at the origin with their words.
    EXPECT_EQ(f(record(0) + 0x04), -42.0f);
    EXPECT_EQ(f(record(0) + 0x0C), 272.0f);
    EXPECT_EQ(mem().u16(record(0) + 0x12), 0u);
    for (uint32_t n = 1; n <= 2; ++n) {
        EXPECT_EQ(f(record(n) + 0x04), -20.5f);
        EXPECT_EQ(f(record(n) + 0x08), -470.0f);
        EXPECT_EQ(f(record(n) + 0x0C), 250.25f);
        EXPECT_EQ(mem().u16(record(n) + 0x12), 3072u);
    }
    for (uint32_t n = 0; n <= 5; ++n) {
        EXPECT_EQ(f(record(n) + 0x1C), 1.0f) << n;
        EXPECT_EQ(mem().u32(record(n) + 0x24), 19u) << n;
        EXPECT_EQ(mem().u32(record(n) + 0x30), 0x8017AF38u) << n;
        EXPECT_EQ(mem().u8(record(n) + 0x4F), 173u) << n;
        EXPECT_EQ(mem().u8(record(n) + 0x4C), 0u) << n;
    }
    const uint32_t words[4] = {0xC01E8BC8, 0xC01E8BC8, 0xC017B710, 0xC017B148};
    // Indexed by n - 6, so parts 6 and 7 share one word while 8 and 9 have their own.
    for (uint32_t n = 6; n <= 9; ++n) {
        EXPECT_EQ(mem().u32(record(n) + 0x30), words[n - 6]) << n;
        EXPECT_EQ(mem().u8(part(n) + 0x22), 0u) << "hidden " << n;
        EXPECT_EQ(f(record(n) + 0x20), 1.0f);
    }
}

// With 7 gathered, parts 0 to 6 are written and 7 to 9 must be left alone. Actor 2's slot stands
// at step 3 here and at 1 in the test before: the wait asks for a slot that has left step 0, not
// for one exact step.
TEST_F(Scene108Steps, TheSupportBuildWritesNoPartPastTheGatheredCount) {
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(sv::part_create), &record_part_create);
    set_slot_step(2, 0, 3);
    answer(sv::object_gather_parts, 7);
    // Part 8 gets marks that differ from what the full build would store there (1 against a hidden
    // 0, 0x1234 against 0xC017B710), so a stray write cannot pass unnoticed.
    mem().u8(part(8) + 0x22, 1);
    mem().u32(record(8) + 0x30, 0x1234);
    int32_t next = 0;
    // A short count is reported, not fatal: the text has to name the step's address, and the
    // script still moves on to step 2.
    const std::string said = said_by(0x801E2AC4, next);
    EXPECT_EQ(next, 2);
    EXPECT_EQ(calls_to(sv::set_part_animation).size(), 7u);
    EXPECT_EQ(mem().u8(part(8) + 0x22), 1u);
    EXPECT_EQ(mem().u32(record(8) + 0x30), 0x1234u);
    EXPECT_EQ(mem().u32(record(6) + 0x30), 0xC01E8BC8u) << "part 6 of 7 written";
    EXPECT_NE(said.find("0x801E2AC4"), std::string::npos) << said;
}

TEST_F(Scene108Steps, SlideAMovesPart1UntilThreeSecondsAndTheFrameItPassesWritesNothing) {
    // The divisor 1e6 turns the timer's microseconds into seconds, which keeps the expected
    // positions below easy to work out by hand.
    setd(0x801E9500, 1e6);
    setf(0x801E9508, 10.0f);
    setd(0x801E9510, 272.0);
    // The start time is inclusive: 2,499,999 us stays on step 1, and 2,500,000 us moves on and
    // starts the timer from which the slide is measured.
    set_clock_us(2'499'999);
    EXPECT_EQ(run_step(0x801E3478), 1);
    set_clock_us(2'500'000);
    EXPECT_EQ(run_step(0x801E3478), 2);
    set_clock_us(2'750'000);
    EXPECT_EQ(run_step(0x801E34C4), 2);
    // At 2.75 s the timer has run 0.25 s, so u = 0.5 and the part has gone 10.5 * 0.5 = 5.25: x is
    // 15.25 and z is 277.25.
    EXPECT_EQ(f(record(1) + 0x04), 10.0f + 10.5f * 0.5f) << "u = 0.25 s / 0.5";
    EXPECT_EQ(f(record(1) + 0x0C), 272.0f + 5.25f);
    // A value the slide would not produce, so that a write on the leaving frame is seen.
    setf(record(1) + 0x04, 99.0f);
    set_clock_us(3'000'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E34C4), 3);
    EXPECT_EQ(f(record(1) + 0x04), 99.0f) << "no write on the frame the clock passes";
    // The clock is asked first and the elapsed time is not read at all on this frame, which is why
    // x keeps the mark.
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::actor_timer_stop}));
    EXPECT_EQ(calls()[1].a[0], 3u);
    EXPECT_EQ(calls()[1].a[1], 1u);
}

// The reverse order of slide A: here the position is worked out before the clock is asked, and the
// snap has to come last to win. Moving the clock test to the front would change the calls made on
// the last frame.
TEST_F(Scene108Steps, SlideBWritesTheSlideThenTheSnapOnTheFrameTheClockPasses) {
    setd(0x801E9518, 1e6);
    setf(0x801E9520, 5.0f);
    setf(0x801E9524, 100.0f);
    setf(0x801E9528, -33.0f);
    setf(0x801E952C, 44.0f);
    set_clock_us(12'000'000);
    EXPECT_EQ(run_step(0x801E35FC), 9);
    set_clock_us(12'250'000);
    EXPECT_EQ(run_step(0x801E3648), 9);
    // 0.25 s into the stretch u is 0.5, so x = 5 - 5.25 = -0.25 and z = 100 - 5.25 = 94.75.
    EXPECT_EQ(f(record(1) + 0x04), 5.0f - 10.5f * 0.5f);
    EXPECT_EQ(f(record(1) + 0x0C), 100.0f - 10.5f * 0.5f) << "slide B of script 1: z in single";
    // The full slide would end at x = -5.5 and z = 89.5; the planted snap values -33 and 44
    // replace both.
    set_clock_us(12'500'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E3648), 10);
    EXPECT_EQ(f(record(1) + 0x04), -33.0f);
    EXPECT_EQ(f(record(1) + 0x0C), 44.0f);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_timer_elapsed_us, sv::ull_to_d, sv::scene_clock_passed, sv::actor_timer_stop}))
        << "the slide first, then the clock";
}

// A row holds the high word of q, the divisor's two words, the elapsed microseconds, and the
// expected x and z as bit patterns. The high word 0x3FE00000 belongs to the double 0.5 and picks
// script 1; the other rows go to script 3.
TEST_F(Scene108Steps, TheSlidesXInSingleAndZInDoubleAreTheMipsRows) {
    for (const auto& row : scene_108_golden::kSlides) {
        // Script 1's slide A (q 0.5, rates 10.5 immediates) and script 3's (q 1.0, rates from the data).
        const bool half = row[0] == 0x3FE00000u;
        const uint32_t d = half ? 0x801E9500 : 0x801E9560, x0 = half ? 0x801E9508 : 0x801E956C, z0 = half ? 0x801E9510 : 0x801E9578;
        // The double is planted as two words, high word at the lower address, so that divisors
        // such as NaN keep their exact bits.
        mem().u32(d, static_cast<uint32_t>(row[1])).u32(d + 4, static_cast<uint32_t>(row[2]));
        setf(x0, -61.25f);
        setd(z0, 272.3);
        if (!half) {
            setf(0x801E9568, 10.5f);
            setd(0x801E9570, -10.7);
        }
        // Its timer started at 0 as its step 1 would; the clock stays short of 3.0 s.
        set_clock_us(0);
        // Started at clock 0, the timer's elapsed time equals row[3]. The timer number follows the
        // script, 1 or 3, since each part's slide reads its own.
        run(sv::actor_timer_start, 3u, half ? 1u : 3u);
        set_clock_us(row[3]);
        ASSERT_EQ(run_step(half ? 0x801E34C4 : 0x801E3B38), 2);
        const uint32_t n = half ? 1 : 3;
        const float x = f(record(n) + 0x04), z = f(record(n) + 0x0C);
        // NaN is unequal to itself, so these rows ask for NaN in both results instead of comparing
        // values.
        if (std::isnan(std::bit_cast<float>(static_cast<uint32_t>(row[4])))) {
            EXPECT_TRUE(std::isnan(x) && std::isnan(z)) << "a NaN divisor: no trap";
        } else {
            // Bits are compared because a float comparison would take 0.0 and -0.0 as equal. Doing
            // x in double or z in single could change the last bit and fail here.
            EXPECT_EQ(std::bit_cast<uint32_t>(x), static_cast<uint32_t>(row[4])) << row[3];
            EXPECT_EQ(std::bit_cast<uint32_t>(z), static_cast<uint32_t>(row[5])) << row[3];
        }
    }
}

// The first run plays the sound and starts the timer. With rate 2 and starts 1 and 3, half a
// second gives x = 2 * 0.5 + 1 = 2 and z = 2 * 0.5 + 3 = 4. At one second x would be 3, yet it
// stays 2 because the leaving frame does not write.
TEST_F(Scene108Steps, Part5SlidesFromTheCutsStartForOneSecond) {
    setd(0x801E95F0, 1e6);
    setf(0x801E95F8, 2.0f);
    setf(0x801E95FC, 1.0f);
    setf(0x801E9600, 3.0f);
    EXPECT_EQ(run_step(0x801E4194), 5);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{545}));
    set_clock_us(500'000);
    EXPECT_EQ(run_step(0x801E41E4), 5);
    EXPECT_EQ(f(record(5) + 0x04), 2.0f);
    EXPECT_EQ(f(record(5) + 0x0C), 4.0f) << "the same rate as x";
    set_clock_us(1'000'000);
    EXPECT_EQ(run_step(0x801E41E4), 6);
    EXPECT_EQ(f(record(5) + 0x04), 2.0f) << "not moved on the frame the second passes";
}

TEST_F(Scene108Steps, TheOffsetShotAddsKTimesTheDirectionInSingle) {
    const float k = 1.5f, dx = -3.25f, dz = 7.125f;
    // Gives each word its own value from its address, such as 0x14 / 8 = 2.5 and 0x28 / 8 = 5.0,
    // so reading a neighbouring word gives a wrong result.
    for (uint32_t a = 0x801E9414; a <= 0x801E9428; a += 4) setf(a, static_cast<float>(a & 0xFF) / 8.0f);
    setf(0x801E940C, k);
    setf(0x801E9410, dx);
    // Has to follow the loop, which also covers 0x801E941C and would leave 3.5 there.
    setf(0x801E941C, dz);
    EXPECT_EQ(run_step(0x801E1FF4), 14);
    // With these numbers 1.5 * -3.25 + 2.5 = -2.375. The same offset goes to the look-at, so the
    // shot is shifted without turning; the two heights take no offset.
    EXPECT_EQ(camera(0x30), k * dx + f(0x801E9414));
    EXPECT_EQ(camera(0x34), f(0x801E9418));
    EXPECT_EQ(camera(0x38), k * dz + f(0x801E9420));
    EXPECT_EQ(camera(0x3C), k * dx + f(0x801E9424));
    EXPECT_EQ(camera(0x40), f(0x801E9428));
    // The look-at's z base is a constant of the step, not one of the planted words.
    EXPECT_EQ(camera(0x44), k * dz + 310.0f);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_eye, sv::camera_set_look_at}));
}

TEST_F(Scene108Steps, TheRideAlongMovesEyeAndLookAtUntilTheKind48ActorIsBelowMinus230) {
    constexpr uint32_t kVector = 0x80530000;
    answer(sv::cast_k48_motion_vector, kVector);
    setf(kVector, 0.5f);
    setf(kVector + 4, -0.25f);
    setf(kVector + 8, 2.0f);
    struct Case {
        float x;
        int32_t next;
    };
    // -230.0 itself still rides, as the test is strictly below. NaN fails that comparison too and
    // so rides on.
    const Case cases[] = {{-229.5f, 14}, {-230.0f, 14}, {std::nanf(""), 14}, {-230.01f, 15}, {-1000.0f, 15}};
    for (const Case& c : cases) {
        set_member(1, 0x04, c.x);
        // The ride adds to what the camera record holds, so without this reset the sums would
        // build up from case to case.
        for (uint32_t o = 0x30; o <= 0x44; o += 4) setf(scenetest::kCameraRecord + o, 10.0f);
        clear_calls();
        EXPECT_EQ(run_step(0x801E20A0), c.next) << c.x;
        const bool rides = c.next == 14;
        // One vector (0.5, -0.25, 2.0) is added to both points: 10 becomes 10.5 in x, 9.75 in y
        // and 12 in z.
        EXPECT_EQ(camera(0x30), rides ? 10.5f : 10.0f) << c.x;
        EXPECT_EQ(camera(0x34), rides ? 9.75f : 10.0f) << c.x;
        EXPECT_EQ(camera(0x44), rides ? 12.0f : 10.0f) << c.x;
        EXPECT_EQ(calls_to(sv::cast_k48_motion_vector).size(), rides ? 1u : 0u) << "the leaving frame reads nothing";
    }
    // A vector address of 0: said once, nothing moved.
    answer(sv::cast_k48_motion_vector, 0);
    // Puts the actor back on the riding side of -230; otherwise the step would leave before it
    // asked for the vector.
    set_member(1, 0x04, 0.0f);
    int32_t next = 0;
    const std::string said = said_by(0x801E20A0, next);
    EXPECT_EQ(next, 14);
    EXPECT_NE(said.find("0x801E20A0"), std::string::npos) << said;
    // The last case left without moving, so 10.0 is still the value from its reset.
    EXPECT_EQ(camera(0x30), 10.0f);
}

TEST_F(Scene108Steps, StepTwentySixCutsOnTheFrameItsPathEnds) {
    // Fills the whole block first; the two cut values below lie inside it and would be overwritten
    // if set earlier.
    for (uint32_t a = 0x801E9490; a <= 0x801E94C0; a += 4) setf(a, 1.0f);
    setf(0x801E94B4, -80.0f);
    setf(0x801E94BC, -81.0f);
    run(sv::camera_path_timer_start, 0, 0);
    advance_us(250'000);
    EXPECT_EQ(run_step(0x801E2544), 26);
    EXPECT_NE(camera(0x30), -80.0f);
    // The advances add up: 250,000 + 250,001 = 500,001 us, just past the path's half second. The
    // cut must replace the path's last position within this same frame.
    advance_us(250'001);
    EXPECT_EQ(run_step(0x801E2544), 27);
    EXPECT_EQ(camera(0x30), -80.0f);
    EXPECT_EQ(camera(0x38), 345.8f);
    EXPECT_EQ(camera(0x3C), -81.0f);
    EXPECT_EQ(camera(0x44), 298.6f);
}

TEST_F(Scene108Steps, TheThreeSoundsFallOnThreeFramesEvenWhenAllTimesHavePassed) {
    EXPECT_EQ(run_step(0x801E8364), 6);
    // A time beyond the three sounds' times, so what spreads them out is the step's stage word and
    // not the clock.
    set_clock_us(30'000'000);
    std::vector<int32_t> next;
    for (int i = 0; i < 3; ++i) {
        next.push_back(run_step(0x801E837C));
        EXPECT_EQ(sounds().size(), static_cast<size_t>(i + 1)) << "one a frame";
    }
    // The first two runs stay on step 6; the third plays the last sound and moves on at once.
    EXPECT_EQ(next, (std::vector<int32_t>{6, 6, 7}));
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{433, 434, 435}));
    // On time: 433 waits for 13.6 s.
    mem().u32(s108::kSoundStage, 0);
    // Drops the three sounds already recorded, so that the empty list below speaks for this run
    // alone. The stage word was zeroed for the same reason: the step is back to waiting for its
    // first sound.
    clear_calls();
    set_clock_us(13'599'999);
    EXPECT_EQ(run_step(0x801E837C), 6);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(Scene108Steps, TheFirstFadeWaitsForARunningFadePastOneSecond) {
    // Past the step's one second, so the running fade is the sole thing holding it back.
    set_clock_us(2'000'000);
    mem().u8(sv::kFadeRunningByte, 1);
    EXPECT_EQ(run_step(0x801E7604), 0);
    EXPECT_TRUE(calls().empty()) << "nothing tested while a fade runs";
    mem().u8(sv::kFadeRunningByte, 0);
    // Planted as 1 so that the 0 found at the end shows the step cleared it.
    mem().u16(sv::kSkipHalfword, 1);
    EXPECT_EQ(run_step(0x801E7604), 1);
    const auto fades = calls_to(sv::support_fade_begin);
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0].stack[0], 30u);
    EXPECT_EQ(fades[0].stack[2], 2u);
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
}

// Scripts 1 to 4 with their listed constants, each planted with a value of
// its own (the divisors 1,000,000: t in seconds): the start times and sounds,
// slide A and slide B a quarter second in (u = t / q), the snap at the
// stretch's end; each on its own timer (3, k).
TEST_F(Scene108Steps, EachPartScriptSlidesAndSnapsByItsOwnRow) {
    // Two divisors for each of the four scripts, one for slide A and one for slide B.
    for (uint32_t d : {0x801E9500u, 0x801E9518u, 0x801E9530u, 0x801E9548u, 0x801E9560u, 0x801E9580u, 0x801E95A8u, 0x801E95C8u})
        setd(d, 1e6);
    setf(0x801E9508, 11.0f), setf(0x801E9538, 12.0f), setf(0x801E956C, 13.0f), setf(0x801E95B4, 14.0f);
    setd(0x801E9510, 100.0), setd(0x801E9540, 101.0), setd(0x801E9578, 102.0), setd(0x801E95C0, 103.0);
    setf(0x801E9568, 2.0f), setf(0x801E95B0, 3.0f), setd(0x801E9570, 4.0), setd(0x801E95B8, 5.0);
    setf(0x801E9520, 21.0f), setf(0x801E9550, 22.0f), setf(0x801E958C, 23.0f), setf(0x801E95D4, 24.0f);
    setf(0x801E9588, 6.0f), setf(0x801E95D0, 7.0f), setf(0x801E9524, 200.0f);
    setd(0x801E9598, 202.0), setd(0x801E95E0, 203.0), setd(0x801E9590, 8.0), setd(0x801E95D8, 9.0);
    const uint32_t snaps[8] = {0x801E9528, 0x801E952C, 0x801E9554, 0x801E9558, 0x801E95A0, 0x801E95A4, 0x801E95E8, 0x801E95EC};
    // Gives -1 to -8 in pairs: script k snaps to -1 - 2(k - 1) in x and one lower in z, so script
    // 3 ends at -5 and -6.
    for (uint32_t i = 0; i < 8; ++i) setf(snaps[i], -1.0f - static_cast<float>(i));
    struct Row {
        uint32_t k;
        uint32_t step1, step2, step8, step9;
        uint64_t t1, t2, t3;
        uint32_t s1, s2;
        float ax, az, bx, bz;  // a quarter second into each stretch
    };
    // Scripts 1 and 2 take half a second per slide, so a quarter second in is u = 0.5; scripts 3
    // and 4 take one second, so u = 0.25 and script 3's x is 13 + 2 * 0.25 = 13.5. Factors such as
    // 10.5, and script 2's 280 and 10, are constants of the steps and are not planted above.
    const Row rows[] = {
        {1, 0x801E3478, 0x801E34C4, 0x801E35FC, 0x801E3648, 2'500'000, 12'000'000, 12'500'000, 0, 0,
         11.0f + 10.5f * 0.5f, 100.0f + 10.5f * 0.5f, 21.0f - 10.5f * 0.5f, 200.0f - 10.5f * 0.5f},
        {2, 0x801E37A4, 0x801E37F0, 0x801E3928, 0x801E397C, 2'500'000, 12'000'000, 12'500'000, 0, 432,
         12.0f - 10.5f * 0.5f, 101.0f - 10.5f * 0.5f, 22.0f + 10.5f * 0.5f, 280.0f + 10.0f * 0.5f},
        {3, 0x801E3AE4, 0x801E3B38, 0x801E3C6C, 0x801E3CB8, 2'000'000, 12'500'000, 13'500'000, 428, 0,
         13.0f + 2.0f * 0.25f, 102.0f + 4.0f * 0.25f, 23.0f + 6.0f * 0.25f, 202.0f + 8.0f * 0.25f},
        {4, 0x801E3E28, 0x801E3E74, 0x801E3FA8, 0x801E3FF4, 2'000'000, 12'500'000, 13'500'000, 0, 0,
         14.0f + 3.0f * 0.25f, 103.0f + 5.0f * 0.25f, 24.0f + 7.0f * 0.25f, 203.0f + 9.0f * 0.25f},
    };
    // Expects exactly one such call since the last clear_calls, hence the clears before each
    // transition. A failed ASSERT here leaves just the lambda, and the test goes on.
    const auto timer_call = [&](uint32_t service, uint32_t k) {
        const auto c = calls_to(service);
        ASSERT_EQ(c.size(), 1u);
        EXPECT_EQ(c[0].a[0], 3u);
        EXPECT_EQ(c[0].a[1], k);
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.k);
        // A 0 in the row means that the stretch starts without a sound.
        const auto sound = [](uint32_t s) { return s ? std::vector<uint32_t>{s} : std::vector<uint32_t>{}; };
        set_clock_us(r.t1 - 1);
        clear_calls();
        EXPECT_EQ(run_step(r.step1), 1);
        EXPECT_TRUE(calls_to(sv::actor_timer_start).empty());
        set_clock_us(r.t1);
        // The recorded calls are not cleared after the early run, so the single timer start and
        // the sound must both belong to this run.
        EXPECT_EQ(run_step(r.step1), 2);
        timer_call(sv::actor_timer_start, r.k);
        EXPECT_EQ(sounds(), sound(r.s1));
        set_clock_us(r.t1 + 250'000);
        EXPECT_EQ(run_step(r.step2), 2);
        EXPECT_EQ(f(record(r.k) + 0x04), r.ax);
        EXPECT_EQ(f(record(r.k) + 0x0C), r.az);
        // Slide A ends at 3.0 s for all four scripts, whether it started at 2.0 or 2.5 s.
        set_clock_us(3'000'000);
        clear_calls();
        EXPECT_EQ(run_step(r.step2), 3);
        timer_call(sv::actor_timer_stop, r.k);
        // Steps 3 to 7 are not run: a step is called by its address, and slide B depends on the
        // timer that step 8 restarts, not on what came between.
        set_clock_us(r.t2 - 1);
        EXPECT_EQ(run_step(r.step8), 8);
        clear_calls();
        set_clock_us(r.t2);
        EXPECT_EQ(run_step(r.step8), 9);
        timer_call(sv::actor_timer_start, r.k);
        EXPECT_EQ(sounds(), sound(r.s2));
        set_clock_us(r.t2 + 250'000);
        EXPECT_EQ(run_step(r.step9), 9);
        EXPECT_EQ(f(record(r.k) + 0x04), r.bx);
        EXPECT_EQ(f(record(r.k) + 0x0C), r.bz);
        set_clock_us(r.t3 - 1);
        EXPECT_EQ(run_step(r.step9), 9) << "a microsecond early";
        clear_calls();
        set_clock_us(r.t3);
        EXPECT_EQ(run_step(r.step9), 10);
        timer_call(sv::actor_timer_stop, r.k);
        // The snap replaces the slide's last position; for script 2 this is -3 in x and -4 in z.
        EXPECT_EQ(f(record(r.k) + 0x04), -1.0f - static_cast<float>(2 * (r.k - 1)));
        EXPECT_EQ(f(record(r.k) + 0x0C), -2.0f - static_cast<float>(2 * (r.k - 1)));
    }
}

}  // namespace scene_108_steps_test
