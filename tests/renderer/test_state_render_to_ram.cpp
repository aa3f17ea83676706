// "Render to RAM" on lavapipe: a display list's pairs are drawn at full sync and
// their pixels land in RDRAM, batch by batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "renderer/base/render_worker.h"
#include "renderer/frame/buffer_uploader.h"
#include "renderer/frame/configuration.h"
#include "renderer/frame/framebuffer_renderer.h"
#include "renderer/display_lists/state/rsp.h"
#include "renderer/shaders/raster_shader_cache.h"
#include "renderer/shaders/raster_shader_uber.h"
#include "renderer/display_lists/state/state.h"
#include "renderer/textures/pixel_conversions.h"
#include "renderer/textures/texture_cache.h"
#include "tests/renderer/shaders/shader_fixture.h"
#include "tests/renderer/support/geometry_commands.h"
#include "tests/renderer/support/rdp_commands.h"
#include "tests/renderer/support/renderer_fixture.h"
#include "tests/renderer/support/render_to_ram_fixture.h"
#include "tests/renderer/support/rsp_views.h"

namespace {

using namespace rendertoram;

TEST_F(StateRenderToRAM, FillsLandInRDRAMWithTheirExactPixels) {
    const uint32_t red = 0xF801F801u, green = 0x07C107C1u;
    std::memset(dl->rdram() + kImageA, 0xAB, 320 * 240 * 2);
    dl->run(kList, {{0xFF10013Fu, kImageA},                     // colour image 320 wide, 16-bit
                    {0xED000000u, (320u * 4 << 12) | 240u * 4},
                    {0xEF000000u | kFillMode, 0},
                    {0xF7000000u, red},
                    {fillW0(1276, 476), fillW1(0, 0)},           // rows 0-119
                    {0xF7000000u, green},
                    {fillW0(188, 188), fillW1(64, 64)},          // (16, 16)-(48, 48)
                    {cvtest::kFullSyncW0, 0},
                    {cvtest::kEndDL, 0}});
    VE64::State& state = dl->state();
    EXPECT_EQ(state.renderedPairCount(), 1u);
    EXPECT_EQ(pixel(kImageA, 0, 0), 0xF801u);
    EXPECT_EQ(pixel(kImageA, 15, 15), 0xF801u);
    EXPECT_EQ(pixel(kImageA, 16, 16), 0x07C1u);
    EXPECT_EQ(pixel(kImageA, 47, 47), 0x07C1u);
    EXPECT_EQ(pixel(kImageA, 48, 48), 0xF801u);
    EXPECT_EQ(pixel(kImageA, 319, 119), 0xF801u);
    EXPECT_EQ(pixel(kImageA, 0, 120), 0xABABu) << "rows below the drawn ones stay as they were";
    EXPECT_EQ(log.errorCount(), 0u);
}

// The renderer's dummies carry the sample count they were made with: a
// multisampling change drops them, and the next frame draws with new ones.
TEST_F(StateRenderToRAM, AMultisamplingChangeDropsTheRenderersDummies) {
    const auto fill = [&](uint32_t color) {
        dl->run(kList, {{0xFF10013Fu, kImageA},
                        {0xED000000u, (320u * 4 << 12) | 240u * 4},
                        {0xEF000000u | kFillMode, 0},
                        {0xF7000000u, color},
                        {fillW0(1276, 956), fillW1(0, 0)},
                        {cvtest::kFullSyncW0, 0},
                        {cvtest::kEndDL, 0}});
    };
    VE64::State& state = dl->state();
    fill(0xF801F801u);
    const VE64::FramebufferRenderer& renderer = *state.framebufferRenderer();
    ASSERT_NE(renderer.colorDummy(), nullptr);
    ASSERT_NE(renderer.depthDummy(), nullptr);
    state.updateMultisampling();
    EXPECT_EQ(renderer.colorDummy(), nullptr);
    EXPECT_EQ(renderer.depthDummy(), nullptr);
    fill(0x07C107C1u);
    EXPECT_NE(renderer.colorDummy(), nullptr);
    EXPECT_NE(renderer.depthDummy(), nullptr);
    EXPECT_EQ(pixel(kImageA, 160, 120), 0x07C1u);
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(StateRenderToRAM, WithoutCopyWithGPUEveryLaterPairIsItsOwnBatch) {
    const uint32_t red = 0xF801F801u, blue = 0x003F003Fu;
    dl->run(kList, {{0xED000000u, (320u * 4 << 12) | 240u * 4},
                    {0xEF000000u | kFillMode, 0},
                    {0xFF10013Fu, kImageA},
                    {0xF7000000u, red},
                    {fillW0(1276, 60), fillW1(0, 0)},
                    {0xFF10013Fu, kImageB},
                    {0xF7000000u, blue},
                    {fillW0(1276, 60), fillW1(0, 0)},
                    {0xFF10013Fu, kImageA},
                    {0xF7000000u, blue},
                    {fillW0(40, 60), fillW1(0, 0)},              // (0, 0)-(10, 15) inclusive, over the red
                    {cvtest::kFullSyncW0, 0},
                    {cvtest::kEndDL, 0}});
    VE64::State& state = dl->state();
    EXPECT_EQ(state.lastRenderBatches, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(state.renderedPairCount(), 3u);
    EXPECT_EQ(pixel(kImageA, 5, 5), 0x003Fu);
    EXPECT_EQ(pixel(kImageA, 10, 5), 0x003Fu);
    EXPECT_EQ(pixel(kImageA, 11, 5), 0xF801u) << "the first pair's pixels survive the third's batch";
    EXPECT_EQ(pixel(kImageA, 319, 14), 0xF801u);
    EXPECT_EQ(pixel(kImageB, 0, 0), 0x003Fu);
    EXPECT_EQ(pixel(kImageB, 319, 14), 0x003Fu);
    EXPECT_EQ(log.errorCount(), 0u);
}


// A CI4 texture with an RGBA16 palette, loaded through TMEM (the palette by a
// TLUT load, the indices as 8-bit texels) and drawn as a rectangle one texel a
// pixel: every pixel in RDRAM is its texel's palette entry.
TEST_F(StateRenderToRAMDraws, ACI4TexturedRectangleLandsInRDRAMAsItsPaletteColours) {
    constexpr uint32_t kTexture = 0x30000, kPalette = 0x40000;
    const auto entry = [](uint32_t k) { return uint16_t(((k * 2) & 31) << 11 | ((31 - k) & 31) << 6 | ((k * 5) & 31) << 1 | 1); };
    const auto index = [](uint32_t x, uint32_t y) { return (x + 3 * y) & 15u; };
    for (uint32_t k = 0; k < 16; ++k) {
        const uint16_t v = entry(k);
        std::memcpy(dl->rdram() + ((kPalette + 2 * k) ^ 2), &v, 2);
    }
    for (uint32_t y = 0; y < 8; ++y) {
        for (uint32_t x = 0; x < 16; x += 2) {
            dl->rdram()[(kTexture + y * 8 + x / 2) ^ 3] = uint8_t(index(x, y) << 4 | index(x + 1, y));
        }
    }
    const uint32_t black = 0x00010001u;
    dl->run(kList, {{0xFF10013Fu, kImageA},
                    {0xED000000u, (320u * 4 << 12) | 240u * 4},
                    {0xEF000000u | kFillNoDither, 0},
                    {0xF7000000u, black},
                    {fillW0(1276, 476), fillW1(0, 0)},                      // rows 0-119
                    {0xEF000000u | kOneCycleNoDither | 0x8000u, 0},         // palettes of RGBA16 entries
                    {cvtest::kSingleInputCombineW0, cvtest::kTexel0CombineW1},
                    {0xFD100000u, kPalette},                                // the palette
                    {0xF5100000u | 256u, 7u << 24},                         // tile 7 at TMEM word 256
                    {0xF0000000u, 7u << 24 | (15u * 4) << 12},              // 16 entries
                    {0xFD480007u, kTexture},                                // CI 8-bit image 8 wide
                    {0xF5480000u | 1u << 9, 7u << 24},
                    {0xF4000000u, 7u << 24 | (7u * 4) << 12 | 7u * 4},      // 8 x 8 bytes
                    {0xF5400000u | 1u << 9, 0},                             // tile 0: CI4, palette 0
                    {0xF2000000u, (15u * 4) << 12 | 7u * 4},
                    {0xE4000000u | (32u * 4) << 12 | 40u * 4, (16u * 4) << 12 | 32u * 4},  // (16, 32)-(32, 40)
                    {0x01000000u, 0},
                    {0x01000000u, 0x04000400u},
                    {cvtest::kFullSyncW0, 0},
                    {cvtest::kEndDL, 0}});
    EXPECT_EQ(dl->state().renderedPairCount(), 1u);
    for (uint32_t y = 0; y < 8; ++y) {
        for (uint32_t x = 0; x < 16; ++x) EXPECT_TRUE(showsColour(pixel(kImageA, 16 + x, 32 + y), entry(index(x, y)))) << x << "," << y;
    }
    EXPECT_EQ(pixel(kImageA, 15, 32), 0x0001u);
    EXPECT_EQ(pixel(kImageA, 32, 32), 0x0001u);
    EXPECT_EQ(pixel(kImageA, 16, 40), 0x0001u);
    EXPECT_EQ(log.errorCount(), 0u);
    // Built on demand, the uber pipelines are the one the rectangle's state picks
    // (no depth test or write, no alpha accumulation): the workload waited for no other.
    for (uint32_t i = 0; i < VE64::RasterShaderUber::kPipelineCount; i++) {
        EXPECT_EQ(uber->pipelines[i] != nullptr, i == 0) << "uber pipeline " << i;
    }
}

// A world triangle reaches RDRAM through the GPU vertex pass; with depth update
// its depth reaches the depth image too, and the rows it did not draw keep the
// depth the game filled. The depth image written back is stamped as drawn as
// depth, so a later workload that fills part of it as colour (the game clearing
// its depth buffer) starts from that depth: the rows it writes back keep the
// triangle's depth beside the fill.
TEST_F(StateRenderToRAMDraws, WorldTrianglesLandInRDRAMWithTheirDepth) {
    constexpr uint32_t kDepthImage = 0x200000;
    cvtest::plantCentreTriangle(dl->rdram(), 0x10000);  // (60, 120)-(260, 120)-(160, 20), depth 0.5
    const uint32_t black = 0x00010001u, far = 0xFFFCFFFCu, triColor = 0xC0A0E0FFu;
    dl->run(kList, {{0xFF10013Fu, kDepthImage},
                    {0xED000000u, (320u * 4 << 12) | 240u * 4},
                    {0xEF000000u | kFillNoDither, 0},
                    {0xF7000000u, far},
                    {fillW0(1276, 956), fillW1(0, 0)},
                    {0xFF10013Fu, kImageA},
                    {0xFE000000u, kDepthImage},
                    {0xF7000000u, black},
                    {fillW0(1276, 956), fillW1(0, 0)},
                    {0xEF000000u | kOneCycleNoDither, 0x30u},                // depth compare and update
                    {cvtest::kSingleInputCombineW0, cvtest::kPrimitiveCombineW1},
                    {0xD9000000u, 0},
                    {0xFA000000u, triColor},
                    {cvtest::vtxW0(3, 0), 0x10000},
                    {cvtest::tri1W0(0, 1, 2), 0},
                    {cvtest::kFullSyncW0, 0},
                    {cvtest::kEndDL, 0}});
    EXPECT_TRUE(showsColour(pixel(kImageA, 160, 100), rgb5551(triColor)));
    EXPECT_TRUE(showsColour(pixel(kImageA, 100, 110), rgb5551(triColor)));
    EXPECT_EQ(pixel(kImageA, 160, 200), 0x0001u);
    EXPECT_EQ(pixel(kImageA, 30, 60), 0x0001u);
    EXPECT_NEAR(VE64::decodeDepth16(pixel(kDepthImage, 160, 100)), 0.5f, 0.01f);
    EXPECT_EQ(pixel(kDepthImage, 160, 200), 0xFFFCu) << "depth outside the triangle stays as filled";
    EXPECT_EQ(pixel(kDepthImage, 30, 60), 0xFFFCu);
    VE64::Framebuffer* depth = dl->state().framebufferManager.find(kDepthImage);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->drawnType, VE64::Framebuffer::kChangeDepth);
    EXPECT_EQ(depth->format, 5);

    // The upper-left 80 x 60 filled as colour: rows 0-59 are written back whole.
    dl->run(kList, {{0xFF10013Fu, kDepthImage},
                    {0xED000000u, (320u * 4 << 12) | 240u * 4},
                    {0xEF000000u | kFillNoDither, 0},
                    {0xF7000000u, 0x12341234u},
                    {fillW0(316, 236), fillW1(0, 0)},
                    {cvtest::kFullSyncW0, 0},
                    {cvtest::kEndDL, 0}});
    EXPECT_EQ(pixel(kDepthImage, 40, 30), 0x1234u);
    EXPECT_EQ(pixel(kDepthImage, 79, 59), 0x1234u);
    EXPECT_NEAR(VE64::decodeDepth16(pixel(kDepthImage, 160, 50)), 0.5f, 0.01f) << "the triangle's depth beside the fill";
    EXPECT_EQ(pixel(kDepthImage, 100, 50), 0xFFFCu);
    EXPECT_NEAR(VE64::decodeDepth16(pixel(kDepthImage, 160, 100)), 0.5f, 0.01f);
    EXPECT_EQ(log.errorCount(), 0u);
}

// With "Copy with GPU" a texture loaded from a framebuffer drawn earlier in the
// workload is copied from its render target (a framebuffer operation of the
// reading pair), not read from RDRAM, which held other bytes when it was loaded.
TEST_F(StateRenderToRAMDraws, FramebufferReadsSampleTheRenderTargetThroughTheirTileCopy) {
    config.framebuffer.copyWithGPU = true;
    std::memset(dl->rdram() + kImageB, 0xAB, 320 * 240 * 2);
    const uint32_t colors[2] = {0xF801F801u, 0x07C107C1u}, black = 0x00010001u;
    dl->run(kList, {{0xFF10013Fu, kImageB},
                    {0xED000000u, (320u * 4 << 12) | 240u * 4},
                    {0xEF000000u | kFillNoDither, 0},
                    {0xF7000000u, colors[0]},
                    {fillW0(28, 28), fillW1(0, 0)},                   // (0, 0)-(8, 8)
                    {0xF7000000u, colors[1]},
                    {fillW0(60, 28), fillW1(32, 0)},                  // (8, 0)-(16, 8)
                    {0xFF10013Fu, kImageA},
                    {0xF7000000u, black},
                    {fillW0(1276, 476), fillW1(0, 0)},
                    {0xEF000000u | kOneCycleNoDither, 0},
                    {cvtest::kSingleInputCombineW0, cvtest::kTexel0CombineW1},
                    {0xFD10013Fu, kImageB},
                    {0xF5100000u | 4u << 9, 7u << 24},
                    {0xF4000000u, 7u << 24 | (15u * 4) << 12 | 7u * 4},   // B's 16 x 8 corner
                    {0xF5100000u | 4u << 9, 0},
                    {0xF2000000u, (15u * 4) << 12 | 7u * 4},
                    {0xE4000000u | (32u * 4) << 12 | 40u * 4, (16u * 4) << 12 | 32u * 4},
                    {0x01000000u, 0},
                    {0x01000000u, 0x04000400u},
                    {cvtest::kFullSyncW0, 0},
                    {cvtest::kEndDL, 0}});
    VE64::State& state = dl->state();
    ASSERT_EQ(state.workloadQueue().slot(0).pairs.size(), 2u);
    EXPECT_EQ(state.workloadQueue().slot(0).pairs[1].startOperations.size(), 1u);
    EXPECT_EQ(pixel(kImageB, 0, 0), 0xF801u);
    for (uint32_t x = 0; x < 16; ++x) EXPECT_TRUE(showsColour(pixel(kImageA, 16 + x, 32), uint16_t(colors[x / 8]))) << x;
    EXPECT_TRUE(showsColour(pixel(kImageA, 20, 39), uint16_t(colors[0])));
    EXPECT_EQ(log.errorCount(), 0u);
}

// A 16-bit framebuffer loaded as 16-bit texels and sampled as 8-bit colour
// indices: its tile copy is converted (each pixel's high byte, then its low byte,
// looked up in the RGBA16 palette loaded into TMEM) before the reading pair draws.
TEST_F(StateRenderToRAMDraws, AFramebufferReadAsColourIndicesIsConvertedThroughThePalette) {
    config.framebuffer.copyWithGPU = true;
    constexpr uint32_t kPalette = 0x40000;
    const auto entry = [](uint32_t k) {
        return uint16_t(((k * 7) & 31) << 11 | ((k >> 3) & 31) << 6 | ((31 - k) & 31) << 1 | 1);
    };
    for (uint32_t k = 0; k < 256; ++k) {
        const uint16_t v = entry(k);
        std::memcpy(dl->rdram() + ((kPalette + 2 * k) ^ 2), &v, 2);
    }
    const uint32_t source = 0xABCDABCDu, black = 0x00010001u;
    dl->run(kList, {{0xFF10013Fu, kImageB},
                    {0xED000000u, (320u * 4 << 12) | 240u * 4},
                    {0xEF000000u | kFillNoDither, 0},
                    {0xF7000000u, source},
                    {fillW0(28, 28), fillW1(0, 0)},                        // (0, 0)-(8, 8)
                    {0xFF10013Fu, kImageA},
                    {0xF7000000u, black},
                    {fillW0(1276, 476), fillW1(0, 0)},
                    {0xEF000000u | kOneCycleNoDither | 0x8000u, 0},        // RGBA16 palettes
                    {cvtest::kSingleInputCombineW0, cvtest::kTexel0CombineW1},
                    {0xFD100000u, kPalette},
                    {0xF5100000u | 256u, 7u << 24},
                    {0xF0000000u, 7u << 24 | (255u * 4) << 12},            // 256 entries
                    {0xFD10013Fu, kImageB},                                 // B as 16-bit texels
                    {0xF5100000u | 2u << 9, 7u << 24},
                    {0xF4000000u, 7u << 24 | (7u * 4) << 12 | 7u * 4},      // its 8 x 8 corner
                    {0xF5480000u | 2u << 9, 0},                             // tile 0: CI 8-bit, 16 a line
                    {0xF2000000u, (15u * 4) << 12 | 7u * 4},
                    {0xE4000000u | (32u * 4) << 12 | 40u * 4, (16u * 4) << 12 | 32u * 4},  // (16, 32)-(32, 40)
                    {0x01000000u, 0},
                    {0x01000000u, 0x04000400u},
                    {cvtest::kFullSyncW0, 0},
                    {cvtest::kEndDL, 0}});
    VE64::State& state = dl->state();
    const VE64::FramebufferPair& reader = state.workloadQueue().slot(0).pairs.at(1);
    ASSERT_EQ(reader.startOperations.size(), 2u);
    EXPECT_EQ(reader.startOperations[1].type, VE64::FramebufferOperation::kReinterpret);
    for (uint32_t x = 0; x < 16; ++x) {
        EXPECT_TRUE(showsColour(pixel(kImageA, 16 + x, 33), entry(x % 2 == 0 ? 0xAB : 0xCD))) << x;
    }
    EXPECT_EQ(log.errorCount(), 0u);
}


// The scissor box of the scissor tests: x 40 up to 100, y 30 up to 80 (its
// lower-right edges outside it).
constexpr uint32_t kBoxLeft = 40, kBoxTop = 30, kBoxRight = 100, kBoxBottom = 80;
constexpr uint32_t kBoxScissorW0 = 0xED000000u | (kBoxLeft * 4 << 12) | kBoxTop * 4;
constexpr uint32_t kBoxScissorW1 = (kBoxRight * 4 << 12) | kBoxBottom * 4;
bool inBox(uint32_t x, uint32_t y) { return x >= kBoxLeft && x < kBoxRight && y >= kBoxTop && y < kBoxBottom; }

// A fill rectangle crossing the scissor box on all four sides paints only inside
// it: from its upper-left edges up to but not including its lower-right ones
// (the fill's own lower-right pixels are inside the fill); one wholly outside
// paints nothing. Every pixel of the image is checked, exactly, and the rest of
// RDRAM keeps its bytes.
TEST_F(StateRenderToRAMRawLists, FillRectanglesStayInsideTheScissor) {
    std::memset(dl->rdram() + kImageA, 0xAB, 320 * 240 * 2);
    std::vector<uint32_t> list = {0xFF10013Fu, kImageA, 0xEF000000u | kFillNoDither, 0};
    append(list, {kBoxScissorW0, kBoxScissorW1, 0xF7000000u, 0xF801F801u,
                  fillW0(130 * 4, 100 * 4), fillW1(20 * 4, 10 * 4),                       // (20, 10)-(130, 100)
                  fillW0(210 * 4, 160 * 4), fillW1(200 * 4, 150 * 4),                     // outside the box
                  cvtest::kFullSyncW0, 0});
    const std::vector<uint8_t> before = runRaw(list);
    // Both sides of each edge, the scissor's right column and bottom row among them.
    EXPECT_EQ(pixel(kImageA, 39, 50), 0xABABu);
    EXPECT_EQ(pixel(kImageA, 40, 50), 0xF801u);
    EXPECT_EQ(pixel(kImageA, 99, 50), 0xF801u);
    EXPECT_EQ(pixel(kImageA, 100, 50), 0xABABu);
    EXPECT_EQ(pixel(kImageA, 60, 29), 0xABABu);
    EXPECT_EQ(pixel(kImageA, 60, 30), 0xF801u);
    EXPECT_EQ(pixel(kImageA, 60, 79), 0xF801u);
    EXPECT_EQ(pixel(kImageA, 60, 80), 0xABABu);
    EXPECT_EQ(pixel(kImageA, 99, 79), 0xF801u);
    EXPECT_EQ(pixel(kImageA, 100, 80), 0xABABu);
    expectImage(kImageA, [](uint32_t x, uint32_t y) { return inBox(x, y) ? 0xF801u : 0xABABu; });
    expectRestOfRDRAM(before, kImageA);
    EXPECT_EQ(log.errorCount(), 0u);
}


constexpr uint32_t kCopyNoDither = 0x002000C0u;
constexpr uint32_t kScissorTexture = 0x30000;
// The 16 x 16 RGBA16 texture of distinct texels by LoadTile into tile 0 (line 4).
void appendScissorTextureLoad(std::vector<uint32_t>& list) {
    append(list, {0xFD10000Fu, kScissorTexture,
                  0xF5100000u | 4u << 9, 7u << 24,
                  0xF4000000u, 7u << 24 | (15u * 4) << 12 | 15u * 4,
                  0xF5100000u | 4u << 9, 0,
                  0xF2000000u, (15u * 4) << 12 | 15u * 4});
}
// A COPY-mode texture rectangle with (x, y) its upper-left pixel, 16 x 16 pixels
// (its lower-right corner inclusive), one texel a pixel.
std::vector<uint32_t> copyRectangle(uint32_t x, uint32_t y) {
    return {0xE4000000u | ((x + 15) * 4) << 12 | (y + 15) * 4, (x * 4) << 12 | y * 4, 0, 0x10000400u};
}
// A flat-topped raw triangle without shade, texture or depth: the vertical edge
// x = left from y = top down, the top edge from (left, top) to (right, top), the
// third edge falling from (right, top) two pixels left a row.
std::vector<uint32_t> flatTopTriangle(uint32_t left, uint32_t top, uint32_t right) {
    const uint32_t bottom = top + (right - left) / 2;
    return {0xC8800000u | bottom * 4, (top * 4) << 16 | top * 4, right << 16, uint32_t(-2 * 65536),
            left << 16, 0, left << 16, 0};
}
constexpr uint32_t kPrimColour = 0xF80880FFu;  // primitive colour: 31, 1, 16 in five bits
constexpr uint16_t kPrim5551 = 31u << 11 | 1u << 6 | 16u << 1 | 1u;
constexpr uint32_t kTwoCycleNoDither = 0x001000C0u;

// Copy rectangles, rectangles and raw triangles in one and two cycles crossing
// the scissor box's right and bottom edges draw up to but not including them:
// every pixel of the image is checked, exactly, and the rest of RDRAM keeps its
// bytes.
TEST_F(StateRenderToRAMRawLists, DrawsOfEveryCycleTypeStopBeforeTheScissorsLowerRightEdges) {
    plantTexture(kScissorTexture, 16, 16, &distinctTexel);
    struct Case {
        const char* name;
        uint32_t otherModeH;
        std::vector<uint32_t> draw;
        uint16_t (*drawn)(uint32_t x, uint32_t y);  // the pixel where the draw covers it, else 0
    };
    const auto copied = [](uint32_t x, uint32_t y) {
        return x >= 88 && x < 104 && y >= 70 && y < 86 ? distinctTexel(x - 88, y - 70) : uint16_t(0);
    };
    const auto triangle = [](uint32_t x, uint32_t y) {
        // Pixel centres right of x = 50, below y = 40 and left of x = 300 - 2 (y - 40).
        const int32_t cx = 2 * int32_t(x) + 1, cy = 2 * int32_t(y) + 1;
        return cx > 100 && cy > 80 && cx < 600 - 2 * (cy - 80) ? kPrim5551 : uint16_t(0);
    };
    const auto rectangle = [](uint32_t x, uint32_t y) {
        return x >= 88 && x < 110 && y >= 70 && y < 90 ? kPrim5551 : uint16_t(0);
    };
    // (88, 70) up to (110, 90): outside copy and fill modes the lower-right edges are the rectangle's.
    const std::vector<uint32_t> primRectangle = {fillW0(110 * 4, 90 * 4), fillW1(88 * 4, 70 * 4)};
    const Case cases[] = {
        {"copy (88, 70)-(103, 85)", kCopyNoDither, copyRectangle(88, 70), copied},
        {"one-cycle triangle (50, 40)-(300, 40)-(50, 165)", kOneCycleNoDither, flatTopTriangle(50, 40, 300), triangle},
        {"two-cycle triangle", kTwoCycleNoDither, flatTopTriangle(50, 40, 300), triangle},
        {"one-cycle rectangle (88, 70)-(110, 90)", kOneCycleNoDither, primRectangle, rectangle},
        {"two-cycle rectangle", kTwoCycleNoDither, primRectangle, rectangle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(dl->rdram() + kImageA, 0xAB, 320 * 240 * 2);
        std::vector<uint32_t> list = {0xFF10013Fu, kImageA, kBoxScissorW0, kBoxScissorW1};
        appendScissorTextureLoad(list);
        append(list, {0xEF000000u | c.otherModeH, 0,
                      cvtest::kSingleInputCombineW0, cvtest::kPrimitiveCombineW1, 0xFA000000u, kPrimColour});
        list.insert(list.end(), c.draw.begin(), c.draw.end());
        append(list, {cvtest::kFullSyncW0, 0});
        const std::vector<uint8_t> before = runRaw(list);
        const auto expected = [&](uint32_t x, uint32_t y) {
            const uint16_t d = c.drawn(x, y);
            return inBox(x, y) && d != 0 ? d : uint16_t(0xABAB);
        };
        // Both sides of the right and bottom edges where the draw crosses them.
        EXPECT_EQ(pixel(kImageA, 99, 75), expected(99, 75));
        EXPECT_NE(pixel(kImageA, 99, 75), 0xABABu);
        EXPECT_EQ(pixel(kImageA, 100, 75), 0xABABu);
        EXPECT_EQ(pixel(kImageA, 90, 79), expected(90, 79));
        EXPECT_NE(pixel(kImageA, 90, 79), 0xABABu);
        EXPECT_EQ(pixel(kImageA, 90, 80), 0xABABu);
        expectImage(kImageA, expected);
        expectRestOfRDRAM(before, kImageA);
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

// Under the full-screen scissor (0, 0)-(320, 240) draws reach every pixel of the
// 320 x 240 image, its last column and row included, and none beyond it: fills
// and a copy crossing the image's right and bottom edges, a triangle crossing
// both. Every pixel is checked and the rest of RDRAM keeps its bytes.
TEST_F(StateRenderToRAMRawLists, AFullScreenScissorReachesTheWholeImageAndNothingBeyond) {
    plantTexture(kScissorTexture, 16, 16, &distinctTexel);
    std::memset(dl->rdram() + kImageA, 0xAB, 320 * 240 * 2);
    const uint32_t red = 0xF801F801u, green = 0x07C107C1u;
    std::vector<uint32_t> list = {0xFF10013Fu, kImageA, 0xED000000u, (320u * 4 << 12) | 240u * 4,
                                  0xEF000000u | kFillNoDither, 0, 0xF7000000u, red,
                                  fillW0(1276, 956), fillW1(0, 0),                     // the whole image
                                  0xF7000000u, green,
                                  fillW0(339 * 4, 39 * 4), fillW1(300 * 4, 20 * 4),    // (300, 20)-(339, 39)
                                  fillW0(59 * 4, 259 * 4), fillW1(20 * 4, 230 * 4)};   // (20, 230)-(59, 259)
    appendScissorTextureLoad(list);
    append(list, {0xEF000000u | kCopyNoDither, 0});
    const std::vector<uint32_t> copy = copyRectangle(310, 100);
    list.insert(list.end(), copy.begin(), copy.end());
    append(list, {0xE7000000u, 0, 0xEF000000u | kOneCycleNoDither, 0, cvtest::kSingleInputCombineW0,
                  cvtest::kPrimitiveCombineW1, 0xFA000000u, kPrimColour});
    const std::vector<uint32_t> triangle = flatTopTriangle(260, 200, 460);  // reaches x 381 on row 239
    list.insert(list.end(), triangle.begin(), triangle.end());
    append(list, {cvtest::kFullSyncW0, 0});
    const std::vector<uint8_t> before = runRaw(list);
    expectImage(kImageA, [](uint32_t x, uint32_t y) -> uint16_t {
        if (x >= 260 && y >= 200) return kPrim5551;
        if (x >= 310 && y >= 100 && y < 116) return distinctTexel(x - 310, y - 100);
        if ((x >= 300 && y >= 20 && y < 40) || (x >= 20 && x < 60 && y >= 230)) return 0x07C1u;
        return 0xF801u;
    });
    EXPECT_EQ(pixel(kImageA, 319, 239), kPrim5551);
    EXPECT_EQ(pixel(kImageA, 319, 30), 0x07C1u);
    EXPECT_EQ(pixel(kImageA, 40, 239), 0x07C1u);
    expectRestOfRDRAM(before, kImageA);
    EXPECT_EQ(log.errorCount(), 0u);
}

// One 16 x 16 RGBA16 texture loaded by LoadTile and by LoadBlock (through a load
// tile whose line is 4 words, a row's length) draws the same pixels: LoadBlock
// writes its words one after another, swapping the odd rows' halves.
TEST_F(StateRenderToRAMRawLists, LoadBlockAndLoadTileDrawTheSameTexture) {
    constexpr uint32_t kTexture = 0x30000;
    plantTexture(kTexture, 16, 16, &distinctTexel);
    constexpr uint32_t kLine = 4u << 9;
    std::vector<uint32_t> list = blackImage(kImageA);
    // One texel a pixel, texel 0 straight through, no dither.
    append(list, {0xEF000000u | kOneCycleNoDither, 0, cvtest::kSingleInputCombineW0, cvtest::kTexel0CombineW1,
                  0xFD10000Fu, kTexture,                                       // RGBA16, 16 wide
                  0xF5100000u | kLine, 7u << 24,                               // load tile
                  0xF4000000u, 7u << 24 | (15u * 4) << 12 | 15u * 4,           // LoadTile 16 x 16
                  0xF5100000u | kLine, 0,
                  0xF2000000u, (15u * 4) << 12 | 15u * 4,
                  0xE4000000u | (32u * 4) << 12 | 48u * 4, (16u * 4) << 12 | 32u * 4,  // (16, 32)-(32, 48)
                  0, 0x04000400u,
                  0xE7000000u, 0,                                              // pipe sync
                  0xFD10000Fu, kTexture,
                  0xF5100000u | kLine, 7u << 24,
                  0xF3000000u, 7u << 24 | 255u << 12 | 512u,                   // LoadBlock: 256 texels, dxt 1/4
                  0xF5100000u | kLine, 0,
                  0xF2000000u, (15u * 4) << 12 | 15u * 4,
                  0xE4000000u | (64u * 4) << 12 | 48u * 4, (48u * 4) << 12 | 32u * 4,  // (48, 32)-(64, 48)
                  0, 0x04000400u,
                  cvtest::kFullSyncW0, 0});
    runRaw(list);
    for (uint32_t y = 0; y < 16; ++y) {
        for (uint32_t x = 0; x < 16; ++x) {
            EXPECT_EQ(pixel(kImageA, 48 + x, 32 + y), pixel(kImageA, 16 + x, 32 + y)) << x << "," << y;
            EXPECT_EQ(pixel(kImageA, 16 + x, 32 + y) & 0xFFFEu, distinctTexel(x, y) & 0xFFFEu) << x << "," << y;
        }
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

// A raw shaded triangle's coefficients: start values at its top vertex, their
// change along the major edge (de) and along x (dx), in colour units a pixel.
struct ShadeBlock {
    float start[4], dx[4], de[4];
};
void appendShade(std::vector<uint32_t>& list, const ShadeBlock& shade) {
    cvtest::appendAttributeBlock(list, shade.start, shade.dx, shade.de);
}

// A Gouraud triangle (shade command, no texture, no depth) from (40, 40) down
// to (40, 120) and across to (120, 120), red, green and blue at its corners:
// each corner's colour reaches RDRAM within one 5-bit step.
TEST_F(StateRenderToRAMRawLists, AShadedTriangleBlendsItsCornerColours) {
    std::vector<uint32_t> list = blackImage(kImageA);
    append(list, {0xEF000000u | kOneCycleNoDither, 0, cvtest::kSingleInputCombineW0, cvtest::singleInputCombineW1(4)});
    // Left major edge x = 40 from y 40 to 120; the middle vertex at (120, 120).
    const uint32_t x40 = 40u << 16, x120 = 120u << 16;
    append(list, {0xCC800000u | 120u * 4, (120u * 4) << 16 | 40u * 4, x120, 0, x40, 0, x40, 0x10000u});
    const float k = 255.0f / 80.0f;
    appendShade(list, {{255, 0, 0, 255}, {0, -k, k, 0}, {-k, k, 0, 0}});
    append(list, {cvtest::kFullSyncW0, 0});
    runRaw(list);
    struct Corner {
        uint32_t x, y;
        uint16_t colour;
    } corners[] = {{40, 41, 0xF801}, {40, 119, 0x07C1}, {118, 119, 0x003F}};
    for (const Corner& c : corners) {
        const uint16_t got = pixel(kImageA, c.x, c.y);
        for (uint32_t shift : {11u, 6u, 1u}) {
            const int32_t d = int32_t((got >> shift) & 31) - int32_t((c.colour >> shift) & 31);
            EXPECT_LE(std::abs(d), 1) << "(" << c.x << ", " << c.y << "): 0x" << std::hex << got;
        }
    }
    EXPECT_EQ(pixel(kImageA, 60, 50), 0x0001u) << "right of the diagonal edge";
    EXPECT_EQ(log.errorCount(), 0u);
}

// A combiner word from its sixteen fields: colour A, B, C, D and alpha A, B, C, D
// of the first cycle, then of the second.
struct CombinerFields {
    uint32_t a, b, c, d, aa, ab, ac, ad;
};
std::vector<uint32_t> setCombine(const CombinerFields& c0, const CombinerFields& c1) {
    return {0xFC000000u | c0.a << 20 | c0.c << 15 | c0.aa << 12 | c0.ac << 9 | c1.a << 5 | c1.c,
            c0.b << 28 | c1.b << 24 | c1.aa << 21 | c1.ac << 18 | c0.d << 15 | c0.ab << 12 | c0.ad << 9 | c1.d << 6 |
                c1.ab << 3 | c1.ad};
}
// SetPrimColor with its LOD fraction and minimum level.
std::vector<uint32_t> setPrimColor(uint32_t lodFraction, uint32_t minLevel, uint32_t rgba) {
    return {0xFA000000u | minLevel << 8 | lodFraction, rgba};
}
// Whether each channel of an RDRAM pixel is `value` (0 to 1) in five bits, give
// or take one step.
testing::AssertionResult showsGrey(uint16_t got, float value) {
    const int32_t want = int32_t(std::lround(value * 255.0f)) >> 3;
    for (uint32_t shift : {11u, 6u, 1u}) {
        const int32_t d = int32_t((got >> shift) & 31) - want;
        if (d < -1 || d > 1) return testing::AssertionFailure() << std::hex << "0x" << got << " for grey " << value;
    }
    return testing::AssertionSuccess();
}

// The primitive LOD fraction reaches the combiner: a two-cycle rectangle whose
// first cycle mixes white over black by it ((primitive - environment) x
// primitive LOD fraction + environment) shows grey 0x80 / 256 with fraction 0x80,
// and black with fraction 0 whatever the minimum level says.
TEST_F(StateRenderToRAMRawLists, TheCombinersPrimitiveLODInputIsSetPrimColorsFraction) {
    struct Case {
        const char* name;
        uint32_t fraction, minLevel;
        float grey;
    };
    const Case cases[] = {
        {"fraction 0x80, minimum level 0", 0x80, 0, 0.5f},
        {"fraction 0, minimum level 16", 0, 16, 0.0f},
        {"fraction 0x40, minimum level 31", 0x40, 31, 0.25f},
    };
    const CombinerFields mix = {3, 5, 14, 5, 7, 7, 7, 6}, passOn = {15, 15, 31, 0, 7, 7, 7, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> list = blackImage(kImageA);
        append(list, {0xEF000000u | kTwoCycleNoDither, 0, 0xFB000000u, 0x000000FFu});
        for (uint32_t word : setCombine(mix, passOn)) list.push_back(word);
        for (uint32_t word : setPrimColor(c.fraction, c.minLevel, 0xFFFFFFFFu)) list.push_back(word);
        append(list, {fillW0(64 * 4, 64 * 4), fillW1(32 * 4, 32 * 4), cvtest::kFullSyncW0, 0});  // (32, 32)-(64, 64)
        runRaw(list);
        EXPECT_TRUE(showsGrey(pixel(kImageA, 48, 48), c.grey));
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

// The minimum level holds up the level of detail under sharpen and detail: a
// texture rectangle a quarter texel a pixel has LOD 0.25, raised to the minimum
// level (SetPrimColor's / 32). The combiner shows the LOD fraction: white x
// fraction + black under detail (the fraction is the LOD below 1), white x
// fraction + white under sharpen (the fraction is the LOD - 1).
TEST_F(StateRenderToRAMRawLists, TheMinimumLevelRaisesTheLODUnderSharpenAndDetail) {
    struct Case {
        const char* name;
        uint32_t otherModeH;  // besides one cycle, texture LOD and no dither
        uint32_t fraction, minLevel;
        uint32_t environment;
        float grey;
    };
    constexpr uint32_t kSharpen = 1u << 17, kDetail = 1u << 18;
    const Case cases[] = {
        {"detail, minimum level 0", kDetail, 0, 0, 0x000000FFu, 0.25f},
        {"detail, minimum level 16", kDetail, 0, 16, 0x000000FFu, 0.5f},
        {"detail, minimum level 24, fraction 0x80", kDetail, 0x80, 24, 0x000000FFu, 0.75f},
        {"detail, minimum level 0, fraction 0x80", kDetail, 0x80, 0, 0x000000FFu, 0.25f},
        {"sharpen, minimum level 0", kSharpen, 0, 0, 0xFFFFFFFFu, 0.25f},
        {"sharpen, minimum level 16", kSharpen, 0, 16, 0xFFFFFFFFu, 0.5f},
    };
    const CombinerFields lodFraction = {3, 15, 13, 5, 7, 7, 7, 6};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> list = blackImage(kImageA);
        append(list, {0xEF000000u | kOneCycleNoDither | 1u << 16 | c.otherModeH, 0,
                      0xFB000000u, c.environment,
                      0xF5100000u | 4u << 9, 0,                            // tile 0: 16-bit, line 4
                      0xF2000000u, (15u * 4) << 12 | 15u * 4});
        for (uint32_t word : setCombine(lodFraction, lodFraction)) list.push_back(word);
        for (uint32_t word : setPrimColor(c.fraction, c.minLevel, 0xFFFFFFFFu)) list.push_back(word);
        append(list, {0xE4000000u | (64u * 4) << 12 | 64u * 4, (32u * 4) << 12 | 32u * 4,  // (32, 32)-(64, 64)
                      0, 0x01000100u,                                                    // a quarter texel a pixel
                      cvtest::kFullSyncW0, 0});
        runRaw(list);
        EXPECT_TRUE(showsGrey(pixel(kImageA, 48, 48), c.grey));
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

// A rectangle with noise dither and no depth is drawn with the post-blend noise
// pass while that setting is on, its negative half only while that setting is.
TEST_F(StateRenderToRAMRawLists, PostBlendNoiseFollowsItsTwoSettings) {
    using Command = VE64::FramebufferRendererDrawCommand;
    std::vector<uint32_t> list = blackImage(kImageA);
    append(list, {0xEF000000u | 2u << 6, 0,  // one cycle, noise dither
                  cvtest::kSingleInputCombineW0, cvtest::kPrimitiveCombineW1, 0xFA000000u, kPrimColour,
                  fillW0(64 * 4, 64 * 4), fillW1(32 * 4, 32 * 4), cvtest::kFullSyncW0, 0});
    for (const bool noise : {false, true}) {
        for (const bool negative : {false, true}) {
            SCOPED_TRACE(std::string(noise ? "noise" : "no noise") + (negative ? ", negative" : ""));
            config.dither.postBlendNoise = noise;
            config.dither.postBlendNoiseNegative = negative;
            runRaw(list);
            const std::vector<Command>& commands = dl->state().framebufferRenderer()->commands();
            const auto rectangle = std::find_if(commands.begin(), commands.end(),
                                                [](const Command& c) { return c.kind == Command::kRectangles; });
            ASSERT_NE(rectangle, commands.end());
            EXPECT_EQ((rectangle->flags & Command::kPostBlend) != 0, noise);
            EXPECT_EQ((rectangle->flags & Command::kPostBlendNegative) != 0, negative);
        }
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

// In one-cycle mode the combiner's texel 1 is the next pixel's texel: a
// rectangle one texel a pixel whose combiner shows texel 1 alone shows at each
// pixel the texel to its right.
TEST_F(StateRenderToRAMRawLists, OneCycleTexel1IsTheTexelToTheRight) {
    plantTexture(kScissorTexture, 16, 16, &distinctTexel);
    std::vector<uint32_t> list = blackImage(kImageA);
    append(list, {0xEF000000u | kOneCycleNoDither, 0, cvtest::kSingleInputCombineW0, cvtest::singleInputCombineW1(2)});
    appendScissorTextureLoad(list);
    append(list, {0xE4000000u | (48u * 4) << 12 | 48u * 4, (32u * 4) << 12 | 32u * 4,  // (32, 32)-(48, 48)
                  0, 0x04000400u,                                                    // one texel a pixel
                  cvtest::kFullSyncW0, 0});
    runRaw(list);
    for (uint32_t x = 0; x < 15; ++x) EXPECT_TRUE(showsColour(pixel(kImageA, 32 + x, 37), distinctTexel(x + 1, 5))) << x;
    EXPECT_EQ(log.errorCount(), 0u);
}

// A bilinear-filtered texture drawn four pixels a texel: the three-point setting
// (the RDP's own filter) and plain bilinear filtering give different pictures.
TEST_F(StateRenderToRAMRawLists, TheThreePointSettingChangesABilinearPicture) {
    constexpr uint32_t kTexture = 0x30000;
    plantTexture(kTexture, 4, 4, [](uint32_t x, uint32_t y) {
        return uint16_t(((x * 9 + y * 3) & 31) << 11 | ((y * 10 + x) & 31) << 6 | (((x ^ y) * 7) & 31) << 1 | 1);
    });
    std::vector<uint32_t> list = blackImage(kImageA);
    append(list, {0xEF000000u | kOneCycleNoDither | 0x2000u, 0,  // bilinear filter
                  cvtest::kSingleInputCombineW0, cvtest::kTexel0CombineW1,
                  0xFD100003u, kTexture,
                  0xF5100000u | 1u << 9, 7u << 24,
                  0xF4000000u, 7u << 24 | (3u * 4) << 12 | 3u * 4,
                  0xF5100000u | 1u << 9, 0,
                  0xF2000000u, (3u * 4) << 12 | 3u * 4,
                  0xE4000000u | (48u * 4) << 12 | 48u * 4, (32u * 4) << 12 | 32u * 4,  // (32, 32)-(48, 48)
                  0, 0x01000100u,                                                    // a quarter texel a pixel
                  cvtest::kFullSyncW0, 0});
    user.threePointFiltering = true;
    runRaw(list);
    const std::vector<uint16_t> threePoint = image(kImageA, 48);
    user.threePointFiltering = false;
    runRaw(list);
    const std::vector<uint16_t> bilinear = image(kImageA, 48);
    EXPECT_NE(threePoint, bilinear);
    EXPECT_EQ(log.errorCount(), 0u);
}

// A list whose draws all turn dither off writes back undithered (each channel's
// top five bits), the same bytes on every run.
TEST_F(StateRenderToRAMRawLists, ADitherOffListWritesBackUndithered) {
    std::vector<uint32_t> undithered = blackImage(kImageA);
    append(undithered, {0xEF000000u | kOneCycleNoDither, 0, cvtest::kSingleInputCombineW0, cvtest::kPrimitiveCombineW1,
                        0xFA000000u, 0x84848CFFu,                                    // 132, 132, 140
                        0xF6000000u | (64u * 4) << 12 | 64u * 4, (16u * 4) << 12 | 16u * 4,  // (16, 16)-(64, 64)
                        cvtest::kFullSyncW0, 0});
    runRaw(undithered);
    const std::vector<uint16_t> first = image(kImageA);
    runRaw(undithered);
    EXPECT_EQ(image(kImageA), first);
    for (uint32_t y = 16; y < 64; ++y)
        for (uint32_t x = 16; x < 64; ++x)
            ASSERT_EQ(pixel(kImageA, x, y) & 0xFFFEu, (132u >> 3) << 11 | (132u >> 3) << 6 | (140u >> 3) << 1)
                << x << "," << y;
    EXPECT_EQ(log.errorCount(), 0u);
}

// A COPY-mode rectangle (the games' default dither bits) writes back the same
// bytes on every run: no noise dither comes from its cycle type.
TEST_F(StateRenderToRAMRawLists, ACopyModeRectangleIsTheSameOnEveryRun) {
    constexpr uint32_t kTexture = 0x30000;
    plantTexture(kTexture, 16, 16, &distinctTexel);
    std::vector<uint32_t> copy = blackImage(kImageB);
    append(copy, {0xEF000000u | 0x00200000u, 0,                                       // COPY, the default dither
                  0xFD10000Fu, kTexture,
                  0xF5100000u | 4u << 9, 7u << 24,
                  0xF4000000u, 7u << 24 | (15u * 4) << 12 | 15u * 4,
                  0xF5100000u | 4u << 9, 0,
                  0xF2000000u, (15u * 4) << 12 | 15u * 4,
                  0xE4000000u | (31u * 4) << 12 | 47u * 4, (16u * 4) << 12 | 32u * 4,  // (16, 32)-(31, 47) inclusive
                  0, 0x10000400u,                                                     // four texels a step
                  cvtest::kFullSyncW0, 0});
    runRaw(copy);
    const std::vector<uint16_t> copied = image(kImageB);
    for (int run = 0; run < 3; ++run) {
        runRaw(copy);
        EXPECT_EQ(image(kImageB), copied) << "run " << run + 2;
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace

namespace {

// The cache set up on the device: a list drawn with the uber pipelines ("Ubershaders
// Only"), then, once the cache's workers have built its draw states, drawn again with
// the specialised pipelines: RDRAM receives the same colour and depth bytes.
TEST_F(StateRenderToRAMDraws, SpecialisedPipelinesWriteTheUberPipelinesBytes) {
    constexpr uint32_t kDepthImage = 0x200000, kTexture = 0x30000, kPalette = 0x40000;
    shaderCache->setup(device.get(), rhi::RenderShaderFormat::SPIRV, library.get(), rhi::RenderMultisampling{},
                       VE64::UberBuild::OnDemand);
    ASSERT_NE(shaderCache->uber, nullptr);
    cvtest::plantCentreTriangle(dl->rdram(), 0x10000);
    for (uint32_t k = 0; k < 16; ++k) {
        const uint16_t v = uint16_t((k * 2) << 11 | (31 - k) << 6 | ((k * 5) & 31) << 1 | 1);
        std::memcpy(dl->rdram() + ((kPalette + 2 * k) ^ 2), &v, 2);
    }
    for (uint32_t i = 0; i < 64; ++i) dl->rdram()[(kTexture + i) ^ 3] = uint8_t(i * 37);
    const uint32_t far = 0xFFFCFFFCu, black = 0x00010001u;
    const auto runList = [&] {
        dl->run(kList, {
        {0xFF10013Fu, kDepthImage},
        {0xED000000u, (320u * 4 << 12) | 240u * 4},
        {0xEF000000u | kFillNoDither, 0},
        {0xF7000000u, far},
        {fillW0(1276, 956), fillW1(0, 0)},
        {0xFF10013Fu, kImageA},
        {0xFE000000u, kDepthImage},
        {0xF7000000u, black},
        {fillW0(1276, 956), fillW1(0, 0)},
        {0xEF000000u | kOneCycleNoDither, 0x30u},  // depth compare and update
        {cvtest::kSingleInputCombineW0, cvtest::kPrimitiveCombineW1},
        {0xD9000000u, 0},
        {0xFA000000u, 0xC0A0E0FFu},
        {cvtest::vtxW0(3, 0), 0x10000},
        {cvtest::tri1W0(0, 1, 2), 0},
        {0xEF000000u | kOneCycleNoDither | 0x8000u, 0},  // palettes of RGBA16 entries
        {cvtest::kSingleInputCombineW0, cvtest::kTexel0CombineW1},
        {0xFD100000u, kPalette},
        {0xF5100000u | 256u, 7u << 24},
        {0xF0000000u, 7u << 24 | (15u * 4) << 12},
        {0xFD480007u, kTexture},
        {0xF5480000u | 1u << 9, 7u << 24},
        {0xF4000000u, 7u << 24 | (7u * 4) << 12 | 7u * 4},
        {0xF5400000u | 1u << 9, 0},
        {0xF2000000u, (15u * 4) << 12 | 7u * 4},
        {0xE4000000u | (32u * 4) << 12 | 40u * 4, (16u * 4) << 12 | 32u * 4},
        {0x01000000u, 0},
        {0x01000000u, 0x04000400u},
        {cvtest::kFullSyncW0, 0},
        {cvtest::kEndDL, 0}});
    };
    const auto images = [&] {
        std::vector<uint8_t> bytes(dl->rdram() + kImageA, dl->rdram() + kImageA + 320 * 240 * 2);
        bytes.insert(bytes.end(), dl->rdram() + kDepthImage, dl->rdram() + kDepthImage + 320 * 240 * 2);
        return bytes;
    };
    VE64::State& state = dl->state();
    state.workloadQueue().ubershadersOnly = true;
    runList();
    const std::vector<uint8_t> uberBytes = images();
    EXPECT_EQ(state.framebufferRenderer()->specialisedDrawCount(), 0u);
    EXPECT_TRUE(showsColour(pixel(kImageA, 160, 100), rgb5551(0xC0A0E0FFu)));

    shaderCache->waitUntilIdle();
    EXPECT_EQ(shaderCache->shaderCount(), 2u) << "the triangle's and the rectangle's states (fills are not built)";
    std::memset(dl->rdram() + kImageA, 0, 320 * 240 * 2);
    std::memset(dl->rdram() + kDepthImage, 0, 320 * 240 * 2);
    state.workloadQueue().ubershadersOnly = false;
    runList();
    EXPECT_EQ(state.framebufferRenderer()->specialisedDrawCount(), 2u);
    const std::vector<uint8_t> specialisedBytes = images();
    size_t differing = 0;
    for (size_t i = 0; i < uberBytes.size(); ++i) differing += uberBytes[i] != specialisedBytes[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(log.errorCount(), 0u);
}

// Back faces as the console culls them: each row of the frame draws a triangle
// that is counter-clockwise on the screen (a front face) beside one that is
// clockwise (a back face) under one geometry mode. Without a cull bit both are
// drawn, cull-back keeps the front face, cull-front the back face, and both bits
// cull every triangle; the uber pipelines and then the specialised ones draw the
// same pixels.
TEST_F(StateRenderToRAMDraws, EachCullModeDrawsAsTheConsoleOnEveryPipeline) {
    shaderCache->setup(device.get(), rhi::RenderShaderFormat::SPIRV, library.get(), rhi::RenderMultisampling{},
                       VE64::UberBuild::OnDemand);
    ASSERT_NE(shaderCache->uber, nullptr);
    struct Mode {
        const char* name;
        uint32_t geometryMode;  // the F3DEX2 cull bits
        bool front, back;       // which face is drawn
    };
    const Mode modes[] = {
        {"no culling", 0, true, true},
        {"cull back", 0x400, true, false},
        {"cull front", 0x200, false, true},
        {"cull both", 0x600, false, false},
    };
    constexpr uint32_t kVertices = 0x10000, kRowHeight = 58, kColour = 0xC0A0E0FFu;
    // Row r: the front face (40, b)-(120, b)-(80, b - 40) and the back face
    // (200, b)-(240, b - 40)-(280, b) on the screen, b = 50 + 58 r; the screen view
    // puts model (x, y) at (160 + x, 120 - y).
    for (uint32_t r = 0; r < 4; ++r) {
        const int16_t y0 = int16_t(120 - (50 + kRowHeight * r)), y1 = int16_t(y0 + 40);
        const cvtest::TestVertex v[6] = {{-120, y0, 0}, {-40, y0, 0}, {-80, y1, 0},
                                         {40, y0, 0},   {80, y1, 0},  {120, y0, 0}};
        for (uint32_t k = 0; k < 6; ++k) cvtest::plantVertex(dl->rdram(), kVertices + 96 * r + 16 * k, v[k]);
    }
    std::vector<std::pair<uint32_t, uint32_t>> list = {
        {0xFF10013Fu, kImageA},
        {0xED000000u, (320u * 4 << 12) | 240u * 4},
        {0xEF000000u | kFillNoDither, 0},
        {0xF7000000u, 0x00010001u},
        {fillW0(1276, 956), fillW1(0, 0)},
        {0xEF000000u | kOneCycleNoDither, 0},
        {cvtest::kSingleInputCombineW0, cvtest::kPrimitiveCombineW1},
        {0xFA000000u, kColour}};
    for (uint32_t r = 0; r < 4; ++r) {
        list.push_back({cvtest::geometryModeW0(0), modes[r].geometryMode});
        list.push_back({cvtest::vtxW0(6, 0), kVertices + 96 * r});
        list.push_back({cvtest::tri2W0(0, 1, 2), cvtest::triWord(3, 4, 5)});
    }
    list.push_back({cvtest::kFullSyncW0, 0});
    list.push_back({cvtest::kEndDL, 0});
    const auto runList = [&] {
        std::memset(dl->rdram() + kImageA, 0, 320 * 240 * 2);
        uint32_t at = kList;
        for (const auto& [w0, w1] : list) {
            dl->command(at, w0, w1);
            at += 8;
        }
        dl->processor().processDisplayList(kList);
    };
    const auto expectRows = [&](const char* pipelines) {
        for (uint32_t r = 0; r < 4; ++r) {
            SCOPED_TRACE(std::string(pipelines) + ", " + modes[r].name);
            const uint32_t inside = 50 + kRowHeight * r - 12;  // a row inside both triangles
            const uint16_t front = pixel(kImageA, 80, inside), back = pixel(kImageA, 240, inside);
            if (modes[r].front) EXPECT_TRUE(showsColour(front, rgb5551(kColour)));
            else EXPECT_EQ(front, 0x0001u);
            if (modes[r].back) EXPECT_TRUE(showsColour(back, rgb5551(kColour)));
            else EXPECT_EQ(back, 0x0001u);
            EXPECT_EQ(pixel(kImageA, 160, inside), 0x0001u) << "between the two";
        }
    };
    VE64::State& state = dl->state();
    state.workloadQueue().ubershadersOnly = true;
    runList();
    EXPECT_EQ(state.framebufferRenderer()->specialisedDrawCount(), 0u);
    expectRows("uber pipelines");

    shaderCache->waitUntilIdle();
    state.workloadQueue().ubershadersOnly = false;
    runList();
    EXPECT_EQ(state.framebufferRenderer()->specialisedDrawCount(), 3u) << "the three rows that draw";
    expectRows("specialised pipelines");
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace

namespace {

// A 2D microcode list: G_BG_1CYC draws a 64 x 40 RGBA16 image whose every row
// has its own colour from image row 20 on, so that the frame's rows show the
// image's rows 20-39 and then, where the strips cross the image's bottom,
// rows 0-18; G_OBJ_LOADTXTR loads a sprite drawn over it by a texture rectangle.
TEST_F(StateRenderToRAMDraws, AScaledBackgroundAndASpriteLandInRDRAMRowByRow) {
    constexpr uint32_t kBackground = 0x30000, kRecord = 0x50000, kSpriteRecord = 0x50100, kSprite = 0x50200;
    const auto rowColour = [](uint32_t r) { return uint16_t(((r * 3) & 31) << 11 | ((31 - r) & 31) << 6 | 1); };
    const uint16_t green = 0x07C1;
    const auto put16 = [&](uint32_t at, uint16_t v) { std::memcpy(dl->rdram() + (at ^ 2), &v, 2); };
    const auto put32 = [&](uint32_t at, uint32_t v) { std::memcpy(dl->rdram() + at, &v, 4); };
    for (uint32_t y = 0; y < 40; ++y)
        for (uint32_t x = 0; x < 64; ++x) put16(kBackground + 2 * (64 * y + x), rowColour(y));
    for (uint32_t i = 0; i < 64; ++i) put16(kSprite + 2 * i, green);
    const uint16_t halves[] = {0, 64 * 4, 0, 64 * 4, 20 * 32, 40 * 4, 0, 40 * 4};
    for (uint32_t i = 0; i < 8; ++i) put16(kRecord + 2 * i, halves[i]);
    put32(kRecord + 16, kBackground);
    dl->rdram()[(kRecord + 23) ^ 3] = 2;  // RGBA16
    put16(kRecord + 28, 1024);
    put16(kRecord + 30, 1024);
    // The sprite: a tile load of 8 x 8 RGBA16 texels (line 2) at TMEM word 256.
    put32(kSpriteRecord, 0x00FF1034u);
    put32(kSpriteRecord + 4, kSprite);
    put16(kSpriteRecord + 8, 256);
    put16(kSpriteRecord + 10, 7);
    put16(kSpriteRecord + 12, 7 * 4);
    put32(kSpriteRecord + 16, 1);            // flag: not the status word's 0, so loaded
    put32(kSpriteRecord + 20, 0xFFFFFFFFu);  // mask
    dl->processor().gbiManager().setForcedFamily(VE64::GBIFamily::S2DEX2);
    dl->processor().loadUcodeGBI(0x400000, 0x402000, true);
    ASSERT_EQ(dl->processor().currentGBI()->family, VE64::GBIFamily::S2DEX2);
    dl->run(kList, {{0xFF10013Fu, kImageA},
                    {0xED000000u, (320u * 4 << 12) | 240u * 4},
                    {0xEF000000u | kFillNoDither, 0},
                    {0xF7000000u, 0x00010001u},
                    {fillW0(1276, 476), fillW1(0, 0)},
                    {0xEF000000u | kOneCycleNoDither, 0},
                    {cvtest::kSingleInputCombineW0, cvtest::kTexel0CombineW1},
                    {0x09000000u, kRecord},                                    // G_BG_1CYC
                    {0x05000017u, kSpriteRecord},                              // G_OBJ_LOADTXTR
                    {0xF5100000u | 2u << 9 | 256u, 0},                         // tile 0 over it
                    {0xF2000000u, (7u * 4) << 12 | 7u * 4},
                    {0xE4000000u | (48u * 4) << 12 | 28u * 4, (40u * 4) << 12 | 20u * 4},  // (40, 20)-(48, 28)
                    {0xE1000000u, 0},
                    {0xF1000000u, 0x04000400u},
                    {cvtest::kFullSyncW0, 0},
                    {cvtest::kEndDL, 0}});
    for (uint32_t y = 0; y < 39; ++y) {
        for (uint32_t x : {0u, 30u, 62u}) {  // the frame is 63 pixels wide: (64 - 1) & ~3 quarters
            if (x >= 40 && x < 48 && y >= 20 && y < 28) continue;
            ASSERT_TRUE(showsColour(pixel(kImageA, x, y), rowColour((20 + y) % 40))) << x << "," << y;
        }
    }
    EXPECT_TRUE(showsColour(pixel(kImageA, 44, 24), green));
    EXPECT_TRUE(showsColour(pixel(kImageA, 64, 10), 0x0001u)) << "nothing right of the frame";
    EXPECT_TRUE(showsColour(pixel(kImageA, 10, 39), 0x0001u)) << "nor below it";
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace
