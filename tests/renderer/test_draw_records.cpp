// The records a draw hands the GPU: the render flags the uber pipelines read from
// a draw's tiles (clamp, mirror, the fixed sampler, raw TMEM), on a workload's last
// draw as on the others, and a world triangle's texture-coordinate bounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "renderer/frame/configuration.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/rsp.h"
#include "renderer/shaders/raster_shader_cache.h"
#include "renderer/textures/texture_cache.h"
#include "tests/renderer/support/geometry_commands.h"
#include "tests/renderer/support/renderer_fixture.h"
#include "tests/renderer/support/rsp_views.h"

namespace {

constexpr uint32_t kRecordColorImage = 0x100000, kRecordVertices = 0x10000;

class DrawRecords : public testing::Test {
protected:
    DrawRecords() {
        VE64::ComponentLinks links;
        links.displayListProcessor = &f.processor();
        links.emulatorConfig = &emulator;
        links.userConfig = &user;
        links.rasterShaderCache = &shaders;
        links.textureCache = cache.get();
        f.state().setup(links);
        rdp().setColorImage(0, 2, 320, kRecordColorImage);
        rdp().setScissor(0, 0, 0, 320 * 4, 240 * 4);
    }
    VE64::RDP& rdp() { return *f.state().rdp(); }
    VE64::RSP& rsp() { return *f.state().rsp(); }
    VE64::Workload& handed() {
        VE64::WorkloadQueue& queue = f.state().workloadQueue();
        return queue.slot(queue.previousWriteIndex());
    }
    void fullSync() { f.run(0x1000, {{cvtest::kFullSyncW0, 0}, {cvtest::kEndDL, 0}}); }

    VE64::EmulatorConfiguration emulator;
    VE64::UserConfiguration user;
    VE64::RasterShaderCache shaders;
    std::unique_ptr<VE64::TextureCache> cache = std::make_unique<VE64::TextureCache>();
    cvtest::RendererFixture f;
};

// One tile of a one-cycle draw that samples texel 0: its clamp and mirror bits
// (the clamp bit also on an axis without a mask) in render flags 9-12, the same
// again for the second tile slot (13-16, the draw has one tile), its fixed
// sampler in 19-22 and 23-26 (3 x the s class + the t class + 1, the class 0 wrap,
// 1 mirror, 2 clamp or no mask, when each clamped and masked axis clamps at its
// mask; else 0), raw TMEM in 8. Each tile is drawn after a draw of an all-zero
// tile and is the workload's last draw; both draws carry their own flags, in the
// records the uber pipelines read and in the shader descriptions alike.
TEST_F(DrawRecords, EachDrawCarriesItsTilesAddressingAndTheLastDrawToo) {
    struct Case {
        const char* name;
        uint8_t fmt, siz;
        uint16_t line;
        uint8_t cms, masks, cmt, maskt;
        uint16_t lastS, lastT;  // texels
        uint32_t s, t, sampler;
        bool raw;
    };
    const Case cases[] = {
        {"mirror in S and clamp in T at their masks", 0, 2, 4, 1, 4, 2, 4, 15, 15, 1, 2, 6, false},
        {"clamp in S without a mask, wrap in T", 0, 2, 4, 2, 0, 0, 4, 15, 15, 2, 0, 7, false},
        {"mirror without a mask, mirror and clamp short of the mask", 0, 2, 4, 1, 0, 3, 5, 15, 15, 3, 3, 0, false},
        {"32-bit RGBA 32 x 32, line 16: raw TMEM", 0, 3, 16, 0, 5, 0, 5, 31, 31, 0, 0, 1, true},
    };
    // The all-zero tile: both axes without a mask clamp; code 3 x 2 + 2 + 1.
    constexpr uint32_t kZeroTileBits = (2u | 2u << 2) << 9 | (2u | 2u << 2) << 13 | 9u << 19 | 9u << 23;
    constexpr uint32_t kTileBits = 0x1FFu << 8 | 0xFFu << 19;  // bits 8-16 and 19-26
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rdp().setOtherMode(0, 0);   // one cycle
        rdp().setCombine(1u << 5);  // colour A of the second cycle: texel 0
        rdp().setTile(1, 0, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0);
        rdp().setTileSize(1, 0, 0, 0, 0);
        rdp().drawTexRect(0, 0, 64, 64, 1, 0, 0, 0x400, 0x400, false);
        // tile, format, size, line, TMEM, palette, cmt, cms, maskt, masks, shifts
        rdp().setTile(0, c.fmt, c.siz, c.line, 0, 0, c.cmt, c.cms, c.maskt, c.masks, 0, 0);
        rdp().setTileSize(0, 0, 0, 4 * c.lastS, 4 * c.lastT);
        rdp().drawTexRect(80, 80, 144, 144, 0, 0, 0, 0x400, 0x400, false);
        fullSync();
        const VE64::Workload& done = handed();
        ASSERT_EQ(done.drawData.renderParams.size(), 2u);
        ASSERT_EQ(done.shaderDescriptions.size(), 2u);
        const uint32_t bits = (c.raw ? 1u << 8 : 0u) | (c.s | c.t << 2) << 9 | (c.s | c.t << 2) << 13 |
                              c.sampler << 19 | c.sampler << 23;
        EXPECT_EQ(done.drawData.renderParams[0].flags & kTileBits, kZeroTileBits) << "the first draw";
        EXPECT_EQ(done.shaderDescriptions[0].flags & kTileBits, kZeroTileBits) << "the first draw";
        EXPECT_EQ(done.drawData.renderParams[1].flags & kTileBits, bits) << "the last draw";
        EXPECT_EQ(done.shaderDescriptions[1].flags & kTileBits, bits) << "the last draw";
        EXPECT_NE(done.drawData.renderParams[1].flags & 1u << 17, 0u) << "texel 0 read";
    }
}

// A world triangle widens its tiles' texture-coordinate bounds to the smallest
// truncated and the largest rounded-up coordinate of its vertices, (s, t) x the
// texture scale x 2^-21 (s, t in s10.5 and a scale of 0x8000: a 64th): a second
// triangle of the same draw widens them further.
TEST_F(DrawRecords, AWorldTrianglesTextureCoordinatesBoundItsTiles) {
    cvtest::screenView(rsp());
    rdp().setOtherMode(0, 0);
    rdp().setCombine(1u << 5);
    rdp().setTile(0, 0, 2, 4, 0, 0, 0, 0, 4, 4, 0, 0);
    rdp().setTileSize(0, 0, 0, 60, 60);
    rsp().setTexture(0, 0, 1, 0x8000, 0x8000);
    // s 100, 640, 320 are 1.5625, 10 and 5 texels; t 64, 128, 1290 are 1, 2 and 20.15625.
    const cvtest::TestVertex first[3] = {
        {-40, 0, 0, 100, 64}, {40, 0, 0, 640, 128}, {0, 40, 0, 320, 1290}};
    // s -70 and 700 are -1.09375 and 10.9375 texels; t 200 is 3.125.
    const cvtest::TestVertex second[3] = {
        {-40, -40, 0, -70, 200}, {40, -40, 0, 700, 200}, {0, -10, 0, 200, 200}};
    for (uint32_t k = 0; k < 3; ++k) {
        cvtest::plantVertex(f.rdram(), kRecordVertices + 16 * k, first[k]);
        cvtest::plantVertex(f.rdram(), kRecordVertices + 48 + 16 * k, second[k]);
    }
    rsp().setVertex(kRecordVertices, 6, 0);
    rsp().drawIndexedTri(0, 1, 2);
    const VE64::DrawCall& call = f.state().pendingDrawCall;
    ASSERT_EQ(call.tileCount, 1u);
    const VE64::DrawCallTile* tile = &f.state().workload().drawData.callTiles.at(call.firstTile);
    EXPECT_EQ(tile->minS, 1);
    EXPECT_EQ(tile->maxS, 10);
    EXPECT_EQ(tile->minT, 1);
    EXPECT_EQ(tile->maxT, 21);
    rsp().drawIndexedTri(3, 4, 5);
    tile = &f.state().workload().drawData.callTiles.at(call.firstTile);
    EXPECT_EQ(tile->minS, -1);
    EXPECT_EQ(tile->maxS, 11);
    EXPECT_EQ(tile->minT, 1);
    EXPECT_EQ(tile->maxT, 21);
}

// A tile's shift reaches the raster programs as a scale of its coordinates:
// 1 / 2^n for shifts 0 to 10, 2^(16 - n) for 11 to 15, on both axes.
TEST_F(DrawRecords, ATilesShiftIsTheScaleOfItsCoordinates) {
    rdp().setOtherMode(0, 0);
    rdp().setCombine(1u << 5);
    for (uint8_t n = 0; n < 16; ++n) {
        SCOPED_TRACE(int(n));
        // tile, format, size, line, TMEM, palette, cmt, cms, maskt, masks, shiftt, shifts
        rdp().setTile(0, 0, 2, 4, 0, 0, 0, 0, 4, 4, uint8_t(15 - n), n);
        rdp().setTileSize(0, 0, 0, 60, 60);
        rdp().drawTexRect(0, 0, 64, 64, 0, 0, 0, 0x400, 0x400, false);
        fullSync();
        const std::vector<VE64::RDPTile>& tiles = handed().drawData.rdpTiles;
        ASSERT_EQ(tiles.size(), 1u);
        const auto scale = [](int k) { return k <= 10 ? 1.0f / float(1 << k) : float(1 << (16 - k)); };
        EXPECT_EQ(tiles[0].shifts, scale(n));
        EXPECT_EQ(tiles[0].shiftt, scale(15 - n));
    }
}

// The primitive depth of SetPrimDepth reaches the draw's parameters: z / 32767
// (its sign bit dropped) and delta z / 65535.
TEST_F(DrawRecords, ThePrimitiveDepthReachesTheDrawsParameters) {
    rdp().setOtherMode(0, 1u << 2);  // one cycle, Z from the primitive
    rdp().setCombine(0);
    rdp().setPrimDepth(0xC000, 0x8000);
    rdp().drawTexRect(0, 0, 64, 64, 0, 0, 0, 0x400, 0x400, false);
    fullSync();
    const std::vector<VE64::RDPParams>& params = handed().drawData.rdpParams;
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].primDepth[0], float(0x4000) * float(1.0 / 32767.0));
    EXPECT_EQ(params[0].primDepth[1], float(0x8000) * float(1.0 / 65535.0));
}

}  // namespace

namespace {

// A texture rectangle clipped by the scissor bounds its tile by the texels the
// scissor leaves: a 64 x 64 rectangle at (10, 20), one texel a pixel from texel
// (5, 3), under a scissor (30, 44)-(50, 70) shows texels 25-45 in S and 27-53 in
// T; flipped, S runs down the rows (29-55) and T along them (23-43). Unclipped,
// the bounds are the whole rectangle's, 5-69 and 3-67.
TEST_F(DrawRecords, AScissorClippedRectanglesTexelsBoundItsTile) {
    struct Case {
        const char* name;
        int32_t scissor[4];  // pixels
        bool flip;
        int32_t minS, maxS, minT, maxT;
    };
    const Case cases[] = {
        {"clipped", {30, 44, 50, 70}, false, 25, 45, 27, 53},
        {"clipped and flipped", {30, 44, 50, 70}, true, 29, 55, 23, 43},
        {"inside the scissor", {0, 0, 320, 240}, false, 5, 69, 3, 67},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rdp().setOtherMode(0, 0);
        rdp().setCombine(1u << 5);
        rdp().setTile(0, 0, 2, 4, 0, 0, 0, 0, 4, 4, 0, 0);
        rdp().setTileSize(0, 0, 0, 60, 60);
        rdp().setScissor(0, 4 * c.scissor[0], 4 * c.scissor[1], 4 * c.scissor[2], 4 * c.scissor[3]);
        rdp().drawTexRect(40, 80, 296, 336, 0, 5 * 32, 3 * 32, 0x400, 0x400, c.flip);
        const VE64::DrawCall& call = f.state().pendingDrawCall;
        ASSERT_EQ(call.tileCount, 1u);
        const VE64::DrawCallTile& tile = f.state().workload().drawData.callTiles.at(call.firstTile);
        EXPECT_EQ(tile.minS, c.minS);
        EXPECT_EQ(tile.maxS, c.maxS);
        EXPECT_EQ(tile.minT, c.minT);
        EXPECT_EQ(tile.maxT, c.maxT);
        fullSync();
    }
}

}  // namespace
