/*
 * The fixture checks once for a usable device, builds the shader library on top of the base
 * fixture's device, and gives tests helpers for moving data and running passes. Data goes up
 * through a temporary upload buffer and comes back through a temporary readback buffer, each copy
 * being recorded in a command list passed to run. These buffers die when their helper returns, and
 * readback memory is mapped straight after run, so the helpers depend on run returning only when
 * the device has finished. dispatch and drawFullScreen only record into the list they are given,
 * leaving submission to the caller.
 */
#include "tests/renderer/shaders/shader_fixture.h"

#include <cstring>

#include "tests/renderer/rhi/texture_copies.h"

namespace shadertest {

using namespace rhi;

bool vulkanDeviceAvailable() {
    // The static initialiser runs the probe once per process, so later tests reuse the answer. The
    // interface and device made here are released when the lambda ends.
    static const bool available = [] {
        rhitest::ValidationLog quiet;
        quiet.failOnError = false;
        auto renderInterface = createVulkanInterface(rhitest::validatedOptions(&quiet));
        return renderInterface != nullptr && renderInterface->createDevice() != nullptr;
    }();
    return available;
}

void ShaderTest::SetUp() {
    // The skip returns from SetUp before the base fixture tries to create a device.
    if (!vulkanDeviceAvailable()) GTEST_SKIP() << "no Vulkan device with the validation layer on this machine";
    DrawTest::SetUp();
    // A fatal assertion in the base SetUp leaves only that function, so without this check the
    // library would be set up on a device that may be missing.
    if (HasFatalFailure()) return;
    library = std::make_unique<VE64::ShaderLibrary>(usesHDR(), false);
    library->setupCommonShaders(renderInterface.get(), device.get());
    library->setupMultisamplingShaders(renderInterface.get(), device.get(), RenderMultisampling{});
}

void ShaderTest::TearDown() {
    // The library was set up with the device, so it goes before the base fixture is torn down.
    // After a skipped SetUp the pointer is still null and the reset does nothing.
    library.reset();
    DrawTest::TearDown();
}

std::unique_ptr<RenderTexture> ShaderTest::makeTexture(uint32_t width, uint32_t height, RenderFormat format,
                                                       RenderTextureFlags flags, uint32_t samples,
                                                       RenderTextureDimension dimension) {
    RenderTextureDesc desc = RenderTextureDesc::Texture2D(width, height, 1, format, flags);
    desc.dimension = dimension;
    desc.multisampling.sampleCount = samples;
    auto texture = device->createTexture(desc);
    // The expectation records a failure but does not stop, so a null texture still reaches the
    // caller.
    EXPECT_NE(texture, nullptr);
    return texture;
}

void ShaderTest::upload(RenderTexture* texture, const void* bytes, uint32_t width, uint32_t height,
                        RenderFormat format) {
    // Widening the first factor makes the whole product 64-bit. A 4 by 2 texture of four-float
    // pixels takes 4 * 2 * 16 = 128 bytes.
    const uint64_t size = uint64_t(width) * height * RenderFormatSize(format);
    auto staging = makeBuffer(size, RenderHeapType::UPLOAD);
    ASSERT_NE(staging, nullptr);
    memcpy(staging->map(), bytes, size);
    staging->unmap();
    run([&](RenderCommandList& commands) {
        // The texture has to be in the copy destination layout before the copy is recorded.
        transition(commands, texture, RenderTextureLayout::COPY_DEST, RenderBarrierStage::COPY);
        rhitest::copyBufferToTexture(commands, staging.get(), texture, format, width, height);
    });
}

std::vector<uint8_t> ShaderTest::readTexture(RenderTexture* texture, uint32_t width, uint32_t height,
                                             RenderFormat format) {
    const uint64_t size = uint64_t(width) * height * RenderFormatSize(format);
    auto readback = makeBuffer(size, RenderHeapType::READBACK);
    // ASSERT_NE cannot be used in a function that returns a value, hence the expectation followed
    // by an explicit return of an empty result.
    EXPECT_NE(readback, nullptr);
    if (readback == nullptr) return {};
    run([&](RenderCommandList& commands) {
        rhitest::copyTextureToReadback(commands, texture, readback.get(), format, width, height);
    });
    std::vector<uint8_t> bytes(size);
    memcpy(bytes.data(), readback->map(), size);
    readback->unmap();
    return bytes;
}

// The texture must hold four 32-bit floats per pixel. Pixel (x, y) starts at index 4 * (y * width
// + x) of the result.
std::vector<float> ShaderTest::readFloat4(RenderTexture* texture, uint32_t width, uint32_t height) {
    const std::vector<uint8_t> bytes = readTexture(texture, width, height, RenderFormat::R32G32B32A32_FLOAT);
    std::vector<float> values(bytes.size() / 4);
    memcpy(values.data(), bytes.data(), bytes.size());
    return values;
}

std::unique_ptr<RenderBuffer> ShaderTest::makeDeviceBuffer(const void* bytes, uint64_t size, RenderBufferFlags flags) {
    auto buffer = makeBuffer(size, RenderHeapType::DEFAULT, flags);
    EXPECT_NE(buffer, nullptr);
    if (buffer == nullptr) return nullptr;
    // With null bytes no copy is made, so the contents are undefined until something writes them.
    if (bytes != nullptr) {
        auto staging = makeBuffer(size, RenderHeapType::UPLOAD);
        memcpy(staging->map(), bytes, size);
        staging->unmap();
        run([&](RenderCommandList& commands) {
            commands.copyBuffer(buffer.get(), staging.get());
            // This barrier makes the copied bytes visible to compute shaders that run later.
            RenderBufferBarrier read{buffer.get(), RenderBufferAccess::READ};
            commands.barriers(RenderBarrierStage::COMPUTE, &read, 1, nullptr, 0);
        });
    }
    return buffer;
}

std::vector<uint8_t> ShaderTest::readBuffer(RenderBuffer* buffer, uint64_t size) {
    auto readback = makeBuffer(size, RenderHeapType::READBACK);
    run([&](RenderCommandList& commands) {
        // Shader writes from earlier work must be made available to the copy, or it could read old
        // contents.
        RenderBufferBarrier copyRead{buffer, RenderBufferAccess::READ};
        commands.barriers(RenderBarrierStage::COPY, &copyRead, 1, nullptr, 0);
        commands.copyBufferRegion(readback.get(), buffer, size);
        RenderBufferBarrier hostRead{readback.get(), RenderBufferAccess::READ};
        commands.barriers(RenderBarrierStage::COPY, &hostRead, 1, nullptr, 0);
    });
    std::vector<uint8_t> bytes(size);
    memcpy(bytes.data(), readback->map(), size);
    readback->unmap();
    return bytes;
}

void ShaderTest::dispatch(RenderCommandList& list, const VE64::ShaderPipelineEntry& entry, const void* constants,
                          std::initializer_list<RenderDescriptorSet*> sets, uint32_t groupsX, uint32_t groupsY) {
    list.setPipeline(entry.pipeline.get());
    list.setComputePipelineLayout(entry.pipelineLayout.get());
    if (constants != nullptr) list.setComputePushConstants(0, constants);
    uint32_t index = 0;
    // Sets are bound at 0, 1, 2 and so on in list order, so the caller must list them in the order
    // of the shader's set numbers.
    for (RenderDescriptorSet* set : sets) list.setComputeDescriptorSet(set, index++);
    list.dispatch(groupsX, groupsY, 1);
}

void ShaderTest::drawFullScreen(RenderCommandList& list, const VE64::ShaderPipelineEntry& entry, const void* constants,
                                RenderDescriptorSet* set, RenderFramebuffer* framebuffer, uint32_t width,
                                uint32_t height) {
    list.setFramebuffer(framebuffer);
    list.setPipeline(entry.pipeline.get());
    list.setGraphicsPipelineLayout(entry.pipelineLayout.get());
    if (constants != nullptr) list.setGraphicsPushConstants(0, constants);
    list.setGraphicsDescriptorSet(set, 0);
    const RenderViewport viewport{0, 0, float(width), float(height), 0, 1};
    const RenderRect scissor{0, 0, int32_t(width), int32_t(height)};
    list.setViewports(&viewport, 1);
    list.setScissors(&scissor, 1);
    // No vertex buffer is bound here, so the vertex shader has to derive its three positions from
    // the vertex index.
    list.drawInstanced(3, 1, 0, 0);
}

std::unique_ptr<RenderFramebuffer> ShaderTest::framebufferOf(RenderTexture* color, RenderTexture* depth) {
    // The description only points at this array, so it must stay alive until createFramebuffer has
    // returned.
    const RenderTexture* colors[] = {color};
    RenderFramebufferDesc desc;
    desc.colorAttachments = colors;
    desc.colorAttachmentsCount = 1;
    desc.depthAttachment = depth;
    auto framebuffer = device->createFramebuffer(desc);
    EXPECT_NE(framebuffer, nullptr);
    return framebuffer;
}

}  // namespace shadertest
