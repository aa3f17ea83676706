// The launch vent, the fire emitters and the flag-gated emitters and marker on
// a planted object: the particles each asks of `spawn_param_object` (all 18
// arguments), their rhythms and counters (wrapping at 65536), the random draws
// in order, the flag tests, and the quirks kept (a refused particle still
// advances the emitter; a smoke frame skips the flag test).
#include <gtest/gtest.h>

#include <deque>

#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "tests/game/state/placed_fixture.h"

namespace gametest {
namespace {

using namespace game;

// Steps each emitter routine frame by frame on a planted object and compares the particles it
// requests with values worked out from the planted numbers. A test plants the constants the
// routine reads, queues random numbers in draws, then calls step; requests collect in particles,
// and state changes are read through states and next_state. The test names the routine for each
// step itself, so a requested state is checked but not entered. Counters and source positions stay
// in the object between steps, so later checks in a test depend on the earlier steps.
class Emitters : public PlacedTest {
protected:
    // The same number goes into the spawn record and to flag(), so the routines find the flag that
    // the tests set and clear.
    static constexpr uint16_t kFlag = 21;
    void SetUp() override {
        PlacedTest::SetUp();
        // Spawn point (12.3, 4.5, -6.7) in tenths; the emitters' flag at +0x10.
        mem().u16(kSpawn + 0x06, 123).u16(kSpawn + 0x08, 45).u16(kSpawn + 0x0A, static_cast<uint16_t>(-67));
        mem().u16(kSpawn + 0x10, kFlag);
        flag(kFlag, true);
    }
    // Stays in double so that a test can add an offset before narrowing to float; narrowing first
    // could change the last bit.
    static double tenths(int v) { return v / 10.0; }
};

TEST_F(Emitters, VentPlaysItsSoundLaunchesThePlayerAndEmitsEveryOtherFrame) {
    Fake& fade = fake(0x801FCA4C);
    // The two answers drive the two steps below: after 0 the mover is not called, after 1 it is.
    Fake& launch = fake(0x801FD644).returns({0, 1});
    Fake& mover = fake(0x80380F94);
    Fake& atan2 = fake(vram::angle_atan2).returns({0x123});
    mem().f32(kObject + 0x90, 14.0f).f32(kPlayerRec + 0x04, 2.0f).f32(kPlayerRec + 0x0C, 3.0f);
    mem().f32(0x8018DC88, 0.75f);
    f64(0x8018DC90, 70.0);
    f64(0x8018DC98, 0.5);
    draws = {2048, 500, 35};
    step(vram::launch_vent_run);
    ASSERT_EQ(fade.count(), 1u);
    EXPECT_EQ(fade.calls()[0].f12, static_cast<float>(tenths(123)));
    EXPECT_EQ(fade.calls()[0].f14, static_cast<float>(tenths(45)));
    // The planted -67 is the halfword 0xFFBD, so this holds only if it is read as signed: -6.7 and
    // not 6546.9.
    EXPECT_EQ(fade.calls()[0].a[2], std::bit_cast<uint32_t>(static_cast<float>(tenths(-67))));
    EXPECT_EQ(fade.calls()[0].a[3], std::bit_cast<uint32_t>(500.0f));
    EXPECT_EQ(fade.calls()[0].stack[0], 1511u);
    // The angle is taken from the difference between spawn point and player, x first and then z,
    // and the answer 0x123 is handed on to the launch call.
    EXPECT_EQ(atan2.calls()[0].f12, static_cast<float>(tenths(123)) - 2.0f);
    EXPECT_EQ(atan2.calls()[0].f14, static_cast<float>(tenths(-67)) - 3.0f);
    ASSERT_EQ(launch.count(), 1u);
    EXPECT_EQ(launch.calls()[0].a[3], std::bit_cast<uint32_t>(14.0f));
    EXPECT_EQ(launch.calls()[0].stack[0], 0x123u);
    EXPECT_EQ(launch.calls()[0].stack[1], std::bit_cast<uint32_t>(1.0f));
    EXPECT_EQ(launch.calls()[0].stack[2], std::bit_cast<uint32_t>(1.0f));
    EXPECT_EQ(launch.calls()[0].stack[3], 20u);
    EXPECT_EQ(mover.count(), 0u);
    ASSERT_EQ(particles.size(), 1u);
    const Particle& p = particles[0];
    EXPECT_EQ(sin_args.back(), 2048u);
    // The particle starts on a circle of radius 5 round the spawn point, at the drawn angle 2048,
    // and 14 above it.
    EXPECT_EQ(p.x, static_cast<float>(tenths(123) + 5.0 * sine));
    EXPECT_EQ(p.y, static_cast<float>(tenths(45) + 14.0));
    EXPECT_EQ(p.z, static_cast<float>(tenths(-67) + 5.0 * cosine));
    EXPECT_EQ(p.vy, 0.75f);
    // The last draw sets the scale: 0.5 + 35 / 70 = 1.0.
    EXPECT_EQ(p.scale, static_cast<float>(0.5 + 35 / 70.0));
    EXPECT_EQ((std::vector<uint8_t>{p.c1[0], p.c1[1], p.c1[2], p.c2[0], p.c2[1], p.c2[2], p.alpha}),
              (std::vector<uint8_t>{56, 38, 0, 50, 50, 50, 180}));
    EXPECT_EQ(p.step, -4);
    EXPECT_EQ(p.type, 11u);
    EXPECT_EQ(mem().u16(kObject + 0x3C), 1u);
    step(vram::launch_vent_run);  // odd count: no particle; the player is launched
    EXPECT_EQ(particles.size(), 1u);
    ASSERT_EQ(mover.count(), 1u);
    EXPECT_EQ(mover.calls()[0].f12, static_cast<float>(tenths(123)));
    EXPECT_EQ((std::vector<uint32_t>{mover.calls()[0].a[3], mover.calls()[0].stack[0], mover.calls()[0].stack[1],
                                     mover.calls()[0].stack[2]}),
              (std::vector<uint32_t>{0, 0, 0, 2}));
    // Variant 2: sound and launch, no particles.
    mem().u8(kSpawn + 0x10, 2);
    for (int i = 0; i < 4; ++i) step(vram::launch_vent_run);
    EXPECT_EQ(particles.size(), 1u);
    // Two steps before and four now give six sounds, while the counter at +0x3C stays at 2:
    // variant 2 does not advance it.
    EXPECT_EQ(fade.count(), 6u);
    EXPECT_EQ(mem().u16(kObject + 0x3C), 2u);
    EXPECT_TRUE(states().empty());
}

TEST_F(Emitters, FireEmitterAlternatesFramesDriftsItsSourceAndStopsAfterItsFlag) {
    f64(0x8018DCC0, 0.25);
    f64(0x8018DCC8, -0.5);
    f64(0x8018DCD0, 1.0);
    f64(0x8018DCD8, 2.0);
    // The words at +0x94 and +0x98 are the x and z of a source that drifts. In frame 1 the steps
    // 1.0 and 2.0 take it from 10 to 11 and from -1000 to -998.
    mem().f32(kObject + 0x94, 10.0f).f32(kObject + 0x98, -1000.0f).u16(kObject + 0x9C, 0).u16(kObject + 0x9E, 1);
    // Frame 1: the count goes to 2 (even): a flame of type 12.
    draws = {2, 3, 4, 5, 100, 6, 7, 8, 9};
    step(vram::fire_emitter_run);
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_EQ(random->calls()[0].a[0], 123u);
    EXPECT_EQ(f32(kObject + 0x94), 11.0f);
    EXPECT_EQ(f32(kObject + 0x98), -998.0f);
    // The halfword at +0x9C counts down from 0 and wraps to 65535.
    EXPECT_EQ(mem().u16(kObject + 0x9C), 0xFFFFu);
    Particle p = particles[0];
    // The flame is placed from the source after its drift: x is 11 + 3 - 10 = 4, where 3 is the
    // second draw.
    EXPECT_EQ(p.x, 11.0f + 3 - 10.0f);
    EXPECT_EQ(p.y, 14.0f);
    EXPECT_EQ(p.z, -998.0f + 5 - 10.0f);
    EXPECT_EQ((std::vector<uint8_t>{p.c1[0], p.c1[1], p.c1[2], p.c2[0], p.c2[1], p.c2[2], p.alpha}),
              (std::vector<uint8_t>{255, 255, 100, 230, 7, 8, 255}));
    // The last of the nine draws gives the scale, 9 / 40. The three before it give the second
    // colour, whose red is 224 + 6 = 230.
    EXPECT_EQ(p.scale, static_cast<float>(9 / 40.0));
    EXPECT_EQ(p.type, 12u);
    EXPECT_EQ(p.step, 8);
    // Frame 2: odd count, no particle; the flag is still set.
    step(vram::fire_emitter_run);
    EXPECT_EQ(particles.size(), 1u);
    EXPECT_TRUE(states().empty());
    // The flag cleared, frame 3 is a smoke frame: it still emits and skips the test.
    flag(kFlag, false);
    draws = {4, 1, 2, 3, 14};
    step(vram::fire_emitter_run);
    ASSERT_EQ(particles.size(), 2u);
    p = particles[1];
    // Smoke drifts by the other pair of constants, so x gains 0.25 here and not 1.0.
    EXPECT_EQ(f32(kObject + 0x94), 11.25f);
    EXPECT_EQ(p.y, 12.0f);
    EXPECT_EQ((std::vector<uint8_t>{p.c1[0], p.c1[1], p.c1[2], p.c2[0], p.c2[1], p.c2[2], p.alpha}),
              (std::vector<uint8_t>{75, 75, 75, 50, 50, 50, 128}));
    EXPECT_EQ(p.scale, static_cast<float>(14 / 20.0));
    EXPECT_EQ(p.type, 10u);
    EXPECT_TRUE(states().empty());
    step(vram::fire_emitter_run);  // odd frame: the flag test ends it
    EXPECT_EQ(states(), (std::vector<uint32_t>{vram::empty_routine_emitter}));
}

// The emitter's last state keeps its two arguments in the caller's argument
// slots and does nothing else.
TEST_F(Emitters, TheEmittersLastStateKeepsItsArgumentsInTheCallersSlots) {
    // Under the MIPS o32 convention the caller reserves stack slots for the register arguments,
    // starting at its stack pointer. The address is taken before the run so that the same slots
    // are checked afterwards.
    const uint32_t sp = static_cast<uint32_t>(ctx().r29);
    mem().u32(sp, 0xDEADBEEF).u32(sp + 4, 0xDEADBEEF).u32(sp + 8, 0x12345678);
    run(vram::empty_routine_emitter, kObject, 0x8008DA88);
    EXPECT_EQ(mem().u32(sp), kObject);
    EXPECT_EQ(mem().u32(sp + 4), 0x8008DA88u);
    EXPECT_EQ(mem().u32(sp + 8), 0x12345678u) << "nothing past the two slots";
}

TEST_F(Emitters, FireBurstThrowsFourParticlesAtOnceThenIdles) {
    mem().f32(0x8018DCF4, 0.6f).f32(0x8018DCF8, 0.8f);
    // Three flames take four draws each and the closing smoke takes none, hence the count of 12.
    // For the first flame, draw 1 is the blue of its first colour and draw 2 gives 224 + 2 = 226.
    draws = {1, 2, 3, 4, 11, 12, 13, 14, 21, 22, 23, 24};
    step(vram::fire_burst_once);
    ASSERT_EQ(particles.size(), 4u);
    const float x = static_cast<float>(tenths(123)), y = static_cast<float>(tenths(45)),
                hy = static_cast<float>(tenths(45) + 20.0);
    struct Want { float y, scale; uint32_t type; uint8_t r, g, b; };
    // Heights alternate between the spawn point and 20 above it. The scales 0.6 and 0.8 are the
    // planted constants, and the last row is the smoke with its fixed colours.
    const Want want[] = {{y, 1.0f, 14, 1, 226, 3}, {hy, 0.6f, 11, 11, 236, 13}, {y, 0.8f, 8, 21, 246, 23}, {hy, 1.0f, 10, 75, 50, 50}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(particles[i].x, x);
        EXPECT_EQ(particles[i].y, want[i].y);
        EXPECT_EQ(particles[i].scale, want[i].scale);
        EXPECT_EQ(particles[i].type, want[i].type);
        EXPECT_EQ(particles[i].c1[2], i < 3 ? want[i].r : 75);
        EXPECT_EQ(particles[i].c2[0], want[i].g);
        EXPECT_EQ(particles[i].alpha, i < 3 ? 255 : 128);
    }
    EXPECT_EQ(random->count(), 12u);
    EXPECT_EQ(states(), (std::vector<uint32_t>{vram::idle_state_routine_5}));
}

TEST_F(Emitters, DispatchWaitsForItsFlagThenPicksTheEmitterBySelector) {
    mem().f32(0x8018DCB4, 31.0f).f32(0x8018DCB8, 47.0f).u16(kSpawn + 0x16, 9);
    flag(kFlag, false);
    step(vram::flag_emitter_dispatch);
    EXPECT_TRUE(states().empty());
    flag(kFlag, true);
    const uint32_t want[] = {vram::fire_emitter_run, vram::flag_emitter_drift, vram::fire_burst_once,
                             vram::flag_emitter_burst_a, vram::flag_emitter_burst_b};
    for (uint16_t s = 0; s < 7; ++s) {
        // The fields are cleared for each selector, so a value left by the one before cannot pass
        // for a new write.
        mem().u16(kSpawn + 0x12, s).f32(kObject + 0x94, 0).f32(kObject + 0x98, 0).u16(kObject + 0x9E, 0);
        // For selectors 5 and 6 next_state would still show the state chosen by selector 4, so the
        // number of calls is compared instead.
        const std::size_t before = set_state->count();
        step(vram::flag_emitter_dispatch);
        if (s >= 5) {
            EXPECT_EQ(set_state->count(), before) << "selector " << s << " waits for ever";
            continue;
        }
        EXPECT_EQ(next_state(), want[s]) << s;
        EXPECT_EQ(f32(kObject + 0x94), s == 0 ? 31.0f : s == 1 ? 47.0f : 0.0f) << s;
        // Only selectors 0 and 1 receive a start position, which their routines then drift; the
        // others leave the cleared zeros.
        EXPECT_EQ(f32(kObject + 0x98), s <= 1 ? -996.0f : 0.0f) << s;
        // The 9 planted at +0x16 of the spawn record becomes the starting frame count for selector
        // 0 only.
        EXPECT_EQ(mem().u16(kObject + 0x9E), s == 0 ? 9u : 0u) << s;
    }
}

TEST_F(Emitters, DriftEmitterEmitsEveryEighthFrameCyclingItsTypesUntilTheFlagClears) {
    f64(0x8018DCE0, 0.5);
    f64(0x8018DCE8, -1.5);
    mem().f32(0x8018DCF0, 0.3f).f32(kObject + 0x94, 2.0f).f32(kObject + 0x98, -996.0f);
    particle_answer = 0;  // refused: the emitter advances all the same
    std::vector<int> frames;
    std::vector<uint32_t> types;
    for (int f = 1; f <= 32; ++f) {
        const std::size_t n = particles.size();
        // Queued again before every step, so each emission begins with 100 however many draws the
        // last one used.
        draws = {100, 1, 2, 3, 7};
        step(vram::flag_emitter_drift);
        if (particles.size() != n) frames.push_back(f), types.push_back(particles.back().type);
    }
    EXPECT_EQ(frames, (std::vector<int>{8, 16, 24, 32}));
    EXPECT_EQ(types, (std::vector<uint32_t>{5, 4, 3, 0}));
    // One count down for each emission: four from 0 give 65532, although every particle was
    // refused.
    EXPECT_EQ(mem().u16(kObject + 0x9C), 0xFFFCu);
    // The source moves once per emission and not once per frame: 2 + 4 x 0.5 = 4, and for z -996 -
    // 4 x 1.5 = -1002.
    EXPECT_EQ(f32(kObject + 0x94), 4.0f);
    EXPECT_EQ(f32(kObject + 0x98), -1002.0f);
    const Particle& p = particles.back();
    EXPECT_EQ(p.y, 10.0f);
    EXPECT_EQ(std::bit_cast<uint32_t>(p.vx), 0xBE1BA5E3u);
    EXPECT_EQ(p.vz, 0.3f);
    EXPECT_EQ((std::vector<uint8_t>{p.c1[0], p.c1[1], p.c1[2], p.c2[0], p.c2[1], p.c2[2], p.alpha}),
              (std::vector<uint8_t>{255, 255, 100, 225, 2, 3, 255}));
    EXPECT_EQ(p.scale, static_cast<float>(7 / 10.0));
    EXPECT_TRUE(states().empty());
    flag(kFlag, false);  // cleared between emissions: stops at once
    step(vram::flag_emitter_drift);
    EXPECT_EQ(states(), (std::vector<uint32_t>{vram::idle_state_routine_4}));
}

TEST_F(Emitters, BurstEmittersEmitEveryThirdFrameAndTwiceAcrossTheCounterWrap) {
    struct Row { uint32_t routine, end; uint32_t types[4]; };
    for (const Row& r : {Row{vram::flag_emitter_burst_a, vram::idle_state_routine_6, {10, 9, 12, 13}},
                         Row{vram::flag_emitter_burst_b, vram::empty_routine_burst, {2, 1, 4, 5}}}) {
        SCOPED_TRACE(testing::Message() << std::hex << r.routine);
        flag(kFlag, true);
        particles.clear();
        // Both routines run on the same object, so the frame counter must be reset for the second
        // row.
        mem().u16(kObject + 0x9E, 0);
        std::vector<int> frames;
        for (int f = 1; f <= 9; ++f) {
            const std::size_t n = particles.size();
            // The first draw picks the type: frames 3, 6 and 9 give 0, 1 and 2. On frames 1 and 2
            // the expression is -1, but nothing is emitted then.
            draws = {static_cast<uint32_t>(f / 3 - 1), 1, 2, 3, 4, 5, 6, 7, 8};
            step(r.routine);
            if (particles.size() != n) frames.push_back(f);
        }
        EXPECT_EQ(frames, (std::vector<int>{3, 6, 9}));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(particles[i].type, r.types[i]) << i;
        // Smoke (selector 0): three position draws of 10, then the scale of 15.
        EXPECT_EQ(particles[0].x, static_cast<float>(static_cast<double>(static_cast<float>(123)) / 10.0 + 1 - 5.0));
        EXPECT_EQ(particles[0].y, static_cast<float>(static_cast<double>(static_cast<float>(45)) / 10.0 + 2 - 5.0));
        EXPECT_EQ(particles[0].z, static_cast<float>(static_cast<double>(static_cast<float>(-67)) / 10.0 + 3 - 5.0));
        // These are the bits of 8.3, 1.5 and -8.7; for x, 12.3 + 1 - 5 = 8.3.
        EXPECT_EQ((std::vector<uint32_t>{std::bit_cast<uint32_t>(particles[0].x), std::bit_cast<uint32_t>(particles[0].y),
                                         std::bit_cast<uint32_t>(particles[0].z)}),
                  (std::vector<uint32_t>{0x4104CCCD, 0x3FC00000, 0xC10B3333}))
            << "the formula compiled for MIPS (placed_oracle.c)";
        EXPECT_EQ(particles[0].scale, static_cast<float>(4 / 20.0));
        EXPECT_EQ(particles[0].alpha, 128u);
        // A flame: r4 the blue, r5..r7 colour 2, r8 / 30.0 the scale.
        EXPECT_EQ((std::vector<uint8_t>{particles[1].c1[2], particles[1].c2[0], particles[1].c2[1], particles[1].c2[2]}),
                  (std::vector<uint8_t>{4, 229, 6, 7}));
        EXPECT_EQ(particles[1].scale, static_cast<float>(8 / 30.0));
        // The counter wraps: 65535 and 0 are both multiples of 3, two frames running.
        mem().u16(kObject + 0x9E, 65533);
        particles.clear();
        // The counter goes from 65533 to 65534, 65535 and 0, so the second and third steps emit.
        for (int f = 0; f < 3; ++f) step(r.routine);
        EXPECT_EQ(particles.size(), 2u);
        EXPECT_EQ(mem().u16(kObject + 0x9E), 0u);
        flag(kFlag, false);
        // The counter is now 1, a frame without a particle, and the cleared flag sends each
        // routine to its own end state.
        step(r.routine);
        EXPECT_EQ(next_state(), r.end);
    }
}

TEST_F(Emitters, MarkerBuildsItsPartAndWaitsForItsFlag) {
    Fake& create = fake(vram::part_create_b).returns({kPart});
    Fake& gather = fake(vram::object_gather_parts);
    Fake& place = fake(vram::place_part_from_spawn_record);
    Fake& priority = fake(vram::part_set_priority);
    Fake& own = fake(vram::set_part_animation_own_kind);
    mem().u8(kSpawn + 0x10, 6);
    mem().u8(gs(0xF32), 1).u8(gs(0xF33), 2).u8(gs(0xF34), 3).u8(gs(0xF35), 4);
    // Filled with ones beforehand, so that the 0x400 expected below proves the whole word is
    // replaced and not merely given one more bit.
    mem().u32(kRec + 0x24, 0xFFFF);
    step(vram::flag_marker_setup);
    EXPECT_EQ(create.calls()[0].a[1], 0x80164F40u);
    EXPECT_EQ(gather.count(), 1u);
    EXPECT_EQ(place.calls()[0].a[1], 0u);
    EXPECT_EQ(priority.calls()[0].a[0], kPart);
    EXPECT_EQ(priority.calls()[0].a[1], 0x80000C00u);
    EXPECT_EQ(mem().u32(kRec + 0x30), 0x8017AF38u);
    EXPECT_EQ(mem().u32(kRec + 0x24), 0x400u);
    // The four bytes planted at 0xF32 to 0xF35 are packed with the first one highest.
    EXPECT_EQ(mem().u32(kRec + 0x4C), 0x01020304u);
    EXPECT_EQ(own.calls()[0].a[2], 6u);
    for (uint32_t k : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(f32(kRec + k), 1.0f);
    EXPECT_EQ(states(), (std::vector<uint32_t>{vram::flag_marker_wait_set}));
    // Without a part the set-up is given up for the empty routine.
    create.returns({0});
    // Cleared because the first run left its pointer here; a word that is still 0 afterwards shows
    // that the failed set-up did not touch the record.
    mem().u32(kRec + 0x30, 0);
    step(vram::flag_marker_setup);
    EXPECT_EQ(mem().u32(kRec + 0x30), 0u);
    EXPECT_EQ(next_state(), vram::idle_state_routine);
}

}  // namespace
}  // namespace gametest
