// What a player sees of a draw's state, drawn on lavapipe and written back into
// RDRAM: which tile each texel comes from, an axis without a mask, a flat
// triangle's colour under each cull mode, a translucent draw blended once, every
// texel of a texture rectangle, and a depth image later drawn as colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/renderer/support/geometry_commands.h"
#include "tests/renderer/support/rdp_commands.h"
#include "tests/renderer/support/render_to_ram_fixture.h"

namespace {

using namespace rendertoram;

constexpr uint32_t kTwoCycle = 0x001000C0u;  // other mode H: two cycles, RGB dither off
constexpr uint32_t kTextureA = 0x30000, kTextureB = 0x34000;

// SetTile: format, pixel size, line (64-bit words) and TMEM word of tile `tile`,
// with its clamp/mirror modes and masks (shifts 0).
std::vector<uint32_t> setTileWords(uint32_t tile, uint32_t fmt, uint32_t siz, uint32_t line, uint32_t tmem,
                                   uint32_t cms = 0, uint32_t masks = 0, uint32_t cmt = 0, uint32_t maskt = 0) {
    return {0xF5000000u | fmt << 21 | siz << 19 | line << 9 | tmem,
            tile << 24 | cmt << 18 | maskt << 14 | cms << 8 | masks << 4};
}
// SetTileSize in whole texels, upper-left at 0.
std::vector<uint32_t> tileSizeWords(uint32_t tile, uint32_t lastS, uint32_t lastT) {
    return {0xF2000000u, tile << 24 | (lastS * 4) << 12 | lastT * 4};
}
// An RGBA16 image `width` x `height` at `address` loaded by LoadTile into TMEM
// word `tmem` through tile 7.
std::vector<uint32_t> loadRGBA16(uint32_t address, uint32_t width, uint32_t height, uint32_t tmem) {
    const uint32_t line = width * 2 / 8;
    std::vector<uint32_t> words = {0xFD100000u | (width - 1), address};
    for (uint32_t w : setTileWords(7, 0, 2, line, tmem)) words.push_back(w);
    words.push_back(0xF4000000u);
    words.push_back(7u << 24 | ((width - 1) * 4) << 12 | (height - 1) * 4);
    words.push_back(0xE7000000u);  // pipe sync
    words.push_back(0);
    return words;
}
// A texture rectangle from (x, y), `width` x `height` pixels, one texel a pixel
// from texel (0, 0) of `tile`.
std::vector<uint32_t> texelRectangle(uint32_t tile, uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
    return {0xE4000000u | ((x + width) * 4) << 12 | (y + height) * 4, tile << 24 | (x * 4) << 12 | y * 4, 0,
            0x04000400u};
}
void appendWords(std::vector<uint32_t>& list, const std::vector<uint32_t>& words) {
    list.insert(list.end(), words.begin(), words.end());
}
// A combiner word whose colour and alpha are one input in the first cycle (colour
// D / alpha D) and the first cycle's result in the second.
std::vector<uint32_t> firstCycleInput(uint32_t colour, uint32_t alpha) {
    // Colour A, B, C zero (15, 15, 31); alpha A, B, C zero (7, 7, 7).
    const uint32_t w0 = 0xFC000000u | 15u << 20 | 31u << 15 | 7u << 12 | 7u << 9 | 15u << 5 | 31u;
    const uint32_t w1 = 15u << 28 | 15u << 24 | 7u << 21 | 7u << 18 | colour << 15 | 7u << 12 | alpha << 9 |
                        0u << 6 | 7u << 3 | 0u;  // second cycle: combined colour and alpha
    return {w0, w1};
}
uint16_t uniformTexelA(uint32_t, uint32_t) { return 0xF801u; }  // red
uint16_t uniformTexelB(uint32_t, uint32_t) { return 0x07C1u; }  // green
uint16_t uniformTexelC(uint32_t, uint32_t) { return 0x003Fu; }  // blue

// Three 8 x 8 RGBA16 textures of one colour each in TMEM: red A at word 0, green
// B at word 64, blue C at word 128; tile 2 samples A, tile 3 B, tiles 1, 4 and
// the load tile 7 C, each wrapping at 8 texels both ways.
constexpr uint32_t kTextureC = kTextureA + 0x2000;
void appendTileLadder(std::vector<uint32_t>& list) {
    appendWords(list, loadRGBA16(kTextureA, 8, 8, 0));
    appendWords(list, loadRGBA16(kTextureB, 8, 8, 64));
    appendWords(list, loadRGBA16(kTextureC, 8, 8, 128));
    const uint32_t tmem[5] = {0, 128, 0, 64, 128};
    for (uint32_t tile : {1u, 2u, 3u, 4u}) {
        appendWords(list, setTileWords(tile, 0, 2, 2, tmem[tile], 0, 3, 0, 3));
        appendWords(list, tileSizeWords(tile, 7, 7));
    }
    appendWords(list, setTileWords(7, 0, 2, 2, 128));
}

class DrawStatePixels : public StateRenderToRAMRawLists {
protected:
    void plantUniformTextures() {
        plantTexture(kTextureA, 8, 8, &uniformTexelA);
        plantTexture(kTextureB, 8, 8, &uniformTexelB);
        plantTexture(kTextureC, 8, 8, &uniformTexelC);
    }
};

// A tile without a mask on one axis clamps there, whatever its mode says: 8
// texels of a 16 x 16 RGBA16 texture, drawn by a rectangle 16 texels long on that
// axis at one texel a pixel, repeat the eighth over the rectangle's second half.
// With the other axis clamped short of its mask (7 texels of 8) no fixed sampler
// fits and the raster program does the addressing itself; with it wrapping at its
// mask a fixed sampler does it. Both show the same picture, in S as in T.
TEST_F(DrawStatePixels, AnAxisWithoutAMaskRepeatsItsLastTexel) {
    plantTexture(kTextureA, 16, 16, &distinctTexel);
    struct Case {
        const char* name;
        bool inS;               // the axis without a mask
        uint32_t mode;          // its mode: 0 wrap, 1 mirror, 2 clamp
        bool otherClampsShort;  // the other axis: clamped at 7 texels of its mask, else wrapping at it
    };
    const Case cases[] = {
        {"S clamped, T clamped short: the program's own addressing", true, 2, true},
        {"S clamped, T wrapping: a fixed sampler", true, 2, false},
        {"S wrapping, T clamped short", true, 0, true},
        {"S mirrored, T clamped short", true, 1, true},
        {"S wrapping, T wrapping", true, 0, false},
        {"T clamped, S clamped short: the program's own addressing", false, 2, true},
        {"T clamped, S wrapping: a fixed sampler", false, 2, false},
        {"T wrapping, S clamped short", false, 0, true},
        {"T mirrored, S clamped short", false, 1, true},
        {"T wrapping, S wrapping", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t otherMode = c.otherClampsShort ? 2 : 0, otherLast = c.otherClampsShort ? 6 : 7;
        const uint32_t cms = c.inS ? c.mode : otherMode, masks = c.inS ? 0 : 3;
        const uint32_t cmt = c.inS ? otherMode : c.mode, maskt = c.inS ? 3 : 0;
        const uint32_t width = c.inS ? 16 : 8, height = c.inS ? 8 : 16;
        std::vector<uint32_t> list = blackImage(kImageA);
        append(list, {0xEF000000u | kOneCycleNoDither, 0, cvtest::kSingleInputCombineW0, cvtest::kTexel0CombineW1});
        appendWords(list, loadRGBA16(kTextureA, 16, 16, 0));
        appendWords(list, setTileWords(0, 0, 2, 4, 0, cms, masks, cmt, maskt));
        appendWords(list, tileSizeWords(0, c.inS ? 7 : otherLast, c.inS ? otherLast : 7));
        appendWords(list, texelRectangle(0, 16, 32, width, height));
        append(list, {cvtest::kFullSyncW0, 0});
        runRaw(list);
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < width; ++x) {
                const uint32_t s = c.inS ? std::min(x, 7u) : std::min(x, otherLast);
                const uint32_t t = c.inS ? std::min(y, otherLast) : std::min(y, 7u);
                EXPECT_TRUE(showsColour(pixel(kImageA, 16 + x, 32 + y), distinctTexel(s, t))) << x << "," << y;
            }
        }
        EXPECT_EQ(pixel(kImageA, 16 + width, 32), 0x0001u) << "right of the rectangle";
        EXPECT_EQ(pixel(kImageA, 16, 32 + height), 0x0001u) << "below the rectangle";
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

// The tiles after a draw's first come from the tiles after its first RDP tile:
// a rectangle on tile 2 of the tile ladder in two-cycle mode. Its first cycle's
// texel 0 is tile 2 (red), its texel 1 tile 3 (green).
TEST_F(DrawStatePixels, TwoCycleTexel1IsTheTileAfterTheFirst) {
    plantUniformTextures();
    struct Case {
        const char* name;
        uint32_t colour, alpha;  // first cycle's colour D and alpha D: 1 texel 0, 2 texel 1
        uint16_t expected;
    };
    const Case cases[] = {
        {"texel 0", 1, 1, 0xF801u},
        {"texel 1", 2, 2, 0x07C1u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> list = blackImage(kImageA);
        append(list, {0xEF000000u | kTwoCycle, 0});
        appendWords(list, firstCycleInput(c.colour, c.alpha));
        appendTileLadder(list);
        appendWords(list, texelRectangle(2, 32, 32, 16, 16));
        append(list, {cvtest::kFullSyncW0, 0});
        runRaw(list);
        EXPECT_TRUE(showsColour(pixel(kImageA, 40, 40), c.expected));
        EXPECT_TRUE(showsColour(pixel(kImageA, 47, 47), c.expected));
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

// Mip levels: a raw textured triangle with texture LOD and one level above the
// first (two tiles, from tile 2 of the tile ladder) drawn at eight texels a pixel
// takes its texel 0 from the level above, tile 3 (green); at a quarter texel a
// pixel from tile 2 (red).
TEST_F(DrawStatePixels, TextureLODReadsTheLevelAboveFromTheNextTile) {
    plantUniformTextures();
    struct Case {
        const char* name;
        float texelsAPixel;
        uint16_t expected;
    };
    const Case cases[] = {
        {"eight texels a pixel: level 1", 8.0f, 0x07C1u},
        {"a quarter texel a pixel: level 0", 0.25f, 0xF801u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> list = blackImage(kImageA);
        append(list, {0xEF000000u | kOneCycleNoDither | 1u << 16, 0,  // texture LOD
                      cvtest::kSingleInputCombineW0, cvtest::kTexel0CombineW1});
        appendTileLadder(list);
        // Texture triangle, left major edge x = 40 from y 40 to 100, the middle
        // vertex at (100, 100); level 1 (two tiles) from tile 2.
        const uint32_t top = 40, bottom = 100, left = 40, right = 100;
        append(list, {0xCA800000u | 1u << 19 | 2u << 16 | bottom * 4, (bottom * 4) << 16 | top * 4, right << 16, 0,
                      left << 16, 0, left << 16, 0x10000u});
        const float step = c.texelsAPixel * 32.0f;  // s and t in s10.5
        const float start[4] = {0, 0, 0, 0}, dx[4] = {step, 0, 0, 0}, de[4] = {0, step, 0, 0};
        cvtest::appendAttributeBlock(list, start, dx, de);
        append(list, {cvtest::kFullSyncW0, 0});
        runRaw(list);
        EXPECT_TRUE(showsColour(pixel(kImageA, 50, 80), c.expected));
        EXPECT_TRUE(showsColour(pixel(kImageA, 45, 95), c.expected));
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

// A translucent draw is blended with memory once: white at alpha 0x80 over black
// through the blender (in x alpha + memory x (1 - alpha), FORCE_BL) shows grey
// 0x80 / 255, where a second pass of the same draw would show three quarters.
TEST_F(DrawStatePixels, ATranslucentRectangleOrRDPTriangleIsBlendedOnce) {
    // P = in colour, A = in alpha, M = memory colour, B = 1 - A, in both cycles; FORCE_BL.
    constexpr uint32_t kBlendOverMemory = 1u << 22 | 1u << 20 | 0x4000u;
    struct Case {
        const char* name;
        std::vector<uint32_t> draw;
    };
    const uint32_t top = 40, bottom = 100, left = 40, right = 100;
    const Case cases[] = {
        {"a rectangle", texelRectangle(0, 40, 40, 60, 60)},
        {"an RDP triangle", {0xC8800000u | bottom * 4, (bottom * 4) << 16 | top * 4, right << 16, 0, left << 16, 0,
                             left << 16, 0x10000u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> list = blackImage(kImageA);
        append(list, {0xEF000000u | kOneCycleNoDither, kBlendOverMemory, cvtest::kSingleInputCombineW0,
                      cvtest::kPrimitiveCombineW1, 0xFA000000u, 0xFFFFFF80u});
        appendWords(list, c.draw);
        append(list, {cvtest::kFullSyncW0, 0});
        runRaw(list);
        const uint16_t got = pixel(kImageA, 45, 90);
        for (uint32_t shift : {11u, 6u, 1u}) {
            const int32_t channel = int32_t((got >> shift) & 31);
            EXPECT_GE(channel, 15) << std::hex << got;
            EXPECT_LE(channel, 17) << std::hex << got << " (three quarters would be 23)";
        }
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

// Every draw of a frame reads its own parameters: twelve rectangles in one pair,
// each with a primitive colour of its own, show their own colours.
TEST_F(DrawStatePixels, EveryDrawOfAFrameShowsItsOwnColour) {
    const auto colour = [](uint32_t k) { return (k * 20u + 15u) << 24 | (240u - k * 20u) << 16 | (k * 10u) << 8 | 0xFFu; };
    std::vector<uint32_t> list = blackImage(kImageA);
    append(list, {0xEF000000u | kOneCycleNoDither, 0, cvtest::kSingleInputCombineW0, cvtest::kPrimitiveCombineW1});
    for (uint32_t k = 0; k < 12; ++k) {
        append(list, {0xFA000000u, colour(k)});
        appendWords(list, texelRectangle(0, 8 + 24 * (k % 6), 40 + 40 * (k / 6), 16, 16));
    }
    append(list, {cvtest::kFullSyncW0, 0});
    runRaw(list);
    for (uint32_t k = 0; k < 12; ++k) {
        EXPECT_TRUE(showsColour(pixel(kImageA, 16 + 24 * (k % 6), 48 + 40 * (k / 6)), rgb5551(colour(k)))) << k;
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

// A draw is clipped by its scissor box wherever the box lies: a box low on the
// screen and narrow (x 8 up to 100, y 150 up to 200, its top below its right
// edge's x) keeps the part of a rectangle inside it and nothing else.
TEST_F(DrawStatePixels, ADrawInALowNarrowScissorBoxIsClippedToIt) {
    std::vector<uint32_t> list = blackImage(kImageA);
    append(list, {0xEF000000u | kOneCycleNoDither, 0, cvtest::kSingleInputCombineW0, cvtest::kPrimitiveCombineW1,
                  0xFA000000u, 0xF80880FFu,
                  0xED000000u | (8u * 4) << 12 | 150u * 4, (100u * 4) << 12 | 200u * 4});
    appendWords(list, texelRectangle(0, 0, 140, 160, 80));  // (0, 140)-(160, 220)
    append(list, {cvtest::kFullSyncW0, 0});
    runRaw(list);
    constexpr uint16_t kPrim = 31u << 11 | 1u << 6 | 16u << 1;
    EXPECT_TRUE(showsColour(pixel(kImageA, 8, 150), kPrim));
    EXPECT_TRUE(showsColour(pixel(kImageA, 99, 199), kPrim));
    EXPECT_EQ(pixel(kImageA, 7, 170), 0x0001u);
    EXPECT_EQ(pixel(kImageA, 100, 170), 0x0001u);
    EXPECT_EQ(pixel(kImageA, 50, 149), 0x0001u);
    EXPECT_EQ(pixel(kImageA, 50, 200), 0x0001u);
    EXPECT_EQ(log.errorCount(), 0u);
}

// A decal draws only where the depth it is compared with is its own: a depth
// image filled far (0xFFFC), a rectangle at primitive depth 0x4000 with depth
// update over x 20 up to 100, then a decal rectangle (Z mode decal, compare, Z
// from the primitive, the same depth) over x 0 up to 160. The decal shows over
// the first rectangle and nowhere else.
TEST_F(DrawStatePixels, ADecalDrawsOnlyOverItsOwnDepth) {
    constexpr uint32_t kDepthImage = 0x200000;
    constexpr uint32_t kCompare = 0x10, kUpdate = 0x20, kPrimitiveZ = 0x4, kDecal = 0xC00;
    std::vector<uint32_t> list = {0xFF10013Fu, kDepthImage, 0xED000000u, (320u * 4 << 12) | 240u * 4,
                                  0xEF000000u | kFillNoDither, 0, 0xF7000000u, 0xFFFCFFFCu,
                                  cvtest::fillW0(1276, 956), cvtest::fillW1(0, 0)};
    appendWords(list, blackImage(kImageA));
    append(list, {0xFE000000u, kDepthImage,
                  0xEF000000u | kOneCycleNoDither, kCompare | kUpdate | kPrimitiveZ,
                  cvtest::kSingleInputCombineW0, cvtest::kPrimitiveCombineW1,
                  0xEE000000u, 0x40000000u,                 // primitive depth 0x4000, delta 0
                  0xFA000000u, 0xF80880FFu});
    appendWords(list, texelRectangle(0, 20, 40, 80, 40));
    append(list, {0xE7000000u, 0,
                  0xEF000000u | kOneCycleNoDither, kCompare | kPrimitiveZ | kDecal,
                  0xFA000000u, 0x07C107FFu});
    appendWords(list, texelRectangle(0, 0, 40, 160, 40));
    append(list, {cvtest::kFullSyncW0, 0});
    runRaw(list);
    for (uint32_t x : {20u, 60u, 99u}) EXPECT_TRUE(showsColour(pixel(kImageA, x, 60), rgb5551(0x07C107FFu))) << x;
    for (uint32_t x : {0u, 19u, 100u, 159u}) EXPECT_EQ(pixel(kImageA, x, 60), 0x0001u) << x;
    EXPECT_EQ(log.errorCount(), 0u);
}

// A flat-shaded triangle takes its colour from its first vertex whatever the cull
// mode: red, green and blue corners, flat shading (shade on, smooth off), drawn
// without culling, with cull-front (a clockwise triangle, which it keeps) and with
// cull-back (a counter-clockwise one); every row shows the first vertex's red.
TEST_F(DrawStatePixels, AFlatTriangleKeepsItsFirstVertexColourUnderEveryCullMode) {
    struct Mode {
        const char* name;
        uint32_t geometryMode;  // F3DEX2: shade 0x4, cull front 0x200, cull back 0x400
        bool clockwise;
    };
    const Mode modes[] = {
        {"no culling", 0x4, true},
        {"cull front", 0x204, true},
        {"cull back", 0x404, false},
    };
    constexpr uint32_t kVertices = 0x10000, kRowHeight = 70;
    const uint8_t colours[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    for (uint32_t r = 0; r < 3; ++r) {
        // Row r on the screen: (120, b), (160, b - 50), (200, b) clockwise, or
        // the first and last swapped; the screen view puts model (x, y) at (160 + x, 120 - y).
        const int16_t y0 = int16_t(120 - (60 + kRowHeight * r)), y1 = int16_t(y0 + 50);
        const int16_t xs[3] = {int16_t(modes[r].clockwise ? -40 : 40), 0, int16_t(modes[r].clockwise ? 40 : -40)};
        const int16_t ys[3] = {y0, y1, y0};
        for (uint32_t k = 0; k < 3; ++k) {
            cvtest::TestVertex v{xs[k], ys[k], 0};
            v.r = colours[k][0];
            v.g = colours[k][1];
            v.b = colours[k][2];
            cvtest::plantVertex(dl->rdram(), kVertices + 48 * r + 16 * k, v);
        }
    }
    std::vector<std::pair<uint32_t, uint32_t>> list = {
        {0xFF10013Fu, kImageA},
        {0xED000000u, (320u * 4 << 12) | 240u * 4},
        {0xEF000000u | kFillNoDither, 0},
        {0xF7000000u, 0x00010001u},
        {cvtest::fillW0(1276, 956), cvtest::fillW1(0, 0)},
        {0xEF000000u | kOneCycleNoDither, 0},
        {cvtest::kSingleInputCombineW0, cvtest::singleInputCombineW1(4)}};
    for (uint32_t r = 0; r < 3; ++r) {
        list.push_back({cvtest::geometryModeW0(0), modes[r].geometryMode});
        list.push_back({cvtest::vtxW0(3, 0), kVertices + 48 * r});
        list.push_back({cvtest::tri1W0(0, 1, 2), 0});
    }
    list.push_back({cvtest::kFullSyncW0, 0});
    list.push_back({cvtest::kEndDL, 0});
    uint32_t at = kList;
    for (const auto& [w0, w1] : list) {
        dl->command(at, w0, w1);
        at += 8;
    }
    dl->processor().processDisplayList(kList);
    for (uint32_t r = 0; r < 3; ++r) {
        SCOPED_TRACE(modes[r].name);
        const uint32_t inside = 60 + kRowHeight * r - 10;
        EXPECT_TRUE(showsColour(pixel(kImageA, 160, inside), 0xF800u));
        EXPECT_TRUE(showsColour(pixel(kImageA, 145, inside), 0xF800u));
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace

namespace {

// Every texel of a texture rectangle lands on its own pixel, in its lower-right
// triangle as in its upper-left: a 16 x 16 texture of distinct texels wrapping at
// its size, drawn one texel a pixel from texel (2, 3) over 16 x 16 pixels. Flipped,
// S runs down the rows and T along them.
// A load fills the TMEM words its texels take and no more: an 8 x 4 image loaded
// by a LoadBlock (16- and 32-bit RGBA, whose words are halved between the two
// halves of TMEM) or by a LoadTile of its columns 8-15 lands in TMEM rows 0-3
// above a green 8 x 4 image loaded before it into rows 4-7. Red fills the top
// half of the drawn 8 x 8 tile, green the bottom; a word too many would bring
// the blue texels that follow the red ones in RDRAM, a word too few leaves black.
TEST_F(DrawStatePixels, ALoadFillsTheTMEMWordsOfItsTexelsAlone) {
    constexpr uint32_t kRed16 = 0xF801u, kGreen16 = 0x07C1u, kBlue16 = 0x003Fu;
    constexpr uint32_t kRed32 = 0xFF0000FFu, kGreen32 = 0x00FF00FFu, kBlue32 = 0x0000FFFFu;
    struct Case {
        const char* name;
        uint32_t siz;
        bool block;
    };
    for (const Case c : {Case{"LoadBlock RGBA16", 2, true}, Case{"LoadBlock RGBA32", 3, true},
                         Case{"LoadTile RGBA16 of columns 8-15", 2, false},
                         Case{"LoadTile RGBA32 of columns 8-15", 3, false}}) {
        SCOPED_TRACE(c.name);
        const uint32_t bytes = c.siz == 3 ? 4 : 2;
        const auto put = [&](uint32_t address, bool wide32, uint32_t v16, uint32_t v32) {
            if (wide32) {
                std::memcpy(dl->rdram() + address, &v32, 4);
            } else {
                const uint16_t v = uint16_t(v16);
                std::memcpy(dl->rdram() + (address ^ 2), &v, 2);
            }
        };
        // The loaded image: for a block 32 red texels then 32 blue ones; for a tile
        // rows of 16 texels, blue in columns 0-7 and red in 8-15.
        const uint32_t width = c.block ? 8 : 16;
        for (uint32_t i = 0; i < 64; ++i) {
            const bool red = c.block ? i < 32 : (i % 16) >= 8;
            put(kTextureA + i * bytes, c.siz == 3, red ? kRed16 : kBlue16, red ? kRed32 : kBlue32);
        }
        for (uint32_t i = 0; i < 32; ++i) put(kTextureB + i * bytes, c.siz == 3, kGreen16, kGreen32);

        std::vector<uint32_t> list = blackImage(kImageA);
        append(list, {0xEF000000u | kOneCycleNoDither, 0, cvtest::kSingleInputCombineW0, cvtest::kTexel0CombineW1});
        // The green image by LoadTile into TMEM word 8 (row 4 at two words a row).
        append(list, {0xFD000000u | c.siz << 19 | 7u, kTextureB});
        appendWords(list, setTileWords(7, 0, c.siz, 2, 8));
        append(list, {0xF4000000u, 7u << 24 | (7u * 4) << 12 | 3u * 4, 0xE7000000u, 0});
        // The red texels into TMEM word 0.
        append(list, {0xFD000000u | c.siz << 19 | (width - 1), kTextureA});
        appendWords(list, setTileWords(7, 0, c.siz, c.block ? 0 : 2, 0));
        if (c.block) {
            // 32 texels; a line of 8 texels is 2 words of 16-bit texels or 4 of 32-bit ones.
            append(list, {0xF3000000u, 7u << 24 | 31u << 12 | (c.siz == 3 ? 0x200u : 0x400u)});
        } else {
            append(list, {0xF4000000u | (8u * 4) << 12, 7u << 24 | (15u * 4) << 12 | 3u * 4});
        }
        append(list, {0xE7000000u, 0});
        appendWords(list, setTileWords(0, 0, c.siz, 2, 0));
        appendWords(list, tileSizeWords(0, 7, 7));
        appendWords(list, texelRectangle(0, 16, 32, 8, 8));
        append(list, {cvtest::kFullSyncW0, 0});
        runRaw(list);
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 8; ++x)
                EXPECT_TRUE(showsColour(pixel(kImageA, 16 + x, 32 + y), y < 4 ? kRed16 : kGreen16)) << x << "," << y;
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(DrawStatePixels, EveryTexelOfARectangleLandsOnItsPixel) {
    plantTexture(kTextureA, 16, 16, &distinctTexel);
    constexpr uint32_t kLeft = 40, kTop = 40, kS = 2, kT = 3;
    for (const bool flip : {false, true}) {
        SCOPED_TRACE(flip ? "flipped" : "plain");
        std::vector<uint32_t> list = blackImage(kImageA);
        append(list, {0xEF000000u | kOneCycleNoDither, 0, cvtest::kSingleInputCombineW0, cvtest::kTexel0CombineW1});
        appendWords(list, loadRGBA16(kTextureA, 16, 16, 0));
        appendWords(list, setTileWords(0, 0, 2, 4, 0, 0, 4, 0, 4));
        appendWords(list, tileSizeWords(0, 15, 15));
        append(list, {(flip ? 0xE5000000u : 0xE4000000u) | ((kLeft + 16) * 4) << 12 | (kTop + 16) * 4,
                      (kLeft * 4) << 12 | kTop * 4, (kS * 32) << 16 | kT * 32, 0x04000400u});
        append(list, {cvtest::kFullSyncW0, 0});
        runRaw(list);
        uint32_t wrong = 0;
        for (uint32_t y = 0; y < 16; ++y) {
            for (uint32_t x = 0; x < 16; ++x) {
                const uint32_t s = (kS + (flip ? y : x)) & 15, t = (kT + (flip ? x : y)) & 15;
                const auto shown = showsColour(pixel(kImageA, kLeft + x, kTop + y), distinctTexel(s, t));
                if (!shown && ++wrong <= 6) ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << shown.message();
            }
        }
        EXPECT_EQ(wrong, 0u) << "pixels not showing their texel";
        EXPECT_EQ(pixel(kImageA, kLeft + 16, kTop + 8), 0x0001u) << "right of the rectangle";
        EXPECT_EQ(pixel(kImageA, kLeft + 8, kTop + 16), 0x0001u) << "below the rectangle";
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace

namespace {

// A depth image drawn as colour afterwards (the game draws into its depth buffer
// through the colour image) keeps the depth it was given: a rectangle with depth
// update at primitive depth 0x4000 over (20, 40)-(100, 80) on a depth image filled
// far, then a fill through the colour image far from it, at (200, 200)-(210, 210).
// The depth image reads back as it did without that fill, except where it filled.
TEST_F(DrawStatePixels, ADepthImageDrawnAsColourKeepsTheDepthDrawnBefore) {
    constexpr uint32_t kDepthImage = 0x200000;
    constexpr uint32_t kUpdate = 0x20, kPrimitiveZ = 0x4;
    const auto list = [&](bool fillThroughColour) {
        std::vector<uint32_t> words = {0xFF10013Fu, kDepthImage, 0xED000000u, (320u * 4 << 12) | 240u * 4,
                                       0xEF000000u | kFillNoDither, 0, 0xF7000000u, 0xFFFCFFFCu,
                                       cvtest::fillW0(1276, 956), cvtest::fillW1(0, 0)};
        appendWords(words, blackImage(kImageA));
        append(words, {0xFE000000u, kDepthImage, 0xEF000000u | kOneCycleNoDither, kUpdate | kPrimitiveZ,
                       cvtest::kSingleInputCombineW0, cvtest::kPrimitiveCombineW1, 0xEE000000u, 0x40000000u,
                       0xFA000000u, 0xF80880FFu});
        appendWords(words, texelRectangle(0, 20, 40, 80, 40));
        if (fillThroughColour) {
            append(words, {0xE7000000u, 0, 0xFF10013Fu, kDepthImage, 0xEF000000u | kFillNoDither, 0,
                           0xF7000000u, 0x12341234u, cvtest::fillW0(209 * 4, 209 * 4), cvtest::fillW1(200 * 4, 200 * 4)});
        }
        append(words, {cvtest::kFullSyncW0, 0});
        return words;
    };
    runRaw(list(false));
    const std::vector<uint16_t> alone = image(kDepthImage);
    EXPECT_NE(pixel(kDepthImage, 60, 60), 0xFFFCu) << "the rectangle's depth is written back";
    runRaw(list(true));
    uint32_t wrong = 0;
    for (uint32_t y = 0; y < 240; ++y) {
        for (uint32_t x = 0; x < 320; ++x) {
            const bool filled = x >= 200 && x < 210 && y >= 200 && y < 210;
            const uint16_t want = filled ? 0x1234 : alone[y * 320 + x], got = pixel(kDepthImage, x, y);
            if (got != want && ++wrong <= 6) ADD_FAILURE() << "(" << x << ", " << y << "): 0x" << std::hex << got << " for 0x" << want;
        }
    }
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace
