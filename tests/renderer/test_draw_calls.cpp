// Draw-call accumulation: scripted command sequences -> the draw calls and their
// attributes, the texture records of a table of tile configurations, which texels
// a combiner reads, draw-call ranges and the load operations a call replays.
#include <gtest/gtest.h>

#include <vector>

#include "renderer/display_lists/modes/combiner.h"
#include "renderer/frame/configuration.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/rsp.h"
#include "renderer/shaders/shader_library.h"
#include "support/renderer_fixture.h"
#include "tests/renderer/support/rdp_commands.h"

namespace {

using VE64::DrawCall;
using VE64::FixedRect;
constexpr uint32_t kDrawList = 0x1000;
using cvtest::kFillMode;
constexpr uint32_t kCopyMode = 0x00200000u;

std::vector<DrawCall> drawCallsOf(const VE64::Workload& w) {
    std::vector<DrawCall> calls;
    for (const auto& pair : w.pairs)
        for (const auto& projection : pair.projections)
            calls.insert(calls.end(), projection.drawCalls.begin(), projection.drawCalls.end());
    return calls;
}

using cvtest::fillW0;
using cvtest::fillW1;

TEST(DrawCalls, AFrameOfFillRectanglesBecomesOneDrawCallEach) {
    cvtest::RendererFixture f;
    f.run(kDrawList, {{0xFF10013Fu, 0x00100000u},            // colour image 320 wide, 16-bit
                  {0xEF000000u | kFillMode, 0},            // fill mode
                  {0xF7000000u, 0x00010001u},
                  {fillW0(1276, 956), fillW1(0, 0)},       // the whole screen
                  {fillW0(40, 40), fillW1(0, 0)},          // nothing else changed
                  {0xF7000000u, 0xFFFFFFFFu},
                  {fillW0(80, 80), fillW1(40, 40)},
                  {cvtest::kFullSyncW0, 0},
                  {cvtest::kEndDL, 0}});
    const VE64::Workload& w = f.state().workloadQueue().slot(0);
    ASSERT_EQ(f.state().workloadQueue().handedOn(), 1u);
    ASSERT_EQ(w.pairs.size(), 1u);
    const auto calls = drawCallsOf(w);
    ASSERT_EQ(calls.size(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(calls[i].id, i);
        EXPECT_EQ(calls[i].triangleCount, 2u);
    }
    // Fill mode rounds the lower-right corner up to whole pixels: 320 x 240.
    EXPECT_EQ(calls[0].rect, FixedRect(0, 0, 1279, 959));
    EXPECT_EQ(calls[0].rect.width(true, true), 320);
    EXPECT_EQ(calls[0].fillColor, 0x00010001u);
    EXPECT_EQ(calls[1].fillColor, 0x00010001u);
    EXPECT_EQ(calls[2].fillColor, 0xFFFFFFFFu);
    // Each call keeps the bits that were pending when it closed: what changed after it.
    EXPECT_EQ(calls[0].changes, 0u);
    EXPECT_EQ(calls[1].changes, 1u << VE64::ChangeBit::FillColor);
    EXPECT_EQ(calls[2].changes, 0u);
    const VE64::FramebufferPair& pair = w.pairs[0];
    EXPECT_EQ(pair.colorAddress, 0x100000u);
    EXPECT_EQ(pair.colorWidth, 320);
    EXPECT_TRUE(pair.fillRectOnly);
    EXPECT_EQ(pair.reason, 5u);
    EXPECT_EQ(pair.cycleTypeCounters[3], 3u);
    EXPECT_EQ(pair.drawColorRect, FixedRect(0, 0, 1279, 959));
    EXPECT_EQ(w.drawData.triPosFloats.size(), 3u * 6 * 4);
    EXPECT_EQ(f.miIntr() & VE64::State::kMiIntrDp, VE64::State::kMiIntrDp);
    // One parameter record and one render-state record per draw call, in id order.
    ASSERT_EQ(w.drawData.rdpParams.size(), 3u);
    ASSERT_EQ(w.drawData.renderParams.size(), 3u);
    for (const VE64::RenderParams& params : w.drawData.renderParams) {
        EXPECT_EQ(params.omH & kFillMode, kFillMode);
        EXPECT_EQ(params.flags & 0xFu, 0xBu) << "a rectangle: no depth clip, no flat colour, no culling";
    }
}

// Every rectangle draws the unit square's six corners at depth 0 and w 1 with
// colours of zero: (-1, 1), (1, 1), (-1, -1), (1, -1), (1, 1), (-1, -1); and it
// clears the call's rectangle depth. A fill rectangle samples nothing: its
// texture coordinates are all 0 and its steps 0, in fill mode as in one cycle,
// with a fractional top edge too. The rectangles are 80 x 64 pixels, so a step
// of one 1/1024 of a texel would reach a coordinate past 1/32.
TEST(DrawCalls, EachRectangleIsTheUnitSquareAtDepthZeroAndAFillSamplesNothing) {
    const float kSquare[24] = {-1, 1, 0, 1, 1, 1, 0, 1, -1, -1, 0, 1, 1, -1, 0, 1, 1, 1, 0, 1, -1, -1, 0, 1};
    struct Case {
        const char* name;
        uint32_t otherModeH;
        bool texture;
        int32_t uly;
    };
    const Case cases[] = {
        {"fill rectangle in fill mode", 0x00300000u, false, 16},
        {"fill rectangle in one cycle", 0, false, 16},
        {"fill rectangle in one cycle with a fractional top", 0, false, 17},
        {"texture rectangle in one cycle", 0, true, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cvtest::RendererFixture f;
        VE64::RDP& rdp = *f.state().rdp();
        rdp.setOtherMode(c.otherModeH, 0);
        f.state().pendingDrawCall.rectDepth = 0.75f;
        if (c.texture)
            rdp.drawTexRect(16, c.uly, 16 + 320, c.uly + 256, 0, 32, 64, 0x400, 0x400, false);
        else
            rdp.fillRectangle(16, c.uly, 16 + 320, c.uly + 256);
        EXPECT_EQ(f.state().pendingDrawCall.rectDepth, 0.0f);
        const VE64::DrawData& d = f.state().workload().drawData;
        ASSERT_EQ(d.triPosFloats.size(), 24u);
        for (uint32_t i = 0; i < 24; ++i) EXPECT_EQ(d.triPosFloats[i], kSquare[i]) << "component " << i;
        ASSERT_EQ(d.triColorFloats.size(), 24u);
        for (float v : d.triColorFloats) EXPECT_EQ(v, 0.0f);
        ASSERT_EQ(d.triTcFloats.size(), 12u);
        f.state().flush();
        const auto calls = drawCallsOf(f.state().workload());
        ASSERT_EQ(calls.size(), 1u);
        if (c.texture) {
            EXPECT_EQ(d.triTcFloats[0], 1.0f);   // s = 32 / 32
            EXPECT_EQ(d.triTcFloats[7], 66.0f);  // t = 64 / 32 + 64 texels
            EXPECT_EQ(calls[0].dsdx, 0x400);
            continue;
        }
        for (uint32_t i = 0; i < 12; ++i) EXPECT_EQ(d.triTcFloats[i], 0.0f) << "coordinate " << i;
        EXPECT_EQ(calls[0].dsdx, 0);
        EXPECT_EQ(calls[0].dtdy, 0);
    }
}

TEST(DrawCalls, FlushWithoutTrianglesUsesNoIdAndAppendsNothing) {
    cvtest::RendererFixture f;
    f.state().flush();
    f.state().flush();
    EXPECT_EQ(f.state().workload().drawCallCounter, 0u);
    EXPECT_TRUE(drawCallsOf(f.state().workload()).empty());
}

TEST(DrawCalls, FirstUpdateAfterResetCopiesEveryAttribute) {
    cvtest::RendererFixture f;
    VE64::State& s = f.state();
    VE64::RDP& rdp = *s.rdp();
    rdp.setEnvColor(0xFF000000u);
    rdp.setFogColor(0x00FF0000u);
    rdp.setPrimDepth(0x7FFF, 0);
    rdp.setConvert(1, 2, 3, 4, 5, 6);
    rdp.setKeyR(10, 20, 0);
    rdp.setKeyGB(30, 40, 0, 50, 60);
    s.rsp()->setGeometryMode(0x4);
    s.resetPendingDrawCall();  // every bit set again: everything must be copied
    EXPECT_TRUE(s.flushIfChanged() == true);
    s.updateDrawCall();
    const DrawCall& c = s.pendingDrawCall;
    EXPECT_EQ(c.envColor[0], 1.0f);
    EXPECT_EQ(c.fogColor[1], 1.0f);
    EXPECT_NEAR(c.primDepth[0], 1.0f, 1e-6f);
    EXPECT_EQ(c.convertK[5], 6);
    const float centre[3] = {10 / 255.0f, 30 / 255.0f, 50 / 255.0f}, scale[3] = {20 / 255.0f, 40 / 255.0f, 60 / 255.0f};
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(c.keyCenter[k], centre[k]) << k;
        EXPECT_FLOAT_EQ(c.keyScale[k], scale[k]) << k;
    }
    EXPECT_EQ(c.geometryMode, 0x00800004u);
    EXPECT_EQ(c.scissor, FixedRect(0, 0, 8192, 8192));
    EXPECT_EQ(s.drawCallChanges.value, 0u);
    EXPECT_FALSE(s.flushIfChanged());
}

// In 1-cycle mode a rectangle's corners and steps are taken whole, each from
// its own field down to its lowest bit: (5, 7)-(1001, 803) in 10.2, steps
// 0x0401 and 0x0403.
TEST(DrawCalls, RectanglesOfOneCycleModeTakeEveryBitOfTheirFields) {
    const struct {
        const char* name;
        std::vector<std::pair<uint32_t, uint32_t>> rectangle;
        int16_t dsdx, dtdy;
    } cases[] = {
        {"fill rectangle", {{fillW0(1001, 803), fillW1(5, 7)}}, 0, 0},
        {"texture rectangle",
         {{0xE4000000u | (1001u << 12) | 803u, (1u << 24) | (5u << 12) | 7u},
          {0xE1000000u, 0x00210023u},
          {0xF1000000u, 0x04010403u}},
         0x0401, 0x0403},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cvtest::RendererFixture f;
        std::vector<std::pair<uint32_t, uint32_t>> list = {{0xEF000000u, 0}};
        list.insert(list.end(), c.rectangle.begin(), c.rectangle.end());
        list.push_back({cvtest::kEndDL, 0});
        f.run(kDrawList, list);
        f.state().flush();
        const auto calls = drawCallsOf(f.state().workload());
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].rect, FixedRect(5, 7, 1001, 803));
        EXPECT_EQ(calls[0].dsdx, c.dsdx);
        EXPECT_EQ(calls[0].dtdy, c.dtdy);
    }
}

TEST(DrawCalls, TextureRectangleReadsItsFollowingCommandsAndCopyModeQuartersTheStep) {
    cvtest::RendererFixture f;
    // Copy mode, texture rectangle (8, 8)-(40, 24) on tile 2, s = 0, t = 0,
    // dsdx = 4.0 (0x1000), dtdy = 1.0 (0x400). The two following commands are
    // read, not run (0x01 would be the fixture's marker).
    f.addMarker(0x01);
    f.run(kDrawList, {{0xEF000000u | kCopyMode, 0},
                  {0xE4000000u | (160u << 12) | 96u, (2u << 24) | (32u << 12) | 32u},
                  {0x01000000u, 0x00000000u},
                  {0x01000000u, 0x10000400u},
                  {cvtest::kEndDL, 0}});
    EXPECT_TRUE(f.visited().empty());
    f.state().flush();
    const auto calls = drawCallsOf(f.state().workload());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].dsdx, 0x400);
    EXPECT_EQ(calls[0].dtdy, 0x400);
    EXPECT_EQ(f.state().pendingDrawCall.dsdx, 0);  // the steps start again at 0 after a flush
    EXPECT_EQ(calls[0].rect, FixedRect(32, 32, 163, 99));
    EXPECT_EQ(calls[0].textureTile, 2);
    EXPECT_EQ(calls[0].textureOn, 1);
    const auto& tc = f.state().workload().drawData.triTcFloats;
    ASSERT_EQ(tc.size(), 12u);
    EXPECT_EQ(tc[0], 0.0f);
    EXPECT_EQ(tc[6], 33.0f);  // 33 pixels at one texel each
    EXPECT_EQ(tc[7], 17.0f);
}

TEST(DrawCalls, FlippedRectangleSwapsTheFarCoordinatesAndAFractionalTopShiftsT) {
    cvtest::RendererFixture f;
    VE64::RDP& rdp = *f.state().rdp();
    // 1-cycle, 8 x 4 pixels at (0, 1.25), s = t = 0, dsdx = 1.0, dtdy = 2.0.
    rdp.drawTexRect(0, 5, 32, 21, 0, 0, 0, 0x400, 0x800, true);
    const auto& tc = f.state().workload().drawData.triTcFloats;
    ASSERT_EQ(tc.size(), 12u);
    const float shift = static_cast<float>(0x800 >> 5) / 32.0f;  // 2.0
    // W = 8, H = ceil(21/4) - ceil(5/4) = 4: flip uses H for s and W for t.
    EXPECT_EQ(tc[0], 0.0f);
    EXPECT_EQ(tc[1], shift);
    EXPECT_EQ(tc[2], 0.0f);        // r1 = (s0, t1)
    EXPECT_EQ(tc[3], 16.0f + shift);
    EXPECT_EQ(tc[4], 4.0f);        // r2 = (s1, t0)
    EXPECT_EQ(tc[5], shift);
    EXPECT_EQ(tc[6], 4.0f);
    EXPECT_EQ(tc[7], 16.0f + shift);
}

TEST(DrawCalls, FixLowerRightWithScissorSnapsWithinFourQuarterPixels) {
    for (const auto& [lrx, expected] : {std::pair{1276, 1280}, std::pair{1275, 1275}}) {
        cvtest::RendererFixture f;
        VE64::EnhancementConfiguration enhancements;
        VE64::ComponentLinks links = f.state().links();
        links.enhancementConfig = &enhancements;
        f.state().setup(links);
        VE64::RDP& rdp = *f.state().rdp();
        rdp.setScissor(0, 0, 0, 1280, 960);
        rdp.drawTexRect(0, 0, lrx, 100, 0, 0, 0, 0x400, 0x400, false);
        f.state().flush();
        EXPECT_EQ(drawCallsOf(f.state().workload()).at(0).rect.lrx, expected) << lrx;
    }
}

// The drawn area of a draw crossing the scissor ends where its pixels do: at the
// scissor's lower-right edges, which lie outside the box; a fill's own lower-right
// edges are inside the fill. The depth area follows when the draw updates depth.
TEST(DrawCalls, TheDrawnAreaStopsAtTheScissorsLowerRightEdges) {
    struct Case {
        const char* name;
        FixedRect scissor;
        uint32_t cycle;  // other-mode H
        int kind;        // 0 fill, 1 copy texture rectangle, 2 raw triangle
        FixedRect draw;  // the command's corners (a triangle: its bounding box in pixels)
        FixedRect drawn;
    };
    const FixedRect box(160, 120, 400, 320);  // (40, 30) up to (100, 80)
    const FixedRect screen(0, 0, 1280, 960);  // (0, 0) up to (320, 240)
    const Case cases[] = {
        {"fill across the box", box, kFillMode, 0, FixedRect(80, 40, 520, 400), FixedRect(160, 120, 400, 320)},
        {"fill in the box", box, kFillMode, 0, FixedRect(200, 160, 392, 312), FixedRect(200, 160, 395, 315)},
        {"copy across the right and bottom", box, kCopyMode, 1, FixedRect(352, 280, 412, 340),
         FixedRect(352, 280, 400, 320)},
        {"triangle across the right and bottom", box, 0, 2, FixedRect(50, 40, 300, 165), FixedRect(200, 160, 400, 320)},
        {"fill of the whole screen", screen, kFillMode, 0, FixedRect(0, 0, 1276, 956), FixedRect(0, 0, 1279, 959)},
        {"fill past the screen's corner", screen, kFillMode, 0, FixedRect(1200, 920, 1356, 1036),
         FixedRect(1200, 920, 1280, 960)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cvtest::RendererFixture f;
        VE64::RDP& rdp = *f.state().rdp();
        rdp.setColorImage(0, 2, 320, 0x100000);
        rdp.setScissor(0, c.scissor.ulx, c.scissor.uly, c.scissor.lrx, c.scissor.lry);
        rdp.setOtherMode(c.cycle, 0x20);  // depth update
        const FixedRect& d = c.draw;
        if (c.kind == 0) rdp.fillRectangle(d.ulx, d.uly, d.lrx, d.lry);
        if (c.kind == 1) rdp.drawTexRect(d.ulx, d.uly, d.lrx, d.lry, 0, 0, 0, 0x1000, 0x400, false);
        if (c.kind == 2) {
            // (left, top), (right, top), (left, bottom) in pixels.
            const float x0 = float(d.ulx), y0 = float(d.uly), x1 = float(d.lrx), y1 = float(d.lry);
            const float positions[12] = {x0, y0, 0, 1, x0, y1, 0, 1, x1, y0, 0, 1};
            const float texcoords[6] = {}, colors[12] = {};
            rdp.drawTriangle(1, positions, texcoords, colors, 0, 0);
        }
        const VE64::FramebufferPair& pair = f.state().workload().currentPair();
        EXPECT_EQ(pair.drawColorRect, c.drawn);
        EXPECT_EQ(pair.drawDepthRect, c.drawn);
    }
}

TEST(DrawCalls, RenderFlagsCarryTheColourPrecisionAndTheSampleCount) {
    cvtest::RendererFixture f;
    VE64::UserConfiguration user;
    user.antialiasing = VE64::UserConfiguration::Antialiasing::MSAA4X;
    VE64::ShaderLibrary library(true, false);
    VE64::ComponentLinks links = f.state().links();
    links.userConfig = &user;
    links.shaderLibrary = &library;
    f.state().setup(links);
    VE64::RDP& rdp = *f.state().rdp();
    rdp.setScissor(0, 0, 0, 1280, 960);
    rdp.drawTexRect(0, 0, 400, 100, 0, 0, 0, 0x400, 0x400, false);
    f.state().flush();
    const auto& params = f.state().workload().drawData.renderParams;
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].flags >> 29, 1u | (2u << 1)) << "16-bit colour, 4 samples";
    EXPECT_EQ(params[0].flags & 1u, 1u) << "a rectangle";
}

// SetPrimColor's two LOD values reach the draw's parameters in the order the
// raster programs read them: the LOD fraction / 256 first (the combiner's
// primitive-LOD input), the minimum level / 32 second (sharpen and detail).
TEST(DrawCalls, PrimitiveLODReachesTheParametersFractionFirst) {
    cvtest::RendererFixture f;
    f.run(kDrawList, {{0xFF10013Fu, 0x00100000u},
                      {0xED000000u, (320u * 4 << 12) | 240u * 4},
                      {0xEF000000u, 0},                               // one cycle
                      {0xFA000000u | 0x1Fu << 8 | 0x40u, 0xFF0000FFu},  // minimum level 31, fraction 0x40
                      {fillW0(160, 160), fillW1(0, 0)},
                      {cvtest::kEndDL, 0}});
    f.state().flush();
    const auto& params = f.state().workload().drawData.rdpParams;
    ASSERT_EQ(params.size(), 1u);
    EXPECT_FLOAT_EQ(params[0].primLOD[0], 0.25f);
    EXPECT_FLOAT_EQ(params[0].primLOD[1], 0.96875f);
    EXPECT_FLOAT_EQ(params[0].primColor[0], 1.0f);
    EXPECT_FLOAT_EQ(params[0].primColor[1], 0.0f);
}

struct TileCase {
    const char* name;
    VE64::TileDescriptor tile;
    uint32_t otherModeH;
    uint8_t textureOn;
    bool valid, rawTMEM;
    uint16_t width, height, rowWidth;
    uint32_t fastPath;
};

VE64::TileDescriptor tile(uint8_t fmt, uint8_t siz, uint16_t line, uint8_t cm, uint8_t mask, uint16_t lr) {
    VE64::TileDescriptor t;
    t.fmt = fmt;
    t.siz = siz;
    t.line = line;
    t.cms = t.cmt = cm;
    t.masks = t.maskt = mask;
    t.lrs = t.lrt = lr;
    return t;
}

// The same tile with its own T mask and lower edge.
VE64::TileDescriptor withT(VE64::TileDescriptor t, uint8_t maskt, uint16_t lrt) {
    t.maskt = maskt;
    t.lrt = lrt;
    return t;
}

const TileCase kTileCases[] = {
    {"clamped at the mask: fast path 9", tile(0, 2, 8, 2, 5, 124), 0, 1, true, false, 32, 32, 32, 9},
    {"clamped short of the mask: no fast path", tile(0, 2, 8, 2, 5, 60), 0, 1, true, false, 16, 16, 32, 0},
    {"wrapped and masked", tile(0, 2, 8, 0, 5, 60), 0, 1, true, false, 32, 32, 32, 1},
    {"mirrored and masked", tile(0, 2, 8, 1, 4, 60), 0, 1, true, false, 16, 16, 32, 5},
    {"no mask clamps to the bounds", tile(0, 2, 8, 0, 0, 60), 0, 1, true, false, 16, 16, 32, 9},
    {"32-bit RGBA of 32 x 32 is raw TMEM", tile(0, 3, 16, 2, 5, 124), 0, 1, true, true, 32, 32, 64, 9},
    {"16-bit of 32 x 32 fits", tile(0, 2, 16, 2, 5, 124), 0, 1, true, false, 32, 32, 64, 9},
    {"a TLUT halves TMEM", tile(2, 1, 8, 2, 6, 252), 0x8000, 1, true, true, 64, 64, 64, 9},
    {"line 0 is no texture", tile(0, 2, 0, 2, 5, 124), 0, 1, false, false, 0, 0, 0, 0},
    // 32 x 64 16-bit texels, 8 words a row: 64 + 63 x 64 bytes, all 4096 of TMEM.
    {"16-bit 32 x 64 fills TMEM exactly", withT(tile(0, 2, 8, 2, 5, 124), 6, 252), 0, 1, true, false, 32, 64, 32, 9},
};

class TileRecords : public testing::TestWithParam<TileCase> {};

TEST_P(TileRecords, SamplingRecordOfEachConfiguration) {
    const TileCase& c = GetParam();
    cvtest::RendererFixture f;
    VE64::State& s = f.state();
    VE64::RDP& rdp = *s.rdp();
    rdp.tiles[0] = c.tile;
    rdp.tmemHashes[0] = 0x0123456789ABCDEFull;
    rdp.setOtherMode(c.otherModeH, 0);
    rdp.setCombine(0x00000000u | (1u << 5));  // one cycle, RGB A of cycle 2 = TEXEL0
    s.pendingDrawCall.textureOn = c.textureOn;
    s.updateDrawCall();
    const VE64::Workload& w = s.workload();
    ASSERT_EQ(s.pendingDrawCall.tileCount, 1u);
    const VE64::DrawCallTile& t = w.drawData.callTiles.at(s.pendingDrawCall.firstTile);
    const VE64::RDPTile& p = w.drawData.rdpTiles.at(s.pendingDrawCall.firstTile);
    EXPECT_EQ(t.valid, c.valid);
    if (!c.valid) return;
    EXPECT_EQ(t.textureReference, 0x0123456789ABCDEFull) << "the TMEM hash of its RDP tile";
    EXPECT_EQ(w.drawData.callTileStates.at(s.pendingDrawCall.firstTile).hash, 0x0123456789ABCDEFull)
        << "the tile's texture, for matching tiles between frames";
    EXPECT_EQ(t.rawTMEM, c.rawTMEM);
    EXPECT_EQ(t.sampledWidth, c.width);
    EXPECT_EQ(t.sampledHeight, c.height);
    EXPECT_EQ(t.rowWidth, c.rowWidth);
    EXPECT_EQ(p.nativeSampler, c.fastPath);
    EXPECT_EQ(p.stride, c.tile.line * 8u);
    EXPECT_EQ(p.masks, c.tile.masks ? 1u << c.tile.masks : 0u);
    EXPECT_EQ(p.lrs, static_cast<float>(c.tile.lrs));
}

INSTANTIATE_TEST_SUITE_P(Table, TileRecords, testing::ValuesIn(kTileCases),
                         [](const testing::TestParamInfo<TileCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(DrawCalls, WithTextureOffTheLowerCornerIsTheUpperAndClampIsOff) {
    cvtest::RendererFixture f;
    VE64::State& s = f.state();
    s.rdp()->tiles[0] = tile(0, 2, 8, 2, 5, 124);
    s.rdp()->setCombine(1u << 5);
    s.updateDrawCall();
    const VE64::RDPTile& p = s.workload().drawData.rdpTiles.at(0);
    EXPECT_EQ(p.lrs, p.uls);
    EXPECT_EQ(p.cms, 2u | 4u);
    EXPECT_FLOAT_EQ(p.shifts, 1.0f);
}

TEST(DrawCalls, TileCountFollowsTheCombinerOrTheLODTileCount) {
    cvtest::RendererFixture f;
    VE64::State& s = f.state();
    s.rdp()->setCombine(0);  // reads no texel
    s.updateDrawCall();
    EXPECT_EQ(s.pendingDrawCall.tileCount, 0u);
    s.rdp()->setOtherMode(0x00100000u, 0);  // two cycles
    s.rdp()->setCombine((1u << 20) | (2u << 5));  // TEXEL0 in cycle 1, TEXEL1 (= texel 0) in cycle 2
    s.updateDrawCall();
    EXPECT_EQ(s.pendingDrawCall.tileCount, 1u);
    s.rdp()->setCombine((2u << 20));  // TEXEL1 in cycle 1
    s.updateDrawCall();
    EXPECT_EQ(s.pendingDrawCall.tileCount, 2u);
    s.pendingDrawCall.textureLevels = 5;
    s.rdp()->setOtherMode(VE64::kOtherModeHTextureLOD, 0);
    s.updateDrawCall();
    EXPECT_EQ(s.pendingDrawCall.tileCount, 5u);
    EXPECT_EQ(s.workload().drawData.callTiles.size(), 0u + 1 + 2 + 5);
}

TEST(Combiner, WhichTexelsAreSampled) {
    struct Case {
        const char* name;
        uint64_t combine;
        uint32_t cycleType;
        bool separate;
        bool texel0, texel1;
    };
    auto w0 = [](uint32_t v) { return static_cast<uint64_t>(v); };
    auto w1 = [](uint32_t v) { return static_cast<uint64_t>(v) << 32; };
    const Case cases[] = {
        {"nothing", 0, 0, false, false, false},
        {"1-cycle RGB A TEXEL0", w0(1u << 5), 0, false, true, false},
        {"1-cycle RGB A TEXEL1 counts as texel 0", w0(2u << 5), 0, false, true, false},
        {"1-cycle RGB A TEXEL1 with the extra flag", w0(2u << 5), 0, true, false, true},
        {"1-cycle RGB C TEXEL1 alpha", w0(9u), 0, true, false, true},
        {"1-cycle RGB C TEXEL0 alpha", w0(8u), 0, false, true, false},
        {"1-cycle alpha D TEXEL0", w1(1u), 0, true, true, false},
        {"1-cycle alpha C TEXEL1", w1(2u << 18), 0, true, false, true},
        {"1-cycle ignores cycle 1", w0(1u << 20), 0, true, false, false},
        {"2-cycle cycle 1 TEXEL1", w0(2u << 20), 1, false, false, true},
        {"2-cycle cycle 2 TEXEL0 is texel 1", w0(1u << 5), 1, false, false, true},
        {"2-cycle cycle 2 TEXEL1 is texel 0", w1(2u << 24), 1, false, true, false},
        // Every colour input of either cycle reads TEXEL0 with code 1.
        {"2-cycle cycle 1 RGB A TEXEL0", w0(1u << 20), 1, false, true, false},
        {"2-cycle cycle 1 RGB B TEXEL0", w1(1u << 28), 1, false, true, false},
        {"2-cycle cycle 1 RGB C TEXEL0", w0(1u << 15), 1, false, true, false},
        {"2-cycle cycle 1 RGB D TEXEL0", w1(1u << 15), 1, false, true, false},
        {"1-cycle RGB B TEXEL0", w1(1u << 24), 0, true, true, false},
        {"1-cycle RGB C TEXEL0", w0(1u), 0, true, true, false},
        {"1-cycle RGB D TEXEL0", w1(1u << 6), 0, true, true, false},
        {"copy samples texel 0", 0, 2, false, true, false},
        {"fill samples none", w0(0xFFFFFF), 3, false, false, false},
    };
    for (const Case& c : cases) {
        const uint64_t otherMode = static_cast<uint64_t>(c.cycleType) << 52;
        EXPECT_EQ(VE64::combinerUsesTexel(c.combine, otherMode, 0, c.separate), c.texel0) << c.name;
        EXPECT_EQ(VE64::combinerUsesTexel(c.combine, otherMode, 1, c.separate), c.texel1) << c.name;
    }
}

TEST(DrawCallRanges, RecordTheCallsOneCommandMade) {
    cvtest::RendererFixture f;
    VE64::State& s = f.state();
    VE64::RDP& rdp = *s.rdp();
    rdp.fillRectangle(0, 0, 40, 40);  // before the range
    int command = 0;
    s.beginDrawCallRange(&command);
    rdp.fillRectangle(0, 0, 40, 40);
    s.beginDrawCallRange(&command);  // already open for it: nothing
    rdp.fillRectangle(0, 0, 80, 80);
    s.endDrawCallRange();
    s.endDrawCallRange();  // none open
    int other = 0;
    s.beginDrawCallRange(&other);
    s.endDrawCallRange();  // no calls: no record
    ASSERT_EQ(s.workload().ranges.size(), 1u);
    const VE64::DrawCallRangeRecord& r = s.workload().ranges[0];
    EXPECT_EQ(r.pairIndex, 0u);
    EXPECT_EQ(r.projectionIndex, 0u);
    EXPECT_EQ(r.firstDrawCall, 1u);
    EXPECT_EQ(r.count, 2u);
}

// Tile 7 over a 16-bit image 64 texels wide at 0x300000.
VE64::RDP& imageOnTileSeven(VE64::State& s) {
    VE64::RDP& rdp = *s.rdp();
    rdp.setTextureImage(0, 2, 64, 0x300000);
    rdp.setTile(7, 0, 2, 8, 0, 0, 0, 0, 0, 0, 0, 0);
    return rdp;
}

TEST(DrawCalls, LoadsRecordedSinceTheLastTextureUpdateBelongToTheNextCall) {
    cvtest::RendererFixture f;
    VE64::State& s = f.state();
    VE64::RDP& rdp = imageOnTileSeven(s);
    rdp.loadTile(7, 0, 0, 124, 124);
    rdp.loadBlock(7, 0, 0, 1023, 0x800);
    rdp.loadTile(7, 8, 0, 4, 4);  // lrs < uls: skipped, coordinates kept
    EXPECT_EQ(rdp.tiles[7].lrs, 4);
    rdp.fillRectangle(0, 0, 40, 40);
    s.flush();
    const auto calls = drawCallsOf(s.workload());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].firstLoadOperation, 0u);
    EXPECT_EQ(calls[0].loadOperationCount, 2u);
    ASSERT_EQ(s.workload().drawData.loadOperations.size(), 2u);
    EXPECT_EQ(s.workload().drawData.loadOperations[1].type, VE64::LoadOperation::Block);
    EXPECT_EQ(s.workload().drawData.loadOperations[1].lrt, 0x800);
    rdp.loadTLUT(7, 0, 0, 60, 0);
    rdp.fillRectangle(0, 0, 40, 40);
    s.flush();
    EXPECT_EQ(drawCallsOf(s.workload()).at(1).firstLoadOperation, 2u);
    EXPECT_EQ(drawCallsOf(s.workload()).at(1).loadOperationCount, 1u);
}

// A new workload counts its loads from its own first one: the first call after
// a SyncFull holds the load made since, from index 0.
TEST(DrawCalls, TheFirstCallOfTheNextWorkloadHoldsItsLoadsFromTheFirst) {
    cvtest::RendererFixture f;
    VE64::State& s = f.state();
    VE64::RDP& rdp = imageOnTileSeven(s);
    rdp.loadTile(7, 0, 0, 124, 124);
    rdp.loadTile(7, 0, 0, 60, 60);
    rdp.loadTLUT(7, 0, 0, 60, 0);
    rdp.fillRectangle(0, 0, 40, 40);
    f.run(0x1000, {{cvtest::kFullSyncW0, 0}, {cvtest::kEndDL, 0}});
    ASSERT_TRUE(s.workload().drawData.loadOperations.empty()) << "a new workload";
    rdp.loadTile(7, 0, 0, 124, 124);
    rdp.fillRectangle(0, 0, 40, 40);
    s.flush();
    const auto calls = drawCallsOf(s.workload());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].firstLoadOperation, 0u);
    EXPECT_EQ(calls[0].loadOperationCount, 1u);
}

TEST(DrawCalls, VertexCountGateCountsWhileOpen) {
    cvtest::RendererFixture f;
    VE64::State& s = f.state();
    VE64::RDP& rdp = *s.rdp();
    VE64::RSP& rsp = *s.rsp();
    auto drawWithTest = [&](uint8_t mode) {
        rsp.vertexTestMode = mode;
        s.markChange(VE64::ChangeBit::Extended);
        rdp.fillRectangle(0, 0, 40, 40);
        s.flush();
    };
    drawWithTest(0);  // gate closed: not counted
    drawWithTest(1);  // opens
    drawWithTest(0);
    drawWithTest(0);
    drawWithTest(2);  // closes
    drawWithTest(0);
    EXPECT_EQ(s.workload().gatedVertexCount, 2u * 3 * 2);
}

}  // namespace
