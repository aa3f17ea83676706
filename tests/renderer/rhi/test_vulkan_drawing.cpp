// Recording on the Vulkan command list, checked against pixels and words computed
// by hand: clears, a flat triangle, copies, resolves, a compute fill, timestamps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fill_comp.spv.h"
#include "renderer/rhi/vulkan_command_list.h"
#include "renderer/rhi/vulkan_framebuffer.h"
#include "tests/renderer/rhi/draw_fixture.h"
#include "tests/renderer/rhi/flat_programs.h"
#include "tests/renderer/rhi/texture_copies.h"
#include "tests/renderer/rhi/words_compute_pipeline.h"

namespace rhitest {
namespace {

using namespace rhi;

// Records work through the abstract command list, runs it on the GPU and compares the result read
// back with values worked out on the CPU. The usual path is to make targets and buffers, record
// barriers and commands inside run, then call readPixels or map a readback buffer. The fixtures
// build on one another: the base one owns the flat pipeline, others add multisampled targets or
// synchronisation checks. Some tests also look at the list's active render pass, or at the
// captured error output, to see what the list did with a call. Barriers before each change of use
// are part of what is tested, as the validation layer watches the same commands.
constexpr uint32_t red = rgba(255, 0, 0);
constexpr uint32_t green = rgba(0, 255, 0);
constexpr uint32_t blue = rgba(0, 0, 255);
constexpr uint32_t black = rgba(0, 0, 0);

// Wraps one colour target in a framebuffer. The array of attachments is local, so it is valid just
// for the duration of createFramebuffer. The texture is not owned by this helper; the caller keeps
// it alive as long as the framebuffer is used.
std::unique_ptr<RenderFramebuffer> framebufferOf(RenderDevice& device, const RenderTexture* target) {
    const RenderTexture* targets[] = {target};
    RenderFramebufferDesc desc;
    desc.colorAttachments = targets;
    desc.colorAttachmentsCount = 1;
    return device.createFramebuffer(desc);
}

// Adds a flat-colour pipeline and upload helpers to the drawing fixture. The pipeline is built on
// request, so tests that merely clear or copy do not pay for it.
class CommandListTest : public DrawTest {
protected:
    // The pipeline goes before the programs and layout it was made from, and both go before the
    // base fixture cleans up. Without this they would live until the fixture's destructor, which
    // runs after TearDown.
    void TearDown() override {
        pipeline.reset();
        flat.reset();
        DrawTest::TearDown();
    }

    // A pipeline drawing R8G8B8A8 triangles from 2D clip-space positions in one colour.
    void makeFlatPipeline(uint32_t samples = 1) {
        flat = std::make_unique<FlatPrograms>(*device);
        // A failed assertion leaves this helper but not the test that called it, so the test
        // continues with a null pipeline.
        ASSERT_TRUE(flat->ready());
        RenderGraphicsPipelineDesc desc = flat->pipelineDesc();
        desc.multisampling.sampleCount = samples;
        desc.depthClipEnabled = true;
        pipeline = device->createGraphicsPipeline(desc);
        ASSERT_NE(pipeline, nullptr);
    }

    // Makes a CPU-writable buffer already filled with the given bytes. It uses EXPECT and not
    // ASSERT because ASSERT needs a function returning void; a failed creation therefore comes
    // back as null, which callers check before recording.
    std::unique_ptr<RenderBuffer> uploadBuffer(const void* bytes, uint64_t size, RenderBufferFlags flags) {
        auto buffer = makeBuffer(size, RenderHeapType::UPLOAD, flags);
        EXPECT_NE(buffer, nullptr);
        if (buffer != nullptr) {
            memcpy(buffer->map(), bytes, size);
            // The pointer from map must not be used after this; the GPU reads the buffer later,
            // when the recorded commands run.
            buffer->unmap();
        }
        return buffer;
    }

    // Sets all the state a flat draw needs apart from framebuffer and vertex buffers. Call
    // makeFlatPipeline first, since the pipeline and layout are dereferenced here.
    void bindFlat(RenderCommandList& commands, uint32_t width, uint32_t height, RenderColor colour) {
        commands.setPipeline(pipeline.get());
        commands.setGraphicsPipelineLayout(flat->layout.get());
        // The colour is pushed through the layout set on the line above, so the layout has to come
        // first.
        commands.setGraphicsPushConstants(0, &colour);
        const RenderViewport viewport{0, 0, float(width), float(height), 0, 1};
        // The scissor covers the same area as the viewport, so it cuts nothing off within the
        // target.
        const RenderRect scissor{0, 0, int32_t(width), int32_t(height)};
        commands.setViewports(&viewport, 1);
        commands.setScissors(&scissor, 1);
    }

    // Holds the shaders' side of the pipeline, including the layout that bindFlat binds.
    std::unique_ptr<FlatPrograms> flat;
    std::unique_ptr<RenderPipeline> pipeline;
};

TEST_F(CommandListTest, ClearsCoverTheFramebufferOrTheirRectangles) {
    constexpr uint32_t w = 16, h = 12;
    auto target = makeTarget(w, h);
    ASSERT_NE(target, nullptr);
    auto framebuffer = framebufferOf(*device, target.get());
    ASSERT_NE(framebuffer, nullptr);
    EXPECT_EQ(framebuffer->getWidth(), w);
    EXPECT_EQ(framebuffer->getHeight(), h);
    // Rectangles are left, top, right, bottom, with right and bottom excluded. The first covers x
    // 2 to 5 and y 3 to 4, eight pixels; the second covers the last six columns over the full
    // height.
    const RenderRect rects[] = {{2, 3, 6, 5}, {10, 0, 16, 12}};
    run([&](RenderCommandList& commands) {
        transition(commands, target.get(), RenderTextureLayout::COLOR_WRITE);
        commands.setFramebuffer(framebuffer.get());
        commands.clearColor(0, {1, 0, 0, 1});
        // The partial clear comes after the full one, so green replaces red inside the rectangles
        // and red remains elsewhere. In the other order the whole target would end up red.
        commands.clearColor(0, {0, 1, 0, 1}, rects, 2);
    });
    const std::vector<uint32_t> pixels = readPixels(target.get(), w, h);
    // The size is asserted before indexing, so a failed readback ends the test and does not read
    // past the vector.
    ASSERT_EQ(pixels.size(), size_t(w) * h);
    for (uint32_t y = 0; y < h; y++) {
        for (uint32_t x = 0; x < w; x++) {
            // The second rectangle needs no test on y, because it spans all 12 rows.
            const bool inRect = (x >= 2 && x < 6 && y >= 3 && y < 5) || x >= 10;
            ASSERT_EQ(pixels[y * w + x], inRect ? green : red) << x << "," << y;
        }
    }
}

TEST_F(CommandListTest, FlatTriangleCoversThePixelsWhoseCentresItContains) {
    constexpr uint32_t w = 32, h = 24;
    makeFlatPipeline();
    auto target = makeTarget(w, h);
    ASSERT_NE(target, nullptr);
    auto framebuffer = framebufferOf(*device, target.get());
    // Corners in pixels, chosen off the pixel centres' lattice.
    const float corners[3][2] = {{3.3f, 2.1f}, {29.7f, 9.4f}, {8.2f, 21.6f}};
    float positions[6];
    for (int i = 0; i < 3; i++) {
        // Maps pixels to clip space, where -1 to 1 spans the target. Corner 0 at (3.3, 2.1) gives
        // x = 3.3 / 32 * 2 - 1 = -0.79375 and y = 2.1 / 24 * 2 - 1 = -0.825. There is no flip of
        // y: in Vulkan -1 is the top row, the same direction as pixel rows.
        positions[2 * i] = corners[i][0] / w * 2.0f - 1.0f;
        positions[2 * i + 1] = corners[i][1] / h * 2.0f - 1.0f;
    }
    auto vertices = uploadBuffer(positions, sizeof(positions), RenderBufferFlag::VERTEX);
    ASSERT_TRUE(vertices && framebuffer);
    run([&](RenderCommandList& commands) {
        transition(commands, target.get(), RenderTextureLayout::COLOR_WRITE);
        commands.setFramebuffer(framebuffer.get());
        commands.clearColor(0, {0, 0, 0, 1});
        bindFlat(commands, w, h, {0, 0, 1, 1});
        const RenderVertexBufferView view{RenderBufferReference(vertices.get()), sizeof(positions)};
        // The stride of 8 bytes is two floats, one x and y pair per vertex.
        const RenderInputSlot slot{0, 8, RenderInputSlotClassification::PER_VERTEX};
        commands.setVertexBuffers(0, &view, 1, &slot);
        commands.drawInstanced(3, 1, 0, 0);
    });
    const std::vector<uint32_t> pixels = readPixels(target.get(), w, h);
    ASSERT_EQ(pixels.size(), size_t(w) * h);
    // The cross product of the edge from a to b with the vector from a to the point. Its sign
    // tells on which side of the edge the point lies, and its size is twice the area of the
    // triangle the three points form.
    auto edge = [&](int a, int b, float px, float py) {
        return (corners[b][0] - corners[a][0]) * (py - corners[a][1]) -
               (corners[b][1] - corners[a][1]) * (px - corners[a][0]);
    };
    uint32_t covered = 0, onEdge = 0;
    for (uint32_t y = 0; y < h; y++) {
        for (uint32_t x = 0; x < w; x++) {
            // A pixel is sampled at its centre, hence the half added to both coordinates.
            const float px = x + 0.5f, py = y + 0.5f;
            const float e0 = edge(0, 1, px, py), e1 = edge(1, 2, px, py), e2 = edge(2, 0, px, py);
            // The tolerance is on the doubled area, not on a distance. For the first edge, about
            // 27.4 pixels long, 0.05 means a centre within about 0.002 pixels of the line.
            if (std::fabs(e0) < 0.05f || std::fabs(e1) < 0.05f || std::fabs(e2) < 0.05f) {
                onEdge++;  // On an edge the fill rule decides; either answer is right.
                continue;
            }
            // Three equal signs mean inside. Both signs are accepted, so the check does not depend
            // on the order in which the corners are listed.
            const bool inside = (e0 > 0 && e1 > 0 && e2 > 0) || (e0 < 0 && e1 < 0 && e2 < 0);
            covered += inside;
            ASSERT_EQ(pixels[y * w + x], inside ? blue : black) << x << "," << y;
        }
    }
    // Guards the loop above against passing on nothing. The doubled area is about 479, so roughly
    // 240 pixels should be covered, and very few may be left undecided.
    EXPECT_GT(covered, 100u);
    EXPECT_LT(onEdge, 4u);
}

TEST_F(CommandListTest, IndexedDrawsWith16BitAnd8BitIndices) {
    constexpr uint32_t w = 8, h = 8;
    makeFlatPipeline();
    auto target = makeTarget(w, h);
    auto framebuffer = framebufferOf(*device, target.get());
    ASSERT_TRUE(target && framebuffer);
    // The left half as two triangles; the vertex list holds an unused vertex first.
    const float positions[] = {9, 9, -1, -1, 0, -1, -1, 1, 0, 1};
    // The draw adds a vertex offset of 1 to each index, so index 0 reads the vertex at (-1, -1).
    // The triangles become (-1,-1), (0,-1), (-1,1) and (0,-1), (0,1), (-1,1). If the offset were
    // ignored, the unused vertex at (9, 9) would be drawn and the picture would differ.
    const uint16_t indices16[] = {0, 1, 2, 1, 3, 2};
    // Two trailing zeros bring the buffer to 8 bytes; the draw reads just the first six indices.
    const uint8_t indices8[] = {0, 1, 2, 1, 3, 2, 0, 0};
    auto vertices = uploadBuffer(positions, sizeof(positions), RenderBufferFlag::VERTEX);
    auto index16 = uploadBuffer(indices16, sizeof(indices16), RenderBufferFlag::INDEX);
    auto index8 = uploadBuffer(indices8, sizeof(indices8), RenderBufferFlag::INDEX);
    ASSERT_TRUE(vertices && index16 && index8);
    const bool uint8 = vulkanDevice().indexTypeUint8Supported;
    // The 16-bit case runs on any device, the 8-bit one where the device supports it. Both must
    // give the same picture.
    for (const bool eightBit : {false, true}) {
        if (eightBit && !uint8) {
            continue;
        }
        SCOPED_TRACE(eightBit ? "8-bit" : "16-bit");
        run([&](RenderCommandList& commands) {
            transition(commands, target.get(), RenderTextureLayout::COLOR_WRITE);
            commands.setFramebuffer(framebuffer.get());
            // Clearing on each round removes the previous round's red, so the 8-bit draw cannot
            // pass on pixels left by the 16-bit one.
            commands.clearColor(0, {0, 0, 0, 1});
            bindFlat(commands, w, h, {1, 0, 0, 1});
            const RenderVertexBufferView view{RenderBufferReference(vertices.get()), sizeof(positions)};
            commands.setVertexBuffers(0, &view, 1, nullptr);
            RenderIndexBufferView indexView;
            indexView.buffer = RenderBufferReference(eightBit ? index8.get() : index16.get());
            indexView.format = eightBit ? RenderFormat::R8_UINT : RenderFormat::R16_UINT;
            commands.setIndexBuffer(&indexView);
            // Six indices, one instance, starting at index 0, vertex offset 1, first instance 0.
            commands.drawIndexedInstanced(6, 1, 0, 1, 0);
        });
        const std::vector<uint32_t> pixels = readPixels(target.get(), w, h);
        ASSERT_EQ(pixels.size(), size_t(w) * h);
        for (uint32_t y = 0; y < h; y++) {
            for (uint32_t x = 0; x < w; x++) {
                // Clip x from -1 to 0 is half of the 8 columns, so columns 0 to 3 are red and the
                // rest keep the clear colour.
                ASSERT_EQ(pixels[y * w + x], x < w / 2 ? red : black) << x << "," << y;
            }
        }
    }
}

TEST_F(CommandListTest, RenderPassIsBegunLazilyAndEndedByWorkOutsideIt) {
    auto target = makeTarget(4, 4);
    auto other = makeTarget(4, 4);
    auto framebuffer = framebufferOf(*device, target.get());
    auto buffer = makeBuffer(64, RenderHeapType::DEFAULT);
    auto otherBuffer = makeBuffer(64, RenderHeapType::DEFAULT);
    ASSERT_TRUE(target && other && framebuffer && buffer && otherBuffer);
    // The concrete list is needed to see which render pass is open; the abstract interface does
    // not show it.
    auto& vulkanList = static_cast<VulkanCommandList&>(*list);
    const VkRenderPass pass = static_cast<VulkanFramebuffer&>(*framebuffer).renderPass;
    run([&](RenderCommandList& commands) {
        transition(commands, target.get(), RenderTextureLayout::COLOR_WRITE);
        commands.setFramebuffer(framebuffer.get());
        // Setting a framebuffer merely remembers it. The pass opens with the first command that
        // needs one, here the clear.
        EXPECT_EQ(vulkanList.activeRenderPass, VK_NULL_HANDLE);
        commands.clearColor(0, {0, 0, 0, 1});
        EXPECT_EQ(vulkanList.activeRenderPass, pass);
        commands.barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, nullptr, 0);
        EXPECT_EQ(vulkanList.activeRenderPass, pass) << "an empty barrier call keeps the pass open";
        // Vulkan forbids copies inside a render pass, so the list has to close the open pass
        // before it records this one. The buffers' contents do not matter and are not read.
        commands.copyBufferRegion(buffer.get(), otherBuffer.get(), 16);
        EXPECT_EQ(vulkanList.activeRenderPass, VK_NULL_HANDLE);
        // The framebuffer is still remembered after the copy, so the next clear reopens the same
        // pass without another setFramebuffer.
        commands.clearColor(0, {0, 0, 0, 1});
        EXPECT_EQ(vulkanList.activeRenderPass, pass);
        // Unbinding also has to end the pass, since no later command would do so on its behalf.
        commands.setFramebuffer(nullptr);
        EXPECT_EQ(vulkanList.activeRenderPass, VK_NULL_HANDLE);
        commands.setFramebuffer(framebuffer.get());
        // The recording deliberately stops with a pass open. The two checks after run show that
        // finishing the list closes it and forgets the framebuffer.
        commands.clearColor(0, {0, 0, 0, 1});
    });
    EXPECT_EQ(vulkanList.activeRenderPass, VK_NULL_HANDLE);
    EXPECT_EQ(vulkanList.targetFramebuffer, nullptr);
}

TEST_F(CommandListTest, DrawsAndClearsWithoutAFramebufferAreDropped) {
    makeFlatPipeline();
    testing::internal::CaptureStderr();
    run([&](RenderCommandList& commands) {
        // Pipeline, viewport and scissor can be set without a framebuffer; the four commands after
        // it cannot do their work without one.
        bindFlat(commands, 4, 4, {1, 1, 1, 1});
        commands.clearColor(0, {1, 0, 0, 1});
        commands.clearDepth(true, true, 1.0f, 0);
        commands.drawInstanced(3, 1, 0, 0);
        // No vertex or index buffer is bound for these draws. That does no harm, because they are
        // dropped before they reach Vulkan.
        commands.drawIndexedInstanced(3, 1, 0, 0, 0);
        EXPECT_EQ(static_cast<VulkanCommandList&>(commands).activeRenderPass, VK_NULL_HANDLE);
    });
    const std::string printed = testing::internal::GetCapturedStderr();
    size_t reports = 0;
    // Counts occurrences by searching again from one character past the last hit. Four are
    // expected: one each for the colour clear, the depth clear and the two draws.
    for (size_t at = printed.find("No framebuffer is bound"); at != std::string::npos;
         at = printed.find("No framebuffer is bound", at + 1)) {
        reports++;
    }
    EXPECT_EQ(reports, 4u) << printed;
    // No validation error means that the dropped commands were stopped by the list itself and
    // never recorded.
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(CommandListTest, CopiesOfWholeTexturesRegionsAndFootprints) {
    constexpr uint32_t w = 8, h = 4;
    auto source = makeTarget(w, h);
    auto whole = makeTarget(w, h);
    auto region = makeTarget(w, h);
    std::vector<uint32_t> texels(w * h);
    for (uint32_t i = 0; i < w * h; i++) {
        // Each texel has its own colour, so a shifted copy shows up. Texel 13 is (13, 39, 242);
        // with at most 32 texels, three times the index stays at 93 or below and no channel wraps.
        texels[i] = rgba(uint8_t(i), uint8_t(i * 3), uint8_t(255 - i));
    }
    auto upload = uploadBuffer(texels.data(), texels.size() * 4, RenderBufferFlag::NONE);
    auto framebuffer = framebufferOf(*device, region.get());
    ASSERT_TRUE(source && whole && region && upload && framebuffer);
    run([&](RenderCommandList& commands) {
        // The texture must be in the copy destination layout before the upload writes it, and is
        // moved to the source layout further down, before it is read.
        transition(commands, source.get(), RenderTextureLayout::COPY_DEST, RenderBarrierStage::COPY);
        copyBufferToTexture(commands, upload.get(), source.get(), RenderFormat::R8G8B8A8_UNORM, w, h);

        transition(commands, region.get(), RenderTextureLayout::COLOR_WRITE);
        commands.setFramebuffer(framebuffer.get());
        // Gives the region target a known background, so texels outside the copied block can be
        // checked too.
        commands.clearColor(0, {0, 0, 0, 1});
        // One call moves all three textures. For the source it also orders the upload before the
        // copies that read it, and for the region target the clear before the copy that overwrites
        // part of it.
        RenderTextureBarrier toCopy[] = {{source.get(), RenderTextureLayout::COPY_SOURCE},
                                         {whole.get(), RenderTextureLayout::COPY_DEST},
                                         {region.get(), RenderTextureLayout::COPY_DEST}};
        commands.barriers(RenderBarrierStage::COPY, nullptr, 0, toCopy, 3);
        commands.copyTexture(whole.get(), source.get());
        // The 3x2 block at (4, 1) of the source lands at (1, 2).
        RenderTextureCopyLocation regionDst;
        regionDst.texture = region.get();
        regionDst.type = RenderTextureCopyType::SUBRESOURCE;
        regionDst.subresource = {0, 0};
        RenderTextureCopyLocation regionSrc;
        regionSrc.texture = source.get();
        regionSrc.type = RenderTextureCopyType::SUBRESOURCE;
        regionSrc.subresource = {0, 0};
        // Left, top, front, right, bottom, back, with the far sides excluded: 7 - 4 = 3 wide, 3 -
        // 1 = 2 high and one slice deep.
        const RenderBox box{4, 1, 0, 7, 3, 1};
        commands.copyTextureRegion(regionDst, regionSrc, 1, 2, 0, &box);
    });
    EXPECT_EQ(readPixels(whole.get(), w, h), texels);
    const std::vector<uint32_t> pixels = readPixels(region.get(), w, h);
    ASSERT_EQ(pixels.size(), size_t(w) * h);
    for (uint32_t y = 0; y < h; y++) {
        for (uint32_t x = 0; x < w; x++) {
            const bool inBlock = x >= 1 && x < 4 && y >= 2 && y < 4;
            // Runs the copy backwards, from destination to source: x + 3 and y - 1. Pixel (1, 2)
            // therefore expects texel 1 * 8 + 4 = 12, the block's first corner.
            const uint32_t expected = inBlock ? texels[(y - 1) * w + (x + 3)] : black;
            ASSERT_EQ(pixels[y * w + x], expected) << x << "," << y;
        }
    }
}

TEST_F(CommandListTest, DepthOnlyFramebufferClearsDepthInItsRectangles) {
    constexpr uint32_t w = 8, h = 4;
    auto depth = makeTarget(w, h, 1, RenderFormat::D32_FLOAT);
    ASSERT_NE(depth, nullptr);
    RenderFramebufferDesc desc;
    // No colour attachment is set, so the depth target is the sole source for the framebuffer's
    // size.
    desc.depthAttachment = depth.get();
    auto framebuffer = device->createFramebuffer(desc);
    ASSERT_NE(framebuffer, nullptr);
    EXPECT_EQ(framebuffer->getWidth(), w) << "a depth-only framebuffer takes the depth target's size";
    EXPECT_EQ(framebuffer->getHeight(), h);
    const RenderRect rect{2, 1, 5, 3};
    run([&](RenderCommandList& commands) {
        transition(commands, depth.get(), RenderTextureLayout::DEPTH_WRITE);
        commands.setFramebuffer(framebuffer.get());
        // The two flags choose depth and stencil; the stencil part is off, as D32_FLOAT has none.
        // The clear inside the rectangle follows, so 0.75 replaces 0.25 there.
        commands.clearDepth(true, false, 0.25f, 0);
        commands.clearDepth(true, false, 0.75f, 0, &rect, 1);
    });
    const std::vector<uint32_t> words = readPixels(depth.get(), w, h);
    ASSERT_EQ(words.size(), size_t(w) * h);
    for (uint32_t y = 0; y < h; y++) {
        for (uint32_t x = 0; x < w; x++) {
            float value;
            // The words hold the raw bits of the floats, and memcpy reinterprets them without
            // breaking aliasing rules. Exact comparison is sound because 0.25 and 0.75 have exact
            // float values.
            memcpy(&value, &words[y * w + x], 4);
            const bool inRect = x >= 2 && x < 5 && y >= 1 && y < 3;
            ASSERT_EQ(value, inRect ? 0.75f : 0.25f) << x << "," << y;
        }
    }

    // A read-only depth attachment makes a framebuffer too, whether or not the device
    // can leave the attachment's contents untouched.
    desc.depthAttachmentReadOnly = true;
    EXPECT_NE(device->createFramebuffer(desc), nullptr);
}

// Supplies a 4x multisampled target, a single-sample target to resolve into, and a framebuffer for
// each. Both need one because prepare fills them with clears.
class ResolveTest : public CommandListTest {
protected:
    void SetUp() override {
        CommandListTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // tested here before the device is used.
        if (HasFatalFailure()) {
            return;
        }
        // The supported counts form a bit mask in which the value 4 is the bit for four samples. A
        // skip in SetUp keeps the test body from running, yet TearDown still runs and then resets
        // empty pointers.
        if (!(device->getSampleCountsSupported(RenderFormat::R8G8B8A8_UNORM) & 4)) {
            GTEST_SKIP() << "no 4x multisampling";
        }
        multisampled = makeTarget(w, h, 4);
        resolved = makeTarget(w, h);
        framebuffer = framebufferOf(*device, multisampled.get());
        resolvedFramebuffer = framebufferOf(*device, resolved.get());
        ASSERT_TRUE(multisampled && resolved && framebuffer && resolvedFramebuffer);
    }

    // Framebuffers are released before the textures they refer to, and all four before the base
    // class takes down its own objects.
    void TearDown() override {
        resolvedFramebuffer.reset();
        framebuffer.reset();
        resolved.reset();
        multisampled.reset();
        CommandListTest::TearDown();
    }

    // Clears the multisampled target to red with a green right half and the
    // resolve target to black, then leaves both ready for a resolve.
    void prepare(RenderCommandList& commands) {
        transition(commands, multisampled.get(), RenderTextureLayout::COLOR_WRITE);
        transition(commands, resolved.get(), RenderTextureLayout::COLOR_WRITE);
        commands.setFramebuffer(framebuffer.get());
        commands.clearColor(0, {1, 0, 0, 1});
        // The rectangle is {4, 0, 8, 6}, the right half of the 8 by 6 target.
        const RenderRect right{int32_t(w / 2), 0, int32_t(w), int32_t(h)};
        commands.clearColor(0, {0, 1, 0, 1}, &right, 1);
        // Both targets are cleared in one recording, so the second framebuffer takes over from the
        // first, whose pass has to end here.
        commands.setFramebuffer(resolvedFramebuffer.get());
        commands.clearColor(0, {0, 0, 0, 1});
        // The clears must be complete before the resolve reads one target and writes the other.
        // Moving both to their resolve layouts in one call gives that order.
        RenderTextureBarrier barriers[] = {{multisampled.get(), RenderTextureLayout::RESOLVE_SOURCE},
                                           {resolved.get(), RenderTextureLayout::RESOLVE_DEST}};
        commands.barriers(RenderBarrierStage::COPY, nullptr, 0, barriers, 2);
    }

    static constexpr uint32_t w = 8, h = 6;
    std::unique_ptr<RenderTexture> multisampled;
    std::unique_ptr<RenderTexture> resolved;
    std::unique_ptr<RenderFramebuffer> framebuffer;
    std::unique_ptr<RenderFramebuffer> resolvedFramebuffer;
};

TEST_F(ResolveTest, WholeResolveAveragesEveryPixel) {
    run([&](RenderCommandList& commands) {
        prepare(commands);
        // The destination comes first, then the source. A clear gives all four samples of a pixel
        // the same colour, so the average is exactly red or green, with no blended column at the
        // boundary.
        commands.resolveTexture(resolved.get(), multisampled.get());
    });
    const std::vector<uint32_t> pixels = readPixels(resolved.get(), w, h);
    ASSERT_EQ(pixels.size(), size_t(w) * h);
    for (uint32_t i = 0; i < w * h; i++) {
        // The remainder is the column: pixel 12 is in column 4, the first of the green half.
        ASSERT_EQ(pixels[i], i % w < w / 2 ? red : green) << i;
    }
}

TEST_F(ResolveTest, RegionResolveLandsAtItsOffset) {
    // Columns 3 to 5 and rows 1 to 3, a 3 by 3 block placed across the boundary between red and
    // green, so that a wrong source offset changes the colours.
    const RenderRect rect{3, 1, 6, 4};
    run([&](RenderCommandList& commands) {
        prepare(commands);
        commands.resolveTextureRegion(resolved.get(), 0, 2, multisampled.get(), &rect, RenderResolveMode::AVERAGE);
    });
    const std::vector<uint32_t> pixels = readPixels(resolved.get(), w, h);
    ASSERT_EQ(pixels.size(), size_t(w) * h);
    for (uint32_t y = 0; y < h; y++) {
        for (uint32_t x = 0; x < w; x++) {
            uint32_t expected = black;
            // The block lands with its corner at (0, 2), filling x 0 to 2 and y 2 to 4. Column 0
            // comes from source column 3 and is red; columns 1 and 2 come from 4 and 5 and are
            // green. The remaining pixels keep the black clear.
            if (x < 3 && y >= 2 && y < 5) {
                expected = x + 3 < w / 2 ? red : green;
            }
            ASSERT_EQ(pixels[y * w + x], expected) << x << "," << y;
        }
    }
}

TEST_F(ResolveTest, ModesOtherThanAverageAreRefused) {
    for (const RenderResolveMode mode : {RenderResolveMode::MIN, RenderResolveMode::MAX}) {
        testing::internal::CaptureStderr();
        run([&](RenderCommandList& commands) {
            // Preparing again for each mode makes the target black anew, so each refusal is judged
            // separately.
            prepare(commands);
            commands.resolveTextureRegion(resolved.get(), 0, 0, multisampled.get(), nullptr, mode);
        });
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_NE(printed.find("not supported"), std::string::npos) << printed;
        const std::vector<uint32_t> pixels = readPixels(resolved.get(), w, h);
        ASSERT_EQ(pixels.size(), size_t(w) * h);
        for (uint32_t i = 0; i < w * h; i++) {
            // The source holds just red and green, so any resolve that did take place would
            // replace the black.
            ASSERT_EQ(pixels[i], black) << "nothing was resolved, pixel " << i;
        }
    }
}

TEST_F(CommandListTest, ComputeFillWritesThroughItsDescriptorSet) {
    // The count is deliberately no multiple of 64, and the buffer is longer than the filled part.
    // This shows both that the last partial group is dispatched and that the shader stops at the
    // count.
    constexpr uint32_t words = 200, filled = 150;
    const WordsComputePipeline fill(*device, fill_comp, sizeof(fill_comp), 0xA0000000u);  // high bits
    auto storage = makeBuffer(words * 4, RenderHeapType::DEFAULT, RenderBufferFlag::STORAGE);
    auto readback = makeBuffer(words * 4, RenderHeapType::READBACK);
    auto set = device->createDescriptorSet(fill.setDesc);
    ASSERT_TRUE(fill.ready() && storage && readback && set);
    set->setBuffer(0, storage.get(), words * 4);
    // Zeros give the words beyond the filled part a known value; a new buffer's contents are
    // undefined.
    const std::vector<uint32_t> zeros(words, 0);
    auto upload = uploadBuffer(zeros.data(), words * 4, RenderBufferFlag::NONE);
    ASSERT_NE(upload, nullptr);

    run([&](RenderCommandList& commands) {
        auto* buffer = storage.get();
        // The same barrier is issued three times with a different stage: before the zeros are
        // copied in, before the shader writes, and before the result is copied out. Leaving one
        // out would let the GPU overlap the accesses on either side.
        RenderBufferBarrier barrier{buffer, RenderBufferAccess::WRITE};
        commands.barriers(RenderBarrierStage::COPY, &barrier, 1, nullptr, 0);
        commands.copyBufferRegion(buffer, upload.get(), words * 4);  // zeros first
        commands.barriers(RenderBarrierStage::COMPUTE, &barrier, 1, nullptr, 0);
        commands.setPipeline(fill.pipeline.get());
        commands.setComputePipelineLayout(fill.layout.get());
        commands.setComputeDescriptorSet(set.get(), 0);
        const uint32_t value = 1000;
        const uint32_t count = filled;
        commands.setComputePushConstants(0, &value, 0, 4);
        // Two separate updates at byte offsets 0 and 4, where the second must leave the first
        // intact. The shader sees the value, then the count.
        commands.setComputePushConstants(0, &count, 4, 4);
        // Rounds up to whole groups of 64: (150 + 63) / 64 = 3 groups, or 192 invocations. The 42
        // beyond the count must write nothing.
        commands.dispatch((filled + 63) / 64, 1, 1);
        commands.barriers(RenderBarrierStage::COPY, &barrier, 1, nullptr, 0);
        commands.copyBufferRegion(readback.get(), buffer, words * 4);
        // The copy into the readback buffer needs its own barrier, so that its writes are finished
        // before the CPU maps the memory.
        RenderBufferBarrier host{readback.get(), RenderBufferAccess::READ};
        commands.barriers(RenderBarrierStage::COPY, &host, 1, nullptr, 0);
    });
    const auto* result = static_cast<const uint32_t*>(readback->map());
    ASSERT_NE(result, nullptr);
    for (uint32_t i = 0; i < words; i++) {
        // The largest sum is 1149, far below the high bits, so the OR acts as an addition. Word 0
        // is 0xA00003E8, and words 150 to 199 stay zero.
        ASSERT_EQ(result[i], i < filled ? (0xA0000000u | (1000 + i)) : 0u) << i;
    }
    readback->unmap();
}

// The validation layer's synchronisation checks on: every access the GPU may reorder
// without a barrier between them is reported as a hazard. They are asked for at the
// instance's creation, for this fixture's instance alone.
class SynchronisedCommandListTest : public CommandListTest {
protected:
    void SetUp() override {
        // The layer picks the setting up while the instance is created, so it has to be in the
        // environment before the base SetUp runs.
        setenv("VK_LAYER_ENABLES", "VK_VALIDATION_FEATURE_ENABLE_SYNCHRONIZATION_VALIDATION_EXT", 1);
        CommandListTest::SetUp();
        // Reached even when an assertion fails in the base SetUp, so the setting does not leak
        // into the fixtures that follow.
        unsetenv("VK_LAYER_ENABLES");
    }
};

// Two buffers written by copies, then by a compute pass, then read back: each barrier
// names both, and each buffer's accesses are kept apart by its barrier, the first
// named as well as the second.
TEST_F(SynchronisedCommandListTest, EachBufferABarrierNamesIsKeptInOrder) {
    // Sixty-four words are exactly one group, so a single dispatch fills each buffer.
    constexpr uint32_t words = 64;
    const WordsComputePipeline fill(*device, fill_comp, sizeof(fill_comp), 0);
    std::unique_ptr<RenderBuffer> storage[2] = {makeBuffer(words * 4, RenderHeapType::DEFAULT, RenderBufferFlag::STORAGE),
                                                makeBuffer(words * 4, RenderHeapType::DEFAULT, RenderBufferFlag::STORAGE)};
    std::unique_ptr<RenderBuffer> readback[2] = {makeBuffer(words * 4, RenderHeapType::READBACK),
                                                 makeBuffer(words * 4, RenderHeapType::READBACK)};
    std::unique_ptr<RenderDescriptorSet> sets[2] = {device->createDescriptorSet(fill.setDesc),
                                                    device->createDescriptorSet(fill.setDesc)};
    const std::vector<uint32_t> zeros(words, 0);
    // Both copies read this one buffer. Two reads of the same memory need no barrier between them.
    auto upload = uploadBuffer(zeros.data(), words * 4, RenderBufferFlag::NONE);
    ASSERT_TRUE(fill.ready() && upload);
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(storage[k] && readback[k] && sets[k]);
        sets[k]->setBuffer(0, storage[k].get(), words * 4);
    }
    run([&](RenderCommandList& commands) {
        // The array is passed whole to three barrier calls, so the two buffers change use together
        // each time.
        RenderBufferBarrier both[2] = {{storage[0].get(), RenderBufferAccess::WRITE},
                                       {storage[1].get(), RenderBufferAccess::WRITE}};
        commands.barriers(RenderBarrierStage::COPY, both, 2, nullptr, 0);
        for (int k = 0; k < 2; ++k) commands.copyBufferRegion(storage[k].get(), upload.get(), words * 4);
        commands.barriers(RenderBarrierStage::COMPUTE, both, 2, nullptr, 0);
        commands.setPipeline(fill.pipeline.get());
        commands.setComputePipelineLayout(fill.layout.get());
        for (int k = 0; k < 2; ++k) {
            commands.setComputeDescriptorSet(sets[k].get(), 0);
            // The start values are 100 and 200, so the buffers hold 100 to 163 and 200 to 263. The
            // ranges do not overlap, and a swapped descriptor set would be noticed.
            const uint32_t value = 100 * (k + 1), count = words;
            commands.setComputePushConstants(0, &value, 0, 4);
            commands.setComputePushConstants(0, &count, 4, 4);
            // No barrier is needed between the two dispatches, because each writes a different
            // buffer.
            commands.dispatch(1, 1, 1);
        }
        commands.barriers(RenderBarrierStage::COPY, both, 2, nullptr, 0);
        for (int k = 0; k < 2; ++k) commands.copyBufferRegion(readback[k].get(), storage[k].get(), words * 4);
        RenderBufferBarrier host[2] = {{readback[0].get(), RenderBufferAccess::READ},
                                       {readback[1].get(), RenderBufferAccess::READ}};
        commands.barriers(RenderBarrierStage::COPY, host, 2, nullptr, 0);
    });
    for (int k = 0; k < 2; ++k) {
        const auto* result = static_cast<const uint32_t*>(readback[k]->map());
        ASSERT_NE(result, nullptr);
        for (uint32_t i = 0; i < words; i++) ASSERT_EQ(result[i], 100 * (k + 1) + i) << k << " " << i;
        readback[k]->unmap();
    }
    // This is the decisive check. The words may come out right by luck of timing without proper
    // barriers, while the layer reports the hazard regardless.
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST(VulkanTimestamps, TicksBecomeNanosecondsInFixedPoint) {
    EXPECT_EQ(timestampToNanoseconds(123456789, 1.0f), 123456789u);
    EXPECT_EQ(timestampToNanoseconds(1000, 0.5f), 500u);
    // The fraction is cut off, not rounded: 3 * 83.333 is 249.999, which gives 249.
    EXPECT_EQ(timestampToNanoseconds(3, 83.333f), 249u);
    // The product is taken on 128 bits: large tick counts do not wrap.
    EXPECT_EQ(timestampToNanoseconds(uint64_t(1) << 60, 2.0f), uint64_t(1) << 61);
}

TEST_F(CommandListTest, TimestampsAreReadBackInOrder) {
    auto pool = device->createQueryPool(3);
    ASSERT_NE(pool, nullptr);
    // The count is checked before the skip, so pool creation is tested on devices without
    // timestamps too.
    EXPECT_EQ(pool->getCount(), 3u);
    if (vulkanDevice().physicalDeviceProperties.limits.timestampComputeAndGraphics == VK_FALSE) {
        GTEST_SKIP() << "no timestamps on this queue";
    }
    auto target = makeTarget(64, 64);
    auto framebuffer = framebufferOf(*device, target.get());
    ASSERT_TRUE(target && framebuffer);
    run([&](RenderCommandList& commands) {
        // Vulkan requires a query to be reset before it is written, and the reset must lie outside
        // a render pass, so it comes first.
        commands.resetQueryPool(pool.get(), 0, 3);
        commands.writeTimestamp(pool.get(), 0);
        transition(commands, target.get(), RenderTextureLayout::COLOR_WRITE);
        commands.setFramebuffer(framebuffer.get());
        commands.clearColor(0, {1, 1, 1, 1});
        // Closes the pass that the clear opened, so the second timestamp is written after the pass
        // and not within it.
        commands.setFramebuffer(nullptr);
        commands.writeTimestamp(pool.get(), 1);
        // Two stamps in a row may fall on the same tick, which is why the comparisons below allow
        // equal values.
        commands.writeTimestamp(pool.get(), 2);
    });
    // Fetches the values into the pool. It comes after run, when the writes have been submitted,
    // and before getResults is read.
    pool->queryResults();
    const uint64_t* results = pool->getResults();
    EXPECT_GT(results[0], 0u);
    EXPECT_LE(results[0], results[1]);
    EXPECT_LE(results[1], results[2]);
}

}  // namespace
}  // namespace rhitest

namespace rhitest {
namespace {

using namespace rhi;

// A device made without the 8-bit index extension.
class NoUint8IndexTest : public DrawTest {
protected:
    // Inserts into the set, so any extensions already disabled there stay disabled.
    void adjustOptions(VulkanInterfaceOptions& options) override {
        options.disabledDeviceExtensions.insert(VK_EXT_INDEX_TYPE_UINT8_EXTENSION_NAME);
    }
};

TEST_F(NoUint8IndexTest, EightBitIndexBuffersAreRefusedWithoutTheExtension) {
    EXPECT_FALSE(vulkanDevice().indexTypeUint8Supported);
    EXPECT_EQ(vulkanDevice().enabledExtensions.count(VK_EXT_INDEX_TYPE_UINT8_EXTENSION_NAME), 0u);
    // The second argument says whether 8-bit indices are available, and VK_INDEX_TYPE_MAX_ENUM is
    // the answer for a refusal. The flag matters for R8_UINT alone among these: R16_UINT and
    // R32_UINT work without it, and R32_FLOAT is refused even with it.
    EXPECT_EQ(toIndexType(RenderFormat::R8_UINT, false), VK_INDEX_TYPE_MAX_ENUM);
    EXPECT_EQ(toIndexType(RenderFormat::R8_UINT, true), VK_INDEX_TYPE_UINT8_EXT);
    EXPECT_EQ(toIndexType(RenderFormat::R16_UINT, false), VK_INDEX_TYPE_UINT16);
    EXPECT_EQ(toIndexType(RenderFormat::R32_UINT, false), VK_INDEX_TYPE_UINT32);
    EXPECT_EQ(toIndexType(RenderFormat::R32_FLOAT, true), VK_INDEX_TYPE_MAX_ENUM);
    auto indices = makeBuffer(16, RenderHeapType::DEFAULT, RenderBufferFlag::INDEX);
    ASSERT_NE(indices, nullptr);
    testing::internal::CaptureStderr();
    run([&](RenderCommandList& commands) {
        RenderIndexBufferView view;
        view.buffer = RenderBufferReference(indices.get());
        view.format = RenderFormat::R8_UINT;
        commands.setIndexBuffer(&view);
        // A null view after the refused one must be accepted quietly, leaving no index buffer
        // bound. Nothing is drawn, so the binding calls alone are under test.
        commands.setIndexBuffer(nullptr);
    });
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("8-bit indices are not supported"), std::string::npos) << printed;
    // The refusal has to happen before the Vulkan call; an index type the device does not support
    // would otherwise be reported by the layer.
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace
}  // namespace rhitest
