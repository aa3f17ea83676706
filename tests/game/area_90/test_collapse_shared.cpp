// What collapse scenes A and B share: the fall speed step, the wobble, the
// flash and pulse patterns (called at their addresses), the colour approach
// and the shake against MIPS goldens (oracle/collapse_oracle.c), and the piece
// step's wait, jitter and fall with each scene's shake end.
#include <bit>

#include "game/area_90/collapse.h"
#include "tests/game/area_90/area_90_fixture.h"

namespace collapse_shared_test {

using namespace gametest::area_modules;  // NOLINT
namespace cl = game::area_90::collapse;

// Pins the numbers behind a collapse one call at a time. The routines reached by address take
// floats in f12 and return them in f0, while the colour, shake and piece steps are called as C++
// functions. The piece tests lay out a scene's halfword timers and float speeds, indexed by piece,
// and read the heights at +8 of the object's gathered parts. Their expected heights build on the
// fall and wobble values pinned separately.
class CollapseShared : public Area90Test {
protected:
    static constexpr double kFallStep = -0.75;
    CollapseShared() {
        image_f64(0x80252620, kFallStep);
        image_template(tmpl(2), 0x50494543, a90::routine_empty_80240904);
    }
    float fall(float v) {
        ctx().f12.fl = v;
        run(a90::file22_fall_speed_step);
        return ctx().f0.fl;
    }
    // MIPS o32 argument order: the float base goes in f12 but still uses up the a0 slot, hence the
    // 0, and the amplitude, coming after an integer, travels in a2 as raw float bits.
    float wobble(float base, uint16_t t, float amplitude, uint16_t step) {
        ctx().f12.fl = base;
        run(a90::file22_wobble, 0, t, std::bit_cast<uint32_t>(amplitude), step);
        return ctx().f0.fl;
    }
    uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }
};

TEST_F(CollapseShared, TheFallSpeedStepsByTheModulesConstantAndNeverBelowMinus10) {
    EXPECT_EQ(fall(0.0f), -0.75f);
    EXPECT_EQ(fall(-9.5f), -10.0f);
    EXPECT_EQ(fall(-10.0f), -10.0f);
    EXPECT_EQ(fall(-20.0f), -10.0f);
    EXPECT_EQ(fall(1.0e6f), 999999.25f) << "no upper limit";
    EXPECT_EQ(fall(0.1f), static_cast<float>(static_cast<double>(0.1f) - 0.75)) << "the sum in double";
}

TEST_F(CollapseShared, TheWobbleAddsTheAmplitudeTimesTheSineOfTheLow16BitsOfTTimesStep) {
    EXPECT_EQ(wobble(5.0f, 0, 3.0f, 0x800), 5.0f) << "t 0";
    // A step of 0x800 is a quarter turn, so the values repeat every four t: 5 + 2, 5, 5 - 2, 5.
    const float quarter[] = {7.0f, 5.0f, 3.0f, 5.0f};  // sines 1, 0, -1, 0
    for (uint16_t t = 1; t <= 4; ++t) EXPECT_EQ(wobble(5.0f, t, 2.0f, 0x800), quarter[(t - 1) % 4]) << t;
    EXPECT_EQ(wobble(5.0f, 32, 2.0f, 0x800), 5.0f) << "t * step = 0x10000: angle 0";
    EXPECT_EQ(wobble(5.0f, 33, 2.0f, 0x800), 7.0f);
    // The MIPS build's sums for the sines of the game's table.
    EXPECT_EQ(bits(wobble(-652.0f, 533, 3.0f, 0x900)), 0xC4236AABu);
}

TEST_F(CollapseShared, TheFlashAndPulsePatternsRepeatEvery60Frames) {
    const auto on = [&](uint32_t vram, uint16_t t) { return run(vram, t) != 0; };
    std::string flash, pulse;
    for (uint16_t n = 0; n < 60; ++n) {
        flash += on(a90::file22_flash_phase, n) ? '1' : '0';
        pulse += on(a90::file22_pulse_phase, n) ? '1' : '0';
        EXPECT_EQ(on(a90::file22_flash_phase, n), on(a90::file22_flash_phase, static_cast<uint16_t>(n + 60 * 17)));
    }
    EXPECT_EQ(flash, "111111111111111111110000011111111110000000000000001111100000");
    EXPECT_EQ(pulse, "111001111100000000111001110000000000111100001111110000000000");
    EXPECT_TRUE(on(a90::file22_flash_phase, 60));
    EXPECT_FALSE(on(a90::file22_pulse_phase, 50));
    EXPECT_TRUE(on(a90::file22_pulse_phase, 829)) << "829 mod 60 = 49";
    EXPECT_TRUE(on(a90::file22_flash_phase, 150)) << "150 mod 60 = 30";
}

TEST_F(CollapseShared, TheColourApproachMatchesTheMipsBuild) {
    // Each step adds a quarter of the remaining gap, rounded down: 0 towards 255 gives 63, then
    // 192 / 4 = 48 gives 111. Downwards, -155 / 4 = -38.75 becomes -39, so 255 goes to 216.
    const struct {
        uint8_t from, to;
        std::vector<uint32_t> golden;
    } rows[] = {{0, 255, {63, 111, 147, 174, 194, 209, 220, 228, 234, 239, 243, 246}},
                {255, 100, {216, 187, 165, 148, 136, 127, 120, 115}},
                {150, 255, {176, 195, 210, 221, 229, 235}}};
    for (const auto& r : rows) {
        std::vector<uint32_t> got;
        uint8_t c = r.from;
        for (std::size_t i = 0; i < r.golden.size(); ++i) got.push_back(c = cl::approach(c, r.to));
        EXPECT_EQ(got, r.golden) << int(r.from) << " -> " << int(r.to);
    }
    // Rounding down treats the two directions differently: 3 / 4 is 0, so 252 stays, while -1 / 4
    // becomes -1 and closes the gap. Waiting for equality from below would never end.
    EXPECT_EQ(cl::approach(252, 255), 252u) << "from below it stops short";
    EXPECT_EQ(cl::approach(101, 100), 100u) << "from above it reaches the target";
    mem().u8(0x801BCB10, 0).u8(0x801BCB11, 200).u8(0x801BCB12, 100).u8(0x801BCB13, 9);
    cl::colour_approach(rdram(), cl::kRed);
    EXPECT_EQ(mem().u8(0x801BCB10), 63u);
    EXPECT_EQ(mem().u8(0x801BCB11), 175u);
    EXPECT_EQ(mem().u8(0x801BCB12), 100u);
    EXPECT_EQ(mem().u8(0x801BCB13), 9u);
}

TEST_F(CollapseShared, TheShakeStepFollowsTheResolutionAndTheShakeMatchesTheMipsBuild) {
    // The option is asked only in high resolution, so its two answers serve the second and third
    // calls: 1 gives 0x900, 0 gives 0x700.
    Fake& high = fake(vram::high_resolution_active).returns({0, 1, 1});
    Fake& option = fake(vram::high_resolution_option_clear).returns({1, 0});
    EXPECT_EQ(cl::shake_step(rdram(), &ctx()), 0x800u);
    EXPECT_EQ(option.count(), 0u);
    EXPECT_EQ(cl::shake_step(rdram(), &ctx()), 0x900u);
    EXPECT_EQ(cl::shake_step(rdram(), &ctx()), 0x700u);
    EXPECT_EQ(high.count(), 3u);
    // Scene B's shake at T 91..150: a = (T - 90) / 60.0 in double.
    const struct {
        uint16_t t, step;
        uint32_t a, eye, look;
    } rows[] = {{91, 0x900, 0x3C888889, 0xC4380098, 0xC42F2098},
                {120, 0x700, 0x3F000000, 0xC437E000, 0xC42F0000},
                {150, 0x900, 0x3F800000, 0xC437C4DF, 0xC42EE4DF}};
    for (const auto& r : rows) {
        const float a = static_cast<float>((r.t - 90) / 60.0);
        EXPECT_EQ(bits(a), r.a) << r.t;
        // At t 120, 120 * 0x700 = 0x34800, which lands on a quarter turn; with a = 0.5 the eye is
        // -735.5 and the look-at -700.
        EXPECT_EQ(bits(wobble(-736.0f, r.t, a, r.step)), r.eye) << r.t;
        EXPECT_EQ(bits(wobble(-700.5f, r.t, a, r.step)), r.look) << r.t;
    }
}

TEST_F(CollapseShared, APieceWaitsAtZeroJittersUntilTheShakeEndThenFalls) {
    const uint32_t o = object(2, a90::routine_empty_80240904, 4);
    const cl::Work& w = cl::kSceneA;
    const uint16_t timers[] = {0, 20, 160, 161};
    for (uint32_t i = 0; i < 4; ++i) {
        mem().u16(w.timers + 2 * i, timers[i]).f32(w.speeds + 4 * i, -1.0f);
        mem().f32(compact(o, i) + 8, 100.0f);
    }
    // Replaces the 160 from the table, so the first step covers 21 and 160 gets a step of its own
    // further down.
    mem().u16(w.timers + 2 * 2, 21);
    cl::piece_step(rdram(), &ctx(), o, am::kGatheredParts, w);
    EXPECT_EQ(mem().u16(w.timers), 0u) << "a timer of 0 never moves";
    EXPECT_EQ(fx(compact(o, 0) + 8), 100.0f);
    EXPECT_EQ(mem().u16(w.timers + 2), 21u);
    EXPECT_EQ(fx(compact(o, 1) + 8), 100.0f) << "1..20 only counts";
    EXPECT_EQ(mem().u16(w.timers + 4), 22u);
    EXPECT_EQ(fx(compact(o, 2) + 8), 101.0f) << "21: wobble(y, 1, 1.0, 0x800)";
    EXPECT_EQ(mem().u16(w.timers + 6), 162u);
    // The speed changes first and the new speed moves the piece: -1 - 0.75 = -1.75, then 100 -
    // 1.75 = 98.25.
    EXPECT_EQ(fx(w.speeds + 12), -1.75f);
    EXPECT_EQ(fx(compact(o, 3) + 8), 98.25f) << "161 falls";
    EXPECT_EQ(fx(w.speeds), -1.0f);
    // Timer 160 still jitters in scene A; in scene B (shake end 81) it falls.
    mem().u16(w.timers + 6, 160).f32(compact(o, 3) + 8, 50.0f);
    // The jitter's t is the timer before the step minus 20. Here 140 is a multiple of four, so the
    // height stays 50; a fall would have left 50 - 2.5 = 47.5.
    cl::piece_step(rdram(), &ctx(), o, am::kGatheredParts, w);
    EXPECT_EQ(mem().u16(w.timers + 6), 161u);
    EXPECT_EQ(fx(compact(o, 3) + 8), 50.0f) << "wobble(y, 140, 1.0, 0x800): angle 0";
}

TEST_F(CollapseShared, PiecesTheObjectLacksAreSkippedTheirTimersStillCount) {
    const uint32_t o = object(2, a90::routine_empty_80240904, 2);
    const cl::Work& w = cl::kSceneB;
    for (uint32_t i = 0; i < w.pieces; ++i) mem().u16(w.timers + 2 * i, 100).f32(w.speeds + 4 * i, 0.0f);
    mem().f32(compact(o, 1) + 8, 10.0f);
    cl::piece_step(rdram(), &ctx(), o, am::kGatheredParts, w);
    EXPECT_EQ(fx(compact(o, 1) + 8), 9.25f);
    for (uint32_t i = 0; i < w.pieces; ++i) EXPECT_EQ(mem().u16(w.timers + 2 * i), 101u) << i;
    // Offset 40 is the speed of piece 10, for which a two-part object has no part: the speed steps
    // along with the timer, and it is the height that is skipped.
    EXPECT_EQ(fx(w.speeds + 40), -0.75f);
}

}  // namespace collapse_shared_test
