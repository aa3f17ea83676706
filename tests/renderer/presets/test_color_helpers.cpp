// The fill colours and depth the GPU clears take from the RDP's fill words.
#include <gtest/gtest.h>

#include "renderer/presets/color_helpers.h"

namespace {

struct ColorCase {
    uint32_t word;
    float r, g, b, a;
};

TEST(ColorHelpers, RGBA8888TakesEachByteOverTwoHundredFiftyFive) {
    const ColorCase cases[] = {
        {0x00000000u, 0, 0, 0, 0},
        {0xFFFFFFFFu, 1, 1, 1, 1},
        {0xFF0080FEu, 1, 0, 128 / 255.0f, 254 / 255.0f},
        {0x01020304u, 1 / 255.0f, 2 / 255.0f, 3 / 255.0f, 4 / 255.0f},
    };
    for (const ColorCase& c : cases) {
        const rhi::RenderColor color = VE64::colorFromRGBA8888(c.word);
        EXPECT_EQ(color.r, c.r) << std::hex << c.word;
        EXPECT_EQ(color.g, c.g) << std::hex << c.word;
        EXPECT_EQ(color.b, c.b) << std::hex << c.word;
        EXPECT_EQ(color.a, c.a) << std::hex << c.word;
    }
}

TEST(ColorHelpers, RGBA5551WidensFiveBitsByRepeatingTheirTop) {
    const ColorCase cases[] = {
        {0x0000u, 0, 0, 0, 0},
        {0xFFFFu, 1, 1, 1, 1},
        {0xF801u, 1, 0, 0, 1},            // red 31, alpha set
        {0x0842u, 8 / 255.0f, 8 / 255.0f, 8 / 255.0f, 0},  // 1 of each: 00001 -> 00001000
        {0x8400u, 132 / 255.0f, 132 / 255.0f, 0, 0},       // 16: 10000 -> 10000100
        {0x003Eu, 0, 0, 1, 0},            // blue 31
        {0xABCD0001u, 0, 0, 0, 1},        // the high half is not read
    };
    for (const ColorCase& c : cases) {
        const rhi::RenderColor color = VE64::colorFromRGBA5551(c.word);
        EXPECT_EQ(color.r, c.r) << std::hex << c.word;
        EXPECT_EQ(color.g, c.g) << std::hex << c.word;
        EXPECT_EQ(color.b, c.b) << std::hex << c.word;
        EXPECT_EQ(color.a, c.a) << std::hex << c.word;
    }
}

TEST(ColorHelpers, DepthFillExpandsTheExponentAndMantissa) {
    struct DepthCase {
        uint16_t fill;
        uint32_t expanded;  // of 0x3FFFF
    } const cases[] = {
        {0x0000, 0},
        {0x0004, 1u << 6},                       // mantissa 1, exponent 0: shifted by 6
        {0x1FFC, 0x7FFu << 6},                   // exponent 0, largest mantissa
        {0x2000, 0x20000},                       // exponent 1: 0x40000 - 0x20000
        {0x2004, (1u << 5) + 0x20000},
        {0xC004, (1u << 0) + 0x40000 - 0x1000},  // exponent 6: no shift left
        {0xE000, 0x40000 - 0x800},               // exponent 7: a negative shift counts as 0
        {0xFFFC, 0x3FFFF},                       // the far plane
        {0xFFFF, 0x3FFFF},                       // the two low bits are not read
    };
    for (const DepthCase& c : cases) {
        EXPECT_EQ(VE64::depthFromFillColor(c.fill), static_cast<float>(c.expanded) / 262143.0f)
            << std::hex << c.fill;
    }
    EXPECT_EQ(VE64::depthFromFillColor(0xFFFC), 1.0f);
}

}  // namespace
