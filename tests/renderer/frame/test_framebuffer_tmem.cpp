// TMEM regions loaded from framebuffers, the tile copy a query finds for a tile,
// and what a closed pair resolves to.
#include <gtest/gtest.h>

#include <vector>

#include "renderer/frame/framebuffer_manager.h"
#include "renderer/frame/workload.h"

namespace {

using VE64::FramebufferManager;
using VE64::FramebufferRegion;
using VE64::TMEMQuery;
using VE64::TMEMRegion;

// A load of a region into TMEM words [tmem, tmem + size), as the RDP records it.
void load(FramebufferManager& m, uint32_t tmem, uint32_t size, const FramebufferRegion& region, uint64_t id,
          bool bothHalves = false, bool overlapsDrawn = false) {
    std::vector<TMEMRegion*> out;
    m.clipTMEMRegions(tmem, size, bothHalves ? 255 : 511);
    m.addTMEMRegions(region.address, tmem, size, bothHalves ? 255 : 511, bothHalves, overlapsDrawn, &out);
    for (TMEMRegion* r : out) {
        r->region = region;
        r->tileCopyId = id;
    }
}

constexpr FramebufferRegion kRGBA16{0x1000, 2, 0, 0, 0, 32, 8, 32, 1};

TEST(TMEMQueries, TileOfARegionFindsItsCopyAndWhetherItMustBeReinterpreted) {
    struct Case {
        const char* name;
        uint8_t regionSiz, regionFormat;
        uint32_t lineWidth;
        uint8_t siz, format;
        uint64_t id;
        uint32_t width, resultLineWidth;
        bool reinterpret;
    };
    const Case cases[] = {
        {"same format", 2, 0, 32, 2, 0, 7, 32, 32, false},
        {"depth read as RGBA", 2, 5, 32, 2, 0, 7, 32, 32, false},
        {"RGBA read as depth", 2, 0, 32, 2, 5, 7, 32, 32, false},
        {"RGBA read as IA", 2, 0, 32, 2, 3, 7, 32, 32, true},
        {"8-bit source", 1, 4, 32, 1, 4, 7, 32, 32, true},
        {"16-bit read as 8-bit", 2, 0, 64, 1, 2, 7, 64, 64, true},
        {"16-bit read as 32-bit", 2, 0, 16, 3, 2, 7, 16, 16, true},
        {"line width off the pixel size", 2, 0, 50, 1, 2, 0, 0, 0, false},
        {"wider and larger", 2, 0, 64, 3, 2, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        FramebufferManager m;
        FramebufferRegion region = kRGBA16;
        region.siz = c.regionSiz;
        region.format = c.regionFormat;
        load(m, 0, 64, region, 7);
        const TMEMQuery q = m.queryTMEM(0, 64, c.lineWidth, c.siz, c.format, false, 0);
        EXPECT_EQ(q.tileCopyId, c.id) << c.name;
        if (c.id == 0) continue;
        EXPECT_EQ(q.width, c.width) << c.name;
        EXPECT_EQ(q.lineWidth, c.resultLineWidth) << c.name;
        EXPECT_EQ(q.height, 8u) << c.name;
        EXPECT_EQ(q.siz, c.regionSiz) << c.name;
        EXPECT_EQ(q.reinterpret, c.reinterpret) << c.name;
    }
}

TEST(TMEMQueries, ThirtyTwoBitTilesNeedTheirUpperHalfTwin) {
    FramebufferManager m;
    FramebufferRegion region = kRGBA16;
    region.siz = 3;
    load(m, 0, 32, region, 4);  // lower half only
    EXPECT_EQ(m.queryTMEM(0, 32, 32, 3, 0, false, 0).tileCopyId, 0u);
    load(m, 0, 32, region, 4, true);
    EXPECT_EQ(m.queryTMEM(0, 32, 32, 3, 0, false, 0).tileCopyId, 4u);
    // A later load over the upper half cuts the twin.
    m.clipTMEMRegions(256 + 8, 4, 511);
    EXPECT_EQ(m.queryTMEM(0, 32, 32, 3, 0, false, 0).tileCopyId, 0u);
}

TEST(TMEMQueries, DrawnOverlapsAreSeenOnTheTileAndOnItsPalette) {
    FramebufferManager m;
    FramebufferRegion none;  // a load from a framebuffer no copy could be made of
    none.address = 0x1000;
    load(m, 10, 20, none, 0, false, true);  // [10, 30), overlapping rows drawn this frame
    TMEMQuery q = m.queryTMEM(0, 16, 16, 2, 0, false, 0);
    EXPECT_EQ(q.tileCopyId, 0u);
    EXPECT_TRUE(q.overlapsDrawn);
    EXPECT_FALSE(m.queryTMEM(30, 40, 16, 2, 0, false, 0).overlapsDrawn);

    FramebufferManager palette;
    load(palette, 256 + 32, 16, none, 0, false, true);  // palette 2 of a 4-bit tile
    EXPECT_TRUE(palette.queryTMEM(0, 16, 16, 0, 2, true, 2).overlapsDrawn);
    EXPECT_FALSE(palette.queryTMEM(0, 16, 16, 0, 2, true, 1).overlapsDrawn);
    EXPECT_FALSE(palette.queryTMEM(0, 16, 16, 0, 2, true, 3).overlapsDrawn) << "palette 3 lies after the drawn one";
    EXPECT_FALSE(palette.queryTMEM(0, 16, 16, 0, 2, false, 2).overlapsDrawn) << "palette not asked for";
    EXPECT_TRUE(palette.queryTMEM(0, 16, 16, 1, 2, true, 0).overlapsDrawn) << "8-bit: the whole upper half";
    palette.clearTMEMOverlapFlags();
    EXPECT_FALSE(palette.queryTMEM(0, 16, 16, 1, 2, true, 0).overlapsDrawn);
}

// The palette a tile reads: the whole upper half of TMEM, words 256 to 511, for
// an 8-bit tile, the 16 words from 256 + 16 x palette for a 4-bit one. A drawn
// load of one word at the first or last word of that range is seen, one just
// outside it is not.
TEST(TMEMQueries, ADrawnLoadIsSeenOnTheWordsOfTheTilesPalette) {
    const struct {
        uint32_t word;
        uint8_t siz;
        uint32_t palette;
        bool seen;
    } cases[] = {
        {256, 1, 0, true}, {511, 1, 0, true}, {255, 1, 0, false}, {256, 1, 9, true},
        {496, 0, 15, true}, {511, 0, 15, true}, {495, 0, 15, false}, {256, 0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "word " << c.word << ", siz " << int(c.siz) << ", palette " << c.palette);
        FramebufferManager m;
        FramebufferRegion none;
        none.address = 0x1000;
        load(m, c.word, 1, none, 0, false, true);
        EXPECT_EQ(m.queryTMEM(0, 16, 16, c.siz, 2, true, c.palette).overlapsDrawn, c.seen);
    }
}

TEST(TMEMRegions, ASplitKeepsTheTileCopyButNotTheRegion) {
    FramebufferManager m;
    load(m, 0, 100, kRGBA16, 9);
    m.clipTMEMRegions(40, 10, 511);
    ASSERT_EQ(m.tmemRegions().size(), 2u);
    const TMEMRegion& head = m.tmemRegions().front();
    const TMEMRegion& tail = m.tmemRegions().back();
    EXPECT_EQ(head.tmemEnd, 40u);
    EXPECT_EQ(tail.tmemStart, 50u);
    EXPECT_EQ(tail.tmemEnd, 100u);
    for (const TMEMRegion& r : m.tmemRegions()) {
        EXPECT_EQ(r.tileCopyId, 9u);
        EXPECT_FALSE(r.region.isValid());
    }
    EXPECT_EQ(m.queryTMEM(50, 60, 32, 2, 0, false, 0).tileCopyId, 0u);
}

TEST(FramebufferPairs, ResolvingAPairGetsItsRecordsAndDrawnRows) {
    FramebufferManager m;
    VE64::FramebufferPair pair;
    pair.colorAddress = 0x100000;
    pair.colorSiz = 2;
    pair.colorWidth = 320;
    pair.depthAddress = 0x200000;
    VE64::ResolvedPair out;
    out.drawWidth = -7;
    EXPECT_FALSE(m.resolveFramebufferPair(pair, out)) << "nothing drawn";
    EXPECT_EQ(out.drawWidth, -7);
    EXPECT_EQ(m.size(), 0u);

    pair.drawColorRect = VE64::FixedRect(0, 8, 320 * 4, 200 * 4 + 1);
    pair.depthWrite = true;
    pair.drawDepthRect = VE64::FixedRect(4, 0, 100 * 4, 4);  // one row: the width is its right edge
    ASSERT_TRUE(m.resolveFramebufferPair(pair, out));
    EXPECT_EQ(out.drawHeight, 201);
    EXPECT_EQ(out.drawWidth, 320);
    EXPECT_EQ(out.depthWidth, 100);
    EXPECT_EQ(out.colorTop, 2);
    EXPECT_EQ(out.colorBottom, 201);
    EXPECT_EQ(out.depthTop, 0);
    EXPECT_EQ(out.depthBottom, 1);
    ASSERT_NE(out.color, nullptr);
    ASSERT_NE(out.depth, nullptr);
    EXPECT_EQ(out.color->height, 201u);
    EXPECT_EQ(out.depth->siz, 2u);
    EXPECT_TRUE(out.depth->usedAsDepth);

    // A one-row colour draw is as wide as it reached; no depth flags, no depth.
    VE64::FramebufferPair line = pair;
    line.depthWrite = false;
    line.colorAddress = 0x300000;
    line.drawColorRect = VE64::FixedRect(0, 0, 17 * 4, 4);
    ASSERT_TRUE(m.resolveFramebufferPair(line, out));
    EXPECT_EQ(out.drawWidth, 17);
    EXPECT_EQ(out.depth, nullptr);
    EXPECT_EQ(out.depthWidth, 0);
}

}  // namespace
