// The effect objects frame by frame on a planted object: the fade, delayed
// start, random tint, dark and spread effects; the colour fader and the
// sparkles with their phases; the swelling and pulsing particles; the emitter
// at a model's points. Float results against the MIPS oracle
// (tests/game/oracle/effect_oracle.c).
#include <gtest/gtest.h>

#include "tests/game/state/effect_fixture.h"

namespace gametest {
namespace {

using namespace game;

// Runs effect routines one frame at a time on an object planted in emulated memory, then checks
// the bytes, floats and calls they leave behind. A test writes the constants a routine reads at
// their fixed addresses, calls step, and reads back the object, its part and its record, while
// fakes record random draws, state changes and destruction. The fakes keep their calls from one
// step to the next, so loops compare against a count taken beforehand. Planting the object again
// gives the next case a fresh start. SparkleState and Emitter extend the same fixture, one with a
// shared set of constants and one with a model to emit from.
class EffectObjects : public EffectTest {};

TEST_F(EffectObjects, FadeEffectStartsItsListAndFadesByTheStepWithNegativeAsFull) {
    f64(0x8018CC28, 2.5);  // F1
    f64(0x8018CC30, 1.0);  // F2
    step(vram::fade_effect_start);
    EXPECT_EQ(mem().u8(kObject + 0x90), 248);
    ASSERT_EQ(part_anim->count(), 1u);
    EXPECT_EQ(part_anim->calls()[0].a[1], 0u);
    EXPECT_EQ(part_anim->calls()[0].a[2], 3u);
    EXPECT_EQ(part_anim->calls()[0].a[3], 1u);
    ASSERT_EQ(model_anim->count(), 1u);
    EXPECT_EQ(model_anim->calls()[0].a[3], std::bit_cast<uint32_t>(1.0f));
    EXPECT_EQ(model_anim->calls()[0].stack[0], 2u);
    EXPECT_EQ(mem().u32(kRec + 0x24), 0x00060012u);
    // The list sits inside the object itself at 0x9C, so it lives as long as the object and its
    // colour can be changed in place. The bits 0x60000000 are ORed onto its address.
    EXPECT_EQ(mem().u32(kRec + 0x30), (kObject + 0x9C) | 0x60000000u);
    EXPECT_EQ(mem().u32(kObject + 0x9C + 12), 0xFFFFFF50u);  // colour (255, 255, 255, 80)
    EXPECT_EQ(mem().u32(kPart + 0x24), 0x80000300u);
    EXPECT_EQ(next_state(), vram::fade_effect_step);

    struct Case { uint8_t alpha, after; bool destroyed; };
    // The step is the planted 2.5 with the fraction dropped afterwards: 248 gives 245.5, stored as
    // 245, and 4 gives 1.5, stored as 1. Starting from 1 or 0 the result is negative, which
    // restarts at 255 and does not destroy. Starting from 3 leaves 0.5, below the planted 1.0, so
    // it is stored as 0 and the object is destroyed.
    for (const Case c : {Case{248, 245, false}, Case{1, 255, false}, Case{0, 255, false}, Case{3, 0, true}, Case{4, 1, false}}) {
        const std::size_t before = destroy->count();
        mem().u8(kObject + 0x90, c.alpha);
        step(vram::fade_effect_step);
        EXPECT_EQ(mem().u8(kObject + 0x90), c.after) << int(c.alpha);
        // Memory is big-endian, so offset 15 is the low byte of the colour word at offset 12. The
        // starting 80 there is replaced by the object's own alpha from the first step on.
        EXPECT_EQ(mem().u8(kObject + 0x9C + 15), c.after) << int(c.alpha);  // the list's alpha
        EXPECT_EQ(destroy->count() - before, c.destroyed ? 1u : 0u) << int(c.alpha);
    }
}

TEST_F(EffectObjects, CountdownStartsFireAfterTheirFramesAndMarkTheCountdown) {
    struct Case { uint32_t routine, next; };
    for (const Case c : {Case{vram::delayed_model_effect_start, vram::color_fade_state},
                         Case{vram::random_tint_effect_start, vram::effect_wait_end_destroy},
                         Case{vram::spread_effect_start, vram::spread_effect_step},
                         Case{vram::pulsing_particle_start, vram::pulsing_particle_step},
                         Case{vram::sparkle_delayed_setup, vram::swelling_particle_step}}) {
        // A countdown of 0 fires on the first step. A countdown of 3 uses three steps to reach 0
        // and fires on the fourth.
        for (uint16_t countdown : {0, 3}) {
            plant_effect(kObject, kPart, kRec);
            mem().u16(kObject + 0x3C, countdown);
            const std::size_t before = set_state->count();
            for (int frame = 0; frame < countdown; ++frame) step(c.routine);
            EXPECT_EQ(set_state->count(), before) << std::hex << c.routine;
            EXPECT_EQ(mem().u16(kObject + 0x3C), 0u);
            step(c.routine);
            // 0xFFFF is what an unsigned 16-bit counter holds one below zero, so a countdown that
            // has fired can be told from one that has just reached 0.
            EXPECT_EQ(mem().u16(kObject + 0x3C), 0xFFFFu) << std::hex << c.routine;
            ASSERT_EQ(set_state->count(), before + 1) << std::hex << c.routine;
            EXPECT_EQ(next_state(), c.next);
        }
    }
}

TEST_F(EffectObjects, DelayedModelEffectSetsVelocityAndItsList) {
    // One step is enough because the planted countdown is zero; with frames left the routine would
    // count down and set up nothing.
    step(vram::delayed_model_effect_start);
    EXPECT_EQ(mem().u32(kObject + 0x2C) & 0x20, 0x20u);
    EXPECT_EQ(model_anim->calls()[0].a[3], std::bit_cast<uint32_t>(1.4f));
    EXPECT_EQ(part_anim->calls()[0].a[3], 2u);
    EXPECT_EQ(mem().u32(kRec + 0x24), 0x00060100u);
    // This is the address 0x8017B3E0 with the bit 0x40000000 set, while the random tint below
    // stores its list address with no such bit.
    EXPECT_EQ(mem().u32(kRec + 0x30), 0xC017B3E0u);
}

TEST_F(EffectObjects, RandomTintDrawsSixTimesInOrder) {
    // Distinct values reveal the order of the draws. The trailing 99 is a spare that must not turn
    // up in the colours.
    draws = {1, 2, 3, 4, 5, 6, 99};
    step(vram::random_tint_effect_start);
    EXPECT_EQ(random->count(), 6u);
    for (const auto& call : random->calls()) EXPECT_EQ(call.a[0], 31u);
    // Draws 1, 2 and 3 make the first colour as 224 + 1, 224 + 2 and a plain 3, then comes an
    // alpha of 255. Draws 4, 5 and 6 make the second as 224 + 4, 5 and 6. Since 224 + 31 is 255, a
    // draw of up to 31 cannot overflow the byte.
    EXPECT_EQ(mem().bytes(kRec + 0x48, 7), (std::vector<uint8_t>{225, 226, 3, 255, 228, 5, 6}));
    EXPECT_EQ(mem().u32(kRec + 0x30), 0x8017B4F8u);
    EXPECT_EQ(mem().u32(kRec + 0x24), 0x00060300u);
    // Waits for the end of its frame sequence.
    step(vram::effect_wait_end_destroy);
    EXPECT_EQ(destroy->count(), 0u);
    // Bit 0x20 of this word is what the wait looks for; the same bit also ends the colour fader
    // early.
    mem().u32(kObject + 0x30, 0x20);
    step(vram::effect_wait_end_destroy);
    EXPECT_EQ(destroy->count(), 1u);
}

TEST_F(EffectObjects, DarkEffectAndSparkleSetUpsShareTheStartAndDifferInColourAndVelocity) {
    // Non-zero sizes are planted so that the clearing done by the start can be seen.
    mem().f32(kRec + 0x18, 5.0f).f32(kRec + 0x1C, 5.0f).f32(kRec + 0x20, 5.0f);
    step(vram::dark_effect_start);
    EXPECT_EQ(mem().u8(kObject + 0x90), 248);
    EXPECT_EQ(root_entry->calls().at(0).a[1], 1u);
    EXPECT_EQ(root_entry->calls().at(0).a[2], 0u);
    EXPECT_EQ(mem().u32(kRec + 0x24), 0x0006000Fu);
    EXPECT_EQ(mem().u32(kRec + 0x30), kModeList);
    EXPECT_EQ(mem().u32(kRec + 0x48), 0x00000080u);
    EXPECT_EQ(f32(kRec + 0x18) + f32(kRec + 0x1C) + f32(kRec + 0x20), 0.0f);
    EXPECT_EQ(next_state(), vram::sparkle_grow_state);

    // The sparkle: magenta, drifting by ((float)r - 100) / divisor.
    plant_effect(kObject, kPart, kRec);
    mem().f32(kRec + 0x20, 5.0f);
    f64(0x8018CC38, 30.0);
    f64(0x8018CC48, 7.0);
    mem().f32(0x8018CC40, 1.75f);
    // The first draw gives the x drift, (37 - 100) / 30 = -2.1, and the second the z drift, (163 -
    // 100) / 7 = 9. Swapping the draws or the divisors would change both results.
    draws = {37, 163};
    step(vram::sparkle_setup);
    EXPECT_EQ(mem().u32(kRec + 0x48), 0xFF00FF80u);
    EXPECT_EQ(mem().u32(kObject + 0x40), 0xC0066666u);  // oracle drift_x
    EXPECT_EQ(f32(kObject + 0x44), 1.75f);
    EXPECT_EQ(mem().u32(kObject + 0x48), 0x41100000u);  // oracle drift_z
    EXPECT_EQ(f32(kRec + 0x20), 5.0f);                  // depth left alone
    EXPECT_EQ(next_state(), vram::sparkle_state);

    // The delayed sparkle keeps the spawner's colour and velocity.
    plant_effect(kObject, kPart, kRec);
    // The low byte is left at zero so that the alpha of 0x80 written by the setup shows up, while
    // the other three bytes must come through unchanged.
    mem().u32(kRec + 0x48, 0x12345600).f32(kObject + 0x40, 9.0f);
    step(vram::sparkle_delayed_setup);
    EXPECT_EQ(mem().u32(kRec + 0x48), 0x12345680u);
    EXPECT_EQ(f32(kObject + 0x40), 9.0f);
    EXPECT_EQ(mem().u32(kObject + 0x2C), 0x20u);
}

TEST_F(EffectObjects, SpreadGrowsAndFadesByFifteenUntilBelowFifteen) {
    f64(0x8018CD20, 0.125);
    mem().f32(0x8018CD28, 0.5f);
    struct Case { uint8_t alpha; int frames_to_destroy; };
    // The test against 15 comes after the subtraction: 30 drops to 15, which is not below 15, and
    // needs a second step to reach 0. 33 goes 18, 3 and also takes two, while 16 drops to 1 and
    // ends at once.
    for (const Case c : {Case{30, 2}, Case{33, 2}, Case{0, 1}, Case{16, 1}}) {
        plant_effect(kObject, kPart, kRec);
        mem().u8(kRec + 0x4B, c.alpha);
        const std::size_t before = destroy->count();
        // The limit of 10 frames ends the loop if the effect never asks to be destroyed, so a
        // regression fails the check instead of hanging.
        int frames = 0;
        while (destroy->count() == before && frames < 10) step(vram::spread_effect_step), ++frames;
        EXPECT_EQ(frames, c.frames_to_destroy) << int(c.alpha);
        // Width accumulates by 0.125 a frame, while the height is stored as 0.5 whether one frame
        // ran or two. Multiples of 0.125 are exact in a float, so plain equality works.
        EXPECT_EQ(f32(kRec + 0x18), 0.125f * frames);
        EXPECT_EQ(f32(kRec + 0x1C), 0.5f);
    }
    // An alpha of 0 is destroyed as it is, not wrapped.
    EXPECT_EQ(mem().u8(kRec + 0x4B), 1);  // 16 - 15
}

TEST_F(EffectObjects, ColourFaderSubtractsItsStepsUntilTheAlphaRunsOut) {
    // The four bytes at 0x90 are the steps for red, green, blue and alpha, in the same order as
    // the colour they are subtracted from.
    mem().bytes(kObject + 0x90, {1, 2, 3, 5}).bytes(kRec + 0x48, {0, 10, 10, 5});
    step(vram::color_fade_state);
    EXPECT_EQ(mem().bytes(kRec + 0x48, 4), (std::vector<uint8_t>{255, 8, 7, 0}));  // red wraps
    // An alpha equal to its step may still be subtracted, down to 0. The next frame finds 0 under
    // a step of 5 and destroys the object.
    EXPECT_EQ(destroy->count(), 0u);
    step(vram::color_fade_state);
    EXPECT_EQ(destroy->count(), 1u);
    // Alpha 4 under a step of 5: destroyed, colour untouched.
    mem().bytes(kRec + 0x48, {9, 9, 9, 4});
    step(vram::color_fade_state);
    EXPECT_EQ(destroy->count(), 2u);
    EXPECT_EQ(mem().bytes(kRec + 0x48, 4), (std::vector<uint8_t>{9, 9, 9, 4}));
    // A removal request ends it whatever its alpha.
    mem().u8(kRec + 0x4B, 200).u32(kObject + 0x30, 0x20);
    step(vram::color_fade_state);
    EXPECT_EQ(destroy->count(), 3u);
}

// Plants the constants sparkle_state reads, so that its tests need to set only the object's own
// values.
class SparkleState : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        // sparkle_state's doubles.
        f64(0x8018CC50, 8.0);
        f64(0x8018CC58, 0.05);
        f64(0x8018CC60, 0.5);
        f64(0x8018CC68, 1.25);
        f64(0x8018CC70, 0.75);
        f64(0x8018CC78, 2.0);
        f64(0x8018CC80, 0.5);
        f64(0x8018CC88, 1.1);
        f64(0x8018CC90, 16.0);
    }
};

TEST_F(SparkleState, PhaseSizesBlueFadeAndEnd) {
    // The phase moves by 10 a step, so 350 lands exactly on 360 first and passes it on the second
    // step. Blue moves by 5, so 7 becomes 2 and then wraps.
    mem().u8(kObject + 0x90, 248).f32(kObject + 0x94, 0.2f).u16(kObject + 0x92, 350).u8(kRec + 0x4A, 7);
    step(vram::sparkle_state);
    EXPECT_EQ(mem().u8(kObject + 0x90), 240);
    // The object holds the running alpha and the record gets a copy of it after the step.
    EXPECT_EQ(mem().u8(kRec + 0x4B), 240);
    // 0x3E800000 is 0.25: the planted growth of 0.2 plus the constant 0.05.
    EXPECT_EQ(mem().u32(kObject + 0x94), 0x3E800000u);  // oracle sparkle_growth
    EXPECT_EQ(mem().u16(kObject + 0x92), 360u);         // 360 stays
    // The phase is advanced before the sizes are worked out, so sine and cosine see 360 and not
    // 350.
    EXPECT_EQ(sin_args.back(), 720u);                   // 360 / 0.5
    EXPECT_EQ(cos_args.back(), 180u);                   // 360 / 2.0
    EXPECT_EQ(mem().u32(kRec + 0x18), 0x3ED12318u);     // oracle sparkle_width
    EXPECT_EQ(mem().u32(kRec + 0x1C), 0x3E689DD4u);     // oracle sparkle_height
    EXPECT_EQ(mem().u8(kRec + 0x4A), 2);
    step(vram::sparkle_state);
    EXPECT_EQ(mem().u16(kObject + 0x92), 10u);  // 370 becomes 10
    EXPECT_EQ(mem().u8(kRec + 0x4A), 253);      // 2 - 5 wraps
    EXPECT_EQ(destroy->count(), 0u);
    mem().u8(kObject + 0x90, 23);  // 23 - 8 = 15, below 16
    step(vram::sparkle_state);
    EXPECT_EQ(destroy->count(), 1u);
}

TEST_F(EffectObjects, GrowingAndSwellingSparklesAccumulateTheirSize) {
    // sparkle_grow_state: limit 1.0, phase step 20, factors 0.5.
    for (uint32_t a : {0x8018CCE0u, 0x8018CD18u}) f64(a, 8.0);
    f64(0x8018CCE8, 1.0);
    f64(0x8018CCF0, 0.05);
    f64(0x8018CCF8, 0.5);
    f64(0x8018CD00, 0.75);
    f64(0x8018CD08, 2.0);
    f64(0x8018CD10, 1.1);
    mem().u8(kObject + 0x90, 248).f32(kObject + 0x94, 0.2f).u16(kObject + 0x92, 345);
    // Sizes start above zero because this routine adds to them, where sparkle_state stores them
    // outright.
    mem().f32(kRec + 0x18, 0.3f).f32(kRec + 0x1C, 0.6f);
    step(vram::sparkle_grow_state);
    EXPECT_EQ(mem().u16(kObject + 0x92), 5u);  // 365 becomes 5
    EXPECT_EQ(mem().u32(kRec + 0x18), 0x3F136D6Bu);  // oracle grow_width
    EXPECT_EQ(mem().u32(kRec + 0x1C), 0x3F53C10Fu);  // oracle grow_height

    // swelling_particle_step: phase step 5, its own factors.
    f64(0x8018CC98, 8.0);
    f64(0x8018CCA0, 0.05);
    f64(0x8018CCA8, 0.5);
    f64(0x8018CCB0, 1.25);
    f64(0x8018CCB8, 0.75);
    f64(0x8018CCC0, 2.0);
    f64(0x8018CCC8, 0.5);
    f64(0x8018CCD0, 1.1);
    f64(0x8018CCD8, 240.0);
    plant_effect(kObject, kPart, kRec);
    // The phase step is 5 here, so 355 reaches 360 and stays there, as in sparkle_state.
    mem().u8(kObject + 0x90, 248).f32(kObject + 0x94, 0.2f).u16(kObject + 0x92, 355);
    mem().f32(kRec + 0x18, 0.3f).f32(kRec + 0x1C, 0.6f);
    step(vram::swelling_particle_step);
    EXPECT_EQ(mem().u16(kObject + 0x92), 360u);
    // With growth 0.25 and phase 360 the step adds about 0.4085 to 0.3 and 0.2272 to 0.6. Those
    // are the very sizes sparkle_state stores from the same growth, phase and factors.
    EXPECT_EQ(mem().u32(kRec + 0x18), 0x3F355E59u);  // oracle swell_width
    EXPECT_EQ(mem().u32(kRec + 0x1C), 0x3F53C10Fu);  // oracle swell_height
    EXPECT_EQ(destroy->count(), 0u);  // 240 is not below 240
    step(vram::swelling_particle_step);
    EXPECT_EQ(destroy->count(), 1u);  // 232 is
}

TEST_F(EffectObjects, PulsingParticleTakesTheEmittersRiseOrTheDefaultAndEndsInItsMode) {
    f64(0x8018CD30, 30.0);
    f64(0x8018CD40, 7.0);
    mem().f32(0x8018CD38, 3.5f);
    // Negative zero has a sign bit set but compares equal to 0.0f, so it must take the default of
    // 3.5 as well. A test for non-zero bits would wrongly keep it as a rise.
    for (const float rise : {0.0f, -0.0f, 2.25f}) {
        plant_effect(kObject, kPart, kRec);
        mem().f32(kObject + 0x9C, rise);
        draws = {37, 163};
        step(vram::pulsing_particle_start);
        EXPECT_EQ(mem().u8(kRec + 0x4B), 248);
        EXPECT_EQ(mem().u32(kPart + 0x24), 0x80000500u);
        // The same drift as the sparkle's: draws 37 and 163 with divisors 30 and 7 give -2.1 and
        // 9.
        EXPECT_EQ(mem().u32(kObject + 0x40), 0xC0066666u);
        EXPECT_EQ(f32(kObject + 0x44), rise != 0.0f ? rise : 3.5f);
        EXPECT_EQ(mem().u32(kObject + 0x48), 0x41100000u);
    }
    // Second mode: from 248 by 16 a frame, destroyed on the eighth step (120).
    f64(0x8018CD48, 0.05);
    f64(0x8018CD58, 0.5);
    f64(0x8018CD70, 0.4);
    f64(0x8018CD78, 1.5);
    f64(0x8018CD80, 0.3);
    // This continues with the object from the loop's last turn, which still holds a rise of 2.25
    // and an alpha of 248.
    mem().f32(kObject + 0x94, 0.2f);
    int steps = 0;
    while (destroy->count() == 0 && steps < 20) step(vram::pulsing_particle_step), ++steps;
    // The seventh step leaves 248 - 7 * 16 = 136 and the object lives on; the eighth leaves 120
    // and destroys it.
    EXPECT_EQ(steps, 8);
    EXPECT_EQ(mem().u8(kRec + 0x4B), 120);
    EXPECT_EQ(mem().u16(kObject + 0x92), 80u);
    // The first step's sizes (checked again from one step).
    plant_effect(kObject, kPart, kRec);
    mem().f32(kObject + 0x9C, 2.25f).f32(kObject + 0x94, 0.2f).u8(kRec + 0x4B, 248);
    step(vram::pulsing_particle_step);
    EXPECT_EQ(mem().u32(kRec + 0x18), 0x3E1CB4AFu);  // oracle pulse2_x
    EXPECT_EQ(mem().u32(kRec + 0x1C), 0x3F466666u);  // oracle pulse2_y
    // First mode: the alpha drops by its double and ends below 32.
    f64(0x8018CD88, 100.0);
    plant_effect(kObject, kPart, kRec);
    mem().u8(kRec + 0x4B, 130).u8(kRec + 0x4A, 5);
    const std::size_t before = destroy->count();
    step(vram::pulsing_particle_step);
    // 130 - 100 = 30, which is already below 32, so one step both stores the alpha and ends the
    // particle.
    EXPECT_EQ(mem().u8(kRec + 0x4B), 30);
    EXPECT_EQ(mem().u8(kRec + 0x4A), 0);
    EXPECT_EQ(destroy->count(), before + 1);
}

// Gives the planted object a model with ten points and replaces both the point lookup and the
// spawner with fakes, so a test can see which point was asked for and what was spawned there.
class Emitter : public EffectTest {
protected:
    static constexpr uint32_t kModel = 0x80710000, kNew = 0x80720000, kNewPart = 0x80720200, kNewRec = 0x80720300;
    Fake* point = nullptr;
    Fake* spawner = nullptr;
    void SetUp() override {
        EffectTest::SetUp();
        mem().u32(kObject + 0x5C, kModel).u16(kModel + 0x0C, 10);
        // The point number comes back as the x coordinate, so the position handed to the spawner
        // shows which point was used.
        point = &fake(vram::model_point_world_position).does([](uint8_t* r, vuderu_context* c) {
            const uint32_t p = static_cast<uint32_t>(c->r4), n = static_cast<uint32_t>(c->r7);
            vuderu::store_f32(r, p, 1.0f * n);
            vuderu::store_f32(r, p + 4, 2.0f);
            vuderu::store_f32(r, p + 8, -3.0f);
        });
        spawner = &fake(vram::func_8012A0F0_10228C0).returns({kNew});
        // The spawned particle needs its own part and record, because the emitter writes a colour
        // and a rise into it after the spawner returns.
        plant_effect(kNew, kNewPart, kNewRec);
    }
    // The rise is passed as the raw bits of the float, which keeps the sign of -0.0f.
    void emit(float v) { run(vram::emit_particle_at_model_point, kObject, std::bit_cast<uint32_t>(v)); }
};

TEST_F(Emitter, EveryEighthFrameWithoutRiseEverySecondWithIt) {
    struct Case { float v; int emitted; };
    // Sixteen frames give two particles at one in eight and eight at one in two. Negative zero
    // counts as no rise.
    for (const Case c : {Case{0.0f, 2}, Case{-0.0f, 2}, Case{1.5f, 8}}) {
        const std::size_t before = spawner->count();
        for (uint16_t frame = 0; frame < 16; ++frame) {
            mem().u16(gs(0x30), frame);
            emit(c.v);
        }
        EXPECT_EQ(static_cast<int>(spawner->count() - before), c.emitted) << c.v;
    }
}

TEST_F(Emitter, PointsStepByThreeAndRestartByTheRemainder) {
    draws = {4};
    // Frame 8 is both even and a multiple of eight, so every call to emit in this test gets past
    // the frame check, with a rise or without.
    mem().u16(gs(0x30), 8).u16(gs(0xBA0), 0);
    emit(0.0f);
    ASSERT_EQ(point->count(), 1u);
    EXPECT_EQ(point->calls()[0].a[1], kGathered);
    EXPECT_EQ(point->calls()[0].a[2], kModel);
    // The counter is advanced before it is used, so starting from 0 the first point is 3.
    EXPECT_EQ(point->calls()[0].a[3], 3u);
    const FakeCall& s = spawner->calls()[0];
    EXPECT_EQ(s.a[0], kObject);
    EXPECT_EQ(s.a[1], std::bit_cast<uint32_t>(3.0f));
    EXPECT_EQ(s.a[2], std::bit_cast<uint32_t>(2.0f));
    EXPECT_EQ(s.a[3], std::bit_cast<uint32_t>(-3.0f));
    EXPECT_EQ(s.stack[0], 0x3F000000u);  // oracle emit_scale
    EXPECT_EQ(s.stack[1], 7u);
    EXPECT_EQ(mem().bytes(kNewRec + 0x48, 3), (std::vector<uint8_t>{255, 255, 200}));
    EXPECT_EQ(mem().u32(kNew + 0x9C), 0u);
    // 3 -> 6 -> 9 -> 12 >= 10: 12 mod 3 + 1 = 1; then 4, 7, 10 -> 2.
    std::vector<uint32_t> points;
    for (int i = 0; i < 7; ++i) emit(-2.0f), points.push_back(point->calls().back().a[3]);
    EXPECT_EQ(points, (std::vector<uint32_t>{6, 9, 1, 4, 7, 2, 5}));
    // Blue is 255 for a particle with a rise and 200 for one without, as checked above.
    EXPECT_EQ(mem().u8(kNewRec + 0x4A), 255);
    EXPECT_EQ(f32(kNew + 0x9C), -2.0f);
    // A refused particle leaves the counter advanced.
    spawner->returns({0});
    emit(1.0f);
    // The last accepted point was 5, so the counter moves to 8 even though the spawner returned 0
    // and there is no particle to colour.
    EXPECT_EQ(mem().u16(gs(0xBA0)), 8u);
}

}  // namespace
}  // namespace gametest
