// The combiner's equations as the debugger prints them, and the alpha inputs'
// unified codes.
#include <gtest/gtest.h>

#include <cstdint>

#include "renderer/display_lists/modes/combiner_text.h"

namespace {

// Cycle 0's fields placed into the two words.
struct Selectors {
    // The colour slots A to D, then the alpha slots A to D, as raw selector values. The packing
    // below does not mask them, so a value must fit its field: 4 bits for a and b, 5 for c, 3 for
    // d and for the four alpha slots. A 16 in a would spill into the bit above its field.
    uint32_t a, b, c, d, aa, ab, ac, ad;
};
uint32_t low0(const Selectors& s) { return s.a << 20 | s.c << 15 | s.aa << 12 | s.ac << 9; }
// With b = 15 and d = 7 the colour part is 0xF0000000 | 0x38000.
uint32_t high0(const Selectors& s) { return s.b << 28 | s.d << 15 | s.ab << 12 | s.ad << 9; }
// Cycle 1's.
uint32_t low1(const Selectors& s) { return s.a << 5 | s.c; }
// Alpha A and C sit here, at bits 21 and 18, while cycle 0 keeps both in the low word; low1 is
// therefore left with the two colour selectors a and c alone.
uint32_t high1(const Selectors& s) { return s.b << 24 | s.d << 6 | s.aa << 21 | s.ab << 3 | s.ac << 18 | s.ad; }

TEST(CombinerText, EquationsNameEachSelectorWithItsRawValue) {
    struct Case {
        Selectors s;
        const char* color;
        const char* alpha;
    } const cases[] = {
        {{1, 15, 4, 7, 7, 7, 7, 4}, "(C_TEXEL0(1) - C_ZERO(15)) * C_SHADE(4) + C_ZERO(7)",
         "(A_ZERO(7) - A_ZERO(7)) * A_ZERO(7) + A_SHADE(4)"},
        {{6, 6, 15, 6, 0, 0, 0, 0}, "(C_ONE(6) - C_KEY_CENTER(6)) * C_K5(15) + C_ONE(6)",
         "(A_COMBINED(0) - A_COMBINED(0)) * A_LOD_FRACTION(0) + A_COMBINED(0)"},
        {{7, 7, 16, 5, 6, 1, 6, 2}, "(C_NOISE(7) - C_K4(7)) * C_ZERO(16) + C_ENVIRONMENT(5)",
         "(A_ONE(6) - A_TEXEL0(1)) * A_PRIM_LOD_FRAC(6) + A_TEXEL1(2)"},
        {{8, 9, 6, 0, 3, 4, 5, 5}, "(C_ZERO(8) - C_ZERO(9)) * C_KEY_SCALE(6) + C_COMBINED(0)",
         "(A_PRIMITIVE(3) - A_SHADE(4)) * A_ENVIRONMENT(5) + A_ENVIRONMENT(5)"},
        {{0, 0, 14, 0, 0, 0, 0, 0}, "(C_COMBINED(0) - C_COMBINED(0)) * C_PRIM_LOD_FRAC(14) + C_COMBINED(0)",
         "(A_COMBINED(0) - A_COMBINED(0)) * A_LOD_FRACTION(0) + A_COMBINED(0)"},
        {{0, 0, 31, 0, 0, 0, 0, 0}, "(C_COMBINED(0) - C_COMBINED(0)) * C_ZERO(31) + C_COMBINED(0)",
         "(A_COMBINED(0) - A_COMBINED(0)) * A_LOD_FRACTION(0) + A_COMBINED(0)"},
    };
    // A raw value means different things in different slots: 6 is C_ONE in colour A and D,
    // C_KEY_CENTER in B and C_KEY_SCALE in C, so the number printed beside the name is what ties
    // the text back to the words.
    for (const Case& c : cases) {
        EXPECT_EQ(VE64::colorCombinerEquation(low0(c.s), high0(c.s), 0), c.color);
        EXPECT_EQ(VE64::alphaCombinerEquation(low0(c.s), high0(c.s), 0), c.alpha);
        // The same selectors in the second cycle's fields; any cycle but 0 reads them.
        EXPECT_EQ(VE64::colorCombinerEquation(low1(c.s), high1(c.s), 1), c.color);
        EXPECT_EQ(VE64::alphaCombinerEquation(low1(c.s), high1(c.s), 7), c.alpha);
    }
    // One pair of words: each cycle reads its own fields.
    const Selectors first{1, 15, 4, 7, 7, 7, 7, 4}, second{3, 2, 5, 1, 1, 2, 3, 4};
    // The fields of the two cycles share no bits, so both packings can be ORed into one pair.
    // Reading with the wrong cycle's shifts would give the other equation.
    const uint32_t l = low0(first) | low1(second), h = high0(first) | high1(second);
    EXPECT_EQ(VE64::colorCombinerEquation(l, h, 0), "(C_TEXEL0(1) - C_ZERO(15)) * C_SHADE(4) + C_ZERO(7)");
    EXPECT_EQ(VE64::colorCombinerEquation(l, h, 1), "(C_PRIMITIVE(3) - C_TEXEL1(2)) * C_ENVIRONMENT(5) + C_TEXEL0(1)");
    EXPECT_EQ(VE64::alphaCombinerEquation(l, h, 1), "(A_TEXEL0(1) - A_TEXEL1(2)) * A_PRIMITIVE(3) + A_SHADE(4)");
}

TEST(CombinerText, ColorInputNamesAndUnknownCodes) {
    EXPECT_EQ(VE64::colorInputName(0), "C_COMBINED");
    // These are unified codes, not a slot's raw value: 8 is C_COMBINED_ALPHA here, while a raw 8
    // in colour slot A prints as C_ZERO(8) above.
    EXPECT_EQ(VE64::colorInputName(8), "C_COMBINED_ALPHA");
    EXPECT_EQ(VE64::colorInputName(20), "C_ZERO");
    // 21 is the first code past the last named one, 20.
    EXPECT_EQ(VE64::colorInputName(21), "C_UNKNOWN");
    EXPECT_EQ(VE64::colorInputName(0xFFFFFFFFu), "C_UNKNOWN");
}

TEST(CombinerText, AlphaInputCodesByCycleAndSlot) {
    using VE64::AlphaInput;
    // The same raw 6 goes into A and C: it means One in the first and PrimLODFraction in the
    // second.
    const Selectors s{0, 0, 0, 0, 6, 0, 6, 7};
    const uint32_t l = low0(s), h = high0(s);
    EXPECT_EQ(VE64::alphaInputCode(l, h, 0, 0), AlphaInput::One);             // A 6
    EXPECT_EQ(VE64::alphaInputCode(l, h, 1, 0), AlphaInput::Combined);        // B 0
    EXPECT_EQ(VE64::alphaInputCode(l, h, 2, 0), AlphaInput::PrimLODFraction);  // C 6
    EXPECT_EQ(VE64::alphaInputCode(l, h, 3, 0), AlphaInput::Zero);            // D 7
    EXPECT_EQ(VE64::alphaInputCode(l, h, 4, 0), AlphaInput::Zero);            // no such slot
    // Raw 0 is the LOD fraction in slot C, though it is Combined in the other three slots.
    EXPECT_EQ(VE64::alphaInputCode(l, h, 2, 1), AlphaInput::LODFraction);     // cycle 1's C is 0
    // Cycle 1's alpha A and C come from the second word.
    const Selectors t{0, 0, 0, 0, 1, 2, 4, 5};
    EXPECT_EQ(VE64::alphaInputCode(0, high1(t), 0, 1), AlphaInput::Texel0);
    EXPECT_EQ(VE64::alphaInputCode(0, high1(t), 2, 1), AlphaInput::Shade);
    EXPECT_EQ(VE64::alphaInputCode(low1(t), 0, 0, 1), AlphaInput::Combined);
}

}  // namespace
