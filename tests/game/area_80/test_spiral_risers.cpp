// Area 80 with code file 21 in the slot: the spiral risers, made by the
// object pass from their template, build three hidden parts sized by the
// placement's byte, show them on flag 421, rise at a tenth, fifteenth and
// twentieth of the rate byte while swinging by the sine and cosine of the
// first part's truncated height, and end once the first part reaches -400.0.
#include <cmath>

#include "game/vram/core.h"
#include "tests/game/area_80/area_80_fixture.h"

namespace file21_spirals_test {

using namespace gametest::area_modules;  // NOLINT

// Fixture for the risers: the constructor plants the module's doubles before the image is used,
// SetUp replaces the sine and cosine, and risers() places one object whose parameter bytes each
// test picks.
class File21Spirals : public File21Test {
protected:
    static constexpr uint32_t kSetup = 0x80243A2C;
    static constexpr double kK = 0.75;
    File21Spirals() {
        // The first three doubles divide the parts' middle scale, one per part, and are all
        // different so that a mixed-up divisor shows; the fourth multiplies the swing.
        image_f64(0x802570D8, 2.0);
        image_f64(0x802570E0, 3.0);
        image_f64(0x802570E8, 7.0);
        image_f64(0x802570F0, kK);
    }
    void SetUp() override {
        File21Test::SetUp();
        // A faithful stand-in: the sine and cosine of a (8192 a turn).
        const auto trig = [](bool cosine) {
            return [cosine](uint8_t*, vuderu_context* c) {
                // The low half of r4 is read as signed, so a height of -410 gives -410 / 8192 of a
                // turn, about -0.314 radians.
                const double t = static_cast<int16_t>(c->r4 & 0xFFFF) * (2.0 * 3.14159265358979 / 8192.0);
                c->f0.fl = static_cast<float>(cosine ? std::cos(t) : std::sin(t));
            };
        };
        sines = &fake(vram::angle_sin).does(trig(false));
        fake(vram::angle_cos).does(trig(true));
    }
    // Rate byte r, size byte s, at tenths y.
    uint32_t risers(uint8_t r, uint8_t s, int16_t y10) {
        // The rate sits in the top byte of the last word and the size in the byte below. Positions
        // are in tenths: 100, y10 -4200 and -50 become 10.0, -420.0 and -5.0.
        return make(0, kSetup, 0, 100, y10, -50, 1282, (uint32_t{r} << 24) | (uint32_t{s} << 16));
    }
    uint8_t visible(uint32_t o, uint32_t i) { return mem().u8(part(o, i) + 0x22); }
    Fake* sines{};
};

TEST_F(File21Spirals, TheyAreBuiltHiddenAndSizedByThePlacementsByte) {
    const uint32_t o = risers(20, 50, -4200);
    frame();
    ASSERT_EQ(state(o), a80::file21_spiral_rise_wait);
    // A size byte of 50 gives 0.25, so the middle scales are 0.125, 0.0833 and 0.0357. The
    // division stays in double and is narrowed once, because the comparison is exact.
    const double size = 50 / 200.0;
    const double div[3] = {2.0, 3.0, 7.0};
    const float off[3][3] = {{0, 0, 0}, {3, -3, 3}, {-3, -6, -3}};
    for (uint32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const uint32_t c = compact(o, i);
        ASSERT_NE(c, 0u);
        EXPECT_EQ(visible(o, i), 0u);
        EXPECT_EQ(fx(c + 0x18), static_cast<float>(size));
        EXPECT_EQ(fx(c + 0x1C), static_cast<float>(size / div[i]));
        EXPECT_EQ(fx(c + 0x20), static_cast<float>(size));
        EXPECT_EQ(fx(c + 4), 10.0f + off[i][0]);
        EXPECT_EQ(fx(c + 8), -420.0f + off[i][1]);
        EXPECT_EQ(fx(c + 12), -5.0f + off[i][2]);
        EXPECT_EQ(mem().u32(c + 0x30), 0x80250F40u | 0x40000000u);
        EXPECT_EQ(mem().u32(c + 0x48), 0xFFFFFF55u);
        EXPECT_NE(mem().u32(c + 0x24) & 0x60300, 0u);
        EXPECT_EQ(mem().u32(part(o, i) + 0x24), 0x80000500u);
    }
    EXPECT_EQ(entries->count(), 3u);
    EXPECT_EQ(entries->calls()[2].a[3], 2u) << "kind 1282's entry 6 into each part";
    // With flag 421 clear, further frames must leave the object waiting.
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(state(o), a80::file21_spiral_rise_wait);
}

TEST_F(File21Spirals, OnFlag421TheyRiseOnTheSpiralAndEndAtMinus400) {
    const uint32_t o = risers(30, 40, -4100);
    frame();
    set_flag(421);
    frame();
    ASSERT_EQ(state(o), a80::file21_spiral_rise_move);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(visible(o, i), 1u);
    float p[3][3];
    for (uint32_t i = 0; i < 3; ++i)
        for (uint32_t k = 0; k < 3; ++k) p[i][k] = fx(compact(o, i) + 4 + 4 * k);
    // A rate of 30 therefore lifts the parts by 3.0, 2.0 and 1.5 a frame.
    const double rates[3] = {10.0, 15.0, 20.0};
    uint32_t frames = 0;
    // The limit of 20 keeps a riser that never ends from hanging the test.
    while (frames < 20) {
        frame();
        ++frames;
        for (uint32_t i = 0; i < 3; ++i) {
            // Height comes before swing: the angle uses the first part's height after this frame's
            // rise, and parts 1 and 2 use that same new height.
            p[i][1] = static_cast<float>(static_cast<double>(p[i][1]) + 30 / rates[i]);
            const auto a = static_cast<int16_t>(std::trunc(p[0][1]));
            const double t = a * (2.0 * 3.14159265358979 / 8192.0);
            // The sine is narrowed to float before the multiplication in double; another rounding
            // order could break the exact comparison.
            p[i][0] = static_cast<float>(static_cast<float>(std::sin(t)) * kK + p[i][0]);
            p[i][2] = static_cast<float>(static_cast<float>(std::cos(t)) * kK + p[i][2]);
            for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(fx(compact(o, i) + 4 + 4 * k), p[i][k]) << frames << " " << i << " " << k;
        }
        if (state(o) == a80::file21_object_remove) break;
    }
    // From -410.0 at 3.0 a frame: -401.0 after 3 frames, -398.0 after the 4th.
    EXPECT_EQ(frames, 4u);
    EXPECT_EQ(state(o), a80::file21_object_remove);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(visible(o, i), 0u);
    frame();
    EXPECT_FALSE(under(area, o)) << "destroyed";
}

TEST_F(File21Spirals, WithFlag421SetBeforeTheirFilesTheyAreBuiltHiddenAndGoneTheNextFrame) {
    // The first query answers 0 and later ones 1, so the first frame builds no part.
    resources->returns({0, 1});
    set_flag(421);
    const uint32_t o = risers(30, 40, -4100);
    frame();
    EXPECT_EQ(mem().u32(o + 0x24), 0u);
    frame();
    EXPECT_EQ(state(o), a80::file21_object_remove);
    EXPECT_EQ(visible(o, 0), 0u);
    frame();
    EXPECT_FALSE(under(area, o)) << "destroyed";
}

TEST_F(File21Spirals, ARateOf0DriftsInAStraightLineAndNeverEnds) {
    const uint32_t o = risers(0, 40, -4100);
    frame();
    set_flag(421);
    frame();
    const float x0 = fx(compact(o, 0) + 4);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(state(o), a80::file21_spiral_rise_move);
    EXPECT_EQ(fx(compact(o, 0) + 8), -410.0f);
    // The height stays at -410.0, so the angle repeats and x gains the same step each frame, about
    // -0.309 * 0.75 = -0.232.
    const uint32_t a = sines->calls().back().a[0];
    EXPECT_EQ(static_cast<int16_t>(a), -410);
    EXPECT_NE(fx(compact(o, 0) + 4), x0);
}

}  // namespace file21_spirals_test
