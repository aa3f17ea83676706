#pragma once
// A device under the validation layer with the shader library set up, and helpers
// to fill textures and buffers, run a library pass and read the results back.
// Tests skip, saying so, when the machine has no Vulkan device.
#include <cstdint>
#include <memory>
#include <vector>

#include "renderer/shaders/shader_library.h"
#include "tests/renderer/rhi/draw_fixture.h"

namespace shadertest {

bool vulkanDeviceAvailable();

class ShaderTest : public rhitest::DrawTest {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual bool usesHDR() const { return false; }

    std::unique_ptr<rhi::RenderTexture> makeTexture(uint32_t width, uint32_t height, rhi::RenderFormat format,
                                                    rhi::RenderTextureFlags flags, uint32_t samples = 1,
                                                    rhi::RenderTextureDimension dimension =
                                                        rhi::RenderTextureDimension::TEXTURE_2D);
    // Fills a single-sampled texture (or a 1-D one) with tightly packed rows.
    void upload(rhi::RenderTexture* texture, const void* bytes, uint32_t width, uint32_t height,
                rhi::RenderFormat format);
    std::vector<uint8_t> readTexture(rhi::RenderTexture* texture, uint32_t width, uint32_t height,
                                     rhi::RenderFormat format);
    std::vector<float> readFloat4(rhi::RenderTexture* texture, uint32_t width, uint32_t height);
    std::unique_ptr<rhi::RenderBuffer> makeDeviceBuffer(const void* bytes, uint64_t size, rhi::RenderBufferFlags flags);
    std::vector<uint8_t> readBuffer(rhi::RenderBuffer* buffer, uint64_t size);

    // Binds a compute entry, its push constants and sets, and dispatches.
    static void dispatch(rhi::RenderCommandList& list, const VE64::ShaderPipelineEntry& entry, const void* constants,
                         std::initializer_list<rhi::RenderDescriptorSet*> sets, uint32_t groupsX, uint32_t groupsY);
    // Binds a full-screen entry and draws its triangle over the framebuffer.
    static void drawFullScreen(rhi::RenderCommandList& list, const VE64::ShaderPipelineEntry& entry,
                               const void* constants, rhi::RenderDescriptorSet* set, rhi::RenderFramebuffer* framebuffer,
                               uint32_t width, uint32_t height);
    std::unique_ptr<rhi::RenderFramebuffer> framebufferOf(rhi::RenderTexture* color, rhi::RenderTexture* depth);

    std::unique_ptr<VE64::ShaderLibrary> library;
};

}  // namespace shadertest
