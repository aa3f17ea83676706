// Whole frames through the "VE64 Workload" thread on lavapipe: display lists
// build a workload, the state hands it over, the pair renderer draws it into the
// render side's targets in one submission with two GPU timestamps, and the
// target's pixels are read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "renderer/base/render_worker.h"
#include "renderer/frame/buffer_uploader.h"
#include "renderer/frame/configuration.h"
#include "renderer/frame/present_queue.h"
#include "renderer/frame/workload_frame_renderer.h"
#include "renderer/frame/workload_queue.h"
#include "renderer/display_lists/state/rsp.h"
#include "renderer/shaders/raster_shader_uber.h"
#include "renderer/textures/pixel_conversions.h"
#include "renderer/textures/texture_cache.h"
#include "tests/renderer/frame/pair_renderer_fixture.h"
#include "tests/renderer/support/geometry_commands.h"
#include "tests/renderer/support/rdp_commands.h"
#include "tests/renderer/support/renderer_fixture.h"
#include "tests/renderer/support/rsp_views.h"
#include "tests/renderer/support/synthetic_workloads.h"
#include "tests/renderer/textures/pack_builder.h"
#include "tests/renderer/textures/png_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr uint32_t kRenderList = 0x20000, kColorImage = 0x100000;
using cvtest::fillW0;
using cvtest::fillW1;
using cvtest::kFillMode;

uint32_t packed(const rhi::RenderColor& c) {
    const float channels[4] = {c.r, c.g, c.b, c.a};
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i) out |= uint32_t(std::lround(channels[i] * 255.0f)) << (8 * i);
    return out;
}

// A 16-bit colour (the low half of a fill colour) as the target's RGB bytes.
uint32_t fillRGB(uint32_t c) { return packed(VE64::renderColor(VE64::unpackRGBA16(uint16_t(c & 0xFFFF)))) & 0xFFFFFFu; }
// An RGBA8888 colour register's value as the target's RGB bytes.
uint32_t registerRGB(uint32_t c) { return (c >> 24) | ((c >> 8) & 0xFF00u) | ((c << 8) & 0xFF0000u); }
using Commands = std::vector<std::pair<uint32_t, uint32_t>>;
// A list: the 320 x 240 16-bit image at kColorImage filled in `background`, one
// cycle in the primitive colour `color` without culling, `draws`, full sync.
Commands primitiveDraws(uint32_t background, uint32_t color, const Commands& draws) {
    Commands list = {{0xFF10013Fu, kColorImage},
                     {0xED000000u, (320u * 4 << 12) | 240u * 4},
                     {0xEF000000u | kFillMode, 0},
                     {0xF7000000u, background},
                     {fillW0(1276, 956), fillW1(0, 0)},
                     {0xEF000000u, 0},
                     {cvtest::kSingleInputCombineW0, cvtest::kPrimitiveCombineW1},
                     {0xD9000000u, 0},
                     {0xFA000000u, color}};
    list.insert(list.end(), draws.begin(), draws.end());
    list.push_back({cvtest::kFullSyncW0, 0});
    list.push_back({cvtest::kEndDL, 0});
    return list;
}

// The 16 x 8 RGBA16 image at `texture` loaded onto tile 0 and drawn one texel a
// pixel by a rectangle from (16, 32) to (right, 40).
Commands tileRectangle(uint32_t texture, uint32_t right) {
    return {{0xFD100000u | 15u, texture},                       // RGBA16 image 16 wide
            {0xF5100000u | 4u << 9, 7u << 24},                  // load tile 7
            {0xF4000000u, 7u << 24 | (15u * 4) << 12 | 7u * 4}, // load 16 x 8
            {0xF5100000u | 4u << 9, 0},                         // tile 0, 4 words a line
            {0xF2000000u, (15u * 4) << 12 | 7u * 4},            // tile 0 size 16 x 8
            {0xE4000000u | (right * 4) << 12 | 40u * 4, (16u * 4) << 12 | 32u * 4},
            {0x01000000u, 0},                                   // s = t = 0
            {0x01000000u, 0x04000400u}};                        // one texel per pixel
}

// The texels of the 16 x 8 image the textured tests plant in RDRAM at `texture`.
uint16_t tileTexel(uint32_t x, uint32_t y) {
    return uint16_t((x * 2) << 11 | (y * 4) << 6 | ((x + y) & 31) << 1 | 1);
}
void plantTile(uint8_t* rdram, uint32_t texture) {
    for (uint32_t y = 0; y < 8; ++y) {
        for (uint32_t x = 0; x < 16; ++x) {
            const uint16_t v = tileTexel(x, y);
            std::memcpy(rdram + ((texture + (y * 16 + x) * 2) ^ 2), &v, 2);
        }
    }
}

// The RGB bytes at (x, y) of a 320-wide frame; alpha holds the pixel's coverage.
auto rgbReader(const std::vector<uint32_t>& pixels) {
    return [&pixels](int x, int y) { return pixels[size_t(y) * 320 + x] & 0xFFFFFFu; };
}

class FrameRenderingTest : public cvtest::PairRendererFixture {
protected:
    void SetUp() override {
        emulatorConfig.framebuffer.copyWithGPU = true;
        PairRendererFixture::SetUp();
    }

    // The colour target of the 320-wide 16-bit image, `width` pixels wide, read back.
    std::vector<uint32_t> colorPixels(uint32_t width = 320, uint32_t image = kColorImage) {
        VE64::RenderTarget* target = shared.renderTargetManager.get({image, 320, 2, 1}, true);
        EXPECT_FALSE(target->isEmpty());
        if (target->isEmpty()) return {};
        EXPECT_EQ(target->width, width);
        EXPECT_EQ(target->height, 240u);
        const auto bytes = readTexture(target->texture.get(), width, 240, rhi::RenderFormat::R8G8B8A8_UNORM);
        std::vector<uint32_t> pixels(size_t{width} * 240);
        if (bytes.size() != pixels.size() * 4) return {};
        std::memcpy(pixels.data(), bytes.data(), pixels.size() * 4);
        return pixels;
    }

};

TEST_F(FrameRenderingTest, FillsLandWithTheirExactColoursInOneSubmissionPerFrame) {
    const uint32_t red = 0xF801F801u, green = 0x07C107C1u, blue = 0x003F003Fu;
    dl->run(kRenderList, {{0xFF10013Fu, kColorImage},              // colour image 320 wide, 16-bit
                    {0xED000000u, (320u * 4 << 12) | 240u * 4},  // scissor 320 x 240
                    {0xEF000000u | kFillMode, 0},
                    {0xF7000000u, red},
                    {fillW0(1276, 956), fillW1(0, 0)},         // the whole screen
                    {0xF7000000u, green},
                    {fillW0(188, 188), fillW1(64, 64)},        // (16, 16)-(48, 48)
                    {0xF7000000u, blue},
                    {fillW0(1276, 956), fillW1(1200, 900)},    // (300, 225)-(320, 240)
                    {cvtest::kFullSyncW0, 0},
                    {cvtest::kEndDL, 0}});
    ASSERT_EQ(queue->handedOn(), 1u);
    waitForFrame(1);
    EXPECT_EQ(renderer->framesRendered(), 1u);
    EXPECT_GE(renderer->lastGPUMilliseconds(), 0.0);

    const auto pixels = colorPixels();
    ASSERT_EQ(pixels.size(), 320u * 240u);
    const uint32_t r = packed(VE64::renderColor(VE64::unpackRGBA16(uint16_t(red & 0xFFFF))));
    const uint32_t g = packed(VE64::renderColor(VE64::unpackRGBA16(uint16_t(green & 0xFFFF))));
    const uint32_t b = packed(VE64::renderColor(VE64::unpackRGBA16(uint16_t(blue & 0xFFFF))));
    const auto at = [&](int x, int y) { return pixels[size_t(y) * 320 + x]; };
    EXPECT_EQ(at(0, 0), r);
    EXPECT_EQ(at(15, 15), r);
    EXPECT_EQ(at(16, 16), g);
    EXPECT_EQ(at(47, 47), g);
    EXPECT_EQ(at(48, 48), r);
    EXPECT_EQ(at(299, 224), r);
    EXPECT_EQ(at(300, 225), b);
    EXPECT_EQ(at(319, 239), b);
    EXPECT_EQ(log.errorCount(), 0u);
}

// With the uber pipelines: a flat rectangle and a world triangle whose vertices
// the GPU vertex pass transformed, both in the primitive colour.
class FrameRenderingUberTest : public FrameRenderingTest {
protected:
    bool withUber() const override { return true; }
};

TEST_F(FrameRenderingUberTest, RectanglesAndWorldTrianglesDrawFromTheirVertices) {
    cvtest::screenView(*dl->state().rsp());
    cvtest::plantCentreTriangle(dl->rdram(), 0x10000);  // (60, 120)-(260, 120)-(160, 20)
    const uint32_t black = 0x00010001u, rectColor = 0x20406080u, triColor = 0xC0A0E0FFu;
    dl->run(kRenderList, {{0xFF10013Fu, kColorImage},
                    {0xED000000u, (320u * 4 << 12) | 240u * 4},
                    {0xEF000000u | kFillMode, 0},
                    {0xF7000000u, black},
                    {fillW0(1276, 956), fillW1(0, 0)},
                    {0xEF000000u, 0},                       // one cycle, no depth
                    {cvtest::kSingleInputCombineW0, cvtest::kPrimitiveCombineW1},
                    {0xD9000000u, 0},                       // geometry mode: no culling
                    {0xFA000000u, rectColor},
                    {fillW0(48 * 4, 48 * 4), fillW1(16 * 4, 16 * 4)},  // (16, 16)-(48, 48)
                    {0xFA000000u, triColor},
                    {cvtest::vtxW0(3, 0), 0x10000},
                    {cvtest::tri1W0(0, 1, 2), 0},
                    {cvtest::kFullSyncW0, 0},
                    {cvtest::kEndDL, 0}});
    ASSERT_EQ(queue->handedOn(), 1u);
    waitForFrame(1);
    const auto pixels = colorPixels();
    ASSERT_EQ(pixels.size(), 320u * 240u);
    const auto at = rgbReader(pixels);
    const uint32_t background = fillRGB(black);
    EXPECT_EQ(at(2, 2), background);
    EXPECT_EQ(at(20, 20), registerRGB(rectColor));
    EXPECT_EQ(at(47, 47), registerRGB(rectColor));
    EXPECT_EQ(at(48, 48), background);
    EXPECT_EQ(at(160, 100), registerRGB(triColor));
    EXPECT_EQ(at(160, 200), background);
    EXPECT_EQ(log.errorCount(), 0u);
}

// A rectangle with noise dither and no depth, drawn at resolution 1 (noise
// strength 1: s = 7/255, h = 3.5/255): "Post Blend Noise" moves each channel by
// r x s - h, up or down by at most 3.5 levels, and about as much up as down;
// "Post Blend Noise Negative" lowers it by s x (1 - r), at most 7 levels; with
// neither the rectangle keeps its colour. One level more for the target's rounding.
TEST_F(FrameRenderingUberTest, PostBlendNoiseMovesARectanglesChannelsWithinItsRange) {
    const struct {
        const char* what;
        bool noise, negative;
        int lowest, highest;  // of a channel's change, in 8-bit levels
    } cases[] = {
        {"add then subtract", true, false, -4, 4},
        {"negative", true, true, -8, 0},
        {"off", false, false, 0, 0},
    };
    const uint32_t black = 0x00010001u, grey = 0x808080FFu;
    const Commands list = primitiveDraws(black, grey, {{0xEF000000u | 2u << 6, 0},  // one cycle, noise dither, no Z
                                                       {fillW0(112 * 4, 112 * 4), fillW1(16 * 4, 16 * 4)}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::lock_guard config(shared.configMutex);
            shared.emulatorConfig.dither.postBlendNoise = c.noise;
            shared.emulatorConfig.dither.postBlendNoiseNegative = c.negative;
        }
        dl->run(kRenderList, list);
        waitForFrame(queue->handedOn());
        const auto pixels = colorPixels();
        ASSERT_EQ(pixels.size(), 320u * 240u);
        int lowest = 255, highest = -255, up = 0, down = 0;
        long sum = 0;
        for (int y = 16; y < 112; ++y) {
            for (int x = 16; x < 112; ++x) {
                for (int k = 0; k < 3; ++k) {
                    const int change = int((pixels[size_t(y) * 320 + x] >> (8 * k)) & 255u) - 0x80;
                    lowest = std::min(lowest, change);
                    highest = std::max(highest, change);
                    up += change > 0;
                    down += change < 0;
                    sum += change;
                }
            }
        }
        EXPECT_GE(lowest, c.lowest);
        EXPECT_LE(highest, c.highest);
        const double mean = double(sum) / (96.0 * 96.0 * 3.0);
        if (c.noise && !c.negative) {
            EXPECT_GT(up, 96 * 96 / 2);
            EXPECT_GT(down, 96 * 96 / 2);
            EXPECT_NEAR(mean, 0.0, 0.5) << "as much up as down";
        } else if (c.negative) {
            EXPECT_GT(down, 96 * 96) << "most channels lowered";
            EXPECT_NEAR(mean, -3.5, 0.75) << "by s / 2 on average";
        }
        EXPECT_EQ(rgbReader(pixels)(8, 8), fillRGB(black)) << "nothing outside the rectangle";
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

// A textured rectangle and a textured world triangle: a 16 x 8 RGBA16 tile
// loaded from RDRAM by the display list reaches the texture cache and is sampled
// texel for texel once uploaded.
class FrameRenderingTexturesTest : public FrameRenderingTest {
protected:
    bool withUber() const override { return true; }
    bool withTextures() const override { return true; }
};

TEST_F(FrameRenderingTexturesTest, TexturedRectanglesAndTrianglesSampleTheirTileFromTheTextureCache) {
    constexpr uint32_t kTexture = 0x30000, kVertices = 0x10000;
    const auto texel = tileTexel;
    plantTile(dl->rdram(), kTexture);
    const uint32_t black = 0x00010001u;
    Commands list = {{0xFF10013Fu, kColorImage},
                     {0xED000000u, (320u * 4 << 12) | 240u * 4},
                     {0xEF000000u | kFillMode, 0},
                     {0xF7000000u, black},
                     {fillW0(1276, 956), fillW1(0, 0)},
                     {0xEF000000u, 0},                        // one cycle, point sampling
                     {cvtest::kSingleInputCombineW0, cvtest::kTexel0CombineW1}};
    const Commands rectangle = tileRectangle(kTexture, 48);  // (16, 32)-(48, 40)
    list.insert(list.end(), rectangle.begin(), rectangle.end());
    // A world triangle whose three vertices sit on texel (5, 3): it shows that
    // texel all over (G_TEXTURE on tile 0 at scale 1, perspective correction).
    list.insert(list.end(), {{0xEF000000u | 0x80000u, 0},
                             {0xD9000000u, 0},
                             {0xD7000000u | 1u << 1, 0xFFFFFFFFu},
                             {cvtest::vtxW0(3, 0), kVertices},
                             {cvtest::tri1W0(0, 1, 2), 0},
                             {cvtest::kFullSyncW0, 0},
                             {cvtest::kEndDL, 0}});
    const auto frame = [&] { dl->run(kRenderList, list); };
    // (60, 120)-(260, 120)-(160, 20) on the screen, s and t 5.5 and 3.5 in 10.5.
    cvtest::screenView(*dl->state().rsp());
    const cvtest::TestVertex corners[3] = {{-100, 0, 0, 176, 112}, {100, 0, 0, 176, 112}, {0, 100, 0, 176, 112}};
    for (uint32_t k = 0; k < 3; ++k) cvtest::plantVertex(dl->rdram(), kVertices + 16 * k, corners[k]);
    // The first frame queues the upload; the second samples the published texture.
    frame();
    waitForFrame(1);
    textureCache->waitForUploads();
    frame();
    ASSERT_EQ(queue->handedOn(), 2u);
    waitForFrame(2);

    const auto pixels = colorPixels();
    ASSERT_EQ(pixels.size(), 320u * 240u);
    const auto at = rgbReader(pixels);
    const uint32_t background = fillRGB(black);
    for (uint32_t y = 0; y < 8; ++y) {
        for (uint32_t x = 0; x < 16; ++x) {
            // The rectangle repeats the 16-texel row twice across its 32 pixels (wrap).
            EXPECT_EQ(at(16 + x, 32 + y), fillRGB(texel(x, y))) << x << "," << y;
        }
    }
    EXPECT_EQ(at(15, 32), background);
    EXPECT_EQ(at(16, 31), background);
    EXPECT_EQ(at(20, 40), background);
    EXPECT_EQ(at(160, 100), fillRGB(texel(5, 3)));
    EXPECT_EQ(at(100, 110), fillRGB(texel(5, 3)));
    EXPECT_EQ(log.errorCount(), 0u);
}

// With render to RAM on, the calling thread (the Gfx thread's part) draws each
// workload into RDRAM at its full sync while the workload thread draws the one
// before: both sample the same texture of the cache at once. Each records its
// barriers on it without touching the layout the texture keeps, which belongs
// to the thread that uploaded it (the race check runs this under ThreadSanitizer).
class FrameRenderingBothPathsTest : public FrameRenderingTexturesTest {
protected:
    bool withRenderToRAM() const override { return true; }
};

TEST_F(FrameRenderingBothPathsTest, TheGfxAndWorkloadThreadsSampleOneCachedTextureAtOnce) {
    constexpr uint32_t kTexture = 0x30000, kFrames = 40;
    plantTile(dl->rdram(), kTexture);
    const uint32_t black = 0x00010001u;
    Commands list = {{0xFF10013Fu, kColorImage},
                     {0xED000000u, (320u * 4 << 12) | 240u * 4},
                     {0xEF000000u | kFillMode | 0xC0u, 0},    // no dither: RDRAM gets the exact colours
                     {0xF7000000u, black},
                     {fillW0(1276, 956), fillW1(0, 0)},
                     {0xEF000000u | 0xC0u, 0},                // one cycle, point sampling, no dither
                     {cvtest::kSingleInputCombineW0, cvtest::kTexel0CombineW1}};
    const Commands rectangle = tileRectangle(kTexture, 32);  // (16, 32)-(32, 40)
    list.insert(list.end(), rectangle.begin(), rectangle.end());
    list.insert(list.end(), {{cvtest::kFullSyncW0, 0}, {cvtest::kEndDL, 0}});
    // The first frame uploads the texture; the others follow at once, each drawn
    // into RDRAM while the workload thread may still draw the one before.
    dl->run(kRenderList, list);
    waitForFrame(1);
    textureCache->waitForUploads();
    for (uint32_t k = 1; k < kFrames; ++k) dl->run(kRenderList, list);
    ASSERT_EQ(queue->handedOn(), kFrames);
    waitForFrame(kFrames);
    EXPECT_EQ(dl->state().renderedPairCount(), 1u);  // the last frame went into RDRAM too

    const auto pixels = colorPixels();
    ASSERT_EQ(pixels.size(), 320u * 240u);
    const auto at = rgbReader(pixels);
    const auto ram = [&](uint32_t x, uint32_t y) {
        uint16_t value;
        std::memcpy(&value, dl->rdram() + ((kColorImage + (y * 320 + x) * 2) ^ 2), 2);
        return uint16_t(value & ~1u);  // the colour without the coverage bit
    };
    for (uint32_t y = 0; y < 8; y += 7) {
        for (uint32_t x = 0; x < 16; x += 5) {
            EXPECT_EQ(at(16 + x, 32 + y), fillRGB(tileTexel(x, y))) << x << "," << y;
            EXPECT_EQ(ram(16 + x, 32 + y), tileTexel(x, y) & ~1u) << x << "," << y;
        }
    }
    EXPECT_EQ(at(15, 32), fillRGB(black));
    EXPECT_EQ(ram(15, 32), black & 0xFFFEu);
    EXPECT_EQ(log.errorCount(), 0u);
}

// A pack's replacement of another shape than the tile: 32 x 32 texels for the
// 16 x 8 tile, twice as wide and four times as high, its left half red, its right
// half green. The rectangle samples it across the tile's width: tile texels 0-7
// red, 8-15 green.
TEST_F(FrameRenderingTexturesTest, AReplacementOfAnotherShapeIsSampledAcrossTheTile) {
    constexpr uint32_t kTexture = 0x30000;
    for (uint32_t i = 0; i < 16 * 8; ++i) {
        const uint16_t v = uint16_t(i * 37 | 1);
        std::memcpy(dl->rdram() + ((kTexture + i * 2) ^ 2), &v, 2);
    }
    const auto frame = [&] {
        dl->run(kRenderList, {
        {0xFF10013Fu, kColorImage},
        {0xED000000u, (320u * 4 << 12) | 240u * 4},
        {0xEF000000u | kFillMode, 0},
        {0xF7000000u, 0x00010001u},
        {fillW0(1276, 956), fillW1(0, 0)},
        {0xEF000000u, 0},                                     // one cycle, point sampling
        {cvtest::kSingleInputCombineW0, cvtest::kTexel0CombineW1},
        {0xFD100000u | 15u, kTexture},
        {0xF5100000u | 4u << 9, 7u << 24},
        {0xF4000000u, 7u << 24 | (15u * 4) << 12 | 7u * 4},
        {0xF5100000u | 4u << 9, 0},
        {0xF2000000u, (15u * 4) << 12 | 7u * 4},
        {0xE4000000u | (32u * 4) << 12 | 40u * 4, (16u * 4) << 12 | 32u * 4},  // (16, 32)-(32, 40)
        {0x01000000u, 0},
        {0x01000000u, 0x04000400u},
        {cvtest::kFullSyncW0, 0},
        {cvtest::kEndDL, 0}});
    };
    frame();
    waitForFrame(1);
    textureCache->waitForUploads();
    uint64_t hash = 0;
    for (uint32_t i = 0; i < 4; ++i)
        if (queue->slot(i).workloadId == 1) hash = queue->slot(i).drawData.callTiles.at(0).textureReference;
    ASSERT_NE(hash, 0u);
    cvtest::TempDir pack;
    std::vector<uint8_t> rgba(32 * 32 * 4);
    for (uint32_t y = 0; y < 32; ++y) {
        for (uint32_t x = 0; x < 32; ++x) {
            uint8_t* p = &rgba[(y * 32 + x) * 4];
            p[0] = x < 16 ? 255 : 0;
            p[1] = x < 16 ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    }
    texturetest::putFile(pack / (VE64::ReplacementDatabase::hashToString(hash) + ".png"),
                         texturetest::encodePNG(rgba, 32, 32));
    texturetest::putFile(pack / "ve64.json", texturetest::packDatabase({{hash, ""}}));
    ASSERT_TRUE(textureCache->loadReplacementDirectory({pack.path().string(), ""}));
    for (int k = 0; k < 500 && textureCache->boundReplacement(hash) == nullptr; ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_NE(textureCache->boundReplacement(hash), nullptr);
    frame();
    waitForFrame(2);
    const auto pixels = colorPixels();
    ASSERT_EQ(pixels.size(), 320u * 240u);
    const auto at = rgbReader(pixels);
    for (uint32_t x : {1u, 6u}) EXPECT_EQ(at(16 + int(x), 34), 0x0000FFu) << x;   // red: R in the low byte
    for (uint32_t x : {9u, 14u}) EXPECT_EQ(at(16 + int(x), 34), 0x00FF00u) << x;  // green
    EXPECT_EQ(log.errorCount(), 0u);
}

// A texture loaded from a framebuffer drawn earlier in the frame: the pair that
// samples it copies the region from the render target (its start operations)
// and the rectangle reads the copy, not RDRAM (which holds none of the colours).
TEST_F(FrameRenderingUberTest, TilesLoadedFromAFramebufferSampleItsRenderTarget) {
    constexpr uint32_t kSource = 0x180000;
    const uint32_t colors[4] = {0xF801F801u, 0x07C107C1u, 0x003F003Fu, 0xFFFFFFFFu};
    const uint32_t black = 0x00010001u;
    // Four 8 x 4 blocks in the source's top-left 16 x 8 pixels.
    const auto block = [&](uint32_t x, uint32_t y) {
        return std::pair<uint32_t, uint32_t>{fillW0((x + 7) * 4, (y + 3) * 4), fillW1(x * 4, y * 4)};
    };
    dl->run(kRenderList, {{0xFF10013Fu, kSource},
                    {0xED000000u, (320u * 4 << 12) | 240u * 4},
                    {0xEF000000u | kFillMode, 0},
                    {0xF7000000u, colors[0]},
                    block(0, 0),
                    {0xF7000000u, colors[1]},
                    block(8, 0),
                    {0xF7000000u, colors[2]},
                    block(0, 4),
                    {0xF7000000u, colors[3]},
                    block(8, 4),
                    {0xFF10013Fu, kColorImage},
                    {0xF7000000u, black},
                    {fillW0(1276, 956), fillW1(0, 0)},
                    {0xEF000000u, 0},
                    {cvtest::kSingleInputCombineW0, cvtest::kTexel0CombineW1},
                    {0xFD10013Fu, kSource},                               // texture image: the source
                    {0xF5100000u | 4u << 9, 7u << 24},
                    {0xF4000000u, 7u << 24 | (15u * 4) << 12 | 7u * 4},   // its 16 x 8 corner
                    {0xF5100000u | 4u << 9, 0},
                    {0xF2000000u, (15u * 4) << 12 | 7u * 4},
                    {0xE4000000u | (32u * 4) << 12 | 40u * 4, (16u * 4) << 12 | 32u * 4},  // (16, 32)-(32, 40)
                    {0x01000000u, 0},
                    {0x01000000u, 0x04000400u},
                    {cvtest::kFullSyncW0, 0},
                    {cvtest::kEndDL, 0}});
    ASSERT_EQ(queue->handedOn(), 1u);
    waitForFrame(1);

    const auto pixels = colorPixels();
    ASSERT_EQ(pixels.size(), 320u * 240u);
    const auto at = rgbReader(pixels);
    for (uint32_t y = 0; y < 8; ++y) {
        for (uint32_t x = 0; x < 16; ++x) {
            EXPECT_EQ(at(16 + x, 32 + y), fillRGB(colors[(y / 4) * 2 + x / 8])) << x << "," << y;
        }
    }
    EXPECT_EQ(at(15, 32), fillRGB(black));
    EXPECT_EQ(at(32, 32), fillRGB(black));
    EXPECT_EQ(at(16, 40), fillRGB(black));
    EXPECT_EQ(log.errorCount(), 0u);
}

// Eleven rectangles, each sampling a texture of its own: on a device whose texture
// sets hold 8 (the placeholder and 7 textures) the draws are cut into two runs,
// each binding its own set, and every rectangle shows its own texture.
TEST_F(FrameRenderingTexturesTest, DrawsWithMoreTexturesThanASetHoldsAreCutIntoRuns) {
    constexpr uint32_t kTextures = 0x30000, kCount = 11;
    const auto color = [](uint32_t k) { return uint16_t(((k * 3) & 31) << 11 | ((31 - k * 2) & 31) << 6 | (k & 31) << 1 | 1); };
    for (uint32_t k = 0; k < kCount; ++k) {
        for (uint32_t i = 0; i < 16; ++i) {
            const uint16_t v = color(k);
            std::memcpy(dl->rdram() + ((kTextures + 32 * k + 2 * i) ^ 2), &v, 2);
        }
    }
    const uint32_t black = 0x00010001u;
    const auto frame = [&] {
        uint32_t at = kRenderList;
        const auto put = [&](uint32_t w0, uint32_t w1) {
            dl->command(at, w0, w1);
            at += 8;
        };
        put(0xFF10013Fu, kColorImage);
        put(0xED000000u, (320u * 4 << 12) | 240u * 4);
        put(0xEF000000u | kFillMode, 0);
        put(0xF7000000u, black);
        put(fillW0(1276, 956), fillW1(0, 0));
        put(0xEF000000u, 0);
        put(cvtest::kSingleInputCombineW0, cvtest::kTexel0CombineW1);
        for (uint32_t k = 0; k < kCount; ++k) {
            put(0xFD100000u | 3u, kTextures + 32 * k);                // RGBA16 image 4 wide
            put(0xF5100000u | 1u << 9, 7u << 24);                      // load tile 7
            put(0xF4000000u, 7u << 24 | (3u * 4) << 12 | 3u * 4);      // load 4 x 4
            put(0xF5100000u | 1u << 9, 0);                             // tile 0, a word a line
            put(0xF2000000u, (3u * 4) << 12 | 3u * 4);
            const uint32_t x = 8 * k;
            put(0xE4000000u | ((x + 4) * 4) << 12 | 68u * 4, (x * 4) << 12 | 64u * 4);  // (x, 64)-(x + 4, 68)
            put(0x01000000u, 0);
            put(0x01000000u, 0x04000400u);
        }
        put(cvtest::kFullSyncW0, 0);
        put(cvtest::kEndDL, 0);
        dl->processor().processDisplayList(kRenderList);
    };
    frame();
    waitForFrame(1);
    textureCache->waitForUploads();
    frame();
    ASSERT_EQ(queue->handedOn(), 2u);
    waitForFrame(2);

    const VE64::FramebufferRenderer& renderer = *queue->framebufferRenderer;
    if (library->textureArrayForm == VE64::TextureArrayForm::Limited) {
        ASSERT_EQ(renderer.textureRuns().size(), 2u);
        EXPECT_EQ(renderer.textureRuns()[0].textures.size(), 8u);
        EXPECT_EQ(renderer.textureRuns()[1].textures.size(), 5u);
    }
    EXPECT_EQ(renderer.frameTextures().size(), size_t(kCount));
    const auto pixels = colorPixels();
    ASSERT_EQ(pixels.size(), 320u * 240u);
    const auto at = rgbReader(pixels);
    for (uint32_t k = 0; k < kCount; ++k) {
        EXPECT_EQ(at(8 * k, 64), fillRGB(color(k))) << k;
        EXPECT_EQ(at(8 * k + 3, 67), fillRGB(color(k))) << k;
        EXPECT_EQ(at(8 * k + 4, 64), fillRGB(black)) << k;
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

// Widescreen: a 4:3 workload drawn at 16:9 into a 427-wide target. A world
// projection over the whole pair stretches (its triangle widens), the full-screen
// fill spans the target, and a partial rectangle keeps its 4:3 width about the
// centre (narrowed by 3/4 in target pixels).
TEST_F(FrameRenderingUberTest, AFourByThreeWorkloadAtSixteenByNineStretchesOrNarrowsItsElements) {
    {
        std::lock_guard config(shared.configMutex);
        shared.userConfig.aspectRatio = VE64::UserConfiguration::AspectRatio::Manual;
        shared.userConfig.aspectTarget = 16.0 / 9.0;
    }
    cvtest::screenView(*dl->state().rsp());
    cvtest::plantCentreTriangle(dl->rdram(), 0x10000);  // (60, 120)-(260, 120)-(160, 20)
    const uint32_t black = 0x00010001u, red = 0xF801F801u, rectColor = 0x20406080u, triColor = 0xC0A0E0FFu;
    dl->run(kRenderList, {{0xFF10013Fu, kColorImage},
                    {0xED000000u, (320u * 4 << 12) | 240u * 4},
                    {0xEF000000u | kFillMode, 0},
                    {0xF7000000u, red},
                    {fillW0(1276, 956), fillW1(0, 0)},                  // the whole screen
                    {0xF7000000u, black},
                    {fillW0(1276, 956), fillW1(0, 4 * 130)},            // rows 130-239
                    {0xEF000000u, 0},
                    {cvtest::kSingleInputCombineW0, cvtest::kPrimitiveCombineW1},
                    {0xD9000000u, 0},
                    {0xFA000000u, rectColor},
                    {fillW0(48 * 4, 180 * 4), fillW1(16 * 4, 150 * 4)},  // (16, 150)-(48, 180)
                    {0xFA000000u, triColor},
                    {cvtest::vtxW0(3, 0), 0x10000},
                    {cvtest::tri1W0(0, 1, 2), 0},
                    {cvtest::kFullSyncW0, 0},
                    {cvtest::kEndDL, 0}});
    ASSERT_EQ(queue->handedOn(), 1u);
    waitForFrame(1);

    const auto pixels = colorPixels(427);
    ASSERT_EQ(pixels.size(), 427u * 240u);
    const auto at = [&](int x, int y) { return pixels[size_t(y) * 427 + x] & 0xFFFFFFu; };
    const uint32_t redRGB = fillRGB(red);
    const uint32_t blackRGB = fillRGB(black);
    // The fills span the target.
    EXPECT_EQ(at(0, 0), redRGB);
    EXPECT_EQ(at(426, 0), redRGB);
    EXPECT_EQ(at(426, 239), blackRGB);
    // The triangle, stretched by 4/3: apex near x 213, base 80-347 at row 120.
    EXPECT_EQ(at(213, 30), registerRGB(triColor));
    EXPECT_EQ(at(300, 115), registerRGB(triColor)) << "past the unstretched triangle's right edge (255)";
    EXPECT_EQ(at(345, 115), redRGB);
    // The rectangle: 32 target pixels wide about (16 - 160) x 4/3 x 3/4 + 213, about 69-101.
    EXPECT_EQ(at(72, 160), registerRGB(rectColor));
    EXPECT_EQ(at(98, 160), registerRGB(rectColor));
    EXPECT_EQ(at(30, 160), blackRGB) << "where a stretched rectangle would lie";
    EXPECT_EQ(at(66, 160), blackRGB);
    EXPECT_EQ(at(104, 160), blackRGB);
    EXPECT_EQ(log.errorCount(), 0u);
}

// A viewport set by the display list (G_MOVEMEM) keeps the origin it was set
// with, the centre (2048) unless the list aligned it, in a 4:3 workload drawn at
// 16:9 (427 pixels wide, scale 4/3). A quad larger than the viewport (model x
// -240..240, y -150..150 through the screen view) fills what its clip rectangle
// lets through, row 100:
// - the whole screen's viewport, wider than tall and centred, takes the whole
//   target: factor 1, 0..427;
// - a 100 x 100 viewport about (100, 100) is narrowed about the centre: factor
//   3/4, the clip's left edge round(((50 - 160) x 3/4 + 160) x 4/3) = 103 and its
//   right round(((150 - 160) x 3/4 + 160) x 4/3) = 203, with the extended
//   aspect ratio expanded (alignment 1) as without it;
// - the same viewport aligned to the left edge (origin 0) while the extended
//   aspect ratio is expanded is anchored there: 50 x 3/4 x 4/3 = 50 to 150,
//   of which the centred scissor of the screen, narrowed to
//   floor(((0 - 160) x 3/4 + 160) x 4/3) = 53 .. 374, lets 53 to 150 through;
//   so does one set on a viewport pushed over the screen's, the origin going
//   with the entry it was set on.
TEST_F(FrameRenderingUberTest, AViewportKeepsItsOriginInAWideTarget) {
    constexpr uint32_t kViewport = 0x12000, kExtended = 0xD0;
    const std::vector<cvtest::TestVertex> quad = {{-240, -150, 0}, {240, -150, 0}, {240, 150, 0}, {-240, 150, 0}};
    for (uint32_t k = 0; k < quad.size(); ++k) cvtest::plantVertex(dl->rdram(), 0x10000 + 16 * k, quad[k]);
    using Aspect = VE64::UserConfiguration::AspectRatio;
    const struct {
        const char* name;
        int16_t scale, translateX, translateY;  // in quarter pixels
        bool pushed, leftAligned;
        Aspect extendedAspect;
        int32_t left, right;  // the quad's columns in row 100
    } cases[] = {
        {"the whole screen", 640, 640, 480, false, false, Aspect::Original, 0, 427},
        {"a box, centred", 200, 400, 400, false, false, Aspect::Original, 103, 203},
        {"a box, centred, the extended aspect expanded", 200, 400, 400, false, false, Aspect::Expand, 103, 203},
        {"a box aligned to the left edge", 200, 400, 400, false, true, Aspect::Expand, 53, 150},
        {"a box aligned to the left edge, pushed", 200, 400, 400, true, true, Aspect::Expand, 53, 150},
    };
    const uint32_t black = 0x00010001u, quadColor = 0xC0A0E0FFu;
    uint64_t frame = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard config(shared.configMutex);
            shared.userConfig.aspectRatio = VE64::UserConfiguration::AspectRatio::Manual;
            shared.userConfig.aspectTarget = 16.0 / 9.0;
            shared.userConfig.extAspectRatio = c.extendedAspect;
        }
        const int16_t vp[8] = {c.scale, c.scale, 511, 0, c.translateX, c.translateY, 511, 0};
        cvtest::plantViewport(dl->rdram(), kViewport, vp);
        dl->state().rsp()->reset();
        cvtest::screenView(*dl->state().rsp());
        Commands draws = {{cvtest::kHook, (1u << 28) | kExtended}};
        if (c.pushed) draws.push_back({kExtended << 24 | 21, 0});
        if (c.leftAligned) {
            draws.push_back({kExtended << 24 | 7, 0});  // the next viewport's origin: the left edge,
            draws.push_back({0, 0});                     // no offsets
        }
        draws.push_back({cvtest::moveMemW0(8, 0), kViewport});
        draws.push_back({cvtest::vtxW0(4, 0), 0x10000});
        draws.push_back({cvtest::tri2W0(0, 1, 2), cvtest::triWord(0, 2, 3)});
        dl->run(kRenderList, primitiveDraws(black, quadColor, draws));
        waitForFrame(++frame);

        const auto pixels = colorPixels(427);
        ASSERT_EQ(pixels.size(), 427u * 240u);
        const auto at = [&](int x, int y) { return pixels[size_t(y) * 427 + x] & 0xFFFFFFu; };
        std::string row;
        for (int x = 0; x < 427; ++x) row += at(x, 100) == registerRGB(quadColor) ? '#' : '.';
        const std::string expected =
            std::string(c.left, '.') + std::string(c.right - c.left, '#') + std::string(427 - c.right, '.');
        EXPECT_EQ(row, expected);
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

// A depth image drawn as colour afterwards shows the depth drawn into it: the
// image is filled far (0xFFFC) through the colour image, then a rectangle with
// depth update at primitive depth 0x4000 over (20, 40)-(100, 80) is drawn into
// another colour image with it as the depth image, then the depth image is the
// colour image again for a fill at (200, 200)-(210, 210). Its picture holds the
// rectangle's depth, the fill, and the far value everywhere else.
TEST_F(FrameRenderingUberTest, ADepthImageDrawnAsColourShowsTheDepthDrawnIntoIt) {
    constexpr uint32_t kDepthImage = 0x200000;
    const uint32_t black = 0x00010001u;
    dl->run(kRenderList, {{0xFF10013Fu, kDepthImage},
                          {0xED000000u, (320u * 4 << 12) | 240u * 4},
                          {0xEF000000u | kFillMode, 0},
                          {0xF7000000u, 0xFFFCFFFCu},
                          {fillW0(1276, 956), fillW1(0, 0)},
                          {0xFF10013Fu, kColorImage},
                          {0xF7000000u, black},
                          {fillW0(1276, 956), fillW1(0, 0)},
                          {0xFE000000u, kDepthImage},
                          {0xEF000000u, 0x20u | 0x4u},  // one cycle, depth update, primitive depth
                          {cvtest::kSingleInputCombineW0, cvtest::kPrimitiveCombineW1},
                          {0xEE000000u, 0x40000000u},
                          {0xFA000000u, 0xF80880FFu},
                          {fillW0(99 * 4, 79 * 4), fillW1(20 * 4, 40 * 4)},
                          {0xE7000000u, 0},
                          {0xFF10013Fu, kDepthImage},
                          {0xEF000000u | kFillMode, 0},
                          {0xF7000000u, 0x12341234u},
                          {fillW0(209 * 4, 209 * 4), fillW1(200 * 4, 200 * 4)},
                          {cvtest::kFullSyncW0, 0},
                          {cvtest::kEndDL, 0}});
    ASSERT_EQ(queue->handedOn(), 1u);
    waitForFrame(1);
    const auto pixels = colorPixels(320, kDepthImage);
    ASSERT_EQ(pixels.size(), 320u * 240u);
    const auto at = rgbReader(pixels);
    EXPECT_EQ(at(205, 205), fillRGB(0x1234)) << "the fill through the colour image";
    EXPECT_EQ(at(300, 10), fillRGB(0xFFFC)) << "far, outside the rectangle";
    EXPECT_EQ(at(10, 200), fillRGB(0xFFFC)) << "far, outside the rectangle";
    EXPECT_NE(at(60, 60), fillRGB(0xFFFC)) << "the rectangle's depth";
    EXPECT_EQ(at(60, 60), at(25, 45)) << "one depth over the whole rectangle";
    EXPECT_EQ(at(60, 60), at(95, 75));
    EXPECT_EQ(log.errorCount(), 0u);
}

// Vertex tests on the GPU: the draws between the start and the end of a test are
// drawn only when the test's vertex passes the depth test against the depth image.
// The depth image holds 0.25 on the left half and the far plane on the right; the
// tested vertices lie at depth 0.5, the triangles (depth-compared) at about 0.05.
TEST_F(FrameRenderingUberTest, DrawsInsideAVertexTestNeedTheirVertexToPassTheDepthTest) {
    constexpr uint32_t kDepthImage = 0x200000;
    constexpr uint32_t kExtended = 0xD0;
    const auto ext = [](uint32_t op) { return kExtended << 24 | op; };
    ASSERT_NEAR(VE64::decodeDepth16(0x1000), 0.25f, 1e-3f);
    cvtest::screenView(*dl->state().rsp());
    const auto tri = [](int16_t cx, int16_t cy) {
        // A triangle 120 wide and 60 high below (cx, cy) on screen, near the eye.
        const int16_t x = int16_t(cx - 160), y = int16_t(120 - cy);
        return std::array<cvtest::TestVertex, 3>{cvtest::TestVertex{int16_t(x - 60), int16_t(y - 60), -900},
                                                 cvtest::TestVertex{int16_t(x + 60), int16_t(y - 60), -900},
                                                 cvtest::TestVertex{x, y, -900}};
    };
    std::vector<cvtest::TestVertex> vertices = {{-80, 60, 0}, {80, 60, 0}};  // tested: screen (80, 60), (240, 60)
    for (const auto& t : {tri(80, 140), tri(240, 140), tri(80, 20)}) vertices.insert(vertices.end(), t.begin(), t.end());
    for (uint32_t k = 0; k < vertices.size(); ++k) cvtest::plantVertex(dl->rdram(), 0x10000 + 16 * k, vertices[k]);
    const uint32_t black = 0x00010001u, triColor = 0xC0A0E0FFu;
    dl->run(kRenderList, {{0xFF10013Fu, kDepthImage},
                    {0xED000000u, (320u * 4 << 12) | 240u * 4},
                    {0xEF000000u | kFillMode, 0},
                    {0xF7000000u, 0x10001000u},
                    {fillW0(159 * 4, 956), fillW1(0, 0)},                // left half: 0.25
                    {0xF7000000u, 0xFFFCFFFCu},
                    {fillW0(1276, 956), fillW1(160 * 4, 0)},             // right half: far
                    {0xFF10013Fu, kColorImage},
                    {0xFE000000u, kDepthImage},
                    {0xF7000000u, black},
                    {fillW0(1276, 956), fillW1(0, 0)},
                    {0xEF000000u, 0x10u},                               // one cycle, depth compare
                    {cvtest::kSingleInputCombineW0, cvtest::kPrimitiveCombineW1},
                    {0xD9000000u, 0},
                    {0xFA000000u, triColor},
                    {cvtest::vtxW0(uint32_t(vertices.size()), 0), 0x10000},
                    {cvtest::tri1W0(8, 9, 10), 0},                      // outside any test
                    {0xE0525464u, (1u << 28) | kExtended},
                    {ext(10), 0},                                       // test vertex 0 (fails)
                    {cvtest::tri1W0(2, 3, 4), 0},
                    {ext(11), 0},
                    {ext(10), 1},                                       // test vertex 1 (passes)
                    {cvtest::tri1W0(5, 6, 7), 0},
                    {ext(11), 0},
                    {cvtest::kFullSyncW0, 0},
                    {cvtest::kEndDL, 0}});
    ASSERT_EQ(queue->handedOn(), 1u);
    waitForFrame(1);
    const auto pixels = colorPixels();
    ASSERT_EQ(pixels.size(), 320u * 240u);
    const auto at = rgbReader(pixels);
    const uint32_t blackRGB = fillRGB(black);
    EXPECT_EQ(at(80, 60), registerRGB(triColor)) << "the triangle outside the tests passes the depth test on the left";
    EXPECT_EQ(at(80, 180), blackRGB) << "the failed test's triangle";
    EXPECT_EQ(at(240, 180), registerRGB(triColor)) << "the passed test's triangle";
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace

namespace {

// A 30 fps game at a 60 Hz target: each game frame yields two display frames,
// the first at weight 1/2 into the framebuffer's own target. A triangle moved by
// its modelview 20 pixels a frame is drawn half-way on that frame once its
// motion continues; a jump ten times as long is drawn where it lands.
TEST_F(FrameRenderingUberTest, TheFirstDisplayFrameOfAGameFrameShowsTheTriangleHalfWay) {
    {
        std::lock_guard config(shared.configMutex);
        shared.userConfig.refreshRate = VE64::UserConfiguration::RefreshRate::Manual;
        shared.userConfig.refreshRateTarget = 60;
    }
    cvtest::plantCentreTriangle(dl->rdram(), 0x10000);  // (60, 120)-(260, 120)-(160, 20)
    const uint32_t black = 0x00010001u, triColor = 0xC0A0E0FFu;
    const auto frame = [&](float x) {
        cvtest::screenView(*dl->state().rsp());
        dl->state().rsp()->applyMatrix(cvtest::translation(x, 0, 0), 0x4100, cvtest::kMatrixLoad);
        dl->state().setExtendedValue16(30);  // the game's frame rate
        dl->run(kRenderList,
                primitiveDraws(black, triColor, {{cvtest::vtxW0(3, 0), 0x10000}, {cvtest::tri1W0(0, 1, 2), 0}}));
        waitForFrame(queue->handedOn());
    };
    frame(0.0f);
    {
        // The present side shows this framebuffer: later frames are interpolated.
        std::lock_guard frameData(shared.frameDataMutex);
        VE64::Framebuffer* shown = shared.framebufferManager.find(kColorImage);
        ASSERT_NE(shown, nullptr);
        shown->displayed = true;
    }
    frame(20.0f);  // starts to move: drawn where it is
    frame(40.0f);  // continues: the first display frame at weight 1/2, x 30
    {
        const auto pixels = colorPixels();
        ASSERT_EQ(pixels.size(), 320u * 240u);
        const auto at = rgbReader(pixels);
        // At y 110 the left edge is at x 70 plus the shift.
        EXPECT_EQ(at(103, 110), registerRGB(triColor)) << "inside at x 30, outside at x 40";
        EXPECT_EQ(at(97, 110), fillRGB(black));
    }
    frame(240.0f);  // 200 at once after 20: a cut
    {
        const auto pixels = colorPixels();
        const auto at = rgbReader(pixels);
        EXPECT_EQ(at(315, 110), registerRGB(triColor)) << "drawn where it landed";
        EXPECT_EQ(at(215, 110), fillRGB(black)) << "not half-way";
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace

namespace {

// Draws crossing a scissor box at native and higher resolutions: the box, scaled
// with the picture, covers x 40 up to but not including 100 and y 30 up to but not
// including 80 in N64 pixels, its right and bottom edges outside it. Raw RDP
// lists: fills over the upper-left edges and the top-right corner, a flat-topped
// triangle and a COPY-mode rectangle over the right and bottom edges.
class FrameRenderingScissorTest : public FrameRenderingTest {
protected:
    bool withUber() const override { return true; }
    bool withTextures() const override { return true; }

    static constexpr uint32_t kTexture = 0x30000;
    static constexpr uint32_t kRed = 0xF801F801u, kGreen = 0x07C107C1u, kBlack = 0x00010001u;
    static constexpr uint32_t kTriangle = 0xF80880FFu;
    static uint16_t texel(uint32_t x, uint32_t y) {
        return uint16_t(((x * 2) & 31) << 11 | ((y * 2) & 31) << 6 | ((x + y + 3) & 31) << 1 | 1);
    }
    static bool inBox(uint32_t x, uint32_t y) { return x >= 40 && x < 100 && y >= 30 && y < 80; }

    // The target's RGB at N64 pixel (x, y) as the scene draws it.
    static uint32_t expected(uint32_t x, uint32_t y) {
        if (!inBox(x, y)) return fillRGB(kBlack);
        if (x >= 88 && y >= 70) return fillRGB(texel(x - 88, y - 70));
        // Pixel centres right of x = 50, below y = 56 and left of x = 300 - 2 (y - 56).
        const int32_t cx = 2 * int32_t(x) + 1, cy = 2 * int32_t(y) + 1;
        if (cx > 100 && cy > 112 && cx < 600 - 2 * (cy - 112)) return registerRGB(kTriangle);
        if (x < 70 && y < 55) return fillRGB(kRed);
        if (x >= 80 && y < 41) return fillRGB(kGreen);
        return fillRGB(kBlack);
    }

    std::vector<uint32_t> scene() const {
        return {0xFF10013Fu, kColorImage, 0xED000000u, (320u * 4 << 12) | 240u * 4,
                0xEF000000u | kFillMode, 0, 0xF7000000u, kBlack, fillW0(1276, 956), fillW1(0, 0),
                0xED000000u | (40u * 4 << 12) | 30u * 4, (100u * 4 << 12) | 80u * 4,  // the box
                0xF7000000u, kRed, fillW0(69 * 4, 54 * 4), fillW1(20 * 4, 10 * 4),    // (20, 10)-(69, 54)
                0xF7000000u, kGreen, fillW0(130 * 4, 40 * 4), fillW1(80 * 4, 10 * 4), // (80, 10)-(130, 40)
                0xE7000000u, 0, 0xEF000000u, 0, cvtest::kSingleInputCombineW0, cvtest::kPrimitiveCombineW1,
                0xFA000000u, kTriangle,
                // (50, 56)-(300, 56)-(50, 181): the third edge two pixels left a row.
                0xC8800000u | 181u * 4, (56u * 4) << 16 | 56u * 4, 300u << 16, uint32_t(-2 * 65536), 50u << 16, 0,
                50u << 16, 0,
                0xE7000000u, 0, 0xEF000000u | 0x00200000u, 0,                          // COPY
                0xFD10000Fu, kTexture, 0xF5100000u | 4u << 9, 7u << 24,
                0xF4000000u, 7u << 24 | (15u * 4) << 12 | 15u * 4, 0xF5100000u | 4u << 9, 0,
                0xF2000000u, (15u * 4) << 12 | 15u * 4,
                0xE4000000u | (103u * 4) << 12 | 85u * 4, (88u * 4) << 12 | 70u * 4,  // (88, 70)-(103, 85)
                0, 0x10000400u,
                cvtest::kFullSyncW0, 0};
    }

    // Draws the scene at `multiplier` times the N64 resolution and compares every
    // pixel of the target with the scene's N64 pixel it lies in.
    void drawAndCompare(double multiplier) {
        {
            std::lock_guard config(shared.configMutex);
            shared.userConfig.resolution = VE64::UserConfiguration::Resolution::Manual;
            shared.userConfig.resolutionMultiplier = multiplier;
        }
        for (uint32_t y = 0; y < 16; ++y) {
            for (uint32_t x = 0; x < 16; ++x) {
                const uint16_t v = texel(x, y);
                std::memcpy(dl->rdram() + ((kTexture + (y * 16 + x) * 2) ^ 2), &v, 2);
            }
        }
        const std::vector<uint32_t> words = scene();
        const auto frame = [&] {
            std::memcpy(dl->rdram() + kRenderList, words.data(), 4 * words.size());
            dl->processor().processRDPList(kRenderList, kRenderList, kRenderList + uint32_t(4 * words.size()));
        };
        // The first frame queues the texture's upload; the second samples it.
        frame();
        waitForFrame(1);
        textureCache->waitForUploads();
        frame();
        ASSERT_EQ(queue->handedOn(), 2u);
        waitForFrame(2);

        const uint32_t m = uint32_t(multiplier), width = 320 * m, height = 240 * m;
        VE64::RenderTarget* target = shared.renderTargetManager.get({kColorImage, 320, 2, 1}, true);
        ASSERT_FALSE(target->isEmpty());
        ASSERT_EQ(target->width, width);
        ASSERT_EQ(target->height, height);
        const auto bytes = readTexture(target->texture.get(), width, height, rhi::RenderFormat::R8G8B8A8_UNORM);
        ASSERT_EQ(bytes.size(), size_t(width) * height * 4);
        const auto at = [&](uint32_t x, uint32_t y) {
            uint32_t v;
            std::memcpy(&v, bytes.data() + (size_t(y) * width + x) * 4, 4);
            return v & 0xFFFFFFu;
        };
        uint32_t wrong = 0;
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < width; ++x) {
                const uint32_t got = at(x, y), want = expected(x / m, y / m);
                if (got != want && ++wrong <= 8)
                    ADD_FAILURE() << "target (" << x << ", " << y << "): 0x" << std::hex << got << " for 0x" << want;
            }
        }
        EXPECT_EQ(wrong, 0u) << "target pixels unlike the scene";
        // Both sides of the box's right and bottom edges, in target pixels: the
        // copy's texel (11, 5) and the green fill in its last column, the
        // triangle in its last row, the background past them.
        EXPECT_EQ(at(100 * m - 1, 75 * m), fillRGB(texel(11, 5)));
        EXPECT_EQ(at(100 * m, 75 * m), fillRGB(kBlack));
        EXPECT_EQ(at(100 * m - 1, 35 * m), fillRGB(kGreen));
        EXPECT_EQ(at(100 * m, 35 * m), fillRGB(kBlack));
        EXPECT_EQ(at(60 * m, 80 * m - 1), registerRGB(kTriangle));
        EXPECT_EQ(at(60 * m, 80 * m), fillRGB(kBlack));
        EXPECT_EQ(log.errorCount(), 0u);
    }
};

TEST_F(FrameRenderingScissorTest, AtNativeResolutionDrawsStopBeforeTheScissorsLowerRightEdges) {
    drawAndCompare(1.0);
}

TEST_F(FrameRenderingScissorTest, AtTwiceTheResolutionTheScaledScissorKeepsItsEdges) {
    drawAndCompare(2.0);
}

TEST_F(FrameRenderingScissorTest, AtThreeTimesTheResolutionTheScaledScissorKeepsItsEdges) {
    drawAndCompare(3.0);
}

}  // namespace
