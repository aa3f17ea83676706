// RDP pixels and depth values as float colours, the packing back with its
// rounding, and the JSON forms of vectors and RDP records.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "renderer/textures/json_forms.h"
#include "renderer/textures/pixel_conversions.h"

namespace {

// One packed pixel and the floats it must unpack to. They are compared with EXPECT_EQ, without a
// tolerance, so the fractions are written as float divisions by 255.0f and not as rounded
// decimals.
struct ColorCase {
    uint32_t word;
    float r, g, b, a;
};

// Red is the top byte and alpha the lowest. 0x01020304 has a different value in each byte, so two
// swapped channels fail; 0xFF0080FE splits into 255, 0, 128 and 254.
TEST(PixelConversions, RGBA32TakesEachByteOverTwoHundredFiftyFive) {
    const ColorCase cases[] = {
        {0x00000000u, 0, 0, 0, 0},
        {0xFFFFFFFFu, 1, 1, 1, 1},
        {0xFF0080FEu, 1, 0, 128 / 255.0f, 254 / 255.0f},
        {0x01020304u, 1 / 255.0f, 2 / 255.0f, 3 / 255.0f, 4 / 255.0f},
    };
    for (const ColorCase& c : cases) {
        const VE64::float4 v = VE64::unpackRGBA32(c.word);
        const rhi::RenderColor color = VE64::renderColor(v);
        EXPECT_EQ(color.r, c.r) << std::hex << c.word;
        EXPECT_EQ(color.g, c.g) << std::hex << c.word;
        EXPECT_EQ(color.b, c.b) << std::hex << c.word;
        EXPECT_EQ(color.a, c.a) << std::hex << c.word;
    }
}

// Red is bits 15 to 11, green 10 to 6, blue 5 to 1 and alpha bit 0. A five-bit v becomes (v << 3)
// | (v >> 2), so 31 gives 248 + 7 = 255 and full intensity reaches exactly 1, which a plain shift
// by 3 would miss.
TEST(PixelConversions, RGBA16WidensFiveBitsByRepeatingTheirTop) {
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
        // The cast drops the upper 16 bits before the call: 0xABCD0001 arrives as 0x0001, black
        // with alpha set.
        const rhi::RenderColor color = VE64::renderColor(VE64::unpackRGBA16(uint16_t(c.word)));
        EXPECT_EQ(color.r, c.r) << std::hex << c.word;
        EXPECT_EQ(color.g, c.g) << std::hex << c.word;
        EXPECT_EQ(color.b, c.b) << std::hex << c.word;
        EXPECT_EQ(color.a, c.a) << std::hex << c.word;
    }
}

// The top three bits are the exponent e, the next eleven the mantissa m. The expansion is (m <<
// max(6 - e, 0)) + 0x40000 - (0x40000 >> e). For 0x2004, e = 1 and m = 1 give 32 + 0x20000.
TEST(PixelConversions, DepthFillExpandsTheExponentAndMantissa) {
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
        EXPECT_EQ(VE64::decodeDepth16(c.fill), static_cast<float>(c.expanded) / 262143.0f)
            << std::hex << c.fill;
    }
    EXPECT_EQ(VE64::decodeDepth16(0xFFFC), 1.0f);
}

// A component is clamped to 0..1, scaled by 255 and rounded to a byte; the 16-bit results match
// the top five bits of those colour bytes. In the third row 127 >> 3 = 15 and 128 >> 3 = 16 give
// 0x7800 + 0x0400 = 0x7C00.
TEST(PixelConversions, PackingRoundsAHalfDownAndClampsFirst) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        VE64::float4 color;
        uint32_t rgba32;
        uint16_t rgba16;
    } const cases[] = {
        {{1, 0, 0, 1}, 0xFF0000FFu, 0xF801},
        {{2.0f, -1.0f, 0, 0}, 0xFF000000u, 0xF800},      // clamped to 255 and 0
        {{0.5f, 0.502f, 0, 0}, 0x7F800000u, 0x7C00},      // 127.5 rounds down; 128.01 to 128
        {{1, 1, 1, 0}, 0xFFFFFF00u, 0xFFFE},
        {{1, 1, 1, 0.001f}, 0xFFFFFF00u, 0xFFFE},         // alpha rounds to 0: bit 0 clear
        {{1, 1, 1, 0.003f}, 0xFFFFFF01u, 0xFFFF},         // alpha rounds to 1: bit 0 set
        {{nan, inf, -inf, nan}, 0x00FF0000u, 0x07C0},     // NaN gives 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VE64::packRGBA32(c.color), c.rgba32) << c.color.x << " " << c.color.y << " " << c.color.w;
        EXPECT_EQ(VE64::packRGBA16(c.color), c.rgba16) << c.color.x << " " << c.color.y << " " << c.color.w;
    }
    // Every 8-bit value survives a round trip through its float.
    for (uint32_t v = 0; v < 256; ++v) EXPECT_EQ(VE64::packComponent(float(v) / 255.0f), v);
}

// The values used have exact binary forms, so widening from float to the library's double keeps
// the text short; 0.1f would print a long tail of digits.
TEST(JsonForms, VectorsAreArraysOfNumbers) {
    const nlohmann::json three = VE64::float3{0.5f, 1.0f, 2.0f};
    EXPECT_EQ(three.dump(), "[0.5,1.0,2.0]");
    EXPECT_EQ(three.get<VE64::float3>(), (VE64::float3{0.5f, 1.0f, 2.0f}));
    const nlohmann::json four = VE64::float4{1, 2, 3, 4};
    EXPECT_EQ(four.dump(), "[1.0,2.0,3.0,4.0]");
    // Numbers of any kind and booleans; further elements are not read.
    EXPECT_EQ(nlohmann::json::parse("[1, true, -2.5, 7, 9]").get<VE64::float4>(), (VE64::float4{1, 1, -2.5f, 7}));

    struct Case {
        const char* text;
        const char* error;
    } const errors[] = {
        {R"({"x": 1})", "cannot use at() with object"},
        {"[1, 2]", "array index 2 is out of range"},
        {R"([1, "2", 3])", "type must be number, but is string"},
    };
    for (const Case& c : errors) {
        try {
            (void)nlohmann::json::parse(c.text).get<VE64::float3>();
            ADD_FAILURE() << c.text << " was read";
        } catch (const nlohmann::json::exception& e) {
            // A substring is searched for because the library puts a prefix with the exception's
            // name and number before its message.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

// The values of line, tmem and lrt are above 255, so a round trip that squeezed them into eight
// bits would lose them.
TEST(JsonForms, RecordsRoundTripAndCutMembersToTheirWidth) {
    VE64::TileDescriptor tile;
    tile.fmt = 2;
    tile.siz = 1;
    tile.line = 513;
    tile.tmem = 256;
    tile.palette = 7;
    tile.cms = 2;
    tile.cmt = 1;
    tile.masks = 5;
    tile.maskt = 6;
    tile.shifts = 11;
    tile.shiftt = 15;
    tile.uls = 4;
    tile.ult = 8;
    tile.lrs = 124;
    tile.lrt = 4092;
    const nlohmann::json j = tile;
    EXPECT_EQ(j.size(), 15u);
    EXPECT_EQ(j.get<VE64::TileDescriptor>(), tile);
    // 70000 - 65536 = 4464: a number too large for the 16-bit field wraps instead of throwing or
    // stopping at the maximum. In the same way fmt becomes 258 - 256 = 2.
    EXPECT_EQ(nlohmann::json::parse(R"({"line": 70000, "fmt": 258})").get<VE64::TileDescriptor>().line, 4464);
    const VE64::TileDescriptor partial = nlohmann::json::parse(R"({"line": 70000, "fmt": 258})").get<VE64::TileDescriptor>();
    EXPECT_EQ(partial.fmt, 2) << "cut to eight bits";
    EXPECT_EQ(partial.lrt, 0) << "missing: 0";

    VE64::ImageDescriptor image{0x80260000u, 2, 1, 320};
    const nlohmann::json i = image;
    // The address has its top bit set and must come out as a positive decimal. The members print
    // in alphabetical order because the library's default object sorts its keys.
    EXPECT_EQ(i.dump(), R"({"address":2149974016,"fmt":2,"siz":1,"width":320})");
    EXPECT_EQ(i.get<VE64::ImageDescriptor>(), image);
    // An empty array is not taken for a record with its members missing: value() works on objects
    // and throws for other kinds.
    try {
        (void)nlohmann::json::array().get<VE64::ImageDescriptor>();
        ADD_FAILURE() << "an array was read";
    } catch (const nlohmann::json::exception& e) {
        EXPECT_NE(std::string(e.what()).find("cannot use value() with array"), std::string::npos) << e.what();
    }
}

}  // namespace
