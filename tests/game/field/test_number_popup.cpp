// The number pop-up: its delay, the digits at x 200 or 120, 20 still frames,
// then the throw along the parabola against the MIPS oracle
// (field_screens_oracle.c: gravity 0.75, or 1.5 with the upward throw of
// selector 3; scale 1 - 0.03 c in double), the fade by 12, and the end.
#include "tests/game/field/field_screens_fixture.h"

namespace number_popup_test {

using namespace gametest;

// y on the right side (selector 0, selector 3), on the left (0, 3), scale bits; c = 1..20.
struct Throw {
    // The heights follow 100 plus or minus the fall, cut toward zero. For selector 0 the fall is
    // 0.375 c squared: at c = 1 this gives 100.375 and 99.625, stored as 100 and 99. For selector
    // 3 it is 0.75 c squared minus 10 c: at c = 1 that is -9.25, so 90 and 109.
    int right0, right3, left0, left3;
    // Kept as float bits so that the comparison is exact: 0.97 at c = 1 down to 0.4 at c = 20.
    uint32_t scale;
};
constexpr Throw kThrow[20] = {
    {100, 90, 99, 109, 0x3F7851EC},  {101, 83, 98, 117, 0x3F70A3D7},  {103, 76, 96, 123, 0x3F68F5C3},
    {106, 72, 94, 128, 0x3F6147AE},  {109, 68, 90, 131, 0x3F59999A},  {113, 67, 86, 133, 0x3F51EB85},
    {118, 66, 81, 133, 0x3F4A3D71},  {124, 68, 76, 132, 0x3F428F5C},  {130, 70, 69, 129, 0x3F3AE148},
    {137, 75, 62, 125, 0x3F333333},  {145, 80, 54, 119, 0x3F2B851F},  {154, 88, 46, 112, 0x3F23D70A},
    {163, 96, 36, 103, 0x3F1C28F6},  {173, 107, 26, 93, 0x3F147AE1}, {184, 118, 15, 81, 0x3F0CCCCD},
    {196, 132, 4, 68, 0x3F051EB8},   {208, 146, -8, 53, 0x3EFAE148}, {221, 163, -21, 37, 0x3EEB851F},
    {235, 180, -35, 19, 0x3EDC28F6}, {250, 200, -50, 0, 0x3ECCCCCD},
};

class NumberPopup : public FieldScreensTest {
protected:
    NumberPopup() {
        stand_in_screen_parts();
        plant_image_sets();
        // The routines read their constants from these addresses as doubles, so they have to be
        // planted before the first throw.
        put_f64(mem(), 0x80219340, 0.75);
        put_f64(mem(), 0x80219348, 1.5);
        put_f64(mem(), 0x80219350, 0.03);
    }
    // Side 0 is the left and any other value used here the right. The fields are written after
    // creation and must be in place before the first step, which already looks at the delay.
    uint32_t popup(int16_t number, uint8_t side, uint8_t selector, uint8_t delay) {
        const uint32_t o = run(game::vram::object_create_child, parents.area,
                               object_template(7, 0x504F5055, 0x100, 0, fv::number_popup_wait_state));
        mem().u16(o + 0x94, static_cast<uint16_t>(number)).u8(o + 0x96, side).u8(o + 0x97, selector).u8(o + 0x98, delay);
        return o;
    }
    int16_t x(uint32_t o, uint32_t k) { return static_cast<int16_t>(mem().u16(compact(o, k))); }
    // The coordinate has to be read as signed, since on the left side y falls below zero, down to
    // -50 at c = 20.
    int16_t y(uint32_t o, uint32_t k) { return static_cast<int16_t>(mem().u16(compact(o, k) + 2)); }
};

TEST_F(NumberPopup, ASevenOnTheRightHoldsThenFliesRightFadingAndGoes) {
    const uint32_t o = popup(7, 1, 0, 0);
    step(o);
    EXPECT_EQ(part_count(o), 1u) << "no delay: the digit on the first frame";
    EXPECT_EQ(state(o), fv::number_popup_motion_state);
    // A delay of 0 leaves the byte at 255, the value one below 0 in eight bits.
    EXPECT_EQ(mem().u8(o + 0x98), 255u);
    EXPECT_EQ(mem().u16(o + 0xA4), 200u);
    EXPECT_EQ(mem().u16(o + 0xA6), 100u);
    for (int still = 0; still < 20; ++still) {
        step(o);
        EXPECT_EQ(x(o, 0), 200) << "still " << still;
    }
    for (int c = 1; c <= 20; ++c) {
        SCOPED_TRACE(c);
        step(o);
        EXPECT_EQ(x(o, 0), 200 + 6 * c);
        EXPECT_EQ(y(o, 0), kThrow[c - 1].right0);
        // The fade does not reach zero: 255 - 12 * 20 leaves 15, and the object goes on the
        // following step.
        EXPECT_EQ(mem().u8(compact(o, 0) + 0x0B), static_cast<uint8_t>(255 - 12 * c));
        EXPECT_EQ(mem().u32(compact(o, 0) + 0x34), kThrow[c - 1].scale);
        EXPECT_EQ(mem().u32(compact(o, 0) + 0x38), kThrow[c - 1].scale);
    }
    EXPECT_EQ(mem().u8(compact(o, 0) + 0x0B), 15u);
    EXPECT_TRUE(alive(o));
    step(o);
    EXPECT_FALSE(alive(o)) << "gone at counter 20";
}

TEST_F(NumberPopup, SelectorThreeThrowsUpwardAndThreeDigitsKeepTheirSpacing) {
    for (uint8_t side : {0, 1}) {
        const uint32_t o = popup(305, side, 3, 2);
        // The first two steps use up the delay and the third makes the digits.
        step(o);
        step(o);
        EXPECT_EQ(part_count(o), 0u) << "a delay of 2";
        step(o);
        ASSERT_EQ(part_count(o), 3u);
        EXPECT_EQ(mem().u8(o + 0x90), 3u);
        for (int still = 0; still < 20; ++still) step(o);
        const int x0 = side ? 200 : 120;
        for (int c = 1; c <= 20; ++c) {
            step(o);
            for (uint32_t k = 0; k < 3; ++k) {
                // The last digit stands at the start x and the others 12 apart to its left: for k
                // = 0, u is 3 and the offset is -36 + 12 = -24. On the right at c = 1 the three
                // are therefore at 182, 194 and 206.
                const int u = 3 - static_cast<int>(k);
                EXPECT_EQ(x(o, k), x0 - 12 * u + 12 + (side ? 6 : -6) * c) << c << " " << k;
                EXPECT_EQ(y(o, k), side ? kThrow[c - 1].right3 : kThrow[c - 1].left3) << c;
            }
        }
        run(game::vram::object_destroy, o);
    }
    const uint32_t left = popup(4, 0, 1, 0);
    // One step makes the digit, twenty hold it still, and the 22nd is the first of the throw: 120
    // - 6 = 114.
    for (int f = 0; f < 22; ++f) step(left);
    EXPECT_EQ(x(left, 0), 114);
    EXPECT_EQ(y(left, 0), kThrow[0].left0) << "other selectors: no upward throw, the first gravity";
}

TEST_F(NumberPopup, DigitsThatWereNeverMadeAreSkipped) {
    refuse_parts = true;
    const uint32_t o = popup(42, 1, 0, 0);
    // The 41 steps are one for the digits, 20 still and 20 of the throw. The object keeps its
    // timing though it has no parts, and the 42nd step ends it.
    for (int f = 0; f < 41; ++f) step(o);
    EXPECT_EQ(mem().u8(o + 0x90), 2u) << "the digits asked for";
    EXPECT_EQ(part_count(o), 0u);
    step(o);
    EXPECT_FALSE(alive(o));
}

}  // namespace number_popup_test
