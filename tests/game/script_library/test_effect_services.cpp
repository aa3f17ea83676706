// The effect services: the random generator and its seeds, the burst (offsets and sizes
// against MIPS golden words, tests/game/oracle/library_effect_oracle.c), the arc and the
// nine-float blend, the control words, the tracked sets' stops and the fall timer.
#include "tests/game/script_library/effect_fixture.h"

namespace library_effect_services_test {

using gametest::EffectLibraryTest;
using gametest::Fake;
namespace v = game::script_library::vram;
namespace fx = game::script_library::fx;

using EffectServices = EffectLibraryTest;

// Drives the small routines that the effects share and checks the words they keep in fixed memory.
// The tests plant values first, run a routine by its address, then read memory, the result
// register or f0. Calls to other routines are observed through neighbour(), which swaps in a
// recorder or a fixed answer. The random state matters beyond its own test: the burst's golden
// words hold only when the reset has just set it to 1.
TEST_F(EffectServices, TheGeneratorStepsFromItsSeedAndTheResetsSeedIt) {
    mem().u32(fx::kRandomState, 0xDEADBEEF);
    run(v::effect_random_reset);
    EXPECT_EQ(mem().u32(fx::kRandomState), 1u);
    // A step is state * 0x5D588B65 + 1, so seed 1 gives 0x5D588B66. The new state is both stored
    // and returned.
    for (uint32_t want : {0x5D588B66u, 0xE0AF613Fu, 0x2FA692DCu}) {
        EXPECT_EQ(run(v::effect_random_next), want);
        EXPECT_EQ(mem().u32(fx::kRandomState), want);
    }
    // The two wrappers call the seed reset and nothing else.
    for (uint32_t wrapper : {v::effect_random_seed_reset_c, v::burst_b_seed_reset, v::effect_random_seed_reset_b}) {
        // A fresh value before each wrapper, so the 1 found afterwards is not left over from the
        // wrapper before it.
        mem().u32(fx::kRandomState, 77);
        clear_order();
        run(wrapper);
        EXPECT_EQ(order(), std::vector<uint32_t>{v::effect_random_seed_reset});
        EXPECT_EQ(mem().u32(fx::kRandomState), 1u);
    }
}

TEST_F(EffectServices, ControlWordsAndTheMapAndTripleRecords) {
    mem().u32(fx::kSparkleEnable, 1).u32(fx::kFlameKill, 0);
    run(v::sparkles_disable);
    // A value wider than 16 bits shows that the whole word is stored, not a flag or a half.
    run(v::flame_sprites_kill_set, 0x12345);
    EXPECT_EQ(mem().u32(fx::kSparkleEnable), 0u);
    EXPECT_EQ(mem().u32(fx::kFlameKill), 0x12345u);
    ctx().f12.fl = -3.5f;
    ctx().f14.fl = 8.25f;
    run(v::effect_map_set, 0, 0, b(1.5f));
    EXPECT_EQ(f32(fx::kMapOffsetX), -3.5f);
    EXPECT_EQ(f32(fx::kMapOffsetZ), 8.25f);
    EXPECT_EQ(f32(fx::kMapScale), 1.5f);
    // The source has 28 words and 27 are to be copied; the last one would land at offset 108,
    // which must still read 0.
    for (uint32_t i = 0; i < 28; ++i) mem().u32(0x80650000 + 4 * i, 0x1000 + i);
    run(v::triple_model_params_set, 0x80650000);
    for (uint32_t i = 0; i < 27; ++i) EXPECT_EQ(mem().u32(fx::kTripleRecords + 4 * i), 0x1000 + i);
    EXPECT_EQ(mem().u32(fx::kTripleRecords + 108), 0u) << "108 bytes, no more";
}

TEST_F(EffectServices, BurstResetAndFiftyParticlesAroundTheCentre) {
    // Planted values, so that the zeros and the seed read back below are the reset's work.
    mem().u32(fx::kRandomState, 99).f32(fx::kBurstCentre, 5.0f).f32(fx::kBurstSpread, 2.0f);
    run(v::effect_burst_reset);
    EXPECT_EQ(mem().u32(fx::kRandomState), 1u);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(f32(fx::kBurstCentre + 4 * i), 0.0f);
    EXPECT_EQ(f32(fx::kBurstSpread), 0.0f);

    mem().f32(fx::kBurstSize, 0.25f);
    // The arguments of one particle: the two floats, the four argument registers and the five
    // stack words, which start at 0x10 above the stack pointer.
    struct Particle {
        float f12, f14;
        uint32_t a[4], stack[5];
    };
    std::vector<Particle> made;
    neighbour(v::spawn_burst_particle, [&](uint8_t* r, vuderu_context* c) {
        Particle p{c->f12.fl, c->f14.fl, {}, {}};
        // Indexing from r4 relies on r4 to r7 lying next to each other in vuderu_context.
        for (int i = 0; i < 4; ++i) p.a[i] = static_cast<uint32_t>((&c->r4)[i]);
        for (uint32_t i = 0; i < 5; ++i) p.stack[i] = vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10 + 4 * i);
        made.push_back(p);
    });
    ctx().f12.fl = 10.0f;
    ctx().f14.fl = 2.0f;
    // The centre is (10, 2, -4), with x and y in f12 and f14 and z as float bits; 3.0 is the
    // spread.
    run(v::effect_burst_spawn, 0, 0, b(-4.0f), b(3.0f));
    EXPECT_EQ(f32(fx::kBurstCentre), 10.0f);
    EXPECT_EQ(f32(fx::kBurstCentre + 4), 2.0f);
    EXPECT_EQ(f32(fx::kBurstCentre + 8), -4.0f);
    EXPECT_EQ(f32(fx::kBurstSpread), 3.0f);
    ASSERT_EQ(made.size(), 50u);
    struct Golden {
        unsigned i;
        uint32_t x, z, size;
    };
    // A particle takes three random values. For the first, x is 10 + (93/255 - 0.5) * 3 = 9.594, z
    // is -4 + (224/255 - 0.5) * 3 = -2.865 and the size is 47/255 * 0.25 = 0.046. Particle 49
    // confirms that the sequence stays in step to the end.
    for (const Golden& g : {Golden{0, 0x41198182, 0xC0375757, 0x3D3CBCBD}, Golden{1, 0x41273F3F, 0xC096C6C7, 0x3E36B6B7},
                            Golden{49, 0x41101818, 0xC0660606, 0x3E0D8D8E}}) {
        const Particle& p = made[g.i];
        EXPECT_EQ(b(p.f12), g.x) << g.i;
        // The height is not scattered: the particles all start at the centre's y.
        EXPECT_EQ(p.f14, 2.0f) << g.i;
        EXPECT_EQ(p.a[2], g.z) << g.i;
        EXPECT_EQ(p.a[3], b(1.0f)) << g.i;
        EXPECT_EQ(p.stack[0], b(1.0f));
        EXPECT_EQ(p.stack[1], b(1.0f));
        EXPECT_EQ(p.stack[2], b(1.0f));
        EXPECT_EQ(p.stack[3], g.size) << g.i;
        EXPECT_EQ(p.stack[4], 90u);
    }
}

TEST_F(EffectServices, ArcHeightAndNineFloatBlendAgainstGoldenWords) {
    mem().f32(fx::kArcSpeed, 1.6f).f32(fx::kArcGravity, 0.128f);
    // Height is speed * t - gravity * t² / 2: at 7 it is 11.2 - 3.136 = 8.064, and at 25 it is 40
    // - 40, exactly 0.
    const std::pair<uint32_t, uint32_t> arcs[] = {{0, 0x00000000}, {7, 0x41010624}, {25, 0x00000000}};
    for (const auto& [t, want] : arcs) {
        run(v::arc_height, t);
        EXPECT_EQ(b(ctx().f0.fl), want) << "t " << t;
    }
    constexpr uint32_t A = 0x80651000, B = 0x80651100, Out = 0x80651200;
    // Ten floats go into each source and nine are to be blended, so a tenth would overwrite the
    // marker at Out + 36.
    for (uint32_t i = 0; i < 10; ++i)
        mem().f32(A + 4 * i, static_cast<float>(i) * 1.5f - 2.0f).f32(B + 4 * i, 10.0f - static_cast<float>(i) * 0.7f);
    mem().u32(Out + 36, 0xAAAAAAAA);
    run(v::lerp_nine_floats, Out, A, B, b(0.3f));
    // The blend is a + (b - a) * 0.3: the first is -2 + 12 * 0.3 = 1.6. Its golden word is one
    // unit above the nearest float to 1.6, so rearranging the arithmetic can break the match.
    const uint32_t golden[9] = {0x3FCCCCCE, 0x401C28F6, 0x4051EB86, 0x4083D70A, 0x409EB852,
                                0x40B9999A, 0x40D47AE1, 0x40EF5C29, 0x41051EB8};
    for (uint32_t i = 0; i < 9; ++i) EXPECT_EQ(mem().u32(Out + 4 * i), golden[i]) << i;
    EXPECT_EQ(mem().u32(Out + 36), 0xAAAAAAAAu) << "nine floats, no more";
}

TEST_F(EffectServices, TrackedSetsResetAndStopOnlyGivenIndices) {
    for (uint32_t i = 0; i < 32; ++i) mem().u32(fx::kTrackedFlagsA + 4 * i, 1).u32(fx::kTrackedFlagsB + 4 * i, 1);
    // The two counts differ on purpose: index 4 is refused for the second set, but would pass if
    // its stop looked at the first set's 9.
    mem().u32(fx::kTrackedCountA, 9).u32(fx::kTrackedCountB, 4);
    struct Case {
        uint32_t routine, flags, index, result;
    };
    // 0xFFFFFFFF is -1 when read as signed and so below the count; the stop has to refuse it all
    // the same.
    const Case cases[] = {
        {v::tracked_effect_a_stop, fx::kTrackedFlagsA, 3, 1},  {v::tracked_effect_a_stop, fx::kTrackedFlagsA, 9, 0},
        {v::tracked_effect_a_stop, fx::kTrackedFlagsA, 0xFFFFFFFF, 0},
        {v::tracked_effect_b_stop, fx::kTrackedFlagsB, 3, 1},  {v::tracked_effect_b_stop, fx::kTrackedFlagsB, 4, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.routine, c.index), c.result) << std::hex << c.routine << " " << c.index;
        // The flag is read back for indexes inside the set; 0xFFFFFFFF has no flag to look at. A
        // refused stop must leave its flag at 1.
        if (c.index < 32) {
            EXPECT_EQ(mem().u32(c.flags + 4 * c.index), c.result ? 0u : 1u);
        }
    }
    // With the count at 40 the count check alone would let 32 through.
    mem().u32(fx::kTrackedCountA, 40);
    EXPECT_EQ(run(v::tracked_effect_a_stop, 32), 0u) << "32 and above are refused whatever the count";
    EXPECT_EQ(mem().u32(fx::kTrackedFlagsA + 4 * 31), 1u);
    run(v::tracked_effects_a_reset);
    for (uint32_t i = 0; i < 32; ++i) EXPECT_EQ(mem().u32(fx::kTrackedFlagsA + 4 * i), 0u);
    EXPECT_EQ(mem().u32(fx::kTrackedCountA), 0u);
    EXPECT_EQ(mem().u32(fx::kTrackedFlagsB + 4 * 5), 1u) << "the other set keeps its flags";
}

TEST_F(EffectServices, FallTimerStartsTestsAndMeasuresOnActorTimerThreeEightThousand) {
    Fake& start = neighbour(v::actor_timer_start);
    run(v::fall_timer_start);
    ASSERT_EQ(start.count(), 1u);
    EXPECT_EQ(start.calls()[0].a[0], 3u);
    EXPECT_EQ(start.calls()[0].a[1], 8000u);
    EXPECT_EQ(mem().u32(fx::kFallMarker), 0xFC84u);
    EXPECT_EQ(run(v::fall_timer_active), 1u);
    // The active test compares the whole marker: one more than 0xFC84 already counts as not
    // running.
    mem().u32(fx::kFallMarker, 0xFC85);
    EXPECT_EQ(run(v::fall_timer_active), 0u);

    // 2.5 s elapsed: t stored, k t t written, the answer of the 5 s test returned.
    Fake& elapsed = neighbour(v::actor_timer_elapsed_us, [](uint8_t*, vuderu_context* c) {
        // The elapsed time is a 64-bit value in two registers, high word in r2 and low word in r3,
        // here 2,500,000 microseconds.
        c->r2 = 0;
        c->r3 = 2500000;
    });
    Fake& passed = neighbour(v::actor_timer_passed, 1);
    mem().f32(fx::kFallFactor, 4.0f);
    constexpr uint32_t kOut = 0x80652000;
    EXPECT_EQ(run(v::fall_timer_distance, kOut), 1u);
    EXPECT_EQ(f32(fx::kFallSeconds), 2.5f);
    // Factor times seconds squared: 4 * 2.5 * 2.5 = 25.
    EXPECT_EQ(f32(kOut), 25.0f);
    ASSERT_EQ(elapsed.count(), 1u);
    EXPECT_EQ(elapsed.calls()[0].a[0], 3u);
    EXPECT_EQ(elapsed.calls()[0].a[1], 8000u);
    ASSERT_EQ(passed.count(), 1u);
    EXPECT_EQ(passed.calls()[0].a[0], 3u);
    EXPECT_EQ(passed.calls()[0].a[1], 8000u);
    EXPECT_EQ(passed.calls()[0].a[2], b(5.0f));
}

}  // namespace library_effect_services_test
