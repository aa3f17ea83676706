/*
 * Adds a direct queue, one command list and a fence to the base fixture's device and runs GPU work
 * synchronously. run() records, submits and blocks on the fence, so whatever the commands wrote
 * can be read once it returns. readPixels() itself goes through run() on the same list, so it must
 * not be called from inside a recording callback.
 */
#include "tests/renderer/rhi/draw_fixture.h"

#include <cstring>

#include "tests/renderer/rhi/texture_copies.h"

namespace rhitest {

using namespace rhi;

void DrawTest::SetUp() {
    GpuTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function; without this check the
    // code would go on to use a null device.
    if (HasFatalFailure()) {
        return;
    }
    queue = device->createCommandQueue(RenderCommandListType::DIRECT);
    ASSERT_NE(queue, nullptr);
    list = queue->createCommandList();
    fence = device->createCommandFence();
    ASSERT_TRUE(list && fence);
}

void DrawTest::TearDown() {
    // These were created from the device, so they go before the base class releases it.
    fence.reset();
    list.reset();
    queue.reset();
    GpuTest::TearDown();
}

void DrawTest::run(const std::function<void(RenderCommandList&)>& record) {
    list->begin();
    record(*list);
    list->end();
    const RenderCommandList* lists[] = {list.get()};
    queue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, fence.get());
    queue->waitForCommandFence(fence.get());
}

std::unique_ptr<RenderTexture> DrawTest::makeTarget(uint32_t width, uint32_t height, uint32_t samples,
                                                    RenderFormat format) {
    RenderTextureDesc desc = RenderTextureDesc::Texture2D(
        width, height, 1, format,
        RenderFormatIsDepth(format) ? RenderTextureFlag::DEPTH_TARGET : RenderTextureFlag::RENDER_TARGET);
    desc.multisampling.sampleCount = samples;
    return device->createTexture(desc);
}

std::unique_ptr<RenderBuffer> DrawTest::makeBuffer(uint64_t size, RenderHeapType heap, RenderBufferFlags flags) {
    RenderBufferDesc desc;
    desc.size = size;
    desc.heapType = heap;
    desc.flags = flags;
    return device->createBuffer(desc);
}

void DrawTest::transition(RenderCommandList& commands, RenderTexture* texture, RenderTextureLayout layout,
                          RenderBarrierStages stages) {
    RenderTextureBarrier barrier{texture, layout};
    commands.barriers(stages, nullptr, 0, &barrier, 1);
}

std::vector<uint32_t> DrawTest::readPixels(RenderTexture* texture, uint32_t width, uint32_t height) {
    // Widened to 64 bits before multiplying, so large sizes do not wrap; a 4x4 texture needs 64
    // bytes.
    const uint64_t size = uint64_t(width) * height * 4;
    auto readback = makeBuffer(size, RenderHeapType::READBACK);
    EXPECT_NE(readback, nullptr);
    if (readback == nullptr) {
        return {};
    }
    run([&](RenderCommandList& commands) {
        copyTextureToReadback(commands, texture, readback.get(), RenderFormat::R8G8B8A8_UNORM, width, height);
    });
    std::vector<uint32_t> pixels(size_t(width) * height);
    const void* bytes = readback->map();
    // A failed mapping still returns width * height pixels, all zero, while a failed buffer
    // creation returns an empty vector.
    EXPECT_NE(bytes, nullptr);
    if (bytes != nullptr) {
        // One copy suffices because the rows are taken as tightly packed: pixel (x, y) lands at y
        // * width + x.
        memcpy(pixels.data(), bytes, size);
        readback->unmap();
    }
    return pixels;
}

}  // namespace rhitest
