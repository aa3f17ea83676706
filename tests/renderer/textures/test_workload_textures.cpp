// The walk of a workload's draw calls: loads replayed call by call, every tile
// handed to the tracker with its hash stored, framebuffer tiles left alone, and
// eviction making the tracker forget.
#include <gtest/gtest.h>

#include "renderer/display_lists/state/rdp.h"
#include "renderer/textures/texture_cache.h"
#include "renderer/textures/tmem_hash.h"
#include "renderer/display_lists/state/workload_textures.h"
#include "tests/renderer/support/renderer_fixture.h"

namespace {

using VE64::DrawCall;
using VE64::DrawCallTile;
using VE64::LoadOperation;

class WorkloadTexturesTest : public ::testing::Test {
protected:
    WorkloadTexturesTest() {
        VE64::ComponentLinks links = fixture.state().links();
        links.textureCache = &cache;
        fixture.state().setup(links);
        for (uint32_t i = 0; i < 0x2000; i++) fixture.rdram()[0x40000 + i] = uint8_t(i * 5 + (i >> 8) * 3 + 1);
    }

    // A tile load of 16x8 RGBA16 texels from RDRAM at `address` into TMEM word 0.
    static LoadOperation load(uint32_t address) {
        LoadOperation op;
        op.type = LoadOperation::Tile;
        op.textureImage = {address, 0, 2, 16};
        op.tile.siz = 2;
        op.tile.line = 4;
        op.tile.lrs = 15 << 2;
        op.tile.lrt = 7 << 2;
        return op;
    }
    static DrawCallTile tileRecord() {
        DrawCallTile t;
        t.tile.siz = 2;
        t.tile.line = 4;
        t.valid = true;
        t.sampledWidth = 16;
        t.sampledHeight = 8;
        return t;
    }
    // A draw call using tiles [first, first + count) after the loads up to `loadEnd`.
    static DrawCall call(uint32_t firstTile, uint32_t tileCount, uint32_t loadEnd, uint32_t loadCount) {
        DrawCall c;
        c.firstTile = firstTile;
        c.tileCount = tileCount;
        c.firstLoadOperation = loadEnd - loadCount;
        c.loadOperationCount = loadCount;
        return c;
    }

    cvtest::RendererFixture fixture;
    VE64::TextureCache cache;
};

TEST_F(WorkloadTexturesTest, TilesGetTheHashOfTheTMEMTheirCallSaw) {
    VE64::Workload& w = fixture.state().workload();
    w.reset();
    w.begin(42);
    w.drawData.loadOperations = {load(0x40000), load(0x41000)};
    w.drawData.callTiles = {tileRecord(), tileRecord(), tileRecord(), tileRecord(), tileRecord()};
    w.drawData.callTiles[3].fromFramebuffer = true;
    w.drawData.callTiles[3].textureReference = 0x77;
    w.drawData.callTiles[4].valid = false;
    w.currentPair();
    auto& calls = w.pairs[0].projections.emplace_back().drawCalls;
    calls.push_back(call(0, 1, 1, 1));  // after the first load
    calls.push_back(call(1, 1, 1, 0));  // the same TMEM
    calls.push_back(call(2, 3, 2, 1));  // after the second load; one framebuffer tile, one invalid

    VE64::trackWorkloadTextures(fixture.state(), w);

    std::array<uint8_t, 4096> first{};
    VE64::RDP& rdp = *fixture.state().rdp();
    rdp.tmem = first;
    rdp.replayLoads(&w.drawData.loadOperations[0], 1);
    const uint64_t a = VE64::hashTMEM(rdp.tmem.data(), w.drawData.callTiles[0].tile, 16, 8, 0, 5);
    rdp.replayLoads(&w.drawData.loadOperations[1], 1);
    const uint64_t b = VE64::hashTMEM(rdp.tmem.data(), w.drawData.callTiles[0].tile, 16, 8, 0, 5);
    ASSERT_NE(a, b);
    EXPECT_EQ(w.drawData.callTiles[0].textureReference, a);
    EXPECT_EQ(w.drawData.callTiles[1].textureReference, a);
    EXPECT_EQ(w.drawData.callTiles[2].textureReference, b);
    EXPECT_EQ(w.drawData.callTiles[3].textureReference, 0x77u);
    EXPECT_EQ(w.drawData.callTiles[4].textureReference, 0u);
    EXPECT_EQ(cache.queuedUploadHashes(), (std::vector<uint64_t>{a, b}));
    for (const auto& upload : cache.queuedUploads()) EXPECT_EQ(upload.creationFrame, 42u);
}

TEST_F(WorkloadTexturesTest, RawTMEMTilesQueueTMEMAndTheirPalette) {
    VE64::Workload& w = fixture.state().workload();
    w.reset();
    w.begin(7);
    w.drawData.loadOperations = {load(0x40000)};
    w.drawData.callTiles = {tileRecord()};
    w.drawData.callTiles[0].rawTMEM = true;
    w.drawData.callTiles[0].tlutMode = 2;  // RGBA16 palette
    w.drawData.callTiles[0].tile.siz = 0;
    w.drawData.callTiles[0].tile.palette = 15;
    w.currentPair();
    w.pairs[0].projections.emplace_back().drawCalls.push_back(call(0, 1, 1, 1));

    VE64::trackWorkloadTextures(fixture.state(), w);
    const auto uploads = cache.queuedUploads();
    ASSERT_EQ(uploads.size(), 2u);
    const uint8_t* tmem = fixture.state().rdp()->tmem.data();
    EXPECT_EQ(uploads[0].hash, VE64::TextureTracker::hashTMEMRange(tmem, 0, 4096));
    EXPECT_EQ(uploads[0].width, 16u);
    EXPECT_FALSE(uploads[0].decodeTMEM);
    EXPECT_EQ(uploads[1].hash, VE64::TextureTracker::hashTMEMRange(tmem, 2048 + 128 * 15, 128));
    EXPECT_EQ(w.drawData.callTiles[0].textureReference, uploads[0].hash);
}

// The palette a raw-TMEM tile queues with its TMEM: a 4-bit tile's own sixteen
// entries at 2048 + 128 x palette (256 bytes, cut at the end of TMEM); an 8- or
// 16-bit tile's palette from the upper half's first byte, whatever its palette
// number; none without a TLUT mode.
TEST_F(WorkloadTexturesTest, ARawTMEMTilesPaletteByItsSize) {
    struct Case {
        uint8_t siz, palette;
        uint32_t tlutMode;
        uint32_t offset, count;  // of the palette's upload; count 0: none
    };
    const Case cases[] = {
        {0, 1, 2, 2048 + 128, 256}, {0, 0, 3, 2048, 256}, {0, 15, 2, 2048 + 128 * 15, 128},
        {1, 0, 2, 2048, 2048},      {1, 3, 2, 2048, 2048}, {2, 7, 3, 2048, 2048}, {1, 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "siz " << int(c.siz) << " palette " << int(c.palette) << " TLUT mode "
                                        << c.tlutMode);
        VE64::TextureCache fresh;
        VE64::ComponentLinks links = fixture.state().links();
        links.textureCache = &fresh;
        fixture.state().setup(links);
        fixture.state().textureTracker = VE64::TextureTracker{};
        VE64::Workload& w = fixture.state().workload();
        w.reset();
        w.begin(7);
        // The image, then 64 rows of it over the upper half: every 128 bytes differ.
        LoadOperation upper = load(0x40000);
        upper.tile.tmem = 256;
        upper.tile.lrt = 63 << 2;
        w.drawData.loadOperations = {load(0x40000), upper};
        w.drawData.callTiles = {tileRecord()};
        DrawCallTile& tile = w.drawData.callTiles[0];
        tile.rawTMEM = true;
        tile.tlutMode = c.tlutMode;
        tile.tile.siz = c.siz;
        tile.tile.palette = c.palette;
        w.currentPair();
        w.pairs[0].projections.emplace_back().drawCalls.push_back(call(0, 1, 2, 2));

        VE64::trackWorkloadTextures(fixture.state(), w);
        const auto uploads = fresh.queuedUploads();
        const uint8_t* tmem = fixture.state().rdp()->tmem.data();
        ASSERT_EQ(uploads.size(), c.count == 0 ? 1u : 2u);
        EXPECT_EQ(uploads[0].hash, VE64::TextureTracker::hashTMEMRange(tmem, 0, 4096));
        if (c.count != 0) EXPECT_EQ(uploads[1].hash, VE64::TextureTracker::hashTMEMRange(tmem, c.offset, c.count));
    }
}

TEST_F(WorkloadTexturesTest, CarriedHashesAreRequeuedAfterEvictionFromTMEM) {
    VE64::Workload& w = fixture.state().workload();
    w.reset();
    w.begin(9);
    w.drawData.callTiles = {tileRecord()};
    w.currentPair();
    w.pairs[0].projections.emplace_back().drawCalls.push_back(call(0, 1, 0, 0));
    VE64::State& state = fixture.state();
    const uint64_t h = VE64::hashTMEM(state.rdp()->tmem.data(), w.drawData.callTiles[0].tile, 16, 8, 0, 5);
    w.drawData.callTiles[0].textureReference = h;  // carried from earlier, and since forgotten
    VE64::trackWorkloadTextures(state, w);
    ASSERT_EQ(cache.queuedUploadHashes(), std::vector<uint64_t>{h});
    EXPECT_TRUE(cache.queuedUploads()[0].decodeTMEM);
    EXPECT_TRUE(state.textureTracker.isUploaded(h));

    // Eviction without published textures evicts nothing and forgets nothing.
    VE64::evictWorkloadTextures(state, 500);
    EXPECT_TRUE(state.textureTracker.isUploaded(h));
}

// The tracker reads the state's RDRAM, all 8 MiB of it (dumps of the last MiB
// included), and the RDP's TMEM.
TEST_F(WorkloadTexturesTest, TheTrackersSourceIsTheWholeRDRAMAndTheTMEM) {
    const VE64::TextureTrackerSource source = VE64::textureTrackerSource(fixture.state());
    EXPECT_EQ(source.rdram, fixture.state().rdram());
    EXPECT_EQ(source.rdramSize, 0x800000u);
    EXPECT_EQ(source.tmem, fixture.state().rdp()->tmem.data());
}

TEST_F(WorkloadTexturesTest, WithoutACacheNothingHappens) {
    VE64::ComponentLinks links = fixture.state().links();
    links.textureCache = nullptr;
    fixture.state().setup(links);
    VE64::Workload& w = fixture.state().workload();
    w.drawData.callTiles = {tileRecord()};
    w.currentPair();
    w.pairs[0].projections.emplace_back().drawCalls.push_back(call(0, 1, 0, 0));
    VE64::trackWorkloadTextures(fixture.state(), w);
    EXPECT_EQ(w.drawData.callTiles[0].textureReference, 0u);
    VE64::evictWorkloadTextures(fixture.state(), 500);  // no cache to evict from: returns
}

}  // namespace
