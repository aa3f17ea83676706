// The full-screen and copy programs on the GPU: VI output, texture copies, depth
// and colour copies, drawing framebuffer changes and the box filter, against
// values computed on the CPU.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "flat_frag.spv.h"
#include "flat_vert.spv.h"
#include "tests/renderer/shaders/cpu_models.h"
#include "tests/renderer/shaders/shader_fixture.h"

namespace shadertest {
namespace {

using namespace rhi;
using VE64::ShaderPipelineEntry;

uint8_t byteOf(float v) { return uint8_t(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Helpers for full-screen draws. A test makes its inputs, clears the target if untouched pixels
// matter, calls draw and reads the target back. clear and draw do the layout transitions
// themselves, so tests needn't track them.
class FullScreenTest : public ShaderTest {
protected:
    std::unique_ptr<RenderTexture> colorTarget(uint32_t w, uint32_t h, RenderFormat format, uint32_t samples = 1) {
        return makeTexture(w, h, format, RenderTextureFlag::RENDER_TARGET, samples);
    }
    std::unique_ptr<RenderTexture> depthTarget(uint32_t w, uint32_t h, uint32_t samples = 1) {
        return makeTexture(w, h, RenderFormat::D32_FLOAT, RenderTextureFlag::DEPTH_TARGET, samples);
    }
    // Takes one 32-bit word per pixel with red in the lowest byte, the order that rhitest::rgba
    // and the channel split in the colour-to-depth test use.
    std::unique_ptr<RenderTexture> rgba8(const std::vector<uint32_t>& pixels, uint32_t w, uint32_t h) {
        auto texture = makeTexture(w, h, RenderFormat::R8G8B8A8_UNORM, RenderTextureFlag::NONE);
        upload(texture.get(), pixels.data(), w, h, RenderFormat::R8G8B8A8_UNORM);
        return texture;
    }
    // Draws `entry` over the whole target (and depth), its set holding `inputs` at the given indices.
    void draw(const ShaderPipelineEntry& entry, VE64::DescriptorSetBuilder& set, const void* constants,
              RenderTexture* target, RenderTexture* depth, uint32_t w, uint32_t h,
              std::initializer_list<RenderTexture*> inputs) {
        // draw never clears: pixels the shader discards keep what the target held before. The
        // changes test depends on that.
        auto framebuffer = framebufferOf(target, depth);
        run([&](RenderCommandList& list) {
            // The list must name the textures bound in the set, whose descriptors were written for
            // SHADER_READ. One left out would be sampled in whatever layout it was last in.
            for (RenderTexture* input : inputs) transition(list, input, RenderTextureLayout::SHADER_READ);
            transition(list, target, RenderTextureLayout::COLOR_WRITE);
            if (depth != nullptr) transition(list, depth, RenderTextureLayout::DEPTH_WRITE);
            drawFullScreen(list, entry, constants, set.get(), framebuffer.get(), w, h);
        });
    }
    // A null rect passes a count of 0 and clears the whole target. A colour target is required
    // even if only depth matters, and depthValue has no effect when depth is null.
    void clear(RenderTexture* target, RenderTexture* depth, RenderColor color, float depthValue,
               const RenderRect* rect = nullptr) {
        auto framebuffer = framebufferOf(target, depth);
        run([&](RenderCommandList& list) {
            transition(list, target, RenderTextureLayout::COLOR_WRITE);
            if (depth != nullptr) transition(list, depth, RenderTextureLayout::DEPTH_WRITE);
            list.setFramebuffer(framebuffer.get());
            list.clearColor(0, color, rect, rect ? 1 : 0);
            if (depth != nullptr) list.clearDepth(true, false, depthValue, 0, rect, rect ? 1 : 0);
        });
    }
    // Copies the raw bytes of the D32 image into floats, one per pixel, row by row.
    std::vector<float> readDepth(RenderTexture* depth, uint32_t w, uint32_t h) {
        const std::vector<uint8_t> bytes = readTexture(depth, w, h, RenderFormat::D32_FLOAT);
        std::vector<float> values(bytes.size() / 4);
        memcpy(values.data(), bytes.data(), bytes.size());
        return values;
    }
};

// VI: a 4x4 image in the top-left of an 8x8 texture whose texel (x, y) has red 30x
// and green 30y, drawn into a swap-chain image.
class VideoInterfaceTest : public FullScreenTest {
protected:
    // Draws the texture through a VI entry and returns the screen's bytes. They are in BGRA order,
    // so byte 0 of a pixel is blue and byte 2 is red. The sampler is fixed when the set is built,
    // so the caller must choose the one that suits the entry.
    std::vector<uint8_t> present(const ShaderPipelineEntry& entry, const RenderSampler* sampler, RenderTexture* texture,
                                 const VE64::VideoInterfaceCB& cb, uint32_t w, uint32_t h) {
        auto target = colorTarget(w, h, RenderFormat::B8G8R8A8_UNORM);
        VE64::VideoInterfaceDescriptorSet set(sampler, device.get());
        set.get()->setTexture(set.gInput, texture, RenderTextureLayout::SHADER_READ);
        draw(entry, set, &cb, target.get(), nullptr, w, h, {texture});
        return readTexture(target.get(), w, h, RenderFormat::B8G8R8A8_UNORM);
    }
    std::unique_ptr<RenderTexture> gridTexture() {
        std::vector<uint32_t> texels(64);
        for (uint32_t y = 0; y < 8; y++) {
            // The largest channel is 30 * 7 = 210, so the casts lose nothing. Alpha is 77 so that
            // an output alpha of 255 must come from the shader and not from the texture.
            for (uint32_t x = 0; x < 8; x++) texels[y * 8 + x] = rhitest::rgba(uint8_t(30 * x), uint8_t(30 * y), 200, 77);
        }
        return rgba8(texels, 8, 8);
    }
};

TEST_F(VideoInterfaceTest, ShowsTheTopLeftImageOfTheTextureOpaque) {
    auto texture = gridTexture();
    // The image is 4 x 4 inside an 8 x 8 texture, with a gamma of 1. Texels from column or row 4
    // on must not appear on the screen.
    const VE64::VideoInterfaceCB cb{{4, 4}, {8, 8}, 1.0f};
    for (const ShaderPipelineEntry* entry : {&library->videoInterfaceNearest, &library->videoInterfacePixelScaling}) {
        // Pixel scaling is run with the linear sampler, so its sharp edges must come from where
        // the shader samples.
        const RenderSampler* sampler = entry == &library->videoInterfaceNearest ? library->nearestSamplers.borderBorder.get()
                                                                               : library->linearSamplers.borderBorder.get();
        // Nearest: 4 screen pixels per texel; pixel scaling at a whole scale is as sharp.
        const std::vector<uint8_t> bgra = present(*entry, sampler, texture.get(), cb, 16, 16);
        for (uint32_t y = 0; y < 16; y++) {
            for (uint32_t x = 0; x < 16; x++) {
                const uint8_t* p = &bgra[(y * 16 + x) * 4];
                // In BGRA order. Screen pixel (9, 5) shows texel (2, 1), so it expects {200, 30,
                // 60, 255}.
                const uint8_t expected[4] = {200, uint8_t(30 * (y / 4)), uint8_t(30 * (x / 4)), 255};
                for (int k = 0; k < 4; k++) {
                    ASSERT_NEAR(p[k], expected[k], 1) << (entry == &library->videoInterfaceNearest ? "nearest" : "scaling")
                                                      << " at " << x << "," << y << " byte " << k;
                }
            }
        }
    }
}

TEST_F(VideoInterfaceTest, LinearFilteringStaysHalfATexelInsideAndGammaApplies) {
    auto texture = rgba8({rhitest::rgba(255, 0, 0), rhitest::rgba(0, 0, 255)}, 2, 1);
    const std::vector<uint8_t> bgra =
        present(library->videoInterfaceLinear, library->linearSamplers.borderBorder.get(), texture.get(),
                {{2, 1}, {2, 1}, 1.0f}, 4, 1);
    // Pixel centres at u = 1/8 and 7/8 are clamped to the texel centres; between them a quarter mix.
    const float redWeights[4] = {1.0f, 0.75f, 0.25f, 0.0f};
    // In texel units the four pixel centres lie at -0.25, 0.25, 0.75 and 1.25. Clamping the outer
    // two to 0 and 1 gives blue weights of 0, 0.25, 0.75 and 1; without it the border colour would
    // darken both ends.
    for (uint32_t x = 0; x < 4; x++) {
        EXPECT_NEAR(bgra[x * 4 + 2], 255 * redWeights[x], 2) << x;
        EXPECT_NEAR(bgra[x * 4 + 0], 255 * (1 - redWeights[x]), 2) << x;
        EXPECT_EQ(bgra[x * 4 + 3], 255);
    }
    auto gray = rgba8({rhitest::rgba(128, 64, 255)}, 1, 1);
    const std::vector<uint8_t> squared = present(library->videoInterfaceNearest, library->nearestSamplers.borderBorder.get(),
                                                 gray.get(), {{1, 1}, {1, 1}, 2.0f}, 2, 2);
    // With a gamma of 2 the red 128 becomes about 64 and the green 64 about 16, while the full
    // blue stays at 255.
    EXPECT_NEAR(squared[2], 255 * std::pow(128 / 255.0f, 2.0f), 1);
    EXPECT_NEAR(squared[1], 255 * std::pow(64 / 255.0f, 2.0f), 1);
    EXPECT_EQ(squared[0], 255);
}

TEST_F(FullScreenTest, TextureCopyScalesAndScrolls) {
    std::vector<uint32_t> texels(64);
    // Green is 255 - i and so differs for each of the 64 texels. A pixel taken from the wrong
    // texel can't match by chance, even though the blue value wraps.
    for (uint32_t i = 0; i < 64; i++) texels[i] = rhitest::rgba(uint8_t(i * 3), uint8_t(255 - i), uint8_t(i * 7), 255);
    auto source = rgba8(texels, 8, 8);
    auto target = colorTarget(8, 8, library->colorFormat());
    VE64::TextureCopyDescriptorSet set(device.get());
    set.get()->setTexture(set.gInput, source.get(), RenderTextureLayout::SHADER_READ);
    // The first pair is the scroll in texels, the second the size of the part shown. Here 4 x 4
    // texels from (1, 2) fill the 8 x 8 target.
    const VE64::TextureCopyCB cb{{1, 2}, {4, 4}};
    draw(library->textureCopy, set, &cb, target.get(), nullptr, 8, 8, {source.get()});
    const std::vector<uint8_t> rgba = readTexture(target.get(), 8, 8, RenderFormat::R8G8B8A8_UNORM);
    for (uint32_t y = 0; y < 8; y++) {
        for (uint32_t x = 0; x < 8; x++) {
            uint32_t pixel;
            memcpy(&pixel, &rgba[(y * 8 + x) * 4], 4);
            // Each texel covers 2 x 2 pixels. Pixel (7, 7) takes texel (3 + 1, 3 + 2), which is
            // entry 44.
            ASSERT_EQ(pixel, texels[(y / 2 + 2) * 8 + x / 2 + 1]) << x << "," << y;
        }
    }
}

TEST_F(FullScreenTest, MultisampledTextureCopyResolvesTheSamples) {
    RenderMultisampling four;
    four.sampleCount = 4;
    // The multisampled programs are built for a given sample count, so this call has to come
    // before textureCopyMultisampled is used, and its count must match the source's.
    library->setupMultisamplingShaders(renderInterface.get(), device.get(), four);
    auto source = colorTarget(8, 8, RenderFormat::R8G8B8A8_UNORM, 4);
    const RenderRect bottom{0, 4, 8, 8};
    clear(source.get(), nullptr, {1, 0, 0, 1}, 0);
    // Replaces rows 4 to 7, so it has to follow the full clear. The green of 0.5 is 127.5 in bytes
    // and is expected to be stored as 128.
    clear(source.get(), nullptr, {0, 0.5f, 1, 1}, 0, &bottom);
    auto target = colorTarget(8, 8, library->colorFormat());
    VE64::TextureCopyDescriptorSet set(device.get());
    set.get()->setTexture(set.gInput, source.get(), RenderTextureLayout::SHADER_READ);
    const VE64::TextureCopyCB cb{{0, 0}, {8, 8}};
    draw(library->textureCopyMultisampled, set, &cb, target.get(), nullptr, 8, 8, {source.get()});
    const std::vector<uint8_t> rgba = readTexture(target.get(), 8, 8, RenderFormat::R8G8B8A8_UNORM);
    for (uint32_t y = 0; y < 8; y++) {
        // Looks at the first pixel of each row; the two clears differ only by row.
        const uint8_t* p = &rgba[y * 8 * 4];
        if (y < 4) {
            EXPECT_EQ(std::vector<uint8_t>(p, p + 4), (std::vector<uint8_t>{255, 0, 0, 255})) << y;
        } else {
            EXPECT_EQ(std::vector<uint8_t>(p, p + 4), (std::vector<uint8_t>{0, 128, 255, 255})) << y;
        }
    }
}

// Samples that differ: a triangle's edge drawn into a 4-sample image. The shader
// resolve gives the mean of each pixel's samples, as the device's own resolve does.
TEST_F(FullScreenTest, MultisampledTextureCopyAveragesDifferingSamples) {
    RenderMultisampling four;
    four.sampleCount = 4;
    library->setupMultisamplingShaders(renderInterface.get(), device.get(), four);
    constexpr uint32_t w = 16, h = 16;
    auto source = colorTarget(w, h, RenderFormat::R8G8B8A8_UNORM, 4);
    // 16 bytes for the pixel stage: the four floats of the RenderColor pushed below.
    const RenderPushConstantRange range{0, 0, 0, 16, RenderShaderStageFlag::PIXEL};
    RenderPipelineLayoutDesc layoutDesc;
    layoutDesc.pushConstantRanges = &range;
    layoutDesc.pushConstantRangesCount = 1;
    auto flatLayout = device->createPipelineLayout(layoutDesc);
    auto vertexShader = device->createShader(flat_vert, sizeof(flat_vert), "main", RenderShaderFormat::SPIRV);
    auto pixelShader = device->createShader(flat_frag, sizeof(flat_frag), "main", RenderShaderFormat::SPIRV);
    // The stride of 8 is one vertex: two floats, matching the R32G32_FLOAT element and the pairs
    // in positions.
    const RenderInputSlot slot{0, 8, RenderInputSlotClassification::PER_VERTEX};
    const RenderInputElement element{"POSITION", 0, 0, RenderFormat::R32G32_FLOAT, 0, 0};
    RenderGraphicsPipelineDesc desc;
    desc.pipelineLayout = flatLayout.get();
    desc.vertexShader = vertexShader.get();
    desc.pixelShader = pixelShader.get();
    desc.renderTargetCount = 1;
    desc.renderTargetFormat[0] = RenderFormat::R8G8B8A8_UNORM;
    // Has to equal the sample count of the source image, as a pipeline and the framebuffer it
    // draws into must agree.
    desc.multisampling.sampleCount = 4;
    desc.inputSlots = &slot;
    desc.inputSlotsCount = 1;
    desc.inputElements = &element;
    desc.inputElementsCount = 1;
    auto flat = device->createGraphicsPipeline(desc);
    // Stops here if an object could not be made; the commands below use them all.
    ASSERT_TRUE(flatLayout && vertexShader && pixelShader && flat);
    // None of the three edges is horizontal, vertical or at 45 degrees, so they cross pixels at
    // many different places and cover one, two or three of the four samples.
    const float positions[] = {-1.0f, -1.0f, 0.9f, -0.7f, -0.6f, 0.95f};
    auto vertices = makeBuffer(sizeof(positions), RenderHeapType::UPLOAD, RenderBufferFlag::VERTEX);
    memcpy(vertices->map(), positions, sizeof(positions));
    vertices->unmap();
    auto framebuffer = framebufferOf(source.get(), nullptr);
    run([&](RenderCommandList& list) {
        transition(list, source.get(), RenderTextureLayout::COLOR_WRITE);
        list.setFramebuffer(framebuffer.get());
        // White over blue leaves blue at 255 everywhere, so red and green alone show how much of a
        // pixel the triangle covers.
        list.clearColor(0, {0, 0, 1, 1});
        list.setPipeline(flat.get());
        list.setGraphicsPipelineLayout(flatLayout.get());
        const RenderColor white{1, 1, 1, 1};
        list.setGraphicsPushConstants(0, &white);
        const RenderViewport viewport{0, 0, float(w), float(h), 0, 1};
        const RenderRect scissor{0, 0, int32_t(w), int32_t(h)};
        list.setViewports(&viewport, 1);
        list.setScissors(&scissor, 1);
        const RenderVertexBufferView view{RenderBufferReference(vertices.get()), sizeof(positions)};
        list.setVertexBuffers(0, &view, 1, &slot);
        list.drawInstanced(3, 1, 0, 0);
    });
    auto target = colorTarget(w, h, library->colorFormat());
    VE64::TextureCopyDescriptorSet set(device.get());
    set.get()->setTexture(set.gInput, source.get(), RenderTextureLayout::SHADER_READ);
    // No scroll, and a size equal to the target's, so each pixel resolves the source pixel at the
    // same position.
    const VE64::TextureCopyCB cb{{0, 0}, {float(w), float(h)}};
    draw(library->textureCopyMultisampled, set, &cb, target.get(), nullptr, w, h, {source.get()});
    // A second, independent result: the same source resolved by the API's own command.
    auto resolved = colorTarget(w, h, RenderFormat::R8G8B8A8_UNORM);
    run([&](RenderCommandList& list) {
        // The source was last a shader input. It has to leave that layout before the resolve can
        // read it.
        transition(list, source.get(), RenderTextureLayout::RESOLVE_SOURCE, RenderBarrierStage::COPY);
        transition(list, resolved.get(), RenderTextureLayout::RESOLVE_DEST, RenderBarrierStage::COPY);
        list.resolveTexture(resolved.get(), source.get());
    });
    const std::vector<uint8_t> ours = readTexture(target.get(), w, h, RenderFormat::R8G8B8A8_UNORM);
    // From here on `device` means these bytes and hides the fixture's member, so calls on the
    // device belong above this line.
    const std::vector<uint8_t> device = readTexture(resolved.get(), w, h, RenderFormat::R8G8B8A8_UNORM);
    uint32_t mixed = 0;
    for (uint32_t i = 0; i < w * h; i++) {
        for (int k = 0; k < 4; k++) ASSERT_NEAR(ours[i * 4 + k], device[i * 4 + k], 1) << i << " " << k;
        const uint8_t red = ours[i * 4];
        // One, two or three white samples of four give red 63.75, 127.5 and 191.25, which round to
        // 64, 128 and 191. Counting them shows that the image really has partly covered pixels;
        // otherwise the comparison above would say nothing about averaging.
        if (red == 64 || red == 128 || red == 191) mixed++;
    }
    EXPECT_GT(mixed, 4u) << "edge pixels hold a quarter, half or three quarters of the triangle";
}

TEST_F(FullScreenTest, DepthToColourWritesTheN64DepthWordAsAColour) {
    const float depths[] = {1.0f, 0.0f, 0.5f, 0.999f, 0.9f, 0.123f, 0.75f, 0.99f};
    // Runs the plain and the four-sample entry over the same depths and expects the same bytes
    // from both.
    for (uint32_t samples : {1u, 4u}) {
        if (samples == 4) {
            RenderMultisampling four;
            four.sampleCount = 4;
            library->setupMultisamplingShaders(renderInterface.get(), device.get(), four);
        }
        // The scratch image exists only because clear needs a colour target beside the depth; its
        // sample count must match the depth image's.
        auto scratch = colorTarget(8, 1, library->colorFormat(), samples);
        auto depth = depthTarget(8, 1, samples);
        for (int32_t x = 0; x < 8; x++) {
            const RenderRect column{x, 0, x + 1, 1};
            // Clearing one column at a time gives each of the 8 pixels its own depth without
            // needing a pipeline that writes depth.
            clear(scratch.get(), depth.get(), {}, depths[x], &column);
        }
        auto target = colorTarget(8, 1, library->colorFormat(), samples);
        VE64::RenderTargetCopyDescriptorSet set(device.get());
        set.get()->setTexture(set.gInput, depth.get(), RenderTextureLayout::SHADER_READ);
        const VE64::RenderTargetCopyCB cb{0};
        draw(samples == 1 ? library->renderTargetCopyDepthToColor : library->renderTargetCopyDepthToColorMultisampled,
             set, &cb, target.get(), nullptr, 8, 1, {depth.get()});
        RenderTexture* readable = target.get();
        // A multisampled target is resolved into this single-sample image before the readback. All
        // samples of a pixel hold the same colour, so averaging them doesn't alter the bytes.
        auto resolved = colorTarget(8, 1, library->colorFormat());
        if (samples > 1) {
            run([&](RenderCommandList& list) {
                transition(list, target.get(), RenderTextureLayout::RESOLVE_SOURCE, RenderBarrierStage::COPY);
                transition(list, resolved.get(), RenderTextureLayout::RESOLVE_DEST, RenderBarrierStage::COPY);
                list.resolveTexture(resolved.get(), target.get());
            });
            readable = resolved.get();
        }
        const std::vector<uint8_t> rgba = readTexture(readable, 8, 1, RenderFormat::R8G8B8A8_UNORM);
        for (uint32_t x = 0; x < 8; x++) {
            // Follows the value through the CPU models: the depth becomes a 16-bit word, the word
            // is taken apart as an RGBA16 colour, and byteOf rounds each channel as the target
            // stores it.
            const Float4 expected = rgba16ToFloat4(floatToDepth16(depths[x]));
            for (int k = 0; k < 4; k++) EXPECT_EQ(rgba[x * 4 + k], byteOf(expected[k])) << samples << " " << x << " " << k;
        }
        // Depth 1.0 is the word 0xFFFC: red and green are 31, blue is 30 and alpha is 0, which
        // gives 255, 255, 247 and 0.
        EXPECT_EQ(std::vector<uint8_t>(rgba.begin(), rgba.begin() + 4), (std::vector<uint8_t>{255, 255, 247, 0}));
    }
}

TEST_F(FullScreenTest, ColourToDepthReadsTheRGBA16WordAsDepth) {
    std::mt19937 random(3);
    std::vector<uint32_t> colors(16);
    for (uint32_t& c : colors) c = random();
    // The first two pixels are fixed so that the two extreme words are always covered.
    colors[0] = rhitest::rgba(255, 255, 255, 255);
    colors[1] = 0;
    auto source = rgba8(colors, 16, 1);
    for (uint32_t hdr : {0u, 1u}) {
        auto target = colorTarget(16, 1, library->colorFormat());
        auto depth = depthTarget(16, 1);
        // Every pass starts from a fresh depth image at 0.25. White must raise it to 1 and the
        // zero pixel must lower it to 0, so the draw has to write depth whichever side of the old
        // value it falls on.
        clear(target.get(), depth.get(), {}, 0.25f);
        VE64::RenderTargetCopyDescriptorSet set(device.get());
        set.get()->setTexture(set.gInput, source.get(), RenderTextureLayout::SHADER_READ);
        const VE64::RenderTargetCopyCB cb{hdr};
        draw(library->renderTargetCopyColorToDepth, set, &cb, target.get(), depth.get(), 16, 1, {source.get()});
        const std::vector<float> depths = readDepth(depth.get(), 16, 1);
        for (uint32_t x = 0; x < 16; x++) {
            const uint32_t c = colors[x];
            // Splits the word into channels from the lowest byte up, as the RGBA8 upload stores
            // them.
            const Float4 color{unorm8(c & 255), unorm8((c >> 8) & 255), unorm8((c >> 16) & 255), unorm8(c >> 24)};
            // The model packs the colour into an RGBA16 word, with a dither value of 0, and then
            // reads that word as a depth. The HDR flag goes to both sides because it changes how
            // the colour is packed.
            EXPECT_NEAR(depths[x], depth16ToFloat(float4ToRGBA16(color, 0, hdr != 0)), 1e-6) << hdr << " " << x;
        }
        if (hdr == 0) {
            EXPECT_EQ(depths[0], 1.0f) << "opaque white is the far plane";
        }
    }
}

TEST_F(FullScreenTest, MultisampledColourToDepthTakesTheNearestSample) {
    RenderMultisampling four;
    four.sampleCount = 4;
    library->setupMultisamplingShaders(renderInterface.get(), device.get(), four);
    auto source = colorTarget(4, 1, RenderFormat::R8G8B8A8_UNORM, 4);
    clear(source.get(), nullptr, {1, 1, 1, 1}, 0);
    // The colour target, the depth image and the source all have four samples, the count the
    // shaders were set up for.
    auto target = colorTarget(4, 1, library->colorFormat(), 4);
    auto depth = depthTarget(4, 1, 4);
    // Starts at 0.25, so the 1.0 expected later can only come from the draw.
    clear(target.get(), depth.get(), {}, 0.25f);
    VE64::RenderTargetCopyDescriptorSet set(device.get());
    set.get()->setTexture(set.gInput, source.get(), RenderTextureLayout::SHADER_READ);
    const VE64::RenderTargetCopyCB cb{0};
    draw(library->renderTargetCopyColorToDepthMultisampled, set, &cb, target.get(), depth.get(), 4, 1, {source.get()});
    // Read the result back through the depth-to-colour copy of the same sample count.
    auto colour = colorTarget(4, 1, library->colorFormat(), 4);
    // A second set for the way back, with the depth image as input this time. draw moves it from
    // DEPTH_WRITE to SHADER_READ.
    VE64::RenderTargetCopyDescriptorSet back(device.get());
    back.get()->setTexture(back.gInput, depth.get(), RenderTextureLayout::SHADER_READ);
    draw(library->renderTargetCopyDepthToColorMultisampled, back, &cb, colour.get(), nullptr, 4, 1, {depth.get()});
    auto resolved = colorTarget(4, 1, library->colorFormat());
    // The colour copy is multisampled too, so it must be resolved before its bytes can be read.
    run([&](RenderCommandList& list) {
        transition(list, colour.get(), RenderTextureLayout::RESOLVE_SOURCE, RenderBarrierStage::COPY);
        transition(list, resolved.get(), RenderTextureLayout::RESOLVE_DEST, RenderBarrierStage::COPY);
        list.resolveTexture(resolved.get(), colour.get());
    });
    const std::vector<uint8_t> rgba = readTexture(resolved.get(), 4, 1, RenderFormat::R8G8B8A8_UNORM);
    EXPECT_EQ(std::vector<uint8_t>(rgba.begin(), rgba.begin() + 4), (std::vector<uint8_t>{255, 255, 247, 0}))
        << "white became depth 1.0, which reads back as the word 0xFFFC";
}

// Draws colour and then depth changes over a cleared target, with every third pixel marked as
// changed.
TEST_F(FullScreenTest, ChangesDrawLeavesUnchangedPixelsAlone) {
    std::vector<uint32_t> colors(64);
    std::vector<uint8_t> changed(64);
    std::vector<float> depths(64);
    for (uint32_t i = 0; i < 64; i++) {
        // Green is 10 in every input colour and 255 in the background, so a drawn pixel can't be
        // mistaken for one left alone.
        colors[i] = rhitest::rgba(uint8_t(i * 4), 10, uint8_t(255 - i), 255);
        changed[i] = (i % 3 == 0) ? 1 : 0;
        // Multiples of 1/64 are exact in a float, so the depth check below can ask for equality.
        depths[i] = float(i) / 64.0f;
    }
    auto color = rgba8(colors, 8, 8);
    auto boolean = makeTexture(8, 8, RenderFormat::R8_UINT, RenderTextureFlag::NONE);
    upload(boolean.get(), changed.data(), 8, 8, RenderFormat::R8_UINT);
    auto depthInput = makeTexture(8, 8, RenderFormat::R32_FLOAT, RenderTextureFlag::NONE);
    upload(depthInput.get(), depths.data(), 8, 8, RenderFormat::R32_FLOAT);
    // One set serves both draws, which is why each of them lists all three textures as inputs.
    VE64::FbChangesDrawDescriptorSet set(device.get());
    set.get()->setTexture(set.gColor, color.get(), RenderTextureLayout::SHADER_READ);
    set.get()->setTexture(set.gDepth, depthInput.get(), RenderTextureLayout::SHADER_READ);
    set.get()->setTexture(set.gBoolean, boolean.get(), RenderTextureLayout::SHADER_READ);
    const VE64::FbChangesDrawCommonCB cb{{8, 8}};

    auto target = colorTarget(8, 8, library->colorFormat());
    clear(target.get(), nullptr, {0, 1, 0, 1}, 0);
    draw(library->fbChangesDrawColor, set, &cb, target.get(), nullptr, 8, 8, {color.get(), depthInput.get(), boolean.get()});
    const std::vector<uint8_t> rgba = readTexture(target.get(), 8, 8, RenderFormat::R8G8B8A8_UNORM);
    for (uint32_t i = 0; i < 64; i++) {
        uint32_t pixel;
        memcpy(&pixel, &rgba[i * 4], 4);
        // Changed pixels must carry the input colour bit for bit; the others must still show the
        // green clear.
        ASSERT_EQ(pixel, changed[i] ? colors[i] : rhitest::rgba(0, 255, 0)) << i;
    }

    auto depthTargetImage = depthTarget(8, 8);
    // 0.5 lies in the middle of the input depths, which run from 0 to 63 / 64. Changed pixels must
    // therefore be written whether they are nearer or farther than what is there.
    clear(target.get(), depthTargetImage.get(), {}, 0.5f);
    draw(library->fbChangesDrawDepth, set, &cb, target.get(), depthTargetImage.get(), 8, 8,
         {color.get(), depthInput.get(), boolean.get()});
    const std::vector<float> result = readDepth(depthTargetImage.get(), 8, 8);
    for (uint32_t i = 0; i < 64; i++) ASSERT_EQ(result[i], changed[i] ? depths[i] : 0.5f) << i;
}

// Each output pixel is the mean of a scaleX by scaleY block of input pixels, with positions beyond
// the edge clamped to it. The sums are worked out again here on the CPU.
TEST_F(FullScreenTest, BoxFilterAveragesClampedBlocks) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> value(0.0f, 1.0f);
    std::vector<float> input(8 * 8 * 4);
    for (float& v : input) v = value(random);
    auto source = makeTexture(8, 8, RenderFormat::R32G32B32A32_FLOAT, RenderTextureFlag::NONE);
    upload(source.get(), input.data(), 8, 8, RenderFormat::R32G32B32A32_FLOAT);
    struct Case {
        int32_t scaleX, scaleY, missX, missY;
        uint32_t outW, outH;
    };
    // Fields are scale, shift and output size. The last case spans 3 * 3 = 9 columns of an 8-wide
    // input and starts at -1, so its first block clamps on the left: columns -1, 0 and 1 become 0,
    // 0 and 1.
    for (const Case c : {Case{2, 2, 1, 0, 4, 4}, Case{1, 1, 0, 0, 8, 8}, Case{3, 2, -1, 1, 3, 4}}) {
        auto output = makeTexture(c.outW, c.outH, RenderFormat::R32G32B32A32_FLOAT, RenderTextureFlag::STORAGE);
        VE64::BoxFilterDescriptorSet set(device.get());
        set.get()->setTexture(set.gInput, source.get(), RenderTextureLayout::SHADER_READ);
        set.get()->setTexture(set.gOutput, output.get(), RenderTextureLayout::GENERAL);
        const VE64::BoxFilterCB cb{{8, 8}, {c.scaleX, c.scaleY}, {c.missX, c.missY}};
        run([&](RenderCommandList& list) {
            transition(list, source.get(), RenderTextureLayout::SHADER_READ, RenderBarrierStage::COMPUTE);
            transition(list, output.get(), RenderTextureLayout::GENERAL, RenderBarrierStage::COMPUTE);
            // Rounded up so that an output narrower than 8 still gets one group: (3 + 7) / 8 = 1.
            dispatch(list, library->boxFilter, &cb, {set.get()}, (c.outW + 7) / 8, (c.outH + 7) / 8);
        });
        const std::vector<float> result = readFloat4(output.get(), c.outW, c.outH);
        for (uint32_t qy = 0; qy < c.outH; qy++) {
            for (uint32_t qx = 0; qx < c.outW; qx++) {
                for (int k = 0; k < 4; k++) {
                    float sum = 0;
                    for (int i = 0; i < c.scaleX; i++) {
                        for (int j = 0; j < c.scaleY; j++) {
                            // In the first case the last block covers columns 7 and 8, and 8
                            // clamps to 7. That column counts twice and the divisor stays at the
                            // full block size.
                            const int px = std::clamp(int(qx) * c.scaleX + i + c.missX, 0, 7);
                            const int py = std::clamp(int(qy) * c.scaleY + j + c.missY, 0, 7);
                            sum += input[(py * 8 + px) * 4 + k];
                        }
                    }
                    ASSERT_NEAR(result[(qy * c.outW + qx) * 4 + k], sum / float(c.scaleX * c.scaleY), 1e-6)
                        << c.scaleX << "x" << c.scaleY << " at " << qx << "," << qy;
                }
            }
        }
        // One input pixel per block and no shift, so the output must equal the input exactly, with
        // no tolerance.
        if (c.scaleX == 1) {
            EXPECT_EQ(result, input) << "scale 1 copies";
        }
    }
}

}  // namespace
}  // namespace shadertest
