// Workload completion at full sync: the hand-off of every workload, the tile
// and blender checks with their messages, the shader descriptions, the texture
// tracking, the frame-rate hint and the render-to-RAM batches.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <utility>

#include <xxhash.h>

#include "renderer/display_lists/modes/blender_analysis.h"
#include "renderer/frame/configuration.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/shaders/raster_shader_cache.h"
#include "renderer/textures/texture_cache.h"
#include "renderer/display_lists/modes/workload_validation.h"
#include "support/renderer_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using VE64::DrawCallTile;
using VE64::ValidationMessage;
constexpr uint32_t kColor = 0x100000, kTexture = 0x200000;
constexpr uint32_t kWidth = 320;

// Blender words: P A M B in bits 30-31, 26-27, 22-23, 18-19 and the second cycle
// in 28-29, 24-25, 20-21, 16-17; FORCE_BL is bit 14.
constexpr uint32_t blender(uint32_t p, uint32_t a, uint32_t m, uint32_t b, uint32_t p2, uint32_t a2, uint32_t m2,
                           uint32_t b2) {
    return (p << 30) | (a << 26) | (m << 22) | (b << 18) | (p2 << 28) | (a2 << 24) | (m2 << 20) | (b2 << 16);
}
constexpr uint32_t kForceBlend = 0x4000;
constexpr uint32_t kOneCycle = 0u << 20, kTwoCycle = 1u << 20, kFill = 3u << 20;

class Completion : public testing::Test {
protected:
    Completion() { relink(); }
    void relink() {
        VE64::ComponentLinks links;
        links.displayListProcessor = &f.processor();
        links.emulatorConfig = &emulator;
        links.enhancementConfig = &enhancement;
        links.userConfig = &user;
        links.rasterShaderCache = &shaders;
        links.textureCache = cache.get();
        s().setup(links);
    }
    VE64::State& s() { return f.state(); }
    VE64::RDP& rdp() { return *f.state().rdp(); }
    VE64::Workload& w() { return f.state().workload(); }
    // The slot the last completion handed over.
    VE64::Workload& handed() { return s().workloadQueue().slot(s().workloadQueue().previousWriteIndex()); }
    void rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        rdp().fillRectangle(4 * x0, 4 * y0, 4 * x1 - 1, 4 * y1 - 1);
    }
    // A 16 x 16 CI4 texture rectangle with its palette, drawn at (x, y).
    // `uls`/`lrs` in 10.2 texels.
    void ci4Rect(int32_t x, int32_t y, uint8_t cms = 0, uint8_t masks = 4, uint16_t uls = 0, uint16_t lrs = 60) {
        rdp().setOtherMode(kOneCycle | (2u << 14) /* TLUT RGBA16 */, 0);
        rdp().setCombine(1u << 5);  // samples texel 0
        rdp().setTextureImage(0, 2, 1, kTexture + 0x1000);
        rdp().setTile(7, 0, 2, 0, 256, 0, 0, 0, 0, 0, 0, 0);
        rdp().loadTLUT(7, 0, 0, 4 * 15, 0);
        rdp().setTextureImage(2, 0, 16, kTexture);
        rdp().setTile(7, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0);
        rdp().loadBlock(7, 0, 0, 127, 0x800);
        rdp().setTile(0, 2, 0, 1, 0, 0, 0, cms, 4, masks, 0, 0);
        rdp().setTileSize(0, uls, 0, lrs, 4 * 15);
        rdp().drawTexRect(4 * x, 4 * y, 4 * (x + 16), 4 * (y + 16), 0, 0, 0, 0x400, 0x400, false);
    }
    void fullSync() { f.run(0x1000, {{cvtest::kFullSyncW0, 0}, {cvtest::kEndDL, 0}}); }

    VE64::EmulatorConfiguration emulator;
    VE64::EnhancementConfiguration enhancement;
    VE64::UserConfiguration user;
    VE64::RasterShaderCache shaders;
    std::unique_ptr<VE64::TextureCache> cache = std::make_unique<VE64::TextureCache>();
    cvtest::RendererFixture f;
};

TEST_F(Completion, WorkloadWithoutDrawCallsIsStillHandedOverAndAdvancesTheQueue) {
    const uint64_t before = s().workloadQueue().handedOn();
    const uint32_t cursor = s().workloadQueue().writeCursor();
    fullSync();
    EXPECT_EQ(s().workloadQueue().handedOn(), before + 1);
    EXPECT_EQ(s().workloadQueue().writeCursor(), (cursor + 1) % 4);
    EXPECT_EQ(handed().workloadId, 1u);
    EXPECT_TRUE(handed().shaderDescriptions.empty());
    EXPECT_NE(f.miIntr() & VE64::State::kMiIntrDp, 0u);
    // A second empty one goes the same way, with the next ids.
    fullSync();
    EXPECT_EQ(s().workloadQueue().handedOn(), before + 2);
    EXPECT_EQ(handed().workloadId, 2u);
    EXPECT_EQ(w().id, 2u);
}

TEST_F(Completion, PendingUploadsWithoutAPairOpenOneFromTheColourImage) {
    rdp().setColorImage(0, 2, kWidth, kColor);
    s().pendingFramebufferDiscards.push_back(0x300000);
    fullSync();
    ASSERT_EQ(handed().pairs.size(), 1u);
    EXPECT_EQ(handed().pairs[0].colorAddress, kColor);
    EXPECT_EQ(handed().pairs[0].discardedFramebuffers, std::vector<uint32_t>{0x300000});
    EXPECT_FALSE(s().hasPendingUploads());
}

// The messages as the user reads them, for tile 2.
const std::string kTile2Horizontal =
    "Texture tile #2: The tile uses horizontal clamp, but the left coordinate is a higher value than the right "
    "coordinate. Only one column of pixels can be used.";
const std::string kTile2Vertical =
    "Texture tile #2: The tile uses vertical clamp, but the top coordinate is a higher value than the bottom "
    "coordinate. Only one row of pixels can be used.";

TEST(TileValidation, ClampedTilesWithReversedCoordinatesGiveOneMessagePerAxis) {
    struct Case {
        const char* name;
        uint8_t cms, masks, cmt, maskt;
        uint16_t uls, lrs, ult, lrt;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"clamp s reversed", 2, 4, 0, 4, 40, 20, 0, 60, {kTile2Horizontal}},
        {"no mask counts as clamp", 0, 0, 0, 4, 40, 20, 0, 60, {kTile2Horizontal}},
        {"masked wrap reversed: none", 0, 4, 0, 4, 40, 20, 60, 0, {}},
        {"clamp t reversed", 0, 4, 2, 4, 0, 60, 40, 20, {kTile2Vertical}},
        {"both axes", 2, 4, 2, 4, 40, 20, 40, 20, {kTile2Horizontal, kTile2Vertical}},
        {"in order: none", 2, 4, 2, 4, 0, 60, 0, 60, {}},
    };
    for (const Case& c : cases) {
        std::vector<DrawCallTile> tiles(3);
        DrawCallTile& t = tiles[2];
        t.valid = true;
        t.tile.cms = c.cms, t.tile.masks = c.masks, t.tile.cmt = c.cmt, t.tile.maskt = c.maskt;
        t.tile.uls = c.uls, t.tile.lrs = c.lrs, t.tile.ult = c.ult, t.tile.lrt = c.lrt;
        tiles[1] = t;
        tiles[1].valid = false;  // an invalid tile is never checked
        std::vector<ValidationMessage> messages;
        VE64::validateTileCoordinates(tiles, messages);
        ASSERT_EQ(messages.size(), c.messages.size()) << c.name;
        for (size_t i = 0; i < messages.size(); ++i) {
            EXPECT_EQ(messages[i].type, 1u) << c.name;
            EXPECT_EQ(messages[i].pairIndex, 2u) << c.name;
            EXPECT_EQ(messages[i].text, c.messages[i]) << c.name;
        }
    }
}

TEST(TileValidation, SampledExtentDecidesBetweenFramebufferAndRawTMEM) {
    std::vector<DrawCallTile> tiles(3);
    std::vector<VE64::RDPTile> params(3);
    for (auto& p : params) p.shifts = p.shiftt = 1.0f;
    // A framebuffer tile sampled over 0-63 x 0-31 of a 64 x 32 texture: stays one.
    DrawCallTile& fits = tiles[0];
    fits.valid = fits.fromFramebuffer = fits.rawTMEM = true;
    fits.minS = 0, fits.maxS = 64, fits.minT = 0, fits.maxT = 32;
    fits.tile.masks = fits.tile.maskt = 0;
    fits.tile.lrs = 4 * 63, fits.tile.lrt = 4 * 31;
    fits.framebufferWidth = 64, fits.framebufferHeight = 32;
    // The same over a 32-wide texture: not a framebuffer tile any more.
    tiles[1] = fits;
    tiles[1].framebufferWidth = 32;
    // A raw-TMEM tile that a 4096-texel mask made huge but samples 8 x 8 texels.
    DrawCallTile& huge = tiles[2];
    huge.valid = huge.rawTMEM = true;
    huge.tile.siz = 2, huge.tile.line = 2, huge.tile.masks = 12, huge.tile.maskt = 12;
    huge.sampledWidth = huge.sampledHeight = 4096 + 1;
    huge.minS = huge.minT = 0, huge.maxS = huge.maxT = 8;
    std::vector<ValidationMessage> messages;
    VE64::boundSampledExtents(tiles, params, &messages);
    EXPECT_TRUE(tiles[0].fromFramebuffer);
    EXPECT_FALSE(tiles[0].rawTMEM);
    EXPECT_FALSE(tiles[1].fromFramebuffer);
    EXPECT_TRUE(tiles[1].rawTMEM);
    EXPECT_EQ(tiles[2].sampledWidth, 8u);
    EXPECT_EQ(tiles[2].sampledHeight, 8u);
    EXPECT_FALSE(tiles[2].rawTMEM);
    ASSERT_EQ(messages.size(), 1u);  // tile 1 is still raw TMEM
    EXPECT_EQ(messages[0].text,
              "Texture tile #1: The tile can sample more bytes than what TMEM can hold due to using a big mask or big "
              "clamp coordinates. Unable to provide a fast path for texture sampling.");
}

// On a masked axis that does not clamp, a negative left edge (the call samples
// left of the tile's origin, wrapping into the mask) means the whole mask is
// sampled; otherwise the extent stops at the right edge, at most the mask. A
// framebuffer texture 20 texels wide holds texels 0-10 but not a 32-texel
// period; a raw-TMEM tile that a 4096-texel mask made huge samples 4096 texels
// with a negative left and 8 without.
TEST(TileValidation, ANegativeLeftOnAMaskedAxisSamplesTheWholeMask) {
    std::vector<DrawCallTile> tiles(4);
    std::vector<VE64::RDPTile> params(4);
    for (auto& p : params) p.shifts = p.shiftt = 1.0f;
    DrawCallTile& wraps = tiles[0];
    wraps.valid = wraps.fromFramebuffer = wraps.rawTMEM = true;
    wraps.tile.cms = 0, wraps.tile.masks = 5;  // wraps every 32 texels
    wraps.tile.maskt = 0, wraps.tile.lrt = 4 * 7;
    wraps.minS = -8, wraps.maxS = 10, wraps.minT = 0, wraps.maxT = 4;
    wraps.framebufferWidth = 20, wraps.framebufferHeight = 8;
    tiles[1] = wraps;
    tiles[1].minS = 0;
    DrawCallTile& huge = tiles[2];
    huge.valid = huge.rawTMEM = true;
    huge.tile.siz = 2, huge.tile.line = 2, huge.tile.masks = 12, huge.tile.maskt = 12;
    huge.sampledWidth = huge.sampledHeight = 4096 + 1;
    huge.minS = -2, huge.maxS = 8, huge.minT = 0, huge.maxT = 8;
    tiles[3] = huge;
    tiles[3].minS = 0;
    VE64::boundSampledExtents(tiles, params, nullptr);
    EXPECT_FALSE(tiles[0].fromFramebuffer) << "a 32-texel period of a 20-texel texture";
    EXPECT_TRUE(tiles[0].rawTMEM);
    EXPECT_TRUE(tiles[1].fromFramebuffer) << "texels 0-10";
    EXPECT_FALSE(tiles[1].rawTMEM);
    EXPECT_EQ(tiles[2].sampledWidth, 4096u);
    EXPECT_EQ(tiles[2].sampledHeight, 8u);
    EXPECT_TRUE(tiles[2].rawTMEM);
    EXPECT_EQ(tiles[3].sampledWidth, 8u);
    EXPECT_FALSE(tiles[3].rawTMEM);
}

// The sampled extent counts from the tile's upper-left texel (uls / 4): a tile
// whose left edge is texel 8, sampled at s 10 to 20, samples texels 2 to 12,
// more than a 11-texel framebuffer texture holds; wrapped at 32 texels it still
// starts at texel 2, inside a 20-texel texture. A raw-TMEM tile whose sampled
// width or height is 4096 (not 4097 or more) keeps it.
TEST(TileValidation, TheExtentCountsFromTheTilesEdgeAndOnlyHugeTilesShrink) {
    std::vector<DrawCallTile> tiles(4);
    std::vector<VE64::RDPTile> params(4);
    for (auto& p : params) p.shifts = p.shiftt = 1.0f;
    DrawCallTile& edge = tiles[0];
    edge.valid = edge.fromFramebuffer = edge.rawTMEM = true;
    edge.tile.uls = 4 * 8, edge.tile.lrs = 4 * 40, edge.tile.lrt = 4 * 7;
    edge.minS = 10, edge.maxS = 20, edge.minT = 0, edge.maxT = 4;
    edge.framebufferWidth = 11, edge.framebufferHeight = 8;
    tiles[2] = edge;
    tiles[2].tile.masks = 5;  // wraps
    tiles[2].framebufferWidth = 20;
    DrawCallTile& wide = tiles[1];
    wide.valid = wide.rawTMEM = true;
    wide.tile.siz = 2, wide.tile.line = 2, wide.tile.masks = 12, wide.tile.maskt = 3;
    wide.sampledWidth = 4096, wide.sampledHeight = 8;
    wide.minS = 0, wide.maxS = 8, wide.minT = 0, wide.maxT = 8;
    tiles[3] = wide;
    tiles[3].tile.masks = 3, tiles[3].tile.maskt = 12;
    tiles[3].sampledWidth = 8, tiles[3].sampledHeight = 4096;
    VE64::boundSampledExtents(tiles, params, nullptr);
    EXPECT_FALSE(tiles[0].fromFramebuffer) << "texels 2-12 of an 11-texel texture";
    EXPECT_TRUE(tiles[2].fromFramebuffer) << "texels 2-12 of a 20-texel texture";
    EXPECT_EQ(tiles[1].sampledWidth, 4096u);
    EXPECT_TRUE(tiles[1].rawTMEM);
    EXPECT_EQ(tiles[3].sampledHeight, 4096u);
    EXPECT_TRUE(tiles[3].rawTMEM);
}

TEST(BlenderClass, MemoryReadsTakeAFastPathOrAreReported) {
    struct Case {
        const char* name;
        uint32_t h, l;
        uint32_t flags;
        bool nonStandard;
    };
    const std::vector<Case> cases = {
        {"one cycle, standard", kOneCycle, kForceBlend | blender(0, 0, 1, 0, 0, 0, 1, 0), 0, false},
        {"one cycle, odd memory read", kOneCycle, kForceBlend | blender(1, 0, 0, 2, 0, 0, 0, 0), 0, true},
        {"one cycle without FORCE_BL is not examined", kOneCycle, blender(1, 0, 0, 2, 0, 0, 0, 0), 0, false},
        {"two cycles without FORCE_BL: first only", kTwoCycle, blender(1, 0, 0, 2, 0, 0, 0, 0), 0, true},
        {"two cycles, memory added", kTwoCycle, kForceBlend | blender(0, 0, 1, 0, 0, 0, 1, 0), 1u << 5, false},
        {"two cycles, memory mixed", kTwoCycle, kForceBlend | blender(2, 1, 1, 0, 0, 2, 1, 0), 1u << 6, false},
        {"two cycles, no fast path", kTwoCycle, kForceBlend | blender(1, 0, 2, 2, 1, 0, 1, 2), 0, true},
        {"two cycles, no memory read", kTwoCycle, kForceBlend | blender(0, 0, 0, 0, 0, 0, 0, 0), 0, false},
        {"fill mode", kFill, kForceBlend | blender(1, 0, 0, 2, 1, 0, 0, 2), 0, false},
        {"copy mode without FORCE_BL is not examined", 2u << 20, blender(1, 0, 0, 2, 1, 0, 0, 2), 0, false},
    };
    for (const Case& c : cases) {
        const VE64::BlenderClass result = VE64::classifyBlender((uint64_t(c.h) << 32) | c.l);
        EXPECT_EQ(result.flags, c.flags) << c.name;
        EXPECT_EQ(result.nonStandard, c.nonStandard) << c.name;
    }
    // The cycles examined: copy and fill none, with FORCE_BL all, without it the
    // first of two.
    EXPECT_EQ(VE64::analyzeBlender(0, 2u << 20).cyclesComputed, 0u);
    EXPECT_EQ(VE64::analyzeBlender(kForceBlend, kFill).cyclesComputed, 0u);
    EXPECT_EQ(VE64::analyzeBlender(kForceBlend, kTwoCycle).cyclesComputed, 2u);
    EXPECT_EQ(VE64::analyzeBlender(0, kTwoCycle).cyclesComputed, 1u);
    EXPECT_EQ(VE64::analyzeBlender(0, kOneCycle).cyclesComputed, 0u);
}

TEST_F(Completion, BlenderFlagsWithoutMessagesUnlessDeveloperMode) {
    for (const bool developer : {false, true}) {
        SCOPED_TRACE(developer);
        user.developerMode = developer;
        rdp().setColorImage(0, 2, kWidth, kColor);
        rdp().setOtherMode(kTwoCycle, kForceBlend | blender(0, 0, 1, 0, 0, 0, 1, 0));
        rect(0, 0, 8, 8);
        rdp().setOtherMode(kTwoCycle, kForceBlend | blender(1, 0, 2, 2, 1, 0, 1, 2));
        rect(8, 0, 16, 8);
        fullSync();
        const VE64::Workload& done = handed();
        ASSERT_EQ(done.shaderDescriptions.size(), 2u);
        EXPECT_EQ(done.shaderDescriptions[0].flags & (3u << 5), 1u << 5);
        EXPECT_EQ(done.shaderDescriptions[1].flags & (3u << 5), 0u);
        if (!developer) {
            EXPECT_TRUE(done.messages.empty());
            continue;
        }
        ASSERT_EQ(done.messages.size(), 1u);
        EXPECT_EQ(done.messages[0].type, 2u);
        EXPECT_EQ(done.messages[0].text,
                  "Unable to provide a fast rendering path for blender with non-standard behavior. The render mode "
                  "might not be intentional.");
        EXPECT_EQ(done.messages[0].drawCallIndex, 1u);
    }
}

TEST_F(Completion, ClampedTileMessageReachesTheWorkloadOnlyInDeveloperMode) {
    for (const bool developer : {false, true}) {
        user.developerMode = developer;
        rdp().setColorImage(0, 2, kWidth, kColor);
        ci4Rect(0, 0, 2, 4, 0, 60);   // clamped, in order
        ci4Rect(16, 0, 2, 4, 40, 20);  // clamped, reversed
        ci4Rect(32, 0, 0, 4, 40, 20);  // wrapped with a mask, reversed
        fullSync();
        size_t horizontal = 0;
        for (const ValidationMessage& m : handed().messages)
            if (m.type == 1 && m.text.find("horizontal clamp") != std::string::npos) ++horizontal;
        EXPECT_EQ(horizontal, developer ? 1u : 0u) << developer;
    }
}

// A tile that can sample more bytes than TMEM holds is sampled from raw TMEM,
// which a texture-pack author sees in the texture dumps: its texture is named
// after the whole of TMEM, XXH3-64 of the 4096 bytes then offset 0 and count
// 4096 as little-endian u16 (any other tile is named after its own bytes), and
// with developer mode on it is reported; a huge mask's tile is first bounded to
// what the draw samples. The extent of a w x h tile of line L is
// (w << min(siz, 2)) / 2 + (h - 1) x L x 8 bytes, against 4096, or 2048 for
// 32-bit RGBA and with a palette; a tile exactly at the bound fits, one row more
// overruns:
// - 16-bit RGBA, 32 texels a row, line 8: 64 + 63 x 64 = 4096 for 64 rows;
// - one row of 16-bit RGBA: 2048 x 2 = 4096 for 2048 texels;
// - 32-bit RGBA, line 8: 64 + 31 x 64 = 2048 for 32 rows;
// - 8-bit colour index with a palette, 64 texels a row, line 8: 64 + 31 x 64 =
//   2048 for 32 rows;
// - 16-bit RGBA wrapping at 8192 texels in S and 128 in T, drawn over 32 texels
//   and 64 or 65 rows: bounded to 32 x 64 (4096) or 32 x 65 (4160).
TEST_F(Completion, ATileThatOverrunsTMEMIsSampledFromRawTMEM) {
    user.developerMode = true;
    cvtest::TempDir dumps;
    constexpr uint32_t kRGBA = 0, kCI = 2;
    constexpr uint32_t kTLUT = 2u << 14;  // RGBA16 palette entries
    const struct Case {
        const char* name;
        uint8_t fmt, siz;
        uint32_t tlut;
        uint8_t masks, maskt;  // 0: clamped at the tile's size
        uint32_t width, height;
        bool overruns;
    } cases[] = {
        {"16-bit, 64 rows", kRGBA, 2, 0, 0, 0, 32, 64, false},
        {"16-bit, 65 rows", kRGBA, 2, 0, 0, 0, 32, 65, true},
        {"16-bit, one row of 2048 texels", kRGBA, 2, 0, 0, 0, 2048, 1, false},
        {"16-bit, one row of 2049 texels", kRGBA, 2, 0, 0, 0, 2049, 1, true},
        {"32-bit, 32 rows", kRGBA, 3, 0, 0, 0, 32, 32, false},
        {"32-bit, 33 rows", kRGBA, 3, 0, 0, 0, 32, 33, true},
        {"8-bit with a palette, 32 rows", kCI, 1, kTLUT, 0, 0, 64, 32, false},
        {"8-bit with a palette, 33 rows", kCI, 1, kTLUT, 0, 0, 64, 33, true},
        {"a huge mask, bounded to 64 rows", kRGBA, 2, 0, 13, 7, 32, 64, false},
        {"a huge mask, bounded to 65 rows", kRGBA, 2, 0, 13, 7, 32, 65, true},
    };
    uint8_t seed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 4096 bytes of texels of their own (per case: each texture is new) loaded
        // as 64 rows of 32 16-bit texels.
        ++seed;
        for (uint32_t i = 0; i < 4096; ++i) f.rdram()[kTexture + i] = uint8_t(i * 7 + (i >> 7) + seed * 31);
        const std::filesystem::path dir = dumps.path() / std::to_string(seed);
        std::filesystem::create_directories(dir);
        s().textureDumpDirectory = dir;
        rdp().setColorImage(0, 2, kWidth, kColor);
        rdp().setOtherMode(kOneCycle | c.tlut, 0);
        rdp().setCombine(1u << 5);  // samples texel 0
        rdp().setTextureImage(0, 2, 32, kTexture);
        rdp().setTile(7, 0, 2, 8, 0, 0, 0, 0, 0, 0, 0, 0);
        rdp().loadTile(7, 0, 0, 4 * 31, 4 * 63);
        const uint8_t clamp = 2;
        rdp().setTile(0, c.fmt, c.siz, 8, 0, 0, c.maskt ? 0 : clamp, c.masks ? 0 : clamp, c.maskt, c.masks, 0, 0);
        rdp().setTileSize(0, 0, 0, uint16_t(4 * (c.width - 1)), uint16_t(4 * (c.height - 1)));
        const int32_t drawn = int32_t(std::min<uint32_t>(c.width, kWidth));
        rdp().drawTexRect(0, 0, 4 * drawn, int32_t(4 * c.height), 0, 0, 0, 0x400, 0x400, false);
        fullSync();

        std::vector<std::filesystem::path> dumped;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().extension() == ".tmem") dumped.push_back(entry.path());
        ASSERT_EQ(dumped.size(), 1u);
        std::ifstream file(dumped[0], std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_EQ(bytes.size(), 4096u);
        bytes.insert(bytes.end(), {0, 0, 0, 0x10});
        char wholeTMEM[40];
        std::snprintf(wholeTMEM, sizeof(wholeTMEM), "%016llx.v5.tmem",
                      static_cast<unsigned long long>(XXH3_64bits(bytes.data(), bytes.size())));
        EXPECT_EQ(dumped[0].filename() == wholeTMEM, c.overruns) << dumped[0].filename();

        size_t reports = 0;
        for (const ValidationMessage& m : handed().messages)
            if (m.text == "Texture tile #0: The tile can sample more bytes than what TMEM can hold due to using a big "
                          "mask or big clamp coordinates. Unable to provide a fast path for texture sampling.")
                ++reports;
        EXPECT_EQ(reports, c.overruns ? 1u : 0u);
    }
}

// The cache is handed the state the uber pipelines read for each draw, each state
// once, fills never; its workers build what it is handed.
TEST_F(Completion, DrawStatesGoToTheShaderCacheExceptFills) {
    std::mutex mutex;
    std::vector<VE64::RenderParams> built;
    shaders.setBuilder([&](const VE64::RenderParams& params) {
        std::lock_guard<std::mutex> lock(mutex);
        built.push_back(params);
        return std::make_unique<VE64::RasterShader>(params, nullptr, nullptr);
    });
    rdp().setColorImage(0, 2, kWidth, kColor);
    rdp().setOtherMode(kFill, 0);
    rect(0, 0, 320, 240);
    ci4Rect(0, 0);
    ci4Rect(32, 0);  // the same state: built once
    fullSync();
    shaders.waitUntilIdle();
    const VE64::Workload& done = handed();
    ASSERT_EQ(done.shaderDescriptions.size(), 3u);
    ASSERT_EQ(done.drawData.renderParams.size(), 3u);
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0], done.drawData.renderParams[1]);
    EXPECT_EQ(done.drawData.renderParams[1], done.drawData.renderParams[2]);
    EXPECT_EQ(shaders.shaderCount(), 1u);
    EXPECT_NE(shaders.getRasterShader(done.drawData.renderParams[2]), nullptr);
    EXPECT_EQ(shaders.getRasterShader(done.drawData.renderParams[0]), nullptr) << "the fill";
    // A texture rectangle: the rectangle bit, sampling texel 0, one-to-one steps
    // (no upscaling while 2D upscaling is "scaled only").
    EXPECT_NE(done.shaderDescriptions[1].flags & 1u, 0u);
    EXPECT_EQ(done.shaderDescriptions[1].flags & (1u << 27), 0u);
    EXPECT_NE(built[0].flags & 1u, 0u);
}

TEST_F(Completion, TexturesOfTheWorkloadReachTheTextureCache) {
    rdp().setColorImage(0, 2, kWidth, kColor);
    for (uint32_t i = 0; i < 128; ++i) f.rdram()[kTexture + i] = uint8_t(i * 7);
    ci4Rect(0, 0);
    fullSync();
    const VE64::Workload& done = handed();
    ASSERT_FALSE(done.drawData.callTiles.empty());
    EXPECT_NE(done.drawData.callTiles[0].textureReference, 0u);
    const std::vector<uint64_t> queued = cache->queuedUploadHashes();
    EXPECT_NE(std::find(queued.begin(), queued.end(), done.drawData.callTiles[0].textureReference), queued.end());
}

TEST_F(Completion, FrameRateHintWinsOverTheVIHistory) {
    struct Case {
        const char* name;
        uint32_t hint;  // 0xFFFF: none
        uint32_t intervals[3];
        uint32_t rate;
    };
    const std::vector<Case> cases = {
        {"hint 30, history says 20", 30, {3, 3, 3}, 30},
        {"no hint, three equal intervals", 0xFFFF, {2, 2, 2}, 30},
        {"no hint, unequal intervals", 0xFFFF, {2, 3, 2}, 0},
        {"hint 30, no history", 30, {0, 0, 0}, 30},
    };
    for (const Case& c : cases) {
        for (uint32_t n : c.intervals) s().viHistory.pushInterval(n);
        if (c.hint != 0xFFFF) s().setExtendedValue16(c.hint);
        fullSync();
        EXPECT_EQ(handed().gameRate, c.rate) << c.name;
        EXPECT_EQ(s().frameRateHint, 0xFFFF) << "reset after each workload";
    }
}

// The VI history counts the updates each screen stayed: double buffering that
// shows each framebuffer for two VI updates gives the game 30 frames a second,
// for three 20; a screen the CPU redrew counts as a new frame after its updates.
TEST_F(Completion, TheVIHistoryCountsTheUpdatesEachScreenStayed) {
    const auto screen = [](uint32_t address) {
        VE64::VI vi;
        vi.registers[n64os::VI_STATUS] = 2;
        vi.registers[n64os::VI_WIDTH] = 320;
        vi.registers[n64os::VI_ORIGIN] = address + 640;
        vi.registers[n64os::VI_H_START] = 0x006C02EC;
        vi.registers[n64os::VI_V_START] = 0x002501FF;
        vi.registers[n64os::VI_X_SCALE] = 0x200;
        vi.registers[n64os::VI_Y_SCALE] = 0x400;
        return vi;
    };
    for (const uint32_t stay : {2u, 3u}) {
        SCOPED_TRACE(stay);
        for (uint32_t k = 0; k < 8; ++k)
            for (uint32_t n = 0; n < stay; ++n) s().updateScreen(screen(k % 2 == 0 ? kColor : kColor + 0x40000), false);
        fullSync();
        EXPECT_EQ(handed().gameRate, 60 / stay);
    }
    // One screen redrawn by the CPU every second update.
    for (uint32_t k = 0; k < 8; ++k) {
        f.rdram()[kColor + 640 + 100] = uint8_t(k + 1);
        s().updateScreen(screen(kColor), false);
        s().updateScreen(screen(kColor), false);
    }
    fullSync();
    EXPECT_EQ(handed().gameRate, 30u);
}

TEST(RenderBatches, EndWherePairsReadFramebuffers) {
    struct Case {
        const char* name;
        bool copyWithGPU;
        std::vector<bool> reads;
        std::vector<uint32_t> ends;
    };
    const std::vector<Case> cases = {
        {"copy with GPU off: one pair per batch", false, {true, false, false}, {1, 2, 3}},
        {"copy with GPU on, nothing read: one batch", true, {false, false, false}, {3}},
        {"a later pair that reads starts a batch", true, {false, true, false}, {1, 3}},
        {"a first pair that reads closes an empty batch", true, {true, false, true}, {0, 2, 3}},
        {"no pairs: no batches", true, {}, {}},
    };
    for (const Case& c : cases) {
        VE64::Workload w;
        for (bool read : c.reads) {
            w.addFramebufferPair(0x100000 + uint32_t(w.pairs.size()) * 0x40000, 0, 2, 320, 0);
            w.pairs.back().drawCallCount = 1;  // kept apart
            w.pairs.back().readsFramebuffer = read;
        }
        EXPECT_EQ(VE64::State::renderBatchEnds(w, c.copyWithGPU), c.ends) << c.name;
    }
}

TEST_F(Completion, RenderToRAMFollowsTheConfigurationUnlessOverridden) {
    struct Case {
        const char* name;
        bool renderToRAM;
        uint8_t overrideValue;  // 0xFF: none
        bool expected;
    };
    const std::vector<Case> cases = {
        {"configuration on", true, 0xFF, true},
        {"configuration off", false, 0xFF, false},
        {"override on", false, 1, true},
        {"override off", true, 0, false},
    };
    emulator.framebuffer.copyWithGPU = false;
    for (const Case& c : cases) {
        emulator.framebuffer.renderToRAM = c.renderToRAM;
        for (uint32_t i = 0; i < 3; ++i) {
            rdp().setColorImage(0, 2, kWidth, kColor + i * 0x40000);
            rect(0, 0, 8, 8);
        }
        if (c.overrideValue != 0xFF) s().setRenderToRAM(c.overrideValue);
        fullSync();
        EXPECT_EQ(handed().renderToRAM, c.expected) << c.name;
        const std::vector<uint32_t> batches = c.expected ? std::vector<uint32_t>{1, 2, 3} : std::vector<uint32_t>{};
        EXPECT_EQ(s().lastRenderBatches, batches) << c.name;
        EXPECT_EQ(s().renderToRAMOverride, 0xFF) << "reset after each workload";
    }
}

TEST_F(Completion, TilesReinterpretingOneFramebufferAlikeShareOneConversion) {
    struct TileCase {
        uint8_t fmt, siz;
        uint64_t source;
    };
    // Tiles 0 and 1 ask for the same conversion, 2 another format, 3 another source.
    const std::vector<TileCase> cases = {{2, 1, 77}, {2, 1, 77}, {3, 1, 77}, {2, 1, 78}};
    VE64::Workload& work = w();
    work.addFramebufferPair(kColor, 0, 2, kWidth, 0);
    VE64::DrawCall call;
    call.firstTile = 0;
    call.tileCount = uint32_t(cases.size());
    call.triangleCount = 2;
    for (const TileCase& c : cases) {
        DrawCallTile t;
        t.valid = t.fromFramebuffer = t.needsReinterpretation = true;
        t.textureReference = c.source;
        t.framebufferFlags[0] = 2;  // a 16-bit RGBA framebuffer
        t.framebufferFlags[1] = 0;
        t.framebufferWidth = 64;
        t.framebufferHeight = 32;
        t.tile.fmt = c.fmt;
        t.tile.siz = c.siz;
        work.drawData.callTiles.push_back(t);
        work.drawData.rdpTiles.push_back({});
    }
    work.pairs.back().addDrawCall(call);
    s().setupFramebufferReinterpretations(work);
    const std::vector<VE64::FramebufferOperation>& operations = work.pairs.back().startOperations;
    ASSERT_EQ(operations.size(), 3u);
    const auto& tiles = work.drawData.callTiles;
    EXPECT_EQ(tiles[0].textureReference, tiles[1].textureReference);
    EXPECT_NE(tiles[0].textureReference, tiles[2].textureReference);
    EXPECT_NE(tiles[0].textureReference, tiles[3].textureReference);
    EXPECT_EQ(operations[0].type, VE64::FramebufferOperation::kReinterpret);
    EXPECT_EQ(operations[0].srcId, 77u);
    EXPECT_EQ(operations[0].dstId, tiles[0].textureReference);
    EXPECT_EQ(operations[1].dstFormat, 3u);
    EXPECT_EQ(operations[2].srcId, 78u);
}

// A call's only tile counts: a framebuffer it reads without sampling it marks the
// pair as reading one (so that render to RAM ends a batch before it), and its
// addressing reaches the shader description.
TEST_F(Completion, ACallsOnlyTileMarksItsPairAndGivesItsAddressing) {
    rdp().setColorImage(0, 2, kWidth, kColor);
    rdp().setScissor(0, 0, 0, kWidth * 4, 240 * 4);
    ci4Rect(0, 0, 1 /* mirror in S */);
    ASSERT_EQ(w().drawData.callTiles.size(), 1u);
    w().drawData.callTiles[0].framebufferRead = true;
    fullSync();
    EXPECT_TRUE(handed().pairs.back().readsFramebuffer);
    ASSERT_EQ(handed().shaderDescriptions.size(), 1u);
    EXPECT_EQ((handed().shaderDescriptions[0].flags >> 9) & 3u, 1u);
}

// A reinterpretation through a palette names it by the hash of TMEM's palette
// half as the tile reads it: 2048 bytes from byte 2048 for 8-bit indices, the
// 128 bytes of its own palette (16 entries of 8 bytes) from 2048 + 128 x palette
// for 4-bit ones; the last palette ends where TMEM does.
TEST_F(Completion, AReinterpretationsPaletteIsHashedFromThePaletteHalf) {
    for (uint32_t i = 0; i < 4096; ++i) rdp().tmem[i] = uint8_t(i * 7 + (i >> 8));
    VE64::Workload& work = w();
    work.addFramebufferPair(kColor, 0, 2, kWidth, 0);
    VE64::DrawCall call;
    call.tileCount = 3;
    call.triangleCount = 2;
    const std::pair<uint8_t, uint8_t> tiles[] = {{1, 3}, {0, 3}, {0, 15}};  // pixel size, palette
    for (const auto& [siz, palette] : tiles) {
        DrawCallTile t;
        t.valid = t.fromFramebuffer = t.needsReinterpretation = true;
        t.textureReference = 77;
        t.framebufferFlags[0] = 2;  // a 16-bit RGBA framebuffer
        t.framebufferWidth = 64;
        t.framebufferHeight = 32;
        t.tile.fmt = 2;  // colour indices
        t.tile.siz = siz;
        t.tile.palette = palette;
        t.tlutMode = 2;  // RGBA16 entries
        work.drawData.callTiles.push_back(t);
        work.drawData.rdpTiles.push_back({});
    }
    work.pairs.back().addDrawCall(call);
    s().setupFramebufferReinterpretations(work);
    const std::vector<VE64::FramebufferOperation>& operations = work.pairs.back().startOperations;
    ASSERT_EQ(operations.size(), 3u);
    EXPECT_EQ(operations[0].tlutHash, XXH3_64bits(rdp().tmem.data() + 2048, 2048));
    EXPECT_EQ(operations[1].tlutHash, XXH3_64bits(rdp().tmem.data() + 2048 + 3 * 128, 128));
    EXPECT_EQ(operations[2].tlutHash, XXH3_64bits(rdp().tmem.data() + 2048 + 15 * 128, 128));
}

// The uber pipelines' render parameters carry the same primitive, culling,
// filter and texture bits as the draw's shader description: a raw RDP triangle shades smoothly, and
// a bilinear-filtered draw samples linearly once the three-point setting is off.
TEST_F(Completion, RenderParametersShareThePrimitiveAndFilterBitsOfTheDescriptions) {
    const uint32_t kSmooth = 1u << 3, kLinear = 1u << 4;
    const uint32_t kMask = 0x1Fu | 0x07FFFF80u;  // every bit but the blender's and 27-31
    for (const bool threePoint : {true, false}) {
        SCOPED_TRACE(threePoint ? "three-point on" : "three-point off");
        user.threePointFiltering = threePoint;
        rdp().setColorImage(0, 2, kWidth, kColor);
        rdp().setScissor(0, 0, 0, kWidth * 4, 240 * 4);
        rdp().setOtherMode(kOneCycle | (2u << 12) /* bilinear */, 0);
        rdp().setCombine(1u << 5);
        rdp().drawTexRect(0, 0, 64, 64, 0, 0, 0, 0x400, 0x400, false);
        const float positions[12] = {10, 10, 0, 1, 10, 40, 0, 1, 40, 40, 0, 1};
        const float texcoords[6] = {}, colors[12] = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1};
        rdp().drawTriangle(1, positions, texcoords, colors, 0, 0);
        fullSync();
        const VE64::Workload& done = handed();
        ASSERT_EQ(done.shaderDescriptions.size(), 2u);
        ASSERT_EQ(done.drawData.renderParams.size(), 2u);
        for (uint32_t i = 0; i < 2; ++i) {
            EXPECT_EQ(done.drawData.renderParams[i].flags & kMask, done.shaderDescriptions[i].flags & kMask) << i;
            EXPECT_EQ(done.drawData.renderParams[i].flags & kLinear, threePoint ? 0u : kLinear) << i;
        }
        EXPECT_EQ(done.drawData.renderParams[1].flags & kSmooth, kSmooth) << "the raw triangle";
    }
}

// A narrower pixel sampled every step-th texel: the conversion's texel mask
// keeps the coordinate's multiple of the step and its shift adds the offset the
// tile's left edge gives; "Reinterpretation Fix ULS" switches that off for a
// left edge within the first step. Other tiles keep the whole coordinate.
TEST_F(Completion, ReinterpretationsCarryTheirStepAndOffset) {
    struct Case {
        const char* name;
        int16_t dsdx;
        uint16_t uls;  // 10.2 fixed point
        bool fixULS;
        uint32_t mask, shift;
        uint8_t fmt = 4, siz = 1;  // the tile's format and pixel size (8-bit intensity)
    };
    const std::vector<Case> cases = {
        {"step 2, texel 1", 2048, 4, false, 0xFFFFFFFEu, 1},
        {"step 4, texel 7", 4096, 28, false, 0xFFFFFFFCu, 3},
        {"step 2, a part of a texel", 2048, 6, false, 0xFFFFFFFEu, 0},
        {"unit step", 1024, 4, false, 0xFFFFFFFFu, 0},
        {"step 3 is no power of two", 3072, 4, false, 0xFFFFFFFFu, 0},
        {"fixed ULS within the first step", 2048, 4, true, 0xFFFFFFFFu, 0},
        {"fixed ULS past the first step", 2048, 20, true, 0xFFFFFFFEu, 1},
        // The first step of an 8-bit tile over a 16-bit framebuffer is 1 << 1 texels.
        {"fixed ULS at the first step's end", 2048, 8, true, 0xFFFFFFFFu, 0},
        {"fixed ULS one texel past the first step", 2048, 12, true, 0xFFFFFFFEu, 1},
        // 16-bit intensity-alpha over the 16-bit framebuffer: no narrower pixel, every texel.
        {"step 2 over pixels of the tile's own size", 2048, 4, false, 0xFFFFFFFFu, 0, 3, 2},
    };
    for (const Case& c : cases) {
        enhancement.framebuffer.reinterpretationFixULS = c.fixULS;
        s().framebufferManager.reinterpretCache().clear();
        VE64::Workload& work = w();
        work.reset();
        work.addFramebufferPair(kColor, 0, 2, kWidth, 0);
        VE64::DrawCall call;
        call.firstTile = 0;
        call.tileCount = 1;
        call.triangleCount = 2;
        call.dsdx = c.dsdx;
        DrawCallTile t;
        t.valid = t.fromFramebuffer = t.needsReinterpretation = true;
        t.textureReference = 77;
        t.framebufferFlags[0] = 2;  // a 16-bit RGBA framebuffer sampled as 8-bit intensity
        t.framebufferWidth = 64;
        t.framebufferHeight = 32;
        t.tile.fmt = c.fmt;
        t.tile.siz = c.siz;
        t.tile.uls = c.uls;
        work.drawData.callTiles.push_back(t);
        work.drawData.rdpTiles.push_back({});
        work.pairs.back().addDrawCall(call);
        s().setupFramebufferReinterpretations(work);
        const std::vector<VE64::FramebufferOperation>& operations = work.pairs.back().startOperations;
        ASSERT_EQ(operations.size(), 1u) << c.name;
        EXPECT_EQ(operations[0].texelMask[0], c.mask) << c.name;
        EXPECT_EQ(operations[0].texelShift[0], c.shift) << c.name;
        EXPECT_EQ(operations[0].texelMask[1], 0xFFFFFFFFu) << c.name;
        EXPECT_EQ(operations[0].texelShift[1], 0u) << c.name;
    }
}

TEST(ShaderFlags, FilteringUpscalingAndLevelOfDetail) {
    struct Case {
        const char* name;
        uint32_t projection;
        uint32_t extended;  // the call's extended RDP word
        uint32_t filter;    // other-mode H bits 12-13
        bool threePoint;
        int32_t upscale2D;
        int16_t step;
        bool lod, scaleLOD;
        uint32_t mask, expected;
    };
    const uint32_t f4 = 1u << 4, f27 = 1u << 27, f28 = 1u << 28;
    const std::vector<Case> cases = {
        {"setting 2 is linear", 1, 2u << 1, 0, true, 1, 0x400, false, false, f4, f4},
        {"setting 1 with bilinear", 1, 1u << 1, 2, true, 1, 0x400, false, false, f4, f4},
        {"setting 1, point, three-point on", 1, 1u << 1, 0, true, 1, 0x400, false, false, f4, 0},
        {"setting 0, three-point off", 1, 0, 0, false, 1, 0x400, false, false, f4, f4},
        {"setting 0, three-point on", 1, 0, 2, true, 1, 0x400, false, false, f4, 0},
        {"triangles always upscale", 1, 0, 0, true, 0, 0x400, false, false, f27, f27},
        {"rectangle, 2D original", 3, 0, 0, true, 0, 0x200, false, false, f27, 0},
        {"rectangle, 2D all", 3, 0, 0, true, 2, 0x400, false, false, f27, f27},
        {"rectangle, scaled only, scaled steps", 3, 0, 0, true, 1, 0x200, false, false, f27, f27},
        {"rectangle, scaled only, unit steps", 3, 0, 0, true, 1, 0x400, false, false, f27, 0},
        {"rectangle asks to upscale", 3, 1, 0, true, 0, 0x400, false, false, f27, f27},
        {"LOD scaled", 1, 0, 0, true, 1, 0x400, true, true, f28, f28},
        {"LOD not scaled: the extended bit", 1, 8, 0, true, 1, 0x400, true, false, f28, f28},
        {"LOD not scaled, no extended bit", 1, 0, 0, true, 1, 0x400, true, false, f28, 0},
    };
    for (const Case& c : cases) {
        VE64::DrawCall call;
        call.extendedDrawFlags = c.extended;
        call.otherMode = uint64_t((c.filter << 12) | (c.lod ? VE64::kOtherModeHTextureLOD : 0u)) << 32;
        call.dsdx = call.dtdy = c.step;
        VE64::ShaderFlagSettings settings;
        settings.threePointFiltering = c.threePoint;
        settings.upscale2D = c.upscale2D;
        settings.scaleLOD = c.scaleLOD;
        settings.multisampleShift = 2;
        const uint32_t flags = VE64::shaderFlags(call, c.projection, nullptr, nullptr, settings);
        EXPECT_EQ(flags & c.mask, c.expected) << c.name;
        EXPECT_EQ(flags >> 30, 2u) << c.name;
    }
}

// The texture bits both flag words share. Without texture LOD the first two
// tile slots are the call's first and second tiles; with it and tiles that agree
// in addressing, format and size, the first tile fills both; with tiles that
// differ, per-tile addressing (bit 7) and no slot bits. A raw-TMEM tile sets bit
// 8. In one-cycle mode each texel the combiner names is read on its own (texel 1
// is the next pixel's texel), in two-cycle mode the second cycle's texels come
// swapped.
TEST(ShaderFlags, TileSlotsRawTMEMAndTheTexelsRead) {
    struct Case {
        const char* name;
        bool lod;
        uint32_t tileCount;
        uint8_t secondSiz;
        bool rawTMEM;
        uint32_t cycle;    // other-mode H bits 20-21
        uint64_t combine;  // w0 in the low half
        uint32_t expected;
        uint32_t otherH = 0;  // further other-mode H bits
    };
    // Tile 0: mirror in S, clamp in T, native sampler 6; tile 1: clamp in S,
    // mirror in T, sampler 8.
    const uint32_t first = (1u | 2u << 2) << 9 | 6u << 19, second = (2u | 1u << 2) << 13 | 8u << 23;
    const uint32_t firstTwice = first | (1u | 2u << 2) << 13 | 6u << 23;
    // One-cycle texel 0 (colour D of the second cycle 1), texel 1 (2), and in two
    // cycles texel 0 read by the second cycle (colour A of set 1 = 1).
    const uint64_t texel0 = uint64_t(1u << 6) << 32, texel1 = uint64_t(2u << 6) << 32, secondCycleTexel0 = 1u << 5;
    const Case cases[] = {
        {"one tile", false, 1, 2, false, 0, 0, firstTwice},
        {"two tiles without LOD", false, 2, 2, false, 1, 0, first | second},
        {"two alike tiles with LOD", true, 2, 2, false, 1, 0, firstTwice},
        {"two tiles of other sizes with LOD", true, 2, 1, false, 1, 0, 1u << 7},
        {"two tiles of other sizes without LOD", false, 2, 1, false, 1, 0, first | second},
        {"raw TMEM", false, 1, 2, true, 0, 0, firstTwice | 1u << 8},
        {"one cycle reads texel 0", false, 1, 2, false, 0, texel0, firstTwice | 1u << 17},
        {"one cycle reads texel 1 alone", false, 1, 2, false, 0, texel1, firstTwice | 1u << 18},
        {"one cycle with perspective correction", false, 1, 2, false, 0, texel1, firstTwice | 1u << 18, 1u << 19},
        {"two cycles: the second cycle's texel 0 is texel 1", false, 2, 2, false, 1, secondCycleTexel0,
         first | second | 1u << 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VE64::DrawCall call;
        call.tileCount = c.tileCount;
        call.otherMode = uint64_t(c.cycle << 20 | c.otherH | (c.lod ? VE64::kOtherModeHTextureLOD : 0u)) << 32;
        call.combine = c.combine;
        DrawCallTile tiles[2];
        VE64::RDPTile params[2];
        tiles[0].tile.cms = params[0].cms = 1, tiles[0].tile.cmt = params[0].cmt = 2, params[0].nativeSampler = 6;
        tiles[1].tile.cms = params[1].cms = 2, tiles[1].tile.cmt = params[1].cmt = 1, params[1].nativeSampler = 8;
        tiles[0].tile.siz = 2, tiles[1].tile.siz = c.secondSiz;
        tiles[0].rawTMEM = c.rawTMEM;
        if (c.lod) tiles[1].tile.cms = 1, tiles[1].tile.cmt = 2;  // with LOD only the size may differ
        EXPECT_EQ(VE64::textureFlags(call, tiles, params), c.expected);
        VE64::ShaderFlagSettings settings;
        EXPECT_EQ(VE64::shaderFlags(call, 1, tiles, params, settings) & 0x07FFFF80u, c.expected);
    }
}

}  // namespace

namespace {

// The preset steps in the state's own completion: an enabled light preset's
// lights reach every handed-over workload; a draw-call preset testing the
// combiner gives the matching texture rectangles its material (mask and flag),
// and the fill rectangle keeps its own.
TEST_F(Completion, EveryWorkloadRunsThePresetSteps) {
    VE64::PresetLibraries& presets = s().presets;
    VE64::LightEntry light;
    light.enabled = true;
    light.record.position[0] = 3.0f;
    presets.lights.presetMap["world"].lights["sun"] = light;
    presets.lights.presetMap["object"].enabled = false;
    presets.lights.presetMap["object"].lights["lamp"] = light;
    VE64::PresetMaterial& material = presets.materials.presetMap["mat"];
    material.attributes.roughnessFactor = 0.5f;
    material.attributes.enabledAttributes = VE64::MaterialAttributes::kRoughnessFactor;
    material.interpolationEnabled = false;
    material.lightPresetName = "object";
    VE64::PresetDrawCall& call = presets.drawCalls.presetMap["texture rectangles"];
    call.key.combineL = 1u << 5;  // ci4Rect's combiner
    call.mask.attribute = VE64::DrawCallMask::kCombine;
    call.materialPresetName = "mat";
    for (int frame = 0; frame < 2; ++frame) {
        rdp().setColorImage(0, 2, kWidth, kColor);
        rdp().setOtherMode(kFill, 0);
        rdp().setCombine(0);
        rect(0, 0, 320, 240);
        ci4Rect(0, 0);
        fullSync();
        const VE64::Workload& done = handed();
        ASSERT_EQ(done.pointLights.size(), 2u) << "frame " << frame << ": the world light, then the object light";
        const VE64::Projection& rects = done.pairs[0].projections.back();
        const VE64::DrawCall& textured = rects.drawCalls[rects.drawCalls.size() - 1];
        EXPECT_FALSE(textured.interpolationEnabled);
        EXPECT_EQ(textured.materialAttributes.roughnessFactor, 0.5f);
        const VE64::DrawCall& fill = done.pairs[0].projections[0].drawCalls[0];
        EXPECT_TRUE(fill.interpolationEnabled) << "another combiner";
        EXPECT_EQ(fill.materialAttributes.roughnessFactor, 0.0f);
    }
}

}  // namespace

namespace {

// A later draw's tiles are its own: the workload's second call reads a 16-bit
// framebuffer as 8-bit intensity every second texel (its tile is the second of
// the workload), after a call whose one tile samples plain TMEM at a unit step.
// Its conversion takes its own step, from texel 1.
TEST_F(Completion, ALaterCallsFramebufferTileIsReinterpretedWithItsOwnStep) {
    enhancement.framebuffer.reinterpretationFixULS = false;
    VE64::Workload& work = w();
    work.addFramebufferPair(kColor, 0, 2, kWidth, 0);
    DrawCallTile plain;
    plain.valid = true;
    work.drawData.callTiles.push_back(plain);
    work.drawData.rdpTiles.push_back({});
    DrawCallTile t;
    t.valid = t.fromFramebuffer = t.needsReinterpretation = true;
    t.textureReference = 77;
    t.framebufferFlags[0] = 2;
    t.framebufferWidth = 64;
    t.framebufferHeight = 32;
    t.tile.fmt = 4;
    t.tile.siz = 1;
    t.tile.uls = 4;
    work.drawData.callTiles.push_back(t);
    work.drawData.rdpTiles.push_back({});
    VE64::DrawCall first;
    first.firstTile = 0;
    first.tileCount = 1;
    first.triangleCount = 2;
    first.dsdx = 1024;
    VE64::DrawCall second = first;
    second.firstTile = 1;
    second.dsdx = 2048;
    work.pairs.back().addDrawCall(first);
    work.pairs.back().addDrawCall(second);
    s().setupFramebufferReinterpretations(work);
    const std::vector<VE64::FramebufferOperation>& operations = work.pairs.back().startOperations;
    ASSERT_EQ(operations.size(), 1u);
    EXPECT_EQ(operations[0].srcId, 77u);
    EXPECT_EQ(operations[0].texelMask[0], 0xFFFFFFFEu);
    EXPECT_EQ(operations[0].texelShift[0], 1u);
    EXPECT_EQ(work.drawData.callTiles[1].textureReference, operations[0].dstId);
}

}  // namespace
