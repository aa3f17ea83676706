#pragma once
// A device with a direct queue, one command list and a fence, and helpers to make
// render targets and read their pixels back.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tests/renderer/rhi/gpu_fixture.h"

namespace rhitest {

// Pixel of an R8G8B8A8 image as the bytes R, G, B, A packed little-endian.
constexpr uint32_t rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

class DrawTest : public GpuTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Records with `record` into the list, submits it and waits for it.
    void run(const std::function<void(rhi::RenderCommandList&)>& record);

    std::unique_ptr<rhi::RenderTexture> makeTarget(uint32_t width, uint32_t height, uint32_t samples = 1,
                                                   rhi::RenderFormat format = rhi::RenderFormat::R8G8B8A8_UNORM);
    std::unique_ptr<rhi::RenderBuffer> makeBuffer(uint64_t size, rhi::RenderHeapType heap,
                                                  rhi::RenderBufferFlags flags = rhi::RenderBufferFlag::NONE);
    // Puts the texture into `layout` within the current recording.
    static void transition(rhi::RenderCommandList& list, rhi::RenderTexture* texture, rhi::RenderTextureLayout layout,
                           rhi::RenderBarrierStages stages = rhi::RenderBarrierStage::GRAPHICS);
    // Copies a single-sampled R8G8B8A8 texture into host memory, row by row.
    std::vector<uint32_t> readPixels(rhi::RenderTexture* texture, uint32_t width, uint32_t height);

    std::unique_ptr<rhi::RenderCommandQueue> queue;
    std::unique_ptr<rhi::RenderCommandList> list;
    std::unique_ptr<rhi::RenderCommandFence> fence;
};

}  // namespace rhitest
